// Tests of code that lives on a Qt event loop (timers, socket notifiers, queued signals): a
// QCoreApplication for the length of a test, and waits that run its loop.
#pragma once

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <chrono>

namespace varnel::testing {

class ScopedCoreApplication {
  public:
    ScopedCoreApplication() = default;
    ScopedCoreApplication(const ScopedCoreApplication&) = delete;
    ScopedCoreApplication& operator=(const ScopedCoreApplication&) = delete;

  private:
    int m_nArgc = 1;
    char m_szName[6] = "tests";
    char* m_Argv[2] = {m_szName, nullptr};
    QCoreApplication m_Application{m_nArgc, m_Argv};
};

// Runs the event loop until `done` holds, at most `timeout`; returns whether it holds.
template <typename Condition>
bool RunEventsUntil(Condition done,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
}

// Runs the event loop for `duration`.
inline void RunEventsFor(std::chrono::milliseconds duration) {
    QTest::qWait(static_cast<int>(duration.count()));
}

}  // namespace varnel::testing
