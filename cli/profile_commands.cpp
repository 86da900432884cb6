// profile list|show|add|rm|rename|copy|save|apply|export|import: the profiles of the program's
// profile folder, with the window's rules, messages and effects on the files and the keypad.
#include <algorithm>

#include "cli_error.h"
#include "commands.h"
#include "keymap_text.h"
#include "profile_session.h"
#include "text_encoding.h"

namespace varnelctl {

namespace {

namespace program = varnel::program;
using varnel::Utf16ToUtf8;
using varnel::Utf8ToUtf16;

// --save and --discard answer the question about unsaved changes; nothing else is an option.
struct ProfileArguments {
    // The words that are not options, in the order given; RunProfile has already dropped the verb.
    std::vector<std::string> positional;
    // Stays Ask unless --save or --discard appears; ProfileSession passes it on as the answer to
    // Yes/No/Cancel questions.
    GivenAnswer answer = GivenAnswer::Ask;
};

ProfileArguments ParseProfileArguments(const Arguments& args) {
    ProfileArguments parsed;
    for (const std::string& word : args) {
        if (word == "--save" || word == "--discard") {
            const GivenAnswer answer = word == "--save" ? GivenAnswer::Yes : GivenAnswer::No;
            // Repeating one option is accepted; only a mix such as "--save --discard" is rejected,
            // since the first sets Yes and the second No.
            if (parsed.answer != GivenAnswer::Ask && parsed.answer != answer) {
                throw UsageError("--save and --discard exclude each other");
            }
            parsed.answer = answer;
        } else if (word.size() > 1 && word[0] == '-') {
            throw UsageError("profile does not take " + word);
        } else {
            parsed.positional.push_back(word);
        }
    }
    return parsed;
}

// Both bounds are inclusive: import passes 1 and 2, so "import FILE" and "import FILE NAME" pass
// while a third word fails.
void RequireWords(const ProfileArguments& args, size_t least, size_t most, const char* usage) {
    if (args.positional.size() < least || args.positional.size() > most) {
        throw UsageError(std::string("usage: varnelctl profile ") + usage);
    }
}

// Find compares the name as UTF-16; a negative index means no match and becomes a usage error that
// quotes the UTF-8 text given.
int IndexOf(ProfileSession& session, const std::string& name) {
    const int index = session.profiles->Find(Utf8ToUtf16(name));
    if (index < 0) throw UsageError("no profile named \"" + name + "\"");
    return index;
}

// Marks the current profile with "* " and the others with two spaces, and gives the folder and the
// same list in JSON. With the empty headline every caller passes, the first name starts the text,
// and an empty list prints "(no profiles)".
int PrintNames(CliContext& context, ProfileSession& session, const std::string& headline) {
    const auto& names = session.profiles->Names();
    std::string text = headline;
    std::vector<JsonObject> list;
    for (size_t i = 0; i < names.size(); ++i) {
        const bool current = static_cast<int>(i) == session.profiles->CurrentIndex();
        text +=
            (text.empty() ? "" : "\n") + std::string(current ? "* " : "  ") + Utf16ToUtf8(names[i]);
        list.push_back(JsonObject().Add("name", Utf16ToUtf8(names[i])).Add("current", current));
    }
    if (names.empty()) text += (text.empty() ? "" : "\n") + std::string("(no profiles)");
    context.Print(text, JsonObject()
                            .Add("folder", session.profiles->ProfileFolder().string())
                            .Add("profiles", list));
    return kExitSuccess;
}

// Any outcome but Done or Unchanged throws inside ThrowUnlessDone, so the list is printed only
// after a command succeeds.
int Finish(CliContext& context, ProfileSession& session, const program::ProfileResult& result,
           const std::string& what) {
    ThrowUnlessDone(result, what);
    return PrintNames(context, session, "");
}

}  // namespace

int RunProfile(CliContext& context, const Arguments& args) {
    // An empty argument list gives the verb "", which fails the verb check below with the usage
    // message.
    const std::string verb = args.empty() ? "" : args[0];
    const ProfileArguments parsed =
        ParseProfileArguments(Arguments(args.begin() + (args.empty() ? 0 : 1), args.end()));
    const auto& words = parsed.positional;
    static const std::vector<std::string> kVerbs = {"list", "show", "add",   "rm",     "rename",
                                                    "copy", "save", "apply", "export", "import"};
    if (std::find(kVerbs.begin(), kVerbs.end(), verb) == kVerbs.end()) {
        throw UsageError(
            "profile needs list, show, add, rm, rename, copy, save, apply, export or import");
    }
    // Only what starts from the keypad's key map reads it.
    const bool usesKeypadMap = verb == "save" || verb == "apply" || verb == "export";
    // Building the session starts the profile list. For save, apply and export with a keypad
    // attached, it also reads the keypad's map, so a failed read throws before any verb runs.
    ProfileSession session(context, parsed.answer, usesKeypadMap);
    program::ProfileCommands& profiles = *session.profiles;
    if (verb == "list") {
        RequireWords(parsed, 0, 0, "list");
        return PrintNames(context, session, "");
    }
    if (verb == "show") {
        RequireWords(parsed, 1, 1, "show NAME");
        program::KeyMapImage image = program::EmptyKeyMap();
        // Show fills image from the profile file; false means the file could not be read.
        if (!profiles.Show(IndexOf(session, words[0]), image)) {
            throw DeviceError(words[0] + ": the profile file could not be read");
        }
        // Only an attached keypad is asked for macro names, through the session's lock; a profile
        // can still be shown without one.
        if (session.connected) ReadMacroNames(context, session.lock);
        return PrintKeyMap(context, image);
    }
    if (verb == "add") {
        RequireWords(parsed, 0, 0, "add");
        return Finish(context, session, profiles.Add(), "add");
    }
    if (verb == "rm") {
        RequireWords(parsed, 1, 1, "rm NAME");
        // rm and apply get session.Device(), which bundles the api, lock, recovery and connected
        // flag; the other verbs but save and export work on the profile files alone.
        return Finish(context, session,
                      profiles.Remove(session.Device(), IndexOf(session, words[0])), words[0]);
    }
    if (verb == "rename") {
        RequireWords(parsed, 2, 2, "rename NAME NEW-NAME");
        // Errors name the new name, which the BadName and NameTaken outcomes concern.
        return Finish(context, session,
                      profiles.Rename(IndexOf(session, words[0]), Utf8ToUtf16(words[1])), words[1]);
    }
    if (verb == "copy") {
        RequireWords(parsed, 1, 1, "copy NAME");
        return Finish(context, session, profiles.Copy(IndexOf(session, words[0])), words[0]);
    }
    if (verb == "save") {
        RequireWords(parsed, 1, 1, "save NAME");
        // save, apply and export need the keypad in application mode, checked after the word count
        // so a usage mistake is reported first.
        context.RequireApplication();
        return Finish(context, session, profiles.Save(IndexOf(session, words[0])), words[0]);
    }
    if (verb == "apply") {
        RequireWords(parsed, 1, 1, "apply NAME [--save|--discard]");
        context.RequireApplication();
        return Finish(context, session,
                      profiles.SelectAndApply(session.Device(), IndexOf(session, words[0])),
                      words[0]);
    }
    if (verb == "export") {
        RequireWords(parsed, 1, 1, "export FILE");
        context.RequireApplication();
        // The FILE argument answers the file question that ChooseAndExport asks, so the terminal
        // is not asked for one.
        session.questions.GiveFile(words[0]);
        return Finish(context, session, profiles.ChooseAndExport(), words[0]);
    }
    // Any verb left here is import, the only one in kVerbs not tested above.
    RequireWords(parsed, 1, 2, "import FILE [NAME]");
    return Finish(
        context, session,
        profiles.Import(words[0], parsed.positional.size() == 2 ? Utf8ToUtf16(words[1]) : u""),
        words[0]);
}

// Answers No to the unsaved-changes question and does not read the keypad. Returns true only on
// Done, so an Unchanged result counts as false.
bool DeleteAllProfiles(CliContext& context) {
    ProfileSession session(context, GivenAnswer::No, false);
    return session.profiles->DeleteAll().outcome == varnel::program::ProfileOutcome::Done;
}

}  // namespace varnelctl
