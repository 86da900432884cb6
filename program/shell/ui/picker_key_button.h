// One key of the on-screen keyboards: its blank keycap (released, or pressed while held down or
// chosen) with its legend on the face, at its place on the keyboard's picture. Named for
// assistive tools by the key. The arrow keys are left to the keyboard, which moves the focus.
#pragma once

#include <QAbstractButton>

#include "keyboard_picker_layout.h"

namespace varnel::program {

class PictureCache;

class PickerKeyButton final : public QAbstractButton {
    Q_OBJECT

  public:
    // `pictures` outlives the button.
    PickerKeyButton(PictureCache& pictures, int nameIndex, QWidget* parent);

    int NameIndex() const { return m_nNameIndex; }
    // The control id of the button (keyboard_picker_keys.h).
    int ControlId() const { return m_nControlId; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    PictureCache& m_Pictures;
    int m_nNameIndex;
    int m_nControlId;
    PickerCap m_Cap;
};

}  // namespace varnel::program
