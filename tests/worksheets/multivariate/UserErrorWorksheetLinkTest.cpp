// The user-defined worksheet opens a root variable's error-source worksheet
// and takes its result back through its hidden buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <memory>

#include "app/ToolbarForm.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using W = UserErrorWorksheet;

// A normal distribution has 95 % of its values within this many standard deviations of the mean,
// so a limit L at 95 % stands for u = L / 1.96; a limit of 0.4 V gives about 0.2041 V.
constexpr double kZ975 = 1.95996398454005423552;

// y = a*b over a = 2 (u 0.1) and b = 3 (u 0.2); row 1 also has the limits
// of an error-source worksheet: 0.1 V fixed and 1 % of 10 V at 95 %.
class UserWorksheetLinkTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    // The units database is made first, and both the profile entry and the setting name it before
    // SharedResources::instance() is called. A failed ASSERT leaves this method at once; the test
    // body is then skipped, while TearDown still runs.
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        useNumberSeparatorsOf(settings);
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_lookups.sql"},
            {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (99, 'None')"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        analysis.root.RootVariableCount = 2;
        // The tables are used from index 1, so they must be sized for the count before the loop
        // writes indexes 1 and 2.
        ResizeErrorSourceTables(analysis, session, 2);
        for (int i = 1; i <= 2; ++i) {
            analysis.root.RootVariableNames[i] = i == 1 ? "a" : "b";
            analysis.root.RootStdUncertainty[i] = 0.1 * i;
            analysis.root.RootStdUncertaintyFormat[i] = "#,##0.0000";
            // i + 1 gives the means 2 and 3, and 0.1 * i above gives the uncertainties 0.1 and
            // 0.2, so y = 6.
            analysis.root.RootMeanValue[i] = i + 1;
            analysis.root.RootMeanValueFormat[i] = "#,##0.00";
            analysis.root.RootIncluded[i] = true;
            analysis.root.RootOffsetUnitFactor[i] = 1;
        }
        analysis.root.RootMeasurementArea[1] = "Electrical";
        analysis.root.RootNominalUnits[1] = analysis.root.RootOffsetUnits[1] = "V";
        // The second index of these two-dimensional tables is the root variable, so this is a
        // reference of row 1. The percentage below is taken of its 10 V: 1 % adds 0.1 V to the
        // fixed limit.
        analysis.root.RootReferenceNames.at(0, 1) = "Nominal Value";
        analysis.root.RootReferenceValues.at(0, 1) = 10.0;
        analysis.root.RootReferenceFormats.at(0, 1) = "#,##0.00";
        analysis.root.RootFixedLimit[1] = 0.1;
        analysis.root.RootFixedLimitFormat[1] = "#,##0.0";
        analysis.root.RootPctTerms.at(0, 1) = 1.0;
        analysis.root.RootPctTermFormats.at(0, 1) = "#,##0";
        analysis.root.RootPctNominalUnits[1] = "pct";
        analysis.root.RootConfidence[1] = 95.0;
        analysis.root.RootConfidenceFormat[1] = "#,##0.00";
        analysis.root.RootDistribution[1] = "Normal";
        analysis.root.UserParameterEquation = "y = a*b";
        analysis.root.UserComputedValueFormat = "#,##0.00";
        analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        analysis.records.SUParameter.NominalUnits = "V";
        settings.ShowUserInsertMessage = settings.ShowUserDeleteMessage =
            settings.ShowUserWorksheetMessage = true;
    }
    void TearDown() override {
        CloseUserErrorWorksheet();
        // A deletion that is still queued does not run without an event loop. It is carried out
        // here so that the worksheet is gone before the shared resources are unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SharedResources::unload();
        ShellTest::TearDown();
    }
    W* open() {
        W* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
        // The opening shows a combination without storing it. This ReCalc stores it, so the tests
        // start with coefficients 3 and 2 and a combined uncertainty of 0.5 in the analysis.
        w->mnu_Autocalc_Click();
        return w;
    }
    // Answers the warning window when it comes up, and keeps its text.
    static void answerWarning(const char* button, QString* text, bool dontShowAgain = false) {
        // The timer must be set before the call that opens the warning, because that call returns
        // only after the window has closed. The lambda copies the pointers, so what they point to
        // must live until then.
        QTimer::singleShot(0, [=] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == "msgForm" && top->isVisible()) {
                    *text = top->findChild<QLabel*>("LblMessage")->text();
                    if (dontShowAgain)
                        top->findChild<QCheckBox*>("chk_DontShow")->click();
                    // The box is ticked before this click, since the button ends the window.
                    top->findChild<QPushButton*>(button)->click();
                    return;
                }
            }
            ADD_FAILURE() << "no warning window";
        });
    }
    // The rows come back typed: the worksheet has no hidden report-back buttons.
    static void noReportButtons(W* w) {
        for (const char* name : {"PseudoButton", "CmdFormControl"})
            EXPECT_EQ(w->findChild<QPushButton*>(name), nullptr) << name;
    }
};

TEST_F(UserWorksheetLinkTest, ABlankNameOrNoRowOpensNothing) {
    // Should a worksheet open by mistake, the driver closes it and counts it in seen; left open,
    // the modal window would hold up the test.
    ModalWindowDriver<UserSpreadSheet> opened([](UserSpreadSheet* s) { s->close(); });
    W* w = open();
    // The grid on a row without a name.
    w->rootGrid().grid()->setFocus();
    // SetActiveCell takes the column first: this is column 2 of row 3, one below the last named
    // row. The row and column kept in state are then set to the same cell.
    w->rootGrid().grid()->SetActiveCell(2, 3);
    w->state.CurrentRow = 3;
    w->state.CurrentColumn = 2;
    w->mnu_Worksheet->trigger();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "You must enter a Root Variable Name to access the Worksheet.");
    EXPECT_EQ(ui_->prompts[0].title, "Enter Variable Name");
    EXPECT_EQ(w->rootGrid().grid()->ActiveRow(), 3);
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No root variable at all, the equation box in front.
    ui_->prompts.clear();
    analysis.root.RootVariableCount = 0;
    EraseErrorSourceTables(analysis, session);
    analysis.root.UserParameterEquation.clear();
    // The worksheet must be filled anew from the emptied tables, which is why the first one was
    // closed and its deletion carried out above.
    w = open();
    w->txt_eqn_text->setFocus();
    // Column 4 of row 5 is chosen so that the expected return to row 1, column 1 can be seen.
    w->rootGrid().grid()->SetActiveCell(4, 5);
    w->mnu_Worksheet->trigger();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Select the desired Root Variable prior to opening the worksheet.");
    EXPECT_EQ(ui_->prompts[0].title, "Select Root Variable");
    EXPECT_EQ(w->rootGrid().grid()->ActiveRow(), 1);
    EXPECT_EQ(w->rootGrid().grid()->ActiveCol(), 1);
    // A window opened from a queued event would come up here, before the count is compared.
    QApplication::processEvents();
    EXPECT_EQ(opened.seen, 0);
}

TEST_F(UserWorksheetLinkTest, OkThereUpdatesTheRowAndDisablesCancel) {
    W* w = open();
    noReportButtons(w);
    const double u0 = analysis.root.UserCombinedUncertainty;
    ASSERT_NEAR(u0, 0.5, 1e-9);
    QString warning;
    // Both helpers are armed before mnu_Worksheet_Click, which runs the warning and then the
    // error-source worksheet and returns when both have closed.
    answerWarning("cmd(0)", &warning);
    QString seenTitle, seenScreen;
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* s) {
        seenTitle = s->windowTitle();
        seenScreen = session.CurrentScreen;
        typeInto(child<QLineEdit>(*s, "FixedBox"), "0.3");
        // Index 0 is OK and 1 is Cancel, here as in mnu_Click of the root variables' worksheet.
        s->mnu_Exit_Click(0);
    });
    // From column 3 of row 1: the worksheet gets the name of column 1.
    w->rootGrid().grid()->setFocus();
    w->rootGrid().grid()->SetActiveCell(3, 1);
    w->state.CurrentRow = 1;
    w->state.CurrentColumn = 3;
    w->mnu_Worksheet_Click();
    EXPECT_TRUE(warning.contains("If you make and accept changes made on the Error Source "
                                 "Uncertainty Worksheet, the Cancel function will be disabled"))
        << warning.toStdString();
    EXPECT_EQ(seenTitle, "a Uncertainty Worksheet");
    EXPECT_EQ(seenScreen, Screen::UserErrorWorksheet);
    // 0.3 V + 1 % of 10 V at 95 % normal.
    const double ua = 0.4 / kZ975;
    EXPECT_NEAR(ControlNumber(w->rootGrid().grid()->cellText(1, W::ColStdUncertainty)), ua, 5e-4);
    EXPECT_NEAR(analysis.root.RootStdUncertainty[1], ua, 5e-4);
    // With about 0.2041 in row 1 the components are 0.6123 and 0.4, which combine to about 0.731,
    // up from the 0.5 asserted at the start.
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty,
                std::hypot(3 * analysis.root.RootStdUncertainty[1], 2 * 0.2), 1e-9);
    EXPECT_TRUE(w->CancelDisabled);
    EXPECT_FALSE(w->mnu_Cancel->isEnabled());
    EXPECT_NE(w->tb_User->findChild<QAction*>("tb_cancelDisabled"), nullptr);
    // The first warning has been given; with this flag false the next opening shows the other
    // text.
    EXPECT_FALSE(w->FirstChangeWarning);
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    EXPECT_EQ(w->rootGrid().grid()->ActiveRow(), 1);
    EXPECT_EQ(w->rootGrid().grid()->ActiveCol(), 3);
    // The disabled Cancel refuses.
    ui_->prompts.clear();
    w->mnu_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Cancel Not Active");
    ASSERT_EQ(OpenUserErrorWorksheet(), w);

    // The next opening warns with the second text; No opens nothing.
    ModalWindowDriver<UserSpreadSheet> opened([](UserSpreadSheet* s) { s->close(); });
    // "cmd(1)" is No, and the box is ticked as well: an answer of No must not turn the warning
    // off.
    answerWarning("cmd(1)", &warning, true);
    w->mnu_Worksheet_Click();
    EXPECT_TRUE(warning.contains("Note that you will not be able to undo changes"))
        << warning.toStdString();
    EXPECT_TRUE(w->ShowWorksheetWarning) << "a No with the box ticked leaves the warning on";
    QApplication::processEvents();
    EXPECT_EQ(opened.seen, 0);
}

TEST_F(UserWorksheetLinkTest, TheRowComputesWithTheUncertaintyHandedBackNotItsText) {
    settings.ShowUserWorksheetMessage = false;
    W* w = open();
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* s) {
        typeInto(child<QLineEdit>(*s, "FixedBox"), "0.3");
        s->mnu_Exit_Click(0);
    });
    w->rootGrid().grid()->setFocus();
    w->rootGrid().grid()->SetActiveCell(1, 1);
    w->state.CurrentRow = 1;
    w->mnu_Worksheet_Click();
    // 0.3 V + 1 % of 10 V at 95 % normal, shown rounded in the grid.
    const double ua = 0.4 / kZ975;
    const QString cell = w->rootGrid().grid()->cellText(1, W::ColStdUncertainty);
    // The cell's text differs from 0.4 / 1.96 by more than 1e-7, so the comparisons to 1e-12 below
    // can pass only if the exact number was handed over.
    ASSERT_GT(std::fabs(ControlNumber(cell) - ua), 1e-7) << cell.toStdString();
    EXPECT_NEAR(analysis.root.RootStdUncertainty[1], ua, 1e-12);
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, std::hypot(3 * ua, 2 * 0.2), 1e-12);
    // Another ReCalc keeps the exact value while the cell shows its text.
    w->mnu_Autocalc_Click();
    EXPECT_NEAR(analysis.root.RootStdUncertainty[1], ua, 1e-12);
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, std::hypot(3 * ua, 2 * 0.2), 1e-12);
}

TEST_F(UserWorksheetLinkTest, CancelThereChangesNothing) {
    settings.ShowUserWorksheetMessage = false;
    W* w = open();
    noReportButtons(w);
    const QString cell = w->rootGrid().grid()->cellText(1, W::ColStdUncertainty);
    const double u = analysis.root.UserCombinedUncertainty;
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* s) {
        typeInto(child<QLineEdit>(*s, "FixedBox"), "0.3");
        typeInto(s->ParameterNameBox, "Renamed");
        // The answer is queued before Cancel asks its question; No drops both entries made above.
        ui_->answers.push_back(MsgAnswer::No);  // "Do you want to retain changes?"
        s->mnu_Exit_Click(1);
    });
    w->rootGrid().grid()->setFocus();
    w->rootGrid().grid()->SetActiveCell(1, 1);
    w->state.CurrentRow = 1;
    w->mnu_Worksheet_Click();
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, W::ColStdUncertainty), cell);
    EXPECT_DOUBLE_EQ(analysis.root.RootStdUncertainty[1], 0.1);
    EXPECT_EQ(analysis.notes.RootVariableDescriptions[1], "");
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, u, 1e-12);
    EXPECT_FALSE(w->CancelDisabled);
    EXPECT_TRUE(w->mnu_Cancel->isEnabled());
    EXPECT_FALSE(session.ErrorFlag);
    // An opening without the warning: the worksheet's Cancel still restores.
    w->mnu_Click(1);
    // Nothing was accepted, so Cancel closed the worksheet; once the queued deletion has run,
    // OpenUserErrorWorksheet must give null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
}

TEST_F(UserWorksheetLinkTest, TheRowHeadingOpensItsRowsWorksheet) {
    settings.ShowUserWorksheetMessage = false;
    W* w = open();
    int seenRow = 0;
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* s) {
        seenRow = analysis.root.CurrentRootVariable;
        s->close();
    });
    // The header counts its sections from 0, so section 1 is row 2, root variable b. The signal is
    // emitted directly in place of a mouse click, and the lambda above must already be armed.
    emit w->rootGrid().grid()->verticalHeader()->sectionClicked(1);
    EXPECT_EQ(seenRow, 2);
    EXPECT_EQ(w->rootGrid().grid()->ActiveRow(), 2);
    EXPECT_EQ(w->rootGrid().grid()->ActiveCol(), 1);
}

TEST_F(UserWorksheetLinkTest, TheBiasWorksheetsResultPutsBackTheTitles) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    auto form = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
    form->Form_Load();
    form->show();
    // An empty label and "User Defined" both give the standard title; the other label is used
    // itself, with the blanks around it cut off.
    const struct {
        const char* label;
        const char* title;
    } cases[] = {{"", "User Defined Error Worksheet"},
                 {"User Defined", "User Defined Error Worksheet"},
                 {"  Pressure Error Worksheet ", "Pressure Error Worksheet"}};
    W* w = open();
    session.AnalysisFileName = "bench.vlm";
    for (const auto& c : cases) {
        analysis.root.UserWorksheetLabels[2] = c.label;
        // Title and screen are set to other values in each round, so a match afterwards comes from
        // this round's call.
        form->setWindowTitle("Subject Parameter");
        session.CurrentScreen = Screen::MainScreen;
        w->cmdFormCaption_Click(BiasResult{});
        EXPECT_EQ(form->windowTitle(), c.title) << c.label;
        EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
        EXPECT_TRUE(w->windowTitle().startsWith("bench.vlm")) << w->windowTitle().toStdString();
    }
    // The form is destroyed at the end of this test, before TearDown runs. Closing the worksheet
    // here keeps it from outliving the form.
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
