// The keys' tool tips: a key's HTML text (its QWidget::toolTip, from its face) in a small dark
// panel when the pointer rests on the key. Qt's own tool tips wait as long as the style says and
// stay as long as the text is long; the keys' wait 400 ms, stay 5 s, and follow in 100 ms when
// the pointer moves from a key whose tip shows onto the next one. A click on a key puts its tip
// away (the key's menu opens there).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>

class QLabel;
class QWidget;

namespace varnel::program {

struct ToolTipTiming {
    std::chrono::milliseconds initial{400};   // the pointer rests on a key this long
    std::chrono::milliseconds reshow{100};    // moving on from a key whose tip shows
    std::chrono::milliseconds display{5000};  // a tip goes after this long
};

class KeyToolTips final : public QObject {
    Q_OBJECT

  public:
    explicit KeyToolTips(ToolTipTiming timing = {}, QObject* parent = nullptr);
    ~KeyToolTips() override;

    // From now on the pointer resting on `widget` shows its toolTip() here, and Qt's own tip for
    // it no longer shows.
    void Watch(QWidget* widget);

    // Takes the tip away, and the one about to show.
    void Hide();

    bool IsShown() const;
    // The HTML of the tip that shows; empty when none does.
    QString ShownText() const;
    // The panel, while it exists (for a picture of it).
    QWidget* Panel() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Schedule(QWidget* widget, QPoint globalPosition);
    void ShowPending();

    ToolTipTiming m_Timing;
    QTimer m_ShowTimer;
    QTimer m_HideTimer;
    QPointer<QWidget> m_Pending;  // the key the pointer rests on
    QPoint m_PendingAt;
    QPointer<QWidget> m_Shown;          // the key whose tip shows
    QElapsedTimer m_SinceShownTipLeft;  // the pointer left a key whose tip showed
    std::unique_ptr<QLabel> m_Panel;
};

}  // namespace varnel::program
