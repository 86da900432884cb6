#include "window_drawing.h"

#include <QPainter>
#include <QPen>

namespace varnel::program {

QFont WindowFont(int pixelSize) {
    // Arial where the desktop has it, else DejaVu Sans in every language: left to the desktop, a
    // missing Arial becomes a CJK face under a Korean locale, thinner and taller than the English
    // window's. Hangul comes from the desktop's CJK font either way.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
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
