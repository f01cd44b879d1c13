/*
 * Seeds an analysis that has data on both parameters, then changes its measurement configuration
 * and checks what is asked, erased or put back. The first three tests go through choose, which
 * repeats the steps around the dialog without showing it: save the present effects, confirm an
 * option, then apply or refuse the change. The last two drive the ConfigurationModel dialog
 * itself, by clicks and menu commands. All of them share the fixture's analysis and session, and
 * ui_ supplies the answers to questions and records each prompt, so a prompt count covers the
 * whole test so far.
 */
#include "screens/main/MeasurementConfiguration.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "document/AnalysisDocument.h"
#include "screens/main/ConfigurationModel.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"

namespace {

class MeasurementConfigurationTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        ResetAnalysis(analysis, session, settings);
        analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
        // Index 1 is the measuring parameter's sample and goes with rows[3]; index 2 is the
        // subject's and goes with rows[2]. The order is crossed, so take care when adding seeds.
        analysis.samples.DataEntrySampleCount[1] = 4;
        analysis.samples.DataEntrySampleCount[2] = 5;
        analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 0.3;
        analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.2;
        analysis.mainTable.rows[2].IncludeInTotal = analysis.mainTable.rows[3].IncludeInTotal =
            true;
        // Source 2 is a start value that MTE cannot keep, so both the move to 1 and its undoing
        // show up in the tests.
        analysis.mainTable.MeanOption = {2, 0};
        // Cleared after the seeding, so that a true flag later can only come from the
        // configuration change.
        session.AnalysisChanged = false;
    }
    // What the change procedure does around the dialog, with the dialog's OK
    // on the given option.
    ConfigurationChange choose(int option) {
        // The effects must be saved before ConfirmConfiguration writes the new option. Saved
        // afterwards, they would already hold the new state and a refusal would have nothing to go
        // back to.
        const ConfigurationEffects before = saveConfigurationEffects(groups_);
        session.SmpcConfiguration = analysis.mainTable.MeasurementConfiguration;
        ConfirmConfiguration(configurationPartsOf(groups_), option, session.SmpcConfiguration);
        return ApplyConfigurationChange(groups_, before);
    }
};

TEST_F(MeasurementConfigurationTest, MteAsksBeforeTheSubjectSampleGoes) {
    ui_->answers = {MsgAnswer::Cancel};
    // Option 0 is MTE. It drops the subject's side, where count 5 and uncertainty 0.3 are at
    // stake, so the question comes first.
    EXPECT_EQ(choose(0), ConfigurationChange::Refused);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Configuration Change Warning"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Selecting this option will erase the subject parameter measurement "
                             "sample."));
    // Everything the dialog did is undone, the sample source included.
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, QStringLiteral("Indirect"));
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 2);
    EXPECT_FALSE(session.AnalysisChanged);
    // A refusal must also leave the data alone, so the count, the uncertainty and the row's place
    // in the total are checked one by one.
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 5.0);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.3);
    EXPECT_TRUE(analysis.mainTable.rows[2].IncludeInTotal);

    ui_->answers = {MsgAnswer::OK};
    EXPECT_EQ(choose(0), ConfigurationChange::Applied);
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, QStringLiteral("MTE"));
    // The mean source moves from 2 to 1 along with the erased subject sample.
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 1);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 0.0);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.0);
    EXPECT_FALSE(analysis.mainTable.rows[2].IncludeInTotal);
    // The measuring parameter's sample and row stay.
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[1], 4.0);
    EXPECT_TRUE(analysis.mainTable.rows[3].IncludeInTotal);
}

TEST_F(MeasurementConfigurationTest, ValuesTypedIntoTheRowAreAskedForToo) {
    // With the sample gone, the 0.2 typed into rows[3] is the only thing left to lose, and it is
    // enough to bring up the question.
    analysis.samples.DataEntrySampleCount[1] = 0;
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(choose(1), ConfigurationChange::Refused);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("measuring parameter random")));
    EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceStdUncertainty, 0.2);

    // Nothing to lose: nothing is asked, the row still goes out of the total.
    analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.0;
    EXPECT_EQ(choose(1), ConfigurationChange::Applied);
    // Still the one prompt from the refused attempt above, so the second choice asked nothing.
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_FALSE(analysis.mainTable.rows[3].IncludeInTotal);
}

TEST_F(MeasurementConfigurationTest, GeneralMovesAnSmpcSourceAndAsksNothing) {
    struct Case {
        double mteCount, suCount;
        int source;
    };
    // The subject becomes the source only if it alone has a sample: counts 0 and 5 give 2, while 4
    // and 5 give 1, and 0 and 0 fall back to 1.
    for (const Case c : {Case{0, 5, 2}, Case{4, 5, 1}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.mteCount << " " << c.suCount);
        // Each pass leaves the configuration at General, so it must go back to Indirect. Otherwise
        // the second pass would report Unchanged and never move the source.
        analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
        analysis.samples.DataEntrySampleCount[1] = c.mteCount;
        analysis.samples.DataEntrySampleCount[2] = c.suCount;
        analysis.mainTable.MeanOption[0] = 3;
        EXPECT_EQ(choose(3), ConfigurationChange::Applied);
        EXPECT_EQ(analysis.mainTable.MeanOption[0], c.source);
    }
    EXPECT_TRUE(ui_->prompts.empty());
    // Confirming the same configuration changes nothing.
    analysis.mainTable.MeanOption[0] = 3;
    // The last pass ended in General, which option 3 confirms again. The source stays at 3
    // although the same choice moved it in the loop.
    EXPECT_EQ(choose(3), ConfigurationChange::Unchanged);
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 3);
}

TEST_F(MeasurementConfigurationTest, DialogSelectsOneOptionOrNone) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    // The measuring parameter starts as single-sided with bias data, so that the return to
    // two-sided at the end of the test is visible.
    analysis.records.MTEParameter.BiasDataMode = true;
    analysis.records.MTEParameter.ToleranceCategory = QStringLiteral("Single-Sided Upper");
    analysis.records.MTEParameter.TwoSided = false;
    analysis.records.MTEParameter.SingleSidedUpper = true;
    // The constructor takes its selection from the stored configuration: MTE checks option 0 and
    // writes that index to the analysis.
    ConfigurationModel d(configurationPartsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(d.checkedOption(), 0);
    EXPECT_EQ(analysis.mainTable.ConfigurationOptionIndex, 0);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Measurement Configuration Options"));
    // Two clicks in a row show that the options exclude one another: the second choice replaces
    // the first.
    d.OptionButton[1]->click();
    d.OptionButton[2]->click();
    EXPECT_EQ(d.checkedOption(), 2);
    EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("pnl_ModelLabel(2)"))
                    ->styleSheet()
                    .contains(QStringLiteral("#800000")));
    d.show();
    saveScreenshot(d.grab().toImage(), QStringLiteral("configuration_model.png"));
    d.OptionButton[2]->click();  // clicking the checked one clears it
    EXPECT_EQ(d.checkedOption(), -1);
    // Exit index 0 is OK. With no option checked it stores None and leaves the configuration
    // marked as not chosen.
    d.findChild<QAction*>(QStringLiteral("mnu_Exit(0)"))->trigger();
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, QStringLiteral("None"));
    EXPECT_FALSE(analysis.mainTable.ConfigurationChosen);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(analysis.records.MTEParameter.ToleranceCategory, QStringLiteral("Two-Sided"));
    EXPECT_TRUE(analysis.records.MTEParameter.TwoSided);
    EXPECT_FALSE(analysis.records.MTEParameter.SingleSidedUpper);
}

TEST_F(MeasurementConfigurationTest, DialogCancelAsksOnlyAfterAChange) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU");
    analysis.mainTable.ConfigurationChosen = false;
    {
        // The first dialog lives in its own scope, so it is gone before the next one is built on
        // the same analysis. Exit index 1 is Cancel here.
        ConfigurationModel d(configurationPartsOf(groups_), servicesOver(groups_));
        d.mnu_Exit_Click(1);
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_FALSE(session.ErrorFlag);
    }
    ConfigurationModel d(configurationPartsOf(groups_), servicesOver(groups_));
    d.OptionButton_Click(3);
    // No discards the choice, so SU stays. The option index is not rolled back with it and remains
    // 3.
    ui_->answers = {MsgAnswer::No};
    d.mnu_Exit_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Changes Made"));
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, QStringLiteral("SU"));
    EXPECT_TRUE(session.ErrorFlag);  // no configuration was ever confirmed
    EXPECT_EQ(analysis.mainTable.ConfigurationOptionIndex, 3);

    // Closing the window asks the same question as Cancel, and Yes stores the choice as OK would:
    // option 3 becomes General.
    ConfigurationModel keep(configurationPartsOf(groups_), servicesOver(groups_));
    keep.OptionButton_Click(3);
    ui_->answers = {MsgAnswer::Yes};
    keep.close();
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, QStringLiteral("General"));
    EXPECT_TRUE(analysis.mainTable.ConfigurationChosen);
}

}  // namespace
