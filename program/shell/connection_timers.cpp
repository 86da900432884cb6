#include "connection_timers.h"

namespace varnel::program {

void ConnectionTimers::Start(ConnectionTimer timer, std::chrono::milliseconds delay,
                             std::function<void()> step) {
    const int id = static_cast<int>(timer);
    // A source lets a callback stop its own timer, so the step may start it again.
    m_Source.Start(id, delay, [this, id, step = std::move(step)] {
        m_Source.Stop(id);
        step();
    });
}

void ConnectionTimers::Stop(ConnectionTimer timer) {
    m_Source.Stop(static_cast<int>(timer));
}

bool ConnectionTimers::IsRunning(ConnectionTimer timer) const {
    return m_Source.IsRunning(static_cast<int>(timer));
}

}  // namespace varnel::program
