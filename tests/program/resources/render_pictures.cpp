// render_pictures QRC FOLDER: renders every picture the resource list names at 1x and 2x into
// FOLDER/1x and FOLDER/2x, lays them out on FOLDER/contact-sheet.png, and composes the keypad
// window from them (FOLDER/window-fresh.png, window-assigned.png, and @2x of both).
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "contact_sheet.h"
#include "picture_book.h"
#include "picture_catalog.h"
#include "window_mockup.h"

using namespace varnel::pictures;

namespace {

// Reports a failed write on stderr instead of stopping, so the remaining images are still written.
bool Save(const QImage& image, const QString& path) {
    if (image.save(path)) return true;
    QTextStream(stderr) << "render_pictures: cannot write " << path << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Uses offscreen unless the caller has chosen a platform, so the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name plus exactly two arguments.
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: render_pictures PICTURES.qrc OUTPUT-FOLDER\n";
        return 2;
    }
    QVector<CatalogPicture> catalog;
    QString error;
    if (!ReadPictureCatalog(args[1], &catalog, &error)) {
        QTextStream(stderr) << "render_pictures: " << error << "\n";
        return 1;
    }
    const PictureBook book(catalog);
    const QDir out(args[2]);
    // ok gathers every failure. Each later step still runs, and any failure turns into exit code 1
    // at the end.
    bool ok = out.mkpath("1x") && out.mkpath("2x");
    for (const CatalogPicture& picture : catalog) {
        // A picture the book cannot load is reported and skipped, so no 1x or 2x file is written
        // for it.
        if (!book.has(picture.id)) {
            QTextStream(stderr) << "render_pictures: " << picture.file << " is not valid SVG\n";
            ok = false;
            continue;
        }
        ok &= Save(book.render(picture.id, 1), out.filePath("1x/" + picture.name + ".png"));
        ok &= Save(book.render(picture.id, 2), out.filePath("2x/" + picture.name + ".png"));
    }
    ok &= Save(ComposeContactSheet(book), out.filePath("contact-sheet.png"));
    // Both scenes are composed at ratio 1 and ratio 2, and the ratio 2 files get the @2x suffix.
    for (qreal ratio : {1.0, 2.0}) {
        const QString suffix = ratio == 1 ? ".png" : "@2x.png";
        ok &= Save(ComposeWindowMockup(book, MockupScene::Fresh, ratio),
                   out.filePath("window-fresh" + suffix));
        ok &= Save(ComposeWindowMockup(book, MockupScene::Assigned, ratio),
                   out.filePath("window-assigned" + suffix));
    }
    QTextStream(stdout) << catalog.size() << " pictures rendered into " << out.absolutePath()
                        << "\n";
    // Returns 0 only if everything was written, 1 on any failure; wrong usage returned 2 earlier.
    return ok ? 0 : 1;
}
