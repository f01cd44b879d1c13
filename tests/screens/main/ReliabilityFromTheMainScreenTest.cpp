// The reliability model worksheet opened by the main screen: OK rewrites the
// bias row, Cancel leaves the analysis.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"
#include "worksheets/reliability/ReliabilityModelEntries.h"

namespace {

// The subject 10 +/- 1, two-sided, its bias taken at the end of the period;
// no reliability model yet.
class ReliabilityFromTheMainScreen : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Applied once both separators are set, since the tests compare cell texts with numbers
        // formatted by formatNumber.
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        registerMainScreenVelmoran({});
        ParameterRecord& su = analysis.records.SUParameter;
        su.NominalValue = 10.0;
        su.LowerLimit = 9.0;
        su.UpperLimit = 11.0;
        su.TwoSided = true;
        su.ToleranceUnitFactor = 1.0;
        su.PctInTolerance = 95.0;
        su.ReliabilityPoint = QStringLiteral("EOP");
        su.CalInterval = 12.0;
        su.CalIntervalFormat = QStringLiteral("#,##0");
        su.IntervalUnits = QStringLiteral("Months");
        // All 13 rows, up to the total in rows[12], get the same format, so each uncertainty is
        // shown with four decimals.
        for (int i = 0; i < 13; ++i)
            analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat =
                QStringLiteral("#,##0.0000");
        // Built last, on a record and row formats that are already filled in.
        window_ =
            std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        session.CurrentScreen = Screen::MainScreen;
    }
    // The window is destroyed before the shared resources are unloaded, and the base fixture is
    // taken down after both.
    void TearDown() override {
        window_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    std::unique_ptr<Velmoran> window_;
};

TEST_F(ReliabilityFromTheMainScreen, OkRewritesTheBiasRowOfTheKeptModel) {
    // Set up before the worksheet is opened, because that call returns only after the driver has
    // pressed OK.
    ModalWindowDriver<ReliabilityModelCoefficients> driver([](ReliabilityModelCoefficients* w) {
        defineExponential(w);
        w->cmd_OK();
    });
    window_->table().showReliabilityModelWorksheet(true);
    ASSERT_EQ(driver.seen, 1);
    EXPECT_EQ(analysis.records.SUParameter.ReliabilityModel, QStringLiteral("Exponential"));
    // The model replaces the 95 % of the fixture. A two-sided 90 % leaves 5 % in each tail, hence
    // the 95 % point of about 1.645 and an uncertainty near 0.608.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 90.0);
    // 90 % within +/- 1 of a normal bias.
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 1.0 / kZ95, 1e-9);
    // Grid row 1 is rows[0], and column 3 shows its uncertainty.
    EXPECT_EQ(window_->table().grid()->cellText(1, 3),
              formatNumber(analysis.mainTable.rows[0].ErrorSourceStdUncertainty,
                           analysis.mainTable.rows[0].ErrorSourceStdUncertaintyFormat));
    EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("txt_RelModel"))->text(), QStringLiteral("Exponential"));
    // The text joins the interval 12.0, formatted without decimals, with its unit.
    EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("txt_CalInterval"))->text(), QStringLiteral("12 Months"));
    EXPECT_EQ(session.FormControlCommand, FormCommand::ReliabilityModel);
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(ReliabilityFromTheMainScreen, CancelLeavesTheAnalysisAsItWas) {
    // Differs from the 0.608 or so that OK would write, so a bias row rewritten by mistake cannot
    // go unnoticed.
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 0.25;
    // A full copy, taken after the seed and before the worksheet opens, so that everything the
    // entries touch is compared.
    const Analysis before = analysis;
    ModalWindowDriver<ReliabilityModelCoefficients> driver([](ReliabilityModelCoefficients* w) {
        defineExponential(w);
        w->cmd_Cancel();
    });
    window_->table().showReliabilityModelWorksheet(true);
    ASSERT_EQ(driver.seen, 1);
    // An empty list means that no compared value differs. The entries made before Cancel must not
    // have reached the analysis.
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    EXPECT_FALSE(session.ErrorFlag);  // the main screen takes the cancel
    EXPECT_TRUE(window_->findChild<QLineEdit*>(QStringLiteral("txt_RelModel"))->text().isEmpty());
}

}  // namespace
