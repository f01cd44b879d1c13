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
    ClearParameterRecord();
    ClearParameterRecord();
    EXPECT_EQ(p.ParameterName, "");
    EXPECT_EQ(p.NominalValue, 0.0);
    EXPECT_EQ(p.RevisionDate, DateValue{});
    EXPECT_EQ(p.ToleranceUnitFactor, 1000.0);
    EXPECT_EQ(p.PctOfRangeUnits, "ppm");
    EXPECT_EQ(p.ReliabilityModelIndex, 4);
    EXPECT_TRUE(p.BiasDataOption);
    EXPECT_EQ(p.TestMultiplierFormat, "0.0");
    TransferItem.User1 = QStringLiteral("u");
    ClearItemRecord();
    EXPECT_EQ(TransferItem.ItemIndex, -1);
    EXPECT_TRUE(isNullVariant(TransferItem.User1));
    EXPECT_EQ(TransferItem.RevisionDate, Variant{qint16{0}});
}

TEST_F(RecordProceduresTest, BackupRestoresAllButTheRecomputedFields) {
    RestoreItemRecord();
    EXPECT_EQ(TransferItem.ItemIndex, 0);
    EXPECT_TRUE(isEmptyVariant(TransferItem.User1));

    CurrentParameterKind = "MTE";
    TransferParameter.NominalValue = 5;
    TransferParameter.UpperToleranceOffset = 1;
    ParameterIncludeBias[1] = true;
    ParameterBiasSign[1] = -1;
    CopyParameterBackup();
    TransferParameter.NominalValue = 6;
    TransferParameter.UpperToleranceOffset = 2;
    ParameterIncludeBias[1] = false;
    ParameterBiasSign[1] = 1;
    RestoreParameterRecord();
    EXPECT_EQ(TransferParameter.NominalValue, 5.0);
    EXPECT_EQ(TransferParameter.UpperToleranceOffset, 2.0);
    EXPECT_TRUE(ParameterIncludeBias[1]);
    EXPECT_EQ(ParameterBiasSign[1], -1);
    EXPECT_EQ(ParameterBiasSign[0], 1);  // the other parameter is untouched
}

TEST_F(RecordProceduresTest, StoresCarryTheSharedAndDerivedValues) {
    TransferItem.RecallInterval = 2.5;
    TransferItem.RevisionDate = QStringLiteral("2021-05-06");
    StoreSUUnitID();
    LoadSUUnitID();
    EXPECT_EQ(TransferItem.RecallInterval, 2.0);  // halves go to the even neighbour
    EXPECT_EQ(TransferItem.RevisionDate, Variant(DateValue{QDate(2021, 5, 6), QTime(0, 0)}));
    SUItem.RevisionDate = QStringLiteral("not a date");
    LoadSUUnitID();
    EXPECT_EQ(TransferItem.RevisionDate, Variant{qint16{0}});

    TransferParameter.MeasurementArea = "Mass";
    TransferParameter.ToleranceCategory = "SingleSidedLower";
    TransferParameter.PctInToleranceFormat.clear();
    TransferParameter.EOPFormat = "#,##0.0000000";
    PutTemplateParameter();
    StoreSUParameter();
    EXPECT_TRUE(SUParameter.SingleSidedLower);
    EXPECT_EQ(SUParameter.PctInToleranceFormat, "#,##0.00000");
    EXPECT_EQ(MeasurementArea, "Mass");
    MeasurementArea = "Length";
    LoadSUParameter();
    EXPECT_EQ(TransferParameter.MeasurementArea, "Length");
    EXPECT_EQ(TransferParameter.ToleranceCategory, "SingleSidedLower");
}

}  // namespace
