// The key map's three transfers between the program and the keypad: the read, the direct write
// (a whole profile applied, under a device lock the caller holds) and the full write (every other
// change). Both writes put the header last, so an interrupted write leaves a map without
// signature that the next read reports invalid, and the recovery file finishes it. Each goes
// through the library's generic exchanges.
#pragma once

#include "device_lock.h"
#include "keymap_image.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

struct KeyMapRead {
    bool bootLoader = false;  // the keypad runs its boot loader: nothing was read
    bool present = false;     // the application answered the presence test
    bool complete = false;    // every chunk arrived (a chunk is asked for a few times)
    bool valid = false;       // complete, with the signature and at most 21 entries
    KeyMapImage image{};      // zeros where no reply came

    // Read whole and not a key map: the keypad holds no map (fresh) or an interrupted write's.
    bool Invalid() const { return complete && !valid; }
};

KeyMapRead ReadKeyMap(CLumoApi& api, DeviceLock& lock);

// Both copy the edited image, signed, over the device image, keep it in `recovery` until it has
// arrived, and write the header last. Every request must succeed: the first that fails ends the
// write (no configuration notice then) and the result is false.
bool WriteKeyMapDirect(CLumoApi& api, TransferRecovery& recovery, KeyMapImage& edited,
                       KeyMapImage& device);
bool WriteKeyMapFull(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                     KeyMapImage& edited, KeyMapImage& device);

}  // namespace varnel::program
