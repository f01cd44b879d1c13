/*
 * Drives the measurement data entry worksheet from opening to closing and checks what its entries
 * and its OK, Cancel and close box leave in the analysis, the session and the main table's row.
 * The fixture keeps a main screen on the test's groups, and its open() installs a receiver that
 * records each result before passing it on, so tests can check the delivery as well as the stored
 * row. A sample comes from rows stored before opening or from a summary typed into the boxes.
 * Answers to prompts wait in a queue that must be filled before the action that asks. Entries are
 * in volts unless deviation units are set, while the main table's row holds them times a factor of
 * 1000.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <memory>

#include "app/ToolbarForm.h"
#include "core/Smpc.h"
#include "core/TemplateBiasData.h"
#include "document/MainTableComputations.h"
#include "model/RandomSample.h"
#include "screens/main/MainScreen.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/WindowBindings.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "worksheets/dataentry/DataEntryFixture.h"
#include "worksheets/dataentry/StatisticsPanel.h"

namespace {

// Two-sided 95 percent, so 0.025 lies in the upper tail; complement() takes that tail directly.
// Nine degrees of freedom give about 2.262.
double t95(double dof) {
    return boost::math::quantile(boost::math::complement(boost::math::students_t(dof), 0.025));
}

// Ten values 10.001 .. 10.010 V: deviations 1 .. 10 mV, SD sqrt(55 / 6) mV.
const double kTenValuesSd = std::sqrt(55.0 / 6.0) * 0.001;

// The receiver is the main screen, on the test's groups.
class DataEntryClosingTest : public DataEntryTemplateTest {
protected:
    // The base goes first, as the main screen is built on the groups it prepares. The changed flag
    // is cleared last, so that nothing done during the setup can be taken for an edit by the test.
    void SetUp() override {
        DataEntryTemplateTest::SetUp();
        registerMainScreenVelmoran({});
        analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;
        main_ = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        session.CurrentScreen = Screen::MainScreen;
        session.AnalysisChanged = false;
    }
    // The main screen outlives the base's teardown, so the receiver's pointer to it stays valid
    // until that is finished.
    void TearDown() override {
        DataEntryTemplateTest::TearDown();
        main_.reset();
    }
    // Opened as the main screen opens it: OK reports to the main screen.
    DataEntryTemplate* open() {
        // Qualified because this open() hides the base's; without the qualifier it would call
        // itself.
        DataEntryTemplateTest::open();
        w_->setResultReceiver([this](const RandomSourceResult& r) {
            // Recorded before it is passed on, so delivered_ counts the reports even when there is
            // no main screen to take them. The list grows over several openings, and a test that
            // needs a fresh count clears it.
            delivered_.push_back(r);
            if (main_)
                main_->table().CmdFormControl_Click(r);
        });
        return w_;
    }
    void ok() { child<QAction>("mnu_Exit_0")->trigger(); }
    void cancel() { child<QAction>("mnu_Exit_1")->trigger(); }
    // Not a pure query: it runs the pending deferred deletions, after which w_ is null if the
    // worksheet was deleted. Without that step a closed worksheet would still look open until the
    // event loop got round to it.
    bool closed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w_.isNull();
    }
    // The box shows a sign and may show units around the number, so its text can't be converted
    // directly.
    double limitsNumber() const { return limitsBoxNumber(text("ConfidenceLimitsBox")); }
    // An empty title when nothing was asked lets a missing prompt fail the comparison instead of
    // reading the back of an empty list.
    QString lastTitle() { return ui_->prompts.empty() ? QString() : ui_->prompts.back().title; }
    WindowBindingsOf bindings_{session, settings};
    std::unique_ptr<Velmoran> main_;
    std::vector<RandomSourceResult> delivered_;
};

// Stores ten values for source 2, presses OK and follows them into the sample record and the row,
// then does the same again to show that an equal result is no change.
TEST_F(DataEntryClosingTest, OkTurnsTheSampleIntoItsRow) {
    values(2, 10, 10.001, 0.001);
    open();
    ok();
    ASSERT_TRUE(closed());
    // The factor of 1000 turns volts into the row's units: 0.0030277 V becomes 3.0277, and the
    // limits are 2.262 times that, about 6.85.
    const double u = 1000.0 * kTenValuesSd;
    EXPECT_NEAR(analysis.samples.DataEntryStdUncertainty[2], u, 1e-9);
    EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, u, 1e-9);
    EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceLimits, t95(9) * u, 1e-8);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceDegFreedom, 10.0)
        << "nine degrees of freedom, stored plus one";
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceConfidence, 95.0);
    EXPECT_TRUE(analysis.mainTable.rows[2].ErrorSourceDefined);
    EXPECT_EQ(session.ProcessStepDone[0], -1);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(analysis.samples.DataEntryComputedCount[2], 10);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 10.0);

    // The same sample again: nothing changed, the analysis stays unchanged.
    session.AnalysisChanged = false;
    // Works from what the first OK stored. Only the flag was reset, so it would rise again if
    // storing the same values counted as a change.
    open();
    ok();
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, u, 1e-9);
}

TEST_F(DataEntryClosingTest, OkReportsTheRowOnceAndCancelReportsNothing) {
    values(2, 10, 10.001, 0.001);
    open();
    ok();
    ASSERT_TRUE(closed());
    ASSERT_EQ(delivered_.size(), 1u);
    // Refers into delivered_, so r must not be read after the clear() below.
    const RandomSourceResult& r = delivered_[0];
    EXPECT_EQ(r.errorSource, 2);
    EXPECT_NEAR(r.stdUncertainty, 1000.0 * kTenValuesSd, 1e-9);
    EXPECT_NEAR(r.tStatistic, t95(9), 1e-9);
    // As in the row, this is the nine degrees of freedom plus one, whereas the t statistic above
    // is taken at nine.
    EXPECT_EQ(r.storedDegreesOfFreedom, 10.0);
    EXPECT_EQ(r.confidence, 95.0);

    // Cancel after a change: nothing reported, the analysis as it was.
    delivered_.clear();
    // A full copy taken before opening, so the comparison also catches anything that opening the
    // worksheet alone would alter.
    const Analysis before = analysis;
    open();
    enter("ConfidenceLevelBox", "99");
    ui_->answers.push_back(MsgAnswer::No);
    cancel();
    ASSERT_TRUE(closed());
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    EXPECT_FALSE(session.ErrorFlag);
}

// Here the main table opens the worksheet itself and supplies its own receiver, so the fixture's
// open() and delivered_ play no part. Worksheet row 3 is rows[2], counted from 0.
TEST_F(DataEntryClosingTest, TheMainScreenTakesTheRowOfTheWorksheetItOpened) {
    values(2, 10, 10.001, 0.001);
    main_->table().showWorksheet(3);
    // The fixture's helpers work through w_, which open() would otherwise have set.
    w_ = qobject_cast<DataEntryTemplate*>(frontWorksheet(Screen::DataEntryTemplate));
    ASSERT_NE(w_, nullptr);
    ok();
    ASSERT_TRUE(closed());
    const double u = 1000.0 * kTenValuesSd;
    EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, u, 1e-9);
    EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceLimits, t95(9) * u, 1e-8);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceDegFreedom, 10.0);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceConfidence, 95.0);
    EXPECT_TRUE(analysis.mainTable.rows[2].ErrorSourceDefined);
}

// A typed size of 12 and spread of 0.004 V must store 4.0, or with the mean box checked 4.0 /
// sqrt(12) = 1.1547. The degrees of freedom are 11, stored as 12, and the limits are 2.201 times
// the uncertainty.
TEST_F(DataEntryClosingTest, OkStoresTheUncertaintyTheTypedSummaryShows) {
    struct Case {
        bool mean;
        double u;
    };
    for (const Case c : {Case{false, 4.0}, Case{true, 4.0 / std::sqrt(12.0)}}) {
        SCOPED_TRACE(c.mean);
        // Clears what the first pass stored, so the second also starts without a typed summary and
        // with the mean box off.
        analysis.samples.DataEntrySampleSizeTyped[2] = false;
        analysis.samples.DataEntryUseMeanUncertainty[2] = 0;
        open();
        // Six decimals keep the rounding of the shown limits within 0.0000005 V, or 0.0005 after
        // the factor of 1000, which fits the 0.001 allowed below.
        enter("txt_DispPrecision", "6");
        enter("SampleSizeBox", "12");
        enter("StandardDeviationBox", "0.004");
        if (c.mean)
            child<QCheckBox>("SamplingDistrChkBox")->click();
        const double shownLimits = limitsNumber();
        ok();
        ASSERT_TRUE(closed());
        // The count of computed values stays 0 for a typed summary, so the typed flag is what
        // tells it from having no sample.
        EXPECT_EQ(analysis.samples.DataEntryComputedCount[2], 0) << "no rows";
        EXPECT_TRUE(analysis.samples.DataEntrySampleSizeTyped[2]);
        EXPECT_NEAR(analysis.samples.DataEntryStdUncertainty[2], c.u, 1e-12);
        EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceDegFreedom, 12.0);
        EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceLimits, t95(11) * c.u, 1e-9);
        EXPECT_NEAR(1000.0 * shownLimits, analysis.mainTable.rows[2].ErrorSourceLimits, 1e-3)
            << "the panel showed what is stored";
        // Reopened, the typed spread comes back, and OK stores the same again.
        open();
        // The spread of the values comes back in both cases, not the uncertainty of the mean.
        // Otherwise the second OK would divide by sqrt(12) twice.
        EXPECT_NEAR(w_->statistics().stdDeviation, 0.004, 1e-15);
        ok();
        EXPECT_NEAR(analysis.samples.DataEntryStdUncertainty[2], c.u, 1e-12);
    }
}

// A missing mean must stay missing and not turn into 0, which against the nominal of 10 V would
// read as a deviation of -10 V. The check runs from the panel through the stored sample to SMPC,
// then repeats with a mean typed in.
TEST_F(DataEntryClosingTest, ASummaryTypedWithoutAMeanHasNoMeanDeviationAndNoSmpc) {
    open();
    enter("SampleSizeBox", "12");
    enter("StandardDeviationBox", "0.004");
    EXPECT_EQ(w_->statistics().meanDeviation, 0.0);
    EXPECT_TRUE(text("MeanBox").isEmpty());
    EXPECT_TRUE(text("MeanDeviationBox").isEmpty()) << "not minus the nominal 10 V";
    ok();
    ASSERT_TRUE(closed());
    EXPECT_FALSE(storedSampleHasMean(analysis, 2));

    // SMPC refuses a sample without a mean rather than estimate from 0 V.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU");
    session.SmpcShowMessages = true;
    // Emptied so that the last prompt read below can only come from the SMPC run.
    ui_->prompts.clear();
    EXPECT_TRUE(runSmpc(analysis, session));
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts.back().text.contains(QStringLiteral("no mean")));
    // Cleared so that the refusal does not carry over into the worksheet opened next.
    session.ErrorFlag = false;

    // The mean typed afterwards counts, and is kept.
    open();
    EXPECT_TRUE(text("MeanBox").isEmpty());
    enter("MeanBox", "10.002");
    // 10.002 less the nominal 10 V.
    EXPECT_NEAR(w_->statistics().meanDeviation, 0.002, 1e-12);
    EXPECT_FALSE(text("MeanDeviationBox").isEmpty());
    ok();
    EXPECT_TRUE(storedSampleHasMean(analysis, 2));
    EXPECT_NEAR(analysis.samples.DataEntrySampleMean[2], 10.002, 1e-12);
    open();
    EXPECT_NEAR(w_->statistics().meanDeviation, 0.002, 1e-12);
}

// The typed population values win over the four in the grid. Those have a spread of 1.29 mV, but
// the row gets 0.002 V times 1000 = 2.0, and a size of 31 gives 30 degrees of freedom, stored as
// 31.
TEST_F(DataEntryClosingTest, OkOnAMixedSampleStoresTheDistributionEstimate) {
    analysis.samples.DataEntryMode[2] = 3;
    values(2, 4, 10.001, 0.001);
    open();
    enter("txt_PopulationSigma", "0.002");
    enter("txt_PopulationSize", "31");
    ok();
    EXPECT_NEAR(analysis.samples.DataEntryStdUncertainty[2], 1000.0 * 0.002, 1e-12);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceDegFreedom, 31.0);
    EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceLimits, t95(30) * 2.0, 1e-9);
}

TEST_F(DataEntryClosingTest, OkWithoutASampleClearsTheReportSection) {
    session.ReportSectionSelected[5] = session.ReportSectionSelected[6] = true;
    // The worksheet opens on parameter 1, while the values stored next belong to source 2. It
    // therefore has no sample: section 6 is cleared, section 5 is kept and rows[3] stays
    // undefined.
    session.DataEntryParameter = 1;
    values(2, 3, 10.001, 0.001);
    analysis.samples.DataEntrySampleCount[2] = 3;
    open();
    ok();
    EXPECT_FALSE(session.ReportSectionSelected[6]);
    EXPECT_TRUE(session.ReportSectionSelected[5]);
    EXPECT_FALSE(analysis.mainTable.rows[3].ErrorSourceDefined);
}

// The subject has no nominal of its own when the worksheet reopens, so the 5 V of the other
// parameter is used, and OK must store it. The first round stores the sample, which leaves the
// nominal as the one difference in the second.
TEST_F(DataEntryClosingTest, OkKeepsTheBorrowedNominalAndMarksTheAnalysisChanged) {
    analysis.records.MTEParameter.NominalValue = 5.0;
    analysis.records.MTEParameter.NominalUnits = "V";
    open();
    ok();
    // The sample is stored; now only the subject's store changes.
    analysis.records.SUParameter.NominalValue = analysis.records.SUParameter.UpperToleranceOffset =
        0.0;
    // Cleared after the nominal is zeroed, so that the flag checked at the end can only come from
    // the second round.
    session.AnalysisChanged = false;
    open();
    ok();
    EXPECT_EQ(analysis.records.SUParameter.NominalValue, 5.0);
    EXPECT_TRUE(session.AnalysisChanged);
}

// Runs the closing question through Cancel, No and Yes, then closes without a change. The sample
// has an excluded row, marked with an asterisk, which has to survive the restore.
TEST_F(DataEntryClosingTest, CancelAsksAboutChangesAndPutsEveryStoredRowBack) {
    storeRows(2, {{"10.100", "0.100"}, {"10.200 *", "0.200"}, {"10.300", "0.300"}});
    // A marker that the sample could not have produced, since a store would replace it. It must
    // still be there after No.
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 0.7;
    const TextTable2 before = analysis.samples.DataEntryMeasuredValues;
    open();
    w_->show();
    type(4, 1, "10.4");

    // Cancel keeps the window with the entries; so does the close box.
    ui_->answers = {MsgAnswer::Cancel, MsgAnswer::Cancel};
    // Takes the first of the two queued answers; the close() below takes the second.
    cancel();
    EXPECT_EQ(lastTitle(), "Changes Made");
    EXPECT_EQ(ui_->prompts.back().text, "Do you want to retain changes?");
    w_->close();
    // Asked after pending deletions have run, so the worksheet has really stayed and is not just
    // waiting to be deleted.
    EXPECT_FALSE(closed());
    EXPECT_EQ(grid_->cellText(4, 1), "10.400");

    // No puts the record back, excluded row included; the row is unchanged.
    ui_->answers = {MsgAnswer::No};
    w_->close();
    ASSERT_TRUE(closed());
    // Compares the table's text as a whole, so the asterisk and the number formats have to return
    // as well as the values.
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues, before);
    // Three rows, the excluded one among them; the fourth, typed and then given up, is gone.
    EXPECT_EQ(analysis.samples.DataEntryComputedCount[2], 3);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.7);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);

    // Yes stores as OK does.
    open();
    type(4, 1, "10.4");
    ui_->answers = {MsgAnswer::Yes};
    cancel();
    ASSERT_TRUE(closed());
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(2, 4), "10.400");
    EXPECT_TRUE(session.AnalysisChanged);

    // Without a change Cancel asks nothing.
    ui_->prompts.clear();
    open();
    cancel();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(ui_->prompts.empty());
}

// Puts a ToolbarForm in place of the fixture's main screen and opens the worksheet without open(),
// to check what it borrows from the main window, the caption and the tab strip, and that closing
// returns both.
TEST_F(DataEntryClosingTest, ClosingGivesTheTabStripAndTheScreenBack) {
    main_.reset();
    // Both the folder and its Temp subfolder are ready before the form loads, and they lie in
    // scratch space, apart from a user's own files.
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    auto* form = new ToolbarForm(groups_, servicesOver(groups_));
    form->Form_Load();
    form->show();
    // Set by hand, so there is a known caption to compare with after the worksheet has replaced
    // it.
    form->setWindowTitle(QStringLiteral("(Untitled) - Main Screen"));
    showDataEntryTemplate(groups_, servicesOver(groups_),
                          [this](const RandomSourceResult& r) { delivered_.push_back(r); });
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Measurement Data Entry Worksheet"));
    w_ = qobject_cast<DataEntryTemplate*>(frontWorksheet(Screen::DataEntryTemplate));
    ASSERT_NE(w_, nullptr);
    // Lets the window's pending changes take effect before visibility is read; the same is done
    // after the close.
    QCoreApplication::processEvents();
    auto* tabs = form->findChild<QTabBar*>("IndexTab");
    EXPECT_FALSE(tabs->isVisible());
    // The main window's close runs Cancel and the program stays.
    EXPECT_TRUE(routeMainWindowClose(Screen::DataEntryTemplate));
    EXPECT_TRUE(session.SkipNextActivate);
    EXPECT_TRUE(closed());
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("(Untitled) - Main Screen"))
        << "the borrowed caption goes back";
    // The close went the way of Cancel, so no result was delivered.
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    // The form has no parent to delete it, and it must go while the groups it works on still
    // exist.
    delete form;
}

// Confidence level, Student's t, limits and spread depend on one another. Each entry must move the
// right partner, and a refused entry must leave both the shown text and the value behind it alone.
TEST_F(DataEntryClosingTest, ConfidenceEntriesAreCheckedAndCoupled) {
    analysis.samples.DataEntryDeviationUnits[2] = "mV";
    open();
    enter("SampleSizeBox", "10");
    enter("StandardDeviationBox", "2");
    // Typed in mV and held in volts: 2 becomes 0.002.
    EXPECT_NEAR(w_->statistics().stdDeviation, 0.002, 1e-15);
    EXPECT_EQ(text("ConfidenceLimitsBox").left(2), QString::fromUtf8("\u00B1 "));
    EXPECT_TRUE(text("ConfidenceLimitsBox").endsWith(" mV"));

    struct Refused {
        const char* typed;
        const char* message;
    };
    // Covers both ends of the range and a number beyond what a double can hold, which is about
    // 1.8e308, so 1e309 is refused as no number at all.
    for (const Refused r : {Refused{"-5", "Confidence level cannot be negative."},
                            Refused{"120", "Confidence level cannot be greater than 100."},
                            Refused{"1e309", "1e309\nis not a number.\nPlease Try Again."}}) {
        const QString before = text("ConfidenceLevelBox");
        enter("ConfidenceLevelBox", r.typed);
        EXPECT_EQ(lastTitle(), "Illegal Entry");
        EXPECT_EQ(ui_->prompts.back().text, r.message);
        EXPECT_EQ(text("ConfidenceLevelBox"), before);
        // The level is held as a fraction, 0.95, while the box takes percent.
        EXPECT_DOUBLE_EQ(w_->form().confidenceLevel, 0.95);
    }

    // Typed t drives p; typed limits (the sign and units kept) drive the spread.
    enter("StudentsTBox", "2");
    // The share of a t distribution between -2 and 2 at nine degrees of freedom, from the sample
    // size of 10.
    EXPECT_NEAR(w_->form().confidenceLevel, 0.92344, 5e-5);
    enter("ConfidenceLevelBox", "95");
    // The limits as shown, typed again, enter nothing.
    const QString shownLimits = text("ConfidenceLimitsBox");
    // The shown text is rounded, so working the spread out from it would shift 0.002 slightly.
    // Unchanged text therefore has to count as no entry.
    enter(child<QLineEdit>("ConfidenceLimitsBox"), shownLimits);
    EXPECT_NEAR(w_->statistics().stdDeviation, 0.002, 1e-15);
    EXPECT_FALSE(w_->form().confidenceLimitsEntered);
    enter(child<QLineEdit>("ConfidenceLimitsBox"), QString::fromUtf8("\u00B1 4.6 mV"));
    const QString limits = text("ConfidenceLimitsBox");
    // Limits of 4.6 mV divided by t at nine degrees of freedom, 2.262, give a spread of about 2.03
    // mV.
    EXPECT_NEAR(w_->statistics().stdDeviation, 0.0046 / t95(9), 1e-12);
    EXPECT_TRUE(w_->form().confidenceLimitsEntered);
    // Zero limits would mean a spread of zero. The refusal leaves the spread worked out from 4.6
    // mV and the text saved above.
    enter("ConfidenceLimitsBox", "0");
    EXPECT_EQ(ui_->prompts.back().text, "Confidence limits must be greater than zero.");
    EXPECT_NEAR(w_->statistics().stdDeviation, 0.0046 / t95(9), 1e-12) << "nothing changed";
    EXPECT_EQ(text("ConfidenceLimitsBox"), limits);

    // The uncertainty of the mean needs more than one value.
    delete w_;
    // A single value has no degrees of freedom left for a spread, so the click is refused and the
    // box has to be unchecked again.
    values(2, 1, 10.001, 0.0);
    open();
    auto* mean = child<QCheckBox>("SamplingDistrChkBox");
    mean->click();
    EXPECT_EQ(lastTitle(), "Sampling Distribution not Applicable.");
    EXPECT_EQ(ui_->prompts.back().text, "The sample size must be greater than 1.");
    EXPECT_FALSE(mean->isChecked());
}

// Typing a sample size over grid values asks first. No keeps the values and turns on the override;
// Yes empties the grid and makes the summary a typed one.
TEST_F(DataEntryClosingTest, TypedSummaryOverTheGridAsksFirst) {
    values(2, 5, 10.001, 0.001);
    open();
    ui_->answers = {MsgAnswer::No};
    enter("SampleSizeBox", "7");
    EXPECT_EQ(lastTitle(), "Manual Data Override");
    EXPECT_EQ(ui_->prompts.back().text,
              "WARNING - This action may delete your sample!\r\n\r\nClicking the YES button will "
              "delete the subject parameter sample data and activate the Degrees of Freedom "
              "Calculator.  The Calculator allows you to develop a Type B estimate of the random "
              "uncertainty without a data sample.\r\n\r\nClicking the NO button will check the "
              "'Override Sample Size and Uncertainty' box at the bottom right of the screen.  "
              "This will allow you to enter a Sample Size and a Standard Uncertainty without "
              "deleting your sample.\r\n\r\nClicking the CANCEL button will cancel the operation "
              "and return you to the subject  Data Entry Worksheet with no change in your data.");
    EXPECT_TRUE(child<QCheckBox>("chk_Override")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("SamplingDistrChkBox")->isEnabled());
    EXPECT_EQ(grid_->cellText(5, 1), "10.005");
    // Remembers the number of prompts, so the same entry made again can be shown to ask nothing.
    const size_t asked = ui_->prompts.size();
    enter("SampleSizeBox", "7");
    EXPECT_EQ(ui_->prompts.size(), asked) << "no second question under the override";
    EXPECT_EQ(w_->statistics().valueCount, 7);

    // Yes gives the sample up.
    delete w_;
    // The worksheet was deleted without OK, so the five stored values are back and the question is
    // asked afresh.
    open();
    ui_->answers = {MsgAnswer::Yes};
    enter("SampleSizeBox", "7");
    EXPECT_EQ(LastFilledRow(grid_, 1), 0);
    EXPECT_EQ(w_->statistics().valueCount, 7);
    EXPECT_TRUE(w_->form().sampleSizeTyped);
}

TEST_F(DataEntryClosingTest, SampleSizeAndPrecisionLimits) {
    open();
    // This is 2 to the power 31, one more than a signed 32-bit integer can hold. The entry falls
    // back to 0 and is not cut off or wrapped to a negative size.
    enter("SampleSizeBox", "2147483648");
    EXPECT_EQ(lastTitle(), "Overflow");
    EXPECT_EQ(ui_->prompts.back().text,
              "The sample size entered is effectively infinite.  This "
              "is equivalent to entering a zero value.");
    EXPECT_EQ(text("SampleSizeBox"), "0");
    EXPECT_EQ(w_->statistics().valueCount, 0);

    enter("SampleSizeBox", "10");
    child<QCheckBox>("SamplingDistrChkBox")->click();
    ASSERT_TRUE(child<QCheckBox>("SamplingDistrChkBox")->isChecked());
    // The uncertainty of the mean divides by the root of the sample size, so the size can't be
    // removed while that box is checked. The 10 stays in the box and in the statistics.
    enter("SampleSizeBox", "0");
    EXPECT_EQ(lastTitle(), "Disable Sampling Distribution");
    EXPECT_EQ(ui_->prompts.back().text,
              "To delete the sample size, you must first uncheck the Sampling Distribution box.");
    EXPECT_EQ(text("SampleSizeBox"), "10");
    EXPECT_EQ(w_->statistics().valueCount, 10);

    // The spin buttons stop at 0 and 14; 30 decimals or more are refused.
    auto* up = child<QToolButton>("Spin1_1");
    auto* down = child<QToolButton>("Spin1_0");
    // Twenty clicks are more than the whole range from 0 to 14, so the stop is reached from
    // wherever the precision stands.
    for (int i = 0; i < 20; ++i)
        up->click();
    EXPECT_EQ(text("txt_DispPrecision"), "14");
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), 14);
    for (int i = 0; i < 20; ++i)
        down->click();
    EXPECT_EQ(text("txt_DispPrecision"), "0");
    enter("txt_DispPrecision", "20");
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), 20)
        << "typed precisions above the spin's stay allowed";
    // Each key counts: "3" is taken, "30" refused and the 3 stays.
    const size_t asked = ui_->prompts.size();
    enter("txt_DispPrecision", "30");
    // Exactly one more prompt: the first key, "3", passed without a question.
    ASSERT_EQ(ui_->prompts.size(), asked + 1);
    EXPECT_EQ(ui_->prompts.back().text,
              "Uncertainty units are too small relative to the nominal units.");
    EXPECT_EQ(text("txt_DispPrecision"), "3");
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), 3);
    EXPECT_FALSE(session.ErrorFlag);
}

// Corrections are typed in deviation units but held and stored in volts. Both configurations in
// the loop must behave alike; the indirect one at the end allows no correction for the subject.
TEST_F(DataEntryClosingTest, CorrectionsKeepTheirUnitsAndPrecision) {
    analysis.samples.DataEntryDeviationUnits[2] = "mV";
    for (const char* configuration : {"General", "SU"}) {
        SCOPED_TRACE(configuration);
        analysis.mainTable.MeasurementConfiguration = configuration;
        // Removes the correction stored by the pass before, so that each pass enters its own.
        analysis.samples.DataEntryCorrectionFactor[2] = 0.0;
        open();
        child<QRadioButton>("CorrectionFactorOpt_1")->click();
        enter("CorrectionFactorBox", "1.5");
        EXPECT_DOUBLE_EQ(panel<SampleCorrectionsPanel>()->correctionFactor(), 0.0015);
        // 1.5 mV has one decimal, and the step to volts adds three, so four are needed to show
        // 0.0015 in full.
        EXPECT_EQ(panel<SampleCorrectionsPanel>()->correctionFactorFormat(), "#,##0.0000");
        ok();
        EXPECT_DOUBLE_EQ(analysis.samples.DataEntryCorrectionFactor[2], 0.0015);
        EXPECT_EQ(analysis.samples.DataEntryCorrectionFactorFormat[2], "#,##0.0000");
        EXPECT_TRUE(session.AnalysisChanged);
        open();
        EXPECT_EQ(text("CorrectionFactorBox"), "1.5");
        w_->CancelAndClose();
    }

    // The environment worksheet's total, in full, with its decimals.
    analysis.environment.EnvCorrectionAvailable[2] = true;
    // More decimals than the six to be shown, so the checks can tell the rounded text, 0.012346,
    // from the full value that is kept.
    analysis.environment.EnvCorrectionTotal[2] = 0.01234567;
    analysis.environment.EnvCorrectionTotalDigits[2] = 6;
    open();
    child<QRadioButton>("CorrectionFactorOpt_0")->click();
    auto* fromWorksheet = child<QCheckBox>("chk_ComputedValue");
    // Asserted because click() does nothing on a disabled box, and the checks that follow would
    // then mean little.
    ASSERT_TRUE(fromWorksheet->isEnabled());
    fromWorksheet->click();
    EXPECT_EQ(text("txt_EnvCorrection"), "0.012346");
    EXPECT_DOUBLE_EQ(panel<SampleCorrectionsPanel>()->envCorrection(), 0.01234567);
    fromWorksheet->click();
    EXPECT_DOUBLE_EQ(panel<SampleCorrectionsPanel>()->envCorrection(), 0.0)
        << "unchecking gives back the correction the worksheet's replaced";
    delete w_;
    analysis.environment.EnvCorrectionAvailable[2] = false;
    open();
    EXPECT_FALSE(child<QCheckBox>("chk_ComputedValue")->isEnabled());

    // The subject of an indirect measurement has no correction of its own.
    delete w_;
    analysis.mainTable.MeasurementConfiguration = "Indirect";
    // A correction left in the store, which must be disregarded here and not shown or applied.
    analysis.samples.DataEntryCorrectionFactor[2] = 0.5;
    open();
    EXPECT_EQ(panel<SampleCorrectionsPanel>()->correctionFactor(), 0.0);
    EXPECT_FALSE(child<QCheckBox>("chk_IncludeOffset")->isEnabled());
}

// The calculator is replaced by a function that fills the session and returns whether it was
// accepted. First a cancelled run must change nothing, then an accepted one must become the
// sample's confidence, size and limits.
TEST_F(DataEntryClosingTest, TheEstimatorTakesTheCalculatorsTypeBEstimate) {
    open();
    // A cancelled calculator (as its notice is until it is built) changes nothing.
    {
        SeamSpy calculator(setSampleSizeCalculator);
        calculator.whenOpened = [] { return false; };
        child<QAction>("mnu_SampleSize")->trigger();
        EXPECT_EQ(calculator.opened, 1);
    }
    EXPECT_EQ(w_->statistics().valueCount, 0);
    EXPECT_FALSE(session.ErrorFlag);

    // Keeps the earlier calculator, which is put back right after the single trigger. This
    // function captures the test and must not be called once the test is gone.
    const auto previous = setSampleSizeCalculator([this] {
        session.DofCalcConfidence = 90.0;
        session.DofCalcConfidenceFormat = "#,##0.0";
        session.DofCalcLimitText = "0.25";
        session.DofCalcEquivalentSampleSize = 8.0;
        session.DofCalcMethod = 2;
        return true;
    });
    child<QAction>("mnu_SampleSize")->trigger();
    setSampleSizeCalculator(previous);
    // An equivalent size of 8 leaves seven degrees of freedom, and 90 percent two-sided leaves
    // 0.05 in the upper tail, so t is about 1.895. Limits of 0.25 V then give a spread of 0.132 V,
    // which is 132 in the row.
    const double t =
        boost::math::quantile(boost::math::complement(boost::math::students_t(7.0), 0.05));
    EXPECT_DOUBLE_EQ(w_->form().confidenceLevel, 0.9);
    EXPECT_EQ(w_->statistics().valueCount, 8);
    EXPECT_TRUE(w_->form().confidenceLimitsEntered);
    EXPECT_NEAR(w_->statistics().stdDeviation, 0.25 / t, 1e-9);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceTypeBFlag, -1);
    EXPECT_EQ(analysis.samples.DataEntryDofCalcSettings[0].Method, 2);
    ok();
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceDegFreedom, 8.0);
    EXPECT_NEAR(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 1000.0 * 0.25 / t, 1e-6);
}

// Takes two pictures, one of a typed summary and one of a sample under the override with
// corrections, and checks that the grid needs no horizontal scroll bar at this size.
TEST_F(DataEntryClosingTest, TheWorksheetWithSummaryOverrideAndCorrectionsAt1280By800) {
    // The scales are 1.25 across and about 1.04 down, and they are set before the worksheet is
    // opened.
    session.ScreenScaleX = 1280.0 / 1024.0;
    session.ScreenScaleY = 800.0 / 768.0;
    analysis.samples.DataEntryDeviationUnits[2] = "mV";
    analysis.environment.EnvCorrectionAvailable[2] = true;
    analysis.environment.EnvCorrectionTotal[2] = 0.00042;
    analysis.environment.EnvCorrectionTotalDigits[2] = 5;
    const auto shoot = [this](const char* file) {
        w_->resize(1280, 800);
        w_->show();
        // Resizing and showing take effect through events, so these run before the scroll bar is
        // checked and the picture taken.
        QCoreApplication::processEvents();
        EXPECT_FALSE(grid_->horizontalScrollBar()->isVisible());
        saveScreenshot(w_->grab().toImage(), QString::fromLatin1(file));
    };
    open();
    enter("SampleSizeBox", "25");
    enter("StandardDeviationBox", "1.2");
    shoot("dataentry_typed_summary.png");

    delete w_;
    // The summary typed above was never stored, as the worksheet was deleted without OK. This one
    // starts from eight grid values.
    values(2, 8, 10.001, 0.0015);
    open();
    ui_->answers = {MsgAnswer::No};
    enter("SampleSizeBox", "30");
    // Entered a second time because the first entry was spent on the question, answered with No.
    // Under the override this one asks nothing.
    enter("SampleSizeBox", "30");
    enter("StandardDeviationBox", "2.5");
    child<QRadioButton>("CorrectionFactorOpt_1")->click();
    enter("CorrectionFactorBox", "1.5");
    child<QCheckBox>("chk_ComputedValue")->click();
    child<QCheckBox>("chk_IncludeOffset")->click();
    shoot("dataentry_override_corrections.png");
}

}  // namespace
