/*
 * Writes an image as a 16-byte header followed by packed 4-byte rows, and reads such bytes back
 * into an image after checking the magic, the sides, the format and the exact length. The writer
 * and the reader share the header offsets and the row size, so a change to either must be made in
 * both.
 */
#include "baked_picture.h"

#include <QtEndian>
#include <cstring>

namespace varnel::pictures {

namespace {

constexpr char kMagic[4] = {'V', 'P', 'X', '1'};
constexpr qsizetype kHeaderSize = 16;
// Far beyond any picture of the program; it keeps a damaged header from asking for gigabytes.
constexpr quint32 kLargestSide = 8192;

// Scans every pixel of a 32-bit image, and one alpha below 255 makes the result false. An image
// with no pixels counts as opaque.
bool IsOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 255) return false;
        }
    }
    return true;
}

}  // namespace

QByteArray BakedPicture(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Every alpha is 255 here, so converting to RGB32 loses nothing.
    const QImage pixels = IsOpaque(argb) ? argb.convertToFormat(QImage::Format_RGB32) : argb;
    // Rows are written without QImage's scan-line padding. For example, a 10×3 picture gives 16 +
    // 40×3 = 136 bytes.
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    QByteArray data(kHeaderSize + rowBytes * pixels.height(), Qt::Uninitialized);
    char* at = data.data();
    std::memcpy(at, kMagic, sizeof kMagic);
    qToLittleEndian<quint32>(pixels.width(), at + 4);
    qToLittleEndian<quint32>(pixels.height(), at + 8);
    qToLittleEndian<quint32>(pixels.format(), at + 12);
    for (int y = 0; y < pixels.height(); ++y) {
        std::memcpy(at + kHeaderSize + rowBytes * y, pixels.constScanLine(y), rowBytes);
    }
    return data;
}

QImage ReadBakedPicture(const QByteArray& data) {
    if (data.size() < kHeaderSize || std::memcmp(data.constData(), kMagic, sizeof kMagic) != 0) {
        return QImage();
    }
    const char* at = data.constData();
    const quint32 width = qFromLittleEndian<quint32>(at + 4);
    const quint32 height = qFromLittleEndian<quint32>(at + 8);
    const auto format = static_cast<QImage::Format>(qFromLittleEndian<quint32>(at + 12));
    // The sides are checked before any size arithmetic. With each side at most 8192, rowBytes *
    // height stays at or below 2^28, so the length test cannot overflow.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        return QImage();
    }
    const qsizetype rowBytes = qsizetype(width) * 4;
    // The length must match exactly, so a truncated or padded buffer gives a null image.
    if (data.size() != kHeaderSize + rowBytes * height) return QImage();
    QImage image(int(width), int(height), format);
    // Copies one row at a time because the new image's scan lines may be aligned differently from
    // the packed data.
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), at + kHeaderSize + rowBytes * y, rowBytes);
    }
    return image;
}

}  // namespace varnel::pictures
