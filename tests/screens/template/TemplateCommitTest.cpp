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

class TemplateCommitTest : public ParameterTemplateTest {
protected:
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        // No main screen here: coming back to it recomputes the parameter's
        // rows in the analysis, which leaves the last row's code.
        FormControlCommand = kNoRecompute;
        // The environment and stress rows hold values the commit must not touch.
        ErrorSourceDegFreedom[9] = 11;
        ErrorSourceDegFreedom[10] = 21;
        ErrorSourceTypeBFlag[9] = -1;
        ErrorSourceTypeBFlag[10] = 0;
    }
    void TearDown() override { ParameterTemplateTest::TearDown(); }
    void type(QLineEdit* box, const QString& text) {
        box->setText(text);
        UserEdited = true;
    }
    void settleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void expectOtherRowsUntouched() {
        EXPECT_DOUBLE_EQ(ErrorSourceDegFreedom[9], 11);
        EXPECT_DOUBLE_EQ(ErrorSourceDegFreedom[10], 21);
        EXPECT_EQ(ErrorSourceTypeBFlag[9], -1);
        EXPECT_EQ(ErrorSourceTypeBFlag[10], 0);
    }

    static constexpr int kNoRecompute = -1;
};

}  // namespace

TEST_F(TemplateCommitTest, LeavingTheSubjectTemplateStoresItAndRecomputesItsRows) {
    SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    w.OffsetUnitsOption[1]->setChecked(true);  // fixed parts typed in tolerance units
    type(w.UpperFixedBox, "7");
    w.SpecBox_LostFocus(w.UpperFixedBox);
    w.pressCommitButton();
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
    settleDeletes();
    EXPECT_EQ(CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(PreviousScreen, Screen::MainScreen);
    EXPECT_DOUBLE_EQ(SUParameter.UpperFixedOffset, 7);
    EXPECT_GT(SUParameter.UpperToleranceOffset, 0.007);  // 7 mV plus 10 ppm of 10 V
    EXPECT_DOUBLE_EQ(SUParameter.UpperLimit, 10 + SUParameter.UpperToleranceOffset);
    EXPECT_EQ(FormControlCommand, FormCommand::SubjectResolution);
    EXPECT_EQ(ParameterTemplate::instance(), nullptr);
    expectOtherRowsUntouched();
}

TEST_F(TemplateCommitTest, SwitchingToTheMeasuringTemplateKeepsTheWindow) {
    SUParameter = twoSidedSpec();
    MTEParameter = twoSidedSpec();
    MTEParameter.ParameterName = "Reference";
    ParameterTemplate& w = show(4);
    w.pressCommitButton();
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 5));
    EXPECT_EQ(ParameterTemplate::instance(), &w);
    EXPECT_EQ(host_->currentPage(), &w);
    EXPECT_EQ(CurrentScreen, Screen::MTEParameterTemplate);
    EXPECT_EQ(CurrentParameterKind, "MTE");
    EXPECT_EQ(w.ParameterNameBox->text(), "Reference");
    // The toolbar is rebuilt with the measuring parameter's buttons.
    const QList<QAction*> actions = w.tb_Template->actions();
    ASSERT_GT(actions.size(), 10);
    EXPECT_EQ(actions[10]->objectName(), "getMTE");
    EXPECT_EQ(FormControlCommand, kNoRecompute);
    expectOtherRowsUntouched();
}

TEST_F(TemplateCommitTest, ANegativePartKeepsTheTemplateAndStoresNothing) {
    SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    type(w.UpperFixedBox, "-1");
    w.SpecBox_LostFocus(w.UpperFixedBox);
    w.pressCommitButton();
    EXPECT_FALSE(ShowMainScreen(ProcessGroups(), 3));
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "Parameter Upper Fixed Limit");
    EXPECT_EQ(ui_->prompts.back().text, "Must be greater than or equal to zero.\nTry again.");
    EXPECT_TRUE(ErrorFlag);
    EXPECT_DOUBLE_EQ(SUParameter.UpperFixedOffset, 5);
    EXPECT_EQ(CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_EQ(host_->currentPage(), &w);
    EXPECT_EQ(FormControlCommand, kNoRecompute);
}

TEST_F(TemplateCommitTest, MeasuringCommitKeepsTheTestPoint) {
    SUParameter = twoSidedSpec();  // nominal 10 V
    MTEParameter = twoSidedSpec();
    MTEParameter.NominalValue = 10.5;
    MTETestPoint = 10.5;
    ComputeStoredLimitsFromSpec(gAnalysis, "MTE");
    ParameterTemplate& w = show(5);
    w.pressCommitButton();
    ASSERT_TRUE(CommitTemplateParameter(ProcessGroups()));
    EXPECT_DOUBLE_EQ(MTETestPoint, 10.5);
    EXPECT_DOUBLE_EQ(MTEParameter.NominalValue, 10.5);
    // The limits sit around the subject's nominal value.
    EXPECT_GT(MTEParameter.UpperToleranceOffset, 0);
    EXPECT_DOUBLE_EQ(MTEParameter.UpperLimit, 10 + MTEParameter.UpperToleranceOffset);
    EXPECT_DOUBLE_EQ(MTEParameter.LowerLimit, 10 + MTEParameter.LowerToleranceOffset);
    EXPECT_DOUBLE_EQ(SUParameter.NominalValue, 10);
    EXPECT_EQ(CurrentParameterKind, "MTE");
    expectOtherRowsUntouched();
}

TEST_F(TemplateCommitTest, SubjectWithoutNominalTakesTheMeasuringOne) {
    SUParameter = ParameterRecord{};
    MTEParameter = twoSidedSpec();
    MTEParameter.NominalValue = 2.5;
    MTEParameter.NominalValueFormat = "#,##0.0";
    MTETestPoint = 2.5;
    ParameterTemplate& w = show(5);
    w.pressCommitButton();
    ASSERT_TRUE(CommitTemplateParameter(ProcessGroups()));
    EXPECT_DOUBLE_EQ(SUParameter.NominalValue, 2.5);
    EXPECT_EQ(SUParameter.NominalValueFormat, "#,##0.0");
    EXPECT_EQ(SUParameter.NominalUnits, "V");
    EXPECT_EQ(SUParameter.OffsetUnits, "mV");
    EXPECT_DOUBLE_EQ(MTEParameter.UpperLimit, 2.5 + MTEParameter.UpperToleranceOffset);
}

TEST_F(TemplateCommitTest, BiasSampleSizeGoesToTheBiasRow) {
    SUParameter = twoSidedSpec();
    SUParameter.BiasDataMode = true;
    SUParameter.BiasUncertainty = 0.002;
    SUParameter.CoverageFactor = 2;
    SUParameter.SampleSize = 12;
    SUParameter.AnalysisCategory = "A";
    ParameterTemplate& w = show(4);
    w.opt_Category[1]->click();  // "B"
    EXPECT_EQ(ErrorSourceTypeBFlag[0], -1);
    w.pressCommitButton();
    ASSERT_TRUE(CommitTemplateParameter(ProcessGroups()));
    EXPECT_DOUBLE_EQ(ErrorSourceDegFreedom[0], 12);
    EXPECT_EQ(ComponentUncertaintyType[0], "B");
    EXPECT_EQ(SUParameter.AnalysisCategory, "B");
    // The measuring parameter keeps its own category.
    EXPECT_TRUE(MTEParameter.AnalysisCategory.isEmpty());
    expectOtherRowsUntouched();
}

TEST_F(TemplateCommitTest, TypedZeroPctInToleranceIsKept) {
    SUParameter = twoSidedSpec();
    SUParameter.EOP = 0.9;
    ParameterTemplate& w = show(4);
    TemplateParameter.PctInTolerance = 0;
    w.PctInToleranceBox->setText("0");
    ASSERT_TRUE(CommitTemplateParameter(ProcessGroups()));
    EXPECT_DOUBLE_EQ(TemplateParameter.PctInTolerance, 0);
    // An empty box takes the end-of-period probability.
    w.PctInToleranceBox->setText("");
    ASSERT_TRUE(CommitTemplateParameter(ProcessGroups()));
    EXPECT_DOUBLE_EQ(TemplateParameter.PctInTolerance, 90);
}

TEST_F(TemplateCommitTest, TailsAndPctInToleranceStayInStep) {
    SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    type(w.txt_PctInTail[1], "2.5");
    w.txt_PctInTail_LostFocus(1);
    type(w.txt_PctInTail[0], "2.5");
    w.txt_PctInTail_LostFocus(0);
    EXPECT_DOUBLE_EQ(TemplateParameter.PctInTolerance, 95);
    // The decimals typed decide, not the tails shown with more after each commit.
    EXPECT_EQ(TemplateParameter.PctInToleranceFormat, "#,##0.0");
    EXPECT_DOUBLE_EQ(SUParameter.PctInTolerance, 95);
    EXPECT_DOUBLE_EQ(SUParameter.PctInTail[0], 2.5);

    type(w.PctInToleranceBox, "105");
    w.PctInToleranceBox_LostFocus();
    EXPECT_TRUE(ErrorFlag);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().text, "Percent in-tolerance must be between zero and 100.");
    EXPECT_EQ(ui_->prompts.back().title, "Unallowed Input");
    EXPECT_EQ(w.PctInToleranceBox->text(), "95.0");
    EXPECT_DOUBLE_EQ(TemplateParameter.PctInTolerance, 95);
}

TEST_F(TemplateCommitTest, SymmetricAndPpmEntries) {
    SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    w.chk_Symmetry->click();
    ASSERT_TRUE(TemplateParameter.SymmetricSpecs);
    EXPECT_FALSE(w.LowerPctScaleBox->isEnabled());
    type(w.UpperPctScaleBox, "0.01");
    w.SpecBox_LostFocus(w.UpperPctScaleBox);
    EXPECT_EQ(w.LowerPctScaleBox->text(), "0.01");
    EXPECT_DOUBLE_EQ(TemplateParameter.LowerPctOfScale, 0.01);

    w.RangeOption[1]->click();
    type(w.UpperPctRangeBox, "25");
    w.SpecBox_LostFocus(w.UpperPctRangeBox);
    EXPECT_DOUBLE_EQ(TemplateParameter.UpperPctOfRange, 0.0025);
    w.RangeOption[0]->click();
    EXPECT_EQ(w.UpperPctRangeBox->text(), "0.0025");
    w.RangeOption[0]->click();
    EXPECT_EQ(w.UpperPctRangeBox->text(), "0.0025");
    host_->resize(1280, 760);
    host_->show();
    saveScreenshot(host_->grab().toImage(), "template_entries.png");
}

TEST_F(TemplateCommitTest, KindOfDataGoesToTheStoreAndTheHeading) {
    SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    w.opt_TolOption[2]->click();
    EXPECT_TRUE(SUParameter.BiasDataMode);
    EXPECT_TRUE(SUParameter.BiasDataOption);
    EXPECT_EQ(w.pnl_Tolerances_Hdr->text(), "  Subject Parameter Bias Uncertainty Data");
    EXPECT_FALSE(w.opt_SpecCombo[0]->isEnabled());
    w.opt_TolOption[0]->click();
    EXPECT_FALSE(SUParameter.BiasDataMode);
    EXPECT_FALSE(SUParameter.BiasDataOption);
    EXPECT_EQ(w.pnl_Tolerances_Hdr->text(), "  Subject Parameter Specification Data");
}

TEST_F(TemplateCommitTest, SidednessIsPutBackAfterThePlotComputation) {
    SUParameter = twoSidedSpec();
    SUParameter.TwoSided = false;
    SUParameter.SingleSidedUpper = true;
    SUParameter.ToleranceCategory = "SingleSidedUpper";
    SUParameter.BiasDataMode = true;
    ParameterTemplate& w = show(4);
    w.LoadSUSidedness();
    EXPECT_TRUE(SUParameter.TwoSided);
    EXPECT_FALSE(SUParameter.SingleSidedUpper);
    EXPECT_TRUE(SUBiasOutdated && SUPlotOutdated);
    w.StoreSUSidedness();
    EXPECT_TRUE(SUParameter.SingleSidedUpper);
    EXPECT_FALSE(SUParameter.TwoSided);
    EXPECT_EQ(SUParameter.ToleranceCategory, "SingleSidedUpper");
    EXPECT_TRUE(TemplateParameter.SingleSidedUpper);
    EXPECT_EQ(TemplateParameter.ToleranceCategory, "SingleSidedUpper");
}

TEST_F(TemplateCommitTest, TheMainScreenShowsTheCommittedBias) {
    // The real main screen takes the commit through its own receiver.
    registerMainScreenVelmoran({});
    ResetAnalysis(gAnalysis, gSession, gSettings);
    SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    w.pressCommitButton();
    ASSERT_TRUE(ShowMainScreen(ProcessGroups(), 3));
    settleDeletes();
    Velmoran* screen = Velmoran::instance();
    ASSERT_NE(screen, nullptr);
    const double u = ErrorSourceStdUncertainty[0];
    EXPECT_GT(u, 0.0);
    // Two-sided normal at 95 %: the limits are 1.959964 u.
    EXPECT_NEAR(ErrorSourceLimits[0], 1.959963984540054 * u, 1e-9 * u);
    EXPECT_EQ(screen->SS->cellText(1, 3), QStringLiteral("2.602"));
    EXPECT_EQ(screen->SS->cellText(1, 5), QStringLiteral("5.100"));
    host_.reset();
    registerMainScreen(3, nullptr);
}
