/*
 * Turns two columns of worksheet boxes, column 0 for the subject and column 1 for the measuring
 * side, into standard uncertainties and their correlated total, or works back from an uncertainty
 * to its limits. The box texts are the working input: the handlers parse them, rewrite the boxes
 * that depend on them and update the record behind OperatorState. LimitsEntered holds the
 * direction for each column. Load has to fill the boxes before a handler or ReportRow can use
 * them. Most lost-focus handlers do nothing unless userEdited is set, so code that calls them sets
 * it first. Refusals and failures travel back in OperatorTold.
 */
#include "core/OperatorComputation.h"

#include <algorithm>
#include <cmath>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/InfinityWords.h"
#include "core/ReportDegreesOfFreedom.h"
#include "core/Statistics.h"
#include "core/TemplateBiasData.h"
#include "core/UncertaintyTypes.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kSign = QString(QChar(0x221E));

double number(const QString& text) {
    return ControlNumber(text);
}

int decimals(const QString& text) {
    return ControlDecimalPlaces(text);
}

// Trimming removes the joining space when either part is empty. An empty value with units still
// gives the units alone, so callers that want an empty box test the value first.
QString withUnits(const QString& value, const QString& units) {
    return (value + QLatin1Char(' ') + units).trimmed();
}

// The panel of a stored uncertainty: two significant decimals and one more.
QString storedPanel(double stored, const ParameterRecord& p) {
    // Stored uncertainties are in the record's own scale; multiplying by the unit factor gives the
    // value in the units shown.
    const double v = stored * OperatorUnitFactor(p);
    if (v <= 0.0)
        return {};
    QString format = QStringLiteral("#,##0.0000");
    FormatSignificant(v, QStringLiteral("#,##0.0000"), format);
    format = FormatWithFormat(v, format, 1);
    return withUnits(formatNumber(v, format), p.OffsetUnits);
}

// The factor of Student's t for finite stored degrees of freedom n, else the
// normal one (failed for a confidence above 100 %).
SearchResult tOrNormalFactor(double C, double n) {
    // The two branches take the confidence differently: percent here, a fraction for the t
    // quantile below. The second argument, 0, stands for infinite degrees of freedom.
    if (isInfiniteStoredDegreesOfFreedom(n))
        return CoverageFromContainment(C, 0.0);
    double k = 0.0;
    if (n > 250.0)
        ui().setHourglass(true);
    // Stored degrees of freedom are one above the real ones, so a stored 10 enters as 9, with C =
    // 95 entering as 0.95.
    StudentsTQuantile(C / 100.0, n - 1.0, k);
    if (n > 250.0)
        ui().setHourglass(false);
    return {k, false};
}

// Raises the failure flag without ever lowering it, so a later search that succeeds cannot hide an
// earlier one that failed.
void tell(OperatorTold& told, const SearchResult& r) {
    if (r.failed)
        told.failed = true;
}

}  // namespace

// ---- the record by column ----

ParameterRecord& OperatorColumnParameter(ParameterRecords& records, int c) {
    // The result refers into the records, so a unit repaired through it stays repaired for later
    // computations.
    return records.parameter(c == 0 ? ParameterSide::Subject : ParameterSide::Measuring);
}

// A factor of zero counts as 1, which lets callers divide by the result without a test of their
// own.
double OperatorUnitFactor(const ParameterRecord& p) {
    return p.ToleranceUnitFactor != 0.0 ? p.ToleranceUnitFactor : 1.0;
}

// This and the accessors after it pick the SU member for column 0 and the MTE member for any other
// number. They return references, so assigning through them changes the worksheet record itself.
double& OperatorColumnUncertainty(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUUncertainty : w.OperatorMTEUncertainty;
}
double& OperatorColumnDegFreedom(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUDegFreedom : w.OperatorMTEDegFreedom;
}
// Nonzero means that the resolution part is in ppm, zero that it is in percent.
qint16& OperatorColumnResolutionUnit(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUUseResolution : w.OperatorMTEUseResolution;
}
// Set to -1 when the calculator supplied the column's degrees of freedom and to 0 when the
// uncertainty is typed by hand.
qint16& OperatorColumnTypeBFlag(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorTypeBFlag0 : w.OperatorTypeBFlag1;
}
double& OperatorColumnFixedLimit(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUFixedLimit : w.OperatorMTEFixedLimit;
}
QString& OperatorColumnFixedLimitFormat(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUFixedLimitFormat : w.OperatorMTEFixedLimitFormat;
}
double& OperatorColumnPctResolution(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUPctResolution : w.OperatorMTEPctResolution;
}
QString& OperatorColumnPctResolutionFormat(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUPctResolutionFormat : w.OperatorMTEPctResolutionFormat;
}
double& OperatorColumnConfidence(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUConfidence : w.OperatorMTEConfidence;
}
QString& OperatorColumnConfidenceFormat(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUConfidenceFormat : w.OperatorMTEConfidenceFormat;
}
QString& OperatorColumnUncertaintyFormat(OperatorWorksheet& w, int c) {
    return c == 0 ? w.OperatorSUUncertaintyFormat : w.OperatorMTEUncertaintyFormat;
}
// The flags of columns 0 and 1 sit at indexes 1 and 2, hence the shift by one.
bool OperatorColumnIncluded(const OperatorWorksheet& w, int c) {
    return w.OperatorSourceIncluded[c + 1] != 0;
}

// ---- single rules ----

double OperatorColumnLimits(double fixed, double part, bool ppm, double resolution) {
    // The part is a share of the resolution and adds linearly to the fixed limit. With fixed 0.01,
    // part 50 percent and resolution 0.02 the limit is 0.01 + 0.01 * 50 * 0.02 = 0.02.
    const double s = ppm ? 0.000001 : 0.01;
    return fixed + s * part * resolution;
}

SearchResult OperatorUncertaintyFromLimits(double L, double C, double n) {
    // A refused confidence arrives here as 0 from checkedConfidence and ends without a search.
    if (C <= 0.0)
        return {};
    // Full containment means a uniform distribution between the limits, whose standard deviation
    // is L / sqrt(3): limits of 0.01 give about 0.00577. The degrees of freedom play no part.
    if (C >= 100.0)
        return {L / std::sqrt(3.0), false};
    const SearchResult k = tOrNormalFactor(C, n);
    // A factor of zero gives zero uncertainty instead of a division by zero, and the search's
    // failure is passed on with it.
    return {k.value != 0.0 ? L / k.value : 0.0, k.failed};
}

// The counterpart of OperatorUncertaintyFromLimits: it returns the k by which that function
// divides, with the same cases at 0 and 100 percent. Both must change together, or a column would
// not return to its limits.
SearchResult OperatorCoverageFactor(double C, double n) {
    if (C >= 100.0)
        return {std::sqrt(3.0), false};
    if (C <= 0.0)
        return {};
    return tOrNormalFactor(C, n);
}

// Root sum of squares with a correlation term. For a = 3 and b = 4 the total is 7 at rho = 1, 5 at
// rho = 0 and 1 at rho = -1. At both ends the radicand is a perfect square, so the sum or
// difference is taken directly, without rounding in the root.
double OperatorTotal(double a, double b, double rho) {
    if (rho == 1.0)
        return std::fabs(a + b);
    if (rho == -1.0)
        return std::fabs(a - b);
    // For rho close to -1 and nearly equal parts rounding can push the radicand just below zero;
    // the absolute value keeps the root from becoming NaN.
    return std::sqrt(std::fabs(a * a + b * b + 2.0 * rho * a * b));
}

// Converts typed degrees of freedom to the stored form, one higher: 9 becomes 10. Zero, negative
// and very large input all become 0, the stored form of infinite.
double OperatorStoredDegreesOfFreedom(double typed) {
    if (typed <= 0.0 || typed >= kInfiniteDegreesOfFreedom)
        return 0.0;
    // 4999 is kept as 5000, which counts as infinite wherever it is read.
    return typed + 1.0;
}

// Undoes the shift of the stored form, so a stored 10 reads 9 in the box, and
// DegreesOfFreedomFromBox turns that text back into 10.
QString DegreesOfFreedomBoxText(double stored) {
    if (isInfiniteStoredDegreesOfFreedom(stored))
        return kSign;
    return formatNumber(stored - 1.0, QStringLiteral("#,##0"));
}

// Applies no range rule of its own. It relies on txt_DegFreedom_LostFocus having rewritten the
// typed text, which turns zero, negative and very large numbers into the infinity sign.
double DegreesOfFreedomFromBox(const QString& text) {
    if (isInfinitySignText(text))
        return 0.0;
    return number(text) + 1.0;
}

bool DegreesOfFreedomTextIsInfinite(const QString& text) {
    if (isInfinitySignText(text))
        return true;
    // The number goes through the storing rule before it is judged, so the answer agrees with what
    // the box shows once it has been left.
    const double x = number(text);
    return x <= 0.0 || isInfiniteStoredDegreesOfFreedom(OperatorStoredDegreesOfFreedom(x));
}

// ---- the model ----

OperatorTold& OperatorTold::operator+=(const OperatorTold& later) {
    // Appending keeps the refusals in the order they were met, which is the order in which the
    // user is told.
    refusals.insert(refusals.end(), later.refusals.begin(), later.refusals.end());
    if (later.failed)
        failed = later.failed;
    return *this;
}

// Reads the confidence in percent; both 0 and 100 are accepted. Outside that range it records a
// refusal and returns 0, which the factor functions treat as no confidence given.
double OperatorWorksheetModel::checkedConfidence(int c, OperatorTold& told) {
    const double C = number(box[c].confidence);
    if (C > 100.0 || C < 0.0) {
        // The box has to be emptied because one run can check it twice, as when
        // ConfidenceLevelBox_LostFocus goes on to RecomputeColumn; the same text would otherwise
        // be refused both times.
        box[c].confidence.clear();
        told.refusals.push_back({kInvalidInputTitle,
                                 C > 100.0 ? kConfidenceTooLargeText : kConfidenceNegativeText,
                                 MsgIcon::Information});
        return 0.0;
    }
    return C;
}

// Works in passes: the first fills the boxes of both columns, the second computes from those
// texts, and the last derives the coverage factors. It also writes to the records and the
// worksheet, so a caller that must leave them unchanged passes copies.
OperatorTold OperatorWorksheetModel::Load(const OperatorState& st) {
    OperatorTold told;
    // The units of the two stores are repaired before anything is shown.
    if (st.records.SUParameter.ToleranceUnitFactor == 0.0)
        st.records.SUParameter.ToleranceUnitFactor = 1.0;
    // Comes after the subject's repair, so the factor taken over here cannot be zero.
    if (st.records.MTEParameter.ToleranceUnitFactor == 0.0)
        st.records.MTEParameter.ToleranceUnitFactor = st.records.SUParameter.ToleranceUnitFactor;
    if (st.records.SUParameter.OffsetUnits.isEmpty() &&
        !st.records.MTEParameter.OffsetUnits.isEmpty())
        st.records.SUParameter.OffsetUnits = st.records.MTEParameter.OffsetUnits;
    // Units, digits and factor are taken over together, because the digits and the factor describe
    // the scale of those units.
    if (st.records.MTEParameter.OffsetUnits.isEmpty()) {
        st.records.MTEParameter.OffsetUnits = st.records.SUParameter.OffsetUnits;
        st.records.MTEParameter.UnitsDigits = st.records.SUParameter.UnitsDigits;
        st.records.MTEParameter.ToleranceUnitFactor = st.records.SUParameter.ToleranceUnitFactor;
    }
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(st.records, c);
        OperatorColumnBoxes& b = box[c];
        b.parameterName = p.ParameterName;
        b.nominal = withUnits(formatNumber(p.NominalValue, p.NominalValueFormat), p.NominalUnits);
        b.uncertaintyUnits = p.OffsetUnits;
        b.specType = p.ResolutionType != 0 ? QStringLiteral("digital") : QStringLiteral("analog");
        // The record keeps half the resolution, so a limit of 0.005 is shown as 0.01.
        // ComputeUncertaintyFromLimits doubles it in the same way.
        b.resolution = p.ResolutionLimit != 0.0
                           ? withUnits(plainNumberText(2.0 * p.ResolutionLimit), p.OffsetUnits)
                           : QString();
        LimitsEntered[c] = st.worksheet.OperatorColumnUsed[c];
        b.fixedUnits = p.OffsetUnits;
        const int digits = int(p.UnitsDigits);
        const double fixed = OperatorColumnFixedLimit(st.worksheet, c);
        b.fixed = fixed != 0.0
                      ? formatNumber(fixed * p.ToleranceUnitFactor,
                                     DecimalFormat(DecimalPlacesOf(OperatorColumnFixedLimitFormat(
                                                       st.worksheet, c)) -
                                                   digits))
                      : QString();
        const double part = OperatorColumnPctResolution(st.worksheet, c);
        b.pctResolution =
            part > 0.0 ? formatNumber(part, OperatorColumnPctResolutionFormat(st.worksheet, c))
                       : QString();
        // Only the measuring column goes back to its limits for a resolution part.
        if (c == 1 && part > 0.0)
            LimitsEntered[1] = true;
        b.confidence = formatNumber(OperatorColumnConfidence(st.worksheet, c),
                                    OperatorColumnConfidenceFormat(st.worksheet, c));
        b.degFreedom = DegreesOfFreedomBoxText(OperatorColumnDegFreedom(st.worksheet, c));
    }
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(st.records, c);
        const double u = OperatorColumnUncertainty(st.worksheet, c);
        // A stored uncertainty of zero gives nothing to work back from, so the column is tried
        // from its limits. If these are empty too, ComputeUncertaintyFromLimits sets LimitsEntered
        // back to false.
        if (u == 0.0 || LimitsEntered[c]) {
            LimitsEntered[c] = true;
            told += ComputeUncertaintyFromLimits(st, c);
        } else {
            // The box must be filled before the call below, which reads the uncertainty from its
            // text and not from the record.
            box[c].uncertainty = formatNumber(
                u * p.ToleranceUnitFactor,
                DecimalFormat(DecimalPlacesOf(OperatorColumnUncertaintyFormat(st.worksheet, c)) -
                              int(p.UnitsDigits)));
            told += ComputeLimitsFromUncertainty(st, c);
        }
    }
    Correlation = plainNumberText(st.worksheet.OperatorCorrelation);

    // The results panel from the record.
    box[0].panel = storedPanel(st.worksheet.OperatorSUUncertainty, st.records.SUParameter);
    // ComputeLimitsFromUncertainty writes no panel, so a column loaded from its uncertainty gets
    // one only here. A column in limits mode has its panel written again in the confidence pass
    // below.
    box[1].panel = storedPanel(st.worksheet.OperatorMTEUncertainty, st.records.MTEParameter);
    int d = 0;
    for (int c = 0; c < 2; ++c) {
        if (OperatorColumnIncluded(st.worksheet, c))
            d = std::max(d, decimals(box[c].panel));
    }
    TotalPanel = withUnits(formatNumber(st.worksheet.OperatorTotalUncertainty *
                                            st.records.SUParameter.ToleranceUnitFactor,
                                        DecimalFormat(d)),
                           st.records.SUParameter.OffsetUnits);
    QString format;
    // The result is in the stored form, one above the real number, and the call also sets the
    // format for showing it.
    st.degreesOfFreedom = OperatorDegreesOfFreedom(st.worksheet, format);
    TotalDegFreedomPanel = isInfiniteStoredDegreesOfFreedom(st.degreesOfFreedom)
                               ? kSign
                               : formatNumber(st.degreesOfFreedom - 1.0, format);

    for (int c = 0; c < 2; ++c) {
        // The handler clears the flag when it starts, so it is set anew for each column. Without
        // it the coverage factor boxes would stay unfilled after loading.
        st.userEdited = true;
        told += ConfidenceLevelBox_LostFocus(st, c);
    }
    return told;
}

// Limits mode: reads the fixed limit, resolution part, confidence and degrees of freedom from the
// boxes, then writes the uncertainty to its box, its panel and the record before renewing the
// total.
OperatorTold OperatorWorksheetModel::ComputeUncertaintyFromLimits(const OperatorState& st, int c) {
    OperatorTold told;
    const ParameterRecord& p = OperatorColumnParameter(st.records, c);
    OperatorColumnBoxes& b = box[c];
    const double f = OperatorUnitFactor(p);
    const bool ppm = OperatorColumnResolutionUnit(st.worksheet, c) != 0;
    const double P = number(b.pctResolution);
    const double F = number(b.fixed);
    const double R = 2.0 * p.ResolutionLimit;
    const double L = OperatorColumnLimits(F, P, ppm, R);
    ColumnLimits[c] = L;
    // Without limits the column falls back to uncertainty mode for the next recomputation. This
    // run still goes on, and a limit of zero stores an uncertainty of zero.
    if (L <= 0.0)
        LimitsEntered[c] = false;
    const double C = checkedConfidence(c, told);
    const double n = DegreesOfFreedomFromBox(b.degFreedom);
    const SearchResult fromLimits = OperatorUncertaintyFromLimits(L, C, n);
    tell(told, fromLimits);
    const double u = fromLimits.value;

    const int d1 = decimals(b.fixed);
    int d2 = 0;
    // Multiplying part and resolution adds up their decimals, and ppm needs four more than percent
    // because its scale is 10,000 times finer. A part with no decimals and a resolution with two
    // give 3, or 7 in ppm.
    if (P > 0.0 && R > 0.0)
        d2 = decimals(b.pctResolution) + decimals(b.resolution) + 1 + (ppm ? 4 : 0);
    // Two significant digits at least: the limits' decimals would round 0.0051 to 0.005.
    b.uncertainty =
        u != 0.0 ? formatNumber(u, UncertaintyFormat(
                                       u, FormatWithFormat(u, DecimalFormat(std::max(d1, d2)), 1)))
                 : QString();
    // The boxes hold shown units while the record holds its own scale, hence the division. The
    // record keeps the full value, not the rounded text of the box.
    OperatorColumnUncertainty(st.worksheet, c) = u / f;
    OperatorColumnDegFreedom(st.worksheet, c) = n;
    b.panel = u <= 0.0 ? QString() : withUnits(b.uncertainty, p.OffsetUnits);
    // Last, because the total reads the stored uncertainty and the panel's decimals written just
    // above.
    ComputeTotalUncertainty(st);
    return told;
}

// Uncertainty mode: the limits follow from the uncertainty box. The stored uncertainty is left
// alone, so loading does not replace it by its rounded text; txt_Uncertainty_LostFocus stores a
// newly typed one before it calls this.
OperatorTold OperatorWorksheetModel::ComputeLimitsFromUncertainty(const OperatorState& st, int c) {
    OperatorTold told;
    OperatorColumnBoxes& b = box[c];
    // The range of limits mode holds here too: no confidence above 100 % reaches a quantile.
    const double C = checkedConfidence(c, told);
    const double u = number(b.uncertainty);
    const double n = DegreesOfFreedomFromBox(b.degFreedom);
    const SearchResult k = OperatorCoverageFactor(C, n);
    tell(told, k);
    const double L = k.value * u;
    ColumnLimits[c] = L;
    b.fixed = L != 0.0 ? formatNumber(L, FormatLike(b.uncertainty)) : QString();
    // The fixed box now holds the whole limit. A part left standing would be added to it again the
    // next time the column is computed from its limits.
    b.pctResolution.clear();
    OperatorColumnDegFreedom(st.worksheet, c) = n;
    // Leaves the flag set, so a lost-focus handler that follows will run;
    // txt_Uncertainty_LostFocus clears it again after this call.
    st.userEdited = true;
    ComputeTotalUncertainty(st);
    return told;
}

// Combines the stored uncertainties, not the boxes, so a column's record must be up to date before
// the call. It sets the stored and the shown total, both total panels and the combined degrees of
// freedom.
void OperatorWorksheetModel::ComputeTotalUncertainty(const OperatorState& st) {
    // The inclusion flag serves as a multiplier: an excluded column becomes 0 and drops out of the
    // correlation term as well, leaving the other column's uncertainty as the total.
    const double a = std::fabs(double(st.worksheet.OperatorSourceIncluded[1]) *
                               st.worksheet.OperatorSUUncertainty);
    const double b = std::fabs(double(st.worksheet.OperatorSourceIncluded[2]) *
                               st.worksheet.OperatorMTEUncertainty);
    const double T = OperatorTotal(a, b, st.worksheet.OperatorCorrelation);
    st.worksheet.OperatorTotalUncertainty = T;
    if (st.records.SUParameter.ToleranceUnitFactor == 0.0)
        st.records.SUParameter.ToleranceUnitFactor = 1.0;
    // The total is shown in the subject's units, whichever columns are included.
    ShownTotal = st.records.SUParameter.ToleranceUnitFactor * T;
    int m = 0;
    for (int c = 0; c < 2; ++c) {
        if (OperatorColumnIncluded(st.worksheet, c))
            m = std::max(m, decimals(box[c].panel) -
                                int(OperatorColumnParameter(st.records, c).UnitsDigits));
    }
    // A total can be much smaller than its parts, as with a correlation near -1, so the decimals
    // of the panels alone might round it away. The total's own format sets a lower bound.
    const int d = std::max(m + int(st.records.SUParameter.UnitsDigits),
                           int(DecimalPlacesOf(ShortestFormat(ShownTotal, 0.001))));
    TotalPanel =
        withUnits(formatNumber(ShownTotal, DecimalFormat(d)), st.records.SUParameter.OffsetUnits);
    QString format;
    st.degreesOfFreedom = OperatorDegreesOfFreedom(st.worksheet, format);
    TotalDegFreedomPanel = isInfiniteStoredDegreesOfFreedom(st.degreesOfFreedom)
                               ? kSign
                               : formatNumber(st.degreesOfFreedom - 1.0, format);
    // Called once everything above is written, so a listener reads a finished total. The callback
    // may be unset.
    if (TotalComputed)
        TotalComputed();
}

// Takes the limits or the uncertainty as the given side of the column, so that a change of
// confidence or degrees of freedom alters only the other side.
OperatorTold OperatorWorksheetModel::RecomputeColumn(const OperatorState& st, int c) {
    if (LimitsEntered[c])
        return ComputeUncertaintyFromLimits(st, c);
    return ComputeLimitsFromUncertainty(st, c);
}

// Derives the coverage factor from the confidence, then recomputes the column.
// txt_CoverageFactor_LostFocus goes the opposite way.
OperatorTold OperatorWorksheetModel::ConfidenceLevelBox_LostFocus(const OperatorState& st, int c) {
    OperatorTold told;
    if (!st.userEdited)
        return told;
    st.userEdited = false;
    OperatorColumnBoxes& b = box[c];
    // Here x is the real number of degrees of freedom, with 0 for infinite, and not the stored
    // form that is one higher.
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const double C = checkedConfidence(c, told);
    const double p = C / 100.0;
    // Finite degrees of freedom select Student's t. With infinite ones, 95 percent selects the
    // normal distribution and 100 percent the uniform one.
    const QString name = x > 0.0    ? distribution::kStudentsT
                         : p >= 1.0 ? distribution::kUniform
                                    : distribution::kNormal;
    double k = 0.0;
    if (p >= 1.0) {
        // The column takes 100 % as uniform limits whatever its degrees of
        // freedom: the box shows the factor its uncertainty uses.
        k = OperatorCoverageFactor(C, 0.0).value;
    } else {
        const DistributionValue factor = CoverageFactorFromConfidence(p, x, name);
        told.failed = factor.failed;
        if (factor.refusal)
            told.refusals.push_back(*factor.refusal);
        k = factor.value;
    }
    // The factor gets two decimals more than the confidence: 95.00 gives a factor with four. The
    // reverse handler takes the two away again, so switching between the boxes keeps the
    // precision. A confidence that was refused, and so cleared, leaves the factor empty.
    b.coverageFactor = b.confidence.trimmed().isEmpty()
                           ? QString()
                           : formatNumber(k, DecimalFormat(decimals(b.confidence) + 2));
    told += RecomputeColumn(st, c);
    return told;
}

OperatorTold OperatorWorksheetModel::txt_CoverageFactor_LostFocus(const OperatorState& st, int c) {
    if (!st.userEdited)
        return {};
    st.userEdited = false;
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    // Zero, negative and very large degrees of freedom all use the normal distribution, and the
    // call below then receives 0 for them.
    const bool normal = x <= 0.0 || x > kInfiniteDegreesOfFreedom;
    QString name = normal ? distribution::kNormal : distribution::kStudentsT;
    const double C =
        100.0 * ConfidenceFromCoverageFactor(number(b.coverageFactor), normal ? 0.0 : x, name);
    // The confidence must be in its box before the recomputation, which reads it from there and
    // does not look at the factor.
    b.confidence = formatNumber(C, DecimalFormat(decimals(b.coverageFactor) - 2));
    return RecomputeColumn(st, c);
}

OperatorTold OperatorWorksheetModel::FixedBox_LostFocus(const OperatorState& st, int c) {
    if (!st.userEdited)
        return {};
    st.userEdited = false;
    OperatorTold told = ComputeUncertaintyFromLimits(st, c);
    // Done after the computation, which reads this box. A text worth zero is emptied, just as Load
    // shows a fixed limit of zero.
    if (number(box[c].fixed) == 0.0)
        box[c].fixed.clear();
    return told;
}

OperatorTold OperatorWorksheetModel::PctResolutionBox_LostFocus(const OperatorState& st, int c) {
    if (!st.userEdited)
        return {};
    st.userEdited = false;
    // A part above zero makes the limits the given side, so later changes of confidence keep them
    // and alter the uncertainty. This comes before the computation, which withdraws the mode again
    // if the limits come to zero.
    if (number(box[c].pctResolution) > 0.0)
        LimitsEntered[c] = true;
    return ComputeUncertaintyFromLimits(st, c);
}

// Runs whether or not userEdited is set. It brings the typed number into its stored form, then
// renews the confidence or the factor and the column.
OperatorTold OperatorWorksheetModel::txt_DegFreedom_LostFocus(const OperatorState& st, int c) {
    OperatorTold told;
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const double n = OperatorStoredDegreesOfFreedom(x);
    // Rewriting the box first matters, since the computations below read it: 0 turns into the
    // infinity sign, while 9 stays 9 and is stored as 10.
    b.degFreedom = DegreesOfFreedomBoxText(n);
    st.userEdited = true;
    // Whichever of the two was entered is kept, and the other is derived from it under the new
    // degrees of freedom.
    if (CoverageFactorEntered[c])
        told += txt_CoverageFactor_LostFocus(st, c);
    else
        told += ConfidenceLevelBox_LostFocus(st, c);
    told += RecomputeColumn(st, c);
    // A column given by its uncertainty no longer rests on the calculator's limits, so the flag
    // written below becomes 0.
    if (!LimitsEntered[c])
        CalculatorUsed = false;
    OperatorColumnDegFreedom(st.worksheet, c) = n;
    OperatorColumnTypeBFlag(st.worksheet, c) = CalculatorUsed ? -1 : 0;
    return told;
}

OperatorTold OperatorWorksheetModel::txt_Uncertainty_LostFocus(const OperatorState& st, int c) {
    if (!st.userEdited)
        return {};
    ParameterRecord& p = OperatorColumnParameter(st.records, c);
    OperatorColumnBoxes& b = box[c];
    OperatorColumnTypeBFlag(st.worksheet, c) = 0;
    const double u = number(b.uncertainty);
    if (p.ToleranceUnitFactor == 0.0)
        p.ToleranceUnitFactor = 1.0;
    // Stored before the limits are computed, because that call ends in the total, which takes the
    // uncertainty from the record.
    OperatorColumnUncertainty(st.worksheet, c) = u / p.ToleranceUnitFactor;
    b.panel = u <= 0.0 ? QString() : withUnits(b.uncertainty, p.OffsetUnits);
    OperatorTold told = ComputeLimitsFromUncertainty(st, c);
    st.userEdited = false;
    return told;
}

OperatorTold OperatorWorksheetModel::ResolutionUnit_Click(const OperatorState& st, int c,
                                                          int option) {
    OperatorColumnResolutionUnit(st.worksheet, c) = qint16(option);
    // Recomputed at once, because the same number now means something else: going from percent to
    // ppm makes the part's share 10,000 times smaller.
    return ComputeUncertaintyFromLimits(st, c);
}

OperatorTold OperatorWorksheetModel::CorrelationBox_Change(const OperatorState& st,
                                                           const QString& textAtFocus) {
    OperatorTold told;
    const double r = number(Correlation);
    if (std::fabs(r) > 1.0) {
        // The refused value is not stored; box, record and total return to the state at focus.
        told.refusals.push_back({kProgramTitle, kCorrelationRangeText, MsgIcon::None});
        // What was typed on the way to the refused text goes as well.
        Correlation = textAtFocus;
        // With 0.5 at focus, typing 1 on the way to 1.5 has already stored 1; the refusal of 1.5
        // puts 0.5 back in the record.
        if (const double before = number(textAtFocus); std::fabs(before) <= 1.0)
            st.worksheet.OperatorCorrelation = before;
        ComputeTotalUncertainty(st);
        return told;
    }
    st.worksheet.OperatorCorrelation = r;
    ComputeTotalUncertainty(st);
    return told;
}

void OperatorWorksheetModel::SourceIncluded_Click(const OperatorState& st, int c, bool ticked) {
    st.worksheet.OperatorSourceIncluded[c + 1] = ticked ? 1 : 0;
    // The column's own uncertainty stays as it is; only its share in the total changes.
    ComputeTotalUncertainty(st);
}

// Hands the column to the calculator through an exchange structure and takes the results over only
// when the calculator returns true. Otherwise boxes and record stay untouched.
OperatorTold OperatorWorksheetModel::CmdSampleSize_Click(
    const OperatorState& st, int c, const std::function<bool(DofCalcExchange&)>& calculator) {
    OperatorColumnBoxes& b = box[c];
    // Kept for the comparison after the call, which shows whether the calculator changed the
    // limits. It is the whole limit, fixed part and resolution part together.
    const QString limitText = formatNumber(ColumnLimits[c], FormatLike(b.uncertainty));
    DofCalcSettings& s = st.worksheet.OperatorDofCalcSettings[std::size_t(c)];
    DofCalcExchange x;
    x.limitText = limitText;
    x.units = b.uncertaintyUnits;
    x.equivalentSampleSize = DegreesOfFreedomFromBox(b.degFreedom);
    if (isInfinitySignText(b.degFreedom))
        x.equivalentSampleSize = 0.0;
    x.confidence = number(b.confidence);
    // The calculator gets a copy of the settings, while s refers to the record and is assigned
    // only after acceptance.
    x.settings = s;
    x.settings.SampleSize = std::round(s.SampleSize);
    x.limitsPartText = b.pctResolution.trimmed();
    if (!calculator(x))
        return {};
    ui().processEvents();
    // The results belong to limits, so the column has to be in limits mode before the handlers
    // below recompute it.
    LimitsEntered[c] = true;
    CalculatorUsed = true;
    b.confidence = formatNumber(x.confidence, QStringLiteral("#,##0.00"));
    b.degFreedom = DegreesOfFreedomBoxText(x.equivalentSampleSize);
    // An unchanged limit leaves both boxes as the user split them. A changed one replaces the
    // whole limit, so it goes into the fixed box and the resolution part is dropped to avoid
    // counting it twice.
    if (x.limitText != limitText) {
        b.fixed = x.limitText;
        b.pctResolution.clear();
    }
    s = x.settings;
    OperatorColumnTypeBFlag(st.worksheet, c) = -1;
    // Needed for the handler called next, which would otherwise return without deriving the factor
    // or the confidence.
    st.userEdited = true;
    OperatorTold told = CoverageFactorEntered[c] ? txt_CoverageFactor_LostFocus(st, c)
                                                 : ConfidenceLevelBox_LostFocus(st, c);
    told += ComputeUncertaintyFromLimits(st, c);
    return told;
}

// Draws the limits and the confidence from the boxes, but the degrees of freedom, the uncertainty
// and the distribution from the record. Both must agree, so Load or a recomputation comes first.
// The cell at index 0 is left empty.
std::array<QString, 9> OperatorWorksheetModel::ReportRow(const OperatorState& st,
                                                         const ReportWords& nomenclature,
                                                         int c) const {
    const ParameterRecord& p = OperatorColumnParameter(st.records, c);
    const OperatorColumnBoxes& b = box[c];
    OperatorWorksheet& w = st.worksheet;
    const bool included = OperatorColumnIncluded(w, c);
    const double stored = OperatorColumnDegFreedom(w, c);
    const QString dash = QStringLiteral("-");
    std::array<QString, 9> cells;
    cells[1] = c == 0 ? nomenclature[9] : nomenclature[3];
    cells[2] = b.fixed.trimmed();
    const QString part = b.pctResolution.trimmed();
    cells[3] = part.isEmpty()
                   ? QString()
                   : part + (OperatorColumnResolutionUnit(w, c) != 0 ? QStringLiteral(" ppm")
                                                                     : QStringLiteral(" %"));
    cells[4] = b.confidence.trimmed() + QStringLiteral(" %");
    if (!included || stored <= 1.0)
        cells[5] = dash;
    else
        cells[5] = isInfiniteStoredDegreesOfFreedom(stored) ? QStringLiteral("Infinite")
                                                            : plainNumberText(stored - 1.0);
    if (!included) {
        cells[6] = dash;
    } else {
        const double v = OperatorColumnUncertainty(w, c) * OperatorUnitFactor(p);
        QString format = QStringLiteral("#,##0.000");
        if (v != 0.0) {
            FormatSignificant(v, QStringLiteral("#,##0.000"), format);
            // Two significant digits, as the worksheet's column shows it.
            format = UncertaintyFormat(v, format);
        } else {
            // A zero has no significant digits to choose a format by, so the decimals come from
            // the fixed limit's format.
            format = DecimalFormatQuiet(DecimalPlacesOf(OperatorColumnFixedLimitFormat(w, c)) -
                                        int(p.UnitsDigits));
        }
        cells[6] = formatNumber(v, format);
    }
    cells[7] = p.OffsetUnits;
    // The same limit of 100 percent as in the computation, where the factor is sqrt(3) whatever
    // the degrees of freedom.
    if (!included)
        cells[8] = dash;
    else if (OperatorColumnConfidence(w, c) >= 100.0)
        cells[8] = QStringLiteral("Uniform");
    else
        cells[8] = StoredDistributionName(stored, OperatorColumnConfidence(w, c));
    return cells;
}

// ---- the main table's row ----

OperatorResult OperatorTotalRow(int r, double shownTotal, double storedDegreesOfFreedom,
                                double rowConfidence) {
    OperatorResult out;
    out.errorSource = r;
    out.stdUncertainty = shownTotal;
    out.storedDegreesOfFreedom = storedDegreesOfFreedom;
    // A row without a confidence of its own is reported at 95 percent.
    out.confidence = rowConfidence == 0.0 ? 95.0 : rowConfidence;
    // The uniform factor stands for exactly 100 percent; a total of 0.01 then has limits of about
    // 0.0173. Any other confidence replaces it below.
    double k = std::sqrt(3.0);
    if (out.confidence != 100.0) {
        const double dof = isInfiniteStoredDegreesOfFreedom(storedDegreesOfFreedom)
                               ? 0.0
                               : storedDegreesOfFreedom - 1.0;
        // The same threshold as in tOrNormalFactor, which compares the stored form with 250, one
        // above the real number used here.
        if (dof > 249.0)
            ui().setHourglass(true);
        k = tOrNormalCoverageFactor(out.confidence / 100.0, dof);
        ui().setHourglass(false);
    }
    out.limits = k * shownTotal;
    return out;
}

// ---- results for a report ----

OperatorResults OperatorResultsFromRecord(const Analysis& analysis, const Session& session,
                                          const Settings& settings) {
    // The computations write as they go: a report works on copies, so that it
    // changes nothing of the analysis.
    ParameterRecords records = analysis.records;
    OperatorWorksheet worksheet = analysis.operatorWorksheet;
    double dof = session.OperatorDegreesOfFreedom;
    bool edited = session.UserEdited;

    // The state refers to the local copies, so whatever Load writes to them is gone when the
    // function returns.
    const OperatorState st{worksheet, records, edited, dof};
    OperatorWorksheetModel model;
    model.Quiet = true;
    // A report asks nothing: what the record gives is not refused to its reader.
    (void)model.Load(st);
    OperatorResults out;
    // Read after Load, which fills the boxes and brings the copied record in line with them.
    // Columns 0 and 1 go to rows 1 and 2.
    out.rows[1] = model.ReportRow(st, settings.ReportNomenclature, 0);
    out.rows[2] = model.ReportRow(st, settings.ReportNomenclature, 1);
    out.suUncertainty = model.box[0].panel;
    out.mteUncertainty = model.box[1].panel;
    out.totalUncertainty = model.TotalPanel;
    out.correlation = model.Correlation;
    return out;
}
