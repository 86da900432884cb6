// What a key of the window shows for each kind of face, held down or not, and what it tells
// assistive tools.
#include "key_button.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <array>

#include "localized_text.h"
#include "sample_key_map.h"
#include "widget_test.h"

namespace varnel::program {
namespace {

// Ink expected from Replaced-style captions and from the highlight ring; it is compared through
// Near, so small differences in the drawn colour still pass.
const QColor kReplacedColour(5, 149, 221);

// Ctrl+C on key `key`.
WorkingEntry CtrlC(int key) {
    // Sets output byte 2 to 0x20 and byte 6 to 0x10; DrawsTheCaptionInItsStyleAlignedAsTheFaceSays
    // checks that such a face reads "Ctrl+C" in the Replaced style.
    return KeysEntry(key, {{2, 0x20}, {6, 0x10}});
}

// Key numbers: 14 is "5", 9 the tall ENTER and 19 the wide "0", as the names checked in
// NamesTheKeyAndDescribesItsFunctionToAssistiveTools confirm.
constexpr int kKey5 = 14;
constexpr int kKeyEnter = 9;
constexpr int kKey0 = 19;

using KeyButtonTest = WidgetTest;

// Each expected image is built from the same pictures the button draws: a held-down key swaps to
// the pressed cap and moves the function's picture down by kPressedFaceDrop.
TEST_F(KeyButtonTest, DrawsTheLegendOrTheBlankCapWithTheFunctionsPicture) {
    const KeyMapDisplay display =
        DisplayOf({MediaEntry(kKey5, MediaFunction::Mute), CalculatorEntry(kKeyEnter),
                   MouseButtonEntry(kKey0, MouseButton::Right)});
    // Key 16 has no entry in the display, so its face is made by hand as an unassigned face
    // restyled as Replaced; every other key takes its face from the display.
    const auto face = [&](int key) {
        if (key == 16) {  // a macro while the keypad has none: assigned, with nothing to show
            KeyFace blank = UnassignedKeyFace(key);
            blank.style = CaptionStyle::Replaced;
            return blank;
        }
        return display.faces[static_cast<size_t>(key)];
    };
    const QSize square(97, 97);
    // The ENTER key is 97 by 203 pixels, so its tall cap and the picture's centring use this size.
    const QSize tall(97, 203);
    const QPointF drop(0, kPressedFaceDrop);
    const struct {
        const char* what;
        int key;
        bool pressed;
        QImage expected;
    } cases[] = {
        {"unassigned", 4, false, Composed(square, {{KeyLegendPicture(4, false), {}}})},
        {"unassigned, held down", 4, true, Composed(square, {{KeyLegendPicture(4, true), {}}})},
        {"Mute", kKey5, false,
         Composed(square, {{kPictureCap, {}}, {kPictureMute, Centred(kPictureMute, square)}})},
        {"Mute, held down", kKey5, true,
         Composed(square, {{kPictureCapPressed, {}},
                           {kPictureMute, Centred(kPictureMute, square) + drop}})},
        {"assigned, blank", 16, false, Composed(square, {{kPictureCap, {}}})},
        {"calculator on the tall ENTER", kKeyEnter, false,
         Composed(tall, {{kPictureCapTall, {}},
                         {kPictureCalculator, Centred(kPictureCalculator, tall)}})},
    };
    for (const auto& c : cases) {
        // A fresh button for each case, so no face or pressed state carries over.
        KeyButton button(c.key, m_Pictures);
        button.SetFace(face(c.key));
        button.setDown(c.pressed);
        EXPECT_EQ(Drawn(button), c.expected) << c.what;
    }

    // The wide "0" with a mouse button: its cap, and a caption over the picture.
    KeyButton zero(kKey0, m_Pictures);
    zero.SetFace(face(kKey0));
    EXPECT_EQ(Drawn(zero).size(), QSize(200, 97));
    // The cap with the centred picture alone must differ from the drawing, which shows that a
    // caption is drawn over the picture.
    EXPECT_NE(Drawn(zero), Composed(QSize(200, 97),
                                    {{kPictureCapWide, {}},
                                     {kPictureMouseRight, Centred(kPictureMouseRight, {200, 97})}}))
        << "the caption M-Right";
}

TEST_F(KeyButtonTest, HeldDownDrawsItsPressedPicture) {
    // Key 0 has no entry and key 5 holds Ctrl+C, so both an unassigned and an assigned face are
    // tried.
    const KeyMapDisplay display = DisplayOf({CtrlC(kKey5)});
    for (const int key : {0, kKey5}) {
        KeyButton button(key, m_Pictures);
        button.SetFace(display.faces[static_cast<size_t>(key)]);
        const QImage released = Drawn(button);
        button.setDown(true);
        EXPECT_NE(Drawn(button), released) << key;
        button.setDown(false);
        // Releasing must give back the very same image, pixel for pixel.
        EXPECT_EQ(Drawn(button), released) << key;
    }
}

TEST_F(KeyButtonTest, WhileDisabledIsFadedAndIgnoresClicks) {
    KeyButton button(kKey5, m_Pictures);
    // Drawn before any face is set, then again once disabled.
    const QImage enabled = Drawn(button);
    button.setEnabled(false);
    EXPECT_NE(Drawn(button), enabled);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // A left click on the disabled button must emit no clicked signal.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 0);
}

// The caption's ink against the same face without its caption.
TEST_F(KeyButtonTest, DrawsTheCaptionInItsStyleAlignedAsTheFaceSays) {
    KeyFace combination = DisplayOf({CtrlC(kKey5)}).faces[kKey5];
    ASSERT_EQ(combination.caption, u"Ctrl+C");
    ASSERT_EQ(combination.style, CaptionStyle::Replaced);
    // Each of the other two faces differs from the Ctrl+C face in one way: the Plain style, or a
    // long caption that is not centred.
    KeyFace plain = combination;
    plain.style = CaptionStyle::Plain;
    KeyFace longCaption = combination;
    longCaption.caption = u"Shift+Ctrl+Alt+H+Del";
    longCaption.centred = false;

    const QRect face = QRect(8, 4, 81, 77);  // KeyFaceRect on a 97-pixel key
    const struct {
        const char* what;
        KeyFace face;
        QColor ink;
    } cases[] = {
        {"replaced", combination, kReplacedColour},
        {"plain", plain, Qt::black},
        {"long, left-aligned", longCaption, kReplacedColour},
    };
    for (const auto& c : cases) {
        KeyButton button(kKey5, m_Pictures);
        KeyFace blank = c.face;
        // A one-space caption draws the same face with no visible text, so the two drawings differ
        // only by the caption's ink.
        blank.caption = u" ";
        button.SetFace(blank);
        const QImage without = Drawn(button);
        button.SetFace(c.face);
        const QImage with = Drawn(button);

        EXPECT_TRUE(Near(InkOf(with, without), c.ink)) << c.what;
        // The rectangle where the two drawings differ is the caption's extent.
        const QRect caption = Difference(with, without);
        EXPECT_TRUE(face.contains(caption)) << c.what << ": the caption stays on the cap's face";
        const int left = caption.left() - face.left();
        const int right = face.right() - caption.right();
        // A centred caption's margins must be within 2 pixels of each other (left 10 and right 11
        // pass, left 10 and right 13 fail); a left-aligned caption must start within 2 pixels of
        // the face's left edge.
        if (c.face.centred) {
            EXPECT_LE(std::abs(left - right), 2) << c.what;
        } else {
            EXPECT_LE(left, 2) << c.what;
        }
    }
}

TEST_F(KeyButtonTest, NamesTheKeyAndDescribesItsFunctionToAssistiveTools) {
    const KeyMapDisplay display =
        DisplayOf({MediaEntry(kKey5, MediaFunction::Mute), CtrlC(4), KeypadMacroEntry(kKey0, 0)});
    // language defaults to US English; only the last two cases ask for Korean names and
    // descriptions.
    const struct {
        int key;
        QString name;
        QString description;
        uint16_t language = kLangEnglishUS;
    } cases[] = {
        {0, "Key F1", "Unassigned"},
        {3, "Key F4", "Unassigned"},
        {4, "Key NUM", "Ctrl+C"},
        {5, "Key /", "Unassigned"},
        {kKeyEnter, "Key ENTER", "Unassigned"},
        {kKey5, "Key 5", "Mute"},
        {kKey0, "Key 0", "Sign-off"},
        {20, "Key DEL", "Unassigned"},
        {0, "F1 키", "할당 없음", kKoreanLanguage},
        {4, "NUM 키", "Ctrl+C", kKoreanLanguage},
    };
    for (const auto& c : cases) {
        // Built without a parent; the language given here decides the words of the name and the
        // description.
        KeyButton button(c.key, m_Pictures, nullptr, c.language);
        button.SetFace(display.faces[static_cast<size_t>(c.key)]);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        EXPECT_EQ(accessible->text(QAccessible::Description), c.description) << c.key;
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        // Each key must take Tab focus so it can be reached from the keyboard.
        EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus) << c.name.toStdString();
    }
}

TEST_F(KeyButtonTest, SitsAtItsPlaceAndCarriesTheFacesToolTip) {
    const KeyFace mute = DisplayOf({MediaEntry(kKey5, MediaFunction::Mute)}).faces[kKey5];
    KeyButton button(kKey5, m_Pictures);
    // Key 5's place comes from its number alone, before any face is set.
    EXPECT_EQ(button.geometry(), QRect(405, 421, 97, 97));
    button.SetFace(mute);
    // The tooltip is the face's HTML text, compared exactly.
    EXPECT_EQ(button.toolTip(),
              "<center><h2>Replaced Key</h2><br><hr color=blue></center><br><center><h2><font "
              "color=white>Mute</h2></center>");
}

TEST_F(KeyButtonTest, HighlightDrawsARingAroundTheCap) {
    KeyButton button(kKey5, m_Pictures);
    const QImage plain = Drawn(button);
    button.SetHighlighted(true);
    const QImage highlighted = Drawn(button);
    // The ring's ink is the Replaced colour within a tolerance of 40.
    EXPECT_TRUE(Near(InkOf(highlighted, plain), kReplacedColour, 40));
    // Inside this rectangle the two drawings must be identical, so the ring lies only outside the
    // face.
    const QRect face(12, 10, 73, 68);
    EXPECT_EQ(highlighted.copy(face), plain.copy(face)) << "the ring goes round the face";
    button.SetHighlighted(false);
    EXPECT_EQ(Drawn(button), plain);
}

TEST_F(KeyButtonTest, DrawsTheFocusRingOnlyOnceTheFocusMovedByKeyboard) {
    QWidget window;
    window.resize(300, 200);
    // Both buttons are children of the window, which deletes them when it goes out of scope.
    auto* first = new KeyButton(kKey5, m_Pictures, &window);
    auto* second = new KeyButton(kKey0, m_Pictures, &window);
    second->move(100, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QImage unfocused = second->grab().toImage();
    second->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(second->hasFocus());
    // Focus given as the window becomes active leaves the drawing unchanged.
    EXPECT_EQ(second->grab().toImage(), unfocused) << "the focus the window gives on opening";
    // The first key takes focus by mouse; Tab then moves focus to the second, and only this
    // keyboard move brings the ring.
    first->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_NE(second->grab().toImage(), unfocused) << "reached with Tab";
}

// Only a keyboard request is accepted and emits menuRequested once; a mouse request is left
// unaccepted and emits nothing.
TEST_F(KeyButtonTest, AsksForItsMenuOnTheKeyboardsContextMenuRequestAlone) {
    KeyButton button(kKey5, m_Pictures);
    QSignalSpy menuRequests(&button, &KeyButton::menuRequested);
    const struct {
        QContextMenuEvent::Reason reason;
        bool taken;
    } cases[] = {{QContextMenuEvent::Keyboard, true}, {QContextMenuEvent::Mouse, false}};
    for (const auto& c : cases) {
        // Cleared for each case so each count belongs to one event.
        menuRequests.clear();
        QContextMenuEvent request(c.reason, QPoint(10, 10), button.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&button, &request);
        EXPECT_EQ(request.isAccepted(), c.taken) << c.reason;
        EXPECT_EQ(menuRequests.size(), c.taken ? 1 : 0) << c.reason;
    }
}

}  // namespace
}  // namespace varnel::program
