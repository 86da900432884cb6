#include "window_drawing.h"

#include <QPainter>
#include <QPen>

namespace varnel::program {

QFont WindowFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

bool ShowsFocusRing(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void PaintFocusRing(QPainter& painter, const QRectF& outline, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(5, 149, 221), 2, Qt::DashLine);
    pen.setDashPattern({2, 2});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

}  // namespace varnel::program
