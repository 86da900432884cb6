// Whether a firmware update file may be programmed into the attached keypad. The file names the
// keypad it is meant for; the keypad is asked who it is: in its boot loader through the data
// block, which holds the application identity, otherwise by the presence of that identity.
// Damaged and oversized files are refused here, before the keypad is touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "varnel/LumoApi.h"

namespace varnel::program {

inline constexpr uint32_t kFirmwareHeaderSize = 512;
inline constexpr uint32_t kMaxFirmwareImage = 0x1F000;  // the application flash, 126976 bytes

enum class FirmwareFileVerdict {
    Fits,
    Unreadable,       // the file cannot be read
    NotAnUpdateFile,  // shorter than its header, or without the product tag
    EmptyImage,       // a header and no image: nothing to program
    TooLarge,         // an image larger than the application flash
    OtherKeypad,      // meant for another keypad than the one attached
};

struct FirmwareFileCheck {
    FirmwareFileVerdict verdict = FirmwareFileVerdict::Unreadable;
    std::string error;  // the reason when the file cannot be read
    uint32_t fileSize = 0;
    uint32_t imageSize = 0;
    bool named = false;     // the file was read and is long enough to name a keypad
    uint16_t vendorId = 0;  // the keypad the file is meant for
    uint16_t productId = 0;
    bool keypadInBootLoader = false;
};

// The keypad's identity while its boot loader runs (vendor, product), and the size of the data
// block the boot loader shows, which names the keypad's application identity.
inline constexpr uint16_t kBootLoaderIdentity[2] = {0x060B, 0x2320};
inline constexpr uint32_t kBootDataBlockSize = 4096;

// The header starts with the product tag (16 bytes, no terminator), then the identity of the
// keypad the file is meant for: product, then vendor identifier, little-endian.
inline constexpr char kFirmwareProductTag[] = "LUMOBOARD_LMOUSE";
inline constexpr uint32_t kFirmwareProductIdOffset = 16;
inline constexpr uint32_t kFirmwareVendorIdOffset = 18;

// Checks the file's header and size, then whether the attached keypad is the one it names. Only a
// regular file is read, and only up to the largest size an update file can have.
FirmwareFileCheck CheckFirmwareFileFits(CLumoApi& api, const std::string& path);

// The same for file bytes already read.
FirmwareFileCheck CheckFirmwareBytesFit(CLumoApi& api, const std::vector<uint8_t>& file);

// Why the check refused the file, in the owner's words: "it is meant for keypad 1C6C:C009, which
// is not the one attached". `path` names the file where the reason needs it.
std::string FirmwareVerdictText(const FirmwareFileCheck& check, const std::string& path);

// What an update says when the check refuses the file: the reason a file cannot be read, or the
// verdict and that nothing was changed.
std::string FirmwareRefusalText(const FirmwareFileCheck& check, const std::string& path);

// A keypad identity as the owner sees it: "1C6C:C008".
std::string KeypadIdentityText(uint16_t vendorId, uint16_t productId);

// The data block names the keypad as product, then vendor identifier, at its head or at the
// end of its first half.
bool BootDataNames(const uint8_t* block, uint16_t vendorId, uint16_t productId);

}  // namespace varnel::program
