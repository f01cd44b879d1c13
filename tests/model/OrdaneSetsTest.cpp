#include <gtest/gtest.h>

#include "model/OrdaneSets.h"
#include "model/State.h"

namespace {

class OrdaneSetsTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }
};

TEST_F(OrdaneSetsTest, EachParameterKeepsItsOwnSet) {
    MTELimitDisplayDigits = 4;
    MTEOrdaneLimitEquations[1] = "A * 0.01";
    MTEOrdaneLimitEquations[2] = "A * 0.02";
    MTEOrdaneEquationRtf = "{\\rtf1 eq}";
    MTEOrdaneVariableCount = 2;
    MTEOrdaneVariableColumns.redim(4, 2);
    MTEOrdaneVariableColumns.at(1, 2) = "A";
    MTEOrdaneVariableColumns.at(3, 2) = "5";
    LoadOrdaneWorksheet(gAnalysis, gSession, "MTE");
    EXPECT_EQ(LimitDisplayDigits, 4);
    EXPECT_EQ(OrdaneLimitEquations[2], "A * 0.02");
    EXPECT_EQ(OrdaneEquationRtf, "{\\rtf1 eq}");
    EXPECT_EQ(OrdaneVariableCount, 2);
    EXPECT_EQ(OrdaneVariableColumns.at(3, 2), "5");

    // The worksheet's edit goes to the subject's set only.
    OrdaneVariableColumns.at(3, 2) = "7";
    StoreOrdaneWorksheet(gAnalysis, gSession, "SU");
    EXPECT_EQ(SUOrdaneVariableColumns.at(3, 2), "7");
    EXPECT_EQ(SUOrdaneLimitEquations[1], "A * 0.01");
    EXPECT_EQ(MTEOrdaneVariableColumns.at(3, 2), "5");

    // Any other kind copies nothing.
    LimitDisplayDigits = 9;
    StoreOrdaneWorksheet(gAnalysis, gSession, "Velmoran");
    LoadOrdaneWorksheet(gAnalysis, gSession, "");
    EXPECT_EQ(LimitDisplayDigits, 9);
    EXPECT_EQ(SULimitDisplayDigits, 4);
}

TEST_F(OrdaneSetsTest, NoVariablesLeaveTheColumnsAsTheyWere) {
    OrdaneVariableColumns.redim(4, 1);
    OrdaneVariableColumns.at(1, 1) = "kept";
    SUOrdaneVariableCount = 0;
    LoadOrdaneWorksheet(gAnalysis, gSession, "SU");
    EXPECT_EQ(OrdaneVariableCount, 0);
    EXPECT_EQ(OrdaneVariableColumns.at(1, 1), "kept");

    SUOrdaneVariableColumns.redim(4, 1);
    SUOrdaneVariableColumns.at(2, 1) = "old row";
    StoreOrdaneWorksheet(gAnalysis, gSession, "SU");
    EXPECT_EQ(SUOrdaneVariableCount, 0);
    EXPECT_EQ(SUOrdaneVariableColumns.at(2, 1), "old row");

    // A count beyond the rows held gives empty cells, not a failure, and a
    // table the analysis file can write.
    OrdaneVariableCount = 3;
    StoreOrdaneWorksheet(gAnalysis, gSession, "MTE");
    EXPECT_EQ(MTEOrdaneVariableColumns.ub1(), 3);
    EXPECT_EQ(MTEOrdaneVariableColumns.at(1, 1), "kept");
    EXPECT_TRUE(MTEOrdaneVariableColumns.at(1, 3).isEmpty());
}

}  // namespace
