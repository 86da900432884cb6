// What the two on-screen keyboards share: a frameless dialog drawn from the keyboard's picture,
// a button for every key it offers at its place (the extra ISO key hidden), a close button that
// leaves without a choice, and its opening centred over the window that opened it, on the screen.
// A real key's release (raw input) works the key's button as a click does. The keyboard serves
// the keyboard too: Tab and the arrow keys move between the buttons, Space works the one with the
// focus, Escape closes; the other keys that would work the dialog (Enter, the Windows keys, F1;
// Pause and F4 in the single-key picker) are kept from it, so picking keys by typing them never
// ends it. A key that moved the focus or worked a button picks nothing as it is released (nor
// does Shift held for Shift+Tab), and neither does a key that went down before the picker opened,
// such as the Enter that chose KEYBOARD in a menu: those keys are picked by clicking them.
#pragma once

#include <QDialog>
#include <set>
#include <tuple>
#include <vector>

#include "keyboard_picker_keys.h"
#include "raw_input_source.h"

namespace varnel::program {

// Where a picker of `size` opens: centred over the `over` window's frame, then moved as little as
// needed to lie inside `screen` (its left and top edges win where it is too large).
QPoint PickerPlace(const QSize& size, const QRect& over, const QRect& screen);

class PictureButton;
class PictureCache;
class PickerKeyButton;

class KeyboardPickerFrame : public QDialog {
    Q_OBJECT

  public:
    // The button of control id `button` (keyboard_picker_keys.h); null where this picker has none.
    PickerKeyButton* KeyButton(int button) const;
    const std::vector<PickerKeyButton*>& KeyButtons() const { return m_KeyButtons; }
    PictureButton& CloseButton() const { return *m_pClose; }

  public slots:
    // A real key going down or up: its release works the button it picks, as a click would,
    // unless the key went down before the picker opened or served to move or work the buttons.
    void TakeRawKey(varnel::program::RawKeyEvent key);

  protected:
    // `pictures` outlives the dialog; `parent` is the window the picker is centred over.
    KeyboardPickerFrame(PictureCache& pictures, PickerKind kind, QWidget* parent);

    // A key's button was clicked (after a checkable one changed its state).
    virtual void KeyClicked(PickerKeyButton& button) = 0;
    // A button of the picker's own at `place`, in the tab order after the keys.
    PictureButton& AddButton(int releasedPicture, int pressedPicture, const QString& name,
                             const QRect& place);
    PictureCache& Pictures() const { return m_Pictures; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CentreOverParent();
    void MoveFocus(int qtKey);
    // `key` goes down to move the focus, work a button or close: its release picks nothing.
    void NoteKeyboardUse(const QKeyEvent& key);

    PictureCache& m_Pictures;
    PickerKind m_Kind;
    std::vector<PickerKeyButton*> m_KeyButtons;
    PictureButton* m_pClose = nullptr;
    // Real keys down now that went down while the picker was open.
    std::set<std::tuple<uint8_t, uint8_t, bool>> m_RealKeysDown;
    // Virtual keys whose last press served the picker's keyboard use.
    std::set<uint8_t> m_KeyboardUseKeys;
};

}  // namespace varnel::program
