// Which tray the desktop offers, and when that changes. Qt chooses between a StatusNotifierItem
// (over D-Bus) and an XEmbed icon when a tray icon is made, or when it is first asked whether a
// tray is there, and never chooses again: an icon made before a StatusNotifierItem host is
// registered is never seen by that host. So the program asks the desktop itself, without asking
// Qt: whether a host is registered with org.kde.StatusNotifierWatcher, and whether an X11 tray
// owns the tray selection. It also watches the watcher: a host that registers later (at logon the
// panel often starts after the program), the watcher going away, and the watcher coming back.
#pragma once

#include <QDBusServiceWatcher>
#include <QObject>

namespace varnel::program {

enum class TrayHost {
    None,
    StatusNotifier,  // a StatusNotifierItem host over D-Bus
    XEmbed,          // an X11 tray window
    Native,          // the platform's own (Windows, macOS), which Qt asks for itself
};

class TrayHostWatch final : public QObject {
    Q_OBJECT

  public:
    explicit TrayHostWatch(QObject* parent = nullptr);

    // The tray a tray icon made now would appear in; a StatusNotifierItem host comes first, as Qt
    // prefers it.
    static TrayHost CurrentHost();
    // Asked of the session bus now; false without one.
    static bool StatusNotifierHostRegistered();
    // An XEmbed tray owns _NET_SYSTEM_TRAY_Sn on the X display the program runs on; false on
    // every other platform.
    static bool XEmbedTrayPresent();

  signals:
    // A host registered, or the watcher came back with one.
    void statusNotifierHostAppeared();
    // The watcher left the bus: icons it knew are gone from the tray.
    void statusNotifierWatcherLost();

  private slots:
    void OnHostRegistered();

  private:
    void OnWatcherRegistered();

    QDBusServiceWatcher m_Watcher;
};

}  // namespace varnel::program
