// A change of the keypad's key map as one transaction: read, change, write, with the device lock
// held from the read to the end of the write, so that no other transfer (another process's
// included) writes between them and has its change lost.
#pragma once

#include <functional>

#include "device_lock.h"
#include "keymap_image.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

enum class KeyMapEditOutcome {
    Written,
    NoKeypad,
    BootLoader,
    ReadFailed,   // the keypad's map did not arrive whole: nothing was written
    WriteFailed,  // the keypad did not take the whole map; the recovery file finishes it later
};

struct KeyMapEdit {
    KeyMapEditOutcome outcome = KeyMapEditOutcome::NoKeypad;
    KeyMapImage image{};  // the map as written (or as it would have been)
};

// Reads the keypad's map; an invalid one is taken as the map an interrupted write meant to leave
// when the recovery file holds one, else as the empty map (a fresh keypad). Entries that
// interpretation ignores are dropped first, so that what is changed and written is what the keys
// do. `change` then edits the map, and the full write puts it into the keypad.
KeyMapEdit EditKeypadMap(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                         const std::function<void(KeyMapImage&)>& change);

}  // namespace varnel::program
