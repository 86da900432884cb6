/*
 * Assembles the keypad window's widgets for tests over a fixed-size window. The constructor
 * creates every key button, the step buttons, the picture buttons and the status line as children
 * of this widget. `paintEvent` draws only the background picture; the children draw over it.
 * `ShowMap` hands each key its face from a `KeyMapDisplay`.
 */
#include "composed_test_window.h"

#include <QPainter>

#include "picture_cache.h"
#include "picture_ids.h"
#include "window_buttons.h"

namespace varnel::program {

// Key buttons are made for indices 0 to kKeypadKeys-1 and each is watched by m_ToolTips. Buttons()
// lists the banner, minimise, macro and OK buttons first, then the profile buttons, in that order.
// Every widget gets this as its parent, so Qt deletes it with the window.
ComposedTestWindow::ComposedTestWindow(PictureCache& pictures) : m_Pictures(pictures) {
    setFixedSize(kWindowRect.width, kWindowRect.height);
    for (int key = 0; key < kKeypadKeys; ++key) {
        auto* button = new KeyButton(key, pictures, this);
        m_ToolTips.Watch(button);
        m_Keys[static_cast<size_t>(key)] = button;
    }
    m_Steps = new StepButtons(pictures, this);
    for (const WindowButton& button : {kBannerButton, kMinButton, kMacroButton, kOkButton}) {
        m_Buttons.push_back(new PictureButton(pictures, button, this));
    }
    for (const WindowButton& button : kProfileButtons) {
        m_Buttons.push_back(new PictureButton(pictures, button, this));
    }
    m_Status = new StatusLine(this);
}

void ComposedTestWindow::ShowMap(const KeyMapDisplay& display) {
    // display.faces is indexed by key, so it needs at least kKeypadKeys entries.
    for (int key = 0; key < kKeypadKeys; ++key) Key(key).SetFace(display.faces[key]);
}

void ComposedTestWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is fetched at the screen's device pixel ratio, so it stays sharp on scaled
    // displays.
    painter.drawPixmap(0, 0, m_Pictures.Pixmap(kPictureBackground, devicePixelRatioF()));
}

}  // namespace varnel::program
