/*
 * Feeds the raw input source's key and mouse-button events into HeldKeys, and refreshes the
 * window's held-keys text whenever HeldKeys reports a change. When the keypad disconnects, the
 * held keys are cleared. If the source sees no other windows' input, the constructor puts a
 * localized notice on the status line once.
 */
#include "held_keys_readout.h"

#include "shell_texts.h"

namespace varnel::program {

HeldKeysReadout::HeldKeysReadout(KeypadWindow& window, CLumoApi& api, RawInputSource& source,
                                 KeypadConnection& connection, QObject* parent)
    : QObject(parent), m_Window(window), m_HeldKeys(api) {
    connect(&source, &RawInputSource::keyEvent, this,
            [this](const RawKeyEvent& key) { Present(m_HeldKeys.OnKey(key)); });
    connect(&source, &RawInputSource::buttonEvent, this, [this](const RawButtonEvent& button) {
        Present(m_HeldKeys.OnButton(button.button, button.down));
    });
    connect(&connection, &KeypadConnection::connectedChanged, this, [this](bool connected) {
        if (!connected) Present(m_HeldKeys.ForgetKeys());
    });
    if (!source.SeesOtherWindows()) {
        m_Window.SetStatusMessage(QString::fromStdU16String(
            ShellTexts().Text(kTextActiveWindowOnly, api.GetUiLanguage())));
    }
}

void HeldKeysReadout::Present(bool changed) {
    if (!changed) return;
    // While HeldKeys hides its read-out, an empty text clears the line.
    m_Window.SetHeldKeysText(m_HeldKeys.IsShown() ? QString::fromStdU16String(m_HeldKeys.Text())
                                                  : QString());
    m_Window.update();
}

}  // namespace varnel::program
