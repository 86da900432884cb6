// The longest time the window's thread went without running its event loop, measured by a
// precise timer that asks to run every millisecond: a gap between two of its runs beyond that
// millisecond is time in which the window could not have repainted or answered a click.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace varnel::bench {

class EventLoopStall final : public QObject {
  public:
    EventLoopStall() {
        m_Beat.setTimerType(Qt::PreciseTimer);
        m_Beat.setInterval(1);
        connect(&m_Beat, &QTimer::timeout, this, [this] {
            const qint64 now = m_Clock.nsecsElapsed();
            m_LongestGapNs = std::max(m_LongestGapNs, now - m_LastNs);
            m_LastNs = now;
        });
    }

    // Starts measuring afresh.
    void Start() {
        m_LongestGapNs = 0;
        m_Clock.start();
        m_LastNs = 0;
        m_Beat.start();
    }
    // The longest gap since Start beyond the timer's own millisecond.
    double LongestStallMs() const { return std::max<qint64>(0, m_LongestGapNs - 1'000'000) / 1e6; }

  private:
    QTimer m_Beat;
    QElapsedTimer m_Clock;
    qint64 m_LastNs = 0;
    qint64 m_LongestGapNs = 0;
};

}  // namespace varnel::bench
