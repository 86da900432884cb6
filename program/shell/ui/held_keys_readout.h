// The live read-out of held keys on the keypad window: the raw input source's keys and mouse
// buttons go to the core's HeldKeys, whose read-out the status line shows, and the keypad leaving
// forgets the keys. Where the source sees input only while one of the program's windows is
// active, the status line tells the owner so, once.
#pragma once

#include <QObject>

#include "held_keys.h"
#include "keypad_connection.h"
#include "keypad_window.h"
#include "raw_input_source.h"

namespace varnel::program {

class HeldKeysReadout final : public QObject {
    Q_OBJECT

  public:
    // `source` has been started; all of them outlive this.
    HeldKeysReadout(KeypadWindow& window, CLumoApi& api, RawInputSource& source,
                    KeypadConnection& connection, QObject* parent = nullptr);

  private:
    // Shows the read-out again when `changed`.
    void Present(bool changed);

    KeypadWindow& m_Window;
    HeldKeys m_HeldKeys;
};

}  // namespace varnel::program
