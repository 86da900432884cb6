#include "pictures.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

#include "picture_resources.h"

namespace varnel::program {

namespace {

QString PicturePath(int id) {
    RegisterPictureResources();
    return QStringLiteral(":/pictures/%1.svg").arg(id);
}

// A dark keypad face with a grid of keys, sharp at the tray's 16 pixels and above.
QIcon DrawnProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x26, 0x2A, 0x31));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        painter.setBrush(QColor(0xE8, 0xEA, 0xED));
        const qreal cell = size / 4.0;
        const qreal key = cell * 0.7;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                painter.drawRect(QRectF(cell * (0.65 + column), cell * (0.65 + row), key, key));
            }
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

bool HasPicture(int id) {
    return id > 0 && QFile::exists(PicturePath(id));
}

QIcon PictureIcon(int id) {
    return HasPicture(id) ? QIcon(PicturePath(id)) : QIcon();
}

QIcon ProgramIcon() {
    static const QIcon icon =
        HasPicture(kPictureTray) ? PictureIcon(kPictureTray) : DrawnProgramIcon();
    return icon;
}

}  // namespace varnel::program
