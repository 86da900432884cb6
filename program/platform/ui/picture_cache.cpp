#include "picture_cache.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "picture_resources.h"

namespace varnel::program {

PictureCache::PictureCache() {
    RegisterPictureResources();
}

PictureCache::~PictureCache() = default;

QSvgRenderer* PictureCache::Renderer(int id) {
    auto found = m_Renderers.find(id);
    if (found == m_Renderers.end()) {
        const QString path = QStringLiteral(":/pictures/%1.svg").arg(id);
        auto renderer = QFile::exists(path) ? std::make_unique<QSvgRenderer>(path) : nullptr;
        if (renderer && !renderer->isValid()) renderer.reset();
        if (!renderer) qWarning("The window has no picture %d", id);
        found = m_Renderers.emplace(id, std::move(renderer)).first;
    }
    return found->second.get();
}

QSize PictureCache::Size(int id) {
    QSvgRenderer* renderer = Renderer(id);
    return renderer ? renderer->defaultSize() : QSize();
}

QPixmap PictureCache::Pixmap(int id, qreal devicePixelRatio) {
    const auto key = std::make_pair(id, devicePixelRatio);
    if (const auto found = m_Pixmaps.find(key); found != m_Pixmaps.end()) return found->second;

    QSvgRenderer* renderer = Renderer(id);
    if (!renderer) return QPixmap();
    const QSize own = renderer->defaultSize();
    QPixmap pixmap(static_cast<int>(std::ceil(own.width() * devicePixelRatio)),
                   static_cast<int>(std::ceil(own.height() * devicePixelRatio)));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        renderer->render(&painter);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return m_Pixmaps.emplace(key, pixmap).first->second;
}

}  // namespace varnel::program
