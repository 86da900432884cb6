/*
 * Bridges the key-map library calls and varnelctl's output. ReadKeypadMap and ChangeKeypadMap turn
 * each read or edit outcome into the matching CLI error, and ReadMacroNames does the same for the
 * macro read. PrintKeyMap renders an image as aligned text lines plus a JSON array. Callers pass
 * one DeviceLock through these calls, so a command's reads and write share it.
 */
#include "keymap_text.h"

#include <cstdio>

#include "cli_error.h"
#include "key_faces.h"
#include "keymap_edit.h"
#include "keymap_transfer.h"
#include "keypad_macro_area.h"
#include "text_encoding.h"

namespace varnelctl {

namespace {

namespace program = varnel::program;

// The name at position n labels key n in both the text lines and the JSON, where n is also
// reported as "index".
constexpr const char* kKeyNames[program::kKeypadKeys] = {
    "F1", "F2", "F3", "F4", "NumLock", "/", "*", "-", "+", "ENTER", "1",
    "2",  "3",  "4",  "5",  "6",       "7", "8", "9", "0", "DEL",
};

}  // namespace

void ReadMacroNames(CliContext& context, program::DeviceLock& lock) {
    if (program::ReadKeypadMacros(*context.api, lock) == program::MacroAreaRead::Failed) {
        throw DeviceError(kMacrosNotRead);
    }
}

program::KeyMapImage ChangeKeypadMap(CliContext& context, program::DeviceLock& lock,
                                     const std::function<void(program::KeyMapImage&)>& change) {
    const program::KeyMapEdit edit =
        program::EditKeypadMap(*context.api, lock, context.recovery, change);
    // Only Written returns an image; WriteFailed breaks out to the throw after the switch, and
    // every other outcome throws its own error.
    switch (edit.outcome) {
        case program::KeyMapEditOutcome::Written:
            return edit.image;
        case program::KeyMapEditOutcome::NoKeypad:
            throw NoKeypadError();
        case program::KeyMapEditOutcome::BootLoader:
            throw BootLoaderError();
        case program::KeyMapEditOutcome::ReadFailed:
            throw DeviceError(kKeyMapNotRead);
        case program::KeyMapEditOutcome::WriteFailed:
            break;
    }
    // The message matches the recovery pass that main runs before every command.
    throw DeviceError(
        "The keypad did not take its key map; it is finished at the next varnelctl command "
        "or when the program connects.");
}

program::KeyMapImage ReadKeypadMap(CliContext& context, program::DeviceLock& lock) {
    context.RequireApplication();
    const program::KeyMapRead read = program::ReadKeyMap(*context.api, lock);
    // Completeness is checked before validity, so a cut-short transfer is reported as a retryable
    // read failure rather than as an invalid map.
    if (!read.complete) throw DeviceError(kKeyMapNotRead);
    if (!read.valid) {
        throw DeviceError("The keypad's key map is not valid; varnelctl keymap clear resets it.");
    }
    return read.image;
}

int PrintKeyMap(CliContext& context, program::KeyMapImage& image) {
    if (!program::IsValidKeyMap(image)) throw DeviceError("The key map is not valid.");
    const program::KeyMapDisplay display = program::RedisplayKeyMap(*context.api, image);
    std::string text =
        std::string("NumLock sync: ") + (program::NumLockSyncOn(image) ? "on" : "off") + "\n";
    std::vector<JsonObject> keys;
    for (int key = 0; key < program::kKeypadKeys; ++key) {
        const program::KeyFace& face = display.faces[static_cast<size_t>(key)];
        // Media functions and the calculator are shown by a picture under a blank caption.
        const bool replaced =
            face.style == program::CaptionStyle::Replaced || face.picture != program::kPictureOwn;
        const std::string function = replaced ? varnel::Utf16ToUtf8(face.function) : "default";
        std::string caption = replaced ? varnel::Utf16ToUtf8(face.caption) : "";
        // An empty or all-space caption falls back to the function text for a reassigned key, so a
        // picture-only key still gets a label; for a key that is not reassigned it stays empty and
        // prints as "-".
        if (caption.find_first_not_of(' ') == std::string::npos) caption = replaced ? function : "";
        char line[256];
        // %-20s pads short captions; a longer caption pushes the function column right, and the
        // 256-byte buffer cuts off anything past it.
        std::snprintf(line, sizeof line, "%-8s %-20s %s\n", kKeyNames[key],
                      caption.empty() ? "-" : caption.c_str(), function.c_str());
        text += line;
        keys.push_back(JsonObject()
                           .Add("key", kKeyNames[key])
                           .Add("index", key)
                           .Add("label", caption)
                           .Add("function", function)
                           .Add("replaced", replaced));
    }
    // text always ends in a newline here, from the NumLock line at least, so this drops only the
    // last line's newline.
    text.pop_back();
    context.Print(
        text, JsonObject().Add("numlock_sync", program::NumLockSyncOn(image)).Add("keys", keys));
    return kExitSuccess;
}

}  // namespace varnelctl
