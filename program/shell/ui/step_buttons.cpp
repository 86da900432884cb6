#include "step_buttons.h"

#include <algorithm>

#include "picture_button.h"
#include "picture_ids.h"
#include "window_drawing.h"

namespace varnel::program {

WindowRect StepButtons::Place() {
    QRect place;
    for (const WindowRect& step : kStepRects) place |= ToQRect(step);
    return {place.x(), place.y(), place.width(), place.height()};
}

StepButtons::StepButtons(PictureCache& pictures, QWidget* parent, uint16_t language)
    : QWidget(parent) {
    const WindowRect place = Place();
    setGeometry(ToQRect(place));
    setAccessibleName(WindowText(kTextSteps, language));
    // A checked button stays checked when clicked again: the owner chooses the step anew.
    m_Group.setExclusive(true);
    for (int index = 0; index < kSteps; ++index) {
        auto* button = new PictureButton(
            pictures, StepPicture(index, false), StepPicture(index, true),
            WindowText(kTextStepName, language, QString::number(index + 1)), this);
        button->setCheckable(true);
        // Qt presents a checkable auto-exclusive button as a radio button; the group, not the
        // siblings, still decides which one is pressed.
        button->setAutoExclusive(true);
        button->setGeometry(
            ToQRect(kStepRects[static_cast<size_t>(index)]).translated(-place.x, -place.y));
        m_Group.addButton(button, index);
        m_Buttons[static_cast<size_t>(index)] = button;
    }
    connect(&m_Group, &QButtonGroup::idClicked, this, &StepButtons::stepChosen);
    connect(&m_Group, &QButtonGroup::idToggled, this, &StepButtons::KeepTabStopAtPressed);
    KeepTabStopAtPressed();
}

void StepButtons::PlaceInTabOrder(QWidget* before, QWidget* after) {
    // Qt leaves a widget that takes no focus where it is in the chain: every button takes it for
    // the moment.
    QWidget* previous = before;
    for (PictureButton* button : m_Buttons) {
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, after);
    KeepTabStopAtPressed();
}

void StepButtons::KeepTabStopAtPressed() {
    const int stop = std::max(m_Group.checkedId(), 0);
    for (int index = 0; index < kSteps; ++index) {
        PictureButton* button = m_Buttons[static_cast<size_t>(index)];
        button->setFocusPolicy(index == stop ? Qt::TabFocus : Qt::NoFocus);
    }
}

void StepButtons::ShowStep(int index) {
    if (index >= 0 && index < kSteps) {
        m_Buttons[static_cast<size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for a moment.
    m_Group.setExclusive(false);
    for (PictureButton* button : m_Buttons) button->setChecked(false);
    m_Group.setExclusive(true);
}

int StepButtons::ShownStep() const {
    return m_Group.checkedId();
}

}  // namespace varnel::program
