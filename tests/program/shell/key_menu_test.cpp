// The key menu's items, their order, ids, texts and icons in English and Korean, the keypad's
// macros in MACRO, and why a key's menu does not open.
#include "key_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "key_assignment.h"
#include "key_assignment_texts.h"
#include "keymap_image.h"
#include "user_language.h"

namespace varnel::program {
namespace {

struct Shown {
    // Holds a submenu title, or stays empty for items at the top level.
    std::u16string title;  // empty for the top level
    int command;
    std::u16string text;
};

// Lists top-level items first and then each submenu's items in order. The expected lists below
// follow that flattened order, not the order the items appear in the menu.
std::vector<Shown> Flatten(const KeyMenu& menu) {
    std::vector<Shown> shown;
    for (const KeyMenuItem& item : menu.items) shown.push_back({{}, item.command, item.text});
    for (const KeyMenuSubmenu& submenu : menu.submenus) {
        for (const KeyMenuItem& item : submenu.items) {
            shown.push_back({submenu.title, item.command, item.text});
        }
    }
    return shown;
}

// The texts are compared exactly, trailing spaces included. With no keypad macros, MACRO holds
// only MACRO STOP.
TEST(KeyMenu, HoldsEveryCommandInItsOrderWithTheTextsOfEitherLanguage) {
    struct Case {
        uint16_t language;
        std::vector<Shown> expected;
    };
    const Case cases[] = {
        {kLangEnglishUS,
         {{u"", kMenuReset, u"Reset"},
          {u"", kMenuKeyboard, u"KEYBOARD"},
          {u"MOUSE", kMenuMouseLeft, u"LEFT"},
          {u"MOUSE", kMenuMouseRight, u"RIGHT"},
          {u"MOUSE", kMenuMouseMiddle, u"MIDDLE"},
          {u"MULTIMEDIA  ", kMenuWeb, u"Web"},
          {u"MULTIMEDIA  ", kMenuSearch, u"Search"},
          {u"MULTIMEDIA  ", kMenuEmail, u"E-Mail"},
          {u"MULTIMEDIA  ", kMenuMedia, u"Media"},
          {u"MULTIMEDIA  ", kMenuVolumeDown, u"VOLUME DOWN  "},
          {u"MULTIMEDIA  ", kMenuMute, u"MUTE"},
          {u"MULTIMEDIA  ", kMenuVolumeUp, u"VOLUME UP"},
          {u"MULTIMEDIA  ", kMenuCalculator, u"CALCULATOR  "},
          {u"MACRO", kMenuMacroStop, u"MACRO STOP"}}},
        {kKoreanLanguage,
         {{u"", kMenuReset, u"Reset"},
          {u"", kMenuKeyboard, u"Keyboard"},
          {u"Mouse", kMenuMouseLeft, u"Left Button"},
          {u"Mouse", kMenuMouseRight, u"Right Button"},
          {u"Mouse", kMenuMouseMiddle, u"Wheel Button"},
          {u"Hot Keys", kMenuWeb, u"Web Browser"},
          {u"Hot Keys", kMenuSearch, u"Search"},
          {u"Hot Keys", kMenuEmail, u"E-mail"},
          {u"Hot Keys", kMenuMedia, u"Media"},
          {u"Hot Keys", kMenuVolumeDown, u"Volume -"},
          {u"Hot Keys", kMenuMute, u"Mute"},
          {u"Hot Keys", kMenuVolumeUp, u"Volume +"},
          {u"Hot Keys", kMenuCalculator, u"Calulator"},
          {u"Macro", kMenuMacroStop, u"매크로 중지"}}},
    };
    for (const Case& c : cases) {
        const std::vector<Shown> shown = Flatten(BuildKeyMenu({}, c.language));
        ASSERT_EQ(shown.size(), c.expected.size()) << c.language;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].title, c.expected[i].title) << c.language << " item " << i;
            EXPECT_EQ(shown[i].command, c.expected[i].command) << c.language << " item " << i;
            EXPECT_EQ(shown[i].text, c.expected[i].text) << c.language << " item " << i;
        }
    }
}

TEST(KeyMenu, EveryItemHasIconsOfItsOwnAndEveryFixedCommandBuildsAnEntry) {
    const KeyMenu menu = BuildKeyMenu({u"Copy", u"Paste"}, kLangEnglishUS);
    std::set<int> icons;
    std::set<int> macroIcons;
    for (const KeyMenuSubmenu& submenu : menu.submenus) {
        for (const KeyMenuItem& item : submenu.items) {
            // An item's normal and highlighted icons must differ.
            EXPECT_NE(item.icon.normal, item.icon.highlighted) << item.command;
            // Macro items share one icon pair, so they are kept out of the uniqueness check.
            if (item.command >= kMenuFirstMacro) {
                macroIcons.insert(item.icon.normal);
                continue;
            }
            // No two fixed commands may share any icon, whether normal or highlighted.
            EXPECT_TRUE(icons.insert(item.icon.normal).second) << item.command;
            EXPECT_TRUE(icons.insert(item.icon.highlighted).second) << item.command;
            // Every fixed command in a submenu must build an entry for key 14.
            EXPECT_TRUE(MenuCommandEntry(item.command, 14).has_value()) << item.command;
        }
    }
    EXPECT_EQ(macroIcons, std::set<int>{kMenuIconMacro.normal});
    // Reset lives at the top level, not in a submenu, so it is checked on its own here.
    EXPECT_TRUE(MenuCommandEntry(kMenuReset, 14).has_value());
    EXPECT_FALSE(MenuCommandEntry(kMenuKeyboard, 14).has_value()) << "the picker decides";
}

TEST(KeyMenu, MacroListsMacroStopThenTheKeypadsMacrosByNameAtMostTwentyThree) {
    // MACRO is the last submenu. Names are shown exactly as given, with "&" kept, and get ids
    // kMenuFirstMacro + index.
    const KeyMenu two = BuildKeyMenu({u"Copy", u"R&D"}, kLangEnglishUS);
    const std::vector<KeyMenuItem>& macros = two.submenus.back().items;
    ASSERT_EQ(macros.size(), 3u);
    EXPECT_EQ(macros[0].command, kMenuMacroStop);
    EXPECT_EQ(macros[1], (KeyMenuItem{kMenuFirstMacro, u"Copy", kMenuIconMacro}));
    EXPECT_EQ(macros[2], (KeyMenuItem{kMenuFirstMacro + 1, u"R&D", kMenuIconMacro}));

    // Two names over the limit, so only the first kMostKeypadMacros are listed after MACRO STOP,
    // and the last id is kMenuFirstMacro + kMostKeypadMacros - 1.
    const std::vector<std::u16string> tooMany(kMostKeypadMacros + 2, u"M");
    const std::vector<KeyMenuItem>& all =
        BuildKeyMenu(tooMany, kLangEnglishUS).submenus.back().items;
    ASSERT_EQ(all.size(), static_cast<size_t>(kMostKeypadMacros + 1));
    EXPECT_EQ(all.back().command, kMenuFirstMacro + kMostKeypadMacros - 1);
}

TEST(KeyMenu, OpensOnlyWithTheKeypadConnectedAndAProfileToSaveInto) {
    struct Case {
        bool connected;
        bool anyProfile;
        uint16_t language;
        std::optional<std::u16string> refusal;
    };
    // A missing device is reported first, even when there is no profile as well. The menu opens,
    // giving no refusal, only when both conditions hold.
    const Case cases[] = {
        {false, true, kLangEnglishUS,
         u"Can not find a supported Device!\nPlease connect the device and run again."},
        {false, false, kKoreanLanguage,
         u"지원하는 장치를 찾을 수 없습니다.\n연결 후에 다시 실행하세요."},
        {true, false, kLangEnglishUS, u"Please make a profile first."},
        {true, false, kKoreanLanguage, u"프로파일을 먼저 만들어 주세요."},
        {true, true, kLangEnglishUS, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyMenuRefusal(c.connected, c.anyProfile, c.language), c.refusal)
            << c.connected << c.anyProfile << " " << c.language;
    }
}

}  // namespace
}  // namespace varnel::program
