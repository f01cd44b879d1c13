#pragma once
// Whether two texts are one and the same text in memory, so that a cache may
// take them as equal without comparing their characters. A shared buffer is
// not enough: the analysis reader decodes many short texts side by side into
// one shared block, each text a part of it.
#include <QString>

inline bool isSameHeldText(const QString& a, const QString& b) {
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

// The entry of [begin, end) whose text(entry) is text held, else the first
// whose text equals it; end for none. The held texts are tried first, so
// that a cache of texts of one length does not compare their characters.
template <class It, class Text>
It findText(It begin, It end, const QString& text, Text textOf) {
    // A static text (a literal) has no block: it is no held text.
    if (text.isSharedWith(text))
        for (It i = begin; i != end; ++i)
            if (isSameHeldText(textOf(*i), text))
                return i;
    for (It i = begin; i != end; ++i)
        if (textOf(*i) == text)
            return i;
    return end;
}
