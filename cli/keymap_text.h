// How varnelctl shows a key map: each keypad key with its caption, what it does and whether it
// is reassigned.
#pragma once

#include <functional>

#include "cli_context.h"
#include "device_lock.h"
#include "keymap_image.h"

namespace varnelctl {

// Keys that run macros show the keypad's macro names: read the keypad's macros first
// (ReadKeypadMacros) when the keypad is attached.
int PrintKeyMap(CliContext& context, varnel::program::KeyMapImage& image);

inline constexpr const char* kKeyMapNotRead =
    "The keypad's key map did not arrive whole; nothing was changed. Try again.";
inline constexpr const char* kMacrosNotRead =
    "The keypad's macros did not arrive whole; nothing was changed. Try again.";

// Reads the keypad's macros for their names (ReadKeypadMacros); a read cut short is an error.
void ReadMacroNames(CliContext& context, varnel::program::DeviceLock& lock);

// Reads the keypad's map, lets `change` edit it and writes it, with the device lock held
// throughout (an invalid map counts as empty, or as what an interrupted write meant to leave).
// Every way it can fail ends the command with its message.
varnel::program::KeyMapImage ChangeKeypadMap(
    CliContext& context, varnel::program::DeviceLock& lock,
    const std::function<void(varnel::program::KeyMapImage&)>& change);

// The keypad's key map, refused when it did not arrive whole or is not valid (keymap clear puts
// an empty one in place).
varnel::program::KeyMapImage ReadKeypadMap(CliContext& context, varnel::program::DeviceLock& lock);

}  // namespace varnelctl
