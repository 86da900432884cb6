#include "key_tool_tips.h"

#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace varnel::program {

namespace {

// The tips' texts are white on a dark ground, under a blue rule.
constexpr char kPanelStyle[] =
    "QLabel { background-color: #22262b; color: #f2f4f6; border: 1px solid #0595dd;"
    " border-radius: 4px; padding: 4px 10px; }";

// The keys' texts set their headings apart with empty lines (<br>), which Qt's rich text draws a
// whole line high on each side of the rule: the panel shows the heading, the rule and the function
// without them, in these margins, and the rule blue as the texts ask for.
QString PanelText(QString toolTip) {
    static const QString style = QStringLiteral(
        "<style>h2, h3 { margin-top: 0px; margin-bottom: 0px; }"
        " hr { background-color: #0595dd; margin-top: 4px; margin-bottom: 4px; }</style>");
    return style + toolTip.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
}

// Where the tip goes: under the pointer, kept on the pointer's screen.
QPoint PanelPlace(const QWidget& key, QPoint pointer, QSize panel) {
    QPoint place = pointer + QPoint(4, 20);
    if (const QScreen* screen = key.screen()) {
        const QRect available = screen->availableGeometry();
        if (place.x() + panel.width() > available.right()) {
            place.setX(available.right() - panel.width());
        }
        if (place.y() + panel.height() > available.bottom()) {
            place.setY(pointer.y() - panel.height() - 4);
        }
        place.setX(std::max(place.x(), available.left()));
        place.setY(std::max(place.y(), available.top()));
    }
    return place;
}

}  // namespace

KeyToolTips::KeyToolTips(ToolTipTiming timing, QObject* parent)
    : QObject(parent), m_Timing(timing) {
    m_ShowTimer.setSingleShot(true);
    m_HideTimer.setSingleShot(true);
    connect(&m_ShowTimer, &QTimer::timeout, this, &KeyToolTips::ShowPending);
    connect(&m_HideTimer, &QTimer::timeout, this, &KeyToolTips::Hide);
}

KeyToolTips::~KeyToolTips() = default;

void KeyToolTips::Watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool KeyToolTips::IsShown() const {
    return m_Panel && m_Panel->isVisible();
}

QString KeyToolTips::ShownText() const {
    return IsShown() && m_Shown ? m_Shown->toolTip() : QString();
}

QWidget* KeyToolTips::Panel() const {
    return m_Panel.get();
}

void KeyToolTips::Hide() {
    m_ShowTimer.stop();
    m_HideTimer.stop();
    m_Pending = nullptr;
    m_Shown = nullptr;
    if (m_Panel) m_Panel->hide();
}

void KeyToolTips::Schedule(QWidget* widget, QPoint globalPosition) {
    const bool movingOn =
        m_SinceShownTipLeft.isValid() && m_SinceShownTipLeft.elapsed() < m_Timing.initial.count();
    m_SinceShownTipLeft.invalidate();
    m_Pending = widget;
    m_PendingAt = globalPosition;
    m_ShowTimer.start(movingOn ? m_Timing.reshow : m_Timing.initial);
}

void KeyToolTips::ShowPending() {
    QWidget* key = m_Pending;
    m_Pending = nullptr;
    if (!key || !key->isVisible() || key->toolTip().isEmpty()) return;
    if (!m_Panel) {
        m_Panel = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        m_Panel->setTextFormat(Qt::RichText);
        m_Panel->setStyleSheet(QString::fromLatin1(kPanelStyle));
    }
    m_Panel->setText(PanelText(key->toolTip()));
    m_Panel->adjustSize();
    m_Panel->move(PanelPlace(*key, m_PendingAt, m_Panel->size()));
    m_Panel->show();
    m_Shown = key;
    m_HideTimer.start(m_Timing.display);
}

bool KeyToolTips::eventFilter(QObject* watched, QEvent* event) {
    QWidget* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
        case QEvent::ToolTip:
            return true;  // the keys' tips are shown here, with their own timing
        case QEvent::Enter:
            Schedule(widget, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
            if (m_Shown == widget) m_SinceShownTipLeft.start();
            if (m_Shown == widget || m_Pending == widget) Hide();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Hide:
            if (m_Shown == widget || m_Pending == widget) Hide();
            break;
        case QEvent::ToolTipChange:  // the key's face changed while its tip shows
            if (m_Shown == widget) {
                if (widget->toolTip().isEmpty()) {
                    Hide();
                } else {
                    m_Panel->setText(PanelText(widget->toolTip()));
                    m_Panel->adjustSize();
                }
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace varnel::program
