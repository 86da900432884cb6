#include "in_process_keypad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "device_model.h"
#include "keypad_link.h"
#include "protocol_pause.h"
#include "timer_queue.h"

namespace varnel::testing {

namespace {

// Far from the clock's zero, like a real steady clock, and the same in every run.
const sim::TimePoint kOrigin{std::chrono::hours(1)};

// One exchange lock for all in-process keypads: each exchange holds it for microseconds.
constexpr char kExchangeLockName[] = "varnel-in-process-keypad.lock";

struct OpenInterface {
    sockproto::InterfaceRecord record;
    std::deque<std::vector<uint8_t>> replies;
    // The keypad left the bus (or the connection flooded it): once the replies that came before
    // are read, reads fail, as on a HID device that went away.
    bool gone = false;
};

sim::PersistentState FactoryState(const InProcessKeypad::Options& options) {
    sim::PersistentState state = options.state;
    sim::PutBootDataIdentity(state.dataArea, options.identity, options.bootData);
    return state;
}

}  // namespace

// The keypad, its clock and the connections open on it. Everything runs under one mutex; the
// interface events a call causes reach the subscribers after the mutex is released, so that a
// subscriber may call the keypad again.
struct InProcessKeypad::Core final : sim::LinkListener {
    explicit Core(const Options& options)
        : link(sim::DeviceModel(options.identity, FactoryState(options)),
               {sim::TimingModel::Instant, kOrigin, options.restartDelay}, timers, *this) {}

    // Runs `action` under the mutex and then tells the subscribers what changed on the bus. What
    // it returns is copied while the mutex is held.
    template <typename Action>
    auto Locked(Action&& action) {
        struct EventsAfterwards {
            Core& core;
            ~EventsAfterwards() { core.DeliverEvents(); }
        } afterwards{*this};
        std::lock_guard lock(mutex);
        return action();
    }

    void DeliverEvents() {
        std::vector<std::string> events;
        std::vector<EventCallback> callbacks;
        {
            std::lock_guard lock(mutex);
            events.swap(pendingEvents);
            callbacks = subscribers;
        }
        for (const std::string& event : events) {
            for (const EventCallback& callback : callbacks) callback(event);
        }
    }

    // Moves the clock to `time` (never back) and runs what the keypad has due by then.
    void RunUntil(sim::TimePoint time) {
        now = std::max(now, time);
        timers.RunDue(now);
    }

    // The clock's next stop on the way to `deadline`: the keypad's next event, or the deadline.
    sim::TimePoint NextStop(sim::TimePoint deadline) const {
        const std::optional<sim::TimePoint> due = timers.NextDue();
        return due && *due < deadline ? *due : deadline;
    }

    bool Write(uint64_t connection, const uint8_t* report, size_t* written) {
        OpenInterface& open = connections.at(connection);
        if (open.gone) {
            errno = ENODEV;
            return false;
        }
        if (written) *written = kHidReportSize;
        // Only the vendor interface carries commands, in reports with id 0; the others take
        // reports and ignore them.
        if (open.record.usagePage != sim::kVendorUsagePage || report[0] != 0) return true;
        sim::Packet request;
        std::copy(report + 1, report + kHidReportSize, request.begin());
        ++requestsReceived;
        if (!link.ReceiveRequest(connection, request, now)) open.gone = true;
        RunUntil(now);
        return true;
    }

    // Waits on the simulated clock for the connection's next report.
    bool Read(uint64_t connection, uint8_t* report, int timeoutMs, size_t* read) {
        OpenInterface& open = connections.at(connection);
        const sim::TimePoint deadline = now + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (!open.replies.empty()) {
                std::copy(open.replies.front().begin(), open.replies.front().end(), report);
                open.replies.pop_front();
                if (read) *read = kHidReportSize;
                return true;
            }
            if (open.gone || now >= deadline) {
                errno = open.gone ? ENODEV : ETIMEDOUT;
                return false;
            }
            RunUntil(NextStop(deadline));
        }
    }

    // sim::LinkListener; called under the mutex.
    void SendReport(uint64_t connection, const std::vector<uint8_t>& report) override {
        const auto found = connections.find(connection);
        if (found != connections.end() && !found->second.gone) {
            found->second.replies.push_back(report);
        }
    }
    void InterfaceEvent(const std::string& event) override { pendingEvents.push_back(event); }
    void KeypadLeft() override {
        for (auto& [id, open] : connections) open.gone = true;
    }
    void StateChanged() override {}

    std::mutex mutex;
    sim::TimerQueue timers;
    sim::KeypadLink link;
    sim::TimePoint now = kOrigin;
    std::map<uint64_t, OpenInterface> connections;
    uint64_t nextConnection = 1;
    uint64_t requestsReceived = 0;
    std::vector<std::string> pendingEvents;
    std::vector<EventCallback> subscribers;
};

namespace {

using Core = InProcessKeypad::Core;

class InProcessConnection final : public HidConnection {
  public:
    InProcessConnection(std::shared_ptr<Core> core, uint64_t id)
        : m_pCore(std::move(core)), m_nId(id) {}
    ~InProcessConnection() override {
        m_pCore->Locked([&] {
            m_pCore->link.ConnectionClosed(m_nId);
            m_pCore->connections.erase(m_nId);
        });
    }

    bool Write(const uint8_t* report, int, size_t* written) override {
        return m_pCore->Locked([&] { return m_pCore->Write(m_nId, report, written); });
    }
    bool Read(uint8_t* report, int timeoutMs, size_t* read) override {
        return m_pCore->Locked([&] { return m_pCore->Read(m_nId, report, timeoutMs, read); });
    }

  private:
    std::shared_ptr<Core> m_pCore;
    uint64_t m_nId;
};

class InProcessTransport final : public HidTransport {
  public:
    explicit InProcessTransport(std::shared_ptr<Core> core) : m_pCore(std::move(core)) {}

    std::vector<HidInterfaceInfo> Enumerate() override {
        return m_pCore->Locked([&] {
            std::vector<HidInterfaceInfo> interfaces;
            for (const auto& r : m_pCore->link.PresentInterfaces()) {
                interfaces.push_back(
                    {r.path, r.vendorId, r.productId, r.usagePage, r.usage, r.interfaceNumber});
            }
            return interfaces;
        });
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        return m_pCore->Locked([&]() -> std::unique_ptr<HidConnection> {
            for (const auto& record : m_pCore->link.PresentInterfaces()) {
                if (record.path != path) continue;
                const uint64_t id = m_pCore->nextConnection++;
                m_pCore->connections.emplace(id, OpenInterface{record, {}, false});
                return std::make_unique<InProcessConnection>(m_pCore, id);
            }
            errno = ENODEV;
            return nullptr;
        });
    }

    std::string ExchangeLockName() const override { return kExchangeLockName; }

  private:
    std::shared_ptr<Core> m_pCore;
};

class SimulatedArrivals final : public program::DeviceArrivals {
  public:
    explicit SimulatedArrivals(Core& core) : m_Core(core) {}

    bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) override {
        const sim::TimePoint deadline = m_Core.Locked([&] { return m_Core.now + timeout; });
        // `ready` talks to the keypad, so it is asked without the mutex held.
        while (!ready()) {
            const bool waited = m_Core.Locked([&] {
                if (m_Core.now >= deadline) return false;
                m_Core.RunUntil(m_Core.NextStop(deadline));
                return true;
            });
            if (!waited) return false;
        }
        return true;
    }

  private:
    Core& m_Core;
};

}  // namespace

InProcessKeypad::InProcessKeypad() : InProcessKeypad(Options{}) {}

InProcessKeypad::InProcessKeypad(Options options)
    : m_pCore(std::make_shared<Core>(options)),
      m_pArrivals(std::make_unique<SimulatedArrivals>(*m_pCore)),
      m_pPreviousTransport(CurrentHidTransport()) {
    if (options.plugged) Plug();
    InstallHidTransport(std::make_shared<InProcessTransport>(m_pCore));
    SetProtocolPauseHook([core = m_pCore](unsigned milliseconds) {
        core->Locked([&] { core->RunUntil(core->now + std::chrono::milliseconds(milliseconds)); });
    });
}

InProcessKeypad::~InProcessKeypad() {
    SetProtocolPauseHook({});
    InstallHidTransport(m_pPreviousTransport);
}

void InProcessKeypad::Plug() {
    m_pCore->Locked([&] { m_pCore->link.Plug(); });
}

void InProcessKeypad::Unplug() {
    m_pCore->Locked([&] { m_pCore->link.Unplug(); });
}

void InProcessKeypad::ApplyFault(const sim::FaultRule& rule) {
    m_pCore->Locked([&] { m_pCore->link.ApplyFault(rule); });
}

void InProcessKeypad::ApplyFault(std::string_view rule) {
    const sim::FaultParseResult parsed = sim::ParseFaultRule(rule);
    ASSERT_TRUE(parsed.rule) << rule << ": " << parsed.error;
    ApplyFault(*parsed.rule);
}

void InProcessKeypad::Subscribe(EventCallback callback) {
    m_pCore->Locked([&] { m_pCore->subscribers.push_back(std::move(callback)); });
}

sim::PersistentState InProcessKeypad::State() const {
    return m_pCore->Locked([&] { return m_pCore->link.Model().State(); });
}

sim::KeypadMode InProcessKeypad::Mode() const {
    return m_pCore->Locked([&] { return m_pCore->link.Model().Mode(); });
}

bool InProcessKeypad::OnBus() const {
    return m_pCore->Locked([&] { return !m_pCore->link.PresentInterfaces().empty(); });
}

uint64_t InProcessKeypad::RequestsReceived() const {
    return m_pCore->Locked([&] { return m_pCore->requestsReceived; });
}

sim::TimePoint InProcessKeypad::Now() const {
    return m_pCore->Locked([&] { return m_pCore->now; });
}

void InProcessKeypad::Advance(std::chrono::milliseconds duration) {
    m_pCore->Locked([&] { m_pCore->RunUntil(m_pCore->now + duration); });
}

program::DeviceArrivals& InProcessKeypad::Arrivals() {
    return *m_pArrivals;
}

}  // namespace varnel::testing
