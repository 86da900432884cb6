/*
 * Composes an image of the keypad window from the picture book, in either the fresh or the
 * assigned scene. ComposeWindowMockup paints the background first, then each key through PaintKey,
 * the steps, and the profile, banner, minimise, macro and OK buttons. The profile list and status
 * line are drawn last as text over them. The scene decides which keys carry sample functions,
 * which key, step and buttons look pressed, which profile is selected and whether the keypad looks
 * connected. All drawing uses window coordinates, and the image's device pixel ratio scales it.
 */
#include "window_mockup.h"

#include <QPainter>

#include "key_faces.h"
#include "keypad_window_layout.h"
#include "picture_ids.h"

namespace varnel::pictures {
namespace {

using namespace varnel::program;

QRectF ToRectF(const WindowRect& rect) {
    return QRectF(rect.x, rect.y, rect.width, rect.height);
}

// The caption font of the key buttons, and the two fonts of the status line.
QFont WindowFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

const QColor kReplacedCaption(5, 149, 221);

// What one key shows in a scene: its own legend picture, or the blank cap with a function
// picture and a caption over it.
struct SampleFace {
    int keyIndex;
    int picture;
    QString caption;
    bool replacedStyle;
};

// With no face, the key shows its own legend picture. With a face, it shows the blank cap for the
// key's shape, the function picture centred on it and the caption in the key's face rectangle. A
// pressed key uses the pressed pictures and moves the function picture down by kPressedFaceDrop.
void PaintKey(QPainter& painter, const PictureBook& book, int keyIndex, const SampleFace* face,
              bool pressed) {
    const WindowRect& rect = kKeyRects[static_cast<size_t>(keyIndex)];
    const QRectF area = ToRectF(rect);
    if (face == nullptr) {
        book.paint(painter, KeyLegendPicture(keyIndex, pressed), area);
        return;
    }
    book.paint(painter, KeyCapPicture(rect, pressed), area);
    const QRectF pictureArea = area.translated(0, pressed ? kPressedFaceDrop : 0);
    // kPictureOwn means there is no function picture, which leaves only the caption over the cap.
    if (face->picture != kPictureOwn) book.paintCentred(painter, face->picture, pictureArea);
    // A caption of only whitespace counts as empty and draws nothing.
    if (!face->caption.trimmed().isEmpty()) {
        painter.setFont(WindowFont(18));
        painter.setPen(face->replacedStyle ? kReplacedCaption : QColor(Qt::black));
        painter.drawText(ToRectF(KeyFaceRect(rect, pressed)), Qt::AlignCenter, face->caption);
    }
}

void PaintProfileList(QPainter& painter, const QStringList& names, int selected) {
    const QRectF list = ToRectF(kProfileListRect);
    // Rows are 34 units high from the list's top, so row 2 starts 68 units below it.
    const qreal rowHeight = 34;
    painter.setFont(WindowFont(22));
    for (int row = 0; row < names.size(); ++row) {
        const QRectF line(list.x(), list.y() + row * rowHeight, list.width(), rowHeight);
        // The selected row gets a fill inset by 2 at the sides and 1 at the top and bottom, in the
        // same blue as replaced captions, and its text is white.
        if (row == selected) painter.fillRect(line.adjusted(2, 1, -2, -1), kReplacedCaption);
        painter.setPen(row == selected ? QColor(Qt::white) : QColor(Qt::black));
        painter.drawText(line.adjusted(10, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, names[row]);
    }
}

// When connected, shows the firmware version; otherwise a red warning appears instead. The
// held-keys text is drawn large, and only when it is not empty.
void PaintStatusLine(QPainter& painter, bool connected, const QString& held) {
    painter.setFont(WindowFont(18));
    painter.setPen(Qt::black);
    painter.drawText(ToRectF(kProgramVersionRect), Qt::AlignCenter, QStringLiteral("1.26"));
    if (connected) {
        painter.drawText(ToRectF(kFirmwareVersionRect), Qt::AlignCenter, QStringLiteral("1.05"));
    } else {
        painter.setPen(Qt::red);
        painter.drawText(ToRectF(kDisconnectedRect), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("DISCONNECTED!"));
    }
    if (!held.isEmpty()) {
        painter.setFont(WindowFont(32));
        painter.setPen(Qt::black);
        painter.drawText(ToRectF(kHeldKeysRect), Qt::AlignCenter, held);
    }
}

}  // namespace

QImage ComposeWindowMockup(const PictureBook& book, MockupScene scene, qreal devicePixelRatio) {
    const QRectF window = ToRectF(kWindowRect);
    // Each side is the window's size times the ratio, for example doubled at 2.
    // setDevicePixelRatio then lets the painter keep drawing in window units.
    QImage image(window.size().toSize() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The background goes first, since everything after it paints over it.
    book.paint(painter, kPictureBackground, window);

    const bool assigned = scene == MockupScene::Assigned;
    // The fresh scene has no faces, so every key shows its own legend.
    const QVector<SampleFace> faces = assigned ? QVector<SampleFace>{
        {1, kPictureMouseLeft, QStringLiteral("M-Left"), true},
        {5, kPictureWeb, QString(), false},
        {6, kPictureEmail, QString(), false},
        {7, kPictureCalculator, QString(), false},
        {16, kPictureReplacedKey, QStringLiteral("Ctrl+C"), true},
        {17, kPictureReplacedKey, QStringLiteral("Ctrl+V"), true},
        {18, kPictureMacro, QStringLiteral("Sign-off"), true},
        {14, kPictureMute, QString(), false},
        {13, kPictureVolumeDown, QString(), false},
        {15, kPictureVolumeUp, QString(), false},
        {12, kPictureMedia, QString(), false},
        {9, kPictureReplacedKey, QStringLiteral("Alt+Tab"), true},
        {20, kPictureMacroStop, QStringLiteral("M-STOP"), true},
        {10, kPictureSearch, QString(), false},
        {11, kPictureDesktop, QString(), false},
        {19, kPictureMouseRight, QStringLiteral("M-Right"), true},
    } : QVector<SampleFace>{};
    // Exactly one key looks pressed: 14 in the assigned scene and 2 in the fresh one.
    const int heldKey = assigned ? 14 : 2;
    for (int key = 0; key < static_cast<int>(kKeyRects.size()); ++key) {
        const SampleFace* face = nullptr;
        // If several samples share a key, the last one wins. A key with no sample keeps nullptr
        // and shows its legend.
        for (const SampleFace& sample : faces) {
            if (sample.keyIndex == key) face = &sample;
        }
        PaintKey(painter, book, key, face, key == heldKey);
    }

    // Exactly one step is lit: 3 in the assigned scene and 0 in the fresh one.
    const int stepOn = assigned ? 3 : 0;
    for (int step = 0; step < static_cast<int>(kStepRects.size()); ++step) {
        book.paint(painter, StepPicture(step, step == stepOn), ToRectF(kStepRects[step]));
    }
    const int profileButtons[] = {kPictureProfileOpen,   kPictureProfileAdd,  kPictureProfileDelete,
                                  kPictureProfileRename, kPictureProfileCopy, kPictureProfileSave,
                                  kPictureProfileExport, kPictureProfileReset};
    for (size_t button = 0; button < kProfileButtonRects.size(); ++button) {
        // In the assigned scene, the button at index 5, the save button in this list, is shown
        // pressed.
        const int picture = assigned && button == 5 ? PressedProfilePicture(profileButtons[button])
                                                    : profileButtons[button];
        book.paint(painter, picture, ToRectF(kProfileButtonRects[button]));
    }
    book.paint(painter, kPictureBannerButton, ToRectF(kBannerButtonRect));
    book.paint(painter, assigned ? kPictureMinButtonPressed : kPictureMinButton, ToRectF(kMinRect));
    book.paint(painter, kPictureMacroButton, ToRectF(kMacroRect));
    book.paint(painter, kPictureOkButton, ToRectF(kOkRect));

    PaintProfileList(painter,
                     {QStringLiteral("Profile0"), QStringLiteral("Photo editing"),
                      QStringLiteral("Spreadsheets"), QStringLiteral("Profile0_Copy0")},
                     assigned ? 1 : 0);
    // The assigned scene is also connected and shows held keys. The fresh scene shows the
    // disconnected warning and nothing held.
    PaintStatusLine(painter, assigned, assigned ? QStringLiteral("L-Ctrl + C +  M-L") : QString());
    return image;
}

}  // namespace varnel::pictures
