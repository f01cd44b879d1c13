// The digital sampling worksheet opened from row 8 of the main table and
// reporting back into it: the row's cells as the user sees them.
#include <cmath>

#include "core/MainScreenLogic.h"
#include "screens/main/MainScreenFixture.h"
#include "support/WidgetDriving.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

class SamplingReportBackTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(gAnalysis, gSession, gSettings);
    }
};

TEST_F(SamplingReportBackTest, RowEightShowsTheTotalAsTypeBWithInfiniteDegrees) {
    Velmoran& w = openScreen();
    SignalSamplingUncertainty[12] = 0.5;
    SamplingRowUncertainty.at(12, 1) = 0.5;
    ErrorSourceConfidence[7] = 0.0;
    int opened = 0;
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* d) {
        ++opened;
        EXPECT_EQ(CurrentModule, 12);
        d->cmd_OK();
    });
    w.SS_ButtonClicked(1, 8);
    ASSERT_EQ(opened, 1);
    EXPECT_DOUBLE_EQ(ErrorSourceStdUncertainty[7], 0.5);
    EXPECT_EQ(ErrorSourceConfidence[7], 95.0);
    EXPECT_EQ(w.cellText(8, 3), "0.500");
    EXPECT_EQ(w.cellText(8, 5), "0.980");
    EXPECT_EQ(w.cellText(8, 6), kInfinitySign);
    EXPECT_EQ(w.cellText(8, 2), "B");
    EXPECT_EQ(CurrentScreen, "Velmoran");

    // A total of 0: limits 0, the degrees of freedom and the type blank.
    SignalSamplingUncertainty[12] = 0.0;
    SamplingRowUncertainty.at(12, 1) = 0.0;
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* d) { d->cmd_OK(); });
    w.SS_ButtonClicked(1, 8);
    EXPECT_EQ(ErrorSourceLimits[7], 0.0);
    EXPECT_FALSE(ErrorSourceDefined[7]);
    EXPECT_EQ(w.cellText(8, 6), "");
    EXPECT_EQ(w.cellText(8, 2), "");
}

}  // namespace
