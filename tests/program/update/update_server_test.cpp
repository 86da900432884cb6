// Addresses on the update server: below "/HARBEK/Varnel/" of the deployment's base address.
#include "update_server.h"

#include <gtest/gtest.h>

namespace varnel::program {
namespace {

// A base with an http or https scheme gets "HARBEK/Varnel/banner.htm" appended after one slash,
// whatever trailing slashes it had, and keeps any path such as "/mirror"; an empty base, a file
// scheme, no scheme, a query or a fragment yields no page.
TEST(UpdateServer, TheBannerPageLiesInTheServersFolder) {
    const struct {
        const char* base;
        const char* page;  // nullptr: no page
    } cases[] = {
        {"https://update.example.com", "https://update.example.com/HARBEK/Varnel/banner.htm"},
        {"https://update.example.com/", "https://update.example.com/HARBEK/Varnel/banner.htm"},
        {"http://127.0.0.1:8080//", "http://127.0.0.1:8080/HARBEK/Varnel/banner.htm"},
        {"https://example.com/mirror", "https://example.com/mirror/HARBEK/Varnel/banner.htm"},
        {"https://example.com/mirror/", "https://example.com/mirror/HARBEK/Varnel/banner.htm"},
        {"", nullptr},
        {"file:///srv/update", nullptr},
        {"update.example.com", nullptr},
        {"https://example.com/?site=1", nullptr},
        {"https://example.com/#top", nullptr},
    };
    for (const auto& c : cases) {
        // The expected page is compared as the URL's string form; a nullptr expectation requires
        // an empty optional.
        const std::optional<WebAddress> page = BannerPageAddress(QString::fromUtf8(c.base));
        if (!c.page) {
            EXPECT_FALSE(page) << c.base;
        } else {
            ASSERT_TRUE(page) << c.base;
            EXPECT_EQ(page->Url().toString(), QString::fromUtf8(c.page)) << c.base;
        }
    }
}

}  // namespace
}  // namespace varnel::program
