/*
 * Thin wrappers over the keypad library's calls that read the firmware version, read the active
 * step and select one; SelectStepAndConfirm pairs a select with a read-back of the step.
 */
#include "version_and_step.h"

#include <cstdio>

namespace varnel::program {

std::optional<FirmwareVersion> ReadFirmwareVersion(CLumoApi& api) {
    uint8_t request[kRequestSize] = {kCodeVersion};
    FirmwareVersion version{};
    if (!api.ReadVersion(request, version.data())) return std::nullopt;
    return version;
}

std::string FirmwareVersionText(const FirmwareVersion& version) {
    char text[16];
    // Each byte prints as hex, so the bytes 1, 10, 3 give "1.A3"; the longest result, "FF.FFFF",
    // fits in the buffer.
    std::snprintf(text, sizeof text, "%X.%X%X", version[0], version[1], version[2]);
    return text;
}

uint8_t ReadStep(CLumoApi& api) {
    return api.QueryDevice2(kCodeStep, kAskStep);
}

void SelectStep(CLumoApi& api, uint8_t step) {
    api.SendDeviceCommand2(kCodeStep, step);
}

bool SelectStepAndConfirm(CLumoApi& api, uint8_t step) {
    SelectStep(api, step);
    return ReadStep(api) == step;
}

}  // namespace varnel::program
