#include "core/EntryChecks.h"

#include <algorithm>

bool isNoNumberText(const QString& text) {
    const QString t = text.trimmed();
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    static const QString kStarts = QStringLiteral("+-.,eE% ");
    return std::any_of(t.begin(), t.end(), [](QChar c) { return !kStarts.contains(c); });
}
