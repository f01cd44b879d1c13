// The bias worksheet opened from the user-defined worksheet gives the
// worksheet its captions and the subject parameter's units back on OK.
#include "worksheets/bias/BiasWorksheetFixture.h"

#include "support/StateComparison.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

class UserWorksheetBiasReturnTest : public ToleranceOffsetWorksheetTest {
protected:
    UserWorksheetBiasReturnTest() : ToleranceOffsetWorksheetTest(true) {}
};

TEST_F(UserWorksheetBiasReturnTest, OkHandsTheUnitsBackOnceAndCancelNothing) {
    RootVariableCount = 0;
    UserWorksheetLabels[2] = "Pressure Error Worksheet";
    AnalysisFileName = "bench.vlm";
    UserErrorWorksheet* sheet = ShowUserErrorWorksheet(ProcessGroups());
    ASSERT_NE(sheet, nullptr);
    std::vector<BiasResult> delivered;
    const auto openFromSheet = [&] {
        // As the procedure step opens it.
        CurrentParameterKind = "SU";
        CurrentScreen = Screen::UserErrorWorksheet;
        window_ = ShowToleranceOffsetWorksheet(g, [&](const BiasResult& r) {
            delivered.push_back(r);
            sheet->cmdFormCaption_Click(r);
        });
        ASSERT_NE(window_, nullptr);
    };
    openFromSheet();
    window_->mnu_OK_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].nominalUnits, "V");
    EXPECT_EQ(delivered[0].offsetUnits, "mV");
    EXPECT_TRUE(reports_.empty()) << "the main table hears nothing";
    EXPECT_EQ(sheet->ComputedUnitsBox->text(), "V");
    EXPECT_EQ(sheet->ErrorUnitsBox->text(), "mV");
    EXPECT_TRUE(sheet->windowTitle().startsWith("bench.vlm")) << sheet->windowTitle().toStdString();
    EXPECT_EQ(CurrentScreen, Screen::UserErrorWorksheet);
    // The main table, which did not open it, finds its bias row kept.
    EXPECT_NEAR(ErrorSourceStdUncertainty[0], 10 / kZ975, 1e-6);
    EXPECT_EQ(ErrorSourceConfidence[0], 95.0);

    delivered.clear();
    const Analysis before = gAnalysis;
    openFromSheet();
    typeInto(box("txt_UpperFixed"), "0.020");
    ui_->answers.push_back(MsgAnswer::No);
    window_->mnu_Cancel_Click();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(differingAnalysisValues(before, gAnalysis), QStringList());
    EXPECT_EQ(CurrentScreen, Screen::UserErrorWorksheet);
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
