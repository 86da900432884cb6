#include "status_line.h"

#include <QPainter>
#include <QStringList>

#include "window_drawing.h"

namespace varnel::program {

namespace {

// The keypad's own program drew its status texts at sizes 18 and 32; these pixel sizes fill the
// picture's panels the same way (the versions' panels are 28 pixels high, the read-out's 42).
constexpr int kStatusPixelSize = 18;
constexpr int kReadOutPixelSize = 28;
constexpr int kSmallestPixelSize = 14;
constexpr int kTextPadding = 4;
const QColor kMessageColour(0xA0, 0x10, 0x10);

}  // namespace

std::vector<StatusText> StatusTexts(const StatusLineState& state) {
    std::vector<StatusText> texts;
    texts.push_back(
        {state.programVersion, kProgramVersionRect, Qt::AlignCenter, Qt::black, kStatusPixelSize});
    if (state.connected && !state.firmwareVersion.isEmpty()) {
        texts.push_back({state.firmwareVersion, kFirmwareVersionRect, Qt::AlignCenter, Qt::black,
                         kStatusPixelSize});
    }
    if (!state.connected) {
        texts.push_back({QStringLiteral("DISCONNECTED!"), kDisconnectedRect,
                         Qt::AlignLeft | Qt::AlignVCenter, Qt::red, kStatusPixelSize});
    }
    const bool readOut = state.connected && state.heldKeysShown && !state.heldKeys.isEmpty();
    if (readOut) {
        texts.push_back(
            {state.heldKeys, kHeldKeysRect, Qt::AlignCenter, Qt::black, kReadOutPixelSize});
    } else if (!state.message.isEmpty()) {
        texts.push_back({state.message, state.connected ? kHeldKeysRect : kStatusMessageRect,
                         Qt::AlignLeft | Qt::AlignVCenter, kMessageColour, kSmallestPixelSize});
    }
    return texts;
}

QString StatusDescription(const StatusLineState& state, uint16_t language) {
    QStringList said;
    for (const StatusText& text : StatusTexts(state)) {
        // Drawn on their panels, the two versions need no words; read out, they do.
        if (text.place == kProgramVersionRect) {
            said << WindowText(kTextProgramVersion, language, text.text);
        } else if (text.place == kFirmwareVersionRect) {
            said << WindowText(kTextFirmwareVersion, language, text.text);
        } else {
            said << text.text;
        }
    }
    return said.join(QStringLiteral(", "));
}

WindowRect StatusLine::Place() {
    QRect place;
    for (const WindowRect& text :
         {kProgramVersionRect, kFirmwareVersionRect, kDisconnectedRect, kHeldKeysRect}) {
        place |= ToQRect(text);
    }
    return {place.x(), place.y(), place.width(), place.height()};
}

StatusLine::StatusLine(QWidget* parent, uint16_t language)
    : QWidget(parent), m_nLanguage(language) {
    setGeometry(ToQRect(Place()));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(WindowText(kTextStatus, language));
    Changed();
}

void StatusLine::SetProgramVersion(const QString& version) {
    m_State.programVersion = version;
    Changed();
}

void StatusLine::SetConnected(bool connected) {
    m_State.connected = connected;
    Changed();
}

void StatusLine::SetFirmwareVersion(const QString& version) {
    m_State.firmwareVersion = version;
    Changed();
}

void StatusLine::SetHeldKeys(const QString& text, bool shown) {
    m_State.heldKeys = text;
    m_State.heldKeysShown = shown;
    Changed();
}

void StatusLine::SetMessage(const QString& message) {
    m_State.message = message;
    Changed();
}

void StatusLine::Changed() {
    setAccessibleDescription(StatusDescription(m_State, m_nLanguage));
    update();
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(-Place().x, -Place().y);  // the texts' places are on the window's picture
    for (const StatusText& text : Texts()) {
        // Six held keys and three buttons make a long read-out: smaller, then cut short, so that
        // it stays clear of its place's ends (centred, it keeps kTextPadding from each).
        const int width = text.place.width - 2 * kTextPadding;
        QFont font = WindowFont(text.pixelSize);
        while (font.pixelSize() > kSmallestPixelSize &&
               QFontMetrics(font).horizontalAdvance(text.text) > width) {
            font.setPixelSize(font.pixelSize() - 1);
        }
        painter.setFont(font);
        painter.setPen(text.colour);
        painter.drawText(ToQRect(text.place), static_cast<int>(text.alignment),
                         QFontMetrics(font).elidedText(text.text, Qt::ElideRight, width));
    }
}

}  // namespace varnel::program
