#include "document/FilePaths.h"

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
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    return path.mid(slash + 1);
}
