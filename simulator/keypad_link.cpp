#include "keypad_link.h"

#include <algorithm>

namespace varnel::sim {

namespace {

std::vector<uint8_t> HidReport(const Packet& packet) {
    std::vector<uint8_t> report(sockproto::kReportSize);
    report[0] = 0;  // the keypad has no numbered reports
    std::copy(packet.begin(), packet.end(), report.begin() + 1);
    return report;
}

}  // namespace

KeypadLink::KeypadLink(DeviceModel model, Settings settings, TimerQueue& timers,
                       LinkListener& listener)
    : m_Model(std::move(model)),
      m_Settings(settings),
      m_Schedule(settings.timing, settings.origin),
      m_Timers(timers),
      m_Listener(listener) {}

SimulatorStatus KeypadLink::Status() const {
    return {&m_Model, m_bPlugged, !m_PresentInterfaces.empty(), m_Settings.timing,
            m_Faults.Describe()};
}

void KeypadLink::Plug() {
    if (m_bPlugged) return;
    m_bPlugged = true;
    Arrive();
}

void KeypadLink::Unplug() {
    if (!m_bPlugged) return;
    m_bPlugged = false;
    if (!m_PresentInterfaces.empty()) {
        Leave();
    } else {
        EndBusSession();  // in the middle of a restart: it must not come back
    }
}

void KeypadLink::ApplyFault(const FaultRule& rule) {
    m_Faults.Apply(rule);
}

bool KeypadLink::ReceiveRequest(uint64_t connection, const Packet& request, TimePoint arrival) {
    if (m_PresentInterfaces.empty() || m_bLeaving) return true;  // lost, as on the bus
    const auto waiting = std::count_if(m_Waiting.begin(), m_Waiting.end(),
                                       [&](const auto& w) { return w.connection == connection; });
    if (static_cast<size_t>(waiting) >= kMaxWaitingRequests) return false;
    m_Waiting.push_back({connection, request, arrival});
    if (!m_bDeliveryScheduled) ScheduleNextDelivery();
    return true;
}

void KeypadLink::ConnectionClosed(uint64_t connection) {
    std::erase_if(m_Waiting, [&](const WaitingRequest& w) { return w.connection == connection; });
}

void KeypadLink::ScheduleNextDelivery() {
    m_bDeliveryScheduled = !m_Waiting.empty();
    if (m_Waiting.empty()) return;
    const TimePoint frame = m_Schedule.DeliverRequest(m_Waiting.front().arrival);
    m_Timers.At(frame, [this, frame, session = m_nBusSession] {
        if (session == m_nBusSession) DeliverWaiting(frame);
    });
}

void KeypadLink::DeliverWaiting(TimePoint frame) {
    // The request this frame was reckoned for may have gone with its connection: one that was
    // waiting already takes the frame, one that came later waits for a frame of its own.
    if (m_Waiting.empty() || m_Waiting.front().arrival > frame) {
        ScheduleNextDelivery();
        return;
    }
    const WaitingRequest next = m_Waiting.front();
    m_Waiting.pop_front();
    if (!m_bLeaving) Deliver(next.connection, next.request, frame);
    // Deliver may have ended the bus session, which scheduled nothing and emptied the queue.
    ScheduleNextDelivery();
}

void KeypadLink::Deliver(uint64_t connection, const Packet& request, TimePoint delivery) {
    const RequestFate fate = m_Faults.OnRequest(m_Model.ProgramsApplicationFlash(request));
    const uint64_t revision = m_Model.Revision();
    const CellHealth cells = fate.badFlashCell ? CellHealth::Bad : CellHealth::Good;
    const CommandResult result =
        fate.carryOut ? m_Model.Handle(request, cells) : CommandResult{RefusedReply(request)};
    if (m_Model.Revision() != revision) m_Listener.StateChanged();
    if (fate.unplugWithoutReply) {
        Unplug();
        return;
    }

    const ReplyFate replyFate = m_Faults.OnReply();
    if (replyFate.staleFirst) {
        SendAt(m_Schedule.SendReport(delivery, replyFate.delay), connection,
               StaleReply(request[0]));
    }
    // A swallowed reply still takes its place in time, so a restart leaves the bus when the
    // reply would have been sent.
    const TimePoint replyAt = m_Schedule.SendReport(delivery, replyFate.delay, result.busy);
    if (!replyFate.drop) SendAt(replyAt, connection, result.reply);
    if (result.restartInto) {
        m_bLeaving = true;
        const uint64_t session = m_nBusSession;
        m_Timers.At(replyAt, [this, session, replyAt] {
            if (session != m_nBusSession) return;
            Leave();
            const uint64_t restarted = m_nBusSession;
            m_Timers.At(replyAt + m_Settings.restartDelay, [this, restarted] {
                if (restarted == m_nBusSession && m_bPlugged) Arrive();
            });
        });
    }
}

void KeypadLink::SendAt(TimePoint when, uint64_t connection, const Packet& packet) {
    // A report still queued when the keypad leaves the bus (one held back by an erase) leaves
    // with it.
    m_Timers.At(when, [this, connection, session = m_nBusSession, report = HidReport(packet)] {
        if (session == m_nBusSession) m_Listener.SendReport(connection, report);
    });
}

void KeypadLink::Arrive() {
    // A keypad coming onto the bus starts with empty endpoints.
    m_Schedule = ReportSchedule(m_Settings.timing, m_Settings.origin);
    m_PresentInterfaces = m_Model.Interfaces();
    for (const auto& interface : m_PresentInterfaces) {
        m_Listener.InterfaceEvent("arrival " + interface.path);
    }
}

void KeypadLink::Leave() {
    // Reads on open handles fail first, as they do when a HID device goes away; then the
    // removal notifications follow.
    const std::vector<sockproto::InterfaceRecord> leaving = std::move(m_PresentInterfaces);
    m_PresentInterfaces.clear();
    EndBusSession();
    m_bLeaving = false;
    m_Listener.KeypadLeft();
    for (const auto& interface : leaving) m_Listener.InterfaceEvent("removal " + interface.path);
}

// Requests on their way to the keypad that was there are lost with it.
void KeypadLink::EndBusSession() {
    ++m_nBusSession;
    m_Waiting.clear();
    m_bDeliveryScheduled = false;
}

}  // namespace varnel::sim
