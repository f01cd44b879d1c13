// A subject parameter whose file holds a bias with fewer decimals in its
// format than the bias itself has (as analyses saved with a bias worked out
// by the program do): reopened, the template's bias box shows the bias the
// computation uses, not a rounded one.
#include <QDir>

#include "core/HighPrecision.h"
#include "document/AnalysisDefaults.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/WidgetDriving.h"

namespace {

class TemplateReopenedBiasTest : public ParameterTemplateTest {
protected:
    // -1.1/+2 V about 10 V, 95 % in tolerance, with a bias of 0.371684 V
    // kept beside the one-decimal format "#,##0.0".
    void saveAndReopen(int displayUnitOption, const QString& distribution = {}) {
        QDir().mkpath(settings.HomeFolder + "/Temp");
        ResetAnalysis(analysis, session, settings);
        ParameterRecord p = twoSidedSpec();
        p.OffsetUnits = "mV";
        p.ToleranceUnitFactor = 1000;
        p.UpperFixedOffset = 2000;
        p.LowerFixedOffset = 1100;
        p.UpperPctOfReading = p.LowerPctOfReading = 0;
        p.DisplayUnitOption = displayUnitOption;
        p.BiasOffset = kBias;
        p.BiasOffsetFormat = "#,##0.0";
        p.IncludeBias = true;
        if (!distribution.isEmpty()) {
            // The tails of the uniform fitted with the bias: 4.9 % below, 0.1 % above.
            p.Distribution = p.LimitDistribution = distribution;
            p.PctInTail = {4.9, 0.1};
            p.PctInTailFormat = {"#,##0.0", "#,##0.0"};
        }
        analysis.records.SUParameter = p;
        const QString path = scratch("bias.vlm");
        ui_->fileAnswers = {path};
        ASSERT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
        resetGroups();
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
        ASSERT_EQ(analysis.records.SUParameter.BiasOffset, kBias);
    }
    static constexpr double kBias = 0.371684;
};

TEST_F(TemplateReopenedBiasTest, TheBiasBoxShowsTheDigitsOfTheBiasHeld) {
    struct Case {
        int displayUnitOption;
        double shownValue;  // the bias in the units the box shows
    };
    for (const Case c : {Case{0, kBias}, Case{1, kBias * 1000}}) {
        saveAndReopen(c.displayUnitOption);
        open(4);
        const QString shown = control<QLineEdit>("ParameterBiasBox")->text();
        EXPECT_NEAR(ControlNumber(shown), c.shownValue, 1e-9 * c.shownValue) << shown.toStdString();
        EXPECT_EQ(session.TemplateParameter.BiasOffset, kBias);
        // Leaving the box untouched takes nothing from its text.
        control<QLineEdit>("ParameterBiasBox")->setFocus();
        control<QLineEdit>("PctInToleranceBox")->setFocus();
        EXPECT_EQ(session.TemplateParameter.BiasOffset, kBias);
        window_.reset();
    }
}

// Uniform with the bias included, reopened: one side announces the
// percentage it computes with. The upper limit 2 V alone holds 99.9 %:
// (U - B + a) / 2a = p, a = (U - B) / (2p - 1), u = a / sqrt 3.
TEST_F(TemplateReopenedBiasTest, ASingleSideComputesAtThePercentageItAnnounces) {
    registerMainScreenVelmoran({});
    saveAndReopen(0, "Uniform");
    ParameterTemplate& w = show(4);
    ui_->prompts.clear();
    named<QRadioButton>(w, "SingleUpperOption")->click();
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts.back().text.contains("is now 99.9"))
        << ui_->prompts.back().text.toStdString();
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, 99.9);
    w.pressCommitButton();
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double u = (2 - kBias) / (2 * 0.999 - 1) / std::sqrt(3.0);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 99.9);
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 1000 * u, 1e-6);
    host_.reset();
    registerMainScreen(3, nullptr);
}

// Opened by a fresh program, which names no side: the subject row's
// uncertainty is the one its own bias gives, not one solved with the
// measuring side's (absent) bias. Normal -1.1/+2 V about 10 V at 95 % with
// B = kBias: P((2 - B) / u) + P((1.1 + B) / u) - 1 = 0.95.
TEST_F(TemplateReopenedBiasTest, AFreshOpeningSolvesTheSubjectWithItsOwnBias) {
    saveAndReopen(0);
    ParameterRecord& p = analysis.records.SUParameter;
    p.UpperToleranceOffset = 2.0;
    p.LowerToleranceOffset = -1.1;
    p.UpperLimit = 12.0;
    p.LowerLimit = 8.9;
    const QString path = scratch("bias-limits.vlm");
    ui_->fileAnswers = {path};
    ASSERT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
    resetGroups();
    ui_->fileAnswers = {path};
    ASSERT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
    const double lo = ref::offsetNormalUncertainty(2 - kBias, 1.1 + kBias, 0.95);
    EXPECT_NEAR(session.BiasStdUncertainty[ParameterSide::Subject], lo, 1e-9);
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 1000 * lo, 1e-6);
}

}  // namespace
