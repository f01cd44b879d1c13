#include "platform/numbers/NumberParsing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numbers/NumberFormatter.h"
#include "model/State.h"

namespace {

// ",", "-", ".", "/", the digits, and the exponent letters; not "+".
bool isNumberCharacter(QChar c) {
    const auto u = c.unicode();
    return (u >= 44 && u <= 57) || c == 'E' || c == 'e';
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

}  // namespace

// With a blank as thousands separator a last word of three digits (and the
// decimals after them) is a digit group, not a unit: "1 018" is what our own
// display formats show for 1018, and it must read back as 1018.
bool isDigitGroupWord(const QString& text, qsizetype blank) {
    if (ThousandsSeparator != QStringLiteral(" ") || blank <= 0 || !text[blank - 1].isDigit())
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

QString extractedNumberText(QString text) {
    const auto lastBlank = text.lastIndexOf(' ');
    if (lastBlank >= 0 && !isDigitGroupWord(text, lastBlank))
        text.truncate(lastBlank);
    text = text.trimmed();

    text.remove('#');
    text.remove('%');
    text.remove('$');
    const QString thousands = thousandsSeparatorInUse();
    if (!thousands.isEmpty())
        text.remove(thousands);

    if (!isNumericText(text)) {
        qsizetype start = 0;
        while (start < text.size() && !isNumberCharacter(text[start]))
            ++start;
        qsizetype end = start;
        while (end < text.size() && isNumberCharacter(text[end]))
            ++end;
        text = text.mid(start, end - start);
    }
    return TrimToNumeric(text);
}

QString ExtractNumberText(QString& text) {
    text = extractedNumberText(text);
    return text;
}

QString TrimToNumeric(const QString& text) {
    QString t = text;
    while (!t.isEmpty() && !isNumericText(t)) {
        t.chop(1);
        t = t.trimmed();
    }
    return t.trimmed();
}

double ControlNumber(const std::optional<QString>& shownText) {
    if (!shownText)
        return 0.0;
    return numericValue(extractedNumberText(shownText->trimmed())).value_or(0.0);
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
    const QString s = extractedNumberText(shownText->trimmed());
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
