/*
 * Builds the key's pop-up menu as plain data from fixed tables: two top items, then the MOUSE,
 * MULTIMEDIA and MACRO sub-menus. Each item carries its command id, its text in the chosen
 * language and its icon. Only the MACRO sub-menu depends on the keypad: it holds one item per
 * macro name after MACRO STOP.
 */
#include "key_menu.h"

#include <algorithm>

#include "key_assignment.h"
#include "key_assignment_texts.h"
#include "keymap_image.h"

namespace varnel::program {

namespace {

struct FixedItem {
    int command;
    uint16_t text;
    MenuIcon icon;
};

constexpr FixedItem kTopItems[] = {
    {kMenuReset, kTextMenuReset, kMenuIconReset},
    {kMenuKeyboard, kTextMenuKeyboard, kMenuIconKeyboard},
};
// Table order is menu order. The mouse items run left, right, middle, unlike the left, middle,
// right order of the entry bits.
constexpr FixedItem kMouseItems[] = {
    {kMenuMouseLeft, kTextMenuMouseLeft, kMenuIconMouseLeft},
    {kMenuMouseRight, kTextMenuMouseRight, kMenuIconMouseRight},
    {kMenuMouseMiddle, kTextMenuMouseMiddle, kMenuIconMouseMiddle},
};
constexpr FixedItem kMultimediaItems[] = {
    {kMenuWeb, kTextMenuWeb, kMenuIconWeb},
    {kMenuSearch, kTextMenuSearch, kMenuIconSearch},
    {kMenuEmail, kTextMenuEmail, kMenuIconEmail},
    {kMenuMedia, kTextMenuMedia, kMenuIconMedia},
    {kMenuVolumeDown, kTextMenuVolumeDown, kMenuIconVolumeDown},
    {kMenuMute, kTextMenuMute, kMenuIconMute},
    {kMenuVolumeUp, kTextMenuVolumeUp, kMenuIconVolumeUp},
    {kMenuCalculator, kTextCalculator, kMenuIconCalculator},
};

template <size_t N>
std::vector<KeyMenuItem> Items(const FixedItem (&items)[N], uint16_t language) {
    std::vector<KeyMenuItem> built;
    for (const FixedItem& item : items) {
        built.push_back({item.command, KeyAssignmentTexts().Text(item.text, language), item.icon});
    }
    return built;
}

}  // namespace

KeyMenu BuildKeyMenu(const std::vector<std::u16string>& keypadMacros, uint16_t language) {
    const auto text = [language](uint16_t id) { return KeyAssignmentTexts().Text(id, language); };
    KeyMenu menu;
    menu.items = Items(kTopItems, language);
    menu.submenus.push_back({text(kTextMenuMouse), Items(kMouseItems, language)});
    menu.submenus.push_back({text(kTextMenuMultimedia), Items(kMultimediaItems, language)});

    KeyMenuSubmenu macros{text(kTextMenuMacro),
                          {{kMenuMacroStop, text(kTextMenuMacroStop), kMenuIconMacroStop}}};
    // Clamps to kMostKeypadMacros so that every id stays in the range MenuCommandEntry maps back
    // to a macro. With 30 names, only macros 0 to 22 get items.
    const int count = std::min(static_cast<int>(keypadMacros.size()), kMostKeypadMacros);
    for (int macro = 0; macro < count; ++macro) {
        macros.items.push_back(
            {kMenuFirstMacro + macro, keypadMacros[static_cast<size_t>(macro)], kMenuIconMacro});
    }
    menu.submenus.push_back(std::move(macros));
    return menu;
}

std::optional<std::u16string> KeyMenuRefusal(bool connected, bool anyProfile, uint16_t language) {
    // Connection is checked first, so with no keypad and no profile the user hears about the
    // missing keypad.
    if (!connected) return KeyAssignmentTexts().Text(kTextNoSupportedDevice, language);
    if (!anyProfile) return KeyAssignmentTexts().Text(kTextMakeProfileFirst, language);
    return std::nullopt;
}

}  // namespace varnel::program
