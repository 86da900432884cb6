// The menu a keypad key opens in the window ("&BUTTON"), built afresh each time it opens: which
// items it holds, in which order and in which sub-menus, with their command ids, texts and icons.
// The window turns it into a pop-up menu and routes each command back by its id (the commands'
// entries are key_assignment.h's). Also why a key's menu does not open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture_ids.h"

namespace varnel::program {

inline constexpr char16_t kKeyMenuTitle[] = u"&BUTTON";

struct KeyMenuItem {
    int command;  // KeyMenuCommand; keypad macro k is kMenuFirstMacro + k
    std::u16string text;
    MenuIcon icon;

    bool operator==(const KeyMenuItem&) const = default;
};

struct KeyMenuSubmenu {
    std::u16string title;
    std::vector<KeyMenuItem> items;

    bool operator==(const KeyMenuSubmenu&) const = default;
};

struct KeyMenu {
    std::vector<KeyMenuItem> items;        // Reset, KEYBOARD
    std::vector<KeyMenuSubmenu> submenus;  // MOUSE, MULTIMEDIA, MACRO
};

// The menu in `language`; MACRO holds MACRO STOP, then one item per keypad macro by its name (at
// most 23, in the keypad's order).
KeyMenu BuildKeyMenu(const std::vector<std::u16string>& keypadMacros, uint16_t language);

// What the window says instead of opening a key's menu: string 113 while the keypad is not
// connected, 249 while there is no profile; nothing when the menu opens.
std::optional<std::u16string> KeyMenuRefusal(bool connected, bool anyProfile, uint16_t language);

}  // namespace varnel::program
