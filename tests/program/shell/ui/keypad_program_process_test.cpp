// VARNELKEYPAD as a process, on the offscreen platform with the test's own runtime, config and
// home folders: one running program per user, a second start that asks the first to show its
// window and ends with 0, a start after the first was killed, the executable recorded in the
// program's settings, the command lines that start it out of sight, and settings it cannot use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

#include "autostart_entry.h"
#include "data_folder.h"
#include "profile_files.h"
#include "qt_event_loop.h"

namespace varnel::testing {
namespace {

using std::chrono::milliseconds;

class KeypadProgramTest : public ::testing::Test {
  protected:
    KeypadProgramTest() {
        ::mkdir(Path("run").toLocal8Bit().constData(), 0700);
        m_Environment.insert("XDG_RUNTIME_DIR", Path("run"));
        m_Environment.insert("XDG_CONFIG_HOME", Path("config"));
        m_Environment.insert("XDG_STATE_HOME", Path("state"));
        m_Environment.insert("XDG_DOCUMENTS_DIR", Path("documents"));
        m_Environment.insert("HOME", Path("home"));
        m_Environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_Environment.insert("QT_LOGGING_RULES", "varnel.shell.info=true");
        // No session bus, so no tray; no keypad.
        m_Environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + Path("no-bus"));
        m_Environment.insert("VARNEL_HID", "socket:" + Path("no-keypad"));
    }
    ~KeypadProgramTest() override {
        for (QProcess* program : m_Running) {
            program->kill();
            program->waitForFinished(5000);
            delete program;
        }
    }

    QString Path(const char* name) const { return m_Folder.filePath(QString::fromUtf8(name)); }

    // A config folder of its own for each of a test's starts: a program killed while it writes
    // its settings leaves QSettings' lock file behind, which holds up the next start's write of
    // the same settings for half a minute. Returns the folder.
    QString UseConfigFolder(int start) {
        const QString folder = m_Folder.filePath(QStringLiteral("config-%1").arg(start));
        m_Environment.insert("XDG_CONFIG_HOME", folder);
        return folder;
    }

    QProcess& Start(const QStringList& arguments) {
        auto* program = new QProcess;
        m_Running.push_back(program);
        program->setProcessEnvironment(m_Environment);
        program->setProcessChannelMode(QProcess::MergedChannels);
        program->start(QStringLiteral(VARNELKEYPAD_PATH), arguments);
        EXPECT_TRUE(program->waitForStarted(5000));
        return *program;
    }

    // Runs the event loop until the program has logged `line`; what it logged comes in `log`.
    bool WaitForLog(QProcess& program, QString& log, const QString& line) {
        return RunEventsUntil(
            [&] {
                program.waitForReadyRead(10);
                log += QString::fromLocal8Bit(program.readAll());
                return log.contains(line);
            },
            milliseconds(10000));
    }

    // A start that must end at once; its exit status, -1 when it did not end.
    int RunToEnd(const QStringList& arguments, QString& log) {
        QProcess& program = Start(arguments);
        if (!program.waitForFinished(10000)) return -1;
        log = QString::fromLocal8Bit(program.readAll());
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    ScopedCoreApplication m_Application;
    QTemporaryDir m_Folder;
    QProcessEnvironment m_Environment = QProcessEnvironment::systemEnvironment();
    std::vector<QProcess*> m_Running;
};

TEST_F(KeypadProgramTest, ASecondStartAsksTheFirstToShowItsWindowAndEnds) {
    QProcess& first = Start({QStringLiteral("/hide")});
    QString firstLog;
    // No tray: a hidden start keeps the window reachable, minimised.
    ASSERT_TRUE(WaitForLog(first, firstLog, "started minimised")) << firstLog.toStdString();

    QString secondLog;
    EXPECT_EQ(RunToEnd({}, secondLog), 0) << secondLog.toStdString();
    EXPECT_TRUE(secondLog.contains("already running")) << secondLog.toStdString();
    EXPECT_FALSE(secondLog.contains("started")) << secondLog.toStdString();
    EXPECT_TRUE(WaitForLog(first, firstLog, "window shown")) << firstLog.toStdString();
    EXPECT_TRUE(firstLog.contains("another start asked for the window"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(KeypadProgramTest, AStartAfterTheFirstWasKilledRunsTheProgram) {
    QProcess& first = Start({});
    QString log;
    ASSERT_TRUE(WaitForLog(first, log, "started shown")) << log.toStdString();
    first.kill();  // SIGKILL: the socket file stays behind
    ASSERT_TRUE(first.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(Path("run/VARNELKEYPAD.instance")));

    // Any other command line than exactly "/hide" starts the window shown.
    UseConfigFolder(1);
    QProcess& next = Start({QStringLiteral("/HIDE")});
    QString nextLog;
    ASSERT_TRUE(WaitForLog(next, nextLog, "started shown")) << nextLog.toStdString();
    QString laterLog;
    EXPECT_EQ(RunToEnd({}, laterLog), 0) << laterLog.toStdString();
    EXPECT_TRUE(WaitForLog(next, nextLog, "window shown")) << nextLog.toStdString();
}

TEST_F(KeypadProgramTest, EveryStartRecordsTheExecutableInTheProgramsSettings) {
    const QString settingsFile = Path("config/VARNELKEYPAD/VARNELKEYPAD.conf");
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue("VARNELKEYPAD/ExecuteFile", "/old/place/VARNELKEYPAD");
        settings.setValue("Profile/Index", 2);
    }
    // Three profiles, so that the stored third one is there to select.
    const std::filesystem::path data = program::DataFolder(Path("documents").toStdString());
    std::filesystem::create_directories(data);
    for (const std::u16string name : {u"A", u"B", u"C"}) {
        ASSERT_TRUE(
            program::WriteProfile(program::ProfileFile(data, name), program::EmptyKeyMap()));
    }
    QProcess& program = Start({});
    QString log;
    ASSERT_TRUE(WaitForLog(program, log, "started shown")) << log.toStdString();
    QSettings settings(settingsFile, QSettings::IniFormat);
    EXPECT_EQ(settings.value("VARNELKEYPAD/ExecuteFile").toString(),
              QFileInfo(QStringLiteral(VARNELKEYPAD_PATH)).canonicalFilePath());
    EXPECT_EQ(settings.value("Profile/Index").toInt(), 2);
}

std::optional<QByteArray> Contents(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    return in.readAll();
}

// The command line as the desktop runs the autostart entry's Exec line (the entry for this
// build's executable, whose path needs no escapes).
QStringList AutostartCommand() {
    const QString text = QString::fromStdString(program::AutostartEntryText(VARNELKEYPAD_PATH));
    const QString exec = text.section(QStringLiteral("\nExec="), 1).section('\n', 0, 0);
    return QProcess::splitCommand(exec);
}

// Only exactly "/hide" starts the window out of sight (minimised here, with no tray); whether
// run at logon is on, off or left with an empty entry changes nothing, and no start touches the
// entry.
TEST_F(KeypadProgramTest, OnlyExactlyHideStartsOutOfSightWhateverTheAutostartEntry) {
    const QString onEntry = QString::fromStdString(program::AutostartEntryText(VARNELKEYPAD_PATH));
    const QString emptyExec = QStringLiteral("[Desktop Entry]\nType=Application\nExec=\n");
    const QStringList command = AutostartCommand();
    ASSERT_EQ(command, (QStringList{QStringLiteral(VARNELKEYPAD_PATH), "/hide"}));
    const struct {
        const char* what;
        QStringList arguments;
        std::optional<QString> entry;
        const char* started;
    } cases[] = {
        {"the autostart entry's command line", command.mid(1), onEntry, "started minimised"},
        {"/hide, autostart off", {"/hide"}, std::nullopt, "started minimised"},
        {"/hide, an entry with an empty Exec", {"/hide"}, emptyExec, "started minimised"},
        {"no arguments, autostart on", {}, onEntry, "started shown"},
        {"/HIDE", {"/HIDE"}, onEntry, "started shown"},
        {"/hide and a blank", {"/hide "}, std::nullopt, "started shown"},
        {"/hide twice", {"/hide", "/hide"}, emptyExec, "started shown"},
        {"hide without its slash", {"hide"}, std::nullopt, "started shown"},
    };
    int starts = 0;
    for (const auto& c : cases) {
        const QString autostart = UseConfigFolder(++starts) + QStringLiteral("/autostart");
        const QString entryFile = autostart + QStringLiteral("/VARNELKEYPAD.desktop");
        if (c.entry) {
            QDir().mkpath(autostart);
            QFile out(entryFile);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.entry->toUtf8());
        }
        const std::optional<QByteArray> before = Contents(entryFile);

        QProcess& program = Start(c.arguments);
        QString log;
        EXPECT_TRUE(WaitForLog(program, log, "started ")) << c.what << log.toStdString();
        EXPECT_TRUE(log.contains(c.started)) << c.what << ": " << log.toStdString();
        EXPECT_EQ(Contents(entryFile), before) << c.what;
        program.kill();
        ASSERT_TRUE(program.waitForFinished(5000));
    }
}

// Settings that no longer fit the disk, or are not settings at all: the program starts, shows
// its window and keeps running, and every profile file stays as it was.
TEST_F(KeypadProgramTest, BadSettingsStartTheWindowAndLoseNoProfile) {
    const struct {
        const char* what;
        QByteArray settings;
    } cases[] = {
        {"a profile folder that is gone and an index past the list",
         "[Path]\nVarnelProfile=/nonexistent/varnel/profiles\n[Profile]\nIndex=7\n"},
        {"an index that is no number and a name no profile has",
         "[Profile]\nIndex=second\nName=Gone\n"},
        {"no settings at all but bytes", QByteArray("\x00\xff[\x01=\n\xfe", 7)},
    };
    const std::filesystem::path data = program::DataFolder(Path("documents").toStdString());
    std::filesystem::create_directories(data);
    QStringList files;
    for (const std::u16string name : {u"A", u"B", u"C"}) {
        const std::filesystem::path file = program::ProfileFile(data, name);
        ASSERT_TRUE(program::WriteProfile(file, program::EmptyKeyMap()));
        files << QString::fromStdString(file.string());
    }
    const std::optional<QByteArray> profile = Contents(files.front());
    int starts = 0;
    for (const auto& c : cases) {
        const QString settingsFolder = UseConfigFolder(++starts) + QStringLiteral("/VARNELKEYPAD");
        QDir().mkpath(settingsFolder);
        QFile out(settingsFolder + QStringLiteral("/VARNELKEYPAD.conf"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.settings);
        out.close();

        QProcess& program = Start({});
        QString log;
        EXPECT_TRUE(WaitForLog(program, log, "started shown")) << c.what << log.toStdString();
        // Long enough for the start-up's first look for the keypad to have come back.
        program.waitForFinished(500);
        EXPECT_EQ(program.state(), QProcess::Running) << c.what << log.toStdString();
        for (const QString& file : files) EXPECT_EQ(Contents(file), profile) << c.what;
        program.kill();
        ASSERT_TRUE(program.waitForFinished(5000));
    }
}

}  // namespace
}  // namespace varnel::testing
