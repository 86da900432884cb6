#include "transfer_recovery.h"

#include <QFile>
#include <QSaveFile>
#include <cstdlib>
#include <string>
#include <system_error>

#include "keypad_backup.h"

namespace varnel::program {

namespace {

// A recovery file is never larger than a backup of a full macro area; anything larger is not ours.
constexpr qint64 kMostRecoveryBytes = 1 << 20;

QString QtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

bool WriteRecord(const std::filesystem::path& file, const KeypadBackup& record) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::vector<uint8_t> bytes = EncodeKeypadBackup(record);
    QSaveFile out(QtPath(file));
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<KeypadBackup> ReadRecord(const std::filesystem::path& file) {
    QFile in(QtPath(file));
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMostRecoveryBytes) return std::nullopt;
    const QByteArray data = in.read(kMostRecoveryBytes);
    const std::vector<uint8_t> bytes(data.begin(), data.end());
    std::string problem;
    return DecodeKeypadBackup(bytes, problem);
}

}  // namespace

TransferRecovery::TransferRecovery(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

std::filesystem::path TransferRecovery::UserFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return std::filesystem::path(state) / "VARNELKEYPAD";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / ".local" / "state" / "VARNELKEYPAD";
}

std::filesystem::path TransferRecovery::FileOf(RecoveredArea area) const {
    return m_Folder / (area == RecoveredArea::KeyMap ? "keymap.pending" : "macros.pending");
}

bool TransferRecovery::BeginKeyMap(const KeyMapImage& image) {
    KeypadBackup record;
    record.keyMap = image;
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
    std::filesystem::remove(FileOf(area), error);
}

bool TransferRecovery::Pending(RecoveredArea area) const {
    std::error_code error;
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
