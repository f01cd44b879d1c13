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

QString withUnits(const QString& value, const QString& units) {
    return (value + QLatin1Char(' ') + units).trimmed();
}

// The panel of a stored uncertainty: two significant decimals and one more.
QString storedPanel(double stored, const ParameterRecord& p) {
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
    if (isInfiniteStoredDegreesOfFreedom(n))
        return CoverageFromContainment(C, 0.0);
    double k = 0.0;
    if (n > 250.0)
        ui().setHourglass(true);
    StudentsTQuantile(C / 100.0, n - 1.0, k);
    if (n > 250.0)
        ui().setHourglass(false);
    return {k, false};
}

void tell(OperatorTold& told, const SearchResult& r) {
    if (r.failed)
        told.failed = true;
}

}  // namespace

// ---- the record by column ----

ParameterRecord& OperatorColumnParameter(Analysis& analysis, int c) {
    return c == 0 ? analysis.records.SUParameter : analysis.records.MTEParameter;
}

double OperatorUnitFactor(const ParameterRecord& p) {
    return p.ToleranceUnitFactor != 0.0 ? p.ToleranceUnitFactor : 1.0;
}

double& OperatorColumnUncertainty(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUUncertainty
                  : analysis.operatorWorksheet.OperatorMTEUncertainty;
}
double& OperatorColumnDegFreedom(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUDegFreedom
                  : analysis.operatorWorksheet.OperatorMTEDegFreedom;
}
qint16& OperatorColumnResolutionUnit(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUUseResolution
                  : analysis.operatorWorksheet.OperatorMTEUseResolution;
}
qint16& OperatorColumnTypeBFlag(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorTypeBFlag0
                  : analysis.operatorWorksheet.OperatorTypeBFlag1;
}
double& OperatorColumnFixedLimit(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUFixedLimit
                  : analysis.operatorWorksheet.OperatorMTEFixedLimit;
}
QString& OperatorColumnFixedLimitFormat(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUFixedLimitFormat
                  : analysis.operatorWorksheet.OperatorMTEFixedLimitFormat;
}
double& OperatorColumnPctResolution(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUPctResolution
                  : analysis.operatorWorksheet.OperatorMTEPctResolution;
}
QString& OperatorColumnPctResolutionFormat(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUPctResolutionFormat
                  : analysis.operatorWorksheet.OperatorMTEPctResolutionFormat;
}
double& OperatorColumnConfidence(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUConfidence
                  : analysis.operatorWorksheet.OperatorMTEConfidence;
}
QString& OperatorColumnConfidenceFormat(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUConfidenceFormat
                  : analysis.operatorWorksheet.OperatorMTEConfidenceFormat;
}
QString& OperatorColumnUncertaintyFormat(Analysis& analysis, int c) {
    return c == 0 ? analysis.operatorWorksheet.OperatorSUUncertaintyFormat
                  : analysis.operatorWorksheet.OperatorMTEUncertaintyFormat;
}
bool OperatorColumnIncluded(const Analysis& analysis, int c) {
    return analysis.operatorWorksheet.OperatorSourceIncluded[c + 1] != 0;
}

// ---- single rules ----

double OperatorColumnLimits(double fixed, double part, bool ppm, double resolution) {
    const double s = ppm ? 0.000001 : 0.01;
    return fixed + s * part * resolution;
}

SearchResult OperatorUncertaintyFromLimits(double L, double C, double n) {
    if (C <= 0.0)
        return {};
    if (C >= 100.0)
        return {L / std::sqrt(3.0), false};
    const SearchResult k = tOrNormalFactor(C, n);
    return {k.value != 0.0 ? L / k.value : 0.0, k.failed};
}

SearchResult OperatorCoverageFactor(double C, double n) {
    if (C >= 100.0)
        return {std::sqrt(3.0), false};
    if (C <= 0.0)
        return {};
    return tOrNormalFactor(C, n);
}

double OperatorTotal(double a, double b, double rho) {
    if (rho == 1.0)
        return std::fabs(a + b);
    if (rho == -1.0)
        return std::fabs(a - b);
    return std::sqrt(std::fabs(a * a + b * b + 2.0 * rho * a * b));
}

double OperatorStoredDegreesOfFreedom(double typed) {
    if (typed <= 0.0 || typed >= kInfiniteDegreesOfFreedom)
        return 0.0;
    // 4999 is kept as 5000, which counts as infinite wherever it is read.
    return typed + 1.0;
}

QString DegreesOfFreedomBoxText(double stored) {
    if (isInfiniteStoredDegreesOfFreedom(stored))
        return kSign;
    return formatNumber(stored - 1.0, QStringLiteral("#,##0"));
}

double DegreesOfFreedomFromBox(const QString& text) {
    if (isInfinitySignText(text))
        return 0.0;
    return number(text) + 1.0;
}

bool DegreesOfFreedomTextIsInfinite(const QString& text) {
    if (isInfinitySignText(text))
        return true;
    const double x = number(text);
    return x <= 0.0 || isInfiniteStoredDegreesOfFreedom(OperatorStoredDegreesOfFreedom(x));
}

// ---- the model ----

OperatorTold& OperatorTold::operator+=(const OperatorTold& later) {
    refusals.insert(refusals.end(), later.refusals.begin(), later.refusals.end());
    if (later.failed)
        failed = later.failed;
    return *this;
}

double OperatorWorksheetModel::checkedConfidence(int c, OperatorTold& told) {
    const double C = number(box[c].confidence);
    if (C > 100.0 || C < 0.0) {
        box[c].confidence.clear();
        told.refusals.push_back({kInvalidInputTitle,
                                 C > 100.0 ? kConfidenceTooLargeText : kConfidenceNegativeText,
                                 MsgIcon::Information});
        return 0.0;
    }
    return C;
}

OperatorTold OperatorWorksheetModel::Load(Analysis& analysis, Session& session) {
    OperatorTold told;
    // The units of the two stores are repaired before anything is shown.
    if (analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    if (analysis.records.MTEParameter.ToleranceUnitFactor == 0.0)
        analysis.records.MTEParameter.ToleranceUnitFactor =
            analysis.records.SUParameter.ToleranceUnitFactor;
    if (analysis.records.SUParameter.OffsetUnits.isEmpty() &&
        !analysis.records.MTEParameter.OffsetUnits.isEmpty())
        analysis.records.SUParameter.OffsetUnits = analysis.records.MTEParameter.OffsetUnits;
    if (analysis.records.MTEParameter.OffsetUnits.isEmpty()) {
        analysis.records.MTEParameter.OffsetUnits = analysis.records.SUParameter.OffsetUnits;
        analysis.records.MTEParameter.UnitsDigits = analysis.records.SUParameter.UnitsDigits;
        analysis.records.MTEParameter.ToleranceUnitFactor =
            analysis.records.SUParameter.ToleranceUnitFactor;
    }
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(analysis, c);
        OperatorColumnBoxes& b = box[c];
        b.parameterName = p.ParameterName;
        b.nominal = withUnits(formatNumber(p.NominalValue, p.NominalValueFormat), p.NominalUnits);
        b.uncertaintyUnits = p.OffsetUnits;
        b.specType = p.ResolutionType != 0 ? QStringLiteral("digital") : QStringLiteral("analog");
        b.resolution = p.ResolutionLimit != 0.0
                           ? withUnits(plainNumberText(2.0 * p.ResolutionLimit), p.OffsetUnits)
                           : QString();
        LimitsEntered[c] = analysis.operatorWorksheet.OperatorColumnUsed[c];
        b.fixedUnits = p.OffsetUnits;
        const int digits = int(p.UnitsDigits);
        const double fixed = OperatorColumnFixedLimit(analysis, c);
        b.fixed =
            fixed != 0.0
                ? formatNumber(
                      fixed * p.ToleranceUnitFactor,
                      DecimalFormat(DecimalPlacesOf(OperatorColumnFixedLimitFormat(analysis, c)) -
                                    digits))
                : QString();
        const double part = OperatorColumnPctResolution(analysis, c);
        b.pctResolution = part > 0.0
                              ? formatNumber(part, OperatorColumnPctResolutionFormat(analysis, c))
                              : QString();
        // Only the measuring column goes back to its limits for a resolution part.
        if (c == 1 && part > 0.0)
            LimitsEntered[1] = true;
        b.confidence = formatNumber(OperatorColumnConfidence(analysis, c),
                                    OperatorColumnConfidenceFormat(analysis, c));
        b.degFreedom = DegreesOfFreedomBoxText(OperatorColumnDegFreedom(analysis, c));
    }
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(analysis, c);
        const double u = OperatorColumnUncertainty(analysis, c);
        if (u == 0.0 || LimitsEntered[c]) {
            LimitsEntered[c] = true;
            told += ComputeUncertaintyFromLimits(analysis, session, c);
        } else {
            box[c].uncertainty = formatNumber(
                u * p.ToleranceUnitFactor,
                DecimalFormat(DecimalPlacesOf(OperatorColumnUncertaintyFormat(analysis, c)) -
                              int(p.UnitsDigits)));
            told += ComputeLimitsFromUncertainty(analysis, session, c);
        }
    }
    Correlation = plainNumberText(analysis.operatorWorksheet.OperatorCorrelation);

    // The results panel from the record.
    box[0].panel =
        storedPanel(analysis.operatorWorksheet.OperatorSUUncertainty, analysis.records.SUParameter);
    box[1].panel = storedPanel(analysis.operatorWorksheet.OperatorMTEUncertainty,
                               analysis.records.MTEParameter);
    int d = 0;
    for (int c = 0; c < 2; ++c) {
        if (OperatorColumnIncluded(analysis, c))
            d = std::max(d, decimals(box[c].panel));
    }
    TotalPanel = withUnits(formatNumber(analysis.operatorWorksheet.OperatorTotalUncertainty *
                                            analysis.records.SUParameter.ToleranceUnitFactor,
                                        DecimalFormat(d)),
                           analysis.records.SUParameter.OffsetUnits);
    QString format;
    ComputeOperatorDegreesOfFreedom(analysis, session, format);
    TotalDegFreedomPanel = isInfiniteStoredDegreesOfFreedom(session.OperatorDegreesOfFreedom)
                               ? kSign
                               : formatNumber(session.OperatorDegreesOfFreedom - 1.0, format);

    for (int c = 0; c < 2; ++c) {
        session.UserEdited = true;
        told += ConfidenceLevelBox_LostFocus(analysis, session, c);
    }
    return told;
}

OperatorTold OperatorWorksheetModel::ComputeUncertaintyFromLimits(Analysis& analysis,
                                                                  Session& session, int c) {
    OperatorTold told;
    const ParameterRecord& p = OperatorColumnParameter(analysis, c);
    OperatorColumnBoxes& b = box[c];
    const double f = OperatorUnitFactor(p);
    const bool ppm = OperatorColumnResolutionUnit(analysis, c) != 0;
    const double P = number(b.pctResolution);
    const double F = number(b.fixed);
    const double R = 2.0 * p.ResolutionLimit;
    const double L = OperatorColumnLimits(F, P, ppm, R);
    ColumnLimits[c] = L;
    if (L <= 0.0)
        LimitsEntered[c] = false;
    const double C = checkedConfidence(c, told);
    const double n = DegreesOfFreedomFromBox(b.degFreedom);
    const SearchResult fromLimits = OperatorUncertaintyFromLimits(L, C, n);
    tell(told, fromLimits);
    const double u = fromLimits.value;

    const int d1 = decimals(b.fixed);
    int d2 = 0;
    if (P > 0.0 && R > 0.0)
        d2 = decimals(b.pctResolution) + decimals(b.resolution) + 1 + (ppm ? 4 : 0);
    // Two significant digits at least: the limits' decimals would round 0.0051 to 0.005.
    b.uncertainty =
        u != 0.0 ? formatNumber(u, UncertaintyFormat(
                                       u, FormatWithFormat(u, DecimalFormat(std::max(d1, d2)), 1)))
                 : QString();
    OperatorColumnUncertainty(analysis, c) = u / f;
    OperatorColumnDegFreedom(analysis, c) = n;
    b.panel = u <= 0.0 ? QString() : withUnits(b.uncertainty, p.OffsetUnits);
    ComputeTotalUncertainty(analysis, session);
    return told;
}

OperatorTold OperatorWorksheetModel::ComputeLimitsFromUncertainty(Analysis& analysis,
                                                                  Session& session, int c) {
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
    b.pctResolution.clear();
    OperatorColumnDegFreedom(analysis, c) = n;
    session.UserEdited = true;
    ComputeTotalUncertainty(analysis, session);
    return told;
}

void OperatorWorksheetModel::ComputeTotalUncertainty(Analysis& analysis, Session& session) {
    const double a = std::fabs(double(analysis.operatorWorksheet.OperatorSourceIncluded[1]) *
                               analysis.operatorWorksheet.OperatorSUUncertainty);
    const double b = std::fabs(double(analysis.operatorWorksheet.OperatorSourceIncluded[2]) *
                               analysis.operatorWorksheet.OperatorMTEUncertainty);
    const double T = OperatorTotal(a, b, analysis.operatorWorksheet.OperatorCorrelation);
    analysis.operatorWorksheet.OperatorTotalUncertainty = T;
    if (analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    ShownTotal = analysis.records.SUParameter.ToleranceUnitFactor * T;
    int m = 0;
    for (int c = 0; c < 2; ++c) {
        if (OperatorColumnIncluded(analysis, c))
            m = std::max(
                m, decimals(box[c].panel) - int(OperatorColumnParameter(analysis, c).UnitsDigits));
    }
    const int d = std::max(m + int(analysis.records.SUParameter.UnitsDigits),
                           int(DecimalPlacesOf(ShortestFormat(ShownTotal, 0.001))));
    TotalPanel = withUnits(formatNumber(ShownTotal, DecimalFormat(d)),
                           analysis.records.SUParameter.OffsetUnits);
    QString format;
    ComputeOperatorDegreesOfFreedom(analysis, session, format);
    TotalDegFreedomPanel = isInfiniteStoredDegreesOfFreedom(session.OperatorDegreesOfFreedom)
                               ? kSign
                               : formatNumber(session.OperatorDegreesOfFreedom - 1.0, format);
    if (TotalComputed)
        TotalComputed();
}

OperatorTold OperatorWorksheetModel::RecomputeColumn(Analysis& analysis, Session& session, int c) {
    if (LimitsEntered[c])
        return ComputeUncertaintyFromLimits(analysis, session, c);
    return ComputeLimitsFromUncertainty(analysis, session, c);
}

OperatorTold OperatorWorksheetModel::ConfidenceLevelBox_LostFocus(Analysis& analysis,
                                                                  Session& session, int c) {
    OperatorTold told;
    if (!session.UserEdited)
        return told;
    session.UserEdited = false;
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const double C = checkedConfidence(c, told);
    const double p = C / 100.0;
    const QString name = x > 0.0    ? distribution::kStudentsT
                         : p >= 1.0 ? distribution::kUniform
                                    : distribution::kNormal;
    double k = 0.0;
    // Read from the record, a 100 % with finite degrees of freedom is not told again.
    if (!(Quiet && x > 0.0 && p >= 1.0)) {
        const DistributionValue factor = CoverageFactorFromConfidence(session, p, x, name);
        told.failed = factor.failed;
        if (factor.refusal)
            told.refusals.push_back(*factor.refusal);
        k = factor.value;
    }
    b.coverageFactor = b.confidence.trimmed().isEmpty()
                           ? QString()
                           : formatNumber(k, DecimalFormat(decimals(b.confidence) + 2));
    told += RecomputeColumn(analysis, session, c);
    return told;
}

OperatorTold OperatorWorksheetModel::txt_CoverageFactor_LostFocus(Analysis& analysis,
                                                                  Session& session, int c) {
    if (!session.UserEdited)
        return {};
    session.UserEdited = false;
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const bool normal = x <= 0.0 || x > kInfiniteDegreesOfFreedom;
    QString name = normal ? distribution::kNormal : distribution::kStudentsT;
    const double C =
        100.0 * ConfidenceFromCoverageFactor(number(b.coverageFactor), normal ? 0.0 : x, name);
    b.confidence = formatNumber(C, DecimalFormat(decimals(b.coverageFactor) - 2));
    return RecomputeColumn(analysis, session, c);
}

OperatorTold OperatorWorksheetModel::FixedBox_LostFocus(Analysis& analysis, Session& session,
                                                        int c) {
    if (!session.UserEdited)
        return {};
    session.UserEdited = false;
    OperatorTold told = ComputeUncertaintyFromLimits(analysis, session, c);
    if (number(box[c].fixed) == 0.0)
        box[c].fixed.clear();
    return told;
}

OperatorTold OperatorWorksheetModel::PctResolutionBox_LostFocus(Analysis& analysis,
                                                                Session& session, int c) {
    if (!session.UserEdited)
        return {};
    session.UserEdited = false;
    if (number(box[c].pctResolution) > 0.0)
        LimitsEntered[c] = true;
    return ComputeUncertaintyFromLimits(analysis, session, c);
}

OperatorTold OperatorWorksheetModel::txt_DegFreedom_LostFocus(Analysis& analysis, Session& session,
                                                              int c) {
    OperatorTold told;
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const double n = OperatorStoredDegreesOfFreedom(x);
    b.degFreedom = DegreesOfFreedomBoxText(n);
    session.UserEdited = true;
    if (CoverageFactorEntered[c])
        told += txt_CoverageFactor_LostFocus(analysis, session, c);
    else
        told += ConfidenceLevelBox_LostFocus(analysis, session, c);
    told += RecomputeColumn(analysis, session, c);
    if (!LimitsEntered[c])
        CalculatorUsed = false;
    OperatorColumnDegFreedom(analysis, c) = n;
    OperatorColumnTypeBFlag(analysis, c) = CalculatorUsed ? -1 : 0;
    return told;
}

OperatorTold OperatorWorksheetModel::txt_Uncertainty_LostFocus(Analysis& analysis, Session& session,
                                                               int c) {
    if (!session.UserEdited)
        return {};
    ParameterRecord& p = OperatorColumnParameter(analysis, c);
    OperatorColumnBoxes& b = box[c];
    OperatorColumnTypeBFlag(analysis, c) = 0;
    const double u = number(b.uncertainty);
    if (p.ToleranceUnitFactor == 0.0)
        p.ToleranceUnitFactor = 1.0;
    OperatorColumnUncertainty(analysis, c) = u / p.ToleranceUnitFactor;
    b.panel = u <= 0.0 ? QString() : withUnits(b.uncertainty, p.OffsetUnits);
    OperatorTold told = ComputeLimitsFromUncertainty(analysis, session, c);
    session.UserEdited = false;
    return told;
}

OperatorTold OperatorWorksheetModel::ResolutionUnit_Click(Analysis& analysis, Session& session,
                                                          int c, int option) {
    OperatorColumnResolutionUnit(analysis, c) = qint16(option);
    return ComputeUncertaintyFromLimits(analysis, session, c);
}

OperatorTold OperatorWorksheetModel::CorrelationBox_Change(Analysis& analysis, Session& session,
                                                           const QString& textAtFocus) {
    OperatorTold told;
    const double r = number(Correlation);
    if (std::fabs(r) > 1.0) {
        told.refusals.push_back({kProgramTitle, kCorrelationRangeText, MsgIcon::None});
        // What was typed on the way to the refused text goes as well.
        Correlation = textAtFocus;
        if (const double before = number(textAtFocus); std::fabs(before) <= 1.0)
            analysis.operatorWorksheet.OperatorCorrelation = before;
        ComputeTotalUncertainty(analysis, session);
        return told;
    }
    analysis.operatorWorksheet.OperatorCorrelation = r;
    ComputeTotalUncertainty(analysis, session);
    return told;
}

void OperatorWorksheetModel::SourceIncluded_Click(Analysis& analysis, Session& session, int c,
                                                  bool ticked) {
    analysis.operatorWorksheet.OperatorSourceIncluded[c + 1] = ticked ? 1 : 0;
    ComputeTotalUncertainty(analysis, session);
}

OperatorTold OperatorWorksheetModel::CmdSampleSize_Click(Analysis& analysis, Session& session,
                                                         int c,
                                                         const std::function<bool()>& calculator) {
    OperatorColumnBoxes& b = box[c];
    const QString limitText = formatNumber(ColumnLimits[c], FormatLike(b.uncertainty));
    session.DofCalcLimitText = limitText;
    session.DofCalcUnits = b.uncertaintyUnits;
    session.DofCalcEquivalentSampleSize = DegreesOfFreedomFromBox(b.degFreedom);
    if (isInfinitySignText(b.degFreedom))
        session.DofCalcEquivalentSampleSize = 0.0;
    session.DofCalcConfidence = number(b.confidence);
    DofCalcSettings& s = analysis.operatorWorksheet.OperatorDofCalcSettings[std::size_t(c)];
    session.DofCalcSampleSize = std::round(s.SampleSize);
    session.DofCalcMethod = s.Method;
    session.DofCalcCountTotal = s.CountTotal;
    session.DofCalcCountWithin = s.CountWithin;
    session.DofCalcDeltaLimits = s.DeltaLimits;
    session.DofCalcDeltaConfidence = s.DeltaConfidence;

    const QString kept = session.CurrentScreen;
    session.CurrentScreen = Screen::OperatorAnalysisWorksheet;
    session.SampleSizeLimitsText = b.pctResolution.trimmed();
    const bool taken = calculator();
    session.CurrentScreen = kept;
    if (!taken)
        return {};
    ui().processEvents();
    LimitsEntered[c] = true;
    CalculatorUsed = true;
    b.confidence = formatNumber(session.DofCalcConfidence, QStringLiteral("#,##0.00"));
    b.degFreedom = DegreesOfFreedomBoxText(session.DofCalcEquivalentSampleSize);
    if (session.DofCalcLimitText != limitText) {
        b.fixed = session.DofCalcLimitText;
        b.pctResolution.clear();
    }
    s.SampleSize = session.DofCalcSampleSize;
    s.Method = session.DofCalcMethod;
    s.CountTotal = session.DofCalcCountTotal;
    s.CountWithin = session.DofCalcCountWithin;
    s.DeltaLimits = session.DofCalcDeltaLimits;
    s.DeltaConfidence = session.DofCalcDeltaConfidence;
    OperatorColumnTypeBFlag(analysis, c) = -1;
    session.UserEdited = true;
    OperatorTold told = CoverageFactorEntered[c]
                            ? txt_CoverageFactor_LostFocus(analysis, session, c)
                            : ConfidenceLevelBox_LostFocus(analysis, session, c);
    told += ComputeUncertaintyFromLimits(analysis, session, c);
    return told;
}

std::array<QString, 9> OperatorWorksheetModel::ReportRow(Analysis& analysis,
                                                         const Settings& settings, int c) const {
    const ParameterRecord& p = OperatorColumnParameter(analysis, c);
    const OperatorColumnBoxes& b = box[c];
    const bool included = OperatorColumnIncluded(analysis, c);
    const double stored = OperatorColumnDegFreedom(analysis, c);
    const QString dash = QStringLiteral("-");
    std::array<QString, 9> cells;
    cells[1] = c == 0 ? settings.ReportNomenclature[9] : settings.ReportNomenclature[3];
    cells[2] = b.fixed.trimmed();
    const QString part = b.pctResolution.trimmed();
    cells[3] = part.isEmpty()
                   ? QString()
                   : part + (OperatorColumnResolutionUnit(analysis, c) != 0 ? QStringLiteral(" ppm")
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
        const double v = OperatorColumnUncertainty(analysis, c) * OperatorUnitFactor(p);
        QString format = QStringLiteral("#,##0.000");
        if (v != 0.0)
            FormatSignificant(v, QStringLiteral("#,##0.000"), format);
        else
            format = DecimalFormatQuiet(
                DecimalPlacesOf(OperatorColumnFixedLimitFormat(analysis, c)) - int(p.UnitsDigits));
        cells[6] = formatNumber(v, format);
    }
    cells[7] = p.OffsetUnits;
    if (!included)
        cells[8] = dash;
    else if (OperatorColumnConfidence(analysis, c) >= 100.0)
        cells[8] = QStringLiteral("Uniform");
    else
        cells[8] = StoredDistributionName(stored, OperatorColumnConfidence(analysis, c));
    return cells;
}

// ---- the main table's row ----

OperatorResult OperatorTotalRow(int r, double shownTotal, double storedDegreesOfFreedom,
                                double rowConfidence) {
    OperatorResult out;
    out.errorSource = r;
    out.stdUncertainty = shownTotal;
    out.storedDegreesOfFreedom = storedDegreesOfFreedom;
    out.confidence = rowConfidence == 0.0 ? 95.0 : rowConfidence;
    double k = std::sqrt(3.0);
    if (out.confidence != 100.0) {
        const double dof = isInfiniteStoredDegreesOfFreedom(storedDegreesOfFreedom)
                               ? 0.0
                               : storedDegreesOfFreedom - 1.0;
        if (dof > 249.0)
            ui().setHourglass(true);
        k = tOrNormalCoverageFactor(out.confidence / 100.0, dof);
        ui().setHourglass(false);
    }
    out.limits = k * shownTotal;
    return out;
}

// ---- results for a report ----

OperatorResults OperatorResultsFromRecord(Analysis& analysis, Session& session,
                                          const Settings& settings) {
    // What the computations write at once is put back afterwards: a report
    // changes nothing of the analysis.
    const ParameterRecord su = analysis.records.SUParameter, mte = analysis.records.MTEParameter;
    const double uS = analysis.operatorWorksheet.OperatorSUUncertainty,
                 uM = analysis.operatorWorksheet.OperatorMTEUncertainty;
    const double nS = analysis.operatorWorksheet.OperatorSUDegFreedom,
                 nM = analysis.operatorWorksheet.OperatorMTEDegFreedom;
    const double total = analysis.operatorWorksheet.OperatorTotalUncertainty,
                 dof = session.OperatorDegreesOfFreedom;
    const bool edited = session.UserEdited;

    OperatorWorksheetModel model;
    model.Quiet = true;
    // A report asks nothing: what the record gives is not refused to its reader.
    (void)model.Load(analysis, session);
    OperatorResults out;
    out.rows[1] = model.ReportRow(analysis, settings, 0);
    out.rows[2] = model.ReportRow(analysis, settings, 1);
    out.suUncertainty = model.box[0].panel;
    out.mteUncertainty = model.box[1].panel;
    out.totalUncertainty = model.TotalPanel;
    out.correlation = model.Correlation;

    analysis.records.SUParameter = su;
    analysis.records.MTEParameter = mte;
    analysis.operatorWorksheet.OperatorSUUncertainty = uS;
    analysis.operatorWorksheet.OperatorMTEUncertainty = uM;
    analysis.operatorWorksheet.OperatorSUDegFreedom = nS;
    analysis.operatorWorksheet.OperatorMTEDegFreedom = nM;
    analysis.operatorWorksheet.OperatorTotalUncertainty = total;
    session.OperatorDegreesOfFreedom = dof;
    session.UserEdited = edited;
    return out;
}
