// The files this program hands over: "VLMTEMP" for Brevant and "SPCTEMP" for
// the Tresvik viewer.
#include <QDir>
#include <cmath>

#include "ExchangeFixture.h"
#include "document/exchange/SiblingLinkFile.h"
#include "document/exchange/TresvikFile.h"
#include "platform/ItemNotation.h"

namespace {

class SiblingLinkFileTest : public ExchangeTest {
protected:
    QStringList lines() {
        const QString text = siblingLinkFileText(gAnalysis, gSession);
        EXPECT_TRUE(text.endsWith("\r\n"));
        QStringList l = text.split("\r\n");
        l.removeLast();
        return l;
    }
};

TEST_F(SiblingLinkFileTest, TheRowsInBrevantsOrderAndTheDataAcquisitionRow) {
    for (int i = 0; i < 12; ++i) {
        ErrorSourceLimits[i] = 0.01 * (i + 1);
        ErrorSourceConfidence[i] = 95.0;
        ErrorSourceStdUncertainty[i] = 0.001 * (i + 1);
        IncludeInTotal[i] = i != 7;
    }
    ErrorSourceLimitsFormat[12] = "#,##0.0000";
    ErrorSourceStdUncertaintyFormat[12] = "#,##0.00000";
    TotalConfidenceFormat = "#,##0.0";
    MeasurementConfiguration = "MTE";
    for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations})
        t->redim(2, 3);
    DataEntryMeasuredValues.at(1, 1) = "10.1";
    DataEntryDeviations.at(1, 1) = "0.1";
    ErrorSourceDegFreedom[1] = 0.5;  // MTE bias: below 1 is "0"
    ErrorSourceDegFreedom[2] = 10;   // SU Random: d - 1

    const QStringList l = lines();
    ASSERT_EQ(l.size(), 129);
    EXPECT_EQ(l[0], "#TRUE#,1.39");
    // Line 3: row 4 (MTE Random); line 10: row 5 (SU Resolution).
    EXPECT_EQ(l[2], "\"0.040\",\"95.00\",\"0.004\",\"True\"");
    EXPECT_EQ(l[9], "\"0.050\",\"95.00\",\"0.005\",\"True\"");
    // Line 5: rows 7 and 9 (8 is excluded) combined, at the total's 95 %.
    const double u = std::sqrt(0.007 * 0.007 + 0.009 * 0.009);
    EXPECT_EQ(l[4], QString("\"%1\",\"95.0\",\"%2\",\"True\"")
                        .arg(u * 1.959963984540054, 0, 'f', 4)
                        .arg(u, 0, 'f', 5));
    // "MTE": the whole first sample, blanks included, and an empty second one.
    EXPECT_EQ(l[10], "3");
    EXPECT_EQ(l[11], "\"10.1\",\"0.1\"");
    EXPECT_EQ(l[13], "\"\",\"\"");
    EXPECT_EQ(l[14], "0");
    // The degrees-of-freedom texts of rows 2, 3, ... and the include flags last.
    EXPECT_EQ(l[129 - 65], "\"0\"");
    EXPECT_EQ(l[129 - 64], "\"9\"");
    EXPECT_EQ(l[129 - 12 + 7], "#FALSE#");
    EXPECT_EQ(l[128], "#TRUE#");
}

TEST_F(SiblingLinkFileTest, OtherConfigurationsWriteEachSampleUpToItsFirstBlankValue) {
    MeasurementConfiguration = "Indirect";
    for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations})
        t->redim(2, 4);
    DataEntryMeasuredValues.at(1, 2) = "10.2";  // the first entry is blank
    DataEntryMeasuredValues.at(2, 1) = "9.9";
    DataEntryMeasuredValues.at(2, 2) = "9.8";
    DataEntryMeasuredValues.at(2, 4) = "9.6";
    const QStringList l = lines();
    EXPECT_EQ(l[10], "0");
    EXPECT_EQ(l[11], "2");
    EXPECT_EQ(l[12], "\"9.9\",\"\"");
    EXPECT_EQ(l[13], "\"9.8\",\"\"");
    // The measurement area follows the last entry.
    EXPECT_EQ(l[14], formatStringItem(MeasurementArea));
}

TEST_F(SiblingLinkFileTest, DataAcquisitionAtAFullConfidenceAndWithNoRowIncluded) {
    for (int i = 6; i <= 8; ++i)
        ErrorSourceStdUncertainty[i] = 0.002;
    ErrorSourceLimitsFormat[12] = ErrorSourceStdUncertaintyFormat[12] = "#,##0.00000";
    TotalConfidenceFormat = "#,##0";
    TotalConfidence = 100.0;
    IncludeInTotal = {};
    EXPECT_EQ(lines()[4], "\"0.00000\",\"100\",\"0.00000\",\"False\"");
    IncludeInTotal[6] = IncludeInTotal[8] = true;
    const double u = std::sqrt(2.0) * 0.002;
    EXPECT_EQ(lines()[4], QString("\"%1\",\"100\",\"%2\",\"True\"")
                              .arg(u * std::sqrt(3.0), 0, 'f', 5)
                              .arg(u, 0, 'f', 5));
}

TEST_F(SiblingLinkFileTest, TheMeasuringParameterTakesTheSubjectsNominalValueAndIsMarkedChanged) {
    SUParameter.NominalValue = 10.0;
    SUParameter.NominalUnits = "V";
    MTEParameter.NominalValue = 9.5;
    MTEParameter.NominalUnits = "mV";
    AnalysisChanged = false;
    ASSERT_TRUE(WriteSiblingLinkFile(gAnalysis, gSession, gSettings));
    EXPECT_EQ(MTEParameter.NominalValue, 10.0);
    EXPECT_EQ(MTEParameter.NominalUnits, "V");
    EXPECT_TRUE(AnalysisChanged);
    // The file Brevant reads: the limits line carries the new nominal value.
    const QString text = decodeWindows1252(bytesOf(HomeFolder + "/VLMTEMP"));
    EXPECT_EQ(text, siblingLinkFileText(gAnalysis, gSession));
    // Written again with nothing to change, the analysis stays unchanged.
    AnalysisChanged = false;
    ASSERT_TRUE(WriteSiblingLinkFile(gAnalysis, gSession, gSettings));
    EXPECT_FALSE(AnalysisChanged);
}

TEST_F(SiblingLinkFileTest, AFailedWriteLeavesBrevantThePreviousFile) {
    ASSERT_TRUE(WriteSiblingLinkFile(gAnalysis, gSession, gSettings));
    const QByteArray before = bytesOf(HomeFolder + "/VLMTEMP");
    SUParameter.NominalValue = 12.5;
    setSaveFailureHook([](const QString&) { return true; });
    EXPECT_FALSE(WriteSiblingLinkFile(gAnalysis, gSession, gSettings));
    setSaveFailureHook({});
    EXPECT_EQ(bytesOf(HomeFolder + "/VLMTEMP"), before);
    EXPECT_EQ(QDir(HomeFolder).entryList(QDir::Files).filter("VLMTEMP"), QStringList{"VLMTEMP"});
}

class TresvikFileTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        SUParameter.UnitsDigits = 3;
        SUParameter.ToleranceUnitFactor = 1000;
        SUParameter.NominalValue = 10;
        SUParameter.NominalValueFormat = "#,##0.0";
        SUParameter.NominalUnits = "V";
        SUParameter.ParameterName = "DC Voltage";
        SUParameter.Qualifier1 = "10 V";
        SUParameter.Qualifier2 = "";
        SUParameter.BiasDataMode = false;
        SUParameter.SampleSize = 0;
        SUParameter.SampleSizeFormat = "#,##0";
        SUParameter.BiasOffset = 0.001;
        SUParameter.BiasOffsetFormat = "#,##0.000";
        MTEParameter.BiasDataMode = true;
        MTEParameter.SampleSize = 21;
        MTEParameter.BiasOffset = -0.0002;
        MTEParameter.BiasOffsetFormat = "#,##0.0000";
        MeasurementArea = "Electrical";
        SUItem.ModelNumber = "8508A";
        SUItem.SerialNumber = "SN-1";
        MTEItem.ModelNumber = "3458A";
        MTEItem.SerialNumber = "SN-2";
        ErrorSourceStdUncertainty[12] = 25.5106;
        TotalRowDisplay.stdUncertaintyText = "25.51";
        TotalRowDisplay.errorLimitsText = "51.02";
        TotalRowDisplay.degreesOfFreedomText = QString(QChar(0x221E));
        TotalRowDisplay.computedMeanText = "  ";
        TotalConfidence = 95;
        TotalConfidenceFormat = "#,##0.00";
        SmpcBiasEstimate = {0, -0.0004, 0.0012345};
        SmpcInTolerance = {0, 0.5, 0.98765432};
        SmpcBiasLimits = {0, 0.00125, 0};
        SUBiasStdUncertainty = 0.0255106;
        MTEBiasStdUncertainty = 0.00051;
        QDir().mkpath(scratch("tresvik"));
        TresvikProgramFolder = scratch("tresvik");
    }
};

TEST_F(TresvikFileTest, TheFileMatchesWhatTheViewerReads) {
    ASSERT_TRUE(WriteTresvikFile(gAnalysis, gSession, gSettings));
    EXPECT_EQ(SpcHandoffFile, scratch("tresvik/SPCTEMP"));
    EXPECT_EQ(bytesOf(SpcHandoffFile), exchangeFixture("spctemp_expected.txt"));
    // Written again, the file is replaced, not appended to.
    ASSERT_TRUE(WriteTresvikFile(gAnalysis, gSession, gSettings));
    EXPECT_EQ(bytesOf(SpcHandoffFile), exchangeFixture("spctemp_expected.txt"));
}

TEST_F(TresvikFileTest, AZeroUnitFactorCountsAsOneAndTheAnalysisIsNotChanged) {
    SUParameter.ToleranceUnitFactor = 0;
    TotalRowDisplay.computedMeanText = "10.0012";
    const QStringList l = tresvikFileText(gAnalysis, gSession).split("\r\n");
    EXPECT_EQ(l[0], "\"25.51060\"");
    EXPECT_EQ(l[12], "\"1\"");
    EXPECT_EQ(l[15], "\"10.0012\"");
    EXPECT_EQ(SUParameter.ToleranceUnitFactor, 0.0);
}

TEST_F(TresvikFileTest, TheDefaultFolderAndAFailedWrite) {
    // No folder set: the "Tresvik" folder under the home folder, kept.
    TresvikProgramFolder = " ";
    QDir().mkpath(HomeFolder + "/Tresvik");
    ASSERT_TRUE(WriteTresvikFile(gAnalysis, gSession, gSettings));
    EXPECT_EQ(TresvikProgramFolder, HomeFolder + "/Tresvik");
    EXPECT_TRUE(QFile::exists(HomeFolder + "/Tresvik/SPCTEMP"));

    // A failing write leaves the viewer the complete file it had.
    const QByteArray before = bytesOf(SpcHandoffFile);
    SUItem.ModelNumber = "changed";
    setSaveFailureHook([](const QString&) { return true; });
    FileFailure failure;
    EXPECT_FALSE(WriteTresvikFile(gAnalysis, gSession, gSettings, &failure));
    EXPECT_FALSE(failure.description.isEmpty());
    EXPECT_EQ(bytesOf(SpcHandoffFile), before);
    EXPECT_EQ(QDir(HomeFolder + "/Tresvik").entryList(QDir::Files), QStringList({"SPCTEMP"}));
    setSaveFailureHook({});

    // A folder that does not exist: no file, a failure.
    TresvikProgramFolder = scratch("missing");
    EXPECT_FALSE(WriteTresvikFile(gAnalysis, gSession, gSettings));
    EXPECT_FALSE(QFile::exists(scratch("missing/SPCTEMP")));
}

TEST_F(TresvikFileTest, TheResetDeletesTheHandoffFileAndNothingElse) {
    ASSERT_TRUE(WriteTresvikFile(gAnalysis, gSession, gSettings));
    QFile other(scratch("tresvik/keep.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ResetAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(QFile::exists(scratch("tresvik/SPCTEMP")));
    EXPECT_TRUE(QFile::exists(scratch("tresvik/keep.txt")));
    SpcHandoffFile = scratch("tresvik/keep.txt");
    deleteSpcHandoffFile(gSession);
    EXPECT_TRUE(QFile::exists(scratch("tresvik/keep.txt")));
}

}  // namespace
