#pragma once
// The number conversions under the regional separators detected at start-up
// (`ThousandsSeparator`, `DecimalSeparator`): deciding whether a text is a
// number, reading its value, the plain text of a double, and our formatter for
// the display formats that the number helpers produce.
//
// Display formats are written in the Visual Basic Format() language, whose
// format strings always use "." for the decimal point and "," for grouping; the
// output uses the regional separators. The formatter knows this grammar:
//
//   integer part   "#", "0" and "," in any order, the commas between
//                  placeholders: each "0" is a digit always shown, "#" a digit
//                  shown only when significant, a comma turns on grouping in
//                  thousands ("#,##0", "###,0", "##0", "###", "0", "#" or none)
//   decimals       optional "." followed by n "0": exactly n decimals; the
//                  point is shown even when n is 0 ("#,##0." shows "1,234.")
//   exponent       optional "E+" or "E-" (or "e+", "e-") followed by optional
//                  "0"s giving the least count of exponent digits (default 1);
//                  the integer part is then "#", "0" or none and the mantissa
//                  has one integer digit; "E+" always shows the exponent's
//                  sign, "E-" only a minus
//
// Values are first taken to 15 significant decimal digits, as Format() does
// with a double, and then rounded with halves away from zero, so 1.005 shows
// as "1.01" with "0.00". A zero result shows no minus sign.
//
// A format outside this grammar ("Currency", "0.0#", "#,##0,") is not guessed
// at: formatNumber() returns the plain text of the value for it, as for the
// empty format, and isKnownDisplayFormat() tells the two cases apart.

#include <QString>
#include <optional>

// The decimal separator in use: `DecimalSeparator`, or "." while none has been
// detected ("," when "." is the thousands separator).
QString decimalSeparatorInUse();
// The thousands separator in use: `ThousandsSeparator` as detected (a blank
// is a real separator, as in "1 018").
QString thousandsSeparatorInUse();

// The value of a numeric text: after trimming, an optional sign, digits with
// at most one decimal separator (digits on either side, ".5" and "5." count),
// the thousands separator only between digits of the integer part (not when
// it is a blank), and an optional exponent ("E" or "e", optional sign,
// digits). Nothing when the text is not of that form or out of range.
std::optional<double> numericValue(const QString& text);
bool isNumericText(const QString& text);

// Reads an exponent or a count the way Val() does, independent of the locale:
// leading blanks, an optional sign, digits and an optional "." fraction; 0
// when no digit leads.
double localeFreeValue(const QString& text);

// The plain text of a number: up to 15 significant digits, the regional
// decimal separator, no grouping, no trailing zeros; a leading zero before the
// separator ("0.5"). Magnitudes from 1e-6 up to 1e15 are written out in full;
// smaller and larger ones as mantissa, "E", sign and two or more exponent
// digits ("1.5E-07", "1E+15"). Not-a-number and the infinities give "NaN",
// "Infinity" and "-Infinity", which no parser reads as a number.
QString plainNumberText(double value);

// The value shown in a display format (see above); the empty format and a
// format outside the grammar give plainNumberText().
QString formatNumber(double value, const QString& format);
// True for the empty format and every format of the grammar above.
bool isKnownDisplayFormat(const QString& format);

// The count of "0" decimals of a display format that contains a "#"
// placeholder ("#,##0.000" has 3, "#.00E+" 2, "#,##0" 0); nothing for any
// other text, including formats without "#" such as "0.00", which read as
// number texts too.
std::optional<int> hashFormatDecimals(const QString& text);
