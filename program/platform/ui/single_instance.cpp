#include "single_instance.h"

#include <QLocalSocket>
#include <QLockFile>

#include "shell_log.h"
#include "user_lock_folder.h"

namespace varnel::program {

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr int kConnectTimeoutMs = 500;
constexpr int kWriteTimeoutMs = 1000;
// A start holds the lock file for a few milliseconds; one held far longer was left by a crash.
constexpr int kStaleLockMs = 10000;
constexpr int kLockWaitMs = 5000;
// A request is one short line; a peer that sends more is not a start of this program.
constexpr qint64 kLongestRequest = 64;

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_strSocketPath(std::move(socketPath)) {
    connect(&m_Server, &QLocalServer::newConnection, this, &SingleInstance::Serve);
}

QString SingleInstance::UserSocketPath() {
    return QString::fromStdString(UserLockFile("VARNELKEYPAD.instance"));
}

SingleInstance::Claim SingleInstance::Take() {
    if (m_strSocketPath.isEmpty()) {
        qCWarning(lcShell) << "no private folder for the instance socket: running alone";
        return Claim::First;
    }
    QLockFile guard(m_strSocketPath + QStringLiteral(".lock"));
    guard.setStaleLockTime(kStaleLockMs);
    // Without the guard (a folder gone read-only) the check still runs; only a start at the very
    // same moment could then take the socket too.
    if (!guard.tryLock(kLockWaitMs)) qCWarning(lcShell) << "instance lock not taken";
    if (AskRunningProgramToShow()) return Claim::Another;
    if (!Listen()) {
        qCWarning(lcShell) << "instance socket not made:" << m_Server.errorString();
    }
    return Claim::First;
}

bool SingleInstance::AskRunningProgramToShow() {
    QLocalSocket socket;
    socket.connectToServer(m_strSocketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    socket.write(kShowRequest);
    const bool sent = socket.waitForBytesWritten(kWriteTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kWriteTimeoutMs);
    return sent;
}

bool SingleInstance::Listen() {
    if (m_Server.listen(m_strSocketPath)) return true;
    if (m_Server.serverError() != QAbstractSocket::AddressInUseError) return false;
    // Nobody answered on the socket: its file was left by a program that was killed.
    QLocalServer::removeServer(m_strSocketPath);
    return m_Server.listen(m_strSocketPath);
}

void SingleInstance::Serve() {
    while (QLocalSocket* peer = m_Server.nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            while (peer->canReadLine()) {
                if (peer->readLine(kLongestRequest) == kShowRequest) emit showRequested();
            }
            if (peer->bytesAvailable() > kLongestRequest) peer->abort();
        });
    }
}

}  // namespace varnel::program
