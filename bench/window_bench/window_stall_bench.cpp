// window_stall_bench: how long the keypad window's event loop is held up while the program talks
// to the keypad. The program, whole (KeypadShell: the window, the tray, the connection, the
// device worker), runs on Qt's offscreen platform against a keypad simulator with USB full-speed
// timing, under folders of the run's own. Measured, each as the longest stall of the window's
// event loop (event_loop_stall.h):
//  - bringing the keypad up: presence, version and step, the key map and the macro area read;
//  - Numlock Sync, twice: the key map written back whole each time.
// Target: no stall longer than 50 ms. Prints a table; exits 0 when the target is met, 1 when it is
// missed and 2 when something could not be measured.
//   window_stall_bench [--rounds N]
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "event_loop_stall.h"
#include "keypad_connection.h"
#include "keypad_shell.h"
#include "process_runner.h"
#include "qt_lumo_host.h"

namespace varnel::bench {

namespace {

constexpr double kStallTargetMs = 50;
// The connection waits 5 s after the keypad shows before it reads it.
constexpr int kBringUpTimeoutMs = 20'000;
constexpr int kWriteTimeoutMs = 10'000;

// Runs the event loop until `done` holds or `timeoutMs` passed; false on the timeout.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Private folders for the program's settings, profiles and lock, so the user's are never touched.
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

struct Figure {
    const char* what;
    double stallMs;
};

void Print(const Figure& figure) {
    std::printf("%-52s %8.1f ms  <= %.0f ms  %s\n", figure.what, figure.stallMs, kStallTargetMs,
                figure.stallMs <= kStallTargetMs ? "met" : "MISSED");
}

}  // namespace

int Run(int argc, char** argv) {
    int rounds = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: window_stall_bench [--rounds N]\n");
            return 2;
        }
    }
    QTemporaryDir root;
    if (!root.isValid() || !UseFoldersOf(root)) {
        std::fprintf(stderr, "window_stall_bench: no private folders\n");
        return 2;
    }
    e2e::SimulatorProcess simulator({"--timing", "usb-fs"});
    qputenv("VARNEL_HID", simulator.HidSpec().c_str());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    program::QtLumoHost host;
    SetLumoHost(&host);

    bool ok = true;
    {
        EventLoopStall stall;
        program::KeypadShell shell(host, program::KeypadShell::Start::Shown);
        program::KeypadConnection* connection = shell.Connection();
        if (!connection) {
            std::fprintf(stderr, "window_stall_bench: the program made no library object\n");
            return 2;
        }
        // Measured from once the window is up (its making and first paint are the start-up
        // benchmark's): the keypad is first read 5 s after it shows.
        RunUntil([] { return false; }, 300);
        stall.Start();
        bool mapRead = false;
        QObject::connect(connection, &program::KeypadConnection::keyMapRead, &stall,
                         [&mapRead] { mapRead = true; });
        if (!RunUntil([&mapRead] { return mapRead; }, kBringUpTimeoutMs)) {
            std::fprintf(stderr, "window_stall_bench: the keypad was never read\n");
            return 2;
        }
        // The macro area is read right after the map; give it its time.
        RunUntil([] { return false; }, 500);
        std::printf("%-52s %11s  %8s\n", "longest stall of the window's event loop", "", "target");
        const Figure bringUp{"bringing the keypad up (version, step, map, macros)",
                             stall.LongestStallMs()};
        Print(bringUp);
        ok &= bringUp.stallMs <= kStallTargetMs;

        for (int round = 0; round < rounds; ++round) {
            const uint8_t before = shell.Window().Images().device[program::kNumLockSyncOffset];
            stall.Start();
            shell.Run(program::TrayCommand::NumLockSync);
            const bool written = RunUntil(
                [&] {
                    return shell.Window().Images().device[program::kNumLockSyncOffset] != before;
                },
                kWriteTimeoutMs);
            if (!written) {
                std::fprintf(stderr, "window_stall_bench: Numlock Sync wrote nothing\n");
                return 2;
            }
            const Figure write{"Numlock Sync (the key map written whole)", stall.LongestStallMs()};
            Print(write);
            ok &= write.stallMs <= kStallTargetMs;
        }
    }
    SetLumoHost(nullptr);
    return ok ? 0 : 1;
}

}  // namespace varnel::bench

int main(int argc, char** argv) {
    return varnel::bench::Run(argc, argv);
}
