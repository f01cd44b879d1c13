// The data entry worksheet over a rich analysis file: what the user did not
// type or choose changes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

#include "document/AnalysisReader.h"
#include "support/Fixtures.h"
#include "support/StateComparison.h"
#include "tools/SampleSizeCalculator.h"
#include "worksheets/dataentry/DataEntryFixture.h"

namespace {

class DataEntryUneditedTest : public DataEntryTemplateTest {
protected:
    void SetUp() override {
        DataEntryTemplateTest::SetUp();
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        settings.UnitsDatabasePath = scratch("units.mdb");
    }
};

// The subject's sample is a typed size of 12 whose estimator settings give
// no estimate: OK in the estimator with nothing changed keeps the size, the
// limits and the row's Type B mark.
TEST_F(DataEntryUneditedTest, AnUntouchedEstimatorOkKeepsTheSample) {
    session.DataEntryParameter = 2;
    open();
    const Analysis before = analysis;
    const QString size = text("SampleSizeBox");
    const QString limits = text("ConfidenceLimitsBox");
    ASSERT_EQ(size, "12");
    const auto previous = setSampleSizeCalculator([this] {
        // The calculator's own estimate from the untouched inputs.
        session.DofCalcEquivalentSampleSize = 0.0;
        return true;
    });
    child<QAction>("mnu_SampleSize")->trigger();
    setSampleSizeCalculator(previous);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    EXPECT_EQ(text("SampleSizeBox"), size);
    EXPECT_EQ(text("ConfidenceLimitsBox"), limits);
}

// Both stored samples hold a result beside texts and statistics the opening
// shows otherwise (the measuring one's values "10.1" and "*9.9", the
// subject's typed size without a t): OK or Cancel with nothing entered
// stores and hands back nothing, and Cancel asks nothing.
TEST_F(DataEntryUneditedTest, AnUneditedOkOrCancelKeepsTheStoredSample) {
    for (int exit : {0, 1}) {
        for (int p : {2, 1}) {
            SCOPED_TRACE(testing::Message() << "exit " << exit << " sample " << p);
            session.DataEntryParameter = qint16(p);
            session.AnalysisChanged = false;
            const Analysis before = analysis;
            open();
            int handedBack = 0;
            w_->setResultReceiver([&handedBack](const RandomSourceResult&) { ++handedBack; });
            ui_->prompts.clear();
            w_->mnu_Exit_Click(exit);
            EXPECT_EQ(handedBack, 0);
            EXPECT_TRUE(ui_->messageTexts().empty());
            EXPECT_FALSE(session.AnalysisChanged);
            EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
            delete w_;
        }
    }
}

// The environment worksheet's correction chosen and given up again gives
// back the correction it replaced.
TEST_F(DataEntryUneditedTest, TheWorksheetsCorrectionChosenAndBackKeepsTheTypedOne) {
    session.DataEntryParameter = 2;
    open();
    auto* computed = child<QCheckBox>("chk_ComputedValue");
    ASSERT_TRUE(computed->isEnabled());
    ASSERT_FALSE(computed->isChecked());
    const QString shown = text("txt_EnvCorrection");
    const double correction = panel<SampleCorrectionsPanel>()->envCorrection();
    computed->click();
    ASSERT_NE(text("txt_EnvCorrection"), shown);
    computed->click();
    EXPECT_EQ(text("txt_EnvCorrection"), shown);
    EXPECT_EQ(panel<SampleCorrectionsPanel>()->envCorrection(), correction);
}

// The subject's typed summary (size, spread and mean) through a mixed
// sample and back: the summary and the choices come back as they were.
TEST_F(DataEntryUneditedTest, AMixedSampleAndBackKeepsTheTypedSummary) {
    session.DataEntryParameter = 2;
    open();
    const SampleForm form = w_->form();
    ASSERT_TRUE(form.sampleSizeTyped);
    ASSERT_TRUE(form.meanTyped);
    QMap<QString, QString> shown;
    for (QLineEdit* box : panel<ComputedStatisticsPanel>()->findChildren<QLineEdit*>())
        shown[box->objectName()] = box->text();
    child<QRadioButton>("opt_SampleType_3")->click();
    child<QRadioButton>("opt_SampleType_0")->click();
    for (QLineEdit* box : panel<ComputedStatisticsPanel>()->findChildren<QLineEdit*>())
        EXPECT_EQ(box->text(), shown[box->objectName()]) << box->objectName().toStdString();
    EXPECT_TRUE(w_->form() == form);
}

// The measuring sample's histogram is stored over the deviations with the
// file's code -1: the worksheet shows that axis, and the other axis chosen
// and this one again leave the record as it was.
TEST_F(DataEntryUneditedTest, TheHistogramAxisChosenAndBackKeepsTheRecord) {
    session.DataEntryParameter = 1;
    ASSERT_EQ(analysis.samples.DataEntryHistogramOfDeviations[1], -1);
    open();
    EXPECT_TRUE(child<QRadioButton>("opt_HistogramValues_1")->isChecked());
    const RandomSamples before = analysis.samples;
    child<QRadioButton>("opt_HistogramValues_0")->click();
    EXPECT_EQ(analysis.samples.DataEntryHistogramOfDeviations[1], 0);
    child<QRadioButton>("opt_HistogramValues_1")->click();
    EXPECT_EQ(analysis.samples.DataEntryHistogramOfDeviations[1], -1);
    EXPECT_EQ(analysis.samples.MTEHistogramLabels, before.MTEHistogramLabels);
    EXPECT_TRUE(analysis.samples == before);
}

// The measuring sample's override (three values and no spread over a grid
// of two counted values) released and checked again gives its summary back.
TEST_F(DataEntryUneditedTest, TheOverrideReleasedAndSetAgainKeepsItsSummary) {
    session.DataEntryParameter = 1;
    open();
    const SampleForm form = w_->form();
    ASSERT_TRUE(form.overrideSample);
    QMap<QString, QString> shown;
    for (QLineEdit* box : panel<ComputedStatisticsPanel>()->findChildren<QLineEdit*>())
        shown[box->objectName()] = box->text();
    auto* override = child<QCheckBox>("chk_Override");
    override->click();
    ASSERT_NE(w_->statistics().valueCount, form.stats.valueCount) << "the grid's sample stands";
    override->click();
    for (QLineEdit* box : panel<ComputedStatisticsPanel>()->findChildren<QLineEdit*>())
        EXPECT_EQ(box->text(), shown[box->objectName()]) << box->objectName().toStdString();
    EXPECT_TRUE(w_->form() == form);
}

// A statistic's shown text typed again enters nothing: the subject's t of
// 2.20 (a rounding of the t stored) and the measuring mixed sample's
// population size leave every statistic as shown.
TEST_F(DataEntryUneditedTest, AStatisticsShownTextTypedAgainChangesNothing) {
    const struct {
        int p;
        const char* box;
    } cases[] = {{2, "StudentsTBox"}, {1, "txt_PopulationSize"}};
    const char* shownBoxes[] = {"SampleSizeBox", "StandardDeviationBox", "ConfidenceLevelBox",
                                "StudentsTBox", "ConfidenceLimitsBox", "txt_MeanSigma"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        session.DataEntryParameter = qint16(c.p);
        open();
        const Analysis before = analysis;
        const SampleForm form = w_->form();
        QStringList shown;
        for (const char* b : shownBoxes)
            shown << text(b);
        enter(c.box, text(c.box));
        for (int i = 0; i < int(std::size(shownBoxes)); ++i)
            EXPECT_EQ(text(shownBoxes[i]), shown[i]) << shownBoxes[i];
        EXPECT_EQ(w_->form().confidenceLevel, form.confidenceLevel);
        EXPECT_EQ(w_->form().tStatisticEntered, form.tStatisticEntered);
        EXPECT_EQ(w_->statistics().tStatistic, form.stats.tStatistic);
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
        delete w_;
    }
}

}  // namespace

namespace {

// A fresh analysis: Cancel with nothing typed asks nothing and leaves the
// analysis unchanged; so does Cancel of a sample just typed and kept by OK.
TEST_F(DataEntryTemplateTest, CancelWithNothingTypedAsksNothing) {
    session.AnalysisChanged = false;
    open();
    w_->mnu_Exit_Click(1);
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_FALSE(session.AnalysisChanged);
    delete w_;

    open();
    for (int i = 1; i <= 5; ++i)
        type(i, 1, QString::number(10.0 + 0.001 * i, 'f', 3));
    w_->mnu_Exit_Click(0);
    delete w_;
    ASSERT_EQ(analysis.samples.DataEntrySampleCount[2], 5.0);
    session.AnalysisChanged = false;
    const Analysis before = analysis;
    open();
    w_->mnu_Exit_Click(1);
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
}

}  // namespace
