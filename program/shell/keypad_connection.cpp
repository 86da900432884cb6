/*
 * Runs the keypad's bring-up as a chain of one-shot timers. Each step starts a device job through
 * RunJob, and the job's callback, back on this object's thread, updates the state and arms the
 * next timer through After. The usual chain is PollPresence, ReadKeypad, CheckMap, CheckFirmware,
 * then CheckSoftware; an invalid map ends the chain at CheckMap for its repair, and a missing
 * keypad keeps the poll looping. Presence callbacks compare a captured m_nHotPlugs with the
 * current count, so results overtaken by an arrival or removal are dropped. The Update methods
 * store a value and emit its change signal only when it differs.
 */
#include "keypad_connection.h"

#include <QPointer>
#include <memory>
#include <utility>

#include "keypad_connection_jobs.h"
#include "keypad_connection_texts.h"
#include "keypad_protocol.h"

namespace varnel::program {

KeypadConnection::KeypadConnection(ConnectionDevice device, TimerSource& timers,
                                   DeviceJobRunner& jobs, QObject* parent)
    : QObject(parent), m_Device(device), m_Timers(timers), m_Jobs(jobs) {}

KeypadConnection::~KeypadConnection() {
    // The timer source outlives the connection; its timers must not call back into it.
    for (const ConnectionTimer timer : kConnectionTimers) {
        m_Timers.Stop(timer);
    }
}

template <typename Report>
void KeypadConnection::RunJob(
    const QString& name, std::function<Report()> exchange,
    std::function<void(const Report* report, const QString& reason)> then) {
    // Written on the runner's thread before the result comes back, read on ours after.
    auto report = std::make_shared<Report>();
    m_Jobs.Run(
        {name,
         [report, exchange = std::move(exchange)](const JobProgress&) {
             *report = exchange();
             // The job body always reports success, so `then` gets a null report only when the
             // result from the runner has ok false.
             return JobResult{true, {}};
         }},
        [connection = QPointer(this), report, then = std::move(then)](const JobResult& result) {
            // QPointer turns null once the connection is destroyed, so a late result is dropped
            // instead of calling into a dead object.
            if (connection) then(result.ok ? report.get() : nullptr, result.message);
        });
}

void KeypadConnection::Start(bool arrivalsReported) {
    // Captured so that the callback can tell whether an arrival or removal happened while the job
    // ran.
    const uint64_t hotPlugs = m_nHotPlugs;
    RunJob<bool>(
        QStringLiteral("look for the keypad"),
        [&api = m_Device.api] { return ApplicationPresent(api); },
        [this, hotPlugs, arrivalsReported](const bool* present, const QString& reason) {
            if (hotPlugs != m_nHotPlugs) return;  // an arrival or removal took over
            const bool unknown = present == nullptr;
            // Traced: with no answer the failure is emitted and the absent path follows, arming
            // both the software check and the poll; an absent keypad with arrivals reported arms
            // only the software check.
            if (unknown) emit readFailed(KeypadNotFoundText(reason, Language()));
            if (!unknown && *present) {
                UpdateConnected(true);
                // Key controls stay off until the read at connect decides them.
                emit keyControlsEnabled(false);
                After(ConnectionTimer::PresencePoll, kConnectionStep);
                return;
            }
            After(ConnectionTimer::SoftwareCheck, kConnectionStep);
            // Without arrivals to wait for (or an answer), only the poll finds the keypad.
            if (unknown || !arrivalsReported) {
                After(ConnectionTimer::PresencePoll, kConnectionStep);
            }
        });
}

void KeypadConnection::BringUp() {
    // Any pending poll is stopped so that it does not run a second time beside this one.
    m_Timers.Stop(ConnectionTimer::PresencePoll);
    PollPresence();
}

void KeypadConnection::Show() {
    const uint64_t hotPlugs = m_nHotPlugs;
    RunJob<bool>(
        QStringLiteral("look for the keypad"),
        [&api = m_Device.api] { return ApplicationPresent(api); },
        [this, hotPlugs](const bool* present, const QString&) {
            // Unknown (the keypad was busy elsewhere) or stale: the flag stays.
            if (present && hotPlugs == m_nHotPlugs) UpdateConnected(*present);
        });
}

void KeypadConnection::SelectStep(int step) {
    // Takes 1-based STEP numbers: SelectStep(3) shows step 2 at once and sends 2; 0 or anything
    // above kStepCount is ignored.
    if (step < 1 || step > kStepCount) return;
    UpdateStep(step - 1);
    RunJob<bool>(
        QStringLiteral("select STEP%1").arg(step),
        [&api = m_Device.api, step] {
            SendStep(api, static_cast<uint8_t>(step - 1));
            return true;
        },
        [this, step](const bool* sent, const QString& reason) {
            // The send itself returns true, so a failure means only that the job never ran; the
            // step already shown is not rolled back.
            if (!sent) emit writeFailed(StepNotSentText(step, reason, Language()));
        });
}

void KeypadConnection::SetBusy() {
    UpdateBusy(true);
}

void KeypadConnection::ClearBusy() {
    UpdateBusy(false);
}

void KeypadConnection::ResetKeyMap() {
    // kResetStep counts from 0, hence the + 1 for SelectStep.
    SelectStep(kResetStep + 1);
    RunJob<bool>(
        QStringLiteral("write an empty key map"),
        [device = m_Device] { return WriteEmptyKeyMap(device.api, device.lock, device.recovery); },
        [this](const bool* written, const QString& reason) {
            const bool ok = written && *written;
            if (!ok) emit writeFailed(KeyMapNotWrittenText(reason, Language()));
            emit keyMapWritten(ok);
            // The repair flag is cleared whether or not the write worked; the key controls are
            // enabled again only when it was set, that is when CheckMap asked for this reset.
            if (std::exchange(m_bRepairing, false)) emit keyControlsEnabled(true);
        });
}

void KeypadConnection::AnswerFirmwareChecks() {
    // From now on CheckFirmware leaves the software check to FirmwareCheckFinished.
    m_bFirmwareChecksAnswered = true;
}

void KeypadConnection::FirmwareCheckFinished() {
    After(ConnectionTimer::SoftwareCheck, kConnectionStep);
}

void KeypadConnection::SetDeniedNodeProbe(DeniedNodeProbe probe) {
    m_DeniedNode = std::move(probe);
}

void KeypadConnection::InterfaceArrived(const QString& name) {
    switch (m_HotPlug.Arrived(name)) {
        case InterfaceArrival::LdromBoot:
            emit ldromBootRecognised();
            return;
        case InterfaceArrival::Waiting:
            return;
        case InterfaceArrival::KeypadReady:
            // Bumping the counter makes any presence result already in flight stale.
            ++m_nHotPlugs;
            UpdateConnected(true);
            // While busy, no poll is armed here.
            if (!m_bBusy) After(ConnectionTimer::PresencePoll, kConnectionSettle);
            return;
    }
}

void KeypadConnection::InterfaceRemoved(const QString& name) {
    if (m_HotPlug.Removed(name) != InterfaceRemoval::KeypadGone) return;
    ++m_nHotPlugs;
    // Lets the next denial found be told again.
    m_bAccessDeniedTold = false;
    // The captions stay as they are until the next read.
    UpdateConnected(false);
    // The version is unknown again until a poll reads it.
    UpdateFirmware(0);
    if (!m_bBusy) After(ConnectionTimer::PresencePoll, kConnectionSettle);
}

// Timer 104: the application there means connected, and with a known version the key map is
// read next; an unknown version asks again after the settling pause.
void KeypadConnection::PollPresence() {
    const uint64_t hotPlugs = m_nHotPlugs;
    RunJob<PresencePoll>(
        QStringLiteral("bring the keypad up"),
        [&api = m_Device.api, deniedNode = m_DeniedNode] { return PollKeypad(api, deniedNode); },
        [this, hotPlugs](const PresencePoll* poll, const QString& reason) {
            // Stale: the poll armed by the newer arrival or removal takes over.
            if (hotPlugs != m_nHotPlugs) return;
            if (!poll) {
                emit readFailed(KeypadNotFoundText(reason, Language()));
                After(ConnectionTimer::PresencePoll, kConnectionSettle);
                return;
            }
            if (!poll->present) {
                m_bAccessDeniedTold = false;
                After(ConnectionTimer::PresencePoll, kConnectionStep);
                return;
            }
            UpdateConnected(true);
            UpdateFirmware(poll->firmware);
            if (poll->step) UpdateStep(*poll->step);
            // UpdateFirmware has just stored poll->firmware, so 0 here means that no version
            // arrived.
            if (m_dwFirmware != 0) {
                m_bAccessDeniedTold = false;
                After(ConnectionTimer::KeyMapRead, kConnectionStep);
            } else {
                // The node is told once per series, while the poll repeats after each settling
                // pause.
                if (poll->deniedNode) TellAccessDenied(*poll->deniedNode);
                After(ConnectionTimer::PresencePoll, kConnectionSettle);
            }
        });
}

// Timer 103: the key map and the macro area, then the map check.
void KeypadConnection::ReadKeypad() {
    // The edit state is reset with captions kept (false), and busy is cleared before the read
    // starts.
    emit editStateResetRequested(false);
    UpdateBusy(false);
    RunJob<ConnectRead>(
        QStringLiteral("read the keypad"),
        [device = m_Device] {
            return ReadKeypadOnConnect(device.api, device.lock, device.recovery);
        },
        [this](const ConnectRead* read, const QString& reason) {
            if (!read) {
                emit readFailed(KeypadNotReadText(reason, Language()));
                emit keyControlsEnabled(false);
            } else if (read->bootLoader) {
                // A boot loader marks the connection busy, so arrivals and removals arm no poll.
                UpdateBusy(true);
                emit keyControlsEnabled(true);
            } else if (!read->present) {
                emit keyControlsEnabled(true);
            } else {
                if (read->recovery.failed)
                    emit writeFailed(InterruptedTransferNotFinishedText(Language()));
                // A map cut short is neither valid nor invalid: it is never repaired over.
                m_bMapInvalid = read->keyMap.Invalid();
                emit keyMapRead(read->keyMap);
                emit macroAreaRead(read->macros);
                if (!read->keyMap.complete) {
                    emit readFailed(KeyMapCutShortText(Language()));
                } else if (read->macros == MacroAreaRead::Failed) {
                    emit readFailed(MacrosCutShortText(Language()));
                }
                // Controls take input only after a complete, valid map; a failed macro read alone
                // does not disable them.
                emit keyControlsEnabled(read->keyMap.complete && !m_bMapInvalid);
            }
            // The map check follows every outcome, a failed or absent read included.
            After(ConnectionTimer::MapCheck, kConnectionStep);
        });
}

// Timer 100: an invalid map is replaced by a fresh one (the update checks wait for the next
// time); otherwise the firmware check follows.
void KeypadConnection::CheckMap() {
    if (m_bMapInvalid) {
        // Cleared so that the repair is requested once; no further timer is armed from here.
        m_bMapInvalid = false;
        m_bRepairing = true;
        emit keyMapResetRequested();
        return;
    }
    After(ConnectionTimer::FirmwareCheck, kConnectionStep);
}

void KeypadConnection::CheckFirmware() {
    emit firmwareCheckRequested();
    // With no module answering, the software check is armed at once, as if the firmware check had
    // finished.
    if (!m_bFirmwareChecksAnswered) FirmwareCheckFinished();
}

void KeypadConnection::CheckSoftware() {
    emit softwareCheckRequested();
}

void KeypadConnection::After(ConnectionTimer timer, std::chrono::milliseconds delay) {
    // Each timer id leads to one step; the callback captures this, which is why the destructor
    // stops every timer.
    m_Timers.Start(timer, delay, [this, timer] {
        switch (timer) {
            case ConnectionTimer::MapCheck:
                return CheckMap();
            case ConnectionTimer::FirmwareCheck:
                return CheckFirmware();
            case ConnectionTimer::SoftwareCheck:
                return CheckSoftware();
            case ConnectionTimer::KeyMapRead:
                return ReadKeypad();
            case ConnectionTimer::PresencePoll:
                return PollPresence();
        }
    });
}

// Once per series of polls: the status line keeps the text, and the poll goes on every few
// seconds, so that the keypad comes up by itself once the rule gives the user its node.
void KeypadConnection::TellAccessDenied(const std::filesystem::path& node) {
    // Reset by a removal, by a poll that finds no keypad and by a poll that reads a version.
    if (m_bAccessDeniedTold) return;
    m_bAccessDeniedTold = true;
    emit readFailed(KeypadAccessDeniedText(node, Language()));
}

void KeypadConnection::UpdateConnected(bool connected) {
    // Each Update method emits only on a real change, so repeated polls send no repeated signals.
    if (m_bConnected == connected) return;
    m_bConnected = connected;
    emit connectedChanged(connected);
}

void KeypadConnection::UpdateBusy(bool busy) {
    if (m_bBusy == busy) return;
    m_bBusy = busy;
    emit busyChanged(busy);
}

void KeypadConnection::UpdateFirmware(uint32_t firmware) {
    if (m_dwFirmware == firmware) return;
    m_dwFirmware = firmware;
    emit firmwareChanged(firmware);
}

void KeypadConnection::UpdateStep(int step) {
    // m_Step starts empty, so the first step stored always emits.
    if (m_Step == step) return;
    m_Step = step;
    emit stepChanged(step);
}

}  // namespace varnel::program
