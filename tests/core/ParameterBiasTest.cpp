#include "core/ParameterBias.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "HighPrecision.h"
#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class ParameterBiasTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ScreenUpdating = true;
        CurrentScreen = Screen::MainScreen;
        InToleranceSource = QStringLiteral("MTE");
        TestProcessUncertaintyIsTotal = false;
    }
    // A two-sided parameter N - L .. N + L held with p percent.
    static void define(ParameterRecord& r, double N, double L, double pct) {
        r.NominalValue = N;
        r.UpperToleranceOffset = L;
        r.LowerToleranceOffset = -L;
        r.UpperLimit = N + L;
        r.LowerLimit = N - L;
        r.TwoSided = true;
        r.SingleSidedUpper = r.SingleSidedLower = false;
        r.PctInTolerance = pct;
        r.Distribution = QStringLiteral("Normal");
    }
    // Bias-uncertainty data: +-limits at pct with a sample of n.
    static void biasData(ParameterRecord& r, double N, double limits, double pct, double n) {
        define(r, N, limits, pct);
        r.BiasDataMode = true;
        r.ErrorLimits = limits;
        r.ConfidenceLevel = pct;
        r.SampleSize = n;
    }
    void subject() {
        CurrentParameterKind = QStringLiteral("SU");
        TemplateParameter = SUParameter;
        SUBiasOutdated = ToleranceRecomputeNeeded = true;
    }
    void measuring() {
        CurrentParameterKind = QStringLiteral("MTE");
        TemplateParameter = MTEParameter;
        MTEBiasOutdated = ToleranceRecomputeNeeded = true;
    }
};

TEST_F(ParameterBiasTest, BiasDataWithAFiniteSampleUseStudentsT) {
    biasData(SUParameter, 10.0, 0.5, 95.0, 10.0);
    subject();
    ComputeParameterBias(gAnalysis, gSession);
    ASSERT_FALSE(ErrorFlag);
    EXPECT_NEAR(SUBiasStdUncertainty, 0.5 / ref::tQuantile(9.0, 0.975), 1e-10);
    EXPECT_EQ(SUParameter.Distribution, QStringLiteral("Student's t"));
    EXPECT_TRUE(SUPlotOutdated);
    EXPECT_FALSE(ToleranceRecomputeNeeded);
    // The limits are rebuilt about the nominal value.
    EXPECT_EQ(SUParameter.UpperLimit, 10.5);
    EXPECT_EQ(SUParameter.LowerToleranceOffset, -0.5);

    // 5000 and more, or no sample, take the solver: the normal factor.
    for (double n : {5000.0, 1.0}) {
        biasData(SUParameter, 10.0, 0.5, 95.0, n);
        subject();
        ComputeParameterBias(gAnalysis, gSession);
        ASSERT_FALSE(ErrorFlag) << n;
        EXPECT_NEAR(SUBiasStdUncertainty, 0.5 / ref::normalQuantile(0.975), 1e-9) << n;
        EXPECT_EQ(SUParameter.Distribution, QStringLiteral("Normal"));
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterBiasTest, SpecificationDataGoThroughTheSolver) {
    define(MTEParameter, 5.0, 1.0, 95.45);
    measuring();
    ComputeParameterBias(gAnalysis, gSession);
    ASSERT_FALSE(ErrorFlag);
    EXPECT_NEAR(MTEBiasStdUncertainty, 1.0 / ref::normalQuantile((1.0 + 0.9545) / 2.0), 1e-9);
    EXPECT_EQ(MTEParameter.Distribution, QStringLiteral("Normal"));

    // Not outdated: nothing is recomputed.
    MTEBiasStdUncertainty = 7.0;
    MTEBiasOutdated = false;
    ComputeParameterBias(gAnalysis, gSession);
    EXPECT_EQ(MTEBiasStdUncertainty, 7.0);

    // A zero in-tolerance probability of the subject parameter fails, except
    // while an analysis file is read.
    define(SUParameter, 10.0, 1.0, 0.0);
    TemplateParameter = SUParameter;
    ErrorFlag = false;
    ComputeSUBias(gAnalysis, gSession);
    EXPECT_TRUE(ErrorFlag);
    ErrorFlag = false;
    AnalysisLoading = true;
    ComputeSUBias(gAnalysis, gSession);
    EXPECT_FALSE(ErrorFlag);
}

TEST_F(ParameterBiasTest, MeasuringParameterChecksSpeakOnlyOnItsOwnScreens) {
    struct Case {
        double U, L, N, pct;
        bool upper, lower;
        const char* blamed;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {9.0, 8.0, 10.0, 95.0, false, false, "UpperLimit",
         "Must be greater than or equal to the nominal value.\nTry again.",
         "Measuring Parameter Upper Limit"},
        {12.0, 11.0, 10.0, 95.0, false, false, "LowerLimit",
         "Must be less than or equal to the nominal value.\nTry again.",
         "Measuring Parameter Lower Limit"},
        {11.0, 9.0, 10.0, 0.0, false, false, "PctInTol", "Must be greater than zero.\nTry again.",
         "Measuring Parameter % In-Tolerance"},
        {11.0, 9.0, 10.0, 101.0, false, false, "PctInTol", "Must be less than 100%.\nTry again.",
         "Measuring Parameter % In-Tolerance"},
        {10.0, 0.0, 10.0, 95.0, true, false, "UpperLimit",
         "Must be greater than the nominal value for\nsingle-sided upper limit cases.\nTry again.",
         "Measuring Parameter Upper Limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const QString& screen : {Screen::MainScreen, Screen::MTEParameterTemplate}) {
            resetProcessState();
            ui_->prompts.clear();
            ParameterRecord& m = MTEParameter;
            m.UpperLimit = c.U;
            m.LowerLimit = c.L;
            m.NominalValue = c.N;
            m.PhysicalLimit = -100.0;
            m.PctInTolerance = c.pct;
            m.SingleSidedUpper = c.upper;
            m.SingleSidedLower = c.lower;
            m.TwoSided = !c.upper && !c.lower;
            CurrentScreen = screen;
            CheckMteLimits(gAnalysis, gSession);
            EXPECT_TRUE(ErrorFlag);
            EXPECT_EQ(LastToleranceInput, QString::fromUtf8(c.blamed));
            if (screen == Screen::MainScreen) {
                EXPECT_TRUE(ui_->prompts.empty());
            } else {
                ASSERT_EQ(ui_->prompts.size(), 1u);
                EXPECT_EQ(ui_->prompts[0].text, QString::fromUtf8(c.text));
                EXPECT_EQ(ui_->prompts[0].title, QString::fromUtf8(c.title));
                EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
            }
        }
    }
    // Sound limits pass and leave ErrorFlag alone.
    resetProcessState();
    define(MTEParameter, 10.0, 1.0, 95.0);
    CheckMteLimits(gAnalysis, gSession);
    EXPECT_FALSE(ErrorFlag);
}

TEST_F(ParameterBiasTest, SubjectParameterChecksAreSilent) {
    struct Case {
        double U, L, N, P, pct;
        int side;            // 0 two-sided, 1 upper, 2 lower
        const char* blamed;  // nullptr: passes
    };
    const Case cases[] = {
        {9.0, 8.0, 10.0, 0.0, 95.0, 0, "UpperLimit"},
        {11.0, 10.0, 10.0, 10.0, 95.0, 2, "LowerLimit"},
        {12.0, 11.0, 10.0, 0.0, 95.0, 0, "LowerLimit"},
        {11.0, 9.0, 10.0, 0.0, 0.0, 0, "PctInTol"},
        {11.0, 0.0, 10.0, 0.0, 100.0, 1, "PctInTol"},  // normal at 100 %, single-sided
        {11.0, 9.0, 10.0, 0.0, 120.0, 0, "PctInTol"},
        {10.0, 0.0, 10.0, -5.0, 95.0, 1, "UpperLimit"},  // the last test
        {11.0, 9.0, 10.0, 0.0, 95.0, 0, nullptr},
    };
    for (const Case& c : cases) {
        resetProcessState();
        ParameterRecord& s = SUParameter;
        s.UpperLimit = c.U;
        s.LowerLimit = c.L;
        s.NominalValue = c.N;
        s.PhysicalLimit = c.P;
        s.PctInTolerance = c.pct;
        s.TwoSided = c.side == 0;
        s.SingleSidedUpper = c.side == 1;
        s.SingleSidedLower = c.side == 2;
        TemplateParameter.Distribution = QStringLiteral("Normal");
        CheckSuLimits(gAnalysis, gSession);
        EXPECT_EQ(ErrorFlag, c.blamed != nullptr) << c.U << " " << c.pct;
        if (c.blamed) {
            EXPECT_EQ(LastToleranceInput, QString::fromUtf8(c.blamed));
        }
    }
    // 100 % single-sided passes for a bounded distribution.
    TemplateParameter.Distribution = QStringLiteral("Uniform");
    SUParameter.PctInTolerance = 100.0;
    SUParameter.SingleSidedUpper = true;
    SUParameter.UpperLimit = 11.0;
    SUParameter.NominalValue = 10.0;
    ErrorFlag = false;
    CheckSuLimits(gAnalysis, gSession);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterBiasTest, DataNotEnteredFailsWithoutAMessage) {
    CurrentParameterKind = QStringLiteral("SU");
    CheckParameterDataEntered(gAnalysis, gSession);
    EXPECT_TRUE(ErrorFlag);
    SUParameter.NominalValue = 1.0;
    CheckParameterDataEntered(gAnalysis, gSession);
    EXPECT_FALSE(ErrorFlag);

    CurrentParameterKind = QStringLiteral("MTE");
    MTEParameter.UpperLimit = 1.0;
    CheckParameterDataEntered(gAnalysis, gSession);
    EXPECT_TRUE(ErrorFlag);  // no offset entered from the main table
    MTEEnteredLimitOffset = 0.5;
    CheckParameterDataEntered(gAnalysis, gSession);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterBiasTest, StressResponseRowLeavesTheMeasuringBiasAtZero) {
    MTEParameter.NominalValue = 5.0;
    MTEParameter.PctInTolerance = 95.0;
    ErrorSourceDefined[10] = true;
    IncludeInTotal[0] = true;
    SUBiasStdUncertainty = 0.3;
    TestProcessUncertainty = 0.4;
    MTEBiasStdUncertainty = 1.0;
    ComputeMTEBias(gAnalysis, gSession);
    EXPECT_EQ(MTEBiasStdUncertainty, 0.0);
    EXPECT_EQ(MTEParameter.Distribution, QStringLiteral("Normal"));
    EXPECT_FALSE(MTEPlotOutdated);
    // The test-process figures are still computed.
    EXPECT_NEAR(TestProcessStdUncertainty, 0.5, 1e-12);
    EXPECT_NEAR(TestProcessLimits, 0.5 * ref::normalQuantile(0.975), 1e-9);
    EXPECT_EQ(ErrorPlotUpperLimit, 2.0);
    EXPECT_EQ(ErrorPlotLowerLimit, -2.0);
    EXPECT_EQ(TestProcessLimitsFormat, QStringLiteral("#,##0.000"));

    // An in-tolerance fraction of 1 has no limits.
    MTEParameter.PctInTolerance = 100.0;
    ComputeMTEBias(gAnalysis, gSession);
    EXPECT_EQ(TestProcessLimits, 0.0);
}

TEST_F(ParameterBiasTest, TestProcessLimitsOfBiasData) {
    biasData(MTEParameter, 5.0, 0.2, 95.0, 6.0);
    measuring();
    TestProcessUncertainty = 0.0;
    IncludeInTotal[1] = true;
    ComputeParameterBias(gAnalysis, gSession);
    ASSERT_FALSE(ErrorFlag);
    const double u = 0.2 / ref::tQuantile(5.0, 0.975);
    EXPECT_NEAR(MTEBiasStdUncertainty, u, 1e-10);
    // The % in-tolerance equals the data's confidence: the limits are the data's.
    EXPECT_EQ(TestProcessLimits, 0.2);

    MTEParameter.ConfidenceLevel = 90.0;
    MTEBiasOutdated = true;
    ComputeParameterBias(gAnalysis, gSession);
    EXPECT_NEAR(TestProcessLimits, u * ref::tQuantile(5.0, 0.975), 1e-10);
}

TEST_F(ParameterBiasTest, MeasuringBiasOffsetIsTheMeasuringParametersOwn) {
    // The subject parameter's nominal and sign have no part in it.
    SUParameter.NominalValue = 100.0;
    ParameterBiasSign = {1, -1};
    biasData(MTEParameter, 5.0, 0.4, 95.0, 0.0);
    MTEParameter.BiasOffset = 0.1;
    ParameterIncludeBias[1] = true;
    measuring();
    ComputeParameterBias(gAnalysis, gSession);
    ASSERT_FALSE(ErrorFlag);
    EXPECT_NEAR(TemplateParameter.BiasOffset, 0.1, 1e-12);
}

TEST_F(ParameterBiasTest, PhysicalLimitAwayFromTheTemplateIsMovedAndBack) {
    // Single-sided upper with a physical limit: the solver keeps it.
    ParameterRecord& m = MTEParameter;
    m.NominalValue = 5.0;
    m.UpperToleranceOffset = 1.0;
    m.UpperLimit = 6.0;
    m.SingleSidedUpper = true;
    m.PctInTolerance = 95.0;
    m.PhysicalLimit = 4.0;
    m.PhysicalLimitEntered = true;
    m.Distribution = QStringLiteral("Normal");
    CurrentParameterKind = QStringLiteral("MTE");
    TemplateParameter = m;
    TemplateParameter.NominalValue = 7.0;  // evaluated elsewhere than the nominal
    for (int i = 0; i < 3; ++i) {
        ErrorFlag = false;
        ComputeMTEBias(gAnalysis, gSession);
        ASSERT_FALSE(ErrorFlag);
        EXPECT_NEAR(m.PhysicalLimit, 4.0, 1e-12);
    }
}

TEST_F(ParameterBiasTest, TestProcessUncertaintyAsTheTotal) {
    ErrorSourceDefined[10] = true;
    MTEParameter.PctInTolerance = 90.0;
    TestProcessUncertaintyIsTotal = true;
    TestProcessUncertainty = 0.25;
    EnteredDegreesOfFreedom = 12.5f;
    TotalDegreesOfFreedom = 40.0;
    ComputeMTEBias(gAnalysis, gSession);
    EXPECT_EQ(TestProcessStdUncertainty, 0.25);
    EXPECT_EQ(PlotDegreesOfFreedom, 12.5f);
    EXPECT_NEAR(TestProcessLimits, 0.25 * ref::normalQuantile(0.95), 1e-9);
    // The in-tolerance source may be the subject parameter or another value.
    InToleranceSource = QStringLiteral("Other");
    OtherInTolerance = 80.0;
    ComputeMTEBias(gAnalysis, gSession);
    EXPECT_EQ(ProcessInToleranceFraction, 0.8);
    EXPECT_NEAR(TestProcessLimits, 0.25 * ref::normalQuantile(0.9), 1e-9);
}

TEST_F(ParameterBiasTest, PercentInToleranceOfBiasData) {
    CheckMTEPctInTolerance(gAnalysis, gSession);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(LastToleranceInput, QStringLiteral("PctInTol"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Must be greater than zero.\nTry again."));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Measuring Parameter % In-Tolerance"));
    // Quiet while the plot data are recomputed or data messages are suppressed.
    PlotDataChanged = true;
    CheckMTEPctInTolerance(gAnalysis, gSession);
    PlotDataChanged = false;
    SuppressDataMessages = true;
    CheckMTEPctInTolerance(gAnalysis, gSession);
    EXPECT_EQ(ui_->prompts.size(), 1u);

    ErrorFlag = false;
    CheckSUPctInTolerance(gAnalysis, gSession);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(ParameterBiasTest, NoSecondComputationStartsInsideTheFirst) {
    // The message box asks for the computation again while it is up.
    ui_->duringMessage = [] { ComputeParameterBias(gAnalysis, gSession); };
    define(MTEParameter, 10.0, 1.0, 101.0);  // fails its check with a message
    measuring();
    CurrentScreen = Screen::MTEParameterTemplate;
    ComputeParameterBias(gAnalysis, gSession);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ErrorFlag);
    ui_->duringMessage = nullptr;
}

TEST_F(ParameterBiasTest, ToleranceAndReliabilityCompleteness) {
    double p = 95.0, N = 10.0, L = 9.0, U = 11.0;
    bool ts = true, ssu = false, ssl = false;
    CheckToleranceDefined(gSession, p, N, L, U, ts, ssu, ssl);
    EXPECT_FALSE(ErrorFlag);
    U = L;
    CheckToleranceDefined(gSession, p, N, L, U, ts, ssu, ssl);
    EXPECT_TRUE(ErrorFlag);
    ts = false;
    U = 11.0;
    CheckToleranceDefined(gSession, p, N, L, U, ts, ssu, ssl);
    EXPECT_TRUE(ErrorFlag);  // no sidedness at all

    EXPECT_TRUE(ReliabilityDataIncomplete(gAnalysis, QStringLiteral("SU")));
    EXPECT_FALSE(ReliabilityDataIncomplete(gAnalysis, QStringLiteral("Other")));
    ParameterRecord& s = SUParameter;
    s.CalInterval = 12.0;
    s.IntervalUnits = QStringLiteral("Months");
    s.ReliabilityModel = QStringLiteral("Exponential");
    s.ReliabilityB = 0.01;
    s.BOP = 0.99;
    s.EOP = 0.9;
    EXPECT_FALSE(ReliabilityDataIncomplete(gAnalysis, QStringLiteral("SU")));
    s.EOP = 0.0;
    EXPECT_TRUE(ReliabilityDataIncomplete(gAnalysis, QStringLiteral("SU")));
}

}  // namespace
