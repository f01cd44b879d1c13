#include "core/CombinedUncertainty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/Smpc.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

constexpr int kSources = 12;
constexpr int kTotal = 12;
constexpr int kSmpcBiasUncertaintyOption = 3;

double correlation(int i, int j) {
    return MainCorrelation.contains(i, j) ? MainCorrelation.at(i, j) : 0.0;
}

// The SMPC estimated value in the two captions, and with the option that asks
// for it the SMPC bias uncertainty in the total row.
void showSmpcResult(double f) {
    ErrorFlag = false;
    UseEstimatedValue = true;
    ComputeSmpc();
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    const int slot = ConfigurationOptionIndex == 1 ? 2 : 1;
    const double c = DataEntryIncludeOffset[slot - 1] ? DataEntryCorrectionFactor[2] : 0.0;
    SmpcEstimatedValue = c + TemplateParameter.NominalValue + SmpcBiasEstimate[2];

    double n = 0.0;
    if (UseEstimatedValue) {
        if (MeasurementConfiguration == QLatin1String("MTE") ||
            MeasurementConfiguration == QLatin1String("Indirect"))
            n = DataEntrySampleCount[1];
        else if (MeasurementConfiguration == QLatin1String("SU"))
            n = DataEntrySampleCount[2];
    }
    TotalRowCells& cells = TotalRowDisplay;
    cells.smpcCaptionsWritten = true;
    if (n != 0.0) {
        const QString format =
            DecimalFormatTold(DecimalPlacesOf(ErrorSourceStdUncertaintyFormat[kTotal]) +
                                  static_cast<int>(SUParameter.UnitsDigits),
                              MeanFormatDigitsTold);
        cells.computedMeanText = formatNumber(SmpcEstimatedValue, format);
        const double deviation = SmpcEstimatedValue - SUParameter.NominalValue;
        cells.computedMeanDeviationText =
            DeviationUnits == QLatin1String("Nominal")
                ? formatNumber(deviation, format)
                : formatNumber(deviation * f, ErrorSourceStdUncertaintyFormat[kTotal]);
    } else {
        cells.computedMeanText.clear();
        cells.computedMeanDeviationText.clear();
    }

    if (MeanOption[1] != 1 || ParetoComputing)
        return;
    TotalsComputed = true;
    const double u = f * SmpcBiasUncertainty[2];
    ErrorSourceStdUncertainty[kTotal] = u;
    cells.stdUncertaintyText = formatNumber(u, ErrorSourceStdUncertaintyFormat[kTotal]);
    double k = 0.0;
    CoverageFromContainment(TotalConfidence, k);
    TotalErrorLimits = u > 0.0 ? k * u : 0.0;
    cells.errorLimitsText = formatNumber(TotalErrorLimits, ErrorSourceLimitsFormat[kTotal]);
}

// One computation; true when the correlations gave a negative variance.
bool combine() {
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    const double f = SUParameter.ToleranceUnitFactor;

    ErrorSourceStdUncertainty[0] = SUBiasStdUncertainty * f;
    ErrorSourceStdUncertainty[1] = MTEBiasStdUncertainty * f;

    qint16 digits = 0;
    double sumSquares = 0.0;
    for (int i = 0; i < kSources; ++i) {
        IncludedStdUncertainty[i] = IncludeInTotal[i] ? ErrorSourceStdUncertainty[i] : 0.0;
        digits = std::max(digits, ErrorSourceStdUncertaintyDigits[i]);
        sumSquares += IncludedStdUncertainty[i] * IncludedStdUncertainty[i];
    }
    const auto& u = IncludedStdUncertainty;

    double V = sumSquares;
    for (int i = 0; i < kSources; ++i) {
        for (int j = i + 1; j < kSources; ++j)
            V += 2.0 * correlation(i, j) * u[i] * u[j];
    }
    const std::optional<double> valid = validCombinedVariance(V, sumSquares);
    const bool invalid = !valid;
    V = valid.value_or(V);
    CombinedVariance = V;
    CombinedVarianceInvalid = invalid;

    double T = V - u[0] * u[0] - u[1] * u[1];
    if (T < 1e-14)
        T = 0.0;
    TestProcessUncertainty = std::sqrt(T) / f;
    if (TestProcessUncertainty == 0.0)
        TestProcessUncertaintyIsTotal = false;

    const double dof = effectiveDegreesOfFreedom(0, kSources - 1);
    TotalDegreesOfFreedom = dof > 0.0 ? std::nearbyint(dof) : 0.0;
    EnteredDegreesOfFreedom = static_cast<float>(effectiveDegreesOfFreedom(2, kSources - 1));

    const double uc = invalid ? 0.0 : std::sqrt(V);
    ErrorSourceStdUncertainty[kTotal] = uc;
    if (ErrorSourcePrecisionSet[kTotal] != -1)
        ErrorSourceStdUncertaintyDigits[kTotal] = digits;
    ErrorSourceStdUncertaintyFormat[kTotal] =
        DecimalFormat(ErrorSourceStdUncertaintyDigits[kTotal]);

    TotalRowCells& cells = TotalRowDisplay;
    cells = TotalRowCells{};
    if (ParetoComputing)
        return invalid;

    TotalsComputed = true;
    cells.written = true;
    if (invalid) {
        TotalErrorLimits = 0.0;
    } else {
        cells.stdUncertaintyText = formatNumber(uc, ErrorSourceStdUncertaintyFormat[kTotal]);
        double k = 0.0;
        if (uc > 0.0) {
            // Student's t has no factor for 100 %: it takes the same
            // factor as the infinite case instead of limits of 0.
            if (totalCoverageUsesStudentsT(TotalDegreesOfFreedom) && TotalConfidence < 100.0)
                StudentsTQuantile(TotalConfidence / 100.0, TotalDegreesOfFreedom, k);
            else
                CoverageFromContainment(TotalConfidence, k);
        }
        TotalErrorLimits = uc > 0.0 ? k * uc : 0.0;
        cells.errorLimitsText = formatNumber(TotalErrorLimits, ErrorSourceLimitsFormat[kTotal]);
        if (uc != 0.0) {
            if (!isFiniteDegreesOfFreedom(TotalDegreesOfFreedom)) {
                cells.degreesOfFreedomFont = SymbolFontName;
                cells.degreesOfFreedomText = QString(QChar(0x221E));
                ErrorSourceDegFreedom[kTotal] = 0.0;
            } else {
                cells.degreesOfFreedomFont = TextFontName;
                cells.degreesOfFreedomText =
                    formatNumber(TotalDegreesOfFreedom, QStringLiteral("#,##0"));
                ErrorSourceDegFreedom[kTotal] = TotalDegreesOfFreedom + 1.0;
            }
        }
    }

    if (MeanOption[0] == kSmpcBiasUncertaintyOption)
        showSmpcResult(f);
    return invalid;
}

bool gCombining = false;
bool gCombineAgain = false;

}  // namespace

std::optional<double> validCombinedVariance(double V, double sumSquares) {
    // Rounding may leave a perfectly compensating set a hair below zero;
    // anything more is a set of correlations that no process can have.
    if (V < -1e-12 * sumSquares)
        return std::nullopt;
    return V < 0.0 ? 0.0 : V;
}

double welchSatterthwaite(std::span<const double> u, std::span<const double> dof) {
    double S = 0.0, W = 0.0;
    for (size_t i = 0; i < u.size() && i < dof.size(); ++i) {
        const double u2 = u[i] * u[i];
        S += u2;
        if (dof[i] > 0.0)
            W += u2 * u2 / dof[i];
    }
    return W > 0.0 ? S * S / W : 0.0;
}

double effectiveDegreesOfFreedom(int first, int last) {
    std::vector<double> u, dof;
    for (int i = first; i <= last; ++i) {
        if (!IncludeInTotal[i])
            continue;
        u.push_back(IncludedStdUncertainty[i]);
        // Stored plus one: 1 or less is infinite.
        dof.push_back(ErrorSourceDegFreedom[i] - 1.0);
    }
    return welchSatterthwaite(u, dof);
}

void ComputeCombinedUncertainty() {
    // A message box runs an event loop, and so does the bias solver; a
    // recompute asked for from there runs once the current one is done, never
    // inside it.
    if (gCombining) {
        gCombineAgain = true;
        return;
    }
    gCombining = true;
    bool invalid = false;
    for (int pass = 0; pass < 3; ++pass) {
        gCombineAgain = false;
        invalid = combine();
        if (!gCombineAgain)
            break;
    }
    if (invalid && !ParetoComputing) {
        MsgBox(kInvalidCorrelationText, MsgButtons::OK, MsgIcon::Exclamation,
               kInvalidCorrelationTitle);
        // What changed while the message was open is taken in, told once.
        if (gCombineAgain) {
            gCombineAgain = false;
            combine();
        }
    }
    gCombining = false;
}
