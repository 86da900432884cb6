#include "contact_sheet.h"

#include <QPainter>
#include <algorithm>

namespace varnel::pictures {
namespace {

constexpr int kSheetWidth = 1400;
constexpr int kCellWidth = 220;
constexpr int kCellPicture = 210;  // the largest side a picture is shown at
constexpr int kLabelHeight = 34;
constexpr int kMargin = 10;
constexpr int kSmallPicture = 48;  // pictures up to this size are shown at 1x and 2x

// The keypad body's colour, so that keys and buttons are seen on the ground they are made for.
const QColor kGround(0x2b, 0x2f, 0x34);

QSizeF ShownSize(QSize own) {
    const qreal scale = std::min(1.0, qreal(kCellPicture) / std::max(own.width(), own.height()));
    return QSizeF(own) * scale;
}

}  // namespace

QImage ComposeContactSheet(const PictureBook& book) {
    // Lay the cells out in rows first, to know the sheet's height.
    struct Cell {
        int id;
        QString name;
        QRectF at;
    };
    QVector<Cell> cells;
    const int columns = kSheetWidth / kCellWidth;
    int x = 0;
    int rowTop = kMargin;
    int rowHeight = 0;
    for (const CatalogPicture& picture : book.pictures()) {
        const QSize own = book.size(picture.id);
        const bool small = std::max(own.width(), own.height()) <= kSmallPicture;
        const int height = int(small ? own.height() * 2 : ShownSize(own).height()) + kLabelHeight;
        if (x == columns) {
            x = 0;
            rowTop += rowHeight + kMargin;
            rowHeight = 0;
        }
        cells.append({picture.id, picture.name,
                      QRectF(kMargin + x * kCellWidth, rowTop, kCellWidth - kMargin, height)});
        rowHeight = std::max(rowHeight, height);
        ++x;
    }
    const int sheetHeight = rowTop + rowHeight + kMargin;

    QImage sheet(kSheetWidth, sheetHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kGround);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    for (const Cell& cell : cells) {
        const QSize own = book.size(cell.id);
        const bool small = std::max(own.width(), own.height()) <= kSmallPicture;
        QPointF top = cell.at.topLeft();
        if (small) {
            book.paint(painter, cell.id, QRectF(top, QSizeF(own)));
            book.paint(painter, cell.id,
                       QRectF(top + QPointF(own.width() + kMargin, 0), QSizeF(own) * 2));
        } else {
            book.paint(painter, cell.id, QRectF(top, ShownSize(own)));
        }
        const QRectF label(cell.at.left(), cell.at.bottom() - kLabelHeight + 4, cell.at.width(),
                           kLabelHeight - 4);
        painter.setPen(QColor(0xd8, 0xdd, 0xe2));
        painter.drawText(
            label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            QStringLiteral("%1  %2×%3").arg(cell.name).arg(own.width()).arg(own.height()));
    }
    return sheet;
}

}  // namespace varnel::pictures
