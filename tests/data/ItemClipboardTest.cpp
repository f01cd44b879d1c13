// The clipboard texts of the browser's Import menu.
#include <gtest/gtest.h>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ItemClipboard.h"
#include "data/RecordSet.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Checks the tab-separated clipboard texts made from an item and from a parameter. The item is
// read from the current row of a RecordSet bound to two rows, one full and one mostly null, while
// the parameter comes from a ParameterRecord filled by the test. Each field is followed by a tab,
// so splitting a text gives one empty part more than it has fields.
class ItemClipboardTest : public ShellTest {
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
        settings.DateFormatString = "dd-mmm-yyyy";
        settings.DecimalSeparator = ".";
        // Called after the separator is set, because it takes the separators from the settings.
        useNumberSeparatorsOf(settings);
        path_ = scratch("instruments.mdb");
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        // The first statement names no columns, so its values must follow the table's columns in
        // number and order.
        ASSERT_TRUE(runFixtureStatements(
            path_, {"INSERT INTO Instruments VALUES (7, 'Fluke', '5720A', 'opt', 'Calibrator', "
                    "'Class', 'CC', 'S1', 'C-1', 'P1', 'Lab', 'B1', 'R1', 'Dept', 'D1', 'Ann', "
                    "'Sys', 12.5, 'Months', -1, 'u1', 'u2', 'u3', 'u4', '2024-05-28')",
                    "INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option, "
                    "[Class Code], [Recall Interval]) VALUES (8, 'Tek', 'T1', NULL, NULL, NULL)"}));
        // Ordered by index, so row 0 is the full item 7 and row 1 the sparse item 8.
        ASSERT_TRUE(
            items_.bind(path_, "Instruments", "SELECT * FROM [Instruments] ORDER BY [Item Index]")
                .ok());
    }
    QString path_;
    RecordSet items_;
};

TEST_F(ItemClipboardTest, AnItemIsItsFirstEighteenFieldsEachFollowedByATab) {
    const QString full = itemClipboardText(settings.DateFormatString, items_);
    EXPECT_EQ(full,
              "7\tFluke\t5720A\topt\tCalibrator\tClass\tCC\tS1\tC-1\tP1\tLab\tB1\tR1\tDept\tD1\t"
              "Ann\tSys\t12.5\t");
    items_.setCurrentRow(1);
    const QString sparse = itemClipboardText(settings.DateFormatString, items_);
    // A null field still gets its tab, so the later fields keep their columns.
    EXPECT_EQ(sparse.count('\t'), 18);
    EXPECT_TRUE(sparse.endsWith('\t'));
    EXPECT_EQ(sparse.split('\t').mid(0, 7), (QStringList{"8", "Tek", "T1", "", "", "", ""}));
    // Without a current row the text is empty, not a line of eighteen tabs.
    items_.setCurrentRow(-1);
    EXPECT_EQ(itemClipboardText(settings.DateFormatString, items_), "");
}

TEST_F(ItemClipboardTest, AParameterIsTheItemsFiveFieldsThenThirtyThree) {
    ParameterRecord p;
    p.ParameterName = "DC Voltage";
    p.Qualifier1 = "10 V";
    p.MeasurementArea = "Electrical";
    p.NominalValue = 10;
    p.NominalUnits = "V";
    p.SpecOption = 2;
    p.UpperFixedOffset = 0.001;
    p.ToleranceCategory = "Two-Sided";
    p.RevisionDate.date = QDate(2024, 5, 28);
    p.EOP = 0.95;
    const QStringList fields =
        parameterClipboardText(settings.DateFormatString, items_, p, true).split('\t');
    ASSERT_EQ(fields.size(), 39) << "38 fields, each followed by a tab";
    EXPECT_EQ(fields.last(), "");
    // The five item fields do not keep their order from the item's own text: there the description
    // is fifth and the serial number eighth, here the serial number comes first.
    EXPECT_EQ(fields.mid(0, 11), (QStringList{"Fluke", "5720A", "S1", "Calibrator", "C-1",
                                              "DC Voltage", "10 V", "", "Electrical", "10", "V"}));
    // The item takes indexes 0 to 4, so index 17 is the thirteenth field of the parameter.
    EXPECT_EQ(fields[17], "2") << "Spec Option";
    EXPECT_EQ(fields[16], "Two-Sided");
    EXPECT_EQ(fields[18], "0.001");
    EXPECT_EQ(fields[34], "28-May-2024");
    EXPECT_EQ(fields[35], "0.95");

    // Without a parameter: the item's fields and nothing of the parameter held.
    const QStringList bare =
        parameterClipboardText(settings.DateFormatString, items_, p, false).split('\t');
    // The length stays the same without a parameter, so the columns still line up.
    ASSERT_EQ(bare.size(), 39);
    EXPECT_EQ(bare.mid(0, 5), (QStringList{"Fluke", "5720A", "S1", "Calibrator", "C-1"}));
    EXPECT_EQ(bare.mid(5).join(""), "");
}

}  // namespace
