// Where the pictures and texts of the keypad window go, in pixels on the background picture
// (760×900). The keys, the profile list, the status line and the banner keep the Windows
// program's places; the other buttons sit where the background leaves room for them.
#pragma once

#include <array>

#include "picture_ids.h"

namespace varnel::program {

struct WindowRect {
    int x;
    int y;
    int width;
    int height;

    friend constexpr bool operator==(const WindowRect&, const WindowRect&) = default;
};

inline constexpr WindowRect kWindowRect{0, 0, 760, 900};

// By key index (0 = F1 ... 20 = DEL); "+" and ENTER are tall, "0" is wide.
inline constexpr std::array<WindowRect, 21> kKeyRects{{
    {301, 105, 97, 97},   // F1
    {405, 105, 97, 97},   // F2
    {508, 105, 97, 97},   // F3
    {611, 105, 97, 97},   // F4
    {301, 210, 97, 97},   // NumLock
    {405, 210, 97, 97},   // /
    {508, 210, 97, 97},   // *
    {611, 210, 97, 97},   // -
    {611, 316, 97, 203},  // +
    {611, 526, 97, 203},  // ENTER
    {301, 526, 97, 97},   // 1
    {405, 526, 97, 97},   // 2
    {508, 526, 97, 97},   // 3
    {301, 421, 97, 97},   // 4
    {405, 421, 97, 97},   // 5
    {508, 421, 97, 97},   // 6
    {301, 316, 97, 97},   // 7
    {405, 316, 97, 97},   // 8
    {508, 316, 97, 97},   // 9
    {301, 632, 200, 97},  // 0
    {508, 632, 97, 97},   // DEL
}};

// The face of the keycap in a key's place, where its caption is centred.
constexpr WindowRect KeyFaceRect(const WindowRect& key, bool pressed) {
    return {key.x + 8, key.y + 4 + (pressed ? kPressedFaceDrop : 0), key.width - 16,
            key.height - 20};
}

// The blank keycap of a key's shape (picture_ids.h): tall for "+" and ENTER, wide for "0".
constexpr int KeyCapPicture(const WindowRect& key, bool pressed) {
    if (key.height > key.width) return pressed ? kPictureCapTallPressed : kPictureCapTall;
    if (key.width > key.height) return pressed ? kPictureCapWidePressed : kPictureCapWide;
    return pressed ? kPictureCapPressed : kPictureCap;
}

inline constexpr WindowRect kProfileListRect{48, 153, 231, 347};
inline constexpr WindowRect kProfileEditRect{48, 78, 231, 32};  // hidden

// Profile buttons in two rows of four under the list, in this order: Open, Add, Del, Rename,
// then Copy, Save, Export, Reset.
inline constexpr std::array<WindowRect, 8> kProfileButtonRects{{
    {48, 512, 54, 40},
    {107, 512, 54, 40},
    {166, 512, 54, 40},
    {225, 512, 54, 40},
    {48, 558, 54, 40},
    {107, 558, 54, 40},
    {166, 558, 54, 40},
    {225, 558, 54, 40},
}};

// STEP1 to STEP8 in two rows of four under the profile buttons.
inline constexpr std::array<WindowRect, 8> kStepRects{{
    {48, 636, 54, 44},
    {107, 636, 54, 44},
    {166, 636, 54, 44},
    {225, 636, 54, 44},
    {48, 685, 54, 44},
    {107, 685, 54, 44},
    {166, 685, 54, 44},
    {225, 685, 54, 44},
}};

inline constexpr WindowRect kBannerButtonRect{620, 36, 40, 32};
inline constexpr WindowRect kMinRect{668, 36, 40, 32};
inline constexpr WindowRect kMacroRect{508, 743, 97, 38};
inline constexpr WindowRect kOkRect{611, 743, 97, 38};

// Status line: texts the window draws over the background's display panels.
inline constexpr WindowRect kProgramVersionRect{86, 746, 62, 20};
inline constexpr WindowRect kFirmwareVersionRect{210, 746, 62, 20};
inline constexpr WindowRect kDisconnectedRect{50, 795, 300, 20};
inline constexpr WindowRect kHeldKeysRect{46, 795, 660, 40};
// What could not be read or written: beside DISCONNECTED!, or in the read-out's place while the
// keypad is connected and nothing is held.
inline constexpr WindowRect kStatusMessageRect{230, 795, 476, 20};

// The web banner; the background's banner strip shows while it is out of sight.
inline constexpr WindowRect kBannerRect{0, 835, 760, 65};

}  // namespace varnel::program
