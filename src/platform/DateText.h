#pragma once
// Dates in the formats the program keeps: the start-up stores its date order
// as "dd-mmm-yyyy" and the like (d day, m month, y year, in either case),
// which Qt's formatter reads otherwise ("mmm" is three minutes there).
#include <QDate>
#include <QString>
#include <optional>

// The stored format in Qt's letters ("dd-mmm-yyyy" gives "dd-MMM-yyyy");
// every other character is kept as text.
QString qtDateFormat(const QString& storedFormat);
// The date in a stored format, with English month names; an empty format
// gives "dd-mmm-yyyy".
QString formatDate(const QDate& date, const QString& storedFormat);
// The date a text shows: in the stored format (English month names, a time
// of day after it passed over), in the default "dd-mmm-yyyy", or as an ISO
// date; nothing for a text that reads as no date.
std::optional<QDate> readDate(const QString& text, const QString& storedFormat);
