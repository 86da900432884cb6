#include "picture_cache.h"

#include <QImage>
#include <cmath>

#include "picture_resources.h"

namespace varnel::program {

QSize PictureCache::Size(int id) {
    auto found = m_Sizes.find(id);
    if (found == m_Sizes.end()) {
        const QSize size = LoadPicture(id, 1).size();
        if (size.isEmpty()) qWarning("The window has no picture %d", id);
        found = m_Sizes.emplace(id, size).first;
    }
    return found->second;
}

QPixmap PictureCache::Pixmap(int id, qreal devicePixelRatio) {
    const auto key = std::make_pair(id, devicePixelRatio);
    if (const auto found = m_Pixmaps.find(key); found != m_Pixmaps.end()) return found->second;

    const int scale = devicePixelRatio > 1 ? 2 : 1;
    QImage image = LoadPicture(id, scale);
    if (image.isNull()) return QPixmap();
    // Each picture is baked at exactly `scale` times its own size.
    const QSize own = image.size() / scale;
    m_Sizes.emplace(id, own);
    // A part pixel counts whole, so that the picture's edge is never cut.
    const QSize pixels(static_cast<int>(std::ceil(own.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(own.height() * devicePixelRatio)));
    if (image.size() != pixels) {
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return m_Pixmaps.emplace(key, pixmap).first->second;
}

}  // namespace varnel::program
