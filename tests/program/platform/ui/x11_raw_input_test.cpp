// Raw input on an X server (run_under_xvfb.sh gives the test one of its own): the XInput source
// sees keys and buttons while another X client's window has the focus, and the window source names
// keys by the keyboard's own codes and lets go of them when the program loses the focus. xdotool
// injects the input through XTEST, as a keyboard and mouse would give it.
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QWindow>
#include <QtTest/QTest>
#include <iostream>
#include <vector>

#include "qt_event_loop.h"
#include "raw_input_printers.h"
#include "raw_input_source_factory.h"
#include "window_raw_input_source.h"
#include "xinput2_raw_input_source.h"

namespace varnel::program {
namespace {

using varnel::testing::RunEventsUntil;

// Another X client: a connection and a window of its own, which takes the input focus.
class OtherClientWindow {
  public:
    OtherClientWindow() : m_pConnection(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_pConnection)).data;
        m_Window = xcb_generate_id(m_pConnection);
        xcb_create_window(m_pConnection, XCB_COPY_FROM_PARENT, m_Window, screen->root, 0, 0, 400,
                          300, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_pConnection, m_Window);
    }
    ~OtherClientWindow() { xcb_disconnect(m_pConnection); }
    OtherClientWindow(const OtherClientWindow&) = delete;
    OtherClientWindow& operator=(const OtherClientWindow&) = delete;

    // Takes the focus; true once the server says this window has it.
    bool Focus() {
        xcb_set_input_focus(m_pConnection, XCB_INPUT_FOCUS_POINTER_ROOT, m_Window,
                            XCB_CURRENT_TIME);
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(m_pConnection, xcb_get_input_focus(m_pConnection), nullptr);
        const bool focused = focus && focus->focus == m_Window;
        std::free(focus);
        return focused;
    }
    QString Id() const { return QString::number(m_Window); }

  private:
    xcb_connection_t* m_pConnection;
    xcb_window_t m_Window = 0;
};

void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(u"xdotool"_qs, arguments);
    ASSERT_TRUE(xdotool.waitForFinished(10000)) << arguments.join(u' ').toStdString();
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// Collects what a source reports.
struct Heard {
    explicit Heard(RawInputSource& source) {
        QObject::connect(&source, &RawInputSource::keyEvent,
                         [this](RawKeyEvent key) { keys.push_back(key); });
        QObject::connect(&source, &RawInputSource::buttonEvent,
                         [this](RawButtonEvent button) { buttons.push_back(button); });
    }
    std::vector<RawKeyEvent> keys;
    std::vector<RawButtonEvent> buttons;
};

RawKeyEvent Down(WindowsKeyCode key) {
    return {key.virtualKey, key.scanCode, key.extended, true};
}
RawKeyEvent Up(WindowsKeyCode key) {
    return {key.virtualKey, key.scanCode, key.extended, false};
}

// X key codes (evdev codes plus 8) and the codes Windows gives their keys.
const struct {
    const char* keyCode;
    WindowsKeyCode key;
} kKeys[] = {
    {"38", {0x41, 0x1E, false}},   // A
    {"36", {0x0D, 0x1C, false}},   // Enter
    {"104", {0x0D, 0x1C, true}},   // numeric-pad Enter
    {"105", {0x11, 0x1D, true}},   // right Control
    {"130", {0x15, 0xF2, false}},  // Hangul
};

TEST(XInput2RawInputSource, SeesKeysWhileAnotherClientHasTheFocus) {
    OtherClientWindow other;
    ASSERT_TRUE(other.Focus());
    XInput2RawInputSource source;
    ASSERT_TRUE(source.Start());
    EXPECT_TRUE(source.SeesOtherWindows());
    Heard heard(source);

    // With the focused window named, xdotool sends through XTEST, as a keyboard would.
    for (const auto& k : kKeys) {
        heard.keys.clear();
        Xdotool({u"keydown"_qs, u"--window"_qs, other.Id(), QString::fromLatin1(k.keyCode)});
        Xdotool({u"keyup"_qs, u"--window"_qs, other.Id(), QString::fromLatin1(k.keyCode)});
        ASSERT_TRUE(RunEventsUntil([&] { return heard.keys.size() >= 2; })) << k.keyCode;
        EXPECT_EQ(heard.keys, (std::vector<RawKeyEvent>{Down(k.key), Up(k.key)})) << k.keyCode;
    }
    heard.keys.clear();
    Xdotool({u"key"_qs, u"--window"_qs, other.Id(), u"38"_qs});
    ASSERT_TRUE(RunEventsUntil([&] { return heard.keys.size() >= 2; }));
    EXPECT_EQ(heard.keys, (std::vector<RawKeyEvent>{Down(kKeys[0].key), Up(kKeys[0].key)}));
    EXPECT_TRUE(heard.buttons.empty());
}

TEST(XInput2RawInputSource, SeesLeftMiddleAndRightButtonsWhereTheCursorIs) {
    OtherClientWindow other;
    ASSERT_TRUE(other.Focus());
    XInput2RawInputSource source;
    ASSERT_TRUE(source.Start());
    Heard heard(source);

    Xdotool({u"mousemove"_qs, u"300"_qs, u"200"_qs});
    // The wheel (4) and a side button (8) come first: had they been reported, they would be in
    // the list before the three buttons.
    for (const char* button : {"4", "8", "1", "2", "3"}) {
        Xdotool({u"click"_qs, QString::fromLatin1(button)});
    }
    ASSERT_TRUE(RunEventsUntil([&] { return heard.buttons.size() >= 6; }));
    const QPoint at(300, 200);
    EXPECT_EQ(heard.buttons, (std::vector<RawButtonEvent>{{MouseButton::Left, true, at},
                                                          {MouseButton::Left, false, at},
                                                          {MouseButton::Middle, true, at},
                                                          {MouseButton::Middle, false, at},
                                                          {MouseButton::Right, true, at},
                                                          {MouseButton::Right, false, at}}));
    EXPECT_TRUE(heard.keys.empty());
}

class WindowSourceOnX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Source.Start());
        m_Window.resize(200, 100);
        m_Window.show();
        m_Window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Window));
    }
    QString WindowId() const { return QString::number(m_Window.winId()); }

    WindowRawInputSource m_Source;
    Heard m_Heard{m_Source};
    QWindow m_Window;
};

TEST_F(WindowSourceOnX11, NamesKeysByTheKeyboardsOwnCodes) {
    for (const auto& k : kKeys) {
        m_Heard.keys.clear();
        Xdotool({u"key"_qs, u"--window"_qs, WindowId(), QString::fromLatin1(k.keyCode)});
        ASSERT_TRUE(RunEventsUntil([&] { return m_Heard.keys.size() >= 2; })) << k.keyCode;
        EXPECT_EQ(m_Heard.keys, (std::vector<RawKeyEvent>{Down(k.key), Up(k.key)})) << k.keyCode;
    }
}

TEST_F(WindowSourceOnX11, LetsGoOfHeldKeysAndButtonsWhenTheProgramLosesTheFocus) {
    const WindowsKeyCode a = kKeys[0].key;
    Xdotool({u"mousemove"_qs, u"--window"_qs, WindowId(), u"10"_qs, u"10"_qs});
    Xdotool({u"keydown"_qs, u"--window"_qs, WindowId(), u"38"_qs});
    Xdotool({u"mousedown"_qs, u"3"_qs});
    ASSERT_TRUE(RunEventsUntil([&] { return !m_Heard.keys.empty() && !m_Heard.buttons.empty(); }));

    OtherClientWindow other;
    ASSERT_TRUE(other.Focus());
    ASSERT_TRUE(RunEventsUntil([&] { return m_Heard.keys.size() >= 2; }));
    EXPECT_EQ(m_Heard.keys, (std::vector<RawKeyEvent>{Down(a), Up(a)}));
    ASSERT_EQ(m_Heard.buttons.size(), 2u);
    EXPECT_EQ(m_Heard.buttons[1].button, MouseButton::Right);
    EXPECT_FALSE(m_Heard.buttons[1].down);

    // The real releases now go elsewhere, and nothing is reported twice.
    Xdotool({u"keyup"_qs, u"--window"_qs, other.Id(), u"38"_qs});
    Xdotool({u"mouseup"_qs, u"3"_qs});
    varnel::testing::RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(m_Heard.keys.size(), 2u);
    EXPECT_EQ(m_Heard.buttons.size(), 2u);
}

TEST(StartRawInputSource, TakesXInputOnX11AndTheWindowsOwnEventsInAWaylandSession) {
    const auto x11 = StartRawInputSource();
    EXPECT_NE(dynamic_cast<XInput2RawInputSource*>(x11.get()), nullptr);
    EXPECT_TRUE(x11->SeesOtherWindows());

    qputenv("WAYLAND_DISPLAY", "wayland-0");
    const auto wayland = StartRawInputSource();
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_NE(dynamic_cast<WindowRawInputSource*>(wayland.get()), nullptr);
    EXPECT_FALSE(wayland->SeesOtherWindows());
}

}  // namespace
}  // namespace varnel::program

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::cout << "skipped: no X server (run under run_under_xvfb.sh)\n";
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
