/*
 * Finds keypad hidraw nodes this user cannot open. It walks the listed hidraw entries and matches
 * each parent uevent's HID_ID against the application and boot-loader IDs. It then checks the
 * matching device file with access(). DeniedNodeProbeFor hands the window this check only when the
 * transport is not the simulator's socket.
 */
#include "hidraw_access.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "hid_transport_choice.h"
#include "keypad_protocol.h"

namespace varnel::program {

namespace {

// The HID_ID line of a hidraw node's parent device names bus, vendor and product.
bool IsKeypad(const std::filesystem::path& uevent) {
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("HID_ID=", 0) != 0) continue;
        unsigned bus = 0, vendor = 0, product = 0;
        // The fields are hexadecimal; the first HID_ID line decides, and one that does not parse
        // is not a keypad.
        if (std::sscanf(line.c_str() + 7, "%x:%x:%x", &bus, &vendor, &product) != 3) return false;
        return (vendor == kApplicationVid && product == kApplicationPid) ||
               (vendor == kBootLoaderVid && product == kBootLoaderPid);
    }
    return false;
}

}  // namespace

std::optional<std::filesystem::path> DeniedKeypadNode(const HidrawFolders& folders) {
    std::error_code error;
    // A listing folder that cannot be read sets `error`, and the loop then runs zero times.
    for (const auto& entry : std::filesystem::directory_iterator(folders.listed, error)) {
        if (!IsKeypad(entry.path() / "device" / "uevent")) continue;
        const std::filesystem::path node = folders.devices / entry.path().filename();
        // Only EACCES counts as denied; a missing node or any other error is passed over and the
        // next node is tried.
        if (::access(node.c_str(), R_OK | W_OK) != 0 && errno == EACCES) return node;
    }
    return std::nullopt;
}

DeniedNodeProbe DeniedNodeProbeFor(std::string_view transport) {
    // The socket transport gets an empty probe.
    if (SimulatorSocketOf(ChosenHidTransport(transport))) return {};
    return [] { return DeniedKeypadNode(); };
}

}  // namespace varnel::program
