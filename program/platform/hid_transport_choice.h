// Which HID transport the program talks through, chosen as the library chooses it: the one the
// program named to SelectLumoTransport, else VARNEL_HID, else hidapi. The platform pieces that
// follow the transport (the device notifier, the look at hidraw nodes) ask here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel::program {

// `transport` as given ("hidapi" or "socket:PATH"); empty takes VARNEL_HID.
std::string ChosenHidTransport(std::string_view transport);

// The simulator's socket path of a "socket:PATH" transport; nothing for any other transport.
std::optional<std::string> SimulatorSocketOf(std::string_view transport);

}  // namespace varnel::program
