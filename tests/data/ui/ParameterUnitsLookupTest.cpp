// Loading a parameter of the instrument database through the hidden units
// lists: the area and units selected, the factor and digits between them.
#include <gtest/gtest.h>

#include <QComboBox>

#include "data/InstrumentQueries.h"
#include "data/ParameterLoading.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"

namespace {

class ParameterUnitsLookupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_sample.sql"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        SharedResources::instance();
        installParameterUnitsLookup(gAnalysis, gSession, gSettings);
        InstrumentDatabasePath = scratch("instruments.mdb");
        ASSERT_TRUE(runFixtureStatements(InstrumentDatabasePath,
                                         fixtureStatements("instruments_load.sql")));
        // Item 1's DC Voltage in the sample's area, 5 mV + 0.1 % of 10 V.
        ASSERT_TRUE(runFixtureStatements(
            InstrumentDatabasePath,
            {"UPDATE [Parameters] SET [Measurement Area] = 'Electrical' WHERE [Item Index] = 1",
             "UPDATE [Parameters] SET [Nominal Units] = ' V ', [Offset Units] = 'mV' WHERE "
             "[Parameter Index] = 1"}));
        InstrumentDbOpen = true;
        ParameterSortKey = "Parameter Name";
    }
    void TearDown() override {
        setParameterUnitsServices({});
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

TEST_F(ParameterUnitsLookupTest, TheLoadTakesTheUnitsFromTheUnitsDatabase) {
    RecordSet set;
    QueryParametersOfItem(gSession, gSettings, set, 1);
    set.setCurrentRow(set.rowOfKey(1));
    TemplateParameter.NominalValue = 123.0;
    LoadInstrumentParameter(gAnalysis, gSession, set);
    EXPECT_FALSE(ErrorFlag);
    const ParameterRecord& p = TransferParameter;
    EXPECT_EQ(p.NominalUnits, "V") << "trimmed";
    // Units by group, then multiplier: mA, mV, V, kV.
    EXPECT_EQ(p.NominalUnitsIndex, 2);
    EXPECT_EQ(p.ToleranceUnitFactor, 1000.0);
    EXPECT_EQ(p.UnitsDigits, 3.0);
    EXPECT_EQ(TemplateParameter.UnitDigitOffset, 3);
    EXPECT_DOUBLE_EQ(p.UpperToleranceOffset, 0.015);
    EXPECT_DOUBLE_EQ(p.LowerToleranceOffset, -0.015);
    SharedResources& r = SharedResources::instance();
    EXPECT_EQ(r.MeasurementAreaBox->currentText(), "Electrical");
    EXPECT_EQ(r.NominalUnitsBox->currentText(), "V");
    EXPECT_EQ(r.OffsetUnitsBox->currentText(), "mV");
    EXPECT_EQ(MeasurementArea, "Electrical");
    EXPECT_TRUE(ui_->prompts.empty());

    // The measuring parameter reaches 10 V only with a range of 10000 mV.
    SUParameter.NominalUnits = "V";
    SUParameter.NominalValue = 10.0;
    TransferParameter.NominalUnits = "mV";
    TransferParameter.UpperRangeLimit = 9000.0;
    ui_->answers = {MsgAnswer::Cancel};
    CheckMteCompatibility(gAnalysis, gSession, "Electrical");
    EXPECT_TRUE(ErrorFlag);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Inappropriate Scale");
    TransferParameter.UpperRangeLimit = 10000.0;
    CheckMteCompatibility(gAnalysis, gSession, "Electrical");
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(ParameterUnitsLookupTest, AnAreaTheUnitsDatabaseLacksIsReportedAndTheLoadGoesOn) {
    RecordSet set;
    QueryParametersOfItem(gSession, gSettings, set, 5);  // Keysight: area Null
    ASSERT_TRUE(runFixtureStatements(
        InstrumentDatabasePath,
        {"UPDATE [Parameters] SET [Measurement Area] = 'Pressure' WHERE [Item Index] = 5"}));
    QueryParametersOfItem(gSession, gSettings, set, 5);
    set.setCurrentRow(set.rowOfKey(15));
    LoadInstrumentParameter(gAnalysis, gSession, set);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(TransferParameter.MeasurementArea, "Pressure");
    EXPECT_DOUBLE_EQ(TransferParameter.UpperToleranceOffset, 1.0);
}

}  // namespace
