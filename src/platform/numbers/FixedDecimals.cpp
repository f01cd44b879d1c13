/*
 * Settles the shape of the text first (sign, integer part, separator, count of decimals), then
 * passes over the digits again to count the significant ones. The first mismatch returns false,
 * which leaves the caller to format the value.
 */
#include "platform/numbers/FixedDecimals.h"

#include "platform/numbers/NumberText.h"

bool showsAsFixedDecimals(const QString& text, int decimals) {
    if (decimals < 0 || decimals > 15)
        return false;
    const QString dec = decimalSeparatorInUse();
    if (dec.size() != 1 || thousandsSeparatorInUse() == dec)
        return false;
    const QChar point = dec[0];
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool minus = i < n && text[i] == QLatin1Char('-');
    if (minus)
        ++i;
    const qsizetype integerStart = i;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
        ++i;
    const qsizetype integerDigits = i - integerStart;
    // With "#,##0" a fourth integer digit would bring in a thousands separator, and "007" would
    // show as "7".
    if (integerDigits < 1 || integerDigits > 3 ||
        (integerDigits > 1 && text[integerStart] == QLatin1Char('0')))
        return false;
    if (decimals > 0) {
        if (i >= n || text[i] != point)
            return false;
        ++i;
        if (n - i != decimals)
            return false;
    }
    // Up to 15 significant digits read back from a double as they were, and
    // no rounding happens at the format's own decimals.
    int significant = 0;
    bool nonZero = false;
    // With 0 decimals nothing has yet looked past the integer digits, so this pass must run to the
    // end: it refuses "12a" and "12.5".
    for (qsizetype k = integerStart; k < n; ++k) {
        const QChar c = text[k];
        if (k == integerStart + integerDigits && decimals > 0)
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        if (c != QLatin1Char('0'))
            nonZero = true;
        // Zeros count only after the first nonzero digit: "0.0120" has 3 significant digits.
        if (nonZero)
            ++significant;
    }
    // A zero shows no minus.
    return significant <= 15 && (nonZero || !minus);
}
