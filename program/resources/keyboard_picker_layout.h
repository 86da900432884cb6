// Where the keys of the two on-screen keyboards go, in pixels on their background picture
// (1280×432): a full-size keyboard of 108 keys, with the three mouse buttons above the numeric
// pad, by key name index (key_label_tables.h). Keys are 38×42 with a pitch of 55 across and 56
// down; each keycap shape has its pictures (picture_ids.h). The extra ISO key has no place:
// neither picker shows it.
#pragma once

#include <array>

#include "keypad_window_layout.h"
#include "picture_ids.h"

namespace varnel::program {

inline constexpr WindowRect kPickerWindowRect{0, 0, 1280, 432};
inline constexpr WindowRect kPickerOkRect{608, 396, 63, 24};
inline constexpr WindowRect kPickerCloseRect{1240, 4, 32, 32};
// The mouse's body, round the three mouse buttons.
inline constexpr WindowRect kPickerMouseRect{1083, 15, 135, 78};

// The keycap shapes, each drawn blank (the key's legend goes over it).
enum class PickerCap {
    kUnit,         // 38×42: letters, digits, F keys, the navigation keys, most of the numeric pad
    kBackspace,    // 93×42
    kTab,          // 65×42, Tab and backslash
    kCapsLock,     // 79×42
    kEnter,        // 107×42
    kLeftShift,    // 107×42
    kRightShift,   // 134×42
    kModifier,     // 52×42: Ctrl, Win, Alt, FN and MENU of the bottom row
    kSpace,        // 326×42
    kNumpadTall,   // 38×98: the numeric pad's "+" and Enter
    kNumpadZero,   // 93×42
    kMouseLeft,    // 45×55
    kMouseMiddle,  // 21×34, the wheel
    kMouseRight,   // 45×55
};
inline constexpr int kPickerCaps = 14;

struct PickerCapPictures {
    int released;
    int pressed;
};
// By PickerCap.
inline constexpr std::array<PickerCapPictures, kPickerCaps> kPickerCapPictures{{
    {kPictureKeyboardCap, kPictureKeyboardCapPressed},
    {187, 220},
    {188, 233},
    {190, 222},
    {191, 224},
    {192, 230},
    {193, 231},
    {186, 223},
    {194, 232},
    {195, 229},
    {877, 228},
    {215, 225},
    {216, 226},
    {217, 227},
}};
constexpr int PickerCapPicture(PickerCap cap, bool pressed) {
    const PickerCapPictures& pictures = kPickerCapPictures[static_cast<size_t>(cap)];
    return pressed ? pictures.pressed : pictures.released;
}

struct PickerKeyPlace {
    WindowRect place;  // empty for the ISO key
    PickerCap cap;
};

// By key name index, 0 to 107.
inline constexpr std::array<PickerKeyPlace, 108> kPickerKeyPlaces{{
    {{24, 28, 38, 42}, PickerCap::kUnit},           // 0 ESC
    {{134, 28, 38, 42}, PickerCap::kUnit},          // 1 F1
    {{189, 28, 38, 42}, PickerCap::kUnit},          // 2 F2
    {{244, 28, 38, 42}, PickerCap::kUnit},          // 3 F3
    {{299, 28, 38, 42}, PickerCap::kUnit},          // 4 F4
    {{382, 28, 38, 42}, PickerCap::kUnit},          // 5 F5
    {{436, 28, 38, 42}, PickerCap::kUnit},          // 6 F6
    {{492, 28, 38, 42}, PickerCap::kUnit},          // 7 F7
    {{546, 28, 38, 42}, PickerCap::kUnit},          // 8 F8
    {{629, 28, 38, 42}, PickerCap::kUnit},          // 9 F9
    {{684, 28, 38, 42}, PickerCap::kUnit},          // 10 F10
    {{739, 28, 38, 42}, PickerCap::kUnit},          // 11 F11
    {{794, 28, 38, 42}, PickerCap::kUnit},          // 12 F12
    {{867, 28, 38, 42}, PickerCap::kUnit},          // 13 PS
    {{922, 28, 38, 42}, PickerCap::kUnit},          // 14 ScrLck
    {{977, 28, 38, 42}, PickerCap::kUnit},          // 15 Pause
    {{24, 108, 38, 42}, PickerCap::kUnit},          // 16 `
    {{79, 108, 38, 42}, PickerCap::kUnit},          // 17 1
    {{134, 108, 38, 42}, PickerCap::kUnit},         // 18 2
    {{189, 108, 38, 42}, PickerCap::kUnit},         // 19 3
    {{244, 108, 38, 42}, PickerCap::kUnit},         // 20 4
    {{299, 108, 38, 42}, PickerCap::kUnit},         // 21 5
    {{354, 108, 38, 42}, PickerCap::kUnit},         // 22 6
    {{409, 108, 38, 42}, PickerCap::kUnit},         // 23 7
    {{464, 108, 38, 42}, PickerCap::kUnit},         // 24 8
    {{519, 108, 38, 42}, PickerCap::kUnit},         // 25 9
    {{574, 108, 38, 42}, PickerCap::kUnit},         // 26 0
    {{629, 108, 38, 42}, PickerCap::kUnit},         // 27 -
    {{684, 108, 38, 42}, PickerCap::kUnit},         // 28 =
    {{739, 108, 93, 42}, PickerCap::kBackspace},    // 29 Back
    {{867, 108, 38, 42}, PickerCap::kUnit},         // 30 INS
    {{922, 108, 38, 42}, PickerCap::kUnit},         // 31 HOME
    {{977, 108, 38, 42}, PickerCap::kUnit},         // 32 PGUP
    {{1049, 108, 38, 42}, PickerCap::kUnit},        // 33 NUM
    {{1104, 108, 38, 42}, PickerCap::kUnit},        // 34 pad /
    {{1159, 108, 38, 42}, PickerCap::kUnit},        // 35 pad *
    {{1214, 108, 38, 42}, PickerCap::kUnit},        // 36 pad -
    {{24, 164, 65, 42}, PickerCap::kTab},           // 37 Tab
    {{106, 164, 38, 42}, PickerCap::kUnit},         // 38 Q
    {{162, 164, 38, 42}, PickerCap::kUnit},         // 39 W
    {{216, 164, 38, 42}, PickerCap::kUnit},         // 40 E
    {{272, 164, 38, 42}, PickerCap::kUnit},         // 41 R
    {{326, 164, 38, 42}, PickerCap::kUnit},         // 42 T
    {{382, 164, 38, 42}, PickerCap::kUnit},         // 43 Y
    {{436, 164, 38, 42}, PickerCap::kUnit},         // 44 U
    {{492, 164, 38, 42}, PickerCap::kUnit},         // 45 I
    {{546, 164, 38, 42}, PickerCap::kUnit},         // 46 O
    {{602, 164, 38, 42}, PickerCap::kUnit},         // 47 P
    {{656, 164, 38, 42}, PickerCap::kUnit},         // 48 [
    {{712, 164, 38, 42}, PickerCap::kUnit},         // 49 ]
    {{766, 164, 65, 42}, PickerCap::kTab},          // 50 backslash
    {{867, 164, 38, 42}, PickerCap::kUnit},         // 51 Del
    {{922, 164, 38, 42}, PickerCap::kUnit},         // 52 End
    {{977, 164, 38, 42}, PickerCap::kUnit},         // 53 PGDN
    {{1049, 164, 38, 42}, PickerCap::kUnit},        // 54 pad 7
    {{1104, 164, 38, 42}, PickerCap::kUnit},        // 55 pad 8
    {{1159, 164, 38, 42}, PickerCap::kUnit},        // 56 pad 9
    {{1214, 164, 38, 98}, PickerCap::kNumpadTall},  // 57 pad +
    {{24, 220, 79, 42}, PickerCap::kCapsLock},      // 58 CapsLock
    {{120, 220, 38, 42}, PickerCap::kUnit},         // 59 A
    {{175, 220, 38, 42}, PickerCap::kUnit},         // 60 S
    {{230, 220, 38, 42}, PickerCap::kUnit},         // 61 D
    {{285, 220, 38, 42}, PickerCap::kUnit},         // 62 F
    {{340, 220, 38, 42}, PickerCap::kUnit},         // 63 G
    {{395, 220, 38, 42}, PickerCap::kUnit},         // 64 H
    {{450, 220, 38, 42}, PickerCap::kUnit},         // 65 J
    {{505, 220, 38, 42}, PickerCap::kUnit},         // 66 K
    {{560, 220, 38, 42}, PickerCap::kUnit},         // 67 L
    {{615, 220, 38, 42}, PickerCap::kUnit},         // 68 ;
    {{670, 220, 38, 42}, PickerCap::kUnit},         // 69 '
    {{725, 220, 107, 42}, PickerCap::kEnter},       // 70 Enter
    {{1049, 220, 38, 42}, PickerCap::kUnit},        // 71 pad 4
    {{1104, 220, 38, 42}, PickerCap::kUnit},        // 72 pad 5
    {{1159, 220, 38, 42}, PickerCap::kUnit},        // 73 pad 6
    {{24, 276, 107, 42}, PickerCap::kLeftShift},    // 74 left Shift
    {{0, 0, 0, 0}, PickerCap::kUnit},               // 75 ISO key, hidden
    {{148, 276, 38, 42}, PickerCap::kUnit},         // 76 Z
    {{203, 276, 38, 42}, PickerCap::kUnit},         // 77 X
    {{258, 276, 38, 42}, PickerCap::kUnit},         // 78 C
    {{313, 276, 38, 42}, PickerCap::kUnit},         // 79 V
    {{368, 276, 38, 42}, PickerCap::kUnit},         // 80 B
    {{423, 276, 38, 42}, PickerCap::kUnit},         // 81 N
    {{478, 276, 38, 42}, PickerCap::kUnit},         // 82 M
    {{533, 276, 38, 42}, PickerCap::kUnit},         // 83 ,
    {{588, 276, 38, 42}, PickerCap::kUnit},         // 84 .
    {{643, 276, 38, 42}, PickerCap::kUnit},         // 85 /
    {{698, 276, 134, 42}, PickerCap::kRightShift},  // 86 right Shift
    {{922, 276, 38, 42}, PickerCap::kUnit},         // 87 Up
    {{1049, 276, 38, 42}, PickerCap::kUnit},        // 88 pad 1
    {{1104, 276, 38, 42}, PickerCap::kUnit},        // 89 pad 2
    {{1159, 276, 38, 42}, PickerCap::kUnit},        // 90 pad 3
    {{1214, 276, 38, 98}, PickerCap::kNumpadTall},  // 91 pad Enter
    {{24, 332, 52, 42}, PickerCap::kModifier},      // 92 left Ctrl
    {{93, 332, 52, 42}, PickerCap::kModifier},      // 93 left Win
    {{162, 332, 52, 42}, PickerCap::kModifier},     // 94 left Alt
    {{231, 332, 326, 42}, PickerCap::kSpace},       // 95 Space
    {{573, 332, 52, 42}, PickerCap::kModifier},     // 96 right Alt
    {{642, 332, 52, 42}, PickerCap::kModifier},     // 97 FN
    {{711, 332, 52, 42}, PickerCap::kModifier},     // 98 MENU
    {{780, 332, 52, 42}, PickerCap::kModifier},     // 99 right Ctrl
    {{867, 332, 38, 42}, PickerCap::kUnit},         // 100 Left
    {{922, 332, 38, 42}, PickerCap::kUnit},         // 101 Down
    {{977, 332, 38, 42}, PickerCap::kUnit},         // 102 Right
    {{1049, 332, 93, 42}, PickerCap::kNumpadZero},  // 103 pad 0
    {{1159, 332, 38, 42}, PickerCap::kUnit},        // 104 pad .
    {{1091, 23, 45, 55}, PickerCap::kMouseLeft},    // 105 mouse left
    {{1140, 30, 21, 34}, PickerCap::kMouseMiddle},  // 106 mouse middle
    {{1165, 23, 45, 55}, PickerCap::kMouseRight},   // 107 mouse right
}};

}  // namespace varnel::program
