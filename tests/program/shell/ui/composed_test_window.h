// The keypad window's widgets at their places over the keypad body, as the window will assemble
// them, for tests and screenshots: the 21 keys with their tool tips, STEP1 to STEP8, the window
// and profile buttons and the status line.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "key_button.h"
#include "key_tool_tips.h"
#include "picture_button.h"
#include "status_line.h"
#include "step_buttons.h"

namespace varnel::program {

class PictureCache;

class ComposedTestWindow final : public QWidget {
  public:
    explicit ComposedTestWindow(PictureCache& pictures);

    void ShowMap(const KeyMapDisplay& display);

    KeyButton& Key(int keyIndex) { return *m_Keys[static_cast<size_t>(keyIndex)]; }
    StepButtons& Steps() { return *m_Steps; }
    StatusLine& Status() { return *m_Status; }
    const std::vector<PictureButton*>& Buttons() const { return m_Buttons; }
    KeyToolTips& ToolTips() { return m_ToolTips; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureCache& m_Pictures;
    KeyToolTips m_ToolTips;
    std::array<KeyButton*, kKeypadKeys> m_Keys{};
    StepButtons* m_Steps;
    StatusLine* m_Status;
    std::vector<PictureButton*> m_Buttons;
};

}  // namespace varnel::program
