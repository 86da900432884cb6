// The tray menu's commands that talk to the keypad, as jobs for the device worker: they run on
// its thread, never on the window's, and leave what they changed in a record that the window
// takes on its own thread once the job has finished.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "device_job_runner.h"
#include "device_lock.h"
#include "keymap_image.h"
#include "questions.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

// What the jobs reach the keypad through; all of it outlives the worker.
struct KeypadTransfers {
    CLumoApi& api;
    DeviceLock& lock;
    TransferRecovery& recovery;
};

// The window's edited key map and the keypad's, as a job left them.
struct KeyMapOutcome {
    bool changed = false;  // the job changed the keypad's key map: the images below are it
    KeyMapImage edited = EmptyKeyMap();
    KeyMapImage device = EmptyKeyMap();
};

// Numlock Sync: switches the NumLock sync byte of the edited map (2 becomes 3, anything else 2)
// and writes the whole map to the keypad. Without an edited map (the window has not read the
// keypad's yet) the keypad's map is read first, so that the switch never writes an empty map
// over the keypad's assignments; a keypad that holds no valid map counts as holding the empty
// one. `outcome` receives both images once the write succeeded.
DeviceJob NumLockSyncJob(KeypadTransfers keypad, std::optional<KeyMapImage> edited,
                         KeyMapImage device, std::shared_ptr<KeyMapOutcome> outcome);

// Factory Reset once the owner has said Yes (asked on the window's thread before the job is
// posted): reads the keypad's macros, whose image size decides how much of the macro area goes,
// then erases the macros, empties the key map, selects STEP4 and calls `deleteAllProfiles` (on
// the worker's thread, with the questions the job answers: what it tells joins the job's
// message). The job's message is what the reset tells the owner ("Completed!", or what failed);
// `outcome` receives the empty images once anything was changed.
DeviceJob FactoryResetJob(KeypadTransfers keypad,
                          std::function<bool(Questions& questions)> deleteAllProfiles,
                          std::shared_ptr<KeyMapOutcome> outcome);

}  // namespace varnel::program
