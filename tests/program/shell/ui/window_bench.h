// The keypad window with its device connection routed to it, as the program puts them together,
// against the in-process keypad on Qt's offscreen platform: the window's timers on a clock the
// test moves together with the keypad's, and the device jobs run by the test's runner.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "../keypad_events.h"
#include "connection_routing.h"
#include "in_process_keypad.h"
#include "keypad_protocol.h"
#include "lumo_api_library.h"
#include "manual_job_runner.h"
#include "manual_timers.h"
#include "scratch_recovery.h"
#include "user_language.h"

namespace varnel::testing {

// A keypad not yet plugged in, holding `map` where one is given (a fresh keypad holds none).
inline InProcessKeypad::Options Unplugged(std::optional<program::KeyMapImage> map = std::nullopt) {
    InProcessKeypad::Options options;
    options.plugged = false;
    if (map) {
        options.state.dataArea.Erase(kKeyMapAddress, kFlashPageSize);
        options.state.dataArea.Program(kKeyMapAddress, *map);
    }
    return options;
}

class WindowBench {
  public:
    WindowBench(program::DeviceLock& lock, InProcessKeypad::Options options,
                uint16_t language = kLangEnglishUS)
        : keypad(std::move(options)),
          jobs(lock),
          connection({api, lock, scratch.Recovery()}, timers, jobs),
          window(language),
          routing(window, connection, {api, lock, scratch.Recovery()}, jobs) {}

    void Advance(std::chrono::milliseconds duration) {
        AdvanceTogether(keypad, timers, events, connection, duration);
    }

    // Plugged in and brought up: connected, its key map and macro area read.
    void PlugAndBringUp() {
        keypad.Plug();
        events.DeliverTo(connection);
        Advance(std::chrono::seconds(10));
    }

    std::vector<uint8_t> DataAreaOnKeypad() const {
        const sim::PersistentState state = keypad.State();
        return {state.dataArea.Bytes().begin(), state.dataArea.Bytes().end()};
    }

    program::KeyMapImage KeyMapOnKeypad() const {
        program::KeyMapImage image{};
        keypad.State().dataArea.Read(kKeyMapAddress, image);
        return image;
    }

    InProcessKeypad keypad;
    KeypadEvents events{keypad};
    CLumoAPILibrary api;
    ScratchRecovery scratch;
    ManualTimers timers;
    ManualJobRunner jobs;
    program::KeypadConnection connection;
    program::KeypadWindow window;
    program::ConnectionRouting routing;
};

}  // namespace varnel::testing
