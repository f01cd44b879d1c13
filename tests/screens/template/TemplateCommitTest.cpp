// Leaving a template: its entries, the commit into the store and the switch.
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>

#include "ParameterTemplateFixture.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "model/TemplateLimits.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/template/TemplateCommit.h"

namespace {

// Runs on the session and analysis groups of the base fixture and adds two guards. A command no
// commit issues shows whether a recompute was asked for, and marked values in rows 9 and 10 show
// whether a commit wrote beyond its own rows.
class TemplateCommitTest : public ParameterTemplateTest {
protected:
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        // No main screen here: coming back to it recomputes the parameter's
        // rows in the analysis, which leaves the last row's code.
        session.FormControlCommand = kNoRecompute;
        // The environment and stress rows hold values the commit must not touch.
        analysis.mainTable.rows[9].ErrorSourceDegFreedom = 11;
        // The numbers differ between the two rows, as do the flags below, so a value written to
        // the wrong row or swapped between them fails the check.
        analysis.mainTable.rows[10].ErrorSourceDegFreedom = 21;
        analysis.mainTable.rows[9].ErrorSourceTypeBFlag = -1;
        analysis.mainTable.rows[10].ErrorSourceTypeBFlag = 0;
    }
    void TearDown() override { ParameterTemplateTest::TearDown(); }
    // setText does not emit textEdited, so the edit flag is set by hand. It is set after the text,
    // so it is true when the test goes on to a LostFocus handler, whatever the change handlers did
    // with it.
    void type(QLineEdit* box, const QString& text) {
        box->setText(text);
        session.UserEdited = true;
    }
    // No event loop runs in these tests, so a widget released with deleteLater would live on. The
    // null receiver delivers the pending deletes of all objects; a test calls this before it looks
    // for a window that must be gone.
    void settleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Compares with the values written in SetUp, so a number changed there must be changed here
    // too.
    void expectOtherRowsUntouched() {
        EXPECT_DOUBLE_EQ(analysis.mainTable.rows[9].ErrorSourceDegFreedom, 11);
        EXPECT_DOUBLE_EQ(analysis.mainTable.rows[10].ErrorSourceDegFreedom, 21);
        EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceTypeBFlag, -1);
        EXPECT_EQ(analysis.mainTable.rows[10].ErrorSourceTypeBFlag, 0);
    }

    // Stays in FormControlCommand as long as nothing asks for a recompute. The refused commit and
    // the switch between templates expect to find it again.
    static constexpr int kNoRecompute = -1;
};

}  // namespace

// Follows a typed fixed part all the way: box, LostFocus handler, working record, stored record,
// limits, and last the command that has the main screen recompute the subject's rows.
TEST_F(TemplateCommitTest, LeavingTheSubjectTemplateStoresItAndRecomputesItsRows) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    named<QRadioButton>(w, "OffsetUnitsOption(1)")
        ->setChecked(true);  // fixed parts typed in tolerance units
    type(named<QLineEdit>(w, "UpperFixedBox"), "7");
    // The handler is called directly because the box never really had the focus. It takes the text
    // over, so it must run before the switch.
    w.tolerance()->SpecBox_LostFocus(named<QLineEdit>(w, "UpperFixedBox"));
    w.pressCommitButton();
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    // The window is released by the switch but may still exist; the check for a null instance
    // below needs the deletes delivered first.
    settleDeletes();
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(session.PreviousScreen, Screen::MainScreen);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperFixedOffset, 7);
    // 7 mV is 0.007 V and 10 ppm of 10 V is 0.0001 V, together 0.0071 V. Being strictly above
    // 0.007 shows that the relative part was added to the fixed one.
    EXPECT_GT(analysis.records.SUParameter.UpperToleranceOffset,
              0.007);  // 7 mV plus 10 ppm of 10 V
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperLimit,
                     10 + analysis.records.SUParameter.UpperToleranceOffset);
    EXPECT_EQ(session.FormControlCommand, FormCommand::SubjectResolution);
    EXPECT_EQ(ParameterTemplate::instance(), nullptr);
    expectOtherRowsUntouched();
}

// Left unchanged and without bias data, the template leaves the bias row's
// degrees of freedom as a bias worksheet stored them.
TEST_F(TemplateCommitTest, WithoutBiasDataTheBiasRowKeepsItsDegreesOfFreedom) {
    analysis.records.SUParameter = twoSidedSpec();
    // A value the specification does not yield, so finding 11 again after the commit means the row
    // was left alone. With bias data the commit does write this field, as the sample size test
    // shows.
    analysis.mainTable.rows[0].ErrorSourceDegFreedom = 11;
    ParameterTemplate& w = show(4);
    w.pressCommitButton();
    // Commits without switching screens, so the window stays open and what the test sees comes
    // from the commit alone.
    ASSERT_TRUE(CommitTemplateParameter(groups_));
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[0].ErrorSourceDegFreedom, 11);
    expectOtherRowsUntouched();
}

// Going to the other template reuses the one window and loads the other record into it, while
// going to the main screen ends the window.
TEST_F(TemplateCommitTest, SwitchingToTheMeasuringTemplateKeepsTheWindow) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.MTEParameter = twoSidedSpec();
    // The two records are equal but for this name, so the name box tells which of them the window
    // has loaded.
    analysis.records.MTEParameter.ParameterName = "Reference";
    ParameterTemplate& w = show(4);
    w.pressCommitButton();
    ASSERT_TRUE(ShowMainScreen(groups_, 5));
    // Compares addresses: a new window with the same contents would fail here.
    EXPECT_EQ(ParameterTemplate::instance(), &w);
    EXPECT_EQ(host_->currentPage(), &w);
    EXPECT_EQ(session.CurrentScreen, Screen::MTEParameterTemplate);
    EXPECT_EQ(w.ShownSide, ParameterSide::Measuring);
    EXPECT_EQ(named<QLineEdit>(w, "ParameterNameBox")->text(), "Reference");
    // The toolbar is rebuilt with the measuring parameter's buttons.
    const QList<QAction*> actions = w.tb_Template->actions();
    // Guards the index used on the next line; a shorter toolbar ends the test instead of reading
    // past the list.
    ASSERT_GT(actions.size(), 10);
    EXPECT_EQ(actions[10]->objectName(), "getMTE");
    // The subject was committed, yet no main screen came up, so no recompute command was given.
    EXPECT_EQ(session.FormControlCommand, kNoRecompute);
    expectOtherRowsUntouched();
}

// A refused entry must hold at each level: the switch reports false, the page and screen stay, the
// user is told, and neither the record nor the command changes.
TEST_F(TemplateCommitTest, ANegativePartKeepsTheTemplateAndStoresNothing) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    type(named<QLineEdit>(w, "UpperFixedBox"), "-1");
    w.tolerance()->SpecBox_LostFocus(named<QLineEdit>(w, "UpperFixedBox"));
    w.pressCommitButton();
    EXPECT_FALSE(ShowMainScreen(groups_, 3));
    // back() on an empty list is undefined, so the test stops here if no prompt came.
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "Parameter Upper Fixed Limit");
    EXPECT_EQ(ui_->prompts.back().text, "Must be greater than or equal to zero.\nTry again.");
    EXPECT_TRUE(session.ErrorFlag);
    // The 5 is the fixed part the record had when the template opened; the typed -1 never reached
    // the store.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperFixedOffset, 5);
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_EQ(host_->currentPage(), &w);
    EXPECT_EQ(session.FormControlCommand, kNoRecompute);
}

// The measuring nominal value and test point are 10.5 while the subject's nominal value is 10, so
// each result shows which of the two it was built on.
TEST_F(TemplateCommitTest, MeasuringCommitKeepsTheTestPoint) {
    analysis.records.SUParameter = twoSidedSpec();  // nominal 10 V
    analysis.records.MTEParameter = twoSidedSpec();
    analysis.records.MTEParameter.NominalValue = 10.5;
    session.MTETestPoint = 10.5;
    // Gives the measuring record its stored limits before the template opens on it.
    ComputeStoredLimitsFromSpec(analysis, "MTE");
    ParameterTemplate& w = show(5);
    w.pressCommitButton();
    ASSERT_TRUE(CommitTemplateParameter(groups_));
    EXPECT_DOUBLE_EQ(session.MTETestPoint, 10.5);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.NominalValue, 10.5);
    // The limits sit around the subject's nominal value.
    EXPECT_GT(analysis.records.MTEParameter.UpperToleranceOffset, 0);
    // Around its own nominal value the limit would be 10.5 plus the offset; the expected centre is
    // the subject's 10.
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.UpperLimit,
                     10 + analysis.records.MTEParameter.UpperToleranceOffset);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.LowerLimit,
                     10 + analysis.records.MTEParameter.LowerToleranceOffset);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.NominalValue, 10);
    expectOtherRowsUntouched();
}

// The subject record starts empty, so its nominal value, format and both units can only have come
// from the measuring record. The measuring limits then lie around 2.5, the value both now share.
TEST_F(TemplateCommitTest, SubjectWithoutNominalTakesTheMeasuringOne) {
    analysis.records.SUParameter = ParameterRecord{};
    analysis.records.MTEParameter = twoSidedSpec();
    analysis.records.MTEParameter.NominalValue = 2.5;
    analysis.records.MTEParameter.NominalValueFormat = "#,##0.0";
    session.MTETestPoint = 2.5;
    ParameterTemplate& w = show(5);
    w.pressCommitButton();
    ASSERT_TRUE(CommitTemplateParameter(groups_));
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.NominalValue, 2.5);
    EXPECT_EQ(analysis.records.SUParameter.NominalValueFormat, "#,##0.0");
    EXPECT_EQ(analysis.records.SUParameter.NominalUnits, "V");
    EXPECT_EQ(analysis.records.SUParameter.OffsetUnits, "mV");
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.UpperLimit,
                     2.5 + analysis.records.MTEParameter.UpperToleranceOffset);
}

TEST_F(TemplateCommitTest, BiasSampleSizeGoesToTheBiasRow) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.BiasDataMode = true;
    analysis.records.SUParameter.BiasUncertainty = 0.002;
    analysis.records.SUParameter.CoverageFactor = 2;
    analysis.records.SUParameter.SampleSize = 12;
    analysis.records.SUParameter.AnalysisCategory = "A";
    ParameterTemplate& w = show(4);
    // click() emits clicked, which setChecked() does not, so a handler on that signal runs as for
    // a user.
    named<QRadioButton>(w, "opt_Category(1)")->click();  // "B"
    // Checked before the commit: the choice marks the row at once, with -1 for category B.
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceTypeBFlag, -1);
    w.pressCommitButton();
    ASSERT_TRUE(CommitTemplateParameter(groups_));
    // The row holds the sample size of 12 as it was entered.
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[0].ErrorSourceDegFreedom, 12);
    EXPECT_EQ(session.ComponentUncertaintyType[0], "B");
    EXPECT_EQ(analysis.records.SUParameter.AnalysisCategory, "B");
    // The measuring parameter keeps its own category.
    EXPECT_TRUE(analysis.records.MTEParameter.AnalysisCategory.isEmpty());
    expectOtherRowsUntouched();
}

// A percentage of 0 may have been typed or never given, and the number alone can't tell which. The
// text of the box decides: "0" is kept, an empty box takes EOP, here 0.9 times 100, or 90.
TEST_F(TemplateCommitTest, TypedZeroPctInToleranceIsKept) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.EOP = 0.9;
    ParameterTemplate& w = show(4);
    session.TemplateParameter.PctInTolerance = 0;
    named<QLineEdit>(w, "PctInToleranceBox")->setText("0");
    ASSERT_TRUE(CommitTemplateParameter(groups_));
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, 0);
    // An empty box takes the end-of-period probability.
    named<QLineEdit>(w, "PctInToleranceBox")->setText("");
    ASSERT_TRUE(CommitTemplateParameter(groups_));
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, 90);
}

// Each tail entry recomputes the percentage: tails of 2.5 and 2.5 leave 100 - 5 = 95. One typed
// decimal gives a format with one decimal.
TEST_F(TemplateCommitTest, TailsAndPctInToleranceStayInStep) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    type(named<QLineEdit>(w, "txt_PctInTail(1)"), "2.5");
    w.tolerance()->txt_PctInTail_LostFocus(1);
    type(named<QLineEdit>(w, "txt_PctInTail(0)"), "2.5");
    w.tolerance()->txt_PctInTail_LostFocus(0);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, 95);
    // The decimals typed decide, not the tails shown with more after each commit.
    EXPECT_EQ(session.TemplateParameter.PctInToleranceFormat, "#,##0.0");
    // No commit was called here; the tail handlers have brought the stored record up to date
    // themselves.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 95);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTail[0], 2.5);

    // Above 100 the entry is refused and the box goes back to the accepted 95, written with the
    // one decimal of its format.
    type(named<QLineEdit>(w, "PctInToleranceBox"), "105");
    w.tolerance()->PctInToleranceBox_LostFocus();
    EXPECT_TRUE(session.ErrorFlag);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().text, "Percent in-tolerance must be between zero and 100.");
    EXPECT_EQ(ui_->prompts.back().title, "Unallowed Input");
    EXPECT_EQ(named<QLineEdit>(w, "PctInToleranceBox")->text(), "95.0");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, 95);
}

TEST_F(TemplateCommitTest, SymmetricAndPpmEntries) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    // With symmetry on, the lower boxes are locked and follow the upper ones, so an entry in the
    // upper box must reach the lower text and the lower field.
    named<QCheckBox>(w, "chk_Symmetry")->click();
    ASSERT_TRUE(session.TemplateParameter.SymmetricSpecs);
    EXPECT_FALSE(named<QLineEdit>(w, "LowerPctScaleBox")->isEnabled());
    type(named<QLineEdit>(w, "UpperPctScaleBox"), "0.01");
    w.tolerance()->SpecBox_LostFocus(named<QLineEdit>(w, "UpperPctScaleBox"));
    EXPECT_EQ(named<QLineEdit>(w, "LowerPctScaleBox")->text(), "0.01");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerPctOfScale, 0.01);

    named<QRadioButton>(w, "RangeOption(1)")->click();
    // Typed in ppm but held in percent: 25 ppm is 25 / 10000 = 0.0025 %.
    type(named<QLineEdit>(w, "UpperPctRangeBox"), "25");
    w.tolerance()->SpecBox_LostFocus(named<QLineEdit>(w, "UpperPctRangeBox"));
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperPctOfRange, 0.0025);
    named<QRadioButton>(w, "RangeOption(0)")->click();
    EXPECT_EQ(named<QLineEdit>(w, "UpperPctRangeBox")->text(), "0.0025");
    // Option 0 is already chosen, so a second click must not divide the shown number by 10000
    // again.
    named<QRadioButton>(w, "RangeOption(0)")->click();
    EXPECT_EQ(named<QLineEdit>(w, "UpperPctRangeBox")->text(), "0.0025");
    host_->resize(1280, 760);
    host_->show();
    saveScreenshot(host_->grab().toImage(), "template_entries.png");
}

// The choice is written to the stored record as soon as it is clicked, with no commit between, and
// it also decides the heading and whether the specification choices can be used.
TEST_F(TemplateCommitTest, KindOfDataGoesToTheStoreAndTheHeading) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    named<QRadioButton>(w, "opt_TolOption(2)")->click();
    EXPECT_TRUE(analysis.records.SUParameter.BiasDataMode);
    EXPECT_TRUE(analysis.records.SUParameter.BiasDataOption);
    EXPECT_EQ(named<QLabel>(w, "pnl_Tolerances_Hdr")->text(),
              "  Subject Parameter Bias Uncertainty Data");
    EXPECT_FALSE(named<QRadioButton>(w, "opt_SpecCombo(0)")->isEnabled());
    named<QRadioButton>(w, "opt_TolOption(0)")->click();
    EXPECT_FALSE(analysis.records.SUParameter.BiasDataMode);
    EXPECT_FALSE(analysis.records.SUParameter.BiasDataOption);
    EXPECT_EQ(named<QLabel>(w, "pnl_Tolerances_Hdr")->text(),
              "  Subject Parameter Specification Data");
}

TEST_F(TemplateCommitTest, SidednessIsPutBackAfterThePlotComputation) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.TwoSided = false;
    analysis.records.SUParameter.SingleSidedUpper = true;
    analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    analysis.records.SUParameter.BiasDataMode = true;
    show(4);
    // Carries the sidedness from the load to the store call, so both need the same object.
    SavedSidedness saved;
    // Makes the record two-sided for the computation and marks bias and plot as outdated.
    LoadSUSidedness(analysis, session, saved);
    EXPECT_TRUE(analysis.records.SUParameter.TwoSided);
    EXPECT_FALSE(analysis.records.SUParameter.SingleSidedUpper);
    EXPECT_TRUE(session.BiasOutdated[ParameterSide::Subject] &&
                session.PlotOutdated[ParameterSide::Subject]);
    StoreSUSidedness(analysis, session, saved);
    EXPECT_TRUE(analysis.records.SUParameter.SingleSidedUpper);
    EXPECT_FALSE(analysis.records.SUParameter.TwoSided);
    EXPECT_EQ(analysis.records.SUParameter.ToleranceCategory, "SingleSidedUpper");
    // The working record must get the old sidedness back as well as the stored one, or the two
    // would disagree.
    EXPECT_TRUE(session.TemplateParameter.SingleSidedUpper);
    EXPECT_EQ(session.TemplateParameter.ToleranceCategory, "SingleSidedUpper");
}

TEST_F(TemplateCommitTest, TheMainScreenShowsTheCommittedBias) {
    // The real main screen takes the commit through its own receiver.
    registerMainScreenVelmoran({});
    // The record is filled after the reset, so the reset can't take it away again.
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    w.pressCommitButton();
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    settleDeletes();
    Velmoran* screen = Velmoran::instance();
    ASSERT_NE(screen, nullptr);
    const double u = analysis.mainTable.rows[0].ErrorSourceStdUncertainty;
    // Without this, an uncertainty of 0 would pass the next check, since both sides and the
    // tolerance would be 0.
    EXPECT_GT(u, 0.0);
    // Two-sided normal at 95 %: the limits are 1.959964 u.
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceLimits, 1.959963984540054 * u, 1e-9 * u);
    // In millivolts: 5 fixed plus 10 ppm of 10 V, or 0.1, gives limits of 5.100, and 5.100 /
    // 1.959964 is 2.602.
    EXPECT_EQ(screen->table().grid()->cellText(1, 3), QStringLiteral("2.602"));
    EXPECT_EQ(screen->table().grid()->cellText(1, 5), QStringLiteral("5.100"));
    // The host goes first with the pages it holds; then screen 3 gets a null entry, so the real
    // main screen does not carry over into later tests.
    host_.reset();
    registerMainScreen(3, nullptr);
}
