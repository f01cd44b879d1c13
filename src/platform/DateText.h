#pragma once
// Dates in the formats the program keeps: the start-up stores its date order
// as "dd-mmm-yyyy" and the like (d day, m month, y year, in either case),
// which Qt's formatter reads otherwise ("mmm" is three minutes there).
#include <QDate>
#include <QString>

// The stored format in Qt's letters ("dd-mmm-yyyy" gives "dd-MMM-yyyy");
// every other character is kept as text.
QString qtDateFormat(const QString& storedFormat);
// The date in a stored format, with English month names; an empty format
// gives "dd-mmm-yyyy".
QString formatDate(const QDate& date, const QString& storedFormat);
