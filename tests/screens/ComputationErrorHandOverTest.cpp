// The computation error worksheet's total handed to a module row or to the
// main table. Coverage factors are the normal quantiles: z(0.975) =
// 1.959963984540054, z(0.995) = 2.5758293035489004.
#include <cmath>
#include <optional>

#include <QDir>

#include "core/MainScreenLogic.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "screens/ComputationErrorHandOver.h"
#include "screens/main/MainScreenFixture.h"
#include "system/ModuleEquations.h"
#include "system/panel/ModuleReportBack.h"

namespace {

class ComputationErrorHandOverTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        // This state is reached from a static helper and so outlives the fixture object; without
        // the reset one test's rows and flags would leak into the next.
        ResetAnalysis(gAnalysis, gSession, gSettings);
    }
    // The worksheet's OK for row CurrentModuleRow of module CurrentModule,
    // handed to the module panel as the System Model views hand it.
    static void handToModuleRow() {
        const int m = CurrentModule;
        // The result is empty for a module whose worksheet has not been updated, and then the row
        // is left as it was.
        const std::optional<SourceRowResult> total = ComputeDataReductionUncertainty(m);
        if (!total)
            return;
        // Just the standard uncertainty and its format travel with the row. The limits in total
        // are not passed on; the receiving side works them out from the confidence stored in the
        // module row.
        ModuleRowResult r;
        r.source = ModuleRowResult::Source::Computation;
        r.module = m;
        r.row = CurrentModuleRow;
        r.stdUncertainty = total->stdUncertainty;
        r.stdUncertaintyFormat = ComputationTotalFormat[std::size_t(m)];
        ModuleEquations equations(gSession, gAnalysis);
        ShowRefusals(ReceiveModuleRowResult(equations, r).refusals);
    }
};

TEST_F(ComputationErrorHandOverTest, ModuleRowTakesTheTotalWithNormalLimits) {
    struct Case {
        double confidence;
        double k;
    };
    // A confidence of 0 counts as not entered and is treated as 95 %. The limits expected are
    // 1.95996 * 0.04 = 0.0784 in the first case and 2.57583 * 0.04 = 0.1030 in the second.
    for (const Case c : {Case{0.0, 1.959963984540054}, Case{99.0, 2.5758293035489004}}) {
        SCOPED_TRACE(c.confidence);
        CurrentModule = 3;
        CurrentModuleRow = 2;
        ComputationWorksheetUpdated = true;
        ComputationTotalUncertainty[3] = 0.04;
        ComputationTotalFormat[3] = QStringLiteral("#,##0.0000");
        ModuleParameterConfidence.at(3, 2) = c.confidence;
        // A value other than 1 is planted so that the hand-over's reset of the coefficient to 1.0
        // shows.
        ModuleParameterCoefficient.at(3, 2) = 2.5;
        handToModuleRow();
        EXPECT_DOUBLE_EQ(ModuleParameterStdUncertainty.at(3, 2), 0.04);
        EXPECT_NEAR(ModuleParameterLimits.at(3, 2), c.k * 0.04, 1e-15);
        EXPECT_EQ(ModuleParameterLimitsFormat.at(3, 2), "#,##0.0000");
        EXPECT_DOUBLE_EQ(ModuleParameterCoefficient.at(3, 2), 1.0);
        EXPECT_EQ(ModuleParameterCoefficientFormat.at(3, 2), "##0.000");
    }
    // The last pass left 99 in the row, which shows that an entered confidence is kept. Setting it
    // to 0 next shows that the default of 95 is also written back into the row.
    EXPECT_DOUBLE_EQ(ModuleParameterConfidence.at(3, 2), 99.0);
    ModuleParameterConfidence.at(3, 2) = 0.0;
    // The update flag is not set again, yet this hand-over still takes effect, so an earlier
    // hand-over does not use the flag up.
    handToModuleRow();
    EXPECT_DOUBLE_EQ(ModuleParameterConfidence.at(3, 2), 95.0);
    EXPECT_EQ(ModuleParameterConfidenceFormat.at(3, 2), "##0.00");

    // Without the worksheet's update nothing is handed over.
    ComputationWorksheetUpdated = false;
    // 9.0 differs from the stored 0.04, so an unwanted hand-over would be noticed.
    ComputationTotalUncertainty[3] = 9.0;
    handToModuleRow();
    EXPECT_DOUBLE_EQ(ModuleParameterStdUncertainty.at(3, 2), 0.04);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ComputationErrorHandOverTest, TheModuleIsRecomputedAndAFullConfidenceRowSaves) {
    HomeFolder = scratch("home");
    QDir().mkpath(HomeFolder + "/Temp");
    // A second module is needed to receive the output of module 1 as its input.
    ModuleCount = 2;
    CurrentModule = 1;
    CurrentModuleRow = 2;
    ModuleParameterLabel.at(1, 1) = QStringLiteral("a");
    ModuleParameterCoefficient.at(1, 1) = 1.0;
    ModuleParameterStdUncertainty.at(1, 1) = 0.3;
    // Row 2 gets no uncertainty or coefficient here; the hand-over supplies 0.4 and 1.0, which
    // combine with the 0.3 of row 1.
    ModuleParameterLabel.at(1, 2) = QStringLiteral("b");
    ModuleParameterConfidence.at(1, 2) = 100.0;
    ComputationWorksheetUpdated = true;
    ComputationTotalUncertainty[1] = 0.4;
    ComputationTotalFormat[1] = QStringLiteral("#,##0.0000");
    handToModuleRow();
    // sqrt(0.3^2 + 0.4^2), handed on to module 2 as its input.
    EXPECT_NEAR(SystemModuleTable.ModuleOutputUncertainty[1], 0.5, 1e-15);
    EXPECT_NEAR(ModuleInputUncertainty[2], 0.5, 1e-15);
    // 100 %: the uniform distribution's coverage.
    EXPECT_NEAR(ModuleParameterLimits.at(1, 2), std::sqrt(3.0) * 0.4, 1e-15);
    EXPECT_TRUE(ui_->prompts.empty());

    const QString path = scratch("handed.vlm");
    ASSERT_TRUE(WriteAnalysisFile(gAnalysis, gSession, gSettings, path));
    // Clearing the state between writing and reading ensures that the values checked below come
    // from the file and not from memory.
    ResetAnalysis(gAnalysis, gSession, gSettings);
    ReadAnalysisFile(gAnalysis, gSession, gSettings, path);
    ASSERT_FALSE(ErrorFlag);
    // A normal quantile at 100 % would be infinite. The uniform factor keeps the limits finite,
    // sqrt(3) * 0.4 = 0.693, so they can be stored and read back.
    EXPECT_NEAR(ModuleParameterLimits.at(1, 2), std::sqrt(3.0) * 0.4, 1e-15);
    EXPECT_NEAR(SystemModuleTable.ModuleOutputUncertainty[1], 0.5, 1e-15);
}

TEST_F(ComputationErrorHandOverTest, TheMainRowKeepsAShownModuleWithoutResults) {
    // The reader marked modules 1 and 2 shown; neither has an output yet.
    ModuleShown[1] = ModuleShown[2] = true;
    ModuleCount = 2;
    // Slot 12 stands for the main table here, not for a module; CurrentErrorSource then picks the
    // row, counted from 0.
    CurrentModule = 12;
    CurrentErrorSource = 8;
    ASSERT_TRUE(ComputeDataReductionUncertainty(CurrentModule).has_value());
    // Computing the total must not lower the count just because the shown modules have no output.
    EXPECT_EQ(ModuleCount, 2);
}

TEST_F(ComputationErrorHandOverTest, MainRowEndsInfiniteAndIsShown) {
    Velmoran& w = openScreen();
    CurrentModule = 12;
    CurrentErrorSource = 8;  // row 9, the computation error row
    // The 10 is planted so that its replacement by 0 can be seen after the row is taken over.
    ErrorSourceDegFreedom[8] = 10;
    ErrorSourceConfidence[8] = 100.0;
    ComputationTotalUncertainty[12] = 0.5;
    SUParameter.ToleranceUnitFactor = 0.0;
    // The main row comes back for the opener: nothing is written here.
    std::optional<SourceRowResult> row = ComputeDataReductionUncertainty(CurrentModule);
    ASSERT_TRUE(row.has_value());
    // The factor of 0 set above is replaced by 1 during the computation, while the row's own
    // uncertainty stays at 0 until the main screen takes the result.
    EXPECT_DOUBLE_EQ(SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(ErrorSourceStdUncertainty[8], 0.0);
    EXPECT_EQ(row->errorSource, 8);
    EXPECT_DOUBLE_EQ(row->stdUncertainty, 0.5);
    // A stored 0 stands for infinite degrees of freedom: the table shows the infinity sign for it
    // as long as the uncertainty is not 0.
    EXPECT_EQ(row->storedDegreesOfFreedom, 0.0);
    EXPECT_EQ(row->confidence, 100.0);
    EXPECT_NEAR(row->limits, std::sqrt(3.0) * 0.5, 1e-15);
    // This call writes the row into the stored arrays and refreshes the table. Index 8 appears as
    // row 9, with limits of sqrt(3) * 0.5 = 0.866 in column 5.
    w.CmdFormControl_Click(*row);
    EXPECT_DOUBLE_EQ(ErrorSourceStdUncertainty[8], 0.5);
    EXPECT_DOUBLE_EQ(ErrorSourceDegFreedom[8], 0.0);
    EXPECT_EQ(w.cellText(9, 3), "0.500");
    EXPECT_EQ(w.cellText(9, 5), "0.866");
    EXPECT_EQ(w.cellText(9, 6), kInfinitySign);

    // No confidence yet: 95 %; a total of 0 leaves the degrees of freedom blank.
    ErrorSourceConfidence[8] = 0.0;
    row = ComputeDataReductionUncertainty(CurrentModule);
    EXPECT_EQ(row->confidence, 95.0);
    EXPECT_NEAR(row->limits, 1.959963984540054 * 0.5, 1e-15);
    ComputationTotalUncertainty[12] = 0.0;
    w.CmdFormControl_Click(*ComputeDataReductionUncertainty(CurrentModule));
    EXPECT_EQ(w.cellText(9, 6), "");

    // A module slot's total comes back for the module panel, as no row of
    // the main table.
    CurrentModule = 3;
    // A module's total is handed out just while this flag is set; the same call at the end, with
    // the flag cleared, returns nothing.
    ComputationWorksheetUpdated = true;
    ComputationTotalUncertainty[3] = 0.25;
    const std::optional<SourceRowResult> module = ComputeDataReductionUncertainty(CurrentModule);
    ASSERT_TRUE(module.has_value());
    EXPECT_EQ(module->errorSource, -1);
    EXPECT_DOUBLE_EQ(module->stdUncertainty, 0.25);
    ComputationWorksheetUpdated = false;
    EXPECT_FALSE(ComputeDataReductionUncertainty(CurrentModule).has_value());
}

}  // namespace
