// The two on-screen keyboards offscreen: keys chosen by clicks and by real keys' releases, what
// OK and the chosen key give, the seventh key refused through the teller, the keyboard's own use
// of the dialogs, their place over the window that opened them, and pictures of both in the
// build folder (keyboard-picker.png, keyboard-add-picker.png).
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <set>

#include "key_assignment.h"
#include "key_label.h"
#include "keyboard_add_picker.h"
#include "keyboard_picker.h"
#include "localized_text.h"
#include "picker_key_button.h"
#include "picture_button.h"
#include "scripted_questions.h"
#include "scripted_raw_input.h"
#include "virtual_keys.h"
#include "widget_test.h"
#include "window_drawing.h"

namespace varnel::program {
namespace {

constexpr uint16_t kEnglish = 1033;
// Button numbers as the picker's KeyButton takes them; the two Enters have separate buttons.
constexpr int kLeftCtrl = 1077, kLeftAlt = 1079, kDelete = 1060, kKeyA = 1041, kFn = 1019;
constexpr int kMainEnter = 1058, kNumpadEnter = 1109;

// Fields in RawKeyEvent order: virtual key, scan code, extended flag, then whether the key went
// down.
RawKeyEvent Key(uint8_t virtualKey, uint8_t scanCode, bool extended, bool down) {
    return {virtualKey, scanCode, extended, down};
}

class KeyboardPickerTest : public WidgetTest {
  protected:
    // A missing button only records a failure, with its number in the message, before the
    // reference is returned.
    PickerKeyButton& Button(KeyboardPickerFrame& picker, int button) {
        PickerKeyButton* key = picker.KeyButton(button);
        EXPECT_NE(key, nullptr) << button;
        return *key;
    }
    void Click(KeyboardPickerFrame& picker, int button) {
        QTest::mouseClick(&Button(picker, button), Qt::LeftButton);
    }
    // A real key pressed and released while the picker is open.
    static void Type(KeyboardPickerFrame& picker, RawKeyEvent key) {
        // The down flag passed in is overwritten, so Type always sends a press and then a release
        // of the same key.
        key.down = true;
        picker.TakeRawKey(key);
        key.down = false;
        picker.TakeRawKey(key);
    }
    // The pick's outputs go into a KeyboardEntry at slot 0, and with no keypad macro names the
    // label shows only the keys' own names.
    std::u16string LabelOfPick() {
        const KeyboardPick pick = m_Picker.Pick();
        return ComposeKeyLabel(KeyboardEntry(0, pick.outputs).data(), KeypadMacroNames{});
    }
    // mkpath creates the picture folder if needed; the result is whether QImage could write the
    // file.
    static bool Save(const QImage& image, const QString& name) {
        QDir().mkpath(VARNEL_SCREENSHOT_DIR);
        return image.save(QStringLiteral(VARNEL_SCREENSHOT_DIR "/") + name);
    }

    varnel::testing::ScriptedQuestions m_Teller;
    // Declared after m_Teller, so the teller exists before the picker that takes it is built.
    CKeyboard m_Picker{m_Pictures, m_Teller, kEnglish, nullptr};
};

TEST_F(KeyboardPickerTest, ChosenKeysAndOkGiveTheirCombination) {
    // Before any click the pick is empty; the three clicks must each leave their button checked
    // before OK accepts.
    EXPECT_EQ(m_Picker.Pick().count, 0);
    for (const int button : {kLeftCtrl, kLeftAlt, kDelete}) Click(m_Picker, button);
    for (const int button : {kLeftCtrl, kLeftAlt, kDelete}) {
        EXPECT_TRUE(Button(m_Picker, button).isChecked()) << button;
    }
    QTest::mouseClick(&m_Picker.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_Picker.result(), QDialog::Accepted);
    EXPECT_EQ(m_Picker.Pick().count, 3);
    EXPECT_EQ(LabelOfPick(), u"Ctrl+Alt+Del");
}

TEST_F(KeyboardPickerTest, ASeventhKeyIsRefusedWithTheMessageAndOkGivesTheSix) {
    const int six[] = {kKeyA, 1042, 1043, 1044, 1045, kMouseRightButton};
    // Six keys fill the picker; the right mouse button comes last here, yet the label expected
    // below puts it first.
    for (const int button : six) Click(m_Picker, button);
    EXPECT_TRUE(m_Teller.told.empty());

    // The seventh click is refused: the teller is told once, and the button is left unchecked.
    Click(m_Picker, 1052);  // H
    ASSERT_EQ(m_Teller.told.size(), 1u);
    EXPECT_EQ(m_Teller.told[0], TooManyKeysMessage(kEnglish));
    EXPECT_FALSE(Button(m_Picker, 1052).isChecked());
    // A real key's release is refused alike.
    Type(m_Picker, Key('J', 0x24, false, false));
    // The refused release adds a second message, so every refused key is told.
    EXPECT_EQ(m_Teller.told.size(), 2u);
    EXPECT_FALSE(Button(m_Picker, 1053).isChecked());

    m_Picker.OkButton().click();
    EXPECT_EQ(m_Picker.Pick().count, 6);
    EXPECT_EQ(LabelOfPick(), u"M-Right+A+S+D+F+G");
}

TEST_F(KeyboardPickerTest, ARealKeysReleaseTogglesItsButton) {
    PickerKeyButton& a = Button(m_Picker, kKeyA);
    // Only a release toggles a button; the press alone leaves the pick empty.
    m_Picker.TakeRawKey(Key('A', 0x1E, false, true));  // going down does nothing
    EXPECT_FALSE(a.isChecked());
    m_Picker.TakeRawKey(Key('A', 0x1E, false, false));
    EXPECT_TRUE(a.isChecked());
    EXPECT_EQ(m_Picker.Pick().count, 1);
    // A second press and release of the same key unchecks it, taking the count back to 0.
    Type(m_Picker, Key('A', 0x1E, false, false));
    EXPECT_FALSE(a.isChecked());
    EXPECT_EQ(m_Picker.Pick().count, 0);
    // A key the picker has no button for changes nothing.
    Type(m_Picker, Key(vk::kVolumeUp, 0x30, true, false));  // a key without a button
    EXPECT_EQ(m_Picker.Pick().count, 0);
}

TEST_F(KeyboardPickerTest, AKeyThatWentDownBeforeThePickerOpenedPicksNothing) {
    // The Enter that chose KEYBOARD in the key's menu is released over the picker.
    m_Picker.TakeRawKey(Key(vk::kEnter, 0x1C, false, false));
    // A release with no press seen by this picker is ignored.
    EXPECT_FALSE(Button(m_Picker, kMainEnter).isChecked());
    // Type sends the press first, so this same release now checks the button.
    Type(m_Picker, Key(vk::kEnter, 0x1C, false, false));
    EXPECT_TRUE(Button(m_Picker, kMainEnter).isChecked());
}

TEST_F(KeyboardPickerTest, KeysThatMoveOrWorkTheButtonsPickNothingAsTheyAreReleased) {
    // The picker must be the active window for Qt's key clicks to reach its focused button.
    m_Picker.show();
    m_Picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Picker));
    Button(m_Picker, kKeyA).setFocus(Qt::TabFocusReason);
    const RawKeyEvent shift = Key(vk::kShift, 0x2A, false, true);
    // Each case pairs the Qt key that moves focus or works a button with the raw key the picker
    // receives for it.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        RawKeyEvent raw;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, Key(vk::kTab, 0x0F, false, true)},
        {Qt::Key_Backtab, Qt::ShiftModifier, Key(vk::kTab, 0x0F, false, true)},
        {Qt::Key_Right, Qt::NoModifier, Key(vk::kRight, 0x4D, true, true)},
        {Qt::Key_Down, Qt::NoModifier, Key(vk::kDown, 0x50, true, true)},
        {Qt::Key_Space, Qt::NoModifier, Key(vk::kSpace, 0x39, false, true)},
    };
    // Each raw press and release wraps its Qt key click, as on a real keyboard; for Backtab,
    // Shift's own press and release wrap the whole pair, so Shift must not be picked either.
    for (const auto& c : cases) {
        const bool shifted = c.modifiers.testFlag(Qt::ShiftModifier);
        if (shifted) m_Picker.TakeRawKey(shift);
        m_Picker.TakeRawKey(c.raw);
        QTest::keyClick(m_Picker.focusWidget(), c.key, c.modifiers);
        RawKeyEvent up = c.raw;
        up.down = false;
        m_Picker.TakeRawKey(up);
        if (shifted) m_Picker.TakeRawKey(Key(vk::kShift, 0x2A, false, false));
    }
    // Space worked the key with the focus; none of the keys used was picked.
    ASSERT_EQ(m_Picker.Pick().count, 1);
    // After the moves the focus rests on a key button, and Space checked that button: it is the
    // single pick counted above.
    const PickerKeyButton* worked = qobject_cast<PickerKeyButton*>(m_Picker.focusWidget());
    ASSERT_NE(worked, nullptr);
    EXPECT_TRUE(worked->isChecked());
    for (const int button : {1034, 1046, 1090, 1088, 1080}) {  // Tab, Shift, Right, Down, Space
        EXPECT_FALSE(Button(m_Picker, button).isChecked()) << button;
    }
    // Typed on their own, later, they pick as any key does.
    Type(m_Picker, Key(vk::kTab, 0x0F, false, false));
    EXPECT_TRUE(Button(m_Picker, 1034).isChecked());
}

TEST_F(KeyboardPickerTest, TheTwoEntersAreToldApartByTheExtendedFlag) {
    // The extended flag alone selects the numpad Enter; the same virtual key and scan code without
    // it select the main one.
    Type(m_Picker, Key(vk::kEnter, 0x1C, true, false));
    EXPECT_TRUE(Button(m_Picker, kNumpadEnter).isChecked());
    EXPECT_FALSE(Button(m_Picker, kMainEnter).isChecked());
    Type(m_Picker, Key(vk::kEnter, 0x1C, false, false));
    EXPECT_TRUE(Button(m_Picker, kMainEnter).isChecked());
    // Both Enters carry the same name, so the label repeats it.
    EXPECT_EQ(LabelOfPick(), u"Enter+Enter");
}

TEST_F(KeyboardPickerTest, CloseAndEscapeLeaveWithoutAChoice) {
    m_Picker.show();
    Click(m_Picker, kKeyA);
    // Escape rejects and hides the picker even with a key chosen.
    QTest::keyClick(&Button(m_Picker, kKeyA), Qt::Key_Escape);
    EXPECT_EQ(m_Picker.result(), QDialog::Rejected);
    EXPECT_FALSE(m_Picker.isVisible());

    m_Picker.show();
    // The Close button does the same as Escape.
    m_Picker.CloseButton().click();
    EXPECT_EQ(m_Picker.result(), QDialog::Rejected);
    EXPECT_FALSE(m_Picker.isVisible());
}

TEST_F(KeyboardPickerTest, TheKeyboardMovesBetweenTheKeysAndWorksThemButTypingNeverEndsIt) {
    m_Picker.show();
    m_Picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Picker));
    PickerKeyButton& a = Button(m_Picker, kKeyA);
    a.setFocus(Qt::TabFocusReason);
    // Arrow keys move the focus between key buttons by position: Right from A reaches S, Up from S
    // reaches W.
    QTest::keyClick(&a, Qt::Key_Right);
    EXPECT_EQ(m_Picker.focusWidget(), &Button(m_Picker, 1042));  // S
    EXPECT_TRUE(ShowsFocusRing(Button(m_Picker, 1042)));
    QTest::keyClick(m_Picker.focusWidget(), Qt::Key_Up);
    EXPECT_EQ(m_Picker.focusWidget(), &Button(m_Picker, 1036));  // W
    // Space works the focused key the same way a click does.
    QTest::keyClick(m_Picker.focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(Button(m_Picker, 1036).isChecked());

    // With OK focused, Return and Enter would press it in a plain dialog.
    m_Picker.OkButton().setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1, Qt::Key_Meta}) {
        QTest::keyClick(m_Picker.focusWidget(), key);
    }
    EXPECT_TRUE(m_Picker.isVisible());
    // The picker stays open and its result stays 0, QDialog::Rejected's value, which accept()
    // never leaves.
    EXPECT_EQ(m_Picker.result(), 0);
}

TEST_F(KeyboardPickerTest, EveryButtonIsNamedAndEveryKeyShownAtItsPlace) {
    // Names must be unique across all 108 buttons, hidden ones too.
    std::set<QString> names;
    int shown = 0;
    for (PickerKeyButton* key : m_Picker.KeyButtons()) {
        EXPECT_TRUE(names.insert(key->accessibleName()).second)
            << key->accessibleName().toStdString() << " names two keys";
        // Only shown buttons must lie inside the picker and clear of every other shown button.
        if (key->isHidden()) continue;
        ++shown;
        EXPECT_TRUE(QRect(QPoint(), m_Picker.size()).contains(key->geometry()));
        for (PickerKeyButton* other : m_Picker.KeyButtons()) {
            if (other != key && !other->isHidden()) {
                EXPECT_FALSE(key->geometry().intersects(other->geometry()))
                    << key->accessibleName().toStdString() << " and "
                    << other->accessibleName().toStdString();
            }
        }
    }
    EXPECT_EQ(m_Picker.KeyButtons().size(), 108u);
    // One button is hidden: the ISO extra key, checked next.
    EXPECT_EQ(shown, 107);
    EXPECT_TRUE(Button(m_Picker, kIsoExtraButton).isHidden());
    EXPECT_EQ(Button(m_Picker, kFn).accessibleName(), "FN");
    EXPECT_EQ(m_Picker.OkButton().accessibleName(), "OK");
    // A Korean picker names OK in Korean, so the names follow the language passed in.
    EXPECT_EQ(CKeyboard(m_Pictures, m_Teller, kKoreanLanguage, nullptr).OkButton().accessibleName(),
              QString::fromUtf8("확인"));
    EXPECT_EQ(m_Picker.CloseButton().accessibleName(), "Close");
    EXPECT_EQ(m_Picker.windowTitle(), "Keyboard");
}

// The expected points are the window's centre minus half the picker, then kept on the screen.
// First case: x = 580 + 380 - 640 = 320, y = 90 + 450 - 216 = 324. Third case: x = 1240 is cut to
// 1920 - 1280 = 640 and y = 834 to 1080 - 432 = 648. Fourth case: x = -440 and y = -66 are both
// raised to 0.
TEST(KeyboardPickerPlace, CentredOverItsWindowAndKeptOnTheScreen) {
    const QSize picker(1280, 432);
    const QRect screen(0, 0, 1920, 1080);
    const struct {
        QRect window;
        QPoint at;
    } cases[] = {
        {{580, 90, 760, 900}, {320, 324}},    // centred
        {{-500, -300, 760, 900}, {0, 0}},     // off the left and top: on the screen's edge
        {{1500, 600, 760, 900}, {640, 648}},  // off the right and bottom
        {{100, 100, 200, 100}, {0, 0}},       // small window near the corner
    };
    // For the 800 by 600 screen, x = 400 - 640 = -240 fits neither edge, and the expected 0 keeps
    // the left edge; y = 300 - 216 = 84 fits. On the screen left of the primary, -2060 is raised
    // to -1920 and y = 550 - 216 = 334.
    for (const auto& [window, at] : cases) {
        EXPECT_EQ(PickerPlace(picker, window, screen), at) << window.x() << "," << window.y();
    }
    // A screen smaller than the picker: its left and top edges stay in sight.
    EXPECT_EQ(PickerPlace(picker, {0, 0, 800, 600}, {0, 0, 800, 600}), QPoint(0, 84));
    // Screens left of or above the primary one have negative coordinates.
    EXPECT_EQ(PickerPlace(picker, {-1800, 100, 760, 900}, {-1920, 0, 1920, 1080}),
              QPoint(-1920, 334));
}

TEST_F(KeyboardPickerTest, OpensOverTheWindowThatOpenedIt) {
    // The available geometry leaves out panels, and it is the screen area PickerPlace is compared
    // against.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(screen.x() + 20, screen.y() + 10, 300, 200);
    window.show();
    CKeyboard picker(m_Pictures, m_Teller, kEnglish, &window);
    picker.show();
    // The picker's place is worked out from the window's frame, title bar included, not only its
    // client area.
    EXPECT_EQ(picker.pos(), PickerPlace(picker.size(), window.frameGeometry(), screen));
}

TEST_F(KeyboardPickerTest, SavesAPictureWithKeysChosen) {
    // The left mouse button is chosen too, so the picture shows a mouse key checked.
    for (const int button : {kLeftCtrl, kLeftAlt, kDelete, kMouseLeftButton}) {
        Click(m_Picker, button);
    }
    m_Picker.show();
    m_Picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Picker));
    Button(m_Picker, kKeyA).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Button(m_Picker, kKeyA), Qt::Key_Right);  // S, its focus ring shown
    const QImage image = m_Picker.grab().toImage();
    // The picture matches the 1280 by 432 picker size used in the place test.
    EXPECT_EQ(image.size(), QSize(1280, 432));
    EXPECT_TRUE(Save(image, "keyboard-picker.png"));
}

// The KEYBOARD command's run of the picker: modal over the window, the owner's real keys reaching
// it from the raw input source only while it is open.
TEST_F(KeyboardPickerTest, RunningThePickerTakesTheRealKeysAndGivesThePickOnOkOnly) {
    QWidget window;
    window.resize(760, 900);
    window.show();
    varnel::testing::ScriptedRawInput input;
    const RawKeyEvent a = Key('A', 0x1E, false, true);
    // The zero-delay timer fires only once RunKeyboardPicker's modal loop runs, so the active
    // modal widget is the picker. The timer's lambda copies `a` and `leave` because it outlives
    // this call; only `input` is taken by reference.
    const auto typeAThen = [&](auto leave) {
        QTimer::singleShot(0, [&input, a, leave] {
            auto* picker = qobject_cast<CKeyboard*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            // A press and release through the raw input source, not through TakeRawKey, checks
            // that the run connects the source to the picker.
            input.Key(a);
            input.Key({a.virtualKey, a.scanCode, a.extended, false});
            leave(*picker);
        });
    };

    // Leaving by OK yields a pick holding the A key alone.
    typeAThen([](CKeyboard& picker) { picker.OkButton().click(); });
    const std::optional<KeyboardPick> pick =
        RunKeyboardPicker(m_Pictures, m_Teller, kEnglish, window, &input);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(ComposeKeyLabel(KeyboardEntry(0, pick->outputs).data(), KeypadMacroNames{}), u"A");

    // Leaving by Close yields no pick, even though A was chosen before the close.
    typeAThen([](CKeyboard& picker) { picker.CloseButton().click(); });
    EXPECT_FALSE(RunKeyboardPicker(m_Pictures, m_Teller, kEnglish, window, &input).has_value());

    // The closed pickers left nothing listening to the source.
    EXPECT_FALSE(QObject::disconnect(&input, &RawInputSource::keyEvent, nullptr, nullptr));
}

// The add picker takes no teller: it ends at the first key chosen, so it never has to refuse one.
class KeyboardAddPickerTest : public KeyboardPickerTest {
  protected:
    CKeyboardAdd m_AddPicker{m_Pictures, nullptr};
};

TEST_F(KeyboardAddPickerTest, TheFirstKeyChosenEndsItWithItsUsage) {
    // 0 means nothing chosen yet.
    EXPECT_EQ(m_AddPicker.ChosenUsage(), 0);
    m_AddPicker.show();
    // The single click both sets the usage and accepts and hides the dialog.
    Click(m_AddPicker, kFn);
    EXPECT_EQ(m_AddPicker.ChosenUsage(), 231);
    EXPECT_EQ(m_AddPicker.result(), QDialog::Accepted);
    EXPECT_FALSE(m_AddPicker.isVisible());
}

TEST_F(KeyboardAddPickerTest, ARealKeysReleaseChoosesIt) {
    const struct {
        RawKeyEvent key;
        int usage;
    } cases[] = {
        {Key('A', 0x1E, false, false), 4},
        {Key(vk::kEnter, 0x1C, true, false), 88},
        {Key(vk::kEnter, 0x1C, false, false), 40},
        {Key(vk::kShift, 54, false, false), 229},
    };
    for (const auto& [key, usage] : cases) {
        // A fresh picker for each case, since the first choice ends the dialog.
        CKeyboardAdd picker(m_Pictures, nullptr);
        picker.show();
        // The press alone chooses nothing; the release that follows chooses the key.
        picker.TakeRawKey({key.virtualKey, key.scanCode, key.extended, true});
        EXPECT_EQ(picker.ChosenUsage(), 0);
        picker.TakeRawKey(key);
        EXPECT_EQ(picker.ChosenUsage(), usage) << int(key.virtualKey);
        EXPECT_EQ(picker.result(), QDialog::Accepted);
    }
}

TEST_F(KeyboardAddPickerTest, OffersNoMouseButtonsAndKeepsPauseAndF4FromItself) {
    // Three buttons fewer than the picker's 108: the mouse buttons.
    EXPECT_EQ(m_AddPicker.KeyButtons().size(), 105u);
    for (const int mouse : {kMouseLeftButton, kMouseMiddleButton, kMouseRightButton}) {
        EXPECT_EQ(m_AddPicker.KeyButton(mouse), nullptr);
    }
    EXPECT_TRUE(m_AddPicker.KeyButton(kIsoExtraButton)->isHidden());
    m_AddPicker.show();
    m_AddPicker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_AddPicker));
    Button(m_AddPicker, kKeyA).setFocus(Qt::TabFocusReason);
    // Pause, F4 and Return neither choose a key nor close the dialog.
    for (const Qt::Key key : {Qt::Key_Pause, Qt::Key_F4, Qt::Key_Return}) {
        QTest::keyClick(m_AddPicker.focusWidget(), key);
    }
    EXPECT_TRUE(m_AddPicker.isVisible());
    EXPECT_EQ(m_AddPicker.ChosenUsage(), 0);
    // Space on the focused key, A, chooses it as a click would.
    QTest::keyClick(m_AddPicker.focusWidget(), Qt::Key_Space);
    EXPECT_EQ(m_AddPicker.ChosenUsage(), 4);
}

TEST_F(KeyboardAddPickerTest, SavesAPicture) {
    m_AddPicker.show();
    m_AddPicker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_AddPicker));
    // Down from button 1020 moves the focus onto Tab, so the picture shows its focus ring.
    Button(m_AddPicker, 1020).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Button(m_AddPicker, 1020), Qt::Key_Down);  // Tab, its focus ring shown
    EXPECT_TRUE(Save(m_AddPicker.grab().toImage(), "keyboard-add-picker.png"));
}

}  // namespace
}  // namespace varnel::program
