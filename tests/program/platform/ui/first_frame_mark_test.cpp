// The first-frame mark that the start-up benchmark reads, on Qt's offscreen platform: the steady
// clock's time of the window's first flushed frame, written once, and nothing at all without the
// variable that names the file.
#include "first_frame_mark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest/QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "file_text.h"
#include "scoped_environment.h"

namespace varnel::program {
namespace {

using Clock = std::chrono::steady_clock;

class FirstFrameMarkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Folder.isValid());
        m_Window.resize(120, 80);
    }

    std::string MarkFile() const { return m_Folder.filePath("first-frame").toStdString(); }
    bool Marked() const { return std::filesystem::exists(MarkFile()); }
    std::string MarkText() const { return testing::FileText(MarkFile()); }
    // Long enough for a paint and the queued work after it.
    static void LetEventsRun() { QTest::qWait(50); }

    int m_nArgc = 3;
    char m_szName[6] = "tests";
    char m_szPlatformOption[10] = "-platform";
    char m_szPlatform[10] = "offscreen";
    char* m_Argv[4] = {m_szName, m_szPlatformOption, m_szPlatform, nullptr};
    QApplication m_Application{m_nArgc, m_Argv};
    QTemporaryDir m_Folder;
    testing::ScopedEnvironment m_Environment;
    QWidget m_Window;
};

TEST_F(FirstFrameMarkTest, WritesTheSteadyClockTimeOfTheFirstFrameOnce) {
    m_Environment.Set(kFirstFrameFileVariable, MarkFile());
    MarkFirstFrame(m_Window);
    const auto beforeShow = Clock::now().time_since_epoch();
    m_Window.show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Marked(); }, 5000));
    const auto afterMark = Clock::now().time_since_epoch();

    const std::string text = MarkText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find_first_not_of("0123456789"), text.size() - 1) << text;
    const std::chrono::nanoseconds shown(std::stoll(text));
    EXPECT_GE(shown, beforeShow);
    EXPECT_LE(shown, afterMark);

    std::filesystem::remove(MarkFile());
    m_Window.hide();
    m_Window.show();
    m_Window.repaint();
    LetEventsRun();
    EXPECT_FALSE(Marked()) << "a later frame marked again";
}

// A window whose whole face is an opaque child gets no paint event of its own.
TEST_F(FirstFrameMarkTest, MarksAWindowCoveredByAnOpaqueChild) {
    QWidget face(&m_Window);
    face.setAttribute(Qt::WA_OpaquePaintEvent);
    face.setGeometry(m_Window.rect());
    m_Environment.Set(kFirstFrameFileVariable, MarkFile());
    MarkFirstFrame(m_Window);
    m_Window.show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Marked(); }, 2000));
}

TEST_F(FirstFrameMarkTest, WatchesNothingWithoutTheVariable) {
    m_Environment.Unset(kFirstFrameFileVariable);
    MarkFirstFrame(m_Window);
    m_Environment.Set(kFirstFrameFileVariable, MarkFile());
    m_Window.show();
    LetEventsRun();
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(m_Window.children().isEmpty());
}

}  // namespace
}  // namespace varnel::program
