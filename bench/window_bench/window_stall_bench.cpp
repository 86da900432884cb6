// window_stall_bench: how long the keypad window's event loop is held up while the program talks
// to the keypad. The program, whole (KeypadShell: the window, the tray, the connection, the
// device worker), runs on Qt's offscreen platform against a keypad simulator with USB full-speed
// timing, under folders of the run's own (program_on_simulator.h). Measured, each as the longest
// stall of the window's event loop (event_loop_stall.h):
//  - bringing the keypad up: presence, version and step, the key map and the macro area read;
//  - Numlock Sync, twice: the key map written back whole each time.
// Target: no stall longer than 50 ms. Prints a table; exits 0 when the target is met, 1 when it is
// missed and 2 when something could not be measured.
//   window_stall_bench [--rounds N]
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "event_loop_stall.h"
#include "keypad_connection.h"
#include "keypad_shell.h"
#include "program_on_simulator.h"

namespace varnel::bench {

namespace {

constexpr double kStallTargetMs = 50;
constexpr int kWriteTimeoutMs = 10'000;

bool PrintStall(const char* what, double stallMs) {
    const bool met = stallMs <= kStallTargetMs;
    PrintFigure(what, Milliseconds(stallMs), "<= 50 ms", met);
    return met;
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
    ProgramOnSimulator program(argc, argv);
    if (program.Problem()) {
        std::fprintf(stderr, "window_stall_bench: %s\n", program.Problem());
        return 2;
    }

    EventLoopStall stall;
    program::KeypadShell shell(program.Host(), program::KeypadShell::Start::Shown);
    program::KeypadConnection* connection = shell.Connection();
    if (!connection) {
        std::fprintf(stderr, "window_stall_bench: the program made no library object\n");
        return 2;
    }
    // Measured from once the window is up (its making and first paint are the start-up
    // benchmark's): the keypad is first read 5 s after it shows.
    RunUntil([] { return false; }, 300);
    stall.Start();
    if (!WaitForKeypadRead(*connection)) {
        std::fprintf(stderr, "window_stall_bench: the keypad was never read\n");
        return 2;
    }
    PrintFigureHeading("longest stall of the window's event loop");
    bool ok =
        PrintStall("bringing the keypad up (version, step, map, macros)", stall.LongestStallMs());

    for (int round = 0; round < rounds; ++round) {
        const uint8_t before = shell.Window().Images().device[program::kNumLockSyncOffset];
        stall.Start();
        shell.Run(program::TrayCommand::NumLockSync);
        const bool written = RunUntil(
            [&] { return shell.Window().Images().device[program::kNumLockSyncOffset] != before; },
            kWriteTimeoutMs);
        if (!written) {
            std::fprintf(stderr, "window_stall_bench: Numlock Sync wrote nothing\n");
            return 2;
        }
        ok &= PrintStall("Numlock Sync (the key map written whole)", stall.LongestStallMs());
    }
    return ok ? 0 : 1;
}

}  // namespace varnel::bench

int main(int argc, char** argv) {
    return varnel::bench::Run(argc, argv);
}
