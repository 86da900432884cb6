/*
 * Performs one read-change-write of the keypad map while holding the device lock for the whole
 * sequence. ReadKeyMap and WriteKeyMapFull lock the same DeviceLock again while this hold is held.
 */
#include "keymap_edit.h"

#include <mutex>

#include "keymap_transfer.h"

namespace varnel::program {

KeyMapEdit EditKeypadMap(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                         const std::function<void(KeyMapImage&)>& change) {
    std::lock_guard hold(lock);
    KeyMapEdit edit;
    const KeyMapRead read = ReadKeyMap(api, lock);
    if (read.bootLoader) {
        edit.outcome = KeyMapEditOutcome::BootLoader;
        return edit;
    }
    // No keypad: the outcome stays NoKeypad and the image stays zero.
    if (!read.present) return edit;
    if (!read.complete) {
        edit.outcome = KeyMapEditOutcome::ReadFailed;
        return edit;
    }
    // A valid read is used as it is; otherwise the pending recovery map is used, else an empty
    // one.
    edit.image = read.valid ? read.image : recovery.PendingKeyMap().value_or(EmptyKeyMap());
    DropIgnoredEntries(edit.image);
    change(edit.image);
    // Receives the signed copy that is written; the caller never sees it.
    KeyMapImage device{};
    edit.outcome = WriteKeyMapFull(api, lock, recovery, edit.image, device)
                       ? KeyMapEditOutcome::Written
                       : KeyMapEditOutcome::WriteFailed;
    return edit;
}

}  // namespace varnel::program
