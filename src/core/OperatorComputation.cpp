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

}  // namespace

// ---- the record by column ----

ParameterRecord& OperatorColumnParameter(int c) {
    return c == 0 ? SUParameter : MTEParameter;
}

double OperatorUnitFactor(const ParameterRecord& p) {
    return p.ToleranceUnitFactor != 0.0 ? p.ToleranceUnitFactor : 1.0;
}

double& OperatorColumnUncertainty(int c) {
    return c == 0 ? OperatorSUUncertainty : OperatorMTEUncertainty;
}
double& OperatorColumnDegFreedom(int c) {
    return c == 0 ? OperatorSUDegFreedom : OperatorMTEDegFreedom;
}
qint16& OperatorColumnResolutionUnit(int c) {
    return c == 0 ? OperatorSUUseResolution : OperatorMTEUseResolution;
}
qint16& OperatorColumnTypeBFlag(int c) {
    return c == 0 ? OperatorTypeBFlag0 : OperatorTypeBFlag1;
}
double& OperatorColumnFixedLimit(int c) {
    return c == 0 ? OperatorSUFixedLimit : OperatorMTEFixedLimit;
}
QString& OperatorColumnFixedLimitFormat(int c) {
    return c == 0 ? OperatorSUFixedLimitFormat : OperatorMTEFixedLimitFormat;
}
double& OperatorColumnPctResolution(int c) {
    return c == 0 ? OperatorSUPctResolution : OperatorMTEPctResolution;
}
QString& OperatorColumnPctResolutionFormat(int c) {
    return c == 0 ? OperatorSUPctResolutionFormat : OperatorMTEPctResolutionFormat;
}
double& OperatorColumnConfidence(int c) {
    return c == 0 ? OperatorSUConfidence : OperatorMTEConfidence;
}
QString& OperatorColumnConfidenceFormat(int c) {
    return c == 0 ? OperatorSUConfidenceFormat : OperatorMTEConfidenceFormat;
}
QString& OperatorColumnUncertaintyFormat(int c) {
    return c == 0 ? OperatorSUUncertaintyFormat : OperatorMTEUncertaintyFormat;
}
bool OperatorColumnIncluded(int c) {
    return OperatorSourceIncluded[c + 1] != 0;
}

// ---- single rules ----

double OperatorColumnLimits(double fixed, double part, bool ppm, double resolution) {
    const double s = ppm ? 0.000001 : 0.01;
    return fixed + s * part * resolution;
}

double OperatorUncertaintyFromLimits(double L, double C, double n) {
    if (C <= 0.0)
        return 0.0;
    if (C >= 100.0)
        return L / std::sqrt(3.0);
    double k = 0.0;
    if (!isInfiniteStoredDegreesOfFreedom(n)) {
        if (n > 250.0)
            ui().setHourglass(true);
        StudentsTQuantile(C / 100.0, n - 1.0, k);
        if (n > 250.0)
            ui().setHourglass(false);
    } else {
        CoverageFromContainment(C, k);
    }
    return k != 0.0 ? L / k : 0.0;
}

double OperatorCoverageFactor(double C, double n) {
    if (C >= 100.0)
        return std::sqrt(3.0);
    double k = 0.0;
    if (C <= 0.0)
        return 0.0;
    if (!isInfiniteStoredDegreesOfFreedom(n)) {
        if (n > 250.0)
            ui().setHourglass(true);
        StudentsTQuantile(C / 100.0, n - 1.0, k);
        if (n > 250.0)
            ui().setHourglass(false);
    } else {
        CoverageFromContainment(C, k);
    }
    return k;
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

void OperatorWorksheetModel::message(const QString& text, const QString& title) {
    if (!Quiet)
        MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
}

double OperatorWorksheetModel::checkedConfidence(int c) {
    const double C = number(box[c].confidence);
    if (C > 100.0 || C < 0.0) {
        box[c].confidence.clear();
        message(C > 100.0 ? kConfidenceTooLargeText : kConfidenceNegativeText, kInvalidInputTitle);
        return 0.0;
    }
    return C;
}

void OperatorWorksheetModel::Load() {
    // The units of the two stores are repaired before anything is shown.
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    if (MTEParameter.ToleranceUnitFactor == 0.0)
        MTEParameter.ToleranceUnitFactor = SUParameter.ToleranceUnitFactor;
    if (SUParameter.OffsetUnits.isEmpty() && !MTEParameter.OffsetUnits.isEmpty())
        SUParameter.OffsetUnits = MTEParameter.OffsetUnits;
    if (MTEParameter.OffsetUnits.isEmpty()) {
        MTEParameter.OffsetUnits = SUParameter.OffsetUnits;
        MTEParameter.UnitsDigits = SUParameter.UnitsDigits;
        MTEParameter.ToleranceUnitFactor = SUParameter.ToleranceUnitFactor;
    }
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(c);
        OperatorColumnBoxes& b = box[c];
        b.parameterName = p.ParameterName;
        b.nominal = withUnits(formatNumber(p.NominalValue, p.NominalValueFormat), p.NominalUnits);
        b.uncertaintyUnits = p.OffsetUnits;
        b.specType = p.ResolutionType != 0 ? QStringLiteral("digital") : QStringLiteral("analog");
        b.resolution = p.ResolutionLimit != 0.0
                           ? withUnits(plainNumberText(2.0 * p.ResolutionLimit), p.OffsetUnits)
                           : QString();
        LimitsEntered[c] = OperatorColumnUsed[c];
        b.fixedUnits = p.OffsetUnits;
        const int digits = int(p.UnitsDigits);
        const double fixed = OperatorColumnFixedLimit(c);
        b.fixed = fixed != 0.0
                      ? formatNumber(fixed * p.ToleranceUnitFactor,
                                     DecimalFormat(DecimalPlacesOf(OperatorColumnFixedLimitFormat(c)) -
                                                   digits))
                      : QString();
        const double part = OperatorColumnPctResolution(c);
        b.pctResolution =
            part > 0.0 ? formatNumber(part, OperatorColumnPctResolutionFormat(c)) : QString();
        // Only the measuring column goes back to its limits for a resolution part.
        if (c == 1 && part > 0.0)
            LimitsEntered[1] = true;
        b.confidence = formatNumber(OperatorColumnConfidence(c), OperatorColumnConfidenceFormat(c));
        b.degFreedom = DegreesOfFreedomBoxText(OperatorColumnDegFreedom(c));
    }
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(c);
        const double u = OperatorColumnUncertainty(c);
        if (u == 0.0 || LimitsEntered[c]) {
            LimitsEntered[c] = true;
            ComputeUncertaintyFromLimits(c);
        } else {
            box[c].uncertainty = formatNumber(
                u * p.ToleranceUnitFactor,
                DecimalFormat(DecimalPlacesOf(OperatorColumnUncertaintyFormat(c)) -
                              int(p.UnitsDigits)));
            ComputeLimitsFromUncertainty(c);
        }
    }
    Correlation = plainNumberText(OperatorCorrelation);

    // The results panel from the record.
    box[0].panel = storedPanel(OperatorSUUncertainty, SUParameter);
    box[1].panel = storedPanel(OperatorMTEUncertainty, MTEParameter);
    int d = 0;
    for (int c = 0; c < 2; ++c) {
        if (OperatorColumnIncluded(c))
            d = std::max(d, decimals(box[c].panel));
    }
    TotalPanel = withUnits(
        formatNumber(OperatorTotalUncertainty * SUParameter.ToleranceUnitFactor, DecimalFormat(d)),
        SUParameter.OffsetUnits);
    QString format;
    ComputeOperatorDegreesOfFreedom(format);
    TotalDegFreedomPanel = isInfiniteStoredDegreesOfFreedom(OperatorDegreesOfFreedom)
                               ? kSign
                               : formatNumber(OperatorDegreesOfFreedom - 1.0, format);

    for (int c = 0; c < 2; ++c) {
        UserEdited = true;
        ConfidenceLevelBox_LostFocus(c);
    }
}

void OperatorWorksheetModel::ComputeUncertaintyFromLimits(int c) {
    const ParameterRecord& p = OperatorColumnParameter(c);
    OperatorColumnBoxes& b = box[c];
    const double f = OperatorUnitFactor(p);
    const bool ppm = OperatorColumnResolutionUnit(c) != 0;
    const double P = number(b.pctResolution);
    const double F = number(b.fixed);
    const double R = 2.0 * p.ResolutionLimit;
    const double L = OperatorColumnLimits(F, P, ppm, R);
    ColumnLimits[c] = L;
    if (L <= 0.0)
        LimitsEntered[c] = false;
    const double C = checkedConfidence(c);
    const double n = DegreesOfFreedomFromBox(b.degFreedom);
    const double u = OperatorUncertaintyFromLimits(L, C, n);

    const int d1 = decimals(b.fixed);
    int d2 = 0;
    if (P > 0.0 && R > 0.0)
        d2 = decimals(b.pctResolution) + decimals(b.resolution) + 1 + (ppm ? 4 : 0);
    b.uncertainty =
        u != 0.0 ? formatNumber(u, FormatWithFormat(u, DecimalFormat(std::max(d1, d2)), 1))
                 : QString();
    OperatorColumnUncertainty(c) = u / f;
    OperatorColumnDegFreedom(c) = n;
    b.panel = u <= 0.0 ? QString() : withUnits(b.uncertainty, p.OffsetUnits);
    ComputeTotalUncertainty();
}

void OperatorWorksheetModel::ComputeLimitsFromUncertainty(int c) {
    OperatorColumnBoxes& b = box[c];
    // The range of limits mode holds here too: no confidence above 100 % reaches a quantile.
    const double C = checkedConfidence(c);
    const double u = number(b.uncertainty);
    const double n = DegreesOfFreedomFromBox(b.degFreedom);
    const double L = OperatorCoverageFactor(C, n) * u;
    ColumnLimits[c] = L;
    b.fixed = L != 0.0 ? formatNumber(L, FormatLike(b.uncertainty)) : QString();
    b.pctResolution.clear();
    OperatorColumnDegFreedom(c) = n;
    UserEdited = true;
    ComputeTotalUncertainty();
}

void OperatorWorksheetModel::ComputeTotalUncertainty() {
    const double a = std::fabs(double(OperatorSourceIncluded[1]) * OperatorSUUncertainty);
    const double b = std::fabs(double(OperatorSourceIncluded[2]) * OperatorMTEUncertainty);
    const double T = OperatorTotal(a, b, OperatorCorrelation);
    OperatorTotalUncertainty = T;
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    ShownTotal = SUParameter.ToleranceUnitFactor * T;
    int m = 0;
    for (int c = 0; c < 2; ++c) {
        if (OperatorColumnIncluded(c))
            m = std::max(m, decimals(box[c].panel) - int(OperatorColumnParameter(c).UnitsDigits));
    }
    const int d = std::max(m + int(SUParameter.UnitsDigits),
                           int(DecimalPlacesOf(ShortestFormat(ShownTotal, 0.001))));
    TotalPanel = withUnits(formatNumber(ShownTotal, DecimalFormat(d)), SUParameter.OffsetUnits);
    QString format;
    ComputeOperatorDegreesOfFreedom(format);
    TotalDegFreedomPanel = isInfiniteStoredDegreesOfFreedom(OperatorDegreesOfFreedom)
                               ? kSign
                               : formatNumber(OperatorDegreesOfFreedom - 1.0, format);
    if (TotalComputed)
        TotalComputed();
}

void OperatorWorksheetModel::RecomputeColumn(int c) {
    if (LimitsEntered[c])
        ComputeUncertaintyFromLimits(c);
    else
        ComputeLimitsFromUncertainty(c);
}

void OperatorWorksheetModel::ConfidenceLevelBox_LostFocus(int c) {
    if (!UserEdited)
        return;
    UserEdited = false;
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const double C = checkedConfidence(c);
    const double p = C / 100.0;
    QString name = x > 0.0   ? distribution::kStudentsT
                   : p >= 1.0 ? distribution::kUniform
                              : distribution::kNormal;
    double k = 0.0;
    // Read from the record, a 100 % with finite degrees of freedom is not told again.
    if (!(Quiet && x > 0.0 && p >= 1.0))
        k = CoverageFactorFromConfidence(p, x, name);
    b.coverageFactor = b.confidence.trimmed().isEmpty()
                           ? QString()
                           : formatNumber(k, DecimalFormat(decimals(b.confidence) + 2));
    RecomputeColumn(c);
}

void OperatorWorksheetModel::txt_CoverageFactor_LostFocus(int c) {
    if (!UserEdited)
        return;
    UserEdited = false;
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const bool normal = x <= 0.0 || x > kInfiniteDegreesOfFreedom;
    QString name = normal ? distribution::kNormal : distribution::kStudentsT;
    const double C =
        100.0 * ConfidenceFromCoverageFactor(number(b.coverageFactor), normal ? 0.0 : x, name);
    b.confidence = formatNumber(C, DecimalFormat(decimals(b.coverageFactor) - 2));
    RecomputeColumn(c);
}

void OperatorWorksheetModel::FixedBox_LostFocus(int c) {
    if (!UserEdited)
        return;
    UserEdited = false;
    ComputeUncertaintyFromLimits(c);
    if (number(box[c].fixed) == 0.0)
        box[c].fixed.clear();
}

void OperatorWorksheetModel::PctResolutionBox_LostFocus(int c) {
    if (!UserEdited)
        return;
    UserEdited = false;
    if (number(box[c].pctResolution) > 0.0)
        LimitsEntered[c] = true;
    ComputeUncertaintyFromLimits(c);
}

void OperatorWorksheetModel::txt_DegFreedom_LostFocus(int c) {
    OperatorColumnBoxes& b = box[c];
    const double x = isInfinitySignText(b.degFreedom) ? 0.0 : number(b.degFreedom);
    const double n = OperatorStoredDegreesOfFreedom(x);
    b.degFreedom = DegreesOfFreedomBoxText(n);
    UserEdited = true;
    if (CoverageFactorEntered[c])
        txt_CoverageFactor_LostFocus(c);
    else
        ConfidenceLevelBox_LostFocus(c);
    RecomputeColumn(c);
    if (!LimitsEntered[c])
        CalculatorUsed = false;
    OperatorColumnDegFreedom(c) = n;
    OperatorColumnTypeBFlag(c) = CalculatorUsed ? -1 : 0;
}

void OperatorWorksheetModel::txt_Uncertainty_LostFocus(int c) {
    if (!UserEdited)
        return;
    ParameterRecord& p = OperatorColumnParameter(c);
    OperatorColumnBoxes& b = box[c];
    OperatorColumnTypeBFlag(c) = 0;
    const double u = number(b.uncertainty);
    if (p.ToleranceUnitFactor == 0.0)
        p.ToleranceUnitFactor = 1.0;
    OperatorColumnUncertainty(c) = u / p.ToleranceUnitFactor;
    b.panel = u <= 0.0 ? QString() : withUnits(b.uncertainty, p.OffsetUnits);
    ComputeLimitsFromUncertainty(c);
    UserEdited = false;
}

void OperatorWorksheetModel::ResolutionUnit_Click(int c, int option) {
    OperatorColumnResolutionUnit(c) = qint16(option);
    ComputeUncertaintyFromLimits(c);
}

bool OperatorWorksheetModel::CorrelationBox_Change(const QString& textAtFocus) {
    const double r = number(Correlation);
    if (std::fabs(r) > 1.0) {
        if (!Quiet)
            MsgBox(kCorrelationRangeText);
        // What was typed on the way to the refused text goes as well.
        Correlation = textAtFocus;
        if (const double before = number(textAtFocus); std::fabs(before) <= 1.0)
            OperatorCorrelation = before;
        ComputeTotalUncertainty();
        return false;
    }
    OperatorCorrelation = r;
    ComputeTotalUncertainty();
    return true;
}

void OperatorWorksheetModel::SourceIncluded_Click(int c, bool ticked) {
    OperatorSourceIncluded[c + 1] = ticked ? 1 : 0;
    ComputeTotalUncertainty();
}

void OperatorWorksheetModel::CmdSampleSize_Click(int c, const std::function<void()>& calculator) {
    OperatorColumnBoxes& b = box[c];
    const QString limitText = formatNumber(ColumnLimits[c], FormatLike(b.uncertainty));
    DofCalcLimitText = limitText;
    DofCalcUnits = b.uncertaintyUnits;
    DofCalcEquivalentSampleSize = DegreesOfFreedomFromBox(b.degFreedom);
    if (isInfinitySignText(b.degFreedom))
        DofCalcEquivalentSampleSize = 0.0;
    DofCalcConfidence = number(b.confidence);
    DofCalcSettings& s = OperatorDofCalcSettings[std::size_t(c)];
    DofCalcSampleSize = std::round(s.SampleSize);
    DofCalcMethod = s.Method;
    DofCalcCountTotal = s.CountTotal;
    DofCalcCountWithin = s.CountWithin;
    DofCalcDeltaLimits = s.DeltaLimits;
    DofCalcDeltaConfidence = s.DeltaConfidence;

    ErrorFlag = false;
    const QString kept = CurrentScreen;
    CurrentScreen = Screen::OperatorAnalysisWorksheet;
    SampleSizeLimitsText = b.pctResolution.trimmed();
    calculator();
    CurrentScreen = kept;
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    ui().processEvents();
    LimitsEntered[c] = true;
    CalculatorUsed = true;
    b.confidence = formatNumber(DofCalcConfidence, QStringLiteral("#,##0.00"));
    b.degFreedom = DegreesOfFreedomBoxText(DofCalcEquivalentSampleSize);
    if (DofCalcLimitText != limitText) {
        b.fixed = DofCalcLimitText;
        b.pctResolution.clear();
    }
    s.SampleSize = DofCalcSampleSize;
    s.Method = DofCalcMethod;
    s.CountTotal = DofCalcCountTotal;
    s.CountWithin = DofCalcCountWithin;
    s.DeltaLimits = DofCalcDeltaLimits;
    s.DeltaConfidence = DofCalcDeltaConfidence;
    OperatorColumnTypeBFlag(c) = -1;
    UserEdited = true;
    if (CoverageFactorEntered[c])
        txt_CoverageFactor_LostFocus(c);
    else
        ConfidenceLevelBox_LostFocus(c);
    ComputeUncertaintyFromLimits(c);
}

std::array<QString, 9> OperatorWorksheetModel::ReportRow(int c) const {
    const ParameterRecord& p = OperatorColumnParameter(c);
    const OperatorColumnBoxes& b = box[c];
    const bool included = OperatorColumnIncluded(c);
    const double stored = OperatorColumnDegFreedom(c);
    const QString dash = QStringLiteral("-");
    std::array<QString, 9> cells;
    cells[1] = c == 0 ? ReportNomenclature[9] : ReportNomenclature[3];
    cells[2] = b.fixed.trimmed();
    const QString part = b.pctResolution.trimmed();
    cells[3] = part.isEmpty() ? QString()
                              : part + (OperatorColumnResolutionUnit(c) != 0 ? QStringLiteral(" ppm")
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
        const double v = OperatorColumnUncertainty(c) * OperatorUnitFactor(p);
        QString format = QStringLiteral("#,##0.000");
        if (v != 0.0)
            FormatSignificant(v, QStringLiteral("#,##0.000"), format);
        else
            format = DecimalFormatQuiet(DecimalPlacesOf(OperatorColumnFixedLimitFormat(c)) -
                                        int(p.UnitsDigits));
        cells[6] = formatNumber(v, format);
    }
    cells[7] = p.OffsetUnits;
    if (!included)
        cells[8] = dash;
    else if (OperatorColumnConfidence(c) >= 100.0)
        cells[8] = QStringLiteral("Uniform");
    else
        cells[8] = StoredDistributionName(stored, OperatorColumnConfidence(c));
    return cells;
}

// ---- the main table's row ----

void HandOperatorTotalToRow(int r, double shownTotal) {
    if (r < 0 || r > 11)
        return;
    ErrorSourceStdUncertainty[r] = shownTotal;
    ErrorSourceDegFreedom[r] = OperatorDegreesOfFreedom;
    if (ErrorSourceConfidence[r] == 0.0)
        ErrorSourceConfidence[r] = 95.0;
    const double confidence = ErrorSourceConfidence[r];
    const double stored = ErrorSourceDegFreedom[r];
    double k = std::sqrt(3.0);
    if (confidence != 100.0) {
        const double dof = isInfiniteStoredDegreesOfFreedom(stored) ? 0.0 : stored - 1.0;
        if (dof > 249.0)
            ui().setHourglass(true);
        k = tOrNormalCoverageFactor(confidence / 100.0, dof);
        ui().setHourglass(false);
    }
    ErrorSourceLimits[r] = k * ErrorSourceStdUncertainty[r];
}

// ---- results for a report ----

OperatorResults OperatorResultsFromRecord() {
    // What the computations write at once is put back afterwards: a report
    // changes nothing of the analysis.
    const ParameterRecord su = SUParameter, mte = MTEParameter;
    const double uS = OperatorSUUncertainty, uM = OperatorMTEUncertainty;
    const double nS = OperatorSUDegFreedom, nM = OperatorMTEDegFreedom;
    const double total = OperatorTotalUncertainty, dof = OperatorDegreesOfFreedom;
    const bool edited = UserEdited, error = ErrorFlag;

    OperatorWorksheetModel model;
    model.Quiet = true;
    model.Load();
    OperatorResults out;
    out.rows[1] = model.ReportRow(0);
    out.rows[2] = model.ReportRow(1);
    out.suUncertainty = model.box[0].panel;
    out.mteUncertainty = model.box[1].panel;
    out.totalUncertainty = model.TotalPanel;
    out.correlation = model.Correlation;

    SUParameter = su;
    MTEParameter = mte;
    OperatorSUUncertainty = uS;
    OperatorMTEUncertainty = uM;
    OperatorSUDegFreedom = nS;
    OperatorMTEDegFreedom = nM;
    OperatorTotalUncertainty = total;
    OperatorDegreesOfFreedom = dof;
    UserEdited = edited;
    ErrorFlag = error;
    return out;
}
