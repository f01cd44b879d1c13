/*
 * Turns the summary of an analysis into its sixteen display texts, and tests whether its numbers
 * mean the same under the separators in use. The test works on the texts: SummaryNumbersReadHere
 * puts the numeric fields through isShownNumberText and converts only the confidence level, for
 * its range.
 */
#include "worksheets/errorsource/ImportedResults.h"

#include "core/ErrorSourceComputation.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

bool isInfinity(const QString& text) {
    const QString t = text.trimmed();
    return t == QString(QChar(165)) || t == kInfinitySign;
}

// An empty text passes, so a caller that needs at least one digit tests for that itself.
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

}  // namespace

std::array<QString, 16> SummaryImportTexts(const AnalysisSummaryRecord& s) {
    const QString dof = isInfinity(s.DegreesOfFreedom) ? kInfinitySign : s.DegreesOfFreedom;
    return {s.Manufacturer,    s.Model,           s.ParameterName,  s.Qualifier1,
            s.Qualifier2,      s.MeasurementArea, s.NominalUnits,   s.OffsetUnits,
            s.NominalValue,    s.MeanValue,       s.UncertaintyType, s.StdUncertainty,
            s.ConfidenceLevel, s.ErrorLimits,     dof,              QStringLiteral("Normal")};
}

// With "," for thousands and "." for decimals, "1,250.5" splits into the groups "1" and "250" and
// the fraction "5" and passes; "12,50" fails on its two-digit second group.
bool isShownNumberText(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    qsizetype e = t.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    QString mantissa = e < 0 ? t : t.left(e);
    if (e >= 0) {
        QString exponent = t.mid(e + 1);
        if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')))
            exponent.remove(0, 1);
        if (exponent.isEmpty() || !allDigits(exponent))
            return false;
    }
    const QString dec = decimalSeparatorInUse();
    const QString thousands = thousandsSeparatorInUse();
    const qsizetype point = mantissa.indexOf(dec);
    const QString integer = point < 0 ? mantissa : mantissa.left(point);
    // A second decimal separator ends up in the fraction, where allDigits refuses it.
    const QString fraction = point < 0 ? QString() : mantissa.mid(point + dec.size());
    if (!allDigits(fraction))
        return false;
    // ".5" passes here, while a lone sign or a lone separator has no digit at all and fails.
    if (integer.isEmpty())
        return !fraction.isEmpty();
    const QStringList groups =
        thousands.isEmpty() ? QStringList{integer} : integer.split(thousands);
    for (int i = 0; i < groups.size(); ++i) {
        const QString& g = groups[i];
        if (g.isEmpty() || !allDigits(g))
            return false;
        // Groups after the first need exactly three digits; an ungrouped "1250" is one group and
        // may have any length.
        if (i > 0 && g.size() != 3)
            return false;
        if (i == 0 && groups.size() > 1 && g.size() > 3)
            return false;
    }
    return true;
}

bool SummaryNumbersReadHere(const AnalysisSummaryRecord& s) {
    for (const QString* t :
         {&s.NominalValue, &s.MeanValue, &s.StdUncertainty, &s.ConfidenceLevel, &s.ErrorLimits})
        if (!isShownNumberText(*t))
            return false;
    if (!isInfinity(s.DegreesOfFreedom) && !isShownNumberText(s.DegreesOfFreedom))
        return false;
    const double c = ControlNumber(s.ConfidenceLevel);
    return c >= 0.0 && c <= 100.0;
}
