/*
 * Fills a user-defined analysis with values that differ from its cleared state, calls
 * ClearUserDefinedAnalysis once and checks the outcome. The data lie partly in Analysis and partly
 * in Session, and both must be reset together. Not everything becomes empty or zero: labels,
 * formats, factors and the method code return to set starting values.
 */
#include <gtest/gtest.h>

#include "document/UserDefinedAnalysis.h"
#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

TEST(UserDefinedAnalysisTest, ClearingEmptiesEveryRootVariableAndTheResults) {
    Analysis analysis;
    Session session;
    analysis.root.RootSampleCapacity = 2;
    // The sample capacity of 2 is set before this call, because the loop below writes sample 2 of
    // each variable and needs the tables to reach that far.
    ResizeErrorSourceTables(analysis, session, 3);
    analysis.root.RootVariableCount = 3;
    // Root variables are counted from 1, so with three of them the last index is 3.
    for (int r = 1; r <= 3; ++r) {
        analysis.root.RootVariableNames[r] = QStringLiteral("v%1").arg(r);
        analysis.root.RootOffsetUnitFactor[r] = 4.0;
        analysis.root.RootDistribution[r] = QStringLiteral("Uniform");
        analysis.root.RootIncluded[r] = true;
        analysis.root.UserTypeBFlag[r] = -1.0;
        analysis.root.UserDofCalcMethod[r] = 3;
        analysis.root.RootScratchpadFiles[r] = QStringLiteral("/pads/v%1.usr").arg(r);
        session.RootVariableFlags[r] = true;
        session.RootScratchpadStates[r] = 5;
        analysis.root.RootSampleValues.at(r, 2) = 1.5;
    }
    analysis.notes.UserWorksheetNotes = "notes";
    // Entry 0 is only a filler; the two labels in use are 1 and 2.
    analysis.root.UserWorksheetLabels = {QString(), "Label A", "Label B"};
    analysis.root.UserPairSampleCount = 2;
    analysis.root.UserCorrelation.redim(3, 3);
    analysis.root.UserCorrelation.at(1, 2) = 0.5;
    analysis.root.UserPairSamplesX.redim(3, 3, 2);
    analysis.mainTable.EquipmentList.redim(2, 2);
    analysis.mainTable.EquipmentListCount = {2, -1};
    analysis.root.UserCombinedUncertainty = 0.25;
    analysis.root.UserCombinedUncertaintyFormat = "#,##0.00";
    analysis.root.UserParameterEquation = "y = a + b";
    analysis.root.UserComputedValue = 3.0;
    analysis.root.UserDegreesOfFreedom = 14.0;
    analysis.root.UserResultExtra = 2.0;
    analysis.root.RootVariablesFile = "/lists/vars.esl";

    ClearUserDefinedAnalysis(analysis, session);

    EXPECT_EQ(analysis.root.RootVariableCount, 0);
    EXPECT_EQ(analysis.notes.UserWorksheetNotes, "");
    // The labels fall back to a standard text, so a cleared worksheet still has headings.
    EXPECT_EQ(analysis.root.UserWorksheetLabels[1], "User Defined");
    EXPECT_EQ(analysis.root.UserWorksheetLabels[2], "User Defined");
    EXPECT_TRUE(analysis.root.UserCorrelation.empty());
    EXPECT_TRUE(analysis.root.UserPairSamplesX.empty());
    EXPECT_TRUE(analysis.mainTable.EquipmentList.empty());
    EXPECT_EQ(analysis.root.UserPairSampleCount, 0);
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], 0);
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[1], 0);
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0.0);
    EXPECT_EQ(analysis.root.UserCombinedUncertaintyFormat, "#,##0.0000");
    // Not changed above, so this checks that clearing leaves the format at four decimals, like the
    // one beside it.
    EXPECT_EQ(analysis.root.UserComputedValueFormat, "#,##0.0000");
    EXPECT_EQ(analysis.root.UserParameterEquation, "");
    EXPECT_EQ(analysis.root.UserComputedValue, 0.0);
    EXPECT_EQ(analysis.root.UserDegreesOfFreedom, 0.0);
    EXPECT_EQ(analysis.root.UserResultExtra, 0.0);
    EXPECT_EQ(analysis.root.RootVariablesFile, "");
    EXPECT_TRUE(analysis.root.UserVariableComments.isEmpty());
    EXPECT_TRUE(analysis.root.UserDofCalcCountTotal.isEmpty());
    // The variable count is 0 by now, but the tables for single variables keep their size: entries
    // 1 to 3, and sample 2 of each, can still be read and hold reset values. The correlation and
    // pair tables above are emptied instead.
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(analysis.root.RootVariableNames[r], "");
        // The neutral value of a factor is 1, since 0 would wipe out whatever is multiplied by it.
        EXPECT_EQ(analysis.root.RootOffsetUnitFactor[r], 1.0);
        EXPECT_EQ(analysis.root.RootDistribution[r], "");
        EXPECT_FALSE(analysis.root.RootIncluded[r]);
        EXPECT_EQ(analysis.root.UserTypeBFlag[r], 0.0);
        EXPECT_EQ(analysis.root.UserDofCalcMethod[r], 1);
        EXPECT_EQ(analysis.root.RootScratchpadFiles[r], "");
        EXPECT_FALSE(session.RootVariableFlags[r]);
        EXPECT_EQ(session.RootScratchpadStates[r], 0);
        EXPECT_EQ(analysis.root.RootSampleValues.at(r, 2), 0.0);
    }
}

}  // namespace
