#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include "model/OrdaneSets.h"
#include "model/State.h"

namespace {

class OrdaneSetsTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings, session};
};

TEST_F(OrdaneSetsTest, EachParameterKeepsItsOwnSet) {
    analysis.MTELimitDisplayDigits = 4;
    analysis.MTEOrdaneLimitEquations[1] = "A * 0.01";
    analysis.MTEOrdaneLimitEquations[2] = "A * 0.02";
    analysis.MTEOrdaneEquationRtf = "{\\rtf1 eq}";
    analysis.MTEOrdaneVariableCount = 2;
    analysis.MTEOrdaneVariableColumns.redim(4, 2);
    analysis.MTEOrdaneVariableColumns.at(1, 2) = "A";
    analysis.MTEOrdaneVariableColumns.at(3, 2) = "5";
    LoadOrdaneWorksheet(analysis, session, "MTE");
    EXPECT_EQ(session.LimitDisplayDigits, 4);
    EXPECT_EQ(session.OrdaneLimitEquations[2], "A * 0.02");
    EXPECT_EQ(session.OrdaneEquationRtf, "{\\rtf1 eq}");
    EXPECT_EQ(session.OrdaneVariableCount, 2);
    EXPECT_EQ(session.OrdaneVariableColumns.at(3, 2), "5");

    // The worksheet's edit goes to the subject's set only.
    session.OrdaneVariableColumns.at(3, 2) = "7";
    StoreOrdaneWorksheet(analysis, session, "SU");
    EXPECT_EQ(analysis.SUOrdaneVariableColumns.at(3, 2), "7");
    EXPECT_EQ(analysis.SUOrdaneLimitEquations[1], "A * 0.01");
    EXPECT_EQ(analysis.MTEOrdaneVariableColumns.at(3, 2), "5");

    // Any other kind copies nothing.
    session.LimitDisplayDigits = 9;
    StoreOrdaneWorksheet(analysis, session, "Velmoran");
    LoadOrdaneWorksheet(analysis, session, "");
    EXPECT_EQ(session.LimitDisplayDigits, 9);
    EXPECT_EQ(analysis.SULimitDisplayDigits, 4);
}

TEST_F(OrdaneSetsTest, NoVariablesLeaveTheColumnsAsTheyWere) {
    session.OrdaneVariableColumns.redim(4, 1);
    session.OrdaneVariableColumns.at(1, 1) = "kept";
    analysis.SUOrdaneVariableCount = 0;
    LoadOrdaneWorksheet(analysis, session, "SU");
    EXPECT_EQ(session.OrdaneVariableCount, 0);
    EXPECT_EQ(session.OrdaneVariableColumns.at(1, 1), "kept");

    analysis.SUOrdaneVariableColumns.redim(4, 1);
    analysis.SUOrdaneVariableColumns.at(2, 1) = "old row";
    StoreOrdaneWorksheet(analysis, session, "SU");
    EXPECT_EQ(analysis.SUOrdaneVariableCount, 0);
    EXPECT_EQ(analysis.SUOrdaneVariableColumns.at(2, 1), "old row");

    // A count beyond the rows held gives empty cells, not a failure, and a
    // table the analysis file can write.
    session.OrdaneVariableCount = 3;
    StoreOrdaneWorksheet(analysis, session, "MTE");
    EXPECT_EQ(analysis.MTEOrdaneVariableColumns.ub1(), 3);
    EXPECT_EQ(analysis.MTEOrdaneVariableColumns.at(1, 1), "kept");
    EXPECT_TRUE(analysis.MTEOrdaneVariableColumns.at(1, 3).isEmpty());
}

}  // namespace
