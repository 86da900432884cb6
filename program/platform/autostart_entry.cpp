/*
 * Reads, writes and removes the user's XDG autostart entry. UserAutostartEntry picks the path.
 * AutostartEntryText builds the file's text with an escaped Exec line. TurnAutostartOn writes that
 * text through ReplaceFileAtomically, and TurnAutostartOff deletes the file. AutostartOn reads at
 * most kMostEntryBytes and parses only the [Desktop Entry] group. No state is shared: every call
 * takes the entry path, which callers get from UserAutostartEntry.
 */
#include "autostart_entry.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <span>
#include <string_view>
#include <system_error>

#include "file_io.h"

namespace varnel::program {

namespace {

constexpr char kEntryName[] = "VARNELKEYPAD.desktop";
constexpr char kEntryGroup[] = "[Desktop Entry]";
// An autostart entry is a few lines; anything far larger is not ours to read whole.
constexpr uint64_t kMostEntryBytes = 64 * 1024;

// $HOME when it is set and non-empty, else the passwd home folder of the real user id; an empty
// path when both fail.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

// Strips spaces, tabs and carriage returns at both ends, so a file with CRLF line ends parses like
// one with LF; an all-blank line gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The Exec line's argument: in double quotes, with '"', '`', '$' and '\' escaped by a backslash
// and '%' doubled (field codes). The value is then escaped as a string value, where a backslash
// is doubled once more and line breaks and tabs are written as escapes.
std::string QuotedExecArgument(const std::string& argument) {
    // Worked example: /x/100%$ becomes "/x/100%%\$" in this first pass, then "/x/100%%\\$" in the
    // second.
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        // The extra '%' goes in before the character itself, so each '%' becomes "%%".
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    // This pass runs over the already quoted text, so the backslashes added above are doubled here
    // too.
    for (const char c : quoted) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

struct EntryValues {
    std::string_view exec;
    std::string_view hidden;
};

// The values of Exec and Hidden in the [Desktop Entry] group; blank lines and comments skipped,
// blanks around '=' ignored.
EntryValues ReadEntryValues(std::string_view text) {
    // The returned views point into `text`, so they are valid only while the caller's buffer
    // lives.
    EntryValues values;
    bool inEntryGroup = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // Steps past the newline; a last line with no trailing newline empties `text` and ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Any other group header ends the entry group, so Exec or Hidden keys in later groups
            // are ignored.
            inEntryGroup = line == kEntryGroup;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inEntryGroup || equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // A later duplicate key overwrites an earlier one, so the last Exec and the last Hidden
        // win.
        if (key == "Exec") values.exec = value;
        if (key == "Hidden") values.hidden = value;
    }
    return values;
}

}  // namespace

std::filesystem::path UserAutostartEntry() {
    // Only an absolute XDG_CONFIG_HOME is taken; an empty or relative one falls back to the home
    // folder's .config.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path folder =
        config && *config == '/' ? std::filesystem::path(config) : HomeFolder() / ".config";
    return folder / "autostart" / kEntryName;
}

bool AutostartOn(const std::filesystem::path& entry) {
    const FileRead read = ReadRegularFile(entry.string(), kMostEntryBytes);
    // Any failure ReadRegularFile reports, such as a missing or oversized file, counts as off.
    if (!read.Ok()) return false;
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                read.bytes.size());
    const EntryValues values = ReadEntryValues(text);
    // Hidden must be exactly "true" to turn the entry off; "True" or "1" leave it on, and an empty
    // or missing Exec means off.
    return !values.exec.empty() && values.hidden != "true";
}

std::string AutostartEntryText(const std::filesystem::path& executable) {
    return std::string(kEntryGroup) +
           "\n"
           "Type=Application\n"
           "Name=VARNELKEYPAD\n"
           "Comment=Solmar Varnel keypad\n"
           "Exec=" +
           QuotedExecArgument(executable.string()) +
           " /hide\n"
           "Terminal=false\n";
}

int TurnAutostartOn(const std::filesystem::path& entry, const std::filesystem::path& executable) {
    std::error_code error;
    // create_directories succeeds when the folder already exists; a failure's error number is
    // returned as is.
    std::filesystem::create_directories(entry.parent_path(), error);
    if (error) return error.value();
    // The text is built fresh each time, so any lines already in an existing entry are replaced
    // whole.
    const std::string text = AutostartEntryText(executable);
    return ReplaceFileAtomically(
        entry.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        0644);
}

int TurnAutostartOff(const std::filesystem::path& entry) {
    std::error_code error;
    // remove sets no error for a missing file, so turning autorun off twice returns 0 both times.
    std::filesystem::remove(entry, error);
    return error.value();
}

}  // namespace varnel::program
