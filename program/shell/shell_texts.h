// Texts of the keypad window and its tray menu from the program's string table, in English and
// Korean.
#pragma once

#include <cstdint>

#include "localized_text.h"

namespace varnel::program {

enum ShellText : uint16_t {
    kTextCompleted = 102,
    kTextFactoryResetQuestion = 254,
    // Ours: told once where the program sees input only while one of its windows is active
    // (RawInputSource::SeesOtherWindows is false).
    kTextActiveWindowOnly = 3101,
    // Ours: the keypad is attached but its hidraw node (the "%s") denies this user.
    kTextKeypadAccessDenied = 3102,
};

const StringTable& ShellTexts();

}  // namespace varnel::program
