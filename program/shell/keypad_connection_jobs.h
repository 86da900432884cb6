// The keypad window's device exchanges while it connects, each run as one job on the device
// worker (never on the window's thread): the presence test, the presence poll with the firmware
// version and the step, the read at connect (unfinished transfers, key map, macro area), the
// step command and the write of a fresh key map.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "device_lock.h"
#include "hidraw_access.h"
#include "interrupted_transfers.h"
#include "keymap_transfer.h"
#include "keypad_macro_area.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

// Whether the keypad's application is attached (no report is exchanged).
bool ApplicationPresent(CLumoApi& api);

struct PresencePoll {
    bool present = false;
    uint32_t firmware = 0;    // major << 16 | minor << 8 | patch; 0 when no reply came
    std::optional<int> step;  // 0 to 7; nothing when the keypad answered another value
    // Listed but no version came: the keypad's node that denies this user, when that is why.
    std::optional<std::filesystem::path> deniedNode;
};

// The application's presence and, when it is there, its firmware version and active step. A
// keypad there whose version does not come is asked `deniedNode` (when given) why.
PresencePoll PollKeypad(CLumoApi& api, const DeniedNodeProbe& deniedNode);

struct ConnectRead {
    bool bootLoader = false;  // the keypad runs its boot loader: nothing else was done
    bool present = false;     // the application answered: the rest was done
    RecoveryReport recovery;  // unfinished transfers written back first
    KeyMapRead keyMap;
    MacroAreaRead macros = MacroAreaRead::Failed;
};

// What the window reads when the keypad has come up: an interrupted key map or macro transfer
// is finished first (its area found invalid and its recovery file there), then the key map and
// the macro area (into the library's keypad collection) are read.
ConnectRead ReadKeypadOnConnect(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery);

// Makes step 0 to 7 the keypad's active one (the library then waits 500 ms).
void SendStep(CLumoApi& api, uint8_t step);

// The full write of the empty key map.
bool WriteEmptyKeyMap(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery);

}  // namespace varnel::program
