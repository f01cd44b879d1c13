#include "document/FilePaths.h"

#include "platform/TextFile.h"

QString GetFolder(const QString& path) {
    const QString p = path.trimmed();
    if (p.isEmpty())
        return {};
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return p;
    if (slash == 0)
        return QStringLiteral("/");
    return p.left(slash);
}

QString GetFileName(const QString& path) {
    if (path.isEmpty() || path == QStringLiteral("(Untitled)"))
        return {};
    const QString p = path.trimmed();
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    return p.mid(slash + 1);
}

QString GetFileExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (path.isEmpty() || dot < 0)
        return {};
    const QString ext = path.mid(dot + 1).trimmed();
    return ext.size() == 3 ? ext : QString();
}

void NormalizeFilePath(QString& path, QString& fileName, QString& folder, QString& extension) {
    path = path.trimmed();
    extension = extension.trimmed();
    if (path.isEmpty() || extension.isEmpty())
        return;
    fileName = GetFileName(path);
    if (GetFileExtension(path).compare(extension, Qt::CaseInsensitive) != 0) {
        const QString forced = withFileExtension(fileName, extension);
        path = path.left(path.size() - fileName.size()) + forced;
        fileName = forced;
    }
    folder = GetFolder(path);
}
