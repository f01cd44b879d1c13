/*
 * Turns a choice of wording into the text for infinite degrees of freedom, and recognises the sign
 * when it is read back.
 */
#include "core/InfinityWords.h"

QString infinityWord(InfinityWord word) {
    switch (word) {
        case InfinityWord::Capitalised:
            return QStringLiteral("Infinite");
        case InfinityWord::Lower:
            return QStringLiteral("infinite");
        case InfinityWord::Short:
            return QStringLiteral("inf");
        case InfinityWord::Sign:
            // Leaves the switch for the return below it.
            break;
    }
    return QString(QChar(0x221E));
}

bool isInfinitySignText(const QString& text) {
    const QString t = text.trimmed();
    return t == QString(QChar(0x221E)) || t == QString(QChar(165));
}
