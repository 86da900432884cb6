/*
 * Keeps the profile list read from the profile folder, the current profile by index and by name,
 * and works on the shared key map images, the settings and Questions. Start must run first: it
 * creates the folders, fills the list and picks the current entry. Commands that take an entry
 * check it against the list, tell failures through TellText and return a ProfileResult naming the
 * entry to select. Where a failed file step would be undone by the next Reload, the file is
 * changed before the list. Keypad writes go through WriteKeyMapFull or WriteKeyMapDirect, and
 * Apply and Refresh take the device lock themselves.
 */
#include "profile_commands.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "data_folder.h"
#include "key_assignment.h"
#include "key_faces.h"
#include "keymap_transfer.h"
#include "keypad_protocol.h"
#include "profile_files.h"
#include "profile_macro_rule.h"
#include "profile_names.h"
#include "profile_texts.h"
#include "text_encoding.h"
#include "version_and_step.h"

namespace varnel::program {

namespace {

// Any path as text for a message, also one that is not UTF-8.
std::u16string FileText(const std::filesystem::path& file) {
    // file.string() gives the path's narrow form, which Utf8ToUtf16 turns into the text the
    // messages show.
    return Utf8ToUtf16(file.string());
}

// The error_code overload keeps is_directory from throwing, so a missing or unreachable path just
// gives false; an empty path is refused before any lookup.
bool IsFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

}  // namespace

// Only keeps the references and values; nothing is read until Start.
ProfileCommands::ProfileCommands(ProgramSettings& settings, std::filesystem::path documents,
                                 KeyMapImages& images, Questions& questions, uint16_t language)
    : m_Settings(settings),
      m_Documents(std::move(documents)),
      m_Images(images),
      m_Questions(questions),
      m_nLanguage(language) {}

int ProfileCommands::Start() {
    CreateDataFolders(m_Documents);
    UsableProfileFolder();
    m_Names = ListProfiles(ProfileFolder());
    const std::u16string storedName = m_Settings.ProfileName();
    // Settings that hold a name are searched by that name; otherwise the stored index is taken as
    // it is, and SetCurrent turns an index outside the list into -1.
    int current = storedName.empty() ? m_Settings.ProfileIndex() : Find(storedName);
    // -1, from a name not found or a stored index of -1, becomes the last entry: with 3 names that
    // is 2; with an empty list it is -1 again.
    if (current == -1) current = static_cast<int>(m_Names.size()) - 1;
    // SetCurrent also writes the choice back into the settings.
    SetCurrent(current);
    return m_nCurrent;
}

int ProfileCommands::Find(const std::u16string& name) const {
    // The first exact match wins.
    const auto found = std::find(m_Names.begin(), m_Names.end(), name);
    return found == m_Names.end() ? -1 : static_cast<int>(found - m_Names.begin());
}

std::filesystem::path ProfileCommands::ProfileFolder() const {
    return m_Settings.ProfileFolder();
}

std::filesystem::path ProfileCommands::DataFolder() const {
    return program::DataFolder(m_Documents);
}

std::filesystem::path ProfileCommands::FileOf(int index) const {
    // An entry outside the list and an unset folder both give an empty path.
    if (!InRange(index) || ProfileFolder().empty()) return {};
    return ProfileFile(ProfileFolder(), m_Names[index]);
}

// The stored profile folder, or the data folder (then stored) when that is not a folder.
std::filesystem::path ProfileCommands::UsableProfileFolder() {
    std::filesystem::path folder = ProfileFolder();
    if (IsFolder(folder)) return folder;
    folder = DataFolder();
    m_Settings.SetProfileFolder(folder);
    return folder;
}

// Index and name always change together: an index outside the list gives -1 and an empty name, and
// the result is stored in the settings every time.
void ProfileCommands::SetCurrent(int index) {
    m_nCurrent = InRange(index) ? index : -1;
    m_strCurrent = InRange(index) ? m_Names[index] : std::u16string();
    StoreSelection(m_nCurrent);
}

// Profile/Index as the window stores it, with the name beside it.
void ProfileCommands::StoreSelection(int index) {
    // An index outside the list is stored with an empty name, so -1 records that nothing is
    // selected.
    m_Settings.SetProfile(index, InRange(index) ? m_Names[index] : std::u16string());
}

// After the list changed: the current profile's index from its name (none when it is gone).
void ProfileCommands::FollowCurrent() {
    // Example: current "B" at 1 in [A, B, C]; a copy inserted at 0 makes Find return 2, and the
    // current profile follows it there.
    SetCurrent(m_strCurrent.empty() ? -1 : Find(m_strCurrent));
}

ProfileResult ProfileCommands::Tell(ProfileOutcome outcome, const std::u16string& text) {
    m_Questions.Tell(text);
    // Only the outcome is set, so select stays empty and the window keeps its selection.
    return {outcome};
}

ProfileResult ProfileCommands::TellText(ProfileOutcome outcome, uint16_t id,
                                        const std::u16string& argument) {
    return Tell(outcome, ProfileTexts().Text(id, m_nLanguage, argument));
}

void ProfileCommands::Reload() {
    m_Names = ListProfiles(ProfileFolder());
    FollowCurrent();
}

bool ProfileCommands::ChooseFolder(const std::filesystem::path& folder) {
    // A path that is not a folder leaves the settings and the list untouched.
    if (!IsFolder(folder)) return false;
    m_Settings.SetProfileFolder(folder);
    Reload();
    return true;
}

bool ProfileCommands::Show(int index, KeyMapImage& image) const {
    // The image is reset before reading, whatever it held.
    image = EmptyKeyMap();
    return ReadProfile(FileOf(index), image);
}

void ProfileCommands::TakeKeypadMap(const KeyMapImage& map) {
    m_Images.edited = m_Images.device = map;
    // The keypad map is the saved copy unless the current profile's file can be read, so Changed()
    // compares against the file when there is one.
    m_Images.saved = map;
    KeyMapImage current = EmptyKeyMap();
    if (ReadProfile(FileOf(m_nCurrent), current)) m_Images.saved = current;
}

ProfileResult ProfileCommands::Add() {
    const std::filesystem::path folder = UsableProfileFolder();
    const std::u16string name = NewProfileName(m_Names);
    const std::filesystem::path file = ProfileFile(folder, name);
    // The file comes first: a profile the folder does not hold would vanish at the next reload.
    if (!WriteProfile(file, EmptyKeyMap())) {
        return TellText(ProfileOutcome::FileFailed, kTextProfileNotWritten, FileText(file));
    }
    m_Names.push_back(name);
    ProfileResult result{ProfileOutcome::Done, std::nullopt, name};
    // A size of 1 means the list was empty before: only then is the new profile selected and made
    // current; otherwise select stays empty.
    if (m_Names.size() == 1) {
        SetCurrent(0);
        result.select = 0;
    }
    return result;
}

// The file first: an entry whose file could not be removed would come back at the next reload.
ProfileResult ProfileCommands::DeleteOther(int index) {
    const std::u16string name = m_Names[index];
    const std::filesystem::path file = FileOf(index);
    std::error_code ec;
    // A file that is already gone counts as removed; the error_code form of remove reports failure
    // without throwing.
    if (ProfileFileExists(file) && !std::filesystem::remove(file, ec)) {
        return TellText(ProfileOutcome::FileFailed, kTextProfileNotDeleted, FileText(file));
    }
    m_Names.erase(m_Names.begin() + index);
    // Entries after the erased one move up; for example current 3 with entry 1 deleted becomes
    // current 2.
    FollowCurrent();
    return {ProfileOutcome::Done, m_nCurrent, name};
}

ProfileResult ProfileCommands::Delete(const ProfileDevice& device, int index) {
    // Another entry than the current one needs no keypad, so the connection is not checked for it.
    if (InRange(index) && index != m_nCurrent) return DeleteOther(index);
    // Checked before the selection, so -1 with no keypad gives NotConnected.
    if (!device.connected)
        return TellText(ProfileOutcome::NotConnected, kTextNoSupportedDevice, {});
    if (!InRange(index)) return TellText(ProfileOutcome::NoSelection, kTextNoProfileSelected, {});
    const std::filesystem::path file = FileOf(index);
    ProfileResult result{ProfileOutcome::Done, std::nullopt, m_Names[index], true};
    m_Names.erase(m_Names.begin() + index);
    const int count = static_cast<int>(m_Names.size());
    // The neighbour: deleting 2 of 3 selects 1, deleting 0 of 3 selects 0 (the former 1), deleting
    // the only one selects -1.
    result.select = index < count ? index : count - 1;
    SetCurrent(*result.select);
    // With no profile left the images are emptied and the empty map is fully written, so the
    // keypad holds nothing from the removed profile.
    if (m_Names.empty()) {
        m_Images.Reset();
        if (!WriteKeyMapFull(device.api, device.lock, device.recovery, m_Images.edited,
                             m_Images.device)) {
            result.outcome = ProfileOutcome::DeviceFailed;
        }
    }
    // Here the file is removed after the entry; a failure is told and FileFailed replaces any
    // DeviceFailed.
    if (ProfileFileExists(file)) {
        std::error_code ec;
        if (!std::filesystem::remove(file, ec)) {
            m_Questions.Tell(
                ProfileTexts().Text(kTextProfileNotDeleted, m_nLanguage, FileText(file)));
            result.outcome = ProfileOutcome::FileFailed;
        }
    }
    return result;
}

ProfileResult ProfileCommands::Remove(const ProfileDevice& device, int index) {
    const ProfileResult removed = Delete(device, index);
    // Refresh runs only after a fully successful Delete of the current profile that left an entry
    // selected; every other result goes back unchanged.
    if (removed.outcome != ProfileOutcome::Done || !removed.refresh || !removed.select ||
        *removed.select < 0) {
        return removed;
    }
    const ProfileResult refreshed = Refresh(device, *removed.select);
    // Unchanged counts as success too, so the Delete's result, with its selection, is returned.
    if (refreshed.outcome == ProfileOutcome::Done ||
        refreshed.outcome == ProfileOutcome::Unchanged) {
        return removed;
    }
    return refreshed;
}

ProfileResult ProfileCommands::Rename(int index, const std::u16string& newName) {
    if (!InRange(index)) return TellText(ProfileOutcome::NoSelection, kTextNoProfileSelected, {});
    const std::u16string oldName = m_Names[index];
    if (newName == oldName) return {ProfileOutcome::Unchanged, std::nullopt, oldName};
    // The entry itself is left out, so only another entry's name counts as taken.
    std::vector<std::u16string> others = m_Names;
    others.erase(others.begin() + index);
    if (std::find(others.begin(), others.end(), newName) != others.end()) {
        return TellText(ProfileOutcome::NameTaken, kTextSameProfileExists, {});
    }
    if (!IsUsableProfileName(newName)) {
        return TellText(ProfileOutcome::BadName, kTextBadProfileName, newName);
    }
    const std::filesystem::path folder = ProfileFolder();
    const std::filesystem::path from = FileOf(index);
    // Missing is returned without a message.
    if (folder.empty() || !ProfileFileExists(from)) return {ProfileOutcome::Missing};
    // A rename in place: the old file stays until the new one is there, so nothing is lost.
    const std::filesystem::path to = folder / (newName + kProfileExtension);
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) return TellText(ProfileOutcome::FileFailed, kTextProfileNotRenamed, FileText(from));
    // Set before Reload, whose FollowCurrent then finds the current profile under its new name.
    if (index == m_nCurrent) m_strCurrent = newName;
    Reload();
    int select = Find(newName);
    // When the new name is not listed after Reload, the last entry is selected instead.
    if (select < 0) select = static_cast<int>(m_Names.size()) - 1;
    return {ProfileOutcome::Done, select, newName};
}

ProfileResult ProfileCommands::Copy(int index) {
    if (!InRange(index)) return TellText(ProfileOutcome::NoSelection, kTextNoProfileSelected, {});
    const std::filesystem::path folder = ProfileFolder();
    KeyMapImage image = EmptyKeyMap();
    // Missing is returned untold, also when the source file cannot be read.
    if (folder.empty() || !ReadProfile(FileOf(index), image)) return {ProfileOutcome::Missing};
    const std::u16string name = CopyProfileName(m_Names, m_Names[index]);
    const std::filesystem::path file = ProfileFile(folder, name);
    if (!WriteProfile(file, image)) {
        return TellText(ProfileOutcome::FileFailed, kTextProfileNotWritten, FileText(file));
    }
    // Inserting at the source's index puts the copy directly above the source.
    m_Names.insert(m_Names.begin() + index, name);
    // The entries from the source on moved down by one; the current profile moves with them,
    // so that its unsaved changes are never saved into the copy.
    FollowCurrent();
    return {ProfileOutcome::Done, std::nullopt, name};
}

ProfileResult ProfileCommands::Save(int index) {
    if (!InRange(index)) return TellText(ProfileOutcome::NoSelection, kTextNoProfileSelected, {});
    const std::u16string name = m_Names[index];
    const std::filesystem::path file = FileOf(index);
    if (!WriteProfile(file, m_Images.edited)) {
        return TellText(ProfileOutcome::FileFailed, kTextProfileNotWritten, FileText(file));
    }
    // The edited image is now the saved copy, so Changed() is false until the next edit.
    m_Images.saved = m_Images.edited;
    m_Questions.Tell(SavedToProfileText(name, m_nLanguage));
    return {ProfileOutcome::Done, std::nullopt, name};
}

std::filesystem::path ProfileCommands::ExportProposal() const {
    const std::filesystem::path last = m_Settings.LastExport();
    // The last export is proposed as stored, without checking that its folder still exists.
    if (!last.empty()) return last;
    return DataFolder() / kExportDefaultName;
}

ProfileResult ProfileCommands::Export(const std::filesystem::path& file) {
    if (!WriteProfile(file, m_Images.edited)) {
        return TellText(ProfileOutcome::FileFailed, kTextProfileNotWritten, FileText(file));
    }
    // An export counts as saving: Changed() is false afterwards.
    m_Images.saved = m_Images.edited;
    // Stored as an absolute path so the next proposal does not depend on the working folder.
    m_Settings.SetLastExport(std::filesystem::absolute(file));
    return {};
}

ProfileResult ProfileCommands::ChooseAndExport() {
    FileQuestion question;
    question.purpose = FileQuestion::Purpose::Save;
    question.title = kTextExportTitle;
    question.typeName = kTextExportFileType;
    question.pattern = kExportPattern;
    question.proposed = ExportProposal();
    const std::optional<std::filesystem::path> file = m_Questions.ChooseFile(question);
    if (!file) return {ProfileOutcome::Cancelled};
    return Export(*file);
}

ProfileResult ProfileCommands::Import(const std::filesystem::path& file,
                                      const std::u16string& name) {
    std::u16string profile = name;
    if (profile.empty()) {
        const std::optional<std::u16string> fileName = FileNameText(file);
        if (!fileName) {
            return TellText(ProfileOutcome::NameNotText, kTextBadProfileName,
                            FileText(file.filename()));
        }
        // Cut at the last dot: "a.b.vpd" gives "a.b"; a name without a dot gives npos from rfind,
        // and substr keeps the whole name.
        profile = fileName->substr(0, fileName->rfind(u'.'));
    }
    if (!IsUsableProfileName(profile)) {
        return TellText(ProfileOutcome::BadName, kTextBadProfileName, profile);
    }
    if (Find(profile) >= 0) return TellText(ProfileOutcome::NameTaken, kTextSameProfileExists, {});
    KeyMapImage image = EmptyKeyMap();
    // Only Profile goes on; the other two cases return before any file is written.
    switch (ReadImportedProfile(file, image)) {
        case ImportedFile::Profile:
            break;
        case ImportedFile::Unreadable:
            return TellText(ProfileOutcome::FileFailed, kTextProfileNotRead, FileText(file));
        case ImportedFile::NotAProfile:
            return TellText(ProfileOutcome::NotAProfile, kTextNotAProfile, FileText(file));
    }
    // UsableProfileFolder may store the data folder as the profile folder first.
    const std::filesystem::path target = ProfileFile(UsableProfileFolder(), profile);
    if (!WriteProfile(target, image)) {
        return TellText(ProfileOutcome::FileFailed, kTextProfileNotWritten, FileText(target));
    }
    // Appending moves no existing index, so the current profile needs no FollowCurrent.
    m_Names.push_back(profile);
    return {ProfileOutcome::Done, std::nullopt, profile};
}

ProfileResult ProfileCommands::Reset(const ProfileDevice& device) {
    m_Images.Reset();
    // The step is selected before the empty map is written.
    SelectStep(device.api, kResetStep);
    if (!WriteKeyMapFull(device.api, device.lock, device.recovery, m_Images.edited,
                         m_Images.device)) {
        return {ProfileOutcome::DeviceFailed};
    }
    return {};
}

ProfileResult ProfileCommands::SelectAndApply(const ProfileDevice& device, int index) {
    const ProfileResult asked = AskToSwitch(device, index);
    if (asked.outcome != ProfileOutcome::Done) return asked;
    return Apply(device, index);
}

ProfileResult ProfileCommands::AskToSwitch(const ProfileDevice& device, int index) {
    if (!device.connected)
        return TellText(ProfileOutcome::NotConnected, kTextNoSupportedDevice, {});
    // The selection is stored before asking and stored back to the current profile when the switch
    // stops.
    StoreSelection(index);
    // No message: -1 tells the window to clear its selection.
    if (!InRange(index)) return {ProfileOutcome::NoSelection, -1};
    // There is no question without unsaved changes or without a current profile to save them into.
    if (m_Images.Changed() && InRange(m_nCurrent)) {
        const std::u16string previous = m_Names[m_nCurrent];
        const Answer answer =
            m_Questions.AskYesNoCancel(SaveToProfileQuestion(previous, m_nLanguage), {});
        // Saving must succeed before the changes are replaced by the other profile.
        if (answer == Answer::Yes && Save(m_nCurrent).outcome != ProfileOutcome::Done) {
            StoreSelection(m_nCurrent);
            return {ProfileOutcome::FileFailed, m_nCurrent};
        }
        if (answer == Answer::Cancel) {
            StoreSelection(m_nCurrent);
            return {ProfileOutcome::Cancelled, m_nCurrent, previous};
        }
    }
    return {ProfileOutcome::Done, std::nullopt, m_Names[index]};
}

// Reads the profile, shows it, writes it into the keypad and back into its file, under the device
// lock.
ProfileResult ProfileCommands::Apply(const ProfileDevice& device, int index) {
    if (!InRange(index)) return {ProfileOutcome::NoSelection, -1};
    // Held for the whole of reading, showing and both writes.
    std::lock_guard hold(device.lock);
    const std::u16string name = m_Names[index];
    KeyMapImage image = EmptyKeyMap();
    if (!IsFolder(ProfileFolder()) || !ReadProfile(FileOf(index), image)) {
        return {ProfileOutcome::Missing, std::nullopt, name};
    }
    ProfileResult result{ProfileOutcome::Done, std::nullopt, name};
    // A map with too many entries empties the edited image instead; since saved is set to it below
    // and the profile still becomes current, nothing is reported as changed.
    if (EntryCount(image) > kMaxEntries) {
        m_Images.edited = EmptyKeyMap();
        result.outcome = ProfileOutcome::NotApplied;
    } else {
        // Shown before it is written: what showing corrects must reach the keypad and the file,
        // or the edited map would differ from the saved copy at once.
        if (device.showsKeys) RedisplayKeyMap(device.api, image);
        m_Images.edited = image;
        if (!WriteKeyMapDirect(device.api, device.recovery, m_Images.edited, m_Images.device)) {
            result.outcome = ProfileOutcome::DeviceFailed;
        }
        if (!WriteProfile(FileOf(index), m_Images.edited)) {
            m_Questions.Tell(
                ProfileTexts().Text(kTextProfileNotWritten, m_nLanguage, FileText(FileOf(index))));
            // A keypad failure stays the outcome; FileFailed is reported only when the keypad took
            // the map.
            if (result.outcome == ProfileOutcome::Done) result.outcome = ProfileOutcome::FileFailed;
        }
    }
    m_Images.saved = m_Images.edited;
    SetCurrent(index);
    return result;
}

ProfileResult ProfileCommands::Refresh(const ProfileDevice& device, int index) {
    // exchange returns the previous value, so a second call while one runs gets Busy and changes
    // nothing.
    if (m_bRefreshing.exchange(true)) return {ProfileOutcome::Busy};
    // Both images cleared to equal contents make Changed() false, so AskToSwitch asks nothing and
    // Refresh never prompts to save.
    m_Images.edited.fill(0);
    m_Images.saved.fill(0);
    ProfileResult result;
    {
        std::lock_guard hold(device.lock);
        result = SelectAndApply(device, index);
    }
    // Cleared on every path out of the lock scope, so the next Refresh can run.
    m_bRefreshing = false;
    return result;
}

ProfileResult ProfileCommands::DeleteAll() {
    ProfileResult result{ProfileOutcome::Done, -1};
    while (!m_Names.empty()) {
        // The path is taken before the erase because FileOf needs entry 0 to still be listed.
        const std::filesystem::path file = FileOf(0);
        m_Names.erase(m_Names.begin());
        std::error_code ec;
        // A failed removal is told and the loop goes on, so the list always ends empty.
        if (ProfileFileExists(file) && !std::filesystem::remove(file, ec)) {
            m_Questions.Tell(
                ProfileTexts().Text(kTextProfileNotDeleted, m_nLanguage, FileText(file)));
            result.outcome = ProfileOutcome::FileFailed;
        }
    }
    SetCurrent(-1);
    return result;
}

ProfileResult ProfileCommands::MacroRemoved(int removed) {
    RemoveMacroFromKeyMap(m_Images.edited, removed);
    RemoveMacroFromKeyMap(m_Images.saved, removed);
    ProfileResult result;
    // RemoveMacroFromProfiles gives the names whose files could not be rewritten; each is told on
    // its own.
    for (const std::u16string& name : RemoveMacroFromProfiles(ProfileFolder(), m_Names, removed)) {
        m_Questions.Tell(ProfileTexts().Text(kTextProfileNotWritten, m_nLanguage,
                                             FileText(ProfileFile(ProfileFolder(), name))));
        result.outcome = ProfileOutcome::FileFailed;
    }
    return result;
}

ProfileResult ProfileCommands::FollowRemovedMacros(const ProfileDevice& device,
                                                   const std::vector<int>& removed) {
    ProfileResult result;
    // Works on a copy, so comparing it with m_Images.device shows whether the rule changed the
    // keypad's map.
    KeyMapImage keypad = m_Images.device;
    // Indices are applied in the order given, each as it was when that macro was removed.
    for (int index : removed) {
        if (MacroRemoved(index).outcome != ProfileOutcome::Done) {
            result.outcome = ProfileOutcome::FileFailed;
        }
        RemoveMacroFromKeyMap(keypad, index);
    }
    // A map the keypad does not hold validly is left to the connection's own repair.
    if (!device.connected || keypad == m_Images.device || !IsValidKeyMap(m_Images.device)) {
        return result;
    }
    if (!WriteKeyMapFull(device.api, device.lock, device.recovery, keypad, m_Images.device)) {
        result.outcome = ProfileOutcome::DeviceFailed;
    }
    return result;
}

}  // namespace varnel::program
