// One running program per user. The first start listens on a local socket in the user's lock
// folder; a later start finds it there, asks it to show its window and ends. A socket file that a
// killed program left behind is recovered: a lock file around the check keeps two starts from
// both taking the socket, a connection that fails shows the file to be stale, and the file is
// removed before listening again.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace varnel::program {

class SingleInstance final : public QObject {
    Q_OBJECT

  public:
    enum class Claim {
        First,    // this process runs the program; a later start's request arrives as showRequested
        Another,  // another process runs it and was asked to show its window
    };

    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);

    // VARNELKEYPAD.instance in the user's lock folder (a folder only the user can change);
    // empty when the user has none.
    static QString UserSocketPath();

    // Becomes the running program, or asks the running one to show itself. Without a socket
    // path, or when the socket cannot be made, this process runs the program alone.
    Claim Take();

    QString SocketPath() const { return m_strSocketPath; }

  signals:
    // Another start asked for the window.
    void showRequested();

  private:
    bool AskRunningProgramToShow();
    bool Listen();
    void Serve();

    QString m_strSocketPath;
    QLocalServer m_Server;
};

}  // namespace varnel::program
