#include "interrupted_transfers.h"

#include <mutex>

#include "keymap_transfer.h"
#include "keypad_macro_area.h"

namespace varnel::program {

namespace {

// True when the key map needed nothing or was written back; `written` tells which.
bool FinishKeyMap(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery, bool& written) {
    const KeyMapRead read = ReadKeyMap(api, lock);
    if (!read.present) return true;  // nothing to finish while no application answers
    if (!read.complete) return false;
    std::optional<KeyMapImage> pending = recovery.PendingKeyMap();
    if (read.valid || !pending) {
        recovery.Finish(RecoveredArea::KeyMap);
        return true;
    }
    KeyMapImage device{};
    written = WriteKeyMapFull(api, lock, recovery, *pending, device);
    return written;
}

bool FinishMacroArea(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery, bool& written) {
    const MacroAreaRead read = ReadKeypadMacros(api, lock);
    if (read == MacroAreaRead::Failed) return false;
    std::optional<std::vector<DeviceMacro>> pending = recovery.PendingMacroArea();
    if (read == MacroAreaRead::Read || !pending) {
        recovery.Finish(RecoveredArea::MacroArea);
        return true;
    }
    api.ClearDeviceMacros();
    for (const DeviceMacro& macro : *pending) api.AddDeviceMacro(macro);
    if (!KeypadImageFits(api) || !ApplyKeypadMacros(api, lock, recovery, nullptr)) {
        ReadKeypadMacros(api, lock);
        return false;
    }
    written = true;
    return true;
}

}  // namespace

RecoveryReport FinishInterruptedTransfers(CLumoApi& api, DeviceLock& lock,
                                          TransferRecovery& recovery) {
    RecoveryReport report;
    const bool keyMap = recovery.Pending(RecoveredArea::KeyMap);
    const bool macros = recovery.Pending(RecoveredArea::MacroArea);
    if (!keyMap && !macros) return report;
    std::lock_guard hold(lock);
    // Macros first: a key map that was being written may name macros of the pending area.
    if (macros && !FinishMacroArea(api, lock, recovery, report.macrosWritten)) report.failed = true;
    if (keyMap && !FinishKeyMap(api, lock, recovery, report.keyMapWritten)) report.failed = true;
    return report;
}

}  // namespace varnel::program
