// Windows virtual-key codes: the codes in which the keypad window's key events, the keyboard
// pickers and macro items name keys, whatever system the program runs on. Named after the keys of
// a US keyboard; the Windows name follows where it differs. Digits and letters are their own
// characters, '0' to '9' and 'A' to 'Z'.
#pragma once

#include <cstdint>

namespace varnel::program::vk {

inline constexpr uint8_t kBackspace = 0x08;  // VK_BACK
inline constexpr uint8_t kTab = 0x09;
inline constexpr uint8_t kEnter = 0x0D;  // VK_RETURN, main and numeric-pad Enter alike
inline constexpr uint8_t kShift = 0x10;
inline constexpr uint8_t kControl = 0x11;
inline constexpr uint8_t kAlt = 0x12;  // VK_MENU
inline constexpr uint8_t kPause = 0x13;
inline constexpr uint8_t kCapsLock = 0x14;  // VK_CAPITAL
inline constexpr uint8_t kHangul = 0x15;
inline constexpr uint8_t kHanja = 0x19;
inline constexpr uint8_t kEscape = 0x1B;
inline constexpr uint8_t kSpace = 0x20;
inline constexpr uint8_t kPageUp = 0x21;    // VK_PRIOR
inline constexpr uint8_t kPageDown = 0x22;  // VK_NEXT
inline constexpr uint8_t kEnd = 0x23;
inline constexpr uint8_t kHome = 0x24;
inline constexpr uint8_t kLeft = 0x25;
inline constexpr uint8_t kUp = 0x26;
inline constexpr uint8_t kRight = 0x27;
inline constexpr uint8_t kDown = 0x28;
inline constexpr uint8_t kPrintScreen = 0x2C;  // VK_SNAPSHOT
inline constexpr uint8_t kInsert = 0x2D;
inline constexpr uint8_t kDelete = 0x2E;
inline constexpr uint8_t kLeftWindows = 0x5B;
inline constexpr uint8_t kRightWindows = 0x5C;
inline constexpr uint8_t kApplication = 0x5D;  // VK_APPS, the menu key
inline constexpr uint8_t kSleep = 0x5F;
inline constexpr uint8_t kNumpad0 = 0x60;  // numeric-pad 0 to 9 follow in order
inline constexpr uint8_t kNumpad1 = 0x61;
inline constexpr uint8_t kNumpad9 = 0x69;
inline constexpr uint8_t kNumpadMultiply = 0x6A;
inline constexpr uint8_t kNumpadAdd = 0x6B;
inline constexpr uint8_t kNumpadSubtract = 0x6D;
inline constexpr uint8_t kNumpadDecimal = 0x6E;
inline constexpr uint8_t kNumpadDivide = 0x6F;
inline constexpr uint8_t kF1 = 0x70;  // F1 to F24 follow in order
inline constexpr uint8_t kF12 = 0x7B;
inline constexpr uint8_t kF13 = 0x7C;
inline constexpr uint8_t kNumLock = 0x90;
inline constexpr uint8_t kScrollLock = 0x91;  // VK_SCROLL
inline constexpr uint8_t kBrowserBack = 0xA6;
inline constexpr uint8_t kBrowserForward = 0xA7;
inline constexpr uint8_t kBrowserRefresh = 0xA8;
inline constexpr uint8_t kBrowserStop = 0xA9;
inline constexpr uint8_t kBrowserSearch = 0xAA;
inline constexpr uint8_t kBrowserFavorites = 0xAB;
inline constexpr uint8_t kBrowserHome = 0xAC;
inline constexpr uint8_t kVolumeMute = 0xAD;
inline constexpr uint8_t kVolumeDown = 0xAE;
inline constexpr uint8_t kVolumeUp = 0xAF;
inline constexpr uint8_t kMediaNextTrack = 0xB0;
inline constexpr uint8_t kMediaPreviousTrack = 0xB1;
inline constexpr uint8_t kMediaStop = 0xB2;
inline constexpr uint8_t kMediaPlayPause = 0xB3;
inline constexpr uint8_t kLaunchMail = 0xB4;
inline constexpr uint8_t kLaunchMediaSelect = 0xB5;
inline constexpr uint8_t kLaunchApp1 = 0xB6;    // "My Computer" on most keyboards
inline constexpr uint8_t kLaunchApp2 = 0xB7;    // the calculator key
inline constexpr uint8_t kSemicolon = 0xBA;     // VK_OEM_1
inline constexpr uint8_t kEquals = 0xBB;        // VK_OEM_PLUS
inline constexpr uint8_t kComma = 0xBC;         // VK_OEM_COMMA
inline constexpr uint8_t kMinus = 0xBD;         // VK_OEM_MINUS
inline constexpr uint8_t kPeriod = 0xBE;        // VK_OEM_PERIOD
inline constexpr uint8_t kSlash = 0xBF;         // VK_OEM_2
inline constexpr uint8_t kGrave = 0xC0;         // VK_OEM_3
inline constexpr uint8_t kLeftBracket = 0xDB;   // VK_OEM_4
inline constexpr uint8_t kBackslash = 0xDC;     // VK_OEM_5
inline constexpr uint8_t kRightBracket = 0xDD;  // VK_OEM_6
inline constexpr uint8_t kQuote = 0xDE;         // VK_OEM_7
inline constexpr uint8_t kIsoExtra = 0xE2;      // VK_OEM_102, the key left of Z on ISO keyboards
inline constexpr uint8_t kImeProcess = 0xE5;    // VK_PROCESSKEY

}  // namespace varnel::program::vk
