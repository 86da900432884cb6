/*
 * Sets up the run every window benchmark shares and gives it helpers for the event loop and the
 * printed table. The constructor works in a fixed order and stops at the first step that fails,
 * leaving its reason in m_pProblem and the later members empty. First HOME and the XDG variables
 * are pointed at owner-only folders inside a temporary root. Then the simulator is started,
 * VARNEL_HID is pointed at it and the platform variable is settled, and only then are the
 * QApplication and the library host made, so Qt reads QT_QPA_PLATFORM already set.
 */
#include "program_on_simulator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace varnel::bench {

namespace {

// The connection waits 5 s after the keypad shows before it reads it.
constexpr int kBringUpTimeoutMs = 20'000;
// Always spent in full: WaitForKeypadRead runs the loop this long with a condition that never
// holds, even if the macro area arrives sooner.
constexpr int kMacroAreaReadMs = 500;

// Each variable gets a lowercase subfolder of the root, e.g. XDG_CONFIG_HOME becomes
// <root>/xdg_config_home, with mode 0700. XDG_RUNTIME_DIR needs that mode. The first failure
// returns false, and any variables set before it stay set.
bool UseFoldersOf(const QTemporaryDir& root) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
        const QString path = root.filePath(QString::fromLatin1(name).toLower());
        if (!QDir().mkpath(path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            return false;
        }
        qputenv(name, path.toLocal8Bit());
    }
    return true;
}

}  // namespace

ProgramOnSimulator::ProgramOnSimulator(int& argc, char** argv) {
    // m_Root is invalid when the temporary folder could not be made.
    if (!m_Root.isValid() || !UseFoldersOf(m_Root)) {
        m_pProblem = "no private folders";
        return;
    }
    m_pSimulator =
        std::make_unique<e2e::SimulatorProcess>(std::vector<std::string>{"--timing", "usb-fs"});
    if (!m_pSimulator->Ready()) {
        m_pProblem = "the keypad simulator did not start";
        return;
    }
    qputenv("VARNEL_HID", m_pSimulator->HidSpec().c_str());
    // qEnvironmentVariableIsEmpty is true for an unset or empty variable, so a platform the caller
    // chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    m_pApplication = std::make_unique<QApplication>(argc, argv);
    // Closing the program's window must not make the application quit while a benchmark still runs
    // its loops.
    QApplication::setQuitOnLastWindowClosed(false);
    m_pHost = std::make_unique<program::QtLumoHost>();
    SetLumoHost(m_pHost.get());
}

// Members are destroyed in reverse order: the host, then the application, the simulator and the
// temporary folders last. The host is removed only if the constructor got far enough to install
// it.
ProgramOnSimulator::~ProgramOnSimulator() {
    if (m_pHost) SetLumoHost(nullptr);
}

// done is checked before each slice, so a condition that already holds returns true without
// running the loop. The timeout is only checked between slices, so a call can overrun by one 5 ms
// slice plus the time done takes.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        // A fresh local loop, ended by a 5 ms single-shot timer, lets queued events, timers and
        // signals be handled in between checks.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool WaitForKeypadRead(program::KeypadConnection& connection) {
    bool mapRead = false;
    // Connected before the loop runs, so a key map read during the wait is not missed. It is
    // disconnected afterwards because the lambda refers to the local mapRead.
    const QMetaObject::Connection watch = QObject::connect(
        &connection, &program::KeypadConnection::keyMapRead, [&mapRead] { mapRead = true; });
    const bool read = RunUntil([&mapRead] { return mapRead; }, kBringUpTimeoutMs);
    QObject::disconnect(watch);
    if (read) RunUntil([] { return false; }, kMacroAreaReadMs);
    return read;
}

void PrintFigureHeading(const char* title) {
    // The same column widths as PrintFigure (58, 11 and 12), with the value column left blank and
    // no met column.
    std::printf("%-58s %11s  %-12s\n", title, "", "target");
}

void PrintFigure(const char* what, const std::string& value, const std::string& target, bool met) {
    std::printf("%-58s %11s  %-12s %s\n", what, value.c_str(), target.c_str(),
                met ? "met" : "MISSED");
}

// One decimal place, e.g. 12.345 gives "12.3 ms"; the 32-byte buffer holds any such value snprintf
// writes.
std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

}  // namespace varnel::bench
