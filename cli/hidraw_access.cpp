/*
 * Finds a keypad whose hidraw node the current user is denied. It walks /sys/class/hidraw, reads
 * each node's parent-device uevent, and matches the HID_ID vendor and product against the keypad's
 * application and boot-loader ids. It then probes the matching /dev node with access(). The first
 * denied node yields a message with the udev install steps; otherwise the result is empty.
 */
#include "hidraw_access.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli_context.h"
#include "keypad_protocol.h"

namespace varnelctl {

namespace {

// The HID_ID line of a hidraw node's parent device names bus, vendor and product.
bool IsKeypad(const std::filesystem::path& uevent) {
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        // rfind at position 0 only matches at the start of the line, so this is a starts-with
        // test; every other line is skipped.
        if (line.rfind("HID_ID=", 0) != 0) continue;
        unsigned bus = 0, vendor = 0, product = 0;
        // Skips the seven characters of "HID_ID=" and reads three hex fields, e.g.
        // "0003:0000ABCD:00001234" gives bus 3, vendor 0xABCD, product 0x1234; a malformed HID_ID
        // line ends the search with false rather than reading on.
        if (std::sscanf(line.c_str() + 7, "%x:%x:%x", &bus, &vendor, &product) != 3) return false;
        return (vendor == varnel::kApplicationVid && product == varnel::kApplicationPid) ||
               (vendor == varnel::kBootLoaderVid && product == varnel::kBootLoaderPid);
    }
    // A file without an HID_ID line, or one that could not be opened, reads as not a keypad.
    return false;
}

}  // namespace

std::string HidrawPermissionHint() {
    std::error_code ec;
    // The error_code overload keeps a missing /sys/class/hidraw from throwing; the loop then has
    // no entries and the hint is empty.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/hidraw", ec)) {
        if (!IsKeypad(entry.path() / "device" / "uevent")) continue;
        const std::string node = "/dev/" + entry.path().filename().string();
        // A node the user can open, or one that fails for a reason other than EACCES, is passed
        // over; errno is only read when access() has failed.
        if (::access(node.c_str(), R_OK | W_OK) == 0 || errno != EACCES) continue;
        return "Permission denied on " + node +
               ": the keypad is attached but this user may not open it.\n"
               "Install the udev rule that gives the logged-in user access, then replug the "
               "keypad:\n"
               "  sudo install -m 0644 packaging/udev/70-varnel-keypad.rules /etc/udev/rules.d/\n"
               "  sudo udevadm control --reload-rules && sudo udevadm trigger";
    }
    return {};
}

}  // namespace varnelctl
