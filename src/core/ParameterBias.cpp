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

bool isSubject() {
    return CurrentParameterKind == QLatin1String("SU");
}

// A failed check of the measuring parameter: blames the input, sets
// ErrorFlag and tells the user where the user can mend it.
void failMte(const QString& blamed, const QString& prompt, const QString& title, bool show = true) {
    if (!blamed.isEmpty())
        LastToleranceInput = blamed;
    ErrorFlag = true;
    if (prompt.isEmpty() || !show)
        return;
    if (CurrentScreen == Screen::MTEParameterTemplate ||
        CurrentScreen == Screen::ToleranceOffsetWorksheet) {
        MsgBox(prompt + QLatin1Char('\n') + kTryAgainText, MsgButtons::OK, MsgIcon::Critical,
               title);
    }
}

void failSu(const QString& blamed) {
    LastToleranceInput = blamed;
    ErrorFlag = true;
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

void testProcessFigures() {
    const ParameterRecord& m = MTEParameter;
    if (TestProcessUncertaintyIsTotal) {
        TestProcessStdUncertainty = TestProcessUncertainty;
        PlotDegreesOfFreedom = EnteredDegreesOfFreedom;
    } else {
        const double mte = IncludeInTotal[1] ? MTEBiasStdUncertainty : 0.0;
        const double su = IncludeInTotal[0] ? SUBiasStdUncertainty : 0.0;
        TestProcessStdUncertainty =
            std::sqrt(mte * mte + su * su + TestProcessUncertainty * TestProcessUncertainty);
        PlotDegreesOfFreedom = static_cast<float>(TotalDegreesOfFreedom);
    }

    if (InToleranceSource == QLatin1String("SU"))
        ProcessInToleranceFraction = SUParameter.PctInTolerance / 100.0;
    else if (InToleranceSource == QLatin1String("Other"))
        ProcessInToleranceFraction = OtherInTolerance / 100.0;
    else
        ProcessInToleranceFraction = m.PctInTolerance / 100.0;
    if (ProcessInToleranceFraction == 0.0)
        ProcessInToleranceFraction = m.PctInTolerance / 100.0;

    const double q = (ProcessInToleranceFraction + 1.0) / 2.0;
    if (q == 1.0) {
        TestProcessLimits = 0.0;
    } else if (m.PctInTolerance == m.ConfidenceLevel && !TestProcessUncertaintyIsTotal &&
               m.BiasDataMode) {
        TestProcessLimits = m.ErrorLimits;
    } else {
        double k = 0.0;
        if (m.BiasDataMode && !isInfiniteStoredDegreesOfFreedom(m.SampleSize))
            StudentsTQuantile(ProcessInToleranceFraction, m.SampleSize - 1.0, k);
        else
            k = InvNorm(q);
        TestProcessLimits = TestProcessStdUncertainty * k;
    }
    TestProcessLimitsFormat = DecimalFormat(std::max<int>(DecimalPlacesOf(m.UpperLimitFormat), 3));
    ErrorPlotUpperLimit = 4.0 * TestProcessStdUncertainty;
    ErrorPlotLowerLimit = -4.0 * TestProcessStdUncertainty;
}

bool gBiasRunning = false;

}  // namespace

void ComputeParameterBias() {
    // A message box of a check or of the solver runs an event loop; a click
    // queued there must not start a second computation over the first.
    if (gBiasRunning)
        return;
    gBiasRunning = true;
    struct Guard {
        ~Guard() { gBiasRunning = false; }
    } guard;

    ErrorFlag = false;
    const bool subject = isSubject();
    if (ToleranceRecomputeNeeded) {
        CheckParameterDataEntered();
        if (ErrorFlag)
            return;
        if (subject) {
            if (!SUParameter.BiasDataMode)
                CheckSuLimits();
            else
                CheckSUPctInTolerance();
        } else if (CurrentParameterKind == QLatin1String("MTE")) {
            if (!MTEParameter.BiasDataMode)
                CheckMteLimits();
            else
                CheckMTEPctInTolerance();
        }
        if (ErrorFlag)
            return;
    }
    ToleranceRecomputeNeeded = false;
    if (CurrentParameterKind == QLatin1String("MTE") && MTEBiasOutdated)
        ComputeMTEBias();
    else if (subject && SUBiasOutdated)
        ComputeSUBias();
}

void CheckParameterDataEntered() {
    ErrorFlag = false;
    bool missing = false;
    if (CurrentParameterKind == QLatin1String("MTE")) {
        const ParameterRecord& m = MTEParameter;
        missing = m.PctInTolerance == 0.0 && m.NominalValue == 0.0 &&
                  (MTEEnteredLimitOffset == 0.0 || (m.UpperLimit == 0.0 && m.LowerLimit == 0.0));
    } else if (isSubject()) {
        const ParameterRecord& s = SUParameter;
        missing = s.NominalValue == 0.0 && s.UpperLimit == 0.0 && s.LowerLimit == 0.0 &&
                  s.PctInTolerance == 0.0;
    }
    if (!missing)
        return;
    ErrorFlag = true;
    ui().setHourglass(false);
}

void CheckMteLimits() {
    const ParameterRecord& m = MTEParameter;
    const double U = m.UpperLimit, L = m.LowerLimit, N = m.NominalValue, P = m.PhysicalLimit;
    const double p = m.PctInTolerance;
    const bool TS = m.TwoSided, SSU = m.SingleSidedUpper, SSL = m.SingleSidedLower;
    const bool specData = !m.BiasDataMode;

    if (P == L && L == N && SSL)
        return failMte(kLowerLimit,
                       QStringLiteral("The lower limit = physical limit = nominal value."),
                       kMteLowerTitle);
    if (P == U && U == N && SSU)
        return failMte(kUpperLimit,
                       QStringLiteral("The upper limit = physical limit = nominal value."),
                       kMteUpperTitle);
    if (U < N && !SSL && specData)
        return failMte(kUpperLimit,
                       QStringLiteral("Must be greater than or equal to the nominal value."),
                       kMteUpperTitle);
    if (L > N && !SSU)
        return failMte(kLowerLimit,
                       QStringLiteral("Must be less than or equal to the nominal value."),
                       kMteLowerTitle);
    if (U == N && L == N && specData && TS)
        return failMte(QString(), QString(), QString());
    if (p == 0.0 && !ToleranceWorksheetChanged)
        return failMte(kPctInTol, kGreaterThanZero, kMtePctTitle, !SuppressDataMessages);
    if (p < 0.0)
        return failMte(kPctInTol, kGreaterThanZero, kMtePctTitle);
    if (p > 100.0)
        return failMte(kPctInTol, QStringLiteral("Must be less than 100%."), kMtePctTitle);
    if (SSL)
        return;
    if (P < N && P >= L && TemplateParameter.SingleSidedLower && m.PhysicalLimitEntered)
        return failMte(kPhysicalLimit,
                       QStringLiteral("If the Physical Limit is less than the nominal value,\n"
                                      "it must also be less than the lower tolerance limit."),
                       QStringLiteral("Physical Limit Violation"));
    if (N == U && SSU)
        return failMte(kUpperLimit,
                       QStringLiteral("Must be greater than the nominal value for\n"
                                      "single-sided upper limit cases."),
                       kMteUpperTitle);
}

void CheckMTEPctInTolerance() {
    if (MTEParameter.PctInTolerance != 0.0)
        return;
    LastToleranceInput = kPctInTol;
    ErrorFlag = true;
    if (!SuppressDataMessages && !PlotDataChanged) {
        MsgBox(kGreaterThanZero + QLatin1Char('\n') + kTryAgainText, MsgButtons::OK,
               MsgIcon::Critical, kMtePctTitle);
    }
}

void CheckSuLimits() {
    const ParameterRecord& s = SUParameter;
    const double U = s.UpperLimit, L = s.LowerLimit, N = s.NominalValue, P = s.PhysicalLimit;
    const double p = s.PctInTolerance;
    const bool TS = s.TwoSided, SSU = s.SingleSidedUpper, SSL = s.SingleSidedLower;
    const bool specData = !s.BiasDataMode;
    const QString& shape = TemplateParameter.Distribution;
    const bool boundedAtHundred =
        shape == kQuadratic || shape == kCosine || shape == kUniform || shape == kTriangular;

    const auto table = [&] {
        if (U < N && !SSL)
            return failSu(kUpperLimit);
        if (P == L && L == N && p > 0.0 && SSL)
            return failSu(kLowerLimit);
        if (P == U && U == N && p > 0.0 && SSU)
            return failSu(kUpperLimit);
        if (L > N && !SSU)
            return failSu(kLowerLimit);
        if (p == 100.0 && !TS) {
            if (!boundedAtHundred)
                failSu(kPctInTol);
            return;
        }
        if (U == N && L == N && p > 0.0 && specData && TS) {
            ErrorFlag = true;
            return;
        }
        if (TS && (U != N || L != N) && p == 0.0 && specData)
            return failSu(kPctInTol);
        if (SSU && U != N && p == 0.0 && specData)
            return failSu(kPctInTol);
        if (SSL && L != N && p == 0.0 && specData)
            return failSu(kPctInTol);
        if (p < 0.0 || p > 100.0)
            return failSu(kPctInTol);
        if (N == L && p > 0.0 && SSL)
            return failSu(kLowerLimit);
    };
    table();
    if (N == U && p > 0.0 && SSU)
        failSu(kUpperLimit);
}

void CheckSUPctInTolerance() {
    if (SUParameter.PctInTolerance == 0.0)
        failSu(kPctInTol);
}

void ComputeSUBias() {
    ParameterRecord& s = SUParameter;
    TemplateParameter.LimitDistribution =
        s.LimitDistribution.isEmpty() ? kNormal : s.LimitDistribution;
    const double p = s.PctInTolerance / 100.0;
    if (p == 0.0) {
        if (!AnalysisLoading)
            ErrorFlag = true;
        return;
    }
    if (s.BiasDataMode)
        limitsFromErrorLimits(s);

    BiasSolverArguments a = solverArguments(s, p);
    const double centreIn = a.centre;
    const auto storeOffset = [&] {
        TemplateParameter.BiasOffset = (a.centre - s.NominalValue) * ParameterBiasSign[0];
    };

    const double t = s.BiasDataMode ? sampleCoverageFactor(s, p) : 0.0;
    if (t != 0.0) {
        a.distribution = (s.SampleSize > 1.0 && p < 1.0)        ? kStudentsT
                         : isSuDataDistribution(s.Distribution) ? s.Distribution
                                                                : kUniform;
        a.standardUncertainty = s.ErrorLimits / t;
        a.results.DistributionComputed = true;
    } else {
        BiasUncertaintyFromLimits(a);
        if (ErrorFlag)
            return;
        if (s.BiasDataMode ? a.centre != centreIn : std::abs(a.centre - centreIn) > 1e-14)
            storeOffset();
    }
    s.PhysicalLimit = a.physicalLimit;
    s.Distribution = a.distribution;
    SUBiasStdUncertainty = a.standardUncertainty;
    SUBiasPlotData = a.results;
    SUPlotOutdated = a.results.DistributionComputed;
}

void ComputeMTEBias() {
    ParameterRecord& m = MTEParameter;
    if (!m.LimitDistribution.isEmpty())
        TemplateParameter.LimitDistribution = m.LimitDistribution;
    else
        m.LimitDistribution = kNormal;

    if (m.UpperToleranceOffset == 0.0 && m.LowerToleranceOffset == 0.0 &&
        ErrorSourceDefined[kStressResponseRow] && !m.BiasDataMode) {
        m.Distribution = kNormal;
        MTEBiasStdUncertainty = 0.0;
        MTEBiasPlotData = BiasSolverResults{};
        MTEPlotOutdated = false;
        testProcessFigures();
        return;
    }

    const double p = m.PctInTolerance / 100.0;
    if (m.BiasDataMode)
        limitsFromErrorLimits(m);

    const bool onTemplate = CurrentScreen == Screen::MTEParameterTemplate;
    const double point = onTemplate ? MTETestPoint : TemplateParameter.NominalValue;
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

    const double t = m.BiasDataMode ? sampleCoverageFactor(m, p) : 0.0;
    if (t != 0.0) {
        a.distribution = choice;
        a.standardUncertainty = m.ErrorLimits / t;
        a.results.DistributionComputed = true;
        a.physicalLimit = m.PhysicalLimit;
    } else {
        if (m.BiasDataMode) {
            if (TestProcessUncertainty != 0.0)
                a.distribution = choice;
        } else {
            TemplateParameter.LimitDistribution = m.Distribution;
        }
        BiasUncertaintyFromLimits(a);
        if (ErrorFlag)
            return;
        a.physicalLimit -= shift;
        // The measuring parameter's own offset: the centre's move from the
        // point it was evaluated at, in the measuring parameter's sign.
        if (m.BiasDataMode && std::abs(a.centre - point) > 1e-14)
            TemplateParameter.BiasOffset = (a.centre - point) * ParameterBiasSign[1];
    }
    if (a.distribution == kExponential && a.results.ExponentialRate != 0.0)
        a.standardUncertainty = 1.0 / std::abs(a.results.ExponentialRate);
    m.PhysicalLimit = a.physicalLimit;
    m.Distribution = a.distribution;
    MTEBiasStdUncertainty = a.standardUncertainty;
    MTEBiasPlotData = a.results;
    MTEPlotOutdated = a.results.DistributionComputed;
    testProcessFigures();
}

void CheckToleranceDefined(double& pctInTolerance, double& nominal, double& lowerLimit,
                           double& upperLimit, bool& twoSided, bool& singleSidedUpper,
                           bool& singleSidedLower) {
    ErrorFlag = false;
    if (pctInTolerance == 0.0)
        ErrorFlag = true;
    if (twoSided) {
        if (upperLimit == lowerLimit)
            ErrorFlag = true;
    } else if (singleSidedUpper) {
        if (nominal == upperLimit)
            ErrorFlag = true;
    } else if (singleSidedLower) {
        if (nominal == lowerLimit)
            ErrorFlag = true;
    } else {
        ErrorFlag = true;
    }
}

bool ReliabilityDataIncomplete(const QString& kind) {
    const ParameterRecord* p = nullptr;
    if (kind == QLatin1String("SU"))
        p = &SUParameter;
    else if (kind == QLatin1String("MTE"))
        p = &MTEParameter;
    if (!p)
        return false;
    return p->CalInterval == 0.0 || p->IntervalUnits.isEmpty() || p->ReliabilityModel.isEmpty() ||
           p->ReliabilityA + p->ReliabilityB + p->ReliabilityC == 0.0 || p->BOP == 0.0 ||
           p->EOP == 0.0;
}
