// The keypad window's pictures as the program gets them, from the compiled resource list: every
// picture the window, the tray and its menu name is there once, Qt reads it without a complaint,
// it has the size of its place and it draws something.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <set>
#include <vector>

#include "key_faces.h"
#include "keyboard_picker_layout.h"
#include "keypad_window_layout.h"
#include "picture_ids.h"

namespace varnel::program {
namespace {

// One picture resource, with the pixel size of the place where it is drawn.
struct NamedPicture {
    int id;
    int width;
    int height;
};

// Lists every picture that the window, tray, menu and on-screen keyboards use, each with its
// expected size. Both tests run over this list, so a picture missing from it fails the list test
// as an extra file.
std::vector<NamedPicture> NamedPictures() {
    std::vector<NamedPicture> pictures{
        {kPictureBackground, kWindowRect.width, kWindowRect.height},
        {kPictureTray, 32, 32},
        {kPictureTrayUpdate, 32, 32},
        {kPictureMenuExit, 16, 16},
        {kPictureMenuShow, 16, 16},
        {kPictureMenuCheck, 16, 16},
    };
    // Each menu icon has a normal and a highlighted picture, and both are 16×16.
    for (const MenuIcon& icon : kMenuIcons) {
        pictures.push_back({icon.normal, 16, 16});
        pictures.push_back({icon.highlighted, 16, 16});
    }
    const auto place = [&](int id, const WindowRect& rect) {
        pictures.push_back({id, rect.width, rect.height});
    };
    // Key legends and steps each come in a released and a pressed picture, both sized to that
    // key's or step's rectangle.
    for (bool pressed : {false, true}) {
        for (size_t key = 0; key < kKeyRects.size(); ++key) {
            place(KeyLegendPicture(static_cast<int>(key), pressed), kKeyRects[key]);
        }
        for (size_t step = 0; step < kStepRects.size(); ++step) {
            place(StepPicture(static_cast<int>(step), pressed), kStepRects[step]);
        }
    }
    // Keys 0, 8 and 19 stand for the three cap shapes. Each cap picture is checked against that
    // key's rectangle.
    constexpr int kSquareKey = 0, kTallKey = 8, kWideKey = 19;
    place(kPictureCap, kKeyRects[kSquareKey]);
    place(kPictureCapPressed, kKeyRects[kSquareKey]);
    place(kPictureCapTall, kKeyRects[kTallKey]);
    place(kPictureCapTallPressed, kKeyRects[kTallKey]);
    place(kPictureCapWide, kKeyRects[kWideKey]);
    place(kPictureCapWidePressed, kKeyRects[kWideKey]);
    place(kPictureMinButton, kMinRect);
    place(kPictureMinButtonPressed, kMinRect);
    place(kPictureOkButton, kOkRect);
    place(kPictureOkButtonPressed, kOkRect);
    place(kPictureMacroButton, kMacroRect);
    place(kPictureMacroButtonPressed, kMacroRect);
    place(kPictureBannerButton, kBannerButtonRect);
    place(kPictureBannerButtonPressed, kBannerButtonRect);
    // The order must match kProfileButtonRects, because entry i is paired with rectangle i.
    const int profileButtons[] = {kPictureProfileOpen,   kPictureProfileAdd,  kPictureProfileDelete,
                                  kPictureProfileRename, kPictureProfileCopy, kPictureProfileSave,
                                  kPictureProfileExport, kPictureProfileReset};
    for (size_t button = 0; button < kProfileButtonRects.size(); ++button) {
        place(profileButtons[button], kProfileButtonRects[button]);
        place(PressedProfilePicture(profileButtons[button]), kProfileButtonRects[button]);
    }
    // Function pictures go over a keycap, centred on the key: the size of a square key.
    for (int function :
         {kPictureDesktop, kPictureEmail, kPictureReplacedKey, kPictureMacro, kPictureMacroStop,
          kPictureMedia, kPictureMouseLeft, kPictureMouseMiddle, kPictureMouseRight, kPictureMute,
          kPictureSearch, kPictureVolumeDown, kPictureVolumeUp, kPictureWeb, kPictureCalculator}) {
        place(function, kKeyRects[kSquareKey]);
    }
    // The on-screen keyboards: each keycap shape at the size of the keys that have it.
    pictures.push_back(
        {kPictureKeyboardBackground, kPickerWindowRect.width, kPickerWindowRect.height});
    // For each picker cap shape, the first key place that uses the shape gives its size.
    for (int cap = 0; cap < kPickerCaps; ++cap) {
        const auto key = std::find_if(
            kPickerKeyPlaces.begin(), kPickerKeyPlaces.end(),
            [&](const PickerKeyPlace& key) { return static_cast<int>(key.cap) == cap; });
        for (bool pressed : {false, true}) {
            // Needs at least one key place for each cap shape, since key is dereferenced without a
            // check against end.
            place(PickerCapPicture(static_cast<PickerCap>(cap), pressed), key->place);
        }
    }
    place(kPictureKeyboardOk, kPickerOkRect);
    place(kPictureKeyboardOkPressed, kPickerOkRect);
    place(kPictureKeyboardClose, kPickerCloseRect);
    place(kPictureKeyboardClosePressed, kPickerCloseRect);
    place(kPictureKeyboardMouse, kPickerMouseRect);
    return pictures;
}

// Sizes are compared as text, so a failure prints readable sizes such as 64x48 against 64x50.
std::string SizeText(QSizeF size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
}

// Resources are named by numeric id; for example, id 12 is :/pictures/12.svg.
QString ResourceOf(int id) {
    return QStringLiteral(":/pictures/%1.svg").arg(id);
}

// What Qt says while it reads a picture: an element it cannot parse or a gradient it cannot
// find leaves part of the picture undrawn, with only a warning to show for it.
QStringList* g_complaints = nullptr;
// Installed only while one picture loads. During that time g_complaints points at that picture's
// list; at other times it is null and messages are dropped.
void CollectComplaint(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_complaints != nullptr) g_complaints->append(message);
}

class PictureResources : public ::testing::Test {
  protected:
    // Runs once for the suite. It builds a static application only if none exists yet, and that
    // application lives until the program exits.
    static void SetUpTestSuite() {
        // Text in the pictures needs the font database, which needs an application.
        if (QGuiApplication::instance() == nullptr) {
            // The offscreen platform lets the test run without a display.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // argc and argv are static because QGuiApplication needs them to stay valid for its
            // whole lifetime.
            static int argc = 1;
            static char name[] = "pictures_test";
            static char* argv[] = {name, nullptr};
            static QGuiApplication application(argc, argv);
        }
    }
};

TEST_F(PictureResources, EveryNamedPictureLoadsCleanlyAtTheSizeOfItsPlaceAndDraws) {
    for (const NamedPicture& picture : NamedPictures()) {
        SCOPED_TRACE(ResourceOf(picture.id).toStdString());
        QStringList complaints;
        g_complaints = &complaints;
        // The handler is swapped in only while the renderer is constructed, which is when it
        // parses the file and warns. The previous handler is restored before any assertion runs.
        const QtMessageHandler previous = qInstallMessageHandler(CollectComplaint);
        QSvgRenderer renderer(ResourceOf(picture.id));
        qInstallMessageHandler(previous);
        g_complaints = nullptr;

        ASSERT_TRUE(renderer.isValid());
        // The warnings are joined into one string, so a failure shows all of them.
        EXPECT_EQ(complaints.join('\n').toStdString(), "");
        const QSizeF place(picture.width, picture.height);
        // defaultSize comes from the SVG's own size and must equal the place, so that the picture
        // is not scaled at ratio 1.
        EXPECT_EQ(SizeText(renderer.defaultSize()), SizeText(place));
        // The view box must also start at the origin.
        EXPECT_EQ(renderer.viewBoxF().topLeft(), QPointF(0, 0));
        EXPECT_EQ(SizeText(renderer.viewBoxF().size()), SizeText(place))
            << "one unit of the drawing is one pixel at ratio 1";

        // Rendered at twice its size, as on a 2x screen. The picture passes if any pixel has
        // non-zero alpha.
        QImage image(renderer.defaultSize() * 2, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        bool drawn = false;
        // Both loops stop at the first drawn pixel.
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y));
        }
        EXPECT_TRUE(drawn);
    }
}

// A duplicate id fails the insert. A resource file with no id, or an id with no file, makes the
// two sets differ.
TEST_F(PictureResources, ListHoldsEachNamedPictureOnceAndNothingElse) {
    std::set<QString> named;
    for (const NamedPicture& picture : NamedPictures()) {
        EXPECT_TRUE(named.insert(QStringLiteral("%1.svg").arg(picture.id)).second)
            << "id " << picture.id << " names two pictures";
    }
    // A :/ path makes QDir list the compiled-in resources rather than the file system.
    const QStringList listed = QDir(QStringLiteral(":/pictures")).entryList(QDir::Files);
    EXPECT_EQ(std::set<QString>(listed.begin(), listed.end()), named);
}

}  // namespace
}  // namespace varnel::program
