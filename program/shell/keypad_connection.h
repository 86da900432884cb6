// The keypad window's device connection, without widgets: it notices the keypad arriving and
// leaving, brings it up in the window's fixed sequence of one-shot timers (presence and version,
// then the key map and macro area, then the firmware and software checks), and keeps the state
// the window and the other parts consult: connected, busy, firmware version, step. The window
// only routes its inputs here and presents the signals.
//
// Every exchange with the keypad runs as a job on the device job runner; the step that follows a
// job starts when its result is back. While the keypad is connected and the sequence is over, no
// timer runs. While it is not, the presence poll asks once a second once it has started (after a
// removal, or at start when nothing reports arrivals).
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "connection_timers.h"
#include "device_job_runner.h"
#include "device_lock.h"
#include "hidraw_access.h"
#include "keymap_transfer.h"
#include "keypad_hot_plug.h"
#include "keypad_macro_area.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

// What the jobs work with; all of it outlives the connection and its runner.
struct ConnectionDevice {
    CLumoApi& api;
    DeviceLock& lock;
    TransferRecovery& recovery;
};

class KeypadConnection final : public QObject {
    Q_OBJECT

  public:
    KeypadConnection(ConnectionDevice device, TimerSource& timers, DeviceJobRunner& jobs,
                     QObject* parent = nullptr);
    ~KeypadConnection() override;

    // The window's first look for the keypad: when it is there it counts as connected, the key
    // controls wait, and the presence poll runs in a second; when not, only the software check
    // runs in a second and arrivals bring the keypad up. `arrivalsReported` false (no device
    // notifier here) starts the presence poll in that case too.
    void Start(bool arrivalsReported = true);
    // The presence poll now (a firmware update that ended, for one): brings the keypad up again.
    void BringUp();
    // The window comes back into view: the connection flag follows the presence test.
    void Show();
    // STEP1 to STEP8: shown at once, then step n - 1 is sent.
    void SelectStep(int step);
    // Around a firmware update: while busy, arrivals and removals start no presence poll.
    void SetBusy();
    void ClearBusy();
    // The fresh key map of a profile Reset: STEP4, then the empty map's full write.
    void ResetKeyMap();
    // An update module that answers firmwareCheckRequested() calls this first, and then
    // FirmwareCheckFinished() when its check is done. Until then the check counts as finished
    // when it is asked for, so the software check follows.
    void AnswerFirmwareChecks();
    void FirmwareCheckFinished();
    // Where the keypad's nodes can deny this user (hidraw), `probe` names the node when the
    // keypad is there but gives no version; the owner is told once, until the keypad leaves or
    // answers.
    void SetDeniedNodeProbe(DeniedNodeProbe probe);

    bool Connected() const { return m_bConnected; }
    bool Busy() const { return m_bBusy; }
    // major << 16 | minor << 8 | patch; 0 while unknown
    uint32_t Firmware() const { return m_dwFirmware; }
    std::optional<int> Step() const { return m_Step; }  // 0 to 7
    bool MapInvalid() const { return m_bMapInvalid; }

  public slots:
    // From the device notifier, names in the Windows form.
    void InterfaceArrived(const QString& name);
    void InterfaceRemoved(const QString& name);

  signals:
    void connectedChanged(bool connected);
    void busyChanged(bool busy);
    void firmwareChanged(uint32_t firmware);
    void stepChanged(int step);  // 0 to 7
    // The keys, the profile list, OK and Macro take input, or not: not while a read failed or
    // was cut short, nor while an invalid map waits for its repair, which would write over
    // what they changed.
    void keyControlsEnabled(bool enabled);
    // The window resets its edit state (the three images empty): with every caption cleared, or
    // with the captions of assigned keys back to their defaults.
    void editStateResetRequested(bool clearCaptions);
    // The key map as read once the keypad came up; a complete but invalid one is repaired next.
    void keyMapRead(const varnel::program::KeyMapRead& read);
    // The macro area was read into the library's keypad collection (or could not be).
    void macroAreaRead(varnel::program::MacroAreaRead read);
    // The keypad's map was invalid: the window runs its profile Reset (empty images, picture
    // cleared), which calls ResetKeyMap().
    void keyMapResetRequested();
    void keyMapWritten(bool ok);
    // For the status line: what could not be read or written, and what to do.
    void readFailed(const QString& message);
    void writeFailed(const QString& message);
    void ldromBootRecognised();
    void firmwareCheckRequested();
    void softwareCheckRequested();

  private:
    // The language of the connection's messages (GetUiLanguage).
    uint16_t Language() const { return m_Device.api.GetUiLanguage(); }
    // Runs `exchange` as a job; `then` gets its report, or nothing and the runner's reason when
    // the job could not run. Dropped when the connection is gone by then.
    template <typename Report>
    void RunJob(const QString& name, std::function<Report()> exchange,
                std::function<void(const Report* report, const QString& reason)> then);

    void PollPresence();
    void ReadKeypad();
    void CheckMap();
    void CheckFirmware();
    void CheckSoftware();
    void After(ConnectionTimer timer, std::chrono::milliseconds delay);

    void UpdateConnected(bool connected);
    void UpdateBusy(bool busy);
    void UpdateFirmware(uint32_t firmware);
    void UpdateStep(int step);
    void TellAccessDenied(const std::filesystem::path& node);

    ConnectionDevice m_Device;
    ConnectionTimers m_Timers;
    DeviceJobRunner& m_Jobs;
    KeypadHotPlug m_HotPlug;
    bool m_bConnected = false;
    bool m_bBusy = false;
    uint32_t m_dwFirmware = 0;
    std::optional<int> m_Step;
    bool m_bMapInvalid = false;
    // The invalid map's repair runs: the keys take input again once it is written.
    bool m_bRepairing = false;
    bool m_bFirmwareChecksAnswered = false;
    // Counts arrivals and removals that restarted the presence poll: a presence result from
    // before one of them is stale and dropped (the poll they started takes over).
    uint64_t m_nHotPlugs = 0;
    DeniedNodeProbe m_DeniedNode;
    // The owner was told that the keypad's node denies this user; told again only after the
    // keypad left or answered.
    bool m_bAccessDeniedTold = false;
};

}  // namespace varnel::program
