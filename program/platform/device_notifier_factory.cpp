/*
 * Picks the device-notifier backend from the chosen transport. A socket:PATH transport gets the
 * simulator's notifier on PATH. Otherwise udev is used where it is built in, else a notifier whose
 * Start returns false so that the window polls.
 */
#include "device_notifier_factory.h"

#include "hid_transport_choice.h"
#include "simulator_device_notifier.h"
#if VARNEL_HAVE_UDEV
#include "udev_device_notifier.h"
#endif

namespace varnel::program {

namespace {

#if !VARNEL_HAVE_UDEV
// For a system without a notification backend: the window polls.
class UnwatchedDevices final : public DeviceNotifier {
  public:
    bool Start() override { return false; }
};
#endif

}  // namespace

std::unique_ptr<DeviceNotifier> MakeDeviceNotifier(std::string_view transport) {
    // An empty `transport` falls back to VARNEL_HID before the socket prefix is checked.
    if (std::optional<std::string> socket = SimulatorSocketOf(ChosenHidTransport(transport))) {
        return std::make_unique<SimulatorDeviceNotifier>(std::move(*socket));
    }
#if VARNEL_HAVE_UDEV
    return std::make_unique<UdevDeviceNotifier>();
#else
    return std::make_unique<UnwatchedDevices>();
#endif
}

}  // namespace varnel::program
