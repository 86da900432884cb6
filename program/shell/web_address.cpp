/*
 * Builds WebAddress values only from valid http or https URLs that have a host; text is trimmed
 * and then parsed in strict mode first.
 */
#include "web_address.h"

namespace varnel::program {

std::optional<WebAddress> WebAddress::FromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return FromUrl(QUrl(trimmed, QUrl::StrictMode));
}

std::optional<WebAddress> WebAddress::FromUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // The scheme is lower-cased before comparing, so "HTTPS" is accepted as well.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    return WebAddress(url);
}

}  // namespace varnel::program
