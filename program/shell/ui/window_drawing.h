// What the keypad window's widgets draw with: the one typeface of its texts, the focus ring of
// its buttons, and its places (keypad_window_layout.h) as Qt rectangles.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

#include "keypad_window_layout.h"

class QPainter;
class QRectF;

namespace varnel::program {

// Arial bold, as the keypad's own program drew its texts, or DejaVu Sans bold where Arial is
// missing. Sizes in pixels keep the texts on their panels at every screen density.
QFont WindowFont(int pixelSize);

// A disabled button's picture shows through to the body at this opacity.
inline constexpr qreal kDisabledOpacity = 0.4;

// The ring round a button that has the keyboard focus (reached with Tab): a dashed blue line
// along `outline`.
void PaintFocusRing(QPainter& painter, const QRectF& outline, qreal radius);

// Whether `widget` shows its focus ring: it has the focus and the owner has moved the focus with
// the keyboard in its window. The focus a window gives its first button when it opens, or a
// click, draws no ring, as the desktop's own buttons do.
bool ShowsFocusRing(const QWidget& widget);

inline QRect ToQRect(const WindowRect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace varnel::program
