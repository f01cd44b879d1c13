#include <gtest/gtest.h>

#include <memory>

#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "screens/main/MainScreen.h"
#include "support/OwnedGroups.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

namespace {

class TotalRowShownTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

// The screen shows the total of the groups it was handed, not another's.
TEST_F(TotalRowShownTest, TheTotalRowShowsTheGroupsHanded) {
    ResetAnalysis(analysis, session, settings);
    OwnedGroups own;
    ResetAnalysis(own.analysis, own.session, own.settings);
    own.settings.ThousandsSeparator = settings.ThousandsSeparator = QStringLiteral(",");
    own.settings.DecimalSeparator = settings.DecimalSeparator = QStringLiteral(".");
    NumberSettingsOf numbers{own.settings};
    // 3 and 4 give 5; with infinite degrees of freedom the limits are 1.96 * 5.
    for (const auto& [row, u] : {std::pair{2, 3.0}, std::pair{3, 4.0}}) {
        own.analysis.mainTable.rows[row].IncludeInTotal = true;
        own.analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
        own.analysis.mainTable.rows[row].ErrorSourceStdUncertaintyDigits = 3;
    }
    own.analysis.mainTable.TotalConfidence = 95.0;
    own.analysis.mainTable.rows[12].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");

    auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), own.groups(),
                                        servicesOver(own.groups()));
    w->RecomputeTotalRow();
    EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("5.000"));
    EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 5), QStringLiteral("9.800"));
    EXPECT_EQ(own.session.TotalRowDisplay.stdUncertaintyText, QStringLiteral("5.000"));
    EXPECT_FALSE(session.TotalRowDisplay.written);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.0);
}

}  // namespace
