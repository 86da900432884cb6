// Keys by Qt key code, for platforms that give the program no key codes of the keyboard itself
// (Qt's offscreen and minimal platforms): the Qt key is taken back to the US keyboard key that
// types it, and that key's evdev code to its Windows codes (evdev_key_table.h). Shifted
// characters give their unshifted key ('!' the 1 key); the numeric pad is told apart by Qt's
// keypad flag. Without the keyboard's own codes left and right modifiers cannot be told apart:
// Shift, Control, Alt and Meta are taken for the left ones.
#pragma once

#include <optional>

#include "evdev_key_table.h"

namespace varnel::program {

// The codes of the key that types Qt key `qtKey` (a Qt::Key value); `keypad` when Qt flagged the
// event with Qt::KeypadModifier. None for keys no US keyboard key types.
std::optional<WindowsKeyCode> WindowsKeyOfQtKey(int qtKey, bool keypad);

}  // namespace varnel::program
