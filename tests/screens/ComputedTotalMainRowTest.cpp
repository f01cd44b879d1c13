// The computation error worksheet's total shown in row 9 of the main table,
// as the main screen takes it. z(0.975) = 1.959963984540054.
#include <cmath>
#include <optional>

#include "core/ComputedTotalRow.h"
#include "core/MainScreenLogic.h"
#include "screens/main/MainScreenFixture.h"

namespace {

class ComputedTotalMainRowTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(ComputedTotalMainRowTest, MainRowEndsInfiniteAndIsShown) {
    Velmoran& w = openScreen();
    session.CurrentErrorSource = 8;  // row 9, the computation error row
    analysis.mainTable.rows[8].ErrorSourceDegFreedom = 10;
    analysis.mainTable.rows[8].ErrorSourceConfidence = 100.0;
    std::optional<SourceRowResult> row = ComputedTotalAsRow(analysis.mainTable, 12, 8, 0.5);
    ASSERT_TRUE(row.has_value());
    w.table().CmdFormControl_Click(*row);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 0.5);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[8].ErrorSourceDegFreedom, 0.0);
    EXPECT_NEAR(analysis.mainTable.rows[8].ErrorSourceLimits, std::sqrt(3.0) * 0.5, 1e-15);
    EXPECT_EQ(w.table().cellText(9, 3), "0.500");
    EXPECT_EQ(w.table().cellText(9, 5), "0.866");
    EXPECT_EQ(w.table().cellText(9, 6), kInfinitySign);

    // No confidence yet: 95 %; a total of 0 leaves the degrees of freedom blank.
    analysis.mainTable.rows[8].ErrorSourceConfidence = 0.0;
    row = ComputedTotalAsRow(analysis.mainTable, 12, 8, 0.5);
    w.table().CmdFormControl_Click(*row);
    EXPECT_NEAR(analysis.mainTable.rows[8].ErrorSourceLimits, 1.959963984540054 * 0.5, 1e-15);
    EXPECT_EQ(w.table().cellText(9, 5), "0.980");
    w.table().CmdFormControl_Click(*ComputedTotalAsRow(analysis.mainTable, 12, 8, 0.0));
    EXPECT_EQ(w.table().cellText(9, 6), "");
}

}  // namespace
