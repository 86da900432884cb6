/*
 * Keeps one recovery file per area in m_Folder, each an encoded KeypadBackup. The Begin methods
 * write it before a transfer, Finish removes it, and the Pending methods read it back on a later
 * run. Reading goes through the backup decoder, so a file that is missing, too large or does not
 * decode yields nothing.
 */
#include "transfer_recovery.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "file_io.h"
#include "keypad_backup.h"

namespace varnel::program {

namespace {

// A recovery file is never larger than a backup of a full macro area; anything larger is not ours.
constexpr uint64_t kMostRecoveryBytes = 1 << 20;

bool WriteRecord(const std::filesystem::path& file, const KeypadBackup& record) {
    std::error_code error;
    // Its error is not checked; only the replace's result decides the return.
    std::filesystem::create_directories(file.parent_path(), error);
    // A result of 0 counts as written.
    return ReplaceFileAtomically(file.string(), EncodeKeypadBackup(record)) == 0;
}

std::optional<KeypadBackup> ReadRecord(const std::filesystem::path& file) {
    // Reads at most kMostRecoveryBytes.
    const FileRead read = ReadRegularFile(file.string(), kMostRecoveryBytes);
    if (!read.Ok()) return std::nullopt;
    std::string problem;
    // The decoder's problem text is dropped; a damaged file only yields nothing.
    return DecodeKeypadBackup(read.bytes, problem);
}

}  // namespace

TransferRecovery::TransferRecovery(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

std::filesystem::path TransferRecovery::UserFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Used only when absolute; an empty or relative value falls back to HOME.
    if (state && *state == '/') return std::filesystem::path(state) / "VARNELKEYPAD";
    const char* home = std::getenv("HOME");
    // With HOME unset too, the path becomes relative: ".local/state/VARNELKEYPAD".
    return std::filesystem::path(home ? home : "") / ".local" / "state" / "VARNELKEYPAD";
}

std::filesystem::path TransferRecovery::FileOf(RecoveredArea area) const {
    return m_Folder / (area == RecoveredArea::KeyMap ? "keymap.pending" : "macros.pending");
}

bool TransferRecovery::BeginKeyMap(const KeyMapImage& image) {
    KeypadBackup record;
    record.keyMap = image;
    // The signature is put into the record's copy, not into the caller's image.
    PutSignature(record.keyMap);
    return WriteRecord(FileOf(RecoveredArea::KeyMap), record);
}

bool TransferRecovery::BeginMacroArea(const std::vector<DeviceMacro>& macros) {
    KeypadBackup record;
    record.keyMap = EmptyKeyMap();  // the record's form needs a map; only the macros count here
    record.macros = macros;
    return WriteRecord(FileOf(RecoveredArea::MacroArea), record);
}

void TransferRecovery::Finish(RecoveredArea area) {
    std::error_code error;
    // The error is ignored, so removing a file that is not there does nothing.
    std::filesystem::remove(FileOf(area), error);
}

bool TransferRecovery::Pending(RecoveredArea area) const {
    std::error_code error;
    // An error while checking counts as not pending. A damaged file still counts as pending even
    // though PendingKeyMap or PendingMacroArea then yield nothing.
    return std::filesystem::exists(FileOf(area), error);
}

std::optional<KeyMapImage> TransferRecovery::PendingKeyMap() const {
    const auto record = ReadRecord(FileOf(RecoveredArea::KeyMap));
    if (!record) return std::nullopt;
    return record->keyMap;
}

std::optional<std::vector<DeviceMacro>> TransferRecovery::PendingMacroArea() const {
    const auto record = ReadRecord(FileOf(RecoveredArea::MacroArea));
    if (!record) return std::nullopt;
    return record->macros;
}

}  // namespace varnel::program
