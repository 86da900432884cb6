// The window's pictures by resource id (picture_ids.h), ready to draw. Each SVG is parsed when it
// is first asked for and rendered once per device pixel ratio into a pixmap of that many device
// pixels, so it is sharp on every screen and the program renders only what it shows.
#pragma once

#include <QPixmap>
#include <QSize>
#include <map>
#include <memory>
#include <utility>

class QSvgRenderer;

namespace varnel::program {

class PictureCache {
  public:
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at its own size in device-independent pixels, for a screen of
    // `devicePixelRatio`; a null pixmap for an id without a picture.
    QPixmap Pixmap(int id, qreal devicePixelRatio);
    // Its own size (the SVG's width and height); empty for an id without a picture.
    QSize Size(int id);

    // How many pixmaps were rendered so far, one per picture and pixel ratio.
    int RenderedCount() const { return static_cast<int>(m_Pixmaps.size()); }

  private:
    // Null when the id has no valid picture; the answer is kept either way.
    QSvgRenderer* Renderer(int id);

    std::map<int, std::unique_ptr<QSvgRenderer>> m_Renderers;
    std::map<std::pair<int, qreal>, QPixmap> m_Pixmaps;
};

}  // namespace varnel::program
