// Waiting for the keypad to appear on the bus, or to leave it: after a restart request the
// keypad re-enumerates in its other mode, and the sequences that sent the request wait for that.
// The window wakes the wait with its device notifications; varnelctl polls; tests run it on a
// simulated clock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace varnel::program {

class DeviceArrivals {
  public:
    virtual ~DeviceArrivals() = default;
    // Returns true once `ready` holds, false when `timeout` passed first. `ready` is asked at
    // once and again whenever the bus may have changed; it runs on the waiting thread.
    virtual bool WaitUntil(const std::function<bool()>& ready,
                           std::chrono::milliseconds timeout) = 0;
};

// Asks `ready` every `interval`.
std::unique_ptr<DeviceArrivals> MakePollingArrivals(
    std::chrono::milliseconds interval = std::chrono::milliseconds(50));

// Asks `ready` whenever BusChanged is called (from any thread: the window calls it for each
// arrival and removal its notifier reports), and every `backstop` in case a notice was lost.
class NotifiedArrivals final : public DeviceArrivals {
  public:
    explicit NotifiedArrivals(std::chrono::milliseconds backstop = std::chrono::milliseconds(500))
        : m_Backstop(backstop) {}

    bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) override;
    void BusChanged();

  private:
    std::chrono::milliseconds m_Backstop;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    uint64_t m_nChanges = 0;
};

}  // namespace varnel::program
