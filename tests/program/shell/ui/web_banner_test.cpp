// The web banner on Qt's offscreen platform with pages the test hands it: shown in its strip once
// fetched, out of sight without a page, nothing loaded that the page names, and only web links
// handed on to the desktop's browser.
#include "web_banner.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <deque>

#include "local_http_server.h"
#include "offscreen_application.h"
#include "qt_event_loop.h"

namespace varnel::testing {
namespace {

using program::FetchedPage;
using program::PageFetch;
using program::WebAddress;
using program::WebBanner;

// Keeps what is asked for; the test answers.
class AnsweredPageFetch final : public PageFetch {
  public:
    // Stores the request and returns without answering; `done` runs only when the test calls
    // Answer.
    void Fetch(const WebAddress& page, QObject* context, Done done) override {
        m_Asked.push_back({page, context, std::move(done)});
    }

    size_t Asked() const { return m_Asked.size(); }
    const WebAddress& Page(size_t index) const { return m_Asked[index].page; }
    // Runs the callback of request `index` at once, in the caller's stack. Indexes count from 0 in
    // the order asked, and requests may be answered in any order.
    void Answer(size_t index, const FetchedPage& fetched) { m_Asked[index].done(fetched); }

  private:
    struct Request {
        WebAddress page;
        QObject* context;
        Done done;
    };
    // std::deque keeps references to stored requests valid across push_back, so a `done` that asks
    // again does not move the request being answered.
    std::deque<Request> m_Asked;
};

// An ok fetch carrying `html`; with empty html it is still ok, which the out-of-sight case relies
// on.
FetchedPage Page(const QByteArray& html) {
    return {.ok = true, .content = html, .failure = {}};
}

const WebAddress kBannerPage =
    *WebAddress::FromText("https://update.example.com/HARBEK/Varnel/banner.htm");

class WebBannerTest : public ::testing::Test {
  protected:
    // The window has a fixed size of 760 by 900 and is shown, so the banner's strip has a known
    // place: its top is at 900 - 65 = 835.
    WebBannerTest() {
        m_Window.setFixedSize(760, 900);
        m_Window.show();
    }

    // The banner loaded and answered with `html`.
    void Show(const QByteArray& html) {
        m_Banner.Load(kBannerPage, m_Fetch);
        // Answers the newest request, Asked() - 1, so requests left from earlier loads stay
        // unanswered.
        m_Fetch.Answer(m_Fetch.Asked() - 1, Page(html));
    }

    // Declared first, so the application is built before the widgets and destroyed after them.
    OffscreenApplication m_Application;
    QWidget m_Window;
    WebBanner m_Banner{&m_Window};
    AnsweredPageFetch m_Fetch;
};

TEST_F(WebBannerTest, ShowsTheFetchedPageInItsStripWithoutScrollBarsMarginsOrScripts) {
    EXPECT_FALSE(m_Banner.isVisible());
    m_Banner.Load(kBannerPage, m_Fetch);
    ASSERT_EQ(m_Fetch.Asked(), 1u);
    EXPECT_EQ(m_Fetch.Page(0), kBannerPage);
    // The banner stays hidden while the fetch is pending.
    EXPECT_FALSE(m_Banner.isVisible()) << "nothing shown before the page came";

    // The script would write a marker if it ran; the check that the marker is absent from the text
    // shows that scripts are not run.
    m_Fetch.Answer(0, Page("<html><head><meta charset=\"utf-8\"></head><body>"
                           "<p>Spring sale \xe2\x80\x94 \xed\x82\xa4\xed\x8c\xa8\xeb\x93\x9c</p>"
                           "<script>document.write('SCRIPT RAN')</script></body></html>"));
    EXPECT_TRUE(m_Banner.isVisible());
    // The strip spans the window's full width at its bottom: 835 + 65 = 900.
    EXPECT_EQ(m_Banner.geometry(), QRect(0, 835, 760, 65));
    EXPECT_EQ(m_Banner.Page(), kBannerPage.Url());
    EXPECT_TRUE(m_Banner.toPlainText().contains(QString::fromUtf8("Spring sale — 키패드")))
        << m_Banner.toPlainText().toStdString();
    EXPECT_FALSE(m_Banner.toPlainText().contains(QStringLiteral("SCRIPT RAN")));
    EXPECT_EQ(m_Banner.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(m_Banner.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(m_Banner.document()->documentMargin(), 0);
    EXPECT_EQ(m_Banner.frameWidth(), 0);
    // Link clicks do not navigate the banner; they are handed to linkChosen instead.
    EXPECT_FALSE(m_Banner.openLinks());
}

TEST_F(WebBannerTest, LoadsNothingThePageNamesFromTheDiskOrTheWeb) {
    // Puts a red picture on disk and starts a local server that answers every request with 200.
    // The page then names both: by path, by file URL, by server URL, by relative name, as a
    // stylesheet and as a CSS background.
    QTemporaryDir folder;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(picture));
    LocalHttpServer server;
    server.Answer(200, QByteArray());
    const QString html =
        QStringLiteral(
            "<html><head><link rel=\"stylesheet\" href=\"%2/style.css\"></head><body>"
            "<img src=\"%1\"><img src=\"file://%1\"><img src=\"%2/red.png\"><img src=\"red.png\">"
            "<p style=\"background-image: url(file://%1)\">text</p></body></html>")
            .arg(picture, server.Base());
    Show(html.toUtf8());
    ASSERT_TRUE(m_Banner.isVisible());

    // Lets 100 ms of events run, so any request the banner started would reach the server before
    // its paths are checked.
    RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(server.Paths().isEmpty()) << server.Paths().join(' ').toStdString();
    const QImage drawn = m_Banner.grab().toImage();
    // No red pixel anywhere means no named picture was drawn. ASSERT stops at the first red pixel
    // instead of reporting thousands of them.
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            ASSERT_NE(drawn.pixelColor(x, y), QColor(Qt::red)) << "a picture at " << x << "," << y;
        }
    }
}

TEST_F(WebBannerTest, WithoutAPageTheStripIsOutOfSight) {
    // A failed fetch and an ok fetch with empty content both count as having no page.
    const struct {
        const char* what;
        FetchedPage fetched;
    } cases[] = {
        {"failed",
         {.ok = false, .content = {}, .failure = QStringLiteral("the server answered 404")}},
        {"empty", Page(QByteArray())},
    };
    for (const auto& c : cases) {
        // Each case starts from a shown page, so it proves that the answer hides the strip and
        // clears both Page and the text.
        Show("<p>Spring sale</p>");
        ASSERT_TRUE(m_Banner.isVisible()) << c.what;
        m_Banner.Load(kBannerPage, m_Fetch);
        m_Fetch.Answer(m_Fetch.Asked() - 1, c.fetched);
        EXPECT_FALSE(m_Banner.isVisible()) << c.what;
        EXPECT_TRUE(m_Banner.Page().isEmpty()) << c.what;
        EXPECT_TRUE(m_Banner.toPlainText().isEmpty()) << c.what;
    }
}

// The answers come in reverse order of the loads; the first load's late failure must not hide the
// newer page.
TEST_F(WebBannerTest, TheAnswerToALoadReplacedSinceIsDropped) {
    m_Banner.Load(kBannerPage, m_Fetch);
    m_Banner.Load(kBannerPage, m_Fetch);
    m_Fetch.Answer(1, Page("<p>newer</p>"));
    m_Fetch.Answer(0, {.ok = false, .content = {}, .failure = QStringLiteral("timed out")});
    EXPECT_TRUE(m_Banner.isVisible());
    EXPECT_EQ(m_Banner.toPlainText(), QStringLiteral("newer"));
}

TEST_F(WebBannerTest, OnlyWebLinksAreHandedOnResolvedAgainstThePage) {
    Show("<a href=\"news.htm\">news</a>");
    std::vector<QUrl> chosen;
    // Connected after Show, so only the links emitted below are recorded.
    QObject::connect(&m_Banner, &WebBanner::linkChosen,
                     [&](const WebAddress& address) { chosen.push_back(address.Url()); });
    for (const char* link : {"news.htm", "https://www.example.com/shop", "/index.htm",
                             "file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.com"}) {
        // Emits anchorClicked as the browser widget does on a click, without using the mouse.
        emit m_Banner.anchorClicked(QUrl(QString::fromUtf8(link)));
    }
    // "news.htm" resolves under the page's folder and "/index.htm" keeps only the page's host. The
    // file, javascript and mailto links are dropped.
    EXPECT_EQ(chosen, (std::vector<QUrl>{
                          QUrl(QStringLiteral("https://update.example.com/HARBEK/Varnel/news.htm")),
                          QUrl(QStringLiteral("https://www.example.com/shop")),
                          QUrl(QStringLiteral("https://update.example.com/index.htm")),
                      }));
}

}  // namespace
}  // namespace varnel::testing
