/*
 * Turns doubles into decimal text and takes display formats apart into their fields.
 * plainNumberText deals with the sign and the non-finite values itself, has decimalDigits give
 * bare digits with an exponent, and then only places the separator and the padding zeros. The
 * separators are read from numberSeparators() on each call, so no text here depends on an earlier
 * setting. Format parsing goes through a small table per thread, and parsedFormat does the work
 * for a format the table lacks.
 */
#include "platform/numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/numbers/NumberSettings.h"

namespace {

constexpr int kSignificantDigits = 15;

QString latin(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// 1234.5 is printed as 1.23450000000000e+03 and becomes digits "12345" with exponent 3. The
// exponent is taken after rounding, so a carry into a new digit is already in it.
DecimalDigits decimalDigits(double magnitude) {
    DecimalDigits d;
    if (magnitude == 0.0)
        return d;
    char buf[64];
    // "d.dddddddddddddde+XX", correctly rounded to 15 significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             kSignificantDigits - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    d.digits.reserve(kSignificantDigits);
    // buf[1] is the point, which is why the rest of the mantissa is copied from buf + 2.
    d.digits.push_back(buf[0]);
    d.digits.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
    const char* exponent = e + 1;
    // from_chars accepts a minus sign but no plus sign, so "+03" would otherwise leave the
    // exponent at 0.
    if (exponent < res.ptr && *exponent == '+')
        ++exponent;
    std::from_chars(exponent, res.ptr, d.exponent);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

QString decimalSeparatorInUse() {
    const NumberSeparators& s = numberSeparators();
    // A blank cannot serve as the decimal separator: it is treated like an empty setting.
    if (!s.decimal.isEmpty() && s.decimal != QStringLiteral(" "))
        return s.decimal;
    return s.thousands == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
}

QString thousandsSeparatorInUse() {
    return numberSeparators().thousands;
}

QString plainNumberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const DecimalDigits d = decimalDigits(std::fabs(value));
    // Negative zero ends here too, and so never shows a minus sign.
    if (d.isZero())
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const QString dec = decimalSeparatorInUse();
    const QString digits = latin(d.digits);
    // The rounded exponent decides: 999999999999999.9 rounds to 1 with exponent 15 and is written
    // "1E+15".
    if (d.exponent < -6 || d.exponent >= kSignificantDigits) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += dec + digits.mid(1);
        const QString exponent = QString::number(std::abs(d.exponent)).rightJustified(2, '0');
        return sign + mantissa + (d.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               exponent;
    }
    // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between the separator
    // and the digits.
    if (d.exponent < 0) {
        return sign + QStringLiteral("0") + dec + QString(-d.exponent - 1, '0') + digits;
    }
    const qsizetype integerCount = d.exponent + 1;
    // The digits came without trailing zeros, so those of the integer part are put back: 1200 is
    // "12" with exponent 3, four places, two zeros added.
    if (digits.size() <= integerCount) {
        return sign + digits + QString(integerCount - digits.size(), '0');
    }
    return sign + digits.left(integerCount) + dec + digits.mid(integerCount);
}

namespace {

// One pass from left to right over integer part, decimals and exponent. "#,##0.00" gives grouping,
// one required integer digit and two decimals.
std::optional<DisplayFormatSpec> parsedFormat(const QString& format) {
    DisplayFormatSpec f;
    if (format.isEmpty())
        return f;
    // The named format: two decimals and a signed exponent, as in 1.23E-07.
    if (format.compare(QLatin1String("Scientific"), Qt::CaseInsensitive) == 0)
        return parsedFormat(QStringLiteral("0.00E+00"));
    f.empty = false;
    qsizetype i = 0;
    const auto n = format.size();
    QString integerPart;
    while (i < n && (format[i] == '#' || format[i] == '0' || format[i] == ',')) {
        integerPart += format[i++];
    }
    if (i < n && format[i] == '.') {
        f.hasPoint = true;
        ++i;
        while (i < n && format[i] == '0') {
            ++f.decimals;
            ++i;
        }
    }
    // An E counts as an exponent only with a sign after it; otherwise it stays unread and the
    // format is refused below.
    if (i + 1 < n && (format[i] == 'E' || format[i] == 'e') &&
        (format[i + 1] == '+' || format[i + 1] == '-')) {
        f.scientific = true;
        f.exponentLetter = format[i];
        f.exponentSignAlways = format[i + 1] == '+';
        i += 2;
        int zeros = 0;
        while (i < n && format[i] == '0') {
            ++zeros;
            ++i;
        }
        f.minExponentDigits = std::max(zeros, 1);
    }
    if (i != n)
        return std::nullopt;
    if (integerPart.startsWith(',') || integerPart.endsWith(',') || integerPart.contains(",,")) {
        return std::nullopt;
    }
    f.grouping = integerPart.contains(',');
    f.minIntegerDigits = static_cast<int>(integerPart.count('0'));
    f.hasHash = integerPart.contains('#');
    // A scientific format may have one integer placeholder at most, so "00.0E+0" is refused.
    if (f.scientific && integerPart.size() > 1)
        return std::nullopt;
    if (!f.scientific && integerPart.isEmpty() && !f.hasPoint)
        return std::nullopt;
    return f;
}

}  // namespace

// A worksheet formats thousands of cells with the same few formats: the last
// ones taken apart are kept, one set per thread.
std::optional<DisplayFormatSpec> parseDisplayFormat(const QString& format) {
    struct Entry {
        QString format;
        std::optional<DisplayFormatSpec> parsed;
    };
    constexpr std::size_t kKept = 32;
    thread_local std::array<Entry, kKept> kept;
    thread_local std::size_t next = 0;
    thread_local std::size_t filled = 0;
    for (std::size_t i = 0; i < filled; ++i) {
        if (kept[i].format == format)
            return kept[i].parsed;
    }
    // The table is a ring: once all 32 places are filled, the oldest entry is overwritten, however
    // often it was used. Refused formats are kept as well, so a bad one is not parsed again for
    // each cell.
    Entry& e = kept[next];
    e.format = format;
    e.parsed = parsedFormat(format);
    next = (next + 1) % kKept;
    filled = std::min(filled + 1, kKept);
    return e.parsed;
}
