#include "ui/BiasCalcOption.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "platform/numbers/NumberParsing.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"

namespace {

// A measuring parameter with a yearly interval, an exponential model and a
// stored "User" reference of 6 months.
class BiasCalcOptionTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        ParameterRecord& p = analysis.records.MTEParameter;
        p.CalInterval = 1.0;
        p.CalIntervalFormat = QStringLiteral("#,##0");
        p.IntervalUnits = QStringLiteral("Years");
        p.ReliabilityModel = QStringLiteral("Exponential");
        p.ReliabilityA = 1.0;
        p.ReliabilityB = 0.2;
        p.BOP = 1.0;
        p.EOP = 0.8187;
        p.AOP = 0.9;
        p.PctInTolerance = 95.0;
        p.PctInToleranceFormat = QStringLiteral("##0.00");
        p.ReliabilityPoint = QStringLiteral("User");
        p.BiasCalcTime = 0.5;
        p.BiasCalcTimeShown = 6.0;
        p.BiasCalcTimeUnits = QStringLiteral("Months");
        session.TemplateParameter.ReliabilityModel = QStringLiteral("Weibull");
    }
};

TEST_F(BiasCalcOptionTest, StoredUserReferenceIsHalfAYearlyInterval) {
    BiasCalcOption d(BiasCalcOption::partsOf(groups_), BiasCalcOption::hostOver(groups_),
                     ParameterSide::Measuring);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Measuring Parameter Bias Uncertainty Reference"));
    EXPECT_TRUE(d.BiasOption[2]->isChecked());
    EXPECT_TRUE(d.TimeBox->isEnabled());
    EXPECT_EQ(d.TimeUnitsBox->currentText(), QStringLiteral("Months"));
    EXPECT_EQ(ControlNumber(d.TimeBox->text()), 6.0);
    EXPECT_DOUBLE_EQ(d.intervalTime(), 0.5);
    EXPECT_TRUE(d.InTolPanel->text().isEmpty());

    d.BiasOption[0]->setChecked(true);
    EXPECT_NEAR(d.probability(), 81.87, 1e-9);
    EXPECT_FALSE(d.TimeBox->isEnabled());
    d.BiasOption[2]->setChecked(true);
    EXPECT_NEAR(d.probability(), 100.0 * std::exp(-0.2 * 0.5), 1e-9);
    d.show();
    saveScreenshot(d.grab().toImage(), QStringLiteral("bias_calc_option.png"));
    // The template's working record keeps its own model.
    EXPECT_EQ(session.TemplateParameter.ReliabilityModel, QStringLiteral("Weibull"));
}

TEST_F(BiasCalcOptionTest, OkStoresTheReferenceAndCancelKeepsTheOld) {
    {
        BiasCalcOption d(BiasCalcOption::partsOf(groups_), BiasCalcOption::hostOver(groups_),
                         ParameterSide::Measuring);
        d.BiasOption[0]->setChecked(true);
        ui_->answers = {MsgAnswer::No};
        d.mnu_Click(2);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Accept Changes"));
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(analysis.records.MTEParameter.ReliabilityPoint, QStringLiteral("User"));
        EXPECT_EQ(analysis.records.MTEParameter.PctInTolerance, 95.0);
    }
    session.ErrorFlag = false;
    BiasCalcOption d(BiasCalcOption::partsOf(groups_), BiasCalcOption::hostOver(groups_),
                     ParameterSide::Measuring);
    d.BiasOption[0]->setChecked(true);
    d.mnu_Click(1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.MTEParameter.ReliabilityPoint, QStringLiteral("EOP"));
    EXPECT_NEAR(analysis.records.MTEParameter.PctInTolerance, 81.87, 1e-9);
    EXPECT_TRUE(session.AnalysisChanged);
}

// A time that is not a number stored nothing: the probability it would give
// is that of time 0, so OK refuses it and the dialog stays open, from OK and
// from Cancel's Yes alike. A number typed afterwards is computed and kept.
TEST_F(BiasCalcOptionTest, ATimeThatIsNotANumberIsRefusedAndStoresNothing) {
    for (const QString typed : {QStringLiteral("abc"), QStringLiteral("1e309"),
                                QStringLiteral("6x"), QStringLiteral("-")}) {
        for (const bool viaCancel : {false, true}) {
            SCOPED_TRACE((typed + (viaCancel ? " Cancel/Yes" : " OK")).toStdString());
            ui_->prompts.clear();
            BiasCalcOption d(BiasCalcOption::partsOf(groups_), BiasCalcOption::hostOver(groups_),
                             ParameterSide::Measuring);
            d.show();
            typeInto(d.TimeBox, typed);
            EXPECT_TRUE(d.InTolPanel->text().isEmpty());
            ui_->answers = {MsgAnswer::Yes};
            d.mnu_Click(viaCancel ? 2 : 1);
            ASSERT_FALSE(ui_->prompts.empty());
            const RecordedPrompt& refusal = ui_->prompts.back();
            EXPECT_EQ(refusal.title, QStringLiteral("Illegal Entry"));
            EXPECT_EQ(refusal.text, typed + QStringLiteral("\nis not a number.\nPlease Try Again."));
            EXPECT_TRUE(d.isVisible());
            const ParameterRecord& p = analysis.records.MTEParameter;
            EXPECT_EQ(p.ReliabilityPoint, QStringLiteral("User"));
            EXPECT_EQ(p.PctInTolerance, 95.0);
            EXPECT_EQ(p.BiasCalcTime, 0.5);
            EXPECT_FALSE(session.AnalysisChanged);

            // 3 months of a yearly interval: R = exp(-0.2 * 0.25).
            typeInto(d.TimeBox, QStringLiteral("3"));
            const double r = 100.0 * std::exp(-0.2 * 0.25);
            EXPECT_NEAR(d.probability(), r, 1e-9);
            d.mnu_Click(1);
            EXPECT_FALSE(d.isVisible());
            EXPECT_NEAR(p.PctInTolerance, r, 1e-9);
            EXPECT_DOUBLE_EQ(p.BiasCalcTime, 0.25);
            analysis.records.MTEParameter.PctInTolerance = 95.0;
            analysis.records.MTEParameter.BiasCalcTime = 0.5;
            analysis.records.MTEParameter.BiasCalcTimeShown = 6.0;
            analysis.records.MTEParameter.ReliabilityPoint = QStringLiteral("User");
            session.AnalysisChanged = false;
        }
    }
}

}  // namespace
