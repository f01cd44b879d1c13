// The user-defined worksheet with the main screen as the receiver of its
// result: the main screen keeps the process's state, and the worksheet is
// handed those groups, as the main screen hands them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidgetItem>
#include <QTimer>
#include <cmath>
#include <memory>
#include <vector>

#include "app/ToolbarForm.h"
#include "document/SettingsReaders.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "screens/main/ResultsPanel.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/NotesEditor.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/multivariate/UserErrorWorksheetFixture.h"

namespace {

// Runs the worksheet on the fixture's analysis, y = a*b unless a test sets another equation. Row
// 12 of the main table is rows[11] in the model and error source 11, so tests that store a result
// there set CurrentErrorSource to 11 first. mnu_Click(0) is the worksheet's OK and mnu_Click(1)
// its Cancel.
class UserErrorWorksheetMainScreenTest : public UserErrorWorksheetTest {
protected:
    // The base set-up runs first, so that the scratch home folder is the value that stands
    // afterwards.
    void SetUp() override {
        UserErrorWorksheetTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
    // The main screen's acceptance of the result, without its window.
    UserWorksheetReceivers mainScreenLogic() {
        // The null takes the place of the main screen's table: the receiver stores the row with no
        // grid to refresh. The lambda holds this, so a worksheet given these receivers must not
        // outlive the fixture.
        return receivers(
            [this](const UserDefinedResult& r) { acceptUserDefinedRow(groups_, nullptr, r); });
    }
    // Opened as the main screen's row 12 button opens it: the main screen
    // takes the result.
    static UserErrorWorksheet* openFromMainScreen(ToolbarForm& form) {
        // The cast succeeds only while the main screen is the form's current page, so callers
        // select tab 2 first. A failure here is recorded without stopping the test, which is why
        // callers assert that the returned worksheet is not null.
        auto* main = dynamic_cast<Velmoran*>(form.host->currentPage());
        EXPECT_NE(main, nullptr);
        if (main)
            main->table().showWorksheet(12);
        return OpenUserErrorWorksheet();
    }
    WindowBindingsOf bindings_{session, settings};
};

TEST_F(UserErrorWorksheetMainScreenTest, UnloadClosesTheSatellitesAndTellsWhetherTheResultGoesOn) {
    struct Case {
        bool asMeasuringSystem;
        bool changed;
        bool errorFlag;
    };
    // Only a changed worksheet that serves as the measuring system raises ErrorFlag. Either
    // condition alone leaves it false, and the four rows cover each combination.
    const Case cases[] = {
        {false, false, false},
        {false, true, false},
        {true, false, false},
        {true, true, true},
    };
    for (const Case& c : cases) {
        // Set before the worksheet is shown: with -1 it opens as the measuring system's worksheet,
        // with 0 as an ordinary one.
        analysis.mainTable.EquipmentListCount[1] = c.asMeasuringSystem ? -1 : 0;
        UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
        QWidget scratchpad;
        // The object name is the sole link between this bare widget and the worksheet. No pointer
        // is handed over, yet closing the worksheet must hide it.
        scratchpad.setObjectName("UserScratchpad");
        scratchpad.show();
        w->WorksheetChanged = c.changed;
        w->close();
        // close() leaves the worksheet to a deferred deletion, and no event loop runs here to
        // carry it out, so it is flushed before the test looks at what remains.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
        EXPECT_FALSE(scratchpad.isVisible());
        EXPECT_EQ(session.ErrorFlag, c.errorFlag) << c.asMeasuringSystem << c.changed;
    }
    // Closed because another analysis replaced it: the caller's ErrorFlag stays.
    UserErrorWorksheet* replaced = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    replaced->WorksheetChanged = true;
    // The last case left the flag true. Cleared here, it could only be raised again by the
    // replacement below, which meets both conditions of that case: changed, and with the count
    // still at -1.
    session.ErrorFlag = false;
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(session.ErrorFlag);
    // Back to an ordinary worksheet, so that the OK below is checked on the main table's row and
    // not on the measuring system's path.
    analysis.mainTable.EquipmentListCount[1] = 0;

    // Once Cancel cannot restore the opening, the close box runs OK: the
    // result is stored.
    session.CurrentErrorSource = 11;
    UserErrorWorksheet* w =
        ShowUserErrorWorksheet(groups_, servicesOver(groups_), mainScreenLogic());
    w->CancelDisabled = true;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    // The close box takes the OK path without putting a question to the user.
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_NEAR(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, 0.5, 1e-9);
    EXPECT_TRUE(analysis.mainTable.rows[11].ErrorSourceDefined);
}

// The strip's visibility follows the worksheet: hidden while it stands in front of the form, back
// once it is destroyed. The columns must fit a width of 1280 without a horizontal scroll bar, both
// before and after the coefficient fields open.
TEST_F(UserErrorWorksheetMainScreenTest, StandsInFrontOfTheMainWindowWithTheTabStripHidden) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    auto* form = new ToolbarForm(groups_, servicesOver(groups_));
    form->Form_Load();
    form->resize(1280, 800);
    form->show();
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->parentWidget(), form);
    EXPECT_FALSE(form->findChild<QTabBar*>("IndexTab")->isVisible());
    EXPECT_EQ(form->windowTitle(), "User Defined Error Worksheet");
    w->mnu_Autocalc_Click();
    w->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->rootGrid().grid()->horizontalScrollBar()->isVisible());
    saveScreenshot(w->grab().toImage(), "user-error-worksheet.png");
    w->equations().mnu_CoefficientEq_Click();
    w->cbo_VariableName->setCurrentIndex(1);
    w->txt_eqn_Coefficient->setPlainText("= a");
    // Setting the text from code moves no focus, so the handler that takes in the entry is called
    // by hand. The same goes for txt_eqn_text_LostFocus in the Cancel tests.
    w->txt_eqn_Coefficient_LostFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->rootGrid().grid()->horizontalScrollBar()->isVisible());
    // The grid shares the window with the coefficient fields and must keep the height of at least
    // four rows beside them.
    EXPECT_GE(w->rootGrid().grid()->height(), 4 * w->rootGrid().grid()->rowHeight(0));
    saveScreenshot(w->grab().toImage(), "user-error-worksheet-coefficient.png");
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->findChild<QTabBar*>("IndexTab")->isVisible());
    // This test holds the form by a raw pointer and deletes it itself. No fatal assertion stands
    // before this line, so a failed check cannot skip the deletion. The worksheet, a child of the
    // form, is already gone by now.
    delete form;
}

// Plants values that differ from empty defaults (0.3, -1, "second", 0.25, 17), so that a field
// lost on the way through edit and Cancel shows up. The edits then change the equation and add a
// variable, which Cancel has to take back.
TEST_F(UserErrorWorksheetMainScreenTest, CancelLeavesTheAnalysisAsItWasAtOpening) {
    analysis.root.RootExpandedUncertainty[1] = 0.3;
    analysis.root.RootWorksheetOption[1] = -1;
    analysis.notes.RootVariableDescriptions[2] = "second";
    // The indices count from 1: at(1, 2) is the correlation of the first variable with the second.
    // ub0() is the first dimension's upper bound, so 2 at the end means the matrix has its opening
    // size.
    analysis.root.UserCorrelation.redim(2, 2);
    analysis.root.UserCorrelation.at(1, 2) = 0.25;
    analysis.root.UserDegreesOfFreedom = 17;
    const QString equation = analysis.root.UserParameterEquation;
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    auto form = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
    form->Form_Load();
    form->selectTab(2);
    UserErrorWorksheet* w = openFromMainScreen(*form);
    ASSERT_NE(w, nullptr);
    w->txt_eqn_text->setPlainText("y = a + b");
    w->txt_eqn_text_LostFocus();
    typeInto(w, 3, UserErrorWorksheet::ColName, "c");
    // A name typed in row 3 makes a third variable at once, before any OK, so Cancel really has a
    // count of 3 to bring back to 2.
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    w->mnu_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(session.FormControlCommand, 11);
    EXPECT_EQ(analysis.root.UserParameterEquation, equation);
    EXPECT_EQ(analysis.root.RootVariableCount, 2);
    // The tables keep an element 0 ahead of the variables, which count from 1, so two variables
    // mean three elements. A size of 4 would be left over from the typed "c".
    EXPECT_EQ(analysis.root.RootVariableNames.size(), 3);
    EXPECT_EQ(analysis.root.RootExpandedUncertainty[1], 0.3);
    EXPECT_EQ(analysis.root.RootWorksheetOption[1], -1);
    EXPECT_EQ(analysis.notes.RootVariableDescriptions[2], "second");
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 2);
    EXPECT_EQ(analysis.root.UserCorrelation.at(1, 2), 0.25);
    EXPECT_EQ(analysis.root.UserDegreesOfFreedom, 17);
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0);
}

TEST_F(UserErrorWorksheetMainScreenTest, OKStoresTheResultAndTheMainScreenShowsIt) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    session.CurrentErrorSource = 11;
    // With error source 11 as the only one included, the total's uncertainty must equal the
    // worksheet's own 0.5.
    for (int i = 0; i < 12; ++i)
        analysis.mainTable.rows[i].IncludeInTotal = i == 11;
    analysis.mainTable.rows[11].ErrorSourceStdUncertaintyDigits = 3;
    // rows[12] holds the total. Three digits make both cells read "0.500".
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyDigits = 3;
    auto form = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
    form->Form_Load();
    form->resize(1280, 800);
    form->show();
    form->selectTab(2);
    auto* main = form->host->currentPage();
    UserErrorWorksheet* w = openFromMainScreen(*form);
    ASSERT_NE(w, nullptr);
    // "0.5 mV" at a unit factor of 1000 stores 0.0005 and the units word; the
    // last name is in row 2 but row 3 holds a confidence: 3 root variables.
    ResizeErrorSourceTables(analysis, session, 3);
    // Element 3 exists only after the resize above. The typed number is divided by this factor on
    // storing: 0.5 / 1000 = 0.0005.
    analysis.root.RootOffsetUnitFactor[3] = 1000;
    w->rootGrid().grid()->setCellText(3, UserErrorWorksheet::ColErrorLimits, "0.5 mV");
    w->rootGrid().grid()->setCellText(3, UserErrorWorksheet::ColConfidence, "95");
    w->mnu_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    EXPECT_DOUBLE_EQ(analysis.root.RootErrorLimits[3], 0.0005);
    EXPECT_EQ(analysis.root.RootOffsetUnits[3], "mV");
    EXPECT_EQ(analysis.root.RootOffsetUnits[2], "") << "an empty limits cell leaves the units";
    EXPECT_EQ(analysis.root.RootConfidence[3], 95);
    EXPECT_NEAR(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, 0.5, 1e-9);
    // Welch-Satterthwaite gives 0.5^4 / (0.3^4 / 10 + 0.4^4 / 20) = 0.0625 / 0.00209, about 29.9.
    // That is reported as 30, and the row keeps the reported number plus one, hence 31.
    EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceDegFreedom, 31);
    EXPECT_TRUE(analysis.mainTable.rows[11].ErrorSourceDefined);
    auto* grid = main->findChild<SpreadGrid*>("SS");
    ASSERT_NE(grid, nullptr);
    // The grid counts rows from 1 and the model from 0: grid row 12 shows rows[11], and grid row
    // 13 the total in rows[12].
    EXPECT_EQ(grid->cellText(12, 3), "0.500");
    EXPECT_EQ(grid->cellText(13, 3), "0.500");
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.5, 1e-9);
}

TEST_F(UserErrorWorksheetMainScreenTest, OkReportsTheResultOnceAndCancelReportsNothing) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    session.CurrentErrorSource = 11;
    analysis.mainTable.rows[11].ErrorSourceStdUncertaintyDigits = 3;
    auto form = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
    form->Form_Load();
    form->selectTab(2);
    auto* main = dynamic_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(main, nullptr);
    auto* grid = main->findChild<SpreadGrid*>("SS");
    ASSERT_NE(grid, nullptr);
    // 0.25 is a marker, put in the model and in the cell alike. It differs from the coming 0.5, so
    // a worksheet that wrote either one before reporting would be noticed.
    analysis.mainTable.rows[11].ErrorSourceStdUncertainty = 0.25;
    grid->setCellText(12, 3, "0.250");
    // The main screen's receivers, counted; the row as the result arrives
    // tells whether anyone but the receiver wrote it.
    std::vector<UserDefinedResult> delivered;
    int cancels = 0;
    double rowAtDelivery = 0.0;
    QString cellAtDelivery;
    // Both lambdas capture locals by reference, and the same receivers serve the two worksheets
    // below. The cancel count therefore runs on across both: 0 after OK, 1 after Cancel.
    const UserWorksheetReceivers counting = receivers(
        [&](const UserDefinedResult& r) {
            delivered.push_back(r);
            // Both readings must come before CmdFormControl_Click, which stores the row and
            // rewrites the cell. Taken after it they would show 0.5 and say nothing about who
            // wrote it.
            rowAtDelivery = analysis.mainTable.rows[11].ErrorSourceStdUncertainty;
            cellAtDelivery = grid->cellText(12, 3);
            main->table().CmdFormControl_Click(r);
        },
        [&] {
            ++cancels;
            userDefinedCancelled(groups_, main->table());
        });
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_), counting);
    w->mnu_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(cancels, 0);
    // Refers into delivered, so it must not be used after delivered.clear() below. The fatal size
    // check above keeps the index valid.
    const UserDefinedResult& r = delivered[0];
    EXPECT_EQ(r.errorSource, 11);
    // y = a*b at a = 2 (u 0.1, 10 dof) and b = 3 (u 0.2, 20 dof):
    // u = hypot(3 * 0.1, 2 * 0.2) and Welch-Satterthwaite's degrees of freedom.
    EXPECT_NEAR(r.stdUncertainty, 0.5, 1e-12);
    const double welch = std::pow(0.5, 4) / (std::pow(0.3, 4) / 10 + std::pow(0.4, 4) / 20);
    // welch is about 29.9, and the tolerance of 0.5 lets a result rounded to 30 pass.
    EXPECT_NEAR(r.degreesOfFreedom, welch, 0.5);
    EXPECT_FALSE(r.toMeasuringParameter);
    EXPECT_EQ(rowAtDelivery, 0.25) << "the worksheet leaves the main table's row to the receiver";
    EXPECT_EQ(cellAtDelivery, "0.250");
    EXPECT_NEAR(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, 0.5, 1e-12);
    // The one is added on the receiving side: the worksheet reports 30 and the row stores 31.
    EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceDegFreedom, r.degreesOfFreedom + 1.0);
    EXPECT_TRUE(analysis.mainTable.rows[11].ErrorSourceDefined);
    EXPECT_EQ(grid->cellText(12, 3), "0.500");

    // Cancel after changes: nothing reported, the analysis as it was.
    delivered.clear();
    // Copied after OK has stored its result, so Cancel is measured against an analysis that
    // already has 0.5 in rows[11]. Comparing the whole copy also covers fields the edits below do
    // not name.
    const Analysis before = analysis;
    w = ShowUserErrorWorksheet(groups_, servicesOver(groups_), counting);
    w->txt_eqn_text->setPlainText("y = a + b");
    w->txt_eqn_text_LostFocus();
    typeInto(w, 3, UserErrorWorksheet::ColName, "c");
    w->mnu_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
}

TEST_F(UserErrorWorksheetMainScreenTest, OKWithTheUserValueAsTheMeanShowsItOnTheMainScreen) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    session.CurrentErrorSource = 11;
    // Option 4 takes the worksheet's computed value as the mean. With the nominal value at 5, a
    // mean of 6 gives a deviation of 1.
    analysis.mainTable.MeanOption[0] = 4;
    analysis.mainTable.DeviationUnits = "Nominal";
    analysis.records.SUParameter.NominalValue = 5;
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = "#,##0.000";
    auto form = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
    form->Form_Load();
    form->resize(1280, 800);
    form->show();
    form->selectTab(2);
    auto* main = form->host->currentPage();
    UserErrorWorksheet* w = openFromMainScreen(*form);
    ASSERT_NE(w, nullptr);
    w->mnu_Autocalc_Click();
    // Fatal, because the texts expected below are built from this 6 and would mean nothing if the
    // calculation had not run.
    ASSERT_NEAR(analysis.root.UserComputedValue, 6.0, 1e-12);  // y = a*b at 2 and 3
    w->mnu_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* mean = main->findChild<QLabel*>("ComputedMeanBox");
    auto* deviation = main->findChild<QLabel*>("ComputedMeanDeviationBox");
    ASSERT_NE(mean, nullptr);
    ASSERT_NE(deviation, nullptr);
    // The mean in the total's decimals plus the units digits; the deviation
    // from the nominal 5 in the same format.
    EXPECT_EQ(mean->text(), formatNumber(6.0, resultsMeanFormat(groups_)));
    EXPECT_EQ(deviation->text(), formatNumber(1.0, resultsMeanFormat(groups_)));
    // The text checks use the same format on both sides and would pass even if it dropped decimals
    // that matter. Reading the numbers back checks the values themselves.
    EXPECT_DOUBLE_EQ(ControlNumber(mean->text()), 6.0);
    EXPECT_DOUBLE_EQ(ControlNumber(deviation->text()), 1.0);
}

TEST_F(UserErrorWorksheetMainScreenTest,
       PassingTheResultOnKeepsTheTabStripHiddenForTheBiasWorksheet) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    session.CurrentErrorSource = 11;
    // With both variables included the uncertainty is hypot(0.1, 2 * 0.2), about 0.412; with a
    // alone it is 0.1. The bias of 0.1 expected below thus shows that b was left out and that the
    // result arrived.
    analysis.root.UserParameterEquation = "y = a + 2*b";
    analysis.mainTable.EquipmentListCount[1] = -1;
    auto form = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
    form->Form_Load();
    form->resize(1280, 800);
    form->show();
    form->selectTab(2);
    auto* tabs = form->findChild<QTabBar*>("IndexTab");
    UserErrorWorksheet* w = openFromMainScreen(*form);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tabs->isVisible());
    // item() is the table widget's own access and counts from 0, unlike setCellText: row 1 is the
    // second variable, b, and the column is lowered by one. Clearing the box is also the change
    // without which OK passes nothing on to the measuring system.
    w->rootGrid().grid()->item(1, UserErrorWorksheet::ColIncl - 1)->setCheckState(Qt::Unchecked);
    w->mnu_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_NEAR(analysis.records.MTEParameter.BiasUncertainty, 0.1, 1e-12);
    // The measuring parameter's bias worksheet takes the result in front of
    // the main window, so the strip stays hidden.
    QWidget* bias = frontWorksheet(Screen::ToleranceOffsetWorksheet);
    ASSERT_NE(bias, nullptr);
    EXPECT_FALSE(tabs->isVisible());
    // The strip stayed hidden through the handover from one worksheet to the other and returns
    // only when this second window is gone too.
    bias->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabs->isVisible());
}

TEST_F(UserErrorWorksheetMainScreenTest,
       TogglingInclRecombinesAndTheMeasuringSystemTakesOnlyAChange) {
    analysis.root.UserParameterEquation = "y = a + 2*b";
    // sqrt(0.17) is what the equation gives with both variables included, so the worksheet opens
    // on a stored result that already agrees with it and has no change to report.
    analysis.root.UserCombinedUncertainty = std::sqrt(0.01 + 0.16);
    analysis.mainTable.EquipmentListCount[1] = -1;
    // 7 is a marker that no calculation here yields. Finding it after the first OK shows that
    // nothing was written.
    analysis.records.MTEParameter.BiasUncertainty = 7;
    const UserWorksheetReceivers mainScreen = mainScreenLogic();
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_), mainScreen);
    ASSERT_TRUE(w->chkMeasSystem->isChecked());
    ASSERT_NEAR(analysis.root.UserCombinedUncertainty, std::sqrt(0.17), 1e-12);
    // OK with nothing changed: the result is not passed on.
    w->mnu_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(analysis.records.MTEParameter.BiasUncertainty, 7);
    EXPECT_FALSE(session.UserResultTransfer[0]);

    // Clearing b's Incl box recombines at once; OK then passes the change on.
    w = ShowUserErrorWorksheet(groups_, servicesOver(groups_), mainScreen);
    w->rootGrid().grid()->item(1, UserErrorWorksheet::ColIncl - 1)->setCheckState(Qt::Unchecked);
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.1, 1e-12);
    EXPECT_FALSE(analysis.root.RootIncluded[2]);
    w->mnu_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NEAR(analysis.records.MTEParameter.BiasUncertainty, 0.1, 1e-12);
    EXPECT_TRUE(session.UserResultTransfer[0]);
    EXPECT_TRUE(session.AnalysisChanged);
}

}  // namespace
