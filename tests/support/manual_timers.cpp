/*
 * Implements the timers as a map keyed by timer number: Start schedules a timer one period after
 * the current clock, and Advance repeatedly fires the earliest due timer until none falls due by
 * the target time, then sets the clock to that time.
 */
#include "manual_timers.h"

#include <algorithm>
#include <tuple>

namespace varnel::testing {

void ManualTimers::Start(int id, std::chrono::milliseconds period, std::function<void()> callback) {
    // A period of zero or less becomes 1 ms, so each firing moves the due time forward and Advance
    // cannot loop forever at one instant.
    period = std::max(period, std::chrono::milliseconds(1));
    // Starting a number that is already running replaces it, with a new due time and order.
    m_Running[id] = Timer{period, m_Now + period, m_nNextOrder++, std::move(callback)};
}

void ManualTimers::Stop(int id) {
    m_Running.erase(id);
}

bool ManualTimers::IsRunning(int id) const {
    return m_Running.contains(id);
}

void ManualTimers::Advance(std::chrono::milliseconds duration) {
    const std::chrono::milliseconds end = m_Now + duration;
    for (;;) {
        const auto next =
            std::min_element(m_Running.begin(), m_Running.end(), [](const auto& a, const auto& b) {
                return std::tie(a.second.due, a.second.order) <
                       std::tie(b.second.due, b.second.order);
            });
        if (next == m_Running.end() || next->second.due > end) break;
        Timer& timer = next->second;
        m_Now = timer.due;
        // The due time moves on before the callback runs, so a restart from the callback replaces
        // this schedule. With period 1000, Advance(2500) from 0 fires at 1000 and 2000 and leaves
        // the clock at 2500.
        timer.due += timer.period;
        // A copy: the callback may stop its own timer, or start it again with another callback.
        const std::function<void()> callback = timer.callback;
        callback();
    }
    m_Now = end;
}

}  // namespace varnel::testing
