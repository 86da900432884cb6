// The status line's texts in each state of the connection and the read-out, and how they look.
#include "status_line.h"

#include <QAccessible>

#include "localized_text.h"
#include "widget_test.h"

namespace varnel::program {

// googletest uses this to print a StatusText as its quoted text and its place when a comparison
// fails. It is declared in StatusText's namespace so that the lookup finds it.
void PrintTo(const StatusText& text, std::ostream* out) {
    *out << '"' << text.text.toStdString() << "\" at " << text.place.x << "," << text.place.y;
}

namespace {

// The versions are drawn centred in black at size 18, DISCONNECTED! left-aligned in red, and the
// read-out centred at 28.
const StatusText kProgram{"1.26", kProgramVersionRect, Qt::AlignCenter, Qt::black, 18};
const StatusText kFirmware{"1.05", kFirmwareVersionRect, Qt::AlignCenter, Qt::black, 18};
const StatusText kDisconnected{"DISCONNECTED!", kDisconnectedRect, Qt::AlignLeft | Qt::AlignVCenter,
                               Qt::red, 18};
const StatusText kReadOut{"L-Ctrl + C +  M-L", kHeldKeysRect, Qt::AlignCenter, Qt::black, 28};
// A failure message is always dark red, left-aligned and size 14; only its place changes from case
// to case.
StatusText Message(const WindowRect& place) {
    return {"Not read.", place, Qt::AlignLeft | Qt::AlignVCenter, QColor(0xA0, 0x10, 0x10), 14};
}

// The state fields are, in order: program version, connected, firmware version, held keys, whether
// the held keys are shown, and a failure message. A disconnected line hides the firmware and the
// read-out. A message sits beside DISCONNECTED!, takes the read-out's place when the read-out is
// not shown, and is dropped while the read-out is shown.
TEST(StatusTexts, ShowWhatTheConnectionAndTheReadOutAllow) {
    const struct {
        const char* what;
        StatusLineState state;
        std::vector<StatusText> texts;
    } cases[] = {
        {"not connected: the firmware version and the read-out wait",
         {"1.26", false, "1.05", "L-Ctrl + C +  M-L", true, ""},
         {kProgram, kDisconnected}},
        {"connected, version not known yet", {"1.26", true, "", "", false, ""}, {kProgram}},
        {"connected", {"1.26", true, "1.05", "", false, ""}, {kProgram, kFirmware}},
        {"keys held",
         {"1.26", true, "1.05", "L-Ctrl + C +  M-L", true, ""},
         {kProgram, kFirmware, kReadOut}},
        {"read-out not shown",
         {"1.26", true, "1.05", "L-Ctrl + C +  M-L", false, ""},
         {kProgram, kFirmware}},
        {"a failure beside DISCONNECTED!",
         {"1.26", false, "", "", false, "Not read."},
         {kProgram, kDisconnected, Message(kStatusMessageRect)}},
        {"a failure in the read-out's place while nothing is held",
         {"1.26", true, "1.05", "", false, "Not read."},
         {kProgram, kFirmware, Message(kHeldKeysRect)}},
        {"the read-out before a failure",
         {"1.26", true, "1.05", "L-Ctrl + C +  M-L", true, "Not read."},
         {kProgram, kFirmware, kReadOut}},
    };
    // Whole lists are compared, so the order of the texts matters as well as the texts themselves.
    for (const auto& c : cases) EXPECT_EQ(StatusTexts(c.state), c.texts) << c.what;
}

class StatusLineTest : public WidgetTest {
  protected:
    // The line as the window shows it: drawn over the same ground in each state.
    QImage Shown() {
        // A parent the window's size puts the line where the window would put it. The parent owns
        // the line and deletes it.
        QWidget window;
        window.resize(760, 900);
        StatusLine* line = new StatusLine(&window);
        // Shown never sets the message, so the drawing tests cover only the other five fields.
        line->SetProgramVersion(m_State.programVersion);
        line->SetConnected(m_State.connected);
        line->SetFirmwareVersion(m_State.firmwareVersion);
        line->SetHeldKeys(m_State.heldKeys, m_State.heldKeysShown);
        return Drawn(window);
    }
    static QRect Place(const WindowRect& rect) {
        return QRect(rect.x, rect.y, rect.width, rect.height);
    }

    StatusLineState m_State{"1.26", true, "1.05", "", false, ""};
};

TEST_F(StatusLineTest, DrawsEachTextInItsPlaceAndColour) {
    // The reference is connected with empty texts, so nothing is drawn on it.
    m_State = {"", true, "", "", false, ""};
    const QImage empty = Shown();
    const struct {
        const char* what;
        StatusLineState state;
        WindowRect place;
        QColor ink;
    } cases[] = {
        {"program version", {"1.26", true, "", "", false, ""}, kProgramVersionRect, Qt::black},
        {"firmware version", {"", true, "1.05", "", false, ""}, kFirmwareVersionRect, Qt::black},
        {"not connected", {"", false, "", "", false, ""}, kDisconnectedRect, Qt::red},
        {"read-out", {"", true, "", "L-Ctrl + C +  M-L", true, ""}, kHeldKeysRect, Qt::black},
        {"the longest read-out",
         {"", true, "", "L-Shift + R-Shift + L-Ctrl + R-Ctrl + L-Alt + R-Alt +  M-L +  M-M +  M-R",
          true, ""},
         kHeldKeysRect,
         Qt::black},
    };
    for (const auto& c : cases) {
        m_State = c.state;
        const QImage shown = Shown();
        // The colour of what differs from the empty line must be within 40 of the expected ink.
        EXPECT_TRUE(Near(InkOf(shown, empty), c.ink, 40)) << c.what;
        // A centred text keeps clear of its place's ends, where the line cuts off what overflows.
        const int margin = c.place == kDisconnectedRect ? 0 : 2;
        EXPECT_TRUE(
            Place(c.place).adjusted(margin, 0, -margin, 0).contains(Difference(shown, empty)))
            << c.what;
    }
}

TEST_F(StatusLineTest, DrawsKoreanKeyNamesInAFontThatHasThem) {
    // Two syllables drawn as missing-glyph boxes would look alike.
    m_State.heldKeysShown = true;
    m_State.heldKeys = QStringLiteral("한/영");
    const QImage hangul = Shown();
    m_State.heldKeys = QStringLiteral("한/자");
    EXPECT_NE(hangul, Shown());
}

// The description joins the shown texts with ", " in the given language. The read-out is not
// translated, and a disconnected line leaves out the firmware and the read-out just as it does
// when drawn.
TEST(StatusDescription, SaysWhoseEachVersionIsInTheOwnersLanguage) {
    const struct {
        uint16_t language;
        StatusLineState state;
        QString description;
    } cases[] = {
        {kLangEnglishUS, {"1.26", true, "1.05", "", false, ""}, "Program 1.26, firmware 1.05"},
        {kKoreanLanguage, {"1.26", true, "1.05", "", false, ""}, "프로그램 1.26, 펌웨어 1.05"},
        {kLangEnglishUS, {"1.26", true, "", "", false, ""}, "Program 1.26"},
        {kLangEnglishUS,
         {"1.26", false, "1.05", "M-L", true, "Not read."},
         "Program 1.26, DISCONNECTED!, Not read."},
        {kKoreanLanguage,
         {"1.26", true, "1.05", "L-Ctrl + C +  M-L", true, ""},
         "프로그램 1.26, 펌웨어 1.05, L-Ctrl + C +  M-L"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusDescription(c.state, c.language), c.description)
            << c.description.toStdString();
    }
}

TEST_F(StatusLineTest, LetsTheMouseThroughAndTellsAssistiveToolsItsTexts) {
    StatusLine line;
    line.SetProgramVersion("1.26");
    // The line passes mouse events to the widgets beneath it.
    EXPECT_TRUE(line.testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&line);
    ASSERT_NE(accessible, nullptr);
    // A new line starts disconnected, so DISCONNECTED! follows the program version.
    EXPECT_EQ(accessible->text(QAccessible::Description), "Program 1.26, DISCONNECTED!");
    line.SetConnected(true);
    line.SetHeldKeys("M-L", true);
    // The read-out follows the program version here because no firmware version has been set yet.
    EXPECT_EQ(accessible->text(QAccessible::Description), "Program 1.26, M-L");
    line.SetHeldKeys("", false);
    line.SetFirmwareVersion("1.03");
    EXPECT_EQ(accessible->text(QAccessible::Description), "Program 1.26, firmware 1.03");

    // The language is given when the line is built, and the versions are described in Korean.
    StatusLine korean(nullptr, kKoreanLanguage);
    korean.SetProgramVersion("1.26");
    korean.SetConnected(true);
    korean.SetFirmwareVersion("1.03");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&korean)->text(QAccessible::Description),
              "프로그램 1.26, 펌웨어 1.03");
}

}  // namespace
}  // namespace varnel::program
