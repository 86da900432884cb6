// The keypad window's profile list and its eight buttons, routed to the profile commands: Open,
// Add, Delete, Rename (CProfileEdit), Copy, Save (into the selected profile), Export and Reset,
// and a selection in the list, which applies the profile. Every rule stays in ProfileCommands;
// this presents the list after each command and keeps the keypad off the window's thread.
//
// Commands that write to the keypad (Delete with its Refresh, Reset, applying a selection) run as
// jobs on the device runner; the question about unsaved changes is asked before the job is
// posted, and what a job tells is shown when it is back. While a job runs, the list and the
// buttons take no input. The buttons stay enabled while the keypad is not connected: Delete and
// a selection then say so, as the commands have it; the list follows the window's key controls.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "deferred_questions.h"
#include "device_job_runner.h"
#include "keypad_window.h"
#include "profile_commands.h"
#include "program_settings.h"
#include "tray_jobs.h"

namespace varnel::program {

class ProfileRouting final : public QObject {
    Q_OBJECT

  public:
    // The folder the owner chose, starting at `start`; nothing when the owner cancelled.
    using FolderChooser =
        std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start)>;

    // All of them outlive this. `documents` holds the data folder; `showKeyMap` shows the
    // window's edited map on its keys (ConnectionRouting::ShowKeyMap); `keypad` and `jobs` are
    // where the keypad's writes run.
    ProfileRouting(KeypadWindow& window, ProgramSettings& settings, std::filesystem::path documents,
                   Questions& questions, uint16_t language, KeypadTransfers keypad,
                   DeviceJobRunner& jobs, std::function<void()> showKeyMap,
                   QObject* parent = nullptr);

    // Start-up: the list filled and its stored profile selected, without applying it; the
    // buttons enabled.
    void Start();
    // The list from the profile folder again (after Factory Reset deleted every profile).
    void Reload();
    // Open's folder browser; the desktop's by default.
    void SetFolderChooser(FolderChooser chooser) { m_ChooseFolder = std::move(chooser); }

    const ProfileCommands& Profiles() const { return m_Profiles; }
    // For OK's save into the selected profile (the key editing).
    ProfileCommands& Profiles() { return m_Profiles; }
    // True while a command's job runs.
    bool Busy() const { return m_bBusy; }

  signals:
    // A command's job is back and what it did is shown: Busy() is false again.
    void jobFinished();

  private:
    void ChooseFolder();
    void Add();
    void Delete();
    void Rename();
    void Copy();
    void Save();
    void Export();
    void Reset();
    void OnSelectionChanged(int row);

    ProfileDevice Device();
    int Selected() const;
    // The names again, with entry `select` selected, or the profile selected before (by name)
    // when the command leaves the selection; no selection change applies anything.
    void ShowList(std::optional<int> select = std::nullopt);
    void Select(int row);
    void SetBusy(bool busy);
    void UpdateEnabled();
    // Runs `command` as a device job, then `then` with its result on the window's thread.
    void RunOnKeypad(const QString& name, std::function<ProfileResult()> command,
                     std::function<void(const ProfileResult&)> then);
    void ShowKeypadFailure(const QString& reason);
    // What a job that is back did: the list, the keys and any failure shown, then `then`.
    void ShowJobOutcome(const JobResult& ran, const ProfileResult& result,
                        const std::function<void(const ProfileResult&)>& then);

    KeypadWindow& m_Window;
    uint16_t m_nLanguage;
    KeypadTransfers m_Keypad;
    DeviceJobRunner& m_Jobs;
    std::function<void()> m_ShowKeyMap;
    DeferredQuestions m_Questions;
    ProfileCommands m_Profiles;
    FolderChooser m_ChooseFolder;
    bool m_bBusy = false;
    bool m_bShowing = false;  // the list is being filled or selected by the routing itself
};

}  // namespace varnel::program
