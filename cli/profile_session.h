// What the profile, keymap and factory-reset commands share: the program's settings, the
// profile list and the key map images, set up as the window has them, with the keypad's map as
// the edited one.
#pragma once

#include <memory>
#include <string>

#include "cli_context.h"
#include "commands.h"
#include "device_lock.h"
#include "profile_commands.h"
#include "terminal_answers.h"

namespace varnelctl {

struct ProfileSession {
    // Reads the keypad's key map when a keypad is attached and `readKeypad` asks for it;
    // `saveChanges` (--save, --discard) answers the question about unsaved changes.
    ProfileSession(CliContext& context, GivenAnswer saveChanges, bool readKeypad = true);

    varnel::program::ProfileDevice Device() { return {*api, lock, recovery, connected}; }

    CLumoApi* api;
    varnel::program::TransferRecovery& recovery;
    bool connected = false;
    varnel::program::DeviceLock lock;
    varnel::program::ProgramSettings settings;
    varnel::program::KeyMapImages images;
    TerminalQuestions questions;
    std::unique_ptr<varnel::program::ProfileCommands> profiles;
};

// An exit for every way a profile command can end.
void ThrowUnlessDone(const varnel::program::ProfileResult& result, const std::string& what);

}  // namespace varnelctl
