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
    ResetAnalysis();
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
    ResetAnalysis();
    EXPECT_FALSE(QFile::exists(temp + "/pad.usr"));
    EXPECT_TRUE(QFile::exists(temp + "/other.txt"));
    EXPECT_TRUE(QFile::exists(HomeFolder + "Temp/pad.usr"));
    EXPECT_TRUE(QFile::exists(scratch("outside.usr")));
    EXPECT_TRUE(MainScratchpadTitle.isEmpty());
    // A missing folder is made.
    QDir(temp).removeRecursively();
    ResetAnalysis();
    EXPECT_TRUE(QDir(temp).exists());
}

}  // namespace
