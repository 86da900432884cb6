// list, info and step: what is attached, its firmware version and its active step.
#include <optional>
#include <string>

#include "cli_error.h"
#include "commands.h"
#include "keypad_protocol.h"
#include "version_and_step.h"

namespace varnelctl {

namespace {

namespace program = varnel::program;

// Runs before any device access, so a usage error is reported even when no keypad is attached.
void RequireNoArguments(const Arguments& args, const char* command) {
    if (!args.empty()) throw UsageError(std::string(command) + " takes no arguments");
}

// Steps are 1 to 8 to the user and 0 to 7 to the keypad.
int StepShown(CLumoApi* api) {
    // ReadStep gives the keypad's 0 to 7, so a reply of 0 is shown as step 1.
    return program::ReadStep(*api) + 1;
}

}  // namespace

// Probes the application identity first, then the boot-loader one; either may be listed. Only when
// neither is present does the command end with exit code 3.
int RunList(CliContext& context, const Arguments& args) {
    RequireNoArguments(args, "list");
    struct Candidate {
        uint16_t vendorId, productId;
        KeypadMode mode;
    };
    const Candidate candidates[] = {
        {varnel::kApplicationVid, varnel::kApplicationPid, KeypadMode::Application},
        {varnel::kBootLoaderVid, varnel::kBootLoaderPid, KeypadMode::BootLoader},
    };
    std::vector<JsonObject> found;
    std::string text;
    for (const Candidate& c : candidates) {
        if (!Present(context.api, c.vendorId, c.productId)) continue;
        const std::string id = IdentityText(c.vendorId, c.productId);
        // A newline goes between entries only, so one keypad gives a single line with no newline.
        text += (text.empty() ? "" : "\n") + id + "  " + ModeName(c.mode);
        found.push_back(JsonObject().Add("identity", id).Add("mode", ModeName(c.mode)));
    }
    if (found.empty()) throw NoKeypadError();
    context.Print(text, JsonObject().Add("keypads", found));
    return kExitSuccess;
}

int RunInfo(CliContext& context, const Arguments& args) {
    RequireNoArguments(args, "info");
    const KeypadMode mode = context.RequireKeypad();
    // In the boot loader nothing is read from the keypad; the identity shown is the boot-loader
    // constant.
    if (mode == KeypadMode::BootLoader) {
        const std::string id = IdentityText(varnel::kBootLoaderVid, varnel::kBootLoaderPid);
        context.Print("Mode:     boot loader (" + id +
                          ")\n"
                          "The keypad waits in its boot loader for a firmware update.",
                      JsonObject().Add("mode", ModeName(mode)).Add("identity", id));
        return kExitSuccess;
    }
    const std::optional<program::FirmwareVersion> version =
        program::ReadFirmwareVersion(*context.api);
    // A failed version read ends the command with exit 1 before the step is read.
    if (!version) throw DeviceError("The keypad did not answer the version request.");
    const std::string versionText = program::FirmwareVersionText(*version);
    const int step = StepShown(context.api);
    const std::string id = IdentityText(varnel::kApplicationVid, varnel::kApplicationPid);
    context.Print(
        "Mode:     application (" + id + ")\nFirmware: " + versionText +
            "\nStep:     " + std::to_string(step),
        JsonObject()
            .Add("mode", ModeName(mode))
            .Add("identity", id)
            .Add("firmware", versionText)
            .Add("firmware_bytes", std::vector<int>{(*version)[0], (*version)[1], (*version)[2]})
            .Add("step", step));
    return kExitSuccess;
}

int RunStep(CliContext& context, const Arguments& args) {
    if (args.size() > 1) throw UsageError("step takes at most one argument, the step 1 to 8");
    int wanted = 0;
    if (!args.empty()) {
        const std::string& word = args[0];
        // Only a single digit from '1' to '0' + kStepCount is accepted, so "0", "10" and "a" are
        // all refused before any keypad is touched.
        if (word.size() != 1 || word[0] < '1' || word[0] > '0' + varnel::kStepCount) {
            throw UsageError("step must be a number from 1 to 8, not \"" + word + "\"");
        }
        // wanted stays 0 when no argument was given, which means only read the step and print it.
        wanted = word[0] - '0';
    }
    context.RequireApplication();
    // Converts to the keypad's numbering, e.g. "3" is sent as 2.
    if (wanted != 0 &&
        !program::SelectStepAndConfirm(*context.api, static_cast<uint8_t>(wanted - 1))) {
        throw DeviceError("The keypad did not take step " + std::to_string(wanted) + ".");
    }
    // After a selection the step is printed from wanted, not read back; SelectStepAndConfirm's
    // true result stands for it.
    const int step = wanted != 0 ? wanted : StepShown(context.api);
    context.Print("Step " + std::to_string(step) + (wanted != 0 ? " selected." : ""),
                  JsonObject().Add("step", step));
    return kExitSuccess;
}

}  // namespace varnelctl
