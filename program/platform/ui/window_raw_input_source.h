// Raw input where the desktop gives no global input (Wayland, Qt's offscreen platform, an X server
// without XInput 2.2): the program's own key and mouse events, seen by an event filter on the
// application, so keys and buttons arrive only while one of the program's windows is active. Each
// event is taken once, where it reaches a window (the widgets it then travels through are not
// looked at). Where the platform gives the keyboard's own key codes (X11 and Wayland give xkb key
// codes) they name the key; elsewhere the Qt key does (qt_key_table.h). When the program loses the
// focus, what it saw going down is reported going up: its release goes to another window. A
// release is reported only after its press, so each press has one release.
#pragma once

#include <optional>
#include <vector>

#include "evdev_key_table.h"
#include "raw_input_source.h"

class QKeyEvent;

namespace varnel::program {

class WindowRawInputSource final : public RawInputSource {
    Q_OBJECT

  public:
    explicit WindowRawInputSource(QObject* parent = nullptr);
    ~WindowRawInputSource() override;

    // False only without a QGuiApplication.
    bool Start() override;
    bool SeesOtherWindows() const override { return false; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<WindowsKeyCode> KeyOf(const QKeyEvent& event) const;
    void ReleaseEverything();

    bool m_bStarted = false;
    bool m_bNativeKeyCodes = false;  // the platform gives xkb key codes
    // What went down and has not come up yet, for the release when the program loses the focus.
    std::vector<WindowsKeyCode> m_KeysDown;
    std::vector<MouseButton> m_ButtonsDown;
};

}  // namespace varnel::program
