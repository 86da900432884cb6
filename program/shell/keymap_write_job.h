// The edited key map written whole to the keypad as a device job: the window's write of a map it
// had to correct while showing it (entries dropped, the count put right), so that the keypad holds
// what the window shows.
#pragma once

#include <memory>

#include "device_job_runner.h"
#include "tray_jobs.h"

namespace varnel::program {

// Writes `edited` over the keypad's map (`device` as the window last knew it). `outcome` receives
// both images once the write succeeded; the result's message says why it failed otherwise.
DeviceJob WriteKeyMapJob(KeypadTransfers keypad, KeyMapImage edited, KeyMapImage device,
                         std::shared_ptr<KeyMapOutcome> outcome);

}  // namespace varnel::program
