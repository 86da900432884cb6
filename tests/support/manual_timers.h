// Numbered timers on a clock that moves only when the test calls Advance, so sequences of
// one-second and five-second steps run in microseconds and always in the same order.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "timer_source.h"

namespace varnel::testing {

class ManualTimers final : public program::TimerSource {
  public:
    void Start(int id, std::chrono::milliseconds period, std::function<void()> callback) override;
    void Stop(int id) override;
    bool IsRunning(int id) const override;

    // Moves the clock on by `duration`, firing every timer that falls due on the way, in the
    // order of their times (timers due at the same time in the order they were last started). A
    // timer started by a callback counts its period from the callback's time.
    void Advance(std::chrono::milliseconds duration);
    // Time since the timers were made.
    std::chrono::milliseconds Now() const { return m_Now; }

  private:
    struct Timer {
        std::chrono::milliseconds period{};
        std::chrono::milliseconds due{};
        uint64_t order = 0;  // when it was last started: first among equal due times
        std::function<void()> callback;
    };

    std::map<int, Timer> m_Running;
    std::chrono::milliseconds m_Now{0};
    uint64_t m_nNextOrder = 0;
};

}  // namespace varnel::testing
