#include "raw_input_source_factory.h"

#include <QGuiApplication>

#include "window_raw_input_source.h"
#if VARNEL_HAVE_XINPUT2
#include "xinput2_raw_input_source.h"
#endif

namespace varnel::program {

#if VARNEL_HAVE_XINPUT2
namespace {

bool IsWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace
#endif

std::unique_ptr<RawInputSource> StartRawInputSource() {
#if VARNEL_HAVE_XINPUT2
    if (QGuiApplication::platformName() == u"xcb" && !IsWaylandSession()) {
        auto global = std::make_unique<XInput2RawInputSource>();
        if (global->Start()) return global;
    }
#endif
    auto own = std::make_unique<WindowRawInputSource>();
    own->Start();
    return own;
}

}  // namespace varnel::program
