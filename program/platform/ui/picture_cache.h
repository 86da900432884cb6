// The window's pictures by resource id (picture_ids.h), ready to draw. The program carries each
// picture at 1x and 2x (picture_resources.h); a picture is read when it is first asked for, once
// per device pixel ratio, at that ratio or, for a ratio between or beyond them, scaled from the
// nearest one of at least its pixels. So it is sharp on the usual screens and the program reads
// only what it shows.
#pragma once

#include <QPixmap>
#include <QSize>
#include <map>
#include <utility>

namespace varnel::program {

class PictureCache {
  public:
    // The picture at its own size in device-independent pixels, for a screen of
    // `devicePixelRatio`; a null pixmap for an id without a picture.
    QPixmap Pixmap(int id, qreal devicePixelRatio);
    // Its own size (that of its 1x picture); empty for an id without a picture.
    QSize Size(int id);

    // How many pixmaps were made so far, one per picture and pixel ratio.
    int RenderedCount() const { return static_cast<int>(m_Pixmaps.size()); }

  private:
    std::map<int, QSize> m_Sizes;
    std::map<std::pair<int, qreal>, QPixmap> m_Pixmaps;
};

}  // namespace varnel::program
