// The keypad as the host sees it across the USB link: whether it is on the bus, when requests
// reach it and when its reports come back, and the faults injected on the way. Time comes in
// from the caller and everything later is put on a timer queue, so this runs without sockets.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "device_model.h"
#include "faults.h"
#include "report_schedule.h"
#include "status_report.h"
#include "timer_queue.h"

namespace varnel::sim {

// What the link asks of the connections on the other side.
class LinkListener {
  public:
    virtual ~LinkListener() = default;
    // A 65-byte report for the connection whose request it answers.
    virtual void SendReport(uint64_t connection, const std::vector<uint8_t>& report) = 0;
    // "arrival PATH" or "removal PATH", for every subscriber.
    virtual void InterfaceEvent(const std::string& event) = 0;
    // The keypad left the bus: connections that opened one of its interfaces must close.
    virtual void KeypadLeft() = 0;
    // The keypad's persistent state changed.
    virtual void StateChanged() = 0;
};

class KeypadLink {
  public:
    struct Settings {
        TimingModel timing = TimingModel::Instant;
        TimePoint origin;  // start of the usb-fs frame clock
        std::chrono::milliseconds restartDelay{200};
    };

    KeypadLink(DeviceModel model, Settings settings, TimerQueue& timers, LinkListener& listener);

    const DeviceModel& Model() const { return m_Model; }
    // The interfaces on the bus now; empty while unplugged or restarting.
    const std::vector<sockproto::InterfaceRecord>& PresentInterfaces() const {
        return m_PresentInterfaces;
    }
    bool Plugged() const { return m_bPlugged; }
    SimulatorStatus Status() const;

    void Plug();
    void Unplug();
    void ApplyFault(const FaultRule& rule);

    // Requests one connection may have waiting for the keypad. A host writes one report and
    // waits for its reply, so only a client that floods the keypad comes near it.
    static constexpr size_t kMaxWaitingRequests = 64;

    // A request report (without its report id) that arrived on the vendor interface. False, with
    // nothing queued, when the connection has kMaxWaitingRequests waiting already: the caller
    // cuts it off.
    bool ReceiveRequest(uint64_t connection, const Packet& request, TimePoint arrival);
    // The connection has gone: the requests it left waiting never reach the keypad and take no
    // frames from anyone else. (Its replies on the way find nobody to go to.)
    void ConnectionClosed(uint64_t connection);

  private:
    struct WaitingRequest {
        uint64_t connection;
        Packet request;
        TimePoint arrival;
    };

    void ScheduleNextDelivery();
    void DeliverWaiting(TimePoint frame);
    void Deliver(uint64_t connection, const Packet& request, TimePoint delivery);
    void SendAt(TimePoint when, uint64_t connection, const Packet& packet);
    void Arrive();
    void Leave();
    void EndBusSession();

    DeviceModel m_Model;
    Settings m_Settings;
    ReportSchedule m_Schedule;
    FaultSet m_Faults;
    TimerQueue& m_Timers;
    LinkListener& m_Listener;
    std::vector<sockproto::InterfaceRecord> m_PresentInterfaces;
    bool m_bPlugged = false;
    // Set from the moment the keypad takes a restart request until it has left the bus; the
    // requests that arrive meanwhile are lost, as the keypad no longer reads them.
    bool m_bLeaving = false;
    // Changes whenever the keypad leaves the bus or is unplugged, so work queued for the keypad
    // that was there before (requests in flight, a pending re-arrival) is dropped.
    uint64_t m_nBusSession = 0;
    // Requests on their way to the keypad in the order they arrived. Only the first has its
    // delivery on the timer queue; the next one's frame is reckoned when it comes first, so
    // requests dropped meanwhile leave no frames taken behind them.
    std::deque<WaitingRequest> m_Waiting;
    bool m_bDeliveryScheduled = false;
};

}  // namespace varnel::sim
