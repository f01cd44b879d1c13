/*
 * Computes the other cell of a grid row when a measured value or a deviation is typed. The typed
 * text is read, converted through nominal units into the other column's units and written with
 * matching decimals; the computed cell's number is then read back from that text, so it equals
 * what is shown. Plain texts take a fast reading when the caller passes the separator from
 * plainNumberPoint; all others go to the general readers. No state is kept between calls, so the
 * caller must fetch the separator again when the number settings change.
 */
#include "worksheets/dataentry/Counterparts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/Statistics.h"
#include "model/RandomSample.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/FixedDecimals.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

const QString kExcludedMark = QStringLiteral(" *");

QString numberText(double value, int decimals) {
    return formatNumber(value, DecimalFormat(decimals));
}

// Nearly every cell a paste or a counterpart writes holds a plain number: an
// optional minus, digits, and the separator with digits after it. Such a
// text reads as ReadShownValue reads it, without its general extraction;
// nullopt for any other text, which the general reading takes.
std::optional<ShownNumber> plainReading(const QString& text, QChar point) {
    // Bounds the stack buffer below; a longer text takes the general reading.
    constexpr qsizetype kLongest = 40;
    const qsizetype n = text.size();
    if (point.isNull() || n == 0 || n > kLongest)
        return std::nullopt;
    char ascii[kLongest];
    qsizetype i = 0;
    if (text[0] == u'-')
        ascii[i++] = '-';
    const qsizetype first = i;
    qsizetype at = -1;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // The separator counts only once and after a digit, so ".5" and "1.2.3" are not plain.
            ascii[i] = static_cast<char>(c);
        } else if (c == point.unicode() && at < 0 && i > first) {
            // std::from_chars accepts only a period, whatever separator is in use.
            ascii[i] = '.';
            at = i;
        } else {
            return std::nullopt;
        }
    }
    // A lone minus and a trailing separator, as in "12.", are left to the general reading.
    if (i == first || at == n - 1)
        return std::nullopt;
    double v = 0.0;
    const auto res = std::from_chars(ascii, ascii + n, v);
    if (res.ec != std::errc() || res.ptr != ascii + n || !std::isfinite(v))
        return std::nullopt;
    // The decimals are the characters after the separator: "12.50" has n = 5 and at = 2, which
    // gives 2.
    return ShownNumber{v, static_cast<qint16>(at < 0 ? 0 : n - at - 1), QString(), true};
}

ShownNumber shownValue(const QString& text, QChar point) {
    if (std::optional<ShownNumber> plain = plainReading(text, point))
        return *std::move(plain);
    return ReadShownValue(text);
}

double writtenValue(const QString& text, QChar point) {
    if (std::optional<ShownNumber> plain = plainReading(text, point))
        return plain->value;
    return ControlNumber(text);
}

}  // namespace

QChar plainNumberPoint() {
    const QString dec = decimalSeparatorInUse();
    const QString thousands = thousandsSeparatorInUse();
    // The scan compares single characters, so a longer or empty decimal separator cannot be
    // matched. The null result turns the fast reading off.
    if (dec.size() != 1 || thousands.size() > 1)
        return {};
    // A thousands separator that a plain text could hold makes none plain.
    if (thousands.size() == 1) {
        const QChar g = thousands[0];
        if (g == dec[0] || g == u'-' || (g >= u'0' && g <= u'9'))
            return {};
    }
    return dec[0];
}

RowCounterpart updateRowValues(const CounterpartUnits& u, int column, const RowPair& row) {
    RowCounterpart r;
    r.texts = row;
    if (column != 1 && column != 2)
        return r;
    const QString& typed = column == 1 ? row.measured : row.deviation;
    // Here written stays false and both numbers stay 0, which tells an emptied row from a
    // converted one.
    if (QStringView(typed).trimmed().isEmpty()) {
        (column == 1 ? r.texts.deviation : r.texts.measured).clear();
        return r;
    }
    // Read once; the test of a number differs from the value's reading only
    // for a text with blanks around it.
    const QChar point = u.plainPoint;
    const ShownNumber shown = shownValue(typed, point);
    const bool blanksAround = typed.front().isSpace() || typed.back().isSpace();
    if (!(blanksAround ? isSampleNumberText(typed) : shown.isNumber)) {
        r.notANumber = true;
        return r;
    }
    // Formatting the number loses the asterisk, so it is put back on the measured text whichever
    // column it was typed in. A computed deviation gets none.
    const bool star = typed.contains(QLatin1Char('*'));
    const double x = shown.value;
    const double n = u.nominal;
    if (column == 1) {
        // Pads up to the nominal's decimals but never cuts typed ones: "10.5" with 3 nominal
        // decimals and a shift of 1 becomes "10.50".
        const int d = std::max<int>(shown.decimals, u.nominalDecimals - u.measurementShift);
        // A pasted column of readings mostly shows as typed already.
        r.texts.measured = !star && showsAsFixedDecimals(typed, d)
                               ? typed
                               : numberText(x, d) + (star ? kExcludedMark : QString());
        r.measured = x;
        // Goes through the decimals in nominal units: d = 4 with shifts of 0 and 3 leaves 1
        // decimal.
        const int deviationDecimals = d + u.measurementShift - u.deviationShift;
        const double v =
            !u.deviationPpm && u.measurementPpm ? x * n / 1.0e6 : x / u.measurementRatio;
        double e = RoundedDifference(v, n);
        // Parts per million are taken of the nominal, so a nominal of 0 gives 0 instead of a
        // division by zero. A difference of 0.001 at a nominal of 10 is 100 ppm.
        if (!u.measurementPpm && u.deviationPpm)
            e = n == 0.0 ? 0.0 : e / n * 1.0e6;
        else
            e *= u.deviationRatio;
        r.texts.deviation = numberText(e, deviationDecimals);
        r.deviation = writtenValue(r.texts.deviation, point);
    } else {
        r.deviation = x;
        // The reverse of the decimals above. A deviation of "2.5" at ratio 1000, shifts of 3 and 0
        // and a nominal of 10 gives 4 decimals and "10.0025".
        const int measuredDecimals = u.deviationShift + shown.decimals - u.measurementShift;
        const double e = u.deviationPpm ? x * n / 1.0e6 : x / u.deviationRatio;
        double v = n + e;
        if (u.measurementPpm && !u.deviationPpm)
            v = n == 0.0 ? 0.0 : v / n * 1.0e6;
        else
            v *= u.measurementRatio;
        r.texts.measured = numberText(v, measuredDecimals) + (star ? kExcludedMark : QString());
        // A text with the excluded mark is not plain, so ControlNumber reads it.
        r.measured = writtenValue(r.texts.measured, point);
    }
    r.written = true;
    return r;
}
