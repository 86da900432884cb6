// Factory Reset: after a Yes to "Delete all data stored on the Varnel device.", the keypad's
// macro area is erased, its key map emptied, step 4 selected, and every profile deleted.
#pragma once

#include <functional>

#include "device_lock.h"
#include "keymap_image.h"
#include "questions.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

enum class FactoryResetOutcome {
    Done,
    Declined,       // the user did not answer Yes: nothing was changed
    MacrosNotRead,  // the keypad's macros did not arrive whole: nothing was changed
    Failed,         // a step failed; the user was told which
};

// `edited` and `device` are the window's key map images; both end empty. `deleteAllProfiles`
// removes the profile files and says whether it could. After the Yes, and with the device lock
// held to the end, the keypad's macros are read first: the size of their image decides how much
// of the area is erased. "Completed!" is told only when every step succeeded; otherwise the user
// is told that the keypad may keep part of its data.
FactoryResetOutcome FactoryReset(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                                 Questions& questions, KeyMapImage& edited, KeyMapImage& device,
                                 const std::function<bool()>& deleteAllProfiles);

}  // namespace varnel::program
