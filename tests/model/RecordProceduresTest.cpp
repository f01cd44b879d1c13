#include <gtest/gtest.h>

#include "model/RecordProcedures.h"
#include "model/State.h"

namespace {

class RecordProceduresTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }
};

TEST_F(RecordProceduresTest, ClearKeepsTheUnitAndDisplayFields) {
    ParameterRecord& p = TransferParameter;
    p.ParameterName = "x";
    p.NominalValue = 3;
    p.ToleranceUnitFactor = 1000;
    p.PctOfRangeUnits = "ppm";
    p.ReliabilityModelIndex = 4;
    p.BiasDataOption = true;
    p.TestMultiplierFormat = "0.0";
    p.RevisionDate = DateValue{QDate(2000, 1, 1), QTime(1, 2, 3)};
    ClearParameterRecord(gSession);
    ClearParameterRecord(gSession);
    EXPECT_EQ(p.ParameterName, "");
    EXPECT_EQ(p.NominalValue, 0.0);
    EXPECT_EQ(p.RevisionDate, DateValue{});
    EXPECT_EQ(p.ToleranceUnitFactor, 1000.0);
    EXPECT_EQ(p.PctOfRangeUnits, "ppm");
    EXPECT_EQ(p.ReliabilityModelIndex, 4);
    EXPECT_TRUE(p.BiasDataOption);
    EXPECT_EQ(p.TestMultiplierFormat, "0.0");
    TransferItem.User1 = QStringLiteral("u");
    ClearItemRecord(gSession);
    EXPECT_EQ(TransferItem.ItemIndex, -1);
    EXPECT_TRUE(isNullVariant(TransferItem.User1));
    EXPECT_EQ(TransferItem.RevisionDate, Variant{qint16{0}});
}

TEST_F(RecordProceduresTest, BackupRestoresEveryField) {
    RestoreItemRecord(gSession);
    EXPECT_EQ(TransferItem.ItemIndex, 0);
    EXPECT_TRUE(isEmptyVariant(TransferItem.User1));

    CurrentParameterKind = "MTE";
    TransferParameter.NominalValue = 5;
    TransferParameter.UpperToleranceOffset = 1;
    ParameterIncludeBias[1] = true;
    ParameterBiasSign[1] = -1;
    CopyParameterBackup(gAnalysis, gSession);
    TransferParameter.NominalValue = 6;
    TransferParameter.UpperToleranceOffset = 2;
    ParameterIncludeBias[1] = false;
    ParameterBiasSign[1] = 1;
    RestoreParameterRecord(gAnalysis, gSession);
    EXPECT_EQ(TransferParameter.NominalValue, 5.0);
    EXPECT_EQ(TransferParameter.UpperToleranceOffset, 1.0);
    EXPECT_TRUE(ParameterIncludeBias[1]);
    EXPECT_EQ(ParameterBiasSign[1], -1);
    EXPECT_EQ(ParameterBiasSign[0], 1);  // the other parameter is untouched
}

TEST_F(RecordProceduresTest, StoresCarryTheSharedAndDerivedValues) {
    TransferItem.RecallInterval = 2.5;
    TransferItem.RevisionDate = QStringLiteral("2021-05-06");
    StoreSUUnitID(gAnalysis, gSession);
    LoadSUUnitID(gAnalysis, gSession);
    EXPECT_EQ(TransferItem.RecallInterval, 2.0);  // halves go to the even neighbour
    EXPECT_EQ(TransferItem.RevisionDate, Variant(DateValue{QDate(2021, 5, 6), QTime(0, 0)}));
    SUItem.RevisionDate = QStringLiteral("not a date");
    LoadSUUnitID(gAnalysis, gSession);
    EXPECT_EQ(TransferItem.RevisionDate, Variant{qint16{0}});

    TransferParameter.MeasurementArea = "Mass";
    TransferParameter.ToleranceCategory = "SingleSidedLower";
    TransferParameter.PctInToleranceFormat.clear();
    TransferParameter.EOPFormat = "#,##0.0000000";
    PutTemplateParameter(gAnalysis, gSession);
    StoreSUParameter(gAnalysis, gSession);
    EXPECT_TRUE(SUParameter.SingleSidedLower);
    EXPECT_EQ(SUParameter.PctInToleranceFormat, "#,##0.00000");
    EXPECT_EQ(MeasurementArea, "Mass");
    MeasurementArea = "Length";
    LoadSUParameter(gAnalysis, gSession);
    EXPECT_EQ(TransferParameter.MeasurementArea, "Length");
    EXPECT_EQ(TransferParameter.ToleranceCategory, "SingleSidedLower");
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
        resetProcessState();
        ParameterRecord& store = kind == 0 ? SUParameter : MTEParameter;
        ItemRecord& item = kind == 0 ? SUItem : MTEItem;
        store = sampleParameter();
        item.Manufacturer = "Fluke";
        item.RecallInterval = 6;
        item.RevisionDate = DateValue{QDate(2024, 2, 29), QTime(0, 0)};
        MeasurementArea = store.MeasurementArea = "DC Voltage";
        item.ItemIndex = 3;
        ParameterIncludeBias[kind] = true;
        ActiveParameterIndex = kind;
        MTETestPoint = 0;
        const ParameterRecord before = store;
        const ItemRecord itemBefore = item;

        kind == 0 ? LoadSUUnitID(gAnalysis, gSession) : LoadMTEUnitID(gAnalysis, gSession);
        kind == 0 ? LoadSUParameter(gAnalysis, gSession) : LoadMTEParameter(gAnalysis, gSession);
        PutTemplateUnitID(gSession);
        PutTemplateParameter(gAnalysis, gSession);
        EXPECT_TRUE(TemplateParameter.SingleSidedUpper);
        EXPECT_EQ(TemplateParameter.UnitDigitOffset, 3);
        GetTemplateUnitID(gSession);
        GetTemplateParameter(gAnalysis, gSession);
        kind == 0 ? StoreSUUnitID(gAnalysis, gSession) : StoreMTEUnitID(gAnalysis, gSession);
        kind == 0 ? StoreSUParameter(gAnalysis, gSession) : StoreMTEParameter(gAnalysis, gSession);

        EXPECT_EQ(store, before);
        EXPECT_EQ(item, itemBefore);
        EXPECT_EQ(SelectedItemIndex[kind], 3);
        EXPECT_EQ(MeasurementArea, "DC Voltage");
        // A measuring test point of 0 becomes the nominal value.
        EXPECT_EQ(MTETestPoint, kind == 1 ? 10.0 : 0.0);
    }
}

TEST_F(RecordProceduresTest, CopiesNormalise) {
    // Whole numbers by halves to even, sidedness from the store's own text.
    for (auto [digits, expected] : {std::pair{2.5, 2.0}, {3.5, 4.0}, {-0.5, 0.0}}) {
        TransferParameter.UnitsDigits = digits;
        StoreSUParameter(gAnalysis, gSession);
        EXPECT_EQ(SUParameter.UnitsDigits, expected);
        PutTemplateParameter(gAnalysis, gSession);
        EXPECT_EQ(TemplateParameter.UnitDigitOffset, expected);
    }
    TemplateParameter.ToleranceCategory = "Two-Sided";
    TransferParameter.ToleranceCategory = "SingleSidedLower";
    StoreMTEParameter(gAnalysis, gSession);
    EXPECT_TRUE(MTEParameter.SingleSidedLower);
    EXPECT_FALSE(MTEParameter.TwoSided);
    TransferParameter.ToleranceCategory = "Sideways";
    StoreMTEParameter(gAnalysis, gSession);
    EXPECT_FALSE(MTEParameter.TwoSided || MTEParameter.SingleSidedUpper ||
                 MTEParameter.SingleSidedLower);
    StoreSUParameter(gAnalysis, gSession);
    LoadSUParameter(gAnalysis, gSession);
    EXPECT_EQ(TransferParameter.ToleranceCategory, "Two-Sided");
    // Flags win over the text in the subject store, not in the measuring one.
    SUParameter.ToleranceCategory = MTEParameter.ToleranceCategory = "Two-Sided";
    SUParameter.TwoSided = MTEParameter.TwoSided = false;
    SUParameter.SingleSidedLower = MTEParameter.SingleSidedLower = true;
    LoadSUParameter(gAnalysis, gSession);
    EXPECT_EQ(TransferParameter.ToleranceCategory, "SingleSidedLower");
    LoadMTEParameter(gAnalysis, gSession);
    EXPECT_EQ(TransferParameter.ToleranceCategory, "Two-Sided");
    // Both parameters hand the file a revision date in one form.
    const Variant day = DateValue{QDate(2021, 5, 6), QTime(0, 0)};
    for (const Variant& kept : {day, Variant(QStringLiteral("2021-05-06"))}) {
        SUItem.RevisionDate = MTEItem.RevisionDate = kept;
        LoadSUUnitID(gAnalysis, gSession);
        EXPECT_EQ(TransferItem.RevisionDate, day);
        LoadMTEUnitID(gAnalysis, gSession);
        EXPECT_EQ(TransferItem.RevisionDate, day);
    }
    MTEItem.RevisionDate = QStringLiteral("abc");
    LoadMTEUnitID(gAnalysis, gSession);
    EXPECT_EQ(TransferItem.RevisionDate, Variant{qint16{0}});
    // A test point that is set stays.
    MTETestPoint = 2.5;
    StoreMTEParameter(gAnalysis, gSession);
    EXPECT_EQ(MTETestPoint, 2.5);
}

TEST_F(RecordProceduresTest, CancelRestoresWhatTheTemplateEdits) {
    CurrentParameterKind = "SU";
    TransferParameter.TolDisplay = false;
    TransferParameter.PctOfRangeUnits = "pct";
    TransferParameter.LowerToleranceOffset = -1;
    TransferParameter.LowerLimitFormat = "#,##0.0";
    TransferParameter.BiasDataOption = false;
    TransferParameter.StdUncertaintyEntered = true;
    TransferParameter.ResolutionIncrementEntered = true;
    CopyParameterBackup(gAnalysis, gSession);
    TransferParameter.TolDisplay = true;
    TransferParameter.PctOfRangeUnits = "ppm";
    TransferParameter.LowerToleranceOffset = -2;
    TransferParameter.LowerLimitFormat = "#,##0.00";
    TransferParameter.BiasDataOption = true;
    TransferParameter.StdUncertaintyEntered = false;
    TransferParameter.ResolutionIncrementEntered = false;
    RestoreParameterRecord(gAnalysis, gSession);
    EXPECT_FALSE(TransferParameter.TolDisplay);
    EXPECT_EQ(TransferParameter.PctOfRangeUnits, "pct");
    EXPECT_EQ(TransferParameter.LowerToleranceOffset, -1.0);
    EXPECT_EQ(TransferParameter.LowerLimitFormat, "#,##0.0");
    EXPECT_FALSE(TransferParameter.BiasDataOption);
    EXPECT_TRUE(TransferParameter.StdUncertaintyEntered);
    EXPECT_TRUE(TransferParameter.ResolutionIncrementEntered);
}

}  // namespace

namespace {

TEST_F(RecordProceduresTest, DigitsRescaleTheCurrentParameter) {
    CurrentParameterKind = "SU";
    ErrorSourceLimits[0] = 2;
    ErrorSourceStdUncertainty[0] = 1;
    ErrorSourceStdUncertaintyDigits[0] = 5;
    ErrorSourceLimitsDigits[0] = 2;
    ErrorSourceLimits[1] = 0;  // no limits: left alone
    ErrorSourceStdUncertainty[1] = 7;
    ErrorSourceStdUncertaintyDigits[1] = 1;
    ErrorSourceLimitsDigits[12] = 1;
    SUParameter.ResolutionIncrement = 0.5;
    SUParameter.ResolutionIncrementFormat = "#,##0.0";
    SUParameter.ResolutionDigits = 1;
    double from = 1000;
    double to = 0;
    SUDigits(gAnalysis, gSession, from, 3, to, 1);
    EXPECT_EQ(to, 1.0);  // the caller's 0 becomes 1
    EXPECT_EQ(ErrorSourceLimits[0], 2000.0);
    EXPECT_EQ(ErrorSourceStdUncertainty[0], 1000.0);
    EXPECT_EQ(ErrorSourceStdUncertaintyDigits[0], 3);
    EXPECT_EQ(ErrorSourceLimitsDigits[0], 3);
    EXPECT_EQ(ErrorSourceStdUncertainty[1], 7.0);
    EXPECT_EQ(ErrorSourceStdUncertaintyDigits[1], 1);
    EXPECT_EQ(ErrorSourceLimitsDigits[12], 3);
    EXPECT_EQ(SUParameter.ResolutionIncrement, 500.0);
    EXPECT_EQ(SUParameter.ResolutionIncrementFormat, "#,##0");
    EXPECT_EQ(SUParameter.ResolutionDigits, -1);

    // The callers' form: the same factor and digits keep the sizes.
    CurrentParameterKind = "MTE";
    MTEParameter.ResolutionIncrement = 0.25;
    MTEParameter.ResolutionIncrementFormat = "#,##0.00";
    from = to = 10;
    SUDigits(gAnalysis, gSession, from, 2, to, 2);
    EXPECT_EQ(MTEParameter.ResolutionIncrement, 0.25);
    EXPECT_EQ(MTEParameter.ResolutionIncrementFormat, "#,##0.00");
    EXPECT_EQ(ErrorSourceLimits[0], 2000.0);  // the subject's rows are untouched
}

}  // namespace
