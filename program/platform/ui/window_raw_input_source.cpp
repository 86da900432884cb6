#include "window_raw_input_source.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "qt_key_table.h"

namespace varnel::program {

namespace {

// Platforms whose key events carry the xkb key code as their native scan code.
bool GivesXkbKeyCodes(const QString& platform) {
    return platform == u"xcb" || platform.startsWith(u"wayland");
}

// Keeps in `down` what is down after `item` went down or up. False for a release of something that
// is not down: it went down before the program had the focus, or its release was reported
// already when the program lost it.
template <typename T>
bool Track(std::vector<T>& down, const T& item, bool isDown) {
    const auto held = std::ranges::find(down, item);
    if (isDown) {
        if (held == down.end()) down.push_back(item);
        return true;
    }
    if (held == down.end()) return false;
    down.erase(held);
    return true;
}

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        case Qt::RightButton:
            return MouseButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

WindowRawInputSource::WindowRawInputSource(QObject* parent) : RawInputSource(parent) {}

WindowRawInputSource::~WindowRawInputSource() {
    if (m_bStarted && qGuiApp) qGuiApp->removeEventFilter(this);
}

bool WindowRawInputSource::Start() {
    if (m_bStarted) return true;
    if (!qGuiApp) return false;
    m_bNativeKeyCodes = GivesXkbKeyCodes(QGuiApplication::platformName());
    qGuiApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) ReleaseEverything();
            });
    m_bStarted = true;
    return true;
}

bool WindowRawInputSource::eventFilter(QObject* watched, QEvent* event) {
    // A key or mouse event reaches its window first, then the widgets in it: take it there once.
    if (!watched->isWindowType()) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto& qtEvent = static_cast<const QKeyEvent&>(*event);
            // Qt repeats a held key as releases and presses of its own.
            if (qtEvent.isAutoRepeat()) break;
            const auto key = KeyOf(qtEvent);
            if (!key) break;
            const bool down = event->type() == QEvent::KeyPress;
            if (!Track(m_KeysDown, *key, down)) break;
            emit keyEvent({key->virtualKey, key->scanCode, key->extended, down});
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto& mouseEvent = static_cast<const QMouseEvent&>(*event);
            const auto button = ButtonOf(mouseEvent.button());
            if (!button) break;
            const bool down = event->type() == QEvent::MouseButtonPress;
            if (!Track(m_ButtonsDown, *button, down)) break;
            emit buttonEvent({*button, down, mouseEvent.globalPosition().toPoint()});
            break;
        }
        default:
            break;
    }
    return false;
}

std::optional<WindowsKeyCode> WindowRawInputSource::KeyOf(const QKeyEvent& event) const {
    if (m_bNativeKeyCodes && event.nativeScanCode() != 0) {
        return WindowsKeyOfXkbKeyCode(static_cast<int>(event.nativeScanCode()));
    }
    return WindowsKeyOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

void WindowRawInputSource::ReleaseEverything() {
    const std::vector<WindowsKeyCode> keys = std::exchange(m_KeysDown, {});
    for (const WindowsKeyCode& key : keys) {
        emit keyEvent({key.virtualKey, key.scanCode, key.extended, false});
    }
    const std::vector<MouseButton> buttons = std::exchange(m_ButtonsDown, {});
    for (const MouseButton button : buttons) emit buttonEvent({button, false, QCursor::pos()});
}

}  // namespace varnel::program
