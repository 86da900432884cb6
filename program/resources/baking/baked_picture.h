// The form in which the program carries its pictures: the pixels as they are drawn, after a small
// header, so that reading a picture at start is a copy, not a decode. (The window's background
// alone took the program longer to decode from PNG than a bare window takes to start.) The
// resource compiler compresses them in the program, which keeps the program small.
//
// The header is "VPX1", then the width, the height and the pixel format, each a 32-bit
// little-endian number; the rows follow, 4 bytes a pixel. The format is QImage's RGB32 for a
// picture without a transparent pixel (drawn as a plain copy) and ARGB32_Premultiplied otherwise.
#pragma once

#include <QByteArray>
#include <QImage>

namespace varnel::pictures {

QByteArray BakedPicture(const QImage& image);
// The picture `data` holds; null when it is not a baked picture or is cut short.
QImage ReadBakedPicture(const QByteArray& data);

}  // namespace varnel::pictures
