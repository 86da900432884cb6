/*
 * Reads, checks, builds and descrambles firmware update files, each a header with a product tag
 * and two little-endian identifiers followed by an image scrambled block by block with a keyed
 * XOR. CheckFirmwareFile must pass before ExtractApplicationImage, which copies the bytes after
 * the header and descrambles them in place. PackFirmwareFile writes a header and then runs the
 * same XOR over the copied image, which scrambles it because the operation undoes itself.
 */
#include "firmware_file.h"

#include <algorithm>
#include <cstring>

#include "little_endian.h"

namespace varnel {

namespace {

constexpr uint8_t kScrambleKey[16] = {0x3A, 0x7E, 0xC1, 0x05, 0xB8, 0x62, 0x19, 0xD4,
                                      0x0F, 0x9B, 0x57, 0xE3, 0x2C, 0x86, 0x71, 0xA0};
}  // namespace

std::optional<FirmwareFileId> ReadFirmwareFileId(std::span<const uint8_t> file) {
    // Both identifiers must lie inside the file; a shorter span gives no identity.
    if (file.size() < kFirmwareIdEnd) return std::nullopt;
    return FirmwareFileId{ReadLe16(file.data() + kFirmwareVendorIdAt),
                          ReadLe16(file.data() + kFirmwareProductIdAt)};
}

bool FirmwareHeaderMatches(const uint8_t* header, FirmwareFileId keypad) {
    return std::memcmp(header, kFirmwareProductTag, kFirmwareTagSize) == 0 &&
           ReadLe16(header + kFirmwareVendorIdAt) == keypad.vendorId &&
           ReadLe16(header + kFirmwareProductIdAt) == keypad.productId;
}

uint32_t DescrambleBlock(uint32_t offset, uint8_t* data, uint32_t length) {
    // The block index is cut to 8 bits, so with 512-byte blocks offset 1024 gives block 2, and
    // block 256 mixes in the same byte as block 0.
    const uint8_t block = static_cast<uint8_t>(offset / kScrambleBlockSize);
    for (uint32_t i = 0; i < length; ++i) {
        // Each byte is mixed with a key byte chosen by its position modulo 16, the block index and
        // its position cut to 8 bits; the same mix applied twice restores the byte.
        data[i] ^= kScrambleKey[i % 16] ^ block ^ static_cast<uint8_t>(i);
    }
    return length;
}

void DescrambleImage(std::span<uint8_t> image) {
    const auto size = static_cast<uint32_t>(image.size());
    for (uint32_t offset = 0; offset < size; offset += kScrambleBlockSize) {
        // The last block may be short: a 1300-byte image in 512-byte blocks is done as 512, 512
        // and 276 bytes.
        DescrambleBlock(offset, image.data() + offset, std::min(kScrambleBlockSize, size - offset));
    }
}

FirmwareFileProblem CheckFirmwareFile(std::span<const uint8_t> file, FirmwareFileId keypad) {
    // The size checks come first, so the subtraction below cannot wrap and the header comparison
    // only reads bytes the file holds.
    if (file.size() < kFirmwareHeaderSize) return FirmwareFileProblem::TooShort;
    if (file.size() - kFirmwareHeaderSize > kApromFlashSize) {
        return FirmwareFileProblem::TooLarge;
    }
    if (file.size() == kFirmwareHeaderSize) return FirmwareFileProblem::EmptyImage;
    if (!FirmwareHeaderMatches(file.data(), keypad)) return FirmwareFileProblem::WrongKeypad;
    return FirmwareFileProblem::None;
}

std::vector<uint8_t> ExtractApplicationImage(std::span<const uint8_t> file) {
    std::vector<uint8_t> image(file.begin() + kFirmwareHeaderSize, file.end());
    DescrambleImage(image);
    return image;
}

std::vector<uint8_t> PackFirmwareFile(std::span<const uint8_t> image, FirmwareFileId id) {
    std::vector<uint8_t> file(kFirmwareHeaderSize + image.size(), 0);
    std::memcpy(file.data(), kFirmwareProductTag, kFirmwareTagSize);
    WriteLe16(file.data() + kFirmwareProductIdAt, id.productId);
    WriteLe16(file.data() + kFirmwareVendorIdAt, id.vendorId);
    std::copy(image.begin(), image.end(), file.begin() + kFirmwareHeaderSize);
    DescrambleImage(std::span<uint8_t>(file).subspan(kFirmwareHeaderSize));
    return file;
}

}  // namespace varnel
