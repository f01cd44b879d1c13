#include "document/ModuleFileMagic.h"

#include <QFile>

#include "platform/ItemNotation.h"

bool IsModuleFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The magic stands on the first line; a longer first line is no module file's.
    ItemReader in(file.read(256));
    try {
        return in.readString() == kModuleFileMagic;
    } catch (const ItemReadError&) {
        return false;
    }
}
