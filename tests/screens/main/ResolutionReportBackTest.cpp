// What the resolution worksheet hands the main table that opened it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <cmath>
#include <vector>

#include "screens/main/MainScreenFixture.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/StateComparison.h"
#include "support/WidgetDriving.h"
#include "ui/FullFormDisplay.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "worksheets/resolution/ResolutionLimits.h"
#include "worksheets/resolution/ResolutionProcedure.h"

namespace {

// Opens the resolution worksheet by the button in the main table's column 1, drives it while it is
// modal, then checks the analysis and the grid once it has closed. One test ends with OK and
// expects the edited values in the row, the other ends with Cancel and expects no difference at
// all. The button and cellText count rows from 1 while mainTable.rows counts from 0, so button row
// 5 belongs to rows[4] and row 6 to rows[5].
class ResolutionReportBackTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(ResolutionReportBackTest, OKWritesTheRowThroughTheReceiver) {
    Velmoran& v = openScreen();
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    analysis.records.SUParameter.ResolutionUnitsIndex = 1;
    // The row held a digital readout at 100 %.
    analysis.records.SUParameter.ResolutionType = 1;
    analysis.mainTable.rows[4].ErrorSourceConfidence = 100.0;
    v.table().refreshTable();
    // Counts the openings, because the expectations inside the handler would pass silently if the
    // worksheet never came up.
    int opened = 0;
    whenModalOpens<ResolutionErrorWorksheet>([&](ResolutionErrorWorksheet* w) {
        ++opened;
        w->opt_DisplayType[0]->click();
        typeInto(w->txt_Resolution, QStringLiteral("0.1"));
        typeInto(w->ConfidenceLevelBox, QStringLiteral("95"));
        // Nothing reaches the row before OK.
        EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceConfidence, 100.0);
        EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.0);
        w->mnu_Click(0);
    });
    v.table().SS_ButtonClicked(1, 5);
    ASSERT_EQ(opened, 1);
    // Half the resolution is the limit, 0.1 / 2 = 0.05, and at 95 % the normal quantile turns it
    // into 0.05 / 1.96 = 0.0255, shown as 0.026.
    EXPECT_NEAR(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.05 / 1.959963984540054,
                1e-12);
    EXPECT_NEAR(analysis.mainTable.rows[4].ErrorSourceLimits, 0.05, 1e-15);
    EXPECT_EQ(v.table().cellText(5, 3).left(5), "0.026");
    EXPECT_EQ(v.table().cellText(5, 5), "0.050");
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceConfidence, 95.0);
    EXPECT_TRUE(analysis.mainTable.rows[4].ErrorSourceDefined);
    EXPECT_EQ(analysis.records.SUParameter.ResolutionType, 0);
    EXPECT_EQ(session.FormControlCommand, FormCommand::SubjectResolution);
}

TEST_F(ResolutionReportBackTest, CancelFromTheMainScreenLeavesTheAnalysisAsItWas) {
    Velmoran& v = openScreen();
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    analysis.records.MTEParameter.ToleranceUnitFactor = 1.0;
    analysis.mainTable.rows[5].ErrorSourceLimits = 0.5;
    analysis.mainTable.rows[5].ErrorSourceConfidence = 100.0;
    analysis.mainTable.rows[5].ErrorSourceStdUncertainty = 0.5 / std::sqrt(3.0);
    v.table().refreshTable();
    // Taken after the refresh, so that anything the refresh writes is in both states and is not
    // counted as a difference.
    const Analysis before = analysis;
    whenModalOpens<ResolutionErrorWorksheet>([&](ResolutionErrorWorksheet* w) {
        w->opt_DisplayType[1]->click();
        typeInto(w->txt_Resolution, QStringLiteral("0.1"));
        // The answer has to wait in the queue before the menu click, which asks it because of the
        // edits above.
        ui_->answers.push_back(MsgAnswer::No);
        w->mnu_Click(1);
    });
    v.table().SS_ButtonClicked(1, 6);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    EXPECT_FALSE(session.ErrorFlag);
    // The grid itself counts from 0, so 5 is the row whose button was clicked as 6.
    EXPECT_EQ(v.table().grid()->currentRow(), 5);
}

}  // namespace
