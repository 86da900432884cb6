/*
 * Combination picker: each key click flips that key in a KeyboardChoice and then resets the
 * button's checked state from the choice. A refused flip is told through the teller. OK accepts,
 * and RunKeyboardPicker then returns Pick; it returns nothing when the dialog is rejected. Real
 * key releases are wired in when a raw input source is given.
 */
#include "keyboard_picker.h"

#include "keyboard_picker_layout.h"
#include "picker_key_button.h"
#include "picture_button.h"
#include "questions.h"
#include "raw_input_source.h"
#include "window_drawing.h"
#include "window_texts.h"

namespace varnel::program {

CKeyboard::CKeyboard(PictureCache& pictures, Questions& teller, uint16_t language, QWidget* parent)
    : KeyboardPickerFrame(pictures, PickerKind::Combination, parent),
      m_Teller(teller),
      m_nLanguage(language) {
    m_pOk = &AddButton(kPictureKeyboardOk, kPictureKeyboardOkPressed, WindowText(kTextOk, language),
                       ToQRect(kPickerOkRect));
    connect(m_pOk, &QAbstractButton::clicked, this, &QDialog::accept);
}

void CKeyboard::KeyClicked(PickerKeyButton& button) {
    const KeyboardChoice::Toggle toggle = m_Choice.Flip(button.NameIndex());
    // The button shows the choice, whatever its click made of its state.
    button.setChecked(m_Choice.IsChosen(button.NameIndex()));
    if (toggle == KeyboardChoice::Toggle::Refused) {
        m_Teller.Tell(TooManyKeysMessage(m_nLanguage));
    }
}

std::optional<KeyboardPick> RunKeyboardPicker(PictureCache& pictures, Questions& teller,
                                              uint16_t language, QWidget& parent,
                                              RawInputSource* rawInput) {
    CKeyboard picker(pictures, teller, language, &parent);
    if (rawInput != nullptr) {
        // The picker is the receiver, so the connection ends with it when this call returns.
        QObject::connect(rawInput, &RawInputSource::keyEvent, &picker, &CKeyboard::TakeRawKey);
    }
    // exec blocks in a nested event loop, during which raw key events still reach TakeRawKey.
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.Pick();
}

}  // namespace varnel::program
