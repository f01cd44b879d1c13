#include "platform/TextEscape.h"

QString escapeTabsAndLines(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString unescapeTabsAndLines(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text[++i];
            out += n == QLatin1Char('t')   ? QChar('\t')
                   : n == QLatin1Char('n') ? QChar('\n')
                   : n == QLatin1Char('r') ? QChar('\r')
                                           : n;
        } else {
            out += text[i];
        }
    }
    return out;
}
