/*
 * Reads the .qrc XML and turns each file element into an id, a base name and an absolute path
 * resolved against the list's own folder. The results come back sorted by id.
 */
#include "picture_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace varnel::pictures {

bool ReadPictureCatalog(const QString& qrcPath, QVector<CatalogPicture>* pictures, QString* error) {
    QFile qrc(qrcPath);
    if (!qrc.open(QIODevice::ReadOnly)) {
        *error = qrcPath + ": " + qrc.errorString();
        return false;
    }
    const QDir base = QFileInfo(qrcPath).absoluteDir();
    // Only an alias of the form pictures/<digits>.svg is accepted, so pictures/12.svg gives id 12.
    static const QRegularExpression aliasForm("^pictures/(\\d+)\\.svg$");
    // The vector is cleared before parsing, so after a failure it holds only the entries read
    // before the error.
    pictures->clear();
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("file")) continue;
        const QString alias = xml.attributes().value("alias").toString();
        // readElementText consumes the text and the end tag, so the loop goes on with the next
        // element.
        const QString file = xml.readElementText();
        const QRegularExpressionMatch match = aliasForm.match(alias);
        if (!match.hasMatch()) {
            *error = qrcPath + ": alias \"" + alias + "\" does not name a picture id";
            return false;
        }
        pictures->append({match.captured(1).toInt(), QFileInfo(file).completeBaseName(),
                          base.absoluteFilePath(file)});
    }
    if (xml.hasError()) {
        *error = qrcPath + ": " + xml.errorString();
        return false;
    }
    std::sort(pictures->begin(), pictures->end(),
              [](const CatalogPicture& a, const CatalogPicture& b) { return a.id < b.id; });
    return true;
}

}  // namespace varnel::pictures
