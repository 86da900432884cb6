#include "hid_transport_choice.h"

#include <cstdlib>

namespace varnel::program {

namespace {

constexpr std::string_view kSocketPrefix = "socket:";

}  // namespace

std::string ChosenHidSpec(std::string_view hidSpec) {
    if (!hidSpec.empty()) return std::string(hidSpec);
    const char* chosen = std::getenv("VARNEL_HID");
    return chosen ? chosen : "";
}

std::optional<std::string> SimulatorSocketOf(std::string_view hidSpec) {
    if (!hidSpec.starts_with(kSocketPrefix)) return std::nullopt;
    return std::string(hidSpec.substr(kSocketPrefix.size()));
}

}  // namespace varnel::program
