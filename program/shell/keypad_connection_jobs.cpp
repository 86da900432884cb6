/*
 * Holds the blocking device exchanges that KeypadConnection runs as jobs, each a plain function
 * over the library handle that returns a small report or flag.
 */
#include "keypad_connection_jobs.h"

#include <mutex>

#include "keypad_presence.h"
#include "keypad_protocol.h"
#include "version_and_step.h"

namespace varnel::program {

bool ApplicationPresent(CLumoApi& api) {
    return FindKeypad(api) == KeypadPresence::Application;
}

PresencePoll PollKeypad(CLumoApi& api, const DeniedNodeProbe& deniedNode) {
    PresencePoll poll;
    poll.present = ApplicationPresent(api);
    if (!poll.present) return poll;
    // A firmware update may have left the library talking to the boot loader.
    api.SetDeviceId(kApplicationVid, kApplicationPid);
    if (const std::optional<FirmwareVersion> version = ReadFirmwareVersion(api)) {
        // Packs the three version parts one byte each: 1.2.3 gives 1 << 16 | 2 << 8 | 3 = 66051.
        poll.firmware =
            uint32_t{(*version)[0]} << 16 | uint32_t{(*version)[1]} << 8 | (*version)[2];
    } else if (deniedNode) {
        poll.deniedNode = deniedNode();
    }
    const uint8_t step = ReadStep(api);
    // A reply of kStepCount or more leaves the step empty.
    if (step < kStepCount) poll.step = step;
    return poll;
}

ConnectRead ReadKeypadOnConnect(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery) {
    ConnectRead read;
    // Absent and boot loader return at once, without taking the lock or reading anything.
    switch (FindKeypad(api)) {
        case KeypadPresence::Absent:
            return read;
        case KeypadPresence::BootLoader:
            read.bootLoader = true;
            return read;
        case KeypadPresence::Application:
            read.present = true;
            break;
    }
    // One hold of the lock: no other program's transfer between the write-back and the reads.
    std::lock_guard hold(lock);
    api.SetDeviceId(kApplicationVid, kApplicationPid);
    read.recovery = FinishInterruptedTransfers(api, lock, recovery);
    read.keyMap = ReadKeyMap(api, lock);
    read.macros = ReadKeypadMacros(api, lock);
    return read;
}

void SendStep(CLumoApi& api, uint8_t step) {
    api.SetDeviceId(kApplicationVid, kApplicationPid);
    SelectStep(api, step);
}

bool WriteEmptyKeyMap(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery) {
    KeyMapImage edited = EmptyKeyMap();
    // Passed as the device image to WriteKeyMapFull and discarded afterwards.
    KeyMapImage device{};
    return WriteKeyMapFull(api, lock, recovery, edited, device);
}

}  // namespace varnel::program
