// Raw input from the program's own windows, on Qt's offscreen platform: keys named by their Qt
// key, each event taken once, buttons with their place on the screen. (Keys named by the
// keyboard's own codes, and the release when the program loses the focus, are tested on an X
// server: x11_raw_input_test.cpp.)
#include "window_raw_input_source.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <vector>

#include "raw_input_printers.h"
#include "raw_input_source_factory.h"

namespace varnel::program {
namespace {

// Fixture: a QApplication on the offscreen platform, a started WindowRawInputSource and one shown
// QWindow. Every key and button the source emits is appended in order to m_Keys or m_Buttons, so
// each test compares the whole sequence it produced.
class WindowRawInputSourceTest : public ::testing::Test {
  protected:
    // The source is started and its signals are connected before the window is shown and before
    // any event is sent, so the first press of every test is recorded.
    void SetUp() override {
        ASSERT_TRUE(m_Source.Start());
        connect();
        m_Window.resize(200, 100);
        m_Window.setPosition(300, 400);
        m_Window.show();
    }

    // Each signal goes into its own vector, which the tests clear between cases.
    void connect() {
        QObject::connect(&m_Source, &RawInputSource::keyEvent,
                         [this](RawKeyEvent key) { m_Keys.push_back(key); });
        QObject::connect(&m_Source, &RawInputSource::buttonEvent,
                         [this](RawButtonEvent button) { m_Buttons.push_back(button); });
    }

    // QApplication needs argc and argv to stay valid for its whole life, so they are members
    // declared before m_Application. The arguments ask for the offscreen platform, so no display
    // is needed.
    int m_nArgc = 3;
    char m_szName[6] = "tests";
    char m_szPlatformOption[10] = "-platform";
    char m_szPlatform[10] = "offscreen";
    char* m_Argv[4] = {m_szName, m_szPlatformOption, m_szPlatform, nullptr};
    // Declared before m_Source and m_Window, so the application exists when they are built and is
    // destroyed after them.
    QApplication m_Application{m_nArgc, m_Argv};
    WindowRawInputSource m_Source;
    QWindow m_Window;
    std::vector<RawKeyEvent> m_Keys;
    std::vector<RawButtonEvent> m_Buttons;
};

TEST_F(WindowRawInputSourceTest, NamesKeysByTheirQtKeyWithoutKeyboardCodes) {
    // Each case holds a Qt key, its modifiers and the press the source should report: virtual key,
    // scan code, extended flag and down flag. The expected release is the same event with down set
    // to false.
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        RawKeyEvent down;
    } cases[] = {
        {"letter", Qt::Key_A, {}, {0x41, 0x1E, false, true}},
        {"main Enter", Qt::Key_Return, {}, {0x0D, 0x1C, false, true}},
        {"numeric-pad Enter", Qt::Key_Enter, Qt::KeypadModifier, {0x0D, 0x1C, true, true}},
        {"numeric-pad 7", Qt::Key_7, Qt::KeypadModifier, {0x67, 0x47, false, true}},
        {"Page Down", Qt::Key_PageDown, {}, {0x22, 0x51, true, true}},
    };
    for (const auto& c : cases) {
        m_Keys.clear();
        // keyClick sends a press and then a release, so every case expects exactly two events.
        QTest::keyClick(&m_Window, c.key, c.modifiers);
        RawKeyEvent up = c.down;
        up.down = false;
        EXPECT_EQ(m_Keys, (std::vector<RawKeyEvent>{c.down, up})) << c.what;
    }
    m_Keys.clear();
    // A key the source has no code for reports nothing, neither its press nor its release.
    QTest::keyClick(&m_Window, Qt::Key_Eacute);
    EXPECT_TRUE(m_Keys.empty()) << "a key no US keyboard key types";
}

TEST_F(WindowRawInputSourceTest, LeavesOutQtsRepeatsOfAHeldKey) {
    QTest::keyPress(&m_Window, Qt::Key_B);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The last argument marks the event as an autorepeat. Three release and press pairs sent
        // this way must add nothing between the real press and the real release.
        QTest::simulateEvent(&m_Window, false, Qt::Key_B, {}, u"b"_qs, true);
        QTest::simulateEvent(&m_Window, true, Qt::Key_B, {}, u"b"_qs, true);
    }
    QTest::keyRelease(&m_Window, Qt::Key_B);
    EXPECT_EQ(m_Keys,
              (std::vector<RawKeyEvent>{{0x42, 0x30, false, true}, {0x42, 0x30, false, false}}));
}

// A key held when the program got the focus, or a button pressed over another window.
TEST_F(WindowRawInputSourceTest, ReportsAReleaseOnlyAfterItsPress) {
    // Neither the key nor the button was pressed through the source, so each lone release is
    // dropped.
    QTest::keyRelease(&m_Window, Qt::Key_D);
    QTest::mouseRelease(&m_Window, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(m_Keys.empty());
    EXPECT_TRUE(m_Buttons.empty());
}

// A key the focused widget ignores travels on to its parents; the source reports it once.
TEST_F(WindowRawInputSourceTest, TakesEachEventOnceOnItsWayThroughTheWidgets) {
    // The child gets the focus and the key. A plain QWidget ignores keys, so the event also
    // travels to top, yet it must be counted once.
    QWidget top;
    QWidget* focused = new QWidget(&top);
    focused->setFocusPolicy(Qt::StrongFocus);
    top.show();
    focused->setFocus();
    QTest::keyClick(top.windowHandle(), Qt::Key_C);
    QTest::mouseClick(top.windowHandle(), Qt::RightButton, {}, QPoint(2, 3));
    EXPECT_EQ(m_Keys,
              (std::vector<RawKeyEvent>{{0x43, 0x2E, false, true}, {0x43, 0x2E, false, false}}));
    // The right click gives one press and one release.
    EXPECT_EQ(m_Buttons.size(), 2u);
}

TEST_F(WindowRawInputSourceTest, ReportsLeftMiddleAndRightButtonsWhereTheCursorIs) {
    const QPoint inside(5, 7);
    // Positions are compared in screen coordinates: the point inside the window, offset by the
    // window's place at 300, 400.
    const QPoint onScreen = m_Window.mapToGlobal(inside);
    QTest::mouseClick(&m_Window, Qt::LeftButton, {}, inside);
    QTest::mouseClick(&m_Window, Qt::MiddleButton, {}, inside);
    // The back button is not left, middle or right, so its click adds nothing to the list.
    QTest::mouseClick(&m_Window, Qt::BackButton, {}, inside);
    // The right button is only pressed here. It is released before the list is cleared, so its
    // release belongs to neither expectation.
    QTest::mousePress(&m_Window, Qt::RightButton, {}, inside);
    EXPECT_EQ(m_Buttons, (std::vector<RawButtonEvent>{{MouseButton::Left, true, onScreen},
                                                      {MouseButton::Left, false, onScreen},
                                                      {MouseButton::Middle, true, onScreen},
                                                      {MouseButton::Middle, false, onScreen},
                                                      {MouseButton::Right, true, onScreen}}));
    QTest::mouseRelease(&m_Window, Qt::RightButton, {}, inside);
    m_Buttons.clear();
    // mouseDClick gives two clicks plus a double-click event. Only the two presses and the two
    // releases are reported.
    QTest::mouseDClick(&m_Window, Qt::LeftButton, {}, inside);
    const RawButtonEvent down{MouseButton::Left, true, onScreen};
    const RawButtonEvent up{MouseButton::Left, false, onScreen};
    EXPECT_EQ(m_Buttons, (std::vector<RawButtonEvent>{down, up, down, up}))
        << "the double-click event is not a third press";
}

// The offscreen platform has no X server, so the factory picks the window source, which sees only
// the program's own windows.
TEST_F(WindowRawInputSourceTest, IsTheFactorysChoiceWithoutAnXServer) {
    const auto source = StartRawInputSource();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(dynamic_cast<WindowRawInputSource*>(source.get()), nullptr);
    EXPECT_FALSE(source->SeesOtherWindows());
}

}  // namespace
}  // namespace varnel::program
