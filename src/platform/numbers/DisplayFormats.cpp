#include "platform/numbers/DisplayFormats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kScientificFormat = QStringLiteral("#.000E+");
constexpr int kMostDecimals = 29;

QString zeros(long long n) {
    return QString(static_cast<qsizetype>(std::max(n, 0LL)), '0');
}

// Below this a number of the System Model shows in exponent form.
constexpr double kExponentBelow = 1e-6;
constexpr int kMostMantissaDecimals = 14;

bool showsInExponentForm(double value) {
    const double a = std::fabs(value);
    return a > 0.0 && a < kExponentBelow;
}

// The fewest mantissa decimals that show the magnitude within the relative
// tolerance, from its 15 significant digits as the formatter takes them.
int mantissaDecimals(const DecimalDigits& d, double tolerance) {
    const std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1);
    double m = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), m);
    for (int n = 0; n < kMostMantissaDecimals; ++n) {
        const double scale = std::pow(10.0, n);
        if (std::fabs(std::round(m * scale) / scale - m) <= tolerance * m)
            return n;
    }
    return kMostMantissaDecimals;
}

// The exponent form of a value below 1e-6 with at least `leastMantissa`
// mantissa decimals, or as many as a resolution of 10^-leastDecimals needs.
QString exponentFormat(double value, double tolerance, int leastDecimals, int leastMantissa) {
    const DecimalDigits d = decimalDigits(std::fabs(value));
    const int n = std::min(
        std::max({mantissaDecimals(d, tolerance), leastDecimals + d.exponent, leastMantissa}),
        kMostMantissaDecimals);
    return n <= 0 ? QStringLiteral("#E+00")
                  : QStringLiteral("#.") + zeros(n) + QStringLiteral("E+00");
}

}  // namespace

std::optional<QString> decimalFormatIfShown(int n) {
    if (n <= 0)
        return QStringLiteral("#,##0");
    if (n <= kMostDecimals) {
        // Asked for once per formatted cell: the texts are made once.
        static const std::array<QString, kMostDecimals + 1> formats = [] {
            std::array<QString, kMostDecimals + 1> f;
            for (int i = 1; i <= kMostDecimals; ++i)
                f[static_cast<std::size_t>(i)] = QStringLiteral("#,##0.") + zeros(i);
            return f;
        }();
        return formats[static_cast<std::size_t>(n)];
    }
    MsgBox(QStringLiteral("Uncertainty units are too small relative to the nominal units."),
           MsgButtons::OK, MsgIcon::None);
    return std::nullopt;
}

QString DecimalFormat(int n) {
    return decimalFormatIfShown(n).value_or(QString());
}

QString DecimalFormatTold(int n, int& toldFor) {
    if (n <= kMostDecimals) {
        toldFor = 0;
        return DecimalFormat(n);
    }
    if (n == toldFor)
        return QString();
    toldFor = n;
    return DecimalFormat(n);
}

QString DecimalFormatQuiet(int n) {
    return DecimalFormat(std::min(n, kMostDecimals));
}

QString PlainDecimalFormat(int n) {
    return n <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + zeros(n);
}

void FormatSignificant(double value, const QString& base, QString& out) {
    if (value == 0)
        return;
    if (std::fabs(value) < 1e-6) {
        out = kScientificFormat;
        return;
    }
    const QString s = formatNumber(value, DecimalFormat(8));
    const auto at = s.indexOf(decimalSeparatorInUse());
    if (at < 0)
        return;
    const QString tail = s.mid(at + 1, 8);
    qsizetype firstNonZero = -1;
    for (qsizetype i = 0; i < tail.size() && firstNonZero < 0; ++i) {
        if (tail[i] != '0')
            firstNonZero = i;
    }
    if (firstNonZero < 0) {
        out = QStringLiteral("#,##0.0");
        return;
    }
    out = base;
    const qint16 d = DecimalPlacesOf(base);
    if (firstNonZero < d)
        return;
    out = DecimalFormat(static_cast<int>(firstNonZero) + 2);
}

const QString& UncertaintyExponentFormat() {
    return kScientificFormat;
}

QString UncertaintyFormat(double value, const QString& format) {
    const double a = std::fabs(value);
    if (a == 0.0 || !std::isfinite(a) || format.contains(QLatin1Char('E'), Qt::CaseInsensitive) ||
        format.contains(QLatin1Char('%')) || !format.contains(QLatin1Char('0')))
        return format;
    if (a < 1e-6)
        return kScientificFormat;
    // The second significant digit sits one decimal below the first; a value
    // that rounds up to a power of ten there (0.0099999 to 0.0100) needs one less.
    const int lead = static_cast<int>(std::floor(std::log10(a)));
    int needed = 1 - lead;
    if (std::floor(std::log10(valueShownWithDecimals(a, needed))) > lead)
        --needed;
    if (needed <= DecimalPlacesOf(format))
        return format;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return (point < 0 ? format : format.left(point)) + QLatin1Char('.') + zeros(needed);
}

namespace {

ChosenFormat chosenIfShown(int n) {
    std::optional<QString> f = decimalFormatIfShown(n);
    return f ? ChosenFormat{*f, true} : ChosenFormat{};
}

}  // namespace

namespace {

// The separators under which a number formatNumber shows in a decimal format
// reads back as the value shown, and its plain text has one character before
// its decimals: the ones a computation here may skip the texts for.
bool readsBackWithoutText() {
    const QString dec = decimalSeparatorInUse();
    const QString thousands = thousandsSeparatorInUse();
    if (dec != QLatin1String(".") && dec != QLatin1String(","))
        return false;
    if (thousands.isEmpty())
        return true;
    if (thousands.size() != 1 || thousands == dec)
        return false;
    const QChar t = thousands[0];
    return t == QLatin1Char(' ') || t == QLatin1Char(',') || t == QLatin1Char('.') ||
           t == QLatin1Char('\'') || t == QChar(0x00A0) || t == QChar(0x202F);
}

constexpr int kExponentFormDecimals = 14;

// A format is chosen from a value's digits in several steps: the digits of
// the last magnitude are kept for the next step.
DecimalDigits digitsOf(double magnitude) {
    struct Last {
        quint64 bits = 0;
        DecimalDigits digits;
    };
    thread_local Last last{std::bit_cast<quint64>(0.0), DecimalDigits{}};
    const quint64 bits = std::bit_cast<quint64>(magnitude);
    if (bits != last.bits) {
        last.digits = decimalDigits(magnitude);
        last.bits = bits;
    }
    return last.digits;
}

// The decimals formatNumber shows of a magnitude below 1e7 with 14 decimals,
// without writing the text: the same rounding of the same digits.
std::array<char, kExponentFormDecimals> fourteenDecimals(const DecimalDigits& d) {
    constexpr int n = kExponentFormDecimals;
    const int high = std::max(d.exponent, 0);
    std::array<char, 8 + n> s{};
    const int size = high + 1 + n;
    std::fill(s.begin(), s.begin() + size, '0');
    for (int i = 0; i < static_cast<int>(d.digits.size()); ++i) {
        const int place = d.exponent - i;
        if (place >= -n && place <= high)
            s[static_cast<std::size_t>(high - place)] = d.digits[static_cast<std::size_t>(i)];
    }
    const int roundIndex = d.exponent + n + 1;
    if (roundIndex >= 0 && roundIndex < static_cast<int>(d.digits.size()) &&
        d.digits[static_cast<std::size_t>(roundIndex)] >= '5') {
        // A carry out of the first digit changes only the integer part.
        for (int i = size; i-- > 0;) {
            if (s[static_cast<std::size_t>(i)] != '9') {
                ++s[static_cast<std::size_t>(i)];
                break;
            }
            s[static_cast<std::size_t>(i)] = '0';
        }
    }
    std::array<char, n> decimals{};
    std::copy(s.begin() + (size - n), s.begin() + size, decimals.begin());
    return decimals;
}

// The decimals of the first decimal digit found as chooseExponentFormat
// looks for it: the first decimal is not examined, and with nothing further
// to go by the first decimal is taken as the one found.
int firstDecimalFound(const auto& digits, qsizetype count) {
    qsizetype p = 1;
    for (qsizetype i = 1; i < std::min<qsizetype>(count, kExponentFormDecimals); ++i) {
        if (digits[i] != '0') {
            p = i + 1;
            break;
        }
    }
    return static_cast<int>(p);
}

}  // namespace

ChosenFormat chooseExponentFormat(double value, int q) {
    if (value == 0)
        return {DecimalFormat(q), false};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-6 && magnitude <= 1e6))
        return {kScientificFormat, true};
    const DecimalDigits d = digitsOf(magnitude);
    const double r1 = magnitudeShownWithDecimals(d, q);
    const double r2 = magnitudeShownWithDecimals(d, kExponentFormDecimals);
    const double c = std::fabs((r1 - r2) / magnitude);
    if (std::pow(10.0, -q) > c)
        return chosenIfShown(q);
    if (readsBackWithoutText())
        return chosenIfShown(firstDecimalFound(fourteenDecimals(d), kExponentFormDecimals) + 1);
    const QString s = formatNumber(magnitude, PlainDecimalFormat(kExponentFormDecimals));
    const QString digits = s.mid(s.indexOf(decimalSeparatorInUse()) + 1);
    return chosenIfShown(firstDecimalFound(digits, digits.size()) + 1);
}

void FormatExponent(double value, int q, QString& out) {
    out = chooseExponentFormat(value, q).format;
}

namespace {

// The decimals of a `DecimalFormat` ("#,##0", "#,##0.000"); nothing for
// any other text.
std::optional<int> decimalFormatDecimals(const QString& format) {
    static const QString kWhole = QStringLiteral("#,##0");
    if (!format.startsWith(kWhole))
        return std::nullopt;
    const qsizetype n = format.size() - kWhole.size();
    if (n == 0)
        return 0;
    if (n < 2 || format[kWhole.size()] != QLatin1Char('.'))
        return std::nullopt;
    for (qsizetype i = kWhole.size() + 1; i < format.size(); ++i)
        if (format[i] != QLatin1Char('0'))
            return std::nullopt;
    return static_cast<int>(n - 1);
}

// The decimals of the plain text of the value a decimal format shows, where
// that text is written out in full: what reading the shown text back and
// counting the decimals of its plain text gives, without the texts.
std::optional<int> plainDecimalsOfShown(double value, const QString& format) {
    if (!std::isfinite(value))
        return std::nullopt;
    const std::optional<int> n = decimalFormatDecimals(format);
    if (!n || !readsBackWithoutText())
        return std::nullopt;
    ShownDecimal shown = decimalShownWithDecimals(digitsOf(std::fabs(value)), *n);
    if (shown.digits == 0)
        return 0;
    // A decimal of at most 15 digits is the double's own 15 digits again: the
    // plain text's digits are these, without their trailing zeros.
    while (shown.digits % 10 == 0) {
        shown.digits /= 10;
        ++shown.exponent;
    }
    int lead = shown.exponent;
    for (unsigned long long p = shown.digits; p >= 10; p /= 10)
        ++lead;
    // Outside these the plain text has an exponent.
    if (lead < -6 || lead >= 15)
        return std::nullopt;
    return std::max(-shown.exponent, 0);
}

}  // namespace

std::optional<QString> formatWithFormatIfShown(double value, const QString& format, int extra) {
    if (extra > 0) {
        if (const std::optional<int> decimals = plainDecimalsOfShown(value, format))
            return decimalFormatIfShown(*decimals + extra);
    }
    const double shown = TextNumber(formatNumber(value, format));
    const QString t = plainNumberText(shown);
    if (extra <= 0)
        return FormatNumberText(t);
    return decimalFormatIfShown(DecimalPlacesOf(t) + extra);
}

QString FormatWithFormat(double value, const QString& format, int extra) {
    return formatWithFormatIfShown(value, format, extra).value_or(QString());
}

namespace {

constexpr int kZeroShortest = -1;      // "###"
constexpr int kNoNumberShortest = -2;  // "##0"

int shortestDecimalsOf(double value, double tolerance) {
    if (value == 0)
        return kZeroShortest;
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude))
        return kNoNumberShortest;
    const DecimalDigits digits = decimalDigits(magnitude);
    const double b = magnitudeShownWithDecimals(digits, 14);
    if (b == 0)
        return kNoNumberShortest;
    for (int n = 0; n < 14; ++n) {
        const double r = magnitudeShownWithDecimals(digits, n);
        if (std::fabs((b - r) / b) <= tolerance)
            return n;
    }
    return 14;
}

// ShortestFormat's decimals (or the codes above). A recompute asks again for
// the values it gave last time, each a dozen roundings: the answers of the
// values and tolerances last asked are kept, per thread, two for each place.
int shortestDecimals(double value, double tolerance) {
    struct Answer {
        quint64 value = 0;
        quint64 tolerance = 0;
        int decimals = 0;
        bool known = false;
    };
    struct Place {
        std::array<Answer, 2> answers;
        std::size_t older = 0;
    };
    constexpr std::size_t kPlaces = 2048;
    thread_local std::array<Place, kPlaces> places;
    const quint64 v = std::bit_cast<quint64>(value);
    const quint64 t = std::bit_cast<quint64>(tolerance);
    quint64 h = v ^ std::rotl(t, 31);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    Place& place = places[std::size_t(h % kPlaces)];
    for (std::size_t i = 0; i < place.answers.size(); ++i) {
        const Answer& a = place.answers[i];
        if (a.known && a.value == v && a.tolerance == t) {
            place.older = 1 - i;
            return a.decimals;
        }
    }
    const int decimals = shortestDecimalsOf(value, tolerance);
    place.answers[place.older] = Answer{v, t, decimals, true};
    place.older = 1 - place.older;
    return decimals;
}

}  // namespace

QString ShortestFormat(double value, double tolerance) {
    const int n = shortestDecimals(value, tolerance);
    if (n == kZeroShortest)
        return QStringLiteral("###");
    if (n == kNoNumberShortest)
        return QStringLiteral("##0");
    return DecimalFormat(n);
}

int ShortestFormatDecimals(double value, double tolerance) {
    return std::max(shortestDecimals(value, tolerance), 0);
}

QString SignificantDigitsFormat(double value, double tolerance) {
    if (showsInExponentForm(value))
        return exponentFormat(value, tolerance, 0, 0);
    return ShortestFormat(value, tolerance);
}

QString SignificantDigitsFormat(double value, double tolerance, int leastDecimals) {
    if (showsInExponentForm(value))
        return exponentFormat(value, tolerance, leastDecimals, 0);
    // "###" and "##0" have no decimals.
    return DecimalFormatQuiet(std::max(leastDecimals, shortestDecimals(value, tolerance)));
}

QString SignificantDigitsFormat(double value, double tolerance, const QString& format) {
    if (!showsInExponentForm(value))
        return format;
    const auto parsed = parseDisplayFormat(format);
    if (!parsed || parsed->empty)
        return exponentFormat(value, tolerance, 0, 0);
    return parsed->scientific ? exponentFormat(value, tolerance, 0, parsed->decimals)
                              : exponentFormat(value, tolerance, parsed->decimals, 0);
}

ChosenFormat chooseSmallFormat(double value, int d) {
    if (value == 0)
        return {DecimalFormat(d), false};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-6 && magnitude <= 1e6))
        return {kScientificFormat, true};
    const double limit = std::pow(10.0, -d);
    // From 1e-6 up, 15 significant digits end by the 21st decimal, where one
    // more decimal changes nothing; the bound keeps within DecimalFormat's 29.
    double current = valueShownWithDecimals(magnitude, 0);
    for (int n = 0; n < kMostDecimals; ++n) {
        const double next = valueShownWithDecimals(magnitude, n + 1);
        if (current > 0 && next > 0 && std::fabs(next - current) / magnitude <= limit)
            return {DecimalFormat(n), true};
        current = next;
    }
    return {DecimalFormat(kMostDecimals - 1), true};
}

QString FormatSmall(double value, int d) {
    return chooseSmallFormat(value, d).format;
}

QString FormatExponentText(double value, const QString& format) {
    const double magnitude = std::fabs(value);
    if (magnitude > 1e7 || magnitude < 1e-7)
        return kScientificFormat;
    return format;
}

bool NeedsExtraDecimal(double value, int d) {
    return formatNumber(std::fabs(value), DecimalFormat(d + 1)).endsWith('5');
}

void UnitsDigits(const QString& measurementArea, double nominalValue, const QString& nominalUnits,
                 const QString& offsetUnits, double toleranceUnitFactor, qint16& out) {
    const QString ppm = QStringLiteral("ppm");
    double digits = 0;
    if (nominalUnits == ppm || measurementArea.isEmpty()) {
        digits = 0;
    } else if (offsetUnits != ppm) {
        const double a = toleranceUnitFactor > 0 ? std::log10(toleranceUnitFactor) : 0.0;
        digits = a > 0 ? std::nearbyint(a) : std::trunc(a);
    } else {
        digits = nominalValue != 0 ? std::nearbyint(std::log10(1e6 / std::fabs(nominalValue))) : 6;
    }
    out = std::isfinite(digits) ? static_cast<qint16>(std::clamp(digits, -32768.0, 32767.0)) : 0;
}

void NormalizeTimeUnit(QString& text) {
    if (text == QStringLiteral("days")) {
        text = QStringLiteral("Days");
    } else if (text == QStringLiteral("weeks")) {
        text = QStringLiteral("Weeks");
    } else if (text == QStringLiteral("months")) {
        text = QStringLiteral("Months");
    } else if (text == QStringLiteral("years")) {
        text = QStringLiteral("Years");
    }
}
