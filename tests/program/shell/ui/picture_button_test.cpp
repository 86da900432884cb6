// The window's plain picture buttons: released, pressed and disabled, at their places.
#include "picture_button.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "widget_test.h"

namespace varnel::program {
namespace {

using PictureButtonTest = WidgetTest;

TEST_F(PictureButtonTest, DrawsItsPressedPictureWhileHeldAndFadesWhenDisabled) {
    const QSize size(97, 38);
    PictureButton ok(m_Pictures, kOkButton);
    const QImage released = Drawn(ok);
    EXPECT_EQ(released, Composed(size, {{kPictureOkButton, {}}}));
    ok.setDown(true);
    EXPECT_EQ(Drawn(ok), Composed(size, {{kPictureOkButtonPressed, {}}}));
    ok.setDown(false);
    ok.setEnabled(false);
    const QImage disabled = Drawn(ok);
    EXPECT_NE(disabled, released);

    QSignalSpy clicked(&ok, &QAbstractButton::clicked);
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 0) << "disabled";
}

TEST_F(PictureButtonTest, EachWindowButtonSitsAtItsPlaceWithItsName) {
    std::vector<WindowButton> buttons{kMinButton, kOkButton, kMacroButton, kBannerButton};
    buttons.insert(buttons.end(), kProfileButtons.begin(), kProfileButtons.end());
    for (const WindowButton& spec : buttons) {
        PictureButton button(m_Pictures, spec);
        EXPECT_EQ(button.geometry(),
                  QRect(spec.place.x, spec.place.y, spec.place.width, spec.place.height))
            << spec.accessibleName;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(spec.accessibleName));
        EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus) << spec.accessibleName;
    }
}

}  // namespace
}  // namespace varnel::program
