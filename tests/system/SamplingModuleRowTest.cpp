// The digital sampling total taken into the parameter row of the module
// that opened the worksheet, as the System Model's command button takes it.
#include <gtest/gtest.h>

#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"
#include "system/SamplingModuleRow.h"

namespace {

// Runs on the process-wide analysis, session and settings, so SetUp resets them before each test
// and then puts in place one finished worksheet of module 3, opened from row 2, with a total of
// 0.01.
class SamplingModuleRowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(gAnalysis, gSession, gSettings);
        CurrentModule = 3;
        CurrentModuleRow = 2;
        SamplingTotalUncertainty[3] = 0.01;
        SamplingTotalFormat[3] = QStringLiteral("#,##0.0000");
        // The transfer depends on this flag: while it is false the call returns false and writes
        // nothing, and a transfer that succeeds clears it.
        SamplingWorksheetUpdated = true;
        // Command 7 and its 0.5 are markers of the main analysis. The transfer must leave both as
        // they are.
        FormControlCommand = 7;
        ErrorSourceStdUncertainty[7] = 0.5;
    }
    // Module 3, row 2, as set in SetUp. The reference lets a test put a value in the cell before
    // the transfer as well as read it afterwards.
    static double& cell(DoubleTable2& t) { return t.at(3, 2); }
};

TEST_F(SamplingModuleRowTest, TheRowGetsTheFactorTimesTheTotal) {
    ModuleFactor[2] = 2.0;
    ASSERT_TRUE(ReceiveSamplingTotal());
    // 2 * 0.01 = 0.02.
    EXPECT_NEAR(cell(ModuleParameterStdUncertainty), 0.02, 1e-15);
    // The test gave the row no confidence, so the transfer fills in 95 and its format.
    EXPECT_EQ(cell(ModuleParameterConfidence), 95.0);
    EXPECT_EQ(ModuleParameterConfidenceFormat.at(3, 2), "##0.000");
    EXPECT_NEAR(cell(ModuleParameterLimits), 1.959963984540054 * 0.02, 1e-10);
    EXPECT_FALSE(SamplingWorksheetUpdated);
    // Nothing of the main analysis moves.
    EXPECT_EQ(FormControlCommand, 7);
    EXPECT_EQ(ErrorSourceStdUncertainty[7], 0.5);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SamplingModuleRowTest, AFactorOfZeroCountsAsOneAndAConfidenceIsKept) {
    // Taken literally, a factor of 0 would wipe out the total. Counted as 1 it leaves 0.01.
    ModuleFactor[2] = 0.0;
    cell(ModuleParameterConfidence) = 99.0;
    ASSERT_TRUE(ReceiveSamplingTotal());
    EXPECT_NEAR(cell(ModuleParameterStdUncertainty), 0.01, 1e-15);
    EXPECT_EQ(cell(ModuleParameterConfidence), 99.0);
    EXPECT_NEAR(cell(ModuleParameterLimits), 2.5758293035489 * 0.01, 1e-10);
}

TEST_F(SamplingModuleRowTest, ATotalOfZeroWritesZeroLimitsWithoutAMessage) {
    // An old limit of 3 shows that the zero is really written and the cell not just skipped.
    cell(ModuleParameterLimits) = 3.0;
    SamplingTotalUncertainty[3] = 0.0;
    ASSERT_TRUE(ReceiveSamplingTotal());
    EXPECT_EQ(cell(ModuleParameterStdUncertainty), 0.0);
    EXPECT_EQ(cell(ModuleParameterLimits), 0.0);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SamplingModuleRowTest, ACancelOrNoUpdateLeavesTheRow) {
    cell(ModuleParameterStdUncertainty) = 0.7;
    // The error flag marks the cancel. The call clears it while refusing, so the next refusal
    // below comes from the update flag alone.
    ErrorFlag = true;
    EXPECT_FALSE(ReceiveSamplingTotal());
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(cell(ModuleParameterStdUncertainty), 0.7);
    SamplingWorksheetUpdated = false;
    EXPECT_FALSE(ReceiveSamplingTotal());
    EXPECT_EQ(cell(ModuleParameterStdUncertainty), 0.7);
    // A slot that is not a module is not written.
    SamplingWorksheetUpdated = true;
    CurrentModule = 12;
    EXPECT_FALSE(ReceiveSamplingTotal());
}

}  // namespace
