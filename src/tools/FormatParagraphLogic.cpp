/*
 * Stateless conversions between typed text, inches or centimetres, and twips. Text enters through
 * dialogNumber, is scaled and rounded to twips by indentTwips or marginTwips, and goes back to
 * text through twoDecimals or plainNumber. Tab stops travel as lists of two-decimal strings, so
 * every conversion of a list rounds again. Picture sizes take a separate path, based on the goal
 * size or, without one, the pixel count.
 */
#include "tools/FormatParagraphLogic.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

std::optional<double> dialogNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // Anchored at the start only, so trailing text is dropped: "1,5" reads as 1.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = m.captured(0).toDouble(&ok);
    // A match can still be too large for a double, such as "1e999"; it counts as unreadable.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString twoDecimals(double value) {
    QString s = QString::number(value, 'f', 2);
    return s == QLatin1String("-0.00") ? QStringLiteral("0.00") : s;
}

QString wholeNumber(double value) {
    const double r = std::round(value);
    // Rounding -0.4 gives negative zero, which would print as "-0".
    return QString::number(r == 0 ? 0.0 : r, 'f', 0);
}

QString plainNumber(double value) {
    const double r = std::round(value * 1000) / 1000;
    return QString::number(r == 0 ? 0.0 : r, 'g', 15);
}

bool beyondAnyPage(double number, int unit) {
    // 31680 twips is 22 inches; exactly 22 still passes.
    return std::fabs(number) * (unit == 1 ? kTwipsPerCentimetre : kTwipsPerInch) > 31680;
}

int indentTwips(double number, int unit) {
    // 10 cm gives 5670 twips here but 5669 in marginTwips.
    return int(std::lround(number * (unit == 1 ? kWholeTwipsPerCentimetre : kTwipsPerInch)));
}

bool isTabListed(const QStringList& list, const QString& entry) {
    // Compares text, not values: "1.50 cm" finds "1.50", but "1.5" does not.
    QString t = entry.trimmed();
    if (t.endsWith(QLatin1String("cm")))
        t = t.chopped(2).trimmed();
    else if (t.endsWith(QLatin1Char('"')))
        t.chop(1);
    return list.contains(t);
}

QStringList convertTabList(const QStringList& list, int toUnit) {
    QStringList out;
    // A round trip can drift: 1.00 cm becomes 0.39 inches, then 0.99 cm. Unreadable entries become
    // 0.00, which keeps the count.
    for (const QString& e : list)
        out << twoDecimals(dialogNumber(e).value_or(0) * (toUnit == 0 ? 1 / 2.54 : 2.54));
    return out;
}

QList<int> tabStopsOf(const QStringList& list, int unit) {
    QList<int> out;
    for (const QString& e : list)
        out << indentTwips(dialogNumber(e).value_or(0), unit);
    return out;
}

QStringList tabListOf(const QList<int>& twips) {
    QStringList out;
    for (int t : twips)
        out << twoDecimals(t / kTwipsPerInch);
    return out;
}

QList<PaperEntry> paperEntries(const std::function<bool(int code)>& supported,
                               const QString& customWidth, const QString& customLength) {
    const QList<PaperEntry> all = {
        {1, QStringLiteral("Letter, 8.5 x 11 in.")},
        {5, QStringLiteral("Legal, 8.5 x 14 in.")},
        {3, QStringLiteral("Tabloid, 11 x 17 in.")},
        {7, QStringLiteral("Executive, 7.5 x 10.5 in.")},
        {8, QStringLiteral("A3, 297 x 420 mm")},
        {9, QStringLiteral("A4, 210 x 297 mm")},
        {256, customWidth.isEmpty() || customLength.isEmpty()
                  ? QStringLiteral("Custom")
                  : QStringLiteral("Custom, %1 x %2").arg(customWidth, customLength)},
    };
    QList<PaperEntry> out;
    // An empty function filters nothing, so all entries are listed.
    for (const PaperEntry& e : all)
        if (!supported || supported(e.code))
            out << e;
    return out;
}

int paperIndexFor(const QList<PaperEntry>& entries, int code) {
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].code == code)
            return int(i);
    return entries.isEmpty() ? -1 : 0;
}

QString marginText(int twips, int unit) {
    // dialogNumber reads the empty text back as 0.
    if (twips <= 0)
        return QString();
    return plainNumber(twips / (unit == 1 ? kTwipsPerCentimetre : kTwipsPerInch));
}

int marginTwips(double number, int unit) {
    return int(std::lround(number * (unit == 1 ? kTwipsPerCentimetre : kTwipsPerInch)));
}

namespace {

// The goal size in twips, or the pixels at 96 to the inch.
double goalOrPixels(int goal, int pixels) {
    return goal > 0 ? goal : pixels * 15.0;
}

}  // namespace

double pictureWidthInches(const RtfEmbedded& p) {
    return goalOrPixels(p.goalWidth, p.width) * p.scaleX / 100.0 / kTwipsPerInch;
}

double pictureHeightInches(const RtfEmbedded& p) {
    return goalOrPixels(p.goalHeight, p.height) * p.scaleY / 100.0 / kTwipsPerInch;
}

RtfEmbedded resizedPicture(const RtfEmbedded& picture, double heightScale, double widthScale) {
    RtfEmbedded out = picture;
    auto goal = [](int goal, int pixels, double scale) {
        // The lower bound of 1 matters: a goal of 0 would make goalOrPixels fall back to the
        // pixels.
        return int(std::clamp<double>(std::lround(goalOrPixels(goal, pixels) * scale / 100.0), 1,
                                      31680 * 4));
    };
    // The picture's own scale still applies afterwards. With 96 pixels, no goal and scaleX 50 it
    // shows at 0.5 inch; widthScale 200 sets the goal to 2880, which shows at 1 inch.
    out.goalWidth = goal(picture.goalWidth, picture.width, widthScale);
    out.goalHeight = goal(picture.goalHeight, picture.height, heightScale);
    return out;
}
