#include "web_banner.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <algorithm>

#include "keypad_window_layout.h"
#include "shell_log.h"
#include "window_drawing.h"

namespace varnel::program {

namespace {

// The page's document loads nothing the page names: a text document fetches pictures and style
// sheets from the disk itself (and decodes data: addresses) when its view gives it none.
class SelfContainedDocument final : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;

  protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Pictures on the page keep the place the page gives them and stay empty: the document's own
// picture handler would read a picture named by a plain path straight from the disk.
class EmptyPictures final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        const QTextImageFormat picture = format.toImageFormat();
        return {std::max(0.0, picture.width()), std::max(0.0, picture.height())};
    }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

}  // namespace

WebBanner::WebBanner(QWidget* parent, uint16_t language) : QTextBrowser(parent) {
    setDocument(new SelfContainedDocument(this));
    document()->documentLayout()->registerHandler(QTextFormat::ImageObject,
                                                  new EmptyPictures(this));
    setGeometry(ToQRect(kBannerRect));
    setAccessibleName(WindowText(kTextBanner, language));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(0);
    // Links open in the desktop's browser, never in the strip; the text cannot be selected, and
    // the strip takes no keyboard focus from the window.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::NoFocus);
    // The background's menu (About, Exit) opens over the strip as anywhere on the window.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTextBrowser::anchorClicked, this, &WebBanner::OnAnchorClicked);
    hide();
}

void WebBanner::Load(const WebAddress& page, PageFetch& fetch) {
    const int load = ++m_nLoad;
    fetch.Fetch(page, this, [this, page, load](const FetchedPage& fetched) {
        if (load == m_nLoad) ShowFetched(page, fetched);
    });
}

void WebBanner::ShowFetched(const WebAddress& page, const FetchedPage& fetched) {
    if (!fetched.ok || fetched.content.isEmpty()) {
        qCWarning(lcShell).noquote()
            << "no banner from" << page.Url().toString() << "-"
            << (fetched.ok ? QStringLiteral("empty page") : fetched.failure);
        m_Page.clear();
        clear();
        hide();
        return;
    }
    // The page says its encoding in a byte order mark or its meta tag; UTF-8 otherwise.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(fetched.content);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    m_Page = page.Url();
    setHtml(decoder.decode(fetched.content));
    verticalScrollBar()->setValue(0);
    show();
    qCInfo(lcShell).noquote() << "banner shown from" << m_Page.toString();
}

// Relative links lead below the page's own address.
void WebBanner::OnAnchorClicked(const QUrl& link) {
    if (const std::optional<WebAddress> address = WebAddress::FromUrl(m_Page.resolved(link))) {
        emit linkChosen(*address);
    } else {
        qCInfo(lcShell).noquote() << "banner link not opened:" << link.toString();
    }
}

}  // namespace varnel::program

#include "web_banner.moc"
