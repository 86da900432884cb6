#include "picture_resources.h"

#include <QFile>
#include <QResource>

#include "baked_picture.h"

// Outside every namespace, as Q_INIT_RESOURCE asks.
static void InitPictures() {
    Q_INIT_RESOURCE(window_pictures);
}

namespace varnel::program {

namespace {

QString PicturePath(int id, int scale) {
    return scale == 1 ? QStringLiteral(":/pictures/%1.pix").arg(id)
                      : QStringLiteral(":/pictures/%1@%2x.pix").arg(id).arg(scale);
}

}  // namespace

void RegisterPictureResources() {
    static const bool registered = (InitPictures(), true);
    (void)registered;
}

bool HasPicture(int id) {
    RegisterPictureResources();
    return id > 0 && QFile::exists(PicturePath(id, 1));
}

QImage LoadPicture(int id, int scale) {
    RegisterPictureResources();
    const QResource resource(PicturePath(id, scale));
    if (!resource.isValid()) return QImage();
    QImage picture = pictures::ReadBakedPicture(resource.uncompressedData());
    if (picture.isNull()) qWarning("The picture %d at %dx is damaged", id, scale);
    return picture;
}

}  // namespace varnel::program
