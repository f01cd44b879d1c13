#pragma once
// Formatting numbers: value -> text in a display format, under the regional
// separators detected at start-up (`ThousandsSeparator`, `DecimalSeparator`).
// Nothing here reads a text; what reading and formatting share (the
// separators, the plain text of a double, the format grammar) is in
// NumberText.h.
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

#include "platform/numbers/NumberText.h"

// The value shown in a display format (see above); the empty format and a
// format outside the grammar give plainNumberText().
QString formatNumber(double value, const QString& format);
// True for the empty format and every format of the grammar above.
bool isKnownDisplayFormat(const QString& format);
// The value that formatNumber() shows with a fixed number of decimals
// ("#,##0.000", "0.000"), read back: the rounding of the display, without
// writing and reading the text. 0 for a value that shows no number.
double valueShownWithDecimals(double value, int decimals);
// The same for a magnitude whose digits are taken already: a caller that
// tries many decimals converts the number once.
double magnitudeShownWithDecimals(const DecimalDigits& magnitude, int decimals);
// The same rounding as the decimal number digits x 10^exponent, digits at
// most 10^15 (0 for a value that shows no number).
struct ShownDecimal {
    unsigned long long digits = 0;
    int exponent = 0;
};
ShownDecimal decimalShownWithDecimals(const DecimalDigits& magnitude, int decimals);
