/*
 * Sets up the state the profile commands share and turns their outcomes into exits. The
 * constructor checks whether a keypad in application mode is attached, builds the profile commands
 * over the session's settings, images and questions, and starts them. Only when a keypad is
 * attached and the caller asks for it does it then read the keypad's key map and hand it over.
 * ThrowUnlessDone returns on Done or Unchanged and throws a usage, keypad or device error for
 * every other outcome.
 */
#include "profile_session.h"

#include "cli_error.h"
#include "data_folder.h"
#include "keymap_text.h"
#include "keymap_transfer.h"
#include "keypad_presence.h"

namespace varnelctl {

namespace program = varnel::program;

ProfileSession::ProfileSession(CliContext& context, GivenAnswer saveChanges, bool readKeypad)
    : api(context.api), recovery(context.recovery), questions(GivenAnswer::Ask, saveChanges) {
    // A keypad that is absent or in any mode other than application counts as not connected.
    connected = program::FindKeypad(*api) == program::KeypadPresence::Application;
    profiles = std::make_unique<program::ProfileCommands>(settings, program::UserDocumentsFolder(),
                                                          images, questions, api->GetUiLanguage());
    profiles->Start();
    if (!connected || !readKeypad) return;
    const program::KeyMapRead read = program::ReadKeyMap(*api, lock);
    // A map cut short is nobody's: it must never reach a profile or go back to the keypad.
    if (!read.complete) throw DeviceError(kKeyMapNotRead);
    // A complete read that is not valid hands over an empty key map rather than failing.
    profiles->TakeKeypadMap(read.valid ? read.image : program::EmptyKeyMap());
}

void ThrowUnlessDone(const program::ProfileResult& result, const std::string& what) {
    using program::ProfileOutcome;
    // A failed lookup (NoSelection, Missing) or a bad name is a usage error, NotConnected has its
    // own error, and every other failing outcome is a device error.
    switch (result.outcome) {
        case ProfileOutcome::Done:
        case ProfileOutcome::Unchanged:
            return;
        case ProfileOutcome::NotConnected:
            throw NoKeypadError();
        case ProfileOutcome::NoSelection:
        case ProfileOutcome::Missing:
            throw UsageError(what + ": no such profile");
        case ProfileOutcome::BadName:
            throw UsageError(what + ": not a usable profile name");
        case ProfileOutcome::NameTaken:
            throw DeviceError(what + ": a profile of that name exists already");
        case ProfileOutcome::NotAProfile:
            throw DeviceError(what + ": not a profile file; nothing was imported");
        case ProfileOutcome::NameNotText:
            throw DeviceError(what + ": the file's name is not text; give the profile a name");
        case ProfileOutcome::Cancelled:
            throw DeviceError(what + ": cancelled; the keypad keeps its key map");
        case ProfileOutcome::NotApplied:
            throw DeviceError(what +
                              ": the profile holds more than 21 entries and was not applied");
        case ProfileOutcome::FileFailed:
            throw DeviceError(what + ": a profile file could not be read or written");
        case ProfileOutcome::DeviceFailed:
            throw DeviceError(what + ": the keypad did not take the whole key map");
        case ProfileOutcome::Busy:
            throw DeviceError(what + ": another refresh is running");
    }
}

}  // namespace varnelctl
