/*
 * Builds the permission message from the node DeniedKeypadNode reports and the rule name in
 * kKeypadUdevRule, so the install command names that rule; with no denied node the message is
 * empty.
 */
#include "hidraw_permission_hint.h"

#include "hidraw_access.h"

namespace varnelctl {

std::string HidrawPermissionHint() {
    const std::optional<std::filesystem::path> node = varnel::program::DeniedKeypadNode();
    if (!node) return {};
    const std::string rule = varnel::program::kKeypadUdevRule;
    return "Permission denied on " + node->string() +
           ": the keypad is attached but this user may not open it.\n"
           "Install the udev rule that gives the logged-in user access, then replug the "
           "keypad:\n"
           "  sudo install -m 0644 packaging/udev/" +
           rule +
           " /etc/udev/rules.d/\n"
           "  sudo udevadm control --reload-rules && sudo udevadm trigger";
}

}  // namespace varnelctl
