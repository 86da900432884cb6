/*
 * Splits a caption into breakable pieces and wraps them greedily at pixel sizes from
 * kCaptionPixelSize down, stopping at the first size whose lines fit both the width and
 * kCaptionBandHeight. At the smallest size, it trims and elides whatever still does not fit.
 * PaintCaption then centres the line block vertically on the face. FitCaption returns the font it
 * settled on, and PaintCaption draws with that same font so the measured widths hold.
 */
#include "key_caption.h"

#include <QFontMetrics>
#include <QPainter>

#include "window_drawing.h"

namespace varnel::program {

namespace {

// The caption in pieces after each of which a line may end: after "+" and at spaces.
QStringList BreakablePieces(const QString& caption) {
    QStringList pieces;
    QString piece;
    for (const QChar character : caption) {
        // Each break character stays at the end of its piece: "Shift+Ctrl" gives "Shift+" and
        // "Ctrl". Spaces are trimmed later, when lines are measured.
        piece += character;
        if (character == QLatin1Char('+') || character == QLatin1Char(' ')) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

// Fills lines as far as `width` allows; a piece wider than that gets a line of its own.
QStringList Wrap(const QStringList& pieces, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        const QString longer = line + piece;
        // An empty line always takes the next piece, so a piece wider than `width` still gets
        // placed. Lines are measured trimmed, so a trailing space never pushes a piece onto the
        // next line.
        if (line.isEmpty() || metrics.horizontalAdvance(longer.trimmed()) <= width) {
            line = longer;
        } else {
            lines << line.trimmed();
            line = piece;
        }
    }
    // A last line of only spaces is dropped, and an empty caption gives no lines.
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

bool Fits(const QStringList& lines, const QFontMetrics& metrics, int width) {
    // For example, with a line height of 18, two lines (36) fit the band and three (54) do not.
    if (lines.size() * metrics.height() > kCaptionBandHeight) return false;
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > width) return false;
    }
    return true;
}

}  // namespace

FittedCaption FitCaption(const QString& caption, int width) {
    const QStringList pieces = BreakablePieces(caption);
    FittedCaption fitted{WindowFont(kCaptionPixelSize), {}};
    for (int size = kCaptionPixelSize; size >= kSmallestCaptionPixelSize; --size) {
        fitted.font.setPixelSize(size);
        const QFontMetrics metrics(fitted.font);
        fitted.lines = Wrap(pieces, metrics, width);
        if (Fits(fitted.lines, metrics, width)) return fitted;
    }

    // Too long even at the smallest size: as many lines as the band holds, each cut to width.
    const QFontMetrics metrics(fitted.font);
    // There is at least one line even when a single line is taller than the band. A line height of
    // 13, for example, gives 36 / 13 = 2 lines.
    const qsizetype mostLines = std::max(1, kCaptionBandHeight / metrics.height());
    if (fitted.lines.size() > mostLines) {
        fitted.lines = fitted.lines.mid(0, mostLines);
        // The "…" added here is then elided below along with the rest of the line.
        fitted.lines.back() += QStringLiteral("…");
    }
    for (QString& line : fitted.lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return fitted;
}

void PaintCaption(QPainter& painter, const FittedCaption& caption, const QRect& face, bool centred,
                  const QColor& colour) {
    const QFontMetrics metrics(caption.font);
    const int lineHeight = metrics.height();
    const int blockHeight = static_cast<int>(caption.lines.size()) * lineHeight;
    // The top offset rounds down, so a 40-high face with a 36-high block starts 2 px down. A block
    // taller than the face gets a negative offset and reaches above the face.
    QRect line(face.left(), face.top() + (face.height() - blockHeight) / 2, face.width(),
               lineHeight);
    painter.save();
    painter.setFont(caption.font);
    painter.setPen(colour);
    const int alignment = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    for (const QString& text : caption.lines) {
        painter.drawText(line, alignment, text);
        line.translate(0, lineHeight);
    }
    painter.restore();
}

}  // namespace varnel::program
