// The library's host in the program: message boxes on the window's thread whoever asks, answers
// that never keep a thread waiting once the window's thread has stopped answering, and the
// language of the system locale.
#include "qt_lumo_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <thread>

#include "offscreen_application.h"
#include "qt_event_loop.h"

namespace varnel::testing {
namespace {

using program::QtLumoHost;

// Presses `button` on each message box that opens, and keeps what the box showed.
class BoxAnswerer {
  public:
    // Every 10 ms the answerer looks for a modal QMessageBox. It records what the box shows, then
    // clicks m_Button, which must be one of the box's buttons. The timer runs on the thread that
    // made the answerer, which is the window's thread.
    explicit BoxAnswerer(QMessageBox::StandardButton button) : m_Button(button) {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The timer's thread is the window's thread, so this compares the box's thread with
            // it.
            shownOnWindowThread = box->thread() == QThread::currentThread();
            ++shown;
            box->button(m_Button)->click();
        });
        m_Timer.start(10);
    }

    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onTop = false;
    bool shownOnWindowThread = false;
    int shown = 0;

  private:
    QMessageBox::StandardButton m_Button;
    QTimer m_Timer;
};

class QtLumoHostTest : public ::testing::Test {
  protected:
    OffscreenApplication m_Application;
    QtLumoHost m_Host;
};

// The asker thread waits inside ShowMessageBox while the main thread runs events, so the box can
// open and be answered. An empty caption gives the title "VARNELKEYPAD".
TEST_F(QtLumoHostTest, AQuestionFromAnotherThreadIsAskedOnTheWindowsThread) {
    BoxAnswerer answerer(QMessageBox::Yes);
    std::atomic<int> answer = 0;
    std::thread asker([&] {
        answer =
            m_Host.ShowMessageBox(u"Erase the keypad?", u"", kLumoMbYesNo | kLumoMbIconQuestion);
    });
    EXPECT_TRUE(RunEventsUntil([&] { return answer != 0; }));
    asker.join();
    EXPECT_EQ(answer, kLumoIdYes);
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_TRUE(answerer.shownOnWindowThread);
    EXPECT_EQ(answerer.text, QStringLiteral("Erase the keypad?"));
    EXPECT_EQ(answerer.title, QStringLiteral("VARNELKEYPAD"));
    EXPECT_EQ(answerer.icon, QMessageBox::Question);
    EXPECT_TRUE(answerer.onTop);
}

// Here ShowMessageBox is called on the window's thread itself. It returns only after the
// answerer's click, so events keep being handled during the call.
TEST_F(QtLumoHostTest, BoxesOnTheWindowsThreadAnswerWithTheirButton) {
    const struct {
        uint32_t type;
        QMessageBox::StandardButton pressed;
        int answer;
        QMessageBox::Icon icon;
    } cases[] = {
        {kLumoMbYesNo, QMessageBox::No, kLumoIdNo, QMessageBox::NoIcon},
        {kLumoMbOk | kLumoMbIconError, QMessageBox::Ok, kLumoIdOk, QMessageBox::Critical},
        {kLumoMbOk | kLumoMbIconWarning, QMessageBox::Ok, kLumoIdOk, QMessageBox::Warning},
        {kLumoMbOk | kLumoMbIconInformation, QMessageBox::Ok, kLumoIdOk, QMessageBox::Information},
    };
    for (const auto& c : cases) {
        BoxAnswerer answerer(c.pressed);
        EXPECT_EQ(m_Host.ShowMessageBox(u"Text", u"Caption", c.type), c.answer) << c.type;
        EXPECT_EQ(answerer.title, QStringLiteral("Caption"));
        EXPECT_EQ(answerer.icon, c.icon) << c.type;
    }
}

// The main thread sleeps without running events, so the box never opens. StopAnswering releases
// the waiting asker with No. A later Ok box returns Ok at once, with no events run and no
// answerer.
TEST_F(QtLumoHostTest, OnceTheWindowsThreadStopsAnsweringNoThreadWaits) {
    std::atomic<int> answer = 0;
    std::thread asker([&] { answer = m_Host.ShowMessageBox(u"Go on?", u"", kLumoMbYesNo); });
    // The window's thread never runs its event loop again (the program is ending).
    QThread::msleep(50);
    m_Host.StopAnswering();
    asker.join();
    EXPECT_EQ(answer, kLumoIdNo);
    std::thread later([&] { answer = m_Host.ShowMessageBox(u"Done.", u"", kLumoMbOk); });
    later.join();
    EXPECT_EQ(answer, kLumoIdOk);
}

// With no registrar installed the call gives ENOTSUP. Once a registrar is installed, the devices
// and count go to it and its return value comes back.
TEST_F(QtLumoHostTest, RawInputGoesToTheInstalledSource) {
    const LumoRawInputDevice keyboard{1, 6, kLumoRawInputSink, nullptr};
    EXPECT_EQ(m_Host.RegisterRawInputDevices(&keyboard, 1), ENOTSUP);
    uint32_t registered = 0;
    m_Host.SetRawInputRegistrar([&](const LumoRawInputDevice*, uint32_t count) {
        registered += count;
        return 0;
    });
    EXPECT_EQ(m_Host.RegisterRawInputDevices(&keyboard, 1), 0);
    EXPECT_EQ(registered, 1u);
}

// Each host takes its locale as an argument, so the results do not depend on the machine's locale.
// The screen size is only checked to be positive.
TEST(QtLumoHostLanguage, TheLocaleGivesTheLanguageAndItsCodePage) {
    OffscreenApplication application;
    QtLumoHost korean(QLocale(QLocale::Korean, QLocale::SouthKorea));
    EXPECT_EQ(korean.GetUserDefaultLanguage(), 0x0412);
    EXPECT_EQ(korean.GetAnsiCodePage(), 949u);
    QtLumoHost german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.GetUserDefaultLanguage(), 0x0409);
    EXPECT_EQ(german.GetAnsiCodePage(), 1252u);
    const LumoScreenSize screen = german.GetVirtualScreenSize();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
}

}  // namespace
}  // namespace varnel::testing
