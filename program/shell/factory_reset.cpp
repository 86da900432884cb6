#include "factory_reset.h"

#include <mutex>

#include "keymap_transfer.h"
#include "keypad_macro_area.h"
#include "keypad_protocol.h"
#include "shell_texts.h"
#include "version_and_step.h"

namespace varnel::program {

namespace {

// Erases every block of the macro area that the keypad collection's image covers, or the first
// block when there is none: either way the magic goes and the keypad has no macros.
bool EraseCoveredBlocks(CLumoApi& api) {
    const uint32_t size = api.GetDeviceImageSize();
    if (size == 0) return api.EraseDeviceArea(kMacroAreaAddress, kFlashPageSize);
    api.QueryDevice(kCodeAskReady);
    bool erased = true;
    for (uint32_t offset = 0; offset < size; offset += kFlashPageSize) {
        erased = api.EraseDeviceArea(kMacroAreaAddress + offset, kFlashPageSize) && erased;
    }
    return erased;
}

// An interrupted erase is finished from the recovery file like an upload of no macros.
bool EraseMacroArea(CLumoApi& api, TransferRecovery& recovery) {
    if (!recovery.BeginMacroArea({})) return false;
    const bool erased = EraseCoveredBlocks(api);
    if (erased) recovery.Finish(RecoveredArea::MacroArea);
    return erased;
}

}  // namespace

FactoryResetOutcome FactoryReset(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                 Questions& questions, KeyMapImage& edited, KeyMapImage& device,
                                 const std::function<bool()>& deleteAllProfiles) {
    const uint16_t language = api.GetUiLanguage();
    if (!questions.AskYesNo(ShellTexts().Text(kTextFactoryResetQuestion, language),
                            u"VARNELKEYPAD")) {
        return FactoryResetOutcome::Declined;
    }
    std::lock_guard hold(lock);
    if (ReadKeypadMacros(api, lock) == MacroAreaRead::Failed) {
        return FactoryResetOutcome::MacrosNotRead;
    }
    const bool macrosErased = EraseMacroArea(api, recovery);
    api.ClearDeviceMacros();
    edited = EmptyKeyMap();
    SelectStep(api, kResetStep);
    const bool mapWritten = WriteKeyMapFull(api, lock, recovery, edited, device);
    const bool profilesDeleted = !deleteAllProfiles || deleteAllProfiles();
    if (macrosErased && mapWritten && profilesDeleted) {
        questions.Tell(ShellTexts().Text(kTextCompleted, language));
        return FactoryResetOutcome::Done;
    }
    questions.Tell(!macrosErased ? u"The keypad's macros could not all be erased."
                   : !mapWritten ? u"The keypad's key map could not be written."
                                 : u"Not every profile could be deleted.");
    return FactoryResetOutcome::Failed;
}

}  // namespace varnel::program
