// The correlation tables of the module rows as rows are inserted and
// deleted, and their re-sizing for the analysis file and the module file.
#include <bit>
#include <cmath>
#include <optional>

#include "model/ModuleCorrelationTables.h"
#include "support/StateComparison.h"
#include "system/SystemFixture.h"

namespace {

// Everything a pair (i, j) of the slot holds.
struct Pair {
    // The defaults make Pair{} the empty pair: zeros and no sample texts, which is what expectOnly
    // wants at each position it is not given.
    double rho = 0.0;
    qint16 count = 0;
    qint16 flag = 0;
    QString x1, y1, x2, y2;
    // Memberwise, so one EXPECT_EQ on two pairs covers the correlation, the count, the flag and
    // all four sample texts.
    bool operator==(const Pair&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing pair readably; the texts
// go through std::string because a std::ostream does not take a QString.
void PrintTo(const Pair& p, std::ostream* os) {
    *os << "{" << p.rho << ", " << p.count << ", " << p.flag << ", " << p.x1.toStdString() << " "
        << p.y1.toStdString() << " " << p.x2.toStdString() << " " << p.y2.toStdString() << "}";
}

// A test starts from the four pairs of SetUp, changes the tables directly or through insertRow and
// deleteRow, and compares. The pair tables are indexed by slot, row and column, while the sample
// texts are one table per slot, indexed by row, column and sample from 1.
class ModuleCorrelationTablesTest : public SystemFixture {
protected:
    static constexpr int m = kModule;

    // Rows 1 to 3 correlated pairwise, and a pair with row 30, two samples a pair.
    void SetUp() override {
        // Some tests call SetUp again halfway to get the starting state back, so the reset has to
        // come before anything is filled in.
        ResetAnalysis(analysis(), session(), *state_);
        Analysis& a = analysis();
        // The column bound of the pair tables follows this value, so it is set before the copy and
        // both come before setPair: with a lower bound the pair (5, 30) would have no column.
        a.system.ModulePairSampleMax = 30;
        CopyCorrelationArrays(a);
        a.system.ModulePairSampleCount[m] = 2;
        a.system.ModulePairSamplesX[m].redim(30, 30, 2);
        a.system.ModulePairSamplesY[m].redim(30, 30, 2);
        setPair(1, 2, pair12);
        setPair(1, 3, pair13);
        setPair(2, 3, pair23);
        setPair(5, 30, pair530);
    }

    // Needs the tables already sized for column j and for two samples. It writes only (i, j),
    // never the mirrored (j, i).
    void setPair(int i, int j, const Pair& p) {
        Analysis& a = analysis();
        a.system.ModuleCorrelations.at(m, i, j) = p.rho;
        a.system.ModulePairCounts.at(m, i, j) = p.count;
        a.system.ModulePairCompensating.at(m, i, j) = p.flag;
        a.system.ModulePairSamplesX[m].at(i, j, 1) = p.x1;
        a.system.ModulePairSamplesY[m].at(i, j, 1) = p.y1;
        a.system.ModulePairSamplesX[m].at(i, j, 2) = p.x2;
        a.system.ModulePairSamplesY[m].at(i, j, 2) = p.y2;
    }
    // Reads both samples whatever the stored count is, so texts left behind by a shift or a clear
    // show up in the comparison.
    Pair pair(int i, int j) {
        const Analysis& a = analysis();
        const TextTable3& xs = a.system.ModulePairSamplesX[m];
        const TextTable3& ys = a.system.ModulePairSamplesY[m];
        return {a.system.ModuleCorrelations.at(m, i, j),
                a.system.ModulePairCounts.at(m, i, j),
                a.system.ModulePairCompensating.at(m, i, j),
                xs.at(i, j, 1),
                ys.at(i, j, 1),
                xs.at(i, j, 2),
                ys.at(i, j, 2)};
    }

    // Every pair of rows 1 to 30 (both orders) except those listed is empty.
    void expectOnly(std::initializer_list<std::pair<std::pair<int, int>, Pair>> filled) {
        // Rows and columns below the diagonal are read as well, so a value written to (j, i)
        // instead of (i, j) is caught.
        for (int i = 1; i <= 30; ++i) {
            for (int j = 1; j <= 30; ++j) {
                Pair want;
                for (const auto& [at, p] : filled)
                    if (at == std::pair{i, j})
                        want = p;
                EXPECT_EQ(pair(i, j), want) << "(" << i << ", " << j << ")";
            }
        }
    }

    // The i and j passed to the shift name the place that is filled, and its content comes from
    // one lower in each index above r. Going downwards reads each source before it is overwritten:
    // with r = 2, (1, 4) takes (1, 3) before (1, 3) takes (1, 2).
    void insertRow(int r) {
        for (int i = 30; i >= 1; --i)
            for (int j = 30; j >= i; --j)
                ShiftParameterCorrelations(analysis(), m, i, j, QStringLiteral("insert"), r);
        // The shifts leave row r with its old pairs, so without this clear pair12 would stand at
        // both (1, 2) and (1, 3).
        ClearParameterCorrelations(analysis(), m, r);
    }
    // Here a place is filled from one higher in each index from r on, so the loops go upwards.
    // They end at 29 because its source is row 30, the last one.
    void deleteRow(int r) {
        ClearParameterCorrelations(analysis(), m, r);
        for (int i = 1; i <= 29; ++i)
            for (int j = i; j <= 29; ++j)
                ShiftParameterCorrelations(analysis(), m, i, j, QStringLiteral("delete"), r);
        // Row 30 has been copied down but not emptied; without this clear the pair moved to (4,
        // 29) would remain at (5, 30) too.
        ClearParameterCorrelations(analysis(), m, 30);
    }

    // The digits in each name are the rows of the pair. Every correlation and every sample text in
    // use differs from the others, so a value that lands in the wrong place cannot pass for the
    // right one.
    const Pair pair12{0.5, 2, 0, "a1", "b1", "a2", "b2"};
    const Pair pair13{-0.25, 2, -1, "c1", "d1", "c2", "d2"};
    const Pair pair23{0.75, 1, 0, "e1", "f1", "", ""};
    const Pair pair530{0.125, 2, 0, "g1", "h1", "g2", "h2"};
};

TEST_F(ModuleCorrelationTablesTest, InsertedAndDeletedRowsTakeTheirPairsAlong) {
    // With r = 2 an index of 2 or more goes up by one: (1, 2) becomes (1, 3), (1, 3) becomes (1,
    // 4) and (2, 3) becomes (3, 4).
    insertRow(2);
    // The pair with row 30 is pushed past the last row and lost.
    expectOnly({{{1, 3}, pair12}, {{1, 4}, pair13}, {{3, 4}, pair23}});

    SetUp();
    // Pairs 12 and 23 involve row 2 and go with it. Index 3 becomes 2 and (5, 30) becomes (4, 29).
    deleteRow(2);
    expectOnly({{{1, 2}, pair13}, {{4, 29}, pair530}});

    SetUp();
    // No row follows row 30, so nothing moves and only the pair that involves it disappears.
    deleteRow(30);
    expectOnly({{{1, 2}, pair12}, {{1, 3}, pair13}, {{2, 3}, pair23}});
}

TEST_F(ModuleCorrelationTablesTest, ClearingARowEmptiesItsRowAndColumnOnly) {
    Pair lower{0.3, 1, 0, "p", "q", "", ""};
    // A pair below the diagonal: clearing row 30 must empty it through the row index and (5, 30)
    // through the column index.
    setPair(30, 7, lower);
    ClearParameterCorrelations(analysis(), m, 30);
    expectOnly({{{1, 2}, pair12}, {{1, 3}, pair13}, {{2, 3}, pair23}});
    // Row and column 0 are never touched.
    analysis().system.ModuleCorrelations.at(m, 0, 4) = 9.0;
    // Column 4 is cleared from row 1 on, so the 9.0 in row 0 survives.
    ClearParameterCorrelations(analysis(), m, 4);
    EXPECT_EQ(analysis().system.ModuleCorrelations.at(m, 0, 4), 9.0);
}

TEST_F(ModuleCorrelationTablesTest, InsertionAtAPairsOwnRowLeavesItAlone) {
    // Each of these places has an index equal to the inserted row. Such a place has no source to
    // take from, so the shift skips it and leaves the emptying to the clear in insertRow.
    for (const auto& [i, j] : {std::pair{2, 3}, std::pair{1, 2}, std::pair{2, 2}}) {
        ShiftParameterCorrelations(analysis(), m, i, j, QStringLiteral("insert"), 2);
        expectOnly({{{1, 2}, pair12}, {{1, 3}, pair13}, {{2, 3}, pair23}, {{5, 30}, pair530}});
    }
}

TEST_F(ModuleCorrelationTablesTest, WithoutSampleCountOnlyThePairTablesMove) {
    analysis().system.ModulePairSampleCount[m] = 0;
    insertRow(2);
    // Takes the correlation, count and flag from p and the texts from samplesOf. p is a copy, so
    // the fixture's constants stay as they are.
    const auto moved = [](Pair p, const Pair& samplesOf) {
        p.x1 = samplesOf.x1, p.y1 = samplesOf.y1, p.x2 = samplesOf.x2, p.y2 = samplesOf.y2;
        return p;
    };
    // For a place whose table values moved away or were cleared while its texts stayed.
    const auto samplesOnly = [&](const Pair& p) { return moved(Pair{}, p); };
    // For a place that received table values but no texts.
    const auto tablesOnly = [&](const Pair& p) { return moved(p, Pair{}); };
    // The samples stay where they were, the clear of row 2 included.
    expectOnly({{{1, 2}, samplesOnly(pair12)},
                {{1, 3}, moved(pair12, pair13)},
                {{1, 4}, tablesOnly(pair13)},
                {{2, 3}, samplesOnly(pair23)},
                {{3, 4}, tablesOnly(pair23)},
                {{5, 30}, samplesOnly(pair530)}});
}

TEST_F(ModuleCorrelationTablesTest, ShiftsAndClearsSkipWhatLiesOutsideTheTables) {
    Analysis& a = analysis();
    // Pair tables only up to column 3; the slot's samples shorter than its count.
    a.system.ModulePairSampleMax = 3;
    // The pair tables now end at column 3 while the sample tables still reach 30, so the two have
    // to be bounded separately within one shift.
    CopyCorrelationArrays(a);
    // The tables hold two samples a pair, so a loop up to this count of 5 must also stop at the
    // table's own bound.
    a.system.ModulePairSampleCount[m] = 5;
    insertRow(2);
    EXPECT_EQ(a.system.ModuleCorrelations.ub2(), 3);
    // Column 3 is the last one left and still receives the pair from (1, 2).
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 1, 3), pair12.rho);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 1, 2), 0.0);
    // Column 4 is outside the pair tables, yet the texts of (2, 3) do move to (3, 4).
    EXPECT_EQ(a.system.ModulePairSamplesX[m].at(3, 4, 1), pair23.x1);
    // Slots the tables do not have, and rows past them, are no-ops.
    for (const int slot : {-1, 14, 200}) {
        ClearParameterCorrelations(a, slot, 2);
        ShiftParameterCorrelations(a, slot, 3, 4, QStringLiteral("delete"), 2);
    }
    ClearParameterCorrelations(a, m, 31);
    // The source of this deletion would be (31, 31), past the last row.
    ShiftParameterCorrelations(a, m, 30, 30, QStringLiteral("delete"), 1);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 1, 3), pair12.rho);
}

TEST_F(ModuleCorrelationTablesTest, CopyKeepsTheChainsPairsWithinTheBound) {
    Analysis& a = analysis();
    a.system.ModuleCorrelations.at(0, 1, 2) = 0.9;   // slot 0
    a.system.ModuleCorrelations.at(m, 0, 2) = 0.8;   // row 0
    a.system.ModuleCorrelations.at(m, 2, 0) = 0.7;   // column 0
    a.system.ModuleCorrelations.at(13, 2, 3) = 0.6;  // slot 13 is kept
    // Column 29 lies beyond the bound of 3 set next, so this count is lost for good, as the check
    // after raising the bound shows.
    a.system.ModulePairCounts.at(m, 4, 29) = 3;

    a.system.ModulePairSampleMax = 3;
    CopyCorrelationArrays(a);
    EXPECT_EQ(a.system.ModuleCorrelations.ub0(), 13);
    // Only the column bound follows the sample maximum; slots and rows keep their size.
    EXPECT_EQ(a.system.ModuleCorrelations.ub1(), 30);
    for (const auto* t : {&a.system.ModulePairCounts, &a.system.ModulePairCompensating})
        EXPECT_EQ(t->ub2(), 3);
    EXPECT_EQ(a.system.ModuleCorrelations.ub2(), 3);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 1, 2), pair12.rho);
    EXPECT_EQ(a.system.ModulePairCompensating.at(m, 1, 3), -1);
    EXPECT_EQ(a.system.ModuleCorrelations.at(0, 1, 2), 0.0);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 0, 2), 0.0);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 2, 0), 0.0);

    // Raised again: the dropped columns come back as zeros.
    a.system.ModulePairSampleMax = 30;
    CopyCorrelationArrays(a);
    EXPECT_EQ(a.system.ModuleCorrelations.ub2(), 30);
    EXPECT_EQ(a.system.ModuleCorrelations.at(13, 2, 3), 0.6);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 5, 30), 0.0);
    EXPECT_EQ(a.system.ModulePairCounts.at(m, 4, 29), 0);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 2, 3), pair23.rho);

    // With a bound of 0 only column 0 is left, which no pair uses, so every entry has to be zero.
    a.system.ModulePairSampleMax = 0;
    CopyCorrelationArrays(a);
    for (int s = 0; s <= 13; ++s)
        for (int i = 0; i <= 30; ++i)
            ASSERT_EQ(a.system.ModuleCorrelations.at(s, i, 0), 0.0);
    EXPECT_EQ(a.system.ModuleCorrelations.ub2(), 0);
}

TEST_F(ModuleCorrelationTablesTest, AModuleFileSizesTheTablesForItsSlot) {
    Analysis& a = analysis();
    a.system.ModulePairSampleMax = 3;
    CopyCorrelationArrays(a);
    a.system.ModuleWorksheetSampleCapacity = 2;
    a.system.redimSamples(2);
    // The entries in slots 3 and 13 must survive the growth; the one in slot 0 and the one at
    // sample 0 must not.
    a.system[3].row(30).ModuleWorksheetSamples.at(2) = 4.5;
    a.system[13].row(1).ModuleWorksheetSampleFlags.at(1) = -1;
    a.system[0].row(1).ModuleWorksheetSampleTexts.at(1) = QStringLiteral("slot 0");
    a.system[3].row(4).ModuleWorksheetSamples.at(0) = 7.0;  // sample 0

    // Slot 13 has no samples of its own, but grows the bound and the capacity.
    const SlotTextTables samples = a.system.ModulePairSamplesX;
    a.system.ModuleLastRow[13] = 6;
    a.system.ModulePairSampleCount[13] = 4;
    // The last row 6 raises the column bound from 3 to 6, and the argument 5 raises the worksheet
    // capacity from 2 to 5.
    ASSERT_TRUE(ResizeModuleCorrelationArrays(a, 13, 5));
    EXPECT_EQ(a.system.ModulePairSamplesX, samples);
    EXPECT_EQ(a.system.ModulePairSampleMax, 6);
    EXPECT_EQ(a.system.ModuleCorrelations.ub2(), 6);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 2, 3), pair23.rho);
    EXPECT_EQ(a.system.ModuleWorksheetSampleCapacity, 5);
    for (std::size_t s = 0; s < SystemChain::size(); ++s) {
        for (int r = 0; r <= 30; ++r) {
            const ParameterRow& row = a.system[s].row(r);
            for (const int ub :
                 {row.ModuleWorksheetSamples.ub(), row.ModuleWorksheetSampleFlags.ub(),
                  row.ModuleWorksheetSampleTexts.ub()})
                EXPECT_EQ(ub, 5);
        }
    }
    EXPECT_EQ(a.system[3].row(30).ModuleWorksheetSamples.at(2), 4.5);
    EXPECT_EQ(a.system[13].row(1).ModuleWorksheetSampleFlags.at(1), -1);
    EXPECT_TRUE(a.system[0].row(1).ModuleWorksheetSampleTexts.at(1).isEmpty());
    EXPECT_EQ(a.system[3].row(4).ModuleWorksheetSamples.at(0), 0.0);

    // A capacity not above the current one leaves the worksheet samples; the
    // slot's pair samples are always emptied and sized to its count.
    const auto worksheetSamples = eachRow(a.system, &ParameterRow::ModuleWorksheetSamples);
    a.system.ModuleLastRow[m] = 4;
    a.system.ModulePairSampleCount[m] = 3;
    // Last row 4 is below the bound of 6 and capacity 5 equals the current one, so only this
    // slot's pair samples change.
    ASSERT_TRUE(ResizeModuleCorrelationArrays(a, m, 5));
    EXPECT_EQ(eachRow(a.system, &ParameterRow::ModuleWorksheetSamples), worksheetSamples);
    EXPECT_EQ(a.system.ModuleWorksheetSampleCapacity, 5);
    EXPECT_EQ(a.system.ModulePairSampleMax, 6);  // not lowered
    for (const TextTable3* t : {&a.system.ModulePairSamplesX[m], &a.system.ModulePairSamplesY[m]}) {
        EXPECT_EQ(t->ub0(), 30);
        EXPECT_EQ(t->ub1(), 30);
        EXPECT_EQ(t->ub2(), 3);
        // Equality with a new table shows that the old texts are gone as well as that the size
        // fits.
        EXPECT_EQ(*t, TextTable3(30, 30, 3));
    }
    // Only the texts are emptied; the correlations of the same slot stay.
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 1, 3), pair13.rho);
}

TEST_F(ModuleCorrelationTablesTest, ABoundThatCannotServeChangesNothing) {
    Analysis& a = analysis();
    const SlotTextTables samplesBefore = a.system.ModulePairSamplesX;
    const DoubleTable3 correlationsBefore = a.system.ModuleCorrelations;
    const qint16 capacityBefore = a.system.ModuleWorksheetSampleCapacity;
    struct Case {
        int slot;
        qint16 count;
        qint16 last;
        int capacity;
    };
    // In order: a slot past 13, a negative slot, a negative count, a last row past 30, a negative
    // last row, and a capacity above 32767, the largest qint16.
    for (const Case c : {Case{14, 1, 2, 1}, Case{-1, 1, 2, 1}, Case{m, -1, 2, 1}, Case{m, 1, 31, 1},
                         Case{m, 1, -2, 1}, Case{m, 1, 2, 40000}}) {
        SCOPED_TRACE(c.slot);
        // Slots 14 and -1 have no entry to write to. The other cases set both values, so none
        // inherits a bad one from the case before.
        if (c.slot >= 0 && c.slot <= 13) {
            a.system.ModulePairSampleCount[c.slot] = c.count;
            a.system.ModuleLastRow[c.slot] = c.last;
        }
        // The refusal has to come before any table is touched, since the snapshots are compared
        // after each case.
        EXPECT_FALSE(ResizeModuleCorrelationArrays(a, c.slot, c.capacity));
        EXPECT_EQ(a.system.ModulePairSamplesX, samplesBefore);
        EXPECT_EQ(a.system.ModuleCorrelations, correlationsBefore);
        EXPECT_EQ(a.system.ModuleWorksheetSampleCapacity, capacityBefore);
    }
}

// Every module's computation takes the tables to their bounds again: at the
// same bounds the pairs stay and index 0, which no pair uses, is cleared, as
// a copy to new bounds does.
TEST_F(ModuleCorrelationTablesTest, TheSameBoundsKeepEveryPair) {
    Analysis& a = analysis();
    a.system.ModuleCorrelations.at(13, 30, 30) = 0.25;
    a.system.ModulePairCounts.at(13, 30, 30) = 7;
    a.system.ModuleCorrelations.at(0, 1, 2) = 0.5;
    a.system.ModuleCorrelations.at(m, 0, 2) = 0.5;
    a.system.ModulePairCompensating.at(m, 1, 0) = 1;
    a.system.ModuleCorrelations.at(m, 3, 0) = -0.0;  // a copy would hold +0 there
    const auto before = a.system.ModuleCorrelations;
    CopyCorrelationArrays(a);
    for (const auto& [i, j] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}, std::pair{5, 30}})
        EXPECT_EQ(a.system.ModuleCorrelations.at(m, i, j), before.at(m, i, j)) << i << " " << j;
    EXPECT_EQ(a.system.ModuleCorrelations.at(13, 30, 30), 0.25);
    EXPECT_EQ(a.system.ModulePairCounts.at(13, 30, 30), 7);
    EXPECT_EQ(a.system.ModulePairCounts.at(m, 1, 2), pair12.count);
    EXPECT_EQ(a.system.ModuleCorrelations.at(0, 1, 2), 0.0);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 0, 2), 0.0);
    EXPECT_EQ(a.system.ModulePairCompensating.at(m, 1, 0), 0);
    // -0.0 compares equal to 0.0, so only the sign bit tells whether the entry was really cleared.
    EXPECT_FALSE(std::signbit(a.system.ModuleCorrelations.at(m, 3, 0)));
    EXPECT_EQ(a.system.ModuleCorrelations.ub2(), 30);
}

// Without samples every entry lies at index 0: the same bounds clear them
// all, a -0 too, and tables already clear stay so.
TEST_F(ModuleCorrelationTablesTest, TheSameBoundsWithoutSamplesClearEveryEntry) {
    Analysis& a = analysis();
    a.system.ModulePairSampleMax = 0;
    CopyCorrelationArrays(a);
    ASSERT_EQ(a.system.ModuleCorrelations.ub2(), 0);
    // The second copy runs at unchanged bounds on tables that are already clear; the third, below,
    // meets entries that are not.
    CopyCorrelationArrays(a);
    a.system.ModuleCorrelations.at(m, 3, 0) = -0.0;
    a.system.ModuleCorrelations.at(13, 30, 0) = 0.5;
    a.system.ModulePairCounts.at(0, 0, 0) = 4;
    a.system.ModulePairCompensating.at(m, 30, 0) = -1;
    CopyCorrelationArrays(a);
    for (int s = 0; s <= 13; ++s)
        for (int r = 0; r <= 30; ++r) {
            // Compares the bits, because a remaining -0.0 would pass a comparison of doubles.
            EXPECT_EQ(std::bit_cast<quint64>(a.system.ModuleCorrelations.at(s, r, 0)), 0u)
                << s << " " << r;
            EXPECT_EQ(a.system.ModulePairCounts.at(s, r, 0), 0) << s << " " << r;
            EXPECT_EQ(a.system.ModulePairCompensating.at(s, r, 0), 0) << s << " " << r;
        }
}

}  // namespace
