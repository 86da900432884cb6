#include "evdev_key_table.h"

#include <algorithm>
#include <array>

#include "virtual_keys.h"

namespace varnel::program {

namespace {

// Set 1 and evdev number the classic block alike (Escape 1 to numeric-pad period 83, the ISO
// extra key 86, F11 87, F12 88); the keys that came later carry the E0 prefix. Every code below is
// the evdev code of <linux/input-event-codes.h>, named in the comment; letters and digits
// have the virtual-key code of their character.
constexpr EvdevKey Key(uint16_t evdevCode, uint8_t virtualKey, uint8_t scanCode) {
    return {evdevCode, {virtualKey, scanCode, false}};
}
constexpr EvdevKey E0Key(uint16_t evdevCode, uint8_t virtualKey, uint8_t scanCode) {
    return {evdevCode, {virtualKey, scanCode, true}};
}

constexpr EvdevKey kKeys[] = {
    Key(1, vk::kEscape, 0x01),           // KEY_ESC
    Key(2, '1', 0x02),                   // KEY_1
    Key(3, '2', 0x03),                   // KEY_2
    Key(4, '3', 0x04),                   // KEY_3
    Key(5, '4', 0x05),                   // KEY_4
    Key(6, '5', 0x06),                   // KEY_5
    Key(7, '6', 0x07),                   // KEY_6
    Key(8, '7', 0x08),                   // KEY_7
    Key(9, '8', 0x09),                   // KEY_8
    Key(10, '9', 0x0A),                  // KEY_9
    Key(11, '0', 0x0B),                  // KEY_0
    Key(12, vk::kMinus, 0x0C),           // KEY_MINUS
    Key(13, vk::kEquals, 0x0D),          // KEY_EQUAL
    Key(14, vk::kBackspace, 0x0E),       // KEY_BACKSPACE
    Key(15, vk::kTab, 0x0F),             // KEY_TAB
    Key(16, 'Q', 0x10),                  // KEY_Q
    Key(17, 'W', 0x11),                  // KEY_W
    Key(18, 'E', 0x12),                  // KEY_E
    Key(19, 'R', 0x13),                  // KEY_R
    Key(20, 'T', 0x14),                  // KEY_T
    Key(21, 'Y', 0x15),                  // KEY_Y
    Key(22, 'U', 0x16),                  // KEY_U
    Key(23, 'I', 0x17),                  // KEY_I
    Key(24, 'O', 0x18),                  // KEY_O
    Key(25, 'P', 0x19),                  // KEY_P
    Key(26, vk::kLeftBracket, 0x1A),     // KEY_LEFTBRACE
    Key(27, vk::kRightBracket, 0x1B),    // KEY_RIGHTBRACE
    Key(28, vk::kEnter, 0x1C),           // KEY_ENTER
    Key(29, vk::kControl, 0x1D),         // KEY_LEFTCTRL
    Key(30, 'A', 0x1E),                  // KEY_A
    Key(31, 'S', 0x1F),                  // KEY_S
    Key(32, 'D', 0x20),                  // KEY_D
    Key(33, 'F', 0x21),                  // KEY_F
    Key(34, 'G', 0x22),                  // KEY_G
    Key(35, 'H', 0x23),                  // KEY_H
    Key(36, 'J', 0x24),                  // KEY_J
    Key(37, 'K', 0x25),                  // KEY_K
    Key(38, 'L', 0x26),                  // KEY_L
    Key(39, vk::kSemicolon, 0x27),       // KEY_SEMICOLON
    Key(40, vk::kQuote, 0x28),           // KEY_APOSTROPHE
    Key(41, vk::kGrave, 0x29),           // KEY_GRAVE
    Key(42, vk::kShift, 0x2A),           // KEY_LEFTSHIFT
    Key(43, vk::kBackslash, 0x2B),       // KEY_BACKSLASH
    Key(44, 'Z', 0x2C),                  // KEY_Z
    Key(45, 'X', 0x2D),                  // KEY_X
    Key(46, 'C', 0x2E),                  // KEY_C
    Key(47, 'V', 0x2F),                  // KEY_V
    Key(48, 'B', 0x30),                  // KEY_B
    Key(49, 'N', 0x31),                  // KEY_N
    Key(50, 'M', 0x32),                  // KEY_M
    Key(51, vk::kComma, 0x33),           // KEY_COMMA
    Key(52, vk::kPeriod, 0x34),          // KEY_DOT
    Key(53, vk::kSlash, 0x35),           // KEY_SLASH
    Key(54, vk::kShift, 0x36),           // KEY_RIGHTSHIFT
    Key(55, vk::kNumpadMultiply, 0x37),  // KEY_KPASTERISK
    Key(56, vk::kAlt, 0x38),             // KEY_LEFTALT
    Key(57, vk::kSpace, 0x39),           // KEY_SPACE
    Key(58, vk::kCapsLock, 0x3A),        // KEY_CAPSLOCK
    Key(59, vk::kF1, 0x3B),              // KEY_F1
    Key(60, vk::kF1 + 1, 0x3C),          // KEY_F2
    Key(61, vk::kF1 + 2, 0x3D),          // KEY_F3
    Key(62, vk::kF1 + 3, 0x3E),          // KEY_F4
    Key(63, vk::kF1 + 4, 0x3F),          // KEY_F5
    Key(64, vk::kF1 + 5, 0x40),          // KEY_F6
    Key(65, vk::kF1 + 6, 0x41),          // KEY_F7
    Key(66, vk::kF1 + 7, 0x42),          // KEY_F8
    Key(67, vk::kF1 + 8, 0x43),          // KEY_F9
    Key(68, vk::kF1 + 9, 0x44),          // KEY_F10
    Key(69, vk::kNumLock, 0x45),         // KEY_NUMLOCK
    Key(70, vk::kScrollLock, 0x46),      // KEY_SCROLLLOCK
    Key(71, vk::kNumpad0 + 7, 0x47),     // KEY_KP7
    Key(72, vk::kNumpad0 + 8, 0x48),     // KEY_KP8
    Key(73, vk::kNumpad0 + 9, 0x49),     // KEY_KP9
    Key(74, vk::kNumpadSubtract, 0x4A),  // KEY_KPMINUS
    Key(75, vk::kNumpad0 + 4, 0x4B),     // KEY_KP4
    Key(76, vk::kNumpad0 + 5, 0x4C),     // KEY_KP5
    Key(77, vk::kNumpad0 + 6, 0x4D),     // KEY_KP6
    Key(78, vk::kNumpadAdd, 0x4E),       // KEY_KPPLUS
    Key(79, vk::kNumpad0 + 1, 0x4F),     // KEY_KP1
    Key(80, vk::kNumpad0 + 2, 0x50),     // KEY_KP2
    Key(81, vk::kNumpad0 + 3, 0x51),     // KEY_KP3
    Key(82, vk::kNumpad0, 0x52),         // KEY_KP0
    Key(83, vk::kNumpadDecimal, 0x53),   // KEY_KPDOT
    Key(86, vk::kIsoExtra, 0x56),        // KEY_102ND
    Key(87, vk::kF1 + 10, 0x57),         // KEY_F11
    Key(88, vk::kF1 + 11, 0x58),         // KEY_F12
    E0Key(96, vk::kEnter, 0x1C),         // KEY_KPENTER
    E0Key(97, vk::kControl, 0x1D),       // KEY_RIGHTCTRL
    E0Key(98, vk::kNumpadDivide, 0x35),  // KEY_KPSLASH
    E0Key(99, vk::kPrintScreen, 0x37),   // KEY_SYSRQ
    E0Key(100, vk::kAlt, 0x38),          // KEY_RIGHTALT
    E0Key(102, vk::kHome, 0x47),         // KEY_HOME
    E0Key(103, vk::kUp, 0x48),           // KEY_UP
    E0Key(104, vk::kPageUp, 0x49),       // KEY_PAGEUP
    E0Key(105, vk::kLeft, 0x4B),         // KEY_LEFT
    E0Key(106, vk::kRight, 0x4D),        // KEY_RIGHT
    E0Key(107, vk::kEnd, 0x4F),          // KEY_END
    E0Key(108, vk::kDown, 0x50),         // KEY_DOWN
    E0Key(109, vk::kPageDown, 0x51),     // KEY_PAGEDOWN
    E0Key(110, vk::kInsert, 0x52),       // KEY_INSERT
    E0Key(111, vk::kDelete, 0x53),       // KEY_DELETE
    E0Key(113, vk::kVolumeMute, 0x20),   // KEY_MUTE
    E0Key(114, vk::kVolumeDown, 0x2E),   // KEY_VOLUMEDOWN
    E0Key(115, vk::kVolumeUp, 0x30),     // KEY_VOLUMEUP
    // Pause sends E1 1D 45 and no break code; Windows reports it with the make code 45 alone.
    Key(119, vk::kPause, 0x45),  // KEY_PAUSE
    // The Korean keys send F2 and F1, without a break code and without a prefix.
    Key(122, vk::kHangul, 0xF2),                // KEY_HANGEUL
    Key(123, vk::kHanja, 0xF1),                 // KEY_HANJA
    E0Key(125, vk::kLeftWindows, 0x5B),         // KEY_LEFTMETA
    E0Key(126, vk::kRightWindows, 0x5C),        // KEY_RIGHTMETA
    E0Key(127, vk::kApplication, 0x5D),         // KEY_COMPOSE
    E0Key(128, vk::kBrowserStop, 0x68),         // KEY_STOP
    E0Key(140, vk::kLaunchApp2, 0x21),          // KEY_CALC
    E0Key(142, vk::kSleep, 0x5F),               // KEY_SLEEP
    E0Key(155, vk::kLaunchMail, 0x6C),          // KEY_MAIL
    E0Key(156, vk::kBrowserFavorites, 0x66),    // KEY_BOOKMARKS
    E0Key(157, vk::kLaunchApp1, 0x6B),          // KEY_COMPUTER
    E0Key(158, vk::kBrowserBack, 0x6A),         // KEY_BACK
    E0Key(159, vk::kBrowserForward, 0x69),      // KEY_FORWARD
    E0Key(163, vk::kMediaNextTrack, 0x19),      // KEY_NEXTSONG
    E0Key(164, vk::kMediaPlayPause, 0x22),      // KEY_PLAYPAUSE
    E0Key(165, vk::kMediaPreviousTrack, 0x10),  // KEY_PREVIOUSSONG
    E0Key(166, vk::kMediaStop, 0x24),           // KEY_STOPCD
    E0Key(172, vk::kBrowserHome, 0x32),         // KEY_HOMEPAGE
    E0Key(173, vk::kBrowserRefresh, 0x67),      // KEY_REFRESH
    Key(183, vk::kF13, 0x64),                   // KEY_F13
    Key(184, vk::kF13 + 1, 0x65),               // KEY_F14
    Key(185, vk::kF13 + 2, 0x66),               // KEY_F15
    Key(186, vk::kF13 + 3, 0x67),               // KEY_F16
    Key(187, vk::kF13 + 4, 0x68),               // KEY_F17
    Key(188, vk::kF13 + 5, 0x69),               // KEY_F18
    Key(189, vk::kF13 + 6, 0x6A),               // KEY_F19
    Key(190, vk::kF13 + 7, 0x6B),               // KEY_F20
    Key(191, vk::kF13 + 8, 0x6C),               // KEY_F21
    Key(192, vk::kF13 + 9, 0x6D),               // KEY_F22
    Key(193, vk::kF13 + 10, 0x6E),              // KEY_F23
    Key(194, vk::kF13 + 11, 0x76),              // KEY_F24
    E0Key(217, vk::kBrowserSearch, 0x65),       // KEY_SEARCH
    E0Key(226, vk::kLaunchMediaSelect, 0x6D),   // KEY_MEDIA
};

static_assert(std::ranges::is_sorted(kKeys, {}, &EvdevKey::evdevCode),
              "rows in increasing evdev code, one row per code");
static_assert(std::ranges::adjacent_find(kKeys, {}, &EvdevKey::evdevCode) == std::end(kKeys),
              "one row per evdev code");

// X11 key codes stop at 255, so evdev codes that reach a program through X stop at 247.
constexpr int kEvdevCodes = 256;

constexpr std::array<std::optional<WindowsKeyCode>, kEvdevCodes> kByEvdevCode = [] {
    std::array<std::optional<WindowsKeyCode>, kEvdevCodes> table{};
    for (const EvdevKey& key : kKeys) table[key.evdevCode] = key.key;
    return table;
}();

}  // namespace

std::optional<WindowsKeyCode> WindowsKeyOfEvdevCode(int evdevCode) {
    if (evdevCode < 0 || evdevCode >= kEvdevCodes) return std::nullopt;
    return kByEvdevCode[static_cast<size_t>(evdevCode)];
}

std::optional<WindowsKeyCode> WindowsKeyOfXkbKeyCode(int xkbKeyCode) {
    constexpr int kXkbOffset = 8;
    if (xkbKeyCode < kXkbOffset) return std::nullopt;
    return WindowsKeyOfEvdevCode(xkbKeyCode - kXkbOffset);
}

std::span<const EvdevKey> EvdevKeyTable() {
    return kKeys;
}

}  // namespace varnel::program
