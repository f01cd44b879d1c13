// The gains and losses of a module's interfaces over the grid's texts: the
// derivation from each kind of entry, the refusals, the recount and the
// store into the tables and back. Reference values are closed forms
// computed apart (python3: 10 ** 0.3, 20 * log10(0.5), 20 * log10(1.1)).
#include <gtest/gtest.h>

#include <memory>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"
#include "system/InterfaceGains.h"

namespace {

// Tables are indexed by module number: the output of module 2 is the input of this one, and its
// own output sits at kModule.
constexpr int kModule = 3;

class InterfaceGainsTest : public ::testing::Test {
protected:
    // The input must be set before the grid is built, because row 1 takes its level text,
    // "10.000", from it.
    InterfaceGainsTest() : state_(std::make_unique<ProcessState>()), numbers_(*state_) {
        ResetAnalysis(a(), *state_, *state_);
        setInput(10.0, QStringLiteral("#,##0.000"));
        grid_ = InterfaceGridFromTables(tables(), kModule);
    }
    Analysis& a() { return *state_; }
    InterfaceTables tables() { return InterfaceTables::of(a()); }
    // Writes the previous module's output, which is this module's input. A grid already built does
    // not follow; rebuild it afterwards.
    void setInput(double value, const QString& format) {
        a().system.SystemModuleTable.ModuleOutputValue[kModule - 1] = value;
        a().system[kModule - 1].ModuleOutputValueFormat = format;
    }
    // Types text into (row, column) as the analyst ends an entry.
    InterfaceEntry type(int row, int column, const QString& text) {
        // The new text goes into the grid before the check runs, so the old text is passed along
        // for a refusal to put back.
        const QString before = grid_.at(row, column);
        grid_.at(row, column) = text;
        InterfaceEntry e = EnterInterfaceCell(grid_, a().system, kModule, row, column, before);
        // The recount follows refused entries too, so recount_ matches the grid after each call.
        recount_ = RecountInterfaces(grid_);
        return e;
    }
    // Leaves out column 1, the description.
    QStringList row(int r) const {
        QStringList out;
        for (int c = 2; c <= 6; ++c)
            out << grid_.at(r, c);
        return out;
    }

    // Must be declared before numbers_, which is constructed from *state_ and destroyed before it.
    std::unique_ptr<ProcessState> state_;
    NumberSettingsOf numbers_;
    // A working copy of texts: entries change the grid, and the tables change when
    // StoreInterfaceData is called.
    InterfaceGrid grid_;
    InterfaceRecount recount_;
};

TEST_F(InterfaceGainsTest, EachKindOfEntryDerivesTheRowFromTheRoundedTexts) {
    // 10 ** 0.3 = 1.9952623149688795; 20 * log10(0.5) = -6.020599913279624.
    struct Case {
        // Columns 2 to 5 are decibels, percentage, multiplier and increment; column 6 is the
        // resulting level.
        int column;
        const char* typed;
        QStringList row;  // columns 2 to 6
        const char* db;
        const char* pct;
    } cases[] = {
        {2, "6.00", {"6.00", "99.53", "1.9953", "9.953", "19.953"}, "6", "99.53"},
        {2, "6", {"6", "100", "2.00", "10.0", "20.000"}, "6", "100"},
        {3, "-50", {"-6", "-50", "0.50", "-5.0", "5.000"}, "-6", "-50"},
        {4, "0", {kMinusInfinityText, "-100", "0", "-10.000", "0.000"}, "0", "-100"},
        {5, "2.5", {"2", "25", "1.25", "2.5", "12.500"}, "2", "25"},
    };
    // Each derived cell starts from the rounded text of another. Typing "6" gives 99.53 percent,
    // shown as "100"; from that come the multiplier 2.00, the increment 10.0 and the level 20.000.
    // Typing "6.00" keeps 99.53, hence 1.9953, 9.953 and 19.953.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Nothing has been stored, so rebuilding from the tables gives an empty row 2 for each
        // case.
        grid_ = InterfaceGridFromTables(tables(), kModule);
        const InterfaceEntry e = type(2, c.column, QString::fromLatin1(c.typed));
        EXPECT_TRUE(e.accepted);
        EXPECT_FALSE(e.refusal);
        EXPECT_EQ(row(2), c.row);
        EXPECT_EQ(recount_.count, 1);
        EXPECT_EQ(recount_.output, c.row.last());
        EXPECT_EQ(recount_.totals.dbText, c.db);
        EXPECT_EQ(recount_.totals.pctText, c.pct);
    }
    // Still the recount of the last case: 2.5 on a level of 10 is 25 percent.
    EXPECT_NEAR(recount_.totals.pct, 25.0, 1e-12);
}

TEST_F(InterfaceGainsTest, PercentagesCompoundWhileDecibelsAdd) {
    type(2, 3, QStringLiteral("10.00"));
    type(3, 3, QStringLiteral("10.00"));
    // 20 * log10(1.1) = 0.8278537031645; each row shows 0.83.
    EXPECT_EQ(grid_.at(2, 2), "0.83");
    // Decibels add up, 0.83 + 0.83 = 1.66, while the percentages multiply: 1.1 * 1.1 = 1.21, a
    // gain of 21 percent.
    EXPECT_EQ(recount_.totals.dbText, "1.66");
    EXPECT_EQ(recount_.totals.pctText, "21");
    // Row 3 takes its 10 percent from the level of row 2, 11.000, and not from the module input.
    EXPECT_EQ(grid_.at(3, 6), "12.100");
    EXPECT_EQ(recount_.count, 2);
}

TEST_F(InterfaceGainsTest, RefusedEntriesPutTheCellBackAndLeaveTheRow) {
    type(2, 2, QStringLiteral("6"));
    // Taken after an accepted entry, so the comparison below covers derived cells and not just the
    // typed one.
    const InterfaceGrid accepted = grid_;
    struct Case {
        int column;
        const char* typed;
        const char* title;
        const char* text;
    } cases[] = {
        {3, "-100", "Inappropriate Signal Loss",
         "Total loss of signal is equivalent to no measurement."},
        {3, "-100.5", "Inappropriate Signal Loss", "Signal loss greater than signal level."},
        // minus the level of row 1
        {5, "-10.000", "Inappropriate Signal Loss",
         "Loss increment  greater than or equal to signal level."},
        {4, "-0.5", "Inappropriate Signal Loss", nullptr},
        {2, "abc", "Illegal Entry", "abc\nis not a number.\nPlease Try Again."},
        {2, "1e400", "Illegal Entry", "1e400\nis not a number.\nPlease Try Again."},
        {3, "12x", "Illegal Entry", "12x\nis not a number.\nPlease Try Again."},
        {2, "1000000", "Gain Out of Range", nullptr},
    };
    // A null text means that the title alone is compared. Exactly -100 percent has its own
    // message, apart from anything below it. 1e400 exceeds the range of a double and is reported
    // as not a number, while 1000000 dB is a number whose ratio, 10 ** 50000, is out of range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const InterfaceEntry e = type(2, c.column, QString::fromLatin1(c.typed));
        EXPECT_FALSE(e.accepted);
        // The refusal is dereferenced below, so the test has to stop if there is none.
        ASSERT_TRUE(e.refusal);
        EXPECT_EQ(e.refusal->title, c.title);
        if (c.text) {
            EXPECT_EQ(e.refusal->text, c.text);
        }
        // Compares the whole grid after the recount, so neither the refusal nor the recount may
        // disturb the row.
        EXPECT_EQ(grid_, accepted);
    }
    // One slightly smaller in size is taken, with a multiplier just above 0.
    const InterfaceEntry e = type(2, 5, QStringLiteral("-9.990"));
    EXPECT_TRUE(e.accepted);
    // 10.000 - 9.990 leaves a level of 0.010, and 0.010 / 10 is the multiplier 0.0010.
    EXPECT_EQ(grid_.at(2, 4), "0.0010");
    EXPECT_EQ(grid_.at(2, 6), "0.010");
}

TEST_F(InterfaceGainsTest, AZeroModuleInputRefusesGainsButNotDescriptions) {
    setInput(0.0, QStringLiteral("#,##0.000"));
    // Without this the grid would still show the input of 10.000 from the constructor.
    grid_ = InterfaceGridFromTables(tables(), kModule);
    const InterfaceEntry e = type(2, 2, QStringLiteral("3"));
    ASSERT_TRUE(e.refusal);
    EXPECT_EQ(e.refusal->text, "The module input is zero.  No gains or losses can be computed.");
    EXPECT_EQ(e.refusal->icon, MsgIcon::None);
    EXPECT_EQ(grid_.at(2, 2), "");
    // A description needs no level to compute from, so the zero input does not block it.
    EXPECT_TRUE(type(2, 1, QStringLiteral("Cable")).accepted);
}

TEST_F(InterfaceGainsTest, RowOneAndTheLevelColumnTakeNoEntry) {
    type(2, 2, QStringLiteral("6"));
    // Row 1 holds the module's input and column 6 a derived level; both get their old text back.
    EXPECT_FALSE(type(1, 2, QStringLiteral("5")).accepted);
    EXPECT_EQ(grid_.at(1, 2), "-");
    EXPECT_FALSE(type(1, 6, QStringLiteral("7")).accepted);
    EXPECT_EQ(grid_.at(1, 6), "10.000");
    EXPECT_FALSE(type(2, 6, QStringLiteral("99")).accepted);
    EXPECT_EQ(grid_.at(2, 6), "20.000");
}

TEST_F(InterfaceGainsTest, EmptyingCellsDerivesNothingAndDropsABlankRowFromTheCount) {
    type(2, 2, QStringLiteral("6"));
    type(3, 3, QStringLiteral("50"));
    EXPECT_TRUE(type(2, 2, QString()).accepted);
    // Emptying the decibel cell leaves the other cells as they were; they are not cleared or
    // derived again.
    EXPECT_EQ(row(2), QStringList({"", "100", "2.00", "10.0", "20.000"}));
    type(2, 4, QString());
    // Row 2 still has its increment and stays counted.
    EXPECT_EQ(recount_.count, 2);
    type(2, 5, QString());
    EXPECT_EQ(grid_.at(2, 6), "");
    // Row 2 is blank now and counts as level 0 for row 3: its level is its increment.
    EXPECT_EQ(recount_.count, 1);
    // The increment of 10.0 came from 50 percent of 20.000. The recount keeps it and adds it to
    // the level before it, now 0, instead of taking 50 percent again.
    EXPECT_EQ(grid_.at(3, 6), "10.0");
}

TEST_F(InterfaceGainsTest, StoringClosesGapsAndKeepsDescriptionRowsBetweenCountedOnes) {
    type(2, 2, QStringLiteral("6"));
    // Written straight into the grid, past EnterInterfaceCell, so the recount has to be called by
    // hand below.
    grid_.at(3, 1) = QStringLiteral("Connector");
    // Row 4 stays empty, a gap that counts as level 0: an increment below
    // it passes the check when positive and derives nothing.
    type(5, 5, QStringLiteral("5.0"));
    grid_.at(6, 1) = QStringLiteral("after the last");
    recount_ = RecountInterfaces(grid_);
    // With a level of 0 above it no ratio exists, so the first three cells stay empty.
    EXPECT_EQ(row(5), QStringList({"", "", "", "5.0", "5.0"}));
    EXPECT_EQ(recount_.count, 2);
    StoreInterfaceData(tables(), kModule, grid_, recount_.totals, recount_.output);
    // Rows 2, 3 and 5 become interfaces 1, 2 and 3. The recount gave 2, as a row with only a
    // description is not counted, but one lying between counted rows is stored. The empty row 4 is
    // closed up.
    EXPECT_EQ(a().interfaces.InterfaceCount[kModule], 3);
    EXPECT_EQ(a().notes.InterfaceDescription.at(kModule, 2), "Connector");
    EXPECT_EQ(a().interfaces.InterfaceSignalLevel.at(kModule, 2), 0.0);
    EXPECT_EQ(a().interfaces.InterfaceFixedIncrement.at(kModule, 3), 5.0);
    EXPECT_EQ(a().interfaces.InterfaceSignalLevel.at(kModule, 3), 5.0);
    // Row 6 lies after the last counted row, so its description is not stored.
    EXPECT_EQ(a().notes.InterfaceDescription.at(kModule, 4), "");
    EXPECT_EQ(a().interfaces.InterfaceSignalLevelFormat.at(kModule, 4), "#,##0.000");
    EXPECT_EQ(a().interfaces.InterfaceGainPctFormat.at(kModule, 4), "#,##0.00");
    // Row 5 has no decibel text, so the total is that of row 2 alone.
    EXPECT_EQ(a().interfaces.InterfaceTotalLossDb[kModule], 6.0);
    EXPECT_EQ(a().system.SystemModuleTable.ModuleOutputValue[kModule], 5.0);
    // The format follows the decimals of the output text "5.0".
    EXPECT_EQ(a().system[kModule].ModuleOutputValueFormat, "#,##0.0");
}

TEST_F(InterfaceGainsTest, ValuesOfZeroReopenAsEmptyCells) {
    type(2, 2, QStringLiteral("0"));
    type(3, 4, QStringLiteral("0"));
    EXPECT_EQ(grid_.at(2, 4), "1.00");
    StoreInterfaceData(tables(), kModule, grid_, recount_.totals, recount_.output);
    EXPECT_EQ(a().interfaces.InterfaceGainDb.at(kModule, 2), 0.0);
    const InterfaceGrid again = InterfaceGridFromTables(tables(), kModule);
    // A stored 0 cannot be told from a cell never filled, so 0 dB and 0 percent come back empty
    // while the multiplier 1.00 survives.
    EXPECT_EQ(again.at(2, 2), "");
    EXPECT_EQ(again.at(2, 3), "");
    EXPECT_EQ(again.at(2, 4), "1.00");
    EXPECT_EQ(again.at(2, 6), "10.000");
    EXPECT_EQ(again.at(3, 2), "");  // " - infinity" was stored as 0
    // The loss of -100 percent is not zero and so still marks the row as a total loss.
    EXPECT_EQ(again.at(3, 3), "-100");
    EXPECT_EQ(again.at(1, 6), "10.000");
}

TEST_F(InterfaceGainsTest, TheOutputValueIsWrittenOnlyWithoutAnEquationAndWithAnOutput) {
    a().system.SystemModuleTable.ModuleOutputValue[kModule] = 42.0;
    a().system[kModule].ModuleOutputValueFormat = QStringLiteral("#,##0.0");
    // No interface counted: the module output stays.
    StoreInterfaceData(tables(), kModule, grid_, recount_.totals, QString());
    // An empty output text leaves the value alone; writing it as 0 would lose the 42.
    EXPECT_EQ(a().system.SystemModuleTable.ModuleOutputValue[kModule], 42.0);
    type(2, 2, QStringLiteral("6"));
    a().system[kModule].ModuleEquationRtf = QStringLiteral("{\\rtf1 y = x * 2}");
    StoreInterfaceData(tables(), kModule, grid_, recount_.totals, recount_.output);
    EXPECT_EQ(a().system.SystemModuleTable.ModuleOutputValue[kModule], 42.0);
    // The equation guards the output value alone: the interfaces themselves are stored all the
    // same.
    EXPECT_EQ(a().interfaces.InterfaceCount[kModule], 1);
    a().system[kModule].ModuleEquationRtf.clear();
    StoreInterfaceData(tables(), kModule, grid_, recount_.totals, recount_.output);
    // The same grid and recount now write the output, so the equation was what held it back.
    EXPECT_EQ(a().system.SystemModuleTable.ModuleOutputValue[kModule], 20.0);
    EXPECT_EQ(a().system[kModule].ModuleOutputValueFormat, "#,##0.000");
}

TEST_F(InterfaceGainsTest, ASnapshotPutsBackEveryField) {
    // Fills the tables with values that a reset analysis lacks, so a restore that merely cleared
    // them would fail.
    a().interfaces.InterfaceCount[kModule] = 1;
    a().notes.InterfaceDescription.at(kModule, 1) = QStringLiteral("Probe");
    a().interfaces.InterfaceGainDb.at(kModule, 1) = 3.0;
    a().interfaces.InterfaceTotalLossDb[kModule] = 3.0;
    a().system.SystemModuleTable.ModuleOutputValue[kModule] = 14.1;
    const InterfaceSnapshot at = TakeInterfaceSnapshot(tables(), kModule);
    // The grid was built before those values were set, so storing it overwrites them.
    type(2, 3, QStringLiteral("-50"));
    type(3, 1, QStringLiteral("Cable"));
    StoreInterfaceData(tables(), kModule, grid_, recount_.totals, recount_.output);
    // Proves that the store changed something; otherwise the comparison after the restore would
    // pass without any work done.
    ASSERT_NE(TakeInterfaceSnapshot(tables(), kModule), at);
    RestoreInterfaceSnapshot(tables(), kModule, at);
    EXPECT_EQ(TakeInterfaceSnapshot(tables(), kModule), at);
    EXPECT_EQ(a().notes.InterfaceDescription.at(kModule, 1), "Probe");
    EXPECT_EQ(a().notes.InterfaceDescription.at(kModule, 2), "");
}

}  // namespace
