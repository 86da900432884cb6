// Changes of the keypad's macros, each one transaction: the keypad's macros are read into the
// keypad collection, changed by the workshop's rules (keypad_macros.h), uploaded and announced to
// the keypad (command 0x07), with the device lock held from the read to the end, so that no other
// transfer (another process's included) comes between the read and the write and has its change
// lost. The window's macro manager and varnelctl's `macro device` commands run the same ones.
#pragma once

#include <functional>
#include <vector>

#include "device_lock.h"
#include "questions.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

// The library's settings key of the macro workshop; naming it loads the macro settings, whose
// screen size scales absolute mouse positions when list macros are encoded.
inline constexpr char16_t kWorkshopSettingsKey[] =
    u"SOFTWARE\\VarnelKeypad\\VARNELKEYPAD\\Initialization";

enum class KeypadMacrosOutcome {
    Done,
    NoKeypad,
    BootLoader,         // the keypad runs its boot loader: nothing was read
    ReadFailed,         // the keypad's macros did not arrive whole: nothing was written
    NoSuchMacro,        // a row names no keypad macro: nothing was written
    Refused,            // the rules or the user refused the copy: the keypad keeps its macros
    UploadFailed,       // the keypad did not take the area; the recovery file finishes it later
    KeyMapNotFollowed,  // the macros went, but the keypad's key map could not follow them
};

struct KeypadMacrosResult {
    KeypadMacrosOutcome outcome = KeypadMacrosOutcome::NoKeypad;
    int keypadRow = -1;        // after a copy: the keypad row to select
    int badRow = -1;           // NoSuchMacro: where in the given rows the first bad one is
    std::vector<int> removed;  // the keypad macros removed, each index as it was when removed
};

// Told, after the upload and with the device lock still held, which keypad macros were removed,
// so that the key maps that run them follow (ProfileCommands::FollowRemovedMacros: the keypad's
// own and every profile's). False when the keypad's key map could not follow.
using RemovedMacrosFollower = std::function<bool(const std::vector<int>& removed)>;

// Opening the keypad side of the workshop: the workshop's settings loaded, the keypad's macros
// read into the keypad collection.
KeypadMacrosResult OpenKeypadMacros(CLumoApi& api, DeviceLock& lock);

// "=>" and APPLY: the list macros copied into the keypad collection (CopyListMacrosToKeypad,
// which asks before a keypad macro of the same name is replaced), then uploaded. Progress goes
// to `progress` when given.
KeypadMacrosResult CopyMacrosToKeypad(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                      CLumoMessageReceiver* progress, Questions& questions,
                                      const std::vector<EditorMacro>& macros);

// DELETE (keypad) and APPLY: the keypad rows removed (DeleteKeypadMacros), then uploaded, then
// `follow` told. A row below 0 or beyond the keypad's macros changes nothing (NoSuchMacro).
KeypadMacrosResult RemoveKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                      CLumoMessageReceiver* progress, const std::vector<int>& rows,
                                      const RemovedMacrosFollower& follow);

// Every keypad macro removed, from the last to the first; then as RemoveKeypadMacros.
KeypadMacrosResult ClearKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                     CLumoMessageReceiver* progress,
                                     const RemovedMacrosFollower& follow);

}  // namespace varnel::program
