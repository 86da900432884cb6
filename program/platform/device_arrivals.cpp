/*
 * Waits until a caller's condition on the bus holds, or the timeout passes. PollingArrivals sleeps
 * a fixed interval between checks. NotifiedArrivals sleeps on a condition variable that BusChanged
 * wakes, with m_Backstop as a periodic recheck. It counts notices in m_nChanges under m_Mutex, so
 * a notice that comes while `ready` runs is not lost.
 */
#include "device_arrivals.h"

#include <algorithm>
#include <thread>

namespace varnel::program {

namespace {

class PollingArrivals final : public DeviceArrivals {
  public:
    explicit PollingArrivals(std::chrono::milliseconds interval) : m_Interval(interval) {}

    bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!ready()) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) return false;
            // Never sleeps past the deadline: with a 50 ms interval and 20 ms left, it sleeps 20
            // ms.
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(m_Interval, deadline - now));
        }
        return true;
    }

  private:
    std::chrono::milliseconds m_Interval;
};

}  // namespace

std::unique_ptr<DeviceArrivals> MakePollingArrivals(std::chrono::milliseconds interval) {
    return std::make_unique<PollingArrivals>(interval);
}

bool NotifiedArrivals::WaitUntil(const std::function<bool()>& ready,
                                 std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard lock(m_Mutex);
            // The count is taken before `ready` is asked, so a BusChanged during that call makes
            // the wait below return at once.
            seen = m_nChanges;
        }
        // Asked without the mutex held: `ready` talks to the keypad.
        if (ready()) return true;
        std::unique_lock lock(m_Mutex);
        // Wakes at the backstop or the deadline, whichever comes first.
        const auto wake = std::min(deadline, std::chrono::steady_clock::now() + m_Backstop);
        m_Changed.wait_until(lock, wake, [&] { return m_nChanges != seen; });
        // At the deadline with no new notice, `ready` is asked one last time before giving up.
        if (m_nChanges == seen && std::chrono::steady_clock::now() >= deadline) {
            lock.unlock();
            return ready();
        }
    }
}

void NotifiedArrivals::BusChanged() {
    {
        std::lock_guard lock(m_Mutex);
        ++m_nChanges;
    }
    m_Changed.notify_all();
}

}  // namespace varnel::program
