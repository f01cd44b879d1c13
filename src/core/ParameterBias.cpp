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

constexpr int kStressResponseRow = 10;

const QString kPctInTol = QStringLiteral("PctInTol");
const QString kUpperLimit = QStringLiteral("UpperLimit");
const QString kLowerLimit = QStringLiteral("LowerLimit");
const QString kPhysicalLimit = QStringLiteral("PhysicalLimit");

const QString kMteUpperTitle = QStringLiteral("Measuring Parameter Upper Limit");
const QString kMteLowerTitle = QStringLiteral("Measuring Parameter Lower Limit");
const QString kMtePctTitle = QStringLiteral("Measuring Parameter % In-Tolerance");
const QString kGreaterThanZero = QStringLiteral("Must be greater than zero.");

bool isSubject(const Session& session) {
    return session.CurrentParameterKind == QLatin1String("SU");
}

// The bias solver, with the hourglass while it works (when ScreenUpdating is
// clear).
ParameterBiasOutcome BiasUncertaintyFromLimits(Analysis& analysis, Session& session,
                                               BiasSolverArguments& args) {
    const bool hourglass = !session.ScreenUpdating;
    if (hourglass)
        ui().setHourglass(true);
    const BiasSolverOutcome solved = solveBiasUncertainty(analysis, session, args);
    if (hourglass)
        ui().setHourglass(false);
    ParameterBiasOutcome outcome;
    outcome.failed = solved.failed;
    outcome.refusals = solved.refusals;
    outcome.solved = true;
    return outcome;
}

// A failed check of the measuring parameter: blames the input and tells the
// user where the user can mend it.
BiasOutcome failMte(Session& session, const QString& blamed, const QString& prompt,
                    const QString& title, bool show = true) {
    if (!blamed.isEmpty())
        session.LastToleranceInput = blamed;
    BiasOutcome outcome{true, {}};
    if (prompt.isEmpty() || !show)
        return outcome;
    if (session.CurrentScreen == Screen::MTEParameterTemplate ||
        session.CurrentScreen == Screen::ToleranceOffsetWorksheet)
        outcome.refusals.push_back(
            {title, prompt + QLatin1Char('\n') + kTryAgainText, MsgIcon::Critical});
    return outcome;
}

BiasOutcome failSu(Session& session, const QString& blamed) {
    session.LastToleranceInput = blamed;
    return {true, {}};
}

// Limits rebuilt from the bias-uncertainty data: +- the error limits about
// the nominal value.
void limitsFromErrorLimits(ParameterRecord& p) {
    p.UpperToleranceOffset = p.ErrorLimits;
    p.LowerToleranceOffset = -p.ErrorLimits;
    p.UpperLimit = p.NominalValue + p.ErrorLimits;
    p.LowerLimit = p.NominalValue + p.LowerToleranceOffset;
}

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
    double t = 0.0;
    StudentsTQuantile(inTolerance, p.SampleSize - 1.0, t);
    return t;
}

bool isSuDataDistribution(const QString& name) {
    return name == kNormal || name == kQuadratic || name == kCosine || name == kUShaped ||
           name == kTriangular;
}

bool isMteBoundedChoice(const QString& name) {
    return name == kQuadratic || name == kCosine || name == kUShaped || name == kTriangular;
}

void testProcessFigures(Analysis& analysis, Session& session) {
    const ParameterRecord& m = analysis.records.MTEParameter;
    if (analysis.mainTable.TestProcessUncertaintyIsTotal) {
        session.TestProcessStdUncertainty = analysis.mainTable.TestProcessUncertainty;
        analysis.bias.PlotDegreesOfFreedom = analysis.mainTable.EnteredDegreesOfFreedom;
    } else {
        const double mte =
            analysis.mainTable.rows[1].IncludeInTotal ? session.MTEBiasStdUncertainty : 0.0;
        const double su =
            analysis.mainTable.rows[0].IncludeInTotal ? session.SUBiasStdUncertainty : 0.0;
        session.TestProcessStdUncertainty = std::sqrt(
            mte * mte + su * su +
            analysis.mainTable.TestProcessUncertainty * analysis.mainTable.TestProcessUncertainty);
        analysis.bias.PlotDegreesOfFreedom =
            static_cast<float>(analysis.mainTable.TotalDegreesOfFreedom);
    }

    if (session.InToleranceSource == QLatin1String("SU"))
        session.ProcessInToleranceFraction = analysis.records.SUParameter.PctInTolerance / 100.0;
    else if (session.InToleranceSource == QLatin1String("Other"))
        session.ProcessInToleranceFraction = session.OtherInTolerance / 100.0;
    else
        session.ProcessInToleranceFraction = m.PctInTolerance / 100.0;
    if (session.ProcessInToleranceFraction == 0.0)
        session.ProcessInToleranceFraction = m.PctInTolerance / 100.0;

    const double q = (session.ProcessInToleranceFraction + 1.0) / 2.0;
    if (q == 1.0) {
        analysis.mainTable.TestProcessLimits = 0.0;
    } else if (m.PctInTolerance == m.ConfidenceLevel &&
               !analysis.mainTable.TestProcessUncertaintyIsTotal && m.BiasDataMode) {
        analysis.mainTable.TestProcessLimits = m.ErrorLimits;
    } else {
        double k = 0.0;
        if (m.BiasDataMode && !isInfiniteStoredDegreesOfFreedom(m.SampleSize))
            StudentsTQuantile(session.ProcessInToleranceFraction, m.SampleSize - 1.0, k);
        else
            k = InvNorm(q);
        analysis.mainTable.TestProcessLimits = session.TestProcessStdUncertainty * k;
    }
    analysis.mainTable.TestProcessLimitsFormat =
        DecimalFormat(std::max<int>(DecimalPlacesOf(m.UpperLimitFormat), 3));
    session.ErrorPlotUpperLimit = 4.0 * session.TestProcessStdUncertainty;
    session.ErrorPlotLowerLimit = -4.0 * session.TestProcessStdUncertainty;
}

}  // namespace

BiasOutcome ComputeParameterBias(Analysis& analysis, Session& session) {
    const bool subject = isSubject(session);
    if (session.ToleranceRecomputeNeeded) {
        BiasOutcome checked = CheckParameterDataEntered(analysis, session);
        if (checked.failed)
            return checked;
        if (subject) {
            checked = !analysis.records.SUParameter.BiasDataMode
                          ? CheckSuLimits(analysis, session)
                          : CheckSUPctInTolerance(analysis, session);
        } else if (session.CurrentParameterKind == QLatin1String("MTE")) {
            checked = !analysis.records.MTEParameter.BiasDataMode
                          ? CheckMteLimits(analysis, session)
                          : CheckMTEPctInTolerance(analysis, session);
        }
        if (checked.failed)
            return checked;
    }
    session.ToleranceRecomputeNeeded = false;
    if (session.CurrentParameterKind == QLatin1String("MTE") && session.MTEBiasOutdated)
        return ComputeMTEBias(analysis, session);
    if (subject && session.SUBiasOutdated)
        return ComputeSUBias(analysis, session);
    return {};
}

BiasOutcome CheckParameterDataEntered(const Analysis& analysis, const Session& session) {
    bool missing = false;
    if (session.CurrentParameterKind == QLatin1String("MTE")) {
        const ParameterRecord& m = analysis.records.MTEParameter;
        missing =
            m.PctInTolerance == 0.0 && m.NominalValue == 0.0 &&
            (session.MTEEnteredLimitOffset == 0.0 || (m.UpperLimit == 0.0 && m.LowerLimit == 0.0));
    } else if (isSubject(session)) {
        const ParameterRecord& s = analysis.records.SUParameter;
        missing = s.NominalValue == 0.0 && s.UpperLimit == 0.0 && s.LowerLimit == 0.0 &&
                  s.PctInTolerance == 0.0;
    }
    if (!missing)
        return {};
    ui().setHourglass(false);
    return {true, {}};
}

namespace {

// What the limit checks read of a parameter.
struct LimitFigures {
    double upper, lower, nominal, physical, pctInTolerance;
    bool twoSided, singleSidedUpper, singleSidedLower, specificationData;
};

LimitFigures limitFigures(const ParameterRecord& r) {
    return {r.UpperLimit, r.LowerLimit,       r.NominalValue,     r.PhysicalLimit, r.PctInTolerance,
            r.TwoSided,   r.SingleSidedUpper, r.SingleSidedLower, !r.BiasDataMode};
}

}  // namespace

BiasOutcome CheckMteLimits(const Analysis& analysis, Session& session) {
    const ParameterRecord& m = analysis.records.MTEParameter;
    const auto [U, L, N, P, p, TS, SSU, SSL, specData] = limitFigures(m);

    if (P == L && L == N && SSL)
        return failMte(session, kLowerLimit,
                       QStringLiteral("The lower limit = physical limit = nominal value."),
                       kMteLowerTitle);
    if (P == U && U == N && SSU)
        return failMte(session, kUpperLimit,
                       QStringLiteral("The upper limit = physical limit = nominal value."),
                       kMteUpperTitle);
    if (U < N && !SSL && specData)
        return failMte(session, kUpperLimit,
                       QStringLiteral("Must be greater than or equal to the nominal value."),
                       kMteUpperTitle);
    if (L > N && !SSU)
        return failMte(session, kLowerLimit,
                       QStringLiteral("Must be less than or equal to the nominal value."),
                       kMteLowerTitle);
    if (U == N && L == N && specData && TS)
        return {true, {}};
    if (p == 0.0 && !session.ToleranceWorksheetChanged)
        return failMte(session, kPctInTol, kGreaterThanZero, kMtePctTitle,
                       !session.SuppressDataMessages);
    if (p < 0.0)
        return failMte(session, kPctInTol, kGreaterThanZero, kMtePctTitle);
    if (p > 100.0)
        return failMte(session, kPctInTol, QStringLiteral("Must be less than 100%."), kMtePctTitle);
    if (SSL)
        return {};
    if (P < N && P >= L && session.TemplateParameter.SingleSidedLower && m.PhysicalLimitEntered)
        return failMte(session, kPhysicalLimit,
                       QStringLiteral("If the Physical Limit is less than the nominal value,\n"
                                      "it must also be less than the lower tolerance limit."),
                       QStringLiteral("Physical Limit Violation"));
    if (N == U && SSU)
        return failMte(session, kUpperLimit,
                       QStringLiteral("Must be greater than the nominal value for\n"
                                      "single-sided upper limit cases."),
                       kMteUpperTitle);
    return {};
}

BiasOutcome CheckMTEPctInTolerance(const Analysis& analysis, Session& session) {
    if (analysis.records.MTEParameter.PctInTolerance != 0.0)
        return {};
    session.LastToleranceInput = kPctInTol;
    BiasOutcome outcome{true, {}};
    if (!session.SuppressDataMessages && !session.PlotDataChanged)
        outcome.refusals.push_back({kMtePctTitle,
                                    kGreaterThanZero + QLatin1Char('\n') + kTryAgainText,
                                    MsgIcon::Critical});
    return outcome;
}

BiasOutcome CheckSuLimits(const Analysis& analysis, Session& session) {
    const ParameterRecord& s = analysis.records.SUParameter;
    const auto [U, L, N, P, p, TS, SSU, SSL, specData] = limitFigures(s);
    const QString& shape = session.TemplateParameter.Distribution;
    const bool boundedAtHundred =
        shape == kQuadratic || shape == kCosine || shape == kUniform || shape == kTriangular;

    const auto table = [&]() -> BiasOutcome {
        if (U < N && !SSL)
            return failSu(session, kUpperLimit);
        if (P == L && L == N && p > 0.0 && SSL)
            return failSu(session, kLowerLimit);
        if (P == U && U == N && p > 0.0 && SSU)
            return failSu(session, kUpperLimit);
        if (L > N && !SSU)
            return failSu(session, kLowerLimit);
        if (p == 100.0 && !TS)
            return boundedAtHundred ? BiasOutcome{} : failSu(session, kPctInTol);
        if (U == N && L == N && p > 0.0 && specData && TS)
            return {true, {}};
        if (TS && (U != N || L != N) && p == 0.0 && specData)
            return failSu(session, kPctInTol);
        if (SSU && U != N && p == 0.0 && specData)
            return failSu(session, kPctInTol);
        if (SSL && L != N && p == 0.0 && specData)
            return failSu(session, kPctInTol);
        if (p < 0.0 || p > 100.0)
            return failSu(session, kPctInTol);
        if (N == L && p > 0.0 && SSL)
            return failSu(session, kLowerLimit);
        return {};
    };
    BiasOutcome outcome = table();
    // The last rule holds after every other, blaming the upper limit.
    if (N == U && p > 0.0 && SSU)
        outcome.add(failSu(session, kUpperLimit));
    return outcome;
}

BiasOutcome CheckSUPctInTolerance(const Analysis& analysis, Session& session) {
    if (analysis.records.SUParameter.PctInTolerance == 0.0)
        return failSu(session, kPctInTol);
    return {};
}

ParameterBiasOutcome ComputeSUBias(Analysis& analysis, Session& session) {
    ParameterRecord& s = analysis.records.SUParameter;
    session.TemplateParameter.LimitDistribution =
        s.LimitDistribution.isEmpty() ? kNormal : s.LimitDistribution;
    const double p = s.PctInTolerance / 100.0;
    ParameterBiasOutcome outcome;
    if (p == 0.0) {
        outcome.failed = !session.AnalysisLoading;
        return outcome;
    }
    if (s.BiasDataMode)
        limitsFromErrorLimits(s);

    BiasSolverArguments a = solverArguments(s, p);
    const double centreIn = a.centre;
    const auto storeOffset = [&] {
        session.TemplateParameter.BiasOffset =
            (a.centre - s.NominalValue) * analysis.records.ParameterBiasSign[0];
    };

    const double t = s.BiasDataMode ? sampleCoverageFactor(s, p) : 0.0;
    if (t != 0.0) {
        a.distribution = (s.SampleSize > 1.0 && p < 1.0)        ? kStudentsT
                         : isSuDataDistribution(s.Distribution) ? s.Distribution
                                                                : kUniform;
        a.standardUncertainty = s.ErrorLimits / t;
        a.results.DistributionComputed = true;
    } else {
        outcome = BiasUncertaintyFromLimits(analysis, session, a);
        if (outcome.failed)
            return outcome;
        if (s.BiasDataMode ? a.centre != centreIn : std::abs(a.centre - centreIn) > 1e-14)
            storeOffset();
    }
    s.PhysicalLimit = a.physicalLimit;
    s.Distribution = a.distribution;
    session.SUBiasStdUncertainty = a.standardUncertainty;
    session.SUBiasPlotData = a.results;
    session.SUPlotOutdated = a.results.DistributionComputed;
    return outcome;
}

ParameterBiasOutcome ComputeMTEBias(Analysis& analysis, Session& session) {
    ParameterRecord& m = analysis.records.MTEParameter;
    if (!m.LimitDistribution.isEmpty())
        session.TemplateParameter.LimitDistribution = m.LimitDistribution;
    else
        m.LimitDistribution = kNormal;

    if (m.UpperToleranceOffset == 0.0 && m.LowerToleranceOffset == 0.0 &&
        analysis.mainTable.rows[kStressResponseRow].ErrorSourceDefined && !m.BiasDataMode) {
        m.Distribution = kNormal;
        session.MTEBiasStdUncertainty = 0.0;
        session.MTEBiasPlotData = BiasSolverResults{};
        session.MTEPlotOutdated = false;
        testProcessFigures(analysis, session);
        return {};
    }

    const double p = m.PctInTolerance / 100.0;
    if (m.BiasDataMode)
        limitsFromErrorLimits(m);

    const bool onTemplate = session.CurrentScreen == Screen::MTEParameterTemplate;
    const double point = onTemplate ? session.MTETestPoint : session.TemplateParameter.NominalValue;
    const double shift = onTemplate ? 0.0 : point - m.NominalValue;
    BiasSolverArguments a = solverArguments(m, p);
    a.upperLimit = point + m.UpperToleranceOffset;
    a.lowerLimit = point + m.LowerToleranceOffset;
    a.centre = point;
    a.physicalLimit = m.PhysicalLimit + shift;

    QString choice;
    if (m.BiasDataMode) {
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
        a.physicalLimit = m.PhysicalLimit;
    } else {
        if (m.BiasDataMode) {
            if (analysis.mainTable.TestProcessUncertainty != 0.0)
                a.distribution = choice;
        } else {
            session.TemplateParameter.LimitDistribution = m.Distribution;
        }
        outcome = BiasUncertaintyFromLimits(analysis, session, a);
        if (outcome.failed)
            return outcome;
        a.physicalLimit -= shift;
        // The measuring parameter's own offset: the centre's move from the
        // point it was evaluated at, in the measuring parameter's sign.
        if (m.BiasDataMode && std::abs(a.centre - point) > 1e-14)
            session.TemplateParameter.BiasOffset =
                (a.centre - point) * analysis.records.ParameterBiasSign[1];
    }
    if (a.distribution == kExponential && a.results.ExponentialRate != 0.0)
        a.standardUncertainty = 1.0 / std::abs(a.results.ExponentialRate);
    m.PhysicalLimit = a.physicalLimit;
    m.Distribution = a.distribution;
    session.MTEBiasStdUncertainty = a.standardUncertainty;
    session.MTEBiasPlotData = a.results;
    session.MTEPlotOutdated = a.results.DistributionComputed;
    testProcessFigures(analysis, session);
    return outcome;
}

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
    if (!p)
        return false;
    return p->CalInterval == 0.0 || p->IntervalUnits.isEmpty() || p->ReliabilityModel.isEmpty() ||
           p->ReliabilityA + p->ReliabilityB + p->ReliabilityC == 0.0 || p->BOP == 0.0 ||
           p->EOP == 0.0;
}
