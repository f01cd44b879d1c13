// Loading a parameter of the instrument database through the hidden units
// lists: the area and units selected, the factor and digits between them.
#include <gtest/gtest.h>

#include <QComboBox>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ParameterLoading.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

namespace {

// Loads parameter rows with the units lookup installed and checks what reaches the session's
// transfer and template parameters. SetUp builds a units and an instruments database in the
// scratch folder, points the settings at both and installs the lookup with the analysis area, the
// session's error flag and the units path. The tests then query an item into a RecordSet, make one
// row current by its key, load it, and read back the area, units and offsets. The error flag
// carries the outcome both of the load and of the range check that follows it in the first test.
class ParameterUnitsLookupTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_sample.sql"}));
        // Written before the shared lists are first asked for, so that they find this database and
        // not some other entry.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        SharedResources::instance();
        // The shared units lists read the database named in the settings file.
        settings.UnitsDatabasePath = scratch("units.mdb");
        installParameterUnitsLookup(
            {analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath});
        settings.InstrumentDatabasePath = scratch("instruments.mdb");
        ASSERT_TRUE(runFixtureStatements(settings.InstrumentDatabasePath,
                                         fixtureStatements("instruments_load.sql")));
        // Item 1's DC Voltage in the sample's area, 5 mV + 0.1 % of 10 V.
        ASSERT_TRUE(runFixtureStatements(
            settings.InstrumentDatabasePath,
            {"UPDATE [Parameters] SET [Measurement Area] = 'Electrical' WHERE [Item Index] = 1",
             "UPDATE [Parameters] SET [Nominal Units] = ' V ', [Offset Units] = 'mV' WHERE "
             "[Parameter Index] = 1"}));
        session.InstrumentDbOpen = true;
        settings.ParameterSortKey = "Parameter Name";
    }
    void TearDown() override {
        // Empty services replace the lookup before the shared lists it selects in are unloaded,
        // the reverse of the order in SetUp.
        setParameterUnitsServices({});
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

TEST_F(ParameterUnitsLookupTest, TheLoadTakesTheUnitsFromTheUnitsDatabase) {
    RecordSet set;
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    set.setCurrentRow(set.rowOfKey(1));
    // A leftover that must not enter the tolerance: 0.1 % of 123 would give 0.005 + 0.123 = 0.128
    // instead of the 0.015 expected below.
    session.TemplateParameter.NominalValue = 123.0;
    LoadInstrumentParameter(parameterLoadPartsOf(analysis, session), set);
    EXPECT_FALSE(session.ErrorFlag);
    const ParameterRecord& p = session.TransferParameter;
    EXPECT_EQ(p.NominalUnits, "V") << "trimmed";
    // Units by group, then multiplier: mA, mV, V, kV.
    EXPECT_EQ(p.NominalUnitsIndex, 2);
    // One V is 1000 mV, and the 3 digits are the power of ten in that factor.
    EXPECT_EQ(p.ToleranceUnitFactor, 1000.0);
    EXPECT_EQ(p.UnitsDigits, 3.0);
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 3);
    // 5 mV divided by 1000 is 0.005 V, and 0.1 % of 10 V is 0.010 V, together 0.015 V in nominal
    // units.
    EXPECT_DOUBLE_EQ(p.UpperToleranceOffset, 0.015);
    EXPECT_DOUBLE_EQ(p.LowerToleranceOffset, -0.015);
    SharedResources& r = SharedResources::instance();
    EXPECT_EQ(r.MeasurementAreaBox->currentText(), "Electrical");
    EXPECT_EQ(r.NominalUnitsBox->currentText(), "V");
    EXPECT_EQ(r.OffsetUnitsBox->currentText(), "mV");
    EXPECT_EQ(analysis.records.MeasurementArea, "Electrical");
    EXPECT_TRUE(ui_->prompts.empty());

    // The measuring parameter reaches 10 V only with a range of 10000 mV.
    analysis.records.SUParameter.NominalUnits = "V";
    analysis.records.SUParameter.NominalValue = 10.0;
    session.TransferParameter.NominalUnits = "mV";
    session.TransferParameter.UpperRangeLimit = 9000.0;
    // The nominal 10 V is 10000 mV, above the 9000 mV limit, so the check asks; Cancel leaves the
    // error flag set.
    ui_->answers = {MsgAnswer::Cancel};
    CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                          session.ErrorFlag, "Electrical");
    EXPECT_TRUE(session.ErrorFlag);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Inappropriate Scale");
    session.TransferParameter.UpperRangeLimit = 10000.0;
    CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                          session.ErrorFlag, "Electrical");
    // A limit equal to the value passes. The flag was still true from the first check, so the
    // second one has to clear it.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(ParameterUnitsLookupTest, AnAreaTheUnitsDatabaseLacksIsReportedAndTheLoadGoesOn) {
    RecordSet set;
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 5);  // Keysight: area Null
    ASSERT_TRUE(runFixtureStatements(
        settings.InstrumentDatabasePath,
        {"UPDATE [Parameters] SET [Measurement Area] = 'Pressure' WHERE [Item Index] = 5"}));
    // Queried again after the update, so that the row loaded below is read with its new area.
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 5);
    set.setCurrentRow(set.rowOfKey(15));
    LoadInstrumentParameter(parameterLoadPartsOf(analysis, session), set);
    // The flag reports the missing area, yet the area's name and the offset are still taken from
    // the row.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.TransferParameter.MeasurementArea, "Pressure");
    EXPECT_DOUBLE_EQ(session.TransferParameter.UpperToleranceOffset, 1.0);
}

}  // namespace
