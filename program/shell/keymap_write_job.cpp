/*
 * Wraps WriteKeyMapFull in a DeviceJob. The lambda holds its own copies of both images, made
 * mutable because the write signs edited and overwrites device.
 */
#include "keymap_write_job.h"

#include "keymap_transfer.h"

namespace varnel::program {

DeviceJob WriteKeyMapJob(KeypadTransfers keypad, KeyMapImage edited, KeyMapImage device,
                         std::shared_ptr<KeyMapOutcome> outcome) {
    return {QStringLiteral("write the key map"), [=](const JobProgress&) mutable -> JobResult {
                // On failure the outcome is left as it was, and only the message reports the
                // failure.
                if (!WriteKeyMapFull(keypad.api, keypad.lock, keypad.recovery, edited, device)) {
                    return {false, QStringLiteral("The keypad's key map could not be written.")};
                }
                *outcome = {true, edited, device};
                return {true, {}};
            }};
}

}  // namespace varnel::program
