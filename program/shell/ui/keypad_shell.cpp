#include "keypad_shell.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <chrono>
#include <utility>

#include "autostart_entry.h"
#include "data_folder.h"
#include "device_notifier_factory.h"
#include "file_io.h"
#include "first_frame_mark.h"
#include "hidraw_access.h"
#include "keyboard_picker.h"
#include "keypad_protocol.h"
#include "pictures.h"
#include "program_settings.h"
#include "raw_input_source_factory.h"
#include "shell_log.h"
#include "shell_texts.h"
#include "update_server.h"
#include "window_texts.h"

namespace varnel::program {

namespace {

// A job waits this long for a transfer of another program (varnelctl) before it gives up.
constexpr std::chrono::milliseconds kDeviceLockTimeout{5000};

CLumoApi* CreateApi() {
    CLumoApi* api = nullptr;
    long error = 0;
    if (!CreateLumoApi(&api, &error)) {
        qCWarning(lcShell) << "the library object was not made, error" << error;
        return nullptr;
    }
    return api;
}

// An address from the deployment's settings; one that is set but is no web address is logged.
std::optional<WebAddress> DeployedAddress(const char* setting, const QString& text) {
    std::optional<WebAddress> address = WebAddress::FromText(text);
    if (!address && !text.trimmed().isEmpty()) {
        qCWarning(lcShell).noquote() << setting << "is no http or https address:" << text;
    }
    return address;
}

QString Caption() {
    return QString::fromStdU16String(kProgramName);
}

// Factory Reset's last step, on the worker's thread: every profile in the profile folder goes, as
// the profile list's Delete All does; what fails is told to `questions`.
bool DeleteEveryProfile(Questions& questions, uint16_t language) {
    ProgramSettings settings;
    KeyMapImages images;
    ProfileCommands profiles(settings, UserDocumentsFolder(), images, questions, language);
    profiles.Reload();
    return profiles.DeleteAll().outcome == ProfileOutcome::Done;
}

}  // namespace

void KeypadShell::ApiDeleter::operator()(CLumoApi* api) const {
    DestroyLumoApi(api);
}

KeypadShell::KeypadShell(QtLumoHost& host, Start start)
    : m_Host(host),
      m_pApi(CreateApi()),
      m_Recovery(TransferRecovery::UserFolder()),
      m_Tray([this] { return m_Window.TrayState(AutostartOn(UserAutostartEntry())); }),
      m_pWorker(std::make_unique<DeviceWorker>(m_Lock, kDeviceLockTimeout, UiLanguage())) {
    connect(&m_Tray, &KeypadTrayIcon::commandChosen, this, &KeypadShell::Run);
    connect(&m_Tray, &KeypadTrayIcon::inTrayChanged, this, &KeypadShell::OnInTrayChanged);
    connect(&m_Window, &KeypadWindow::exitRequested, this, &KeypadShell::Exit);
    connect(&m_Window, &KeypadWindow::aboutRequested, this, &KeypadShell::About);

    LoadProfiles();
    ConnectKeypad();
    StartWebBanner();

    m_Window.Centre();
    MarkFirstFrame(m_Window);
    if (start == Start::Shown) {
        m_Window.show();
        qCInfo(lcShell) << "started shown";
    } else if (m_Tray.InTray()) {
        qCInfo(lcShell) << "started hidden";
    } else {
        // Without a tray a hidden window could not be reached again.
        m_Window.showMinimized();
        qCInfo(lcShell) << "started minimised";
    }
}

KeypadShell::~KeypadShell() {
    if (m_pApi) m_pApi->UnregisterRawInput();
    m_Host.SetRawInputRegistrar({});
    m_Host.StopAnswering();
}

// Keyboard and mouse, delivered while the program is in the background: the desktop's raw input
// source, started once. Removing the keyboard, as the program does as it ends, stops its keys
// reaching the read-out; the source itself goes with the shell.
int KeypadShell::RegisterRawInput(const LumoRawInputDevice* devices, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (devices[i].flags & kLumoRawInputRemove) {
            if (devices[i].usage == kLumoUsageKeyboard) m_pHeldKeys.reset();
        } else if (!m_pRawInput) {
            m_pRawInput = StartRawInputSource();
        }
    }
    return 0;
}

uint16_t KeypadShell::UiLanguage() const {
    return m_pApi ? m_pApi->GetUiLanguage() : m_Host.GetUserDefaultLanguage();
}

// The profile list filled, its stored profile (or the last one) selected, and its buttons routed.
// Without the library object nothing could reach the keypad: the list is shown, its buttons stay
// disabled.
void KeypadShell::LoadProfiles() {
    const uint16_t language = UiLanguage();
    if (!m_pApi) {
        ProfileCommands profiles(m_Settings, UserDocumentsFolder(), m_Window.Images(), m_Questions,
                                 language);
        const int selected = profiles.Start();
        m_Window.ShowProfiles(profiles.Names(), selected);
        return;
    }
    m_pProfiles =
        std::make_unique<ProfileRouting>(m_Window, m_Settings, UserDocumentsFolder(), m_Questions,
                                         language, Transfers(), *m_pWorker, [this] {
                                             if (m_pRouting) m_pRouting->ShowKeyMap();
                                         });
    connect(m_pProfiles.get(), &ProfileRouting::jobFinished, this, [this] {
        if (std::exchange(m_bExitWaiting, false)) Exit();
    });
    m_pProfiles->Start();
}

// BANNER and the web banner from the deployment's addresses. Where no update server is set,
// nothing is fetched and the fetch is not even made.
void KeypadShell::StartWebBanner() {
    m_Window.SetWebSite(DeployedAddress("Deployment/WebSite", m_Settings.WebSite()));
    const QString server = m_Settings.UpdateServer();
    if (server.trimmed().isEmpty()) return;
    const std::optional<WebAddress> page = BannerPageAddress(server);
    if (!page) {
        qCWarning(lcShell).noquote()
            << "no banner: the update server's address is refused:" << server;
        return;
    }
    if (!m_pPageFetch) m_pPageFetch = new NetworkPageFetch(this);
    m_Window.Banner().Load(*page, *m_pPageFetch);
}

// The window's first look for the keypad (without a notifier that watches, the presence poll
// finds the keypad instead), and the read-out of held keys.
void KeypadShell::ConnectKeypad() {
    if (!m_pApi) return;
    m_pConnection = std::make_unique<KeypadConnection>(
        ConnectionDevice{*m_pApi, m_Lock, m_Recovery}, m_Timers, *m_pWorker);
    m_pConnection->SetDeniedNodeProbe(DeniedNodeProbeFor({}));
    m_pRouting =
        std::make_unique<ConnectionRouting>(m_Window, *m_pConnection, Transfers(), *m_pWorker);
    m_pKeyEditing = std::make_unique<KeyEditing>(m_Window, *m_pRouting, *m_pApi,
                                                 m_pProfiles->Profiles(), m_Questions);
    m_pKeyEditing->SetProfileJobRunning([this] { return m_pProfiles->Busy(); });
    connect(m_pProfiles.get(), &ProfileRouting::jobFinished, m_pKeyEditing.get(),
            &KeyEditing::ProfileJobFinished);
    connect(m_pKeyEditing.get(), &KeyEditing::exitRequested, this, &KeypadShell::Exit);
    m_pKeyEditing->SetKeyboardPicker(
        [this](int) -> std::optional<std::array<uint8_t, kOutputsSize>> {
            const std::optional<KeyboardPick> pick = RunKeyboardPicker(
                m_Window.Pictures(), m_Questions, UiLanguage(), m_Window, m_pRawInput.get());
            if (!pick) return std::nullopt;
            return pick->outputs;
        });
    m_pNotifier = MakeDeviceNotifier({});
    connect(m_pNotifier.get(), &DeviceNotifier::interfaceArrived, m_pConnection.get(),
            &KeypadConnection::InterfaceArrived);
    connect(m_pNotifier.get(), &DeviceNotifier::interfaceRemoved, m_pConnection.get(),
            &KeypadConnection::InterfaceRemoved);
    const bool watching = m_pNotifier->Start();
    if (!watching) qCInfo(lcShell) << "no device notifications: polling for the keypad";
    // The library registers raw input through the host, which starts the desktop's source here.
    m_Host.SetRawInputRegistrar([this](const LumoRawInputDevice* devices, uint32_t count) {
        return RegisterRawInput(devices, count);
    });
    m_pApi->RegisterRawInput(nullptr);
    if (m_pRawInput) {
        m_pHeldKeys =
            std::make_unique<HeldKeysReadout>(m_Window, *m_pApi, *m_pRawInput, *m_pConnection);
    }
    m_pConnection->Start(watching);
}

void KeypadShell::Run(TrayCommand command) {
    switch (command) {
        case TrayCommand::Show:
            Show();
            break;
        case TrayCommand::Autorun:
            ToggleAutorun();
            break;
        case TrayCommand::Exit:
            Exit();
            break;
        case TrayCommand::NumLockSync:
            SwitchNumLockSync();
            break;
        case TrayCommand::FactoryReset:
            FactoryReset();
            break;
        case TrayCommand::About:
            About();
            break;
        // The update checks and their flows come with the update dialogs.
        case TrayCommand::SoftwareUpdate:
        case TrayCommand::FirmwareUpdate:
            break;
    }
}

void KeypadShell::Show() {
    m_Window.BringBack();
    qCInfo(lcShell) << "window shown";
    if (m_pConnection) m_pConnection->Show();
}

// Refused while a firmware update runs: the keypad would be left half programmed. While a
// profile job runs, the program ends once it is back and its outcome shown.
void KeypadShell::Exit() {
    if (m_Window.Busy()) {
        qCInfo(lcShell) << "exit refused: busy";
        return;
    }
    if (m_pProfiles && m_pProfiles->Busy()) {
        qCInfo(lcShell) << "exit waits for the profile job";
        m_bExitWaiting = true;
        return;
    }
    qCInfo(lcShell) << "exit";
    m_Window.AllowClosing();
    QCoreApplication::quit();
}

void KeypadShell::ToggleAutorun() {
    const std::filesystem::path entry = UserAutostartEntry();
    const bool on = AutostartOn(entry);
    const int error =
        on ? TurnAutostartOff(entry)
           : TurnAutostartOn(entry, QCoreApplication::applicationFilePath().toStdString());
    // As with the Windows program's Run value, a failure changes nothing and says nothing.
    if (error) qCWarning(lcShell) << "autorun unchanged:" << SystemError(error).c_str();
}

void KeypadShell::SwitchNumLockSync() {
    if (!m_pApi) return;
    KeyMapImages& images = m_Window.Images();
    const std::optional<KeyMapImage> edited =
        m_Window.MapRead() ? std::optional(images.edited) : std::nullopt;
    const auto outcome = std::make_shared<KeyMapOutcome>();
    m_pWorker->Run(NumLockSyncJob(Transfers(), edited, images.device, outcome),
                   [this, outcome](const JobResult& result) {
                       if (!result.ok) {
                           qCWarning(lcShell) << "Numlock Sync:" << result.message;
                           return;
                       }
                       m_Window.Images().edited = outcome->edited;
                       m_Window.Images().device = outcome->device;
                       m_Window.SetMapRead(true);
                   });
}

void KeypadShell::FactoryReset() {
    if (!m_pApi) return;
    const uint16_t language = m_pApi->GetUiLanguage();
    const QString question =
        QString::fromStdU16String(ShellTexts().Text(kTextFactoryResetQuestion, language));
    if (QMessageBox::question(&m_Window, Caption(), question) != QMessageBox::Yes) return;
    const auto outcome = std::make_shared<KeyMapOutcome>();
    m_pWorker->Run(
        FactoryResetJob(
            Transfers(),
            [language](Questions& questions) { return DeleteEveryProfile(questions, language); },
            outcome),
        [this, outcome](const JobResult& result) {
            if (outcome->changed) {
                m_Window.Images().Reset();
                m_Window.Images().edited = outcome->edited;
                m_Window.Images().device = outcome->device;
                m_pRouting->ShowKeyMap();
                m_Window.SetStep(kResetStep);
            }
            // The reset deleted the profiles: the list shows what is left.
            m_pProfiles->Reload();
            QMessageBox box(result.ok ? QMessageBox::Information : QMessageBox::Warning, Caption(),
                            result.message, QMessageBox::Ok, &m_Window);
            box.exec();
        });
}

void KeypadShell::About() {
    QMessageBox box(QMessageBox::NoIcon, WindowText(kTextAboutTitle, UiLanguage(), Caption()),
                    QString::fromStdU16String(AboutText()), QMessageBox::Ok, &m_Window);
    box.setIconPixmap(ProgramIcon().pixmap(64));
    box.exec();
}

// A window out of sight must stay reachable: when the tray goes, it comes back minimised.
void KeypadShell::OnInTrayChanged(bool inTray) {
    if (!inTray && !m_Window.isVisible()) {
        m_Window.showMinimized();
        qCInfo(lcShell) << "tray gone: window minimised";
    }
}

}  // namespace varnel::program
