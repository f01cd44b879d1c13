#pragma once
// The display formats that screens, grids and reports show numbers with: the
// format that reproduces what the user typed, and formats with as many
// decimals as two significant digits, a relative precision or a fixed count
// need. The strings are in the format language that formatNumber()
// (NumberFormatter.h) understands; the output uses the regional separators.

#include <QString>
#include <QtGlobal>
#include <optional>

// "#,##0" for n <= 0, else "#,##0." and n zeros. From 30 decimals on there
// is no such format: the message "Uncertainty units are too small relative to
// the nominal units." is shown and the result is nothing.
std::optional<QString> decimalFormatIfShown(int n);
// The same with the empty format for nothing, for the callers whose count is
// never too large or who show the empty format as it is.
QString DecimalFormat(int n);
// The same, but the message is shown only when n differs from toldFor, the
// count last told; toldFor becomes n when n is too large, 0 otherwise.
QString DecimalFormatTold(int n, int& toldFor);
// The same without any message: from 30 decimals on it keeps the last usable
// format, 29 decimals, so a report being built never stops for a message.
QString DecimalFormatQuiet(int n);
// "0" for n <= 0, else "0." and n zeros; no grouping, no upper limit.
QString PlainDecimalFormat(int n);

// out becomes base, or a format with enough decimals for two significant
// digits, "#,##0.0" for whole values, "#.000E+" below 1e-6; a zero value
// leaves out unchanged.
void FormatSignificant(double value, const QString& base, QString& out);
// The format a shown uncertainty takes: format, or the same pattern with as
// many more decimals as at least two significant digits of value need
// ("#.000E+" below 1e-6). 0, infinite values and formats that are no digit
// pattern (exponent and named formats, the empty one) keep format.
QString UncertaintyFormat(double value, const QString& format);
// The exponent form UncertaintyFormat gives below 1e-6.
const QString& UncertaintyExponentFormat();
// A display format chosen for a value, and whether it could be: a zero value
// has none of its own (the format is then the fallback named), and decimals
// that cannot be shown give the empty format (told).
struct ChosenFormat {
    QString format;
    bool chosen = false;
};
// `DecimalFormat`(q) when q decimals show the value to a relative 1e-q, else a
// format with more decimals; "#.000E+" outside 1e-6 to 1e6. A zero value gives
// `DecimalFormat`(q), not chosen.
ChosenFormat chooseExponentFormat(double value, int q);
// out becomes chooseExponentFormat's format.
void FormatExponent(double value, int q, QString& out);
// The format of the value as the given format shows it, plus extra decimals;
// nothing when that many decimals cannot be shown (told).
std::optional<QString> formatWithFormatIfShown(double value, const QString& format, int extra);
// The same with the empty format for nothing.
QString FormatWithFormat(double value, const QString& format, int extra);
// The format with the fewest decimals (at most 14) that shows the value within
// the relative tolerance; "###" for 0.
QString ShortestFormat(double value, double tolerance);
// The decimals of that format (0 for "###"), without making and reading it.
int ShortestFormatDecimals(double value, double tolerance);
// The format of every number of the System Model (its grids, boxes and
// reports), one rule in three forms. From 1e-6 up it is the ordinary format
// the caller names; below, where decimals would show little but zeros, it is
// "#.00E+00" with the fewest mantissa decimals (at most 14) that show the
// value within the relative tolerance, so that a value shows its significant
// digits whatever its size.
// The ordinary format: ShortestFormat(value, tolerance).
QString SignificantDigitsFormat(double value, double tolerance);
// The ordinary format: `DecimalFormat` of ShortestFormat's decimals or of
// leastDecimals, whichever is more (0 gives "#,##0"). Below 1e-6 the value is
// still shown to 10^-leastDecimals: "3.162E-16" for 19 decimals.
QString SignificantDigitsFormat(double value, double tolerance, int leastDecimals);
// The ordinary format: `format` as it is. Below 1e-6 the value keeps at least
// the digits `format` has: the resolution of its decimals, or the mantissa
// decimals of an exponent format.
QString SignificantDigitsFormat(double value, double tolerance, const QString& format);
// The format with the fewest decimals at which one more decimal changes the
// shown value by no more than 1e-d relative; "#.000E+" outside 1e-6 to 1e6. A
// zero value gives `DecimalFormat`(d), not chosen.
ChosenFormat chooseSmallFormat(double value, int d);
// chooseSmallFormat's format.
QString FormatSmall(double value, int d);
// "#.000E+" when |value| > 1e7 or |value| < 1e-7 (zero included), else format.
QString FormatExponentText(double value, const QString& format);
// True when |value| with d + 1 decimals ends in the digit 5.
bool NeedsExtraDecimal(double value, int d);

// The decimal-digit offset between the nominal and the offset units that the
// subject parameter keeps.
void UnitsDigits(const QString& measurementArea, double nominalValue, const QString& nominalUnits,
                 const QString& offsetUnits, double toleranceUnitFactor, qint16& out);

// "days", "weeks", "months" and "years" capitalised; any other text unchanged.
void NormalizeTimeUnit(QString& text);
