// The program around its window: the window, the tray icon, the library object with the device
// lock, recovery files and device worker, and what each tray command does. Commands that talk to
// the keypad run on the device worker; the window's thread only asks, shows and routes.
#pragma once

#include <QObject>
#include <memory>

#include "connection_routing.h"
#include "device_lock.h"
#include "device_notifier.h"
#include "device_worker.h"
#include "held_keys_readout.h"
#include "key_editing.h"
#include "keypad_connection.h"
#include "keypad_window.h"
#include "message_box_questions.h"
#include "network_page_fetch.h"
#include "profile_routing.h"
#include "program_settings.h"
#include "qt_lumo_host.h"
#include "raw_input_source.h"
#include "timer_source.h"
#include "transfer_recovery.h"
#include "tray_icon.h"
#include "tray_jobs.h"

namespace varnel::program {

class KeypadShell final : public QObject {
    Q_OBJECT

  public:
    enum class Start { Shown, Hidden };

    // `host` is the library's host, installed already; it stops answering before the worker
    // stops, so that a job waiting for a message box never holds up the program's end.
    KeypadShell(QtLumoHost& host, Start start);
    ~KeypadShell() override;

    KeypadWindow& Window() { return m_Window; }
    KeypadTrayIcon& Tray() { return m_Tray; }
    // Null when the library object could not be made.
    KeypadConnection* Connection() { return m_pConnection.get(); }

    // The tray's Show, and what another start of the program asks for.
    void Show();
    void Run(TrayCommand command);

  private:
    struct ApiDeleter {
        void operator()(CLumoApi* api) const;
    };

    void Exit();
    void ToggleAutorun();
    void SwitchNumLockSync();
    void FactoryReset();
    void About();
    void OnInTrayChanged(bool inTray);
    void ConnectKeypad();
    int RegisterRawInput(const LumoRawInputDevice* devices, uint32_t count);
    void LoadProfiles();
    uint16_t UiLanguage() const;
    void StartWebBanner();
    KeypadTransfers Transfers() { return {*m_pApi, m_Lock, m_Recovery}; }

    QtLumoHost& m_Host;
    std::unique_ptr<CLumoApi, ApiDeleter> m_pApi;
    DeviceLock m_Lock;
    TransferRecovery m_Recovery;
    KeypadWindow m_Window{UiLanguage()};
    KeypadTrayIcon m_Tray;
    ProgramSettings m_Settings;
    MessageBoxQuestions m_Questions{m_Window};
    // The profile list and its buttons; made with the library object.
    std::unique_ptr<ProfileRouting> m_pProfiles;
    // Exit was asked for while a profile job ran: the program ends when it is back.
    bool m_bExitWaiting = false;
    QtTimerSource m_Timers;
    // The device connection and its routing to the window, made once the worker is there; the
    // notifier tells the connection of arrivals and removals.
    std::unique_ptr<KeypadConnection> m_pConnection;
    std::unique_ptr<ConnectionRouting> m_pRouting;
    // The keys' menus and OK, routed to the core's rules and the routing's writes.
    std::unique_ptr<KeyEditing> m_pKeyEditing;
    std::unique_ptr<DeviceNotifier> m_pNotifier;
    std::unique_ptr<RawInputSource> m_pRawInput;
    std::unique_ptr<HeldKeysReadout> m_pHeldKeys;
    // The banner page's fetch, a child of the shell made only when a page is to be fetched.
    NetworkPageFetch* m_pPageFetch = nullptr;
    // Last: it stops, finishing its running job, before anything a job uses goes.
    std::unique_ptr<DeviceWorker> m_pWorker;
};

}  // namespace varnel::program
