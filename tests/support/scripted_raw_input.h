// A raw input source the test drives: the keys and buttons it is told to report, as the desktop's
// source would report the owner's.
#pragma once

#include "raw_input_source.h"

namespace varnel::testing {

class ScriptedRawInput final : public program::RawInputSource {
  public:
    explicit ScriptedRawInput(bool seesOtherWindows = true)
        : m_bSeesOtherWindows(seesOtherWindows) {}

    bool Start() override { return true; }
    bool SeesOtherWindows() const override { return m_bSeesOtherWindows; }

    // A letter or digit key, by its virtual key, without a scan code.
    void Key(char letter, bool down) {
        emit keyEvent({static_cast<uint8_t>(letter), 0, false, down});
    }
    void Key(program::RawKeyEvent key) { emit keyEvent(key); }
    void Button(MouseButton button, bool down) { emit buttonEvent({button, down, {}}); }

  private:
    const bool m_bSeesOtherWindows;
};

}  // namespace varnel::testing
