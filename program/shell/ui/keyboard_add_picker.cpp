/*
 * Single-key picker: the first key clicked records its button's HID usage (0 when it has none) and
 * accepts the dialog.
 */
#include "keyboard_add_picker.h"

#include "picker_key_button.h"

namespace varnel::program {

CKeyboardAdd::CKeyboardAdd(PictureCache& pictures, QWidget* parent)
    : KeyboardPickerFrame(pictures, PickerKind::SingleKey, parent) {}

void CKeyboardAdd::KeyClicked(PickerKeyButton& button) {
    m_nChosenUsage = HidUsageOfPickerButton(button.ControlId()).value_or(0);
    accept();
}

}  // namespace varnel::program
