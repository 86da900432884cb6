// Fetching a page from the web, for the window's banner: the program fetches through Qt Network
// (network_page_fetch.h), tests answer with pages of their own.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "web_address.h"

namespace varnel::program {

struct FetchedPage {
    bool ok = false;
    QByteArray content;
    // Why nothing came, when nothing did.
    QString failure;
};

class PageFetch {
  public:
    using Done = std::function<void(const FetchedPage&)>;

    virtual ~PageFetch() = default;

    // Asks for `page`. `done` runs later, on the caller's thread, with what came or why nothing
    // did; never once `context` is gone.
    virtual void Fetch(const WebAddress& page, QObject* context, Done done) = 0;
};

}  // namespace varnel::program
