// What the item update worksheet hands back through Return and Select.
#include <gtest/gtest.h>

#include "data/InstrumentDatabase.h"
#include "data/ItemWorksheetExit.h"
#include "data/RecordSet.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Holds the database, the record set bound to it and the session that both exits write to. The
// exits work on the current row of items_, so a test has to bind before it calls them.
class ItemWorksheetExitTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        path_ = scratch("instruments.mdb");
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        settings.InstrumentDatabasePath = path_;
        session.InstrumentDbOpen = true;
    }
    // Opens the items in the order of their index, which ties row numbers to known items. The
    // tests call it after their inserts so that the new rows are seen, and it leaves the first row
    // current if there is one.
    void bind() {
        ASSERT_TRUE(
            items_.bind(path_, "Instruments", "SELECT * FROM [Instruments] ORDER BY [Item Index]")
                .ok());
    }
    QString path_;
    RecordSet items_;
};

TEST_F(ItemWorksheetExitTest, ReturnHandsBackTheCurrentItemOrNone) {
    bind();
    // A leftover index. The table is empty, so there is no current row and Return must overwrite
    // the 5 with -1.
    session.TransferItem.ItemIndex = 5;
    ReturnFromItemWorksheet(session.TransferItem, session.ErrorFlag, items_);
    EXPECT_EQ(session.TransferItem.ItemIndex, -1);
    // Return raises the flag both without an item and, further down, with one. The flag alone does
    // not tell whether an item came back.
    EXPECT_TRUE(session.ErrorFlag);
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO Instruments ([Item Index], Manufacturer) VALUES (3, 'A'), (9, 'B')"}));
    bind();
    // Rows count from 0, so row 1 is the second item in index order, the one with index 9.
    items_.setCurrentRow(1);
    // Lowered again, since otherwise the check below would pass on the value left by the first
    // call.
    session.ErrorFlag = false;
    ReturnFromItemWorksheet(session.TransferItem, session.ErrorFlag, items_);
    EXPECT_EQ(session.TransferItem.ItemIndex, 9);
    EXPECT_TRUE(session.ErrorFlag);
}

TEST_F(ItemWorksheetExitTest, SelectStoresTheItemAndTheParameterOfTheVisitOrNone) {
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], "
                "[Control Number]) VALUES (4, 'Fluke', '5720A', 'C-4')"}));
    bind();
    // Two names that must not survive. With the edit flag off no parameter was chosen, so the
    // stored one is cleared instead of keeping "old" or taking "left over".
    analysis.records.MTEParameter.ParameterName = "old";
    session.TransferParameter.ParameterName = "left over";
    session.ParameterEditFlag = false;
    session.ErrorFlag = false;
    ASSERT_TRUE(
        SelectFromItemWorksheet(itemWorksheetSelectPartsOf(analysis, session, settings, ParameterSide::Measuring), items_));
    EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring].ItemIndex, 4);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring].Manufacturer, "Fluke");
    EXPECT_EQ(session.TemplateItem.ControlNumber, "C-4");
    EXPECT_EQ(session.SelectedItemIndex[1], 4);
    EXPECT_EQ(analysis.records.MTEParameter.ParameterName, "")
        << "no parameter chosen: a cleared one";
    EXPECT_TRUE(session.AnalysisChanged);
    // Unlike Return, a successful Select leaves this flag down and reports the change through
    // AnalysisChanged.
    EXPECT_FALSE(session.ErrorFlag);

    // A parameter chosen in the parameter worksheet goes with the item.
    session.TransferParameter.ParameterName = "DC Voltage";
    // The flag is what makes the transferred parameter count as chosen. The same call for the
    // other side now stores "DC Voltage".
    session.ParameterEditFlag = true;
    ASSERT_TRUE(
        SelectFromItemWorksheet(itemWorksheetSelectPartsOf(analysis, session, settings, ParameterSide::Subject), items_));
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].ItemIndex, 4);

    // No current row: nothing is selected.
    items_.setCurrentRow(-1);
    // Both values are set so that any write shows: 77 is no item in the table, and the flag was
    // still up from the selections before.
    session.AnalysisChanged = false;
    session.ParameterItem[ParameterSide::Subject].ItemIndex = 77;
    EXPECT_FALSE(
        SelectFromItemWorksheet(itemWorksheetSelectPartsOf(analysis, session, settings, ParameterSide::Subject), items_));
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].ItemIndex, 77);
    EXPECT_FALSE(session.AnalysisChanged);
}

}  // namespace
