#include "core/Smpc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/MathLibrary.h"
#include "core/ParameterBias.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"

namespace {

constexpr int kInstruments = 2;

// The coverage factor of the instruments' tolerance limits.
double limitsCoverage(double confidencePct) {
    if (confidencePct == 100.0)
        return std::sqrt(3.0);
    return InvNorm((confidencePct / 100.0 + 1.0) / 2.0);
}

double unitFactor() {
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    return SUParameter.ToleranceUnitFactor;
}

void reportMissing(bool measuring) {
    ErrorFlag = true;
    if (!SmpcShowMessages)
        return;
    const QString first = measuring
                              ? QStringLiteral(
                                    "The bias uncertainty for the measuring parameter has not been "
                                    "estimated.  This must be done ")
                              : QStringLiteral(
                                    "The bias uncertainty for the subject parameter has not been "
                                    "estimated.  This must be done ");
    const QString second =
        measuring ? QStringLiteral(
                        "Click the 'Measuring Parameter Bias' button on this screen and "
                        "complete this step.")
                  : QStringLiteral(
                        "Click 'Define the Subject Parameter' in the Analysis Procedure on "
                        "this screen and complete this step.");
    // The help button of the original opens help context kSmpcHelpContext;
    // the message box of the services offers OK only.
    MsgBox(first + QStringLiteral("before SMPC analysis can be performed.\n\n") + second,
           MsgButtons::OK, MsgIcon::Exclamation, kSmpcNotAvailableTitle);
}

// The working values of the instrument in each position (1 and 2).
struct Working {
    std::array<int, kInstruments + 1> instrument{};
    std::array<double, kInstruments + 1> y{}, sigma{}, n{}, s{}, U{}, D{}, R{};

    void rotate() {
        for (auto* a : {&y, &sigma, &n, &s}) {
            const double first = (*a)[1];
            for (int i = 1; i < kInstruments; ++i)
                (*a)[i] = (*a)[i + 1];
            (*a)[kInstruments] = first;
        }
        const int first = instrument[1];
        for (int i = 1; i < kInstruments; ++i)
            instrument[i] = instrument[i + 1];
        instrument[kInstruments] = first;
    }
};

// The standard uncertainty of the included process errors (rows 5 to 12) in
// nominal units, with their correlations.
double processUncertainty(double f) {
    double P2 = 0.0;
    for (int i = 4; i <= 11; ++i) {
        const double ui = IncludedStdUncertainty[i];
        P2 += ui * ui;
        for (int j = i + 1; j <= 11; ++j) {
            if (MainCorrelation.contains(i, j))
                P2 += 2.0 * MainCorrelation.at(i, j) * ui * IncludedStdUncertainty[j];
        }
    }
    if (P2 < 1e-14)
        P2 = 0.0;
    return std::sqrt(P2) / f;
}

void SmpcReferenceUncertainty(Working& w, double f) {
    w.U[1] = w.sigma[1];
    const double P = processUncertainty(f);
    for (int i = 2; i <= kInstruments; ++i) {
        const double mean = w.s[i] / std::sqrt(std::max(std::round(w.n[i]), 1.0));
        const double U2 = w.sigma[i] * w.sigma[i] + mean * mean + P * P;
        if (U2 >= 0.0 && std::isfinite(U2))
            w.U[i] = std::sqrt(U2);
    }
}

// The estimate for the instrument in the first position; false when a
// working uncertainty of 0 leaves it undefined (nothing is stored then).
bool EstimateFirstInstrumentBias(const Working& w, double L) {
    double d = 1.0, sumRD = 0.0, sumRU = 0.0;
    for (int i = 2; i <= kInstruments; ++i) {
        const double R2 = w.R[i] * w.R[i];
        d += R2;
        sumRD += R2 * w.D[i];
        sumRU += R2 * w.U[i] * w.U[i];
    }
    const double beta = sumRD / d;
    const double a = std::sqrt(d) / w.U[1];
    const double inTolerance = Normal((L + beta) * a) + Normal((L - beta) * a) - 1.0;
    const double u = std::sqrt(sumRU / d);
    const double limits = InvNorm((SmpcConfidenceLevel + 1.0) / 2.0) * u;
    if (!std::isfinite(beta) || !std::isfinite(inTolerance) || !std::isfinite(u) ||
        !std::isfinite(limits))
        return false;
    const int k = w.instrument[1];
    SmpcBiasEstimate[k] = beta;
    SmpcInTolerance[k] = inTolerance;
    SmpcBiasUncertainty[k] = u;
    SmpcBiasLimits[k] = limits;
    return true;
}

void RunSmpcEstimates() {
    if (SmpcBiasStdUncertainty[1] == 0.0)
        return;
    const double f = unitFactor();
    Working w;
    for (int i = 1; i <= kInstruments; ++i) {
        w.instrument[i] = i;
        w.y[i] = DataEntrySampleMean[i] + DataEntryCorrectionOffset[i];
        w.n[i] = DataEntryMode[i] == 1 ? static_cast<double>(DataEntryDataCount[i])
                                       : DataEntrySampleCount[i];
        w.s[i] = DataEntryStdUncertainty[i] / f;
        w.sigma[i] = SmpcBiasStdUncertainty[i];
    }
    for (int m = 1; m <= kInstruments; ++m) {
        if (m > 1)
            w.rotate();
        const double L = SmpcParameterLimits[w.instrument[1]];
        SmpcReferenceUncertainty(w, f);
        for (int i = 2; i <= kInstruments; ++i) {
            w.D[i] = w.y[1] - w.y[i];
            w.R[i] = w.U[1] / w.U[i];
        }
        if (!EstimateFirstInstrumentBias(w, L))
            return;
    }
}

void SmpcBiasFromLimits() {
    for (int i = 1; i <= kInstruments; ++i)
        SmpcBiasStdUncertainty[i] = SmpcParameterLimits[i] / limitsCoverage(SmpcConfidence[i]);
}

// An instrument's tolerance offsets and their confidence: its parameter's
// when its bias row is defined, else the row's error limits and confidence.
struct InstrumentLimits {
    double confidence = 0.0;
    double lower = 0.0;
    double upper = 0.0;
};

InstrumentLimits instrumentLimits(const ParameterRecord& p, int row, double f) {
    if (!ErrorSourceDefined[row])
        return {ErrorSourceConfidence[row], -ErrorSourceLimits[row] / f,
                ErrorSourceLimits[row] / f};
    if (p.BiasDataMode)
        return {p.PctInTolerance, -p.ErrorLimits, p.ErrorLimits};
    return {p.PctInTolerance, p.LowerToleranceOffset, p.UpperToleranceOffset};
}

const QString kSampleFormat = QStringLiteral("#,##0.000");

// The four cell tables hold at least `rows` rows for both instruments.
void growSampleCells(int rows) {
    for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
                          &DataEntryCellCounts}) {
        if (t->ub0() < kInstruments || t->ub1() < rows)
            t->resizeKeep(std::max(t->ub0(), kInstruments), std::max(t->ub1(), rows));
    }
}

int sampleRows(int instrument) {
    return std::max(0, static_cast<int>(std::round(DataEntrySampleCount[instrument])));
}

void resetRandomRow(int row) {
    ErrorSourceStdUncertainty[row] = 0.0;
    ErrorSourceLimits[row] = 0.0;
    ErrorSourceConfidence[row] = 95.0;
}

}  // namespace

void ClearUnusedRandomSample() {
    int row = -1, instrument = 0;
    bool measured = true;
    const QString& config = MeasurementConfiguration;
    if (config == QLatin1String("SU")) {
        row = 3;
        instrument = 1;
        DataEntryMTEFormat = kSampleFormat;
    } else if (config == QLatin1String("MTE")) {
        row = 2;
        instrument = 2;
        DataEntrySUFormat = kSampleFormat;
    } else {
        measured = false;
        if (SmpcConfiguration == QLatin1String("MTE")) {
            row = 2;
            instrument = 2;
        } else if (SmpcConfiguration == QLatin1String("SU")) {
            row = 3;
            instrument = 1;
        } else {
            return;
        }
    }
    ErrorSourceDefined[row] = false;
    resetRandomRow(row);
    ErrorSourceDegFreedom[row] = 0.0;
    if (measured)
        ComponentUncertaintyType[row].clear();

    const int i = instrument;
    growSampleCells(sampleRows(i));
    for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
                          &DataEntryCellCounts}) {
        for (int r = 0; r <= t->ub1(); ++r)
            t->at(i, r).clear();
    }
    DataEntryUseMeanUncertainty[i] = false;
    DataEntrySampleCount[i] = 0.0;
    DataEntryDataCount[i] = 0;
    DataEntryMode[i] = 0;
    DataEntryValueCount[i] = 0;
    DataEntrySampleMean[i] = 0.0;
    DataEntryTStatistic[i] = 0.0;
    DataEntryStdUncertainty[i] = 0.0;
    DataEntryCorrectionFactor[i] = 0.0;
    DataEntryDataFormat[i] = kSampleFormat;
    DataEntryDataDigits[i] = DataEntryDigitsExtra[i] = 3;
    DataEntryMeasUnitsIndex[i] = -1;
    DataEntryDevUnitsIndex[i] = DataEntryDevUnitsIndex[1];
    DataEntryMeasurementUnits[i].clear();
    DataEntryDeviationUnits[i].clear();
}

void MirrorSampleForSmpc() {
    int source = 0, target = 0, sourceRow = 0, otherRow = 0;
    if (MeasurementConfiguration == QLatin1String("SU")) {
        source = 2;
        target = 1;
        sourceRow = 2;
        otherRow = 3;
    } else if (MeasurementConfiguration == QLatin1String("MTE")) {
        source = 1;
        target = 2;
        sourceRow = 3;
        otherRow = 2;
    } else {
        return;
    }
    if (DataEntrySampleCount[source] == 0.0)
        return;
    ErrorSourceDefined[sourceRow] = true;
    resetRandomRow(otherRow);
    DataEntryDataFormat[source] = DataEntryDataFormat[target];
    SmpcInstrumentCount = kInstruments;

    DataEntryUseMeanUncertainty[target] = DataEntryUseMeanUncertainty[source];
    DataEntrySampleCount[target] = DataEntrySampleCount[source];
    DataEntryDataCount[target] = DataEntryDataCount[source];
    DataEntryMode[target] = DataEntryMode[source];
    DataEntryValueCount[target] = DataEntryValueCount[source];
    DataEntryStdUncertainty[target] = DataEntryStdUncertainty[source];
    DataEntryTStatistic[target] = DataEntryTStatistic[source];
    DataEntryDataFormat[target] = DataEntryDataFormat[source];
    DataEntryDataDigits[target] = DataEntryDataDigits[source];
    DataEntryDigitsExtra[target] = DataEntryDigitsExtra[source];
    DataEntryMeasUnitsIndex[target] = DataEntryMeasUnitsIndex[source];
    DataEntryDevUnitsIndex[target] = DataEntryDevUnitsIndex[source];
    DataEntryMeasurementUnits[target] = DataEntryMeasurementUnits[source];
    DataEntryDeviationUnits[target] = DataEntryDeviationUnits[source];
    DataEntrySampleMean[target] = SUParameter.NominalValue;

    const int rows = sampleRows(source);
    growSampleCells(rows);
    const QString nominal = formatNumber(SUParameter.NominalValue, kSampleFormat);
    const QString zero = formatNumber(0.0, kSampleFormat);
    for (int r = 1; r <= DataEntryMeasuredValues.ub1(); ++r) {
        const bool inSample = r <= rows;
        DataEntryMeasuredValues.at(target, r) = inSample ? nominal : QString();
        DataEntryDeviations.at(target, r) = inSample ? zero : QString();
        if (!inSample) {
            DataEntryStdDeviations.at(target, r).clear();
            DataEntryCellCounts.at(target, r).clear();
        }
    }
}

double SmpcEstimatedTrueValue() {
    const int slot = ConfigurationOptionIndex == 1 || MeanOption[0] == 2 ? 2 : 1;
    const double c = DataEntryIncludeOffset[slot - 1] ? DataEntryCorrectionFactor[2] : 0.0;
    return c + TemplateParameter.NominalValue + SmpcBiasEstimate[2];
}

void ComputeSmpc() {
    if (MTEParameter.ToleranceUnitFactor == 0.0)
        MTEParameter.ToleranceUnitFactor = 1.0;
    const double f = unitFactor();
    ErrorFlag = false;

    // Instrument 1, the measuring parameter (row 2).
    if (ErrorSourceDefined[1]) {
        CheckMteLimits();
        if (ErrorFlag)
            return;
    }
    const InstrumentLimits one = instrumentLimits(MTEParameter, 1, f);
    if (!(one.lower != 0.0 && one.upper != 0.0 && one.confidence > 0.0))
        return reportMissing(true);

    // Instrument 2, the subject parameter (row 1).
    if (ErrorSourceDefined[0]) {
        CheckSuLimits();
        if (ErrorFlag) {
            ErrorFlag = false;
            return;
        }
    }
    const InstrumentLimits two = instrumentLimits(SUParameter, 0, f);
    if (!(SUBiasStdUncertainty > 0.0))
        return reportMissing(false);

    if (ErrorSourceDefined[1]) {
        CurrentParameterKind = QStringLiteral("MTE");
        TemplateParameter.LimitDistribution = MTEParameter.LimitDistribution;
        ComputeParameterBias();
    }
    if (ErrorSourceDefined[0]) {
        CurrentParameterKind = QStringLiteral("SU");
        TemplateParameter.LimitDistribution = SUParameter.LimitDistribution;
        ComputeParameterBias();
    }

    SmpcInstrumentCount = kInstruments;
    const DoubleTriple savedSamples = DataEntrySampleCount;
    const LongTriple savedData = DataEntryDataCount;
    const IntegerTriple savedModes = DataEntryMode;
    for (int i = 1; i <= kInstruments; ++i) {
        if (DataEntrySampleCount[i] == 0.0)
            DataEntrySampleCount[i] = 1.0;
        if (DataEntryDataCount[i] == 0)
            DataEntryDataCount[i] = 1;
    }
    SmpcLimitsFormat[1] = ErrorSourceLimitsFormat[3];
    SmpcLimitsFormat[2] = ErrorSourceLimitsFormat[2];
    SmpcConfidence[1] = one.confidence;
    SmpcConfidence[2] = two.confidence;
    SmpcParameterLimits[1] = MTEBiasStdUncertainty * limitsCoverage(one.confidence);
    SmpcParameterLimits[2] = SUBiasStdUncertainty * limitsCoverage(two.confidence);
    SmpcBiasFromLimits();
    const double nominal = SUParameter.NominalValue;
    SmpcLowerLimitText[1] = plainNumberText(nominal + one.lower);
    SmpcUpperLimitText[1] = plainNumberText(nominal + one.upper);
    SmpcLowerLimitText[2] = plainNumberText(nominal + two.lower);
    SmpcUpperLimitText[2] = plainNumberText(nominal + two.upper);

    // The estimate works with the samples' standard deviations.
    const DoubleTriple savedUncertainty = DataEntryStdUncertainty;
    for (int i = 1; i <= kInstruments; ++i) {
        if (DataEntryUseMeanUncertainty[i])
            DataEntryStdUncertainty[i] *= std::sqrt(DataEntrySampleCount[i]);
    }
    RunSmpcEstimates();
    // Restored on every path, so that a failed estimate changes no sample.
    DataEntryStdUncertainty = savedUncertainty;
    DataEntrySampleCount = savedSamples;
    DataEntryDataCount = savedData;
    DataEntryMode = savedModes;
    ErrorFlag = false;
}
