/*
 * Checks how the result of a user-defined equation becomes limits and a confidence, is stored, and
 * is put back later. The first test fixes the two conversions against reference values, and the
 * store tests expect the same factors when a result goes into a table row or into the measuring
 * parameter. The snapshot tests take the worksheet tables, change the live ones and restore them,
 * as a whole or by rows. The last test covers which names an equation may use. Tests that need
 * model data make their own OwnedGroups, so none of it carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/RootVariableTables.h"
#include "support/OwnedGroups.h"
#include "support/TestEnvironment.h"
#include "worksheets/multivariate/UserEquation.h"
#include "worksheets/multivariate/UserErrorResults.h"

namespace {

// Reference values at 30 digits (regularized incomplete beta, erfinv).
constexpr double kT975at10 = 2.22813885198627474840;
// The t factor falls towards this value as the degrees of freedom grow. It is 2.228 at 10, so a
// wrong choice of distribution shows far above the tolerances used below.
constexpr double kZ975 = 1.95996398454005423552;
constexpr double kTwoSidedT2at10 = 0.926611965229259624878;  // P(|T10| < 2)
constexpr double kTwoSidedZ2 = 0.954499736103641585599;      // P(|Z| < 2)

// What the snapshot keeps, bound to the test's own groups.
UserWorksheetSnapshotParts userWorksheetSnapshotPartsOf(Analysis& analysis, Session& session) {
    // The parts are given by position, so their order must follow the declaration of the struct.
    // They have to refer to the live groups, not to copies, because restore() writes back through
    // them.
    return {analysis.root,
            analysis.notes,
            {session.RootVariableFlags, session.UserDofCalcResult, session.RootScratchpadTitles,
             session.RootScratchpadStates, session.CoefficientMessages},
            analysis.mainTable.EquipmentListCount[1]};
}

TEST(UserErrorResultsTest, CoverageAndConfidenceFollowTheDegreesOfFreedom) {
    struct Case {
        double confidence, dof, k;
    };
    // Degrees of freedom of zero or less, or from 4999 up, select the normal factor. A confidence
    // of 100 gives the square root of 3 whatever the degrees of freedom, as for a uniform
    // distribution. A confidence outside 0 to 100, or 0 itself, gives the factor 0.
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
        // The 0 in the table for 4998 is only a placeholder. The t factor there is about 1.9604
        // against 1.9600, so being larger than the normal factor is enough to show which side of
        // the bound it falls on.
        if (c.confidence == 95 && c.dof == 4998)
            EXPECT_GT(k, kZ975) << "4998 is still finite";
        else
            EXPECT_NEAR(k, c.k, 1e-9) << c.confidence << " " << c.dof;
    }
    // The way back divides the limits by the uncertainty and returns the two-sided probability in
    // percent. 2/1 and 0.4/0.2 both give the ratio 2: 92.66 % with 10 degrees of freedom, 95.45 %
    // with the normal distribution.
    EXPECT_NEAR(UserConfidenceFromLimits(2, 1, 10), 100 * kTwoSidedT2at10, 1e-8);
    EXPECT_NEAR(UserConfidenceFromLimits(0.4, 0.2, 0), 100 * kTwoSidedZ2, 1e-8);
    EXPECT_NEAR(UserConfidenceFromLimits(2, 1, 4999), 100 * kTwoSidedZ2, 1e-8);
    // Limits or an uncertainty that are not positive give a confidence of 0, so the division by a
    // zero uncertainty must not reach the result.
    EXPECT_EQ(UserConfidenceFromLimits(0, 1, 10), 0);
    EXPECT_EQ(UserConfidenceFromLimits(2, 0, 10), 0);
    EXPECT_EQ(UserConfidenceFromLimits(-2, 1, 10), 0);
}

class UserResultStoreTest : public ShellTest {};

TEST_F(UserResultStoreTest, TheResultRowTakesLimitsOrConfidence) {
    OwnedGroups g;
    struct Case {
        double confidence, limits, u, dof;
        double expectedLimits, expectedConfidence;
    };
    // A confidence above 0 decides and the limits are computed from it: 1.5 at 95 % with 10
    // degrees of freedom gives 1.5 * 2.228 = 3.342. Only with confidence 0 are given limits turned
    // into a confidence: 3 / 1.5 = 2 gives 92.66 %. With neither, both stay 0.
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
        // The same row serves all cases, so both inputs are set again before each call. Otherwise
        // the limits computed for one case would be input to the next.
        g.analysis.mainTable.rows[11].ErrorSourceConfidence = c.confidence;
        g.analysis.mainTable.rows[11].ErrorSourceLimits = c.limits;
        StoreUserResultRow(g.analysis.mainTable, 11, c.u, c.dof);
        EXPECT_NEAR(g.analysis.mainTable.rows[11].ErrorSourceLimits, c.expectedLimits, 1e-9)
            << c.confidence << c.dof;
        EXPECT_NEAR(g.analysis.mainTable.rows[11].ErrorSourceConfidence, c.expectedConfidence,
                    1e-8);
        EXPECT_EQ(g.analysis.mainTable.rows[11].ErrorSourceStdUncertainty, c.u);
        // The uncertainty is stored even when it is 0, but the row then counts as not defined.
        EXPECT_EQ(g.analysis.mainTable.rows[11].ErrorSourceDefined, c.u > 0);
        EXPECT_EQ(g.analysis.mainTable.rows[11].ErrorSourceDegFreedom, c.dof + 1);
    }
    StoreUserResultRow(g.analysis.mainTable, 11, 1, 9);
    EXPECT_EQ(g.analysis.mainTable.rows[11].ErrorSourceDegFreedom, 10) << "stored plus one";
}

TEST_F(UserResultStoreTest, TheMeasuringParameterTakesTheResult) {
    OwnedGroups g;
    // The factor 1000 separates the two places the result goes to: the parameter record keeps
    // 0.002, while row 1 of the table holds 0.002 * 1000 = 2.
    g.analysis.records.SUParameter.ToleranceUnitFactor = 1000;
    g.analysis.records.SUParameter.NominalValue = 10;
    g.analysis.root.UserCombinedUncertainty = 0.002;
    g.analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
    g.analysis.root.UserDegreesOfFreedom = 0;
    g.session.ComponentUncertaintyType[11] = "A,B";
    // Row 11 holds the user result and row 1 the measuring parameter. The transfer has to swap
    // their inclusion, or the same uncertainty would be counted twice in the total.
    g.analysis.mainTable.rows[11].IncludeInTotal = true;
    g.analysis.mainTable.rows[1].IncludeInTotal = false;
    g.session.CurrentScreen = "Velmoran";

    // Not in bias-data mode, no in-tolerance: 95 %, the normal factor.
    g.analysis.records.MTEParameter.BiasDataMode = false;
    g.analysis.records.MTEParameter.PctInTolerance = 0;
    EXPECT_TRUE(TransferUserResultToMeasuringParameter(g.analysis, g.session));
    EXPECT_TRUE(g.analysis.records.MTEParameter.BiasDataMode);
    EXPECT_EQ(g.analysis.records.MTEParameter.PctInTolerance, 95);
    EXPECT_EQ(g.analysis.records.MTEParameter.ConfidenceLevel, 95);
    EXPECT_EQ(g.analysis.records.MTEParameter.BiasUncertainty, 0.002);
    // Zero degrees of freedom are kept as a sample size of 0, not as 0 + 1. Compare the 11 stored
    // for 10 further down.
    EXPECT_EQ(g.analysis.records.MTEParameter.SampleSize, 0);
    // 0.002 * 1.95996 is about 0.00392. The offsets take it with opposite signs, and row 1 shows
    // it times 1000, about 3.92.
    EXPECT_NEAR(g.analysis.records.MTEParameter.ErrorLimits, 0.002 * kZ975, 1e-12);
    EXPECT_NEAR(g.analysis.records.MTEParameter.UpperToleranceOffset, 0.002 * kZ975, 1e-12);
    EXPECT_NEAR(g.analysis.records.MTEParameter.LowerToleranceOffset, -0.002 * kZ975, 1e-12);
    EXPECT_NEAR(g.analysis.mainTable.rows[1].ErrorSourceStdUncertainty, 2.0, 1e-12);
    EXPECT_NEAR(g.analysis.mainTable.rows[1].ErrorSourceLimits, 2.0 * kZ975, 1e-9);
    EXPECT_EQ(g.analysis.mainTable.rows[1].ErrorSourceConfidence, 95);
    EXPECT_TRUE(g.analysis.mainTable.rows[1].ErrorSourceDefined);
    EXPECT_EQ(g.session.ComponentUncertaintyType[1], "A,B");
    EXPECT_EQ(g.analysis.records.MTEParameter.AnalysisCategory, "A,B");
    EXPECT_FALSE(g.analysis.mainTable.rows[11].IncludeInTotal);
    EXPECT_TRUE(g.analysis.mainTable.rows[1].IncludeInTotal);

    // Already in bias-data mode without confidence or k: k = 2; 10 degrees
    // of freedom are stored as 11.
    g.analysis.records.MTEParameter.ConfidenceLevel = 0;
    g.analysis.records.MTEParameter.CoverageFactor = 0;
    g.analysis.records.MTEParameter.PctInTolerance = 80;
    g.analysis.root.UserDegreesOfFreedom = 10;
    // The return value tells whether the inclusion moved, not whether the values were stored. The
    // first call has already cleared row 11, so this one returns false and still updates the
    // record, as the next checks show.
    EXPECT_FALSE(TransferUserResultToMeasuringParameter(g.analysis, g.session))
        << "row 12 is no longer included";
    EXPECT_EQ(g.analysis.records.MTEParameter.CoverageFactor, 2);
    EXPECT_EQ(g.analysis.records.MTEParameter.ConfidenceLevel, 0);
    EXPECT_EQ(g.analysis.records.MTEParameter.SampleSize, 11);
    // The limits come from k alone, 2 * 0.002, with no t factor for the 10 degrees of freedom. The
    // confidence level stays 0, and row 1 takes its confidence from the 80 % in tolerance.
    EXPECT_NEAR(g.analysis.records.MTEParameter.ErrorLimits, 0.004, 1e-12);
    EXPECT_EQ(g.analysis.mainTable.rows[1].ErrorSourceConfidence, 80);
}

TEST_F(UserResultStoreTest, TheSnapshotPutsBackEveryTableWithItsValues) {
    OwnedGroups g;
    g.analysis.root.RootVariableCount = 2;
    // The tables must be sized to the count before rows 1 and 2 are written.
    ResizeErrorSourceTables(g.analysis, g.session, 2);
    g.analysis.root.RootVariableNames[1] = "a";
    g.analysis.root.RootExpandedUncertainty[1] = 0.25;
    g.analysis.root.RootWorksheetOption[2] = -1;
    g.analysis.notes.RootVariableDescriptions[2] = "reference";
    g.analysis.root.RootDegreesOfFreedom[1] = 12;
    g.analysis.root.RootVariableComments[1] = "checked";
    g.analysis.root.RootSampleCapacity = 3;
    g.analysis.root.RootSampleValues.redim(2, 3);
    g.analysis.root.RootSampleValues.at(1, 2) = 4.5;
    g.session.UserDofCalcResult[2] = 7;
    g.analysis.root.UserCorrelation.redim(2, 2);
    g.analysis.root.UserCorrelation.at(1, 2) = 0.5;
    g.analysis.root.UserDegreesOfFreedom = 30;
    g.analysis.root.UserCombinedUncertainty = 0.5;
    g.analysis.root.UserParameterEquation = "y = a";
    g.analysis.mainTable.EquipmentListCount[1] = -1;
    // Copies made before the snapshot, to compare whole tables after the restore and not just the
    // elements set above.
    const auto names = g.analysis.root.RootVariableNames;
    const auto expanded = g.analysis.root.RootExpandedUncertainty;
    const auto samples = g.analysis.root.RootSampleValues;
    const auto correlation = g.analysis.root.UserCorrelation;
    const auto dofCalc = g.session.UserDofCalcResult;

    UserWorksheetSnapshot s;
    s.take(userWorksheetSnapshotPartsOf(g.analysis, g.session));
    // Every value set above is now changed, and the tables grow to three rows. The restore
    // therefore has to bring back the old sizes as well as the contents.
    g.analysis.root.RootVariableCount = 3;
    ResizeErrorSourceTables(g.analysis, g.session, 3);
    g.analysis.root.RootVariableNames[3] = "c";
    g.analysis.root.RootExpandedUncertainty[1] = 0;
    g.analysis.root.RootWorksheetOption[2] = 0;
    g.analysis.notes.RootVariableDescriptions[2].clear();
    g.analysis.root.RootDegreesOfFreedom[1] = 0;
    g.analysis.root.RootVariableComments[1].clear();
    g.analysis.root.RootSampleValues.redim(3, 3);
    g.session.UserDofCalcResult[2] = 0;
    g.analysis.root.UserCorrelation.redim(3, 3);
    g.analysis.root.UserDegreesOfFreedom = 0;
    g.analysis.root.UserCombinedUncertainty = 0;
    g.analysis.root.UserParameterEquation = "y = a + c";
    g.analysis.mainTable.EquipmentListCount[1] = 0;
    s.restore(userWorksheetSnapshotPartsOf(g.analysis, g.session));

    EXPECT_EQ(g.analysis.root.RootVariableCount, 2);
    EXPECT_EQ(g.analysis.root.RootVariableNames, names);
    EXPECT_EQ(g.analysis.root.RootExpandedUncertainty, expanded);
    EXPECT_EQ(g.analysis.root.RootWorksheetOption[2], -1);
    EXPECT_EQ(g.analysis.notes.RootVariableDescriptions[2], "reference");
    EXPECT_EQ(g.analysis.root.RootDegreesOfFreedom[1], 12);
    EXPECT_EQ(g.analysis.root.RootVariableComments[1], "checked");
    EXPECT_TRUE(g.analysis.root.RootSampleValues == samples);
    EXPECT_EQ(g.analysis.root.RootSampleValues.at(1, 2), 4.5);
    EXPECT_EQ(g.session.UserDofCalcResult, dofCalc);
    EXPECT_TRUE(g.analysis.root.UserCorrelation == correlation);
    EXPECT_EQ(g.analysis.root.UserCorrelation.at(1, 2), 0.5);
    EXPECT_EQ(g.analysis.root.UserDegreesOfFreedom, 30);
    EXPECT_EQ(g.analysis.root.UserCombinedUncertainty, 0.5);
    EXPECT_EQ(g.analysis.root.UserParameterEquation, "y = a");
    EXPECT_EQ(g.analysis.mainTable.EquipmentListCount[1], -1);
    EXPECT_EQ(s.rowCount(), 2);
    EXPECT_TRUE(s.asMeasuringSystem());
}

TEST_F(UserResultStoreTest, ASnapshotOfSomeRowsKeepsTheOthersAsTaken) {
    OwnedGroups g;
    g.analysis.root.RootVariableCount = 3;
    ResizeErrorSourceTables(g.analysis, g.session, 3);
    // Each row starts with its own number as uncertainty, so a restored value shows which row and
    // which take it came from.
    for (int i = 1; i <= 3; ++i)
        g.analysis.root.RootStdUncertainty[i] = i;
    g.analysis.root.UserCombinedUncertainty = 1;
    UserWorksheetSnapshot s;
    s.take(userWorksheetSnapshotPartsOf(g.analysis, g.session));

    // Row 2 comes back from its own worksheet: only it is taken again, with
    // the result of that moment.
    g.analysis.root.RootStdUncertainty[1] = 10;
    g.analysis.root.RootStdUncertainty[2] = 20;
    g.analysis.root.UserCombinedUncertainty = 2;
    // Row 1 is already 10 in the live table but lies outside the rows taken, so the snapshot keeps
    // its 1. The combined uncertainty belongs to no row and is taken again with any row in range,
    // hence 2 after the restore.
    s.takeRows(userWorksheetSnapshotPartsOf(g.analysis, g.session), 2, 2);
    g.analysis.root.RootStdUncertainty[2] = 200;
    g.analysis.root.RootStdUncertainty[3] = 300;
    s.restore(userWorksheetSnapshotPartsOf(g.analysis, g.session));
    EXPECT_EQ(g.analysis.root.RootStdUncertainty[1], 1);
    EXPECT_EQ(g.analysis.root.RootStdUncertainty[2], 20);
    EXPECT_EQ(g.analysis.root.RootStdUncertainty[3], 3);
    EXPECT_EQ(g.analysis.root.UserCombinedUncertainty, 2);

    // A row inserted since: the tables follow the new count, a new row taken.
    g.analysis.root.RootVariableCount = 4;
    ResizeErrorSourceTables(g.analysis, g.session, 4);
    g.analysis.root.RootStdUncertainty[4] = 4;
    // The snapshot has to grow from three rows to four here. Row 3 keeps the 3 of the first take,
    // and row 4 comes back as 4, not as the later 40.
    s.takeRows(userWorksheetSnapshotPartsOf(g.analysis, g.session), 4, 4);
    g.analysis.root.RootStdUncertainty[4] = 40;
    s.restore(userWorksheetSnapshotPartsOf(g.analysis, g.session));
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(g.analysis.root.RootStdUncertainty[4], 4);
    EXPECT_EQ(g.analysis.root.RootStdUncertainty[3], 3);

    // Outside the rows only the count is recorded.
    g.analysis.root.RootVariableCount = 2;
    g.analysis.root.RootStdUncertainty[1] = 99;
    // Row 5 lies beyond the count of 2, so no row values are taken. The live 99 in row 1 is left
    // out, and the restore brings back the 1.
    s.takeRows(userWorksheetSnapshotPartsOf(g.analysis, g.session), 5, 5);
    EXPECT_EQ(s.rowCount(), 2);
    s.restore(userWorksheetSnapshotPartsOf(g.analysis, g.session));
    EXPECT_EQ(g.analysis.root.RootStdUncertainty[1], 1);
}

TEST(UserEquationNamesTest, NamesTheEquationsCannotSeeAreRefused) {
    OwnedGroups g;
    // An empty answer means the name is accepted. Otherwise it is a message, and its wording
    // separates names that cannot be written in an equation from names that already have a meaning
    // there.
    UserEquationEvaluator e(scriptResultsOf(g.session));
    for (const char* ok : {"a", "Vout", "r_1", "Tref2"})
        EXPECT_TRUE(e.nameRefusal(ok).isEmpty()) << ok;
    // Blanks, operators, a leading digit, a dot, the words of the script language and the empty
    // name all get the first message.
    for (const char* bad : {"a b", "a+b", "2a", "If", "Mod", "", "x.y"})
        EXPECT_NE(e.nameRefusal(bad).indexOf("cannot name a root variable"), -1) << bad;
    // indexOf gives -1 when the text is not found, so each of these must get the second message.
    // The names come in mixed case, as an equation may write them.
    for (const char* defined : {"Sin", "log", "Math", "Output", "ShowParameter", "Tanh", "pi"})
        EXPECT_NE(e.nameRefusal(defined).indexOf("already a name"), -1) << defined;
}

}  // namespace
