// STEP1 to STEP8: one pressed at most, the owner's choice emitted, the keypad's step shown.
#include "step_buttons.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "picture_button.h"
#include "widget_test.h"

namespace varnel::program {
namespace {

// Holds a step group built over the pictures from WidgetTest, and a spy on its stepChosen signal.
// m_Pictures belongs to the base class, so it exists before m_Steps is built from it. The spy is
// declared after the group, so it connects to a group that already exists.
class StepButtonsTest : public WidgetTest {
  protected:
    // Collects the steps whose buttons are checked, in ascending order. An empty result means none
    // is pressed, and more than one entry would mean the one-pressed rule is broken.
    std::vector<int> Pressed() const {
        std::vector<int> pressed;
        for (int step = 0; step < StepButtons::kSteps; ++step) {
            if (m_Steps.Button(step)->isChecked()) pressed.push_back(step);
        }
        return pressed;
    }
    // Sends a real left click through QTest, so the button's own click handling runs, rather than
    // the test setting its checked state directly.
    void Click(int step) { QTest::mouseClick(m_Steps.Button(step), Qt::LeftButton); }

    StepButtons m_Steps{m_Pictures};
    QSignalSpy m_Chosen{&m_Steps, &StepButtons::stepChosen};
};

// Each click emits the clicked step, including a click on the step already pressed, so stepChosen
// reports every choice the owner makes and not only changes.
TEST_F(StepButtonsTest, AClickShowsThatStepAloneAndEmitsIt) {
    EXPECT_EQ(Pressed(), std::vector<int>{});
    Click(4);
    EXPECT_EQ(Pressed(), std::vector<int>{4});
    Click(1);
    EXPECT_EQ(Pressed(), std::vector<int>{1});
    Click(1);  // chosen again: sent again, still pressed
    EXPECT_EQ(Pressed(), std::vector<int>{1});
    // Three clicks give exactly three signals; the repeated click on step 1 is the third.
    ASSERT_EQ(m_Chosen.size(), 3);
    EXPECT_EQ(m_Chosen[0][0].toInt(), 4);
    EXPECT_EQ(m_Chosen[1][0].toInt(), 1);
    EXPECT_EQ(m_Chosen[2][0].toInt(), 1);
}

TEST_F(StepButtonsTest, ShowsTheKeypadsStepWithoutEmitting) {
    const struct {
        int shown;
        std::vector<int> pressed;
    } cases[] = {{3, {3}}, {7, {7}}, {-1, {}}, {0, {0}}, {8, {}}};
    for (const auto& c : cases) {
        m_Steps.ShowStep(c.shown);
        EXPECT_EQ(Pressed(), c.pressed) << c.shown;
        // ShownStep gives the pressed step, or -1 when none is pressed.
        EXPECT_EQ(m_Steps.ShownStep(), c.pressed.empty() ? -1 : c.pressed.front()) << c.shown;
    }
    // A step shown from the keypad's report must never be sent back as the owner's choice.
    EXPECT_EQ(m_Chosen.size(), 0);
}

TEST_F(StepButtonsTest, DrawTheirOnPictureWhenPressedAndAreNamedForAssistiveTools) {
    m_Steps.ShowStep(2);
    for (int step = 0; step < StepButtons::kSteps; ++step) {
        PictureButton* button = m_Steps.Button(step);
        // Each button draws exactly its own picture at 54 by 44 pixels, in the pressed variant for
        // step 2 only. The empty `{}` places the picture at the top-left corner.
        EXPECT_EQ(Drawn(*button), Composed(QSize(54, 44), {{StepPicture(step, step == 2), {}}}))
            << step;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        // Names count from 1, so step 0 is called "Step 1".
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Step %1").arg(step + 1));
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton) << step;
        EXPECT_EQ(accessible->state().checked, step == 2) << step;
        // A button's geometry is relative to the group, so adding the group's position gives its
        // place in the window, which is compared with kStepRects.
        EXPECT_EQ(button->geometry().translated(m_Steps.pos()),
                  QRect(kStepRects[step].x, kStepRects[step].y, 54, 44));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&m_Steps)->text(QAccessible::Name),
              QStringLiteral("Steps"));
}

TEST_F(StepButtonsTest, TabStopsAtThePressedStepAlone) {
    const auto stops = [this] {
        std::vector<int> stops;
        for (int step = 0; step < StepButtons::kSteps; ++step) {
            if (m_Steps.Button(step)->focusPolicy() & Qt::TabFocus) stops.push_back(step);
        }
        return stops;
    };
    // With none pressed, the first button keeps the tab stop, so Tab can still reach the group;
    // ShowStep(-1) brings that back.
    EXPECT_EQ(stops(), std::vector<int>{0}) << "none pressed: the first";
    m_Steps.ShowStep(5);
    EXPECT_EQ(stops(), std::vector<int>{5});
    Click(2);
    EXPECT_EQ(stops(), std::vector<int>{2});
    m_Steps.ShowStep(-1);
    EXPECT_EQ(stops(), std::vector<int>{0});
}

TEST_F(StepButtonsTest, ArrowsMoveBetweenTheStepsAsTheyLieAndChooseThem) {
    m_Steps.ShowStep(1);
    m_Steps.show();
    m_Steps.activateWindow();
    // Keyboard focus and key events need the window to be active, so the test waits until it is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Steps));
    m_Steps.Button(1)->setFocus(Qt::TabFocusReason);
    // Two rows of four: STEP1 to STEP4 above STEP5 to STEP8.
    const struct {
        Qt::Key key;
        int reached;
    } moves[] = {{Qt::Key_Right, 2}, {Qt::Key_Down, 6}, {Qt::Key_Left, 5},
                 {Qt::Key_Up, 1},    {Qt::Key_Up, 1},   {Qt::Key_Left, 0}};
    // Collects the emissions expected from the moves: Right 1→2, Down 2→6, Left 6→5, Up 5→1, Up
    // again stays on 1 and adds nothing, Left 1→0.
    std::vector<int> chosen;
    for (const auto& move : moves) {
        // Keys go to whichever button holds the focus now, so each move starts where the previous
        // one ended.
        QTest::keyClick(QApplication::focusWidget(), move.key);
        EXPECT_EQ(QApplication::focusWidget(), m_Steps.Button(move.reached)) << move.reached;
        EXPECT_EQ(Pressed(), std::vector<int>{move.reached});
        if (chosen.empty() || chosen.back() != move.reached) chosen.push_back(move.reached);
    }
    std::vector<int> emitted;
    for (const QList<QVariant>& signal : m_Chosen) emitted.push_back(signal[0].toInt());
    EXPECT_EQ(emitted, chosen) << "a move against the edge chooses nothing";
}

}  // namespace
}  // namespace varnel::program
