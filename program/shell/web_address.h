// An address on the web that the program may fetch or hand to the desktop's browser: http or
// https with a host. Addresses come from the program's settings, from files on the update server
// and from links on the banner page; anything else (a local file, a script, a mail link, text
// that is no address) is refused before anything is fetched or opened.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

namespace varnel::program {

class WebAddress {
  public:
    // Blanks around the text are dropped; empty text is no address.
    static std::optional<WebAddress> FromText(const QString& text);
    static std::optional<WebAddress> FromUrl(const QUrl& url);

    const QUrl& Url() const { return m_Url; }

    friend bool operator==(const WebAddress&, const WebAddress&) = default;

  private:
    explicit WebAddress(QUrl url) : m_Url(std::move(url)) {}

    QUrl m_Url;
};

}  // namespace varnel::program
