// The device notifier follows the HID transport: the simulator's events for socket:PATH, the
// system's notifications otherwise.
#include "device_notifier_factory.h"

#include <gtest/gtest.h>

#include <optional>

#include "qt_event_loop.h"
#include "scoped_environment.h"
#include "simulator_device_notifier.h"

namespace varnel::program {
namespace {

// Keeps a Qt core application for the lifetime of each test.
class DeviceNotifierFactoryTest : public ::testing::Test {
  protected:
    testing::ScopedCoreApplication m_Application;
};

// One case: the transport passed to the factory, the VARNEL_HID value (nullopt leaves it unset),
// and whether a simulator notifier is expected.
struct FactoryCase {
    const char* transport;
    std::optional<const char*> environment;  // VARNEL_HID
    bool simulator;
};

// A non-empty transport decides on its own. Only an empty one falls back to VARNEL_HID, and a
// socket: value chooses the simulator.
TEST_F(DeviceNotifierFactoryTest, ChoosesTheBackendOfTheTransport) {
    const FactoryCase cases[] = {
        {"socket:/tmp/keypad.sock", std::nullopt, true},
        {"hidapi", std::nullopt, false},
        {"", "socket:/tmp/keypad.sock", true},
        {"", std::nullopt, false},
        {"hidapi", "socket:/tmp/keypad.sock", false},  // the program's choice comes first
        {"", "hidapi", false},
    };
    // Each case gets its own ScopedEnvironment, so VARNEL_HID never carries over into the next
    // case.
    for (const FactoryCase& c : cases) {
        testing::ScopedEnvironment environment;
        if (c.environment) {
            environment.Set("VARNEL_HID", *c.environment);
        } else {
            environment.Unset("VARNEL_HID");
        }
        const auto notifier = MakeDeviceNotifier(c.transport);
        ASSERT_NE(notifier, nullptr);
        EXPECT_EQ(qobject_cast<SimulatorDeviceNotifier*>(notifier.get()) != nullptr, c.simulator)
            << "transport \"" << c.transport << "\", VARNEL_HID "
            << c.environment.value_or("unset");
    }
}

// Start fails when no socket exists at the simulator's path.
TEST_F(DeviceNotifierFactoryTest, ASimulatorThatIsNotThereCannotBeWatched) {
    EXPECT_FALSE(MakeDeviceNotifier("socket:/nonexistent/varnel/keypad.sock")->Start());
}

}  // namespace
}  // namespace varnel::program
