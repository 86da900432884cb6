// The program's own settings, kept through QSettings under organisation and application
// "VARNELKEYPAD", so that the program and varnelctl read and write the same values: the profile
// folder, the last exported file, the selected profile (its index and name), the macro file,
// where the program's executable is, and the deployment's addresses on the web.
#pragma once

#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>

namespace varnel::program {

class ProgramSettings {
  public:
    // The user's settings (on Linux $XDG_CONFIG_HOME/VARNELKEYPAD/VARNELKEYPAD.conf).
    ProgramSettings();
    // Settings kept in the given INI file instead (tests, or a scripted run).
    explicit ProgramSettings(const std::filesystem::path& iniFile);
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    // Path/VarnelProfile: the profile folder.
    std::filesystem::path ProfileFolder() const;
    void SetProfileFolder(const std::filesystem::path& folder);
    // Path/VarnelData: the file last exported to.
    std::filesystem::path LastExport() const;
    void SetLastExport(const std::filesystem::path& file);
    // Profile/Index: the selected profile's place in the list, -1 for none; Profile/Name: its
    // name, empty for none. The name says which profile it is once the list has changed.
    int ProfileIndex() const;
    std::u16string ProfileName() const;
    void SetProfile(int index, const std::u16string& name);
    // The selection by its index alone, as settings written before the name was kept hold it.
    void SetProfileIndex(int index);
    // Path/Macro: the current macro file.
    std::filesystem::path MacroFile() const;
    void SetMacroFile(const std::filesystem::path& file);
    // VARNELKEYPAD/ExecuteFile: the running program's executable, for outside tools.
    std::filesystem::path ExecuteFile() const;
    void SetExecuteFile(const std::filesystem::path& file);
    // Records `file` as ExecuteFile and writes it to the store at once, as every start does. The
    // store is left untouched when it already names `file`, so that an ordinary start spends no
    // disk write; false when it had to be written and could not be.
    bool RecordExecuteFile(const std::filesystem::path& file);
    // Deployment/UpdateServer: the update server's base address; Deployment/WebSite: the maker's
    // web site, which BANNER opens. Set where the program is deployed; empty when not.
    QString UpdateServer() const;
    void SetUpdateServer(const QString& address);
    QString WebSite() const;
    void SetWebSite(const QString& address);

    // Writes pending changes to their store; false when the store cannot be written.
    bool Sync();

  private:
    std::filesystem::path PathValue(const QString& key) const;
    void SetPathValue(const QString& key, const std::filesystem::path& value);

    std::unique_ptr<QSettings> m_Settings;
};

}  // namespace varnel::program
