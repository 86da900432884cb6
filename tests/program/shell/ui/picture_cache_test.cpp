// The window's pictures: made for the screen's pixel ratio, once each, only when asked for.
#include "picture_cache.h"

#include <QSvgRenderer>

#include "key_button.h"
#include "picture_ids.h"
#include "widget_test.h"

namespace varnel::program {
namespace {

using PictureCacheTest = WidgetTest;

TEST_F(PictureCacheTest, MakesEachPictureForThePixelRatioOfTheScreen) {
    const struct {
        qreal ratio;
        // A ratio of 1.5 gives 145.5 by 304.5. Each part pixel counts whole, which makes 146 by
        // 305.
        QSize pixels;  // a part pixel counts whole: the picture's edge is not cut
    } cases[] = {{1, {97, 203}}, {2, {194, 406}}, {1.5, {146, 305}}};
    for (const auto& c : cases) {
        const QPixmap cap = m_Pictures.Pixmap(kPictureCapTall, c.ratio);
        EXPECT_EQ(cap.size(), c.pixels) << c.ratio;
        // The pixmap carries its ratio, so it is drawn at the picture's logical size.
        EXPECT_EQ(cap.devicePixelRatio(), c.ratio);
    }
    // At 2 the picture is its SVG drawn with twice the pixels, not enlarged from 1.
    QImage drawn(194, 406, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    QSvgRenderer(QStringLiteral(":/pictures/%1.svg").arg(kPictureCapTall)).render(&painter);
    painter.end();
    const QImage atTwo = m_Pictures.Pixmap(kPictureCapTall, 2)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(atTwo, drawn);
    // The ratio-1 picture scaled up must differ from the ratio-2 picture, so the ratio-2 picture
    // cannot have been made by scaling.
    EXPECT_NE(atTwo, m_Pictures.Pixmap(kPictureCapTall, 1)
                         .toImage()
                         .scaled(194, 406)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(PictureCacheTest, MakesAPictureOncePerPixelRatio) {
    const qint64 first = m_Pictures.Pixmap(kPictureMute, 1).cacheKey();
    // The same cache key means the same pixmap comes back. RenderedCount counts one render for
    // each picture at each ratio asked for.
    EXPECT_EQ(m_Pictures.Pixmap(kPictureMute, 1).cacheKey(), first);
    EXPECT_EQ(m_Pictures.RenderedCount(), 1);
    m_Pictures.Pixmap(kPictureMute, 2);
    EXPECT_EQ(m_Pictures.RenderedCount(), 2);
}

TEST_F(PictureCacheTest, ReadsOnlyWhatIsShown) {
    EXPECT_EQ(m_Pictures.RenderedCount(), 0);
    // Building a key renders nothing. Only drawing it does, and key 0 needs exactly one picture.
    KeyButton key(0, m_Pictures);
    EXPECT_EQ(m_Pictures.RenderedCount(), 0) << "nothing before the key is drawn";
    Drawn(key);
    EXPECT_EQ(m_Pictures.RenderedCount(), 1) << "F1's legend";
}

TEST_F(PictureCacheTest, AnIdWithoutAPictureDrawsNothing) {
    // An unknown id gives a null pixmap and an empty size instead of failing.
    EXPECT_TRUE(m_Pictures.Pixmap(9999, 1).isNull());
    EXPECT_TRUE(m_Pictures.Size(9999).isEmpty());
    EXPECT_EQ(m_Pictures.Size(kPictureBackground), QSize(760, 900));
}

}  // namespace
}  // namespace varnel::program
