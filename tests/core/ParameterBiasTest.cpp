/*
 * Derives the bias standard uncertainty of the subject and measuring parameters from their limits
 * and checks it against reference quantiles, together with the entry checks that come first. A
 * typical test fills a record with define or biasData, then calls subject or measuring, which
 * copies it into session.TemplateParameter and marks that side outdated, and then runs the
 * computation. That order matters, because a record changed afterwards no longer matches the copy.
 * Results land in the session, the record and the main table, while messages come back as refusals
 * in the outcome.
 */
#include "core/ParameterBias.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "HighPrecision.h"
#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

// Analysis and session are shared by all steps of a test, so a later step starts from whatever the
// earlier ones left. Tests that need a clean start assign fresh objects.
class ParameterBiasTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Reads settings when it is constructed, so it has to follow it in the declaration order.
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        session.ScreenUpdating = true;
        session.CurrentScreen = Screen::MainScreen;
        // Names the parameter whose % in-tolerance sets the test-process limits; one test below
        // switches it to another source.
        session.InToleranceSource = QStringLiteral("MTE");
        // The test-process uncertainty then counts as one part, to be combined with the biases
        // that are included.
        analysis.mainTable.TestProcessUncertaintyIsTotal = false;
    }
    // A two-sided parameter N - L .. N + L held with p percent.
    static void define(ParameterRecord& r, double N, double L, double pct) {
        r.NominalValue = N;
        r.UpperToleranceOffset = L;
        // The lower offset is stored with its sign, so the lower limit is always the nominal value
        // plus this offset.
        r.LowerToleranceOffset = -L;
        r.UpperLimit = N + L;
        r.LowerLimit = N - L;
        r.TwoSided = true;
        // The three sidedness flags are separate fields, so the other two are cleared to keep them
        // consistent.
        r.SingleSidedUpper = r.SingleSidedLower = false;
        r.PctInTolerance = pct;
        r.Distribution = QStringLiteral("Normal");
    }
    // Bias-uncertainty data: +-limits at pct with a sample of n.
    static void biasData(ParameterRecord& r, double N, double limits, double pct, double n) {
        // The same percentage serves as % in-tolerance and as confidence level; a test that needs
        // them apart changes one afterwards. A sample of n leaves n - 1 degrees of freedom.
        define(r, N, limits, pct);
        r.BiasDataMode = true;
        r.ErrorLimits = limits;
        r.ConfidenceLevel = pct;
        r.SampleSize = n;
    }
    void subject() {
        side_ = ParameterSide::Subject;
        session.TemplateParameter = analysis.records.SUParameter;
        // Without the outdated mark the computation returns early and leaves the old uncertainty
        // in place.
        session.BiasOutdated[ParameterSide::Subject] = session.ToleranceRecomputeNeeded = true;
    }
    // The counterpart for the measuring parameter. The template holds one parameter at a time, so
    // the last of the two calls decides which.
    void measuring() {
        side_ = ParameterSide::Measuring;
        session.TemplateParameter = analysis.records.MTEParameter;
        session.BiasOutdated[ParameterSide::Measuring] = session.ToleranceRecomputeNeeded = true;
    }
    // The side the test set up.
    ParameterSide side() const { return side_; }
    ParameterSide side_ = ParameterSide::Subject;
};

TEST_F(ParameterBiasTest, BiasDataWithAFiniteSampleUseStudentsT) {
    // Ten values leave 9 degrees of freedom: 0.5 / 2.262 = 0.221.
    biasData(analysis.records.SUParameter, 10.0, 0.5, 95.0, 10.0);
    subject();
    ASSERT_FALSE(ComputeParameterBias(analysis, session, side()).failed);
    EXPECT_NEAR(session.BiasStdUncertainty[ParameterSide::Subject],
                0.5 / ref::tQuantile(9.0, 0.975), 1e-10);
    EXPECT_EQ(analysis.records.SUParameter.Distribution, QStringLiteral("Student's t"));
    // A successful run marks the plot as outdated and takes down its own request for
    // recomputation.
    EXPECT_TRUE(session.PlotOutdated[ParameterSide::Subject]);
    EXPECT_FALSE(session.ToleranceRecomputeNeeded);
    // The limits are rebuilt about the nominal value.
    EXPECT_EQ(analysis.records.SUParameter.UpperLimit, 10.5);
    EXPECT_EQ(analysis.records.SUParameter.LowerToleranceOffset, -0.5);

    // 5000 and more, or no sample, take the solver: the normal factor.
    for (double n : {5000.0, 1.0}) {
        // Set up again in each pass, because the first run wrote Student's t into the record's
        // distribution. The sizes stand for a sample too large to matter and one too small to have
        // degrees of freedom.
        biasData(analysis.records.SUParameter, 10.0, 0.5, 95.0, n);
        subject();
        ASSERT_FALSE(ComputeParameterBias(analysis, session, side()).failed) << n;
        EXPECT_NEAR(session.BiasStdUncertainty[ParameterSide::Subject],
                    0.5 / ref::normalQuantile(0.975), 1e-9)
            << n;
        EXPECT_EQ(analysis.records.SUParameter.Distribution, QStringLiteral("Normal"));
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterBiasTest, SpecificationDataGoThroughTheSolver) {
    // 95.45 % corresponds to a factor of very nearly 2, so the uncertainty comes out close to 0.5.
    define(analysis.records.MTEParameter, 5.0, 1.0, 95.45);
    measuring();
    ASSERT_FALSE(ComputeParameterBias(analysis, session, side()).failed);
    EXPECT_NEAR(session.BiasStdUncertainty[ParameterSide::Measuring],
                1.0 / ref::normalQuantile((1.0 + 0.9545) / 2.0), 1e-9);
    EXPECT_EQ(analysis.records.MTEParameter.Distribution, QStringLiteral("Normal"));

    // Not outdated: nothing is recomputed.
    session.BiasStdUncertainty[ParameterSide::Measuring] = 7.0;
    // The 7.0 set just above is no value the solver would give for these limits, so finding it
    // unchanged proves that the run was skipped.
    session.BiasOutdated[ParameterSide::Measuring] = false;
    (void)ComputeParameterBias(analysis, session, side());
    EXPECT_EQ(session.BiasStdUncertainty[ParameterSide::Measuring], 7.0);

    // A zero in-tolerance probability of the subject parameter fails, except
    // while an analysis file is read.
    define(analysis.records.SUParameter, 10.0, 1.0, 0.0);
    // Copied by hand instead of through subject, since ComputeSUBias is called directly here.
    session.TemplateParameter = analysis.records.SUParameter;
    EXPECT_TRUE(ComputeSUBias(analysis, session).failed);
    session.AnalysisLoading = true;
    // The same zero percentage is accepted now, so a half-filled record can be read from a file
    // without failing.
    EXPECT_FALSE(ComputeSUBias(analysis, session).failed);
}

// The parts form computes into the session values it is handed, and no other.
TEST_F(ParameterBiasTest, ThePartsFormWritesIntoThePartsItIsHanded) {
    define(analysis.records.SUParameter, 10.0, 1.0, 95.45);
    subject();
    // Copied after subject has raised the flags, so both sessions start out equally outdated and
    // any difference afterwards comes from the call.
    Session other = session;
    ASSERT_FALSE(ComputeParameterBias(parameterBiasPartsOf(analysis, other, side())).failed);
    EXPECT_NEAR(other.BiasStdUncertainty[ParameterSide::Subject],
                1.0 / ref::normalQuantile((1.0 + 0.9545) / 2.0), 1e-9);
    EXPECT_TRUE(other.PlotOutdated[ParameterSide::Subject]);
    EXPECT_FALSE(other.ToleranceRecomputeNeeded);
    // The session that was not handed over keeps its zero uncertainty and its pending request.
    EXPECT_EQ(session.BiasStdUncertainty[ParameterSide::Subject], 0.0);
    EXPECT_FALSE(session.PlotOutdated[ParameterSide::Subject]);
    EXPECT_TRUE(session.ToleranceRecomputeNeeded);
}

TEST_F(ParameterBiasTest, MeasuringParameterChecksSpeakOnlyOnItsOwnScreens) {
    struct Case {
        double U, L, N, pct;
        bool upper, lower;
        const char* blamed;
        const char* text;
        const char* title;
    };
    // Each row breaks one rule. An upper limit of 9 lies below the nominal 10, a lower limit of 11
    // lies above it, and the percentages 0 and 101 fall outside the range. The last row has its
    // upper limit equal to the nominal value, which two-sided limits may have but single-sided
    // ones may not.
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
            // Fresh objects in each pass; otherwise the entry blamed in the pass before could
            // satisfy the check on LastToleranceInput.
            analysis = Analysis{};
            session = Session{};
            settings = Settings{};
            ui_->prompts.clear();
            ParameterRecord& m = analysis.records.MTEParameter;
            m.UpperLimit = c.U;
            m.LowerLimit = c.L;
            m.NominalValue = c.N;
            // Far below the limits, so that the physical limit plays no part in these cases.
            m.PhysicalLimit = -100.0;
            m.PctInTolerance = c.pct;
            m.SingleSidedUpper = c.upper;
            m.SingleSidedLower = c.lower;
            m.TwoSided = !c.upper && !c.lower;
            session.CurrentScreen = screen;
            const BiasOutcome checked = CheckMteLimits(analysis, session);
            EXPECT_TRUE(checked.failed);
            // The blamed entry is recorded on both screens, even where no message is given.
            EXPECT_EQ(session.LastToleranceInput, QString::fromUtf8(c.blamed));
            // The screen decides about the message and not about the result: the check fails
            // either way.
            if (screen == Screen::MainScreen) {
                EXPECT_TRUE(checked.refusals.empty());
            } else {
                const Refusals told{
                    {QString::fromUtf8(c.title), QString::fromUtf8(c.text), MsgIcon::Critical}};
                EXPECT_EQ(checked.refusals, told);
            }
        }
    }
    // Sound limits pass without a message.
    analysis = Analysis{};
    session = Session{};
    settings = Settings{};
    define(analysis.records.MTEParameter, 10.0, 1.0, 95.0);
    const BiasOutcome sound = CheckMteLimits(analysis, session);
    EXPECT_FALSE(sound.failed);
    EXPECT_TRUE(sound.refusals.empty());
}

TEST_F(ParameterBiasTest, SubjectParameterChecksAreSilent) {
    struct Case {
        double U, L, N, P, pct;
        int side;            // 0 two-sided, 1 upper, 2 lower
        const char* blamed;  // nullptr: passes
    };
    // One broken rule per row, and a last row that passes. In the second row the lower limit
    // equals the nominal value in a single-sided lower case; in the fifth, a normal distribution
    // can never hold 100 % below a finite upper limit.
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
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        ParameterRecord& s = analysis.records.SUParameter;
        s.UpperLimit = c.U;
        s.LowerLimit = c.L;
        s.NominalValue = c.N;
        s.PhysicalLimit = c.P;
        s.PctInTolerance = c.pct;
        s.TwoSided = c.side == 0;
        s.SingleSidedUpper = c.side == 1;
        s.SingleSidedLower = c.side == 2;
        // This check takes the distribution from the template and not from the record, so it has
        // to be set here.
        session.TemplateParameter.Distribution = QStringLiteral("Normal");
        const BiasOutcome checked = CheckSuLimits(analysis, session);
        EXPECT_EQ(checked.failed, c.blamed != nullptr) << c.U << " " << c.pct;
        EXPECT_TRUE(checked.refusals.empty());
        if (c.blamed) {
            // Read only for failing cases, since the passing row names no entry.
            EXPECT_EQ(session.LastToleranceInput, QString::fromUtf8(c.blamed));
        }
    }
    // 100 % single-sided passes for a bounded distribution.
    session.TemplateParameter.Distribution = QStringLiteral("Uniform");
    analysis.records.SUParameter.PctInTolerance = 100.0;
    analysis.records.SUParameter.SingleSidedUpper = true;
    analysis.records.SUParameter.UpperLimit = 11.0;
    analysis.records.SUParameter.NominalValue = 10.0;
    EXPECT_FALSE(CheckSuLimits(analysis, session).failed);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterBiasTest, DataNotEnteredFailsWithoutAMessage) {
    side_ = ParameterSide::Subject;
    // A record with nothing filled in counts as not entered.
    EXPECT_TRUE(CheckParameterDataEntered(analysis, session, side()).failed);
    // One value other than zero is enough for the subject parameter.
    analysis.records.SUParameter.NominalValue = 1.0;
    EXPECT_FALSE(CheckParameterDataEntered(analysis, session, side()).failed);

    side_ = ParameterSide::Measuring;
    analysis.records.MTEParameter.UpperLimit = 1.0;
    EXPECT_TRUE(CheckParameterDataEntered(analysis, session, side())
                    .failed);  // no offset entered from the main table
    // The measuring parameter also needs the offset entered, which is kept in the session and not
    // in the record.
    session.MTEEnteredLimitOffset = 0.5;
    EXPECT_FALSE(CheckParameterDataEntered(analysis, session, side()).failed);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterBiasTest, StressResponseRowLeavesTheMeasuringBiasAtZero) {
    analysis.records.MTEParameter.NominalValue = 5.0;
    analysis.records.MTEParameter.PctInTolerance = 95.0;
    // Once this row is defined, the measuring parameter's bias is held at zero.
    analysis.mainTable.rows[10].ErrorSourceDefined = true;
    // Includes the subject parameter's bias in the total: sqrt(0.3^2 + 0.4^2) = 0.5.
    analysis.mainTable.rows[0].IncludeInTotal = true;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.3;
    analysis.mainTable.TestProcessUncertainty = 0.4;
    // Starts at 1.0, so the zero expected below has to be written by the call.
    session.BiasStdUncertainty[ParameterSide::Measuring] = 1.0;
    (void)ComputeMTEBias(analysis, session);
    EXPECT_EQ(session.BiasStdUncertainty[ParameterSide::Measuring], 0.0);
    EXPECT_EQ(analysis.records.MTEParameter.Distribution, QStringLiteral("Normal"));
    // No measuring bias was worked out, so its plot has nothing new to show.
    EXPECT_FALSE(session.PlotOutdated[ParameterSide::Measuring]);
    // The test-process figures are still computed.
    EXPECT_NEAR(session.TestProcessStdUncertainty, 0.5, 1e-12);
    // Two-sided limits at 95 %: 0.5 * 1.96 = 0.98.
    EXPECT_NEAR(analysis.mainTable.TestProcessLimits, 0.5 * ref::normalQuantile(0.975), 1e-9);
    EXPECT_EQ(session.ErrorPlotUpperLimit, 2.0);
    EXPECT_EQ(session.ErrorPlotLowerLimit, -2.0);
    EXPECT_EQ(analysis.mainTable.TestProcessLimitsFormat, QStringLiteral("#,##0.000"));

    // An in-tolerance fraction of 1 has no limits.
    analysis.records.MTEParameter.PctInTolerance = 100.0;
    (void)ComputeMTEBias(analysis, session);
    // At 100 % the normal factor would be infinite, so 0 is stored in place of limits.
    EXPECT_EQ(analysis.mainTable.TestProcessLimits, 0.0);
}

TEST_F(ParameterBiasTest, TestProcessLimitsOfBiasData) {
    // Six values leave 5 degrees of freedom: 0.2 / 2.571 = 0.0778.
    biasData(analysis.records.MTEParameter, 5.0, 0.2, 95.0, 6.0);
    measuring();
    // With no other uncertainty, the measuring bias included by the next line makes up the whole
    // total.
    analysis.mainTable.TestProcessUncertainty = 0.0;
    analysis.mainTable.rows[1].IncludeInTotal = true;
    ASSERT_FALSE(ComputeParameterBias(analysis, session, side()).failed);
    const double u = 0.2 / ref::tQuantile(5.0, 0.975);
    EXPECT_NEAR(session.BiasStdUncertainty[ParameterSide::Measuring], u, 1e-10);
    // The % in-tolerance equals the data's confidence: the limits are the data's.
    EXPECT_EQ(analysis.mainTable.TestProcessLimits, 0.2);

    // With the confidence level apart from the % in-tolerance, the limits can no longer be taken
    // over from the data and are worked out as u times the t factor. The result is therefore
    // compared with a tolerance and not exactly.
    analysis.records.MTEParameter.ConfidenceLevel = 90.0;
    // Marked again, because a side that is not outdated would be skipped.
    session.BiasOutdated[ParameterSide::Measuring] = true;
    (void)ComputeParameterBias(analysis, session, side());
    EXPECT_NEAR(analysis.mainTable.TestProcessLimits, u * ref::tQuantile(5.0, 0.975), 1e-10);
}

TEST_F(ParameterBiasTest, MeasuringBiasOffsetIsTheMeasuringParametersOwn) {
    // The subject parameter's nominal and sign have no part in it.
    analysis.records.SUParameter.NominalValue = 100.0;
    // A nominal value of 100 and two opposite signs make any mix-up visible: a difference from the
    // measuring nominal of 5 would swamp the offset of 0.1.
    analysis.records.ParameterBiasSign = {1, -1};
    // A sample size of 0 means no sample, so the normal factor is used.
    biasData(analysis.records.MTEParameter, 5.0, 0.4, 95.0, 0.0);
    analysis.records.MTEParameter.BiasOffset = 0.1;
    // Index 1 is the measuring parameter, index 0 the subject.
    session.ParameterIncludeBias[1] = true;
    measuring();
    ASSERT_FALSE(ComputeParameterBias(analysis, session, side()).failed);
    EXPECT_NEAR(session.TemplateParameter.BiasOffset, 0.1, 1e-12);
}

TEST_F(ParameterBiasTest, PhysicalLimitAwayFromTheTemplateIsMovedAndBack) {
    // Single-sided upper with a physical limit: the solver keeps it.
    ParameterRecord& m = analysis.records.MTEParameter;
    m.NominalValue = 5.0;
    m.UpperToleranceOffset = 1.0;
    m.UpperLimit = 6.0;
    m.SingleSidedUpper = true;
    m.PctInTolerance = 95.0;
    m.PhysicalLimit = 4.0;
    m.PhysicalLimitEntered = true;
    m.Distribution = QStringLiteral("Normal");
    side_ = ParameterSide::Measuring;
    session.TemplateParameter = m;
    // The template now lies 2 above the record's nominal value, so the physical limit has to
    // follow it for the solver, from 4 to 6, and return afterwards.
    session.TemplateParameter.NominalValue = 7.0;  // evaluated elsewhere than the nominal
    // Repeated because a shift that was not undone would add up from one run to the next.
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(ComputeMTEBias(analysis, session).failed);
        EXPECT_NEAR(m.PhysicalLimit, 4.0, 1e-12);
    }
}

TEST_F(ParameterBiasTest, TestProcessUncertaintyAsTheTotal) {
    analysis.mainTable.rows[10].ErrorSourceDefined = true;
    analysis.records.MTEParameter.PctInTolerance = 90.0;
    // The entered 0.25 is now the whole uncertainty, and no bias is combined with it.
    analysis.mainTable.TestProcessUncertaintyIsTotal = true;
    analysis.mainTable.TestProcessUncertainty = 0.25;
    // The entered 12.5 has to win over the 40 computed for the total. Being exact in a float, it
    // can be compared for equality.
    analysis.mainTable.EnteredDegreesOfFreedom = 12.5f;
    analysis.mainTable.TotalDegreesOfFreedom = 40.0;
    (void)ComputeMTEBias(analysis, session);
    EXPECT_EQ(session.TestProcessStdUncertainty, 0.25);
    EXPECT_EQ(analysis.bias.PlotDegreesOfFreedom, 12.5f);
    // 90 % two-sided leaves 5 % in each tail, so the limits are 0.25 * 1.645 = 0.411.
    EXPECT_NEAR(analysis.mainTable.TestProcessLimits, 0.25 * ref::normalQuantile(0.95), 1e-9);
    // The in-tolerance source may be the subject parameter or another value.
    session.InToleranceSource = QStringLiteral("Other");
    // 80 % gives the fraction 0.8 and the quantile at 0.9, so the limits shrink to 0.25 * 1.282 =
    // 0.320.
    session.OtherInTolerance = 80.0;
    (void)ComputeMTEBias(analysis, session);
    EXPECT_EQ(session.ProcessInToleranceFraction, 0.8);
    EXPECT_NEAR(analysis.mainTable.TestProcessLimits, 0.25 * ref::normalQuantile(0.9), 1e-9);
}

TEST_F(ParameterBiasTest, PercentInToleranceOfBiasData) {
    // Nothing has been entered, so the percentage fails. This check gives its message on the main
    // screen too, where CheckMteLimits stays silent.
    const BiasOutcome told = CheckMTEPctInTolerance(analysis, session);
    EXPECT_TRUE(told.failed);
    EXPECT_EQ(session.LastToleranceInput, QStringLiteral("PctInTol"));
    const Refusals expected{{QStringLiteral("Measuring Parameter % In-Tolerance"),
                             QStringLiteral("Must be greater than zero.\nTry again."),
                             MsgIcon::Critical}};
    EXPECT_EQ(told.refusals, expected);
    // Quiet while the plot data are recomputed or data messages are suppressed.
    session.PlotDataChanged = true;
    const BiasOutcome whilePlotting = CheckMTEPctInTolerance(analysis, session);
    // Lowered before the other flag is raised, so that each is shown to silence the message by
    // itself.
    session.PlotDataChanged = false;
    session.SuppressDataMessages = true;
    const BiasOutcome suppressed = CheckMTEPctInTolerance(analysis, session);
    for (const BiasOutcome& quiet : {whilePlotting, suppressed}) {
        // The flags silence the message and leave the failure standing.
        EXPECT_TRUE(quiet.failed);
        EXPECT_TRUE(quiet.refusals.empty());
    }

    const BiasOutcome subject = CheckSUPctInTolerance(analysis, session);
    EXPECT_TRUE(subject.failed);
    EXPECT_TRUE(subject.refusals.empty());
}

TEST_F(ParameterBiasTest, ACheckMessageEndsTheComputationWithItsFailure) {
    define(analysis.records.MTEParameter, 10.0, 1.0, 101.0);
    measuring();
    // On the main screen the check would fail without a message, so the parameter's own screen is
    // needed to see one passed on.
    session.CurrentScreen = Screen::MTEParameterTemplate;
    // A marker that must survive: the failed check ends the run before any uncertainty is written.
    session.BiasStdUncertainty[ParameterSide::Measuring] = 7.0;
    const BiasOutcome outcome = ComputeParameterBias(analysis, session, side());
    EXPECT_TRUE(outcome.failed);
    const Refusals told{{QStringLiteral("Measuring Parameter % In-Tolerance"),
                         QStringLiteral("Must be less than 100%.\nTry again."), MsgIcon::Critical}};
    EXPECT_EQ(outcome.refusals, told);
    EXPECT_EQ(session.BiasStdUncertainty[ParameterSide::Measuring], 7.0);
    EXPECT_TRUE(ui_->prompts.empty());  // told by the caller, never from here
}

TEST_F(ParameterBiasTest, ToleranceAndReliabilityCompleteness) {
    // The arguments are the percentage, the nominal value, the lower and the upper limit, then the
    // flags for two-sided, single-sided upper and single-sided lower.
    EXPECT_TRUE(CheckToleranceDefined(95.0, 10.0, 9.0, 11.0, true, false, false));
    // An upper limit of 9 below the nominal 10 leaves no valid tolerance.
    EXPECT_FALSE(CheckToleranceDefined(95.0, 10.0, 9.0, 9.0, true, false, false));
    EXPECT_FALSE(CheckToleranceDefined(0.0, 10.0, 9.0, 11.0, true, false, false));
    // The lower limit of 0 is ignored in a single-sided upper case.
    EXPECT_TRUE(CheckToleranceDefined(95.0, 10.0, 0.0, 11.0, false, true, false));
    // A nominal value on the limit leaves no tolerance; the next call shows the same for the lower
    // side.
    EXPECT_FALSE(CheckToleranceDefined(95.0, 11.0, 0.0, 11.0, false, true, false));
    EXPECT_FALSE(CheckToleranceDefined(95.0, 9.0, 9.0, 0.0, false, false, true));
    EXPECT_FALSE(
        CheckToleranceDefined(95.0, 10.0, 9.0, 11.0, false, false, false));  // no sidedness

    EXPECT_TRUE(ReliabilityDataIncomplete(analysis, QStringLiteral("SU")));
    // A name other than a parameter's asks for no reliability data, so nothing can be missing.
    EXPECT_FALSE(ReliabilityDataIncomplete(analysis, QStringLiteral("Other")));
    ParameterRecord& s = analysis.records.SUParameter;
    s.CalInterval = 12.0;
    s.IntervalUnits = QStringLiteral("Months");
    s.ReliabilityModel = QStringLiteral("Exponential");
    s.ReliabilityB = 0.01;
    s.BOP = 0.99;
    s.EOP = 0.9;
    EXPECT_FALSE(ReliabilityDataIncomplete(analysis, QStringLiteral("SU")));
    // One zero among otherwise complete data is enough to make them incomplete.
    s.EOP = 0.0;
    EXPECT_TRUE(ReliabilityDataIncomplete(analysis, QStringLiteral("SU")));
}

// Each parameter's own bias, whatever side an earlier window left named (an
// opened analysis names none): 10 +- 1 at 95 % Normal with a bias of 0.3
// included solves P(0.7 / u) + P(1.3 / u) - 1 = 0.95; the other side has no
// bias and limits of 0.1, which must not stand in for it.
TEST_F(ParameterBiasTest, EachSidesBiasIsItsOwnWhateverSideWasLeftNamed) {
    // With the offset of 0.3 the centre moves to 10.3, leaving 0.7 up to the limit 11 and 1.3 down
    // to the limit 9. The uncertainty that holds 95 % between them is about 0.42.
    const double expected = ref::offsetNormalUncertainty(0.7, 1.3, 0.95);
    for (const char* left : {"", "SU", "MTE"}) {
        for (const bool subjectSide : {true, false}) {
            SCOPED_TRACE(std::string(left) + (subjectSide ? " subject" : " measuring"));
            // The references swap roles with the side, so one body covers both parameters.
            ParameterRecord& own =
                subjectSide ? analysis.records.SUParameter : analysis.records.MTEParameter;
            ParameterRecord& other =
                subjectSide ? analysis.records.MTEParameter : analysis.records.SUParameter;
            define(own, 10.0, 1.0, 95.0);
            // Limits of 0.1 would give about 0.051, far from the expected value, so taking the
            // wrong record cannot go unnoticed.
            define(other, 10.0, 0.1, 95.0);
            own.BiasOffset = 0.3;
            other.BiasOffset = 0.0;
            analysis.records.ParameterBiasSign = {1, 1};
            // Index 0 is the subject and index 1 the measuring parameter; only the side under test
            // includes its bias.
            session.ParameterIncludeBias = {subjectSide, !subjectSide};
            // Comes after the record is complete, because the template takes a copy of it here.
            subjectSide ? subject() : measuring();
            const ParameterBiasOutcome outcome =
                subjectSide ? ComputeSUBias(analysis, session) : ComputeMTEBias(analysis, session);
            ASSERT_FALSE(outcome.failed);
            EXPECT_NEAR(subjectSide ? session.BiasStdUncertainty[ParameterSide::Subject]
                                    : session.BiasStdUncertainty[ParameterSide::Measuring],
                        expected, 1e-9);
        }
    }
}

}  // namespace
