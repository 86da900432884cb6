// numlock-sync, backup, restore and factory-reset: the keypad's whole configuration at once.
#include <cstdio>

#include "cli_error.h"
#include "commands.h"
#include "factory_reset.h"
#include "file_input.h"
#include "file_output.h"
#include "keymap_text.h"
#include "keymap_transfer.h"
#include "keypad_backup.h"
#include "macro_arguments.h"
#include "terminal_answers.h"

namespace varnelctl {

namespace {

namespace program = varnel::program;

// step is counted from 0, so a stored step of 3 prints as "step 4"; the assignment count is taken
// from the backed-up key map.
std::string BackupSummary(const program::KeypadBackup& backup) {
    return std::to_string(program::EntryCount(backup.keyMap)) + " key assignments, " +
           std::to_string(backup.macros.size()) + " macros, step " +
           std::to_string(backup.step + 1) + ", NumLock sync " +
           (program::NumLockSyncOn(backup.keyMap) ? "on" : "off");
}

}  // namespace

int RunNumLockSync(CliContext& context, const Arguments& args) {
    // Accepts no word (show) or exactly one of on/off; anything else is refused before the keypad
    // is touched.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off")) {
        throw UsageError("numlock-sync takes on, off or nothing");
    }
    program::DeviceLock lock;
    bool wanted = false;
    if (args.empty()) {
        // Showing only reads the map; ReadKeypadMap itself requires the application mode.
        wanted = program::NumLockSyncOn(ReadKeypadMap(context, lock));
    } else {
        context.RequireApplication();
        wanted = args[0] == "on";
        // The switch is applied only when the current state differs, so the call sets the wanted
        // state rather than flipping it.
        ChangeKeypadMap(context, lock, [&](program::KeyMapImage& image) {
            if (program::NumLockSyncOn(image) != wanted) program::SwitchNumLockSync(image);
        });
    }
    context.Print(std::string("NumLock sync ") + (wanted ? "on" : "off"),
                  JsonObject().Add("numlock_sync", wanted));
    return kExitSuccess;
}

int RunBackup(CliContext& context, const Arguments& args) {
    if (args.size() != 1) throw UsageError("backup needs one FILE");
    context.RequireApplication();
    program::DeviceLock lock;
    std::string problem;
    // problem is filled when no backup comes back and is quoted in the error.
    const auto backup = program::ReadKeypadBackup(*context.api, lock, problem);
    if (!backup) throw DeviceError("Nothing was backed up: " + problem + ".");
    // The file is written only after the whole backup was read; a failed read throws before the
    // file is touched.
    WriteFileAtomically(args[0], program::EncodeKeypadBackup(*backup));
    context.Print(args[0] + ": " + BackupSummary(*backup),
                  JsonObject().Add("file", args[0]).Add("summary", BackupSummary(*backup)));
    return kExitSuccess;
}

int RunRestore(CliContext& context, const Arguments& args) {
    if (args.size() != 1) throw UsageError("restore needs one FILE");
    // The file is read under kMaxKeypadBackupSize and decoded before the keypad is required, so a
    // bad file is refused without any exchange with the keypad.
    const std::vector<uint8_t> bytes = ReadInputFile(args[0], program::kMaxKeypadBackupSize);
    std::string problem;
    const auto backup = program::DecodeKeypadBackup(bytes, problem);
    if (!backup)
        throw DeviceError(args[0] + " is refused: " + problem + ". The keypad is unchanged.");
    context.RequireApplication();
    program::DeviceLock lock;
    if (!program::RestoreKeypadBackup(*context.api, lock, context.recovery, *backup, problem)) {
        throw DeviceError("The restore did not complete: " + problem + ".");
    }
    context.Print("Restored and read back: " + BackupSummary(*backup),
                  JsonObject().Add("restored", true).Add("summary", BackupSummary(*backup)));
    return kExitSuccess;
}

int RunFactoryReset(CliContext& context, const Arguments& args) {
    // Reuses the macro argument parser with only --yes/--no accepted, so --into counts as an
    // unknown option and any positional word is refused.
    const MacroArguments parsed = ParseMacroArguments(args, false, true);
    if (!parsed.positional.empty()) throw UsageError("factory-reset takes only --yes or --no");
    context.RequireApplication();
    program::DeviceLock lock;
    // edited starts as an empty key map and device zero-initialised; FactoryReset receives both by
    // reference.
    program::KeyMapImage edited = program::EmptyKeyMap();
    program::KeyMapImage device{};
    TerminalQuestions questions(parsed.answer);
    // The last argument lets FactoryReset delete the program's profiles through DeleteAllProfiles;
    // its questions are answered by --yes, --no or the terminal.
    switch (program::FactoryReset(*context.api, lock, context.recovery, questions, edited, device,
                                  [&] { return DeleteAllProfiles(context); })) {
        // Only Done reaches the success message; a declined prompt is reported as a device error.
        case program::FactoryResetOutcome::Done:
            break;
        case program::FactoryResetOutcome::Declined:
            throw DeviceError("Factory reset cancelled; nothing was changed.");
        case program::FactoryResetOutcome::MacrosNotRead:
            throw DeviceError(kMacrosNotRead);
        case program::FactoryResetOutcome::Failed:
            throw DeviceError("The factory reset did not complete.");
    }
    context.Print("The keypad is back to its factory state.", JsonObject().Add("reset", true));
    return kExitSuccess;
}

}  // namespace varnelctl
