/*
 * Ties the window's profile buttons and list to the profile commands of m_Profiles. Commands that
 * only touch files run at once on the window's thread. Delete, reset and applying a selection go
 * through RunOnKeypad, which disables the controls, defers the messages and runs the command as a
 * device job. Once the job is back, it shows the deferred messages, re-enables the controls and
 * hands the result to a follow-up. m_bShowing is set around every change of the list made from
 * here, so OnSelectionChanged reacts only to the user's own choices.
 */
#include "profile_routing.h"

#include <QFileDialog>
#include <memory>

#include "keypad_connection_texts.h"
#include "keypad_protocol.h"
#include "profile_edit.h"
#include "shell_log.h"
#include "version_and_step.h"
#include "window_buttons.h"
#include "window_texts.h"

namespace varnel::program {

namespace {

QString PathText(const std::filesystem::path& path) {
    // The native narrow path, read as UTF-8 by QString::fromStdString.
    return QString::fromStdString(path.string());
}

}  // namespace

ProfileRouting::ProfileRouting(KeypadWindow& window, ProgramSettings& settings,
                               std::filesystem::path documents, Questions& questions,
                               uint16_t language, KeypadTransfers keypad, DeviceJobRunner& jobs,
                               std::function<void()> showKeyMap, QObject* parent)
    : QObject(parent),
      m_Window(window),
      m_nLanguage(language),
      m_Keypad(keypad),
      m_Jobs(jobs),
      m_ShowKeyMap(std::move(showKeyMap)),
      m_Questions(questions),
      m_Profiles(settings, std::move(documents), window.Images(), m_Questions, language) {
    m_ChooseFolder = [this](const std::filesystem::path& start) {
        const QString chosen = QFileDialog::getExistingDirectory(
            &m_Window, WindowText(kTextOpenProfileFolder, m_nLanguage), PathText(start));
        // The folder dialog gives an empty string on cancel, which becomes no folder.
        return chosen.isEmpty() ? std::nullopt
                                : std::optional(std::filesystem::path(chosen.toStdString()));
    };
    const std::pair<ProfileButton, void (ProfileRouting::*)()> commands[] = {
        {ProfileButton::Open, &ProfileRouting::ChooseFolder},
        {ProfileButton::Add, &ProfileRouting::Add},
        {ProfileButton::Delete, &ProfileRouting::Delete},
        {ProfileButton::Rename, &ProfileRouting::Rename},
        {ProfileButton::Copy, &ProfileRouting::Copy},
        {ProfileButton::Save, &ProfileRouting::Save},
        {ProfileButton::Export, &ProfileRouting::Export},
        {ProfileButton::Reset, &ProfileRouting::Reset},
    };
    for (const auto& [button, command] : commands) {
        connect(&m_Window.ProfileButtonOf(button), &QAbstractButton::clicked, this, command);
    }
    connect(&m_Window.ProfileList(), &QListWidget::currentRowChanged, this,
            &ProfileRouting::OnSelectionChanged);
}

void ProfileRouting::Start() {
    // Start gives the row to select; the list is filled under m_bShowing, so filling it applies
    // nothing.
    const int selected = m_Profiles.Start();
    m_bShowing = true;
    m_Window.ShowProfiles(m_Profiles.Names(), selected);
    m_bShowing = false;
    UpdateEnabled();
}

void ProfileRouting::Reload() {
    m_Profiles.Reload();
    ShowList(m_Profiles.CurrentIndex());
}

// The window shows every profile it applies on its keys (m_ShowKeyMap, once the job is back).
ProfileDevice ProfileRouting::Device() {
    return {m_Keypad.api, m_Keypad.lock, m_Keypad.recovery, m_Window.Connected(), true};
}

int ProfileRouting::Selected() const {
    return m_Window.ProfileList().currentRow();
}

void ProfileRouting::ShowList(std::optional<int> select) {
    if (!select) {
        const QListWidgetItem* item = m_Window.ProfileList().currentItem();
        select = item ? m_Profiles.Find(item->text().toStdU16String()) : -1;
        // With no row given, the selected profile is followed by its name: if an insertion moved
        // it from row 1 to row 2, Find gives 2. A name no longer listed falls back to the current
        // profile's index.
        if (*select < 0) select = m_Profiles.CurrentIndex();
    }
    m_bShowing = true;
    m_Window.ShowProfiles(m_Profiles.Names(), *select);
    m_bShowing = false;
}

void ProfileRouting::Select(int row) {
    m_bShowing = true;
    // setCurrentRow emits currentRowChanged at once; m_bShowing makes OnSelectionChanged ignore
    // it.
    m_Window.ProfileList().setCurrentRow(row);
    m_bShowing = false;
}

void ProfileRouting::SetBusy(bool busy) {
    m_bBusy = busy;
    UpdateEnabled();
}

void ProfileRouting::UpdateEnabled() {
    for (size_t i = 0; i < kProfileButtons.size(); ++i) {
        m_Window.ProfileButtonOf(static_cast<ProfileButton>(i)).setEnabled(!m_bBusy);
    }
    // The list also follows the key controls, so it stays disabled while those are disabled.
    m_Window.ProfileList().setEnabled(!m_bBusy && m_Window.KeyControlsEnabled());
}

void ProfileRouting::RunOnKeypad(const QString& name, std::function<ProfileResult()> command,
                                 std::function<void(const ProfileResult&)> then) {
    SetBusy(true);
    m_Questions.Defer();
    // Shared between the job, which fills it on the worker, and the completion, which reads it on
    // return.
    const auto result = std::make_shared<ProfileResult>();
    DeviceJob job{name, [api = &m_Keypad.api, command, result](const JobProgress&) -> JobResult {
                      // The library exchanges with the identity last set.
                      api->SetDeviceId(kApplicationVid, kApplicationPid);
                      *result = command();
                      // The job reports success once the command returns; the command's own
                      // outcome travels in result.
                      return {true, {}};
                  }};
    m_Jobs.Run(std::move(job), [this, result, then](const JobResult& ran) {
        // Messages told during the job are shown first, before the controls come back and the
        // follow-up runs.
        m_Questions.ShowDeferred();
        SetBusy(false);
        ShowJobOutcome(ran, *result, then);
        emit jobFinished();
    });
}

void ProfileRouting::ShowJobOutcome(const JobResult& ran, const ProfileResult& result,
                                    const std::function<void(const ProfileResult&)>& then) {
    if (!ran.ok) {
        // The command never ran (another program held the keypad): the list is as it was.
        ShowList(m_Profiles.CurrentIndex());
        // The follow-up is skipped, as there is no command result to act on.
        return ShowKeypadFailure(ran.message);
    }
    if (result.outcome == ProfileOutcome::DeviceFailed) {
        // The failed device write is reported, and the follow-up below still runs with the result.
        ShowKeypadFailure(KeyMapNotWrittenText({}, m_nLanguage));
    }
    then(result);
}

void ProfileRouting::ShowKeypadFailure(const QString& reason) {
    qCWarning(lcShell) << reason;
    m_Window.SetStatusMessage(reason);
    m_Window.update();
}

// Open: the list of another folder; the key map and the keypad stay as they are.
void ProfileRouting::ChooseFolder() {
    const std::optional<std::filesystem::path> folder = m_ChooseFolder(m_Profiles.ProfileFolder());
    // The list is redrawn only when a folder was chosen and m_Profiles took it.
    if (folder && m_Profiles.ChooseFolder(*folder)) ShowList(m_Profiles.CurrentIndex());
}

void ProfileRouting::Add() {
    // When Add gives no row, ShowList keeps the current selection by name.
    ShowList(m_Profiles.Add().select);
}

// Delete, and the Refresh that applies the profile selected in its place, on the worker.
void ProfileRouting::Delete() {
    const int index = Selected();
    RunOnKeypad(
        QStringLiteral("delete a profile"),
        [this, index, device = Device()] { return m_Profiles.Remove(device, index); },
        [this](const ProfileResult& result) {
            ShowList(result.select);
            if (result.refresh) m_ShowKeyMap();
        });
}

void ProfileRouting::Rename() {
    const int index = Selected();
    if (index < 0) {
        // A negative index with an empty name only makes Rename report that nothing is selected.
        m_Profiles.Rename(index, {});  // tells that no profile is selected
        return;
    }
    CProfileEdit dialog(
        m_Profiles.Names()[static_cast<size_t>(index)], m_Profiles.Names(),
        [this, index](const std::u16string& name) { return m_Profiles.Rename(index, name); },
        m_nLanguage, &m_Window);
    // A closed or cancelled dialog leaves the list as it is; it is redrawn only after a rename
    // that reported Done.
    if (dialog.exec() != QDialog::Accepted) return;
    ShowList(dialog.Result().select);
    m_Window.ProfileList().setFocus();
}

void ProfileRouting::Copy() {
    m_Profiles.Copy(Selected());
    // No row is given, so the selection follows its name into the list that now holds the copy.
    ShowList();
}

void ProfileRouting::Save() {
    m_Profiles.Save(Selected());
}

void ProfileRouting::Export() {
    m_Profiles.ChooseAndExport();
}

// Reset: the empty key map on STEP4; the profiles stay.
void ProfileRouting::Reset() {
    RunOnKeypad(
        QStringLiteral("reset the key map"),
        [this, device = Device()] { return m_Profiles.Reset(device); },
        [this](const ProfileResult& result) {
            // The key map is shown whatever the outcome; the step and the read state change only
            // on Done.
            m_ShowKeyMap();
            if (result.outcome != ProfileOutcome::Done) return;
            m_Window.SetStep(kResetStep);
            m_Window.SetMapRead(true);
        });
}

// A selection in the list: asked here, applied on the worker.
void ProfileRouting::OnSelectionChanged(int row) {
    // Changes made by this class, and any made while a job runs, apply nothing.
    if (m_bShowing || m_bBusy) return;
    const ProfileDevice device = Device();
    // Asked before RunOnKeypad defers the questions, so the user's real answer counts rather than
    // a deferred No or Cancel.
    const ProfileResult asked = m_Profiles.AskToSwitch(device, row);
    if (asked.outcome == ProfileOutcome::NoSelection) return;
    if (asked.outcome != ProfileOutcome::Done) {
        // Cancelled, not saved or not connected: the list shows the profile still applied.
        Select(asked.select.value_or(m_Profiles.CurrentIndex()));
        return;
    }
    RunOnKeypad(
        QStringLiteral("apply a profile"),
        [this, row, device] { return m_Profiles.Apply(device, row); },
        [this](const ProfileResult& result) {
            m_ShowKeyMap();
            if (result.outcome == ProfileOutcome::Done) m_Window.SetMapRead(true);
        });
}

}  // namespace varnel::program
