// The device notifier for the HID transport the program talks through.
#pragma once

#include <memory>
#include <string_view>

#include "device_notifier.h"

namespace varnel::program {

// `transport` is what the program gave SelectLumoTransport ("hidapi" or "socket:PATH"); empty
// takes VARNEL_HID, as the library does. The simulator's event stream serves socket:PATH; the
// system's notifications serve everything else (udev where it was built in). Where no backend
// can watch, the notifier's Start returns false.
std::unique_ptr<DeviceNotifier> MakeDeviceNotifier(std::string_view transport);

}  // namespace varnel::program
