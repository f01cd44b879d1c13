// The bias worksheet opened from the user-defined worksheet gives the
// worksheet its captions and the subject parameter's units back on OK.
#include "support/ServicesUnderTest.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

#include "support/StateComparison.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

class UserWorksheetBiasReturnTest : public ToleranceOffsetWorksheetTest {};

TEST_F(UserWorksheetBiasReturnTest, OkHandsTheUnitsBackOnceAndCancelNothing) {
    g.analysis.root.RootVariableCount = 0;
    g.analysis.root.UserWorksheetLabels[2] = "Pressure Error Worksheet";
    g.session.AnalysisFileName = "bench.vlm";
    UserErrorWorksheet* sheet = ShowUserErrorWorksheet(g, servicesOver(g));
    ASSERT_NE(sheet, nullptr);
    std::vector<BiasResult> delivered;
    // The ASSERT inside needs a function returning void and leaves only this lambda when it fails,
    // not the test body.
    const auto openFromSheet = [&] {
        // As the procedure step opens it.
        g.session.CurrentScreen = Screen::UserErrorWorksheet;
        window_ = ShowToleranceOffsetWorksheet(g, servicesOver(g), ParameterSide::Subject,
                                               [&](const BiasResult& r) {
                                                   delivered.push_back(r);
                                                   sheet->cmdFormCaption_Click(r);
                                               });
        ASSERT_NE(window_, nullptr);
    };
    openFromSheet();
    // The entries are in V, and the stored row below holds them in mV: 0.020 becomes 20, a factor
    // of 1000 that agrees with the units handed back.
    typeInto(box("txt_UpperFixed"), "0.020");
    typeInto(box("txt_LowerFixed"), "0.020");
    window_->mnu_OK_Click();
    // No event loop runs in the test, so objects passed to deleteLater are destroyed only when
    // these events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].nominalUnits, "V");
    EXPECT_EQ(delivered[0].offsetUnits, "mV");
    EXPECT_TRUE(reports_.empty()) << "the main table hears nothing";
    EXPECT_EQ(sheet->ComputedUnitsBox->text(), "V");
    EXPECT_EQ(sheet->ErrorUnitsBox->text(), "mV");
    EXPECT_TRUE(sheet->windowTitle().startsWith("bench.vlm")) << sheet->windowTitle().toStdString();
    EXPECT_EQ(g.session.CurrentScreen, Screen::UserErrorWorksheet);
    // The main table, which did not open it, finds its bias row kept.
    EXPECT_NEAR(g.analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 20 / kZ975, 1e-6);
    EXPECT_EQ(g.analysis.mainTable.rows[0].ErrorSourceConfidence, 95.0);

    delivered.clear();
    // The copy is taken after the first OK and before the second opening, so opening, typing and
    // cancelling together must leave the analysis as OK left it.
    const Analysis before = g.analysis;
    openFromSheet();
    typeInto(box("txt_UpperFixed"), "0.020");
    // The answer is queued before the click because the command runs to its end, with any question
    // in it, before it returns.
    ui_->answers.push_back(MsgAnswer::No);
    window_->mnu_Cancel_Click();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    // The caller's screen has to come back after Cancel just as it did after OK.
    EXPECT_EQ(g.session.CurrentScreen, Screen::UserErrorWorksheet);
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
