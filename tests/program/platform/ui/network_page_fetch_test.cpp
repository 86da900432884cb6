// Pages fetched over the network from a web server of the test's own: the page when it comes
// whole, no page with a reason when the server refuses, stays silent or sends too much, and no
// network access manager until something is fetched.
#include "network_page_fetch.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <optional>

#include "local_http_server.h"
#include "qt_event_loop.h"

namespace varnel::testing {
namespace {

using namespace std::chrono_literals;
using program::FetchedPage;
using program::NetworkPageFetch;
using program::WebAddress;

class NetworkPageFetchTest : public ::testing::Test {
  protected:
    // Dereferences the parsed address, so the text must be a valid address. The result stays empty
    // if RunEventsUntil gives up before the callback runs. m_Context is the asker the fetch
    // reports to.
    std::optional<FetchedPage> FetchFrom(const QString& address) {
        std::optional<FetchedPage> fetched;
        m_Fetch.Fetch(*WebAddress::FromText(address), &m_Context,
                      [&](const FetchedPage& page) { fetched = page; });
        RunEventsUntil([&] { return fetched.has_value(); });
        return fetched;
    }

    ScopedCoreApplication m_Application;
    LocalHttpServer m_Server;
    // The cases are sized against these limits: the 3018-byte page fits under maxBytes, and the
    // 5000-byte body goes over it.
    NetworkPageFetch m_Fetch{{.silence = 300ms, .whole = 5s, .maxBytes = 4096}};
    QObject m_Context;
};

TEST_F(NetworkPageFetchTest, BringsThePageWholeAndMakesItsManagerOnlyThen) {
    ASSERT_TRUE(m_Server.Listening());
    EXPECT_TRUE(m_Fetch.findChildren<QNetworkAccessManager*>().isEmpty());
    // 18 bytes of markup plus 3000 spaces gives 3018 bytes.
    const QByteArray page = "<p>Spring sale</p>" + QByteArray(3000, ' ');
    m_Server.Answer(200, page);
    const std::optional<FetchedPage> fetched = FetchFrom(m_Server.Base() + "/HARBEK/banner.htm");
    ASSERT_TRUE(fetched);
    EXPECT_TRUE(fetched->ok) << fetched->failure.toStdString();
    EXPECT_EQ(fetched->content, page);
    // The server records each path it was asked for, which shows the address's path reached it
    // unchanged.
    EXPECT_EQ(m_Server.Paths(), QStringList{QStringLiteral("/HARBEK/banner.htm")});
    EXPECT_EQ(m_Fetch.findChildren<QNetworkAccessManager*>().size(), 1);
}

TEST_F(NetworkPageFetchTest, NoPageComesFromAServerThatRefusesIsSilentOrSendsTooMuch) {
    // A port that was free a moment ago, and is again.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedBase = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    const struct {
        const char* what;
        int status;  // 0: silent
        QByteArray body;
        bool atClosedPort;
    } cases[] = {
        {"not found", 404, "<p>Not Found</p>", false},
        {"server error", 500, "", false},
        {"silent", 0, "", false},
        {"larger than a page", 200, QByteArray(5000, 'x'), false},
        {"nothing listening", 200, "", true},
    };
    for (const auto& c : cases) {
        // Status 0 stands for a server that accepts the request and never answers.
        c.status ? m_Server.Answer(c.status, c.body) : m_Server.KeepSilent();
        const std::optional<FetchedPage> fetched =
            FetchFrom((c.atClosedPort ? closedBase : m_Server.Base()) + "/banner.htm");
        // ASSERT ends the test here, since fetched-> would otherwise be used on nothing.
        ASSERT_TRUE(fetched) << c.what << ": no answer in time";
        EXPECT_FALSE(fetched->ok) << c.what;
        EXPECT_TRUE(fetched->content.isEmpty()) << c.what;
        EXPECT_FALSE(fetched->failure.isEmpty()) << c.what;
    }
}

// The asker is destroyed before any events run. The test then waits until the server has the
// request, plus 100 ms more, and the callback must still not have run.
TEST_F(NetworkPageFetchTest, NothingIsToldOnceTheAskerIsGone) {
    m_Server.Answer(200, "<p>late</p>");
    bool told = false;
    auto context = std::make_unique<QObject>();
    m_Fetch.Fetch(*WebAddress::FromText(m_Server.Base() + "/banner.htm"), context.get(),
                  [&](const FetchedPage&) { told = true; });
    context.reset();
    RunEventsUntil([&] { return !m_Server.Paths().isEmpty(); });
    RunEventsFor(100ms);
    EXPECT_FALSE(told);
}

}  // namespace
}  // namespace varnel::testing
