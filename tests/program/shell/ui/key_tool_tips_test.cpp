// The keys' tool tips: when they show and go, and that Qt's own tip stays away.
#include "key_tool_tips.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest/QTest>

#include "widget_test.h"

namespace varnel::program {
namespace {

using namespace std::chrono_literals;

// Two bare widgets serve as keys, each shown at 97 by 97 so that the point (5, 5) used by the
// events lies inside; their tool tips differ, so ShownText tells which key a tip belongs to.
class KeyToolTipsTest : public WidgetTest {
  protected:
    void SetUp() override {
        for (QWidget* key : {&m_First, &m_Second}) {
            key->resize(97, 97);
            key->show();
        }
        m_First.setToolTip("<h2>Replaced Key</h2>Mute");
        m_Second.setToolTip("<h2>Key</h2>F2");
    }

    // The enter event's local point is (5, 5), and its scene and global points are that point
    // mapped to the screen; sendEvent delivers it at once, without an event loop turn.
    static void Enter(QWidget& key) {
        QEnterEvent enter(QPointF(5, 5), key.mapToGlobal(QPointF(5, 5)),
                          key.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&key, &enter);
    }
    static void Leave(QWidget& key) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&key, &leave);
    }
    static bool ShownWithin(const KeyToolTips& tips, std::chrono::milliseconds time) {
        return QTest::qWaitFor([&] { return tips.IsShown(); }, static_cast<int>(time.count()));
    }

    QWidget m_First;
    QWidget m_Second;
};

TEST_F(KeyToolTipsTest, ShowsAKeysTextAfterThePointerRestedOnIt400Milliseconds) {
    KeyToolTips tips;
    tips.Watch(&m_First);
    Enter(m_First);
    // 300 ms is below the 400 ms the test name gives, so the tip must still be hidden; the 2 s
    // that follow only leave room for a slow machine.
    QTest::qWait(300);
    EXPECT_FALSE(tips.IsShown());
    ASSERT_TRUE(ShownWithin(tips, 2s));
    EXPECT_EQ(tips.ShownText(), m_First.toolTip());

    // A ToolTip help event is what opens QToolTip, so sending one to the watched key checks that
    // the tips keep Qt's own tip from showing.
    QHelpEvent qtsOwn(QEvent::ToolTip, QPoint(5, 5), m_First.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&m_First, &qtsOwn);
    EXPECT_FALSE(QToolTip::isVisible()) << "Qt's own tip does not show as well";
}

TEST_F(KeyToolTipsTest, GoesAfterItsDisplayTimeWhenThePointerLeavesOrClicks) {
    KeyToolTips tips({.initial = 1ms, .reshow = 1ms, .display = 50ms});
    tips.Watch(&m_First);
    Enter(m_First);
    ASSERT_TRUE(ShownWithin(tips, 2s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tips.IsShown(); }, 2000)) << "display time";

    Enter(m_First);
    ASSERT_TRUE(ShownWithin(tips, 2s));
    Leave(m_First);
    EXPECT_FALSE(tips.IsShown()) << "pointer left";

    Enter(m_First);
    // Enter starts the 1 ms initial timer, but it cannot fire before the press because no events
    // run in between; the 20 ms wait would let it fire if the press had not ended it.
    QTest::mousePress(&m_First, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(20);
    EXPECT_FALSE(tips.IsShown()) << "a click before the tip showed";
}

TEST_F(KeyToolTipsTest, FollowsQuicklyFromAKeyWhoseTipShowsOntoTheNext) {
    // With a 1500 ms initial delay and a 1 ms reshow delay, a tip on the second key within 500 ms
    // can only come from the quick follow-on.
    KeyToolTips tips({.initial = 1500ms, .reshow = 1ms, .display = 5000ms});
    tips.Watch(&m_First);
    tips.Watch(&m_Second);
    Enter(m_First);
    ASSERT_TRUE(ShownWithin(tips, 3s));
    Leave(m_First);
    Enter(m_Second);
    EXPECT_TRUE(ShownWithin(tips, 500ms));
    EXPECT_EQ(tips.ShownText(), m_Second.toolTip());

    m_Second.setToolTip("<h2>Key</h2>F3");  // the key's face changed under the tip
    EXPECT_EQ(tips.ShownText(), m_Second.toolTip());
    m_Second.setToolTip(QString());
    EXPECT_FALSE(tips.IsShown());
}

TEST_F(KeyToolTipsTest, AKeyWithoutTextShowsNoTip) {
    KeyToolTips tips({.initial = 1ms, .reshow = 1ms, .display = 5000ms});
    m_First.setToolTip(QString());
    tips.Watch(&m_First);
    Enter(m_First);
    QTest::qWait(50);
    EXPECT_FALSE(tips.IsShown());
}

}  // namespace
}  // namespace varnel::program
