#include <gtest/gtest.h>

#include "document/UserDefinedAnalysis.h"
#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

TEST(UserDefinedAnalysisTest, ClearingEmptiesEveryRootVariableAndTheResults) {
    resetProcessState();
    RootSampleCapacity = 2;
    ResizeErrorSourceTables(gAnalysis, gSession, 3);
    RootVariableCount = 3;
    for (int r = 1; r <= 3; ++r) {
        RootVariableNames[r] = QStringLiteral("v%1").arg(r);
        RootOffsetUnitFactor[r] = 4.0;
        RootDistribution[r] = QStringLiteral("Uniform");
        RootIncluded[r] = true;
        UserTypeBFlag[r] = -1.0;
        UserDofCalcMethod[r] = 3;
        RootScratchpadFiles[r] = QStringLiteral("/pads/v%1.usr").arg(r);
        RootVariableFlags[r] = true;
        RootScratchpadStates[r] = 5;
        RootSampleValues.at(r, 2) = 1.5;
    }
    UserWorksheetNotes = "notes";
    UserWorksheetLabels = {QString(), "Label A", "Label B"};
    UserPairSampleCount = 2;
    UserCorrelation.redim(3, 3);
    UserCorrelation.at(1, 2) = 0.5;
    UserPairSamplesX.redim(3, 3, 2);
    EquipmentList.redim(2, 2);
    EquipmentListCount = {2, -1};
    UserCombinedUncertainty = 0.25;
    UserCombinedUncertaintyFormat = "#,##0.00";
    UserParameterEquation = "y = a + b";
    UserComputedValue = 3.0;
    UserDegreesOfFreedom = 14.0;
    UserResultExtra = 2.0;
    RootVariablesFile = "/lists/vars.esl";

    ClearUserDefinedAnalysis(gAnalysis, gSession);

    EXPECT_EQ(RootVariableCount, 0);
    EXPECT_EQ(UserWorksheetNotes, "");
    EXPECT_EQ(UserWorksheetLabels[1], "User Defined");
    EXPECT_EQ(UserWorksheetLabels[2], "User Defined");
    EXPECT_TRUE(UserCorrelation.empty());
    EXPECT_TRUE(UserPairSamplesX.empty());
    EXPECT_TRUE(EquipmentList.empty());
    EXPECT_EQ(UserPairSampleCount, 0);
    EXPECT_EQ(EquipmentListCount[0], 0);
    EXPECT_EQ(EquipmentListCount[1], 0);
    EXPECT_EQ(UserCombinedUncertainty, 0.0);
    EXPECT_EQ(UserCombinedUncertaintyFormat, "#,##0.0000");
    EXPECT_EQ(UserComputedValueFormat, "#,##0.0000");
    EXPECT_EQ(UserParameterEquation, "");
    EXPECT_EQ(UserComputedValue, 0.0);
    EXPECT_EQ(UserDegreesOfFreedom, 0.0);
    EXPECT_EQ(UserResultExtra, 0.0);
    EXPECT_EQ(RootVariablesFile, "");
    EXPECT_TRUE(UserVariableComments.isEmpty());
    EXPECT_TRUE(UserDofCalcCountTotal.isEmpty());
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(RootVariableNames[r], "");
        EXPECT_EQ(RootOffsetUnitFactor[r], 1.0);
        EXPECT_EQ(RootDistribution[r], "");
        EXPECT_FALSE(RootIncluded[r]);
        EXPECT_EQ(UserTypeBFlag[r], 0.0);
        EXPECT_EQ(UserDofCalcMethod[r], 1);
        EXPECT_EQ(RootScratchpadFiles[r], "");
        EXPECT_FALSE(RootVariableFlags[r]);
        EXPECT_EQ(RootScratchpadStates[r], 0);
        EXPECT_EQ(RootSampleValues.at(r, 2), 0.0);
    }
}

}  // namespace
