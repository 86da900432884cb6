// Keys by Qt key code, for platforms that give no codes of the keyboard itself.
#include "qt_key_table.h"

#include <gtest/gtest.h>

#include <Qt>
#include <cctype>

namespace varnel::program {
namespace {

// The keypad flag changes digits and operators to their numeric-pad codes. For Return and Home it
// keeps the codes and sets only the third field, and Key_Enter gives that same result without the
// flag.
TEST(QtKeyTable, TakesEachQtKeyBackToTheKeyThatTypesIt) {
    const struct {
        const char* what;
        int qtKey;
        bool keypad;
        // Nothing for a key with no US key, for Key_unknown, and for 0.
        std::optional<WindowsKeyCode> expected;
    } cases[] = {
        {"letter", Qt::Key_A, false, WindowsKeyCode{0x41, 0x1E, false}},
        {"shifted digit", Qt::Key_Exclam, false, WindowsKeyCode{0x31, 0x02, false}},
        {"shifted punctuation", Qt::Key_Question, false, WindowsKeyCode{0xBF, 0x35, false}},
        {"main Enter", Qt::Key_Return, false, WindowsKeyCode{0x0D, 0x1C, false}},
        {"numeric-pad Enter", Qt::Key_Enter, false, WindowsKeyCode{0x0D, 0x1C, true}},
        {"Return flagged keypad", Qt::Key_Return, true, WindowsKeyCode{0x0D, 0x1C, true}},
        {"digit", Qt::Key_5, false, WindowsKeyCode{0x35, 0x06, false}},
        {"numeric-pad digit", Qt::Key_5, true, WindowsKeyCode{0x65, 0x4C, false}},
        {"asterisk", Qt::Key_Asterisk, false, WindowsKeyCode{0x38, 0x09, false}},
        {"numeric-pad multiply", Qt::Key_Asterisk, true, WindowsKeyCode{0x6A, 0x37, false}},
        {"numeric-pad divide", Qt::Key_Slash, true, WindowsKeyCode{0x6F, 0x35, true}},
        {"keypad flag on a navigation key", Qt::Key_Home, true, WindowsKeyCode{0x24, 0x47, true}},
        {"F11", Qt::Key_F11, false, WindowsKeyCode{0x7A, 0x57, false}},
        {"F13", Qt::Key_F13, false, WindowsKeyCode{0x7C, 0x64, false}},
        {"Shift is the left one", Qt::Key_Shift, false, WindowsKeyCode{0x10, 0x2A, false}},
        {"Control is the left one", Qt::Key_Control, false, WindowsKeyCode{0x11, 0x1D, false}},
        {"AltGr is the right Alt", Qt::Key_AltGr, false, WindowsKeyCode{0x12, 0x38, true}},
        {"Hangul", Qt::Key_Hangul, false, WindowsKeyCode{0x15, 0xF2, false}},
        {"menu", Qt::Key_Menu, false, WindowsKeyCode{0x5D, 0x5D, true}},
        {"no US key", Qt::Key_Eacute, false, std::nullopt},
        {"unknown", Qt::Key_unknown, false, std::nullopt},
        {"no key at all", 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsKeyOfQtKey(c.qtKey, c.keypad), c.expected) << c.what;
    }
}

// Qt names a printable character's key by the character itself (letters in upper case).
TEST(QtKeyTable, FindsEveryCharacterOfAUsKeyboardAndEveryFunctionKey) {
    // From ' ' to '~' are all printable ASCII characters. toupper turns lower-case letters into
    // the upper-case codes Qt uses for letter keys and leaves every other character as it is.
    for (int character = ' '; character <= '~'; ++character) {
        const int qtKey = std::toupper(character);
        EXPECT_NE(WindowsKeyOfQtKey(qtKey, false), std::nullopt)
            << "'" << static_cast<char>(character) << "'";
    }
    // Qt's F1 to F24 codes run on from Key_F1, and the virtual keys are expected to run on from
    // 0x70, so F11 is 0x7A, as in the case above.
    for (int function = 0; function < 24; ++function) {
        const auto key = WindowsKeyOfQtKey(Qt::Key_F1 + function, false);
        // ASSERT ends the test at the first missing key, so key-> is never used on nothing.
        ASSERT_NE(key, std::nullopt) << "F" << function + 1;
        EXPECT_EQ(key->virtualKey, 0x70 + function) << "F" << function + 1;
    }
}

}  // namespace
}  // namespace varnel::program
