#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include "app/ToolbarForm.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

class UserErrorWorksheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Two root variables a = 2 (u 0.1) and b = 3 (u 0.2) of y = a*b.
        RootVariableCount = 2;
        ResizeErrorSourceTables(2);
        RootVariableNames[1] = "a";
        RootVariableNames[2] = "b";
        RootStdUncertainty[1] = 0.1;
        RootStdUncertainty[2] = 0.2;
        RootStdUncertaintyFormat[1] = RootStdUncertaintyFormat[2] = "#,##0.0000";
        RootMeanValue[1] = 2;
        RootMeanValue[2] = 3;
        RootMeanValueFormat[1] = RootMeanValueFormat[2] = "#,##0.00";
        RootIncluded[1] = RootIncluded[2] = true;
        RootOffsetUnitFactor[1] = RootOffsetUnitFactor[2] = 1;
        RootDegreesOfFreedom[1] = 10;
        RootDegreesOfFreedom[2] = 20;
        UserParameterEquation = "y = a*b";
        UserComputedValueFormat = "#,##0.00";
        UserCombinedUncertaintyFormat = "#,##0.0000";
        SUParameter.ToleranceUnitFactor = 1;
        SUParameter.NominalUnits = "V";
    }
    void TearDown() override {
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
};

TEST_F(UserErrorWorksheetTest, ReCalcGivesValueCoefficientsAndTheCombination) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CurrentScreen, Screen::UserErrorWorksheet);
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->SS->cellText(1, UserErrorWorksheet::ColCoefficient), "3.0");
    EXPECT_EQ(w->SS->cellText(2, UserErrorWorksheet::ColCoefficient), "2.0");
    EXPECT_NEAR(RootSensitivityCoefficient[1], 3, 1e-9);
    EXPECT_NEAR(RootSensitivityCoefficient[2], 2, 1e-9);
    // Components 0.3 and 0.4: u = 0.5; 0.0625 / (0.3^4/10 + 0.4^4/20) = 29.9.
    EXPECT_NEAR(UserCombinedUncertainty, 0.5, 1e-9);
    EXPECT_EQ(UserDegreesOfFreedom, 30);
    EXPECT_EQ(w->ErrorSigmaBox->text(), "0.5000");
    EXPECT_EQ(w->DegreesFreedomBox->text(), "30");
    EXPECT_EQ(w->SS->cellText(1, UserErrorWorksheet::ColComponent), "0.3 V");

    // An excluded variable drops out of the combination, and counts as 0 in
    // the equation.
    w->txt_eqn_text->setPlainText("y = a + 2*b");
    w->setIncluded(2, false);
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->ComputedParamBox->text(), "2.00");
    EXPECT_NEAR(RootSensitivityCoefficient[1], 1, 1e-9);
    EXPECT_NEAR(UserCombinedUncertainty, 0.1, 1e-9);
    EXPECT_EQ(UserDegreesOfFreedom, 10);
    EXPECT_EQ(w->SS->cellText(2, UserErrorWorksheet::ColComponent), "0.4 V")
        << "an excluded row keeps what it showed";
}

TEST_F(UserErrorWorksheetTest, CancelPutsTheTablesBackAndReportsToTheOpener) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->mnu_Autocalc_Click();
    ASSERT_NEAR(UserCombinedUncertainty, 0.5, 1e-9);
    w->close();  // the close box runs Cancel
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    EXPECT_EQ(UserCombinedUncertainty, 0);
    EXPECT_EQ(RootSensitivityCoefficient[1], 0);
    // The report-back had ErrorFlag set; the unload clears it again.
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(FormControlCommand, 11);
    EXPECT_EQ(CurrentScreen, Screen::MainScreen);
}

TEST_F(UserErrorWorksheetTest, FailuresAreToldOnceAndNeverHang) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->txt_eqn_text->setPlainText("y = Frobnicate(a) * b");
    w->mnu_Autocalc_Click();
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>{"A parameter value could not be computed."}));
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00") << "a failed value is not shown";
    EXPECT_NEAR(RootSensitivityCoefficient[1], 3, 1e-9) << "the opening's coefficient stays";

    w->txt_eqn_text->setPlainText("y = a*b\nDo While True\nLoop");
    QElapsedTimer timer;
    timer.start();
    w->mnu_Autocalc_Click();
    EXPECT_LT(timer.elapsed(), 5000);

    w->txt_eqn_text->setPlainText("a*b");
    w->mnu_Autocalc_Click();
    w->mnu_Autocalc_Click();
    int improper = 0;
    for (const QString& t : ui_->messageTexts())
        improper += t.startsWith("Equation is improperly stated.");
    EXPECT_EQ(improper, 1);
}

TEST_F(UserErrorWorksheetTest, TitleRuleAndEquationFont) {
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle(""), "User Defined Error Worksheet");
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle("  User Defined "), "User Defined Error Worksheet");
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle("  Thermal drift "), "Thermal drift");
    for (auto [scale, size] : {std::pair{1.5, 10}, {1.4, 8}, {1.1, 8}, {1.0, 7}})
        EXPECT_EQ(UserErrorWorksheet::BaseFontSize(scale), size) << scale;
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    EXPECT_EQ(w->txt_eqn_text->font().family(), "Arial");
    EXPECT_EQ(w->txt_eqn_text->font().pointSize(), 10);
}

TEST_F(UserErrorWorksheetTest, StandsInFrontOfTheMainWindowWithTheTabStripHidden) {
    HomeFolder = scratch("home");
    QDir().mkpath(HomeFolder + "/Temp");
    auto* form = new ToolbarForm();
    form->Form_Load();
    form->resize(1280, 800);
    form->show();
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->parentWidget(), form);
    EXPECT_FALSE(form->findChild<QTabBar*>("IndexTab")->isVisible());
    EXPECT_EQ(form->windowTitle(), "User Defined Error Worksheet");
    w->mnu_Autocalc_Click();
    w->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->SS->horizontalScrollBar()->isVisible());
    saveScreenshot(w->grab().toImage(), "user-error-worksheet.png");
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->findChild<QTabBar*>("IndexTab")->isVisible());
    delete form;
}

}  // namespace
