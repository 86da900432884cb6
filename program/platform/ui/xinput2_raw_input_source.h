// Raw input on an X11 desktop: XInput 2.2 raw key and button events, which the X server gives a
// client whichever window has the focus. The source keeps an X connection of its own beside Qt's,
// selects the raw events of all master devices on the root window (all devices would give each
// event twice: once from the keyboard or mouse, once from its master) and reads them when the
// connection has something to read. Raw motion is not selected: it would wake the program on
// every mouse move. Key repeats are not reported (a held key went down once).
#pragma once

#include <QSocketNotifier>
#include <cstdint>

#include "raw_input_source.h"

struct xcb_connection_t;

namespace varnel::program {

class XInput2RawInputSource final : public RawInputSource {
    Q_OBJECT

  public:
    explicit XInput2RawInputSource(QObject* parent = nullptr);
    ~XInput2RawInputSource() override;

    // False without an X server on $DISPLAY, or one without XInput 2.2.
    bool Start() override;
    bool SeesOtherWindows() const override { return true; }

  private:
    bool SelectRawEvents();
    void ReadEvents();
    void Report(const void* rawEvent, uint16_t eventType);
    void Stop();

    xcb_connection_t* m_pConnection = nullptr;
    uint8_t m_nInputOpcode = 0;  // XInput's major opcode: its events carry it
    QSocketNotifier m_Readable{QSocketNotifier::Read};
};

}  // namespace varnel::program
