// The environment parameter records through a new analysis, a deletion and
// a saved and reopened analysis; and row 10 of the main screen, which opens
// the worksheet and takes its result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/EnvironmentRows.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/EnvironmentParameters.h"
#include "model/State.h"
#include "screens/main/MainScreenFixture.h"
#include "support/StateComparison.h"
#include "support/WidgetDriving.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"

namespace {

class EnvironmentRecordsTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(gAnalysis, gSession, gSettings);
    }
    static void coverageFields(int e, double k) {
        EnvCoverageFactor[e] = k;
        EnvCoverageFactorFormat[e] = QStringLiteral("#,##0.00");
        EnvCoverageFactorEntered[e] = true;
        EnvParamLimitUnits[e] = QStringLiteral("C");
    }
};

TEST_F(EnvironmentRecordsTest, NewAnalysisGivesTheDefaults) {
    for (int e = 1; e <= 10; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(EnvCoefficientUnitsConversion[e], 1.0);
        EXPECT_EQ(EnvWorkupText[e],
                  "Compute the Uncertainty in the Environment Parameter Correction");
        EXPECT_EQ(EnvParamLimitFormat[e], "#,##0.000");
        EXPECT_EQ(EnvParamConfidenceFormat[e], "#,##0.00");
        EXPECT_EQ(EnvParamReadingUnitsIndex[e], -1);
    }
    EXPECT_TRUE(AncillaryDegFreedomOption);
    EXPECT_EQ(EnvTotalFormat, "#,##0.000");
}

TEST_F(EnvironmentRecordsTest, NewAnalysisClearsTheCorrectionTotalsAndCoverageFactors) {
    EnvCorrectionTotal[2] = 0.5;
    EnvCorrectionAvailable[2] = true;
    EnvCorrectionTotalDigits[2] = 3;
    EnvCorrectionDigits[2][4] = 3;
    coverageFields(4, 2.5);
    ResetAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_EQ(EnvCorrectionTotal[2], 0.0);
    EXPECT_FALSE(EnvCorrectionAvailable[2]);
    EXPECT_EQ(EnvCorrectionTotalDigits[2], 0);
    EXPECT_EQ(EnvCorrectionDigits[2][4], 0);
    EXPECT_EQ(EnvCoverageFactor[4], 0.0);
    EXPECT_FALSE(EnvCoverageFactorEntered[4]);
    EXPECT_EQ(EnvParamLimitUnits[4], "");
}

TEST_F(EnvironmentRecordsTest, CoverageFactorsMoveWithTheirParameter) {
    for (int e = 1; e <= 3; ++e)
        EnvParamName[e] = QStringLiteral("P%1").arg(e);
    coverageFields(3, 2.5);
    int deleted = 2;
    DeleteEnvironmentParameter(gAnalysis, gSession, deleted);
    EXPECT_EQ(EnvParamName[2], "P3");
    EXPECT_EQ(EnvCoverageFactor[2], 2.5);
    EXPECT_TRUE(EnvCoverageFactorEntered[2]);
    EXPECT_EQ(EnvParamLimitUnits[2], "C");
    EXPECT_EQ(EnvCoverageFactor[3], 0.0);
    EXPECT_FALSE(EnvCoverageFactorEntered[3]);
}

TEST_F(EnvironmentRecordsTest, SaveAndReopenKeepTheSavedFields) {
    EnvParamName[1] = QStringLiteral("Temperature");
    EnvParamLimit[1] = 1.2345678;
    EnvParamConfidence[1] = 95;
    EnvParamCoefficient[1] = 2;
    EnvParamDegFreedom[1] = 10;
    EnvParamComments[1] = QStringLiteral("two lines\r\nof comment");
    EnvCoefficientUnitsConversion[2] = 0;  // a file may hold 0
    EnvCorrelationMatrix.at(1, 2) = 0.25;
    environment::ComputeEnvironmentRecords(gAnalysis, gSession);
    const double u = EnvTotalVariance;
    const double dof = ErrorSourceDegFreedom[9];
    coverageFields(1, 2.5);
    const QString path = scratch(QStringLiteral("environment.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(gAnalysis, gSession, gSettings, path));

    ResetAnalysis(gAnalysis, gSession, gSettings);
    ReadAnalysisFile(gAnalysis, gSession, gSettings, path);
    ASSERT_FALSE(ErrorFlag);
    EXPECT_EQ(EnvParamName[1], "Temperature");
    EXPECT_EQ(EnvParamLimit[1], 1.2345678);
    EXPECT_EQ(EnvParamDegFreedom[1], 10.0);
    EXPECT_EQ(EnvParamComments[1], "two lines\r\nof comment");
    EXPECT_EQ(EnvCorrelationMatrix.at(1, 2), 0.25);
    EXPECT_EQ(EnvTotalVariance, u);
    // A stored conversion of 0 opens as 1; the unsaved fields are not read.
    EXPECT_EQ(EnvCoefficientUnitsConversion[2], 1.0);
    EXPECT_EQ(EnvCoverageFactor[1], 0.0);
    EXPECT_EQ(EnvParamLimitUnits[1], "");
    // The reopened table gives row 10 the same result.
    environment::ComputeEnvironmentRecords(gAnalysis, gSession);
    EXPECT_EQ(EnvTotalVariance, u);
    EXPECT_EQ(ErrorSourceDegFreedom[9], dof);
}

TEST_F(EnvironmentRecordsTest, RowTenTakesTheSameUncertaintyAfterSaveAndReopen) {
    EnvParamName[1] = QStringLiteral("Temperature");
    EnvParamLimit[1] = 1;
    EnvParamConfidence[1] = 95;
    EnvParamCoefficient[1] = 2;
    Velmoran& w = openScreen();
    whenModalOpens<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* d) { d->cmd_OK(); });
    w.rowButton(10)->click();
    const QString shown = w.SS->cellText(10, 3);
    EXPECT_NEAR(ErrorSourceStdUncertainty[9], 2 / 1.959963984540054, 1e-12);
    const QString path = scratch(QStringLiteral("row10.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(gAnalysis, gSession, gSettings, path));
    window_.reset();
    ResetAnalysis(gAnalysis, gSession, gSettings);
    ReadAnalysisFile(gAnalysis, gSession, gSettings, path);
    Velmoran& again = openScreen();
    EXPECT_EQ(again.SS->cellText(10, 3), shown);
    // And the receiver gives the reopened total the same u.
    whenModalOpens<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* d) { d->cmd_OK(); });
    again.rowButton(10)->click();
    EXPECT_EQ(again.SS->cellText(10, 3), shown);
    EXPECT_NEAR(ErrorSourceStdUncertainty[9], 2 / 1.959963984540054, 1e-12);
}

TEST_F(EnvironmentRecordsTest, RowTenOkWithNothingClearsTheStep) {
    Velmoran& w = openScreen();
    ProcessStepDone.resize(12);
    ProcessStepDone[7] = -1;
    int seen = 0;
    whenModalOpens<AncillaryErrorWorksheet>([&seen](AncillaryErrorWorksheet* d) {
        ++seen;
        EXPECT_EQ(FormControlCommand, 9);
        EXPECT_EQ(CurrentErrorSource, 9);
        d->cmd_OK();
    });
    w.rowButton(10)->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ProcessStepDone[7], 0);
    EXPECT_EQ(ErrorSourceStdUncertainty[9], 0.0);
    EXPECT_EQ(CurrentScreen, Screen::MainScreen);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(EnvironmentRecordsTest, RowTenTakesTheResultOnceAndCancelLeavesTheAnalysis) {
    // Typed 3 and 4 at 9 degrees of freedom each: u = 5, and the
    // Welch-Satterthwaite degrees of freedom 5^4 / ((3^4 + 4^4) / 9).
    for (int r : {1, 2}) {
        EnvParamName[r] = QStringLiteral("P%1").arg(r);
        EnvParamStdUncertainty[r] = 2 + r;
        EnvParamRecompute[r] = true;
        EnvParamCoefficient[r] = 1;
        EnvParamDegFreedom[r] = 10;
    }
    ErrorSourceDegFreedom[9] = 3;
    Velmoran& w = openScreen();
    int opened = 0;
    whenModalOpens<AncillaryErrorWorksheet>([&opened](AncillaryErrorWorksheet* d) {
        ++opened;
        typeInto(d->cell(AncillaryErrorWorksheet::Name, 0), QStringLiteral("Temperature"));
        // Nothing reaches the row before OK.
        EXPECT_EQ(ErrorSourceStdUncertainty[9], 0.0);
        EXPECT_EQ(ErrorSourceDegFreedom[9], 3.0);
        d->cmd_OK();
    });
    w.rowButton(10)->click();
    ASSERT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(ErrorSourceStdUncertainty[9], 5.0);
    EXPECT_NEAR(ErrorSourceDegFreedom[9], 625.0 * 9 / 337 + 1, 1e-9);
    EXPECT_TRUE(ErrorSourceDefined[9]);
    EXPECT_EQ(w.SS->cellText(10, 3).left(3), "5.0");
    EXPECT_EQ(EnvParamName[1], "Temperature");

    // Cancel after changes: the analysis as it was, member by member.
    const Analysis before = gAnalysis;
    whenModalOpens<AncillaryErrorWorksheet>([this](AncillaryErrorWorksheet* d) {
        typeInto(d->cell(AncillaryErrorWorksheet::Sigma, 1), QStringLiteral("6"));
        ui_->answers = {MsgAnswer::No};
        d->cmd_Cancel();
    });
    w.rowButton(10)->click();
    EXPECT_EQ(differingAnalysisValues(before, gAnalysis), QStringList());
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(EnvironmentRecordsTest, RowTenCancelMovesToItsUncertaintyCell) {
    Velmoran& w = openScreen();
    w.SS->setCurrentCell(0, 0);
    whenModalOpens<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* d) { d->cmd_Cancel(); });
    w.rowButton(10)->click();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w.SS->currentRow(), 9);
    EXPECT_EQ(w.SS->currentColumn(), 2);
}

}  // namespace
