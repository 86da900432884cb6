/*
 * Implements the shared command context: output in text or JSON form, and a check of which keypad
 * mode is attached. A missing keypad or the wrong mode is turned into a CliError, which carries
 * the command's exit code.
 */
#include "cli_context.h"

#include <cstdio>

#include "cli_error.h"
#include "firmware_file_check.h"
#include "keypad_presence.h"

namespace varnelctl {

// The identity is passed as one array, vendor first and product second.
bool Present(CLumoApi* api, uint16_t vendorId, uint16_t productId) {
    const uint16_t identity[2] = {vendorId, productId};
    return api->IsDevicePresent(identity);
}

void CliContext::Print(const std::string& text, const JsonObject& object) const {
    std::printf("%s\n", json ? object.Text().c_str() : text.c_str());
}

KeypadMode CliContext::RequireKeypad() const {
    switch (varnel::program::FindKeypad(*api)) {
        case varnel::program::KeypadPresence::Application:
            return KeypadMode::Application;
        case varnel::program::KeypadPresence::BootLoader:
            return KeypadMode::BootLoader;
        case varnel::program::KeypadPresence::Absent:
            break;
    }
    // Absent breaks out of the switch to here, and so would any value the switch does not list.
    throw NoKeypadError();
}

void CliContext::RequireApplication() const {
    if (RequireKeypad() != KeypadMode::Application) {
        throw BootLoaderError();
    }
}

void CliContext::RequireBootLoader() const {
    if (RequireKeypad() != KeypadMode::BootLoader) {
        throw DeviceError("The keypad runs its application firmware; this needs its boot loader.");
    }
}

std::string IdentityText(uint16_t vendorId, uint16_t productId) {
    return varnel::program::KeypadIdentityText(vendorId, productId);
}

const char* ModeName(KeypadMode mode) {
    // Any mode other than Application is named the boot loader.
    return mode == KeypadMode::Application ? "application" : "boot loader";
}

}  // namespace varnelctl
