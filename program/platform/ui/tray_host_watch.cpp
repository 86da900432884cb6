#include "tray_host_watch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <cstdlib>

#ifdef VARNEL_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace varnel::program {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
constexpr int kBusCallTimeoutMs = 1000;

#ifdef VARNEL_HAVE_XCB
// The screen of DISPLAY (":0.1" is screen 1); the tray selection is per screen.
int DisplayScreenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : display.mid(dot + 1).toInt();
}
#endif

}  // namespace

TrayHostWatch::TrayHostWatch(QObject* parent)
    : QObject(parent),
      m_Watcher(
          kWatcherService, QDBusConnection::sessionBus(),
          QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration) {
    connect(&m_Watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &TrayHostWatch::OnWatcherRegistered);
    connect(&m_Watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &TrayHostWatch::statusNotifierWatcherLost);
    QDBusConnection::sessionBus().connect(kWatcherService, kWatcherPath, kWatcherInterface,
                                          QStringLiteral("StatusNotifierHostRegistered"), this,
                                          SLOT(OnHostRegistered()));
}

TrayHost TrayHostWatch::CurrentHost() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (StatusNotifierHostRegistered()) return TrayHost::StatusNotifier;
    return XEmbedTrayPresent() ? TrayHost::XEmbed : TrayHost::None;
#else
    return QSystemTrayIcon::isSystemTrayAvailable() ? TrayHost::Native : TrayHost::None;
#endif
}

bool TrayHostWatch::StatusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, kBusCallTimeoutMs);
    return reply.isValid() && reply.value().variant().toBool();
}

bool TrayHostWatch::XEmbedTrayPresent() {
#ifdef VARNEL_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(DisplayScreenNumber());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(selection.size()),
                        selection.constData()),
        nullptr);
    if (!atom) return false;
    const xcb_atom_t selectionAtom = atom->atom;
    std::free(atom);
    if (selectionAtom == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selectionAtom), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
#else
    return false;
#endif
}

void TrayHostWatch::OnHostRegistered() {
    emit statusNotifierHostAppeared();
}

void TrayHostWatch::OnWatcherRegistered() {
    // A watcher that comes back may bring its host with it; one that comes alone announces the
    // host when it registers.
    if (StatusNotifierHostRegistered()) emit statusNotifierHostAppeared();
}

}  // namespace varnel::program
