// Numbered timers: the Qt timers the window uses, and the manual clock its tests use, which must
// fire as a real clock would.
#include "timer_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "manual_timers.h"
#include "qt_event_loop.h"

namespace varnel::program {
namespace {

using std::chrono::milliseconds;
using testing::ManualTimers;

// Each firing as (timer, time of the manual clock).
using Firings = std::vector<std::pair<int, long>>;

// m_Fired keeps each firing in order together with the manual clock at that moment.
class ManualTimersTest : public ::testing::Test {
  protected:
    // A callback noting that `id` fired, then doing `then`.
    std::function<void()> Note(int id, std::function<void()> then = {}) {
        return [this, id, then] {
            // Now() is read inside the callback, so it gives the firing's due time, not the end of
            // the Advance. For example, 100 fires at 1000, not at 5500.
            m_Fired.emplace_back(id, static_cast<long>(m_Timers.Now().count()));
            if (then) then();
        };
    }

    ManualTimers m_Timers;
    Firings m_Fired;
};

// Periods of 5000, 1000 and 2500 over an advance of 5500 give five firings of 100, two of 103 and
// one of 104. The clock then stays at the end of the advance.
TEST_F(ManualTimersTest, RunningTimersFireEveryPeriodInTimeOrder) {
    m_Timers.Start(104, milliseconds(5000), Note(104));
    m_Timers.Start(100, milliseconds(1000), Note(100));
    m_Timers.Start(103, milliseconds(2500), Note(103));
    m_Timers.Advance(milliseconds(5500));
    EXPECT_EQ(m_Fired, (Firings{{100, 1000},
                                {100, 2000},
                                {103, 2500},
                                {100, 3000},
                                {100, 4000},
                                {104, 5000},  // started before 100 and 103: first of the three
                                {100, 5000},
                                {103, 5000}}));
    EXPECT_EQ(m_Timers.Now(), milliseconds(5500));
}

// 104 fires at 5000 and starts 103, which falls due at 6000. 103 starts 100, due at 7000, so at
// 6999 that timer runs but has not fired. New timers count from the firing moment, not from the
// start of the Advance.
TEST_F(ManualTimersTest, StepsThatStopThemselvesAndStartTheNextRunWithinOneAdvance) {
    // The connection sequence: each step stops its timer and starts the next one.
    const auto lastStep = Note(100);
    // Captures lastStep and the fixture by reference; both outlive every Advance of this test.
    const auto secondStep = Note(103, [&] {
        m_Timers.Stop(103);
        m_Timers.Start(100, milliseconds(1000), lastStep);
    });
    m_Timers.Start(104, milliseconds(5000), Note(104, [&] {
                       m_Timers.Stop(104);
                       m_Timers.Start(103, milliseconds(1000), secondStep);
                   }));
    m_Timers.Advance(milliseconds(6999));
    EXPECT_EQ(m_Fired, (Firings{{104, 5000}, {103, 6000}}));
    EXPECT_FALSE(m_Timers.IsRunning(104));
    EXPECT_TRUE(m_Timers.IsRunning(100));
    m_Timers.Advance(milliseconds(1));
    EXPECT_EQ(m_Fired.back(), (std::pair<int, long>{100, 7000}));
}

// The second Start at 600 moves the due time to 1600, so after 600 + 999 = 1599 nothing has fired,
// and one more millisecond fires it.
TEST_F(ManualTimersTest, StartingARunningTimerAgainCountsItsPeriodFromThen) {
    m_Timers.Start(101, milliseconds(1000), Note(101));
    m_Timers.Advance(milliseconds(600));
    m_Timers.Start(101, milliseconds(1000), Note(101));
    m_Timers.Advance(milliseconds(999));
    EXPECT_TRUE(m_Fired.empty());
    m_Timers.Advance(milliseconds(1));
    EXPECT_EQ(m_Fired, (Firings{{101, 1600}}));
}

// Both timers are due at 1000. 102 was started first, fires first and stops 105, so 105 never
// fires, while 102 goes on at 2000 and 3000.
TEST_F(ManualTimersTest, ATimerStoppedByAnEarlierCallbackOfTheSameMomentDoesNotFire) {
    m_Timers.Start(102, milliseconds(1000), Note(102, [this] { m_Timers.Stop(105); }));
    m_Timers.Start(105, milliseconds(1000), Note(105));
    m_Timers.Advance(milliseconds(3000));
    EXPECT_EQ(m_Fired, (Firings{{102, 1000}, {102, 2000}, {102, 3000}}));
}

// The first callback replaces its timer's callback and period while it runs. The new one falls due
// 500 later, at 1500, and stops the timer, so nothing else fires up to 5000.
TEST_F(ManualTimersTest, ACallbackRestartingItsOwnTimerWithAnotherCallbackIsSafe) {
    m_Timers.Start(100, milliseconds(1000), Note(100, [this] {
                       // -100: the second callback
                       m_Timers.Start(100, milliseconds(500),
                                      Note(-100, [this] { m_Timers.Stop(100); }));
                   }));
    m_Timers.Advance(milliseconds(5000));
    EXPECT_EQ(m_Fired, (Firings{{100, 1000}, {-100, 1500}}));
    EXPECT_FALSE(m_Timers.IsRunning(100));
}

// m_Application is declared first, so it is built before the timer source and destroyed after it.
class QtTimerSourceTest : public ::testing::Test {
  protected:
    testing::ScopedCoreApplication m_Application;
    QtTimerSource m_Timers;
    std::vector<int> m_Fired;
};

// Started in the order 102, 100, 101 with periods of 60, 5 and 30 ms. Each stops itself on its
// first firing, so the order of firing follows the periods.
TEST_F(QtTimerSourceTest, TimersFireInTheOrderOfTheirPeriodsAndStopWhenTold) {
    for (const auto& [id, period] : {std::pair{102, 60}, {100, 5}, {101, 30}}) {
        // The init-capture copies the structured binding, which a lambda cannot capture by name in
        // C++17.
        m_Timers.Start(id, milliseconds(period), [this, id = id] {
            m_Fired.push_back(id);
            m_Timers.Stop(id);
        });
        EXPECT_TRUE(m_Timers.IsRunning(id));
    }
    // ASSERT keeps the order check from running after a timeout.
    ASSERT_TRUE(testing::RunEventsUntil([this] { return m_Fired.size() == 3; }));
    EXPECT_EQ(m_Fired, (std::vector<int>{100, 101, 102}));
    for (int id : {100, 101, 102}) EXPECT_FALSE(m_Timers.IsRunning(id));
    EXPECT_FALSE(m_Timers.IsRunning(103)) << "never started";
}

TEST_F(QtTimerSourceTest, ARunningTimerFiresAgainUntilStopped) {
    m_Timers.Start(104, milliseconds(2), [this] {
        m_Fired.push_back(104);
        if (m_Fired.size() == 3) m_Timers.Stop(104);
    });
    // The timer stops itself on its third 2 ms firing. The next 20 ms of events show that no
    // fourth firing comes.
    ASSERT_TRUE(testing::RunEventsUntil([this] { return !m_Timers.IsRunning(104); }));
    testing::RunEventsFor(milliseconds(20));
    EXPECT_EQ(m_Fired.size(), 3u);
}

TEST_F(QtTimerSourceTest, ACallbackRestartingItsOwnTimerWithAnotherCallbackIsSafe) {
    m_Timers.Start(103, milliseconds(5), [this] {
        m_Fired.push_back(1);
        // Starting the same id from inside its own callback swaps in the second callback, which
        // fires once and stops the timer.
        m_Timers.Start(103, milliseconds(5), [this] {
            m_Fired.push_back(2);
            m_Timers.Stop(103);
        });
    });
    ASSERT_TRUE(testing::RunEventsUntil([this] { return m_Fired.size() == 2; }));
    EXPECT_EQ(m_Fired, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace varnel::program
