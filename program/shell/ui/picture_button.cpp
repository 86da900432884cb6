/*
 * Paints a button as one of two pictures from the shared picture cache and sizes it by its
 * released picture. The WindowButton constructor passes the pictures and the name text in the
 * chosen language to the other constructor, then moves the button to its place on the window.
 */
#include "picture_button.h"

#include <QPainter>

#include "picture_cache.h"
#include "window_drawing.h"

namespace varnel::program {

namespace {

constexpr qreal kFocusRingRadius = 6;

}  // namespace

PictureButton::PictureButton(PictureCache& pictures, int releasedPicture, int pressedPicture,
                             const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent),
      m_Pictures(pictures),
      m_nReleasedPicture(releasedPicture),
      m_nPressedPicture(pressedPicture) {
    // TabFocus lets Tab reach the button, but a click does not take focus.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(accessibleName);
    // The size comes from the released picture, which is the size a button without a given place
    // keeps.
    resize(sizeHint());
}

PictureButton::PictureButton(PictureCache& pictures, const WindowButton& button, QWidget* parent,
                             uint16_t language)
    : PictureButton(pictures, button.releasedPicture, button.pressedPicture,
                    WindowText(button.name, language), parent) {
    // This runs after the delegated constructor's resize, so the place's size overrides the
    // picture's.
    setGeometry(ToQRect(button.place));
}

QSize PictureButton::sizeHint() const {
    return m_Pictures.Size(m_nReleasedPicture);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The opacity is set before any drawing, so both the picture and the focus ring come out
    // faded.
    if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
    const bool pressed = isDown() || isChecked();
    // The cache is asked for the picture at the widget's device pixel ratio, so it matches the
    // screen's scale.
    painter.drawPixmap(
        0, 0,
        m_Pictures.Pixmap(pressed ? m_nPressedPicture : m_nReleasedPicture, devicePixelRatioF()));
    if (ShowsFocusRing(*this)) PaintFocusRing(painter, QRectF(rect()), kFocusRingRadius);
}

}  // namespace varnel::program
