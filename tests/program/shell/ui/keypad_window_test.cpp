// The keypad window as a window: frameless, fixed, kept on top; closing it only asks the program
// to end; MIN minimises; the background's menu; and what it tells the tray.
#include "keypad_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "offscreen_application.h"
#include "qt_event_loop.h"

namespace varnel::testing {
namespace {

using program::KeypadWindow;

// Each test builds a new application and window. The application is declared first, so it is built
// before the window and destroyed after it.
class KeypadWindowTest : public ::testing::Test {
  protected:
    OffscreenApplication m_Application;
    KeypadWindow m_Window;
};

TEST_F(KeypadWindowTest, IsAFramelessFixedPictureKeptOnTop) {
    EXPECT_EQ(m_Window.windowTitle(), QStringLiteral("VARNELKEYPAD"));
    // The window is the background picture's size, 760 by 900. Equal minimum and maximum sizes
    // mean it cannot be resized.
    EXPECT_EQ(m_Window.size(), QSize(760, 900));
    EXPECT_EQ(m_Window.minimumSize(), m_Window.maximumSize());
    EXPECT_TRUE(m_Window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(m_Window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(m_Window.windowIcon().isNull());
}

TEST_F(KeypadWindowTest, AssistiveToolsMeetAWindowNamedAfterTheProgram) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&m_Window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("VARNELKEYPAD"));
    // Still the window's own interface: its keys and buttons are its children.
    EXPECT_EQ(accessible->object(), &m_Window);
    // The tab test below lists 21 keys, so a count above 21 shows that the window's other controls
    // are also its accessible children.
    EXPECT_GT(accessible->childCount(), 21);
}

TEST_F(KeypadWindowTest, ClosingAsksTheProgramToEndAndLeavesTheWindow) {
    int exitRequests = 0;
    QObject::connect(&m_Window, &KeypadWindow::exitRequested, [&] { ++exitRequests; });
    m_Window.show();
    // close() returns false because the close is refused. The window stays shown and emits
    // exitRequested once, which leaves ending the program to whoever listens.
    EXPECT_FALSE(m_Window.close());
    EXPECT_EQ(exitRequests, 1);
    EXPECT_TRUE(m_Window.isVisible());
}

TEST_F(KeypadWindowTest, MinMinimisesAndShowBringsItBack) {
    m_Window.show();
    QPushButton* min = nullptr;
    // The Minimise button is found by its accessible name, the same name the tab order test
    // expects. If several buttons matched, the last one found would be used.
    for (QPushButton* button : m_Window.findChildren<QPushButton*>()) {
        if (button->accessibleName() == QStringLiteral("Minimise")) min = button;
    }
    ASSERT_NE(min, nullptr);
    min->click();
    EXPECT_TRUE(m_Window.isMinimized());
    // BringBack must both restore the window from minimised and leave it visible.
    m_Window.BringBack();
    EXPECT_FALSE(m_Window.isMinimized());
    EXPECT_TRUE(m_Window.isVisible());
}

TEST_F(KeypadWindowTest, TheBackgroundsMenuOffersAboutAndExit) {
    int aboutRequests = 0;
    QObject::connect(&m_Window, &KeypadWindow::aboutRequested, [&] { ++aboutRequests; });
    m_Window.show();
    QStringList offered;
    // The popup menu runs its own event loop inside sendEvent, so the menu is read from a
    // zero-delay timer that fires while the menu is open. If no popup is active, the lambda
    // returns and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) offered << action->text();
        }
        // Triggering the first action, &About, should emit aboutRequested once. Closing the menu
        // ends its loop, so sendEvent can return.
        menu->actions().front()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                            m_Window.mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(&m_Window, &event);
    // Separators are skipped, so the menu must offer exactly these two actions, in this order.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("&About"), QStringLiteral("&Exit...")}));
    EXPECT_EQ(aboutRequests, 1);
}

TEST_F(KeypadWindowTest, BannerOpensTheWebSiteAndTheBannersLinksInTheDesktopsBrowser) {
    std::vector<QUrl> opened;
    // The link opener takes the place of the desktop's browser, so every opened address is
    // recorded instead of shown.
    m_Window.SetLinkOpener(
        [&](const program::WebAddress& address) { opened.push_back(address.Url()); });
    m_Window.show();
    QAbstractButton* banner = nullptr;
    for (QAbstractButton* button : m_Window.findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == QStringLiteral("Web site")) banner = button;
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(m_Window.HasBanner()) << "the strip's view is made only for a page";
    EXPECT_EQ(banner->geometry(), QRect(620, 36, 40, 32));
    // The banner is disabled while no web site is set, and a click on a disabled button emits
    // nothing, so no address is opened.
    EXPECT_FALSE(banner->isEnabled()) << "no web site set";
    banner->click();
    EXPECT_TRUE(opened.empty());

    const QUrl site(QStringLiteral("https://www.example.com/"));
    m_Window.SetWebSite(program::WebAddress::FromUrl(site));
    ASSERT_TRUE(banner->isEnabled());
    banner->click();
    const QUrl news(QStringLiteral("https://www.example.com/news.htm"));
    // The banner's click opens the site, and a link chosen in the banner strip goes through the
    // same opener. Both appear, in this order.
    emit m_Window.Banner().linkChosen(*program::WebAddress::FromUrl(news));
    EXPECT_EQ(opened, (std::vector<QUrl>{site, news}));

    // Clearing the site with nullopt disables the button again.
    m_Window.SetWebSite(std::nullopt);
    EXPECT_FALSE(banner->isEnabled());
}

TEST_F(KeypadWindowTest, TabGoesThroughTheKeysInTheKeypadsOrderThenTheOtherControls) {
    // Every button is enabled first because a disabled button takes no focus and would drop out of
    // the tab chain.
    for (QAbstractButton* button : m_Window.findChildren<QAbstractButton*>()) {
        button->setEnabled(true);
    }
    m_Window.SetStep(2);
    m_Window.show();
    m_Window.activateWindow();
    // Key clicks only move the focus in an active window, so the test waits for activation before
    // reading the focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Window));
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "nothing took the focus";

    // The keypad's order: the two top rows, + and ENTER, then the digits by rows from the bottom
    // up (1 to 9), 0 and DEL.
    QStringList expected;
    for (const char* key : {"F1", "F2", "F3", "F4", "NUM", "/", "*", "-", "+", "ENTER", "1",
                            "2",  "3",  "4",  "5",  "6",   "7", "8", "9", "0", "DEL"}) {
        expected.append(QStringLiteral("Key %1").arg(QLatin1String(key)));
    }
    // After the keys come the other controls. The final Key F1 shows that Tab wraps from Minimise
    // back to the first key.
    expected.append({"Macro", "OK", "Profiles", "Open profile folder", "Add profile",
                     "Delete profile", "Rename profile", "Copy profile", "Save to profile",
                     "Export profile", "Reset profile", "Step 3", "Web site", "Minimise",
                     "Key F1"});
    // The list starts with the focused widget, and Tab is pressed until the list is as long as the
    // expected one: 21 keys and 15 other names make 36 names, which takes 35 presses.
    QStringList reached{QApplication::focusWidget()->accessibleName()};
    while (reached.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(reached, expected);
    // Backtab from the wrapped-around F1 goes back to Minimise, the last control in the chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Minimise");
}

TEST_F(KeypadWindowTest, TheTrayReadsTheWindowsState) {
    EXPECT_FALSE(m_Window.TrayState(false).connected);
    EXPECT_FALSE(m_Window.TrayState(false).numLockSyncOn);
    m_Window.SetConnected(true);
    // NumLock sync is read from one byte of the edited image, at kNumLockSyncOffset.
    m_Window.Images().edited[program::kNumLockSyncOffset] = program::kNumLockSyncOn;
    m_Window.SetFirmwareVersion({1, 0, 3});
    m_Window.SetNewerFirmware(program::VersionBytes{1, 0, 4});
    // The flag passed to TrayState comes back as autorunOn. newerSoftware stays false because
    // nothing here sets it.
    const program::TrayMenuState state = m_Window.TrayState(true);
    EXPECT_TRUE(state.connected);
    EXPECT_TRUE(state.numLockSyncOn);
    EXPECT_TRUE(state.autorunOn);
    EXPECT_EQ(state.firmware, (program::VersionBytes{1, 0, 3}));
    EXPECT_EQ(state.newerFirmware, (program::VersionBytes{1, 0, 4}));
    EXPECT_FALSE(state.newerSoftware);
}

}  // namespace
}  // namespace varnel::testing
