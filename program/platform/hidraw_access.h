// The keypad's hidraw nodes that this user may not open. Listing the system's HID interfaces
// reads sysfs, never the nodes, so a keypad whose nodes deny the user is listed like any other:
// the library counts it as present and every exchange with it fails. This is where the program
// and varnelctl learn why, and can name the udev rule that gives the user access.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace varnel::program {

// The udev rule shipped in packaging/udev/: the user at the seat may open the keypad's nodes, in
// its application and in its boot loader.
inline constexpr char kKeypadUdevRule[] = "70-varnel-keypad.rules";

// Where hidraw nodes are listed (each with its parent's uevent) and where their device files are.
struct HidrawFolders {
    std::filesystem::path listed = "/sys/class/hidraw";
    std::filesystem::path devices = "/dev";
};

// The first node of a keypad (its application or its boot loader) that this user may not open
// for reading and writing; nothing when every keypad node opens or no keypad is attached.
std::optional<std::filesystem::path> DeniedKeypadNode(const HidrawFolders& folders = {});

// What the window's connection asks when the keypad is listed but does not answer.
using DeniedNodeProbe = std::function<std::optional<std::filesystem::path>()>;

// The probe for the HID transport `transport` names ("" takes VARNEL_HID): DeniedKeypadNode for
// the hidraw transport, none for the simulator's socket, whose keypad has no node.
DeniedNodeProbe DeniedNodeProbeFor(std::string_view transport);

}  // namespace varnel::program
