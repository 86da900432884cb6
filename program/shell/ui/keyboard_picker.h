// CKeyboard: the on-screen keyboard of a key's KEYBOARD command, which picks up to six keys and
// mouse buttons for one keypad key. Keys are chosen by clicking them or by pressing and releasing
// the real ones, and released the same way; a seventh is refused with a message. It starts with
// nothing chosen; OK ends it with the choice (Pick), the close button and Escape without one.
#pragma once

#include <cstdint>
#include <optional>

#include "keyboard_choice.h"
#include "keyboard_picker_frame.h"

namespace varnel::program {

class Questions;
class RawInputSource;

class CKeyboard final : public KeyboardPickerFrame {
    Q_OBJECT

  public:
    // The refusal is told through `teller` in `language` (GetUiLanguage); `pictures` and `teller`
    // outlive the picker.
    CKeyboard(PictureCache& pictures, Questions& teller, uint16_t language, QWidget* parent);

    // What OK gives: the keys chosen, their count 0 when none (the key goes back to its default).
    KeyboardPick Pick() const { return m_Choice.Pick(); }
    PictureButton& OkButton() const { return *m_pOk; }

  protected:
    void KeyClicked(PickerKeyButton& button) override;

  private:
    Questions& m_Teller;
    uint16_t m_nLanguage;
    KeyboardChoice m_Choice;
    PictureButton* m_pOk = nullptr;
};

// Runs the KEYBOARD command's picker modally over `parent`, the owner's real keys coming from
// `rawInput` (null: clicks and the picker's own keyboard use only). The pick on OK; nothing when
// the owner closed it.
std::optional<KeyboardPick> RunKeyboardPicker(PictureCache& pictures, Questions& teller,
                                              uint16_t language, QWidget& parent,
                                              RawInputSource* rawInput);

}  // namespace varnel::program
