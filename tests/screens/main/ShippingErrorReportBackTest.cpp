// What the shipping worksheet hands the main table that opened it.
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <cmath>
#include <vector>

#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreenFixture.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"
#include "worksheets/stress/ShippingTyping.h"

namespace {

// Checks what the shipping worksheet reports for rows[10], shown as row 11 of the table. One test
// opens it by the table's button, the other builds it four times over the same analysis and
// catches its results and cancellations in receivers. These four visits build on each other: an OK
// with one event, a cancelled edit, an OK without edits, and an OK after the event is removed.
// Degrees of freedom travel in stored form, one above their real number, with 0 for a row that has
// no uncertainty.
class StressReportBackTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(StressReportBackTest, OKWritesRowElevenItself) {
    Velmoran& v = openScreen();
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    analysis.mainTable.rows[10].ErrorSourceConfidence = 95.0;
    int opened = 0;
    whenModalOpens<ShippingErrorWorksheet>([&](ShippingErrorWorksheet* w) {
        // Shows that the worksheet really came up, since nothing typed in this handler would
        // otherwise be tested.
        ++opened;
        type(*w, 1, 1, QStringLiteral("Shipping"));
        type(*w, 1, 4, QStringLiteral("1.0"));
        type(*w, 1, 5, QStringLiteral("10"));
        type(*w, 1, 6, QStringLiteral("1"));
        w->mnu_Exit_Click(1);
    });
    v.table().SS_ButtonClicked(1, 11);
    ASSERT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[10].ErrorSourceStdUncertainty, 1.0);
    // Ten degrees of freedom call for Student's t, 2.228 * 1.0; the normal quantile would give
    // 1.960.
    EXPECT_NEAR(analysis.mainTable.rows[10].ErrorSourceLimits, 2.228138851986, 1e-9);
    EXPECT_EQ(v.table().cellText(11, 6), "10");
    EXPECT_EQ(analysis.stress.StressEventCount, 1);
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(StressReportBackTest, OkReportsTheRowOnceAndCancelReportsNothing) {
    Velmoran& v = openScreen();
    // Stands in for the table's button, which is not used here; 10 is the index in mainTable.rows.
    session.CurrentErrorSource = 10;
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    analysis.mainTable.rows[10].ErrorSourceConfidence = 95.0;
    std::vector<SourceRowResult> delivered;
    int cancelled = 0;
    const auto receivers = [&](ShippingErrorWorksheet& w) {
        w.setResultReceiver([&](const SourceRowResult& r) {
            delivered.push_back(r);
            v.table().CmdFormControl_Click(r);
        });
        w.setCancelReceiver([&] { ++cancelled; });
    };
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_), servicesOver(groups_));
        receivers(w);
        type(w, 1, 1, QStringLiteral("Shipping"));
        type(w, 1, 4, QStringLiteral("1.0"));
        type(w, 1, 5, QStringLiteral("10"));
        type(w, 1, 6, QStringLiteral("1"));
        w.mnu_Exit_Click(1);
    }
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].errorSource, 10);
    EXPECT_DOUBLE_EQ(delivered[0].stdUncertainty, 1.0);
    // Stored as 10 + 1, while the table's cell shows the real 10.
    EXPECT_EQ(delivered[0].storedDegreesOfFreedom, 11.0);
    EXPECT_EQ(delivered[0].confidence, 95.0);
    EXPECT_NEAR(delivered[0].limits, 2.228138851986, 1e-9);  // t(0.975, 10)
    EXPECT_EQ(cancelled, 0);

    // Cancel after an edit, told not to retain: nothing delivered, the
    // analysis as it was.
    delivered.clear();
    // Holds the event and the row written by the first visit. It serves both the cancelled edit
    // and the unedited OK, as neither may change anything.
    const Analysis before = analysis;
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_), servicesOver(groups_));
        receivers(w);
        type(w, 1, 5, QStringLiteral("3"));
        // Queued ahead of the exit, which asks whether to retain the edit; No drops the 3 typed
        // above.
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(2);
    }
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());

    // An unedited OK hands the main table nothing.
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_), servicesOver(groups_));
        receivers(w);
        w.mnu_Exit_Click(1);
    }
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());

    // Every event removed: the row's limits of before do not come back, nor
    // a confidence from them.
    analysis.mainTable.rows[10].ErrorSourceConfidence = 0.0;
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_), servicesOver(groups_));
        receivers(w);
        // Selects the event's row over its full width, because the edit command that follows
        // removes what is selected.
        w.SS->SetSelection(1, 1, w.SS->MaxCols(), 1);
        w.mnu_Edit_Click(3);
        ASSERT_EQ(analysis.stress.StressEventCount, 0);
        w.mnu_Exit_Click(1);
    }
    // The list was cleared before the cancelled visit and stayed empty since, so this single
    // result comes from the removal.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].stdUncertainty, 0.0);
    EXPECT_EQ(delivered[0].limits, 0.0);
    EXPECT_EQ(delivered[0].storedDegreesOfFreedom, 0.0);
    EXPECT_EQ(delivered[0].confidence, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[10].ErrorSourceLimits, 0.0);
    EXPECT_FALSE(analysis.mainTable.rows[10].ErrorSourceDefined);
}

}  // namespace
