/*
 * Checks the three operations on the per-row root-variable tables: resizing them all, clearing one
 * row and copying one row onto another. The fixture fills five rows with values computed from the
 * row number, so a test can tell where a value came from. Clearing and copying both leave the
 * session's RootVariableFlags and RootScratchpadStates with their row, and both reach only the
 * samples within RootSampleCapacity.
 */
#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

class RootVariableTablesTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

    void SetUp() override {
        analysis = Analysis{};
        session = Session{};
        // Assigning keeps the same settings object, the one numbers_ was built from.
        settings = Settings{};
        analysis.root.RootSampleCapacity = 3;
        ResizeErrorSourceTables(analysis, session, 5);
        for (int r = 1; r <= 5; ++r) {
            analysis.root.RootVariableNames[r] = QStringLiteral("v%1").arg(r);
            analysis.root.RootOffsetUnitFactor[r] = 10.0 * r;
            // Gives 5 to 9, so no filled row can pass for a cleared one, which holds 1, or a new
            // one, which holds 0.
            analysis.root.UserDofCalcMethod[r] = qint16(4 + r);
            session.RootVariableFlags[r] = true;
            session.RootScratchpadStates[r] = 7 * r;
            // The reference tables take the row as their second index, the sample and summary
            // tables as their first.
            analysis.root.RootReferenceNames.at(2, r) = QStringLiteral("ref%1").arg(r);
            analysis.root.RootSampleValues.at(r, 3) = r + 0.5;
            analysis.root.RootSampleFlags.at(r, 1) = qint16(r);
            analysis.root.RootImportedSummary.at(r, 20) = QStringLiteral("s%1").arg(r);
            analysis.root.RootUseImported[r] = true;
        }
    }
};

TEST_F(RootVariableTablesTest, AClearedRowHasTheClearedValues) {
    ClearErrorSourceTables(analysis, session, 2);
    EXPECT_EQ(analysis.root.RootVariableNames[2], "");
    EXPECT_EQ(analysis.root.RootOffsetUnitFactor[2], 1.0);
    EXPECT_EQ(analysis.root.UserDofCalcMethod[2], 1);
    EXPECT_EQ(analysis.root.RootConfidenceFormat[2], "###");
    EXPECT_EQ(analysis.root.RootSampleConfidenceFormat[2], "###");
    EXPECT_EQ(analysis.root.RootLimitDegFreedomFormat[2], "#,##0");
    // This format clears to empty text, unlike the others checked here, which clear to a number
    // pattern.
    EXPECT_EQ(analysis.root.RootCoverageFactorFormat[2], "");
    EXPECT_EQ(analysis.root.RootErrorLimitsFormat[2], "#,###");
    EXPECT_EQ(analysis.root.RootSpareText[2], "#,###");
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(analysis.root.RootReferenceFormats.at(k, 2), "#,###");
        EXPECT_EQ(analysis.root.RootPctTermFormats.at(k, 2), "###");
    }
    for (int s = 1; s <= 3; ++s) {
        // The fixture put 2 in this row's first flag, so a 3 there can only come from the
        // clearing.
        EXPECT_EQ(analysis.root.RootSampleFlags.at(2, s), 3);
        EXPECT_EQ(analysis.root.RootSampleValues.at(2, s), 0.0);
        EXPECT_EQ(analysis.root.RootSampleFormats.at(2, s), "#,###");
    }
    EXPECT_EQ(analysis.root.RootImportedSummary.at(2, 20), "");
    EXPECT_FALSE(analysis.root.RootUseImported[2]);
    // These two stay with the row number.
    EXPECT_TRUE(session.RootVariableFlags[2]);
    EXPECT_EQ(session.RootScratchpadStates[2], 14);
    // The neighbours are untouched.
    EXPECT_EQ(analysis.root.RootVariableNames[3], "v3");
    EXPECT_EQ(analysis.root.RootSampleValues.at(3, 3), 3.5);
}

// A row past the end or below 0 is ignored without an exception, whereas MoveErrorSourceEntry
// throws for a row outside the tables.
TEST_F(RootVariableTablesTest, ClearingARowNoTableHoldsChangesNothing) {
    const Analysis before = analysis;
    const Session sessionBefore = session;
    ClearErrorSourceTables(analysis, session, 40);
    ClearErrorSourceTables(analysis, session, -1);
    EXPECT_TRUE(analysis.root.RootVariableNames == before.root.RootVariableNames);
    EXPECT_TRUE(analysis.root.RootSampleValues == before.root.RootSampleValues);
    // The fixture sized the tables for five rows, yet the count is still 0: neither resizing nor
    // clearing sets it.
    EXPECT_EQ(analysis.root.RootVariableCount, 0);
}

TEST_F(RootVariableTablesTest, ResizingKeepsTheRowsThatRemainAndZerosTheNewOnes) {
    ResizeErrorSourceTables(analysis, session, 3);
    EXPECT_EQ(analysis.root.RootVariableNames.size(), 4);
    EXPECT_EQ(analysis.root.RootScratchpadFiles.size(), 5);
    EXPECT_EQ(session.RootScratchpadStates.size(), 5);
    // Growing back from 3 to 5 shows that rows 4 and 5 were really dropped: they must not return
    // with "v4" and "v5".
    ResizeErrorSourceTables(analysis, session, 5);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(analysis.root.RootVariableNames[r], QStringLiteral("v%1").arg(r));
        EXPECT_EQ(analysis.root.RootOffsetUnitFactor[r], 10.0 * r);
        EXPECT_EQ(analysis.root.RootSampleValues.at(r, 3), r + 0.5);
        EXPECT_EQ(analysis.root.RootImportedSummary.at(r, 20), QStringLiteral("s%1").arg(r));
    }
    for (int r = 4; r <= 5; ++r) {
        // New rows take the zero of their type, not the cleared values.
        EXPECT_EQ(analysis.root.RootVariableNames[r], "");
        // A caller that wants the cleared value 1.0 in a new row has to clear the row after
        // resizing.
        EXPECT_EQ(analysis.root.RootOffsetUnitFactor[r], 0.0);
        EXPECT_EQ(analysis.root.UserDofCalcMethod[r], 0);
        EXPECT_FALSE(analysis.root.RootUseImported[r]);
        EXPECT_EQ(analysis.root.RootSampleFlags.at(r, 1), 0);
        EXPECT_EQ(analysis.root.RootReferenceNames.at(2, r), "");
    }
    // With no variables, row 0 remains, and the spare row in the scratch pad lists. The sample
    // dimension keeps its bound of 3.
    ResizeErrorSourceTables(analysis, session, 0);
    EXPECT_EQ(analysis.root.RootVariableNames.size(), 1);
    EXPECT_EQ(session.RootScratchpadTitles.size(), 2);
    EXPECT_EQ(analysis.root.RootSampleValues.ub0(), 0);
    EXPECT_EQ(analysis.root.RootSampleValues.ub1(), 3);
}

TEST_F(RootVariableTablesTest, MovingCopiesEveryTableButTheTwoThatStayWithTheRow) {
    // Copies row 2 onto row 5; the source keeps its contents, so both rows read "v2" afterwards.
    MoveErrorSourceEntry(analysis, session, 2, 5);
    EXPECT_EQ(analysis.root.RootVariableNames[5], "v2");
    EXPECT_EQ(analysis.root.RootVariableNames[2], "v2");
    EXPECT_EQ(analysis.root.RootOffsetUnitFactor[5], 20.0);
    EXPECT_EQ(analysis.root.UserDofCalcMethod[5], 6);
    EXPECT_EQ(analysis.root.RootReferenceNames.at(2, 5), "ref2");
    EXPECT_EQ(analysis.root.RootSampleValues.at(5, 3), 2.5);
    EXPECT_EQ(analysis.root.RootSampleFlags.at(5, 1), 2);
    EXPECT_EQ(analysis.root.RootImportedSummary.at(5, 20), "s2");
    // Row 5 keeps its own state, 7 * 5 = 35; a copied one would be 14.
    EXPECT_EQ(session.RootScratchpadStates[5], 35);
    // Row 2's flag stayed, row 5 kept its own.
    session.RootVariableFlags[2] = false;
    // The fixture sets all the flags to true, so only after row 2's flag is made false can this
    // second copy show that flags are not carried over.
    MoveErrorSourceEntry(analysis, session, 2, 4);
    EXPECT_TRUE(session.RootVariableFlags[4]);
    EXPECT_THROW(MoveErrorSourceEntry(analysis, session, 2, 9), std::out_of_range);
}

// The capacity drops to 0 after the tables were sized, so the three sample columns still exist and
// can be read. Clearing row 1 leaves its 1.5, and copying row 1 to row 2 leaves 2.5 there.
TEST_F(RootVariableTablesTest, WithNoSampleCapacityNoSampleIsTouched) {
    analysis.root.RootSampleCapacity = 0;
    ClearErrorSourceTables(analysis, session, 1);
    MoveErrorSourceEntry(analysis, session, 1, 2);
    EXPECT_EQ(analysis.root.RootSampleValues.at(1, 3), 1.5);
    EXPECT_EQ(analysis.root.RootSampleValues.at(2, 3), 2.5);
    EXPECT_EQ(analysis.root.RootSampleFlags.at(1, 1), 1);
}

}  // namespace
