#include "platform/DateText.h"

#include <QLocale>

QString qtDateFormat(const QString& storedFormat) {
    QString out;
    QString text;
    // Text with letters, which Qt would read as fields (h, s, a, t...), is quoted.
    const auto flushText = [&] {
        bool letters = false;
        for (const QChar c : text)
            letters = letters || c.isLetter();
        out += letters ? QLatin1Char('\'') + text + QLatin1Char('\'') : text;
        text.clear();
    };
    for (const QChar c : storedFormat) {
        const QChar lower = c.toLower();
        if (lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y')) {
            flushText();
            out += lower == QLatin1Char('m') ? QLatin1Char('M') : lower;
        } else if (c == QLatin1Char('\'')) {
            flushText();
            out += QStringLiteral("''");
        } else {
            text += c;
        }
    }
    flushText();
    return out;
}

QString formatDate(const QDate& date, const QString& storedFormat) {
    const QString format =
        storedFormat.trimmed().isEmpty() ? QStringLiteral("dd-mmm-yyyy") : storedFormat;
    return QLocale::c().toString(date, qtDateFormat(format));
}
