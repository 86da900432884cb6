// Which HID transport the program talks through, chosen as the library chooses it: the spec the
// program gave SelectLumoTransport, else VARNEL_HID, else hidapi. The platform pieces that follow
// the transport (the device notifier, the look at hidraw nodes) ask here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel::program {

// `hidSpec` as given ("hidapi" or "socket:PATH"); empty takes VARNEL_HID.
std::string ChosenHidSpec(std::string_view hidSpec);

// The simulator's socket path of a "socket:PATH" spec; nothing for any other spec.
std::optional<std::string> SimulatorSocketOf(std::string_view hidSpec);

}  // namespace varnel::program
