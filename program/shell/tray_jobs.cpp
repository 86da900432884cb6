/*
 * Builds the tray's jobs as closures for the device worker. Each copies KeypadTransfers, which
 * holds references to api, lock and recovery, together with a shared outcome record. Each sets the
 * keypad's identity, runs its transfer and returns success with a message. The outcome is written
 * only on success paths, and for the reset whenever the macros could be read.
 */
#include "tray_jobs.h"

#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "factory_reset.h"
#include "keymap_transfer.h"
#include "keypad_protocol.h"
#include "questions.h"

namespace varnel::program {

namespace {

// The library exchanges with the identity last set; a job may run before the window's connection
// has set it.
void AddressTheKeypad(CLumoApi& api) {
    api.SetDeviceId(kApplicationVid, kApplicationPid);
}

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// The reset's question was answered Yes before the job was posted; what it and the profile
// deletion tell is kept for the window to show.
class AnsweredYes final : public Questions {
  public:
    // Always Yes: the owner already answered before the job was posted.
    bool AskYesNo(const std::u16string&, const std::u16string&) override { return true; }
    // The reset asks nothing else; anything else it might ask is left undone.
    Answer AskYesNoCancel(const std::u16string&, const std::u16string&) override {
        return Answer::Cancel;
    }
    // No file is ever chosen, so anything that asks for one is cancelled.
    std::optional<std::filesystem::path> ChooseFile(const FileQuestion&) override { return {}; }
    // Each text is kept, in order, for the job's message.
    void Tell(const std::u16string& text) override { m_Told.push_back(Text(text)); }
    // The told texts joined one per line; empty when nothing was told.
    QString Told() const { return m_Told.join(QLatin1Char('\n')); }

  private:
    QStringList m_Told;
};

}  // namespace

DeviceJob NumLockSyncJob(KeypadTransfers keypad, std::optional<KeyMapImage> edited,
                         KeyMapImage device, std::shared_ptr<KeyMapOutcome> outcome) {
    // mutable because the captured map and device copies are changed inside.
    return {QStringLiteral("Numlock Sync"), [=](const JobProgress&) mutable -> JobResult {
                AddressTheKeypad(keypad.api);
                // A placeholder when there is no edited map; it is replaced below after the read.
                KeyMapImage map = edited.value_or(EmptyKeyMap());
                if (!edited) {
                    const KeyMapRead read = ReadKeyMap(keypad.api, keypad.lock);
                    // An incomplete read writes nothing and leaves the outcome untouched.
                    if (!read.complete) {
                        return {false, QStringLiteral("The keypad's key map could not be read; "
                                                      "NumLock sync is unchanged.")};
                    }
                    // A complete read that holds no valid map starts from the empty map, while
                    // device keeps what was read as the keypad's current contents.
                    map = read.valid ? read.image : EmptyKeyMap();
                    device = read.image;
                }
                SwitchNumLockSync(map);
                if (!WriteKeyMapFull(keypad.api, keypad.lock, keypad.recovery, map, device)) {
                    return {false, QStringLiteral("The keypad's key map could not be written.")};
                }
                *outcome = {true, map, device};
                return {true, {}};
            }};
}

DeviceJob FactoryResetJob(KeypadTransfers keypad,
                          std::function<bool(Questions& questions)> deleteAllProfiles,
                          std::shared_ptr<KeyMapOutcome> outcome) {
    return {QStringLiteral("Factory Reset"), [=](const JobProgress&) -> JobResult {
                AddressTheKeypad(keypad.api);
                AnsweredYes answers;
                // Both start empty; these are the images the outcome receives.
                KeyMapImage edited = EmptyKeyMap();
                KeyMapImage device = EmptyKeyMap();
                const FactoryResetOutcome result =
                    FactoryReset(keypad.api, keypad.lock, keypad.recovery, answers, edited, device,
                                 [&] { return deleteAllProfiles(answers); });
                if (result == FactoryResetOutcome::MacrosNotRead) {
                    return {false, QStringLiteral("The keypad's macros could not be read; "
                                                  "nothing was changed.")};
                }
                *outcome = {true, edited, device};
                // Only Done counts as success, but any other outcome still reports the images and
                // everything that was told.
                return {result == FactoryResetOutcome::Done, answers.Told()};
            }};
}

}  // namespace varnel::program
