// The window's plain picture buttons: released, pressed and disabled, at their places.
#include "picture_button.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "localized_text.h"
#include "widget_test.h"

namespace varnel::program {
namespace {

using PictureButtonTest = WidgetTest;

TEST_F(PictureButtonTest, DrawsItsPressedPictureWhileHeldAndFadesWhenDisabled) {
    // The OK button's reference pictures are composed at 97 by 38.
    const QSize size(97, 38);
    PictureButton ok(m_Pictures, kOkButton);
    const QImage released = Drawn(ok);
    EXPECT_EQ(released, Composed(size, {{kPictureOkButton, {}}}));
    // setDown shows the pressed picture without clicking, so no clicked signal is involved.
    ok.setDown(true);
    EXPECT_EQ(Drawn(ok), Composed(size, {{kPictureOkButtonPressed, {}}}));
    ok.setDown(false);
    ok.setEnabled(false);
    const QImage disabled = Drawn(ok);
    // The disabled look only has to differ from the released one; the test does not fix how it
    // fades.
    EXPECT_NE(disabled, released);

    QSignalSpy clicked(&ok, &QAbstractButton::clicked);
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 0) << "disabled";
}

TEST_F(PictureButtonTest, EachWindowButtonSitsAtItsPlaceWithItsNameInTheProgramsLanguage) {
    std::vector<WindowButton> buttons{kMinButton, kOkButton, kMacroButton, kBannerButton};
    buttons.insert(buttons.end(), kProfileButtons.begin(), kProfileButtons.end());
    // Each button is built in both languages. Its place and its tab focus must not change with the
    // language, and its accessible name must be that language's text.
    for (const uint16_t language : {kLangEnglishUS, kKoreanLanguage}) {
        for (const WindowButton& window : buttons) {
            const QString name = WindowText(window.name, language);
            PictureButton button(m_Pictures, window, nullptr, language);
            EXPECT_EQ(button.geometry(), QRect(window.place.x, window.place.y, window.place.width,
                                               window.place.height))
                << name.toStdString();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
            ASSERT_NE(accessible, nullptr);
            // An empty name would mean the lookup found no text for this button.
            EXPECT_FALSE(name.isEmpty());
            EXPECT_EQ(accessible->text(QAccessible::Name), name);
            EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus) << name.toStdString();
        }
    }
    // Minimise is checked word for word in both languages, so a lookup that returned the same
    // wrong text for both could not pass.
    EXPECT_EQ(WindowText(kTextMinimise, kLangEnglishUS), QStringLiteral("Minimise"));
    EXPECT_EQ(WindowText(kTextMinimise, kKoreanLanguage), QStringLiteral("최소화"));
}

}  // namespace
}  // namespace varnel::program
