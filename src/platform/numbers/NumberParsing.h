#pragma once
// Reading numbers: text -> value, decimals and the display format that
// reproduces a typed number. Nothing here formats a value; what reading and
// formatting share is in NumberText.h.
//
// Reading numbers back from what a field, a label or a grid cell shows: the
// text may carry a units word, "%", "$", "#" placeholders, thousands
// separators or an exponent. The parsers never fail: whatever the text, they
// give a number (0 when nothing numeric is found) or a count.
//
// A control is passed as its shown text (`Text`, else `Caption`); nothing
// (std::nullopt) stands for a control that has neither, which reads as 0.

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

#include "platform/numbers/NumberText.h"

// The value of a numeric text: after trimming, an optional sign, digits with
// at most one decimal separator (digits on either side, ".5" and "5." count),
// the thousands separator only between digits of the integer part (not when
// it is a blank), and an optional exponent ("E" or "e", optional sign,
// digits). Nothing when the text is not of that form or out of range.
std::optional<double> numericValue(const QString& text);
bool isNumericText(const QString& text);

// A typed number in the form a file holds on every machine: the decimal
// separator a point, no grouping, the digits and exponent as typed
// ("1.234,50" gives "1234.50" under German settings); words after it (a units
// word, a mark) stay. A text that does not begin with a number word comes
// back as it is.
QString cFormNumberText(const QString& typed);
// A number text read from a file, shown with the regional separators: a text
// in the form above ("1234.50" gives "1234,50" under German settings); any
// other text as it is (an older file's regional text reads in the regional
// form).
QString regionalFormNumberText(const QString& stored);

// The number a text begins with in the C form (a point, an optional
// exponent), whatever the machine's locale: leading blanks and a sign
// allowed, the rest after the number ignored; 0 when none.
double leadingCNumber(const QString& text);

// Reads an exponent or a count the way Val() does, independent of the locale:
// leading blanks, an optional sign, digits and an optional "." fraction; 0
// when no digit leads.
double localeFreeValue(const QString& text);

// The number part of a text: the last word dropped, "#", "%", "$" and the
// thousands separators removed, the run of number characters kept and cut
// back to its longest numeric beginning. The argument is replaced by the
// result too.
QString ExtractNumberText(QString& text);
// The same, leaving the argument alone.
QString extractedNumberText(QString text);

// The number that a text begins with, trimmed: its longest beginning of number
// form, or the empty text when there is none or its value is out of range.
QString TrimToNumeric(const QString& text);

// The value that a control shows; 0 when none.
double ControlNumber(const std::optional<QString>& shownText);

// The value of a text; a number is taken as its plain text, a null value as
// the empty text. 0 when there is no number.
double TextNumber(const QString& text);
double TextNumber(const char* text);
double TextNumber(double value);
double TextNumber(const QVariant& value);

// The count of characters after the decimal separator of a number text,
// exponent included ("1.5E-05" gives 5). A display format with "#"
// placeholders counts its own decimals ("#,##0.000" gives 3 under every
// regional setting).
qint16 DecimalPlacesOf(const QString& text);
qint16 DecimalPlacesOf(const char* text);
qint16 DecimalPlacesOf(double value);
qint16 DecimalPlacesOf(const QVariant& value);

// The decimals that the number a control shows has, the exponent taken into
// account ("1.5E-3" has 4, "1.25E+02" has 0).
qint16 ControlDecimalPlaces(const std::optional<QString>& shownText);

// The text that a value stands for: a text as it is, a number as its plain
// text, a null value as the empty text.
QString valueText(const QVariant& value);

// The count of "0" decimals of a display format that contains a "#"
// placeholder ("#,##0.000" has 3, "#.00E+" 2, "#,##0" 0); nothing for any
// other text, including formats without "#" such as "0.00", which read as
// number texts too.
std::optional<int> hashFormatDecimals(const QString& text);

// The format that reproduces the number a control shows (its `Text`, else its
// `Caption`); the empty format for a control that has neither (std::nullopt).
QString FormatLike(const std::optional<QString>& shownText);
// The same for any value; a number is taken as its plain text, a null value
// as the empty text.
QString FormatNumberText(const QString& text);
QString FormatNumberText(const char* text);
QString FormatNumberText(double value);
QString FormatNumberText(const QVariant& value);

// One typed or shown number read once: its value (ControlNumber), its
// decimals with the exponent taken into account (ControlDecimalPlaces) and the
// format that reproduces it (FormatLike). All empty for a control that has no
// text (std::nullopt).
struct ShownNumber {
    double value = 0.0;
    qint16 decimals = 0;
    QString format;
    bool isNumber = false;  // the text holds a number at all
};
ShownNumber ReadShownNumber(const std::optional<QString>& shownText);
// The same without the format, for cells read by the thousand.
ShownNumber ReadShownValue(const QString& shownText);
