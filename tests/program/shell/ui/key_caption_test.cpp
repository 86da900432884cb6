// Captions fitted on a key's face: wrapped where key names join, smaller as far as needed, cut
// short only when nothing else fits.
#include "key_caption.h"

#include <QFontMetrics>
#include <optional>

#include "widget_test.h"

namespace varnel::program {
namespace {

constexpr int kFaceWidth = 81;  // a 97-pixel key's face

using KeyCaptionTest = WidgetTest;

TEST_F(KeyCaptionTest, FitsTheFaceWrappingOnlyWhereNamesJoin) {
    const struct {
        QString caption;
        QStringList lines;             // empty: checked by the rules alone
        std::optional<bool> fullSize;  // none: as the desktop's font allows
    } cases[] = {
        {"Ctrl+C", {"Ctrl+C"}, true},
        {"M-Middle", {"M-Middle"}, {}},  // not broken at its hyphen
        {"Shift+Ctrl+Alt+H+Del", {}, false},
        {"Mail signature two", {}, false},
    };
    for (const auto& c : cases) {
        const FittedCaption fitted = FitCaption(c.caption, kFaceWidth);
        const QFontMetrics metrics(fitted.font);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(fitted.lines, c.lines) << c.caption.toStdString();
        }
        if (c.fullSize) {
            EXPECT_EQ(fitted.font.pixelSize() == kCaptionPixelSize, *c.fullSize)
                << c.caption.toStdString();
        }
        EXPECT_LE(fitted.lines.size() * metrics.height(), kCaptionBandHeight)
            << c.caption.toStdString();
        QString joined;
        for (const QString& line : fitted.lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), kFaceWidth) << line.toStdString();
            joined += (joined.isEmpty() || joined.endsWith('+') ? "" : " ") + line;
        }
        EXPECT_EQ(joined, c.caption) << "nothing lost, lines end after + or at a space";
    }
}

TEST_F(KeyCaptionTest, CutsShortWhatDoesNotFitAtTheSmallestSize) {
    const FittedCaption fitted = FitCaption("Supercalifragilisticexpialidocious", kFaceWidth);
    EXPECT_EQ(fitted.font.pixelSize(), kSmallestCaptionPixelSize);
    ASSERT_EQ(fitted.lines.size(), 1);
    EXPECT_TRUE(fitted.lines[0].endsWith(QStringLiteral("…")));
    EXPECT_LE(QFontMetrics(fitted.font).horizontalAdvance(fitted.lines[0]), kFaceWidth);
}

}  // namespace
}  // namespace varnel::program
