// Whether a firmware update file may be programmed into the attached keypad. The file names the
// keypad it is meant for; the keypad is asked who it is: in its boot loader through the data
// block, which holds the application identity, otherwise by the presence of that identity.
// Damaged and oversized files are refused here, before the keypad is touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "keypad_protocol.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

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

}  // namespace varnel::program
