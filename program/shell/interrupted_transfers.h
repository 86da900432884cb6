// Finishing what an interrupted transfer left: when the keypad's key map or macro area is found
// invalid and the recovery file of that area is still there, its content is written back, so
// that the keypad ends as the interrupted command meant it to. varnelctl does this before its own
// command; the window when it connects.
#pragma once

#include "device_lock.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

struct RecoveryReport {
    bool keyMapWritten = false;  // an interrupted key map write was finished
    bool macrosWritten = false;  // an interrupted macro upload was finished
    bool failed = false;         // an area could not be read or written back: the file stays
};

// Does nothing (no exchange) when no recovery file is pending. A pending file whose area is
// found valid belonged to a write that never erased it (or that completed): it goes.
RecoveryReport FinishInterruptedTransfers(CLumoApi& api, DeviceLock& lock,
                                          TransferRecovery& recovery);

}  // namespace varnel::program
