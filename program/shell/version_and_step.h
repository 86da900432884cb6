// The keypad's firmware version and its active step (one of eight), as the window reads them
// when the keypad comes up and the STEP buttons select them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "keypad_protocol.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

using FirmwareVersion = std::array<uint8_t, 3>;  // as the keypad sends them, major first

// The version the keypad's application firmware reports; nothing when no reply came.
std::optional<FirmwareVersion> ReadFirmwareVersion(CLumoApi& api);

// The version as the program shows it: "1.25" for the bytes 1, 2, 5.
std::string FirmwareVersionText(const FirmwareVersion& version);

// The step the keypad reports as active, 0 to 7 (0 as well when no reply came).
uint8_t ReadStep(CLumoApi& api);

// Makes step 0 to 7 the active one. The keypad does not answer; the library waits 500 ms.
void SelectStep(CLumoApi& api, uint8_t step);

// Selects the step and reads it back: whether the keypad took it.
bool SelectStepAndConfirm(CLumoApi& api, uint8_t step);

}  // namespace varnel::program
