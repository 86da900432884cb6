/*
 * Maps a Qt key code back to an evdev code, then to Windows codes. EvdevCodeOfQtKey works out F1
 * to F24 from three runs of evdev codes. For keypad-flagged events it looks in kKeypadKeys;
 * otherwise, or when that table has no entry, it scans kKeys for a match on either Qt key of an
 * entry. WindowsKeyOfQtKey passes the evdev code on to WindowsKeyOfEvdevCode. Both tables are
 * constant and searched in order, and the first match wins.
 */
#include "qt_key_table.h"

#include <Qt>
#include <algorithm>

namespace varnel::program {

namespace {

// One numeric-pad entry. The same evdev code may stand under several Qt keys: Period and Comma
// both give 83, and Enter and Return both give 96.
struct QtKey {
    int qtKey;
    int evdevCode;
};

// One main-block entry. otherQtKey stays 0 where the key has no second Qt key, and the lookup
// treats 0 as matching nothing.
struct UsKey {
    int evdevCode;
    int qtKey;
    int otherQtKey = 0;  // none
};

// Keys of the numeric pad, told apart from the main block by the keypad flag.
constexpr QtKey kKeypadKeys[] = {
    {Qt::Key_0, 82},     {Qt::Key_1, 79},      {Qt::Key_2, 80},        {Qt::Key_3, 81},
    {Qt::Key_4, 75},     {Qt::Key_5, 76},      {Qt::Key_6, 77},        {Qt::Key_7, 71},
    {Qt::Key_8, 72},     {Qt::Key_9, 73},      {Qt::Key_Asterisk, 55}, {Qt::Key_Minus, 74},
    {Qt::Key_Plus, 78},  {Qt::Key_Period, 83}, {Qt::Key_Comma, 83},    {Qt::Key_Slash, 98},
    {Qt::Key_Enter, 96}, {Qt::Key_Return, 96},
};

// Every other key by evdev code, under the Qt keys of what it types on a US keyboard: plain,
// and with Shift or another name where Qt has one.
constexpr UsKey kKeys[] = {
    {1, Qt::Key_Escape},
    {2, Qt::Key_1, Qt::Key_Exclam},
    {3, Qt::Key_2, Qt::Key_At},
    {4, Qt::Key_3, Qt::Key_NumberSign},
    {5, Qt::Key_4, Qt::Key_Dollar},
    {6, Qt::Key_5, Qt::Key_Percent},
    {7, Qt::Key_6, Qt::Key_AsciiCircum},
    {8, Qt::Key_7, Qt::Key_Ampersand},
    {9, Qt::Key_8, Qt::Key_Asterisk},
    {10, Qt::Key_9, Qt::Key_ParenLeft},
    {11, Qt::Key_0, Qt::Key_ParenRight},
    {12, Qt::Key_Minus, Qt::Key_Underscore},
    {13, Qt::Key_Equal, Qt::Key_Plus},
    {14, Qt::Key_Backspace},
    {15, Qt::Key_Tab, Qt::Key_Backtab},
    {16, Qt::Key_Q},
    {17, Qt::Key_W},
    {18, Qt::Key_E},
    {19, Qt::Key_R},
    {20, Qt::Key_T},
    {21, Qt::Key_Y},
    {22, Qt::Key_U},
    {23, Qt::Key_I},
    {24, Qt::Key_O},
    {25, Qt::Key_P},
    {26, Qt::Key_BracketLeft, Qt::Key_BraceLeft},
    {27, Qt::Key_BracketRight, Qt::Key_BraceRight},
    {28, Qt::Key_Return},
    {29, Qt::Key_Control},
    {30, Qt::Key_A},
    {31, Qt::Key_S},
    {32, Qt::Key_D},
    {33, Qt::Key_F},
    {34, Qt::Key_G},
    {35, Qt::Key_H},
    {36, Qt::Key_J},
    {37, Qt::Key_K},
    {38, Qt::Key_L},
    {39, Qt::Key_Semicolon, Qt::Key_Colon},
    {40, Qt::Key_Apostrophe, Qt::Key_QuoteDbl},
    {41, Qt::Key_QuoteLeft, Qt::Key_AsciiTilde},
    {42, Qt::Key_Shift},
    {43, Qt::Key_Backslash, Qt::Key_Bar},
    {44, Qt::Key_Z},
    {45, Qt::Key_X},
    {46, Qt::Key_C},
    {47, Qt::Key_V},
    {48, Qt::Key_B},
    {49, Qt::Key_N},
    {50, Qt::Key_M},
    {51, Qt::Key_Comma, Qt::Key_Less},
    {52, Qt::Key_Period, Qt::Key_Greater},
    {53, Qt::Key_Slash, Qt::Key_Question},
    {56, Qt::Key_Alt},
    {57, Qt::Key_Space},
    {58, Qt::Key_CapsLock},
    {69, Qt::Key_NumLock},
    {70, Qt::Key_ScrollLock},
    {96, Qt::Key_Enter},
    {99, Qt::Key_Print, Qt::Key_SysReq},
    {100, Qt::Key_AltGr},
    {102, Qt::Key_Home},
    {103, Qt::Key_Up},
    {104, Qt::Key_PageUp},
    {105, Qt::Key_Left},
    {106, Qt::Key_Right},
    {107, Qt::Key_End},
    {108, Qt::Key_Down},
    {109, Qt::Key_PageDown},
    {110, Qt::Key_Insert},
    {111, Qt::Key_Delete},
    {113, Qt::Key_VolumeMute},
    {114, Qt::Key_VolumeDown},
    {115, Qt::Key_VolumeUp},
    {119, Qt::Key_Pause},
    {122, Qt::Key_Hangul},
    {123, Qt::Key_Hangul_Hanja},
    {125, Qt::Key_Meta, Qt::Key_Super_L},
    {126, Qt::Key_Super_R},
    {127, Qt::Key_Menu},
    {128, Qt::Key_Stop},
    {140, Qt::Key_Calculator},
    {142, Qt::Key_Sleep},
    {155, Qt::Key_LaunchMail},
    {156, Qt::Key_Favorites},
    {158, Qt::Key_Back},
    {159, Qt::Key_Forward},
    {163, Qt::Key_MediaNext},
    {164, Qt::Key_MediaTogglePlayPause, Qt::Key_MediaPlay},
    {165, Qt::Key_MediaPrevious},
    {166, Qt::Key_MediaStop},
    {172, Qt::Key_HomePage},
    {173, Qt::Key_Refresh},
    {217, Qt::Key_Search},
    {226, Qt::Key_LaunchMedia},
};

// Evdev codes of F1 to F10, F11 and F12, and F13 to F24.
constexpr int kEvdevF1 = 59;
// F11 and F12 sit apart from F1 to F10 in evdev numbering, so each run gets its own base.
constexpr int kEvdevF11 = 87;
constexpr int kEvdevF13 = 183;

std::optional<int> EvdevCodeOfQtKey(int qtKey, bool keypad) {
    // Function keys need no table. F1 gives 59, F11 gives 87 + 10 - 10 = 87, F13 gives 183 + 12 -
    // 12 = 183, and F24 gives 183 + 11 = 194.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        const int function = qtKey - Qt::Key_F1;  // 0 for F1
        if (function < 10) return kEvdevF1 + function;
        if (function < 12) return kEvdevF11 + function - 10;
        return kEvdevF13 + function - 12;
    }
    // The keypad table is tried first only for flagged events. Key_Plus gives 78 with the flag and
    // 13 (the = key) without it. Flagged keys the keypad table lacks, such as arrows, fall through
    // to kKeys.
    if (keypad) {
        const auto key = std::ranges::find(kKeypadKeys, qtKey, &QtKey::qtKey);
        if (key != std::end(kKeypadKeys)) return key->evdevCode;
    }
    const auto key = std::ranges::find_if(kKeys, [qtKey](const UsKey& key) {
        // The != 0 test keeps a qtKey of 0 from matching the entries that have no second key;
        // without it, 0 would return Escape's 1. A shifted key such as Key_Exclam matches through
        // otherQtKey and gives the 1 key's code, 2.
        return key.qtKey == qtKey || (key.otherQtKey != 0 && key.otherQtKey == qtKey);
    });
    if (key != std::end(kKeys)) return key->evdevCode;
    // Keys in neither table, including those a US keyboard has no key for, get no code.
    return std::nullopt;
}

}  // namespace

std::optional<WindowsKeyCode> WindowsKeyOfQtKey(int qtKey, bool keypad) {
    const std::optional<int> evdevCode = EvdevCodeOfQtKey(qtKey, keypad);
    // No evdev code means no Windows codes either; otherwise the result is whatever
    // WindowsKeyOfEvdevCode gives for that code.
    if (!evdevCode) return std::nullopt;
    return WindowsKeyOfEvdevCode(*evdevCode);
}

}  // namespace varnel::program
