// The udev notifier starts where udev runs and declines where it does not (containers), so that
// the window falls back to its presence poll.
#if VARNEL_HAVE_UDEV
#include "udev_device_notifier.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "qt_event_loop.h"

namespace varnel::program {
namespace {

class UdevDeviceNotifierTest : public ::testing::Test {
  protected:
    testing::ScopedCoreApplication m_Application;
};

TEST_F(UdevDeviceNotifierTest, StartsOnlyWhereUdevRuns) {
    const bool udevRuns = std::filesystem::exists("/run/udev/control");
    UdevDeviceNotifier notifier;
    EXPECT_EQ(notifier.Start(), udevRuns);
    EXPECT_EQ(notifier.Start(), udevRuns) << "a second start changes nothing";
    testing::RunEventsFor(std::chrono::milliseconds(10));
}

}  // namespace
}  // namespace varnel::program
#endif
