#include "screens/main/MainScreenCommands.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QWidget>
#include "FakeMainScreenView.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/State.h"
#include "screens/AnalysisChanges.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "ui/FrontWindows.h"

namespace {

class MainScreenCommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        ResetAnalysis(gAnalysis, gSession, gSettings);
        for (int i = 0; i < 13; ++i) {
            ErrorSourceStdUncertaintyFormat[i] = QStringLiteral("#,##0.000");
            ErrorSourceLimitsFormat[i] = QStringLiteral("#,##0.000");
            ErrorSourceConfidenceFormat[i] = QStringLiteral("#,##0.00");
        }
    }
    FakeMainScreenView view;
};

TEST_F(MainScreenCommandsTest, PressWhileLoadingDoesNothing) {
    view.loading = true;
    receiveRandomSource(ProcessGroups(), view, {2, 0.5, 2.0, 12.0, 95.0});
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(ErrorSourceStdUncertainty[2], 0.0);
}

TEST_F(MainScreenCommandsTest, SampleReportBackWritesItsRow) {
    for (const RandomSourceResult r : {RandomSourceResult{2, 0.5, 2.0, 12.0, 99.0},
                                       RandomSourceResult{3, 0.0, 2.0, 7.0, 95.0}}) {
        SCOPED_TRACE(r.errorSource);
        const int row = r.errorSource + 1;
        ErrorFlag = false;
        receiveRandomSource(ProcessGroups(), view, r);
        EXPECT_EQ(ErrorSourceDegFreedom[r.errorSource], r.storedDegreesOfFreedom);
        EXPECT_DOUBLE_EQ(ErrorSourceLimits[r.errorSource], 2.0 * r.stdUncertainty);
        EXPECT_EQ(ErrorSourceConfidence[r.errorSource], r.confidence);
        EXPECT_EQ(ErrorSourceDefined[r.errorSource], r.stdUncertainty > 0.0);
        EXPECT_EQ(view.cells[row][3],
                  r.stdUncertainty > 0.0 ? QStringLiteral("0.500") : QStringLiteral("0.000"));
        EXPECT_EQ(view.cells[row][5],
                  r.stdUncertainty > 0.0 ? QStringLiteral("1.000") : QStringLiteral("0.000"));
        EXPECT_TRUE(view.log.contains(QStringLiteral("refresh")));
        EXPECT_EQ(view.activeRow, row);
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(FormControlCommand, r.errorSource);
    }
}

TEST_F(MainScreenCommandsTest, ComputedSourceRowIsWrittenOnceWithTheTotalAfterIt) {
    struct Case {
        SourceRowResult r;
        const char *u, *confidence, *limits;
    };
    const Case cases[] = {
        {{7, 0.5, 0.98, 95.0, 0.0}, "0.500", "95.00", "0.980"},
        {{8, 0.0, 0.0, 100.0, 0.0}, "0.000", "100.00", "0.000"},
        {{10, 1.0, 2.228, 95.0, 11.0}, "1.000", "95.00", "2.228"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r.errorSource);
        const int e = c.r.errorSource, row = e + 1;
        view.log.clear();
        // The total as the fake's recompute left it.
        TotalRowDisplay.stdUncertaintyText = QStringLiteral("0.750");
        view.cells[13][3].clear();
        receiveSourceRow(ProcessGroups(), view, c.r);
        EXPECT_EQ(ErrorSourceStdUncertainty[e], c.r.stdUncertainty);
        EXPECT_EQ(ErrorSourceLimits[e], c.r.limits);
        EXPECT_EQ(ErrorSourceConfidence[e], c.r.confidence);
        EXPECT_EQ(ErrorSourceDegFreedom[e], c.r.storedDegreesOfFreedom);
        EXPECT_EQ(ErrorSourceDefined[e], c.r.stdUncertainty > 0.0);
        EXPECT_EQ(view.cells[row][3], c.u);
        EXPECT_EQ(view.cells[row][4], c.confidence);
        EXPECT_EQ(view.cells[row][5], c.limits);
        EXPECT_EQ(view.log.count(QStringLiteral("total row")), 1);
        EXPECT_FALSE(view.log.contains(QStringLiteral("refresh")));
        EXPECT_TRUE(view.log.contains(QStringLiteral("step marks")));
        EXPECT_TRUE(view.log.contains(QStringLiteral("shade %1").arg(row)));
        // Only the stress row writes the total's value itself.
        EXPECT_EQ(view.cells[13][3], e == 10 ? QStringLiteral("0.750") : QString());
        EXPECT_EQ(view.activeRow, row);
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(FormControlCommand, e);
    }
    // While the screen loads, or for no source row, nothing is written.
    for (const bool loading : {true, false}) {
        view.loading = loading;
        view.log.clear();
        receiveSourceRow(ProcessGroups(), view, {loading ? 7 : 12, 0.25, 0.5, 95.0, 0.0});
        EXPECT_TRUE(view.log.isEmpty());
        EXPECT_EQ(ErrorSourceStdUncertainty[7], 0.5);
    }
}

// The measuring parameter 0 +/- 2, two-sided, 80 % in tolerance: its bias row
// alone is rewritten, once, with u = 2 / z(0.9).
TEST_F(MainScreenCommandsTest, ReliabilityModelReportBackWritesItsBiasRowOnce) {
    ParameterRecord& mte = MTEParameter;
    mte.LowerLimit = mte.LowerToleranceOffset = -2.0;
    mte.UpperLimit = mte.UpperToleranceOffset = 2.0;
    mte.TwoSided = true;
    mte.PctInTolerance = 80.0;
    SUParameter.ToleranceUnitFactor = 1.0;
    ErrorSourceStdUncertainty[0] = 0.3;
    ReliabilityModelResult r;
    r.subject = false;
    r.model = QStringLiteral("Exponential");
    r.pctInTolerance = 80.0;
    receiveReliabilityModel(ProcessGroups(), view, r);
    EXPECT_NEAR(ErrorSourceStdUncertainty[1], 2.0 / 1.2815515655446004, 1e-9);
    EXPECT_EQ(ErrorSourceStdUncertainty[0], 0.3);
    EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
    EXPECT_EQ(view.log.count(QStringLiteral("reliability boxes")), 1);
    EXPECT_TRUE(view.painting);
    EXPECT_EQ(FormControlCommand, FormCommand::ReliabilityModel);

    // Closed without a model: the caption alone, and the flag taken.
    view.log.clear();
    ErrorFlag = true;
    reliabilityModelCancelled(ProcessGroups(), view);
    EXPECT_EQ(view.log, QStringList{QStringLiteral("caption")});
    EXPECT_FALSE(ErrorFlag);
}

TEST_F(MainScreenCommandsTest, OperatorReportBackWritesItsRowOnce) {
    ErrorSourceConfidence[6] = 0;
    receiveOperatorBias(ProcessGroups(), view, {6, 0.5, 1.25, 95.0, 10.0});
    EXPECT_EQ(ErrorSourceStdUncertainty[6], 0.5);
    EXPECT_EQ(ErrorSourceLimits[6], 1.25);
    EXPECT_EQ(ErrorSourceConfidence[6], 95.0);
    EXPECT_EQ(ErrorSourceDegFreedom[6], 10.0);
    EXPECT_TRUE(ErrorSourceDefined[6]);
    EXPECT_EQ(view.cells[7][3], QStringLiteral("0.500"));
    EXPECT_EQ(view.cells[7][5], QStringLiteral("1.250"));
    EXPECT_EQ(view.cells[7][6], QStringLiteral("9"));
    EXPECT_EQ(view.log.count(QStringLiteral("shade 7")), 1);
    EXPECT_EQ(view.log.count(QStringLiteral("step marks")), 1);
    EXPECT_TRUE(view.painting);
    EXPECT_EQ(FormControlCommand, 6);

    // No uncertainty: the row is not defined; while the screen loads nothing is written.
    receiveOperatorBias(ProcessGroups(), view, {6, 0.0, 0.0, 95.0, 0.0});
    EXPECT_FALSE(ErrorSourceDefined[6]);
    view.loading = true;
    receiveOperatorBias(ProcessGroups(), view, {6, 0.7, 1.4, 95.0, 0.0});
    EXPECT_EQ(ErrorSourceStdUncertainty[6], 0.0);
}

TEST_F(MainScreenCommandsTest, CancelledReportBackChangesNothing) {
    ErrorSourceStdUncertainty[0] = 0.3;
    ErrorFlag = true;
    receiveBiasCancelled(ProcessGroups(), view, 0);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(view.activeCol, 3);
    EXPECT_EQ(view.activeRow, 1);
    EXPECT_FALSE(view.log.contains(QStringLiteral("refresh")));
    EXPECT_FALSE(view.log.contains(QStringLiteral("paint off")));
    EXPECT_EQ(ErrorSourceStdUncertainty[0], 0.3);
}

TEST_F(MainScreenCommandsTest, BiasReportBackWritesItsRowInTheTablesUnits) {
    struct Case {
        BiasResult result;
        const char* subjectOffsetUnits;  // before the report
        const char* units;               // of the table afterwards
    };
    const Case cases[] = {
        {{0, 0.25, 95.45, "##0.00", 11.0, "V", "mV"}, "mV", "mV"},
        {{0, 0.25, 95.45, "##0.00", 11.0, "V", ""}, "", "V"},
        // The measuring parameter lends the subject its units when it has none.
        {{1, 0.5, 0.0, "", 0.0, "V", "uV"}, "", "uV"},
        {{1, 0.5, 99.0, "##0.0", 0.0, "V", "uV"}, "mV", "mV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const BiasResult& r = c.result;
        const int e = r.errorSource;
        ErrorSourceConfidence[e] = 90.0;
        ErrorSourceConfidenceFormat[e] = QStringLiteral("#,##0.00");
        SUParameter.OffsetUnits = QString::fromLatin1(c.subjectOffsetUnits);
        view.log.clear();
        ErrorFlag = false;
        receiveBias(ProcessGroups(), view, r);
        // The uncertainty follows from the parameter's bias when the total is
        // computed; the confidence stays the result's.
        EXPECT_EQ(ErrorSourceConfidence[e], r.confidence > 0 ? r.confidence : 90.0);
        EXPECT_EQ(ErrorSourceConfidenceFormat[e],
                  r.confidence > 0 ? r.confidenceFormat : QStringLiteral("#,##0.00"));
        EXPECT_EQ(ErrorSourceDegFreedom[e], r.storedDegreesOfFreedom);
        EXPECT_EQ(view.headingUnits, c.units);
        EXPECT_EQ(ErrorSourceUnits[7], c.units);
        EXPECT_EQ(view.log.count(QStringLiteral("bias rows")), 1);
        EXPECT_EQ(view.log.count(QStringLiteral("parameter name")), e == 0 ? 1 : 0);
        EXPECT_EQ(view.activeRow, e + 1);
        EXPECT_EQ(view.activeCol, 3);
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(FormControlCommand, e);
    }
}

TEST_F(MainScreenCommandsTest, BackFromATemplateTheBiasRowThenTheResolutionRow) {
    MTEParameter.OffsetUnits = QStringLiteral("uV");
    MTEParameter.BiasDataMode = true;
    MTEParameter.SampleSize = 8;
    ErrorSourceStdUncertainty[1] = 0.125;
    ErrorSourceLimits[5] = 3;
    ErrorSourceConfidence[5] = 100;
    receiveParameterTemplate(ProcessGroups(), view, 1);
    EXPECT_EQ(ErrorSourceDegFreedom[1], 8.0);
    EXPECT_EQ(SUParameter.OffsetUnits, QStringLiteral("uV"));
    EXPECT_EQ(view.headingUnits, QStringLiteral("uV"));
    EXPECT_NEAR(ErrorSourceStdUncertainty[5], 3 / std::sqrt(3.0), 1e-12);
    EXPECT_TRUE(ErrorSourceDefined[5]);
    EXPECT_EQ(FormControlCommand, FormCommand::MeasuringResolution);
    EXPECT_EQ(view.activeRow, 6);

    // A failure standing: the bias row only gets its cell back, the
    // resolution row nothing, and the flag is cleared.
    view.log.clear();
    ErrorSourceLimits[4] = 3;
    ErrorSourceConfidence[4] = 100;
    ErrorFlag = true;
    receiveParameterTemplate(ProcessGroups(), view, 0);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_FALSE(view.log.contains(QStringLiteral("bias rows")));
    EXPECT_FALSE(view.log.contains(QStringLiteral("paint off")));
    EXPECT_EQ(ErrorSourceStdUncertainty[4], 0.0);
    EXPECT_EQ(view.activeRow, 1);
    EXPECT_EQ(FormControlCommand, FormCommand::SubjectResolution);
}

TEST_F(MainScreenCommandsTest, ResolutionReportBackWritesItsRowByTheShape) {
    struct Case {
        ResolutionResult r;
        double u;  // 3 / sqrt 3 for 100 %, 3 / 1.959964 for 95 %
        const char* uText;
    };
    // The cell still shows the confidence from before the worksheet.
    view.cells[5][4] = QStringLiteral("95.00");
    view.cells[6][4] = QStringLiteral("100.00");
    for (const Case& c : {Case{{4, 3.0, 100.0, 0.0}, 3 / std::sqrt(3.0), "1.732"},
                          Case{{5, 3.0, 95.0, 0.0}, 3 / 1.959963984540054, "1.531"}}) {
        const int e = c.r.errorSource, row = e + 1;
        SCOPED_TRACE(e);
        ErrorSourceDegFreedom[e] = 8;
        view.log.clear();
        receiveResolution(ProcessGroups(), view, c.r);
        EXPECT_EQ(ErrorSourceLimits[e], 3.0);
        EXPECT_EQ(ErrorSourceConfidence[e], c.r.confidence);
        EXPECT_EQ(ErrorSourceDegFreedom[e], 0.0);
        EXPECT_NEAR(ErrorSourceStdUncertainty[e], c.u, 1e-9);
        EXPECT_TRUE(ErrorSourceDefined[e]);
        EXPECT_EQ(view.cells[row][5], QStringLiteral("3.000"));
        EXPECT_EQ(view.cells[row][3], QString::fromLatin1(c.uText));
        EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
        EXPECT_EQ(view.activeRow, row);
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(FormControlCommand, e);
    }
    // No limits: nothing to take a shape from, and the row is not defined.
    receiveResolution(ProcessGroups(), view, {4, 0.0, 100.0, 0.0});
    EXPECT_EQ(ErrorSourceStdUncertainty[4], 0.0);
    EXPECT_FALSE(ErrorSourceDefined[4]);
}

TEST_F(MainScreenCommandsTest, ResolutionCancelGivesOnlyTheCaptionBack) {
    ErrorSourceStdUncertainty[4] = 0.3;
    ErrorFlag = true;
    receiveResolutionCancel(ProcessGroups(), view);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(view.log, QStringList{"caption"});
    EXPECT_EQ(ErrorSourceStdUncertainty[4], 0.3);
}

TEST_F(MainScreenCommandsTest, EnvironmentConfidenceFollowsTheLimits) {
    struct Case {
        double stored;
        double confidence;  // P(|T| < 2) for 10 degrees of freedom; normal
    };
    for (const Case c : {Case{11, 92.6611965229259634}, Case{1, 95.4499736103641586}}) {
        SCOPED_TRACE(c.stored);
        ErrorSourceConfidence[9] = 0;
        ErrorSourceLimits[9] = 2;
        view.cells[10][4] = QStringLiteral("0.00");
        view.cells[10][5] = QStringLiteral("2.000");
        view.log.clear();
        receiveEnvironment(ProcessGroups(), view, {9, 1.0, c.stored});
        EXPECT_NEAR(ErrorSourceConfidence[9], c.confidence, 1e-6);
        EXPECT_DOUBLE_EQ(ErrorSourceStdUncertainty[9], 1.0);
        EXPECT_EQ(ErrorSourceDegFreedom[9], c.stored);
        EXPECT_EQ(ErrorSourceLimits[9], 2.0);
        EXPECT_TRUE(ErrorSourceDefined[9]);
        EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
        EXPECT_EQ(FormControlCommand, 9);
    }
    // A confidence on the row gives the limits instead: k = 1.959964 for 95 %.
    ErrorSourceConfidence[9] = 95;
    view.cells[10][4] = QStringLiteral("95.00");
    receiveEnvironment(ProcessGroups(), view, {9, 0.5, 0.0});
    EXPECT_NEAR(ErrorSourceLimits[9], 0.5 * 1.959963984540054, 1e-9);
    EXPECT_EQ(view.cells[10][5], QStringLiteral("0.980"));
    // Nothing combined: the row is not defined.
    receiveEnvironment(ProcessGroups(), view, {9, 0.0, 0.0});
    EXPECT_FALSE(ErrorSourceDefined[9]);
    // The row takes the confidence its cell shows; "infinite" keeps the
    // stored limits: 10 degrees of freedom at 95 % give k = 2.228139.
    ErrorSourceConfidence[9] = 0;
    ErrorSourceLimits[9] = 1e99;
    view.cells[10][4] = QStringLiteral("95.00");
    view.cells[10][5] = QStringLiteral("infinite");
    receiveEnvironment(ProcessGroups(), view, {9, 1.0, 11.0});
    EXPECT_EQ(ErrorSourceConfidence[9], 95.0);
    EXPECT_NEAR(ErrorSourceLimits[9], 2.2281388519649385, 1e-9);
    // With no confidence shown, the kept limits give it back.
    view.cells[10][4] = QStringLiteral("0.00");
    view.cells[10][5] = QStringLiteral("infinite");
    receiveEnvironment(ProcessGroups(), view, {9, 1.0, 11.0});
    EXPECT_NEAR(ErrorSourceLimits[9], 2.2281388519649385, 1e-9);
    EXPECT_NEAR(ErrorSourceConfidence[9], 95.0, 1e-6);
}

TEST_F(MainScreenCommandsTest, CodeIsRestoredAfterANestedPress) {
    view.duringRefresh = [] { FormControlCommand = 77; };
    receiveResolution(ProcessGroups(), view, {4, 1.0, 100.0, 0.0});
    EXPECT_EQ(FormControlCommand, FormCommand::SubjectResolution);
}

TEST_F(MainScreenCommandsTest, SmpcResultsRunOnlyTheClosingSteps) {
    receiveSmpcResults(ProcessGroups(), view);
    EXPECT_EQ(view.log, (QStringList{"caption", "reliability boxes", "dof column", "paint on"}));
    EXPECT_EQ(FormControlCommand, FormCommand::SmpcResultsClosed);
}

TEST_F(MainScreenCommandsTest, UserDefinedReportBackWritesItsRow) {
    struct Case {
        double heldConfidence, heldLimits;
        double u, dof;
        double limits, confidence;  // what the row then holds
        const char* limitsCell;     // empty: the cell stays as it was
        const char* confidenceCell;
    } cases[] = {
        // A held 95 %: limits t(0.975, 30) = 2.042272456 times u.
        {95.0, 0.0, 0.5, 30.0, 2.042272456301238 * 0.5, 95.0, "1.021", ""},
        // Held limits of 2u at many degrees of freedom: P(|Z| < 2).
        {0.0, 1.0, 0.5, 10000.0, 1.0, 95.44997361036416, "", "95.45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dof);
        view.log.clear();
        view.cells = {};
        ErrorSourceConfidence[11] = c.heldConfidence;
        ErrorSourceLimits[11] = c.heldLimits;
        ErrorSourceDefined[11] = false;
        receiveUserDefined(ProcessGroups(), view, {11, c.u, c.dof, false});
        EXPECT_DOUBLE_EQ(ErrorSourceStdUncertainty[11], c.u);
        EXPECT_EQ(ErrorSourceDegFreedom[11], c.dof + 1.0);
        EXPECT_NEAR(ErrorSourceLimits[11], c.limits, 1e-9);
        EXPECT_NEAR(ErrorSourceConfidence[11], c.confidence, 1e-9);
        EXPECT_TRUE(ErrorSourceDefined[11]);
        EXPECT_EQ(view.cells[12][3], "0.500");
        EXPECT_EQ(view.cells[12][5], QString::fromLatin1(c.limitsCell));
        EXPECT_EQ(view.cells[12][4], QString::fromLatin1(c.confidenceCell));
        EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
        EXPECT_EQ(view.activeRow, 12);
        EXPECT_TRUE(view.opened.isEmpty());
        EXPECT_EQ(ProcessStepDone[9], -1);
        EXPECT_EQ(FormControlCommand, FormCommand::UserDefined);
        EXPECT_TRUE(view.painting);
    }
}

TEST_F(MainScreenCommandsTest, UserDefinedTransferReopensTheMeasuringBias) {
    UserResultTransfer[0] = true;  // as the worksheet leaves it for the bias worksheet
    UserCombinedUncertainty = 0.125;
    UserCombinedUncertaintyFormat = QStringLiteral("#,##0.000");
    receiveUserDefined(ProcessGroups(), view, {11, 0.125, 30.0, true});
    EXPECT_EQ(view.opened, QList<int>{2});
    EXPECT_TRUE(MTEPlotOutdated);
    EXPECT_FALSE(UserResultTransfer[0]);
    EXPECT_EQ(MTEParameter.BiasUncertainty, 0.125);
    EXPECT_TRUE(ErrorSourceDefined[1]);
    EXPECT_EQ(view.cells[2][3], "0.125");
    // The new snapshot holds the values as they are now.
    EXPECT_EQ(view.Snapshot.stdUncertainty[11], 0.125);
}

TEST_F(MainScreenCommandsTest, UserDefinedCancelPutsBackTheCaptionOnly) {
    ErrorSourceStdUncertainty[11] = 0.3;
    UserResultTransfer[0] = true;
    const Analysis before = gAnalysis;
    userDefinedCancelled(ProcessGroups(), view);
    EXPECT_EQ(view.log, (QStringList{"caption", "paint on", "caption"}));
    EXPECT_FALSE(UserResultTransfer[0]);
    EXPECT_EQ(FormControlCommand, FormCommand::UserDefined);
    EXPECT_EQ(differingAnalysisValues(before, gAnalysis), QStringList());
}

TEST_F(MainScreenCommandsTest, NotesAndReportOptionsRememberTheGrowthSigma) {
    view.growthSigma = QStringLiteral("0.125");
    receiveNotes(ProcessGroups(), view);
    EXPECT_EQ(view.NotesGrowthSigma, 0.125);
    view.growthSigma = QStringLiteral("0.5");
    receiveReportOptions(ProcessGroups(), view);
    EXPECT_EQ(view.ReportGrowthSigmaAtClose, 0.5);
    EXPECT_TRUE(view.log.contains(QStringLiteral("step marks")));
}

TEST_F(MainScreenCommandsTest, DispatchSetsEachWorksheetsContext) {
    MeasurementConfiguration = QStringLiteral("MTE");
    dispatchWorksheet(ProcessGroups(), view, 3);
    EXPECT_TRUE(view.opened.isEmpty());
    EXPECT_TRUE(view.painting);

    ErrorFlag = true;
    dispatchWorksheet(ProcessGroups(), view, 4);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(view.opened, QList<int>{4});
    EXPECT_EQ(FormControlCommand, FormCommand::MeasuringRandom);
    EXPECT_EQ(DataEntryParameter, 1);
    EXPECT_EQ(CurrentParameterKind, QStringLiteral("MTE"));

    dispatchWorksheet(ProcessGroups(), view, 1);
    EXPECT_EQ(FormControlCommand, FormCommand::SubjectBias);
    EXPECT_TRUE(TemplateUpdateInProgress);
    EXPECT_EQ(CurrentParameterKind, QStringLiteral("SU"));

    // Row 10 is left to the receiver; a cancelled worksheet changes nothing.
    ErrorSourceStdUncertainty[9] = 0.2504;
    view.cells[10][3] = QStringLiteral("0.250");
    dispatchWorksheet(ProcessGroups(), view, 10);
    EXPECT_EQ(ErrorSourceStdUncertainty[9], 0.2504);
    EXPECT_EQ(FormControlCommand, FormCommand::Environment);
    EXPECT_EQ(CurrentErrorSource, 9);
    EXPECT_EQ(view.activeRow, 10);
}

TEST_F(MainScreenCommandsTest, DoubleClickOnButtonsWarns) {
    EXPECT_FALSE(warnDoubleClick(3));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(warnDoubleClick(1));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Double-Click Violation"));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
}

TEST_F(MainScreenCommandsTest, KeysMarkTheTypedColumnAndMoveAroundType) {
    GridKeyEffect e = gridKey(ProcessGroups(), '4', 5, 3);
    EXPECT_TRUE(UserEdited);
    EXPECT_TRUE(RowErrorLimitsEntered[2]);
    EXPECT_FALSE(RowStdUncertaintyEntered[2]);
    e = gridKey(ProcessGroups(), kKeyBackspace, 3, 3);
    EXPECT_FALSE(RowErrorLimitsEntered[2]);
    EXPECT_TRUE(RowStdUncertaintyEntered[2]);
    UserEdited = false;
    gridKey(ProcessGroups(), 'A', 3, 3);
    EXPECT_FALSE(UserEdited);
    EXPECT_TRUE(gridKey(ProcessGroups(), kKeyEnter, 7, 4).pressButton);
    e = gridKey(ProcessGroups(), kKeyRight, 7, 11);
    EXPECT_EQ(e.moveCol, 2);
    EXPECT_EQ(e.moveRow, 12);
    e = gridKey(ProcessGroups(), kKeyRight, 7, 12);
    EXPECT_EQ(e.moveCol, 0);
}

TEST_F(MainScreenCommandsTest, ChangeDetectionComparesWithTheSnapshot) {
    struct Case {
        const char* what;
        void (*change)();
        bool changed;
    };
    const Case cases[] = {
        {"u by 1e-11", [] { ErrorSourceStdUncertainty[3] += 1e-11; }, true},
        {"u by 4e-13", [] { ErrorSourceStdUncertainty[3] += 4e-13; }, false},
        {"limits by 1e-11", [] { ErrorSourceLimits[7] += 1e-11; }, true},
        {"95 to 95.001 in two decimals", [] { ErrorSourceConfidence[2] = 95.001; }, false},
        {"the confidence format only",
         [] { ErrorSourceConfidenceFormat[2] = QStringLiteral("#,##0.0"); }, true},
        {"the total alone", [] { ErrorSourceStdUncertainty[12] += 1; }, false},
        {"test process by 1e-6", [] { TestProcessUncertainty += 1e-6; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ErrorSourceStdUncertainty[3] = 0.1;
        ErrorSourceConfidence[2] = 95;
        ErrorSourceConfidenceFormat[2] = QStringLiteral("#,##0.00");
        const ErrorSourceSnapshot snap = TakeErrorSourceSnapshot(gAnalysis);
        AnalysisChanged = false;
        c.change();
        DetectAnalysisChanges(gAnalysis, gSession, snap);
        EXPECT_EQ(AnalysisChanged, c.changed);
    }
    // The comparison never clears the flag.
    AnalysisChanged = true;
    DetectAnalysisChanges(gAnalysis, gSession, TakeErrorSourceSnapshot(gAnalysis));
    EXPECT_TRUE(AnalysisChanged);
}

}  // namespace

namespace {

TEST_F(MainScreenCommandsTest, ASecondOpenOfTheDataEntryWorksheetChangesNoContext) {
    auto* open = new QWidget();
    showInFront(open, {Screen::DataEntryTemplate, true, {}});
    MeasurementConfiguration = QStringLiteral("General");
    DataEntryParameter = 1;
    CurrentErrorSource = 3;
    CurrentParameterKind = QStringLiteral("MTE");
    FormControlCommand = FormCommand::MeasuringRandom;
    dispatchWorksheet(ProcessGroups(), view, 3);
    EXPECT_EQ(view.opened, QList<int>{3}) << "the open one is brought forward";
    EXPECT_EQ(DataEntryParameter, 1);
    EXPECT_EQ(CurrentErrorSource, 3);
    EXPECT_EQ(CurrentParameterKind, QStringLiteral("MTE"));
    EXPECT_EQ(FormControlCommand, FormCommand::MeasuringRandom);
    delete open;
}

}  // namespace
