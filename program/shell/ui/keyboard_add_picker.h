// CKeyboardAdd: the on-screen keyboard of a macro's keyboard items, which picks one key and gives
// its HID usage. The first key clicked, or pressed and released on the real keyboard, ends it;
// the close button and Escape end it without one. The mouse buttons are not offered.
#pragma once

#include "keyboard_picker_frame.h"

namespace varnel::program {

class CKeyboardAdd final : public KeyboardPickerFrame {
    Q_OBJECT

  public:
    // `pictures` outlives the picker.
    CKeyboardAdd(PictureCache& pictures, QWidget* parent);

    // The HID usage of the key chosen; 0 until one is.
    int ChosenUsage() const { return m_nChosenUsage; }

  protected:
    void KeyClicked(PickerKeyButton& button) override;

  private:
    int m_nChosenUsage = 0;
};

}  // namespace varnel::program
