// Texts of key assignment editing from the program's string table, in English and Korean.
#pragma once

#include <cstdint>

#include "localized_text.h"

namespace varnel::program {

enum KeyAssignmentText : uint16_t {
    kTextNoSupportedDevice = 113,
    // The key menu's items and sub-menus.
    kTextMenuWeb = 114,
    kTextMenuSearch = 115,
    kTextMenuEmail = 116,
    kTextMenuMedia = 118,
    kTextMenuReset = 119,
    kTextMenuKeyboard = 120,
    kTextMenuMultimedia = 121,
    kTextMenuMouse = 122,
    kTextMenuVolumeUp = 123,
    kTextMenuVolumeDown = 124,
    kTextMenuMute = 125,
    kTextCalculator = 130,  // the menu item and the calculator's tool-tip
    kTextMenuMouseLeft = 131,
    kTextMenuMouseRight = 132,
    kTextMenuMouseMiddle = 134,
    kTextMenuMacro = 139,
    kTextMouseLeft = 223,
    kTextMouseMiddle = 224,
    kTextMouseRight = 225,
    kTextWebBrowser = 226,  // 226 to 233: the media functions in their bit order
    kTextWindowsSearch = 227,
    kTextEmail = 228,
    kTextDesktop = 229,
    kTextMediaPlayer = 230,
    kTextVolumeDown = 231,
    kTextMute = 232,
    kTextVolumeUp = 233,
    kTextTooManyKeys = 237,  // the keyboard picker refuses a seventh key
    kTextMenuMacroStop = 238,
    kTextDataChanged = 242,
    kTextSaveToProfile = 243,
    kTextMakeProfileFirst = 249,
};

// Said wherever a command needs the keypad and it is not there (the key menu, the profile
// commands).
inline constexpr LocalizedText kNoSupportedDeviceText{
    u"Can not find a supported Device!\nPlease connect the device and run again.",
    u"지원하는 장치를 찾을 수 없습니다.\n연결 후에 다시 실행하세요."};

const StringTable& KeyAssignmentTexts();

}  // namespace varnel::program
