// Keys by Linux evdev key code (the code the kernel's input layer gives every key, and X11's key
// code less 8), in the codes the keypad window works with: the Windows virtual-key code and the
// set-1 scan code. Layout-independent: a key gives the codes of its place on a US keyboard.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace varnel::program {

// What Windows reports for a key: its virtual-key code and its set-1 make code, `extended` for a
// key whose make code follows the E0 prefix (right-hand Ctrl and Alt, the Windows and menu keys,
// the navigation block, numeric-pad Enter and divide, Print Screen, media keys).
struct WindowsKeyCode {
    uint8_t virtualKey = 0;
    uint8_t scanCode = 0;
    bool extended = false;

    friend bool operator==(const WindowsKeyCode&, const WindowsKeyCode&) = default;
};

// The codes of evdev key `evdevCode`; none for a code outside the table (keys with no Windows
// virtual-key code, buttons, codes out of range).
std::optional<WindowsKeyCode> WindowsKeyOfEvdevCode(int evdevCode);

// The codes of a key numbered as X11 servers and Wayland compositors number keys (xkb key codes:
// the evdev code plus 8).
std::optional<WindowsKeyCode> WindowsKeyOfXkbKeyCode(int xkbKeyCode);

struct EvdevKey {
    uint16_t evdevCode = 0;
    WindowsKeyCode key;
};

// Every key of the table, by increasing evdev code.
std::span<const EvdevKey> EvdevKeyTable();

}  // namespace varnel::program
