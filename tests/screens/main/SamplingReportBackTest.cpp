// The digital sampling worksheet opened from row 8 of the main table and
// reporting back into it: the row's cells as the user sees them.
#include <cmath>
#include <vector>

#include "core/MainScreenLogic.h"
#include "screens/main/MainScreenFixture.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/WidgetDriving.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

// Checks the way back from the sampling worksheet to rows[7], which the table shows as row 8,
// using sampling slot 12 as the worksheet's data. The first test goes through the table's button
// and reads the cells afterwards. The second builds the worksheet itself and attaches receivers,
// so that it can count the results and cancellations before passing each result on to the table's
// CmdFormControl_Click.
class SamplingReportBackTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(SamplingReportBackTest, RowEightShowsTheTotalAsTypeBWithInfiniteDegrees) {
    Velmoran& w = openScreen();
    // The signal uncertainty and the entry of row 1 carry the same 0.5 and are not combined with
    // each other: the total expected below is 0.5, not the root sum of squares 0.707.
    analysis.sampling[12].SignalSamplingUncertainty = 0.5;
    analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.5;
    // With no confidence stored, OK fills in 95 %, and the limits become 1.96 * 0.5 = 0.980.
    analysis.mainTable.rows[7].ErrorSourceConfidence = 0.0;
    int opened = 0;
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* d) {
        ++opened;
        EXPECT_EQ(session.CurrentModule, 12);
        d->cmd_OK();
    });
    w.table().SS_ButtonClicked(1, 8);
    ASSERT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[7].ErrorSourceStdUncertainty, 0.5);
    // The slot keeps the total the row took, though no entry was typed.
    EXPECT_DOUBLE_EQ(analysis.sampling[12].SamplingTotalUncertainty, 0.5);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceConfidence, 95.0);
    EXPECT_EQ(w.table().cellText(8, 3), "0.500");
    EXPECT_EQ(w.table().cellText(8, 5), "0.980");
    EXPECT_EQ(w.table().cellText(8, 6), kInfinitySign);
    EXPECT_EQ(w.table().cellText(8, 2), "B");
    EXPECT_EQ(session.CurrentScreen, "Velmoran");

    // A total of 0: limits 0, the degrees of freedom and the type blank.
    analysis.sampling[12].SignalSamplingUncertainty = 0.0;
    analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.0;
    // The second opening gets a handler of its own, registered before the click that opens the
    // worksheet.
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* d) { d->cmd_OK(); });
    w.table().SS_ButtonClicked(1, 8);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceLimits, 0.0);
    EXPECT_EQ(analysis.sampling[12].SamplingTotalUncertainty, 0.0);
    // A zero total leaves the row undefined, and its degrees cell is then blank instead of showing
    // the infinity sign.
    EXPECT_FALSE(analysis.mainTable.rows[7].ErrorSourceDefined);
    EXPECT_EQ(w.table().cellText(8, 6), "");
    EXPECT_EQ(w.table().cellText(8, 2), "");
}

TEST_F(SamplingReportBackTest, OkReportsTheRowOnceAndCancelReportsNothing) {
    Velmoran& main = openScreen();
    // Module and error source are set by hand because no table button opens the worksheet in this
    // test. The source is the row's index from 0, so 7 means rows[7].
    session.CurrentModule = 12;
    session.CurrentErrorSource = 7;
    analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;  // V into mV
    // In volts; the factor of 1000 makes it 0.5 mV in the delivered result.
    analysis.sampling[12].SignalSamplingUncertainty = 0.0005;
    analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.0005;
    analysis.mainTable.rows[7].ErrorSourceConfidence = 99.0;
    // A leftover value that the result must replace: infinite degrees of freedom are stored as 0,
    // so 12 may not survive.
    analysis.mainTable.rows[7].ErrorSourceDegFreedom = 12.0;
    std::vector<SourceRowResult> delivered;
    int cancelled = 0;
    const auto openWorksheet = [&](DataAcquisitionWorksheet& w) {
        // Records each result before handing it on, so a repeated delivery would show in the count
        // even if the row ended up with the same values.
        w.setResultReceiver([&](const SourceRowResult& r) {
            delivered.push_back(r);
            main.table().CmdFormControl_Click(r);
        });
        w.setCancelReceiver([&] { ++cancelled; });
    };
    {
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));  // as the main screen hands its groups
        openWorksheet(w);
        w.cmd_OK();
    }
    ASSERT_EQ(delivered.size(), 1u);
    const SourceRowResult& r = delivered[0];
    EXPECT_EQ(r.errorSource, 7);
    EXPECT_NEAR(r.stdUncertainty, 0.5, 1e-12);
    EXPECT_EQ(r.confidence, 99.0);
    EXPECT_NEAR(r.limits, 2.5758293035489004 * 0.5, 1e-12);  // z(0.995)
    EXPECT_EQ(r.storedDegreesOfFreedom, 0.0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceDegFreedom, 0.0);
    EXPECT_EQ(main.table().cellText(8, 5), "1.288");

    // Cancel after a change: nothing delivered, the analysis as it was.
    delivered.clear();
    // Taken after the OK above has written its row, so it holds the state that Cancel has to
    // preserve.
    const Analysis before = analysis;
    {
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));  // as the main screen hands its groups
        openWorksheet(w);
        typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
        w.cmd_Cancel();
    }
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
}

}  // namespace
