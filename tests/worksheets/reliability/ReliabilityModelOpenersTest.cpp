// The reliability model worksheet opened by the bias worksheet: OK reaches
// the opener, Cancel leaves the analysis.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "model/Screens.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ModalWindowDriver.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "ui/SharedResources.h"
#include "worksheets/bias/BiasWorksheetFixture.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"
#include "worksheets/reliability/ReliabilityModelEntries.h"

namespace {

// Opens the reliability worksheet through the bias worksheet's menu and checks what each way out
// leaves behind. mnu_Click(2) runs the modal window, so a ModalWindowDriver holding the steps to
// perform must exist before the click. Both tests enter and compute the same exponential model;
// one ends with cmd_OK, the other with cmd_Cancel. In both cases the bias worksheet must be
// visible and the current screen again.
class ReliabilityFromTheBiasWorksheet : public ToleranceOffsetWorksheetTest {};

TEST_F(ReliabilityFromTheBiasWorksheet, OkKeepsTheModelAndTheWorksheetInFront) {
    g.analysis.records.SUParameter.CalInterval = 12.0;
    g.analysis.records.SUParameter.IntervalUnits = QStringLiteral("Months");
    ToleranceOffsetWorksheet& w = open("SU");
    auto* biasReference = w.findChild<QAction*>(QStringLiteral("mnu(3)"));
    ASSERT_NE(biasReference, nullptr);
    ModalWindowDriver<ReliabilityModelCoefficients> driver([](ReliabilityModelCoefficients* r) {
        defineExponential(r);
        r->cmd_OK();
    });
    w.mnu_Click(2);
    // Exactly one window was driven; otherwise the checks below would say nothing about OK.
    ASSERT_EQ(driver.seen, 1);
    EXPECT_EQ(g.analysis.records.SUParameter.ReliabilityModel, QStringLiteral("Exponential"));
    // The fit solves exp(-12 b) = 0.9, so b = ln(1 / 0.9) / 12 = 0.00878 per month.
    EXPECT_NEAR(g.analysis.records.SUParameter.ReliabilityB, std::log(1.0 / 0.9) / 12.0, 1e-12);
    EXPECT_EQ(g.session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
    EXPECT_TRUE(biasReference->isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ReliabilityFromTheBiasWorksheet, CancelLeavesTheAnalysisAsItWas) {
    ToleranceOffsetWorksheet& w = open("SU");
    // Copied after the opening, so that the comparison covers the reliability window alone.
    const Analysis before = g.analysis;
    ModalWindowDriver<ReliabilityModelCoefficients> driver([](ReliabilityModelCoefficients* r) {
        defineExponential(r);
        r->cmd_Cancel();
    });
    w.mnu_Click(2);
    ASSERT_EQ(driver.seen, 1);
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    EXPECT_EQ(g.session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
