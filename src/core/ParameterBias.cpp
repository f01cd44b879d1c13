/*
 * Derives the standard uncertainty of each parameter's bias, either by dividing error limits by a
 * Student's t factor or by running the bias solver on the tolerance limits. ComputeParameterBias
 * checks the stored data first and then calls the computation for its side if that side is marked
 * outdated. The parts structs hold references, so assignments through them land in the analysis
 * and the session even where the struct itself is const. ComputeMTEBias also refreshes the
 * test-process figures, which use the subject's uncertainty as last stored, so a new subject value
 * must be computed before it to be counted. The overloads taking an Analysis and a Session only
 * gather those references and forward.
 */
#include "core/ParameterBias.h"

#include <algorithm>
#include <cmath>

#include "core/BiasSolver.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

using namespace distribution;

namespace {

// Index into mainTable.rows, the same array whose rows 0 and 1 switch the subject's and the
// measuring parameter's bias into the total.
constexpr int kStressResponseRow = 10;

// These four names are what the checks write to lastToleranceInput to say which input is to blame.
const QString kPctInTol = QStringLiteral("PctInTol");
const QString kUpperLimit = QStringLiteral("UpperLimit");
const QString kLowerLimit = QStringLiteral("LowerLimit");
const QString kPhysicalLimit = QStringLiteral("PhysicalLimit");

const QString kMteUpperTitle = QStringLiteral("Measuring Parameter Upper Limit");
const QString kMteLowerTitle = QStringLiteral("Measuring Parameter Lower Limit");
const QString kMtePctTitle = QStringLiteral("Measuring Parameter % In-Tolerance");
const QString kGreaterThanZero = QStringLiteral("Must be greater than zero.");

bool isSubject(ParameterSide side) {
    return side == ParameterSide::Subject;
}

// The solver's parts of the current parameter.
BiasSolverParts solverPartsOf(const ParameterBiasParts& w) {
    const bool subject = isSubject(w.context.side);
    return {.parameter = w.workingCopy,
            .records = w.records,
            .halfWidth = w.bias.distributionHalfWidth(w.context.side),
            .subject = subject,
            .includeBias = w.includeBias,
            .boundedDistributionUsed = w.boundedDistributionUsed,
            .plotDataChanged = w.context.plotDataChanged,
            .lastToleranceInput = w.context.lastToleranceInput};
}

// The bias solver, with the hourglass while it works (when ScreenUpdating is
// clear).
ParameterBiasOutcome BiasUncertaintyFromLimits(const ParameterBiasParts& w,
                                               BiasSolverArguments& args) {
    const bool hourglass = !w.screenUpdating;
    if (hourglass)
        ui().setHourglass(true);
    const BiasSolverOutcome solved = solveBiasUncertainty(solverPartsOf(w), args);
    if (hourglass)
        ui().setHourglass(false);
    ParameterBiasOutcome outcome;
    outcome.failed = solved.failed;
    outcome.refusals = solved.refusals;
    // Set even when the solver failed: it records that the solver ran, not that it succeeded.
    outcome.solved = true;
    return outcome;
}

// A failed check of the measuring parameter: blames the input and tells the
// user where the user can mend it.
BiasOutcome failMte(const BiasCheckParts& w, const QString& blamed, const QString& prompt,
                    const QString& title, bool show = true) {
    // An empty name keeps the input blamed earlier.
    if (!blamed.isEmpty())
        w.context.lastToleranceInput = blamed;
    BiasOutcome outcome{true, {}};
    if (prompt.isEmpty() || !show)
        return outcome;
    // The screen decides only whether the user is told; the failure itself is returned on every
    // screen.
    if (w.context.currentScreen == Screen::MTEParameterTemplate ||
        w.context.currentScreen == Screen::ToleranceOffsetWorksheet)
        outcome.refusals.push_back(
            {title, prompt + QLatin1Char('\n') + kTryAgainText, MsgIcon::Critical});
    return outcome;
}

// The subject's checks fail without a message of their own: the blamed input is the only trace
// they leave besides the failure.
BiasOutcome failSu(const BiasCheckParts& w, const QString& blamed) {
    w.context.lastToleranceInput = blamed;
    return {true, {}};
}

// Limits rebuilt from the bias-uncertainty data: +- the error limits about
// the nominal value.
void limitsFromErrorLimits(ParameterRecord& p) {
    // Overwrites the stored record, so it has to run before the limits or offsets are copied into
    // solver arguments. A nominal value of 10 with error limits of 0.5 gives offsets of 0.5 and
    // -0.5 and limits of 10.5 and 9.5.
    p.UpperToleranceOffset = p.ErrorLimits;
    p.LowerToleranceOffset = -p.ErrorLimits;
    p.UpperLimit = p.NominalValue + p.ErrorLimits;
    p.LowerLimit = p.NominalValue + p.LowerToleranceOffset;
}

// Takes the in-tolerance probability as a fraction, already divided by 100, whereas the tails are
// still percentages in the record: a tail of 2.5 becomes 0.025. The centre starts at the nominal
// value; the callers compare it after the solver has run to see whether it moved.
BiasSolverArguments solverArguments(const ParameterRecord& p, double inTolerance) {
    BiasSolverArguments a;
    a.inTolerance = inTolerance;
    a.twoSided = p.TwoSided;
    a.singleSidedUpper = p.SingleSidedUpper;
    a.singleSidedLower = p.SingleSidedLower;
    a.upperLimit = p.UpperLimit;
    a.lowerLimit = p.LowerLimit;
    a.centre = p.NominalValue;
    a.physicalLimitEntered = p.PhysicalLimitEntered;
    a.physicalLimit = p.PhysicalLimit;
    a.distribution = p.Distribution;
    a.lowerTail = p.PctInTail[0] / 100.0;
    a.upperTail = p.PctInTail[1] / 100.0;
    return a;
}

// The Student's t factor of bias-uncertainty data with a finite sample; 0 when
// the data take the solver instead (no sample, 5000 or more, or 100 %, for
// which Student's t has no finite factor).
double sampleCoverageFactor(const ParameterRecord& p, double inTolerance) {
    if (isInfiniteStoredDegreesOfFreedom(p.SampleSize))
        return 0.0;
    // Starts at 0, the value the callers read as no factor. A sample of 10 is looked up with 9
    // degrees of freedom.
    double t = 0.0;
    StudentsTQuantile(inTolerance, p.SampleSize - 1.0, t);
    return t;
}

// Bias data whose standard uncertainty was typed, taken at their own
// confidence: that uncertainty is the bias uncertainty, not its limit read
// back through the confidence as it is held (to the decimals shown). 0 when
// it does not apply.
double typedDataUncertainty(const ParameterRecord& p) {
    // The equality is exact: data held at 95 % with a confidence level of 95 keep the typed
    // uncertainty, but asking for 90 % gives 0 and the caller's computed value stands. The negated
    // comparison also turns away NaN.
    if (!p.BiasDataMode || !p.StdUncertaintyEntered || !(p.BiasUncertainty > 0.0) ||
        p.PctInTolerance != p.ConfidenceLevel)
        return 0.0;
    return p.BiasUncertainty;
}

// Shapes that ComputeSUBias keeps when a t factor exists but Student's t itself is not chosen;
// another name becomes uniform there.
bool isSuDataDistribution(const QString& name) {
    return name == kNormal || name == kQuadratic || name == kCosine || name == kUShaped ||
           name == kTriangular;
}

// Shapes that can hold 100 % within finite limits. The normal is left out because its tails never
// end.
bool isMteBoundedChoice(const QString& name) {
    return name == kQuadratic || name == kCosine || name == kUShaped || name == kTriangular;
}

// Must run after measuringBiasStdUncertainty has been stored, since it reads that value back
// through the parts. It sets the process uncertainty, its degrees of freedom, the limits at the
// chosen in-tolerance fraction and the range of the error plot.
void testProcessFigures(const ParameterBiasParts& w) {
    const ParameterRecord& m = w.records.MTEParameter;
    if (w.mainTable.TestProcessUncertaintyIsTotal) {
        w.testProcessStdUncertainty = w.mainTable.TestProcessUncertainty;
        w.bias.PlotDegreesOfFreedom = w.mainTable.EnteredDegreesOfFreedom;
    } else {
        // A bias row left out of the total counts as 0 in the root sum of squares. With 3 for the
        // measuring parameter, 4 for the subject and 12 for the process, the result is the square
        // root of 9 + 16 + 144, which is 13.
        const double mte = w.mainTable.rows[1].IncludeInTotal ? w.measuringBiasStdUncertainty : 0.0;
        const double su = w.mainTable.rows[0].IncludeInTotal ? w.subjectBiasStdUncertainty : 0.0;
        w.testProcessStdUncertainty =
            std::sqrt(mte * mte + su * su +
                      w.mainTable.TestProcessUncertainty * w.mainTable.TestProcessUncertainty);
        w.bias.PlotDegreesOfFreedom = static_cast<float>(w.mainTable.TotalDegreesOfFreedom);
    }

    // A source other than "SU" or "Other" means the measuring parameter.
    if (w.inToleranceSource == QLatin1String("SU"))
        w.processInToleranceFraction = w.records.SUParameter.PctInTolerance / 100.0;
    else if (w.inToleranceSource == QLatin1String("Other"))
        w.processInToleranceFraction = w.otherInTolerance / 100.0;
    else
        w.processInToleranceFraction = m.PctInTolerance / 100.0;
    // A chosen source without a percentage falls back to the measuring parameter's, which can
    // itself still be 0.
    if (w.processInToleranceFraction == 0.0)
        w.processInToleranceFraction = m.PctInTolerance / 100.0;

    // Turns the central probability into the cumulative one that InvNorm takes: 0.95 gives 0.975,
    // whose normal factor is about 1.96.
    const double q = (w.processInToleranceFraction + 1.0) / 2.0;
    // At 100 % the normal quantile is infinite, so the limits are stored as 0 rather than
    // computed.
    if (q == 1.0) {
        w.mainTable.TestProcessLimits = 0.0;
    } else if (m.PctInTolerance == m.ConfidenceLevel &&
               !w.mainTable.TestProcessUncertaintyIsTotal && m.BiasDataMode) {
        w.mainTable.TestProcessLimits = m.ErrorLimits;
    } else {
        // Finite bias samples use Student's t with one degree of freedom fewer than the sample
        // size, and it takes the central fraction directly; the rest use the normal factor. An
        // uncertainty of 2 at 95 % with the normal factor gives limits of about 3.92.
        double k = 0.0;
        if (m.BiasDataMode && !isInfiniteStoredDegreesOfFreedom(m.SampleSize))
            StudentsTQuantile(w.processInToleranceFraction, m.SampleSize - 1.0, k);
        else
            k = InvNorm(q);
        w.mainTable.TestProcessLimits = w.testProcessStdUncertainty * k;
    }
    // At least three decimals: a limit shown with 2 gets 3 here, one shown with 5 keeps 5.
    w.mainTable.TestProcessLimitsFormat =
        DecimalFormat(std::max<int>(DecimalPlacesOf(m.UpperLimitFormat), 3));
    // The plot spans four standard uncertainties on each side of zero, so 0.5 gives -2 to 2.
    w.errorPlotUpperLimit = 4.0 * w.testProcessStdUncertainty;
    w.errorPlotLowerLimit = -4.0 * w.testProcessStdUncertainty;
}

}  // namespace

// Presence of data is checked first, then either the limits (specification data) or just the
// percentage (bias data). The outcome of the computation is cut down to its BiasOutcome part, so
// `solved` does not reach the caller.
BiasOutcome ComputeParameterBias(const ParameterBiasParts& w) {
    const bool subject = isSubject(w.context.side);
    if (w.recomputeNeeded) {
        BiasOutcome checked =
            CheckParameterDataEntered(w.records, w.context.side, w.measuringEnteredLimitOffset);
        if (checked.failed)
            return checked;
        if (subject) {
            checked = !w.records.SUParameter.BiasDataMode ? CheckSuLimits(w.checks())
                                                          : CheckSUPctInTolerance(w.checks());
        } else {
            checked = !w.records.MTEParameter.BiasDataMode ? CheckMteLimits(w.checks())
                                                           : CheckMTEPctInTolerance(w.checks());
        }
        if (checked.failed)
            return checked;
    }
    // Reached only when the checks passed or were not needed. A failed check returns earlier with
    // the flag still set, so the next call checks again.
    w.recomputeNeeded = false;
    // The outdated flags are only read here, through const references; whoever sets them also has
    // to clear them.
    if (!subject && w.measuringBiasOutdated)
        return ComputeMTEBias(w);
    if (subject && w.subjectBiasOutdated)
        return ComputeSUBias(w);
    return {};
}

BiasOutcome CheckParameterDataEntered(const ParameterRecords& records, ParameterSide side,
                                      double measuringEnteredLimitOffset) {
    bool missing = false;
    if (side == ParameterSide::Measuring) {
        const ParameterRecord& m = records.MTEParameter;
        // A single nonzero figure can be enough to count as entered. For the measuring parameter,
        // zero percentage and zero nominal value are missing data if the entered offset is 0 or if
        // both limits are 0.
        missing =
            m.PctInTolerance == 0.0 && m.NominalValue == 0.0 &&
            (measuringEnteredLimitOffset == 0.0 || (m.UpperLimit == 0.0 && m.LowerLimit == 0.0));
    } else {
        const ParameterRecord& s = records.SUParameter;
        missing = s.NominalValue == 0.0 && s.UpperLimit == 0.0 && s.LowerLimit == 0.0 &&
                  s.PctInTolerance == 0.0;
    }
    if (!missing)
        return {};
    // The user has to act next, so a busy pointer left on by a caller is removed.
    ui().setHourglass(false);
    return {true, {}};
}

namespace {

// What the limit checks read of a parameter.
struct LimitFigures {
    // The order of these fields is a contract: limitFigures fills them by position and the checks
    // unpack them by position as U, L, N, P, p, TS, SSU, SSL and specData. Swapping two fields of
    // the same type would still compile and silently change the rules.
    double upper, lower, nominal, physical, pctInTolerance;
    bool twoSided, singleSidedUpper, singleSidedLower, specificationData;
};

LimitFigures limitFigures(const ParameterRecord& r) {
    return {r.UpperLimit, r.LowerLimit,       r.NominalValue,     r.PhysicalLimit, r.PctInTolerance,
            r.TwoSided,   r.SingleSidedUpper, r.SingleSidedLower, !r.BiasDataMode};
}

}  // namespace

// The rules run in order and the first one broken decides the blamed input and the message. A rule
// about one limit is skipped when the parameter is single-sided towards the other, since that
// limit has no meaning then. With a nominal value of 10, a two-sided upper limit of 9.5 is
// refused, while a single-sided lower parameter ignores it.
BiasOutcome CheckMteLimits(const BiasCheckParts& w) {
    const ParameterRecord& m = w.records.MTEParameter;
    const auto [U, L, N, P, p, TS, SSU, SSL, specData] = limitFigures(m);

    if (P == L && L == N && SSL)
        return failMte(w, kLowerLimit,
                       QStringLiteral("The lower limit = physical limit = nominal value."),
                       kMteLowerTitle);
    if (P == U && U == N && SSU)
        return failMte(w, kUpperLimit,
                       QStringLiteral("The upper limit = physical limit = nominal value."),
                       kMteUpperTitle);
    if (U < N && !SSL && specData)
        return failMte(w, kUpperLimit,
                       QStringLiteral("Must be greater than or equal to the nominal value."),
                       kMteUpperTitle);
    if (L > N && !SSU)
        return failMte(w, kLowerLimit,
                       QStringLiteral("Must be less than or equal to the nominal value."),
                       kMteLowerTitle);
    // A two-sided specification of zero width fails without a message and without changing the
    // blamed input.
    if (U == N && L == N && specData && TS)
        return {true, {}};
    // A zero percentage is let through while the tolerance worksheet is marked changed.
    // Suppressing data messages hides the text only; the check still fails.
    if (p == 0.0 && !w.context.worksheetChanged)
        return failMte(w, kPctInTol, kGreaterThanZero, kMtePctTitle,
                       !w.context.suppressDataMessages);
    if (p < 0.0)
        return failMte(w, kPctInTol, kGreaterThanZero, kMtePctTitle);
    if (p > 100.0)
        return failMte(w, kPctInTol, QStringLiteral("Must be less than 100%."), kMtePctTitle);
    // A single-sided lower parameter is finished here, so the rules below apply to the other
    // cases.
    if (SSL)
        return {};
    if (P < N && P >= L && w.workingCopy.SingleSidedLower && m.PhysicalLimitEntered)
        return failMte(w, kPhysicalLimit,
                       QStringLiteral("If the Physical Limit is less than the nominal value,\n"
                                      "it must also be less than the lower tolerance limit."),
                       QStringLiteral("Physical Limit Violation"));
    if (N == U && SSU)
        return failMte(w, kUpperLimit,
                       QStringLiteral("Must be greater than the nominal value for\n"
                                      "single-sided upper limit cases."),
                       kMteUpperTitle);
    return {};
}

// For bias data only a percentage of exactly 0 is refused. The message is held back during
// suppression or a plot data change, but the failure is still returned.
BiasOutcome CheckMTEPctInTolerance(const BiasCheckParts& w) {
    if (w.records.MTEParameter.PctInTolerance != 0.0)
        return {};
    w.context.lastToleranceInput = kPctInTol;
    BiasOutcome outcome{true, {}};
    if (!w.context.suppressDataMessages && !w.context.plotDataChanged)
        outcome.refusals.push_back({kMtePctTitle,
                                    kGreaterThanZero + QLatin1Char('\n') + kTryAgainText,
                                    MsgIcon::Critical});
    return outcome;
}

BiasOutcome CheckSuLimits(const BiasCheckParts& w) {
    const ParameterRecord& s = w.records.SUParameter;
    const auto [U, L, N, P, p, TS, SSU, SSL, specData] = limitFigures(s);
    const QString& shape = w.workingCopy.Distribution;
    // With these shapes 100 % in tolerance is possible at finite limits, so a one-sided 100 % is
    // accepted. The shape comes from the working copy, whereas the figures come from the stored
    // record.
    const bool boundedAtHundred =
        shape == kQuadratic || shape == kCosine || shape == kUniform || shape == kTriangular;

    // A lambda so that its early returns end the table only and the rule after it still runs.
    const auto table = [&]() -> BiasOutcome {
        if (U < N && !SSL)
            return failSu(w, kUpperLimit);
        if (P == L && L == N && p > 0.0 && SSL)
            return failSu(w, kLowerLimit);
        if (P == U && U == N && p > 0.0 && SSU)
            return failSu(w, kUpperLimit);
        if (L > N && !SSU)
            return failSu(w, kLowerLimit);
        // For a bounded shape this pass is final within the table, so the rules below are not
        // tried.
        if (p == 100.0 && !TS)
            return boundedAtHundred ? BiasOutcome{} : failSu(w, kPctInTol);
        // Zero width on both sides fails as a whole, with no single input to blame.
        if (U == N && L == N && p > 0.0 && specData && TS)
            return {true, {}};
        // This rule and the next two catch limits that were entered without a percentage, one for
        // each kind of sidedness.
        if (TS && (U != N || L != N) && p == 0.0 && specData)
            return failSu(w, kPctInTol);
        if (SSU && U != N && p == 0.0 && specData)
            return failSu(w, kPctInTol);
        if (SSL && L != N && p == 0.0 && specData)
            return failSu(w, kPctInTol);
        if (p < 0.0 || p > 100.0)
            return failSu(w, kPctInTol);
        if (N == L && p > 0.0 && SSL)
            return failSu(w, kLowerLimit);
        return {};
    };
    BiasOutcome outcome = table();
    // The last rule holds after every other, blaming the upper limit.
    if (N == U && p > 0.0 && SSU)
        outcome.add(failSu(w, kUpperLimit));
    return outcome;
}

BiasOutcome CheckSUPctInTolerance(const BiasCheckParts& w) {
    if (w.records.SUParameter.PctInTolerance == 0.0)
        return failSu(w, kPctInTol);
    return {};
}

ParameterBiasOutcome ComputeSUBias(const ParameterBiasParts& w) {
    ParameterRecord& s = w.records.SUParameter;
    w.workingCopy.LimitDistribution = s.LimitDistribution.isEmpty() ? kNormal : s.LimitDistribution;
    const double p = s.PctInTolerance / 100.0;
    ParameterBiasOutcome outcome;
    // While an analysis is loading, a zero percentage is not a failure. In both cases the stored
    // uncertainty and plot data stay as they were.
    if (p == 0.0) {
        outcome.failed = !w.analysisLoading;
        return outcome;
    }
    // Must come before solverArguments, which copies the limits this rebuilds.
    if (s.BiasDataMode)
        limitsFromErrorLimits(s);

    BiasSolverArguments a = solverArguments(s, p);
    // Kept because the solver may move a.centre.
    const double centreIn = a.centre;
    const auto storeOffset = [&] {
        // The offset is the centre's move times the subject's sign: from 10 to 10.2 with a sign of
        // -1 gives -0.2.
        w.workingCopy.BiasOffset = (a.centre - s.NominalValue) * w.records.ParameterBiasSign[0];
    };

    const double t = s.BiasDataMode ? sampleCoverageFactor(s, p) : 0.0;
    if (t != 0.0) {
        a.distribution = (s.SampleSize > 1.0 && p < 1.0)        ? kStudentsT
                         : isSuDataDistribution(s.Distribution) ? s.Distribution
                                                                : kUniform;
        // The error limits are t standard uncertainties wide, so limits of 5 with a factor of 2.5
        // give 2. The solver does not run on this path, hence the flag below is set by hand.
        a.standardUncertainty = s.ErrorLimits / t;
        a.results.DistributionComputed = true;
    } else {
        outcome = BiasUncertaintyFromLimits(w, a);
        if (outcome.failed)
            return outcome;
        // For specification data a move within 1e-14 is taken as rounding; for bias data every
        // difference counts. Without a move the working copy's offset is not written here.
        if (s.BiasDataMode ? a.centre != centreIn : std::abs(a.centre - centreIn) > 1e-14)
            storeOffset();
    }
    // Placed after both paths so that a typed uncertainty wins over the computed one.
    if (const double u = typedDataUncertainty(s); u > 0.0)
        a.standardUncertainty = u;
    // The results are stored only from here on, so a solver failure leaves the earlier uncertainty
    // and plot data in place.
    s.PhysicalLimit = a.physicalLimit;
    s.Distribution = a.distribution;
    w.subjectBiasStdUncertainty = a.standardUncertainty;
    w.subjectPlotData = a.results;
    w.subjectPlotOutdated = a.results.DistributionComputed;
    return outcome;
}

ParameterBiasOutcome ComputeMTEBias(const ParameterBiasParts& w) {
    ParameterRecord& m = w.records.MTEParameter;
    if (!m.LimitDistribution.isEmpty())
        w.workingCopy.LimitDistribution = m.LimitDistribution;
    else
        m.LimitDistribution = kNormal;

    // With both offsets zero there is no interval to solve for, so the parameter contributes zero
    // uncertainty and empty plot data. The test-process figures are still refreshed, because the
    // other contributions remain.
    if (m.UpperToleranceOffset == 0.0 && m.LowerToleranceOffset == 0.0 &&
        w.mainTable.rows[kStressResponseRow].ErrorSourceDefined && !m.BiasDataMode) {
        m.Distribution = kNormal;
        w.measuringBiasStdUncertainty = 0.0;
        w.measuringPlotData = BiasSolverResults{};
        w.measuringPlotOutdated = false;
        testProcessFigures(w);
        return {};
    }

    const double p = m.PctInTolerance / 100.0;
    if (m.BiasDataMode)
        limitsFromErrorLimits(m);

    const bool onTemplate = w.context.currentScreen == Screen::MTEParameterTemplate;
    // The bias is evaluated at the test point on the template and at the working copy's nominal
    // value elsewhere. The limits are rebuilt around that point and the physical limit moves
    // along. With a stored nominal value of 10, an evaluation point of 12, offsets of 0.5 and -0.5
    // and a physical limit of 9, the solver gets 12.5, 11.5 and 11.
    const double point = onTemplate ? w.measuringTestPoint : w.workingCopy.NominalValue;
    const double shift = onTemplate ? 0.0 : point - m.NominalValue;
    BiasSolverArguments a = solverArguments(m, p);
    a.upperLimit = point + m.UpperToleranceOffset;
    a.lowerLimit = point + m.LowerToleranceOffset;
    a.centre = point;
    a.physicalLimit = m.PhysicalLimit + shift;

    QString choice;
    if (m.BiasDataMode) {
        // At 100 % the shape must have finite ends, so others become uniform; below that, a sample
        // larger than one takes Student's t.
        if (p >= 1.0)
            choice = isMteBoundedChoice(m.Distribution) ? m.Distribution : kUniform;
        else if (m.SampleSize > 1.0)
            choice = kStudentsT;
        else if (m.Distribution.isEmpty())
            choice = kNormal;
    }

    ParameterBiasOutcome outcome;
    const double t = m.BiasDataMode ? sampleCoverageFactor(m, p) : 0.0;
    if (t != 0.0) {
        a.distribution = choice;
        a.standardUncertainty = m.ErrorLimits / t;
        a.results.DistributionComputed = true;
        // Takes back the shifted value, which was meant for the solver. Otherwise the shift would
        // be saved and added again at the next run.
        a.physicalLimit = m.PhysicalLimit;
    } else {
        if (m.BiasDataMode) {
            if (w.mainTable.TestProcessUncertainty != 0.0)
                a.distribution = choice;
        } else {
            w.workingCopy.LimitDistribution = m.Distribution;
        }
        outcome = BiasUncertaintyFromLimits(w, a);
        if (outcome.failed)
            return outcome;
        // Moves the physical limit back to the stored nominal value: the 11 of the example above
        // is saved as 9.
        a.physicalLimit -= shift;
        // The measuring parameter's own offset: the centre's move from the
        // point it was evaluated at, in the measuring parameter's sign.
        if (m.BiasDataMode && std::abs(a.centre - point) > 1e-14)
            w.workingCopy.BiasOffset = (a.centre - point) * w.records.ParameterBiasSign[1];
    }
    // The standard deviation of an exponential distribution is the reciprocal of its rate, so a
    // rate of -4 gives 0.25. A zero rate is skipped to avoid dividing by it.
    if (a.distribution == kExponential && a.results.ExponentialRate != 0.0)
        a.standardUncertainty = 1.0 / std::abs(a.results.ExponentialRate);
    if (const double u = typedDataUncertainty(m); u > 0.0)
        a.standardUncertainty = u;
    m.PhysicalLimit = a.physicalLimit;
    m.Distribution = a.distribution;
    w.measuringBiasStdUncertainty = a.standardUncertainty;
    w.measuringPlotData = a.results;
    w.measuringPlotOutdated = a.results.DistributionComputed;
    // Last, because it combines the uncertainty stored just above.
    testProcessFigures(w);
    return outcome;
}

// The flags are tried in the order two-sided, upper, lower, and with none set the answer is false.
// Limits are compared for inequality only, not for their order. A single-sided upper tolerance
// with nominal value and upper limit both at 10 is not defined.
bool CheckToleranceDefined(double pctInTolerance, double nominal, double lowerLimit,
                           double upperLimit, bool twoSided, bool singleSidedUpper,
                           bool singleSidedLower) {
    if (pctInTolerance == 0.0)
        return false;
    if (twoSided)
        return upperLimit != lowerLimit;
    if (singleSidedUpper)
        return nominal != upperLimit;
    if (singleSidedLower)
        return nominal != lowerLimit;
    return false;
}

bool ReliabilityDataIncomplete(const Analysis& analysis, const QString& kind) {
    const ParameterRecord* p = nullptr;
    if (kind == QLatin1String("SU"))
        p = &analysis.records.SUParameter;
    else if (kind == QLatin1String("MTE"))
        p = &analysis.records.MTEParameter;
    // A kind other than "SU" or "MTE" has no reliability data to miss, so it is not reported as
    // incomplete.
    if (!p)
        return false;
    // The three coefficients are judged together by their sum: 0.2, 0 and 0 pass, three zeros do
    // not.
    return p->CalInterval == 0.0 || p->IntervalUnits.isEmpty() || p->ReliabilityModel.isEmpty() ||
           p->ReliabilityA + p->ReliabilityB + p->ReliabilityC == 0.0 || p->BOP == 0.0 ||
           p->EOP == 0.0;
}

// The context refers to the session's own fields, so it sees later changes to them and must not
// outlive the session.
BiasCheckContext biasCheckContextOf(Session& session, ParameterSide side) {
    return {.side = side,
            .lastToleranceInput = session.LastToleranceInput,
            .currentScreen = session.CurrentScreen,
            .worksheetChanged = session.ToleranceWorksheetChanged,
            .suppressDataMessages = session.SuppressDataMessages,
            .plotDataChanged = session.PlotDataChanged};
}

// The analysis is const because the checks change no record; what they write is the blamed input
// in the session.
BiasCheckParts biasCheckPartsOf(const Analysis& analysis, Session& session, ParameterSide side) {
    return {.records = analysis.records,
            .workingCopy = session.TemplateParameter,
            .context = biasCheckContextOf(session, side)};
}

// The results of both parameters are bound whatever the side, which goes only into the context.
// Designated initializers must follow the order of the struct's declaration, so a new member goes
// at the same place in both.
ParameterBiasParts parameterBiasPartsOf(Analysis& analysis, Session& session, ParameterSide side) {
    return {.records = analysis.records,
            .bias = analysis.bias,
            .mainTable = analysis.mainTable,
            .workingCopy = session.TemplateParameter,
            .context = biasCheckContextOf(session, side),
            .recomputeNeeded = session.ToleranceRecomputeNeeded,
            .subjectBiasOutdated = session.BiasOutdated[ParameterSide::Subject],
            .measuringBiasOutdated = session.BiasOutdated[ParameterSide::Measuring],
            .measuringEnteredLimitOffset = session.MTEEnteredLimitOffset,
            .analysisLoading = session.AnalysisLoading,
            .screenUpdating = session.ScreenUpdating,
            .subjectBiasStdUncertainty = session.BiasStdUncertainty[ParameterSide::Subject],
            .subjectPlotData = session.BiasPlotData[ParameterSide::Subject],
            .subjectPlotOutdated = session.PlotOutdated[ParameterSide::Subject],
            .measuringBiasStdUncertainty = session.BiasStdUncertainty[ParameterSide::Measuring],
            .measuringPlotData = session.BiasPlotData[ParameterSide::Measuring],
            .measuringPlotOutdated = session.PlotOutdated[ParameterSide::Measuring],
            .measuringTestPoint = session.MTETestPoint,
            .testProcessStdUncertainty = session.TestProcessStdUncertainty,
            .inToleranceSource = session.InToleranceSource,
            .otherInTolerance = session.OtherInTolerance,
            .processInToleranceFraction = session.ProcessInToleranceFraction,
            .errorPlotUpperLimit = session.ErrorPlotUpperLimit,
            .errorPlotLowerLimit = session.ErrorPlotLowerLimit,
            .includeBias = session.ParameterIncludeBias,
            .boundedDistributionUsed = session.BoundedDistributionUsed};
}

BiasOutcome ComputeParameterBias(Analysis& analysis, Session& session, ParameterSide side) {
    return ComputeParameterBias(parameterBiasPartsOf(analysis, session, side));
}

// The side is fixed to match the function, because solverPartsOf takes the half-width and the
// subject flag from the context's side. Calling the parts overload with the other side would mix
// the two parameters.
ParameterBiasOutcome ComputeSUBias(Analysis& analysis, Session& session) {
    return ComputeSUBias(parameterBiasPartsOf(analysis, session, ParameterSide::Subject));
}

ParameterBiasOutcome ComputeMTEBias(Analysis& analysis, Session& session) {
    return ComputeMTEBias(parameterBiasPartsOf(analysis, session, ParameterSide::Measuring));
}

BiasOutcome CheckParameterDataEntered(const Analysis& analysis, const Session& session,
                                      ParameterSide side) {
    return CheckParameterDataEntered(analysis.records, side, session.MTEEnteredLimitOffset);
}

BiasOutcome CheckSuLimits(const Analysis& analysis, Session& session) {
    return CheckSuLimits(biasCheckPartsOf(analysis, session, ParameterSide::Subject));
}

BiasOutcome CheckSUPctInTolerance(const Analysis& analysis, Session& session) {
    return CheckSUPctInTolerance(biasCheckPartsOf(analysis, session, ParameterSide::Subject));
}

BiasOutcome CheckMteLimits(const Analysis& analysis, Session& session) {
    return CheckMteLimits(biasCheckPartsOf(analysis, session, ParameterSide::Measuring));
}

BiasOutcome CheckMTEPctInTolerance(const Analysis& analysis, Session& session) {
    return CheckMTEPctInTolerance(biasCheckPartsOf(analysis, session, ParameterSide::Measuring));
}
