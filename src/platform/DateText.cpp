/*
 * Turns dates into text and text into dates through formats whose letters differ from Qt's.
 * Formatting and reading send the format through the same conversion and use the C locale, so the
 * system language affects neither.
 */
#include "platform/DateText.h"

#include <QLocale>
#include <QStringList>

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
    // Other characters gather in text so that a run is quoted as one piece: "dd of mmm" gives "dd'
    // of 'MMM".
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

std::optional<QDate> readDate(const QString& text, const QString& storedFormat) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    // A valid parse needs ten characters, so t[10] exists when the size is not 10. "1997-05-28
    // 10:15" passes, "1997-05-28x" does not.
    if (iso.isValid() && (t.size() == 10 || t[10] == QLatin1Char(' ') || t[10] == QLatin1Char('T')))
        return iso;
    QStringList candidates = {t};
    // A time of day after the date ("28-May-1997 10:15:00").
    if (const int blank = t.lastIndexOf(QLatin1Char(' ')); blank > 0 &&
                                                           t.mid(blank + 1).contains(QLatin1Char(':')))
        candidates << t.left(blank).trimmed();
    // The stored format goes first because it settles the order of day and month: 03-04-1997 is 3
    // April under "dd-mm-yyyy".
    for (const QString& format : {storedFormat, QStringLiteral("dd-mmm-yyyy")}) {
        if (format.trimmed().isEmpty())
            continue;
        for (const QString& c : candidates) {
            const QDate d = QLocale::c().toDate(c, qtDateFormat(format));
            if (d.isValid())
                return d;
        }
    }
    return std::nullopt;
}
