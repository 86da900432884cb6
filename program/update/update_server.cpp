#include "update_server.h"

namespace varnel::program {

namespace {

const QString kServerFolder = QStringLiteral("/HARBEK/Varnel/");
const QString kBannerPage = QStringLiteral("banner.htm");

// `fileName` in the server's folder: the base's own path, if it has one, comes first, as a
// server kept below a folder of a larger site has it.
std::optional<WebAddress> ServerFile(const QString& serverBase, const QString& fileName) {
    const std::optional<WebAddress> base = WebAddress::FromText(serverBase);
    if (!base || base->Url().hasQuery() || base->Url().hasFragment()) return std::nullopt;
    QUrl file = base->Url();
    QString path = file.path();
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    file.setPath(path + kServerFolder + fileName);
    return WebAddress::FromUrl(file);
}

}  // namespace

std::optional<WebAddress> BannerPageAddress(const QString& serverBase) {
    return ServerFile(serverBase, kBannerPage);
}

}  // namespace varnel::program
