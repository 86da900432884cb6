// Pages fetched over http and https through Qt Network, with the system's certificate checks. A
// server that stops sending, or takes too long on the whole, or sends more than a page's worth,
// ends the fetch without a page. The network access manager (and with it the TLS backend) is made
// at the first fetch, so a program that fetches nothing pays nothing.
#pragma once

#include <QObject>
#include <chrono>

#include "page_fetch.h"

class QNetworkAccessManager;

namespace varnel::program {

class NetworkPageFetch final : public QObject, public PageFetch {
    Q_OBJECT

  public:
    struct Limits {
        // Without a byte coming for this long, the fetch ends.
        std::chrono::milliseconds silence{10000};
        // The whole fetch, redirections included.
        std::chrono::milliseconds whole{30000};
        qint64 maxBytes = 1024 * 1024;
    };

    explicit NetworkPageFetch(QObject* parent = nullptr) : NetworkPageFetch(Limits{}, parent) {}
    NetworkPageFetch(Limits limits, QObject* parent = nullptr);

    void Fetch(const WebAddress& page, QObject* context, Done done) override;

  private:
    QNetworkAccessManager& Manager();

    Limits m_Limits;
    QNetworkAccessManager* m_pManager = nullptr;
};

}  // namespace varnel::program
