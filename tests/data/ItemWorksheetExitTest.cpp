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

class ItemWorksheetExitTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        path_ = scratch("instruments.mdb");
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        InstrumentDatabasePath = path_;
        InstrumentDbOpen = true;
    }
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
    TransferItem.ItemIndex = 5;
    ReturnFromItemWorksheet(gSession, items_);
    EXPECT_EQ(TransferItem.ItemIndex, -1);
    EXPECT_TRUE(ErrorFlag);
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO Instruments ([Item Index], Manufacturer) VALUES (3, 'A'), (9, 'B')"}));
    bind();
    items_.setCurrentRow(1);
    ErrorFlag = false;
    ReturnFromItemWorksheet(gSession, items_);
    EXPECT_EQ(TransferItem.ItemIndex, 9);
    EXPECT_TRUE(ErrorFlag);
}

TEST_F(ItemWorksheetExitTest, SelectStoresTheItemAndTheParameterOfTheVisitOrNone) {
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], "
                "[Control Number]) VALUES (4, 'Fluke', '5720A', 'C-4')"}));
    bind();
    CurrentParameterKind = "MTE";
    MTEParameter.ParameterName = "old";
    TransferParameter.ParameterName = "left over";
    ParameterEditFlag = false;
    ErrorFlag = false;
    ASSERT_TRUE(SelectFromItemWorksheet(gAnalysis, gSession, gSettings, items_));
    EXPECT_EQ(MTEItem.ItemIndex, 4);
    EXPECT_EQ(MTEItem.Manufacturer, "Fluke");
    EXPECT_EQ(TemplateItem.ControlNumber, "C-4");
    EXPECT_EQ(SelectedItemIndex[1], 4);
    EXPECT_EQ(MTEParameter.ParameterName, "") << "no parameter chosen: a cleared one";
    EXPECT_TRUE(AnalysisChanged);
    EXPECT_FALSE(ErrorFlag);

    // A parameter chosen in the parameter worksheet goes with the item.
    CurrentParameterKind = "SU";
    TransferParameter.ParameterName = "DC Voltage";
    ParameterEditFlag = true;
    ASSERT_TRUE(SelectFromItemWorksheet(gAnalysis, gSession, gSettings, items_));
    EXPECT_EQ(SUParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(SUItem.ItemIndex, 4);

    // No current row: nothing is selected.
    items_.setCurrentRow(-1);
    AnalysisChanged = false;
    SUItem.ItemIndex = 77;
    EXPECT_FALSE(SelectFromItemWorksheet(gAnalysis, gSession, gSettings, items_));
    EXPECT_EQ(SUItem.ItemIndex, 77);
    EXPECT_FALSE(AnalysisChanged);
}

}  // namespace
