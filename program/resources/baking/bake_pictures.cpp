// bake_pictures PICTURES.qrc FOLDER: renders every picture the resource list names from its SVG
// into FOLDER/pictures/<id>.pix and, with twice the pixels, <id>@2x.pix (baked_picture.h). The
// program carries these instead of the SVGs, so that it starts without parsing, rendering or
// decoding a hundred drawings before its first frame.
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include "baked_picture.h"
#include "picture_book.h"
#include "picture_catalog.h"

using namespace varnel::pictures;

int main(int argc, char** argv) {
    // Rendering needs fonts but no screen: it runs in the build, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: bake_pictures PICTURES.qrc FOLDER\n";
        return 2;
    }
    QVector<CatalogPicture> catalog;
    QString error;
    if (!ReadPictureCatalog(args[1], &catalog, &error)) {
        QTextStream(stderr) << "bake_pictures: " << error << "\n";
        return 1;
    }
    const QDir out(QDir(args[2]).filePath(QStringLiteral("pictures")));
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "bake_pictures: cannot make " << out.path() << "\n";
        return 1;
    }
    const PictureBook book(catalog);
    bool ok = true;
    for (const CatalogPicture& picture : catalog) {
        if (!book.has(picture.id)) {
            QTextStream(stderr) << "bake_pictures: " << picture.file << " is not valid SVG\n";
            ok = false;
            continue;
        }
        for (const int scale : {1, 2}) {
            const QString name = scale == 1 ? QStringLiteral("%1.pix").arg(picture.id)
                                            : QStringLiteral("%1@2x.pix").arg(picture.id);
            QSaveFile file(out.filePath(name));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(BakedPicture(book.render(picture.id, scale))) < 0 || !file.commit()) {
                QTextStream(stderr) << "bake_pictures: cannot write " << out.filePath(name) << "\n";
                ok = false;
            }
        }
    }
    return ok ? 0 : 1;
}
