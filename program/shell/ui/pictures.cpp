/*
 * Builds QIcons from resource pictures at 1x and 2x, skipping any scale the resources lack. A
 * picture with neither scale gives a null icon. The program's own icon uses the tray picture when
 * present and otherwise a keypad drawn in code; it is built once and then reused.
 */
#include "pictures.h"

#include <QPainter>
#include <QPixmap>

#include "picture_resources.h"

namespace varnel::program {

namespace {

// A dark keypad face with a grid of keys, sharp at the tray's 16 pixels and above.
QIcon DrawnProgramIcon() {
    QIcon icon;
    // Each size gets its own pixmap, so QIcon can pick the one nearest the size asked for.
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x26, 0x2A, 0x31));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        painter.setBrush(QColor(0xE8, 0xEA, 0xED));
        // At 16 pixels a cell is 4 and a key 2.8; the three columns start at 2.6, 6.6 and 10.6, so
        // the last key ends at 13.4, inside the 16-pixel square.
        const qreal cell = size / 4.0;
        const qreal key = cell * 0.7;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                painter.drawRect(QRectF(cell * (0.65 + column), cell * (0.65 + row), key, key));
            }
        }
        // The painter must finish before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void AddPicture(QIcon& icon, int id, QIcon::Mode mode) {
    for (const int scale : {1, 2}) {
        QPixmap pixmap = QPixmap::fromImage(LoadPicture(id, scale));
        if (pixmap.isNull()) continue;
        // Setting the ratio makes the 2x pixmap show at the same logical size as the 1x one.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap, mode);
    }
}

}  // namespace

QIcon PictureIcon(int id) {
    QIcon icon;
    AddPicture(icon, id, QIcon::Normal);
    return icon;
}

QIcon MenuItemIcon(const MenuIcon& icon) {
    QIcon both;
    AddPicture(both, icon.normal, QIcon::Normal);
    AddPicture(both, icon.highlighted, QIcon::Active);
    return both;
}

QIcon ProgramIcon() {
    // The static is built on the first call only; later calls return the same icon.
    static const QIcon icon =
        HasPicture(kPictureTray) ? PictureIcon(kPictureTray) : DrawnProgramIcon();
    return icon;
}

}  // namespace varnel::program
