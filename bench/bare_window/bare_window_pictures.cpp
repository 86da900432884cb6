// Draws the bare window's pictures into a folder at build time: background.png (the window's
// size: a shaded body with a well under each button) and icon_NN.png for each of its 41 buttons,
// each different. The pictures are compiled into the bare window as the program's are, so the
// window decodes one PNG background and 41 icons as it starts.
//   bare_window_pictures FOLDER
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "bare_window_layout.h"

namespace {

using namespace varnel::bench;

QImage Background() {
    QImage image(kWindowSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, kWindowSize.height());
    body.setColorAt(0, QColor(58, 62, 70));
    body.setColorAt(1, QColor(24, 26, 30));
    painter.fillRect(image.rect(), body);
    for (int index = 0; index < kButtonCount; ++index) {
        const QRectF well = QRectF(ButtonRect(index)).adjusted(-4, -4, 4, 4);
        QLinearGradient shade(well.topLeft(), well.bottomRight());
        shade.setColorAt(0, QColor(16, 17, 20));
        shade.setColorAt(1, QColor(78, 82, 92));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(well, 10, 10);
    }
    return image;
}

QImage Icon(int index) {
    QImage image(IconSize(index), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    const QColor color = QColor::fromHsv(index * 360 / kButtonCount, 140, 220);
    QLinearGradient cap(area.topLeft(), area.bottomLeft());
    cap.setColorAt(0, color.lighter(130));
    cap.setColorAt(1, color.darker(140));
    painter.setPen(QPen(color.darker(200), 1));
    painter.setBrush(cap);
    painter.drawRoundedRect(area, 6, 6);
    // A mark of the button's own: as many strokes as its number has bits set, turned by it.
    painter.translate(area.center());
    painter.rotate(index * 37);
    painter.setPen(QPen(QColor(250, 250, 250, 220), 2));
    const qreal reach = std::min(area.width(), area.height()) / 3;
    for (int bit = 0; bit < 6; ++bit) {
        if (index & (1 << bit)) painter.drawLine(QPointF(-reach, bit * 3 - 8), QPointF(reach, 0));
    }
    painter.drawEllipse(QPointF(0, 0), reach / 3, reach / 3);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_window_pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool saved = Background().save(folder + "/background.png", "PNG");
    for (int index = 0; index < kButtonCount; ++index) {
        saved = Icon(index).save(folder + QString("/icon_%1.png").arg(index, 2, 10, QChar('0')),
                                 "PNG") &&
                saved;
    }
    if (!saved) std::fprintf(stderr, "bare_window_pictures: cannot write into %s\n", argv[1]);
    return saved ? 0 : 1;
}
