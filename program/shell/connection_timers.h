// The keypad window's connection timers, by the numbers the window has always used. Each is
// one-shot: it stops before its step runs, and a step that wants to go on starts the next timer.
// So while the keypad is connected and nothing is due, no timer runs and the program sleeps.
#pragma once

#include <chrono>
#include <functional>

#include "timer_source.h"

namespace varnel::program {

enum class ConnectionTimer : int {
    MapCheck = 100,       // repair an invalid key map, else go on to the update checks
    FirmwareCheck = 101,  // ask whether newer firmware exists
    SoftwareCheck = 102,  // ask whether a newer program exists
    KeyMapRead = 103,     // read the key map and the macro area
    PresencePoll = 104,   // is the keypad there: version and step
    // 105 was only ever stopped, never started: it has no step.
};

inline constexpr ConnectionTimer kConnectionTimers[] = {
    ConnectionTimer::MapCheck, ConnectionTimer::FirmwareCheck, ConnectionTimer::SoftwareCheck,
    ConnectionTimer::KeyMapRead, ConnectionTimer::PresencePoll};

// The pause between the steps of the sequence, and the one after the keypad arrived or left (it
// lets the keypad settle) or answered with version 0.
inline constexpr std::chrono::milliseconds kConnectionStep{1000};
inline constexpr std::chrono::milliseconds kConnectionSettle{5000};

class ConnectionTimers {
  public:
    explicit ConnectionTimers(TimerSource& source) : m_Source(source) {}

    // Runs `step` once, `delay` from now; starting a timer that runs starts it again.
    void Start(ConnectionTimer timer, std::chrono::milliseconds delay, std::function<void()> step);
    void Stop(ConnectionTimer timer);
    bool IsRunning(ConnectionTimer timer) const;

  private:
    TimerSource& m_Source;
};

}  // namespace varnel::program
