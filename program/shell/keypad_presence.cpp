/*
 * Asks the library for the application identity, then the boot loader's; when both are reported,
 * Application wins.
 */
#include "keypad_presence.h"

#include "keypad_protocol.h"

namespace varnel::program {

KeypadPresence FindKeypad(CLumoApi& api) {
    if (api.IsDevicePresent(kApplicationIdentity)) return KeypadPresence::Application;
    if (api.IsDevicePresent(kBootLoaderIdentity)) return KeypadPresence::BootLoader;
    return KeypadPresence::Absent;
}

}  // namespace varnel::program
