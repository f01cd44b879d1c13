#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidgetItem>
#include <cmath>

#include "app/ToolbarForm.h"
#include "document/SettingsReaders.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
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
        ThousandsSeparator = QStringLiteral(",");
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
    const auto improperCount = [this] {
        int improper = 0;
        for (const QString& t : ui_->messageTexts())
            improper += t.startsWith("Equation is improperly stated.");
        return improper;
    };
    EXPECT_EQ(improperCount(), 1);
    // Once an equation box lost the focus, the message is shown again.
    w->txt_eqn_Coefficient_LostFocus();
    w->mnu_Autocalc_Click();
    EXPECT_EQ(improperCount(), 2);
}

TEST_F(UserErrorWorksheetTest, TitleRuleAndEquationFont) {
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle(""), "User Defined Error Worksheet");
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle("  User Defined "),
              "User Defined Error Worksheet");
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle("  Thermal drift "), "Thermal drift");
    for (auto [scale, size] : {std::pair{1.5, 10}, {1.4, 8}, {1.1, 8}, {1.0, 7}})
        EXPECT_EQ(UserErrorWorksheet::BaseFontSize(scale), size) << scale;
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    EXPECT_EQ(w->txt_eqn_text->font().family(), "Arial");
    EXPECT_EQ(w->txt_eqn_text->font().pointSize(), 10);
}

// The coefficient box's text as the user types it.
void typeCoefficient(UserErrorWorksheet* w, const QString& text) {
    w->txt_eqn_Coefficient->setPlainText(text);
    w->txt_eqn_Coefficient_LostFocus();
}

QString plain(const QString& rtf) {
    return rtfToPlainText(rtf).trimmed();
}

TEST_F(UserErrorWorksheetTest, ACoefficientEquationGivesItsRowsCoefficient) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->txt_eqn_text->setPlainText("y = a * k\nk = b ^ 2");
    w->txt_eqn_text_LostFocus();
    ASSERT_EQ(w->ComputedParamBox->text(), "18.00");
    // d/db of a*b^2 = 2ab = 12 by central differences.
    ASSERT_NEAR(RootSensitivityCoefficient[2], 12, 1e-6);

    w->mnu_CoefficientEq_Click();
    EXPECT_TRUE(w->pnl_eqn_Coefficient->isVisibleTo(w));
    ASSERT_EQ(w->cbo_VariableName->count(), 2);
    EXPECT_EQ(w->cbo_VariableName->currentIndex(), 0);
    EXPECT_EQ(w->pnl_CfHeaderCaption->text(), "          a Sensitivity Coefficient Equation");

    // The parameter equation's k is there for the coefficient equation: b^2 = 9.
    typeCoefficient(w, "= k");
    EXPECT_EQ(plain(RootCoefficientEquations[1]), "= k");
    EXPECT_EQ(RootSensitivityCoefficient[1], 9);
    EXPECT_EQ(w->SS->cellText(1, UserErrorWorksheet::ColCoefficient), "9.0");
    // Components 0.1 x 9 and 0.2 x 12.
    EXPECT_NEAR(UserCombinedUncertainty, std::sqrt(0.81 + 5.76), 1e-9);

    // ReCalc keeps an equation-driven coefficient and differentiates the rest.
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->SS->cellText(1, UserErrorWorksheet::ColCoefficient), "9.0");
    EXPECT_NEAR(RootSensitivityCoefficient[2], 12, 1e-6);

    // Another variable shows its own (empty) equation; back again shows a's.
    w->cbo_VariableName->setCurrentIndex(1);
    EXPECT_EQ(w->txt_eqn_Coefficient->toPlainText(), "");
    EXPECT_EQ(w->pnl_CfHeaderCaption->text(), "          b Sensitivity Coefficient Equation");
    w->cbo_VariableName->setCurrentIndex(0);
    EXPECT_EQ(w->txt_eqn_Coefficient->toPlainText().trimmed(), "= k");

    // Without "=" the text is kept but not evaluated.
    typeCoefficient(w, "k");
    EXPECT_EQ(plain(RootCoefficientEquations[1]), "k");
    EXPECT_EQ(RootSensitivityCoefficient[1], 9);
    EXPECT_TRUE(ui_->messageTexts().empty());

    // A first line without "=" below which one has it: the message every time.
    typeCoefficient(w, "k\nz = 1");
    typeCoefficient(w, "k\nz = 1");
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>{
                  "Equation is improperly stated.  Correct form is variable = expression.",
                  "Equation is improperly stated.  Correct form is variable = expression."}));

    // One that fails gives 0 and says why in the status bar, not in a box.
    typeCoefficient(w, "= Frobnicate(a)");
    EXPECT_EQ(RootSensitivityCoefficient[1], 0);
    EXPECT_TRUE(
        w->sb->currentMessage().contains("coefficient equation of a could not be evaluated"))
        << w->sb->currentMessage().toStdString();
    EXPECT_EQ(ui_->messageTexts().size(), 2u);
}

TEST_F(UserErrorWorksheetTest, DeletingCellsRecomputesEveryRowOnTheSamePrograms) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->txt_eqn_text->setPlainText("y = a * k\nk = b ^ 2");
    w->txt_eqn_text_LostFocus();
    typeCoefficient(w, "= k");
    ASSERT_EQ(RootSensitivityCoefficient[1], 9);

    // Delete b's standard uncertainty: its component goes, a's coefficient
    // equation still sees k (it is not a failure that shows 0).
    w->SS->setFocus();
    w->SS->SetActiveCell(UserErrorWorksheet::ColStdUncertainty, 2);
    w->mnu_Edit_Click(4);
    EXPECT_EQ(w->SS->cellText(2, UserErrorWorksheet::ColStdUncertainty), "");
    EXPECT_EQ(w->SS->cellText(1, UserErrorWorksheet::ColCoefficient), "9.0");
    EXPECT_NEAR(UserCombinedUncertainty, 0.9, 1e-9);
    EXPECT_EQ(w->ComputedParamBox->text(), "18.00");
    EXPECT_FALSE(w->GridEditInProgress);

    // b's mean deleted: k = 0, so the value and a's coefficient are 0, also
    // after the ReCalc that ends the command.
    w->SS->SetActiveCell(UserErrorWorksheet::ColMean, 2);
    w->mnu_Edit_Click(4);
    EXPECT_EQ(w->ComputedParamBox->text(), "0.00");
    EXPECT_EQ(UserComputedValue, 0);
    EXPECT_EQ(RootSensitivityCoefficient[1], 0);
    EXPECT_EQ(UserCombinedUncertainty, 0);
}

TEST_F(UserErrorWorksheetTest, EveryActivationStartsTheWorksheetAfresh) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    EXPECT_EQ(w->mnu_Edit[1]->text(), "Cu&t\tCtrl+X");
    EXPECT_EQ(w->mnu_Edit[2]->text(), "&Copy\tCtrl+C");
    EXPECT_EQ(w->mnu_Edit[3]->text(), "&Paste\tCtrl+V");
    EXPECT_EQ(w->mnu_Edit[4]->text(), "&Delete\tDel");
    EXPECT_EQ(w->sb->currentMessage(), " Root Variables Data Table Row 1  ");

    w->mnu_CoefficientEq_Click();
    w->SS->SetActiveCell(3, 2);
    w->CurrentRow = 2;
    // Typed but not yet committed: the activation commits and recomputes it.
    w->txt_eqn_text->setPlainText("y = a + b");
    RootVariableDescriptions[1] = "  Gain  ";
    RootVariableComments[1] = "first line\r\nsecond line";
    w->Form_Activate();
    EXPECT_FALSE(w->mnu_CoefficientEq->isChecked());
    EXPECT_FALSE(w->pnl_eqn_Coefficient->isVisibleTo(w));
    EXPECT_EQ(w->SS->ActiveRow(), 1);
    EXPECT_EQ(w->SS->ActiveCol(), 1);
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->ComputedParamBox->text(), "5.00");
    EXPECT_NEAR(RootSensitivityCoefficient[2], 1, 1e-9);
    EXPECT_EQ(w->sb->currentMessage(), " Root Variable 1 - Gain  ");
    EXPECT_EQ(w->sbComment->text(), " first line ");
}

TEST_F(UserErrorWorksheetTest, EditMenuOnTheEquationBoxEndsWithAReCalc) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->txt_eqn_text->setFocus();
    w->txt_eqn_text->selectAll();
    w->mnu_Edit_Click(2);
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "y = a * b");
    w->mnu_Edit_Click(1);
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), "");
    // An empty equation computes nothing: the value stays.
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    QApplication::clipboard()->setText("y = a + b");
    w->mnu_Edit_Click(3);
    EXPECT_EQ(w->txt_eqn_text->toPlainText().trimmed(), "y = a + b");
    EXPECT_EQ(w->ComputedParamBox->text(), "5.00");
    EXPECT_NEAR(RootSensitivityCoefficient[1], 1, 1e-9);
}

TEST_F(UserErrorWorksheetTest, ReturningFromAnotherWindowIsAnActivationAMessageBoxIsNot) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->activateWindow();
    QCoreApplication::processEvents();
    if (!w->isActiveWindow())
        GTEST_SKIP() << "the platform does not activate windows";
    w->mnu_CoefficientEq_Click();

    QMessageBox box;
    box.show();
    box.activateWindow();
    QCoreApplication::processEvents();
    box.close();
    w->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->mnu_CoefficientEq->isChecked()) << "a question changes nothing";

    QDialog other;
    other.setObjectName("CorrelationWorksheet");
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    other.close();
    w->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->mnu_CoefficientEq->isChecked());
}

TEST_F(UserErrorWorksheetTest, RestoreWarningMessagesAndTheNotesCaption) {
    // All warnings on: the restore item stays hidden.
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    EXPECT_FALSE(w->mnuShowMessages->isVisible());
    EXPECT_EQ(w->mnu_Notes->text(), "&Notes");
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    writeIni("[Messages]\r\nBypassUserDeleteMsg=True\r\nBypassUserDeleteOpt=1\r\n");
    ReadMessageOptions();
    ASSERT_FALSE(ShowUserDeleteMessage);
    UserWorksheetNotes = "{\\rtf1\\ansi Calibrated at 23 C.\\par}";
    w = ShowUserErrorWorksheet();
    EXPECT_TRUE(w->mnuShowMessages->isVisible());
    EXPECT_EQ(w->mnu_Notes->text(), "* &Notes *");
    w->mnuShowMessages_Click();
    EXPECT_FALSE(w->mnuShowMessages->isVisible());
    EXPECT_TRUE(ShowUserDeleteMessage && ShowUserInsertMessage && ShowUserWorksheetMessage);
    for (const char* key : {"BypassUserWkshtMsg", "BypassUserDeleteMsg", "BypassUserInsertMsg"})
        EXPECT_EQ(GetProfileString("Messages", key, "", 60), "False") << key;
    // After a restart the warning shows again.
    ShowUserDeleteMessage = false;
    ReadMessageOptions();
    EXPECT_TRUE(ShowUserDeleteMessage);

    w->mnu_Notes_Click();
    EXPECT_EQ(
        ui_->messageTexts(),
        (std::vector<QString>{"The notes of the user-defined worksheet are not available yet."}));
}

TEST_F(UserErrorWorksheetTest, UnloadClosesTheSatellitesAndTellsWhetherTheResultGoesOn) {
    struct Case {
        bool asMeasuringSystem;
        bool changed;
        bool errorFlag;
        const char* kind;
    };
    const Case cases[] = {
        {false, false, false, "SU"},
        {false, true, false, "SU"},
        {true, false, false, "SU"},
        {true, true, true, "MTE"},
    };
    for (const Case& c : cases) {
        EquipmentListCount[1] = c.asMeasuringSystem ? -1 : 0;
        CurrentParameterKind = "SU";
        UserErrorWorksheet* w = ShowUserErrorWorksheet();
        QWidget scratchpad;
        scratchpad.setObjectName("UserScratchpad");
        scratchpad.show();
        w->WorksheetChanged = c.changed;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
        EXPECT_FALSE(scratchpad.isVisible());
        EXPECT_EQ(ErrorFlag, c.errorFlag) << c.asMeasuringSystem << c.changed;
        EXPECT_EQ(CurrentParameterKind, c.kind) << c.asMeasuringSystem << c.changed;
    }
    // Closed because another analysis replaced it: the caller's ErrorFlag stays.
    UserErrorWorksheet* replaced = ShowUserErrorWorksheet();
    replaced->WorksheetChanged = true;
    ErrorFlag = false;
    CurrentParameterKind = "SU";
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(CurrentParameterKind, "SU");
    EquipmentListCount[1] = 0;

    // Once Cancel cannot restore the opening, the close box runs OK: the
    // result is stored.
    CurrentErrorSource = 11;
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->CancelDisabled = true;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_NEAR(ErrorSourceStdUncertainty[11], 0.5, 1e-9);
    EXPECT_TRUE(ErrorSourceDefined[11]);
}

TEST_F(UserErrorWorksheetTest, NamesTheEquationDoesNotUseAreMarked) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    w->SS->setCellText(2, UserErrorWorksheet::ColName, "ab");
    EXPECT_EQ(w->MarkVariablesNotInEquation("y = ab"), 1);
    const QTableWidgetItem* a = w->SS->item(0, 0);
    const QTableWidgetItem* ab = w->SS->item(1, 0);
    EXPECT_TRUE(a->font().bold());
    EXPECT_EQ(a->foreground().color(), QColor(180, 0, 0));
    EXPECT_FALSE(ab->font().bold());
    EXPECT_EQ(ab->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(w->MarkVariablesNotInEquation("y = a * ab"), -1);
    EXPECT_FALSE(a->font().bold());
    w->setIncluded(1, false);
    w->setIncluded(2, false);
    EXPECT_EQ(w->MarkVariablesNotInEquation("y = a * ab"), 0);
}

TEST_F(UserErrorWorksheetTest, TheResultPanelShowsTheCombination) {
    struct Case {
        double dof1, dof2;
        bool secondIncluded;
        double unitFactor;
        const char* sigma;
        const char* dof;
    };
    // Components 0.3 and 0.4 of y = a*b at a = 2, b = 3.
    const Case cases[] = {
        {10, 20, true, 1, "0.5000", "30"},      {0, 0, true, 1, "0.5000", "\u221E"},
        {4999, 0, false, 1, "0.3000", "4,999"}, {5000, 0, false, 1, "0.3000", "\u221E"},
        {10, 20, true, 1000, "500.0000", "30"},
    };
    for (const Case& c : cases) {
        RootDegreesOfFreedom[1] = c.dof1;
        RootDegreesOfFreedom[2] = c.dof2;
        RootIncluded[2] = c.secondIncluded;
        // An excluded b counts as 0 in the equation, so a's coefficient is given.
        UserParameterEquation = c.secondIncluded ? "y = a*b" : "y = 3*a";
        SUParameter.ToleranceUnitFactor = c.unitFactor;
        UserErrorWorksheet* w = ShowUserErrorWorksheet();
        EXPECT_EQ(w->ErrorSigmaBox->text(), c.sigma) << c.dof1 << " " << c.unitFactor;
        EXPECT_EQ(w->DegreesFreedomBox->text(), QString::fromUtf8(c.dof)) << c.dof1;
        // The display is scaled, the stored value is not.
        EXPECT_NEAR(UserCombinedUncertainty, c.secondIncluded ? 0.5 : 0.3, 1e-9);
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(UserErrorWorksheetTest, BadEquationsLeaveTheResultsAsTheyWere) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet();
    ASSERT_NEAR(UserCombinedUncertainty, 0.5, 1e-9);
    for (const char* bad : {"y = a +* b", "y = a / (b - 3)", "y = Frobnicate(a) * b",
                            "y = a * b\nDo While True\nLoop", "y = \"text\""}) {
        w->txt_eqn_text->setPlainText(bad);
        QElapsedTimer timer;
        timer.start();
        w->txt_eqn_text_LostFocus();
        EXPECT_LT(timer.elapsed(), 5000) << bad;
        EXPECT_EQ(UserComputedValue, 6) << bad;
        EXPECT_EQ(w->ComputedParamBox->text(), "6.00") << bad;
        EXPECT_NEAR(RootSensitivityCoefficient[1], 3, 1e-9) << bad;
        EXPECT_NEAR(RootSensitivityCoefficient[2], 2, 1e-9) << bad;
        EXPECT_NEAR(UserCombinedUncertainty, 0.5, 1e-9) << bad;
        EXPECT_EQ(RootVariableNames[1], "a");
        EXPECT_EQ(RootMeanValue[2], 3);
    }
    for (const QString& t : ui_->messageTexts())
        EXPECT_EQ(t, "A parameter value could not be computed.");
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
    w->mnu_CoefficientEq_Click();
    w->cbo_VariableName->setCurrentIndex(1);
    w->txt_eqn_Coefficient->setPlainText("= a");
    w->txt_eqn_Coefficient_LostFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->SS->horizontalScrollBar()->isVisible());
    EXPECT_GE(w->SS->height(), 4 * w->SS->rowHeight(0));
    saveScreenshot(w->grab().toImage(), "user-error-worksheet-coefficient.png");
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->findChild<QTabBar*>("IndexTab")->isVisible());
    delete form;
}

}  // namespace
