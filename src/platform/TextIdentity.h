#pragma once
// Whether two texts are one and the same text in memory, so that a cache may
// take them as equal without comparing their characters. A shared buffer is
// not enough: the analysis reader decodes many short texts side by side into
// one shared block, each text a part of it.
#include <QString>

inline bool isSameHeldText(const QString& a, const QString& b) {
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}
