#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class AnalysisDefaultsTest : public ShellTest {};

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST_F(AnalysisDefaultsTest, ANewAnalysisHasTheDefaults) {
    writeIni("[Main Screen Options]\nInclude 3=False\n");
    ErrorFlag = AnalysisChanged = true;
    ErrorSourceConfidence[4] = 50;
    RootVariableCount = 4;
    ResetAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_FALSE(AnalysisChanged);
    for (int r = 0; r <= 12; ++r) {
        EXPECT_EQ(ErrorSourceConfidence[r], 95.0);
        EXPECT_EQ(ErrorSourceStdUncertainty[r], 0.0);
        EXPECT_EQ(ErrorSourceLimitsFormat[r], "#,##0.000");
    }
    EXPECT_FALSE(IncludeInTotal[3]);
    EXPECT_TRUE(IncludeInTotal[4]);
    EXPECT_EQ(MeasurementConfiguration, "None");
    EXPECT_EQ(MTEParameter.ReliabilityPoint, "AOP");
    EXPECT_EQ(SUParameter.ReliabilityPoint, "");
    EXPECT_EQ(MTEParameter.NominalValueFormat, "#,##0");
    EXPECT_EQ(SUParameter.EOPFormat, "##0.0000");
    EXPECT_TRUE(SUParameter.TwoSided);
    EXPECT_EQ(MainCorrelation.ub0(), 12);
    EXPECT_EQ(MainPairSamplesX.ub2(), 1);
    EXPECT_TRUE(UserCorrelation.empty());
    EXPECT_EQ(ComputationCorrelations.ub0(), 13);
    EXPECT_EQ(RootVariableCount, 0);
    EXPECT_EQ(TotalConfidence, 95.0);
    EXPECT_EQ(MeanOption[0], 1);
}

TEST_F(AnalysisDefaultsTest, OnlyOurOwnWorkingFilesAreDeleted) {
    HomeFolder = scratch("home");
    const QString temp = HomeFolder + "/Temp";
    QDir().mkpath(temp);
    QDir().mkpath(HomeFolder + "Temp");  // a sibling named like it
    touch(temp + "/pad.usr");
    touch(temp + "/other.txt");
    touch(HomeFolder + "Temp/pad.usr");
    touch(scratch("outside.usr"));
    MainScratchpadTitle = temp + "/pad.usr";
    RootScratchpadTitles = {HomeFolder + "Temp/pad.usr", scratch("outside.usr")};
    ResetAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(QFile::exists(temp + "/pad.usr"));
    EXPECT_TRUE(QFile::exists(temp + "/other.txt"));
    EXPECT_TRUE(QFile::exists(HomeFolder + "Temp/pad.usr"));
    EXPECT_TRUE(QFile::exists(scratch("outside.usr")));
    EXPECT_TRUE(MainScratchpadTitle.isEmpty());
    // A missing folder is made.
    QDir(temp).removeRecursively();
    ResetAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(QDir(temp).exists());
}

TEST_F(AnalysisDefaultsTest, ANewAnalysisGivesEveryWorksheetItsDefaults) {
    SamplingTotalUncertainty = {7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0,
                                7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0};
    SamplingRowCoefficient.at(13, 4) = 9.0;
    ModuleParameterLabel.at(11, 3) = "kept";
    ModuleParameterLabel.at(10, 30) = "cleared";
    OperatorTotalConfidence = 0.5;
    StressEventName[30] = "shock";
    ModuleDofCalcMethod.at(13, 30) = 4;
    CurrentModule = 7;
    BiasDofCalcSettings[1].Method = 3;
    ResetAnalysis(gAnalysis, gSession, gSettings);
    // Digital sampling: slots 1 to 12 only.
    EXPECT_EQ(SamplingTotalUncertainty[1], 0.0);
    EXPECT_EQ(SamplingTotalUncertainty[12], 0.0);
    EXPECT_EQ(SamplingTotalUncertainty[0], 7.0);
    EXPECT_EQ(SamplingTotalUncertainty[13], 7.0);
    EXPECT_EQ(SamplingTotalFormat[5], "#,##0.0000");
    EXPECT_EQ(SamplingRowCoefficient.at(1, 10), 1.0);
    EXPECT_EQ(SamplingRowCoefficientFormat.at(12, 1), "#,##0.0");
    EXPECT_EQ(SamplingRowCoefficient.at(13, 4), 9.0);
    EXPECT_EQ(ApertureTimeUnits[3], "uSec");
    EXPECT_EQ(NoiseFromThermalShot[3], -1);
    EXPECT_EQ(SensorReadingInPercent[12], -1);
    EXPECT_EQ(SignalPhaseUnits[1], "Deg");
    EXPECT_EQ(OtherNoiseLimitsFormat.at(2, 4), "#,##0.000");
    // Operator, interfaces, computation, stress.
    EXPECT_EQ(OperatorTotalConfidence, 0.95);
    EXPECT_EQ(OperatorSUConfidenceFormat, "#,##0.00");
    EXPECT_EQ(OperatorSourceIncluded[1], -1);
    EXPECT_EQ(OperatorSourceIncluded[2], -1);
    EXPECT_EQ(InterfaceMultiplierFormat.at(10, 30), "#,##0.00");
    EXPECT_EQ(ComputationCoefficientFormat.at(12, 30), "#,##0.0000");
    EXPECT_EQ(ComputationTotalFormat[1], "#,##0.0000");
    EXPECT_EQ(StressEventName[30], "");
    EXPECT_EQ(StressConfidenceFormat[1], "##0.00");
    EXPECT_EQ(StressTotalFormat, "#,##0.000");
    // System model: slots 0 to 10; the slots after them keep their rows.
    EXPECT_EQ(SystemConfidence, 95.0);
    EXPECT_EQ(SystemOutputFormat, "#,##0.###");
    EXPECT_EQ(CurrentModule, 1);
    EXPECT_EQ(ModuleFactor[10], 1.0);
    EXPECT_EQ(ModuleParameterLabel.at(10, 30), "");
    EXPECT_EQ(ModuleParameterLabel.at(11, 3), "kept");
    EXPECT_EQ(ModuleWorksheetConfidence.at(4, 7), 95.0);
    EXPECT_EQ(ModuleParameterNominalFormat.at(3, 31), "#,##0.000");
    EXPECT_EQ(ModuleParameterNominalFormat.at(3, 30), "#,##0");
    EXPECT_EQ(ModuleWorksheetPctUnits.at(0, 1, 3), "pct");
    EXPECT_EQ(ModuleWorksheetPctFormats.at(10, 30, 0), "##0.00");
    // Type B inputs, pop-up files, description.
    EXPECT_EQ(ModuleDofCalcMethod.at(13, 30), 1);
    EXPECT_EQ(EnvDofCalcMethod[10], 1);
    EXPECT_EQ(DofCalcMethod, 1);
    EXPECT_EQ(BiasDofCalcSettings[1], DofCalcSettings{});
    EXPECT_EQ(BiasDofCalcSettings[1].Method, 1);
    EXPECT_EQ(SystemEquationFile, "(Untitled)");
    EXPECT_EQ(ErrorEquationZoom, 1.0f);
    EXPECT_EQ(DescriptionFileName, "(Untitled)");
    EXPECT_EQ(UserCombinedUncertaintyFormat, "#,##0.0000");
}

}  // namespace

TEST_F(AnalysisDefaultsTest, ANewAnalysisClearsTheReportChoices) {
    ReportSectionSelected[1] = ReportSectionSelected[22] = true;
    ReportItemSelection[0][0] = ReportItemSelection[30][5] = ReportItemSelection[23][1] = -1;
    ReportTitle = QStringLiteral("Calibration of a DMM");
    ResetAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_EQ(ReportSectionSelected, ReportSectionFlags{});
    EXPECT_EQ(ReportItemSelection, ReportItemChecks{});
    EXPECT_TRUE(ReportTitle.isEmpty());
}

TEST_F(AnalysisDefaultsTest, ReDimensioningTheReportTableEmptiesIt) {
    ReportTable[25][8] = QStringLiteral("kept until re-dimensioned");
    EXPECT_EQ(ReportTable.lastRow(), 25);
    ReportTable.redim(60, 2);
    EXPECT_EQ(ReportTable.lastRow(), 60);
    EXPECT_EQ(ReportTable.lastColumn(), 2);
    for (int r = 0; r <= 60; ++r)
        for (int c = 0; c <= 2; ++c)
            EXPECT_TRUE(ReportTable[r][c].isEmpty()) << r << "," << c;
    // A row past the end is refused, not read.
    EXPECT_THROW((void)ReportTable[61], std::out_of_range);
}
