#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <memory>

#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "support/OwnedGroups.h"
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

    auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), own.groups());
    w->RecomputeTotalRow();
    EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("5.000"));
    EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 5), QStringLiteral("9.800"));
    EXPECT_EQ(w->table().ShownTotal.stdUncertaintyText, QStringLiteral("5.000"));
    EXPECT_FALSE(session.TotalsComputed);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.0);
}

// After a sample that changes the total comes back from the data entry
// worksheet, the row, a second refresh and the viewer's hand-off file all show
// the new total, none the one before it; a request that gives no total to
// show leaves the row's cells as they are.
TEST_F(TotalRowShownTest, ATotalChangedByASampleIsShownAndHandedOffAsComputed) {
    ResetAnalysis(analysis, session, settings);
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    for (const auto& [row, u] : {std::pair{2, 3.0}, std::pair{3, 4.0}}) {
        analysis.mainTable.rows[row].IncludeInTotal = true;
        analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
        analysis.mainTable.rows[row].ErrorSourceStdUncertaintyDigits = 3;
    }
    analysis.mainTable.TotalConfidence = 95.0;
    analysis.mainTable.rows[12].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");
    settings.TresvikProgramFolder = scratch("tresvik");
    QDir().mkpath(settings.TresvikProgramFolder);
    const auto handOff = [&] {
        QFile f(settings.TresvikProgramFolder + QStringLiteral("/SPCTEMP"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    };

    auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_);
    w->RefreshErrorSourceTable();
    ASSERT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("5.000"));

    // Row 4's sample gives u = 12: sqrt(3^2 + 12^2) = 12.369, and with
    // infinite degrees of freedom the limits are 1.95996 times that.
    const double uc = std::sqrt(3.0 * 3.0 + 12.0 * 12.0);
    w->table().CmdFormControl_Click(RandomSourceResult{3, 12.0, 1.959963984540054, 0.0, 95.0});
    EXPECT_EQ(w->table().cellText(4, 3), QStringLiteral("12.000"));
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        w->RefreshErrorSourceTable();
        EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, uc, 1e-12);
        EXPECT_NEAR(session.TotalErrorLimits, 1.959963984540054 * uc, 1e-9);
        EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("12.369"));
        EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 5), QStringLiteral("24.243"));
        const QStringList lines = handOff();
        ASSERT_GT(lines.size(), 25);
        EXPECT_EQ(lines[0], QStringLiteral("\"12.369\""));
        EXPECT_EQ(lines[25], QStringLiteral("\"24.243\""));
    }

    // The Pareto plot's quiet request returns no total: the cells stay.
    session.ParetoComputing = true;
    analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.0;
    EXPECT_FALSE(combineTotal(groups_, w->table()).written);
    EXPECT_EQ(w->table().ShownTotal.stdUncertaintyText, QStringLiteral("12.369"));
    session.ParetoComputing = false;
}

}  // namespace
