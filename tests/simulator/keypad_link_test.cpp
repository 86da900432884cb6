/*
 * Drives a KeypadLink by hand: each request enters through ReceiveRequest with a time stamp, and
 * TimerQueue::RunDue up to that time lets the link deliver whatever replies and plug events are
 * due, so every test controls the clock to the microsecond. Replies reach a listener as 65-byte
 * reports whose first byte is zero; the fixture records them with their connection, plus interface
 * events and state-change counts. Start must run before any Send, since the link is empty until it
 * builds the model with the chosen timing, fault rules and mode. The tests cover routing, fault
 * rules, restarts, erases, unplugging and flooding.
 */
#include "keypad_link.h"

#include <gtest/gtest.h>

#include <optional>

#include "request_builders.h"

namespace varnel::sim {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// All test times are offsets from this point; kRestartDelay is how long a restarted keypad stays
// away, and the restart test sees the arrivals exactly at leaving time plus this delay, not a
// microsecond earlier.
const TimePoint kOrigin = TimePoint(std::chrono::seconds(1000));
constexpr milliseconds kRestartDelay{200};

using namespace testing_requests;

struct SentReport {
    uint64_t connection;
    Packet packet;
};

struct RecordingListener : LinkListener {
    // Checks the report's shape, drops its leading zero byte and keeps the remaining 64 bytes as a
    // Packet tagged with the connection it went to.
    void SendReport(uint64_t connection, const std::vector<uint8_t>& report) override {
        EXPECT_EQ(report.size(), 65u);
        EXPECT_EQ(report[0], 0);
        SentReport sent{connection, {}};
        std::copy(report.begin() + 1, report.end(), sent.packet.begin());
        reports.push_back(sent);
    }
    void InterfaceEvent(const std::string& event) override { events.push_back(event); }
    // "left" is stored in the same list as the interface events, so tests can check it comes
    // before the removals.
    void KeypadLeft() override { events.push_back("left"); }
    void StateChanged() override { ++stateChanges; }

    std::vector<SentReport> reports;
    std::vector<std::string> events;
    int stateChanges = 0;
};

class KeypadLinkTest : public testing::Test {
  protected:
    // Each string must be a valid fault rule, since the parsed rule is used without checking;
    // events from the first Plug are cleared so tests see only later ones.
    void Start(TimingModel timing, std::initializer_list<const char*> faults = {},
               KeypadMode mode = KeypadMode::Application) {
        PersistentState state;
        state.mode = mode;
        link.emplace(DeviceModel(kDefaultApplicationIdentity, std::move(state)),
                     KeypadLink::Settings{timing, kOrigin, kRestartDelay}, timers, listener);
        for (const char* fault : faults) link->ApplyFault(*ParseFaultRule(fault).rule);
        link->Plug();
        listener.events.clear();
    }
    // Sends a request at `at` and runs everything due by then.
    void Send(const Packet& request, microseconds at, uint64_t connection = 1) {
        link->ReceiveRequest(connection, request, kOrigin + at);
        RunUntil(at);
    }
    // `at` is an offset from kOrigin, like every time in these tests.
    void RunUntil(microseconds at) { timers.RunDue(kOrigin + at); }
    // Drains what was sent so far, dropping the connection ids, so the next call returns only
    // newer replies.
    std::vector<Packet> TakeReplies() {
        std::vector<Packet> packets;
        for (const SentReport& sent : listener.reports) packets.push_back(sent.packet);
        listener.reports.clear();
        return packets;
    }
    // Builds "<kind> <path>" for each interface the model has at the time of the call, so the
    // result depends on the mode the model is in then.
    std::vector<std::string> Events(const char* kind) {
        std::vector<std::string> events;
        for (const auto& interface : link->Model().Interfaces()) {
            events.push_back(std::string(kind) + " " + interface.path);
        }
        return events;
    }

    TimerQueue timers;
    RecordingListener listener;
    // Empty until Start, which builds it with each test's own settings.
    std::optional<KeypadLink> link;
};

// Requests from connections 7 and 9 are answered to 7 and 9 respectively, in the order sent.
TEST_F(KeypadLinkTest, RepliesGoToTheConnectionThatAsked) {
    Start(TimingModel::Instant);
    Send(Bytes({0xF0}), microseconds(10), 7);
    Send(Bytes({0x10}), microseconds(20), 9);
    ASSERT_EQ(listener.reports.size(), 2u);
    EXPECT_EQ(listener.reports[0].connection, 7u);
    EXPECT_EQ(listener.reports[0].packet, Bytes({0xF0, 1, 0, 3}));
    EXPECT_EQ(listener.reports[1].connection, 9u);
    EXPECT_EQ(listener.reports[1].packet, Bytes({0x10, 1}));
}

// The first reply is lost, yet the second request's reply carries back 4, the value the first one
// left.
TEST_F(KeypadLinkTest, DroppedReplyStillCarriesOutTheRequest) {
    Start(TimingModel::Instant, {"drop:1"});
    Send(Bytes({0x09, 4}), microseconds(0));
    EXPECT_TRUE(TakeReplies().empty());
    Send(Bytes({0x09, 0xFF}), microseconds(10));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0x09, 4})});
}

TEST_F(KeypadLinkTest, StaleReportComesBeforeTheRealReply) {
    Start(TimingModel::Instant, {"stale:1"});
    Send(Bytes({0xF0}), microseconds(0));
    const std::vector<Packet> replies = TakeReplies();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], StaleReply(0xF0));
    EXPECT_EQ(replies[1], Bytes({0xF0, 1, 0, 3}));
}

// The refused first request leaves the step at 0, so the second one's reply reads back 0 and no
// state change is reported.
TEST_F(KeypadLinkTest, RefusedRequestIsNotCarriedOut) {
    Start(TimingModel::Instant, {"status0:1"});
    Send(Bytes({0x09, 4}), microseconds(0));
    Send(Bytes({0x09, 0xFF}), microseconds(10));
    EXPECT_EQ(TakeReplies(), (std::vector<Packet>{Bytes({0x09, 0}), Bytes({0x09, 0})}));
    EXPECT_EQ(link->Model().State().step, 0);
    EXPECT_EQ(listener.stateChanges, 0);
}

// The first reply is held for 5 ms; the second, ready at 100 µs, waits behind it, and both leave
// by 5000 µs in request order.
TEST_F(KeypadLinkTest, DelayedReplyLeavesLaterAndKeepsItsPlaceInLine) {
    Start(TimingModel::Instant, {"delay:5:1"});
    Send(Bytes({0xF0}), microseconds(0));
    Send(Bytes({0x10}), microseconds(100));
    EXPECT_TRUE(TakeReplies().empty());
    RunUntil(microseconds(5000));
    EXPECT_EQ(TakeReplies(), (std::vector<Packet>{Bytes({0xF0, 1, 0, 3}), Bytes({0x10, 1})}));
}

// The second request is carried out but never answered; the keypad then leaves, reporting "left"
// before one removal per interface.
TEST_F(KeypadLinkTest, UnplugAfterLeavesTheNthRequestUnanswered) {
    Start(TimingModel::Instant, {"unplug-after:2"});
    Send(Bytes({0x10}), microseconds(0));
    Send(Bytes({0x09, 3}), microseconds(10));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0x10, 1})});
    EXPECT_FALSE(link->Plugged());
    EXPECT_TRUE(link->PresentInterfaces().empty());
    std::vector<std::string> expected{"left"};
    for (const std::string& event : Events("removal")) expected.push_back(event);
    EXPECT_EQ(listener.events, expected);

    Send(Bytes({0x10}), microseconds(20));  // nobody is there to answer
    EXPECT_TRUE(TakeReplies().empty());
    EXPECT_EQ(link->Model().State().step, 3);  // it was carried out before the keypad went
}

// With full-speed timing the request sent at 300 µs is answered at 2000 µs, together with the
// keypad leaving; a request sent at 1500 µs meanwhile is lost.
TEST_F(KeypadLinkTest, UsbFullSpeedRestartRepliesThenLeavesThenComesBackAsBootLoader) {
    Start(TimingModel::UsbFullSpeed);
    Send(Bytes({0xF4, 0x01}), microseconds(300));
    Send(Bytes({0x10}), microseconds(1500));  // the keypad is already restarting: lost
    RunUntil(microseconds(1999));
    EXPECT_TRUE(TakeReplies().empty());
    EXPECT_TRUE(listener.events.empty());

    // The model has already switched to its boot loader here, so this is the list of arrivals
    // expected once the restart delay has passed.
    const std::vector<std::string> bootArrival = Events("arrival");  // the model already switched
    RunUntil(microseconds(2000));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0xF4, 1})});
    // Five events: "left" and then four removals, the last for the MI_03 interface.
    ASSERT_EQ(listener.events.size(), 5u);
    EXPECT_EQ(listener.events[0], "left");
    EXPECT_NE(listener.events[4].find("removal \\\\?\\HID#VID_1C6C&PID_C008&MI_03#"),
              std::string::npos);
    EXPECT_TRUE(link->PresentInterfaces().empty());
    listener.events.clear();

    RunUntil(microseconds(2000) + kRestartDelay - microseconds(1));
    EXPECT_TRUE(listener.events.empty());
    RunUntil(microseconds(2000) + kRestartDelay);
    EXPECT_EQ(listener.events, bootArrival);
    ASSERT_EQ(link->PresentInterfaces().size(), 1u);
    EXPECT_EQ(link->PresentInterfaces()[0].vendorId, 0x060B);
}

// Unplugging while the keypad is away cancels its scheduled return; plugging it back brings the
// boot-loader arrivals at once.
TEST_F(KeypadLinkTest, UnplugDuringARestartKeepsTheKeypadAway) {
    Start(TimingModel::Instant);
    Send(Bytes({0xF4, 0x01}), microseconds(0));
    link->Unplug();
    listener.events.clear();
    RunUntil(microseconds(0) + kRestartDelay * 2);
    EXPECT_TRUE(listener.events.empty());

    link->Plug();
    EXPECT_EQ(listener.events, Events("arrival"));
    EXPECT_EQ(link->Model().Mode(), KeypadMode::BootLoader);
}

// The erase is answered at 2000 µs, but a read sent at 2300 µs is held until the erase finishes
// and is answered only at 82000 µs.
TEST_F(KeypadLinkTest, UsbFullSpeedEraseAnswersAtOnceAndHoldsTheNextRequestUntilErased) {
    Start(TimingModel::UsbFullSpeed, {}, KeypadMode::BootLoader);
    Send(MakeErase(2, 0, 0x1000), microseconds(300));  // delivered at 1 ms, two pages
    RunUntil(microseconds(2000));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0xF1, 1})});
    Send(MakeRead(3, 0x1F000, 1), microseconds(2300));
    RunUntil(microseconds(81999));
    EXPECT_TRUE(TakeReplies().empty());
    RunUntil(microseconds(82000));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0xF3, 1, 0xFF})});
}

// Replugging abandons the erase in progress: the read is answered within 7000 µs and the erase's
// own reply never comes, even after 2 s.
TEST_F(KeypadLinkTest, KeypadRepluggedDuringAnEraseAnswersWithoutWaitingForIt) {
    Start(TimingModel::UsbFullSpeed, {}, KeypadMode::BootLoader);
    Send(MakeErase(2, 0, 0x10000), microseconds(300));
    RunUntil(microseconds(1000));  // the keypad took the erase and works on it
    link->Unplug();
    link->Plug();
    Send(MakeRead(3, 0x1F000, 1), microseconds(5300));
    RunUntil(microseconds(7000));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0xF3, 1, 0xFF})});
    RunUntil(microseconds(2'000'000));
    EXPECT_TRUE(TakeReplies().empty());  // the erase's reply left with the keypad
}

TEST_F(KeypadLinkTest, InstantEraseRepliesAtOnce) {
    Start(TimingModel::Instant, {}, KeypadMode::BootLoader);
    Send(MakeErase(2, 0, 0x10000), microseconds(300));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0xF1, 1})});
}

// The read is not counted, so the second application flash write is spoiled: its reply and flash
// byte 1 hold 0xB1 instead of 0xB0, while the writes on either side stay intact.
TEST_F(KeypadLinkTest, VerifyMismatchSpoilsTheNthApplicationFlashWrite) {
    Start(TimingModel::Instant, {"verify-mismatch:2"}, KeypadMode::BootLoader);
    Send(MakeRead(3, 0x1F000, 4), microseconds(0));  // not a write: not counted
    Send(MakeWrite(2, 0, {0xA0}), microseconds(10));
    Send(MakeWrite(2, 1, {0xB0}), microseconds(20));
    Send(MakeWrite(2, 2, {0xC0}), microseconds(30));
    const std::vector<Packet> replies = TakeReplies();
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[1], Bytes({0xF2, 1, 0xA0}));
    EXPECT_EQ(replies[2], Bytes({0xF2, 1, 0xB1}));
    EXPECT_EQ(replies[3], Bytes({0xF2, 1, 0xC0}));
    EXPECT_EQ(link->Model().State().applicationFlash.Bytes()[1], 0xB1);
}

// The erase and first write are answered; the second write is carried out unanswered, so flash
// reads 1 to 6 followed by the erased 0xFF, and the replugged keypad is in its boot loader.
TEST_F(KeypadLinkTest, KeypadUnpluggedWhileProgrammingComesBackInItsBootLoader) {
    Start(TimingModel::Instant, {"unplug-after:3"}, KeypadMode::BootLoader);
    Send(MakeErase(2, 0, 0x10000), microseconds(0));
    Send(MakeWrite(2, 0, {1, 2, 3}), microseconds(10));
    Send(MakeWrite(2, 3, {4, 5, 6}), microseconds(20));
    EXPECT_EQ(TakeReplies().size(), 2u);
    EXPECT_FALSE(link->Plugged());

    link->Plug();
    EXPECT_EQ(link->Model().Mode(), KeypadMode::BootLoader);
    ASSERT_EQ(link->PresentInterfaces().size(), 1u);
    EXPECT_EQ(link->PresentInterfaces()[0].vendorId, 0x060B);
    const auto flash = link->Model().State().applicationFlash.Bytes();
    EXPECT_EQ(std::vector<uint8_t>(flash.begin(), flash.begin() + 7),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0xFF}));
    // The update can run again from there.
    Send(MakeErase(2, 0, 0x10000), microseconds(30));
    EXPECT_EQ(TakeReplies(), std::vector<Packet>{Bytes({0xF1, 1})});
}

// Connection 1 fills the waiting queue to kMaxWaitingRequests and one more is refused; closing it
// discards its waiting requests, so connections 2 and 3 are answered in the first two frames and
// the step is never set.
TEST_F(KeypadLinkTest, AFloodingConnectionIsBoundedAndWhatItLeftWaitingTakesNoFrames) {
    Start(TimingModel::UsbFullSpeed);
    const TimePoint flooded = kOrigin + microseconds(100);
    for (size_t i = 0; i < KeypadLink::kMaxWaitingRequests; ++i)
        ASSERT_TRUE(link->ReceiveRequest(1, Bytes({0x09, 5}), flooded)) << i;
    EXPECT_FALSE(link->ReceiveRequest(1, Bytes({0x09, 5}), flooded)) << "one too many";
    ASSERT_TRUE(link->ReceiveRequest(2, Bytes({0xF0}), kOrigin + microseconds(150)));

    link->ConnectionClosed(1);
    Send(Bytes({0x10}), microseconds(300), 3);
    RunUntil(microseconds(3000));
    ASSERT_EQ(listener.reports.size(), 2u);
    EXPECT_EQ(listener.reports[0].connection, 2u) << "delivered in the first frame";
    EXPECT_EQ(listener.reports[1].connection, 3u) << "and the second";
    EXPECT_EQ(link->Model().State().step, 0) << "none of the closed connection's requests ran";
}

// Three requests reach the model but StateChanged fires once, so the listener hears only of
// changes to persistent state.
TEST_F(KeypadLinkTest, ReportsPersistentChangesOnly) {
    Start(TimingModel::Instant);
    Packet write = Bytes({0xF2, 1, 3});
    Send(write, microseconds(0));
    Send(Bytes({0xF3, 1, 3}), microseconds(10));
    Send(Bytes({0x07}), microseconds(20));
    EXPECT_EQ(listener.stateChanges, 1);
}

}  // namespace
}  // namespace varnel::sim
