#include <gtest/gtest.h>

#include "document/UserDefinedAnalysis.h"
#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

TEST(UserDefinedAnalysisTest, ClearingEmptiesEveryRootVariableAndTheResults) {
    Analysis analysis;
    Session session;
    analysis.RootSampleCapacity = 2;
    ResizeErrorSourceTables(analysis, session, 3);
    analysis.RootVariableCount = 3;
    for (int r = 1; r <= 3; ++r) {
        analysis.RootVariableNames[r] = QStringLiteral("v%1").arg(r);
        analysis.RootOffsetUnitFactor[r] = 4.0;
        analysis.RootDistribution[r] = QStringLiteral("Uniform");
        analysis.RootIncluded[r] = true;
        analysis.UserTypeBFlag[r] = -1.0;
        analysis.UserDofCalcMethod[r] = 3;
        analysis.RootScratchpadFiles[r] = QStringLiteral("/pads/v%1.usr").arg(r);
        session.RootVariableFlags[r] = true;
        session.RootScratchpadStates[r] = 5;
        analysis.RootSampleValues.at(r, 2) = 1.5;
    }
    analysis.UserWorksheetNotes = "notes";
    analysis.UserWorksheetLabels = {QString(), "Label A", "Label B"};
    analysis.UserPairSampleCount = 2;
    analysis.UserCorrelation.redim(3, 3);
    analysis.UserCorrelation.at(1, 2) = 0.5;
    analysis.UserPairSamplesX.redim(3, 3, 2);
    analysis.EquipmentList.redim(2, 2);
    analysis.EquipmentListCount = {2, -1};
    analysis.UserCombinedUncertainty = 0.25;
    analysis.UserCombinedUncertaintyFormat = "#,##0.00";
    analysis.UserParameterEquation = "y = a + b";
    analysis.UserComputedValue = 3.0;
    analysis.UserDegreesOfFreedom = 14.0;
    analysis.UserResultExtra = 2.0;
    analysis.RootVariablesFile = "/lists/vars.esl";

    ClearUserDefinedAnalysis(analysis, session);

    EXPECT_EQ(analysis.RootVariableCount, 0);
    EXPECT_EQ(analysis.UserWorksheetNotes, "");
    EXPECT_EQ(analysis.UserWorksheetLabels[1], "User Defined");
    EXPECT_EQ(analysis.UserWorksheetLabels[2], "User Defined");
    EXPECT_TRUE(analysis.UserCorrelation.empty());
    EXPECT_TRUE(analysis.UserPairSamplesX.empty());
    EXPECT_TRUE(analysis.EquipmentList.empty());
    EXPECT_EQ(analysis.UserPairSampleCount, 0);
    EXPECT_EQ(analysis.EquipmentListCount[0], 0);
    EXPECT_EQ(analysis.EquipmentListCount[1], 0);
    EXPECT_EQ(analysis.UserCombinedUncertainty, 0.0);
    EXPECT_EQ(analysis.UserCombinedUncertaintyFormat, "#,##0.0000");
    EXPECT_EQ(analysis.UserComputedValueFormat, "#,##0.0000");
    EXPECT_EQ(analysis.UserParameterEquation, "");
    EXPECT_EQ(analysis.UserComputedValue, 0.0);
    EXPECT_EQ(analysis.UserDegreesOfFreedom, 0.0);
    EXPECT_EQ(analysis.UserResultExtra, 0.0);
    EXPECT_EQ(analysis.RootVariablesFile, "");
    EXPECT_TRUE(analysis.UserVariableComments.isEmpty());
    EXPECT_TRUE(analysis.UserDofCalcCountTotal.isEmpty());
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(analysis.RootVariableNames[r], "");
        EXPECT_EQ(analysis.RootOffsetUnitFactor[r], 1.0);
        EXPECT_EQ(analysis.RootDistribution[r], "");
        EXPECT_FALSE(analysis.RootIncluded[r]);
        EXPECT_EQ(analysis.UserTypeBFlag[r], 0.0);
        EXPECT_EQ(analysis.UserDofCalcMethod[r], 1);
        EXPECT_EQ(analysis.RootScratchpadFiles[r], "");
        EXPECT_FALSE(session.RootVariableFlags[r]);
        EXPECT_EQ(session.RootScratchpadStates[r], 0);
        EXPECT_EQ(analysis.RootSampleValues.at(r, 2), 0.0);
    }
}

}  // namespace
