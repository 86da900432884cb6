// firmware inspect|flash|pack: update files and the firmware update of the keypad. The update
// itself is the program core's (firmware_update.h); flash adds its question, the progress on the
// terminal and the printing.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cli_error.h"
#include "commands.h"
#include "device_arrivals.h"
#include "file_input.h"
#include "file_output.h"
#include "firmware_file_check.h"
#include "firmware_file_pack.h"
#include "firmware_update.h"
#include "keypad_protocol.h"
#include "macro_arguments.h"
#include "terminal_answers.h"
#include "text_encoding.h"

namespace varnelctl {

namespace {

namespace program = varnel::program;
using program::FirmwareFileCheck;
using program::FirmwareFileVerdict;
using program::FirmwareUpdateStep;

// The file's check; a file that cannot be read ends the command with its reason.
FirmwareFileCheck CheckFileOrThrow(CLumoApi* api, const std::string& path) {
    // Only an unreadable file ends the command here; every other verdict is returned for the
    // caller to report.
    FirmwareFileCheck check = program::CheckFirmwareFileFits(*api, path);
    if (check.verdict == FirmwareFileVerdict::Unreadable) {
        throw DeviceError(program::FirmwareRefusalText(check, path));
    }
    return check;
}

// Exits 1 for a file that does not fit: not an update file, no image, too large, or meant for
// another keypad than the one attached.
int RunInspect(CliContext& context, const MacroArguments& args) {
    if (args.positional.size() != 1) throw UsageError("firmware inspect needs one FILE.quf");
    const std::string& path = args.positional[0];
    const FirmwareFileCheck check = CheckFileOrThrow(context.api, path);
    // The keypad counts as attached if the check found it in its boot loader or the application
    // identity is present now.
    const bool attached = check.keypadInBootLoader ||
                          Present(context.api, varnel::kApplicationVid, varnel::kApplicationPid);
    const bool header = check.verdict != FirmwareFileVerdict::NotAnUpdateFile;
    const bool fits = check.verdict == FirmwareFileVerdict::Fits;
    // A sound file with no keypad to compare it with is not refused.
    const bool noKeypad = !attached && check.verdict == FirmwareFileVerdict::OtherKeypad;
    // Three texts: no keypad to compare with; yes, with a note when the keypad waits in its boot
    // loader; or no, with the verdict's reason.
    std::string fitText = noKeypad ? "no keypad attached"
                          : fits
                              ? "yes" + std::string(check.keypadInBootLoader
                                                        ? " (the keypad waits in its boot loader)"
                                                        : "")
                              : "no (" + program::FirmwareVerdictText(check, path) + ")";
    // A file too large to be an update file is not read, so its header stays unknown.
    const std::string tag = !header       ? "(none)"
                            : check.named ? varnel::kFirmwareProductTag
                                          : "(not read)";
    std::string text = "File:     " + path + " (" + std::to_string(check.fileSize) + " bytes)\n";
    text += "Tag:      " + tag + "\n";
    if (check.named) {
        text += "Keypad:   " + IdentityText(check.vendorId, check.productId) + "\n";
    }
    // The image size is printed only when the file had a header.
    if (header) text += "Image:    " + std::to_string(check.imageSize) + " bytes\n";
    text += "Fits:     " + fitText;
    context.Print(
        text, JsonObject()
                  .Add("file", path)
                  .Add("size", static_cast<int64_t>(check.fileSize))
                  .Add("update_file", header && check.named)
                  .Add("identity", IdentityText(check.vendorId, check.productId))
                  .Add("image_size", static_cast<int64_t>(check.imageSize))
                  .Add("fits", fits)
                  .Add("reason", fits ? std::string() : program::FirmwareVerdictText(check, path)));
    // Exit 0 when the file fits, or when there was no keypad to compare it with; otherwise exit 1.
    return fits || noKeypad ? kExitSuccess : kExitDeviceError;
}

// The update's steps on the terminal: a line before the boot-loader refresh and a progress bar
// while the application flash is programmed (none with --json).
class TerminalUpdateProgress final : public program::FirmwareUpdateListener {
  public:
    explicit TerminalUpdateProgress(bool json) : m_bJson(json) {}

    // The bar is dropped at the start of every step, so each Program step gets a fresh bar and the
    // step after it ends the bar's line.
    void StepStarted(FirmwareUpdateStep step) override {
        m_Bar.reset();  // ends the bar's line once programming is over
        if (step == FirmwareUpdateStep::RefreshBootLoader) {
            std::fprintf(stderr, "Checking the boot loader and restarting into it...\n");
        }
        // The bar is made under --json too; Programmed is what keeps it silent then.
        if (step == FirmwareUpdateStep::Program) m_Bar.emplace("Programming");
    }
    void Programmed(int percent) override {
        if (m_Bar && !m_bJson) {
            // The percentage travels as the message's first parameter.
            m_Bar->SendWindowMessage(kLumoProgressMessage, static_cast<uintptr_t>(percent), 0);
        }
    }

  private:
    bool m_bJson;
    std::optional<ProgressBar> m_Bar;
};

int RunFlash(CliContext& context, const MacroArguments& args) {
    if (args.positional.size() != 1) throw UsageError("firmware flash needs one FILE.quf");
    const std::string& path = args.positional[0];
    // Ends with exit 3 before anything else is done when no keypad is attached.
    context.RequireKeypad();
    const auto arrivals = program::MakePollingArrivals();
    TerminalUpdateProgress progress(context.json);
    program::FirmwareUpdate update(*context.api, *arrivals, progress);
    // The file is checked before the question is asked, so a bad file is refused without a prompt.
    const program::FirmwareUpdateResult checked = update.CheckFile(path);
    if (!checked.Succeeded()) throw DeviceError(checked.message);
    TerminalQuestions questions(args.answer);
    const std::string question = "Program " + path + " into the keypad? Do not unplug it until " +
                                 "the update has finished.";
    if (!questions.AskYesNo(varnel::Utf8ToUtf16(question), u"Firmware update")) {
        // Run has not been called at this point, so declining leaves the keypad as it was.
        throw DeviceError("Firmware update cancelled; nothing was changed.");
    }
    const program::FirmwareUpdateResult result = update.Run();
    if (!result.Succeeded()) throw DeviceError(result.message);
    context.Print(result.message,
                  JsonObject().Add("updated", true).Add("firmware", result.version));
    return kExitSuccess;
}

uint16_t ParseHexWord(const std::string& word, const char* what) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str(), &end, 16);
    // strtoul reads an empty string as 0 and leaves end on the terminator, so the empty check is
    // needed. A trailing non-hex character such as the G in "12G" is refused, and "-1" wraps past
    // 0xFFFF and is refused too. "1A2B" and "0x1A2B" both give 0x1A2B.
    if (word.empty() || *end != '\0' || value > 0xFFFF) {
        throw UsageError(std::string(what) + " must be a hexadecimal number up to FFFF, not \"" +
                         word + "\"");
    }
    return static_cast<uint16_t>(value);
}

int RunPack(CliContext& context, const Arguments& args) {
    std::string image, output, vid, pid;
    // Options and the image may come in any order. An option takes the next word as its value, and
    // a lone "-" counts as the image because only words longer than one character are treated as
    // options.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        std::string* value = word == "--vid"                      ? &vid
                             : word == "--pid"                    ? &pid
                             : word == "-o" || word == "--output" ? &output
                                                                  : nullptr;
        if (value) {
            if (i + 1 >= args.size()) throw UsageError(word + " needs a value");
            *value = args[++i];
        } else if (word.size() > 1 && word[0] == '-') {
            throw UsageError("firmware pack does not take " + word);
        } else if (image.empty()) {
            image = word;
        } else {
            throw UsageError("firmware pack takes one IMAGE");
        }
    }
    // All four are required; nothing is read or written until they are given.
    if (image.empty() || vid.empty() || pid.empty() || output.empty()) {
        throw UsageError("firmware pack needs IMAGE --vid V --pid P -o FILE.quf");
    }
    const uint16_t vendorId = ParseHexWord(vid, "--vid");
    const uint16_t productId = ParseHexWord(pid, "--pid");
    // The image may not be larger than the application flash.
    std::vector<uint8_t> bytes = ReadInputFile(image, varnel::kApromFlashSize);
    if (bytes.empty()) {
        throw DeviceError(image + " is empty: an update file needs an application image.");
    }
    // The packed bytes replace the output file in one step.
    WriteFileAtomically(output, program::PackUpdateFile(*context.api, bytes, vendorId, productId));
    context.Print(output + ": update file for keypad " + IdentityText(vendorId, productId) + ", " +
                      std::to_string(bytes.size()) + "-byte image",
                  JsonObject()
                      .Add("file", output)
                      .Add("identity", IdentityText(vendorId, productId))
                      .Add("image_size", static_cast<int64_t>(bytes.size())));
    return kExitSuccess;
}

}  // namespace

int RunFirmware(CliContext& context, const Arguments& args) {
    // With no words, verb is empty and falls through to the usage error.
    const std::string verb = args.empty() ? "" : args[0];
    // rest is everything after the verb, or nothing when args is empty.
    const Arguments rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (verb == "inspect") return RunInspect(context, ParseMacroArguments(rest, false, false));
    if (verb == "flash") return RunFlash(context, ParseMacroArguments(rest, false, true));
    // pack parses its own options instead of ParseMacroArguments.
    if (verb == "pack") return RunPack(context, rest);
    throw UsageError("firmware needs inspect, flash or pack");
}

}  // namespace varnelctl
