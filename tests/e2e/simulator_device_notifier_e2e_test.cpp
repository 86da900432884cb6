// The program core's device notifications from a running simulator: its interfaces leaving and
// arriving, under the names the window's connection logic matches, and the simulator itself
// going and coming back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "device_notifier_factory.h"
#include "interface_name.h"
#include "process_runner.h"
#include "qt_event_loop.h"

namespace varnel::e2e {
namespace {

using program::HidInterfaceIds;
using std::chrono::milliseconds;

// One signal from the notifier: an arrival or a removal, and the interface name it carried.
struct Notice {
    bool arrival;
    QString name;
};

// Each test starts its own simulator on a socket in a fresh temporary folder, so tests do not see
// each other's devices.
class SimulatorDeviceNotifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/varnel-notifier-XXXXXX";
        m_strFolder = ::mkdtemp(pattern);
        m_strSocket = m_strFolder + "/keypad.sock";
        m_pSim = std::make_unique<SimulatorProcess>(std::vector<std::string>{}, m_strSocket);
        ASSERT_TRUE(m_pSim->Ready());
        // The notifier watches the simulator through the simulator's own HID spec.
        m_pNotifier = program::MakeDeviceNotifier(m_pSim->HidSpec());
        // Both signals are connected before any test calls Start, so no notice can be emitted
        // while nothing is listening.
        QObject::connect(m_pNotifier.get(), &program::DeviceNotifier::interfaceArrived,
                         [this](const QString& name) {
                             m_Notices.push_back({true, name});
                         });
        QObject::connect(m_pNotifier.get(), &program::DeviceNotifier::interfaceRemoved,
                         [this](const QString& name) {
                             m_Notices.push_back({false, name});
                         });
    }

    // Teardown goes in reverse order of creation. The notifier, built from the simulator's spec,
    // goes first, then the simulator, then the folder holding its socket.
    void TearDown() override {
        m_pNotifier.reset();
        m_pSim.reset();
        std::filesystem::remove_all(m_strFolder);
    }

    // Waits for `count` notices in all; returns them and forgets them.
    std::vector<Notice> Take(size_t count) {
        // RunEventsUntil runs the Qt event loop until the count is reached or it gives up. Notices
        // past `count` are still returned, which lets the size checks catch extra notices.
        EXPECT_TRUE(testing::RunEventsUntil([&] { return m_Notices.size() >= count; }))
            << m_Notices.size() << " notices of " << count;
        return std::exchange(m_Notices, {});
    }

    // The keypad's four application interfaces, all arriving or all leaving, in interface order.
    static void ExpectApplicationInterfaces(const std::vector<Notice>& notices, bool arrival) {
        // A failed ASSERT here returns only from this helper, not from the test that called it.
        ASSERT_EQ(notices.size(), 4u);
        for (int number = 0; number < 4; ++number) {
            const Notice& notice = notices[number];
            EXPECT_EQ(notice.arrival, arrival) << notice.name.toStdString();
            // The notice at position `number` must parse to the keypad's IDs with that same
            // interface number, so the notices must arrive in interface order 0 to 3.
            EXPECT_EQ(program::ParseHidInterfaceName(notice.name),
                      (HidInterfaceIds{0x1C6C, 0xC008, number}))
                << notice.name.toStdString();
        }
    }

    static std::vector<QString> Names(const std::vector<Notice>& notices) {
        std::vector<QString> names;
        for (const Notice& notice : notices) names.push_back(notice.name);
        return names;
    }

    // This member is declared first, so the application object exists before the notifier is made
    // and is destroyed after it.
    testing::ScopedCoreApplication m_Application;
    std::string m_strFolder;
    std::string m_strSocket;
    std::unique_ptr<SimulatorProcess> m_pSim;
    std::unique_ptr<program::DeviceNotifier> m_pNotifier;
    std::vector<Notice> m_Notices;
};

TEST_F(SimulatorDeviceNotifierTest, UnplugAndPlugAreReportedForEachInterface) {
    ASSERT_TRUE(m_pNotifier->Start());
    // The event loop runs briefly so that any notice for interfaces already present would have
    // time to arrive.
    testing::RunEventsFor(milliseconds(20));
    EXPECT_TRUE(m_Notices.empty()) << "interfaces present at the start are not announced";

    ASSERT_EQ(m_pSim->Control({"unplug"}).exitCode, 0);
    const std::vector<Notice> removed = Take(4);
    ExpectApplicationInterfaces(removed, false);

    ASSERT_EQ(m_pSim->Control({"plug"}).exitCode, 0);
    const std::vector<Notice> arrived = Take(4);
    ExpectApplicationInterfaces(arrived, true);
    EXPECT_EQ(Names(arrived), Names(removed)) << "an interface keeps its name across plugs";
}

TEST_F(SimulatorDeviceNotifierTest, ASimulatorGoingIsTheKeypadLeavingAndOneComingBackIsFound) {
    ASSERT_TRUE(m_pNotifier->Start());
    // Destroying the process object stops the simulator, and its four interfaces are reported as
    // removed.
    m_pSim.reset();
    ExpectApplicationInterfaces(Take(4), false);

    // The new simulator listens on the same socket path, which is how the notifier finds it again.
    m_pSim = std::make_unique<SimulatorProcess>(std::vector<std::string>{}, m_strSocket);
    ASSERT_TRUE(m_pSim->Ready());
    ExpectApplicationInterfaces(Take(4), true);

    ASSERT_EQ(m_pSim->Control({"unplug"}).exitCode, 0);
    ExpectApplicationInterfaces(Take(4), false);
}

TEST_F(SimulatorDeviceNotifierTest, AfterConnectingAgainEachArrivalIsReportedOnce) {
    ASSERT_TRUE(m_pNotifier->Start());
    m_pSim.reset();
    ExpectApplicationInterfaces(Take(4), false);

    m_pSim =
        std::make_unique<SimulatorProcess>(std::vector<std::string>{"--unplugged"}, m_strSocket);
    ASSERT_TRUE(m_pSim->Ready());
    ASSERT_EQ(m_pSim->Control({"plug"}).exitCode, 0);
    // Arrivals come once, whether the list or the events told of them first.
    ExpectApplicationInterfaces(Take(4), true);
    // The loop waits again so that a second report of the same arrival would be caught.
    testing::RunEventsFor(milliseconds(50));
    EXPECT_TRUE(m_Notices.empty());
}

}  // namespace
}  // namespace varnel::e2e
