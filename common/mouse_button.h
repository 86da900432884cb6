// The three mouse buttons the keypad can press and the program reads as the owner holds them.
#pragma once

namespace varnel {

enum class MouseButton { Left, Middle, Right };

}  // namespace varnel
