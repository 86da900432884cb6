// The in-process keypad as the library sees it: enumeration and a query, a restart into the boot
// loader and back on the simulated clock, and a keypad unplugged in the middle of an exchange.
#include "in_process_keypad.h"

#include <gtest/gtest.h>

#include <vector>

#include "lumo_api_library.h"

namespace varnel::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using WallClock = std::chrono::steady_clock;

// USB vendor and product ids, in the form IsDevicePresent takes: the application's interfaces have
// paths containing VID_1C6C&PID_C008.
constexpr uint16_t kApplication[] = {0x1C6C, 0xC008};
constexpr uint16_t kBootLoader[] = {0x060B, 0x2320};
// Only the leading bytes are given, and the rest of each 64-byte request is zero.
constexpr uint8_t kVersionRequest[64] = {0xF0};
constexpr uint8_t kRestartRequest[64] = {0xF4, 0x01};

class InProcessKeypadTest : public ::testing::Test {
  protected:
    explicit InProcessKeypadTest(InProcessKeypad::Options options = {})
        : m_Keypad(std::move(options)) {
        // Subscribing before any step means m_Events holds every arrival and removal. Events
        // arrive on the test's own thread once the keypad has settled.
        m_Keypad.Subscribe([this](const std::string& event) { m_Events.push_back(event); });
        m_Api.SetDeviceId(kApplication[0], kApplication[1]);
    }

    bool ReadsVersion(uint8_t (&version)[3]) { return m_Api.ReadVersion(kVersionRequest, version); }
    // Each poll that fails moves the simulated clock on to the keypad's next event, so a 15 s wait
    // costs no real time.
    bool WaitFor(const uint16_t* identity, milliseconds timeout) {
        return m_Keypad.Arrivals().WaitUntil([&] { return m_Api.IsDevicePresent(identity); },
                                             timeout);
    }
    // Event kinds in order: "arrival" or "removal" and the interface number or "boot".
    std::vector<std::string> EventKinds() {
        std::vector<std::string> kinds;
        for (const std::string& event : m_Events) {
            // "removal ...&MI_02..." becomes "removal 02", and a path without "&MI_", such as the
            // boot loader's, becomes "removal boot".
            const size_t mi = event.find("&MI_");
            kinds.push_back(event.substr(0, event.find(' ')) + " " +
                            (mi == std::string::npos ? "boot" : event.substr(mi + 4, 2)));
        }
        m_Events.clear();
        return kinds;
    }

    InProcessKeypad m_Keypad;
    CLumoAPILibrary m_Api;
    std::vector<std::string> m_Events;
};

TEST_F(InProcessKeypadTest, ShowsTheApplicationsInterfacesAndAnswersItsVendorOne) {
    const std::vector<HidInterfaceInfo> interfaces = CurrentHidTransport()->Enumerate();
    // Interfaces 00 to 03 of the application.
    ASSERT_EQ(interfaces.size(), 4u);
    EXPECT_EQ(interfaces.back().usage, 0);  // the vendor interface comes last
    EXPECT_NE(interfaces.back().path.find("VID_1C6C&PID_C008&MI_03"), std::string::npos);
    EXPECT_FALSE(m_Api.IsDevicePresent(kBootLoader));

    uint8_t version[3] = {};
    ASSERT_TRUE(ReadsVersion(version));
    EXPECT_EQ(std::vector<uint8_t>(version, version + 3), (std::vector<uint8_t>{1, 0, 3}));
    // Exactly one request reached the keypad, which was the version query.
    EXPECT_EQ(m_Keypad.RequestsReceived(), 1u);
}

// Five seconds per restart, so two restarts done in real time would break the wall-clock limit
// checked at the end.
InProcessKeypad::Options SlowRestart() {
    InProcessKeypad::Options options;
    options.restartDelay = seconds(5);
    return options;
}

class InProcessKeypadRestartTest : public InProcessKeypadTest {
  protected:
    InProcessKeypadRestartTest() : InProcessKeypadTest(SlowRestart()) {}
};

TEST_F(InProcessKeypadRestartTest, RestartsIntoTheBootLoaderAndBackWithoutWaitingInRealTime) {
    const auto wallStart = WallClock::now();
    const auto simulatedStart = m_Keypad.Now();

    ASSERT_TRUE(m_Api.Command(kRestartRequest));
    // The reply comes first and the keypad leaves the bus only afterwards, so Command succeeds.
    EXPECT_FALSE(m_Keypad.OnBus()) << "the keypad leaves the bus once it has answered";
    ASSERT_TRUE(WaitFor(kBootLoader, seconds(15)));
    EXPECT_EQ(m_Keypad.Mode(), sim::KeypadMode::BootLoader);
    EXPECT_EQ(EventKinds(), (std::vector<std::string>{"removal 00", "removal 01", "removal 02",
                                                      "removal 03", "arrival boot"}));
    // The boot loader can only have arrived once the 5 s restart delay has passed on the simulated
    // clock.
    EXPECT_GE(m_Keypad.Now() - simulatedStart, seconds(5));

    m_Api.BootCommand(kRestartRequest);
    ASSERT_TRUE(WaitFor(kApplication, seconds(15)));
    EXPECT_EQ(m_Keypad.Mode(), sim::KeypadMode::Application);
    EXPECT_EQ(EventKinds(), (std::vector<std::string>{"removal boot", "arrival 00", "arrival 01",
                                                      "arrival 02", "arrival 03"}));
    EXPECT_GE(m_Keypad.Now() - simulatedStart, seconds(10));
    // Two 5 s restarts have finished in under 5 s of real time.
    EXPECT_LT(WallClock::now() - wallStart, seconds(5));
}

TEST_F(InProcessKeypadTest, LostRepliesPausesAndAbsentKeypadsCostSimulatedTimeOnly) {
    const auto wallStart = WallClock::now();
    auto simulated = m_Keypad.Now();
    uint8_t version[3] = {};

    // Without its reply, the read fails only after the full transfer time-out, all of it spent on
    // the simulated clock.
    m_Keypad.ApplyFault("drop:1");
    EXPECT_FALSE(ReadsVersion(version));
    EXPECT_EQ(m_Keypad.Now() - simulated, milliseconds(CHidIO::kTransferTimeoutMs));

    simulated = m_Keypad.Now();
    m_Api.SendDeviceCommand(0x10);  // acknowledged, then the protocol's 500 ms pause
    EXPECT_EQ(m_Keypad.Now() - simulated, milliseconds(500));

    m_Keypad.Unplug();
    simulated = m_Keypad.Now();
    // With nothing due on the unplugged keypad, the clock jumps straight to the 60 s deadline.
    EXPECT_FALSE(WaitFor(kApplication, seconds(60)));
    EXPECT_EQ(m_Keypad.Now() - simulated, seconds(60));
    EXPECT_LT(WallClock::now() - wallStart, seconds(2));
}

TEST_F(InProcessKeypadTest, AKeypadUnpluggedMidExchangeFailsItAndComesBackWhenPlugged) {
    // The keypad leaves the bus partway through the version exchange.
    m_Keypad.ApplyFault("unplug-after:1");
    uint8_t version[3] = {};
    EXPECT_FALSE(ReadsVersion(version));
    EXPECT_FALSE(m_Keypad.OnBus());
    EXPECT_FALSE(m_Api.IsDevicePresent(kApplication));
    // All four interfaces are removed, and the exchange has already failed.
    EXPECT_EQ(EventKinds(),
              (std::vector<std::string>{"removal 00", "removal 01", "removal 02", "removal 03"}));

    m_Keypad.Plug();
    EXPECT_TRUE(ReadsVersion(version));
    // Plugging the keypad back in brings the four interfaces back, and a query now succeeds.
    EXPECT_EQ(EventKinds().size(), 4u);
}

}  // namespace
}  // namespace varnel::testing
