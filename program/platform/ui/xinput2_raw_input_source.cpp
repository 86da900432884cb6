#include "xinput2_raw_input_source.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QCursor>
#include <cstdlib>
#include <memory>

#include "evdev_key_table.h"

namespace varnel::program {

namespace {

// X button numbers; 4 to 7 are the wheel, 8 and 9 the side buttons.
constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kMiddleButton = 2;
constexpr uint32_t kRightButton = 3;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

XInput2RawInputSource::XInput2RawInputSource(QObject* parent) : RawInputSource(parent) {
    connect(&m_Readable, &QSocketNotifier::activated, this, [this] { ReadEvents(); });
}

XInput2RawInputSource::~XInput2RawInputSource() {
    Stop();
}

bool XInput2RawInputSource::Start() {
    if (m_pConnection) return true;
    m_pConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_pConnection) || !SelectRawEvents()) {
        Stop();
        return false;
    }
    m_Readable.setSocket(xcb_get_file_descriptor(m_pConnection));
    m_Readable.setEnabled(true);
    // Events that came in while the replies above were read wait in the connection's queue,
    // where the notifier does not see them.
    ReadEvents();
    return true;
}

bool XInput2RawInputSource::SelectRawEvents() {
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(m_pConnection, &xcb_input_id);
    if (!input || !input->present) return false;
    m_nInputOpcode = input->major_opcode;

    const Reply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        m_pConnection, xcb_input_xi_query_version(m_pConnection, 2, 2), nullptr));
    if (!version || version->major_version < 2 ||
        (version->major_version == 2 && version->minor_version < 2)) {
        return false;
    }

    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection = {{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                   XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                       XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                       XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_pConnection)).data->root;
    const Reply<xcb_generic_error_t> error(xcb_request_check(
        m_pConnection,
        xcb_input_xi_select_events_checked(m_pConnection, root, 1, &selection.head)));
    return !error;
}

void XInput2RawInputSource::ReadEvents() {
    while (m_pConnection) {
        const Reply<xcb_generic_event_t> event(xcb_poll_for_event(m_pConnection));
        if (!event) break;
        if ((event->response_type & ~0x80) != XCB_GE_GENERIC) continue;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
        if (generic->extension == m_nInputOpcode) Report(event.get(), generic->event_type);
    }
    // A connection the server closed stays readable: stop listening instead of spinning.
    if (m_pConnection && xcb_connection_has_error(m_pConnection)) Stop();
}

void XInput2RawInputSource::Report(const void* rawEvent, uint16_t eventType) {
    switch (eventType) {
        case XCB_INPUT_RAW_KEY_PRESS:
        case XCB_INPUT_RAW_KEY_RELEASE: {
            const auto* key = static_cast<const xcb_input_raw_key_press_event_t*>(rawEvent);
            if (key->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT) return;
            const auto codes = WindowsKeyOfXkbKeyCode(static_cast<int>(key->detail));
            if (!codes) return;
            emit keyEvent({codes->virtualKey, codes->scanCode, codes->extended,
                           eventType == XCB_INPUT_RAW_KEY_PRESS});
            return;
        }
        case XCB_INPUT_RAW_BUTTON_PRESS:
        case XCB_INPUT_RAW_BUTTON_RELEASE: {
            const auto* button = static_cast<const xcb_input_raw_button_press_event_t*>(rawEvent);
            MouseButton which;
            switch (button->detail) {
                case kLeftButton:
                    which = MouseButton::Left;
                    break;
                case kMiddleButton:
                    which = MouseButton::Middle;
                    break;
                case kRightButton:
                    which = MouseButton::Right;
                    break;
                default:
                    return;
            }
            // Raw events carry no position: the cursor's, in the coordinates of Qt's windows.
            emit buttonEvent({which, eventType == XCB_INPUT_RAW_BUTTON_PRESS, QCursor::pos()});
            return;
        }
        default:
            return;
    }
}

void XInput2RawInputSource::Stop() {
    m_Readable.setEnabled(false);
    if (m_pConnection) xcb_disconnect(m_pConnection);
    m_pConnection = nullptr;
}

}  // namespace varnel::program
