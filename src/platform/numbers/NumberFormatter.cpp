#include "platform/numbers/NumberFormatter.h"

#include <charconv>
#include <cmath>
#include <string>

#include "model/State.h"

namespace {

constexpr int kSignificantDigits = 15;

// A finite, non-negative value as at most 15 significant decimal digits:
// value = 0.d1 d2 ... x 10^(exponent + 1), i.e. d1 stands at the place
// 10^exponent. Trailing zeros are dropped; zero has no digits.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool isZero() const { return digits.empty(); }
};

DecimalDigits decimalDigits(double magnitude) {
    DecimalDigits d;
    if (magnitude == 0.0)
        return d;
    char buf[64];
    // "d.dddddddddddddde+XX", correctly rounded to 15 significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             kSignificantDigits - 1);
    std::string text(buf, res.ptr);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::stoi(text.substr(e + 1));
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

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

QString groupThousands(const QString& digits, const QString& separator) {
    QString out;
    const auto n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

struct ParsedFormat {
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

std::optional<ParsedFormat> parseFormat(const QString& format) {
    ParsedFormat f;
    if (format.isEmpty())
        return f;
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
    if (f.scientific && integerPart.size() > 1)
        return std::nullopt;
    if (!f.scientific && integerPart.isEmpty() && !f.hasPoint)
        return std::nullopt;
    return f;
}

QString latin(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QString decimalSeparatorInUse() {
    const QString& sep = DecimalSeparator;
    if (!sep.isEmpty() && sep != QStringLiteral(" "))
        return sep;
    return ThousandsSeparator == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
}

QString thousandsSeparatorInUse() {
    return ThousandsSeparator;
}

std::optional<double> numericValue(const QString& text) {
    const QString t = text.trimmed();
    const QString dec = decimalSeparatorInUse();
    const QString thousands = thousandsSeparatorInUse();
    const bool groupingAccepted =
        thousands.size() == 1 && thousands != QStringLiteral(" ") && thousands != dec;
    const QChar decChar = dec.size() == 1 ? dec[0] : QChar('.');
    const QChar groupChar = groupingAccepted ? thousands[0] : QChar();

    std::string ascii;
    qsizetype i = 0;
    const auto n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool sawPoint = false;
    bool lastWasDigit = false;
    while (i < n) {
        const QChar c = t[i];
        if (c >= '0' && c <= '9') {
            ascii += static_cast<char>(c.unicode());
            ++mantissaDigits;
            lastWasDigit = true;
        } else if (c == decChar && !sawPoint) {
            if (mantissaDigits == 0)
                ascii += '0';
            ascii += '.';
            sawPoint = true;
            lastWasDigit = false;
        } else if (groupingAccepted && c == groupChar && !sawPoint && lastWasDigit && i + 1 < n &&
                   t[i + 1] >= '0' && t[i + 1] <= '9') {
            lastWasDigit = false;
        } else {
            break;
        }
        ++i;
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            if (t[i] == '-')
                ascii += '-';
            ++i;
        }
        int exponentDigits = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            ascii += static_cast<char>(t[i].unicode());
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    double value = 0.0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isNumericText(const QString& text) {
    return numericValue(text).has_value();
}

double localeFreeValue(const QString& text) {
    qsizetype i = 0;
    const auto n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string ascii;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            ascii += '-';
        ++i;
    }
    bool digit = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9') {
            ascii += static_cast<char>(c.unicode());
            digit = true;
        } else if (c == '.' && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digit)
        return 0.0;
    if (ascii.front() == '.' || (ascii.front() == '-' && ascii.size() > 1 && ascii[1] == '.')) {
        ascii.insert(ascii.front() == '-' ? 1 : 0, "0");
    }
    double value = 0.0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        return ascii.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return res.ec == std::errc() ? value : 0.0;
}

QString plainNumberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const DecimalDigits d = decimalDigits(std::fabs(value));
    if (d.isZero())
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const QString dec = decimalSeparatorInUse();
    const QString digits = latin(d.digits);
    if (d.exponent < -6 || d.exponent >= kSignificantDigits) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += dec + digits.mid(1);
        const QString exponent = QString::number(std::abs(d.exponent)).rightJustified(2, '0');
        return sign + mantissa + (d.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               exponent;
    }
    if (d.exponent < 0) {
        return sign + QStringLiteral("0") + dec + QString(-d.exponent - 1, '0') + digits;
    }
    const qsizetype integerCount = d.exponent + 1;
    if (digits.size() <= integerCount) {
        return sign + digits + QString(integerCount - digits.size(), '0');
    }
    return sign + digits.left(integerCount) + dec + digits.mid(integerCount);
}

bool isKnownDisplayFormat(const QString& format) {
    return parseFormat(format).has_value();
}

QString formatNumber(double value, const QString& format) {
    const auto parsed = parseFormat(format);
    if (!parsed || parsed->empty || !std::isfinite(value))
        return plainNumberText(value);
    const ParsedFormat& f = *parsed;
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
        QString integerText = latin(integerDigits);
        if (integerText.size() < f.minIntegerDigits) {
            integerText = integerText.rightJustified(f.minIntegerDigits, '0');
        }
        if (f.grouping)
            integerText = groupThousands(integerText, thousandsSeparatorInUse());
        body = integerText;
        if (f.hasPoint)
            body += dec + latin(decimals);
    }
    if (value < 0 && shownNonZero)
        body.prepend('-');
    return body;
}

std::optional<int> hashFormatDecimals(const QString& text) {
    const auto parsed = parseFormat(text);
    if (!parsed || parsed->empty || !parsed->hasHash)
        return std::nullopt;
    return parsed->decimals;
}
