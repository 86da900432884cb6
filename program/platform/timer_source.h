// Numbered window timers: the keypad window's connection sequence starts and stops its timers by
// number (100 to 105), each with its own period, and every step starts the next one. The window
// gets them from QtTimerSource; tests drive the same sequences on a clock that moves only when
// they say so.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace varnel::program {

class TimerSource {
  public:
    virtual ~TimerSource() = default;
    // Starts timer `id`, or starts it again when it runs: `callback` is called every `period`
    // (at least 1 ms) from now on, until Stop(id). A callback may start or stop any timer,
    // its own included.
    virtual void Start(int id, std::chrono::milliseconds period,
                       std::function<void()> callback) = 0;
    // Stops timer `id`; nothing when it does not run.
    virtual void Stop(int id) = 0;
    virtual bool IsRunning(int id) const = 0;
};

// Timers of the Qt event loop of the thread that made the source; callbacks run on that thread.
class QtTimerSource final : public TimerSource {
  public:
    QtTimerSource();
    ~QtTimerSource() override;
    QtTimerSource(const QtTimerSource&) = delete;
    QtTimerSource& operator=(const QtTimerSource&) = delete;

    void Start(int id, std::chrono::milliseconds period, std::function<void()> callback) override;
    void Stop(int id) override;
    bool IsRunning(int id) const override;

  private:
    struct Timer;
    // A timer once made is kept, stopped, for its next start: a callback that stops or restarts
    // its own timer must not delete the QTimer that is calling it.
    std::map<int, std::unique_ptr<Timer>> m_Timers;
};

}  // namespace varnel::program
