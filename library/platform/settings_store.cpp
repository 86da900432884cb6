/*
 * Keeps named groups of unsigned 32-bit values in a small INI-style text file under the user's
 * config directory, standing in for registry keys. ReadSettingsKey and WriteSettingsKey both
 * resolve the path with SettingsFilePath and parse the whole file with ReadSections into an
 * ordered list of sections. Reading merges the values of every section that has the key's name.
 * Writing rewrites the last such section and serializes all sections back. Both restore the
 * caller's errno before returning.
 */
#include "settings_store.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "file_io.h"

namespace varnel {

namespace {

// A bracketed header's name and the non-empty lines below it, up to the next header.
struct Section {
    std::string name;
    std::vector<std::string> lines;  // "name=value" lines and anything else, kept as read
};

// Missing means only that opening failed with ENOENT. Any other failure is Unreadable, which makes
// WriteSettingsKey refuse rather than replace the file.
enum class StoreRead { Ok, Missing, Unreadable };

// The store is a short text file; anything larger than this is not one we wrote.
constexpr uint64_t kSettingsFileLimit = 1 << 20;

StoreRead ReadSections(const std::string& path, std::vector<Section>& sections) {
    const FileRead file = ReadRegularFile(path, kSettingsFileLimit);
    if (!file.Ok()) {
        return file.status == FileRead::Status::CannotOpen && file.error == ENOENT
                   ? StoreRead::Missing
                   : StoreRead::Unreadable;
    }
    sections.push_back({});  // values before the first header: the empty key path
    std::istringstream in(std::string(file.bytes.begin(), file.bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        // Drops a trailing CR so files with CRLF line ends parse the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A header needs at least "[]", and "[]" itself opens another section with the empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), {}});
        } else if (!line.empty()) {
            sections.back().lines.push_back(line);
        }
    }
    return StoreRead::Ok;
}

bool ParseValue(const std::string& line, std::string& name, uint32_t& value) {
    const size_t equals = line.find('=');
    // A line without '=' or starting with it is not a value; WriteSettingsKey keeps such lines
    // verbatim.
    if (equals == std::string::npos || equals == 0) return false;
    const std::string text = line.substr(equals + 1);
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a sign, so "-1" yields the largest value and fails the range check, as do
    // "4294967296", "12x" and an empty value.
    if (text.empty() || *end != '\0' || errno != 0 || parsed > 0xFFFFFFFFull) return false;
    name = line.substr(0, equals);
    value = static_cast<uint32_t>(parsed);
    return true;
}

// The store is private to the user, as the registry key it stands for is.
bool ReplaceFile(const std::string& path, const std::string& contents) {
    std::error_code ec;
    // A directory error is ignored here; a missing directory is left for the write below to fail
    // on.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const auto* bytes = reinterpret_cast<const uint8_t*>(contents.data());
    // True only when ReplaceFileAtomically returns 0; the file gets mode 0600.
    return ReplaceFileAtomically(path, {bytes, contents.size()}, 0600) == 0;
}

}  // namespace

std::string SettingsFilePath() {
    std::string base;
    // Example: with XDG_CONFIG_HOME unset or empty and HOME=/home/u, the path is
    // /home/u/.config/Varnel/VarnelLibrary.ini; with neither set it is relative to the current
    // directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".";
    }
    return base + "/Varnel/VarnelLibrary.ini";
}

SettingsKeyRead ReadSettingsKey(const std::string& keyPath) {
    const int saved = errno;
    std::vector<Section> sections;
    SettingsKeyRead result;
    const StoreRead read = ReadSections(SettingsFilePath(), sections);
    errno = saved;
    // A missing file is not an error: with no sections, the status keeps its default and no values
    // come back.
    if (read == StoreRead::Unreadable) {
        result.status = SettingsKeyRead::Status::Unreadable;
        return result;
    }
    for (const Section& section : sections) {
        // Every section with this name contributes, later ones overriding earlier values of the
        // same name. An empty-named section with no lines does not mark the empty key as opened.
        if (section.name != keyPath || (keyPath.empty() && section.lines.empty())) continue;
        result.status = SettingsKeyRead::Status::Opened;
        for (const std::string& line : section.lines) {
            std::string name;
            uint32_t value = 0;
            if (ParseValue(line, name, value)) result.values[name] = value;
        }
    }
    return result;
}

bool WriteSettingsKey(const std::string& keyPath, const SettingsValues& values) {
    const int saved = errno;
    const std::string path = SettingsFilePath();
    std::vector<Section> sections;
    if (ReadSections(path, sections) == StoreRead::Unreadable) {
        errno = saved;
        return false;
    }
    // A missing file leaves no sections; adding the leading unnamed one keeps front() meaningful
    // for the output below.
    if (sections.empty()) sections.push_back({});
    Section* target = nullptr;
    for (Section& section : sections) {
        // The last section with this name is rewritten; earlier duplicates are written back
        // unchanged.
        if (section.name == keyPath) target = &section;
    }
    if (!target) target = &sections.emplace_back(Section{keyPath, {}});
    // Values of the key that this write does not name stay as they were.
    SettingsValues merged;
    std::vector<std::string> others;
    for (const std::string& line : target->lines) {
        std::string name;
        uint32_t value = 0;
        // Existing values go into merged; anything else, such as comments or malformed lines, is
        // kept in order.
        ParseValue(line, name, value) ? void(merged[name] = value) : others.push_back(line);
    }
    for (const auto& [name, value] : values) merged[name] = value;
    target->lines = others;
    // Unparsed lines come first, then every value in SettingsValues' iteration order. Example:
    // lines "a=1", "#x", "b=2" with values {b:5, c:3} become "#x", a=1, b=5, c=3.
    for (const auto& [name, value] : merged) {
        target->lines.push_back(name + "=" + std::to_string(value));
    }
    std::ostringstream text;
    for (const Section& section : sections) {
        // Empty unnamed sections are dropped, including a "[]" with nothing under it.
        if (section.name.empty() && section.lines.empty()) continue;
        // Only the leading unnamed section goes out without a header; a later one keeps its "[]"
        // so it reads back as its own section.
        if (!section.name.empty() || &section != &sections.front()) {
            text << "[" << section.name << "]\n";
        }
        for (const std::string& line : section.lines) text << line << "\n";
    }
    const bool ok = ReplaceFile(path, text.str());
    errno = saved;
    return ok;
}

}  // namespace varnel
