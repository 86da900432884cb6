// Raw input: the keys and mouse buttons the owner presses, for the live read-out of held keys, the
// keyboard pickers and the macro recorder. Where the desktop allows it the events come whichever
// window has the focus, as Windows' raw input gave them to a window registered for background
// input; elsewhere they come only while one of the program's windows is active. Key events carry
// the Windows codes (evdev_key_table.h). Events come on the thread the source lives in, from its
// event loop.
#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>

#include "mouse_button.h"

namespace varnel::program {

// A key going down or up. `extended`: its set-1 make code follows the E0 prefix.
struct RawKeyEvent {
    uint8_t virtualKey = 0;
    uint8_t scanCode = 0;
    bool extended = false;
    bool down = false;

    friend bool operator==(const RawKeyEvent&, const RawKeyEvent&) = default;
};

// A mouse button going down or up, with the cursor's place on the screen at that moment (in the
// coordinates of the program's windows).
struct RawButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = false;
    QPoint screenPosition;

    friend bool operator==(const RawButtonEvent&, const RawButtonEvent&) = default;
};

class RawInputSource : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Starts delivering events. False when this source cannot work here: the factory then takes
    // the next one.
    virtual bool Start() = 0;

    // Whether keys and buttons pressed while another program's window is active arrive too. When
    // they do not, the window tells the owner so, once (kTextActiveWindowOnly, shell_texts.h).
    virtual bool SeesOtherWindows() const = 0;

  signals:
    void keyEvent(varnel::program::RawKeyEvent key);
    void buttonEvent(varnel::program::RawButtonEvent button);
};

}  // namespace varnel::program

Q_DECLARE_METATYPE(varnel::program::RawKeyEvent)
Q_DECLARE_METATYPE(varnel::program::RawButtonEvent)
