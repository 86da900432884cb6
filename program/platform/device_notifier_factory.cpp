#include "device_notifier_factory.h"

#include <cstdlib>
#include <string>

#include "simulator_device_notifier.h"
#if VARNEL_HAVE_UDEV
#include "udev_device_notifier.h"
#endif

namespace varnel::program {

namespace {

constexpr std::string_view kSocketPrefix = "socket:";

#if !VARNEL_HAVE_UDEV
// For a system without a notification backend: the window polls.
class UnwatchedDevices final : public DeviceNotifier {
  public:
    bool Start() override { return false; }
};
#endif

}  // namespace

std::unique_ptr<DeviceNotifier> MakeDeviceNotifier(std::string_view hidSpec) {
    if (hidSpec.empty()) {
        const char* chosen = std::getenv("VARNEL_HID");
        hidSpec = chosen ? chosen : "";
    }
    if (hidSpec.starts_with(kSocketPrefix)) {
        return std::make_unique<SimulatorDeviceNotifier>(
            std::string(hidSpec.substr(kSocketPrefix.size())));
    }
#if VARNEL_HAVE_UDEV
    return std::make_unique<UdevDeviceNotifier>();
#else
    return std::make_unique<UnwatchedDevices>();
#endif
}

}  // namespace varnel::program
