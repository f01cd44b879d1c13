/*
 * Turns a program path into a display name: "/opt/calc-2.1.bin" gives "calc-2".
 */
#include "tools/ProgramFiles.h"

#include "document/FilePaths.h"

QString programDisplayName(const QString& path) {
    const QString file = GetFileName(path.trimmed()).trimmed();
    const qsizetype point = file.indexOf(QLatin1Char('.'));
    return point < 0 ? file : file.left(point);
}
