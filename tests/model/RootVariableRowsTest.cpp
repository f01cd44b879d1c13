#include <gtest/gtest.h>

#include "model/RootVariableRows.h"
#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

// Root variables v1..vN, each with values in every kind of table, and pairs
// whose coefficient is 10 i + j with j - i paired samples "xij-s"/"yij-s".
class RootVariableRowsTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }

    void makeVariables(int n) {
        RootSampleCapacity = 3;
        UserPairSampleCount = 4;
        ResizeErrorSourceTables(gAnalysis, gSession, n);
        RootVariableCount = n;
        for (int r = 1; r <= n; ++r) {
            RootVariableNames[r] = QStringLiteral("v%1").arg(r);
            RootOffsetUnitFactor[r] = 10.0 * r;
            RootScratchpadFiles[r] = QStringLiteral("/pads/v%1.usr").arg(r);
            RootVariableFlags[r] = r % 2 == 1;
            RootScratchpadStates[r] = 7 * r;
            RootReferenceNames.at(2, r) = QStringLiteral("ref%1").arg(r);
            RootSampleValues.at(r, 3) = r + 0.5;
            RootImportedSummary.at(r, 20) = QStringLiteral("s%1").arg(r);
        }
        UserCorrelation.redim(n, n);
        UserPairCounts.redim(n, n);
        UserPairCompensating.redim(n, n);
        UserPairSamplesX.redim(n, n, UserPairSampleCount);
        UserPairSamplesY.redim(n, n, UserPairSampleCount);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                UserCorrelation.at(i, j) = 10 * i + j;
                UserPairCounts.at(i, j) = qint16(j - i);
                UserPairCompensating.at(i, j) = (i + j) % 2 ? -1 : 0;
                for (int s = 1; s <= j - i && s <= UserPairSampleCount; ++s) {
                    UserPairSamplesX.at(i, j, s) = QStringLiteral("x%1%2-%3").arg(i).arg(j).arg(s);
                    UserPairSamplesY.at(i, j, s) = QStringLiteral("y%1%2-%3").arg(i).arg(j).arg(s);
                }
            }
        }
    }

    // Row r holds the data of variable v.
    void expectVariableAt(int r, int v) {
        SCOPED_TRACE(testing::Message() << "row " << r << " variable " << v);
        EXPECT_EQ(RootVariableNames[r], QStringLiteral("v%1").arg(v));
        EXPECT_EQ(RootOffsetUnitFactor[r], 10.0 * v);
        EXPECT_EQ(RootScratchpadFiles[r], QStringLiteral("/pads/v%1.usr").arg(v));
        EXPECT_EQ(RootVariableFlags[r], v % 2 == 1);
        EXPECT_EQ(RootScratchpadStates[r], 7 * v);
        EXPECT_EQ(RootReferenceNames.at(2, r), QStringLiteral("ref%1").arg(v));
        EXPECT_EQ(RootSampleValues.at(r, 3), v + 0.5);
        EXPECT_EQ(RootImportedSummary.at(r, 20), QStringLiteral("s%1").arg(v));
    }

    void expectClearedAt(int r) {
        SCOPED_TRACE(testing::Message() << "cleared row " << r);
        EXPECT_EQ(RootVariableNames[r], "");
        EXPECT_EQ(RootOffsetUnitFactor[r], 1.0);
        EXPECT_EQ(RootScratchpadFiles[r], "");
        EXPECT_FALSE(RootVariableFlags[r]);
        EXPECT_EQ(RootScratchpadStates[r], 0);
        EXPECT_EQ(RootSampleValues.at(r, 3), 0.0);
        EXPECT_EQ(RootSampleFlags.at(r, 3), 3);
        EXPECT_EQ(RootImportedSummary.at(r, 20), "");
    }

    // Pair (a, b) holds what pair (i, j) held before.
    void expectPairFrom(int a, int b, int i, int j) {
        SCOPED_TRACE(testing::Message() << "pair " << a << "," << b << " from " << i << "," << j);
        EXPECT_EQ(UserCorrelation.at(a, b), 10 * i + j);
        EXPECT_EQ(UserPairCounts.at(a, b), j - i);
        EXPECT_EQ(UserPairCompensating.at(a, b), (i + j) % 2 ? -1 : 0);
        for (int s = 1; s <= UserPairSampleCount; ++s) {
            const bool held = s <= j - i;
            EXPECT_EQ(UserPairSamplesX.at(a, b, s),
                      held ? QStringLiteral("x%1%2-%3").arg(i).arg(j).arg(s) : QString());
            EXPECT_EQ(UserPairSamplesY.at(a, b, s),
                      held ? QStringLiteral("y%1%2-%3").arg(i).arg(j).arg(s) : QString());
        }
    }

    void expectEmptyPair(int a, int b) {
        SCOPED_TRACE(testing::Message() << "empty pair " << a << "," << b);
        EXPECT_EQ(UserCorrelation.at(a, b), 0.0);
        EXPECT_EQ(UserPairCounts.at(a, b), 0);
        EXPECT_EQ(UserPairCompensating.at(a, b), 0);
        for (int s = 0; s <= UserPairSampleCount; ++s)
            EXPECT_EQ(UserPairSamplesX.at(a, b, s), "");
    }
};

TEST_F(RootVariableRowsTest, InsertingMovesRowsAndPairsDownAndClearsTheNewRows) {
    makeVariables(4);
    InsertErrorSourceRows(gAnalysis, gSession, 2, 2, 4);
    EXPECT_EQ(RootVariableCount, 4);  // the caller sets it
    ASSERT_EQ(RootVariableNames.size(), 7);
    EXPECT_EQ(RootScratchpadFiles.size(), 8);
    expectVariableAt(1, 1);
    expectClearedAt(2);
    expectClearedAt(3);
    expectVariableAt(4, 2);
    expectVariableAt(5, 3);
    expectVariableAt(6, 4);

    ASSERT_EQ(UserCorrelation.ub0(), 6);
    ASSERT_EQ(UserPairSamplesX.ub2(), 4);
    expectPairFrom(1, 5, 1, 3);
    expectPairFrom(4, 6, 2, 4);
    expectPairFrom(1, 4, 1, 2);
    expectPairFrom(5, 6, 3, 4);
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 5}, {1, 3}, {2, 6}})
        expectEmptyPair(a, b);
    // Only the upper triangle is used.
    EXPECT_EQ(UserCorrelation.at(5, 1), 0.0);
}

TEST_F(RootVariableRowsTest, DeletingMovesRowsAndPairsUpAndDropsTheDeletedOnes) {
    makeVariables(5);
    RootVariableCount = 3;  // set before the call: the tables end at row 3
    DeleteErrorSourceRows(gAnalysis, gSession, 2, 2, 5);
    ASSERT_EQ(RootVariableNames.size(), 4);
    EXPECT_EQ(RootScratchpadStates.size(), 5);
    EXPECT_EQ(RootSampleValues.ub0(), 3);
    expectVariableAt(1, 1);
    expectVariableAt(2, 4);
    expectVariableAt(3, 5);

    ASSERT_EQ(UserCorrelation.ub0(), 3);
    ASSERT_EQ(UserPairSamplesY.ub1(), 3);
    expectPairFrom(1, 2, 1, 4);
    expectPairFrom(2, 3, 4, 5);
    expectPairFrom(1, 3, 1, 5);
}

TEST_F(RootVariableRowsTest, ADeletionBeforeTheCountChangesKeepsThePerRowTablesAtTheOldSize) {
    makeVariables(5);
    DeleteErrorSourceRows(gAnalysis, gSession, 2, 2, 5);
    ASSERT_EQ(RootVariableNames.size(), 6);
    expectVariableAt(2, 4);
    expectVariableAt(3, 5);
    // The last rows keep their contents; the pair tables have the new size.
    expectVariableAt(4, 4);
    expectVariableAt(5, 5);
    EXPECT_EQ(UserCorrelation.ub0(), 3);
}

TEST_F(RootVariableRowsTest, AppendingAfterADeletionLeavesNothingOfTheDeletedVariable) {
    makeVariables(5);
    // The last variable goes while the count is still 5, as the grid's
    // deletion does; then a value typed in the next grid row appends one.
    DeleteErrorSourceRows(gAnalysis, gSession, 5, 1, 5);
    RootVariableCount = 4;
    InsertErrorSourceRows(gAnalysis, gSession, 5, 1, 4);
    expectVariableAt(4, 4);
    expectClearedAt(5);
    expectEmptyPair(4, 5);
}

TEST_F(RootVariableRowsTest, InsertingThenDeletingTheSameRowsRestoresEveryTable) {
    makeVariables(5);
    const ProcessState before = gProcessState;
    InsertErrorSourceRows(gAnalysis, gSession, 3, 3, 5);
    RootVariableCount = 8;
    expectVariableAt(6, 3);
    expectPairFrom(2, 7, 2, 4);
    RootVariableCount = 5;
    DeleteErrorSourceRows(gAnalysis, gSession, 3, 3, 8);
    EXPECT_TRUE(gProcessState.RootVariableNames == before.RootVariableNames);
    EXPECT_TRUE(gProcessState.RootVariableFlags == before.RootVariableFlags);
    // The scratch pad lists' spare last row is no root variable's.
    EXPECT_EQ(RootScratchpadFiles.mid(0, 6), before.RootScratchpadFiles.mid(0, 6));
    EXPECT_EQ(RootScratchpadStates.mid(0, 6), before.RootScratchpadStates.mid(0, 6));
    EXPECT_TRUE(gProcessState.RootOffsetUnitFactor == before.RootOffsetUnitFactor);
    EXPECT_TRUE(gProcessState.RootReferenceNames == before.RootReferenceNames);
    EXPECT_TRUE(gProcessState.RootSampleValues == before.RootSampleValues);
    EXPECT_TRUE(gProcessState.RootImportedSummary == before.RootImportedSummary);
    EXPECT_TRUE(gProcessState.UserCorrelation == before.UserCorrelation);
    EXPECT_TRUE(gProcessState.UserPairCounts == before.UserPairCounts);
    EXPECT_TRUE(gProcessState.UserPairCompensating == before.UserPairCompensating);
    EXPECT_TRUE(gProcessState.UserPairSamplesX == before.UserPairSamplesX);
    EXPECT_TRUE(gProcessState.UserPairSamplesY == before.UserPairSamplesY);
}

TEST_F(RootVariableRowsTest, NoRowsOrRowsOutsideTheTablesChangeNothing) {
    makeVariables(4);
    const ProcessState before = gProcessState;
    InsertErrorSourceRows(gAnalysis, gSession, 2, 0, 4);
    InsertErrorSourceRows(gAnalysis, gSession, 2, -3, 4);
    DeleteErrorSourceRows(gAnalysis, gSession, 2, 0, 4);
    DeleteErrorSourceRows(gAnalysis, gSession, 0, 2, 4);
    DeleteErrorSourceRows(gAnalysis, gSession, 9, 1, 4);
    InsertErrorSourceRows(gAnalysis, gSession, 1, 40000, 4);
    EXPECT_TRUE(gProcessState.RootVariableNames == before.RootVariableNames);
    EXPECT_TRUE(gProcessState.RootSampleValues == before.RootSampleValues);
    EXPECT_TRUE(gProcessState.UserCorrelation == before.UserCorrelation);
    EXPECT_TRUE(gProcessState.UserPairSamplesX == before.UserPairSamplesX);
}

TEST_F(RootVariableRowsTest, AnErasedPerRowTableDoesNotStopADeletion) {
    makeVariables(4);
    // A reset of the user-defined analysis erases a few tables whole.
    UserVariableComments.clear();
    UserDofCalcCountTotal.clear();
    RootVariableCount = 3;
    DeleteErrorSourceRows(gAnalysis, gSession, 1, 1, 4);
    expectVariableAt(1, 2);
    expectVariableAt(3, 4);
    EXPECT_EQ(UserVariableComments.size(), 4);
    expectPairFrom(1, 2, 2, 3);
}

}  // namespace
