/*
 * Checks a partner's folder path against the file system and joins hand-off file names to it.
 */
#include "document/exchange/PartnerFolder.h"

#include <unistd.h>

#include <QFileInfo>

bool isPartnerFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isAbsolute() && info.isDir() && info.ownerId() == ::getuid();
}

QString partnerFolderPath(const QString& folder) {
    QString f = folder;
    // The size test keeps a bare "/" whole, which would otherwise become empty.
    if (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))))
        f.chop(1);
    return f;
}

QString partnerHandoffPath(const QString& folder, const QString& name) {
    return partnerFolderPath(folder) + QLatin1Char('/') + name;
}
