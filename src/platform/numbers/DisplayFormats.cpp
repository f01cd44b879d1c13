#include "platform/numbers/DisplayFormats.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

const QString kScientificFormat = QStringLiteral("#.000E+");
constexpr int kMostDecimals = 29;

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

// The place of the leading digit of a positive value (2 for 123).
int leadingPlace(double value) {
    const QString t = formatNumber(value, QStringLiteral("0.00000000000000E+"));
    return static_cast<int>(localeFreeValue(t.mid(t.indexOf('E') + 1)));
}

QString formatOfNumberText(const QString& text, bool eitherExponentLetter) {
    const QString s = extractedNumberText(text.trimmed());
    const double a = std::fabs(TextNumber(s));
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
            const int k = leadingPlace(significant);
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

double shownValue(double magnitude, const QString& format) {
    return TextNumber(formatNumber(magnitude, format));
}

}  // namespace

QString DecimalFormat(int n) {
    if (n <= 0)
        return QStringLiteral("#,##0");
    if (n <= kMostDecimals)
        return QStringLiteral("#,##0.") + zeros(n);
    MsgBox(QStringLiteral("Uncertainty units are too small relative to the nominal units."),
           MsgButtons::OK, MsgIcon::None);
    ErrorFlag = true;
    return QString();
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

QString PlainDecimalFormat(int n) {
    return n <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + zeros(n);
}

QString FormatLike(const std::optional<QString>& shownText) {
    if (!shownText)
        return QString();
    return formatOfNumberText(*shownText, true);
}

QString FormatNumberText(const QString& text) {
    return formatOfNumberText(text, false);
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

void FormatExponent(double value, int q, QString& out) {
    if (value == 0) {
        ErrorFlag = true;
        out = DecimalFormat(q);
        return;
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-6 && magnitude <= 1e6)) {
        out = kScientificFormat;
        return;
    }
    const double r1 = shownValue(magnitude, PlainDecimalFormat(q));
    const double r2 = shownValue(magnitude, PlainDecimalFormat(14));
    const double c = std::fabs((r1 - r2) / magnitude);
    if (std::pow(10.0, -q) > c) {
        out = DecimalFormat(q);
        return;
    }
    const QString s = formatNumber(magnitude, PlainDecimalFormat(14));
    const QString digits = s.mid(s.indexOf(decimalSeparatorInUse()) + 1);
    // The first decimal digit is not examined; with nothing further to go
    // by, the first decimal is taken as the one found.
    qsizetype p = 1;
    for (qsizetype i = 1; i < std::min<qsizetype>(digits.size(), 14); ++i) {
        if (digits[i] != '0') {
            p = i + 1;
            break;
        }
    }
    out = DecimalFormat(static_cast<int>(p) + 1);
}

QString FormatWithFormat(double value, const QString& format, int extra) {
    const double shown = TextNumber(formatNumber(value, format));
    const QString t = plainNumberText(shown);
    if (extra <= 0)
        return FormatNumberText(t);
    return DecimalFormat(DecimalPlacesOf(t) + extra);
}

QString ShortestFormat(double value, double tolerance) {
    if (value == 0)
        return QStringLiteral("###");
    const double magnitude = std::fabs(value);
    const double b = shownValue(magnitude, DecimalFormat(14));
    if (b == 0)
        return QStringLiteral("##0");
    for (int n = 0; n < 14; ++n) {
        const double r = shownValue(magnitude, DecimalFormat(n));
        if (std::fabs((b - r) / b) <= tolerance)
            return DecimalFormat(n);
    }
    return DecimalFormat(14);
}

QString FormatSmall(double value, int d) {
    if (value == 0) {
        ErrorFlag = true;
        return DecimalFormat(d);
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-6 && magnitude <= 1e6))
        return kScientificFormat;
    const double limit = std::pow(10.0, -d);
    // From 1e-6 up, 15 significant digits end by the 21st decimal, where one
    // more decimal changes nothing; the bound keeps within DecimalFormat's 29.
    double current = shownValue(magnitude, DecimalFormat(0));
    for (int n = 0; n < kMostDecimals; ++n) {
        const double next = shownValue(magnitude, DecimalFormat(n + 1));
        if (current > 0 && next > 0 && std::fabs(next - current) / magnitude <= limit) {
            return DecimalFormat(n);
        }
        current = next;
    }
    return DecimalFormat(kMostDecimals - 1);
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
