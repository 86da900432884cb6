// The program's style: the desktop's, with words only on the buttons of its boxes.
#include "program_style.h"

#include <gtest/gtest.h>

#include "offscreen_application.h"

namespace varnel::program {
namespace {

// A desktop style that puts pictures on box buttons, as Qt's own does without a desktop theme.
class PicturesOnButtonsStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        if (hint == SH_ToolTip_WakeUpDelay) return 1234;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(ProgramStyle, PutsNoPicturesOnBoxButtonsAndOtherwiseFollowsTheDesktopsStyle) {
    testing::OffscreenApplication application;
    ProgramStyle style(new PicturesOnButtonsStyle);  // takes the desktop's style
    EXPECT_EQ(style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1234);
}

}  // namespace
}  // namespace varnel::program
