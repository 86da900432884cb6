// The firmware update file: a 512-byte header naming the keypad it is meant for (product tag,
// product and vendor identifier), then the application image in scrambled form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "keypad_protocol.h"

namespace varnel {

struct FirmwareFileId {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// The identity a file is meant for; none for a file too short to carry one.
std::optional<FirmwareFileId> ReadFirmwareFileId(std::span<const uint8_t> file);

// The first 20 bytes carry the product tag and the given identity.
bool FirmwareHeaderMatches(const uint8_t* header, FirmwareFileId keypad);

// Descrambles (or scrambles: the operation is its own inverse) one block of the image in
// place; `offset` is the block's position in the image, a multiple of 512.
uint32_t DescrambleBlock(uint32_t offset, uint8_t* data, uint32_t length);

// The whole image, block by block.
void DescrambleImage(std::span<uint8_t> image);

// Why a file cannot be programmed into a keypad, or nothing when it can. A header without an
// image is no firmware: programming it would erase the keypad's application and write nothing.
enum class FirmwareFileProblem { None, TooShort, TooLarge, EmptyImage, WrongKeypad };
FirmwareFileProblem CheckFirmwareFile(std::span<const uint8_t> file, FirmwareFileId keypad);

// The descrambled application image of a file that passes CheckFirmwareFile.
std::vector<uint8_t> ExtractApplicationImage(std::span<const uint8_t> file);

// An update file for `image`: the header for `id`, then the image scrambled.
std::vector<uint8_t> PackFirmwareFile(std::span<const uint8_t> image, FirmwareFileId id);

}  // namespace varnel
