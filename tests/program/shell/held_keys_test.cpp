// The live read-out of held keys and mouse buttons.
#include "held_keys.h"

#include <gtest/gtest.h>

#include "lumo_api_library.h"
#include "shell_texts.h"

namespace varnel::program {
namespace {

// A virtual key alone is ambiguous, so the scan code decides: 0x10 with 42 is left Shift (225),
// and with 54 it is right Shift (229). 0x15 with scan code 56 gives 230, but with 0xF2 it gives 0.
// Keys with no usage give 0.
TEST(HeldKeyUsage, GivesTheUsageOfEachKeyAndZeroForTheRest) {
    const struct {
        const char* what;
        uint8_t virtualKey;
        uint8_t scanCode;
        uint8_t usage;
    } cases[] = {
        {"A", 'A', 0x1E, 4},
        {"Z", 'Z', 0x2C, 29},
        {"1", '1', 0x02, 30},
        {"9", '9', 0x0A, 38},
        {"0", '0', 0x0B, 39},
        {"F1", 0x70, 0x3B, 58},
        {"F12", 0x7B, 0x58, 69},
        {"F13 has none", 0x7C, 0x64, 0},
        {"numeric-pad 1", 0x61, 0x4F, 89},
        {"numeric-pad 9", 0x69, 0x49, 97},
        {"numeric-pad 0", 0x60, 0x52, 98},
        {"Enter, main or numeric pad", 0x0D, 0x1C, 40},
        {"grave", 0xC0, 0x29, 53},
        {"backslash", 0xDC, 0x2B, 49},
        {"numeric-pad divide", 0x6F, 0x35, 84},
        {"numeric-pad decimal", 0x6E, 0x53, 99},
        {"Delete", 0x2E, 0x53, 76},
        {"application", 0x5D, 0x5D, 101},
        {"Control, either side", 0x11, 0x1D, 224},
        {"Alt, either side", 0x12, 0x38, 226},
        {"left Shift", 0x10, 42, 225},
        {"right Shift", 0x10, 54, 229},
        {"left Windows", 0x5B, 0x5B, 227},
        {"right Windows has none", 0x5C, 0x5C, 0},
        {"IME process key", 0xE5, 0, 230},
        {"Hangul from the right Alt", 0x15, 56, 230},
        {"Hanja with the Alt scan code", 0x19, 56, 228},
        {"the Hangul key itself", 0x15, 0xF2, 0},
        {"the Hanja key itself", 0x19, 0xF1, 0},
        {"volume up", 0xAF, 0x30, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeldKeyUsage(c.virtualKey, c.scanCode), c.usage) << c.what;
}

class HeldKeysTest : public ::testing::Test {
  protected:
    // OnKey returns whether the read-out changed, which the tests check through these helpers'
    // results.
    bool Down(uint8_t virtualKey, uint8_t scanCode = 0) {
        return m_Held.OnKey({virtualKey, scanCode, false, true});
    }
    bool Up(uint8_t virtualKey, uint8_t scanCode = 0) {
        return m_Held.OnKey({virtualKey, scanCode, false, false});
    }

    CLumoAPILibrary m_Api;
    HeldKeys m_Held{m_Api};
};

// Keys are listed in the order they went down, not by usage, and Text joins their names with " +
// ". IsShown holds only while something is held.
TEST_F(HeldKeysTest, NamesKeysInTheOrderTheyWentDown) {
    Down('A');
    Down(0x10, 42);
    Down(0x0D);
    EXPECT_EQ(m_Held.Keys(), (std::vector<uint8_t>{4, 225, 40}));
    EXPECT_EQ(m_Held.Text(), u"A + LeftShift + Enter");
    EXPECT_TRUE(m_Held.IsShown());

    Up(0x10, 42);
    EXPECT_EQ(m_Held.Text(), u"A + Enter");
    Up('A');
    Up(0x0D);
    EXPECT_EQ(m_Held.Text(), u"");
    EXPECT_FALSE(m_Held.IsShown());
}

TEST_F(HeldKeysTest, HoldsSixKeysAndTheSeventhOnlyWhenPressedAgainAfterARelease) {
    for (const char key : {'A', 'B', 'C', 'D', 'E', 'F'}) Down(key);
    // At most six keys are held. A seventh is dropped rather than remembered, so after a release
    // it appears only if pressed again.
    EXPECT_FALSE(Down('G')) << "the seventh key changes nothing";
    EXPECT_EQ(m_Held.Text(), u"A + B + C + D + E + F");

    Up('C');
    EXPECT_EQ(m_Held.Text(), u"A + B + D + E + F") << "G does not appear by itself";
    EXPECT_TRUE(Down('G'));
    EXPECT_EQ(m_Held.Text(), u"A + B + D + E + F + G");
}

TEST_F(HeldKeysTest, KeepsAKeyOnceWhateverItsRepeatsAndReleasesOfKeysNotHeld) {
    EXPECT_TRUE(Down('A'));
    // Repeated key-downs and releases of keys not held return false and leave the list as it was.
    EXPECT_FALSE(Down('A')) << "a repeated key-down changes nothing";
    EXPECT_FALSE(Up('B'));
    EXPECT_EQ(m_Held.Keys(), (std::vector<uint8_t>{4}));
    EXPECT_TRUE(Up('A'));
    EXPECT_FALSE(Up('A'));
    EXPECT_TRUE(m_Held.Keys().empty());
}

// Keys without a usage are all held as usage 0: one at a time, shown with an empty name.
TEST_F(HeldKeysTest, HoldsKeysWithoutAUsageAsZero) {
    EXPECT_TRUE(Down(0x5C));
    EXPECT_EQ(m_Held.Keys(), (std::vector<uint8_t>{0}));
    EXPECT_EQ(m_Held.Text(), u"");
    EXPECT_TRUE(m_Held.IsShown());
    // Every key without a usage counts as the same usage 0. So a second one changes nothing, and
    // releasing volume up (0xAF) removes the entry that 0x5C put there.
    EXPECT_FALSE(Down(0xAF)) << "volume up is usage 0 as well";
    Down('A');
    m_Held.OnButton(MouseButton::Left, true);
    // The empty name still gets its separator, giving " + A". The mouse button then follows with "
    // +  M-L", two spaces after the plus.
    EXPECT_EQ(m_Held.Text(), u" + A +  M-L");
    Up(0xAF);
    EXPECT_EQ(m_Held.Keys(), (std::vector<uint8_t>{4}));
}

TEST_F(HeldKeysTest, NamesMouseButtonsAloneOrAfterTheKeys) {
    const struct {
        bool left, middle, right;
        bool withKey;
        std::u16string text;
    } cases[] = {
        {true, false, false, false, u"M-L"},       {true, true, false, false, u"M-L +  M-M"},
        {false, true, true, false, u"M-M +  M-R"}, {true, true, true, false, u"M-L +  M-M +  M-R"},
        {false, false, true, true, u"A +  M-R"},   {true, false, true, true, u"A +  M-L +  M-R"},
    };
    // Each case uses a new HeldKeys. Buttons are set right, middle, left, yet the text always
    // lists left, middle, right, so button order is fixed rather than press order. Alone, the
    // first button has no separator in front.
    for (const auto& c : cases) {
        HeldKeys held(m_Api);
        if (c.withKey) held.OnKey({'A', 0x1E, false, true});
        held.OnButton(MouseButton::Right, c.right);
        held.OnButton(MouseButton::Middle, c.middle);
        held.OnButton(MouseButton::Left, c.left);
        EXPECT_EQ(held.Text(), c.text);
        EXPECT_TRUE(held.IsShown()) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(held.IsHeld(MouseButton::Middle), c.middle);
    }
}

TEST_F(HeldKeysTest, ReleasedButtonsAndTheKeypadLeavingClearTheReadOut) {
    Down('A');
    EXPECT_TRUE(m_Held.OnButton(MouseButton::Left, true));
    // Pressing a button that is already held returns false.
    EXPECT_FALSE(m_Held.OnButton(MouseButton::Left, true));
    // ForgetKeys drops only the keys and reports a change. Held mouse buttons stay in the
    // read-out.
    EXPECT_TRUE(m_Held.ForgetKeys());
    EXPECT_EQ(m_Held.Text(), u"M-L") << "the keypad leaving keeps the mouse buttons";
    EXPECT_TRUE(m_Held.OnButton(MouseButton::Left, false));
    EXPECT_EQ(m_Held.Text(), u"");
    EXPECT_FALSE(m_Held.IsShown());
}

TEST(HeldKeysNotice, SaysInTheProgramsLanguageThatOnlyTheActiveWindowSeesInput) {
    const StringTable& texts = ShellTexts();
    // Each language's text is searched for a fragment rather than matched whole, so the wording
    // around it may change.
    EXPECT_NE(texts.Text(kTextActiveWindowOnly, 1033).find(u"only while a Varnel window is active"),
              std::u16string::npos);
    EXPECT_NE(texts.Text(kTextActiveWindowOnly, 1042).find(u"Varnel 창이 활성화되어 있을 때만"),
              std::u16string::npos);
}

}  // namespace
}  // namespace varnel::program
