/*
 * Draws one key of the on-screen keyboard picker and hands the arrow keys on to the widget above
 * it. The constructor looks up the key's cap, place and control id by its name index. paintEvent
 * draws the cap picture from the picture cache, choosing the pressed or released picture and using
 * the screen's pixel ratio. It then centres the legend on the cap's face and draws the focus ring
 * last, on top.
 */
#include "picker_key_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "keyboard_picker_keys.h"
#include "picker_key_faces.h"
#include "picture_cache.h"
#include "window_drawing.h"

namespace varnel::program {

namespace {

// The cap's face, where the legend goes: inside the skirt, 2 pixels lower while pressed.
QRectF FaceRect(const QRect& cap, bool pressed) {
    // The face sits 5 pixels in from each side, 3 below the top and 9 above the bottom; pressing
    // moves it down 2 at the same height, e.g. a 60x60 cap at 0,0 gives a face of rows 3 to 50
    // released and 5 to 52 pressed.
    return QRectF(cap.adjusted(5, 3 + (pressed ? 2 : 0), -5, -9 + (pressed ? 2 : 0)));
}

constexpr qreal kFocusRingRadius = 5;
const QColor kLegendColour(0x2e, 0x32, 0x37);

}  // namespace

// The .at lookup throws std::out_of_range for a name index outside the places table, before the
// constructor body's unchecked [] lookup runs.
PickerKeyButton::PickerKeyButton(PictureCache& pictures, int nameIndex, QWidget* parent)
    : QAbstractButton(parent),
      m_Pictures(pictures),
      m_nNameIndex(nameIndex),
      m_nControlId(PickerButtonOfKeyName(nameIndex)),
      m_Cap(kPickerKeyPlaces.at(static_cast<size_t>(nameIndex)).cap) {
    // StrongFocus lets the key take focus both by Tab and by a click.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(PickerKeyAccessibleName(nameIndex));
    setGeometry(ToQRect(kPickerKeyPlaces[static_cast<size_t>(nameIndex)].place));
}

void PickerKeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A checked key is drawn down as well, so a chosen key stays pressed after the mouse lets go.
    const bool pressed = isDown() || isChecked();
    painter.drawPixmap(0, 0,
                       m_Pictures.Pixmap(PickerCapPicture(m_Cap, pressed), devicePixelRatioF()));

    const QString legend = PickerKeyLegend(m_nNameIndex);
    if (!legend.isEmpty()) {
        // Two-line legends (a shifted character over its own) and long words take a smaller size.
        const bool small = legend.contains(u'\n') || legend.size() > 3;
        painter.setFont(WindowFont(small ? 9 : 11));
        painter.setPen(pressed ? QColor(0x05, 0x82, 0xc3) : kLegendColour);
        painter.drawText(FaceRect(rect(), pressed), Qt::AlignCenter, legend);
    }
    // This comes after the cap and legend so the ring lies over both.
    if (ShowsFocusRing(*this)) PaintFocusRing(painter, QRectF(rect()), kFocusRingRadius);
}

void PickerKeyButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Ignoring the arrows sends the event on to the parent widget instead of
            // QAbstractButton's own handling.
            event->ignore();
            return;
        default:
            // Other keys, such as Space, get the usual button handling.
            QAbstractButton::keyPressEvent(event);
    }
}

}  // namespace varnel::program
