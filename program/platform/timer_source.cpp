/*
 * Runs numbered QTimers. Each timer is made at its first Start and kept in m_Timers for later
 * starts, and on each timeout it copies the current callback and runs it.
 */
#include "timer_source.h"

#include <QTimer>
#include <algorithm>

namespace varnel::program {

struct QtTimerSource::Timer {
    QTimer timer;
    std::function<void()> callback;
};

QtTimerSource::QtTimerSource() = default;
QtTimerSource::~QtTimerSource() = default;

void QtTimerSource::Start(int id, std::chrono::milliseconds period,
                          std::function<void()> callback) {
    // operator[] inserts an empty entry for a new id, which is filled just below.
    std::unique_ptr<Timer>& entry = m_Timers[id];
    if (!entry) {
        entry = std::make_unique<Timer>();
        Timer* timer = entry.get();
        QObject::connect(&timer->timer, &QTimer::timeout, [timer] {
            // A copy: the callback may start its own timer again with another callback.
            const std::function<void()> callback = timer->callback;
            callback();
        });
    }
    entry->callback = std::move(callback);
    // A period of 0 becomes 1 ms, and starting a running QTimer restarts its count.
    entry->timer.start(std::max(period, std::chrono::milliseconds(1)));
}

void QtTimerSource::Stop(int id) {
    if (const auto found = m_Timers.find(id); found != m_Timers.end()) found->second->timer.stop();
}

bool QtTimerSource::IsRunning(int id) const {
    const auto found = m_Timers.find(id);
    return found != m_Timers.end() && found->second->timer.isActive();
}

}  // namespace varnel::program
