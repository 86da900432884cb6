/*
 * Reads and writes the program's settings through one owned QSettings, either the user's store or
 * a given INI file. Each getter reads its key on every call, and each setter hands its value to
 * QSettings at once. A value is only known to be written to disk after Sync, which
 * RecordExecuteFile calls itself. Paths pass through PathValue and SetPathValue, which carry them
 * as UTF-16 text.
 */
#include "program_settings.h"

#include <system_error>

namespace varnel::program {

namespace {

const QString kCompany = QStringLiteral("VARNELKEYPAD");
const QString kProfileFolderKey = QStringLiteral("Path/VarnelProfile");
const QString kLastExportKey = QStringLiteral("Path/VarnelData");
const QString kProfileIndexKey = QStringLiteral("Profile/Index");
const QString kProfileNameKey = QStringLiteral("Profile/Name");
const QString kMacroFileKey = QStringLiteral("Path/Macro");
const QString kExecuteFileKey = QStringLiteral("VARNELKEYPAD/ExecuteFile");
const QString kUpdateServerKey = QStringLiteral("Deployment/UpdateServer");
const QString kWebSiteKey = QStringLiteral("Deployment/WebSite");

}  // namespace

// Organisation and application are both kCompany, which decides where the user's store lies.
ProgramSettings::ProgramSettings() : m_Settings(std::make_unique<QSettings>(kCompany, kCompany)) {}

ProgramSettings::ProgramSettings(const std::filesystem::path& iniFile)
    : m_Settings(std::make_unique<QSettings>(QString::fromStdU16String(iniFile.u16string()),
                                             QSettings::IniFormat)) {}

ProgramSettings::~ProgramSettings() = default;

std::filesystem::path ProgramSettings::PathValue(const QString& key) const {
    // A missing key reads as an empty string and so as an empty path.
    return m_Settings->value(key).toString().toStdU16String();
}

// A path whose name is not text (not UTF-8) has no form the settings can keep, and is not kept.
void ProgramSettings::SetPathValue(const QString& key, const std::filesystem::path& value) {
    std::u16string text;
    // u16string throws std::system_error when the path cannot be converted; setValue is then
    // skipped and the old value stays.
    try {
        text = value.u16string();
    } catch (const std::system_error&) {
        return;
    }
    m_Settings->setValue(key, QString::fromStdU16String(text));
}

std::filesystem::path ProgramSettings::ProfileFolder() const {
    return PathValue(kProfileFolderKey);
}

void ProgramSettings::SetProfileFolder(const std::filesystem::path& folder) {
    SetPathValue(kProfileFolderKey, folder);
}

std::filesystem::path ProgramSettings::LastExport() const {
    return PathValue(kLastExportKey);
}

void ProgramSettings::SetLastExport(const std::filesystem::path& file) {
    SetPathValue(kLastExportKey, file);
}

int ProgramSettings::ProfileIndex() const {
    bool ok = false;
    // A missing key gives the -1 default; a stored value that is not a number makes toInt fail,
    // which also reads as -1.
    const int index = m_Settings->value(kProfileIndexKey, -1).toInt(&ok);
    return ok ? index : -1;
}

std::u16string ProgramSettings::ProfileName() const {
    return m_Settings->value(kProfileNameKey).toString().toStdU16String();
}

void ProgramSettings::SetProfile(int index, const std::u16string& name) {
    // Index and name are written together, so that both describe the same profile.
    m_Settings->setValue(kProfileIndexKey, index);
    m_Settings->setValue(kProfileNameKey, QString::fromStdU16String(name));
}

void ProgramSettings::SetProfileIndex(int index) {
    m_Settings->setValue(kProfileIndexKey, index);
    // Removing the name keeps an earlier name from pointing at a different profile than the new
    // index.
    m_Settings->remove(kProfileNameKey);
}

std::filesystem::path ProgramSettings::MacroFile() const {
    return PathValue(kMacroFileKey);
}

void ProgramSettings::SetMacroFile(const std::filesystem::path& file) {
    SetPathValue(kMacroFileKey, file);
}

std::filesystem::path ProgramSettings::ExecuteFile() const {
    return PathValue(kExecuteFileKey);
}

void ProgramSettings::SetExecuteFile(const std::filesystem::path& file) {
    SetPathValue(kExecuteFileKey, file);
}

bool ProgramSettings::RecordExecuteFile(const std::filesystem::path& file) {
    // Comparing first saves the write when the store already names this file; that case reports
    // success.
    if (ExecuteFile() == file) return true;
    SetExecuteFile(file);
    return Sync();
}

QString ProgramSettings::UpdateServer() const {
    return m_Settings->value(kUpdateServerKey).toString();
}

void ProgramSettings::SetUpdateServer(const QString& address) {
    m_Settings->setValue(kUpdateServerKey, address);
}

QString ProgramSettings::WebSite() const {
    return m_Settings->value(kWebSiteKey).toString();
}

void ProgramSettings::SetWebSite(const QString& address) {
    m_Settings->setValue(kWebSiteKey, address);
}

bool ProgramSettings::Sync() {
    // sync writes pending changes and rereads the store; status then tells whether the write could
    // be made.
    m_Settings->sync();
    return m_Settings->status() == QSettings::NoError;
}

}  // namespace varnel::program
