#include <gtest/gtest.h>

#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

class RootVariableTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        RootSampleCapacity = 3;
        ResizeErrorSourceTables(gAnalysis, gSession, 5);
        for (int r = 1; r <= 5; ++r) {
            RootVariableNames[r] = QStringLiteral("v%1").arg(r);
            RootOffsetUnitFactor[r] = 10.0 * r;
            UserDofCalcMethod[r] = qint16(4 + r);
            RootVariableFlags[r] = true;
            RootScratchpadStates[r] = 7 * r;
            RootReferenceNames.at(2, r) = QStringLiteral("ref%1").arg(r);
            RootSampleValues.at(r, 3) = r + 0.5;
            RootSampleFlags.at(r, 1) = qint16(r);
            RootImportedSummary.at(r, 20) = QStringLiteral("s%1").arg(r);
            RootUseImported[r] = true;
        }
    }
};

TEST_F(RootVariableTablesTest, AClearedRowHasTheClearedValues) {
    ClearErrorSourceTables(gAnalysis, gSession, 2);
    EXPECT_EQ(RootVariableNames[2], "");
    EXPECT_EQ(RootOffsetUnitFactor[2], 1.0);
    EXPECT_EQ(UserDofCalcMethod[2], 1);
    EXPECT_EQ(RootConfidenceFormat[2], "###");
    EXPECT_EQ(RootSampleConfidenceFormat[2], "###");
    EXPECT_EQ(RootLimitDegFreedomFormat[2], "#,##0");
    EXPECT_EQ(RootCoverageFactorFormat[2], "");
    EXPECT_EQ(RootErrorLimitsFormat[2], "#,###");
    EXPECT_EQ(RootSpareText[2], "#,###");
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(RootReferenceFormats.at(k, 2), "#,###");
        EXPECT_EQ(RootPctTermFormats.at(k, 2), "###");
    }
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(RootSampleFlags.at(2, s), 3);
        EXPECT_EQ(RootSampleValues.at(2, s), 0.0);
        EXPECT_EQ(RootSampleFormats.at(2, s), "#,###");
    }
    EXPECT_EQ(RootImportedSummary.at(2, 20), "");
    EXPECT_FALSE(RootUseImported[2]);
    // These two stay with the row number.
    EXPECT_TRUE(RootVariableFlags[2]);
    EXPECT_EQ(RootScratchpadStates[2], 14);
    // The neighbours are untouched.
    EXPECT_EQ(RootVariableNames[3], "v3");
    EXPECT_EQ(RootSampleValues.at(3, 3), 3.5);
}

TEST_F(RootVariableTablesTest, ClearingARowNoTableHoldsChangesNothing) {
    const ProcessState before = gProcessState;
    ClearErrorSourceTables(gAnalysis, gSession, 40);
    ClearErrorSourceTables(gAnalysis, gSession, -1);
    EXPECT_TRUE(gProcessState.RootVariableNames == before.RootVariableNames);
    EXPECT_TRUE(gProcessState.RootSampleValues == before.RootSampleValues);
    EXPECT_EQ(RootVariableCount, 0);
}

TEST_F(RootVariableTablesTest, ResizingKeepsTheRowsThatRemainAndZerosTheNewOnes) {
    ResizeErrorSourceTables(gAnalysis, gSession, 3);
    EXPECT_EQ(RootVariableNames.size(), 4);
    EXPECT_EQ(RootScratchpadFiles.size(), 5);
    EXPECT_EQ(RootScratchpadStates.size(), 5);
    ResizeErrorSourceTables(gAnalysis, gSession, 5);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(RootVariableNames[r], QStringLiteral("v%1").arg(r));
        EXPECT_EQ(RootOffsetUnitFactor[r], 10.0 * r);
        EXPECT_EQ(RootSampleValues.at(r, 3), r + 0.5);
        EXPECT_EQ(RootImportedSummary.at(r, 20), QStringLiteral("s%1").arg(r));
    }
    for (int r = 4; r <= 5; ++r) {
        // New rows take the zero of their type, not the cleared values.
        EXPECT_EQ(RootVariableNames[r], "");
        EXPECT_EQ(RootOffsetUnitFactor[r], 0.0);
        EXPECT_EQ(UserDofCalcMethod[r], 0);
        EXPECT_FALSE(RootUseImported[r]);
        EXPECT_EQ(RootSampleFlags.at(r, 1), 0);
        EXPECT_EQ(RootReferenceNames.at(2, r), "");
    }
    ResizeErrorSourceTables(gAnalysis, gSession, 0);
    EXPECT_EQ(RootVariableNames.size(), 1);
    EXPECT_EQ(RootScratchpadTitles.size(), 2);
    EXPECT_EQ(RootSampleValues.ub0(), 0);
    EXPECT_EQ(RootSampleValues.ub1(), 3);
}

TEST_F(RootVariableTablesTest, MovingCopiesEveryTableButTheTwoThatStayWithTheRow) {
    MoveErrorSourceEntry(gAnalysis, gSession, 2, 5);
    EXPECT_EQ(RootVariableNames[5], "v2");
    EXPECT_EQ(RootVariableNames[2], "v2");
    EXPECT_EQ(RootOffsetUnitFactor[5], 20.0);
    EXPECT_EQ(UserDofCalcMethod[5], 6);
    EXPECT_EQ(RootReferenceNames.at(2, 5), "ref2");
    EXPECT_EQ(RootSampleValues.at(5, 3), 2.5);
    EXPECT_EQ(RootSampleFlags.at(5, 1), 2);
    EXPECT_EQ(RootImportedSummary.at(5, 20), "s2");
    EXPECT_EQ(RootScratchpadStates[5], 35);
    // Row 2's flag stayed, row 5 kept its own.
    RootVariableFlags[2] = false;
    MoveErrorSourceEntry(gAnalysis, gSession, 2, 4);
    EXPECT_TRUE(RootVariableFlags[4]);
    EXPECT_THROW(MoveErrorSourceEntry(gAnalysis, gSession, 2, 9), std::out_of_range);
}

TEST_F(RootVariableTablesTest, WithNoSampleCapacityNoSampleIsTouched) {
    RootSampleCapacity = 0;
    ClearErrorSourceTables(gAnalysis, gSession, 1);
    MoveErrorSourceEntry(gAnalysis, gSession, 1, 2);
    EXPECT_EQ(RootSampleValues.at(1, 3), 1.5);
    EXPECT_EQ(RootSampleValues.at(2, 3), 2.5);
    EXPECT_EQ(RootSampleFlags.at(1, 1), 1);
}

}  // namespace
