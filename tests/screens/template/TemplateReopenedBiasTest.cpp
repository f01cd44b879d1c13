// A subject parameter whose file holds a bias with fewer decimals in its
// format than the bias itself has (as analyses saved with a bias worked out
// by the program do): reopened, the template's bias box shows the bias the
// computation uses, not a rounded one.
#include <QDir>

#include "document/AnalysisDefaults.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/WidgetDriving.h"

namespace {

class TemplateReopenedBiasTest : public ParameterTemplateTest {
protected:
    // -1.1/+2 V about 10 V, 95 % in tolerance, with a bias of 0.371684 V
    // kept beside the one-decimal format "#,##0.0".
    void saveAndReopen(int displayUnitOption) {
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
        analysis.records.SUParameter = p;
        const QString path = scratch("bias.vlm");
        ui_->fileAnswers = {path};
        ASSERT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
        resetGroups();
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
        ASSERT_EQ(analysis.records.SUParameter.BiasOffset, kBias);
        session.CurrentParameterKind = "SU";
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

}  // namespace
