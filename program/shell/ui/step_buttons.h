// STEP1 to STEP8: eight picture buttons in two rows of four, at most one of them pressed, the
// keypad's active step. Clicking one shows it pressed and the others released at once and emits
// stepChosen; the window passes the choice on and shows the step the keypad reports with
// ShowStep. For assistive tools they are radio buttons "Step 1" to "Step 8", the pressed one
// checked, in a group named "Steps". From the keyboard the group is one stop of Tab, at the pressed
// button (the first while none is); the arrows move between the buttons as they lie and choose the
// step moved to, as in any group of radio buttons.
#pragma once

#include <QButtonGroup>
#include <QWidget>
#include <array>

#include "keypad_window_layout.h"
#include "user_language.h"
#include "window_texts.h"

namespace varnel::program {

class PictureCache;
class PictureButton;

class StepButtons final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSteps = 8;

    // The eight buttons sit at their places on the window's picture, none pressed. `pictures`
    // outlives them.
    explicit StepButtons(PictureCache& pictures, QWidget* parent = nullptr,
                         uint16_t language = kLangEnglishUS);

    // The places of the eight, together: where this widget sits on the window's picture.
    static WindowRect Place();

    // Shows step 0 to 7 pressed and the others released, without emitting; any other index
    // shows none pressed.
    void ShowStep(int index);
    // The step shown pressed, or -1.
    int ShownStep() const;

    PictureButton* Button(int index) const { return m_Buttons[static_cast<size_t>(index)]; }

    // Puts the eight buttons in the window's Tab chain between `before` and `after`, in order.
    void PlaceInTabOrder(QWidget* before, QWidget* after);

  signals:
    void stepChosen(int index);  // 0 (STEP1) to 7 (STEP8)

  private:
    // Tab stops at the pressed button, or at the first while none is.
    void KeepTabStopAtPressed();

    std::array<PictureButton*, kSteps> m_Buttons{};
    QButtonGroup m_Group;
};

}  // namespace varnel::program
