#include "screens/main/MeasurementConfiguration.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "screens/main/ConfigurationModel.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"

namespace {

class MeasurementConfigurationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(gAnalysis, gSession, gSettings);
        MeasurementConfiguration = QStringLiteral("Indirect");
        DataEntrySampleCount[1] = 4;
        DataEntrySampleCount[2] = 5;
        ErrorSourceStdUncertainty[2] = 0.3;
        ErrorSourceStdUncertainty[3] = 0.2;
        IncludeInTotal[2] = IncludeInTotal[3] = true;
        MeanOption = {2, 0};
        AnalysisChanged = false;
    }
    // What the change procedure does around the dialog, with the dialog's OK
    // on the given option.
    ConfigurationChange choose(int option) {
        const ConfigurationEffects before = saveConfigurationEffects(ProcessGroups());
        SmpcConfiguration = MeasurementConfiguration;
        ConfirmConfiguration(ProcessGroups(), option, SmpcConfiguration);
        return ApplyConfigurationChange(ProcessGroups(), before);
    }
};

TEST_F(MeasurementConfigurationTest, MteAsksBeforeTheSubjectSampleGoes) {
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(choose(0), ConfigurationChange::Refused);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Configuration Change Warning"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Selecting this option will erase the subject parameter measurement "
                             "sample."));
    // Everything the dialog did is undone, the sample source included.
    EXPECT_EQ(MeasurementConfiguration, QStringLiteral("Indirect"));
    EXPECT_EQ(MeanOption[0], 2);
    EXPECT_FALSE(AnalysisChanged);
    EXPECT_EQ(DataEntrySampleCount[2], 5.0);
    EXPECT_EQ(ErrorSourceStdUncertainty[2], 0.3);
    EXPECT_TRUE(IncludeInTotal[2]);

    ui_->answers = {MsgAnswer::OK};
    EXPECT_EQ(choose(0), ConfigurationChange::Applied);
    EXPECT_EQ(MeasurementConfiguration, QStringLiteral("MTE"));
    EXPECT_EQ(MeanOption[0], 1);
    EXPECT_TRUE(AnalysisChanged);
    EXPECT_EQ(DataEntrySampleCount[2], 0.0);
    EXPECT_EQ(ErrorSourceStdUncertainty[2], 0.0);
    EXPECT_FALSE(IncludeInTotal[2]);
    // The measuring parameter's sample and row stay.
    EXPECT_EQ(DataEntrySampleCount[1], 4.0);
    EXPECT_TRUE(IncludeInTotal[3]);
}

TEST_F(MeasurementConfigurationTest, ValuesTypedIntoTheRowAreAskedForToo) {
    DataEntrySampleCount[1] = 0;
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(choose(1), ConfigurationChange::Refused);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("measuring parameter random")));
    EXPECT_EQ(ErrorSourceStdUncertainty[3], 0.2);

    // Nothing to lose: nothing is asked, the row still goes out of the total.
    ErrorSourceStdUncertainty[3] = 0.0;
    EXPECT_EQ(choose(1), ConfigurationChange::Applied);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_FALSE(IncludeInTotal[3]);
}

TEST_F(MeasurementConfigurationTest, GeneralMovesAnSmpcSourceAndAsksNothing) {
    struct Case {
        double mteCount, suCount;
        int source;
    };
    for (const Case c : {Case{0, 5, 2}, Case{4, 5, 1}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.mteCount << " " << c.suCount);
        MeasurementConfiguration = QStringLiteral("Indirect");
        DataEntrySampleCount[1] = c.mteCount;
        DataEntrySampleCount[2] = c.suCount;
        MeanOption[0] = 3;
        EXPECT_EQ(choose(3), ConfigurationChange::Applied);
        EXPECT_EQ(MeanOption[0], c.source);
    }
    EXPECT_TRUE(ui_->prompts.empty());
    // Confirming the same configuration changes nothing.
    MeanOption[0] = 3;
    EXPECT_EQ(choose(3), ConfigurationChange::Unchanged);
    EXPECT_EQ(MeanOption[0], 3);
}

TEST_F(MeasurementConfigurationTest, DialogSelectsOneOptionOrNone) {
    MeasurementConfiguration = QStringLiteral("MTE");
    MTEParameter.BiasDataMode = true;
    MTEParameter.ToleranceCategory = QStringLiteral("Single-Sided Upper");
    MTEParameter.TwoSided = false;
    MTEParameter.SingleSidedUpper = true;
    ConfigurationModel d(ProcessGroups());
    EXPECT_EQ(d.checkedOption(), 0);
    EXPECT_EQ(ConfigurationOptionIndex, 0);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Measurement Configuration Options"));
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
    d.findChild<QAction*>(QStringLiteral("mnu_Exit(0)"))->trigger();
    EXPECT_EQ(MeasurementConfiguration, QStringLiteral("None"));
    EXPECT_FALSE(ConfigurationChosen);
    EXPECT_TRUE(AnalysisChanged);
    EXPECT_EQ(MTEParameter.ToleranceCategory, QStringLiteral("Two-Sided"));
    EXPECT_TRUE(MTEParameter.TwoSided);
    EXPECT_FALSE(MTEParameter.SingleSidedUpper);
}

TEST_F(MeasurementConfigurationTest, DialogCancelAsksOnlyAfterAChange) {
    MeasurementConfiguration = QStringLiteral("SU");
    ConfigurationChosen = false;
    {
        ConfigurationModel d(ProcessGroups());
        d.mnu_Exit_Click(1);
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_FALSE(ErrorFlag);
    }
    ConfigurationModel d(ProcessGroups());
    d.OptionButton_Click(3);
    ui_->answers = {MsgAnswer::No};
    d.mnu_Exit_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Changes Made"));
    EXPECT_EQ(MeasurementConfiguration, QStringLiteral("SU"));
    EXPECT_TRUE(ErrorFlag);  // no configuration was ever confirmed
    EXPECT_EQ(ConfigurationOptionIndex, 3);

    ConfigurationModel keep(ProcessGroups());
    keep.OptionButton_Click(3);
    ui_->answers = {MsgAnswer::Yes};
    keep.close();
    EXPECT_EQ(MeasurementConfiguration, QStringLiteral("General"));
    EXPECT_TRUE(ConfigurationChosen);
}

}  // namespace
