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
#include "screens/main/MainScreenFixture.h"
#include "support/StateComparison.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"

namespace {

// Each test starts from analysis, session and settings in their default state and sets only the
// values it checks. Some tests work on the records directly. The row 10 tests go through
// openScreen, register a handler with whenModalOpens, and then click the row button, which runs
// that handler on the worksheet.
class EnvironmentRecordsTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
    // Fills the coverage fields of one parameter with values that differ from the defaults. They
    // live in session, not in analysis.environment, so a reset, a deletion or a save has to deal
    // with them separately from the parameter's other fields.
    void coverageFields(int e, double k) {
        session.EnvCoverageFactor[e] = k;
        session.EnvCoverageFactorFormat[e] = QStringLiteral("#,##0.00");
        session.EnvCoverageFactorEntered[e] = true;
        session.EnvParamLimitUnits[e] = QStringLiteral("C");
    }
    WindowBindingsOf bindings_{session, settings};
};

TEST_F(EnvironmentRecordsTest, NewAnalysisGivesTheDefaults) {
    // Parameter slots count from 1 to 10. The trace adds the slot number to a failure message,
    // which would otherwise not say which one was wrong.
    for (int e = 1; e <= 10; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(analysis.environment.EnvCoefficientUnitsConversion[e], 1.0);
        EXPECT_EQ(analysis.environment.EnvWorkupText[e],
                  "Compute the Uncertainty in the Environment Parameter Correction");
        EXPECT_EQ(analysis.environment.EnvParamLimitFormat[e], "#,##0.000");
        EXPECT_EQ(analysis.environment.EnvParamConfidenceFormat[e], "#,##0.00");
        EXPECT_EQ(analysis.environment.EnvParamReadingUnitsIndex[e], -1);
    }
    EXPECT_TRUE(session.AncillaryDegFreedomOption);
    EXPECT_EQ(analysis.environment.EnvTotalFormat, "#,##0.000");
}

TEST_F(EnvironmentRecordsTest, NewAnalysisClearsTheCorrectionTotalsAndCoverageFactors) {
    // Non-default values go in first; without them the checks below would also pass for a reset
    // that skipped these fields.
    analysis.environment.EnvCorrectionTotal[2] = 0.5;
    analysis.environment.EnvCorrectionAvailable[2] = true;
    analysis.environment.EnvCorrectionTotalDigits[2] = 3;
    analysis.environment.EnvCorrectionDigits[2][4] = 3;
    coverageFields(4, 2.5);
    ResetAnalysis(analysis, session, settings);
    EXPECT_EQ(analysis.environment.EnvCorrectionTotal[2], 0.0);
    EXPECT_FALSE(analysis.environment.EnvCorrectionAvailable[2]);
    EXPECT_EQ(analysis.environment.EnvCorrectionTotalDigits[2], 0);
    EXPECT_EQ(analysis.environment.EnvCorrectionDigits[2][4], 0);
    EXPECT_EQ(session.EnvCoverageFactor[4], 0.0);
    EXPECT_FALSE(session.EnvCoverageFactorEntered[4]);
    EXPECT_EQ(session.EnvParamLimitUnits[4], "");
}

TEST_F(EnvironmentRecordsTest, CoverageFactorsMoveWithTheirParameter) {
    for (int e = 1; e <= 3; ++e)
        analysis.environment.EnvParamName[e] = QStringLiteral("P%1").arg(e);
    coverageFields(3, 2.5);
    int deleted = 2;
    // The session slots are passed along with the environment because both must shift together.
    // With parameter 2 deleted, P3 moves to slot 2, and its factor 2.5 has to move from slot 3 to
    // slot 2 with it.
    DeleteEnvironmentParameter(analysis.environment, environment::sessionSlotsOf(session),
                               session.EnvironmentPairSampleCount, deleted);
    EXPECT_EQ(analysis.environment.EnvParamName[2], "P3");
    EXPECT_EQ(session.EnvCoverageFactor[2], 2.5);
    EXPECT_TRUE(session.EnvCoverageFactorEntered[2]);
    EXPECT_EQ(session.EnvParamLimitUnits[2], "C");
    // The vacated slot must be emptied, or the factor of the last parameter would appear twice.
    EXPECT_EQ(session.EnvCoverageFactor[3], 0.0);
    EXPECT_FALSE(session.EnvCoverageFactorEntered[3]);
}

TEST_F(EnvironmentRecordsTest, SaveAndReopenKeepTheSavedFields) {
    analysis.environment.EnvParamName[1] = QStringLiteral("Temperature");
    // Has more decimals than the limit's default display format shows, so the exact comparison
    // after reopening fails if the formatted text is saved instead of the number.
    analysis.environment.EnvParamLimit[1] = 1.2345678;
    analysis.environment.EnvParamConfidence[1] = 95;
    analysis.environment.EnvParamCoefficient[1] = 2;
    analysis.environment.EnvParamDegFreedom[1] = 10;
    analysis.environment.EnvParamComments[1] = QStringLiteral("two lines\r\nof comment");
    analysis.environment.EnvCoefficientUnitsConversion[2] = 0;  // a file may hold 0
    analysis.environment.EnvCorrelationMatrix.at(1, 2) = 0.25;
    // The totals must be computed before the file is written, since the test expects to read them
    // back from it. They are kept in locals because the reset below clears the analysis.
    environment::ComputeEnvironmentRecords(analysis, session);
    // Despite its name, u holds the total variance here, not its square root.
    const double u = analysis.environment.EnvTotalVariance;
    const double dof = analysis.mainTable.rows[9].ErrorSourceDegFreedom;
    coverageFields(1, 2.5);
    const QString path = scratch(QStringLiteral("environment.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));

    // Resetting between write and read means that the values found afterwards can only have come
    // from the file.
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    EXPECT_EQ(analysis.environment.EnvParamName[1], "Temperature");
    EXPECT_EQ(analysis.environment.EnvParamLimit[1], 1.2345678);
    EXPECT_EQ(analysis.environment.EnvParamDegFreedom[1], 10.0);
    EXPECT_EQ(analysis.environment.EnvParamComments[1], "two lines\r\nof comment");
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 2), 0.25);
    EXPECT_EQ(analysis.environment.EnvTotalVariance, u);
    // A stored conversion of 0 opens as 1; the unsaved fields are not read.
    EXPECT_EQ(analysis.environment.EnvCoefficientUnitsConversion[2], 1.0);
    EXPECT_EQ(session.EnvCoverageFactor[1], 0.0);
    EXPECT_EQ(session.EnvParamLimitUnits[1], "");
    // The reopened table gives row 10 the same result.
    environment::ComputeEnvironmentRecords(analysis, session);
    EXPECT_EQ(analysis.environment.EnvTotalVariance, u);
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceDegFreedom, dof);
}

TEST_F(EnvironmentRecordsTest, RowTenTakesTheSameUncertaintyAfterSaveAndReopen) {
    analysis.environment.EnvParamName[1] = QStringLiteral("Temperature");
    Velmoran& w = openScreen();
    // The handler has to be registered before the click, because the click opens the worksheet
    // that it drives. Worksheet cells count from 0, so cell row 0 is parameter slot 1.
    whenModalOpens<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* d) {
        using W = AncillaryErrorWorksheet;
        typeInto(d->cell(W::Limit, 0), QStringLiteral("1"));
        typeInto(d->cell(W::Confidence, 0), QStringLiteral("95"));
        typeInto(d->cell(W::Coefficient, 0), QStringLiteral("2"));
        d->cmd_OK();
    });
    w.table().rowButton(10)->click();
    // cellText counts rows and columns from 1, while mainTable.rows counts from 0: row 10 here is
    // rows[9].
    const QString shown = w.table().grid()->cellText(10, 3);
    // A limit of 1 at 95 % confidence is divided by the two-sided normal factor 1.95996, giving
    // 0.5102; the coefficient 2 doubles that to about 1.0204.
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 2 / 1.959963984540054, 1e-12);
    const QString path = scratch(QStringLiteral("row10.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    // The first window goes away before its data is reset, and the second openScreen then shows
    // what was read from the file.
    window_.reset();
    ResetAnalysis(analysis, session, settings);
    ReadAnalysisFile(analysis, session, settings, path);
    Velmoran& again = openScreen();
    // Compared before the worksheet is opened again, so the text comes from the reopened analysis
    // and not from a new OK.
    EXPECT_EQ(again.table().grid()->cellText(10, 3), shown);
    // And the receiver gives the reopened total the same u.
    whenModalOpens<AncillaryErrorWorksheet>([this](AncillaryErrorWorksheet* d) { d->cmd_OK(); });
    again.table().rowButton(10)->click();
    EXPECT_EQ(again.table().grid()->cellText(10, 3), shown);
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 2 / 1.959963984540054, 1e-12);
}

TEST_F(EnvironmentRecordsTest, RowTenOkWithNothingClearsTheStep) {
    Velmoran& w = openScreen();
    // Index 7 must exist before it is written. It starts at -1 so that the 0 expected later shows
    // that OK changed it.
    session.ProcessStepDone.resize(12);
    session.ProcessStepDone[7] = -1;
    // Counts the openings, since the expectations inside the handler would be skipped without a
    // failure if the worksheet never opened.
    int seen = 0;
    whenModalOpens<AncillaryErrorWorksheet>([this, &seen](AncillaryErrorWorksheet* d) {
        ++seen;
        EXPECT_EQ(session.FormControlCommand, 9);
        EXPECT_EQ(session.CurrentErrorSource, 9);
        d->cmd_OK();
    });
    w.table().rowButton(10)->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(session.ProcessStepDone[7], 0);
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(EnvironmentRecordsTest, RowTenTakesTheResultOnceAndCancelLeavesTheAnalysis) {
    // Typed 3 and 4 at 9 degrees of freedom each: u = 5, and the
    // Welch-Satterthwaite degrees of freedom 5^4 / ((3^4 + 4^4) / 9).
    for (int r : {1, 2}) {
        analysis.environment.EnvParamName[r] = QStringLiteral("P%1").arg(r);
        analysis.environment.EnvParamStdUncertainty[r] = 2 + r;
        analysis.environment.EnvParamRecompute[r] = true;
        analysis.environment.EnvParamCoefficient[r] = 1;
        // The stored figure is one above the degrees of freedom in the formula: 10 stands for 9,
        // and the result 5625 / 337 = 16.69 is stored as 17.69.
        analysis.environment.EnvParamDegFreedom[r] = 10;
    }
    // A recognisable old value, so the check inside the handler can tell whether the row was
    // touched before OK.
    analysis.mainTable.rows[9].ErrorSourceDegFreedom = 3;
    Velmoran& w = openScreen();
    int opened = 0;
    whenModalOpens<AncillaryErrorWorksheet>([this, &opened](AncillaryErrorWorksheet* d) {
        ++opened;
        typeInto(d->cell(AncillaryErrorWorksheet::Name, 0), QStringLiteral("Temperature"));
        // Nothing reaches the row before OK.
        EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 0.0);
        EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceDegFreedom, 3.0);
        d->cmd_OK();
    });
    w.table().rowButton(10)->click();
    ASSERT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 5.0);
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceDegFreedom, 625.0 * 9 / 337 + 1, 1e-9);
    EXPECT_TRUE(analysis.mainTable.rows[9].ErrorSourceDefined);
    // Only the leading characters are compared, which leaves the number of decimals shown open.
    EXPECT_EQ(w.table().grid()->cellText(10, 3).left(3), "5.0");
    EXPECT_EQ(analysis.environment.EnvParamName[1], "Temperature");

    // Cancel after changes: the analysis as it was, member by member.
    const Analysis before = analysis;
    whenModalOpens<AncillaryErrorWorksheet>([this](AncillaryErrorWorksheet* d) {
        // Changes the second parameter from 4 to 6, which would raise the total from 5 to about
        // 6.71 if it reached the analysis.
        typeInto(d->cell(AncillaryErrorWorksheet::Sigma, 1), QStringLiteral("6"));
        // The answer must be in place before cmd_Cancel, which raises the prompt that uses it.
        ui_->answers = {MsgAnswer::No};
        d->cmd_Cancel();
    });
    w.table().rowButton(10)->click();
    // An empty list means no difference; otherwise the failure message shows the list of what
    // changed.
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(EnvironmentRecordsTest, RowTenCancelMovesToItsUncertaintyCell) {
    Velmoran& w = openScreen();
    // Starts away from the target cell, so the position checked below proves that the cursor
    // moved.
    w.table().grid()->setCurrentCell(0, 0);
    whenModalOpens<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* d) { d->cmd_Cancel(); });
    w.table().rowButton(10)->click();
    // Nothing was changed in the worksheet, so Cancel closes it without asking, unlike the cancel
    // after an edit in the test above.
    EXPECT_TRUE(ui_->prompts.empty());
    // The grid's current cell counts from 0: row 9, column 2 is the cell that cellText(10, 3)
    // reads.
    EXPECT_EQ(w.table().grid()->currentRow(), 9);
    EXPECT_EQ(w.table().grid()->currentColumn(), 2);
}

}  // namespace
