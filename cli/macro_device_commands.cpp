// macro device list|show|upload|delete|clear: the macros stored in the keypad, with the same
// rules and messages as the macro manager, and an upload of the whole macro area after changes.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "cli_error.h"
#include "keymap_text.h"
#include "keypad_macro_area.h"
#include "keypad_macro_edits.h"
#include "keypad_macro_view.h"
#include "keypad_protocol.h"
#include "macro_arguments.h"
#include "macro_commands.h"
#include "profile_session.h"
#include "text_encoding.h"

namespace varnelctl {

namespace {

namespace program = varnel::program;
using varnel::Utf16ToUtf8;

// repeat counts extra runs: 0 prints "once" and 2 prints "3 times"; -1 and -2 name the endless and
// while-held modes.
std::string RepeatText(int repeat) {
    if (repeat == -1) return "endless";
    if (repeat == -2) return "while the key is held";
    return repeat == 0 ? "once" : std::to_string(repeat + 1) + " times";
}

// Macros are numbered from 1, as `macro device list` shows them: the row of a word, or -1 when
// the word is no such number.
int RowOf(const std::string& word) {
    char* end = nullptr;
    // end must reach the terminator, so "3x" is refused while "3" gives row 2; an empty word
    // parses as 0 and fails the range test.
    const long number = std::strtol(word.c_str(), &end, 10);
    // The INT_MAX bound keeps the cast below in range where long is wider than int; such numbers
    // also give -1.
    if (word.empty() || *end != '\0' || number < 1 || number > INT_MAX) return -1;
    return static_cast<int>(number) - 1;
}

CliError NotAMacroNumber(const std::string& word, int count) {
    // With no macros every number is wrong, and a range message would read "1 to 0", so a separate
    // message is given.
    if (count == 0) return UsageError("the keypad holds no macros");
    return UsageError("\"" + word + "\" is not a keypad macro number (1 to " +
                      std::to_string(count) + ")");
}

int ParseMacroNumber(const std::string& word, int count) {
    const int row = RowOf(word);
    // Rows are 0-based, so a count of 5 accepts the words 1 to 5 and yields rows 0 to 4.
    if (row < 0 || row >= count) throw NotAMacroNumber(word, count);
    return row;
}

// An exit for every way a change of the keypad's macros can end; `words` are the macro numbers
// the command was given.
void ThrowUnlessDone(CliContext& context, const program::KeypadMacrosResult& result,
                     const Arguments& words = {}) {
    using program::KeypadMacrosOutcome;
    // Done is the only outcome that returns; each other one throws the error whose exit code fits
    // its cause.
    switch (result.outcome) {
        case KeypadMacrosOutcome::Done:
            return;
        case KeypadMacrosOutcome::NoKeypad:
            throw NoKeypadError();
        case KeypadMacrosOutcome::BootLoader:
            throw BootLoaderError();
        case KeypadMacrosOutcome::ReadFailed:
            throw DeviceError(kMacrosNotRead);
        case KeypadMacrosOutcome::NoSuchMacro:
            // badRow is a position among the given numbers, so RunDelete passes its positional
            // words in the same order as its rows; the count shown is the library's count after
            // the failed change.
            throw NotAMacroNumber(words.at(static_cast<size_t>(result.badRow)),
                                  context.api->GetDeviceMacroCount());
        case KeypadMacrosOutcome::Refused:
            throw DeviceError("Nothing was uploaded; the keypad keeps its macros.");
        case KeypadMacrosOutcome::UploadFailed:
            throw DeviceError(
                "The upload of the macro area failed; it is finished at the next varnelctl "
                "command or when the program connects.");
        case KeypadMacrosOutcome::KeyMapNotFollowed:
            throw DeviceError(
                "The keypad's macros were removed, but its key map could not be updated.");
    }
}

// The keypad's macros into the library's keypad collection.
void ReadKeypad(CliContext& context, program::DeviceLock& lock) {
    // The list, show and upload steps read GetDeviceMacroCount and GetDeviceMacro afterwards, so
    // they see the collection this read fills.
    ThrowUnlessDone(context, program::OpenKeypadMacros(*context.api, lock));
}

uint32_t BytesUsed(CLumoApi* api) {
    const uint32_t size = api->GetDeviceImageSize();
    // A non-empty image counts 4 bytes more than its size, e.g. a 100-byte image reports 104 used;
    // an empty one reports 0.
    return size == 0 ? 0 : size + 4;
}

// The upload's progress on stderr, unless the output is JSON.
CLumoMessageReceiver* Progress(CliContext& context, ProgressBar& bar) {
    // In JSON mode nullptr is passed instead of the bar, so the upload draws no progress line.
    return context.json ? nullptr : &bar;
}

// Removed keypad macros: the keypad's key map and every profile follow them, with the program's
// profiles set up as for the profile commands.
program::RemovedMacrosFollower FollowInProfiles(CliContext& context) {
    // The lambda captures context by reference, so it must not outlive the command; each call
    // opens its own ProfileSession, and only a DeviceFailed outcome counts as not followed.
    return [&context](const std::vector<int>& removed) {
        ProfileSession session(context, GivenAnswer::No);
        return session.profiles->FollowRemovedMacros(session.Device(), removed).outcome !=
               program::ProfileOutcome::DeviceFailed;
    };
}

std::string MacroName(CLumoApi* api, int index) {
    return Utf16ToUtf8(program::KeypadMacroName(*api, index));
}

int PrintList(CliContext& context) {
    CLumoApi* api = context.api;
    std::string text;
    std::vector<JsonObject> macros;
    // The count is read on each pass from the library's collection, as the last read or change
    // left it.
    for (int i = 0; i < api->GetDeviceMacroCount(); ++i) {
        const DeviceMacro* macro = api->GetDeviceMacro(i);
        const std::string name = MacroName(api, i);
        char line[128];
        // Names longer than 20 characters push the rest of the line right, and the 128-byte buffer
        // cuts off what does not fit.
        std::snprintf(line, sizeof line, "%2d. %-20s %5zu cells  %s\n", i + 1, name.c_str(),
                      macro->cells.size(), RepeatText(macro->header.repeat).c_str());
        text += line;
        macros.push_back(JsonObject()
                             .Add("number", i + 1)
                             .Add("name", name)
                             .Add("cells", static_cast<int64_t>(macro->cells.size()))
                             .Add("repeat", static_cast<int64_t>(macro->header.repeat)));
    }
    // An empty list replaces the text with one line, before the byte count is appended to it.
    if (macros.empty()) text = "(no macros on the keypad)\n";
    const uint32_t used = BytesUsed(api);
    // Capacity is the fixed macro area size, so the line reads "104 of ... bytes used" for the
    // 104-byte example above.
    text += std::to_string(used) + " of " + std::to_string(varnel::kMacroAreaSize) + " bytes used";
    context.Print(text, JsonObject()
                            .Add("macros", macros)
                            .Add("bytes_used", static_cast<int64_t>(used))
                            .Add("capacity", static_cast<int64_t>(varnel::kMacroAreaSize)));
    return kExitSuccess;
}

int RunList(CliContext& context, const MacroArguments& args) {
    if (!args.positional.empty()) throw UsageError("macro device list takes no arguments");
    program::DeviceLock lock;
    ReadKeypad(context, lock);
    return PrintList(context);
}

int RunShow(CliContext& context, const MacroArguments& args) {
    if (args.positional.size() != 1) throw UsageError("macro device show needs one number");
    program::DeviceLock lock;
    // Reads first so that the number is checked against the keypad's current macro count.
    ReadKeypad(context, lock);
    const int index = ParseMacroNumber(args.positional[0], context.api->GetDeviceMacroCount());
    const program::KeypadMacroView view =
        program::ViewKeypadMacro(*context.api, *context.api->GetDeviceMacro(index));
    // Name, repeat mode, rows and summary arrive as UTF-16 from ViewKeypadMacro and are converted
    // for both outputs.
    std::string text = "Macro " + std::to_string(index + 1) + ": " + Utf16ToUtf8(view.name) +
                       "\n  repeat: " + std::to_string(view.repeat) + " (" +
                       Utf16ToUtf8(view.repeatMode) + ")\n";
    std::vector<JsonObject> rows;
    for (const program::ViewRow& row : view.rows) {
        text += "  " + Utf16ToUtf8(row.text) + "\n";
        // The row kind is written to JSON as its integer value.
        rows.push_back(JsonObject()
                           .Add("kind", static_cast<int>(row.kind))
                           .Add("text", Utf16ToUtf8(row.text)));
    }
    text += "  " + Utf16ToUtf8(view.summary);
    context.Print(text, JsonObject()
                            .Add("name", Utf16ToUtf8(view.name))
                            .Add("repeat", view.repeat)
                            .Add("repeat_mode", Utf16ToUtf8(view.repeatMode))
                            .Add("rows", rows)
                            .Add("summary", Utf16ToUtf8(view.summary)));
    return kExitSuccess;
}

int RunUpload(CliContext& context, const MacroArguments& args) {
    if (args.positional.empty()) throw UsageError("macro device upload needs FILE.vmf [NAME...]");
    CLumoApi* api = context.api;
    const std::string& file = args.positional[0];
    std::u16string reason;
    // Loading fills the library's editor macros; on failure reason carries the message that ends
    // the command.
    if (!api->LoadMacroFile(PathText(file).c_str(), &reason)) {
        throw DeviceError(Utf16ToUtf8(reason));
    }
    std::vector<EditorMacro> chosen;
    // With only the file, every macro in it is chosen; names after it choose just those macros, in
    // the order given, and a name given twice is chosen twice.
    if (args.positional.size() == 1) {
        for (int i = 0; i < api->GetMacroCount(); ++i) chosen.push_back(api->GetMacro(i));
    }
    for (size_t i = 1; i < args.positional.size(); ++i) {
        // A negative index means the file has no macro of that name.
        const int index = api->FindMacro(varnel::Utf8ToUtf16(args.positional[i]), -1);
        if (index < 0)
            throw UsageError(file + " holds no macro named \"" + args.positional[i] + "\"");
        chosen.push_back(api->GetMacro(index));
    }
    // A file with no macros and no names leaves nothing to upload.
    if (chosen.empty()) throw UsageError(file + " holds no macros");
    program::DeviceLock lock;
    TerminalQuestions questions(args.answer);
    ProgressBar bar("Uploading macros");
    ThrowUnlessDone(
        context, program::CopyMacrosToKeypad(*api, lock, context.recovery, Progress(context, bar),
                                             questions, chosen));
    return PrintList(context);
}

int RunDelete(CliContext& context, const MacroArguments& args) {
    if (args.positional.empty()) throw UsageError("macro device delete needs macro numbers");
    std::vector<int> rows;
    // Words are turned into rows with no range check here; a non-number becomes -1, and a
    // NoSuchMacro outcome is reported with the word at badRow.
    for (const std::string& word : args.positional) rows.push_back(RowOf(word));
    program::DeviceLock lock;
    ProgressBar bar("Uploading macros");
    ThrowUnlessDone(
        context,
        program::RemoveKeypadMacros(*context.api, lock, context.recovery, Progress(context, bar),
                                    rows, FollowInProfiles(context)),
        args.positional);
    // Each change ends by printing the keypad's list as the library now holds it.
    return PrintList(context);
}

int RunClear(CliContext& context, const MacroArguments& args) {
    if (!args.positional.empty()) throw UsageError("macro device clear takes no arguments");
    program::DeviceLock lock;
    ProgressBar bar("Uploading macros");
    ThrowUnlessDone(context,
                    program::ClearKeypadMacros(*context.api, lock, context.recovery,
                                               Progress(context, bar), FollowInProfiles(context)));
    return PrintList(context);
}

}  // namespace

// Each verb tells the parser which options it takes: only upload accepts --yes/--no, and none
// takes --into.
int RunMacroDevice(CliContext& context, const Arguments& args) {
    const std::string verb = args.empty() ? "" : args[0];
    // begin()+1 is used only when args is non-empty, so an empty line gives an empty rest and the
    // usage error below.
    const Arguments rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (verb == "list") return RunList(context, ParseMacroArguments(rest, false, false));
    if (verb == "show") return RunShow(context, ParseMacroArguments(rest, false, false));
    if (verb == "upload") return RunUpload(context, ParseMacroArguments(rest, false, true));
    if (verb == "delete") return RunDelete(context, ParseMacroArguments(rest, false, false));
    if (verb == "clear") return RunClear(context, ParseMacroArguments(rest, false, false));
    throw UsageError("macro device needs list, show, upload, delete or clear");
}

}  // namespace varnelctl
