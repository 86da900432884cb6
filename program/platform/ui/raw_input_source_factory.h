// The raw input source for the desktop the program runs on, started.
#pragma once

#include <memory>

#include "raw_input_source.h"

namespace varnel::program {

// XInput 2.2 raw events on an X11 session (Qt on its xcb platform, and not a Wayland session,
// where an X client sees input only while an X window has the focus); the program's own window
// events everywhere else and wherever the XInput source does not start. The result has been
// started: its SeesOtherWindows tells the window whether to show its notice.
std::unique_ptr<RawInputSource> StartRawInputSource();

}  // namespace varnel::program
