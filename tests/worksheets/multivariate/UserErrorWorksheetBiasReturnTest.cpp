// The bias worksheet opened from the user-defined worksheet gives the
// worksheet its captions and the subject parameter's units back on OK.
#include "worksheets/bias/BiasWorksheetFixture.h"

#include <QPushButton>

#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using UserWorksheetBiasReturnTest = ToleranceOffsetWorksheetTest;

TEST_F(UserWorksheetBiasReturnTest, OkPressesTheCaptionButtonAndWritesTheUnits) {
    RootVariableCount = 0;
    UserWorksheetLabels[2] = "Pressure Error Worksheet";
    AnalysisFileName = "bench.vlm";
    UserErrorWorksheet* sheet = ShowUserErrorWorksheet();
    ASSERT_NE(sheet, nullptr);
    int pressed = 0;
    QObject::connect(sheet->cmdFormCaption, &QPushButton::clicked, [&] { ++pressed; });
    // As the procedure step opens it.
    CurrentParameterKind = "SU";
    CurrentScreen = Screen::UserErrorWorksheet;
    window_ = ShowToleranceOffsetWorksheet();
    ASSERT_NE(window_, nullptr);
    window_->mnu_OK_Click();
    QApplication::processEvents();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(reports_.empty()) << "the main table hears nothing";
    EXPECT_EQ(sheet->ComputedUnitsBox->text(), "V");
    EXPECT_EQ(sheet->ErrorUnitsBox->text(), "mV");
    EXPECT_TRUE(sheet->windowTitle().startsWith("bench.vlm")) << sheet->windowTitle().toStdString();
    EXPECT_EQ(CurrentScreen, Screen::UserErrorWorksheet);
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
