// The frame of the error-source worksheet: its tabs, its toolbar and the keys
// that do nothing while the sample grid lacks the focus, the list of the
// context's other error sources in both contexts (the module context opened
// from either System Model view), and how it looks on a 1280 x 800 screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>

#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/ToolbarImages.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "tools/SampleSizeEvaluator.h"
#include "ui/SharedResources.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"

namespace {

// Grid rows count from 1 but the returned list counts from 0, so entry 28 holds the text of row
// 29. Rows past the filled ones come back as empty strings, which lets a test check where the list
// ends.
QStringList listColumn(const UserSpreadSheet& w, int column, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << child<SpreadGrid>(w, "ss_ErrorSources")->cellText(r, column);
    return out;
}

// Gives the toolbar as the keys that PressWorksheetToolbarButton takes: mid(3) drops the "tb_" of
// an object name, so "tb_histogram" becomes "histogram", and a separator becomes "|". The names
// are read afresh on each call, so a button renamed between "insertRow" and "insertRowDisabled"
// shows its present state.
QStringList toolbarKeys(const QToolBar* tb) {
    QStringList keys;
    for (QAction* a : tb->actions())
        keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName().mid(3));
    return keys;
}

// The tests put their data into the shared analysis and session first and build the window
// afterwards, with session.CurrentScreen and the current variable or module row already telling it
// which context it opens in. SetUp leaves the user context with one root variable. A test for the
// module context calls twoModules, sets the screen itself and passes the opening form to the
// constructor.
class UserSpreadSheetLayoutTest : public ShellTest, protected GroupsUnderTest {
protected:
    // Root variable i: 10 V nominal, a fixed limit of i mV at 95 %.
    void fillRoot(int i, const QString& name) {
        // The tables are indexed directly by i, with entry 0 unused by these tests, so a size of i
        // is still one too small: a table of size 2 holds variables 0 and 1 and must grow before
        // variable 2 is filled.
        if (analysis.root.RootStdUncertainty.size() <= i)
            ResizeErrorSourceTables(analysis, session, i);
        // Clearing has to come before the assignments or it would wipe them. It also leaves the
        // mean and the uncertainty without values of their own, which is why a source filled only
        // here has an empty uncertainty cell in the list.
        ClearErrorSourceTables(analysis, session, i);
        analysis.root.RootVariableNames[i] = name;
        analysis.notes.RootVariableDescriptions[i] = "Source " + name;
        analysis.root.RootMeasurementArea[i] = "Electrical";
        analysis.root.RootNominalUnits[i] = "V";
        analysis.root.RootOffsetUnits[i] = "mV";
        // Offset units per nominal unit: uncertainties are stored in V and shown in mV, so a
        // stored 0.002 V is listed as 0.002 x 1000 = 2 mV.
        analysis.root.RootOffsetUnitFactor[i] = 1000.0;
        analysis.root.RootReferenceValues.at(0, i) = 10.0;
        analysis.root.RootReferenceFormats.at(0, i) = "#,##0.00";
        analysis.root.RootFixedLimit[i] = i;
        analysis.root.RootFixedLimitFormat[i] = "#,##0";
        analysis.root.RootConfidence[i] = 95.0;
        analysis.root.RootConfidenceFormat[i] = "#,##0.00";
        analysis.root.RootDistribution[i] = "Normal";
    }

    // Module m, row r: a named parameter row of 10 V with a limit in mV.
    void fillModuleRow(int m, int r, const QString& name) {
        analysis.system[m].row(r).ModuleParameterName = name;
        analysis.notes.ModuleParameterDescription.at(m, r) = "Row " + name;
        analysis.system[m].row(r).ModuleWorksheetMeasArea = "Electrical";
        analysis.system[m].row(r).ModuleParameterNominalUnits = "V";
        analysis.system[m].row(r).ModuleWorksheetOffsetUnits = "mV";
        analysis.system[m].row(r).ModuleWorksheetReferenceValues.at(0) = 10.0;
        analysis.system[m].row(r).ModuleWorksheetReferenceFormats.at(0) = "#,##0.000";
        analysis.system[m].row(r).ModuleWorksheetFixedLimit = 2.0;
        analysis.system[m].row(r).ModuleWorksheetFixedLimitFormat = "#,##0.0";
        analysis.system[m].row(r).ModuleWorksheetConfidence = 95.0;
        analysis.system[m].row(r).ModuleWorksheetDistribution = "Normal";
        analysis.system[m].row(r).ModuleWorksheetUnitFactor = 1000.0;
        // The list shows the mean plus the correction, 10.0 + 0.25 = 10.25 V. The correction
        // differs from zero so that a list showing the bare mean would fail the test.
        analysis.system[m].row(r).ModuleWorksheetSampleMean = 10.0;
        analysis.system[m].row(r).ModuleWorksheetCorrection = 0.25;
        analysis.system[m].row(r).ModuleWorksheetSampleMeanFormat = "#,##0.00";
        // The sign is negative on purpose for the list test: the uncertainty shown is the
        // magnitude |-2| x 0.0015 V x 1000 = 3.0 mV, so a lost absolute value would show up as a
        // minus sign.
        analysis.system[m].row(r).ModuleParameterCoefficient = -2.0;
        analysis.system[m].row(r).ModuleParameterStdUncertainty = 0.0015;
        analysis.system[m].row(r).ModuleParameterStdUncertaintyFormat = "#,##0.0";
    }
    void SetUp() override {
        ShellTest::SetUp();
        // The database must exist before its path is stored and the shared resources are requested
        // below. A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs
        // without the units.
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_lookups.sql"}, {}));
        // The same path goes into both the profile and the settings, so that code reading either
        // one finds this test's own database.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        // The only root variable is also the current one, so at the start there is no other error
        // source to list. Tests that need more call fillRoot again and raise RootVariableCount
        // themselves.
        fillRoot(1, "X1");
        analysis.root.RootVariableCount = 1;
        session.CallerScreen = Screen::MainScreen;
        session.CurrentScreen = Screen::UserErrorWorksheet;
        analysis.root.CurrentRootVariable = 1;
    }
    void TearDown() override {
        // The reverse of SetUp: the shared resources go before the base fixture is taken down, and
        // the next test requests them again with its own database.
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Two modules: module 1 with rows 1 to 4 (this worksheet's is row 2),
    // module 2 with rows 1 to 3, row 3 without a name.
    void twoModules() {
        analysis.system.ModuleCount = 2;
        analysis.system.SystemModuleTable.ModuleName[1] = "Input stage";
        analysis.system.SystemModuleTable.ModuleName[2] = "Output stage";
        analysis.system[1].ModuleRowCount = 4;
        analysis.system[2].ModuleRowCount = 3;
        for (int r = 1; r <= 4; ++r)
            fillModuleRow(1, r, QStringLiteral("A%1").arg(r));
        for (int r = 1; r <= 2; ++r)
            fillModuleRow(2, r, QStringLiteral("B%1").arg(r));
        // Row 3 of module 2 skips fillModuleRow and gets only what the list can show without a
        // name: a description and an uncertainty of 1.0 x 0.001 V x 1000 = 1.0 mV. It has no name,
        // measurement area or mean.
        analysis.notes.ModuleParameterDescription.at(2, 3) = "Spare";
        analysis.system[2].row(3).ModuleParameterStdUncertainty = 0.001;
        analysis.system[2].row(3).ModuleParameterCoefficient = 1.0;
        analysis.system[2].row(3).ModuleWorksheetUnitFactor = 1000.0;
        analysis.system[2].row(3).ModuleParameterStdUncertaintyFormat = "#,##0.0";
        analysis.system[2].row(3).ModuleWorksheetOffsetUnits = "mV";
        session.CurrentModule = 1;
        session.CurrentModuleRow = 2;
    }
};

TEST_F(UserSpreadSheetLayoutTest, FourTabsAndTheToolbarOfTheMenus) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(w.tab_Controls->count(), 4);
    const char* captions[] = {"  Type A Uncertainty  ", "  Type B Uncertainty  ",
                              "  Copy Error Source  ", "    Import Analysis Results    "};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.tab_Controls->tabText(i), QLatin1String(captions[i]));

    // The window has not been shown, so the sample grid has no focus and the two row keys are
    // expected in their "Disabled" form. The comparison covers the order and the separators as
    // well as the names.
    const QStringList keys = toolbarKeys(w.tb);
    EXPECT_EQ(keys, QStringList({"OK",        "cancel",      "|",          "newBlue",
                                 "openBlue",  "saveBlue",    "saveAsBlue", "print",
                                 "preview",   "|",           "undo",       "cutBlue",
                                 "copyBlue",  "pasteBlue",   "deleteRed",  "deleteRowDisabled",
                                 "insertRowDisabled", "units", "histogram", "nSize",
                                 "|",         "run",         "spreadsheet", "calculator",
                                 "|",         "help"}));
    for (const QString& k : keys)
        if (k != "|") {
            // Separators have no image and are left out. For a button key the index must be above
            // 0.
            EXPECT_GT(toolbarImageIndex(k), 0) << k.toStdString();
        }
    auto* tip = w.tb->findChild<QAction*>("tb_histogram");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->toolTip(), "Statistics / Normality Test");

    // The Statistics menu serves the Type A tab only.
    QAction* stats = w.menuBar->findChild<QMenu*>("mnu_Statistics")->menuAction();
    // Tab 0 comes last so that selecting it is a real change of tab: QTabWidget signals only when
    // the index changes. The menu must therefore come back after having been disabled, not merely
    // start out enabled.
    for (int tab : {1, 2, 3, 0}) {
        w.tab_Controls->setCurrentIndex(tab);
        EXPECT_EQ(stats->isEnabled(), tab == 0) << tab;
    }
}

TEST_F(UserSpreadSheetLayoutTest, TheRowKeysWorkOnlyWhileTheSampleGridHasTheFocus) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // Keyboard focus reaches a widget only in an active window, so the window is shown and
    // activated first. The test stops here if activation fails, since the focus checks below would
    // mean nothing.
    w.show();
    ASSERT_TRUE(activate(&w));
    child<SpreadGrid>(w, "ss")->setCellText(1, 1, "10.01");
    child<SpreadGrid>(w, "ss")->setCellText(2, 1, "10.02");
    child<QLineEdit>(w, "FixedBox")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w.mnu_Edit[6]->isVisible());
    EXPECT_FALSE(w.mnu_Edit[7]->isVisible());
    // Emptied so that the later check proves the two disabled keys raised no message, besides
    // leaving the samples as they were.
    ui_->prompts.clear();
    for (const char* key : {"insertRowDisabled", "deleteRowDisabled"})
        PressWorksheetToolbarButton(w.tb, QLatin1String(key));
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "10.01");
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(2, 1), "10.02");
    EXPECT_TRUE(ui_->prompts.empty());

    child<SpreadGrid>(w, "ss")->setFocus();
    child<SpreadGrid>(w, "ss")->SetActiveCell(1, 1);
    QApplication::processEvents();
    EXPECT_TRUE(w.mnu_Edit[6]->isVisible());
    EXPECT_TRUE(toolbarKeys(w.tb).contains("insertRow"));
    EXPECT_FALSE(toolbarKeys(w.tb).contains("insertRowDisabled"));
    // The new empty row goes in at the active cell, row 1, and pushes the samples down: 10.01
    // moves from row 1 to row 2.
    PressWorksheetToolbarButton(w.tb, "insertRow");
    EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(1, 1).isEmpty());
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(2, 1), "10.01");

    child<QLineEdit>(w, "FixedBox")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(toolbarKeys(w.tb).contains("insertRowDisabled"));
    // The answer is queued before the click because the question about keeping changes is asked
    // and answered inside mnu_Exit_Click.
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(UserSpreadSheetLayoutTest, TheToolbarKeysRunTheirMenuItems) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const struct Case {
        const char* key;
        const char* title;  // of the dialog or message that the item shows
    } cases[] = {{"openBlue", "Open Error Source File"},
                 {"saveBlue", "Save Error Source As"},  // no file yet
                 {"saveAsBlue", "Save Error Source As"}};
    for (const Case& c : cases) {
        // Both records are cleared for each key, so the title read below can only come from this
        // key press and not from the one before.
        ui_->prompts.clear();
        ui_->fileRequests.clear();
        PressWorksheetToolbarButton(w.tb, QLatin1String(c.key));
        // A file dialog takes precedence over a message. If the key showed neither, the title
        // stays empty and the comparison fails, naming the key.
        const QString title = !ui_->fileRequests.empty() ? ui_->fileRequests.back().title
                              : !ui_->prompts.empty()    ? ui_->prompts.back().title
                                                         : QString();
        EXPECT_EQ(title, QLatin1String(c.title)) << c.key;
    }
    {
        // The spy lives only in this block, so it is gone before the remaining keys are pressed.
        // The key must open the evaluator exactly once.
        SeamSpy evaluator(setSampleSizeEvaluator);
        PressWorksheetToolbarButton(w.tb, "nSize");
        EXPECT_EQ(evaluator.opened, 1);
    }
    PressWorksheetToolbarButton(w.tb, "newBlue");
    EXPECT_TRUE(child<QLineEdit>(w, "FixedBox")->text().isEmpty());
    ui_->prompts.clear();
    // A Cancel to the question calls off the exit itself, so closeCancelled is true and the window
    // is still there for the second exit, which is answered with No.
    ui_->answers.push_back(MsgAnswer::Cancel);
    PressWorksheetToolbarButton(w.tb, "cancel");
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().text, "Do you want to retain changes?");
    EXPECT_TRUE(w.closeCancelled());
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(UserSpreadSheetLayoutTest, OneRootVariableGivesAnEmptyListAndNoCopy) {
    UserSpreadSheet alone(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_TRUE(child<SpreadGrid>(alone, "ss_ErrorSources")->cellText(1, 1).isEmpty());
    EXPECT_FALSE(child<QPushButton>(alone, "cmd_ImportError")->isEnabled());

    fillRoot(2, "X2");
    fillRoot(3, "X3");
    // Mean and correction add up to the listed value, 10.0 + 0.05 = 10.05 V, written with the two
    // decimals of the mean's format.
    analysis.root.RootMeanValue[3] = 10.0;
    analysis.root.RootCorrectionFactor[3] = 0.05;
    analysis.root.RootMeanValueFormat[3] = "#,##0.00";
    analysis.root.RootStdUncertainty[3] = 0.002;
    analysis.root.RootStdUncertaintyFormat[3] = "#,##0.000";
    analysis.root.RootVariableCount = 3;
    // With variable 2 as the current one the list must close the gap: list row 1 is variable 1,
    // list row 2 is variable 3 and row 3 is empty. The checks of row 2 below therefore concern X3.
    analysis.root.CurrentRootVariable = 2;
    session.CurrentScreen = Screen::UserErrorWorksheet;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_TRUE(child<QPushButton>(w, "cmd_ImportError")->isEnabled());
    EXPECT_EQ(listColumn(w, 1, 3), QStringList({"1", "3", ""}));
    EXPECT_EQ(listColumn(w, 2, 2), QStringList({"Source X1", "Source X3"}));
    EXPECT_EQ(listColumn(w, 3, 2), QStringList({"X1", "X3"}));
    EXPECT_EQ(listColumn(w, 4, 2), QStringList({"Electrical", "Electrical"}));
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(2, 5), "10.05 V");
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(2, 6),
              "2.000 mV");  // 0.002 V in mV
    EXPECT_TRUE(
        child<SpreadGrid>(w, "ss_ErrorSources")->cellText(1, 6).isEmpty());  // no uncertainty yet

    // A clicked row is highlighted; the next click gives it its colour back.
    const QColor plain = child<SpreadGrid>(w, "ss_ErrorSources")->palette().color(QPalette::Base);
    // Qt's cellClicked and item count rows and columns from 0, unlike cellText. This is a click on
    // list row 1, third column, and the colour is checked in the sixth column because the whole
    // row is highlighted.
    emit child<SpreadGrid>(w, "ss_ErrorSources")->cellClicked(0, 2);
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->item(0, 5)->background().color(),
              QColor(Qt::black));
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->item(0, 5)->foreground().color(),
              QColor(Qt::white));
    emit child<SpreadGrid>(w, "ss_ErrorSources")->cellClicked(1, 0);
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->item(0, 0)->background().color(), plain);
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->item(1, 0)->background().color(),
              QColor(Qt::black));
}

TEST_F(UserSpreadSheetLayoutTest, TheModuleListLeavesOutTheOwnRowOnlyForTheCurrentModule) {
    twoModules();
    SystemModelForm form(*mainScreenByName(Screen::SystemModules),
                         MainScreenGroups{analysis, session, settings},
                         servicesOver(MainScreenGroups{analysis, session, settings}));
    session.CurrentModuleRow = 2;
    session.CurrentScreen = Screen::SystemModules;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &form);
    // The length of the list follows the opener's grid, not the module's own row count: module 1
    // has 4 rows, yet the list runs on to row 30.
    w.setOpenerGrid({form.ss_data->MaxRows(), QString()});
    ASSERT_TRUE(w.moduleContext());
    EXPECT_EQ(child<QComboBox>(w, "cbo_SysModule")->currentIndex(), 0);
    // The form's 30 rows but its own row 2.
    EXPECT_EQ(listColumn(w, 1, 4), QStringList({"1", "3", "4", "5"}));
    // Thirty rows without the own one leave 29 entries, so the last, at list index 28, is row 30,
    // and the grid's thirtieth row is empty.
    EXPECT_EQ(listColumn(w, 1, 30).value(28), "30");
    EXPECT_TRUE(listColumn(w, 1, 30).value(29).isEmpty());
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(1, 5), "10.25 V");
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(1, 6),
              "3.0 mV");  // |-2| x 0.0015 V in mV
    EXPECT_TRUE(child<QPushButton>(w, "cmd_ImportError")->isEnabled());

    // Another module: all of the form's rows, whatever that module has.
    child<QComboBox>(w, "cbo_SysModule")->setCurrentIndex(1);
    // Row 2 is left out only where it is the worksheet's own row. In module 2, row 2 is a
    // different parameter and must be offered for copying.
    EXPECT_EQ(listColumn(w, 1, 4), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(listColumn(w, 3, 3), QStringList({"B1", "B2", ""}));
    // A row without a name: its index, description and uncertainty only.
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(3, 2), "Spare");
    EXPECT_TRUE(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(3, 4).isEmpty());
    EXPECT_TRUE(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(3, 5).isEmpty());
    EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(3, 6), "1.0 mV");

    // Going back shortens the list from 30 entries to 29, so whatever module 2 left in the
    // thirtieth grid row has to be cleared.
    child<QComboBox>(w, "cbo_SysModule")->setCurrentIndex(0);
    EXPECT_EQ(listColumn(w, 1, 4), QStringList({"1", "3", "4", "5"}));
    EXPECT_TRUE(listColumn(w, 1, 30).value(29).isEmpty());  // the last row emptied

    // The diagram view lists the same rows of its own grid.
    settings.HomeFolder = scratch(QStringLiteral("home"));
    SystemModelGUI gui(*mainScreenByName(Screen::SystemGUI),
                       MainScreenGroups{analysis, session, settings},
                       servicesOver(MainScreenGroups{analysis, session, settings}));
    // Set after the diagram form is built and before the worksheet is, so that the worksheet finds
    // exactly this module and row.
    session.CurrentModule = 1;
    session.CurrentModuleRow = 2;
    session.CurrentScreen = Screen::SystemGUI;
    UserSpreadSheet diagram(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &gui);
    diagram.setOpenerGrid({gui.ss_data->MaxRows(), QString()});
    ASSERT_TRUE(diagram.moduleContext());
    EXPECT_EQ(listColumn(diagram, 1, 4), QStringList({"1", "3", "4", "5"}));
    EXPECT_EQ(listColumn(diagram, 3, 2), QStringList({"A1", "A3"}));
    EXPECT_TRUE(child<QPushButton>(diagram, "cmd_ImportError")->isEnabled());
}

TEST_F(UserSpreadSheetLayoutTest, TheDiagramViewOpensTheWorksheetAndTakesItsCancel) {
    twoModules();
    settings.HomeFolder = scratch(QStringLiteral("home"));
    SystemModelGUI gui(*mainScreenByName(Screen::SystemGUI),
                       MainScreenGroups{analysis, session, settings},
                       servicesOver(MainScreenGroups{analysis, session, settings}));
    session.CurrentScreen = Screen::SystemGUI;
    session.CurrentModule = 1;
    gui.RefreshModuleDisplay();
    // SetActiveCell takes the column first and the row second, the other way round from cellText:
    // this is column 3 of row 2, as the ActiveRow and ActiveCol checks at the end confirm.
    gui.ss_data->SetActiveCell(3, 2);  // the cell the worksheet was opened from
    // A copy taken before the worksheet opens, to compare the module values with after the Cancel.
    const Analysis before = analysis;
    QString seen, caption;
    // The handler is registered before the worksheet is opened, because the opening call returns
    // only once the modal window has closed. All the checks on the open window, and the exit that
    // ends it, have to happen in here.
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
        seen = session.CurrentScreen;
        caption = w->windowTitle();
        EXPECT_TRUE(w->moduleContext());
        EXPECT_EQ(child<SpreadGrid>(*w, "ss_ErrorSources")->cellText(2, 1), "3");
        // Nothing is edited, so the exit must ask no question. The count is compared because
        // earlier prompts may still be on record.
        const std::size_t prompts = ui_->prompts.size();
        EXPECT_EQ(w->firstChangedRow(), 0);
        {
            // The active cell moves elsewhere meanwhile, unseen by the window.
            const QSignalBlocker quiet(gui.ss_data);
            gui.ss_data->SetActiveCell(1, 1);
        }
        w->mnu_Exit_Click(1);
        EXPECT_EQ(ui_->prompts.size(), prompts) << ui_->prompts.back().text.toStdString();
    });
    ErrorSourceOpening o;
    o.receiver = &gui;
    o.screen = Screen::SystemGUI;
    o.module = 1;
    o.moduleRow = 2;
    // The opener's row count and the text of the cell in row 2, column 3, the one the worksheet is
    // opened from.
    o.grid = {gui.ss_data->MaxRows(), gui.ss_data->cellText(2, 3)};
    bool taken = false;
    // This must stay uncalled: a Cancel goes through onCancelled alone, and the test checks that
    // taken is still false.
    o.onResult = [&taken](const ErrorSourceRowResult&) { taken = true; };
    // A Cancel reaches the window's receiver as a cancelled row result.
    o.onCancelled = [&gui] {
        ModuleRowResult r;
        r.module = 1;
        r.row = 2;
        r.cancelled = true;
        gui.receiveModuleRow(r);
    };
    OpenErrorSourceWorksheet(groups_, servicesOver(groups_), o);
    EXPECT_EQ(seen, Screen::SystemGUI);
    EXPECT_EQ(caption, "A2 Uncertainty Worksheet");
    EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(session.UserSpreadsheetExit);
    // The receiver took the Cancel: no module value moved, the saved cell
    // active again.
    EXPECT_EQ(eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty),
              eachRow(before.system, &ParameterRow::ModuleParameterStdUncertainty));
    EXPECT_EQ(eachRow(analysis.system, &ParameterRow::ModuleParameterFromWorksheet),
              eachRow(before.system, &ParameterRow::ModuleParameterFromWorksheet));
    EXPECT_EQ(gui.ss_data->ActiveRow(), 2);
    EXPECT_EQ(gui.ss_data->ActiveCol(), 3);
    // The saved cell is used up by the Cancel: once the active cell has been restored, its first
    // number reads 0.
    EXPECT_EQ(gui.findChild<ParameterGridPanel*>()->savedCell().first, 0);
}

TEST_F(UserSpreadSheetLayoutTest, LargeFontsScaleTheWorksheetWithinTheScreen) {
    // A 1280 x 800 screen against the design's 1024 x 768.
    session.LargeFontsFlag = true;
    // The factors differ, 1.25 across and about 1.04 down, so scaling the height by the horizontal
    // factor would be noticed where it pushes the window past 800.
    session.ScreenScaleX = 1280.0 / 1024.0;
    session.ScreenScaleY = 800.0 / 768.0;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.width(), 1200);
    EXPECT_LE(w.height(), 800);
    session.LargeFontsFlag = false;
}

TEST_F(UserSpreadSheetLayoutTest, ScreenshotsOfTheFourTabsInBothContexts) {
    // Variable 1 stays the current one, so X2 is what the list shows in the user context, with an
    // uncertainty of 0.002 V.
    fillRoot(2, "X2");
    analysis.root.RootStdUncertainty[2] = 0.002;
    analysis.root.RootStdUncertaintyFormat[2] = "#,##0.000";
    analysis.root.RootVariableCount = 2;
    analysis.root.RootImportedSummary.at(1, 1) = "Brevik Tools";
    analysis.root.RootImportedSummary.at(1, 17) = "/data/analysis.vlm";
    twoModules();
    // The module context from the System Model window itself.
    SystemModelForm form(*mainScreenByName(Screen::SystemModules),
                         MainScreenGroups{analysis, session, settings},
                         servicesOver(MainScreenGroups{analysis, session, settings}));
    session.CurrentModuleRow = 2;
    // Shared by both contexts. The ASSERT inside it returns from this lambda only, so the caller
    // goes on to close its window even if activation failed.
    const auto shoot = [](UserSpreadSheet& w, const QString& context) {
        w.show();
        ASSERT_TRUE(activate(&w));
        QApplication::processEvents();
        for (int tab = 0; tab < 4; ++tab) {
            w.tab_Controls->setCurrentIndex(tab);
            // Lets the newly chosen tab finish its layout and painting before the window is
            // grabbed.
            QApplication::processEvents();
            const QImage shot = w.grab().toImage();
            // frameGeometry includes the window's border and title bar, so the whole window has to
            // fit the 1280 x 800 screen, not just its contents.
            EXPECT_LE(w.frameGeometry().width(), 1280) << context.toStdString();
            EXPECT_LE(w.frameGeometry().height(), 800) << context.toStdString();
            expectShowsWindow(w, shot);
            saveScreenshot(shot, QStringLiteral("errorsource-layout-%1-tab%2.png").arg(context).arg(tab));
        }
        // A scroll bar maximum of 0 means there is nothing to scroll to: all columns of both grids
        // fit the width they are given.
        for (const SpreadGrid* g :
             {child<SpreadGrid>(w, "ss"), child<SpreadGrid>(w, "ss_ErrorSources")})
            EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << g->objectName().toStdString();
        EXPECT_EQ(w.tb->height(), w.tb->sizeHint().height());
    };
    {
        // The screen is set before each window is built, since it decides the context. The block
        // destroys the user window before the module one opens.
        session.CurrentScreen = Screen::UserErrorWorksheet;
        UserSpreadSheet user(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        shoot(user, "user");
        ui_->answers.push_back(MsgAnswer::No);
        user.mnu_Exit_Click(1);
    }
    session.CurrentScreen = Screen::SystemModules;
    UserSpreadSheet module(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &form);
    shoot(module, "module");
    module.mnu_Exit_Click(1);
}

}  // namespace
