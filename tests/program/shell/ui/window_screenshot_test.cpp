// The window's widgets assembled over the keypad body, with a map holding every kind of function:
// each widget at its place, and pictures of the whole in the build folder to look at
// (keypad-window*.png, keypad-tool-tip.png).
#include <QDir>
#include <QtTest/QTest>

#include "composed_test_window.h"
#include "picture_ids.h"
#include "sample_key_map.h"
#include "widget_test.h"

namespace varnel::program {
namespace {

class WindowScreenshotTest : public WidgetTest {
  protected:
    // The window as the owner sees it while using it: connected, step 4, a key held down and
    // read out, the key whose menu is open highlighted, DEL holding the focus.
    void Connected() {
        m_Window.show();
        m_Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Window));
        m_Window.Key(20).setFocus(Qt::TabFocusReason);
        m_Window.ShowMap(EveryKindOfFunction());
        m_Window.Key(14).setDown(true);
        m_Window.Key(16).SetHighlighted(true);
        m_Window.Steps().ShowStep(3);
        StatusLine& status = m_Window.Status();
        status.SetProgramVersion("1.26");
        status.SetConnected(true);
        status.SetFirmwareVersion("1.05");
        status.SetHeldKeys("L-Ctrl + C +  M-L", true);
    }

    static bool Save(const QImage& image, const QString& name) {
        QDir().mkpath(VARNEL_SCREENSHOT_DIR);
        return image.save(QStringLiteral(VARNEL_SCREENSHOT_DIR "/") + name);
    }

    ComposedTestWindow m_Window{m_Pictures};
};

TEST_F(WindowScreenshotTest, PlacesEveryWidgetWhereTheBodyLeavesRoomForIt) {
    for (int key = 0; key < kKeypadKeys; ++key) {
        const WindowRect& place = kKeyRects[static_cast<size_t>(key)];
        EXPECT_EQ(m_Window.Key(key).geometry(), QRect(place.x, place.y, place.width, place.height))
            << key;
    }
    // No button covers another, so a click reaches the one it is meant for. (The status line
    // spans the Macro and OK buttons; the mouse goes through it.)
    std::vector<QWidget*> widgets(m_Window.Buttons().begin(), m_Window.Buttons().end());
    for (int key = 0; key < kKeypadKeys; ++key) widgets.push_back(&m_Window.Key(key));
    widgets.push_back(&m_Window.Steps());
    for (size_t a = 0; a < widgets.size(); ++a) {
        for (size_t b = a + 1; b < widgets.size(); ++b) {
            EXPECT_FALSE(widgets[a]->geometry().intersects(widgets[b]->geometry()))
                << widgets[a]->accessibleName().toStdString() << " and "
                << widgets[b]->accessibleName().toStdString();
        }
    }
}

TEST_F(WindowScreenshotTest, SavesPicturesOfTheComposedWindow) {
    Connected();
    const QImage connected = Drawn(m_Window);
    EXPECT_EQ(connected.size(), QSize(760, 900));
    EXPECT_TRUE(Save(connected, "keypad-window.png"));

    for (int key = 0; key < kKeypadKeys; ++key) m_Window.Key(key).SetFace(UnassignedKeyFace(key));
    m_Window.Key(14).setDown(false);
    m_Window.Key(16).SetHighlighted(false);
    m_Window.Steps().ShowStep(-1);
    m_Window.Key(20).clearFocus();
    m_Window.Status().SetConnected(false);
    EXPECT_TRUE(Save(Drawn(m_Window), "keypad-window-disconnected.png"));

    // The Mute key's tool tip.
    KeyToolTips& tips = m_Window.ToolTips();
    m_Window.Key(14).SetFace(EveryKindOfFunction().faces[14]);
    QEnterEvent enter(QPointF(40, 40), QPointF(445, 461), QPointF(445, 461));
    QApplication::sendEvent(&m_Window.Key(14), &enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tips.IsShown(); }, 3000));
    EXPECT_TRUE(Save(tips.Panel()->grab().toImage(), "keypad-tool-tip.png"));
}

// At twice the pixels, as on a high-density screen: the pictures are rendered for it.
TEST(WindowScreenshotAtTwice, SavesAPictureOfTheComposedWindow) {
    qputenv("QT_SCALE_FACTOR", "2");
    const varnel::testing::OffscreenApplication application;
    PictureCache pictures;
    ComposedTestWindow window(pictures);
    window.ShowMap(EveryKindOfFunction());
    window.Status().SetProgramVersion("1.26");
    window.Status().SetConnected(true);
    window.Status().SetFirmwareVersion("1.05");
    window.Steps().ShowStep(3);
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.size(), QSize(1520, 1800));
    QDir().mkpath(VARNEL_SCREENSHOT_DIR);
    EXPECT_TRUE(image.save(VARNEL_SCREENSHOT_DIR "/keypad-window@2x.png"));
    qunsetenv("QT_SCALE_FACTOR");
}

}  // namespace
}  // namespace varnel::program
