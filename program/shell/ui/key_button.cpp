/*
 * A QAbstractButton that draws one keypad key from a shared PictureCache at the screen's pixel
 * ratio, placed by its index into kKeyRects. SetFace stores the KeyFace and refreshes the tool tip
 * and the accessible description. paintEvent draws either the key's own legend or the blank cap
 * with the function picture and the fitted caption, then the highlight and focus rings on the
 * cap's rim. Three keyboard routes to a menu, the Menu key, Shift+F10 and a keyboard context-menu
 * request, all end in menuRequested.
 */
#include "key_button.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>

#include "key_caption.h"
#include "key_label_tables.h"
#include "picture_cache.h"
#include "picture_ids.h"
#include "window_drawing.h"

namespace varnel::program {

namespace {

// This blue is used both for replaced-style captions and for the highlight ring.
const QColor kReplacedCaptionColour(5, 149, 221);

// The cap's rim, where the highlight ring and the focus ring go: the skirt of the blank cap
// pictures, rounded as they are.
QRectF RimOf(const QRect& key) {
    // The rim is inset 2 px at each side, 1 px at the top and 6 px at the bottom: a 60×60 key
    // gives (2,1) to (58,54).
    return QRectF(key).adjusted(2, 1, -2, -6);
}
constexpr qreal kRimRadius = 13;

}  // namespace

KeyButton::KeyButton(int keyIndex, PictureCache& pictures, QWidget* parent, uint16_t language)
    : QAbstractButton(parent),
      m_nKeyIndex(keyIndex),
      m_nLanguage(language),
      m_Pictures(pictures),
      m_Face(UnassignedKeyFace(keyIndex)) {
    // keyIndex must lie within kKeyRects, which Place indexes directly.
    setGeometry(ToQRect(Place()));
    setFocusPolicy(Qt::TabFocus);
    // The accessible name follows the key's default caption rather than its face, so it stays
    // fixed as assignments change.
    setAccessibleName(
        WindowText(kTextKeyName, language,
                   QString::fromUtf16(DefaultCaption(keyIndex).data(),
                                      static_cast<qsizetype>(DefaultCaption(keyIndex).size()))));
    SetFace(m_Face);
}

const WindowRect& KeyButton::Place() const {
    return kKeyRects[static_cast<size_t>(m_nKeyIndex)];
}

QSize KeyButton::sizeHint() const {
    return QSize(Place().width, Place().height);
}

void KeyButton::SetFace(const KeyFace& face) {
    m_Face = face;
    setToolTip(QString::fromStdU16String(face.toolTip));
    const QString function = QString::fromStdU16String(face.function).trimmed();
    // An unassigned face, or a function that is only spaces, is described with the localized
    // "unassigned" text.
    setAccessibleDescription(IsUnassigned(face) || function.isEmpty()
                                 ? WindowText(kTextUnassigned, m_nLanguage)
                                 : function);
    update();
}

void KeyButton::SetHighlighted(bool highlighted) {
    if (m_bHighlighted == highlighted) return;
    m_bHighlighted = highlighted;
    update();
}

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A disabled key draws everything, rings included, at kDisabledOpacity.
    if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
    const qreal ratio = devicePixelRatioF();
    const bool pressed = isDown();
    // An unassigned key draws only its legend picture, with no function picture and no caption.
    if (IsUnassigned(m_Face)) {
        painter.drawPixmap(0, 0, m_Pictures.Pixmap(KeyLegendPicture(m_nKeyIndex, pressed), ratio));
    } else {
        painter.drawPixmap(0, 0, m_Pictures.Pixmap(KeyCapPicture(Place(), pressed), ratio));
        // The function picture moves down with the pressed cap's face.
        const int drop = pressed ? kPressedFaceDrop : 0;
        if (m_Face.picture != kPictureOwn) {
            const QPixmap picture = m_Pictures.Pixmap(m_Face.picture, ratio);
            QRectF at(QPointF(), picture.deviceIndependentSize());
            // For example, on a 60×60 button a 24×24 picture pressed with a drop of 2 is centred
            // at (30,32), so its top-left corner lands at (18,20).
            at.moveCenter(QRectF(rect()).center() + QPointF(0, drop));
            painter.drawPixmap(at.topLeft(), picture);
        }
        const QString caption = QString::fromStdU16String(m_Face.caption);
        if (!caption.trimmed().isEmpty()) {
            // KeyFaceRect is in window coordinates; moving it by the key's place gives button
            // coordinates.
            const QRect face =
                ToQRect(KeyFaceRect(Place(), pressed)).translated(-Place().x, -Place().y);
            PaintCaption(painter, FitCaption(caption, face.width()), face, m_Face.centred,
                         m_Face.style == CaptionStyle::Replaced ? kReplacedCaptionColour
                                                                : QColor(Qt::black));
        }
    }

    if (m_bHighlighted) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // The ring is drawn twice: first a wide translucent glow (alpha 90 of 255, 5 px pen), then
        // a 2.5 px line inset one more pixel with a radius one smaller, so the curves stay
        // concentric.
        QColor glow = kReplacedCaptionColour;
        glow.setAlpha(90);
        painter.setPen(QPen(glow, 5));
        painter.drawRoundedRect(RimOf(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRimRadius,
                                kRimRadius);
        painter.setPen(QPen(kReplacedCaptionColour, 2.5));
        painter.drawRoundedRect(RimOf(rect()).adjusted(1.5, 1.5, -1.5, -1.5), kRimRadius - 1,
                                kRimRadius - 1);
    }
    // The focus ring sits 3 px inside the rim, with its radius reduced by the same 3 px.
    if (ShowsFocusRing(*this))
        PaintFocusRing(painter, RimOf(rect()).adjusted(3, 3, -3, -3), kRimRadius - 3);
}

// The window system's context menu request from the keyboard: X11 sends it for the Menu key,
// ahead of the key itself (which then goes to the menu it opened). A mouse's request is left to
// the window, whose background menu it opens.
void KeyButton::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard)
        return QAbstractButton::contextMenuEvent(event);
    event->accept();
    emit menuRequested();
}

// The keyboard's ways to a menu: the Menu key, and Shift+F10 where the keyboard has none.
void KeyButton::keyPressEvent(QKeyEvent* event) {
    // Only Shift alone with F10 counts: F10 by itself or Ctrl+Shift+F10 go to the button's normal
    // key handling.
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        event->accept();
        emit menuRequested();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace varnel::program
