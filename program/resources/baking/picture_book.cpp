/*
 * Parses each catalog SVG once into a shared renderer keyed by id. Pictures that fail to parse are
 * left out, so has, size, paint and render treat them as unknown ids.
 */
#include "picture_book.h"

#include <QPainter>

namespace varnel::pictures {

PictureBook::PictureBook(const QVector<CatalogPicture>& pictures) : pictures_(pictures) {
    for (const CatalogPicture& picture : pictures_) {
        auto renderer = std::make_shared<QSvgRenderer>(picture.file);
        // QMap::insert replaces, so a later entry with the same id wins.
        if (renderer->isValid()) renderers_.insert(picture.id, renderer);
    }
}

QSize PictureBook::size(int id) const {
    const auto found = renderers_.find(id);
    return found == renderers_.end() ? QSize() : (*found)->defaultSize();
}

void PictureBook::paint(QPainter& painter, int id, const QRectF& at) const {
    const auto found = renderers_.find(id);
    if (found != renderers_.end()) (*found)->render(&painter, at);
}

void PictureBook::paintCentred(QPainter& painter, int id, const QRectF& area) const {
    QRectF at(QPointF(), QSizeF(size(id)));
    at.moveCenter(area.center());
    paint(painter, id, at);
}

QImage PictureBook::render(int id, qreal devicePixelRatio) const {
    const QSize own = size(id);
    // The image is sized in device pixels while the painter draws in the picture's own units. At
    // ratio 2, a 40×30 picture gives an 80×60 image, and an unknown id gives an empty image.
    QImage image(own * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, id, QRectF(QPointF(), QSizeF(own)));
    return image;
}

}  // namespace varnel::pictures
