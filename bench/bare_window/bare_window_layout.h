// Where the bare window's pictures go: the window's size, the 35 keys of a keypad (7 rows of 5)
// and the 6 buttons of its top bar. The window and the generator of its pictures both place
// them from here, so each button sits on its well in the background.
#pragma once

#include <QRect>
#include <QSize>

namespace varnel::bench {

inline constexpr QSize kWindowSize{760, 900};
inline constexpr int kKeyColumns = 5;
inline constexpr int kKeyRows = 7;
inline constexpr int kBarButtons = 6;
inline constexpr int kButtonCount = kKeyColumns * kKeyRows + kBarButtons;  // 41

inline constexpr QSize kKeySize{120, 96};
inline constexpr QSize kKeyIconSize{88, 64};
inline constexpr QSize kBarButtonSize{32, 32};
inline constexpr QSize kBarIconSize{24, 24};

// Button `index` in [0, kButtonCount): the keys row by row, then the bar from the right.
inline QRect ButtonRect(int index) {
    constexpr int kGap = 16;
    constexpr int kKeysLeft = 48;
    constexpr int kKeysTop = 100;
    if (index < kKeyColumns * kKeyRows) {
        const int column = index % kKeyColumns;
        const int row = index / kKeyColumns;
        return {kKeysLeft + column * (kKeySize.width() + kGap),
                kKeysTop + row * (kKeySize.height() + kGap), kKeySize.width(), kKeySize.height()};
    }
    const int fromRight = index - kKeyColumns * kKeyRows;
    return {kWindowSize.width() - 16 - (fromRight + 1) * (kBarButtonSize.width() + 8), 16,
            kBarButtonSize.width(), kBarButtonSize.height()};
}

inline QSize IconSize(int index) {
    return index < kKeyColumns * kKeyRows ? kKeyIconSize : kBarIconSize;
}

}  // namespace varnel::bench
