// Tests of the window's widgets on Qt's offscreen platform: an application and the pictures for
// the length of a test, and what the widgets draw as images to compare.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "offscreen_application.h"
#include "picture_cache.h"

namespace varnel::program {

class WidgetTest : public ::testing::Test {
  protected:
    // What `widget` draws, on its palette's window colour as a window of its own.
    static QImage Drawn(QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // Pictures drawn one over the other as a widget of `size` draws them: on the window colour,
    // each at `at` (its top-left corner) in device-independent pixels.
    struct Layer {
        int picture;
        QPointF at;
    };
    QImage Composed(QSize size, std::initializer_list<Layer> layers) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QApplication::palette().color(QPalette::Window));
        QPainter painter(&image);
        for (const Layer& layer : layers)
            painter.drawPixmap(layer.at, m_Pictures.Pixmap(layer.picture, 1));
        return image;
    }
    // The corner at which a picture centred on a widget of `size` goes.
    QPointF Centred(int picture, QSize size) {
        QRectF at(QPointF(), QSizeF(m_Pictures.Size(picture)));
        at.moveCenter(QRectF(QPointF(), QSizeF(size)).center());
        return at.topLeft();
    }

  private:
    varnel::testing::OffscreenApplication m_Application;

  protected:
    PictureCache m_Pictures;
};

// The pixels in which two drawings of the same size differ.
inline QRect Difference(const QImage& a, const QImage& b) {
    QRect differ;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) differ |= QRect(x, y, 1, 1);
        }
    }
    return differ;
}

// The colour of the strongest ink that `with` puts over `without`: where a text is drawn, the
// middle of its strokes, which is the pen's own colour.
inline QColor InkOf(const QImage& with, const QImage& without) {
    int strongest = 0;
    QColor ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor a = with.pixelColor(x, y);
            const QColor b = without.pixelColor(x, y);
            const int change = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                               std::abs(a.blue() - b.blue());
            if (change > strongest) {
                strongest = change;
                ink = a;
            }
        }
    }
    return ink;
}

inline bool Near(const QColor& a, const QColor& b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace varnel::program
