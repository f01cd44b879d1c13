// The files this program hands over: "VLMTEMP" for Brevant and "SPCTEMP" for
// the Tresvik viewer.
#include <QDir>
#include <cmath>

#include "ExchangeFixture.h"
#include "document/exchange/SiblingLinkFile.h"
#include "document/exchange/TresvikFile.h"
#include "model/AnalysisTypes.h"
#include "platform/ItemNotation.h"

namespace {

class SiblingLinkFileTest : public ExchangeTest {
protected:
    QStringList lines() {
        const QString text = siblingLinkFileText(analysis, session);
        EXPECT_TRUE(text.endsWith("\r\n"));
        QStringList l = text.split("\r\n");
        l.removeLast();
        return l;
    }
};

TEST_F(SiblingLinkFileTest, TheRowsInBrevantsOrderAndTheDataAcquisitionRow) {
    for (int i = 0; i < 12; ++i) {
        analysis.mainTable.rows[i].ErrorSourceLimits = 0.01 * (i + 1);
        analysis.mainTable.rows[i].ErrorSourceConfidence = 95.0;
        analysis.mainTable.rows[i].ErrorSourceStdUncertainty = 0.001 * (i + 1);
        analysis.mainTable.rows[i].IncludeInTotal = i != 7;
    }
    analysis.mainTable.rows[12].ErrorSourceLimitsFormat = "#,##0.0000";
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = "#,##0.00000";
    analysis.mainTable.TotalConfidenceFormat = "#,##0.0";
    analysis.mainTable.MeasurementConfiguration = "MTE";
    for (TextTable2* t :
         {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations})
        t->redim(2, 3);
    analysis.samples.DataEntryMeasuredValues.at(1, 1) = "10.1";
    analysis.samples.DataEntryDeviations.at(1, 1) = "0.1";
    analysis.mainTable.rows[1].ErrorSourceDegFreedom = 0.5;  // MTE bias: below 1 is "0"
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 10;   // SU Random: d - 1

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
    analysis.mainTable.MeasurementConfiguration = "Indirect";
    for (TextTable2* t :
         {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations})
        t->redim(2, 4);
    analysis.samples.DataEntryMeasuredValues.at(1, 2) = "10.2";  // the first entry is blank
    analysis.samples.DataEntryMeasuredValues.at(2, 1) = "9.9";
    analysis.samples.DataEntryMeasuredValues.at(2, 2) = "9.8";
    analysis.samples.DataEntryMeasuredValues.at(2, 4) = "9.6";
    const QStringList l = lines();
    EXPECT_EQ(l[10], "0");
    EXPECT_EQ(l[11], "2");
    EXPECT_EQ(l[12], "\"9.9\",\"\"");
    EXPECT_EQ(l[13], "\"9.8\",\"\"");
    // The measurement area follows the last entry.
    EXPECT_EQ(l[14], formatStringItem(analysis.records.MeasurementArea));
}

TEST_F(SiblingLinkFileTest, DataAcquisitionAtAFullConfidenceAndWithNoRowIncluded) {
    for (int i = 6; i <= 8; ++i)
        analysis.mainTable.rows[i].ErrorSourceStdUncertainty = 0.002;
    analysis.mainTable.rows[12].ErrorSourceLimitsFormat =
        analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = "#,##0.00000";
    analysis.mainTable.TotalConfidenceFormat = "#,##0";
    analysis.mainTable.TotalConfidence = 100.0;
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    EXPECT_EQ(lines()[4], "\"0.00000\",\"100\",\"0.00000\",\"False\"");
    analysis.mainTable.rows[6].IncludeInTotal = analysis.mainTable.rows[8].IncludeInTotal = true;
    const double u = std::sqrt(2.0) * 0.002;
    EXPECT_EQ(lines()[4], QString("\"%1\",\"100\",\"%2\",\"True\"")
                              .arg(u * std::sqrt(3.0), 0, 'f', 5)
                              .arg(u, 0, 'f', 5));
}

TEST_F(SiblingLinkFileTest, TheMeasuringParameterTakesTheSubjectsNominalValueAndIsMarkedChanged) {
    analysis.records.SUParameter.NominalValue = 10.0;
    analysis.records.SUParameter.NominalUnits = "V";
    analysis.records.MTEParameter.NominalValue = 9.5;
    analysis.records.MTEParameter.NominalUnits = "mV";
    session.AnalysisChanged = false;
    ASSERT_TRUE(WriteSiblingLinkFile(analysis, session, settings));
    EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 10.0);
    EXPECT_EQ(analysis.records.MTEParameter.NominalUnits, "V");
    EXPECT_TRUE(session.AnalysisChanged);
    // The file Brevant reads: the limits line carries the new nominal value.
    const QString text = decodeWindows1252(bytesOf(settings.HomeFolder + "/VLMTEMP"));
    EXPECT_EQ(text, siblingLinkFileText(analysis, session));
    // Written again with nothing to change, the analysis stays unchanged.
    session.AnalysisChanged = false;
    ASSERT_TRUE(WriteSiblingLinkFile(analysis, session, settings));
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(SiblingLinkFileTest, AFailedWriteLeavesBrevantThePreviousFile) {
    ASSERT_TRUE(WriteSiblingLinkFile(analysis, session, settings));
    const QByteArray before = bytesOf(settings.HomeFolder + "/VLMTEMP");
    analysis.records.SUParameter.NominalValue = 12.5;
    setSaveFailureHook([](const QString&) { return true; });
    EXPECT_FALSE(WriteSiblingLinkFile(analysis, session, settings));
    setSaveFailureHook({});
    EXPECT_EQ(bytesOf(settings.HomeFolder + "/VLMTEMP"), before);
    EXPECT_EQ(QDir(settings.HomeFolder).entryList(QDir::Files).filter("VLMTEMP"),
              QStringList{"VLMTEMP"});
}

class TresvikFileTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        analysis.records.SUParameter.UnitsDigits = 3;
        analysis.records.SUParameter.ToleranceUnitFactor = 1000;
        analysis.records.SUParameter.NominalValue = 10;
        analysis.records.SUParameter.NominalValueFormat = "#,##0.0";
        analysis.records.SUParameter.NominalUnits = "V";
        analysis.records.SUParameter.ParameterName = "DC Voltage";
        analysis.records.SUParameter.Qualifier1 = "10 V";
        analysis.records.SUParameter.Qualifier2 = "";
        analysis.records.SUParameter.BiasDataMode = false;
        analysis.records.SUParameter.SampleSize = 0;
        analysis.records.SUParameter.SampleSizeFormat = "#,##0";
        analysis.records.SUParameter.BiasOffset = 0.001;
        analysis.records.SUParameter.BiasOffsetFormat = "#,##0.000";
        analysis.records.MTEParameter.BiasDataMode = true;
        analysis.records.MTEParameter.SampleSize = 21;
        analysis.records.MTEParameter.BiasOffset = -0.0002;
        analysis.records.MTEParameter.BiasOffsetFormat = "#,##0.0000";
        analysis.records.MeasurementArea = "Electrical";
        session.ParameterItem[ParameterSide::Subject].ModelNumber = "8508A";
        session.ParameterItem[ParameterSide::Subject].SerialNumber = "SN-1";
        session.ParameterItem[ParameterSide::Measuring].ModelNumber = "3458A";
        session.ParameterItem[ParameterSide::Measuring].SerialNumber = "SN-2";
        analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 25.5106;
        total.stdUncertaintyText = "25.51";
        total.errorLimitsText = "51.02";
        total.degreesOfFreedomText = QString(QChar(0x221E));
        total.computedMeanText = "  ";
        analysis.mainTable.TotalConfidence = 95;
        analysis.mainTable.TotalConfidenceFormat = "#,##0.00";
        session.SmpcBiasEstimate = {0, -0.0004, 0.0012345};
        session.SmpcInTolerance = {0, 0.5, 0.98765432};
        session.SmpcBiasLimits = {0, 0.00125, 0};
        session.BiasStdUncertainty[ParameterSide::Subject] = 0.0255106;
        session.BiasStdUncertainty[ParameterSide::Measuring] = 0.00051;
        QDir().mkpath(scratch("tresvik"));
        settings.TresvikProgramFolder = scratch("tresvik");
    }
    // The total row as the main screen shows it.
    TotalRowCells total;
};

TEST_F(TresvikFileTest, TheFileMatchesWhatTheViewerReads) {
    ASSERT_TRUE(WriteTresvikFile(analysis, session, settings, total));
    EXPECT_EQ(session.SpcHandoffFile, scratch("tresvik/SPCTEMP"));
    EXPECT_EQ(bytesOf(session.SpcHandoffFile), exchangeFixture("spctemp_expected.txt"));
    // Written again, the file is replaced, not appended to.
    ASSERT_TRUE(WriteTresvikFile(analysis, session, settings, total));
    EXPECT_EQ(bytesOf(session.SpcHandoffFile), exchangeFixture("spctemp_expected.txt"));
}

TEST_F(TresvikFileTest, AZeroUnitFactorCountsAsOneAndTheAnalysisIsNotChanged) {
    analysis.records.SUParameter.ToleranceUnitFactor = 0;
    total.computedMeanText = "10.0012";
    const QStringList l = tresvikFileText(analysis, session, total).split("\r\n");
    EXPECT_EQ(l[0], "\"25.51060\"");
    EXPECT_EQ(l[12], "\"1\"");
    EXPECT_EQ(l[15], "\"10.0012\"");
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
}

TEST_F(TresvikFileTest, TheDefaultFolderAndAFailedWrite) {
    // No folder set: the "Tresvik" folder under the home folder, kept.
    settings.TresvikProgramFolder = " ";
    QDir().mkpath(settings.HomeFolder + "/Tresvik");
    ASSERT_TRUE(WriteTresvikFile(analysis, session, settings, total));
    EXPECT_EQ(settings.TresvikProgramFolder, settings.HomeFolder + "/Tresvik");
    EXPECT_TRUE(QFile::exists(settings.HomeFolder + "/Tresvik/SPCTEMP"));

    // A failing write leaves the viewer the complete file it had.
    const QByteArray before = bytesOf(session.SpcHandoffFile);
    session.ParameterItem[ParameterSide::Subject].ModelNumber = "changed";
    setSaveFailureHook([](const QString&) { return true; });
    FileFailure failure;
    EXPECT_FALSE(WriteTresvikFile(analysis, session, settings, total, &failure));
    EXPECT_FALSE(failure.description.isEmpty());
    EXPECT_EQ(bytesOf(session.SpcHandoffFile), before);
    EXPECT_EQ(QDir(settings.HomeFolder + "/Tresvik").entryList(QDir::Files),
              QStringList({"SPCTEMP"}));
    setSaveFailureHook({});

    // A folder that does not exist: no file, a failure.
    settings.TresvikProgramFolder = scratch("missing");
    EXPECT_FALSE(WriteTresvikFile(analysis, session, settings, total));
    EXPECT_FALSE(QFile::exists(scratch("missing/SPCTEMP")));
}

TEST_F(TresvikFileTest, TheResetDeletesTheHandoffFileAndNothingElse) {
    ASSERT_TRUE(WriteTresvikFile(analysis, session, settings, total));
    QFile other(scratch("tresvik/keep.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ResetAnalysis(analysis, session, settings);
    EXPECT_FALSE(QFile::exists(scratch("tresvik/SPCTEMP")));
    EXPECT_TRUE(QFile::exists(scratch("tresvik/keep.txt")));
    session.SpcHandoffFile = scratch("tresvik/keep.txt");
    deleteSpcHandoffFile(session);
    EXPECT_TRUE(QFile::exists(scratch("tresvik/keep.txt")));
}

}  // namespace
