/*
 * Runs each keypad macro edit as one sequence under the device lock: read the keypad's macros,
 * apply an edit to the collection, upload it, then let the key maps follow any removed macros. The
 * public functions differ only in the edit lambda they hand to EditKeypadMacros. That function
 * stops at the first outcome other than Done, so a failed read or a refused edit never reaches the
 * upload.
 */
#include "keypad_macro_edits.h"

#include <mutex>

#include "keypad_macro_area.h"
#include "keypad_macros.h"
#include "keypad_presence.h"

namespace varnel::program {

namespace {

using Outcome = KeypadMacrosOutcome;

// Reads the keypad's macros, lets `change` edit the keypad collection (it sets the outcome and
// fills `removed`; anything but Done leaves the keypad as it is), uploads the collection and
// announces it, then has the key maps follow the removed macros. The lock is held throughout.
KeypadMacrosResult EditKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                    CLumoMessageReceiver* progress,
                                    const std::function<void(KeypadMacrosResult&)>& change,
                                    const RemovedMacrosFollower& follow) {
    // The guard spans the whole function, including the follower call, and releases only on
    // return.
    std::lock_guard hold(lock);
    KeypadMacrosResult result = OpenKeypadMacros(api, lock);
    if (result.outcome != Outcome::Done) return result;
    change(result);
    if (result.outcome != Outcome::Done) return result;
    if (!ApplyKeypadMacros(api, lock, recovery, progress)) {
        result.outcome = Outcome::UploadFailed;
        return result;
    }
    // The follower runs only when something was removed and a follower was given. A failed upload
    // returns earlier, so key maps never hear of removals the keypad did not take.
    if (!result.removed.empty() && follow && !follow(result.removed)) {
        result.outcome = Outcome::KeyMapNotFollowed;
    }
    return result;
}

}  // namespace

KeypadMacrosResult OpenKeypadMacros(CLumoApi& api, DeviceLock& lock) {
    KeypadMacrosResult result;
    // Absent returns with the default outcome, NoKeypad.
    switch (FindKeypad(api)) {
        case KeypadPresence::Absent:
            return result;
        case KeypadPresence::BootLoader:
            result.outcome = Outcome::BootLoader;
            return result;
        case KeypadPresence::Application:
            break;
    }
    // The settings key is set before reading so the workshop's macro settings are loaded first.
    api.SetSettingsKey(kWorkshopSettingsKey);
    result.outcome =
        ReadKeypadMacros(api, lock) == MacroAreaRead::Failed ? Outcome::ReadFailed : Outcome::Done;
    return result;
}

KeypadMacrosResult CopyMacrosToKeypad(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                      CLumoMessageReceiver* progress, Questions& questions,
                                      const std::vector<EditorMacro>& macros) {
    const auto copy = [&](KeypadMacrosResult& result) {
        const CopyResult copied = CopyListMacrosToKeypad(api, lock, questions, macros);
        result.keypadRow = copied.keypadRow;
        // Any outcome other than Copied, including NoKeypad and NothingSelected, becomes Refused;
        // keypadRow is passed on either way.
        if (copied.outcome != CopyResult::Outcome::Copied) result.outcome = Outcome::Refused;
    };
    // No follower is passed because a copy leaves result.removed empty.
    return EditKeypadMacros(api, lock, recovery, progress, copy, {});
}

KeypadMacrosResult RemoveKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                      CLumoMessageReceiver* progress, const std::vector<int>& rows,
                                      const RemovedMacrosFollower& follow) {
    const auto remove = [&](KeypadMacrosResult& result) {
        const int count = api.GetDeviceMacroCount();
        // All rows are checked before anything is deleted, and badRow is the position in rows, not
        // the row. Example: rows {2, 9} with 5 macros give badRow 1 and leave the keypad
        // unchanged.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] < 0 || rows[i] >= count) {
                result.outcome = Outcome::NoSuchMacro;
                result.badRow = static_cast<int>(i);
                return;
            }
        }
        DeleteKeypadMacros(api, rows, [&](int index) { result.removed.push_back(index); });
    };
    return EditKeypadMacros(api, lock, recovery, progress, remove, follow);
}

KeypadMacrosResult ClearKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                     CLumoMessageReceiver* progress,
                                     const RemovedMacrosFollower& follow) {
    const auto clear = [&](KeypadMacrosResult& result) {
        // Indexes run from last to first so each one is valid when removed: 3 macros give removed
        // {2, 1, 0}. With none, removed stays empty and the empty collection is still uploaded.
        for (int index = api.GetDeviceMacroCount() - 1; index >= 0; --index) {
            result.removed.push_back(index);
        }
        api.ClearDeviceMacros();
    };
    return EditKeypadMacros(api, lock, recovery, progress, clear, follow);
}

}  // namespace varnel::program
