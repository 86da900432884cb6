/*
 * The simulator's server, run on one thread: it accepts clients on the listening socket, decodes
 * their frames, passes vendor-interface reports to the keypad link and sends back what the link
 * puts on the timer queue. Each pass of Run fires the due timers, removes connections marked
 * closing, then waits in ppoll for socket activity, the stop eventfd or the next timer. Impl is
 * the link's listener, so replies, interface events and the keypad's departure come back through
 * it to the connections map. When a state path is set, state changes go through a debouncer to a
 * background saver, and Run submits a last save on exit.
 */
#include "sim_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "client_connection.h"
#include "control_verbs.h"
#include "keypad_link.h"
#include "listen_socket.h"
#include "save_debouncer.h"
#include "state_saver.h"
#include "timer_queue.h"

namespace varnel::sim {

namespace {

using sockproto::MessageType;

// The last few microseconds before a timer are spent spinning: waking from ppoll overshoots by
// tens of microseconds even with a 1 ns timer slack, and usb-fs reports should leave on time.
constexpr std::chrono::microseconds kSpinBeforeTimer{30};

// Splits the duration into whole seconds and the nanoseconds left over, as ppoll's timespec wants
// them; 1.5 s becomes {1, 500000000}.
timespec ToPollTimeout(std::chrono::nanoseconds duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
}

}  // namespace

// The link is built from options.timing and holds a reference to timers, which works only because
// options and timers are declared before link and so are initialized first.
struct SimServer::Impl final : LinkListener {
    Impl(ServerOptions serverOptions, DeviceModel model)
        : options(std::move(serverOptions)),
          link(std::move(model), {options.timing, SteadyClock::now(), options.restartDelay}, timers,
               *this) {
        // Faults from the options are in place before the keypad is plugged, so they already apply
        // to its first requests.
        for (const FaultRule& fault : options.faults) link.ApplyFault(fault);
        if (options.statePath) {
            saver.emplace(*options.statePath);
            // Saver and debouncer exist only with a state path; StateChanged and Run check for
            // them before use.
            saveDebouncer.emplace(timers, [this] { saver->Submit(link.Model().State()); });
        }
        // No client can be connected yet, so the arrival events of this first plug reach no
        // subscriber.
        if (options.startPlugged) link.Plug();
    }

    // LinkListener
    void SendReport(uint64_t connection, const std::vector<uint8_t>& report) override {
        // The link may still have replies on the timer queue for a connection that has since
        // closed or is closing; those are dropped here.
        const auto found = connections.find(connection);
        if (found == connections.end() || found->second->closing) return;
        found->second->Send(
            sockproto::EncodeFrame(MessageType::Report, report.data(), report.size()));
    }
    void InterfaceEvent(const std::string& event) override {
        // Encoded once, then the same frame is queued on every subscribed connection.
        const auto frame = sockproto::EncodeFrame(MessageType::Event, event);
        for (auto& [id, connection] : connections) {
            if (connection->subscribed) connection->Send(frame);
        }
    }
    void KeypadLeft() override {
        for (auto& [id, connection] : connections) {
            // Only marked here: CloseFinished, which runs after the timers, flushes and erases
            // them, so a reply queued before the departure still goes out.
            if (connection->openInterface) connection->closing = true;
        }
    }
    void StateChanged() override {
        // Only the time of the change is passed on; the save itself runs from the debouncer's
        // callback.
        if (saveDebouncer) saveDebouncer->Changed(SteadyClock::now());
    }

    void Accept() {
        for (;;) {
            // Accepts until accept4 fails, so a single POLLIN takes in the whole backlog; the
            // sockets are non-blocking as ClientConnection requires.
            const int fd = ::accept4(listener.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;  // EAGAIN once the backlog is empty; other errors are transient
            // Ids count up from 1 and are never reused, so a late reply the link sends for a
            // closed connection cannot reach a newer one.
            const uint64_t id = nextConnectionId++;
            connections.emplace(id, std::make_unique<ClientConnection>(fd, id));
        }
    }

    void Serve(ClientConnection& connection) {
        // After a failed read the loop does not run, so frames already decoded from that
        // connection are not handled.
        if (!connection.ReadAvailable()) connection.closing = true;
        while (!connection.closing) {
            auto frame = connection.NextFrame();
            if (!frame) break;
            HandleFrame(connection, *frame);
        }
    }

    void HandleFrame(ClientConnection& connection, const sockproto::Frame& frame) {
        switch (frame.type) {
            case MessageType::Enumerate:
                connection.Send(sockproto::EncodeInterfaces(link.PresentInterfaces()));
                break;
            case MessageType::Open: {
                const std::string path(frame.payload.begin(), frame.payload.end());
                // A new Open replaces the previous one; a path not on the bus now leaves it unset
                // and the reply byte is 0.
                connection.openInterface.reset();
                for (const auto& interface : link.PresentInterfaces()) {
                    if (interface.path == path) connection.openInterface = interface;
                }
                const uint8_t opened = connection.openInterface ? 1 : 0;
                connection.Send(sockproto::EncodeFrame(MessageType::Opened, &opened, 1));
                break;
            }
            case MessageType::Report:
                HandleReport(connection, frame.payload);
                break;
            case MessageType::Subscribe:
                connection.subscribed = true;
                break;
            case MessageType::Control: {
                const ControlReply reply =
                    RunControlLine(std::string(frame.payload.begin(), frame.payload.end()), link);
                // The reply payload is one status byte, 0 for success and 1 for failure, followed
                // by the text.
                std::vector<uint8_t> payload{static_cast<uint8_t>(reply.ok ? 0 : 1)};
                payload.insert(payload.end(), reply.text.begin(), reply.text.end());
                connection.Send(sockproto::EncodeFrame(MessageType::ControlReply, payload.data(),
                                                       payload.size()));
                // The reply is only queued here; Run flushes every connection once the loop ends.
                if (reply.stop) stopping = true;
                break;
            }
            default:
                break;  // unknown frame types are ignored, as newer clients may send them
        }
    }

    void HandleReport(ClientConnection& connection, const std::vector<uint8_t>& report) {
        // Only the vendor interface carries commands, and only in whole reports with id 0.
        if (!connection.openInterface || connection.openInterface->usagePage != kVendorUsagePage ||
            report.size() != sockproto::kReportSize || report[0] != 0) {
            return;
        }
        Packet request;
        // The report id is dropped: the bytes after it become the request, the reverse of what
        // HidReport does on the way back.
        std::copy(report.begin() + 1, report.end(), request.begin());
        // A client that floods the keypad is cut off, and what it left waiting with it.
        if (!link.ReceiveRequest(connection.Id(), request, SteadyClock::now())) {
            connection.closing = true;
        }
    }

    void CloseFinished() {
        for (auto it = connections.begin(); it != connections.end();) {
            if (it->second->closing) {
                // Flush is tried once and its result ignored; then the link drops the requests
                // still waiting, and the erase destroys the connection, which closes its socket.
                it->second->Flush();  // the reply that preceded a removal still gets out
                link.ConnectionClosed(it->first);
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Waits for socket activity or the next timer, whichever comes first.
    void Wait(int stopFd) {
        // The stop eventfd is fds[0] and the listener fds[1]; connections follow in map order, and
        // polled keeps that order, so fds[i + 2] belongs to polled[i].
        std::vector<pollfd> fds{{stopFd, POLLIN, 0}, {listener.Fd(), POLLIN, 0}};
        std::vector<ClientConnection*> polled;
        for (auto& [id, connection] : connections) {
            // POLLOUT is asked for only while output is queued, since a writable socket would
            // otherwise wake ppoll at once on every pass.
            const short events = POLLIN | (connection->HasUnsentOutput() ? POLLOUT : 0);
            fds.push_back({connection->Fd(), events, 0});
            polled.push_back(connection.get());
        }
        const std::optional<TimePoint> due = timers.NextDue();
        timespec timeout{};
        const timespec* wait = nullptr;
        bool spinAfterwards = false;
        if (due) {
            const auto left = *due - SteadyClock::now();
            // A timer due in 1 ms makes ppoll wait 970 µs; RunDue then finds it not yet due, and
            // the next Wait, with at most 30 µs left, polls with a zero timeout and spins. A timer
            // already overdue also polls with a zero timeout.
            spinAfterwards = left <= kSpinBeforeTimer;
            timeout = ToPollTimeout(spinAfterwards ? std::chrono::nanoseconds(0)
                                                   : left - kSpinBeforeTimer);
            wait = &timeout;
        }
        const int ready = ::ppoll(fds.data(), fds.size(), wait, nullptr);
        // The spin runs only when nothing woke ppoll; with socket activity the timer waits for
        // that work to be done.
        if (ready == 0 && spinAfterwards) {
            while (SteadyClock::now() < *due) {
            }
        }
        // A ppoll error such as EINTR returns to the loop, which simply tries again.
        if (ready <= 0) return;
        if (fds[0].revents & POLLIN) {
            uint64_t count = 0;
            if (::read(stopFd, &count, sizeof count) < 0) {
                // the flag is set either way; reading only drains the counter
            }
            stopping = true;
        }
        if (fds[1].revents & POLLIN) Accept();
        for (size_t i = 0; i < polled.size(); ++i) {
            const short revents = fds[i + 2].revents;
            // Queued output is written before input is read; POLLHUP and POLLERR also go to Serve,
            // whose failing read marks the connection closing.
            if (revents & POLLOUT && !polled[i]->Flush()) polled[i]->closing = true;
            if (revents & (POLLIN | POLLHUP | POLLERR)) Serve(*polled[i]);
        }
    }

    ServerOptions options;
    TimerQueue timers;
    KeypadLink link;
    std::optional<BackgroundStateSaver> saver;
    std::optional<SaveDebouncer> saveDebouncer;
    ListenSocket listener;
    std::map<uint64_t, std::unique_ptr<ClientConnection>> connections;
    uint64_t nextConnectionId = 1;
    bool stopping = false;
};

SimServer::SimServer(ServerOptions options, DeviceModel model)
    : m_Impl(std::make_unique<Impl>(std::move(options), std::move(model))),
      m_StopFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SimServer::~SimServer() {
    ::close(m_StopFd);
}

// Wait polls the listener's descriptor, so Listen comes before Run.
bool SimServer::Listen(std::string& error) {
    return m_Impl->listener.Open(m_Impl->options.socketPath, error);
}

bool SimServer::Run() {
    // Timers of the usb-fs frame clock need wake-ups close to the nanosecond deadlines.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    Impl& impl = *m_Impl;
    while (!impl.stopping) {
        impl.timers.RunDue(SteadyClock::now());
        // Timers may have marked connections closing, as KeypadLeft does, so they are removed
        // before the next wait.
        impl.CloseFinished();
        if (impl.stopping) break;
        impl.Wait(m_StopFd);
        impl.CloseFinished();
    }
    // A single non-blocking write attempt per connection; whatever the socket does not take is
    // lost.
    for (auto& [id, connection] : impl.connections) connection->Flush();
    if (!impl.saver) return true;
    // The file is written on every exit, so it exists even when nothing changed.
    impl.saver->Submit(impl.link.Model().State());
    std::string error;
    // The result tells whether the final save reached the file; the error text is not passed on.
    return impl.saver->Flush(error);
}

void SimServer::RequestStop() {
    // Adding 1 to the eventfd wakes the ppoll in Wait, which drains the counter and sets stopping.
    const uint64_t one = 1;
    if (::write(m_StopFd, &one, sizeof one) < 0) {
        // the counter can only be full after 2^64 - 1 requests; nothing to do
    }
}

}  // namespace varnel::sim
