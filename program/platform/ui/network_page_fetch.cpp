/*
 * Fetches one page per call through a QNetworkAccessManager made on first use. Fetch sets the
 * silence timeout and the redirect policy, then starts a whole-fetch timer and a size check,
 * either of which can abort the reply. When the reply finishes, it builds a FetchedPage for done,
 * taking the reason from endedBecause first.
 */
#include "network_page_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace varnel::program {

NetworkPageFetch::NetworkPageFetch(Limits limits, QObject* parent)
    : QObject(parent), m_Limits(limits) {}

QNetworkAccessManager& NetworkPageFetch::Manager() {
    if (!m_pManager) m_pManager = new QNetworkAccessManager(this);
    return *m_pManager;
}

void NetworkPageFetch::Fetch(const WebAddress& page, QObject* context, Done done) {
    QNetworkRequest request(page.Url());
    request.setTransferTimeout(static_cast<int>(m_Limits.silence.count()));
    // Redirections are followed, never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = Manager().get(request);

    // Set when the fetch was ended here rather than by the server or the network.
    auto endedBecause = std::make_shared<QString>();
    // The reply is the timer's context, so the timer goes with the reply once the reply is
    // deleted.
    QTimer::singleShot(m_Limits.whole, reply, [reply, endedBecause] {
        *endedBecause = QStringLiteral("no page within the time allowed");
        reply->abort();
    });
    const qint64 maxBytes = m_Limits.maxBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, endedBecause, maxBytes](qint64 received, qint64 total) {
                // total is -1 when the size is unknown, which passes. With the default of 1048576,
                // 1048577 received bytes abort the fetch.
                if (received <= maxBytes && total <= maxBytes) return;
                *endedBecause = QStringLiteral("larger than %1 bytes").arg(maxBytes);
                reply->abort();
            });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // This runs in context, so done is skipped if context is destroyed before the reply finishes.
    connect(reply, &QNetworkReply::finished, context, [reply, endedBecause, done] {
        FetchedPage fetched;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Checked before error(), because an abort here also sets an error and the reason set
        // above says more.
        if (!endedBecause->isEmpty()) {
            fetched.failure = *endedBecause;
        } else if (reply->error() != QNetworkReply::NoError) {
            fetched.failure = reply->errorString();
        } else if (status < 200 || status > 299) {
            fetched.failure = QStringLiteral("the server answered %1").arg(status);
        } else {
            fetched.ok = true;
            fetched.content = reply->readAll();
        }
        done(fetched);
    });
}

}  // namespace varnel::program
