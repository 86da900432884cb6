// Web addresses: only http and https with a host are fetched or opened; local files, scripts and
// text that is no address are refused.
#include "web_address.h"

#include <gtest/gtest.h>

namespace varnel::program {
namespace {

// The accepted cases show that surrounding whitespace is trimmed, scheme and host are lowercased,
// the path keeps its case, and an explicit port is kept.
TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreTaken) {
    const struct {
        const char* text;
        const char* address;  // nullptr: refused
    } cases[] = {
        {"https://www.example.com/", "https://www.example.com/"},
        {"http://update.example.com:8080/a", "http://update.example.com:8080/a"},
        {"  HTTPS://Example.com/Page.htm \n", "https://example.com/Page.htm"},
        {"", nullptr},
        {"   ", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:info@example.com", nullptr},
        {"ftp://example.com/banner.htm", nullptr},
        {"www.example.com", nullptr},
        {"https://", nullptr},
        {"http:///path", nullptr},
        {"https://exa mple.com/", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<WebAddress> address = WebAddress::FromText(QString::fromUtf8(c.text));
        // A null `address` in a case means the text must be refused.
        if (!c.address) {
            EXPECT_FALSE(address) << c.text;
        } else {
            ASSERT_TRUE(address) << c.text;
            EXPECT_EQ(address->Url().toString(), QString::fromUtf8(c.address)) << c.text;
        }
    }
}

// The check applies to the resolved result. A relative link becomes https under the page's folder,
// while an absolute file URL resolves to a file URL and is refused, as is an empty QUrl.
TEST(WebAddress, ALinkResolvedAgainstItsPageIsCheckedAsItEnds) {
    const QUrl page(QStringLiteral("https://update.example.com/HARBEK/Varnel/banner.htm"));
    EXPECT_EQ(WebAddress::FromUrl(page.resolved(QUrl(QStringLiteral("news.htm"))))->Url(),
              QUrl(QStringLiteral("https://update.example.com/HARBEK/Varnel/news.htm")));
    EXPECT_FALSE(WebAddress::FromUrl(page.resolved(QUrl(QStringLiteral("file:///tmp/x")))));
    EXPECT_FALSE(WebAddress::FromUrl(QUrl()));
}

}  // namespace
}  // namespace varnel::program
