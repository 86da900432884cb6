// The working entries of the key menu's commands, how they go into the edited map, and OK's
// change test.
#include "key_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace varnel::program {
namespace {

// The entry's bytes 3 to 21 that are not zero, by offset.
std::map<int, uint8_t> Function(const WorkingEntry& entry) {
    std::map<int, uint8_t> bytes;
    for (size_t at = kOutputsOffset; at < entry.size(); ++at) {
        if (entry[at] != 0) bytes[static_cast<int>(at)] = entry[at];
    }
    return bytes;
}

// Each case builds key 14's entry from a menu command and compares its nonzero bytes from offset 3
// onward. Mouse buttons are bits of byte 3, media commands set byte 14's 0x40 marker plus one bit
// in bytes 5 to 12, and keypad macro n sets bit 1 << (n % 8) of byte 19 + n / 8. For example,
// macro 9 sets byte 20 to 0x02 and macro 22 sets byte 21 to 0x40. Macro stop takes the bit after
// macro 22, 0x80 of byte 21. Reset has no function bytes at all.
TEST(KeyMenuCommands, EachFixedCommandSetsItsBitsAndTheKeysTrigger) {
    const struct {
        int command;
        std::map<int, uint8_t> bytes;
    } cases[] = {
        {kMenuMouseLeft, {{3, 0x04}}},          {kMenuMouseRight, {{3, 0x10}}},
        {kMenuMouseMiddle, {{3, 0x08}}},        {kMenuWeb, {{14, 0x40}, {5, 0x01}}},
        {kMenuSearch, {{14, 0x40}, {6, 0x01}}}, {kMenuEmail, {{14, 0x40}, {7, 0x01}}},
        {kMenuMedia, {{14, 0x40}, {9, 0x01}}},  {kMenuVolumeDown, {{14, 0x40}, {10, 0x01}}},
        {kMenuMute, {{14, 0x40}, {11, 0x01}}},  {kMenuVolumeUp, {{14, 0x40}, {12, 0x01}}},
        {kMenuCalculator, {{4, 0x02}}},         {kMenuMacroStop, {{21, 0x80}}},
        {kMenuFirstMacro, {{19, 0x01}}},        {kMenuFirstMacro + 9, {{20, 0x02}}},
        {kMenuFirstMacro + 22, {{21, 0x40}}},   {kMenuReset, {}},
    };
    for (const auto& c : cases) {
        // The entry carries the key as well as its function, so the key passed in must come back
        // from KeyOfEntry.
        const std::optional<WorkingEntry> entry = MenuCommandEntry(c.command, 14);
        ASSERT_TRUE(entry) << c.command;
        EXPECT_EQ(KeyOfEntry(entry->data()), 14) << c.command;
        EXPECT_EQ(Function(*entry), c.bytes) << c.command;
    }
    EXPECT_EQ(MediaEntry(0, MediaFunction::Desktop)[8], 0x01);  // no menu item, but varnelctl's
    // KEYBOARD has no fixed entry, because its bytes come from the picker.
    EXPECT_FALSE(MenuCommandEntry(kMenuKeyboard, 14));
    // One past the last macro index gives no entry, while KeypadMacroEntry throws out_of_range for
    // the same index.
    EXPECT_FALSE(MenuCommandEntry(kMenuFirstMacro + 23, 14));
    EXPECT_FALSE(MenuCommandEntry(32804, 14));
    EXPECT_THROW(KeypadMacroEntry(14, 23), std::out_of_range);
}

TEST(KeyMenuCommands, ThePickersBytesBecomeTheOutputsAndNoneChosenResetsTheKey) {
    // Picker byte i becomes entry byte i + 3, so picker bytes 2 and 15 are expected at offsets 5
    // and 18.
    std::array<uint8_t, kOutputsSize> picked{};
    picked[2] = 0x20;   // Ctrl
    picked[15] = 0x80;  // Pause, the last output byte
    const WorkingEntry entry = KeyboardEntry(9, picked);
    EXPECT_EQ(KeyOfEntry(entry.data()), 9);
    EXPECT_EQ(Function(entry), (std::map<int, uint8_t>{{5, 0x20}, {18, 0x80}}));

    // The edited map starts empty, and each apply either adds an entry for a new key or replaces
    // the key's existing one.
    KeyMapImage edited = EmptyKeyMap();
    ApplyWorkingEntry(edited, MouseButtonEntry(3, MouseButton::Left));
    ApplyWorkingEntry(edited, entry);
    ApplyWorkingEntry(edited, MacroStopEntry(20));
    ASSERT_EQ(EntryCount(edited), 3);
    // An all-zero pick acts like Reset: key 9's entry is removed instead of being stored as an
    // entry that does nothing.
    ApplyWorkingEntry(edited, KeyboardEntry(9, {}));  // OK with nothing chosen
    EXPECT_EQ(EntryCount(edited), 2);
    // Removing slot 1 closes the gap, so key 20 moves from slot 2 to slot 1.
    EXPECT_EQ(KeyOfEntry(EntryAt(edited, 1)), 20);
}

// Entries are stored in the order their keys were first assigned. Reassigning key 14 overwrites
// its slot completely and keeps its position.
TEST(KeyMenuCommands, AssigningReplacesTheKeysEntryInPlaceAndResetTakesItOut) {
    KeyMapImage edited = EmptyKeyMap();
    ApplyWorkingEntry(edited, CalculatorEntry(1));
    ApplyWorkingEntry(edited, MediaEntry(14, MediaFunction::Mute));
    ApplyWorkingEntry(edited, CalculatorEntry(2));
    ApplyWorkingEntry(edited, MouseButtonEntry(14, MouseButton::Right));
    ASSERT_EQ(EntryCount(edited), 3);
    EXPECT_EQ(KeyOfEntry(EntryAt(edited, 1)), 14);
    EXPECT_EQ(EntryAt(edited, 1)[3], 0x10);
    // Byte 14 held Mute's media marker, and the whole slot is rewritten, not merged with the new
    // function.
    EXPECT_EQ(EntryAt(edited, 1)[14], 0);  // nothing of the earlier function is left

    const KeyMapImage before = edited;
    ApplyWorkingEntry(edited, ResetEntry(5));  // a key without an entry
    EXPECT_EQ(edited, before);
    // Removing key 1 from slot 0 moves keys 14 and 2 down one slot each.
    ApplyWorkingEntry(edited, ResetEntry(1));
    ASSERT_EQ(EntryCount(edited), 2);
    EXPECT_EQ(KeyOfEntry(EntryAt(edited, 0)), 14);
    EXPECT_EQ(KeyOfEntry(EntryAt(edited, 1)), 2);
    // The slot emptied at the end must be left all zero.
    EXPECT_TRUE(std::all_of(EntryAt(edited, 2), EntryAt(edited, 3), [](uint8_t b) { return !b; }));
}

// A map as another program may have left it: raw entries appended, duplicates and all.
KeyMapImage RawMap(const std::vector<WorkingEntry>& entries) {
    // The count is written straight into byte 12 and slots are filled by copying. Duplicate keys
    // are kept here, which ApplyWorkingEntry would never produce.
    KeyMapImage image = EmptyKeyMap();
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        std::copy(entries[slot].begin(), entries[slot].end(),
                  EntryAt(image, static_cast<int>(slot)));
    }
    image[12] = static_cast<uint8_t>(entries.size());
    return image;
}

// Edits must act on the entry the keypad actually uses, which is the first one for a key. Later
// duplicates must not be left behind to take its place.
TEST(KeyMenuCommands, EditsChangeTheEntryTheKeypadPlaysWhenTheMapHoldsIgnoredEntries) {
    const WorkingEntry mouse = MouseButtonEntry(14, MouseButton::Left);
    const WorkingEntry keyA = KeyboardEntry(14, {0, 0, 0, 0x08});  // A
    // Key 5 twice: the keypad plays the first entry and ignores the second.
    KeyMapImage twice = RawMap({mouse, keyA});
    // Both entries for key 14 are removed, so the count drops from 2 to 0.
    ApplyWorkingEntry(twice, ResetEntry(14));
    EXPECT_EQ(EntryCount(twice), 0) << "the shadowed entry must not come to life";

    // A full map of 21 entries whose last one repeats key 0: DEL (20) has no entry yet.
    std::vector<WorkingEntry> full;
    // Keys 0 to 19 fill slots 0 to 19, and slot 20 repeats key 0.
    for (int key = 0; key < 20; ++key) full.push_back(MouseButtonEntry(key, MouseButton::Right));
    full.push_back(MouseButtonEntry(0, MouseButton::Left));
    KeyMapImage image = RawMap(full);
    const WorkingEntry del = MouseButtonEntry(20, MouseButton::Middle);
    // The map has no free slot, but the duplicate in slot 20 is ignored, so key 20's entry must
    // take its place. The count stays at 21 and the map stays valid.
    ApplyWorkingEntry(image, del);
    EXPECT_TRUE(IsValidKeyMap(image));
    EXPECT_EQ(EntryCount(image), 21);
    EXPECT_EQ(AppliedEntries(image)[20], 20);
    EXPECT_TRUE(std::equal(del.begin(), del.end(), EntryAt(image, 20)));
}

// KeyMapChanged compares the maps byte for byte, so the same assignments in a different slot order
// count as a change.
TEST(OkButton, AnyDifferenceFromTheSavedMapIsAChangeEntryOrderIncluded) {
    KeyMapImage saved = EmptyKeyMap();
    ApplyWorkingEntry(saved, CalculatorEntry(1));
    ApplyWorkingEntry(saved, CalculatorEntry(2));
    KeyMapImage edited = saved;
    EXPECT_FALSE(KeyMapChanged(edited, saved));

    ApplyWorkingEntry(edited, MacroStopEntry(1));
    EXPECT_TRUE(KeyMapChanged(edited, saved));
    // Key 1 kept slot 0 through both replacements, so the bytes match the saved map again.
    ApplyWorkingEntry(edited, CalculatorEntry(1));  // assigned back in place
    EXPECT_FALSE(KeyMapChanged(edited, saved));

    ApplyWorkingEntry(edited, ResetEntry(1));
    // Reset moved key 2 to slot 0, so key 1 is appended after it.
    ApplyWorkingEntry(edited, CalculatorEntry(1));  // the same assignments in another order
    EXPECT_TRUE(KeyMapChanged(edited, saved));

    edited = saved;
    // Changes outside the entries also count, such as the setting SwitchNumLockSync toggles.
    SwitchNumLockSync(edited);
    EXPECT_TRUE(KeyMapChanged(edited, saved));
}

TEST(OkButton, AsksToSaveIntoTheSelectedProfileInTheUsersLanguage) {
    // 1033 and 1042 are the English (US) and Korean language ids; 0x0412 used elsewhere is the
    // same value as 1042.
    EXPECT_EQ(SaveToProfileQuestion(u"Games", 1033),
              u"There is data that has changed.\n Games Do you want to save to profile?");
    EXPECT_EQ(SaveToProfileQuestion(u"Games", 1042),
              u"변경된 데이터가 있습니다.\n Games 프로파일에 저장하시겠습니까?");
}

}  // namespace
}  // namespace varnel::program
