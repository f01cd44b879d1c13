#pragma once
// What reading and writing numbers share: the regional separators in use, the
// decimal digits of a double and its plain text (the runtime's Str), and the
// grammar of display formats. Reading (NumberParsing.h) and formatting
// (NumberFormatter.h) both stand on this file and never call each other.

#include <QChar>
#include <QString>
#include <optional>
#include <string>

// The decimal separator in use: the one detected (NumberSettings.h), or "."
// while none has been ("," when "." is the thousands separator).
QString decimalSeparatorInUse();
// The thousands separator in use, as detected (a blank is a real separator,
// as in "1 018").
QString thousandsSeparatorInUse();

// A finite, non-negative value as at most 15 significant decimal digits,
// correctly rounded: the first digit stands at the place 10^exponent.
// Trailing zeros are dropped; zero has no digits.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool isZero() const { return digits.empty(); }
};
DecimalDigits decimalDigits(double magnitude);

// The plain text of a number: up to 15 significant digits, the regional
// decimal separator, no grouping, no trailing zeros; a leading zero before the
// separator ("0.5"). Magnitudes from 1e-6 up to 1e15 are written out in full;
// smaller and larger ones as mantissa, "E", sign and two or more exponent
// digits ("1.5E-07", "1E+15"). Not-a-number and the infinities give "NaN",
// "Infinity" and "-Infinity", which no parser reads as a number.
QString plainNumberText(double value);

// A display format taken apart (the grammar is described in
// NumberFormatter.h). `empty` marks the empty format.
struct DisplayFormatSpec {
    bool empty = true;
    int minIntegerDigits = 0;
    bool grouping = false;
    bool hasPoint = false;
    int decimals = 0;
    bool scientific = false;
    QChar exponentLetter;
    bool exponentSignAlways = false;
    int minExponentDigits = 1;
    bool hasHash = false;
};
// Nothing for a text outside the grammar.
std::optional<DisplayFormatSpec> parseDisplayFormat(const QString& format);
