// The in-process keypad's interface events reach the window's connection as the window's notifier
// delivers them: from its event loop, never in the middle of a job.
#pragma once

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <limits>
#include <mutex>
#include <string>

#include "in_process_keypad.h"
#include "keypad_connection.h"
#include "manual_timers.h"

namespace varnel::testing {

class KeypadEvents {
  public:
    explicit KeypadEvents(InProcessKeypad& keypad) {
        keypad.Subscribe([this](const std::string& event) {
            std::lock_guard guard(m_Mutex);
            m_Events.push_back(event);
        });
    }

    // Delivers the events that came so far, at most `most` of them; the rest wait.
    void DeliverTo(program::KeypadConnection& connection,
                   size_t most = std::numeric_limits<size_t>::max()) {
        for (; most > 0; --most) {
            std::string event;
            {
                std::lock_guard guard(m_Mutex);
                if (m_Events.empty()) return;
                event = std::move(m_Events.front());
                m_Events.pop_front();
            }
            const size_t space = event.find(' ');
            const QString name = QString::fromStdString(event.substr(space + 1));
            if (event.starts_with("arrival")) {
                connection.InterfaceArrived(name);
            } else {
                connection.InterfaceRemoved(name);
            }
        }
    }

  private:
    std::mutex m_Mutex;
    std::deque<std::string> m_Events;
};

// Moves the keypad's clock and the window's timers on together, in small steps, the keypad's
// events delivered between them.
inline void AdvanceTogether(InProcessKeypad& keypad, ManualTimers& timers, KeypadEvents& events,
                            program::KeypadConnection& connection,
                            std::chrono::milliseconds duration) {
    using std::chrono::milliseconds;
    const milliseconds end = timers.Now() + duration;
    while (timers.Now() < end) {
        const milliseconds step = std::min(milliseconds(10), end - timers.Now());
        events.DeliverTo(connection);
        keypad.Advance(step);
        events.DeliverTo(connection);
        timers.Advance(step);
    }
    events.DeliverTo(connection);
}

}  // namespace varnel::testing
