/*
 * Checks the functions that run between the main table and its worksheets: dispatching a row sets
 * the session's context and opens a worksheet, and a receiving function writes the worksheet's
 * result back. Each test works on a real analysis and session with a fake view, then compares the
 * stored row, the cell texts, the log and the session's command code. Error source e is shown in
 * table row e + 1, and source 12, the total, in row 13. Degrees of freedom are stored one higher
 * than they are, so 11 stands for 10, and 0 stands for infinite.
 */
#include "screens/main/MainScreenCommands.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QWidget>
#include "FakeMainScreenView.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "screens/AnalysisChanges.h"
#include "support/GroupsUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "ui/FrontWindows.h"

namespace {

// The analysis, session and settings come from the base classes, so they exist before the view
// that points to the session is built.
class MainScreenCommandsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        // All thirteen rows, the total included, get fixed formats after the reset, so the
        // expected texts are known: 0.5 shows as 0.500 and a confidence of 95 as 95.00.
        for (int i = 0; i < 13; ++i) {
            analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat =
                QStringLiteral("#,##0.000");
            analysis.mainTable.rows[i].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");
            analysis.mainTable.rows[i].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.00");
        }
    }
    FakeMainScreenView view{session};
};

TEST_F(MainScreenCommandsTest, PressWhileLoadingDoesNothing) {
    view.loading = true;
    receiveRandomSource(groups_, view, {2, 0.5, 2.0, 12.0, 95.0});
    // An empty log means the function left before its first call to the window, not even switching
    // painting off.
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.0);
}

TEST_F(MainScreenCommandsTest, SampleReportBackWritesItsRow) {
    // The limits are the uncertainty times the multiplier 2.0, so 0.5 gives 1.000. The second
    // result has no uncertainty: its degrees of freedom and confidence are still stored, but the
    // row counts as not defined.
    for (const RandomSourceResult r : {RandomSourceResult{2, 0.5, 2.0, 12.0, 99.0},
                                       RandomSourceResult{3, 0.0, 2.0, 7.0, 95.0}}) {
        SCOPED_TRACE(r.errorSource);
        const int row = r.errorSource + 1;
        session.ErrorFlag = false;
        receiveRandomSource(groups_, view, r);
        EXPECT_EQ(analysis.mainTable.rows[r.errorSource].ErrorSourceDegFreedom,
                  r.storedDegreesOfFreedom);
        EXPECT_DOUBLE_EQ(analysis.mainTable.rows[r.errorSource].ErrorSourceLimits,
                         2.0 * r.stdUncertainty);
        EXPECT_EQ(analysis.mainTable.rows[r.errorSource].ErrorSourceConfidence, r.confidence);
        EXPECT_EQ(analysis.mainTable.rows[r.errorSource].ErrorSourceDefined,
                  r.stdUncertainty > 0.0);
        EXPECT_EQ(view.cells[row][3],
                  r.stdUncertainty > 0.0 ? QStringLiteral("0.500") : QStringLiteral("0.000"));
        EXPECT_EQ(view.cells[row][5],
                  r.stdUncertainty > 0.0 ? QStringLiteral("1.000") : QStringLiteral("0.000"));
        // This path redraws the whole table, unlike the one for a computed source row, which must
        // not.
        EXPECT_TRUE(view.log.contains(QStringLiteral("refresh")));
        EXPECT_EQ(view.activeRow, row);
        // Painting starts on in the fake, so this catches a switch to off that is never undone.
        EXPECT_TRUE(view.painting);
        // For the sources 2 and 3 the command code left behind equals the error source number.
        EXPECT_EQ(session.FormControlCommand, r.errorSource);
    }
}

TEST_F(MainScreenCommandsTest, ComputedSourceRowIsWrittenOnceWithTheTotalAfterIt) {
    struct Case {
        SourceRowResult r;
        const char *u, *confidence, *limits;
    };
    // Each result gives source, uncertainty, limits, confidence and stored degrees of freedom. The
    // limits arrive ready made: 1.96 times 0.5 is 0.98 at infinite degrees of freedom, and 2.228
    // belongs to the 10 that are stored as 11. The middle case has no uncertainty and stays
    // undefined.
    const Case cases[] = {
        {{7, 0.5, 0.98, 95.0, 0.0}, "0.500", "95.00", "0.980"},
        {{8, 0.0, 0.0, 100.0, 0.0}, "0.000", "100.00", "0.000"},
        {{10, 1.0, 2.228, 95.0, 11.0}, "1.000", "95.00", "2.228"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r.errorSource);
        const int e = c.r.errorSource, row = e + 1;
        // Log and total cell are emptied for each case, or the counts and the check of the total's
        // cell would pick up the case before.
        view.log.clear();
        // The total as the fake's recompute left it.
        view.ShownTotal.stdUncertaintyText = QStringLiteral("0.750");
        view.cells[13][3].clear();
        receiveSourceRow(groups_, view, c.r);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceStdUncertainty, c.r.stdUncertainty);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceLimits, c.r.limits);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceConfidence, c.r.confidence);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceDegFreedom, c.r.storedDegreesOfFreedom);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceDefined, c.r.stdUncertainty > 0.0);
        EXPECT_EQ(view.cells[row][3], c.u);
        EXPECT_EQ(view.cells[row][4], c.confidence);
        EXPECT_EQ(view.cells[row][5], c.limits);
        // Exactly one recomputation per result; a second would mean that the row was written twice
        // or that another step computes the total too.
        EXPECT_EQ(view.log.count(QStringLiteral("total row")), 1);
        EXPECT_FALSE(view.log.contains(QStringLiteral("refresh")));
        EXPECT_TRUE(view.log.contains(QStringLiteral("step marks")));
        EXPECT_TRUE(view.log.contains(QStringLiteral("shade %1").arg(row)));
        // Only the stress row writes the total's value itself.
        EXPECT_EQ(view.cells[13][3], e == 10 ? QStringLiteral("0.750") : QString());
        EXPECT_EQ(view.activeRow, row);
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(session.FormControlCommand, e);
    }
    // While the screen loads, or for no source row, nothing is written.
    for (const bool loading : {true, false}) {
        view.loading = loading;
        view.log.clear();
        // While loading, a valid source is sent, so only the loading check can stop it. Afterwards
        // source 12 is sent, which is the total and not a source row.
        receiveSourceRow(groups_, view, {loading ? 7 : 12, 0.25, 0.5, 95.0, 0.0});
        EXPECT_TRUE(view.log.isEmpty());
        // 0.5 is what the first case above stored for source 7, so a write of 0.25 would show.
        EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceStdUncertainty, 0.5);
    }
}

// The measuring parameter 0 +/- 2, two-sided, 80 % in tolerance: its bias row
// alone is rewritten, once, with u = 2 / z(0.9).
TEST_F(MainScreenCommandsTest, ReliabilityModelReportBackWritesItsBiasRowOnce) {
    ParameterRecord& mte = analysis.records.MTEParameter;
    // The limits and the tolerance offsets are the same numbers because the nominal value is 0.
    mte.LowerLimit = mte.LowerToleranceOffset = -2.0;
    mte.UpperLimit = mte.UpperToleranceOffset = 2.0;
    mte.TwoSided = true;
    mte.PctInTolerance = 80.0;
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    // A value in the subject's row that must survive, since the result is for the measuring
    // parameter.
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 0.3;
    ReliabilityModelResult r;
    r.subject = false;
    r.model = QStringLiteral("Exponential");
    r.pctInTolerance = 80.0;
    receiveReliabilityModel(groups_, view, r);
    // With 80 % inside two-sided limits, 10 % lies above the upper one, so the limit 2 sits at
    // z(0.9) = 1.28155 and the uncertainty is about 1.5606.
    EXPECT_NEAR(analysis.mainTable.rows[1].ErrorSourceStdUncertainty, 2.0 / 1.2815515655446004,
                1e-9);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.3);
    EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
    EXPECT_EQ(view.log.count(QStringLiteral("reliability boxes")), 1);
    EXPECT_TRUE(view.painting);
    EXPECT_EQ(session.FormControlCommand, FormCommand::ReliabilityModel);

    // Closed without a model: the caption alone, and the flag taken.
    view.log.clear();
    session.ErrorFlag = true;
    reliabilityModelCancelled(groups_, view);
    // The whole log is compared, so a refresh or a change of painting on cancel would fail.
    EXPECT_EQ(view.log, QStringList{QStringLiteral("caption")});
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(MainScreenCommandsTest, OperatorReportBackWritesItsRowOnce) {
    analysis.mainTable.rows[6].ErrorSourceConfidence = 0;
    // The values are source, uncertainty, limits, confidence and stored degrees of freedom. The
    // limits are taken as given: 1.25 is 2.5 times 0.5 and is not recomputed from the confidence.
    receiveOperatorBias(groups_, view, {6, 0.5, 1.25, 95.0, 10.0});
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.5);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimits, 1.25);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidence, 95.0);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceDegFreedom, 10.0);
    EXPECT_TRUE(analysis.mainTable.rows[6].ErrorSourceDefined);
    EXPECT_EQ(view.cells[7][3], QStringLiteral("0.500"));
    EXPECT_EQ(view.cells[7][5], QStringLiteral("1.250"));
    // The cell shows the real degrees of freedom, one fewer than the stored 10.
    EXPECT_EQ(view.cells[7][6], QStringLiteral("9"));
    EXPECT_EQ(view.log.count(QStringLiteral("shade 7")), 1);
    EXPECT_EQ(view.log.count(QStringLiteral("step marks")), 1);
    EXPECT_TRUE(view.painting);
    EXPECT_EQ(session.FormControlCommand, 6);

    // No uncertainty: the row is not defined; while the screen loads nothing is written.
    receiveOperatorBias(groups_, view, {6, 0.0, 0.0, 95.0, 0.0});
    EXPECT_FALSE(analysis.mainTable.rows[6].ErrorSourceDefined);
    view.loading = true;
    receiveOperatorBias(groups_, view, {6, 0.7, 1.4, 95.0, 0.0});
    // The row still holds the 0 of the call before; 0.7 would mean the loading check was passed.
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.0);
}

// Cancelling a bias worksheet leaves a raised failure flag standing, whereas the cancel functions
// for the reliability model and for resolution clear it. The only visible effect checked is that
// the row's uncertainty cell, column 3, becomes active again.
TEST_F(MainScreenCommandsTest, CancelledReportBackChangesNothing) {
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 0.3;
    session.ErrorFlag = true;
    receiveBiasCancelled(groups_, view, 0);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(view.activeCol, 3);
    EXPECT_EQ(view.activeRow, 1);
    EXPECT_FALSE(view.log.contains(QStringLiteral("refresh")));
    EXPECT_FALSE(view.log.contains(QStringLiteral("paint off")));
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.3);
}

TEST_F(MainScreenCommandsTest, BiasReportBackWritesItsRowInTheTablesUnits) {
    struct Case {
        BiasResult result;
        const char* subjectOffsetUnits;  // before the report
        const char* units;               // of the table afterwards
    };
    // The subject's own offset units win, as in the last case, where mV stays although the
    // measuring parameter brings uV. In the second case neither the subject nor the result's last
    // text gives offset units, and the table ends up with V.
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
        // 90 and its two-decimal format are there to be kept: a result with confidence 0, as in
        // the third case, must replace neither of them.
        analysis.mainTable.rows[e].ErrorSourceConfidence = 90.0;
        analysis.mainTable.rows[e].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.00");
        analysis.records.SUParameter.OffsetUnits = QString::fromLatin1(c.subjectOffsetUnits);
        view.log.clear();
        session.ErrorFlag = false;
        receiveBias(groups_, view, r);
        // The uncertainty follows from the parameter's bias when the total is
        // computed; the confidence stays the result's.
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceConfidence,
                  r.confidence > 0 ? r.confidence : 90.0);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceConfidenceFormat,
                  r.confidence > 0 ? r.confidenceFormat : QStringLiteral("#,##0.00"));
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceDegFreedom, r.storedDegreesOfFreedom);
        EXPECT_EQ(view.headingUnits, c.units);
        // The units reach rows other than the reported one; row 7 is looked at as an example.
        EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceUnits, c.units);
        EXPECT_EQ(view.log.count(QStringLiteral("bias rows")), 1);
        // The parameter's name is shown anew only for the subject, source 0.
        EXPECT_EQ(view.log.count(QStringLiteral("parameter name")), e == 0 ? 1 : 0);
        EXPECT_EQ(view.activeRow, e + 1);
        EXPECT_EQ(view.activeCol, 3);
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(session.FormControlCommand, e);
    }
}

TEST_F(MainScreenCommandsTest, BackFromATemplateTheBiasRowThenTheResolutionRow) {
    analysis.records.MTEParameter.OffsetUnits = QStringLiteral("uV");
    // In data mode the sample size gives the degrees of freedom: 8 values have 7, which are stored
    // as 8.
    analysis.records.MTEParameter.BiasDataMode = true;
    analysis.records.MTEParameter.SampleSize = 8;
    analysis.mainTable.rows[1].ErrorSourceStdUncertainty = 0.125;
    // Limits of 3 at 100 % mean a uniform distribution, so the resolution row should get 3 / sqrt
    // 3 = 1.732.
    analysis.mainTable.rows[5].ErrorSourceLimits = 3;
    analysis.mainTable.rows[5].ErrorSourceConfidence = 100;
    receiveParameterTemplate(groups_, view, 1, false);
    EXPECT_EQ(analysis.mainTable.rows[1].ErrorSourceDegFreedom, 8.0);
    // The subject had no offset units after the reset, so it takes over those of the measuring
    // parameter.
    EXPECT_EQ(analysis.records.SUParameter.OffsetUnits, QStringLiteral("uV"));
    EXPECT_EQ(view.headingUnits, QStringLiteral("uV"));
    EXPECT_NEAR(analysis.mainTable.rows[5].ErrorSourceStdUncertainty, 3 / std::sqrt(3.0), 1e-12);
    EXPECT_TRUE(analysis.mainTable.rows[5].ErrorSourceDefined);
    // Two rows are handled in one call, and the code and active cell left behind are those of the
    // second, the resolution row.
    EXPECT_EQ(session.FormControlCommand, FormCommand::MeasuringResolution);
    EXPECT_EQ(view.activeRow, 6);

    // A failure standing: the bias row only gets its cell back, the
    // resolution row nothing, and the flag is cleared.
    view.log.clear();
    // These limits would give 1.732 if the resolution row were computed, so the 0 expected below
    // proves that it was skipped.
    analysis.mainTable.rows[4].ErrorSourceLimits = 3;
    analysis.mainTable.rows[4].ErrorSourceConfidence = 100;
    session.ErrorFlag = true;  // as the failed load left it
    receiveParameterTemplate(groups_, view, 0, true);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(view.log.contains(QStringLiteral("bias rows")));
    EXPECT_FALSE(view.log.contains(QStringLiteral("paint off")));
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(view.activeRow, 1);
    // The code still moves on to the resolution step, although that step wrote nothing.
    EXPECT_EQ(session.FormControlCommand, FormCommand::SubjectResolution);
}

TEST_F(MainScreenCommandsTest, ResolutionReportBackWritesItsRowByTheShape) {
    // The result's confidence decides the shape: 100 % is uniform with divisor sqrt 3, 95 % is
    // normal with divisor 1.959964.
    struct Case {
        ResolutionResult r;
        double u;  // 3 / sqrt 3 for 100 %, 3 / 1.959964 for 95 %
        const char* uText;
    };
    // The cell still shows the confidence from before the worksheet.
    view.cells[5][4] = QStringLiteral("95.00");
    // The two cells hold the opposite of what the results bring. Reading the cell instead of the
    // result would swap the expected uncertainties 1.732 and 1.531.
    view.cells[6][4] = QStringLiteral("100.00");
    for (const Case& c : {Case{{4, 3.0, 100.0, 0.0}, 3 / std::sqrt(3.0), "1.732"},
                          Case{{5, 3.0, 95.0, 0.0}, 3 / 1.959963984540054, "1.531"}}) {
        const int e = c.r.errorSource, row = e + 1;
        SCOPED_TRACE(e);
        // An old value that the result's 0, infinite degrees of freedom, has to replace.
        analysis.mainTable.rows[e].ErrorSourceDegFreedom = 8;
        view.log.clear();
        receiveResolution(groups_, view, c.r);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceLimits, 3.0);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceConfidence, c.r.confidence);
        EXPECT_EQ(analysis.mainTable.rows[e].ErrorSourceDegFreedom, 0.0);
        EXPECT_NEAR(analysis.mainTable.rows[e].ErrorSourceStdUncertainty, c.u, 1e-9);
        EXPECT_TRUE(analysis.mainTable.rows[e].ErrorSourceDefined);
        EXPECT_EQ(view.cells[row][5], QStringLiteral("3.000"));
        EXPECT_EQ(view.cells[row][3], QString::fromLatin1(c.uText));
        EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
        EXPECT_EQ(view.activeRow, row);
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(session.FormControlCommand, e);
    }
    // No limits: nothing to take a shape from, and the row is not defined.
    receiveResolution(groups_, view, {4, 0.0, 100.0, 0.0});
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.0);
    EXPECT_FALSE(analysis.mainTable.rows[4].ErrorSourceDefined);
}

TEST_F(MainScreenCommandsTest, ResolutionCancelGivesOnlyTheCaptionBack) {
    analysis.mainTable.rows[4].ErrorSourceStdUncertainty = 0.3;
    session.ErrorFlag = true;
    receiveResolutionCancel(groups_, view);
    EXPECT_FALSE(session.ErrorFlag);
    // Comparing the whole log shows that no row was shaded or refreshed and that painting was
    // never switched.
    EXPECT_EQ(view.log, QStringList{"caption"});
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.3);
}

// The worksheet gives only an uncertainty and degrees of freedom; limits and confidence belong to
// the row. Whichever of the two the row holds is kept and the other is computed from it, with the
// confidence going first when both are there.
TEST_F(MainScreenCommandsTest, EnvironmentConfidenceFollowsTheLimits) {
    struct Case {
        double stored;
        double confidence;  // P(|T| < 2) for 10 degrees of freedom; normal
    };
    // Both cases have limits of 2 and an uncertainty of 1, so the multiplier is 2. Stored 11 is
    // Student's t with 10 degrees of freedom, while stored 1 falls back to the normal
    // distribution.
    for (const Case c : {Case{11, 92.6611965229259634}, Case{1, 95.4499736103641586}}) {
        SCOPED_TRACE(c.stored);
        // Confidence and limits are set back for each case, or the confidence computed in the
        // first would be the given one in the second.
        analysis.mainTable.rows[9].ErrorSourceConfidence = 0;
        analysis.mainTable.rows[9].ErrorSourceLimits = 2;
        view.cells[10][4] = QStringLiteral("0.00");
        view.cells[10][5] = QStringLiteral("2.000");
        view.log.clear();
        receiveEnvironment(groups_, view, {9, 1.0, c.stored});
        EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceConfidence, c.confidence, 1e-6);
        EXPECT_DOUBLE_EQ(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 1.0);
        EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceDegFreedom, c.stored);
        EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceLimits, 2.0);
        EXPECT_TRUE(analysis.mainTable.rows[9].ErrorSourceDefined);
        EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
        EXPECT_EQ(session.FormControlCommand, 9);
    }
    // A confidence on the row gives the limits instead: k = 1.959964 for 95 %.
    analysis.mainTable.rows[9].ErrorSourceConfidence = 95;
    view.cells[10][4] = QStringLiteral("95.00");
    receiveEnvironment(groups_, view, {9, 0.5, 0.0});
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceLimits, 0.5 * 1.959963984540054, 1e-9);
    // 0.5 times 1.959964 is 0.979982, which shows as 0.980 in three decimals.
    EXPECT_EQ(view.cells[10][5], QStringLiteral("0.980"));
    // Nothing combined: the row is not defined.
    receiveEnvironment(groups_, view, {9, 0.0, 0.0});
    EXPECT_FALSE(analysis.mainTable.rows[9].ErrorSourceDefined);
    // The row takes the confidence its cell shows; "infinite" keeps the
    // stored limits: 10 degrees of freedom at 95 % give k = 2.228139.
    analysis.mainTable.rows[9].ErrorSourceConfidence = 0;
    // Such huge limits are shown as a word, which can't be read back as a number; here they are
    // replaced because the cell gives a confidence.
    analysis.mainTable.rows[9].ErrorSourceLimits = 1e99;
    view.cells[10][4] = QStringLiteral("95.00");
    view.cells[10][5] = QStringLiteral("infinite");
    receiveEnvironment(groups_, view, {9, 1.0, 11.0});
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceConfidence, 95.0);
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceLimits, 2.2281388519649385, 1e-9);
    // With no confidence shown, the kept limits give it back.
    view.cells[10][4] = QStringLiteral("0.00");
    view.cells[10][5] = QStringLiteral("infinite");
    // The limits still hold 2.228139 from the call before, so with an uncertainty of 1 and 10
    // degrees of freedom the confidence comes out at 95 again.
    receiveEnvironment(groups_, view, {9, 1.0, 11.0});
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceLimits, 2.2281388519649385, 1e-9);
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceConfidence, 95.0, 1e-6);
}

TEST_F(MainScreenCommandsTest, CodeIsRestoredAfterANestedPress) {
    // The refresh lets another press in, which leaves its own command code. The receiver therefore
    // has to set its code after the refresh, or 77 would remain.
    view.duringRefresh = [this] { session.FormControlCommand = 77; };
    receiveResolution(groups_, view, {4, 1.0, 100.0, 0.0});
    EXPECT_EQ(session.FormControlCommand, FormCommand::SubjectResolution);
}

TEST_F(MainScreenCommandsTest, SmpcResultsRunOnlyTheClosingSteps) {
    receiveSmpcResults(groups_, view);
    // The order counts as well as the content. Painting is switched on although this path never
    // switched it off, and there is no refresh and no new total.
    EXPECT_EQ(view.log, (QStringList{"caption", "reliability boxes", "dof column", "paint on"}));
    EXPECT_EQ(session.FormControlCommand, FormCommand::SmpcResultsClosed);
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
        // Emptied for each case, so a cell that was not written reads as an empty text, which is
        // what the table of cases expects.
        view.cells = {};
        analysis.mainTable.rows[11].ErrorSourceConfidence = c.heldConfidence;
        analysis.mainTable.rows[11].ErrorSourceLimits = c.heldLimits;
        analysis.mainTable.rows[11].ErrorSourceDefined = false;
        receiveUserDefined(groups_, view, {11, c.u, c.dof, false});
        EXPECT_DOUBLE_EQ(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, c.u);
        // This result carries the real degrees of freedom, so the receiver adds the one: 30 is
        // stored as 31. The other results here already come in the stored form.
        EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceDegFreedom, c.dof + 1.0);
        EXPECT_NEAR(analysis.mainTable.rows[11].ErrorSourceLimits, c.limits, 1e-9);
        // At 10,000 degrees of freedom the normal distribution is used outright; Student's t would
        // give about 0.003 less, far outside this tolerance.
        EXPECT_NEAR(analysis.mainTable.rows[11].ErrorSourceConfidence, c.confidence, 1e-9);
        EXPECT_TRUE(analysis.mainTable.rows[11].ErrorSourceDefined);
        EXPECT_EQ(view.cells[12][3], "0.500");
        EXPECT_EQ(view.cells[12][5], QString::fromLatin1(c.limitsCell));
        EXPECT_EQ(view.cells[12][4], QString::fromLatin1(c.confidenceCell));
        EXPECT_EQ(view.log.count(QStringLiteral("refresh")), 1);
        EXPECT_EQ(view.activeRow, 12);
        // The last value of the result is false, so no transfer was asked for and no other
        // worksheet opens.
        EXPECT_TRUE(view.opened.isEmpty());
        EXPECT_EQ(session.ProcessStepDone[9], -1);
        EXPECT_EQ(session.FormControlCommand, FormCommand::UserDefined);
        EXPECT_TRUE(view.painting);
    }
}

TEST_F(MainScreenCommandsTest, UserDefinedTransferReopensTheMeasuringBias) {
    session.UserResultTransfer[0] = true;  // as the worksheet leaves it for the bias worksheet
    analysis.root.UserCombinedUncertainty = 0.125;
    analysis.root.UserCombinedUncertaintyFormat = QStringLiteral("#,##0.000");
    // True as the last value sends the combined uncertainty on to the measuring bias: it is stored
    // in that parameter, row 2 is filled, and that row's worksheet opens.
    receiveUserDefined(groups_, view, {11, 0.125, 30.0, true});
    EXPECT_EQ(view.opened, QList<int>{2});
    EXPECT_TRUE(session.PlotOutdated[ParameterSide::Measuring]);
    // The request is used up; left standing, it would still be there for a later report back.
    EXPECT_FALSE(session.UserResultTransfer[0]);
    EXPECT_EQ(analysis.records.MTEParameter.BiasUncertainty, 0.125);
    EXPECT_TRUE(analysis.mainTable.rows[1].ErrorSourceDefined);
    // The text comes from the three-decimal format, so 0.125 appears in full.
    EXPECT_EQ(view.cells[2][3], "0.125");
    // The new snapshot holds the values as they are now.
    EXPECT_EQ(view.Snapshot.stdUncertainty[11], 0.125);
}

TEST_F(MainScreenCommandsTest, UserDefinedCancelPutsBackTheCaptionOnly) {
    analysis.mainTable.rows[11].ErrorSourceStdUncertainty = 0.3;
    session.UserResultTransfer[0] = true;
    // A full copy taken before the cancel, so that the comparison at the end covers more than the
    // one row set above.
    const Analysis before = analysis;
    userDefinedCancelled(groups_, view);
    // The caption is put back twice, and painting is switched on without having been switched off.
    EXPECT_EQ(view.log, (QStringList{"caption", "paint on", "caption"}));
    EXPECT_FALSE(session.UserResultTransfer[0]);
    EXPECT_EQ(session.FormControlCommand, FormCommand::UserDefined);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
}

TEST_F(MainScreenCommandsTest, NotesAndReportOptionsRememberTheGrowthSigma) {
    // The sigma exists only as text on the panel, so the receivers turn it into a number. The
    // second call uses another value, so a mix-up of the two remembered numbers would show.
    view.growthSigma = QStringLiteral("0.125");
    receiveNotes(groups_, view);
    EXPECT_EQ(view.NotesGrowthSigma, 0.125);
    view.growthSigma = QStringLiteral("0.5");
    receiveReportOptions(groups_, view);
    EXPECT_EQ(view.ReportGrowthSigmaAtClose, 0.5);
    EXPECT_TRUE(view.log.contains(QStringLiteral("step marks")));
}

TEST_F(MainScreenCommandsTest, DispatchSetsEachWorksheetsContext) {
    // In this configuration the subject's random row has no worksheet: row 3 opens nothing, yet
    // painting must still be on afterwards.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    dispatchWorksheet(groups_, view, 3);
    EXPECT_TRUE(view.opened.isEmpty());
    EXPECT_TRUE(view.painting);

    // A failure left over from earlier work must not reach the newly opened worksheet, so
    // dispatching clears the flag.
    session.ErrorFlag = true;
    dispatchWorksheet(groups_, view, 4);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(view.opened, QList<int>{4});
    EXPECT_EQ(session.FormControlCommand, FormCommand::MeasuringRandom);
    // 1 selects the measuring parameter for the data entry worksheet, which serves rows 3 and 4.
    EXPECT_EQ(session.DataEntryParameter, 1);

    dispatchWorksheet(groups_, view, 1);
    EXPECT_EQ(session.FormControlCommand, FormCommand::SubjectBias);
    EXPECT_TRUE(session.TemplateUpdateInProgress);
    // The view opens the subject's bias worksheet for its row.
    EXPECT_EQ(view.opened.last(), 1);

    // Row 10 is left to the receiver; a cancelled worksheet changes nothing.
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 0.2504;
    view.cells[10][3] = QStringLiteral("0.250");
    dispatchWorksheet(groups_, view, 10);
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 0.2504);
    EXPECT_EQ(session.FormControlCommand, FormCommand::Environment);
    EXPECT_EQ(session.CurrentErrorSource, 9);
    EXPECT_EQ(view.activeRow, 10);
}

// Each row sets its worksheet's context, opens it, and a modal one gives the
// row back its cell; rows outside the table open nothing.
TEST_F(MainScreenCommandsTest, EachRowOpensItsWorksheetWithItsContext) {
    struct Row {
        int row;
        int errorSource;  // -1: left as it was
        int command;      // -1: left as it was
        const char* role;  // WorksheetParameterRole, nullptr: left as it was
        int module;
        bool modal;
    };
    const Row rows[] = {
        {1, -1, FormCommand::SubjectBias, nullptr, 5, false},
        {2, -1, FormCommand::MeasuringBias, nullptr, 5, false},
        {3, 2, FormCommand::SubjectRandom, nullptr, 5, false},
        {4, 3, FormCommand::MeasuringRandom, nullptr, 5, false},
        {5, 4, FormCommand::SubjectResolution, "SU", 5, true},
        {6, 5, FormCommand::MeasuringResolution, "MTE", 5, true},
        {7, 6, -1, nullptr, 5, false},
        {8, 7, -1, "MTE", 12, false},
        {9, 8, -1, "MTE", 12, false},
        {10, 9, FormCommand::Environment, nullptr, 5, true},
        {11, 10, -1, nullptr, 5, false},
        {12, 11, FormCommand::UserDefined, nullptr, 5, false},
    };
    // With this configuration no row is refused, so all twelve must open.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("General");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // These are values that no row sets, so anything a row should leave alone can be told from
        // what it writes.
        session.CurrentErrorSource = 77;
        session.FormControlCommand = 777;
        session.WorksheetParameterRole = QStringLiteral("kept");
        session.CurrentModule = 5;
        session.CurrentScreen = QStringLiteral("elsewhere");
        // Both start true because rows 8 and 9 each clear just one of them, their own.
        session.SamplingWorksheetUpdated = session.ComputationWorksheetUpdated = true;
        view.opened.clear();
        view.activeRow = 0;
        // Off on purpose, so the check below proves that dispatching switches it on.
        view.painting = false;
        dispatchWorksheet(groups_, view, r.row);
        EXPECT_EQ(view.opened, QList<int>{r.row});
        EXPECT_TRUE(view.painting);
        EXPECT_EQ(session.CurrentErrorSource, r.errorSource < 0 ? 77 : r.errorSource);
        EXPECT_EQ(session.FormControlCommand, r.command < 0 ? 777 : r.command);
        EXPECT_EQ(session.WorksheetParameterRole, r.role ? r.role : "kept");
        EXPECT_EQ(session.CurrentModule, r.module);
        EXPECT_EQ(session.SamplingWorksheetUpdated, r.row != 8);
        EXPECT_EQ(session.ComputationWorksheetUpdated, r.row != 9);
        // Only rows 5, 6 and 10 are modal: their work is over when dispatching returns, so the
        // cell is made active again. For the others the worksheet may still be open, and no cell
        // is chosen.
        EXPECT_EQ(view.activeRow, r.modal ? r.row : 0);
        // The current screen is set to the main one for the modal rows and for the two bias rows;
        // elsewhere it is not the main screen after the call.
        const bool mainScreen = r.modal || r.row <= 2;
        EXPECT_EQ(session.CurrentScreen == Screen::MainScreen, mainScreen);
    }
    // Just outside the table on both sides; 13 is the total, which has no worksheet. Painting must
    // come back on here too.
    for (int row : {0, 13}) {
        view.opened.clear();
        view.painting = false;
        dispatchWorksheet(groups_, view, row);
        EXPECT_TRUE(view.opened.isEmpty()) << row;
        EXPECT_TRUE(view.painting) << row;
    }
}

TEST_F(MainScreenCommandsTest, DoubleClickOnButtonsWarns) {
    // Column 3 holds a number that can be edited, so a double click there is no violation; column
    // 1 holds the row buttons.
    EXPECT_FALSE(warnDoubleClick(3));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(warnDoubleClick(1));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Double-Click Violation"));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
}

TEST_F(MainScreenCommandsTest, KeysMarkTheTypedColumnAndMoveAroundType) {
    // Key, column and row, in that order. Typing in the limits column of row 3 marks index 2, one
    // below the row number.
    GridKeyEffect e = gridKey(groups_, '4', 5, 3);
    EXPECT_TRUE(session.UserEdited);
    EXPECT_TRUE(session.RowErrorLimitsEntered[2]);
    EXPECT_FALSE(session.RowStdUncertaintyEntered[2]);
    // Backspace edits as much as a digit does. The two marks exclude each other, so typing an
    // uncertainty takes away the mark for the limits.
    e = gridKey(groups_, kKeyBackspace, 3, 3);
    EXPECT_FALSE(session.RowErrorLimitsEntered[2]);
    EXPECT_TRUE(session.RowStdUncertaintyEntered[2]);
    session.UserEdited = false;
    // A letter can't be part of a number, so it doesn't count as an edit.
    gridKey(groups_, 'A', 3, 3);
    EXPECT_FALSE(session.UserEdited);
    EXPECT_TRUE(gridKey(groups_, kKeyEnter, 7, 4).pressButton);
    // From the last column the cursor goes on to column 2 of the next row; row 12 has no source
    // row after it, so there the move stays 0.
    e = gridKey(groups_, kKeyRight, 7, 11);
    EXPECT_EQ(e.moveCol, 2);
    EXPECT_EQ(e.moveRow, 12);
    e = gridKey(groups_, kKeyRight, 7, 12);
    EXPECT_EQ(e.moveCol, 0);
}

// The comparison is made at a limited precision and leaves the total out, so rounding noise and a
// recomputed total don't count as changes.
TEST_F(MainScreenCommandsTest, ChangeDetectionComparesWithTheSnapshot) {
    struct Case {
        const char* what;
        void (*change)(Analysis&);
        bool changed;
    };
    // For the uncertainty the threshold lies between 4e-13 and 1e-11. Confidences are compared as
    // shown: 95.001 and 95 both read 95.00 in two decimals, while 95.0 in another format reads
    // differently although the number is the same.
    const Case cases[] = {
        {"u by 1e-11", [](Analysis& a) { a.mainTable.rows[3].ErrorSourceStdUncertainty += 1e-11; },
         true},
        {"u by 4e-13", [](Analysis& a) { a.mainTable.rows[3].ErrorSourceStdUncertainty += 4e-13; },
         false},
        {"limits by 1e-11", [](Analysis& a) { a.mainTable.rows[7].ErrorSourceLimits += 1e-11; },
         true},
        {"95 to 95.001 in two decimals",
         [](Analysis& a) { a.mainTable.rows[2].ErrorSourceConfidence = 95.001; }, false},
        {"the confidence format only",
         [](Analysis& a) {
             a.mainTable.rows[2].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.0");
         },
         true},
        {"the total alone",
         [](Analysis& a) { a.mainTable.rows[12].ErrorSourceStdUncertainty += 1; }, false},
        {"test process by 1e-6", [](Analysis& a) { a.mainTable.TestProcessUncertainty += 1e-6; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The values are set again for each case, because the changes of earlier cases stay in the
        // analysis.
        analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.1;
        analysis.mainTable.rows[2].ErrorSourceConfidence = 95;
        analysis.mainTable.rows[2].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.00");
        // Has to be taken after the values are set and before the change, or there would be
        // nothing to compare or too much.
        const ErrorSourceSnapshot snap = TakeErrorSourceSnapshot(analysis);
        session.AnalysisChanged = false;
        c.change(analysis);
        DetectAnalysisChanges(analysis, session, snap);
        EXPECT_EQ(session.AnalysisChanged, c.changed);
    }
    // The comparison never clears the flag.
    session.AnalysisChanged = true;
    // The snapshot is fresh, so nothing differs, and the flag set before must still stand.
    DetectAnalysisChanges(analysis, session, TakeErrorSourceSnapshot(analysis));
    EXPECT_TRUE(session.AnalysisChanged);
}

}  // namespace

namespace {

TEST_F(MainScreenCommandsTest, ASecondOpenOfTheDataEntryWorksheetChangesNoContext) {
    auto* open = new QWidget();
    // Puts a plain widget in front under the data entry screen's name, so dispatching finds that
    // worksheet already open.
    showInFront(open, {Screen::DataEntryTemplate, true, {}});
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("General");
    // This is the context of row 4, the measuring parameter, while the press below is on row 3.
    // Overwriting it would make the open worksheet report its result to the subject's row.
    session.DataEntryParameter = 1;
    session.CurrentErrorSource = 3;
    session.FormControlCommand = FormCommand::MeasuringRandom;
    dispatchWorksheet(groups_, view, 3);
    EXPECT_EQ(view.opened, QList<int>{3}) << "the open one is brought forward";
    EXPECT_EQ(session.DataEntryParameter, 1);
    EXPECT_EQ(session.CurrentErrorSource, 3);
    EXPECT_EQ(session.FormControlCommand, FormCommand::MeasuringRandom);
    // The widget has no parent and is deleted here, so it can't count as an open worksheet in a
    // later test.
    delete open;
}

}  // namespace
