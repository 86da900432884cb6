// The form in which the program carries its pictures: what is baked reads back pixel for pixel,
// and anything else reads as no picture.
#include "baked_picture.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace varnel::pictures {
namespace {

// Draws a 7×5 ellipse on a transparent or black ground. With seeThrough the brush is half
// transparent as well, so the picture carries partial alpha that must survive baking.
QImage Drawn(bool seeThrough) {
    QImage image(7, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(seeThrough ? Qt::transparent : Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 60, 20, seeThrough ? 128 : 255));
    painter.drawEllipse(QRectF(0.5, 0.5, 6, 4));
    return image;
}

// An opaque drawing must come back as RGB32 without its alpha channel, while a see-through one
// stays premultiplied ARGB. Both must match the drawing pixel for pixel.
TEST(BakedPicture, ReadsBackEveryPixelOpaquePicturesWithoutAlpha) {
    const struct {
        bool seeThrough;
        QImage::Format format;
    } cases[] = {{false, QImage::Format_RGB32}, {true, QImage::Format_ARGB32_Premultiplied}};
    for (const auto& c : cases) {
        const QImage drawn = Drawn(c.seeThrough);
        const QImage read = ReadBakedPicture(BakedPicture(drawn));
        ASSERT_EQ(read.size(), drawn.size()) << c.seeThrough;
        EXPECT_EQ(read.format(), c.format);
        // The read image is converted to the drawing's own format, so that both sides are compared
        // in the same format.
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    }
}

// Every broken or foreign input must give a null image: empty, cut short, one byte short, one byte
// extra, a changed first byte, a huge width, an unsupported format, or a PNG signature.
TEST(BakedPicture, AnythingElseReadsAsNoPicture) {
    const QByteArray baked = BakedPicture(Drawn(true));
    QByteArray otherMagic = baked;
    otherMagic[0] = 'P';
    QByteArray hugeWidth = baked;
    hugeWidth[7] = char(0x7F);
    QByteArray otherFormat = baked;
    otherFormat[12] = char(QImage::Format_Indexed8);
    const QByteArray damaged[] = {
        QByteArray(), baked.left(15), baked.chopped(1), baked + '\0',
        otherMagic,   hugeWidth,      otherFormat,      QByteArray("\x89PNG\r\n\x1a\n")};
    for (const QByteArray& data : damaged) {
        // The size in the message shows which input failed.
        EXPECT_TRUE(ReadBakedPicture(data).isNull()) << data.size();
    }
}

}  // namespace
}  // namespace varnel::pictures
