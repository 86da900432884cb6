// The pictures a resource list names: the id each one is known by and the SVG file it comes
// from, read from the .qrc file so that edited pictures show without a rebuild.
#pragma once

#include <QString>
#include <QVector>

namespace varnel::pictures {

struct CatalogPicture {
    int id = 0;
    QString name;  // the file's base name, "<id>_<what>"
    QString file;  // absolute path of the SVG source
};

// Entries whose alias is "pictures/<id>.svg", in id order. Fails (returns false and says why in
// *error) when the list cannot be read or an alias does not name an id.
bool ReadPictureCatalog(const QString& qrcPath, QVector<CatalogPicture>* pictures, QString* error);

}  // namespace varnel::pictures
