/*
 * Resolves the transport string and splits off the simulator's socket path. Nothing is cached:
 * VARNEL_HID is read again on each call.
 */
#include "hid_transport_choice.h"

#include <cstdlib>

namespace varnel::program {

namespace {

constexpr std::string_view kSocketPrefix = "socket:";

}  // namespace

std::string ChosenHidTransport(std::string_view transport) {
    if (!transport.empty()) return std::string(transport);
    const char* chosen = std::getenv("VARNEL_HID");
    // An unset VARNEL_HID gives an empty string, which is not a socket transport.
    return chosen ? chosen : "";
}

std::optional<std::string> SimulatorSocketOf(std::string_view transport) {
    if (!transport.starts_with(kSocketPrefix)) return std::nullopt;
    // "socket:" alone gives an empty path, not nothing.
    return std::string(transport.substr(kSocketPrefix.size()));
}

}  // namespace varnel::program
