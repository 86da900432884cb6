/*
 * Owns the tray icon, its menu and a watcher of tray hosts. The icon is made at once if a host
 * exists; otherwise it waits for the watcher's host-appeared signal. The menu is rebuilt from the
 * state callback each time it is about to show and once when the icon is made, and each item emits
 * commandChosen. A left click starts a single-shot timer that lasts one double-click interval, and
 * a double click stops it and asks for Show. The watcher's signals keep the host-present flag up
 * to date and report changes through inTrayChanged.
 */
#include "tray_icon.h"

#include <QApplication>
#include <QCursor>

#include "pictures.h"
#include "program_identity.h"
#include "shell_log.h"

namespace varnel::program {

namespace {

// A host that comes back is given the icon again once it has settled.
constexpr int kReshowDelayMs = 500;

}  // namespace

KeypadTrayIcon::KeypadTrayIcon(std::function<TrayMenuState()> state, QObject* parent)
    : QObject(parent), m_State(std::move(state)) {
    m_Menu.setTitle(QString::fromStdU16String(kTrayMenuTitle));
    // Rebuilding just before the menu shows means its checks always reflect the current state.
    connect(&m_Menu, &QMenu::aboutToShow, this, &KeypadTrayIcon::RebuildMenu);
    m_PendingMenu.setSingleShot(true);
    // The menu opens where the click happened, not where the pointer is once the timer fires.
    connect(&m_PendingMenu, &QTimer::timeout, this, [this] { m_Menu.popup(m_MenuPosition); });
    connect(&m_Watch, &TrayHostWatch::statusNotifierHostAppeared, this,
            &KeypadTrayIcon::OnStatusNotifierHostAppeared);
    connect(&m_Watch, &TrayHostWatch::statusNotifierWatcherLost, this,
            &KeypadTrayIcon::OnStatusNotifierWatcherLost);
    const TrayHost host = TrayHostWatch::CurrentHost();
    // Without a host m_pIcon stays null, so InTray is false and ShowBalloon does nothing.
    if (host == TrayHost::None) {
        qCInfo(lcShell) << "no tray: waiting for a StatusNotifierItem host";
        return;
    }
    Create(host);
}

KeypadTrayIcon::~KeypadTrayIcon() = default;

void KeypadTrayIcon::Create(TrayHost host) {
    m_Host = host;
    m_bStatusNotifierHostPresent = host == TrayHost::StatusNotifier;
    m_pIcon = std::make_unique<QSystemTrayIcon>(ProgramIcon());
    m_pIcon->setToolTip(QString::fromStdU16String(kTrayTip));
    // m_Menu is declared before m_pIcon, so the icon is destroyed before the menu it points to.
    m_pIcon->setContextMenu(&m_Menu);
    connect(m_pIcon.get(), &QSystemTrayIcon::activated, this, &KeypadTrayIcon::OnActivated);
    // Builds the items once here, so the menu has content before the first aboutToShow.
    RebuildMenu();
    m_pIcon->show();
    qCInfo(lcShell) << "tray icon made for"
                    << (host == TrayHost::StatusNotifier ? "a StatusNotifierItem host"
                        : host == TrayHost::XEmbed       ? "an XEmbed tray"
                                                         : "the system tray");
}

bool KeypadTrayIcon::InTray() const {
    switch (m_Host) {
        case TrayHost::None:
            return false;
        case TrayHost::StatusNotifier:
            // For a StatusNotifierItem host, presence follows the watcher's signals rather than
            // asking Qt.
            return m_bStatusNotifierHostPresent;
        // Qt docks an XEmbed icon again when the tray comes back; asking Qt is safe once the
        // icon has been made.
        case TrayHost::XEmbed:
        case TrayHost::Native:
            return QSystemTrayIcon::isSystemTrayAvailable();
    }
    // Reached only for a value outside the enum.
    return false;
}

void KeypadTrayIcon::ShowBalloon(const QString& title, const QString& text) {
    if (m_pIcon) m_pIcon->showMessage(title, text, ProgramIcon());
}

void KeypadTrayIcon::RebuildMenu() {
    // clear deletes the menu's old actions, along with their triggered connections.
    m_Menu.clear();
    // m_State is called on every rebuild; an empty std::function would throw
    // std::bad_function_call.
    for (const TrayMenuItem& item : BuildTrayMenu(m_State())) {
        QAction* action =
            m_Menu.addAction(PictureIcon(item.picture), QString::fromStdU16String(item.text));
        if (item.check != TrayCheck::NotAToggle) {
            action->setCheckable(true);
            action->setChecked(item.check == TrayCheck::On);
        }
        // The command is copied into the lambda, so each action emits its own item's command.
        const TrayCommand command = item.command;
        connect(action, &QAction::triggered, this,
                [this, command] { emit commandChosen(command); });
    }
}

void KeypadTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            m_MenuPosition = QCursor::pos();
            // A second Trigger before the timeout restarts the wait.
            m_PendingMenu.start(QApplication::doubleClickInterval());
            break;
        case QSystemTrayIcon::DoubleClick:
            // Stopping the timer keeps the menu from opening after a double click.
            m_PendingMenu.stop();
            emit commandChosen(TrayCommand::Show);
            break;
        default:  // the right button's menu opens by itself
            break;
    }
}

void KeypadTrayIcon::OnStatusNotifierHostAppeared() {
    // This is the first host after starting without one, so the icon is made now.
    if (m_Host == TrayHost::None) {
        Create(TrayHost::StatusNotifier);
        emit inTrayChanged(true);
        return;
    }
    // XEmbed and native hosts are not affected by StatusNotifierItem hosts appearing.
    if (m_Host != TrayHost::StatusNotifier) return;
    const bool wasPresent = m_bStatusNotifierHostPresent;
    m_bStatusNotifierHostPresent = true;
    // A new host knows nothing of the icon registered with the one before it.
    QTimer::singleShot(kReshowDelayMs, this, [this] {
        if (!m_pIcon) return;
        m_pIcon->hide();
        m_pIcon->show();
    });
    // Only a change from absent to present is reported, so a repeated appearance does not emit
    // again.
    if (!wasPresent) emit inTrayChanged(true);
}

void KeypadTrayIcon::OnStatusNotifierWatcherLost() {
    // Returning early when the host is already absent means each loss reports false only once.
    if (m_Host != TrayHost::StatusNotifier || !m_bStatusNotifierHostPresent) return;
    m_bStatusNotifierHostPresent = false;
    qCInfo(lcShell) << "the StatusNotifierItem watcher left";
    emit inTrayChanged(false);
}

}  // namespace varnel::program
