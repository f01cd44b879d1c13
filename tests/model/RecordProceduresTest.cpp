#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include "model/RecordProcedures.h"
#include "model/State.h"

namespace {

class RecordProceduresTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

TEST_F(RecordProceduresTest, ClearKeepsTheUnitAndDisplayFields) {
    ParameterRecord& p = session.TransferParameter;
    p.ParameterName = "x";
    p.NominalValue = 3;
    p.ToleranceUnitFactor = 1000;
    p.PctOfRangeUnits = "ppm";
    p.ReliabilityModelIndex = 4;
    p.BiasDataOption = true;
    p.TestMultiplierFormat = "0.0";
    p.RevisionDate = DateValue{QDate(2000, 1, 1), QTime(1, 2, 3)};
    ClearParameterRecord(session);
    ClearParameterRecord(session);
    EXPECT_EQ(p.ParameterName, "");
    EXPECT_EQ(p.NominalValue, 0.0);
    EXPECT_EQ(p.RevisionDate, DateValue{});
    EXPECT_EQ(p.ToleranceUnitFactor, 1000.0);
    EXPECT_EQ(p.PctOfRangeUnits, "ppm");
    EXPECT_EQ(p.ReliabilityModelIndex, 4);
    EXPECT_TRUE(p.BiasDataOption);
    EXPECT_EQ(p.TestMultiplierFormat, "0.0");
    session.TransferItem.User1 = QStringLiteral("u");
    ClearItemRecord(session);
    EXPECT_EQ(session.TransferItem.ItemIndex, -1);
    EXPECT_TRUE(isNullVariant(session.TransferItem.User1));
    EXPECT_EQ(session.TransferItem.RevisionDate, Variant{qint16{0}});
}

// The fields a cleared record takes from the parameter before it, each set
// away from its default: a field left out of the settings comes back default.
TEST_F(RecordProceduresTest, ClearTakesEveryDisplaySettingOfTheParameterBefore) {
    ParameterRecord before;
    before.SpecFromDatabase = true;
    before.DisplayUnitOption = 2;
    before.TolDisplay = true;
    before.ToleranceUnitFactor = 1000;
    before.UnitsDigits = -3;
    before.PctOfReadingUnits = "ppm";
    before.PctOfScaleUnits = "ppm";
    before.PctOfRangeUnits = "ppm";
    before.ResolutionIncrementEntered = true;
    before.TestMultiplierFormat = "0.0";
    before.AdjMultiplierFormat = "0.00";
    before.SigMultiplierFormat = "0.000";
    before.ReliabilityModelIndex = 4;
    before.BiasDataOption = true;
    before.ParameterName = "before";
    ParameterRecord p;
    p.ParameterName = "x";
    p.NominalValue = 3;
    p.TolDisplay = false;
    ClearParameterRecord(p, displaySettingsOf(before));
    EXPECT_EQ(p.ParameterName, "");
    EXPECT_EQ(p.NominalValue, 0.0);
    EXPECT_TRUE(p.SpecFromDatabase);
    EXPECT_EQ(p.DisplayUnitOption, 2);
    EXPECT_TRUE(p.TolDisplay);
    EXPECT_EQ(p.ToleranceUnitFactor, 1000.0);
    EXPECT_EQ(p.UnitsDigits, -3.0);
    EXPECT_EQ(p.PctOfReadingUnits, "ppm");
    EXPECT_EQ(p.PctOfScaleUnits, "ppm");
    EXPECT_EQ(p.PctOfRangeUnits, "ppm");
    EXPECT_TRUE(p.ResolutionIncrementEntered);
    EXPECT_EQ(p.TestMultiplierFormat, "0.0");
    EXPECT_EQ(p.AdjMultiplierFormat, "0.00");
    EXPECT_EQ(p.SigMultiplierFormat, "0.000");
    EXPECT_EQ(p.ReliabilityModelIndex, 4);
    EXPECT_TRUE(p.BiasDataOption);
}

TEST_F(RecordProceduresTest, BackupRestoresEveryField) {
    RestoreItemRecord(session);
    EXPECT_EQ(session.TransferItem.ItemIndex, 0);
    EXPECT_TRUE(isEmptyVariant(session.TransferItem.User1));

    session.TransferParameter.NominalValue = 5;
    session.TransferParameter.UpperToleranceOffset = 1;
    session.ParameterIncludeBias[1] = true;
    analysis.records.ParameterBiasSign[1] = -1;
    CopyParameterBackup(analysis, session, ParameterSide::Measuring);
    session.TransferParameter.NominalValue = 6;
    session.TransferParameter.UpperToleranceOffset = 2;
    session.ParameterIncludeBias[1] = false;
    analysis.records.ParameterBiasSign[1] = 1;
    RestoreParameterRecord(analysis, session, ParameterSide::Measuring);
    EXPECT_EQ(session.TransferParameter.NominalValue, 5.0);
    EXPECT_EQ(session.TransferParameter.UpperToleranceOffset, 1.0);
    EXPECT_TRUE(session.ParameterIncludeBias[1]);
    EXPECT_EQ(analysis.records.ParameterBiasSign[1], -1);
    EXPECT_EQ(analysis.records.ParameterBiasSign[0], 1);  // the other parameter is untouched
}

TEST_F(RecordProceduresTest, StoresCarryTheSharedAndDerivedValues) {
    session.TransferItem.RecallInterval = 2.5;
    session.TransferItem.RevisionDate = QStringLiteral("2021-05-06");
    StoreSUUnitID(analysis, session);
    LoadSUUnitID(analysis, session);
    EXPECT_EQ(session.TransferItem.RecallInterval, 2.0);  // halves go to the even neighbour
    EXPECT_EQ(session.TransferItem.RevisionDate,
              Variant(DateValue{QDate(2021, 5, 6), QTime(0, 0)}));
    session.ParameterItem[ParameterSide::Subject].RevisionDate = QStringLiteral("not a date");
    LoadSUUnitID(analysis, session);
    EXPECT_EQ(session.TransferItem.RevisionDate, Variant{qint16{0}});

    session.TransferParameter.MeasurementArea = "Mass";
    session.TransferParameter.ToleranceCategory = "SingleSidedLower";
    session.TransferParameter.PctInToleranceFormat.clear();
    session.TransferParameter.EOPFormat = "#,##0.0000000";
    PutTemplateParameter(analysis, session);
    StoreSUParameter(analysis, session);
    EXPECT_TRUE(analysis.records.SUParameter.SingleSidedLower);
    EXPECT_EQ(analysis.records.SUParameter.PctInToleranceFormat, "#,##0.00000");
    EXPECT_EQ(analysis.records.MeasurementArea, "Mass");
    analysis.records.MeasurementArea = "Length";
    LoadSUParameter(analysis, session);
    EXPECT_EQ(session.TransferParameter.MeasurementArea, "Length");
    EXPECT_EQ(session.TransferParameter.ToleranceCategory, "SingleSidedLower");
}

// A parameter with a value in every kind of field, as a store holds it.
ParameterRecord sampleParameter() {
    ParameterRecord p;
    p.ParameterIndex = 7;
    p.ParameterName = "DC Voltage";
    p.NominalValue = 10;
    p.NominalUnits = "V";
    p.NominalValueFormat = "#,##0.000";
    p.OffsetUnits = "mV";
    p.DisplayUnitOption = 1;
    p.ToleranceUnitFactor = 1000;
    p.UnitsDigits = 3;
    p.ToleranceCategory = "SingleSidedUpper";
    p.SingleSidedUpper = true;
    p.SpecOption = 1;
    p.PctInTolerance = 95;
    p.PctInTail = {0, 5};
    p.UpperFixedOffset = 2;
    p.UpperPctOfReading = 0.01;
    p.PctOfReadingUnits = "ppm";
    p.UpperToleranceOffset = 0.0022;
    p.UpperLimit = 10.0022;
    p.PhysicalLimit = -1;
    p.ResolutionDigits = 4;
    p.CalInterval = 12;
    p.ReliabilityModel = "Weibull";
    p.ReliabilityA = 0.5;
    p.ReliabilityB = 2;
    p.BiasDataOption = true;
    p.CoverageFactor = 2;
    p.IncludeBias = true;
    p.Distribution = "Normal";
    p.User2 = QStringLiteral("u2");
    p.RevisionDate = DateValue{QDate(2024, 2, 29), QTime(0, 0)};
    return p;
}

TEST_F(RecordProceduresTest, StoreTemplateStoreKeepsTheParameter) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        ParameterRecord& store =
            kind == 0 ? analysis.records.SUParameter : analysis.records.MTEParameter;
        ItemRecord& item = kind == 0 ? session.ParameterItem[ParameterSide::Subject]
                                     : session.ParameterItem[ParameterSide::Measuring];
        store = sampleParameter();
        item.Manufacturer = "Fluke";
        item.RecallInterval = 6;
        item.RevisionDate = DateValue{QDate(2024, 2, 29), QTime(0, 0)};
        analysis.records.MeasurementArea = store.MeasurementArea = "DC Voltage";
        item.ItemIndex = 3;
        session.ParameterIncludeBias[kind] = true;
        session.ActiveParameterIndex = kind;
        session.MTETestPoint = 0;
        const ParameterRecord before = store;
        const ItemRecord itemBefore = item;

        kind == 0 ? LoadSUUnitID(analysis, session) : LoadMTEUnitID(analysis, session);
        kind == 0 ? LoadSUParameter(analysis, session) : LoadMTEParameter(analysis, session);
        PutTemplateUnitID(session);
        PutTemplateParameter(analysis, session);
        EXPECT_TRUE(session.TemplateParameter.SingleSidedUpper);
        EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 3);
        GetTemplateUnitID(session);
        GetTemplateParameter(analysis, session);
        kind == 0 ? StoreSUUnitID(analysis, session) : StoreMTEUnitID(analysis, session);
        kind == 0 ? StoreSUParameter(analysis, session) : StoreMTEParameter(analysis, session);

        EXPECT_EQ(store, before);
        EXPECT_EQ(item, itemBefore);
        EXPECT_EQ(session.SelectedItemIndex[kind], 3);
        EXPECT_EQ(analysis.records.MeasurementArea, "DC Voltage");
        // A measuring test point of 0 becomes the nominal value.
        EXPECT_EQ(session.MTETestPoint, kind == 1 ? 10.0 : 0.0);
    }
}

TEST_F(RecordProceduresTest, CopiesNormalise) {
    // Whole numbers by halves to even, sidedness from the store's own text.
    for (auto [digits, expected] : {std::pair{2.5, 2.0}, {3.5, 4.0}, {-0.5, 0.0}}) {
        session.TransferParameter.UnitsDigits = digits;
        StoreSUParameter(analysis, session);
        EXPECT_EQ(analysis.records.SUParameter.UnitsDigits, expected);
        PutTemplateParameter(analysis, session);
        EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, expected);
    }
    session.TemplateParameter.ToleranceCategory = "Two-Sided";
    session.TransferParameter.ToleranceCategory = "SingleSidedLower";
    StoreMTEParameter(analysis, session);
    EXPECT_TRUE(analysis.records.MTEParameter.SingleSidedLower);
    EXPECT_FALSE(analysis.records.MTEParameter.TwoSided);
    session.TransferParameter.ToleranceCategory = "Sideways";
    StoreMTEParameter(analysis, session);
    EXPECT_FALSE(analysis.records.MTEParameter.TwoSided ||
                 analysis.records.MTEParameter.SingleSidedUpper ||
                 analysis.records.MTEParameter.SingleSidedLower);
    StoreSUParameter(analysis, session);
    LoadSUParameter(analysis, session);
    EXPECT_EQ(session.TransferParameter.ToleranceCategory, "Two-Sided");
    // Flags win over the text in the subject store, not in the measuring one.
    analysis.records.SUParameter.ToleranceCategory =
        analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    analysis.records.SUParameter.TwoSided = analysis.records.MTEParameter.TwoSided = false;
    analysis.records.SUParameter.SingleSidedLower = analysis.records.MTEParameter.SingleSidedLower =
        true;
    LoadSUParameter(analysis, session);
    EXPECT_EQ(session.TransferParameter.ToleranceCategory, "SingleSidedLower");
    LoadMTEParameter(analysis, session);
    EXPECT_EQ(session.TransferParameter.ToleranceCategory, "Two-Sided");
    // Both parameters hand the file a revision date in one form.
    const Variant day = DateValue{QDate(2021, 5, 6), QTime(0, 0)};
    for (const Variant& kept : {day, Variant(QStringLiteral("2021-05-06"))}) {
        session.ParameterItem[ParameterSide::Subject].RevisionDate =
            session.ParameterItem[ParameterSide::Measuring].RevisionDate = kept;
        LoadSUUnitID(analysis, session);
        EXPECT_EQ(session.TransferItem.RevisionDate, day);
        LoadMTEUnitID(analysis, session);
        EXPECT_EQ(session.TransferItem.RevisionDate, day);
    }
    session.ParameterItem[ParameterSide::Measuring].RevisionDate = QStringLiteral("abc");
    LoadMTEUnitID(analysis, session);
    EXPECT_EQ(session.TransferItem.RevisionDate, Variant{qint16{0}});
    // A test point that is set stays.
    session.MTETestPoint = 2.5;
    StoreMTEParameter(analysis, session);
    EXPECT_EQ(session.MTETestPoint, 2.5);
}

TEST_F(RecordProceduresTest, CancelRestoresWhatTheTemplateEdits) {
    session.TransferParameter.TolDisplay = false;
    session.TransferParameter.PctOfRangeUnits = "pct";
    session.TransferParameter.LowerToleranceOffset = -1;
    session.TransferParameter.LowerLimitFormat = "#,##0.0";
    session.TransferParameter.BiasDataOption = false;
    session.TransferParameter.StdUncertaintyEntered = true;
    session.TransferParameter.ResolutionIncrementEntered = true;
    CopyParameterBackup(analysis, session, ParameterSide::Subject);
    session.TransferParameter.TolDisplay = true;
    session.TransferParameter.PctOfRangeUnits = "ppm";
    session.TransferParameter.LowerToleranceOffset = -2;
    session.TransferParameter.LowerLimitFormat = "#,##0.00";
    session.TransferParameter.BiasDataOption = true;
    session.TransferParameter.StdUncertaintyEntered = false;
    session.TransferParameter.ResolutionIncrementEntered = false;
    RestoreParameterRecord(analysis, session, ParameterSide::Subject);
    EXPECT_FALSE(session.TransferParameter.TolDisplay);
    EXPECT_EQ(session.TransferParameter.PctOfRangeUnits, "pct");
    EXPECT_EQ(session.TransferParameter.LowerToleranceOffset, -1.0);
    EXPECT_EQ(session.TransferParameter.LowerLimitFormat, "#,##0.0");
    EXPECT_FALSE(session.TransferParameter.BiasDataOption);
    EXPECT_TRUE(session.TransferParameter.StdUncertaintyEntered);
    EXPECT_TRUE(session.TransferParameter.ResolutionIncrementEntered);
}

}  // namespace

namespace {

TEST_F(RecordProceduresTest, DigitsRescaleTheCurrentParameter) {
    analysis.mainTable.rows[0].ErrorSourceLimits = 2;
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[0].ErrorSourceStdUncertaintyDigits = 5;
    analysis.mainTable.rows[0].ErrorSourceLimitsDigits = 2;
    analysis.mainTable.rows[1].ErrorSourceLimits = 0;  // no limits: left alone
    analysis.mainTable.rows[1].ErrorSourceStdUncertainty = 7;
    analysis.mainTable.rows[1].ErrorSourceStdUncertaintyDigits = 1;
    analysis.mainTable.rows[12].ErrorSourceLimitsDigits = 1;
    analysis.records.SUParameter.ResolutionIncrement = 0.5;
    analysis.records.SUParameter.ResolutionIncrementFormat = "#,##0.0";
    analysis.records.SUParameter.ResolutionDigits = 1;
    double from = 1000;
    double to = 0;
    SUDigits(analysis.records, analysis.mainTable, true, from, 3, to, 1);
    EXPECT_EQ(to, 1.0);  // the caller's 0 becomes 1
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceLimits, 2000.0);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 1000.0);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertaintyDigits, 3);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceLimitsDigits, 3);
    EXPECT_EQ(analysis.mainTable.rows[1].ErrorSourceStdUncertainty, 7.0);
    EXPECT_EQ(analysis.mainTable.rows[1].ErrorSourceStdUncertaintyDigits, 1);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimitsDigits, 3);
    EXPECT_EQ(analysis.records.SUParameter.ResolutionIncrement, 500.0);
    EXPECT_EQ(analysis.records.SUParameter.ResolutionIncrementFormat, "#,##0");
    EXPECT_EQ(analysis.records.SUParameter.ResolutionDigits, -1);

    // The callers' form: the same factor and digits keep the sizes.
    analysis.records.MTEParameter.ResolutionIncrement = 0.25;
    analysis.records.MTEParameter.ResolutionIncrementFormat = "#,##0.00";
    from = to = 10;
    SUDigits(analysis.records, analysis.mainTable, false, from, 2, to, 2);
    EXPECT_EQ(analysis.records.MTEParameter.ResolutionIncrement, 0.25);
    EXPECT_EQ(analysis.records.MTEParameter.ResolutionIncrementFormat, "#,##0.00");
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceLimits,
              2000.0);  // the subject's rows are untouched
}

}  // namespace
