// The key table by evdev code: the codes Windows gives each key, checked against the kernel's own
// names of the codes and against the keypad's key table.
#include "evdev_key_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "lumo_api_library.h"

#if __has_include(<linux/input-event-codes.h>)
#include <linux/input-event-codes.h>
#define VARNEL_HAVE_EVDEV_NAMES 1
#endif

namespace varnel::program {
namespace {

#if VARNEL_HAVE_EVDEV_NAMES
TEST(EvdevKeyTable, GivesEachKeyItsVirtualKeyAndSet1Code) {
    const struct {
        int evdevCode;
        WindowsKeyCode expected;
    } cases[] = {
        {KEY_A, {0x41, 0x1E, false}},          {KEY_Z, {0x5A, 0x2C, false}},
        {KEY_1, {0x31, 0x02, false}},          {KEY_0, {0x30, 0x0B, false}},
        {KEY_F1, {0x70, 0x3B, false}},         {KEY_F10, {0x79, 0x44, false}},
        {KEY_F11, {0x7A, 0x57, false}},        {KEY_F12, {0x7B, 0x58, false}},
        {KEY_F13, {0x7C, 0x64, false}},        {KEY_ENTER, {0x0D, 0x1C, false}},
        {KEY_KPENTER, {0x0D, 0x1C, true}},     {KEY_SLASH, {0xBF, 0x35, false}},
        {KEY_KPSLASH, {0x6F, 0x35, true}},     {KEY_LEFTCTRL, {0x11, 0x1D, false}},
        {KEY_RIGHTCTRL, {0x11, 0x1D, true}},   {KEY_LEFTALT, {0x12, 0x38, false}},
        {KEY_RIGHTALT, {0x12, 0x38, true}},    {KEY_LEFTSHIFT, {0x10, 0x2A, false}},
        {KEY_RIGHTSHIFT, {0x10, 0x36, false}}, {KEY_LEFTMETA, {0x5B, 0x5B, true}},
        {KEY_RIGHTMETA, {0x5C, 0x5C, true}},   {KEY_COMPOSE, {0x5D, 0x5D, true}},
        {KEY_HANGEUL, {0x15, 0xF2, false}},    {KEY_HANJA, {0x19, 0xF1, false}},
        {KEY_KP7, {0x67, 0x47, false}},        {KEY_HOME, {0x24, 0x47, true}},
        {KEY_KPDOT, {0x6E, 0x53, false}},      {KEY_DELETE, {0x2E, 0x53, true}},
        {KEY_SYSRQ, {0x2C, 0x37, true}},       {KEY_KPASTERISK, {0x6A, 0x37, false}},
        {KEY_PAUSE, {0x13, 0x45, false}},      {KEY_NUMLOCK, {0x90, 0x45, false}},
        {KEY_GRAVE, {0xC0, 0x29, false}},      {KEY_102ND, {0xE2, 0x56, false}},
        {KEY_MUTE, {0xAD, 0x20, true}},        {KEY_PLAYPAUSE, {0xB3, 0x22, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsKeyOfEvdevCode(c.evdevCode), c.expected) << "evdev " << c.evdevCode;
    }
}

TEST(EvdevKeyTable, KnowsNothingOfCodesWithoutAVirtualKey) {
    for (const int code : {-1, 0, KEY_ZENKAKUHANKAKU, KEY_POWER, KEY_FN, 247, 255, 256, BTN_LEFT}) {
        EXPECT_EQ(WindowsKeyOfEvdevCode(code), std::nullopt) << "evdev " << code;
    }
}
#endif

// X11 servers and Wayland compositors number keys from 8 on.
TEST(EvdevKeyTable, ReadsXkbKeyCodesAsEvdevCodesPlus8) {
    EXPECT_EQ(WindowsKeyOfXkbKeyCode(38), (WindowsKeyCode{0x41, 0x1E, false}));
    EXPECT_EQ(WindowsKeyOfXkbKeyCode(104), (WindowsKeyCode{0x0D, 0x1C, true}));
    for (const int code : {INT_MIN, -1, 0, 7, 8, 263}) {
        EXPECT_EQ(WindowsKeyOfXkbKeyCode(code), std::nullopt) << "xkb " << code;
    }
}

TEST(EvdevKeyTable, TheClassicBlockKeepsItsEvdevCodeAsScanCode) {
    for (const EvdevKey& row : EvdevKeyTable()) {
        const bool classic = (row.evdevCode >= 1 && row.evdevCode <= 83) ||
                             (row.evdevCode >= 86 && row.evdevCode <= 88);
        if (!classic) continue;
        EXPECT_EQ(row.key.scanCode, row.evdevCode);
        EXPECT_FALSE(row.key.extended) << "evdev " << row.evdevCode;
    }
}

// Pause, whose E1 1D prefix the codes leave out, shares 45 with Num Lock, as in the keypad's key
// table.
TEST(EvdevKeyTable, EveryKeySendsItsOwnSet1Code) {
    constexpr int kPause = 119;
    std::set<std::pair<int, bool>> codes;
    for (const EvdevKey& row : EvdevKeyTable()) {
        EXPECT_NE(row.key.virtualKey, 0) << "evdev " << row.evdevCode;
        if (row.evdevCode == kPause) continue;
        EXPECT_TRUE(codes.emplace(row.key.scanCode, row.key.extended).second)
            << "evdev " << row.evdevCode << " repeats another key's code";
        EXPECT_EQ(WindowsKeyOfEvdevCode(row.evdevCode), row.key);
    }
}

// The keypad's key table names the keys that key maps and macros can hold: each must be a key
// some evdev code gives. The right Ctrl and Alt rows carry the codes a Korean layout gives those
// keys (Hanja and Hangul), which a layout-independent table does not.
TEST(EvdevKeyTable, ReachesEveryKeyOfTheKeypadsKeyTable) {
    CLumoAPILibrary api;
    const std::set<int> koreanLayoutRows = {90, 93};
    for (int row = 0; row < api.GetKeyCount(); ++row) {
        if (koreanLayoutRows.contains(row)) continue;
        const int virtualKey = api.GetKeyVirtualCode(static_cast<uint32_t>(row));
        const int scanCode = api.GetKeyScanCode(static_cast<uint32_t>(row));
        bool reached = false;
        for (const EvdevKey& key : EvdevKeyTable()) {
            reached |= key.key.virtualKey == virtualKey && key.key.scanCode == scanCode;
        }
        EXPECT_TRUE(reached) << "key table row " << row;
    }
}

}  // namespace
}  // namespace varnel::program
