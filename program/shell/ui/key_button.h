// One of the keypad's 21 keys in the window. A key without an entry shows its own legend; an
// assigned key shows the blank cap of its shape with the function's picture centred on it and the
// caption on the cap's face, in its style. Held down, the key shows its pressed picture (the
// cap's face and what is on it drop a little); highlighted (the key whose menu is open), a blue
// ring; disabled (while the keypad's map is being read), faded. Its tool tip is the face's HTML
// (KeyToolTips shows it); for assistive tools it is named "Key F1" ... "Key DEL" and described by
// its function. Clicking it emits clicked(); the Menu key or Shift+F10 while it has the focus, or
// the window system's context menu request from the keyboard, emits menuRequested().
#pragma once

#include <QAbstractButton>

#include "key_faces.h"
#include "keypad_window_layout.h"
#include "user_language.h"
#include "window_texts.h"

namespace varnel::program {

class PictureCache;

class KeyButton final : public QAbstractButton {
    Q_OBJECT

  public:
    // Key index 0 (F1) to 20 (DEL); the button sits at the key's place on the window's picture
    // and shows the key unassigned. `pictures` outlives the button.
    // Named for assistive tools in `language` (GetUiLanguage).
    KeyButton(int keyIndex, PictureCache& pictures, QWidget* parent = nullptr,
              uint16_t language = kLangEnglishUS);

    int KeyIndex() const { return m_nKeyIndex; }
    const WindowRect& Place() const;

    void SetFace(const KeyFace& face);
    const KeyFace& Face() const { return m_Face; }

    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_bHighlighted; }

    QSize sizeHint() const override;

  signals:
    void menuRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    int m_nKeyIndex;
    uint16_t m_nLanguage;
    PictureCache& m_Pictures;
    KeyFace m_Face;
    bool m_bHighlighted = false;
};

}  // namespace varnel::program
