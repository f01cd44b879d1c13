// The display formats chosen without writing and reading number texts must
// be the ones the texts gave, to the character, for every value and every
// separator setting. The text-based forms they replaced are kept here as the
// reference and run side by side with the new ones over a table of values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "NumbersFixture.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Draws only on NumbersTest, so every test here can change the separators through useSeparators.
// The references read the same settings as the functions they are compared with, and both sides of
// a comparison therefore run under one setting.
class FormatsWithoutTextTest : public NumbersTest {};

// The 15 digits the text conversion gives.
DecimalDigits referenceDigits(double magnitude) {
    // A zero leaves with no digits at all, which the rounding below picks up through isZero(). A
    // non-zero magnitude keeps at least its first digit.
    DecimalDigits d;
    if (magnitude == 0.0)
        return d;
    char buf[64];
    // Precision 14 in scientific form means one digit, the point and 14 more digits, 15
    // significant digits in all. 1.0 / 3.0 becomes 3.33333333333333e-01. This layout is what lets
    // the next lines take buf[0] and then continue at buf + 2, past the point.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const char* e = std::find(buf, res.ptr, 'e');
    d.digits.push_back(buf[0]);
    d.digits.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
    const char* exponent = e + 1;
    // to_chars writes a plus before a positive exponent, but from_chars refuses a leading plus and
    // would leave the exponent unset. A minus is read as it stands.
    if (exponent < res.ptr && *exponent == '+')
        ++exponent;
    std::from_chars(exponent, res.ptr, d.exponent);
    // Dropping trailing zeros makes the digit count the number of digits that matter: 0.5 is kept
    // as "5" with exponent -1. The rounding uses that count to see when nothing is left to cut
    // off.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// The rounding read back through the text "digits E exponent".
double referenceMagnitudeShown(const DecimalDigits& magnitude, int decimals) {
    // `last` is the index of the first digit cut off, and `kept` is the same index held within the
    // digits there are. For 1.005 at 2 decimals the digits are "1005" with exponent 0, so last is
    // 3, p is 100, the cut digit 5 raises it to 101, and the text "101e-2" reads as 1.01.
    if (magnitude.isZero())
        return 0.0;
    const std::string& digits = magnitude.digits;
    const int n = std::max(decimals, 0);
    const int k = static_cast<int>(digits.size());
    const int last = magnitude.exponent + n + 1;
    const int kept = std::clamp(last, 0, k);
    unsigned long long p = 0;
    for (int i = 0; i < kept; ++i)
        p = p * 10 + static_cast<unsigned>(digits[static_cast<size_t>(i)] - '0');
    // When last is 0 no digit is kept but the first one still decides: 0.5 at 0 decimals turns p
    // from 0 into 1. A negative last means the rounding place lies before the first digit, as with
    // 0.05 at 0 decimals, and the result stays zero.
    if (last >= 0 && last < k && digits[static_cast<size_t>(last)] >= '5')
        ++p;
    if (p == 0)
        return 0.0;
    // If digits were cut exactly at the wanted place, p counts units of 10^-n. If the digits ran
    // out earlier, p counts units of the last digit: 1.25 at 4 decimals gives "125e-2".
    const int exponent = kept == last ? -n : magnitude.exponent - k + 1;
    char text[48];
    char* end = std::to_chars(text, text + 24, p).ptr;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double v = 0.0;
    const auto res = std::from_chars(text, end, v);
    // The largest double rounded to 15 digits is 1.79769313486232e308, just above the range.
    // from_chars then reports an error and leaves v at 0.0, so the result is set to the largest
    // double instead.
    if (res.ec == std::errc::result_out_of_range)
        v = std::numeric_limits<double>::max();
    return v;
}

// Infinities and NaN must be turned away first, because their texts have no exponent for
// referenceDigits to find. A result of zero returns before the sign is put back: -1e-7 at 3
// decimals gives 0.0 and not -0.0, a difference the comparison of bits would notice.
double referenceValueShown(double value, int decimals) {
    if (!std::isfinite(value))
        return 0.0;
    const double v = referenceMagnitudeShown(referenceDigits(std::fabs(value)), decimals);
    if (v == 0.0)
        return 0.0;
    return value < 0 ? -v : v;
}

// Where decimalFormatIfShown has no format for n, the answer is a default ChosenFormat, which the
// tests compare field by field like any other.
ChosenFormat referenceChosen(int n) {
    std::optional<QString> f = decimalFormatIfShown(n);
    return f ? ChosenFormat{*f, true} : ChosenFormat{};
}

// Zero is settled first, since the relative error further down divides by the magnitude. The range
// test is written as a negation so that NaN, for which every comparison is false, also takes the
// exponent form. Both ends, 1e-6 and 1e6, still count as decimal.
ChosenFormat referenceExponentFormat(double value, int q) {
    if (value == 0)
        return {DecimalFormat(q), false};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-6 && magnitude <= 1e6))
        return {QStringLiteral("#.000E+"), true};
    const double r1 = referenceValueShown(magnitude, q);
    const double r2 = referenceValueShown(magnitude, 14);
    // c is the relative error made by showing q decimals instead of 14. The q decimals are enough
    // while c stays below 10^-q; otherwise the decimals are searched for the first digit that says
    // something.
    const double c = std::fabs((r1 - r2) / magnitude);
    if (std::pow(10.0, -q) > c)
        return referenceChosen(q);
    const QString s = formatNumber(magnitude, PlainDecimalFormat(14));
    const QString digits = s.mid(s.indexOf(decimalSeparatorInUse()) + 1);
    qsizetype p = 1;
    // The search starts at the second decimal. For 0.00123 with q = 2, r1 is 0 and c is 1, so the
    // decimals "00123..." are scanned: the 1 at index 2 sets p to 3, and four decimals are chosen.
    // If no later digit differs from 0, p stays 1 and two decimals result.
    for (qsizetype i = 1; i < std::min<qsizetype>(digits.size(), 14); ++i) {
        if (digits[i] != '0') {
            p = i + 1;
            break;
        }
    }
    return referenceChosen(static_cast<int>(p) + 1);
}

// Formats the value, reads the text back and writes the number plainly, so the decimals counted
// are those that survive rounding. With two decimals 1.005 shows as 1.01, which has two places,
// and an extra of 1 asks for a format with three. Every step uses the separators in force, so they
// must not change in between.
std::optional<QString> referenceWithFormat(double value, const QString& format, int extra) {
    const double shown = TextNumber(formatNumber(value, format));
    const QString t = plainNumberText(shown);
    if (extra <= 0)
        return FormatNumberText(t);
    return decimalFormatIfShown(DecimalPlacesOf(t) + extra);
}

int referenceShortestDecimals(double value, double tolerance) {
    const double magnitude = std::fabs(value);
    const DecimalDigits digits = referenceDigits(magnitude);
    const double b = referenceMagnitudeShown(digits, 14);
    if (b == 0)
        return -2;
    for (int n = 0; n < 14; ++n) {
        const double r = referenceMagnitudeShown(digits, n);
        if (std::fabs((b - r) / b) <= tolerance)
            return n;
    }
    return 14;
}

// The non-finite check has to come before the search, which takes the value's digits apart. The
// marker -2 ends in the same "##0" format, while an exact zero has "###" to itself.
QString referenceShortestFormat(double value, double tolerance) {
    if (value == 0)
        return QStringLiteral("###");
    if (!std::isfinite(value))
        return QStringLiteral("##0");
    const int n = referenceShortestDecimals(value, tolerance);
    return n == -2 ? QStringLiteral("##0") : DecimalFormat(n);
}

// Values of every kind a module gives or an analyst types: the ends of the
// doubles, the edges of the exponent form, halves at many places, results
// of arithmetic (0.1 + 0.2), short typed decimals and random doubles.
std::vector<double> tableOfValues() {
    // The list contains infinities, NaN and both zeros, so whatever runs over it must cope with
    // them.
    std::vector<double> v = {0.0,
                             -0.0,
                             1e-300,
                             -1e-300,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             0.1 + 0.2,
                             9.9999999,
                             -9.9999999,
                             99999.99999999,
                             999999.99999999999,
                             0.999999999999999,
                             0.9999999999999999,
                             1.0,
                             2.0,
                             10.0,
                             123456.0,
                             1e6,
                             -1e6,
                             1e6 + 0.5,
                             1e-6,
                             -1e-6,
                             1.5e-6,
                             9.99999e-7,
                             1e15,
                             999999999999999.0,
                             1e15 - 0.5,
                             1.005,
                             2.675,
                             0.125,
                             0.5,
                             0.00049999,
                             0.00005,
                             1.00005,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             -2.0 / 3.0,
                             3.141592653589793,
                             2.718281828459045,
                             1.4142135623730951,
                             1.0201,
                             1.02010001,
                             0.0123456,
                             12345.6789,
                             -0.000123456789012345};
    // Each power of ten comes with its fivefold, its 9.5-fold and a value just below it, where a
    // rounding can carry into a new leading digit.
    for (int e = -30; e <= 30; ++e) {
        v.push_back(std::pow(10.0, e));
        v.push_back(5.0 * std::pow(10.0, e));
        v.push_back(9.5 * std::pow(10.0, e));
        v.push_back(0.99999999999999 * std::pow(10.0, e));
    }
    // Nines and a 5 that a rounding carries over: 0.995, 0.9995, ... at many places.
    for (int nines = 1; nines <= 14; ++nines)
        for (int e = -9; e <= 1; ++e)
            v.push_back((1.0 - 0.5 * std::pow(10.0, -nines)) * std::pow(10.0, e));
    // The fixed seed repeats the same values on every run with one standard library, so a failure
    // can be reproduced.
    std::mt19937_64 random(20270101);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::uniform_int_distribution<long long> digits(1, 999999999999999LL);
    std::uniform_int_distribution<int> places(0, 15);
    for (int i = 0; i < 1500; ++i) {
        // Random bits: a finite double of any size.
        double bits;
        // About one random pattern in 2048 has all exponent bits set and is an infinity or NaN;
        // those are drawn again.
        do {
            bits = std::bit_cast<double>(random());
        } while (!std::isfinite(bits));
        v.push_back(bits);
        // A typed decimal: up to 15 digits at a random place.
        const double typed =
            static_cast<double>(digits(random) % 100000000) / std::pow(10.0, places(random));
        v.push_back(i % 2 ? typed : -typed);
        // A computed value: 17 digits of a double near 1 scaled.
        v.push_back((1.0 + static_cast<double>(digits(random)) * 1e-15) *
                    std::pow(10.0, exponent(random)));
        // A value with a 5 just past a short run of digits.
        v.push_back((static_cast<double>(digits(random) % 100000) + 0.5) *
                    std::pow(10.0, -places(random)));
    }
    return v;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, so a
// failure message names the exact value. It also ignores the regional separators.
QString describeValue(double v) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return QString::fromLatin1(text, end - text);
}

// Beyond the usual pairs, the table has signs that take more than one byte in UTF-8 and pairs
// where both signs are the same, so that a text can be ambiguous when read back.
const Separators kTableSeparators[] = {
    kCommaPoint,     kPointComma,     kBlankComma, kBlankPoint, {"'", "."},      {"", "."},
    {"\u00A0", ","}, {"\u202F", ","}, {" ", " "},  {".", "."},  {"\u00B7", ","}, {",", "\u00B7"},
};

// Comparing bits tells 0.0 from -0.0, which == would not. The loop gives both roundings the same
// digits and so tests the rounding alone; the check at 4 decimals starts from the value and would
// also show a difference in the digits.
TEST_F(FormatsWithoutTextTest, TheRoundingReadBackIsTheDoubleTheTextGave) {
    for (const double value : tableOfValues()) {
        const DecimalDigits d = decimalDigits(std::fabs(value));
        for (int n = 0; n <= 30; ++n) {
            const double expected = referenceMagnitudeShown(d, n);
            const double got = magnitudeShownWithDecimals(d, n);
            ASSERT_EQ(std::bit_cast<quint64>(got), std::bit_cast<quint64>(expected))
                << describeValue(value).toStdString() << " at " << n << " decimals";
        }
        ASSERT_EQ(std::bit_cast<quint64>(valueShownWithDecimals(value, 4)),
                  std::bit_cast<quint64>(referenceValueShown(value, 4)))
            << describeValue(value).toStdString();
    }
}

// The new function gets the format it chose itself and the reference gets the expected one. The
// assertions just before have already proved the two equal, so a mismatch here points to
// formatWithFormatIfShown.
TEST_F(FormatsWithoutTextTest, ChosenFormatsAreTheOnesTheTextsGaveUnderEverySeparator) {
    const std::vector<double> values = tableOfValues();
    for (const Separators& s : kTableSeparators) {
        SCOPED_TRACE(describe(s));
        useSeparators(s);
        for (const double value : values) {
            SCOPED_TRACE(describeValue(value).toStdString());
            for (const int q : {2, 4, 6}) {
                const ChosenFormat expected = referenceExponentFormat(value, q);
                const ChosenFormat got = chooseExponentFormat(value, q);
                ASSERT_EQ(got.format, expected.format) << "q " << q;
                ASSERT_EQ(got.chosen, expected.chosen) << "q " << q;
                for (const int extra : {0, 1, 2}) {
                    ASSERT_EQ(formatWithFormatIfShown(value, got.format, extra),
                              referenceWithFormat(value, expected.format, extra))
                        << "q " << q << " extra " << extra;
                }
            }
            for (const int n : {0, 1, 2, 3, 5, 8, 12, 15, 16}) {
                const QString format = DecimalFormat(n);
                for (const int extra : {0, 1})
                    ASSERT_EQ(formatWithFormatIfShown(value, format, extra),
                              referenceWithFormat(value, format, extra))
                        << format.toStdString() << " extra " << extra;
            }
            // Formats that are no DecimalFormat go the way of the texts.
            for (const char* format : {"#,##0.", "#,##0.0#", "0.000", "#.000E+", "Scientific"})
                ASSERT_EQ(formatWithFormatIfShown(value, QString::fromLatin1(format), 1),
                          referenceWithFormat(value, QString::fromLatin1(format), 1))
                    << format;
        }
    }
}

// The loose tolerances stop at few decimals, while 1e-9 drives the search deep into the 14 places.
// The table's tiny values, such as 1e-300, reach the case that is zero at every number of
// decimals.
TEST_F(FormatsWithoutTextTest, ShortestFormatsAreTheOnesTheTextsGave) {
    for (const double value : tableOfValues()) {
        for (const double tolerance : {0.01, 0.001, 0.0001, 1e-9}) {
            ASSERT_EQ(ShortestFormat(value, tolerance), referenceShortestFormat(value, tolerance))
                << describeValue(value).toStdString() << " within " << tolerance;
        }
    }
}

}  // namespace
