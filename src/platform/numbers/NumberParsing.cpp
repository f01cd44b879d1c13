#include "platform/numbers/NumberParsing.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/numbers/NumberSettings.h"
#include "platform/numbers/NumberText.h"

namespace {

// ",", "-", ".", "/", the digits, and the exponent letters; not "+".
bool isNumberCharacter(QChar c) {
    const auto u = c.unicode();
    return (u >= 44 && u <= 57) || c == 'E' || c == 'e';
}

bool isAsciiDigit(QChar c) {
    return c >= '0' && c <= '9';
}

// Whether the grouping separator at t[i] stands between digit groups: the
// first group one to three digits without a leading zero, every later one
// exactly three. groupDigits counts the digits since the last separator (or
// the start), leadingZero tells whether the number began with "0". "1,234"
// and "12,345,678" are grouped; "0,0039" and "1,0" are no numbers at all.
bool groupSeparatorFits(const QString& t, qsizetype i, int groupDigits, bool firstGroup,
                        bool leadingZero) {
    if (firstGroup ? (groupDigits < 1 || groupDigits > 3 || leadingZero) : groupDigits != 3)
        return false;
    for (qsizetype k = 1; k <= 3; ++k) {
        if (i + k >= t.size() || !isAsciiDigit(t[i + k]))
            return false;
    }
    return i + 4 >= t.size() || !isAsciiDigit(t[i + 4]);
}

// Whether every grouping separator of a text that touches a digit stands
// between digit groups; one between words ("Range, 10") is no grouping.
bool groupingFits(const QString& t, QChar sep) {
    qsizetype at = t.indexOf(sep);
    while (at >= 0) {
        const bool touchesDigit =
            (at > 0 && isAsciiDigit(t[at - 1])) || (at + 1 < t.size() && isAsciiDigit(t[at + 1]));
        if (!touchesDigit) {
            at = t.indexOf(sep, at + 1);
            continue;
        }
        qsizetype start = at;
        while (start > 0 && isAsciiDigit(t[start - 1]))
            --start;
        if (!groupSeparatorFits(t, at, int(at - start), true, at > start && t[start] == '0'))
            return false;
        qsizetype i = at;
        while (i < t.size() && t[i] == sep) {
            if (!groupSeparatorFits(t, i, 3, false, false))
                return false;
            i += 4;
        }
        at = t.indexOf(sep, i);
    }
    return true;
}

qint16 clampToInt16(long long v) {
    return static_cast<qint16>(std::clamp<long long>(v, std::numeric_limits<qint16>::min(),
                                                     std::numeric_limits<qint16>::max()));
}

long long roundedExponent(const QString& tail) {
    const double x = std::nearbyint(localeFreeValue(tail));
    if (!(x > -1e9))
        return -1000000000;
    if (!(x < 1e9))
        return 1000000000;
    return static_cast<long long>(x);
}

// Characters after the first decimal separator; 0 without one.
qsizetype charactersAfterSeparator(const QString& s) {
    const auto at = s.indexOf(decimalSeparatorInUse());
    return at < 0 ? 0 : s.size() - at - 1;
}

QString zeros(long long n) {
    return QString(static_cast<qsizetype>(std::max(n, 0LL)), '0');
}

// The decimals that the plain text of a mantissa needs: the characters after
// the separator, or the whole length without one (so "2" gives 1).
long long mantissaDecimals(double mantissa) {
    const QString t = plainNumberText(mantissa);
    const auto at = t.indexOf(decimalSeparatorInUse());
    return at < 0 ? t.size() : t.size() - (at + 1);
}

// The decimals of an extracted number text, the exponent taken into account
// ("1.5E-3" has 4, "1.25E+02" has 0).
qint16 exponentAwareDecimals(const QString& s) {
    auto letter = s.indexOf('E');
    if (letter < 0)
        letter = s.indexOf('e');
    if (letter < 0)
        return clampToInt16(charactersAfterSeparator(s));

    const QString tail = s.mid(letter + 1);
    if (!isNumericText(tail))
        return 0;
    const long long x = roundedExponent(tail);
    const auto point = s.indexOf(decimalSeparatorInUse());
    const long long d = point < 0 || point > letter ? 0 : letter - point - 1;
    if (x > 0)
        return clampToInt16(std::max(d - x, 0LL));
    if (x < 0)
        return clampToInt16(d - x);
    return 0;
}

// The display format that reproduces an extracted number text.
QString formatOfExtractedText(const QString& s, bool eitherExponentLetter) {
    const double a = std::fabs(numericValue(s).value_or(0.0));
    qsizetype e = -1;
    if (eitherExponentLetter) {
        const auto upper = s.indexOf('E');
        const auto lower = s.indexOf('e');
        e = upper < 0 ? lower : (lower < 0 ? upper : std::min(upper, lower));
    } else {
        e = s.indexOf('E');
        if (e < 0)
            e = s.indexOf('e');
    }
    const QString mantissa = e < 0 ? s : s.left(e);
    const QString dec = decimalSeparatorInUse();
    const auto point = mantissa.indexOf(dec);
    long long nd = point < 0 ? 0 : mantissa.size() - point - 1;

    if (e < 0) {
        if (a > 1e6) {
            const QString integerPart = point < 0 ? s : s.left(point);
            long long digits = 0;
            for (QChar c : integerPart)
                digits += c.isDigit() ? 1 : 0;
            const long long k = digits - 1;
            const double m = a / std::pow(10.0, static_cast<double>(k));
            return QStringLiteral("#.") + zeros(mantissaDecimals(m)) + QStringLiteral("E+");
        }
        if (a > 0 && a < 1e-6) {
            const double significant = std::fabs(TextNumber(s.right(nd)));
            // The leading digit's place of the significant digits, as a whole
            // number (5 for 123456).
            const int k = decimalDigits(significant).exponent;
            const double m = TextNumber(plainNumberText(significant)) / std::pow(10.0, k);
            return QStringLiteral("#.") + zeros(mantissaDecimals(m)) + QStringLiteral("E-");
        }
        return nd <= 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + zeros(nd);
    }
    if (a <= 1e-6 || a >= 1e6) {
        return nd <= 0 ? QStringLiteral("#E+")
                       : QStringLiteral("#.") + zeros(nd) + QStringLiteral("E+");
    }
    const double x = std::nearbyint(localeFreeValue(s.mid(e + 1)));
    nd -= static_cast<long long>(std::clamp(x, -1e9, 1e9));
    return nd <= 0 ? QStringLiteral("#,##0") : QStringLiteral("#.") + zeros(nd);
}

}  // namespace

// With a blank as thousands separator a last word of three digits (and the
// decimals after them) is a digit group, not a unit: "1 018" is what our own
// display formats show for 1018, and it must read back as 1018.
bool isDigitGroupWord(const QString& text, qsizetype blank) {
    if (numberSeparators().thousands != QStringLiteral(" ") || blank <= 0 ||
        !text[blank - 1].isDigit())
        return false;
    const QString word = text.mid(blank + 1);
    if (word.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!word[i].isDigit())
            return false;
    }
    const QString rest = word.mid(3);
    return rest.isEmpty() || rest.startsWith(decimalSeparatorInUse());
}

namespace {

// A text of nothing that extraction removes or cuts: what nearly every cell
// of a sample grid holds; it is plain when it reads as a number too.
bool hasOnlyPlainNumberCharacters(const QString& text) {
    const QString dec = decimalSeparatorInUse();
    const QString thousands = thousandsSeparatorInUse();
    if (text.isEmpty() || dec.size() != 1 || thousands.size() > 1)
        return false;
    const QChar decChar = dec[0];
    const QChar groupChar = thousands.size() == 1 ? thousands[0] : QChar(' ');
    for (const QChar c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E' || c == 'e' || c == decChar;
        if (!allowed || c == groupChar)
            return false;
    }
    return true;
}

// The extracted text and, where the plain path read it already, its value,
// so that a caller reading the number does not parse it a second time.
struct Extracted {
    QString text;
    std::optional<std::optional<double>> value;
};

Extracted extractedNumber(QString text);

}  // namespace

QString extractedNumberText(QString text) {
    return extractedNumber(std::move(text)).text;
}

namespace {

std::optional<double> valueOf(const Extracted& e) {
    return e.value ? *e.value : numericValue(e.text);
}

Extracted extractedNumber(QString text) {
    if (hasOnlyPlainNumberCharacters(text)) {
        if (std::optional<double> v = numericValue(text))
            return {std::move(text), v};
    }
    const auto lastBlank = text.lastIndexOf(' ');
    if (lastBlank >= 0 && !isDigitGroupWord(text, lastBlank))
        text.truncate(lastBlank);
    text = text.trimmed();

    text.remove('#');
    text.remove('%');
    text.remove('$');
    const QString thousands = thousandsSeparatorInUse();
    if (!thousands.isEmpty()) {
        // A separator that groups no digits is no number: "1,0" is neither
        // 10 nor 1.
        if (thousands.size() == 1 && thousands != QStringLiteral(" ") &&
            thousands != decimalSeparatorInUse() && !groupingFits(text, thousands[0]))
            return {QString(), std::nullopt};
        text.remove(thousands);
    }

    if (!isNumericText(text)) {
        qsizetype start = 0;
        while (start < text.size() && !isNumberCharacter(text[start]))
            ++start;
        // The sign of an exponent belongs to the run: "1E+309" is not "1".
        qsizetype end = start;
        while (end < text.size() &&
               (isNumberCharacter(text[end]) || (text[end] == '+' && end > start &&
                                                 (text[end - 1] == 'E' || text[end - 1] == 'e'))))
            ++end;
        text = text.mid(start, end - start);
    }
    return {TrimToNumeric(text), std::nullopt};
}

}  // namespace

QString ExtractNumberText(QString& text) {
    text = extractedNumberText(text);
    return text;
}

namespace {

// The end of the longest beginning of t that has the form numericValue reads
// (its value not yet checked); 0 when none. One pass: a beginning ends after
// a digit of the mantissa or the exponent, or after the decimal separator of
// a mantissa with digits.
// The largest double shown with 15 significant digits (1.79769313486232E+308)
// lies above it: such a text, ours, reads back as the largest double, so
// that what the screens show of it keeps its value. Anything larger is out of
// range, and so is a value too small for a double. ascii is the text in the
// form from_chars reads, out of range; a tenth of it is compared.
std::optional<double> largestShownDouble(const std::string& ascii) {
    std::string tenth = ascii;
    const auto e = tenth.find('e');
    if (e == std::string::npos) {
        tenth += "e-1";
    } else {
        long long exponent = 0;
        const auto res =
            std::from_chars(tenth.data() + e + 1, tenth.data() + tenth.size(), exponent);
        if (res.ec != std::errc())
            return std::nullopt;
        tenth = tenth.substr(0, e + 1) + std::to_string(exponent - 1);
    }
    double v = 0.0;
    const auto res = std::from_chars(tenth.data(), tenth.data() + tenth.size(), v);
    if (res.ec != std::errc() || !(std::fabs(v) > 1e307) || std::fabs(v) > 1.79769313486232e307)
        return std::nullopt;
    const double largest = std::numeric_limits<double>::max();
    return v < 0 ? -largest : largest;
}

// The decimal point and the digit-grouping character that a number may use
// here; grouping only where the separator is one character, not a space and
// not the decimal point.
struct SeparatorsInUse {
    QChar decChar;
    QChar groupChar;
    bool groupingAccepted;
};
SeparatorsInUse separatorsInUse() {
    const QString dec = decimalSeparatorInUse();
    const QString thousands = thousandsSeparatorInUse();
    const bool groupingAccepted =
        thousands.size() == 1 && thousands != QStringLiteral(" ") && thousands != dec;
    const QChar decChar = dec.size() == 1 ? dec[0] : QChar('.');
    const QChar groupChar = groupingAccepted ? thousands[0] : QChar();
    return {decChar, groupChar, groupingAccepted};
}

qsizetype numericBeginningEnd(const QString& t) {
    const auto [decChar, groupChar, groupingAccepted] = separatorsInUse();
    const auto isDigit = [](QChar c) { return c >= '0' && c <= '9'; };

    const auto n = t.size();
    qsizetype i = 0;
    while (i < n && t[i].isSpace())
        ++i;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    qsizetype end = 0;
    bool digits = false, sawPoint = false, sawGroup = false;
    int groupDigits = 0;
    QChar firstDigit;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            if (!digits)
                firstDigit = c;
            digits = true;
            ++groupDigits;
            end = i + 1;
        } else if (c == decChar && !sawPoint) {
            sawPoint = true;
            groupDigits = 0;
            if (digits)
                end = i + 1;
        } else if (groupingAccepted && c == groupChar && !sawPoint && groupDigits > 0) {
            // A separator that groups no thousands makes no number of the
            // digits before it: "1,0" does not begin with 1.
            if (!groupSeparatorFits(t, i, groupDigits, !sawGroup, firstDigit == '0'))
                return 0;
            sawGroup = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (!digits || i >= n || (t[i] != 'E' && t[i] != 'e'))
        return end;
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    while (i < n && isDigit(t[i]))
        end = ++i;
    return end;
}

}  // namespace

// Only the number that the text begins with counts: a beginning that is out of
// range is not cut back into a smaller number ("1e309" is not 1e30).
QString TrimToNumeric(const QString& text) {
    const QString t = text.left(numericBeginningEnd(text)).trimmed();
    return isNumericText(t) ? t : QString();
}

double ControlNumber(const std::optional<QString>& shownText) {
    if (!shownText)
        return 0.0;
    return valueOf(extractedNumber(shownText->trimmed())).value_or(0.0);
}

QString valueText(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return plainNumberText(value.toDouble());
        default:
            return value.toString();
    }
}

double TextNumber(const QString& text) {
    return numericValue(extractedNumberText(text.trimmed())).value_or(0.0);
}
double TextNumber(const char* text) {
    return TextNumber(QString::fromUtf8(text));
}
double TextNumber(double value) {
    return TextNumber(plainNumberText(value));
}
double TextNumber(const QVariant& value) {
    return TextNumber(valueText(value));
}

qint16 DecimalPlacesOf(const QString& text) {
    const QString t = text.trimmed();
    // The format language always writes its decimal point as "."; counting
    // the placeholders keeps formats right where the regional separator is
    // something else.
    if (const auto decimals = hashFormatDecimals(t))
        return clampToInt16(*decimals);
    return clampToInt16(charactersAfterSeparator(extractedNumberText(t)));
}
qint16 DecimalPlacesOf(const char* text) {
    return DecimalPlacesOf(QString::fromUtf8(text));
}
qint16 DecimalPlacesOf(double value) {
    return DecimalPlacesOf(plainNumberText(value));
}
qint16 DecimalPlacesOf(const QVariant& value) {
    return DecimalPlacesOf(valueText(value));
}

qint16 ControlDecimalPlaces(const std::optional<QString>& shownText) {
    if (!shownText)
        return 0;
    return exponentAwareDecimals(extractedNumberText(shownText->trimmed()));
}

QString FormatLike(const std::optional<QString>& shownText) {
    if (!shownText)
        return QString();
    return formatOfExtractedText(extractedNumberText(shownText->trimmed()), true);
}

QString FormatNumberText(const QString& text) {
    return formatOfExtractedText(extractedNumberText(text.trimmed()), false);
}
QString FormatNumberText(const char* text) {
    return FormatNumberText(QString::fromUtf8(text));
}
QString FormatNumberText(double value) {
    return FormatNumberText(plainNumberText(value));
}
QString FormatNumberText(const QVariant& value) {
    return FormatNumberText(valueText(value));
}

ShownNumber ReadShownNumber(const std::optional<QString>& shownText) {
    if (!shownText)
        return {};
    const Extracted e = extractedNumber(shownText->trimmed());
    const QString& s = e.text;
    return {valueOf(e).value_or(0.0), exponentAwareDecimals(s), formatOfExtractedText(s, true),
            !s.isEmpty()};
}

ShownNumber ReadShownValue(const QString& shownText) {
    const Extracted e = extractedNumber(shownText.trimmed());
    const QString& s = e.text;
    return {valueOf(e).value_or(0.0), exponentAwareDecimals(s), QString(), !s.isEmpty()};
}

namespace {

// A number text and the words after its first blank (a units word, a mark).
std::pair<QString, QString> numberAndWords(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(' ');
    if (blank < 0)
        return {t, QString()};
    return {t.left(blank), t.mid(blank)};
}

}  // namespace

QString cFormNumberText(const QString& typed) {
    const auto [number, words] = numberAndWords(typed);
    if (!numericValue(number))
        return typed;
    const auto [decChar, groupChar, groupingAccepted] = separatorsInUse();
    QString c;
    bool inMantissa = true;
    for (const QChar ch : number) {
        if (ch == 'E' || ch == 'e')
            inMantissa = false;
        if (inMantissa && ch == decChar)
            c += '.';
        else if (!(inMantissa && groupingAccepted && ch == groupChar))
            c += ch;
    }
    return c + words;
}

QString regionalFormNumberText(const QString& stored) {
    static const QRegularExpression cForm(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const auto [number, words] = numberAndWords(stored);
    if (!number.contains('.') || !cForm.match(number).hasMatch())
        return stored;
    QString shown = number;
    shown.replace('.', decimalSeparatorInUse());
    return shown + words;
}

std::optional<double> numericValue(const QString& text) {
    const QString t = text.trimmed();
    const auto [decChar, groupChar, groupingAccepted] = separatorsInUse();

    std::string ascii;
    qsizetype i = 0;
    const auto n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    int groupDigits = 0;
    bool sawPoint = false;
    bool sawGroup = false;
    const qsizetype mantissaStart = i;
    while (i < n) {
        const QChar c = t[i];
        if (c >= '0' && c <= '9') {
            ascii += static_cast<char>(c.unicode());
            ++mantissaDigits;
            ++groupDigits;
        } else if (c == decChar && !sawPoint) {
            if (mantissaDigits == 0)
                ascii += '0';
            ascii += '.';
            sawPoint = true;
            groupDigits = 0;
        } else if (groupingAccepted && c == groupChar && !sawPoint &&
                   groupSeparatorFits(t, i, groupDigits, !sawGroup, t[mantissaStart] == '0')) {
            sawGroup = true;
            groupDigits = 0;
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
    if (res.ec == std::errc::result_out_of_range)
        return largestShownDouble(ascii);
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isNumericText(const QString& text) {
    return numericValue(text).has_value();
}

double leadingCNumber(const QString& text) {
    QByteArray ascii = text.trimmed().toLatin1();
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    double value = 0.0;
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity, or 0 below it.
        const QByteArray read(first, static_cast<qsizetype>(res.ptr - first));
        value = read.contains("e-") || read.contains("E-") ? 0.0 : HUGE_VAL;
    } else if (res.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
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
            if (!digit)
                ascii += '0';
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digit)
        return 0.0;
    double value = 0.0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        return ascii.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return res.ec == std::errc() ? value : 0.0;
}

std::optional<int> hashFormatDecimals(const QString& text) {
    const auto parsed = parseDisplayFormat(text);
    if (!parsed || parsed->empty || !parsed->hasHash)
        return std::nullopt;
    return parsed->decimals;
}
