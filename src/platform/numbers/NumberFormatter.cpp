#include "platform/numbers/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Adds one unit in the last place of a digit string; returns true on a carry
// out of the first digit.
bool incrementDigits(std::string& s) {
    for (auto i = s.size(); i-- > 0;) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            return false;
        }
    }
    return true;
}

// Rounds to n decimals with halves away from zero; the integer digits come
// back without leading zeros (empty for a zero integer part) and the
// decimals as exactly n digits.
void roundToDecimals(const DecimalDigits& d, int n, std::string& integerDigits,
                     std::string& decimals) {
    integerDigits.clear();
    if (d.isZero()) {
        decimals.assign(static_cast<size_t>(n), '0');
        return;
    }
    const int high = std::max(d.exponent, 0);
    // Places high down to -n.
    std::string s(static_cast<size_t>(high + 1 + n), '0');
    for (int i = 0; i < static_cast<int>(d.digits.size()); ++i) {
        const int place = d.exponent - i;
        if (place >= -n && place <= high)
            s[static_cast<size_t>(high - place)] = d.digits[i];
    }
    const int roundIndex = d.exponent + n + 1;  // the digit at place -(n + 1)
    const char roundDigit = (roundIndex >= 0 && roundIndex < static_cast<int>(d.digits.size()))
                                ? d.digits[static_cast<size_t>(roundIndex)]
                                : '0';
    if (roundDigit >= '5' && incrementDigits(s))
        s.insert(s.begin(), '1');
    integerDigits = s.substr(0, s.size() - static_cast<size_t>(n));
    decimals = s.substr(s.size() - static_cast<size_t>(n));
    const auto first = integerDigits.find_first_not_of('0');
    integerDigits = first == std::string::npos ? std::string() : integerDigits.substr(first);
}

// Rounds to `count` significant digits with halves away from zero; returns
// exactly `count` digits and adjusts the exponent on a carry (9.99 -> 10.0).
std::string roundToSignificant(const DecimalDigits& d, int count, int& exponent) {
    exponent = d.exponent;
    if (d.isZero()) {
        exponent = 0;
        return std::string(static_cast<size_t>(count), '0');
    }
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), count));
    s.resize(static_cast<size_t>(count), '0');
    if (static_cast<int>(d.digits.size()) > count && d.digits[static_cast<size_t>(count)] >= '5' &&
        incrementDigits(s)) {
        s.insert(s.begin(), '1');
        s.pop_back();
        ++exponent;
    }
    return s;
}

QString latin(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

bool isKnownDisplayFormat(const QString& format) {
    return parseDisplayFormat(format).has_value();
}

ShownDecimal decimalShownWithDecimals(const DecimalDigits& magnitude, int decimals) {
    if (magnitude.isZero())
        return {};
    // The digits down to place -n, rounded half away from zero at place
    // -(n + 1): the decimal number the display shows.
    const std::string& digits = magnitude.digits;
    const int n = std::max(decimals, 0);
    const int k = static_cast<int>(digits.size());
    const int last = magnitude.exponent + n + 1;
    const int kept = std::clamp(last, 0, k);
    unsigned long long p = 0;
    for (int i = 0; i < kept; ++i)
        p = p * 10 + static_cast<unsigned>(digits[static_cast<size_t>(i)] - '0');
    if (last >= 0 && last < k && digits[static_cast<size_t>(last)] >= '5')
        ++p;
    if (p == 0)
        return {};
    return {p, kept == last ? -n : magnitude.exponent - k + 1};
}

double magnitudeShownWithDecimals(const DecimalDigits& magnitude, int decimals) {
    // The decimal number the display shows read back as "digits" E
    // "exponent": the same double, without building its text.
    const ShownDecimal shown = decimalShownWithDecimals(magnitude, decimals);
    const unsigned long long p = shown.digits;
    const int exponent = shown.exponent;
    if (p == 0)
        return 0.0;
    // Where p and 10^|exponent| are both exact doubles, one multiplication or
    // division rounds once to the double nearest p E exponent, as reading the
    // text does: the same double, without the text. Callers try a dozen
    // decimals a value.
    constexpr unsigned long long kExactIntegers = 1ull << 53;
    if (p <= kExactIntegers && exponent >= -22 && exponent <= 22) {
        static constexpr std::array<double, 23> kPowers = {
            1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double scale = kPowers[static_cast<std::size_t>(std::abs(exponent))];
        const double x = static_cast<double>(p);
        return exponent < 0 ? x / scale : x * scale;
    }
    // p has at most 16 digits, the exponent at most 4 and a sign.
    char text[48];
    char* end = std::to_chars(text, text + 24, p).ptr;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double v = 0.0;
    const auto res = std::from_chars(text, end, v);
    // Rounding the largest doubles to 15 digits goes just past the largest double.
    if (res.ec == std::errc::result_out_of_range)
        v = std::numeric_limits<double>::max();
    return v;
}

double valueShownWithDecimals(double value, int decimals) {
    if (!std::isfinite(value))
        return 0.0;
    const double v = magnitudeShownWithDecimals(decimalDigits(std::fabs(value)), decimals);
    if (v == 0.0)
        return 0.0;
    return value < 0 ? -v : v;
}

QString formatNumber(double value, const QString& format) {
    const auto parsed = parseDisplayFormat(format);
    if (!parsed || parsed->empty || !std::isfinite(value))
        return plainNumberText(value);
    const DisplayFormatSpec& f = *parsed;
    const DecimalDigits d = decimalDigits(std::fabs(value));
    const QString dec = decimalSeparatorInUse();
    QString body;
    bool shownNonZero = false;

    if (f.scientific) {
        int exponent = 0;
        const std::string mantissa = roundToSignificant(d, 1 + f.decimals, exponent);
        shownNonZero = mantissa.find_first_not_of('0') != std::string::npos;
        // A "#" shows the integer digit only when it is significant (not for 0).
        if (shownNonZero || f.minIntegerDigits > 0)
            body += QChar(mantissa[0]);
        if (f.hasPoint)
            body += dec + latin(mantissa.substr(1));
        body += f.exponentLetter;
        if (exponent < 0) {
            body += '-';
        } else if (f.exponentSignAlways) {
            body += '+';
        }
        body += QString::number(std::abs(exponent)).rightJustified(f.minExponentDigits, '0');
    } else {
        std::string integerDigits;
        std::string decimals;
        roundToDecimals(d, f.decimals, integerDigits, decimals);
        shownNonZero =
            !integerDigits.empty() || decimals.find_first_not_of('0') != std::string::npos;
        // Built in one buffer: grids format thousands of cells at a time.
        const auto digits = static_cast<qsizetype>(integerDigits.size());
        const qsizetype width = std::max<qsizetype>(digits, f.minIntegerDigits);
        const QString thousands = f.grouping ? thousandsSeparatorInUse() : QString();
        body.reserve(1 + width + (width / 3) * thousands.size() + dec.size() +
                     static_cast<qsizetype>(decimals.size()));
        if (value < 0 && shownNonZero)
            body += QLatin1Char('-');
        for (qsizetype i = 0; i < width; ++i) {
            if (f.grouping && i > 0 && (width - i) % 3 == 0)
                body += thousands;
            const qsizetype at = i - (width - digits);
            body += QLatin1Char(at < 0 ? '0' : integerDigits[static_cast<size_t>(at)]);
        }
        if (f.hasPoint) {
            body += dec;
            body += QLatin1StringView(decimals.data(), static_cast<qsizetype>(decimals.size()));
        }
        return body;
    }
    if (value < 0 && shownNonZero)
        body.prepend('-');
    return body;
}
