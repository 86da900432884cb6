// The catalog's pictures ready to paint: each SVG parsed once, drawn at any place and scale.
#pragma once

#include <QImage>
#include <QMap>
#include <QRectF>
#include <QSize>
#include <QSvgRenderer>
#include <memory>

#include "picture_catalog.h"

class QPainter;

namespace varnel::pictures {

class PictureBook {
  public:
    explicit PictureBook(const QVector<CatalogPicture>& pictures);

    const QVector<CatalogPicture>& pictures() const { return pictures_; }
    bool has(int id) const { return renderers_.contains(id); }
    // The picture's own size (its width and height attributes); empty for an unknown id.
    QSize size(int id) const;
    // Draws the picture over `at`; an unknown id draws nothing.
    void paint(QPainter& painter, int id, const QRectF& at) const;
    // Draws the picture at its own size with its centre on the centre of `area`.
    void paintCentred(QPainter& painter, int id, const QRectF& area) const;
    // The picture alone at the given device pixel ratio, on a clear ground.
    QImage render(int id, qreal devicePixelRatio) const;

  private:
    QVector<CatalogPicture> pictures_;
    QMap<int, std::shared_ptr<QSvgRenderer>> renderers_;
};

}  // namespace varnel::pictures
