// The status line under the keys, drawn over the picture's display panels: the program's version,
// the keypad's firmware version while the keypad is connected and its version known,
// "DISCONNECTED!" in red while it is not connected, and the read-out of the keys and mouse
// buttons being held, in a larger size. The read-out shares its panel with "DISCONNECTED!", so it
// shows only while the keypad is connected (it is for trying the keypad's keys).
//
// The widget covers the status line's places, is transparent to the mouse (the window's
// background under it stays the window's handle) and draws only the texts; the window passes it
// what to show. Assistive tools read its texts as its description (StatusDescription).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

#include "keypad_window_layout.h"
#include "user_language.h"
#include "window_texts.h"

namespace varnel::program {

struct StatusLineState {
    QString programVersion;  // "1.26"
    bool connected = false;
    QString firmwareVersion;     // empty while unknown
    QString heldKeys;            // the read-out (HeldKeys::Text)
    bool heldKeysShown = false;  // HeldKeys::IsShown
    QString message;             // what could not be read or written; empty for none
};

// One text of the status line, at its place on the window's picture.
struct StatusText {
    QString text;
    WindowRect place;
    Qt::Alignment alignment;
    QColor colour;
    int pixelSize;

    friend bool operator==(const StatusText&, const StatusText&) = default;
};

// What the status line shows in `state`, in drawing order.
std::vector<StatusText> StatusTexts(const StatusLineState& state);
// What assistive tools read for the status line: its texts in drawing order, the versions said
// with whose they are ("Program 1.26, firmware 1.03") in `language`.
QString StatusDescription(const StatusLineState& state, uint16_t language);

class StatusLine final : public QWidget {
    Q_OBJECT

  public:
    explicit StatusLine(QWidget* parent = nullptr, uint16_t language = kLangEnglishUS);

    // The places of its texts, together: where this widget sits on the window's picture.
    static WindowRect Place();

    void SetProgramVersion(const QString& version);
    void SetConnected(bool connected);
    void SetFirmwareVersion(const QString& version);  // empty: unknown
    void SetHeldKeys(const QString& text, bool shown);
    void SetMessage(const QString& message);

    const StatusLineState& State() const { return m_State; }
    std::vector<StatusText> Texts() const { return StatusTexts(m_State); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Changed();

    const uint16_t m_nLanguage;
    StatusLineState m_State;
};

}  // namespace varnel::program
