/*
 * Checks that inserting and deleting root-variable rows shifts the per-row tables and the pair
 * tables together. makeVariables fills every table with values computed from the variable number,
 * so expectVariableAt and expectPairFrom can recompute what a row or pair must hold after the
 * shift. Both calls under test take the first row, the number of rows and the variable count
 * before the change. RootVariableCount is the caller's to set, and setting it before or after a
 * deletion decides the size of the per-row tables. The pair checks look mainly at the upper
 * triangle, where the first index is the smaller.
 */
#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include "model/RootVariableRows.h"
#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

// Root variables v1..vN, each with values in every kind of table, and pairs
// whose coefficient is 10 i + j with j - i paired samples "xij-s"/"yij-s".
class RootVariableRowsTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Members are initialised in the order of their declaration, so settings has to stand above
    // numbers_, which is built from it.
    NumberSettingsOf numbers_{settings};

    // The two capacities come first because the filling below relies on them: sample column 3 is
    // the last within a capacity of 3. Sizing the tables does not set RootVariableCount, so it is
    // set separately.
    void makeVariables(int n) {
        analysis.root.RootSampleCapacity = 3;
        analysis.root.UserPairSampleCount = 4;
        ResizeErrorSourceTables(analysis, session, n);
        analysis.root.RootVariableCount = n;
        for (int r = 1; r <= n; ++r) {
            analysis.root.RootVariableNames[r] = QStringLiteral("v%1").arg(r);
            analysis.root.RootOffsetUnitFactor[r] = 10.0 * r;
            analysis.root.RootScratchpadFiles[r] = QStringLiteral("/pads/v%1.usr").arg(r);
            session.RootVariableFlags[r] = r % 2 == 1;
            session.RootScratchpadStates[r] = 7 * r;
            analysis.root.RootReferenceNames.at(2, r) = QStringLiteral("ref%1").arg(r);
            analysis.root.RootSampleValues.at(r, 3) = r + 0.5;
            analysis.root.RootImportedSummary.at(r, 20) = QStringLiteral("s%1").arg(r);
        }
        analysis.root.UserCorrelation.redim(n, n);
        analysis.root.UserPairCounts.redim(n, n);
        analysis.root.UserPairCompensating.redim(n, n);
        analysis.root.UserPairSamplesX.redim(n, n, analysis.root.UserPairSampleCount);
        analysis.root.UserPairSamplesY.redim(n, n, analysis.root.UserPairSampleCount);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                // Pair (2, 4) gets coefficient 24, count 2, compensating 0 because 2 + 4 is even,
                // and samples "x24-1" and "x24-2". Pair (1, 2) gets -1 because its sum is odd.
                analysis.root.UserCorrelation.at(i, j) = 10 * i + j;
                analysis.root.UserPairCounts.at(i, j) = qint16(j - i);
                analysis.root.UserPairCompensating.at(i, j) = (i + j) % 2 ? -1 : 0;
                // The second condition keeps s within the sample dimension of 4. With five
                // variables, pair (1, 5) has exactly 4 samples; a sixth variable would make j - i
                // reach 5.
                for (int s = 1; s <= j - i && s <= analysis.root.UserPairSampleCount; ++s) {
                    analysis.root.UserPairSamplesX.at(i, j, s) =
                        QStringLiteral("x%1%2-%3").arg(i).arg(j).arg(s);
                    analysis.root.UserPairSamplesY.at(i, j, s) =
                        QStringLiteral("y%1%2-%3").arg(i).arg(j).arg(s);
                }
            }
        }
    }

    // Row r holds the data of variable v.
    void expectVariableAt(int r, int v) {
        SCOPED_TRACE(testing::Message() << "row " << r << " variable " << v);
        EXPECT_EQ(analysis.root.RootVariableNames[r], QStringLiteral("v%1").arg(v));
        EXPECT_EQ(analysis.root.RootOffsetUnitFactor[r], 10.0 * v);
        EXPECT_EQ(analysis.root.RootScratchpadFiles[r], QStringLiteral("/pads/v%1.usr").arg(v));
        // MoveErrorSourceEntry leaves this flag and the scratch pad state below with their row, so
        // they follow the variable only if the insertion or deletion shifts them itself.
        EXPECT_EQ(session.RootVariableFlags[r], v % 2 == 1);
        EXPECT_EQ(session.RootScratchpadStates[r], 7 * v);
        EXPECT_EQ(analysis.root.RootReferenceNames.at(2, r), QStringLiteral("ref%1").arg(v));
        EXPECT_EQ(analysis.root.RootSampleValues.at(r, 3), v + 0.5);
        EXPECT_EQ(analysis.root.RootImportedSummary.at(r, 20), QStringLiteral("s%1").arg(v));
    }

    // A cleared row is not a zeroed one: the unit factor is 1.0 and the sample flag 3, which tells
    // it from a row that was merely added by resizing.
    void expectClearedAt(int r) {
        SCOPED_TRACE(testing::Message() << "cleared row " << r);
        EXPECT_EQ(analysis.root.RootVariableNames[r], "");
        EXPECT_EQ(analysis.root.RootOffsetUnitFactor[r], 1.0);
        EXPECT_EQ(analysis.root.RootScratchpadFiles[r], "");
        // ClearErrorSourceTables keeps this flag and the state below, so an insertion has to reset
        // both on its own.
        EXPECT_FALSE(session.RootVariableFlags[r]);
        EXPECT_EQ(session.RootScratchpadStates[r], 0);
        EXPECT_EQ(analysis.root.RootSampleValues.at(r, 3), 0.0);
        EXPECT_EQ(analysis.root.RootSampleFlags.at(r, 3), 3);
        EXPECT_EQ(analysis.root.RootImportedSummary.at(r, 20), "");
    }

    // Pair (a, b) holds what pair (i, j) held before.
    void expectPairFrom(int a, int b, int i, int j) {
        SCOPED_TRACE(testing::Message() << "pair " << a << "," << b << " from " << i << "," << j);
        EXPECT_EQ(analysis.root.UserCorrelation.at(a, b), 10 * i + j);
        EXPECT_EQ(analysis.root.UserPairCounts.at(a, b), j - i);
        EXPECT_EQ(analysis.root.UserPairCompensating.at(a, b), (i + j) % 2 ? -1 : 0);
        for (int s = 1; s <= analysis.root.UserPairSampleCount; ++s) {
            // Samples past the pair's count must be empty. For old pair (1, 3) that means s = 3
            // and 4, which would show text left behind by a pair with more samples.
            const bool held = s <= j - i;
            EXPECT_EQ(analysis.root.UserPairSamplesX.at(a, b, s),
                      held ? QStringLiteral("x%1%2-%3").arg(i).arg(j).arg(s) : QString());
            EXPECT_EQ(analysis.root.UserPairSamplesY.at(a, b, s),
                      held ? QStringLiteral("y%1%2-%3").arg(i).arg(j).arg(s) : QString());
        }
    }

    void expectEmptyPair(int a, int b) {
        SCOPED_TRACE(testing::Message() << "empty pair " << a << "," << b);
        EXPECT_EQ(analysis.root.UserCorrelation.at(a, b), 0.0);
        EXPECT_EQ(analysis.root.UserPairCounts.at(a, b), 0);
        EXPECT_EQ(analysis.root.UserPairCompensating.at(a, b), 0);
        for (int s = 0; s <= analysis.root.UserPairSampleCount; ++s)
            EXPECT_EQ(analysis.root.UserPairSamplesX.at(a, b, s), "");
    }
};

// Two rows go in at row 2 of four, so variable 1 stays and variables 2, 3 and 4 land on rows 4, 5
// and 6.
TEST_F(RootVariableRowsTest, InsertingMovesRowsAndPairsDownAndClearsTheNewRows) {
    makeVariables(4);
    InsertErrorSourceRows(analysis, session, 2, 2, 4);
    EXPECT_EQ(analysis.root.RootVariableCount, 4);  // the caller sets it
    // Sizes include row 0, so 4 + 2 rows give 7, and the scratch pad lists have one spare row
    // more. The assertion ends the test on a wrong size, before row 6 is read.
    ASSERT_EQ(analysis.root.RootVariableNames.size(), 7);
    EXPECT_EQ(analysis.root.RootScratchpadFiles.size(), 8);
    expectVariableAt(1, 1);
    expectClearedAt(2);
    expectClearedAt(3);
    expectVariableAt(4, 2);
    expectVariableAt(5, 3);
    expectVariableAt(6, 4);

    ASSERT_EQ(analysis.root.UserCorrelation.ub0(), 6);
    ASSERT_EQ(analysis.root.UserPairSamplesX.ub2(), 4);
    // Each index moves by itself: in pair (1, 3) the 1 lies before the insertion and stays, while
    // 3 becomes 5.
    expectPairFrom(1, 5, 1, 3);
    expectPairFrom(4, 6, 2, 4);
    expectPairFrom(1, 4, 1, 2);
    expectPairFrom(5, 6, 3, 4);
    // Each of these pairs has new row 2 or 3 in it. Pairs (1, 2), (1, 3) and (2, 3) held data
    // before, so they must have been emptied. Only the first element names std::pair, since the
    // list's element type is deduced from it.
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 5}, {1, 3}, {2, 6}})
        expectEmptyPair(a, b);
    // Only the upper triangle is used.
    EXPECT_EQ(analysis.root.UserCorrelation.at(5, 1), 0.0);
}

TEST_F(RootVariableRowsTest, DeletingMovesRowsAndPairsUpAndDropsTheDeletedOnes) {
    makeVariables(5);
    analysis.root.RootVariableCount = 3;  // set before the call: the tables end at row 3
    // Variables 2 and 3 go. The last argument is still 5, the old count, although
    // RootVariableCount is already 3.
    DeleteErrorSourceRows(analysis, session, 2, 2, 5);
    ASSERT_EQ(analysis.root.RootVariableNames.size(), 4);
    EXPECT_EQ(session.RootScratchpadStates.size(), 5);
    EXPECT_EQ(analysis.root.RootSampleValues.ub0(), 3);
    expectVariableAt(1, 1);
    expectVariableAt(2, 4);
    expectVariableAt(3, 5);

    ASSERT_EQ(analysis.root.UserCorrelation.ub0(), 3);
    ASSERT_EQ(analysis.root.UserPairSamplesY.ub1(), 3);
    // Three variables remain, so these three pairs are all there are. Old pair (4, 5) becomes (2,
    // 3) since both indexes drop by 2.
    expectPairFrom(1, 2, 1, 4);
    expectPairFrom(2, 3, 4, 5);
    expectPairFrom(1, 3, 1, 5);
}

TEST_F(RootVariableRowsTest, ADeletionBeforeTheCountChangesKeepsThePerRowTablesAtTheOldSize) {
    makeVariables(5);
    // The per-row tables follow RootVariableCount, still 5, and keep size 6. The pair tables
    // follow the arguments, 5 - 2 = 3.
    DeleteErrorSourceRows(analysis, session, 2, 2, 5);
    ASSERT_EQ(analysis.root.RootVariableNames.size(), 6);
    expectVariableAt(2, 4);
    expectVariableAt(3, 5);
    // The last rows keep their contents; the pair tables have the new size.
    expectVariableAt(4, 4);
    expectVariableAt(5, 5);
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 3);
}

TEST_F(RootVariableRowsTest, AppendingAfterADeletionLeavesNothingOfTheDeletedVariable) {
    makeVariables(5);
    // The last variable goes while the count is still 5, as the grid's
    // deletion does; then a value typed in the next grid row appends one.
    DeleteErrorSourceRows(analysis, session, 5, 1, 5);
    analysis.root.RootVariableCount = 4;
    // Row 5 is one past the four remaining variables, which is how a row is appended. The deletion
    // ran with the count at 5 and so left "v5" in that row; the insertion has to clear it.
    InsertErrorSourceRows(analysis, session, 5, 1, 4);
    expectVariableAt(4, 4);
    expectClearedAt(5);
    // The old coefficient 45 and sample "x45-1" must not return when the pair tables grow back to
    // 5.
    expectEmptyPair(4, 5);
}

TEST_F(RootVariableRowsTest, InsertingThenDeletingTheSameRowsRestoresEveryTable) {
    makeVariables(5);
    const Analysis before = analysis;
    const Session sessionBefore = session;
    InsertErrorSourceRows(analysis, session, 3, 3, 5);
    analysis.root.RootVariableCount = 8;
    expectVariableAt(6, 3);
    expectPairFrom(2, 7, 2, 4);
    // The count goes back to 5 before the deletion so that the tables shrink to their first size;
    // table equality compares bounds as well as elements.
    analysis.root.RootVariableCount = 5;
    DeleteErrorSourceRows(analysis, session, 3, 3, 8);
    EXPECT_TRUE(analysis.root.RootVariableNames == before.root.RootVariableNames);
    EXPECT_TRUE(session.RootVariableFlags == sessionBefore.RootVariableFlags);
    // The scratch pad lists' spare last row is no root variable's.
    EXPECT_EQ(analysis.root.RootScratchpadFiles.mid(0, 6),
              before.root.RootScratchpadFiles.mid(0, 6));
    EXPECT_EQ(session.RootScratchpadStates.mid(0, 6), sessionBefore.RootScratchpadStates.mid(0, 6));
    EXPECT_TRUE(analysis.root.RootOffsetUnitFactor == before.root.RootOffsetUnitFactor);
    EXPECT_TRUE(analysis.root.RootReferenceNames == before.root.RootReferenceNames);
    EXPECT_TRUE(analysis.root.RootSampleValues == before.root.RootSampleValues);
    EXPECT_TRUE(analysis.root.RootImportedSummary == before.root.RootImportedSummary);
    // Comparing whole tables also covers index 0 and the lower triangle, which expectPairFrom is
    // not asked about here.
    EXPECT_TRUE(analysis.root.UserCorrelation == before.root.UserCorrelation);
    EXPECT_TRUE(analysis.root.UserPairCounts == before.root.UserPairCounts);
    EXPECT_TRUE(analysis.root.UserPairCompensating == before.root.UserPairCompensating);
    EXPECT_TRUE(analysis.root.UserPairSamplesX == before.root.UserPairSamplesX);
    EXPECT_TRUE(analysis.root.UserPairSamplesY == before.root.UserPairSamplesY);
}

// Covers a zero and a negative number of rows, a start at row 0, a start past the last row, and a
// number far too large: 40000 more rows would need over 1.6 billion elements in one pair table.
// None of these calls may throw either.
TEST_F(RootVariableRowsTest, NoRowsOrRowsOutsideTheTablesChangeNothing) {
    makeVariables(4);
    const Analysis before = analysis;
    const Session sessionBefore = session;
    InsertErrorSourceRows(analysis, session, 2, 0, 4);
    InsertErrorSourceRows(analysis, session, 2, -3, 4);
    DeleteErrorSourceRows(analysis, session, 2, 0, 4);
    DeleteErrorSourceRows(analysis, session, 0, 2, 4);
    DeleteErrorSourceRows(analysis, session, 9, 1, 4);
    InsertErrorSourceRows(analysis, session, 1, 40000, 4);
    EXPECT_TRUE(analysis.root.RootVariableNames == before.root.RootVariableNames);
    EXPECT_TRUE(analysis.root.RootSampleValues == before.root.RootSampleValues);
    EXPECT_TRUE(analysis.root.UserCorrelation == before.root.UserCorrelation);
    EXPECT_TRUE(analysis.root.UserPairSamplesX == before.root.UserPairSamplesX);
}

TEST_F(RootVariableRowsTest, AnErasedPerRowTableDoesNotStopADeletion) {
    makeVariables(4);
    // A reset of the user-defined analysis erases a few tables whole.
    analysis.root.UserVariableComments.clear();
    analysis.root.UserDofCalcCountTotal.clear();
    analysis.root.RootVariableCount = 3;
    // Deleting must cope with lists of size 0, and it brings them back to the common size, 3 rows
    // plus row 0.
    DeleteErrorSourceRows(analysis, session, 1, 1, 4);
    expectVariableAt(1, 2);
    expectVariableAt(3, 4);
    EXPECT_EQ(analysis.root.UserVariableComments.size(), 4);
    expectPairFrom(1, 2, 2, 3);
}

}  // namespace
