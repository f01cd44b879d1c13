#include <gtest/gtest.h>

#include <cmath>

#include "model/RootVariableTables.h"
#include "model/State.h"
#include "support/TestEnvironment.h"
#include "worksheets/multivariate/UserEquation.h"
#include "worksheets/multivariate/UserErrorResults.h"

namespace {

// Reference values at 30 digits (regularized incomplete beta, erfinv).
constexpr double kT975at10 = 2.22813885198627474840;
constexpr double kZ975 = 1.95996398454005423552;
constexpr double kTwoSidedT2at10 = 0.926611965229259624878;  // P(|T10| < 2)
constexpr double kTwoSidedZ2 = 0.954499736103641585599;      // P(|Z| < 2)

TEST(UserErrorResultsTest, CoverageAndConfidenceFollowTheDegreesOfFreedom) {
    struct Case {
        double confidence, dof, k;
    };
    const Case coverage[] = {
        {95, 10, kT975at10},
        {95, 4998, 0},
        {95, 4999, kZ975},
        {95, 0, kZ975},
        {95, -3, kZ975},
        {95, 6000, kZ975},
        {100, 0, std::sqrt(3.0)},
        {100, 10, std::sqrt(3.0)},
        {0, 10, 0},
        {-5, 10, 0},
        {100.5, 0, 0},
    };
    for (const Case& c : coverage) {
        const double k = UserCoverageFactor(c.confidence, c.dof);
        if (c.confidence == 95 && c.dof == 4998)
            EXPECT_GT(k, kZ975) << "4998 is still finite";
        else
            EXPECT_NEAR(k, c.k, 1e-9) << c.confidence << " " << c.dof;
    }
    EXPECT_NEAR(UserConfidenceFromLimits(2, 1, 10), 100 * kTwoSidedT2at10, 1e-8);
    EXPECT_NEAR(UserConfidenceFromLimits(0.4, 0.2, 0), 100 * kTwoSidedZ2, 1e-8);
    EXPECT_NEAR(UserConfidenceFromLimits(2, 1, 4999), 100 * kTwoSidedZ2, 1e-8);
    EXPECT_EQ(UserConfidenceFromLimits(0, 1, 10), 0);
    EXPECT_EQ(UserConfidenceFromLimits(2, 0, 10), 0);
    EXPECT_EQ(UserConfidenceFromLimits(-2, 1, 10), 0);
}

class UserResultStoreTest : public ShellTest {};

TEST_F(UserResultStoreTest, TheResultRowTakesLimitsOrConfidence) {
    struct Case {
        double confidence, limits, u, dof;
        double expectedLimits, expectedConfidence;
    };
    const Case cases[] = {
        {95, 0, 1.5, 10, 1.5 * kT975at10, 95},
        {95, 0, 1.5, 4999, 1.5 * kZ975, 95},
        {95, 0, 1.5, 0, 1.5 * kZ975, 95},
        {100, 0, 1.5, 0, 1.5 * std::sqrt(3.0), 100},
        {0, 3, 1.5, 10, 3, 100 * kTwoSidedT2at10},
        {0, 3, 0, 10, 3, 0},  // no uncertainty: neither changes
        {0, 0, 1.5, 10, 0, 0},
    };
    for (const Case& c : cases) {
        ErrorSourceConfidence[11] = c.confidence;
        ErrorSourceLimits[11] = c.limits;
        StoreUserResultRow(gAnalysis, 11, c.u, c.dof);
        EXPECT_NEAR(ErrorSourceLimits[11], c.expectedLimits, 1e-9) << c.confidence << c.dof;
        EXPECT_NEAR(ErrorSourceConfidence[11], c.expectedConfidence, 1e-8);
        EXPECT_EQ(ErrorSourceStdUncertainty[11], c.u);
        EXPECT_EQ(ErrorSourceDefined[11], c.u > 0);
        EXPECT_EQ(ErrorSourceDegFreedom[11], c.dof + 1);
    }
    StoreUserResultRow(gAnalysis, 11, 1, 9);
    EXPECT_EQ(ErrorSourceDegFreedom[11], 10) << "stored plus one";
}

TEST_F(UserResultStoreTest, TheMeasuringParameterTakesTheResult) {
    SUParameter.ToleranceUnitFactor = 1000;
    SUParameter.NominalValue = 10;
    UserCombinedUncertainty = 0.002;
    UserCombinedUncertaintyFormat = "#,##0.0000";
    UserDegreesOfFreedom = 0;
    ComponentUncertaintyType[11] = "A,B";
    IncludeInTotal[11] = true;
    IncludeInTotal[1] = false;
    CurrentScreen = "Velmoran";

    // Not in bias-data mode, no in-tolerance: 95 %, the normal factor.
    MTEParameter.BiasDataMode = false;
    MTEParameter.PctInTolerance = 0;
    EXPECT_TRUE(TransferUserResultToMeasuringParameter(gAnalysis, gSession));
    EXPECT_TRUE(MTEParameter.BiasDataMode);
    EXPECT_EQ(MTEParameter.PctInTolerance, 95);
    EXPECT_EQ(MTEParameter.ConfidenceLevel, 95);
    EXPECT_EQ(MTEParameter.BiasUncertainty, 0.002);
    EXPECT_EQ(MTEParameter.SampleSize, 0);
    EXPECT_NEAR(MTEParameter.ErrorLimits, 0.002 * kZ975, 1e-12);
    EXPECT_NEAR(MTEParameter.UpperToleranceOffset, 0.002 * kZ975, 1e-12);
    EXPECT_NEAR(MTEParameter.LowerToleranceOffset, -0.002 * kZ975, 1e-12);
    EXPECT_NEAR(ErrorSourceStdUncertainty[1], 2.0, 1e-12);
    EXPECT_NEAR(ErrorSourceLimits[1], 2.0 * kZ975, 1e-9);
    EXPECT_EQ(ErrorSourceConfidence[1], 95);
    EXPECT_TRUE(ErrorSourceDefined[1]);
    EXPECT_EQ(ComponentUncertaintyType[1], "A,B");
    EXPECT_EQ(MTEParameter.AnalysisCategory, "A,B");
    EXPECT_FALSE(IncludeInTotal[11]);
    EXPECT_TRUE(IncludeInTotal[1]);

    // Already in bias-data mode without confidence or k: k = 2; 10 degrees
    // of freedom are stored as 11.
    MTEParameter.ConfidenceLevel = 0;
    MTEParameter.CoverageFactor = 0;
    MTEParameter.PctInTolerance = 80;
    UserDegreesOfFreedom = 10;
    EXPECT_FALSE(TransferUserResultToMeasuringParameter(gAnalysis, gSession)) << "row 12 is no longer included";
    EXPECT_EQ(MTEParameter.CoverageFactor, 2);
    EXPECT_EQ(MTEParameter.ConfidenceLevel, 0);
    EXPECT_EQ(MTEParameter.SampleSize, 11);
    EXPECT_NEAR(MTEParameter.ErrorLimits, 0.004, 1e-12);
    EXPECT_EQ(ErrorSourceConfidence[1], 80);
}

TEST_F(UserResultStoreTest, TheSnapshotPutsBackEveryTableWithItsValues) {
    RootVariableCount = 2;
    ResizeErrorSourceTables(gAnalysis, gSession, 2);
    RootVariableNames[1] = "a";
    RootExpandedUncertainty[1] = 0.25;
    RootWorksheetOption[2] = -1;
    RootVariableDescriptions[2] = "reference";
    RootDegreesOfFreedom[1] = 12;
    RootVariableComments[1] = "checked";
    RootSampleCapacity = 3;
    RootSampleValues.redim(2, 3);
    RootSampleValues.at(1, 2) = 4.5;
    UserDofCalcResult[2] = 7;
    UserCorrelation.redim(2, 2);
    UserCorrelation.at(1, 2) = 0.5;
    UserDegreesOfFreedom = 30;
    UserCombinedUncertainty = 0.5;
    UserParameterEquation = "y = a";
    EquipmentListCount[1] = -1;
    const auto names = RootVariableNames;
    const auto expanded = RootExpandedUncertainty;
    const auto samples = RootSampleValues;
    const auto correlation = UserCorrelation;
    const auto dofCalc = UserDofCalcResult;

    UserWorksheetSnapshot s;
    s.take(gAnalysis, gSession);
    RootVariableCount = 3;
    ResizeErrorSourceTables(gAnalysis, gSession, 3);
    RootVariableNames[3] = "c";
    RootExpandedUncertainty[1] = 0;
    RootWorksheetOption[2] = 0;
    RootVariableDescriptions[2].clear();
    RootDegreesOfFreedom[1] = 0;
    RootVariableComments[1].clear();
    RootSampleValues.redim(3, 3);
    UserDofCalcResult[2] = 0;
    UserCorrelation.redim(3, 3);
    UserDegreesOfFreedom = 0;
    UserCombinedUncertainty = 0;
    UserParameterEquation = "y = a + c";
    EquipmentListCount[1] = 0;
    s.restore(gAnalysis, gSession);

    EXPECT_EQ(RootVariableCount, 2);
    EXPECT_EQ(RootVariableNames, names);
    EXPECT_EQ(RootExpandedUncertainty, expanded);
    EXPECT_EQ(RootWorksheetOption[2], -1);
    EXPECT_EQ(RootVariableDescriptions[2], "reference");
    EXPECT_EQ(RootDegreesOfFreedom[1], 12);
    EXPECT_EQ(RootVariableComments[1], "checked");
    EXPECT_TRUE(RootSampleValues == samples);
    EXPECT_EQ(RootSampleValues.at(1, 2), 4.5);
    EXPECT_EQ(UserDofCalcResult, dofCalc);
    EXPECT_TRUE(UserCorrelation == correlation);
    EXPECT_EQ(UserCorrelation.at(1, 2), 0.5);
    EXPECT_EQ(UserDegreesOfFreedom, 30);
    EXPECT_EQ(UserCombinedUncertainty, 0.5);
    EXPECT_EQ(UserParameterEquation, "y = a");
    EXPECT_EQ(EquipmentListCount[1], -1);
    EXPECT_EQ(s.rowCount(), 2);
    EXPECT_TRUE(s.asMeasuringSystem());
}

TEST_F(UserResultStoreTest, ASnapshotOfSomeRowsKeepsTheOthersAsTaken) {
    RootVariableCount = 3;
    ResizeErrorSourceTables(gAnalysis, gSession, 3);
    for (int i = 1; i <= 3; ++i)
        RootStdUncertainty[i] = i;
    UserCombinedUncertainty = 1;
    UserWorksheetSnapshot s;
    s.take(gAnalysis, gSession);

    // Row 2 comes back from its own worksheet: only it is taken again, with
    // the result of that moment.
    RootStdUncertainty[1] = 10;
    RootStdUncertainty[2] = 20;
    UserCombinedUncertainty = 2;
    s.takeRows(gAnalysis, gSession, 2, 2);
    RootStdUncertainty[2] = 200;
    RootStdUncertainty[3] = 300;
    s.restore(gAnalysis, gSession);
    EXPECT_EQ(RootStdUncertainty[1], 1);
    EXPECT_EQ(RootStdUncertainty[2], 20);
    EXPECT_EQ(RootStdUncertainty[3], 3);
    EXPECT_EQ(UserCombinedUncertainty, 2);

    // A row inserted since: the tables follow the new count, a new row taken.
    RootVariableCount = 4;
    ResizeErrorSourceTables(gAnalysis, gSession, 4);
    RootStdUncertainty[4] = 4;
    s.takeRows(gAnalysis, gSession, 4, 4);
    RootStdUncertainty[4] = 40;
    s.restore(gAnalysis, gSession);
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(RootStdUncertainty[4], 4);
    EXPECT_EQ(RootStdUncertainty[3], 3);

    // Outside the rows only the count is recorded.
    RootVariableCount = 2;
    RootStdUncertainty[1] = 99;
    s.takeRows(gAnalysis, gSession, 5, 5);
    EXPECT_EQ(s.rowCount(), 2);
    s.restore(gAnalysis, gSession);
    EXPECT_EQ(RootStdUncertainty[1], 1);
}

TEST(UserEquationNamesTest, NamesTheEquationsCannotSeeAreRefused) {
    UserEquationEvaluator e(gSession);
    for (const char* ok : {"a", "Vout", "r_1", "Tref2"})
        EXPECT_TRUE(e.nameRefusal(ok).isEmpty()) << ok;
    for (const char* bad : {"a b", "a+b", "2a", "If", "Mod", "", "x.y"})
        EXPECT_NE(e.nameRefusal(bad).indexOf("cannot name a root variable"), -1) << bad;
    for (const char* defined : {"Sin", "log", "Math", "Output", "ShowParameter", "Tanh", "pi"})
        EXPECT_NE(e.nameRefusal(defined).indexOf("already a name"), -1) << defined;
}

}  // namespace
