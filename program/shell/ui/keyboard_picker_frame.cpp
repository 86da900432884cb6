/*
 * Shared base of the two on-screen keyboard pickers. The constructor makes one PickerKeyButton per
 * key name the picker kind offers and routes each button's click to the subclass's KeyClicked. Key
 * presses reaching the dialog or its buttons pass through NoteKeyboardUse so their later raw
 * releases pick nothing, and arrow keys move the focus by the buttons' positions. TakeRawKey pairs
 * raw downs with ups, so only keys pressed while the picker is open click a button. On show, the
 * dialog is placed over its parent's window and kept on that window's screen.
 */
#include "keyboard_picker_frame.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <limits>

#include "key_label_tables.h"
#include "picker_key_button.h"
#include "picture_button.h"
#include "picture_cache.h"
#include "qt_key_table.h"
#include "virtual_keys.h"
#include "window_drawing.h"

namespace varnel::program {

namespace {

bool IsArrow(int qtKey) {
    return qtKey == Qt::Key_Left || qtKey == Qt::Key_Right || qtKey == Qt::Key_Up ||
           qtKey == Qt::Key_Down;
}

// How far `to` lies from `from` going in the arrow's direction: none when it lies elsewhere.
// Straying across the direction counts twice, so Down from a key takes the key below it rather
// than a nearer one to its side.
std::optional<int> Distance(const QPoint& from, const QPoint& to, int qtKey) {
    const QPoint step = to - from;
    int along = 0, across = 0;
    // Each arrow is turned into one frame: along is the forward distance in the arrow's direction,
    // across the sideways offset; Down falls to the default case.
    switch (qtKey) {
        case Qt::Key_Left:
            along = -step.x(), across = step.y();
            break;
        case Qt::Key_Right:
            along = step.x(), across = step.y();
            break;
        case Qt::Key_Up:
            along = -step.y(), across = step.x();
            break;
        default:
            along = step.y(), across = step.x();
            break;
    }
    // Buttons level with or behind the start are never candidates.
    if (along <= 0) return std::nullopt;
    // Example for Down: a button 10 below and 30 aside scores 10 + 60 = 70, so one 40 straight
    // below, scoring 40, wins.
    return along + 2 * std::abs(across);
}

}  // namespace

QPoint PickerPlace(const QSize& size, const QRect& over, const QRect& screen) {
    QRect place(QPoint(), size);
    place.moveCenter(over.center());
    // With no screen rectangle, as CentreOverParent passes when no screen is found, the centred
    // place stands unclamped.
    if (screen.isEmpty()) return place.topLeft();
    // Right and bottom are clamped before left and top, so a picker wider than the screen first
    // has its right edge moved onto the screen, then its left edge moved to the screen's left, and
    // it hangs off the right.
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place.topLeft();
}

KeyboardPickerFrame::KeyboardPickerFrame(PictureCache& pictures, PickerKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_Pictures(pictures), m_Kind(kind) {
    setWindowTitle(QStringLiteral("Keyboard"));
    setFixedSize(kPickerWindowRect.width, kPickerWindowRect.height);
    for (int nameIndex = 0; nameIndex < kKeyNames; ++nameIndex) {
        const int button = PickerButtonOfKeyName(nameIndex);
        // The single-key picker makes no button where it offers none, so KeyButton returns null
        // for such ids.
        if (kind == PickerKind::SingleKey && !SingleKeyPickerHasButton(button)) continue;
        auto* key = new PickerKeyButton(pictures, nameIndex, this);
        // Only combination keys toggle; their checked state shows the choice.
        key->setCheckable(kind == PickerKind::Combination);
        // The extra ISO key exists but is hidden, and TakeRawKey and MoveFocus both skip hidden
        // buttons.
        key->setVisible(button != kIsoExtraButton);
        // The filter lets eventFilter see key presses sent to the focused key before the key
        // handles them.
        key->installEventFilter(this);
        connect(key, &QAbstractButton::clicked, this, [this, key] { KeyClicked(*key); });
        m_KeyButtons.push_back(key);
    }
    m_pClose = &AddButton(kPictureKeyboardClose, kPictureKeyboardClosePressed,
                          QStringLiteral("Close"), ToQRect(kPickerCloseRect));
    connect(m_pClose, &QAbstractButton::clicked, this, &QDialog::reject);
}

PickerKeyButton* KeyboardPickerFrame::KeyButton(int button) const {
    for (PickerKeyButton* key : m_KeyButtons) {
        if (key->ControlId() == button) return key;
    }
    return nullptr;
}

void KeyboardPickerFrame::TakeRawKey(RawKeyEvent key) {
    // Keys that share a virtual key but differ in scan code or extended flag are tracked apart.
    const std::tuple<uint8_t, uint8_t, bool> id{key.virtualKey, key.scanCode, key.extended};
    if (key.down) {
        m_RealKeysDown.insert(id);
        return;
    }
    // A release counts only when its press was seen here; a key held as the picker opened has no
    // entry and is dropped.
    const bool wentDownHere = m_RealKeysDown.erase(id) > 0;
    // Both erasures always run, so a keyboard-use mark is cleared even on an ignored release, and
    // the next release of that key picks again.
    const bool keyboardUse = m_KeyboardUseKeys.erase(key.virtualKey) > 0;
    if (!wentDownHere || keyboardUse) return;
    const std::optional<int> button = PickerButtonForRelease(key);
    if (!button) return;
    if (PickerKeyButton* picked = KeyButton(*button); picked != nullptr && !picked->isHidden()) {
        // click() emits clicked as a mouse click does, toggling a checkable key first, so
        // KeyClicked runs the same way.
        picked->click();
    }
}

PictureButton& KeyboardPickerFrame::AddButton(int releasedPicture, int pressedPicture,
                                              const QString& name, const QRect& place) {
    auto* button = new PictureButton(m_Pictures, releasedPicture, pressedPicture, name, this);
    button->setGeometry(place);
    // Strong focus and the filter give the picker's own buttons the same arrow moves and key
    // screening as the keys.
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    return *button;
}

void KeyboardPickerFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_Pictures.Pixmap(kPictureKeyboardBackground, devicePixelRatioF()));
    if (m_Kind == PickerKind::Combination) {
        painter.drawPixmap(kPickerMouseRect.x, kPickerMouseRect.y,
                           m_Pictures.Pixmap(kPictureKeyboardMouse, devicePixelRatioF()));
    }
}

void KeyboardPickerFrame::keyPressEvent(QKeyEvent* event) {
    NoteKeyboardUse(*event);
    // Arrows never reach QDialog here, so the focus moves by position and not by Qt's own
    // handling.
    if (IsArrow(event->key())) {
        MoveFocus(event->key());
        return;
    }
    QDialog::keyPressEvent(event);
}

void KeyboardPickerFrame::showEvent(QShowEvent* event) {
    CentreOverParent();
    QDialog::showEvent(event);
}

bool KeyboardPickerFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        NoteKeyboardUse(*key);
        // Escape and Space stay: they close the picker and work the focused button.
        const bool ownKey = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Space;
        const auto code =
            WindowsKeyOfQtKey(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
        // Returning true swallows the press before the button or dialog sees it; a key with no
        // Windows code is never swallowed.
        if (!ownKey && code && PickerIgnoresKeyDown(code->virtualKey, m_Kind)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void KeyboardPickerFrame::NoteKeyboardUse(const QKeyEvent& key) {
    uint8_t virtualKey = 0;
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            virtualKey = vk::kTab;
            break;
        case Qt::Key_Space:
            virtualKey = vk::kSpace;
            break;
        case Qt::Key_Escape:
            virtualKey = vk::kEscape;
            break;
        case Qt::Key_Left:
            virtualKey = vk::kLeft;
            break;
        case Qt::Key_Right:
            virtualKey = vk::kRight;
            break;
        case Qt::Key_Up:
            virtualKey = vk::kUp;
            break;
        case Qt::Key_Down:
            virtualKey = vk::kDown;
            break;
        default:
            return;
    }
    m_KeyboardUseKeys.insert(virtualKey);
    // Shift is marked only with one of these keys, so the Shift of Shift+Tab picks nothing while
    // Shift pressed alone still picks.
    if (key.modifiers().testFlag(Qt::ShiftModifier)) m_KeyboardUseKeys.insert(vk::kShift);
}

void KeyboardPickerFrame::CentreOverParent() {
    // The picker centres over its parent's top-level window on that window's screen, or its own
    // screen without one; with no parent it centres on the screen's available area.
    QWidget* over = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    QScreen* screen =
        over != nullptr && over->screen() != nullptr ? over->screen() : this->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    const QRect window = over != nullptr ? over->frameGeometry() : available;
    move(PickerPlace(size(), window, available));
}

void KeyboardPickerFrame::MoveFocus(int qtKey) {
    QWidget* from = focusWidget();
    if (from == nullptr) return;
    const QPoint start = from->geometry().center();
    QWidget* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    // Candidates are the direct child buttons, keys and the picker's own alike, except the focused
    // one and hidden ones.
    for (auto* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (button == from || button->isHidden()) continue;
        const auto distance = Distance(start, button->geometry().center(), qtKey);
        // The strict comparison keeps the first of equally distant buttons in child order.
        if (distance && *distance < nearestDistance) {
            nearest = button;
            nearestDistance = *distance;
        }
    }
    // With no button in the arrow's direction the focus stays where it is.
    if (nearest == nullptr) return;
    // The focus moved by keyboard, as with Tab: the button shows its focus ring.
    setAttribute(Qt::WA_KeyboardFocusChange);
    nearest->setFocus(Qt::TabFocusReason);
}

}  // namespace varnel::program
