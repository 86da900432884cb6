// The window's web banner: the maker's banner page in the strip at the window's foot (0, 835,
// 760×65), shown once it has been fetched whole. A page that cannot be fetched leaves the strip
// out of sight, and the window works on without it.
//
// The page is shown as rich text, not in a browser: no scripts run, no scroll bars, no margins,
// and nothing more is loaded for it (pictures and style sheets named by the page stay out, from
// the web and from the disk alike). A link clicked is handed on as an address to open in the
// desktop's browser, when it is a web address.
#pragma once

#include <QTextBrowser>
#include <QUrl>

#include "page_fetch.h"
#include "user_language.h"
#include "web_address.h"
#include "window_texts.h"

namespace varnel::program {

class WebBanner final : public QTextBrowser {
    Q_OBJECT

  public:
    explicit WebBanner(QWidget* parent = nullptr, uint16_t language = kLangEnglishUS);

    // Fetches `page` through `fetch` and shows it when it came; until then the strip shows what
    // it showed. A newer load replaces one still under way.
    void Load(const WebAddress& page, PageFetch& fetch);

    // The page shown; empty while none is.
    const QUrl& Page() const { return m_Page; }

  signals:
    // A web link on the page was clicked: the address it leads to.
    void linkChosen(const WebAddress& address);

  private:
    void ShowFetched(const WebAddress& page, const FetchedPage& fetched);
    void OnAnchorClicked(const QUrl& link);

    QUrl m_Page;
    // Counts the loads, so that the answer to a replaced one is dropped.
    int m_nLoad = 0;
};

}  // namespace varnel::program
