// How a key's caption is laid out on the face of its cap. Captions join key names with "+"
// ("Shift+Ctrl+Alt+H+Del") or name a macro; a long one wraps after a "+" or at a space, never
// inside a name ("M-Middle"), and gets smaller until it fits a band across the middle of the face,
// clear of the function picture's mark above it and its underline below.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>

class QPainter;

namespace varnel::program {

struct FittedCaption {
    QFont font;
    QStringList lines;
};

// The caption's type is 18 pixels high (the keypad's own program used a 20-pixel cell), and
// never smaller than 10.
inline constexpr int kCaptionPixelSize = 18;
inline constexpr int kSmallestCaptionPixelSize = 10;
// The band's height: two lines at the full size.
inline constexpr int kCaptionBandHeight = 36;

// The largest size at which `caption` fits `width` on lines no taller together than
// kCaptionBandHeight; at the smallest size, what still does not fit is cut short with "…".
FittedCaption FitCaption(const QString& caption, int width);

// Draws the caption in `colour` on the middle of `face`, each line centred or left-aligned.
void PaintCaption(QPainter& painter, const FittedCaption& caption, const QRect& face, bool centred,
                  const QColor& colour);

}  // namespace varnel::program
