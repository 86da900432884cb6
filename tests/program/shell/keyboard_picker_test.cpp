// The on-screen keyboards' rules: their buttons, the usages the single-key picker gives, the
// button a real key's release picks, the key-downs kept from the pickers, and the combination
// the KEYBOARD command's picker holds.
#include <gtest/gtest.h>

#include <set>

#include "key_assignment.h"
#include "key_label.h"
#include "key_label_tables.h"
#include "keyboard_choice.h"
#include "keyboard_picker_keys.h"
#include "localized_text.h"
#include "virtual_keys.h"

namespace varnel::program {
namespace {

// Finds the button of the nth key name equal to name. nth is decremented only on a match, so with
// nth 1 the first match is skipped and the second is returned. When nothing matches it records a
// failure and returns 0, which is no button, so the test carries on.
int Button(std::u16string_view name, int nth = 0) {
    for (int index = 0; index < kKeyNames; ++index) {
        if (KeyNameOf(index) == name && nth-- == 0) return PickerButtonOfKeyName(index);
    }
    ADD_FAILURE() << "no key named so";
    return 0;
}

// Key names and picker buttons map one to one in both directions. Ids outside that set, below the
// range or in its gaps, give no key name.
TEST(KeyboardPickerButtons, EachKeyNameHasOneButtonAndTheSingleKeyPickerAllButTheMouse) {
    std::set<int> buttons;
    for (int index = 0; index < kKeyNames; ++index) {
        const int button = PickerButtonOfKeyName(index);
        EXPECT_TRUE(buttons.insert(button).second) << button;
        EXPECT_EQ(KeyNameOfPickerButton(button), index);
    }
    EXPECT_EQ(KeyNameOfPickerButton(999), std::nullopt);
    EXPECT_EQ(KeyNameOfPickerButton(1030), std::nullopt);  // between the buttons' ids

    int singleKeyButtons = 0;
    for (const int button : buttons) singleKeyButtons += SingleKeyPickerHasButton(button);
    // All buttons except the three mouse buttons, which have no HID usage and so cannot be picked
    // as a single key.
    EXPECT_EQ(singleKeyButtons, 105);
    for (const int mouse : {kMouseLeftButton, kMouseMiddleButton, kMouseRightButton}) {
        EXPECT_FALSE(SingleKeyPickerHasButton(mouse));
        EXPECT_EQ(HidUsageOfPickerButton(mouse), std::nullopt);
    }
    EXPECT_EQ(KeyNameOf(*KeyNameOfPickerButton(kMouseLeftButton)), u"M-Left");
    EXPECT_EQ(KeyNameOf(*KeyNameOfPickerButton(kMouseMiddleButton)), u"M-Middle");
    EXPECT_EQ(KeyNameOf(*KeyNameOfPickerButton(kMouseRightButton)), u"M-Right");
}

TEST(KeyboardPickerButtons, SingleKeyPickerGivesEachKeysHidUsage) {
    const struct {
        int button;
        uint8_t usage;
    } cases[] = {
        {1019, 231},             // FN
        {kIsoExtraButton, 100},  // the hidden ISO key
        {1000, 41},              // ESC
        {1001, 58},
        {1012, 69},  // F1, F12
        {1041, 4},
        {1047, 29},  // A, Z
        {1021, 30},
        {1091, 39},  // 1, 0
        {1058, 40},
        {1109, 88},  // Enter, numeric-pad Enter
        {1046, 225},
        {1074, 229},  // left and right Shift
        {1077, 224},
        {1084, 228},  // left and right Ctrl
        {1080, 44},   // Space
        {1098, 98},
        {1110, 99},  // numeric-pad 0 and "."
    };
    // The usage is the keyboard usage the single-key picker writes for that button.
    for (const auto& [button, usage] : cases) {
        EXPECT_EQ(HidUsageOfPickerButton(button), usage) << button;
    }
    // No two buttons may give the same usage, or two different picks would produce the same entry.
    std::set<uint8_t> usages;
    for (int index = 0; index < kKeyNames; ++index) {
        if (const auto usage = HidUsageOfPickerButton(PickerButtonOfKeyName(index))) {
            EXPECT_TRUE(usages.insert(*usage).second) << "usage " << int(*usage) << " twice";
        }
    }
}

RawKeyEvent Released(uint8_t virtualKey, uint8_t scanCode = 0, bool extended = false) {
    // The last field is whether the key is going down, so false makes this a release.
    return {virtualKey, scanCode, extended, false};
}

// The extended flag separates Enter from numeric-pad Enter, and the scan code separates left Shift
// (42) from right Shift (54). Both Ctrls pick 1077, the button whose usage is left Ctrl. Hanja
// picks 1084, the right Ctrl button.
TEST(KeyboardPickerReleases, PickTheButtonOfTheKeyReleased) {
    const struct {
        RawKeyEvent key;
        std::optional<int> button;
    } cases[] = {
        {Released('A', 0x1E), 1041},
        {Released('Z', 0x2C), 1047},
        {Released('0', 0x0B), 1091},
        {Released(vk::kEnter, 0x1C), 1058},
        {Released(vk::kEnter, 0x1C, true), 1109},
        {Released(vk::kShift, 42), 1046},
        {Released(vk::kShift, 54), 1074},
        {Released(vk::kControl, 0x1D), 1077},
        {Released(vk::kControl, 0x1D, true), 1077},  // one button for both Ctrls
        {Released(vk::kAlt, 0x38), 1079},
        {Released(vk::kHangul), 1094},
        {Released(vk::kImeProcess), 1094},
        {Released(vk::kHanja), 1084},
        {Released(vk::kDelete, 0x53, true), 1060},
        {Released(vk::kNumpad0, 0x52), 1098},
        {Released(vk::kNumpad9, 0x49), 1107},
        {Released(vk::kNumpadDivide, 0x35, true), 1014},
        {Released(vk::kF1, 0x3B), 1001},
        {Released(vk::kF12, 0x58), 1012},
        {Released(vk::kQuote, 0x28), 1092},
        {Released(vk::kLeftWindows, 0x5B, true), 1078},
        {Released(vk::kRightWindows, 0x5C, true), std::nullopt},
        {Released(vk::kIsoExtra, 0x56), std::nullopt},
        {Released(vk::kF13, 0x64), std::nullopt},
        {Released(vk::kVolumeUp), std::nullopt},
        {{'A', 0x1E, false, true}, std::nullopt},  // a key going down picks nothing
    };
    for (const auto& [key, button] : cases) {
        EXPECT_EQ(PickerButtonForRelease(key), button)
            << "virtual key " << int(key.virtualKey) << " scan code " << int(key.scanCode);
    }
}

TEST(KeyboardPickerReleases, EveryKeyButtonButTheHiddenOneIsReachedByAKey) {
    // A button no key reaches could only be clicked; the mouse buttons and the ISO key aside,
    // and FN, which keyboards keep to themselves, every key of the picture has its key.
    std::set<int> reached;
    // Scan code 42 is included so that Shift can reach the left Shift button as well as the right.
    // Every virtual key is tried with both values of the extended flag.
    for (int virtualKey = 1; virtualKey < 256; ++virtualKey) {
        for (const bool extended : {false, true}) {
            for (const uint8_t scanCode : {0, 42}) {
                const RawKeyEvent key =
                    Released(static_cast<uint8_t>(virtualKey), scanCode, extended);
                if (const auto button = PickerButtonForRelease(key)) reached.insert(*button);
            }
        }
    }
    // The five buttons no key reaches are the ISO key, FN and the three mouse buttons.
    EXPECT_EQ(reached.size(), size_t{kKeyNames - 5});
    for (const int unreached :
         {kIsoExtraButton, 1019, kMouseLeftButton, kMouseMiddleButton, kMouseRightButton}) {
        EXPECT_FALSE(reached.contains(unreached)) << unreached;
    }
}

// Both pickers ignore the first six key-downs in the table. Pause and kF1 + 3 are ignored only by
// the single-key picker, and the last four by neither.
TEST(KeyboardPickerKeyDowns, KeysThatWouldWorkThePickersButtonsAreKeptFromThem) {
    const struct {
        uint8_t virtualKey;
        bool combination, singleKey;
    } cases[] = {
        {vk::kEscape, true, true},
        {vk::kEnter, true, true},
        {vk::kSpace, true, true},
        {vk::kLeftWindows, true, true},
        {vk::kRightWindows, true, true},
        {vk::kF1, true, true},
        {vk::kPause, false, true},
        {vk::kF1 + 3, false, true},
        {vk::kF1 + 1, false, false},
        {vk::kTab, false, false},
        {'A', false, false},
        {vk::kLeft, false, false},
    };
    for (const auto& [virtualKey, combination, singleKey] : cases) {
        EXPECT_EQ(PickerIgnoresKeyDown(virtualKey, PickerKind::Combination), combination)
            << int(virtualKey);
        EXPECT_EQ(PickerIgnoresKeyDown(virtualKey, PickerKind::SingleKey), singleKey)
            << int(virtualKey);
    }
}

std::u16string LabelOf(const KeyboardPick& pick) {
    // Builds key 0's entry from the pick and labels it with no macro names.
    const WorkingEntry entry = KeyboardEntry(0, pick.outputs);
    return ComposeKeyLabel(entry.data(), KeypadMacroNames{});
}

int NameOf(int button) {
    // Dereferences the result, so the button must be one that has a key name.
    return *KeyNameOfPickerButton(button);
}

TEST(KeyboardChoice, ChosenKeysGiveTheEntryWhoseLabelNamesThem) {
    KeyboardChoice choice;
    // Keys are chosen in the order Del, Alt, Ctrl, but the label comes out as Ctrl+Alt+Del. The
    // order is therefore set by the output bytes, not by the order of choosing.
    EXPECT_EQ(choice.Flip(NameOf(Button(u"Del"))), KeyboardChoice::Toggle::Chosen);
    EXPECT_EQ(choice.Flip(NameOf(Button(u"Alt"))), KeyboardChoice::Toggle::Chosen);
    EXPECT_EQ(choice.Flip(NameOf(Button(u"Ctrl"))), KeyboardChoice::Toggle::Chosen);
    const KeyboardPick pick = choice.Pick();
    EXPECT_EQ(pick.count, 3);
    EXPECT_EQ(LabelOf(pick), u"Ctrl+Alt+Del");

    KeyboardChoice mouse;
    mouse.Flip(NameOf(kMouseRightButton));
    EXPECT_EQ(LabelOf(mouse.Pick()), u"M-Right");
}

TEST(KeyboardChoice, ASeventhKeyIsRefusedAndTheSixStay) {
    KeyboardChoice choice;
    // Five letter keys and a mouse button reach the limit of six, and mouse buttons count toward
    // it.
    const int six[] = {1041, 1042, 1043, 1044, 1045, kMouseLeftButton};
    for (const int button : six) {
        EXPECT_EQ(choice.Flip(NameOf(button)), KeyboardChoice::Toggle::Chosen);
    }
    const KeyboardPick before = choice.Pick();
    // A refused seventh key leaves the pick exactly as it was, both its count and its output
    // bytes.
    EXPECT_EQ(choice.Flip(NameOf(1052)), KeyboardChoice::Toggle::Refused);
    EXPECT_FALSE(choice.IsChosen(NameOf(1052)));
    EXPECT_EQ(choice.Pick().count, 6);
    EXPECT_EQ(choice.Pick().outputs, before.outputs);
    EXPECT_EQ(LabelOf(choice.Pick()), u"M-Left+A+S+D+F+G");

    // Releasing one makes room again.
    EXPECT_EQ(choice.Flip(NameOf(1041)), KeyboardChoice::Toggle::Released);
    EXPECT_EQ(choice.Flip(NameOf(1052)), KeyboardChoice::Toggle::Chosen);
    // Chosen lists keys in the order they were chosen: the released key is gone and the newly
    // chosen one comes last.
    EXPECT_EQ((choice.Chosen()),
              (std::vector<int>{NameOf(1042), NameOf(1043), NameOf(1044), NameOf(1045),
                                NameOf(kMouseLeftButton), NameOf(1052)}));
}

TEST(KeyboardChoice, AKeyChosenTwiceIsReleasedAndNothingChosenGivesTheDefault) {
    KeyboardChoice choice;
    EXPECT_EQ(choice.Pick().count, 0);
    EXPECT_EQ(choice.Flip(NameOf(1041)), KeyboardChoice::Toggle::Chosen);
    EXPECT_TRUE(choice.IsChosen(NameOf(1041)));
    EXPECT_EQ(choice.Flip(NameOf(1041)), KeyboardChoice::Toggle::Released);
    const KeyboardPick pick = choice.Pick();
    EXPECT_EQ(pick.count, 0);
    EXPECT_EQ(pick.outputs, (std::array<uint8_t, kOutputsSize>{}));
    // An empty pick gives all-zero outputs, which form an entry that does nothing. Applying it
    // resets the key.
    EXPECT_TRUE(WorkingEntryDoesNothing(KeyboardEntry(3, pick.outputs)));
    // Flip accepts key-name indexes from 0 to kKeyNames - 1 and throws for anything outside that
    // range.
    EXPECT_THROW(choice.Flip(kKeyNames), std::out_of_range);
    EXPECT_THROW(choice.Flip(-1), std::out_of_range);
}

TEST(KeyboardChoice, TheRefusalIsToldInTheOwnersLanguage) {
    EXPECT_EQ(TooManyKeysMessage(1033),
              u"You have exceeded the maximum number you can enter with the keyboard function.\n "
              u"up to six.");
    // The Korean text adds a line pointing to the macro function that the English text lacks.
    EXPECT_EQ(TooManyKeysMessage(kKoreanLanguage),
              u"키보드 기능으로 입력할 수 있는 최대 갯수를 초과하였습니다.\n 최대 6개 입니다.\n 더 "
              u"많은 키를 입력하시려면 매크로 기능을 활용하세요.");
}

}  // namespace
}  // namespace varnel::program
