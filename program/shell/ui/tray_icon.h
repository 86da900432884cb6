// The program's tray icon: the picture 128 with the tip "Solmar Varnel", and the menu built afresh
// from the window's state each time it opens. A right click opens the menu; a left click opens it
// once no second click has made it a double click, which shows the window instead. The icon is
// made only once a tray is there to take it (see TrayHostWatch); a StatusNotifierItem host that
// comes back is given the icon again.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

#include "tray_host_watch.h"
#include "tray_menu.h"

namespace varnel::program {

class KeypadTrayIcon final : public QObject {
    Q_OBJECT

  public:
    // `state` says what the menu shows; it is asked each time the menu opens.
    explicit KeypadTrayIcon(std::function<TrayMenuState()> state, QObject* parent = nullptr);
    ~KeypadTrayIcon() override;

    // The icon is in a tray, so the window may go out of sight and stay reachable.
    bool InTray() const;
    // A balloon from the icon; nothing without a tray.
    void ShowBalloon(const QString& title, const QString& text);
    // The menu; its items are built as it is about to show.
    QMenu& Menu() { return m_Menu; }

  signals:
    void commandChosen(varnel::program::TrayCommand command);
    // The icon went into a tray or out of it.
    void inTrayChanged(bool inTray);

  private:
    void Create(TrayHost host);
    void RebuildMenu();
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void OnStatusNotifierHostAppeared();
    void OnStatusNotifierWatcherLost();

    std::function<TrayMenuState()> m_State;
    TrayHostWatch m_Watch;
    QMenu m_Menu;
    std::unique_ptr<QSystemTrayIcon> m_pIcon;
    TrayHost m_Host = TrayHost::None;
    bool m_bStatusNotifierHostPresent = false;
    // A left click waits this long for a second one before the menu opens.
    QTimer m_PendingMenu;
    QPoint m_MenuPosition;
};

}  // namespace varnel::program
