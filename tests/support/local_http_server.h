// A web server on 127.0.0.1 for tests of what the program fetches: it answers every request with
// the one answer it was given (a status and a body), or keeps silent, and keeps the paths asked
// for. Plain http, one request per connection.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace varnel::testing {

class LocalHttpServer {
  public:
    LocalHttpServer() {
        m_Server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_Server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_Server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { Serve(*socket); });
            }
        });
    }

    bool Listening() const { return m_Server.isListening(); }
    // "http://127.0.0.1:PORT", no slash at the end.
    QString Base() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_Server.serverPort());
    }

    void Answer(int status, const QByteArray& body) {
        m_bSilent = false;
        m_nStatus = status;
        m_Body = body;
    }
    // Requests are taken and never answered.
    void KeepSilent() { m_bSilent = true; }

    const QStringList& Paths() const { return m_Paths; }

  private:
    void Serve(QTcpSocket& socket) {
        QByteArray& request = m_Pending[&socket];
        request += socket.readAll();
        if (!request.contains("\r\n\r\n")) return;
        // "GET /path HTTP/1.1"
        m_Paths << QString::fromLatin1(request.split(' ').value(1));
        m_Pending.remove(&socket);
        if (m_bSilent) return;
        socket.write("HTTP/1.1 " + QByteArray::number(m_nStatus) + " Answer\r\n" +
                     "Content-Type: text/html\r\nContent-Length: " +
                     QByteArray::number(m_Body.size()) + "\r\nConnection: close\r\n\r\n" + m_Body);
        socket.disconnectFromHost();
    }

    QTcpServer m_Server;
    bool m_bSilent = false;
    int m_nStatus = 200;
    QByteArray m_Body;
    QStringList m_Paths;
    QHash<QTcpSocket*, QByteArray> m_Pending;
};

}  // namespace varnel::testing
