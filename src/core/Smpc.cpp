/*
 * Estimates the biases of the measuring instrument (1) and the subject (2) from their samples,
 * each judged against the other, and prepares the samples that this needs. ComputeSmpc checks
 * means and limits, renews the bias uncertainties, adjusts the samples for the run, calls
 * RunSmpcEstimates and puts the samples back. The results stay in the session, from which
 * SmpcEstimatedTrueValue takes the subject's bias. ClearUnusedRandomSample and MirrorSampleForSmpc
 * deal with the side that was not measured: one empties its sample, the other fills it with the
 * nominal value.
 */
#include "core/Smpc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/MathLibrary.h"
#include "core/ParameterBias.h"
#include "model/RandomSample.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"

namespace {

constexpr int kInstruments = 2;

// The coverage factor of the instruments' tolerance limits.
double limitsCoverage(double confidencePct) {
    // At 100 % the normal quantile would be infinite, so the factor of a uniform distribution is
    // used, its half-width over its standard deviation. At 95 % the result is InvNorm(0.975),
    // about 1.96.
    if (confidencePct == 100.0)
        return std::sqrt(3.0);
    return InvNorm((confidencePct / 100.0 + 1.0) / 2.0);
}

// A factor of 0 is replaced by 1 in the record itself, not just in the result, because the
// estimate divides by it.
double unitFactor(Analysis& analysis) {
    if (analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    return analysis.records.SUParameter.ToleranceUnitFactor;
}

SmpcOutcome reportNoMean(const Session& session, bool measuring) {
    // The outcome counts as failed even when messages are switched off; only the text is left out
    // then. reportMissing does the same.
    SmpcOutcome outcome{true, {}};
    if (!session.SmpcShowMessages)
        return outcome;
    outcome.refusals.push_back(
        {kSmpcNotAvailableTitle,
         QStringLiteral("The random sample of the %1 parameter has a sample size but no mean "
                        "value.  Enter the sample mean on its Data Entry Worksheet before SMPC "
                        "analysis can be performed.")
             .arg(measuring ? QStringLiteral("measuring") : QStringLiteral("subject")),
         MsgIcon::Exclamation});
    return outcome;
}

SmpcOutcome reportMissing(const Session& session, bool measuring) {
    SmpcOutcome outcome{true, {}};
    if (!session.SmpcShowMessages)
        return outcome;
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
    outcome.refusals.push_back(
        {kSmpcNotAvailableTitle,
         first + QStringLiteral("before SMPC analysis can be performed.\n\n") + second,
         MsgIcon::Exclamation});
    return outcome;
}

// The working values of the instrument in each position (1 and 2).
struct Working {
    std::array<int, kInstruments + 1> instrument{};
    std::array<double, kInstruments + 1> y{}, sigma{}, n{}, s{}, U{}, D{}, R{};

    // Moves the instrument in position 1 to the end and the others up by one, so that the estimate
    // can treat position 1 as the one in question. U, D and R stay behind because each pass works
    // them out again.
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
double processUncertainty(const CorrelationTables& correlation, const Session& session, double f) {
    // Adds the variances and, for each correlated pair counted once with j above i, twice the
    // product of the correlation and both uncertainties. Uncertainties 3 and 4 with a correlation
    // of 0.5 give 9 + 16 + 12 = 37, whose root is 6.083.
    double P2 = 0.0;
    for (int i = 4; i <= 11; ++i) {
        const double ui = session.IncludedStdUncertainty[i];
        P2 += ui * ui;
        for (int j = i + 1; j <= 11; ++j) {
            if (correlation.MainCorrelation.contains(i, j))
                P2 += 2.0 * correlation.MainCorrelation.at(i, j) * ui *
                      session.IncludedStdUncertainty[j];
        }
    }
    // Negative correlations can bring the sum to 0 or, by rounding, just below it, where the root
    // would be NaN.
    if (P2 < 1e-14)
        P2 = 0.0;
    return std::sqrt(P2) / f;
}

void SmpcReferenceUncertainty(const Analysis& analysis, const Session& session, Working& w,
                              double f) {
    // Position 1 keeps its bias uncertainty alone; sample spread and process errors are charged to
    // the instrument it is compared with.
    w.U[1] = w.sigma[1];
    const double P = processUncertainty(analysis.correlation, session, f);
    for (int i = 2; i <= kInstruments; ++i) {
        // The count is rounded and held at 1 or more, so the division by its root is defined
        // without a sample too.
        const double mean = w.s[i] / std::sqrt(std::max(std::round(w.n[i]), 1.0));
        const double U2 = w.sigma[i] * w.sigma[i] + mean * mean + P * P;
        // On the first pass a value that is not finite leaves U at 0, which makes the ratio R
        // infinite and ends the run without a result.
        if (U2 >= 0.0 && std::isfinite(U2))
            w.U[i] = std::sqrt(U2);
    }
}

// The estimate for the instrument in the first position; false when a
// working uncertainty of 0 leaves it undefined (nothing is stored then).
bool EstimateFirstInstrumentBias(Session& session, const Working& w, double L) {
    // Each other instrument weighs in with its squared uncertainty ratio; the 1 in d is the weight
    // of the prior value 0 for the bias in question. With U[1] = 1, U[2] = 2 and D[2] = 1, R2 is
    // 0.25, d is 1.25, beta is 0.2 and u is sqrt(0.25 * 4 / 1.25), about 0.894.
    double d = 1.0, sumRD = 0.0, sumRU = 0.0;
    for (int i = 2; i <= kInstruments; ++i) {
        const double R2 = w.R[i] * w.R[i];
        d += R2;
        sumRD += R2 * w.D[i];
        sumRU += R2 * w.U[i] * w.U[i];
    }
    const double beta = sumRD / d;
    const double a = std::sqrt(d) / w.U[1];
    // The probability that the bias lies within plus or minus L, for a normal distribution with
    // mean beta and standard deviation 1 / a. With the numbers above and L = 2, a is 1.118 and
    // Normal(2.460) + Normal(2.012) - 1 is about 0.971.
    const double inTolerance = Normal((L + beta) * a) + Normal((L - beta) * a) - 1.0;
    const double u = std::sqrt(sumRU / d);
    // The confidence level is a fraction here, 0.95 for example, where limitsCoverage takes a
    // percentage.
    const double limits = InvNorm((session.SmpcConfidenceLevel + 1.0) / 2.0) * u;
    // All four values are tested before the first is stored, so one instrument's results are never
    // a mix of new and old.
    if (!std::isfinite(beta) || !std::isfinite(inTolerance) || !std::isfinite(u) ||
        !std::isfinite(limits))
        return false;
    // Results go by the instrument's own number, not by its position after a rotation.
    const int k = w.instrument[1];
    session.SmpcBiasEstimate[k] = beta;
    session.SmpcInTolerance[k] = inTolerance;
    session.SmpcBiasUncertainty[k] = u;
    session.SmpcBiasLimits[k] = limits;
    return true;
}

void RunSmpcEstimates(Analysis& analysis, Session& session) {
    // Without an uncertainty for instrument 1 the run stops here and the earlier estimates stay in
    // place.
    if (session.SmpcBiasStdUncertainty[1] == 0.0)
        return;
    const double f = unitFactor(analysis);
    Working w;
    for (int i = 1; i <= kInstruments; ++i) {
        w.instrument[i] = i;
        w.y[i] =
            analysis.samples.DataEntrySampleMean[i] + analysis.samples.DataEntryCorrectionOffset[i];
        w.n[i] = analysis.samples.DataEntryMode[i] == 1
                     ? static_cast<double>(session.DataEntryDataCount[i])
                     : analysis.samples.DataEntrySampleCount[i];
        w.s[i] = analysis.samples.DataEntryStdUncertainty[i] / f;
        w.sigma[i] = session.SmpcBiasStdUncertainty[i];
    }
    for (int m = 1; m <= kInstruments; ++m) {
        // The first pass estimates instrument 1, the second instrument 2 after one rotation. L is
        // looked up by number because the limits do not rotate with the working values.
        if (m > 1)
            w.rotate();
        const double L = session.SmpcParameterLimits[w.instrument[1]];
        SmpcReferenceUncertainty(analysis, session, w, f);
        for (int i = 2; i <= kInstruments; ++i) {
            w.D[i] = w.y[1] - w.y[i];
            w.R[i] = w.U[1] / w.U[i];
        }
        // A failure on the second pass leaves the results of the first stored.
        if (!EstimateFirstInstrumentBias(session, w, L))
            return;
    }
}

// Undoes the step in ComputeSmpc that multiplies by the same coverage: an uncertainty of 0.5 at 95
// % becomes a limit of 0.98 and comes back here as 0.5.
void SmpcBiasFromLimits(Session& session) {
    for (int i = 1; i <= kInstruments; ++i)
        session.SmpcBiasStdUncertainty[i] =
            session.SmpcParameterLimits[i] / limitsCoverage(session.SmpcConfidence[i]);
}

// An instrument's tolerance offsets and their confidence: its parameter's
// when its bias row is defined, else the row's error limits and confidence.
struct InstrumentLimits {
    double confidence = 0.0;
    double lower = 0.0;
    double upper = 0.0;
};

InstrumentLimits instrumentLimits(const MainTable& mainTable, const ParameterRecord& p, int row,
                                  double f) {
    // Only the row's limits are divided by f; the parameter's own offsets are used as stored.
    if (!mainTable.rows[row].ErrorSourceDefined)
        return {mainTable.rows[row].ErrorSourceConfidence,
                -mainTable.rows[row].ErrorSourceLimits / f,
                mainTable.rows[row].ErrorSourceLimits / f};
    if (p.BiasDataMode)
        return {p.PctInTolerance, -p.ErrorLimits, p.ErrorLimits};
    return {p.PctInTolerance, p.LowerToleranceOffset, p.UpperToleranceOffset};
}

const QString kSampleFormat = QStringLiteral("#,##0.000");

// The four cell tables hold at least `rows` rows for both instruments.
void growSampleCells(RandomSamples& samples, int rows) {
    for (TextTable2* t : {&samples.DataEntryMeasuredValues, &samples.DataEntryDeviations,
                          &samples.DataEntryStdDeviations, &samples.DataEntryCellCounts}) {
        // A bound that is already larger is kept, so the tables never shrink here.
        if (t->ub0() < kInstruments || t->ub1() < rows)
            t->resizeKeep(std::max(t->ub0(), kInstruments), std::max(t->ub1(), rows));
    }
}

int sampleRows(const RandomSamples& samples, int instrument) {
    return std::max(0, static_cast<int>(std::round(samples.DataEntrySampleCount[instrument])));
}

void resetRandomRow(MainTable& mainTable, int row) {
    mainTable.rows[row].ErrorSourceStdUncertainty = 0.0;
    mainTable.rows[row].ErrorSourceLimits = 0.0;
    mainTable.rows[row].ErrorSourceConfidence = 95.0;
}

}  // namespace

SmpcSampleParts smpcSamplePartsOf(Analysis& analysis, Session& session) {
    return {.mainTable = analysis.mainTable,
            .samples = analysis.samples,
            .dataCount = session.DataEntryDataCount,
            .dataDigits = session.DataEntryDataDigits,
            .measUnitsIndex = session.DataEntryMeasUnitsIndex,
            .devUnitsIndex = session.DataEntryDevUnitsIndex};
}

void ClearUnusedRandomSample(const SmpcSampleParts& parts, const QString& smpcConfiguration,
                             RowTexts& componentTypes) {
    MainTable& mainTable = parts.mainTable;
    RandomSamples& samples = parts.samples;
    int row = -1, instrument = 0;
    bool measured = true;
    const QString& config = mainTable.MeasurementConfiguration;
    // For "SU" the unused sample is the measuring parameter's, instrument 1 with rows[3]; for
    // "MTE" it is the subject's, instrument 2 with rows[2]. With any other configuration the SMPC
    // configuration picks by the same pairs, and if that names neither, nothing is changed.
    if (config == QLatin1String("SU")) {
        row = 3;
        instrument = 1;
        samples.DataEntryMTEFormat = kSampleFormat;
    } else if (config == QLatin1String("MTE")) {
        row = 2;
        instrument = 2;
        samples.DataEntrySUFormat = kSampleFormat;
    } else {
        measured = false;
        if (smpcConfiguration == QLatin1String("MTE")) {
            row = 2;
            instrument = 2;
        } else if (smpcConfiguration == QLatin1String("SU")) {
            row = 3;
            instrument = 1;
        } else {
            return;
        }
    }
    mainTable.rows[row].ErrorSourceDefined = false;
    resetRandomRow(mainTable, row);
    mainTable.rows[row].ErrorSourceDegFreedom = 0.0;
    if (measured)
        componentTypes[row].clear();

    const int i = instrument;
    // Has to come before the counts are reset, since the number of rows is taken from the sample
    // count.
    growSampleCells(samples, sampleRows(samples, i));
    for (TextTable2* t : {&samples.DataEntryMeasuredValues, &samples.DataEntryDeviations,
                          &samples.DataEntryStdDeviations, &samples.DataEntryCellCounts}) {
        // Runs to the table's bound, not the sample's, so cells left by a longer sample are
        // emptied too.
        for (int r = 0; r <= t->ub1(); ++r)
            t->at(i, r).clear();
    }
    samples.DataEntryUseMeanUncertainty[i] = false;
    samples.DataEntrySampleCount[i] = 0.0;
    parts.dataCount[i] = 0;
    samples.DataEntryMode[i] = 0;
    samples.DataEntryValueCount[i] = 0;
    samples.DataEntrySampleMean[i] = 0.0;
    samples.DataEntryTStatistic[i] = 0.0;
    samples.DataEntryStdUncertainty[i] = 0.0;
    samples.DataEntryCorrectionFactor[i] = 0.0;
    samples.DataEntryDataFormat[i] = kSampleFormat;
    parts.dataDigits[i] = 3;
    parts.measUnitsIndex[i] = -1;
    parts.devUnitsIndex[i] = parts.devUnitsIndex[1];
    samples.DataEntryMeasurementUnits[i].clear();
    samples.DataEntryDeviationUnits[i].clear();
}

void ClearUnusedRandomSample(Analysis& analysis, Session& session) {
    ClearUnusedRandomSample(smpcSamplePartsOf(analysis, session), session.SmpcConfiguration,
                            session.ComponentUncertaintyType);
}

void MirrorSampleForSmpc(const SmpcSampleParts& parts, double subjectNominal,
                         qint16& instrumentCount) {
    MainTable& mainTable = parts.mainTable;
    RandomSamples& samples = parts.samples;
    // The measured side is the source and its counterpart the target: for "SU", instrument 2 with
    // rows[2] feeds instrument 1, whose row is rows[3].
    int source = 0, target = 0, sourceRow = 0, otherRow = 0;
    if (mainTable.MeasurementConfiguration == QLatin1String("SU")) {
        source = 2;
        target = 1;
        sourceRow = 2;
        otherRow = 3;
    } else if (mainTable.MeasurementConfiguration == QLatin1String("MTE")) {
        source = 1;
        target = 2;
        sourceRow = 3;
        otherRow = 2;
    } else {
        return;
    }
    if (samples.DataEntrySampleCount[source] == 0.0)
        return;
    mainTable.rows[sourceRow].ErrorSourceDefined = true;
    resetRandomRow(mainTable, otherRow);
    // The format goes the other way from the rest: the source takes the target's first, so the
    // copy further down leaves both with the target's.
    samples.DataEntryDataFormat[source] = samples.DataEntryDataFormat[target];
    instrumentCount = kInstruments;

    samples.DataEntryUseMeanUncertainty[target] = samples.DataEntryUseMeanUncertainty[source];
    samples.DataEntrySampleCount[target] = samples.DataEntrySampleCount[source];
    parts.dataCount[target] = parts.dataCount[source];
    samples.DataEntryMode[target] = samples.DataEntryMode[source];
    samples.DataEntryValueCount[target] = samples.DataEntryValueCount[source];
    samples.DataEntryStdUncertainty[target] = samples.DataEntryStdUncertainty[source];
    samples.DataEntryTStatistic[target] = samples.DataEntryTStatistic[source];
    samples.DataEntryDataFormat[target] = samples.DataEntryDataFormat[source];
    parts.dataDigits[target] = parts.dataDigits[source];
    parts.measUnitsIndex[target] = parts.measUnitsIndex[source];
    parts.devUnitsIndex[target] = parts.devUnitsIndex[source];
    samples.DataEntryMeasurementUnits[target] = samples.DataEntryMeasurementUnits[source];
    samples.DataEntryDeviationUnits[target] = samples.DataEntryDeviationUnits[source];
    // The mean is not copied. The target is taken to indicate the nominal value exactly, which is
    // why its cells below hold that value and deviations of 0.
    samples.DataEntrySampleMean[target] = subjectNominal;
    samples.DataEntryMeanTyped[target] = true;

    const int rows = sampleRows(samples, source);
    growSampleCells(samples, rows);
    const QString nominal = formatNumber(subjectNominal, kSampleFormat);
    const QString zero = formatNumber(0.0, kSampleFormat);
    // With 5 rows in the sample and a table bound of 10, rows 1 to 5 are filled and 6 to 10
    // emptied, so nothing of a longer sample remains.
    for (int r = 1; r <= samples.DataEntryMeasuredValues.ub1(); ++r) {
        const bool inSample = r <= rows;
        samples.DataEntryMeasuredValues.at(target, r) = inSample ? nominal : QString();
        samples.DataEntryDeviations.at(target, r) = inSample ? zero : QString();
        if (!inSample) {
            samples.DataEntryStdDeviations.at(target, r).clear();
            samples.DataEntryCellCounts.at(target, r).clear();
        }
    }
}

void MirrorSampleForSmpc(Analysis& analysis, Session& session) {
    MirrorSampleForSmpc(smpcSamplePartsOf(analysis, session),
                        analysis.records.SUParameter.NominalValue, session.SmpcInstrumentCount);
}

double SmpcEstimatedTrueValue(const MainTable& mainTable, const RandomSamples& samples,
                              double nominal, const DoubleTriple& biasEstimate) {
    // The conditional binds last, so either test being true gives 2. The slot is then lowered by
    // one to index the include flag.
    const int slot =
        mainTable.ConfigurationOptionIndex == 1 || mainTable.MeanOption[0] == 2 ? 2 : 1;
    // The correction counts only when its flag is set. A nominal value of 10, no correction and a
    // bias of 0.2 give a true value of 9.8.
    const double c =
        samples.DataEntryIncludeOffset[slot - 1] ? samples.DataEntryCorrectionFactor[2] : 0.0;
    // The bias is the subject's indication minus the true value.
    return c + nominal - biasEstimate[2];
}

double SmpcEstimatedTrueValue(const Analysis& analysis, const Session& session) {
    return SmpcEstimatedTrueValue(analysis.mainTable, analysis.samples,
                                  session.TemplateParameter.NominalValue, session.SmpcBiasEstimate);
}

SmpcOutcome ComputeSmpc(Analysis& analysis, Session& session) {
    if (analysis.records.MTEParameter.ToleranceUnitFactor == 0.0)
        analysis.records.MTEParameter.ToleranceUnitFactor = 1.0;
    const double f = unitFactor(analysis);
    // A summary of size and spread alone holds no mean to estimate a bias from.
    for (int i = 1; i <= kInstruments; ++i) {
        // A sample size of 0 passes, since that instrument is given a count of 1 for the run
        // further down.
        if (analysis.samples.DataEntrySampleCount[i] != 0.0 && !storedSampleHasMean(analysis, i))
            return reportNoMean(session, i == kMeasuringSample);
    }

    // Instrument 1, the measuring parameter (row 2).
    if (analysis.mainTable.rows[1].ErrorSourceDefined) {
        const BiasOutcome checked = CheckMteLimits(analysis, session);
        if (checked.failed)
            return {true, checked.refusals};
    }
    const InstrumentLimits one =
        instrumentLimits(analysis.mainTable, analysis.records.MTEParameter, 1, f);
    if (!(one.lower != 0.0 && one.upper != 0.0 && one.confidence > 0.0))
        return reportMissing(session, true);

    // Instrument 2, the subject parameter (row 1).
    // A subject parameter that fails its check ends the estimate without a
    // failure, the previous results in place.
    if (analysis.mainTable.rows[0].ErrorSourceDefined && CheckSuLimits(analysis, session).failed)
        return {};
    const InstrumentLimits two =
        instrumentLimits(analysis.mainTable, analysis.records.SUParameter, 0, f);
    if (!(session.BiasStdUncertainty[ParameterSide::Subject] > 0.0))
        return reportMissing(session, false);

    // The biases' own failures leave the estimate to go on; their messages
    // are told.
    SmpcOutcome outcome;
    // ComputeParameterBias gets no distribution as an argument, so the working parameter is given
    // each instrument's own just before its call. When both run, it is left with the subject's.
    if (analysis.mainTable.rows[1].ErrorSourceDefined) {
        session.TemplateParameter.LimitDistribution =
            analysis.records.MTEParameter.LimitDistribution;
        const BiasOutcome bias = ComputeParameterBias(analysis, session, ParameterSide::Measuring);
        outcome.refusals.insert(outcome.refusals.end(), bias.refusals.begin(), bias.refusals.end());
    }
    if (analysis.mainTable.rows[0].ErrorSourceDefined) {
        session.TemplateParameter.LimitDistribution =
            analysis.records.SUParameter.LimitDistribution;
        const BiasOutcome bias = ComputeParameterBias(analysis, session, ParameterSide::Subject);
        outcome.refusals.insert(outcome.refusals.end(), bias.refusals.begin(), bias.refusals.end());
    }

    session.SmpcInstrumentCount = kInstruments;
    // The counts change for the run only. A return added between here and the restoring lines
    // would leave the altered samples in the analysis.
    const DoubleTriple savedSamples = analysis.samples.DataEntrySampleCount;
    const LongTriple savedData = session.DataEntryDataCount;
    const IntegerTriple savedModes = analysis.samples.DataEntryMode;
    // An instrument without a sample counts as one reading. This must precede the scaling by the
    // root of the count below, which would otherwise turn its uncertainty into 0.
    for (int i = 1; i <= kInstruments; ++i) {
        if (analysis.samples.DataEntrySampleCount[i] == 0.0)
            analysis.samples.DataEntrySampleCount[i] = 1.0;
        if (session.DataEntryDataCount[i] == 0)
            session.DataEntryDataCount[i] = 1;
    }
    session.SmpcConfidence[1] = one.confidence;
    session.SmpcConfidence[2] = two.confidence;
    // These limits are symmetric, from the bias uncertainty; the limit texts below use the
    // tolerance offsets instead, which may differ on the two sides.
    session.SmpcParameterLimits[1] =
        session.BiasStdUncertainty[ParameterSide::Measuring] * limitsCoverage(one.confidence);
    session.SmpcParameterLimits[2] =
        session.BiasStdUncertainty[ParameterSide::Subject] * limitsCoverage(two.confidence);
    SmpcBiasFromLimits(session);
    const double nominal = analysis.records.SUParameter.NominalValue;
    session.SmpcLowerLimitText[1] = plainNumberText(nominal + one.lower);
    session.SmpcUpperLimitText[1] = plainNumberText(nominal + one.upper);
    session.SmpcLowerLimitText[2] = plainNumberText(nominal + two.lower);
    session.SmpcUpperLimitText[2] = plainNumberText(nominal + two.upper);

    // The estimate works with the samples' standard deviations.
    const DoubleTriple savedUncertainty = analysis.samples.DataEntryStdUncertainty;
    // An uncertainty of the mean of 0.2 from 4 readings becomes 0.4, and SmpcReferenceUncertainty
    // divides it by sqrt(4) back to 0.2. Without this step the root would be applied twice.
    for (int i = 1; i <= kInstruments; ++i) {
        if (analysis.samples.DataEntryUseMeanUncertainty[i])
            analysis.samples.DataEntryStdUncertainty[i] *=
                std::sqrt(analysis.samples.DataEntrySampleCount[i]);
    }
    RunSmpcEstimates(analysis, session);
    // Restored on every path, so that a failed estimate changes no sample.
    analysis.samples.DataEntryStdUncertainty = savedUncertainty;
    analysis.samples.DataEntrySampleCount = savedSamples;
    session.DataEntryDataCount = savedData;
    analysis.samples.DataEntryMode = savedModes;
    return outcome;
}
