// The error-source worksheet's exit, commit, change detection, imports,
// picks and commands, driven through its controls with stand-in openers that
// carry the openers' control names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cmath>

#include <QDir>
#include <QTextBrowser>
#include <QToolButton>
#include "core/TemplateBiasData.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UserSystemList.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "support/BrowserDatabases.h"
#include "support/ContextHelpKeys.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/NotesEditor.h"
#include "tools/OptionsDialog.h"
#include "tools/SampleSizeCalculator.h"
#include "tools/SampleSizeEvaluator.h"
#include "tools/Scratchpad.h"
#include "ui/HelpWindow.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/ViewStats.h"
#include "worksheets/errorsource/ErrorSourceCommit.h"
#include "worksheets/errorsource/ErrorSourceStatistics.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"
#include "worksheets/errorsource/VoltageDriftRoot.h"

namespace {

// The root variable that the worksheet edits in these tests. Row 1 stays blank and row kRow + 1
// serves as the second variable; the list of other error sources relies on both.
constexpr int kRow = 2;

// Gives the path of a fixture, not its contents.
QString fixture(const char* name) {
    return fixturePath("/") + QLatin1String(name);
}

// The opener as the worksheet sees it: its grid, which the worksheet reads,
// and what the worksheet handed it: the rows of OK and the Cancels.
struct StandIn {
    // The window is a member and owns the grid as its child, so the grid goes with the StandIn and
    // needs no delete.
    QWidget window;
    SpreadGrid* grid = nullptr;
    QList<ErrorSourceRowResult> rows;
    int cancels = 0;
    // Both names matter: opens() chooses the confidence column by the window's name and decides by
    // the grid's name whether a grid is handed over at all.
    StandIn(const QString& name, const QString& gridName) {
        window.setObjectName(name);
        grid = new SpreadGrid(&window);
        grid->setObjectName(gridName);
        grid->setMaxCols(8);
        grid->setMaxRows(31);
    }
    // A worksheet opened from this window reports back here, and is handed
    // what the grid shows of its row (the confidence next to the row's name).
    void opens(UserSpreadSheet& w) {
        // Both receivers capture this, so a StandIn has to outlive the worksheets it opens; the
        // tests declare it before them. The cancels and rows add up over several worksheets opened
        // from the same StandIn.
        w.setReceivers([this](const ErrorSourceRowResult& r) { rows << r; }, [this] { ++cancels; });
        // Only the openers' own grids hold rows the worksheet stands for.
        if (grid->objectName() != "SS" && grid->objectName() != "ss_data")
            return;
        // The confidence is in column 4 for a module row opened from SystemModules and in column 3
        // otherwise. A module row 4 opened from there is thus read from row 4, column 4.
        const int confidenceColumn = w.moduleContext()
                                         ? (window.objectName() == Screen::SystemModules ? 4 : 3)
                                         : 3;
        // The cell's text is taken here, once. A test that wants a confidence in the grid has to
        // write it before it calls opens().
        w.setOpenerGrid({grid->MaxRows(), grid->cellText(w.sourceRow(), confidenceColumn)});
    }
};

// Base of the worksheet tests: a scratch home folder and units database, root variable kRow filled
// in, and the session set as if the main screen had opened the worksheet. Each test builds its own
// UserSpreadSheet from groups_, changes it through its controls and looks at the worksheet, the
// analysis and the session afterwards.
class UserSpreadSheetCommandsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        // Stops the test if the units database can't be made. The added area 'None' comes on top
        // of the rows in units_lookups.sql.
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_lookups.sql"},
            {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (99, 'None')"}));
        // The path is given in both places, the profile and the settings, and before the shared
        // resources are first asked for.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        // Fills the row and sets the two screens as well; tests that call fillRoot() again get the
        // screens back with it.
        fillRoot(kRow);
        session.CallerScreen = Screen::MainScreen;
        session.CurrentScreen = Screen::UserErrorWorksheet;
        analysis.root.CurrentRootVariable = kRow;
    }
    // The handlers set by the tests capture their local variables by reference. Left in place,
    // they would point to variables that no longer exist when the next test opens one of these
    // windows.
    void TearDown() override {
        setSampleSizeCalculator({});
        setUserSystemList({});
        setNotesEditor({});
        setReportPrinterHandler({});
        setPreviewHandler({});
        SharedResources::unload();
        ShellTest::TearDown();
    }

    // A root variable of 10.00 V nominal, a fixed limit of 0.1 V and 1 % of
    // nominal at 95 % normal, no sample.
    void fillRoot(int row) {
        // Names the variable after its row, so kRow = 2 gives "X2", the name that the commit and
        // copy tests look for.
        FillVoltageDriftRoot(analysis, session, row, QStringLiteral("X%1").arg(row));
        // The worksheet's exit hands the screen back to its caller.
        session.CallerScreen = Screen::MainScreen;
        session.CurrentScreen = Screen::UserErrorWorksheet;
    }
    // A stored grid sample of a root variable.
    void storeSample(int row, const QList<double>& values) {
        // The size belongs to the one row, but the capacity is shared by all root variables, so it
        // is only raised here, not set: a shorter sample must not cut off that of another row.
        analysis.root.RootSampleSize[row] = values.size();
        analysis.root.RootSampleCapacity =
            std::max<qint16>(analysis.root.RootSampleCapacity, qint16(values.size()));
        // The tables have to be resized to the new capacity before the loop writes into them. The
        // last argument is the highest row, one less than the size because the rows start at 0.
        ResizeErrorSourceTables(analysis, session, analysis.root.RootStdUncertainty.size() - 1);
        for (int i = 0; i < values.size(); ++i) {
            // Sample positions count from 1, hence i + 1. The flag is the number of decimals, 2
            // here, in step with the format "#,##0.00".
            analysis.root.RootSampleValues.at(row, i + 1) = values[i];
            analysis.root.RootSampleFlags.at(row, i + 1) = 2;
            analysis.root.RootSampleFormats.at(row, i + 1) = "#,##0.00";
        }
    }
    // A module row of slot 2, row 4: 10 V nominal, fixed limit 5 mV at 95 %.
    void fillModuleRow() {
        // The screen is what puts a worksheet built after this into the module context; the module
        // and its row then say which error source it stands for.
        session.CurrentScreen = Screen::SystemModules;
        analysis.system.ModuleCount = 2;
        analysis.system.SystemModuleTable.ModuleName[1] = "Input stage";
        analysis.system.SystemModuleTable.ModuleName[2] = "Output stage";
        session.CurrentModule = 2;
        session.CurrentModuleRow = 4;
        analysis.system[2].row(4).ModuleParameterName = "R4";
        analysis.notes.ModuleParameterDescription.at(2, 4) = "Load resistor";
        analysis.system[2].row(4).ModuleWorksheetMeasArea = "Electrical";
        analysis.system[2].row(4).ModuleParameterNominalUnits = "V";
        analysis.system[2].row(4).ModuleWorksheetOffsetUnits = "mV";
        analysis.system[2].row(4).ModuleWorksheetReferenceValues.at(0) = 10.0;
        analysis.system[2].row(4).ModuleWorksheetReferenceFormats.at(0) = "#,##0.00";
        // The limit is in the offset units: 5 mV, with the unit factor of 1000 below, is 0.005 V.
        analysis.system[2].row(4).ModuleWorksheetFixedLimit = 5.0;
        analysis.system[2].row(4).ModuleWorksheetFixedLimitFormat = "#,##0";
        analysis.system[2].row(4).ModuleWorksheetConfidence = 95.0;
        analysis.system[2].row(4).ModuleParameterConfidenceFormat = "#,##0.00";
        analysis.system[2].row(4).ModuleWorksheetDistribution = "Normal";
        analysis.system[2].row(4).ModuleWorksheetUnitFactor = 1000.0;
    }
    QStringList messages() {
        QStringList out;
        for (const QString& m : ui_->messageTexts())
            out << m;
        return out;
    }
    // Writes the cells from row 1 down and then reports one edit, so the worksheet takes up the
    // sample as a whole. Rows below the given values are not cleared; a shorter sample after a
    // longer one would keep the old tail.
    static void enterSample(UserSpreadSheet& w, const QStringList& values) {
        for (int i = 0; i < values.size(); ++i)
            child<SpreadGrid>(w, "ss")->setCellText(i + 1, 1, values[i]);
        emit child<SpreadGrid>(w, "ss")->cellEdited(1, 1);
    }
};

// ---- change detection ----

TEST_F(UserSpreadSheetCommandsTest, ChangeDetectionRowByRow) {
    analysis.root.RootPctTerms.at(3, kRow) = 1.0;
    analysis.root.RootPctTermFormats.at(3, kRow) = "#,##0.0";
    analysis.root.RootImportedSummary.at(kRow, 12) = "0.5";
    analysis.root.RootImportedSummary.at(kRow, 17) = fixture("errorsource_import.vlm");
    // Row is what firstChangedRow() must give after the one edit. Numbers are not all compared
    // alike: 0.10 for 0.1 in the fixed limit counts as a change, while 1.00 for 1.0 in the
    // percentage of the sample mean does not. A difference as small as 1 % to 1.000000001 % counts
    // too.
    struct Case {
        const char* what;
        std::function<void(UserSpreadSheet&)> edit;
        int row;  // 0: no change
    } cases[] = {
        {"nothing", [](UserSpreadSheet&) {}, 0},
        {"a sample value", [](UserSpreadSheet& w) { enterSample(w, {"10.01"}); }, 1},
        {"the measurement option",
         [](UserSpreadSheet& w) { child<QRadioButton>(w, childName("MeasOption", 1))->click(); },
         2},
        {"the description", [](UserSpreadSheet& w) { typeInto(w.ParameterNameBox, "Drift"); }, 5},
        {"a reference name",
         [](UserSpreadSheet& w) {
             typeInto(child<QLineEdit>(w, childName("ReferenceNameBox", 1)), "Range");
         },
         6},
        {"1 % retyped as 1.000000001 %",
         [](UserSpreadSheet& w) { typeInto(child<QLineEdit>(w, "PctNominalBox"), "1.000000001"); },
         7},
        {"0.1 retyped as 0.10 in the fixed limit",
         [](UserSpreadSheet& w) { typeInto(child<QLineEdit>(w, "FixedBox"), "0.10"); }, 8},
        {"1.0 retyped as 1.00 of the sample mean",
         [](UserSpreadSheet& w) { typeInto(child<QLineEdit>(w, "txt_PctSampleMean"), "1.00"); }, 0},
        {"2 % of the sample mean",
         [](UserSpreadSheet& w) { typeInto(child<QLineEdit>(w, "txt_PctSampleMean"), "2.0"); }, 9},
        {"ppm of Ref 1", [](UserSpreadSheet& w) { percentOption(w, 1, 1)->click(); }, 10},
        {"the confidence level",
         [](UserSpreadSheet& w) { typeInto(child<QLineEdit>(w, "ConfidenceLevelBox"), "99.00"); },
         11},
        {"the uncertainty of the mean",
         [](UserSpreadSheet& w) { child<QCheckBox>(w, "chk_UseMeanValue")->click(); }, 12},
        {"a typed sample size",
         [](UserSpreadSheet& w) { typeInto(child<QLineEdit>(w, "SampleSizeBox"), "8"); }, 16},
        {"the notes",
         [this](UserSpreadSheet&) { analysis.root.UserVariableComments[kRow] = "Checked twice"; },
         23},
        {"clearing the import",
         [](UserSpreadSheet& w) { child<QCheckBox>(w, "chk_ClearImported")->click(); }, 24},
    };
    // All values are set anew for each case. The notes need this most: that case writes straight
    // into the analysis, so the No at the end doesn't take its text back.
    for (const Case& c : cases) {
        fillRoot(kRow);
        // Gives the sample mean term a starting value of 1.0, so that one case can retype the same
        // number and another can change it to 2.0.
        analysis.root.RootPctTerms.at(3, kRow) = 1.0;
        analysis.root.RootPctTermFormats.at(3, kRow) = "#,##0.0";
        analysis.root.RootImportedSummary.at(kRow, 12) = "0.5";
        analysis.root.RootImportedSummary.at(kRow, 17) = fixture("errorsource_import.vlm");
        analysis.root.UserVariableComments[kRow].clear();
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        w.show();
        c.edit(w);
        // Asked for before DetectWorksheetChanges(), so the row found doesn't depend on that call;
        // the flag checked after it must agree with the row.
        EXPECT_EQ(w.firstChangedRow(), c.row) << c.what;
        w.DetectWorksheetChanges();
        EXPECT_EQ(w.worksheetChanged(), c.row != 0) << c.what;
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
}

// The same click on chk_ClearImported gives row 24 for a root variable in the test above. Here the
// file box is emptied as well, yet no row counts as changed.
TEST_F(UserSpreadSheetCommandsTest, TheImportCountsAsAChangeOnlyForARootVariable) {
    fillModuleRow();
    analysis.system[2].row(4).ModuleWorksheetImportTexts.at(12) = "0.5";
    analysis.system[2].row(4).ModuleWorksheetImportTexts.at(17) = fixture("errorsource_import.vlm");
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_TRUE(w.moduleContext());
    child<QCheckBox>(w, "chk_ClearImported")->click();
    EXPECT_TRUE(child<QLineEdit>(w, "txt_AnalysisFile")->text().isEmpty());
    EXPECT_EQ(w.firstChangedRow(), 0);
}

// ---- import ----

TEST_F(UserSpreadSheetCommandsTest, ImportFillsTheSummaryAndUseAndClearSwitchTheResults) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // The worksheet's own result, kept to show that an import alone doesn't replace it and that
    // clearing the import brings it back.
    const QString ownU = w.UncertaintyBox->text();
    // The answer has to be waiting before the click, because the file is asked for during the
    // click.
    ui_->fileAnswers.push_back(fixture("errorsource_import.vlm"));
    child<QPushButton>(w, "cmd_Browse")->click();
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Locate the Desired Analysis File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Velmoran Files (*.vlm)|*.vlm");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    // The sixteen captions in the order of the stored items, and the file.
    const std::pair<int, const char*> shown[] = {
        {9, "Brevik Tools"}, {18, "BT-410"},   {13, "Resistance"}, {14, "4-wire"},
        {15, ""},            {11, "Resistance"}, {5, "Ohm"},       {16, "mOhm"},
        {0, "100.000"},      {1, "100.002"},   {17, "A,B"},        {4, "1.25"},
        {3, "95.00"},        {6, "2.50"},      {2, "24"},          {7, "Normal"}};
    // The panel numbers don't follow the order of the stored items, so each pair names the panel
    // and the text expected in it. The empty text of panel 15 is checked too: an item missing from
    // the file must not show a value from its neighbour.
    for (const auto& [panel, text] : shown)
        EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", panel))->text(), QString::fromUtf8(text))
            << panel;
    // The path shows in two places, the edit box and panel 8.
    EXPECT_EQ(child<QLineEdit>(w, "txt_AnalysisFile")->text(), fixture("errorsource_import.vlm"));
    EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", 8))->text(),
              fixture("errorsource_import.vlm"));
    EXPECT_TRUE(child<QCheckBox>(w, "chk_UseImported")->isEnabled());
    EXPECT_EQ(w.UncertaintyBox->text(), ownU);  // not used yet
    // The import is a change even before its result is used, so closing the worksheet would ask.
    EXPECT_GT(w.firstChangedRow(), 0);

    child<QCheckBox>(w, "chk_UseImported")->click();
    EXPECT_TRUE(child<QCheckBox>(w, "chk_UseImported")->isChecked());
    // The result now shows the imported number with the imported unit instead of the worksheet's
    // own.
    EXPECT_EQ(w.UncertaintyBox->text(), "  1.25 mOhm");
    EXPECT_EQ(w.standardUncertainty(), 1.25);
    // Asks isHidden(), not isVisible(): the worksheet is not shown in this test, and a child of a
    // window that isn't shown is never visible, whatever its own state.
    EXPECT_TRUE(child<QLineEdit>(w, childName("ReferenceValueBox", 1))->isHidden());
    EXPECT_FALSE(child<QComboBox>(w, "OffsetUnitsBox")->isEnabled());

    // Clearing has to undo the use as well, or the result would rest on an import that is gone:
    // the box is unchecked and disabled, the own uncertainty returns, and the inputs can be used
    // again.
    child<QCheckBox>(w, "chk_ClearImported")->click();
    EXPECT_FALSE(child<QCheckBox>(w, "chk_UseImported")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "chk_UseImported")->isEnabled());
    EXPECT_TRUE(child<QLabel>(w, childName("pnl_Import", 4))->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(w, "txt_AnalysisFile")->text().isEmpty());
    EXPECT_EQ(w.UncertaintyBox->text(), ownU);
    EXPECT_FALSE(child<QLineEdit>(w, childName("ReferenceValueBox", 1))->isHidden());
    EXPECT_TRUE(child<QComboBox>(w, "OffsetUnitsBox")->isEnabled());
}

TEST_F(UserSpreadSheetCommandsTest, AnImportedUncertaintyOfZeroLeavesTheOwnResultsInUse) {
    // Item 12 is the imported uncertainty and item 17 its file. "0.000" is a text but amounts to
    // zero, so the check box springs back at the click and the own inputs stay in view.
    analysis.root.RootImportedSummary.at(kRow, 12) = "0.000";
    analysis.root.RootImportedSummary.at(kRow, 17) = "/data/other.vlm";
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString ownU = w.UncertaintyBox->text();
    child<QCheckBox>(w, "chk_UseImported")->click();
    EXPECT_FALSE(child<QCheckBox>(w, "chk_UseImported")->isChecked());
    EXPECT_EQ(w.UncertaintyBox->text(), ownU);
    EXPECT_FALSE(child<QLineEdit>(w, childName("ReferenceValueBox", 1))->isHidden());
}

TEST_F(UserSpreadSheetCommandsTest, ARefusedFileChangesNothing) {
    const QString text = QStringLiteral("%1").arg(fixture("missing.vlm"));
    // The message is compared only in part. The case "cut off" gives an empty part, which is found
    // in every text, so it asks only that some message appears.
    struct Case {
        const char* what;
        QString path;
        const char* message;  // a part of the message
    } cases[] = {
        {"not an analysis", fixture("errorsource_not_analysis.vlm"), "Not a valid Analysis file."},
        {"cut off", fixture("errorsource_import_cut.vlm"), ""},
        {"missing", fixture("missing.vlm"), "The specified file could not be located."},
        {"another kind", fixture("wordprocessor.rtf"), "The file must be an Velmoran analysis file."},
    };
    for (const Case& c : cases) {
        // Each case starts with an earlier import in place. That import must still be shown after
        // the refusal, so the test would notice a file that clears the old values before it is
        // found to be unusable.
        analysis.root.RootImportedSummary.at(kRow, 17) = "/data/before.vlm";
        analysis.root.RootImportedSummary.at(kRow, 12) = "0.7";
        session.CurrentScreen = Screen::UserErrorWorksheet;
        // Copies of the analysis and of the session's summary, to show that reading a refused file
        // doesn't touch the open analysis on its way.
        const Analysis before = analysis;
        const AnalysisSummaryRecord summaryBefore = session.AnalysisSummary;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        ui_->prompts.clear();
        ui_->fileAnswers.push_back(c.path);
        child<QPushButton>(w, "cmd_Browse")->click();
        ASSERT_FALSE(messages().isEmpty()) << c.what;
        EXPECT_TRUE(messages().join("|").contains(QString::fromUtf8(c.message))) << c.what;
        EXPECT_EQ(child<QLineEdit>(w, "txt_AnalysisFile")->text(), "/data/before.vlm") << c.what;
        EXPECT_EQ(child<QLabel>(w, childName("pnl_Import", 4))->text(), "0.7") << c.what;
        EXPECT_EQ(w.firstChangedRow(), 0) << c.what;
        EXPECT_TRUE(session.AnalysisSummary == summaryBefore) << c.what;
        // The version is one of the values that belong to the open analysis; a refused import must
        // not bring in that of its file.
        EXPECT_EQ(analysis.mainTable.AnalysisFileVersion, before.mainTable.AnalysisFileVersion)
            << c.what;
        EXPECT_FALSE(session.SummaryOnlyMode);
        EXPECT_FALSE(session.ErrorFlag);
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
    (void)text;
}

// ---- database and equipment picks ----

SelectedItemCells databaseRow(const char* standard) {
    // One row as the instrument database hands it over, filled from cell 1 on; cell 0 is not used.
    // As the tests read it, cells 10 and 11 are the range limits, 14 to 17 the fixed and
    // percentage limits, 20, 21 and 23 the deviation, sample size and t. The last cell tells a
    // reference standard ("Y") from an ordinary parameter ("N").
    SelectedItemCells row;
    const char* cells[25] = {"",       "Varno, Inc.", "VC-72",  "Calibrator", "DC Voltage",
                             "Output A", "",          "Electrical", "10.000",  "V",
                             "0.5",    "20.5",        "25.00",  "V",          "0.002",
                             "0.01",   "0.005",       "0.001",  "99.73",      "0",
                             "0.0012", "12",          "95.00",  "2.201",      standard};
    for (int i = 1; i <= 24; ++i)
        row[i] = QString::fromUtf8(cells[i]);
    return row;
}

TEST_F(UserSpreadSheetCommandsTest, AnOrdinaryParameterFromTheDatabaseGivesTheLimitTerms) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // The pick is placed in the session, where the browser would leave it, and cmd_Form_Click()
    // takes it from there; no browser opens in this test.
    session.SelectedItemRow = databaseRow("N");
    w.cmd_Form_Click();
    // Name and qualifier are joined by " - ". The second qualifier is blank in this row and leaves
    // no trailing separator.
    EXPECT_EQ(w.ParameterNameBox->text(), "DC Voltage - Output A");
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.002");
    EXPECT_EQ(child<QLineEdit>(w, "PctNominalBox")->text(), "0.01");
    EXPECT_EQ(child<QLineEdit>(w, "PctRef1Box")->text(), "0.005");
    EXPECT_EQ(child<QLineEdit>(w, "PctRef2Box")->text(), "0.001");
    EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "99.73");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text(), "10.000 V");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 1))->text(),
              "20.0 V");  // upper - lower range limit
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 2))->text(),
              "25.00 V");  // full scale
    // The names the pick gives its references are shown and kept.
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 0))->text(), "DC Voltage");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 1))->text(), "Range");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 2))->text(), "Scale");
    // 0.002 + 0.01 % of 10 + 0.005 % of 20 + 0.001 % of 25 = 0.00425 V
    EXPECT_NEAR(w.errorLimit(), 0.00425, 1e-12);
    // Only the worksheet's copy has changed.
    EXPECT_EQ(analysis.root.RootReferenceNames.at(1, kRow), "");
    EXPECT_EQ(analysis.root.RootFixedLimitFormat[kRow], "#,##0.0");
}

TEST_F(UserSpreadSheetCommandsTest, AReferenceStandardFromTheDatabaseAsksBeforeItReplacesTheSample) {
    // A stored sample gives the reference standard something to override, and so a reason to ask.
    storeSample(kRow, {10.01, 10.03, 10.02});
    {
        // A block of its own, so the first worksheet is closed and gone before the second one
        // opens on the same row.
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        session.SelectedItemRow = databaseRow("Y");
        ui_->answers.push_back(MsgAnswer::Yes);
        w.cmd_Form_Click();
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(ui_->prompts.back().title, "Manual Data Override");
        // After Yes the grid is empty and the sample's results come from the pick: n = 12 and t =
        // 2.201, the two-sided 95 % value for 11 degrees of freedom.
        EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(1, 1).isEmpty());
        EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "12");
        EXPECT_EQ(child<QLineEdit>(w, "tStatisticBox")->text(), "2.201");
        EXPECT_EQ(w.source().SampleConfidenceFormat, "##0.00");
        // The expanded uncertainty is t times the deviation of the pick: 2.201 * 0.0012 =
        // 0.0026412.
        EXPECT_NEAR(w.source().SampleExpandedUncertainty, 2.201 * 0.0012, 1e-15);
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
    ui_->prompts.clear();
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    session.SelectedItemRow = databaseRow("Y");
    // No refuses only the sample's figures. The three stored values stay and n is their count
    // again, but the parameter's name and references are still taken from the pick.
    ui_->answers.push_back(MsgAnswer::No);
    w.cmd_Form_Click();
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(3, 1), "10.02");
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "3");  // recomputed from the grid
    EXPECT_EQ(w.ParameterNameBox->text(), "DC Voltage - Output A");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text(), "10.000 V");
}

TEST_F(UserSpreadSheetCommandsTest, ADatabaseRowWithoutAParameterIsRefused) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // All cells are blank but the last, so the row passes for an ordinary parameter without a
    // name. One message appears, and neither the fixed limit nor any compared row changes.
    session.SelectedItemRow = SelectedItemCells{};
    session.SelectedItemRow[24] = "N";
    w.cmd_Form_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.1");
    EXPECT_EQ(w.firstChangedRow(), 0);
}

EquipmentRowCells equipmentRow(const char* flag) {
    // One row of the equipment list, filled from cell 1 on. It starts with the variable's name, so
    // its cells lie one further along than those of a database row. Here n is 10 and t is 2.262,
    // the 95 % value for 9 degrees of freedom; cell 25 is the flag.
    EquipmentRowCells row;
    const char* cells[26] = {"",      "V1",   "Varno", "VC-72", "Calibrator", "DC Voltage",
                             "Out A", "Low",  "Electrical", "5.000", "V",     "0",
                             "10",    "10.0", "mV",    "2.0",   "0.01",       "0.02",
                             "0.005", "95.45", "0",    "0.8",   "10",         "95",
                             "2.262", flag};
    for (int i = 1; i <= 25; ++i)
        row[i] = QString::fromUtf8(cells[i]);
    return row;
}

TEST_F(UserSpreadSheetCommandsTest, TheEquipmentPickByItsFlag) {
    // "Y" and "yes" mark a reference standard; "N", an empty cell and " no" with its leading blank
    // do not.
    struct Case {
        const char* flag;
        bool standard;
    } cases[] = {{"Y", true}, {"yes", true}, {"N", false}, {"", false}, {" no", false}};
    for (const Case& c : cases) {
        fillRoot(kRow);
        storeSample(kRow, {10.01, 10.03});
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        setUserSystemList(
            [&](QWidget*) { return std::optional<EquipmentRowCells>(equipmentRow(c.flag)); });
        // For a standard this No answers the question about the override. For the other flags no
        // such question is expected, and the exit below asks its own.
        ui_->answers.push_back(MsgAnswer::No);  // the override, for a standard
        w.mnu_Equipment_Click();
        EXPECT_EQ(w.ParameterNameBox->text(), "DC Voltage - Out A - Low") << c.flag;
        EXPECT_EQ(w.source().VariableName, "V1") << c.flag;
        EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 0))->text(), "Nominal Value")
            << c.flag;
        // The range of this row runs from 0 to 10, which gives 10 V.
        EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 1))->text(), "10 V") << c.flag;
        EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->currentText(), "mV") << c.flag;
        if (c.standard) {
            // A No to the override does not stop the pick.
            // A No to the override keeps the grid's sample and does not
            // stop the pick.
            EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(2, 1), "10.03") << c.flag;
            EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "2") << c.flag;
            // A standard leaves the limit terms alone: the fixed limit stays 0.1, although the row
            // holds 2.0 in its limit cell.
            EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.1") << c.flag;
        } else {
            EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "2.0") << c.flag;
            EXPECT_EQ(child<QLineEdit>(w, "PctRef2Box")->text(), "0.005") << c.flag;
            EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "95.45") << c.flag;
        }
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
}

TEST_F(UserSpreadSheetCommandsTest, SelectInTheEquipmentUsedListFillsTheWorksheet) {
    // The list's second row is the pick; the first is another instrument.
    const EquipmentRowCells picked = equipmentRow("N");
    // The table is indexed by column first and row second: 25 columns, two rows.
    analysis.mainTable.EquipmentList.redim(25, 2);
    for (int c = 1; c <= 25; ++c) {
        analysis.mainTable.EquipmentList.at(c, 1) = QStringLiteral("other %1").arg(c);
        analysis.mainTable.EquipmentList.at(c, 2) = picked[c];
    }
    analysis.mainTable.EquipmentListCount = {2, 0};
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    QString caption;
    bool accepted = false;
    // Registered before the click, because the list is modal and mnu_Equipment_Click() returns
    // only after it has closed. The checks on the window itself are therefore made in here.
    whenModalOpens<UserSystemList>([&, this](UserSystemList* list) {
        caption = list->windowTitle();
        const QImage shot = list->grab().toImage();
        saveScreenshot(shot, "UserSystemList-errorsource.png");
        expectShowsWindow(*list, shot);
        // Column 3, row 2: the row makes the choice; the column is only some cell in it.
        list->SS->SetActiveCell(3, 2);
        list->mnu_Exit_Click(2);  // Select
        accepted = list->selection().has_value();
    });
    w.mnu_Equipment_Click();
    EXPECT_EQ(caption, "Equipment Used List");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(w.ParameterNameBox->text(), "DC Voltage - Out A - Low");
    EXPECT_EQ(w.source().VariableName, "V1");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 1))->text(), "10 V");
    EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->currentText(), "mV");
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "2.0");
    EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "95.45");
    // The list itself stays as it was.
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], 2);
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(2, 1), "other 2");
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(UserSpreadSheetCommandsTest, AReferenceStandardFromTheEquipmentList) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // No answer is queued this time: the worksheet has no sample, so there is nothing to override
    // and no question.
    setUserSystemList(
        [](QWidget*) { return std::optional<EquipmentRowCells>(equipmentRow("Y")); });
    w.mnu_Equipment_Click();
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "10");
    EXPECT_EQ(child<QLineEdit>(w, "SampleConfidenceBox")->text(), "95.00");
    // t times the deviation of the row: 2.262 * 0.8 = 1.8096.
    EXPECT_NEAR(w.source().SampleExpandedUncertainty, 2.262 * 0.8, 1e-12);
    EXPECT_TRUE(w.source().ManualSampleResults);

    // Closed without a selection.
    setUserSystemList([](QWidget*) { return std::optional<EquipmentRowCells>(); });
    // The first pick has already changed the worksheet, so the test compares with the state before
    // the second click, not with 0.
    const int changedBefore = w.firstChangedRow();
    const QString fixed = child<QLineEdit>(w, "FixedBox")->text();
    w.mnu_Equipment_Click();
    EXPECT_EQ(w.firstChangedRow(), changedBefore);
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), fixed);
}

// ---- the degrees-of-freedom calculator ----

TEST_F(UserSpreadSheetCommandsTest, TheDegreesOfFreedomCalculator) {
    // The calculator deals in an equivalent sample size, the box shows degrees of freedom, one
    // less: 21 shows as 20. A result of 0, 5000 or 7000 shows as infinite. On the way in, a stored
    // 5000 is handed over as 0, the calculator's form of infinite.
    struct Case {
        double stored;     // TypeBSampleSize at load
        double handed;     // what the calculator sees
        double result;     // the calculator's answer
        const char* shown;
    } cases[] = {{12.0, 12.0, 0.0, "\u221E"},
                 {5000.0, 0.0, 5000.0, "\u221E"},
                 {0.0, 0.0, 21.0, "20"},
                 {3.0, 3.0, 7000.0, "\u221E"}};
    for (const Case& c : cases) {
        fillRoot(kRow);
        analysis.root.RootLimitDegFreedom[kRow] = c.stored;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        double seen = -1.0;
        QString screen;
        // Stands in for the calculator: it notes what the session holds when it opens, writes its
        // answer into the session and returns true for OK.
        setSampleSizeCalculator([&, this] {
            seen = session.DofCalcEquivalentSampleSize;
            screen = session.CurrentScreen;
            session.DofCalcEquivalentSampleSize = c.result;
            return true;
        });
        child<QPushButton>(w, "cmd_DegFreedom")->click();
        EXPECT_EQ(seen, c.handed) << c.stored;
        // While the calculator is open the session names a screen of its own, "UserSpreadsheet";
        // the worksheet's screen has to be back afterwards.
        EXPECT_EQ(screen, "UserSpreadsheet");
        EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
        EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), QString::fromUtf8(c.shown))
            << c.stored;
        // The source keeps the calculator's number itself, such as 7000, even where the box shows
        // infinity.
        EXPECT_EQ(w.source().DofCalcResult, c.result) << c.stored;
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }

    fillRoot(kRow);
    analysis.root.RootLimitDegFreedom[kRow] = 12.0;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString dof = child<QLineEdit>(w, "txt_DegFreedom")->text();
    // A cancelled calculator that has already written into the session. The worksheet must go by
    // the returned false and not take up the 99 or the 50 %.
    setSampleSizeCalculator([this] {
        session.DofCalcEquivalentSampleSize = 99.0;
        session.DofCalcConfidence = 50.0;
        return false;  // cancelled
    });
    child<QPushButton>(w, "cmd_DegFreedom")->click();
    EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), dof);
    EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "95.00");
    EXPECT_EQ(w.firstChangedRow(), 0);
    EXPECT_FALSE(session.ErrorFlag);

    // A cancel that wrote nothing (the calculator's notice until it is built)
    // changes nothing either.
    SeamSpy calculator(setSampleSizeCalculator);
    calculator.whenOpened = [] { return false; };
    child<QPushButton>(w, "cmd_DegFreedom")->click();
    EXPECT_EQ(calculator.opened, 1);
    EXPECT_EQ(w.firstChangedRow(), 0);
}

TEST_F(UserSpreadSheetCommandsTest, TheCalculatorIsHandedTheSourcesSettingsAndItsAnswerIsKept) {
    // 7.5 arrives in the calculator as 8, as the comparison with the handed settings shows.
    analysis.root.UserDofCalcSampleSize[kRow] = 7.5;  // handed as a whole number
    analysis.root.UserDofCalcDeltaConfidence[kRow] = 1.5;
    analysis.root.UserDofCalcDeltaLimits[kRow] = 4.0;
    analysis.root.UserDofCalcMethod[kRow] = 2;
    analysis.root.UserDofCalcCountTotal[kRow] = 30;
    analysis.root.UserDofCalcCountWithin[kRow] = 28;
    // A unit left in the session, to show that the worksheet empties it before the calculator
    // opens.
    session.DofCalcUnits = "V";
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    DofCalcSettings handed;
    QString limitText, units = "unset";
    setSampleSizeCalculator([&, this] {
        // Taken down before the lines below overwrite the same fields with the answer.
        handed = {session.DofCalcDeltaConfidence, session.DofCalcDeltaLimits,
                  session.DofCalcSampleSize,      session.DofCalcMethod,
                  session.DofCalcCountTotal,      session.DofCalcCountWithin};
        limitText = session.DofCalcLimitText;
        units = session.DofCalcUnits;
        session.DofCalcEquivalentSampleSize = 11.0;
        session.DofCalcConfidence = 90.0;
        session.DofCalcConfidenceFormat = "##0.0";
        session.DofCalcDeltaConfidence = 2.0;
        session.DofCalcDeltaLimits = 5.0;
        session.DofCalcSampleSize = 12.0;
        session.DofCalcMethod = 3;
        session.DofCalcCountTotal = 40;
        session.DofCalcCountWithin = 37;
        return true;
    });
    child<QPushButton>(w, "cmd_DegFreedom")->click();
    // The order is that of DofCalcSettings: the two uncertainties, the sample size, the method,
    // then the total count and the count within the limits.
    EXPECT_EQ(handed, (DofCalcSettings{1.5, 4.0, 8.0, 2, 30, 28}));
    EXPECT_EQ(limitText, child<QLabel>(w, "ErrorLimitBox")->text());
    EXPECT_TRUE(units.isEmpty());
    EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "90.0");
    // The equivalent sample size of 11 gives 10 degrees of freedom, and the confidence of 90 is
    // shown in the calculator's format "##0.0".
    EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), "10");
    EXPECT_EQ(w.source().SourceDofCalcSettings, (DofCalcSettings{2.0, 5.0, 12.0, 3, 40, 37}));
    // The source keeps the two uncertainties; the calculator's block is cleared of them.
    EXPECT_EQ(session.DofCalcDeltaConfidence, 0.0);
    EXPECT_EQ(session.DofCalcDeltaLimits, 0.0);
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

// ---- commit ----

TEST_F(UserSpreadSheetCommandsTest, CoverageFactorsOfTheCommit) {
    // Student's t and normal quantiles from published tables.
    EXPECT_NEAR(CommitCoverageFactor(95.0, 10.0, true), 2.228138851986, 1e-9);
    // With false the ten degrees of freedom are ignored and the normal factor is used, 1.960
    // instead of 2.228.
    EXPECT_NEAR(CommitCoverageFactor(95.0, 10.0, false), 1.959963984540, 1e-9);
    EXPECT_NEAR(CommitCoverageFactor(99.0, 4.0, true), 4.604094871350, 1e-9);
    // At 100 % the factor is sqrt 3, the half-width of a uniform distribution in standard
    // deviations, whether the degrees of freedom are finite or not.
    EXPECT_DOUBLE_EQ(CommitCoverageFactor(100.0, 3.0, true), std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(CommitCoverageFactor(100.0, 0.0, false), std::sqrt(3.0));
    EXPECT_EQ(CommitCoverageFactor(0.0, 3.0, true), 0.0);
    // A module row counts its sample size, a root variable its degrees of freedom.
    EXPECT_TRUE(moduleSampleGivesFiniteDof(2.0));
    EXPECT_TRUE(moduleSampleGivesFiniteDof(4999.0));
    EXPECT_FALSE(moduleSampleGivesFiniteDof(5000.0));
    EXPECT_FALSE(moduleSampleGivesFiniteDof(1.0));
    // The limits differ by one because the numbers counted do: a sample of 4999 has 4998 degrees
    // of freedom, the last finite value in both functions.
    EXPECT_TRUE(rootDofFinite(4998.0));
    EXPECT_FALSE(rootDofFinite(4999.0));
    EXPECT_FALSE(rootDofFinite(0.0));
}

TEST_F(UserSpreadSheetCommandsTest, OkCommitsARootVariableAndItsGridRow) {
    StandIn opener("UserErrorWorksheet", "SS");
    // Cleared first, so the mark found after OK can only come from the commit.
    session.AnalysisChanged = false;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
    opener.opens(w);
    typeInto(w.ParameterNameBox, "Supply drift");
    enterSample(w, {"10.01", "10.03", "10.02", "10.04"});
    // Noted before OK; the commit has to store this value in full, not the rounded one in the box.
    const double u = w.standardUncertainty();
    ASSERT_GT(u, 0.0);
    w.mnu_Exit_Click(0);
    // ASSERT, because the next lines take the first row handed back.
    ASSERT_EQ(opener.rows.size(), 1);
    EXPECT_EQ(opener.cancels, 0);
    const ErrorSourceRowResult& row = opener.rows.front();
    EXPECT_EQ(row.row, kRow);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(session.UserWorksheetRowsChanged);
    EXPECT_EQ(session.UserFormsOpen[1], 0);
    // The exit gives the screen back to the caller. Tests that open a second worksheet have to set
    // the screen again.
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(analysis.notes.RootVariableDescriptions[kRow], "Supply drift");
    EXPECT_EQ(analysis.root.RootSampleSize[kRow], 4.0);
    EXPECT_EQ(analysis.root.RootSampleCapacity, 4);
    // Row of the variable first, then the position in the sample counted from 1.
    EXPECT_EQ(analysis.root.RootSampleValues.at(kRow, 3), 10.02);
    EXPECT_EQ(analysis.root.RootSampleFlags.at(kRow, 3), 2);
    EXPECT_EQ(analysis.root.RootSampleFormats.at(kRow, 3), "#,##0.00");
    EXPECT_DOUBLE_EQ(analysis.root.RootStdUncertainty[kRow], u);
    EXPECT_EQ(analysis.root.RootFixedLimit[kRow], 0.1);
    EXPECT_EQ(analysis.root.RootReferenceValues.at(0, kRow), 10.0);
    EXPECT_EQ(analysis.root.RootReferenceNames.at(0, kRow), "Nominal Value");
    EXPECT_EQ(row.name, "X2");
    EXPECT_EQ(row.stdUncertainty, w.UncertaintyBox->text().trimmed());
    EXPECT_EQ(row.confidence, "95.00");
    // k x u: the degrees of freedom of the combination decide the factor.
    const double dof = analysis.root.RootDegreesOfFreedom[kRow];
    // The degrees of freedom are taken from what the commit stored, so the factor is worked out
    // with the same number that the commit had.
    const double k = CommitCoverageFactor(95.0, dof, rootDofFinite(dof));
    ASSERT_TRUE(row.errorLimits);
    // The limits are built from the uncertainty as displayed, not from u, and carry its number of
    // decimals. The expected value is rounded the same way, so the two can be compared exactly.
    EXPECT_EQ(ControlNumber(*row.errorLimits),
              TextNumber(formatNumber(k * ControlNumber(w.UncertaintyBox->text()),
                                      FormatLike(w.UncertaintyBox->text()))));
    EXPECT_TRUE(row.errorLimits->endsWith(" V"));
    EXPECT_EQ(row.mean, child<QLineEdit>(w, "MeanValueBox")->text());
    // The opener's grid is the opener's: the worksheet wrote nothing into it.
    EXPECT_TRUE(opener.grid->cellText(kRow, 1).isEmpty());
}

TEST_F(UserSpreadSheetCommandsTest, OkWithoutChangesLeavesTheAnalysisUnchangedMark) {
    StandIn opener("UserErrorWorksheet", "SS");
    session.AnalysisChanged = false;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
    opener.opens(w);
    // OK on an untouched worksheet acts like a plain close: no mark on the analysis and no row for
    // the opener.
    w.mnu_Exit_Click(0);
    EXPECT_FALSE(session.AnalysisChanged);
    // Nothing entered, nothing handed back: the opener's row stays as it is.
    EXPECT_TRUE(opener.rows.empty());
}

TEST_F(UserSpreadSheetCommandsTest, TheSharedSampleTablesGrowAndShrinkWithTheLargestSample) {
    // A second variable with three samples shares the tables. Its values must survive both the
    // growing and the shrinking that the first variable causes.
    fillRoot(kRow + 1);
    storeSample(kRow + 1, {1.5, 2.5, 3.5});
    StandIn opener("UserErrorWorksheet", "SS");
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
        opener.opens(w);
        enterSample(w, {"1", "2", "3", "4", "5", "6"});
        w.mnu_Exit_Click(0);
    }
    // The capacity follows the longest sample, six values against three.
    EXPECT_EQ(analysis.root.RootSampleCapacity, 6);
    EXPECT_EQ(analysis.root.RootSampleValues.ub1(), 6);
    EXPECT_EQ(analysis.root.RootSampleValues.at(kRow + 1, 3), 3.5);
    EXPECT_EQ(analysis.root.RootSampleFlags.at(kRow + 1, 3), 2);
    EXPECT_EQ(analysis.root.RootSampleFormats.at(kRow + 1, 3), "#,##0.00");
    // The second variable gets positions 4 to 6 only because the table grew. They hold zero, three
    // decimals and the matching format, not leftovers.
    for (int s = 4; s <= 6; ++s) {
        EXPECT_EQ(analysis.root.RootSampleValues.at(kRow + 1, s), 0.0);
        EXPECT_EQ(analysis.root.RootSampleFlags.at(kRow + 1, s), 3);
        EXPECT_EQ(analysis.root.RootSampleFormats.at(kRow + 1, s), "#,##0.000");
    }
    EXPECT_EQ(analysis.root.RootSampleFlags.at(kRow, 6), 0);  // "6": no decimals
    // The first exit has set the main screen, so the worksheet's own has to be set again before it
    // is opened a second time.
    session.CurrentScreen = Screen::UserErrorWorksheet;
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
        opener.opens(w);
        ASSERT_EQ(child<SpreadGrid>(w, "ss")->cellText(6, 1), "6");
        // Column and row come in pairs: this clears rows 3 to 6 of column 1 and leaves a sample of
        // two.
        child<SpreadGrid>(w, "ss")->ClearRange(1, 3, 1, 6, true);
        emit child<SpreadGrid>(w, "ss")->cellEdited(3, 1);
        w.mnu_Exit_Click(0);
    }
    // The variable now has two values, but the other still has three, so the tables shrink to
    // three and no further.
    EXPECT_EQ(analysis.root.RootSampleCapacity, 3);
    EXPECT_EQ(analysis.root.RootSampleValues.ub1(), 3);
    EXPECT_EQ(analysis.root.RootSampleValues.at(kRow + 1, 2), 2.5);
    EXPECT_EQ(analysis.root.RootSampleValues.at(kRow, 2), 2.0);
    // Position 3 of the shortened sample is reset to zero and the default format; the former value
    // 3 must not stay behind the end of the sample.
    EXPECT_EQ(analysis.root.RootSampleValues.at(kRow, 3), 0.0);
    EXPECT_EQ(analysis.root.RootSampleFormats.at(kRow, 3), "#,##0.000");
}

TEST_F(UserSpreadSheetCommandsTest, ACommitThatCannotWriteItsOpenerWritesNothing) {
    // The grid's name is none that opens() accepts, so the worksheet gets no opener grid to stand
    // for a row of.
    StandIn opener("UserErrorWorksheet", "NoGrid");
    const Analysis before = analysis;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
    opener.opens(w);
    // Shown, because the test ends on whether the worksheet is still visible after the refused OK.
    w.show();
    typeInto(child<QLineEdit>(w, "FixedBox"), "0.5");
    w.mnu_Exit_Click(0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(ui_->prompts.back().title, "Error Source Not Stored");
    EXPECT_TRUE(w.isVisible());  // nothing lost: the worksheet stays open
    EXPECT_TRUE(opener.rows.isEmpty());
    // Whole tables are compared: a commit stopped halfway must not leave some of the values
    // stored.
    EXPECT_EQ(analysis.root.RootFixedLimit, before.root.RootFixedLimit);
    EXPECT_EQ(analysis.root.RootStdUncertainty, before.root.RootStdUncertainty);
    EXPECT_EQ(analysis.notes.RootVariableDescriptions, before.notes.RootVariableDescriptions);
    EXPECT_FALSE(session.AnalysisChanged);
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(UserSpreadSheetCommandsTest, OkCommitsAModuleRowIntoTheGridOfItsOpener) {
    // Both openers name their grid "ss_data"; the window's name tells them apart, and with it the
    // column in which opens() looks for the confidence.
    struct Case {
        const char* opener;
        int nameColumn;
    } cases[] = {{"SystemModules", 2}, {"SystemModelGUI", 1}};
    for (const Case& c : cases) {
        fillModuleRow();
        StandIn opener(QString::fromLatin1(c.opener), "ss_data");
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
        opener.opens(w);
        ASSERT_TRUE(w.moduleContext());
        // An edit is needed, since OK on an untouched worksheet hands back no row.
        typeInto(child<QLineEdit>(w, "FixedBox"), "8");
        w.mnu_Exit_Click(0);
        // One row and no Cancel: the modal opener goes on.
        ASSERT_EQ(opener.rows.size(), 1) << c.opener;
        EXPECT_EQ(opener.cancels, 0) << c.opener;
        EXPECT_EQ(opener.rows[0].row, 4) << c.opener;
        EXPECT_EQ(analysis.system[2].row(4).ModuleWorksheetFixedLimit, 8.0);
        EXPECT_EQ(analysis.system[2].row(4).ModuleParameterConfidence, 95.0);
        EXPECT_EQ(analysis.system[2].row(4).ModuleParameterConfidenceFormat, "#,##0.00");
        EXPECT_EQ(opener.rows[0].name, "R4") << c.opener;
        EXPECT_EQ(opener.rows[0].confidence, "95.00") << c.opener;
        // The opener's grid holds no confidence, so the factor is 0 and the limits come out as
        // zero, although the row's own confidence is 95.
        EXPECT_EQ(opener.rows[0].errorLimits, "0.000") << c.opener;
        EXPECT_FALSE(opener.rows[0].stdUncertainty) << "the form's own uncertainty cell stays";
        // 8 mV at 95 % normal: 8 / 1.96 mV, in volts.
        EXPECT_NEAR(analysis.system[2].row(4).ModuleParameterStdUncertainty,
                    0.008 / 1.959963984540054, 1e-7);
        EXPECT_EQ(analysis.system[2].row(4).ModuleParameterLimits,
                  0.0);  // no confidence from the grid cell
        EXPECT_EQ(analysis.system[2].row(4).ModuleParameterNominal, 10.0);
    }

    // Neither a Type B level nor a counted sample level: 95 % "##0.00".
    fillModuleRow();
    // The sample level of 99 doesn't count because no sample has been entered, and the Type B
    // level is 0. With neither to go by, the commit stores 95.
    analysis.system[2].row(4).ModuleWorksheetConfidence = 0.0;
    analysis.system[2].row(4).ModuleWorksheetSampleConfidence = 99.0;
    StandIn opener("SystemModules", "ss_data");
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
    opener.opens(w);
    typeInto(w.ParameterNameBox, "R4 renamed");
    w.mnu_Exit_Click(0);
    EXPECT_EQ(analysis.system[2].row(4).ModuleParameterConfidence, 95.0);
    EXPECT_EQ(analysis.system[2].row(4).ModuleParameterConfidenceFormat, "##0.00");
}

TEST_F(UserSpreadSheetCommandsTest, ModuleRowCoverageFromTheGridCell) {
    fillModuleRow();
    analysis.system[2].row(4).ModuleWorksheetSampleConfidence = 95.0;
    analysis.system[2].row(4).ModuleWorksheetSampleConfidenceFormat = "#,##0.00";
    StandIn opener("SystemModules", "ss_data");
    // Row 4, column 4 is the cell that opens() reads for this opener, so it has to be filled
    // before that call.
    opener.grid->setCellText(4, 4, "100.0");
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
    opener.opens(w);
    enterSample(w, {"10.001", "10.003", "10.002"});
    w.mnu_Exit_Click(0);
    // The level in the opener's grid wins over the 95 stored with the row.
    EXPECT_EQ(analysis.system[2].row(4).ModuleParameterConfidence, 100.0);
    // 100 % gives sqrt 3 whatever the degrees of freedom.
    EXPECT_NEAR(analysis.system[2].row(4).ModuleParameterLimits,
                std::sqrt(3.0) * analysis.system[2].row(4).ModuleParameterStdUncertainty, 1e-15);
    EXPECT_EQ(analysis.system.ModuleWorksheetSampleCapacity, 3);
    EXPECT_EQ(analysis.system[2].row(4).ModuleWorksheetSamples.at(2), 10.003);
}

// ---- exit ----

TEST_F(UserSpreadSheetCommandsTest, CancelWithChangesAsks) {
    StandIn opener("UserErrorWorksheet", "SS");
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
        opener.opens(w);
        w.show();
        typeInto(w.ParameterNameBox, "Renamed");
        // The three answers are tried in turn. Cancel keeps the worksheet open with its edit, so
        // the same worksheet can go on to the No below.
        ui_->answers.push_back(MsgAnswer::Cancel);
        w.mnu_Exit_Click(1);
        EXPECT_EQ(ui_->prompts.back().text, "Do you want to retain changes?");
        EXPECT_EQ(ui_->prompts.back().title, "Changes Made");
        EXPECT_EQ(ui_->prompts.back().buttons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(w.closeCancelled());
        EXPECT_TRUE(w.isVisible());

        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
        EXPECT_FALSE(w.isVisible());
        // After No the session carries both signs that the worksheet was left without a result;
        // the description in the analysis is still the old one.
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_TRUE(session.UserSpreadsheetExit);
        EXPECT_EQ(analysis.notes.RootVariableDescriptions[kRow], "Voltage drift");
        EXPECT_TRUE(opener.rows.isEmpty());
        EXPECT_EQ(opener.cancels, 0) << "a root variable's opener is not told of a Cancel";
    }
    session.CurrentScreen = Screen::UserErrorWorksheet;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
    opener.opens(w);
    w.show();
    typeInto(w.ParameterNameBox, "Renamed");
    ui_->answers.push_back(MsgAnswer::Yes);
    w.mnu_Exit_Click(1);
    EXPECT_EQ(analysis.notes.RootVariableDescriptions[kRow], "Renamed");
    // The opener is the one used in the block above, so a count of one also shows that the No
    // there handed back nothing.
    EXPECT_EQ(opener.rows.size(), 1) << "Yes reports as OK does, once";
    EXPECT_FALSE(session.ErrorFlag);

    // Without changes Cancel closes at once.
    session.CurrentScreen = Screen::UserErrorWorksheet;
    UserSpreadSheet plain(UserSpreadSheet::partsOf(groups_), servicesOver(groups_), &opener.window);
    opener.opens(plain);
    plain.show();
    // Emptied, so that an empty list afterwards means this exit asked nothing.
    ui_->prompts.clear();
    plain.mnu_Exit_Click(1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(plain.isVisible());
}

// ---- commands ----

class CountingPrinter final : public ReportPrinter {
public:
    // The counter belongs to the test and is only pointed to. It has to outlive the printer, which
    // the worksheet's print command gets as a unique_ptr and destroys.
    CountingPrinter(int copies, int* printed) : copies_(copies), printed_(printed) {}
    int copies() const override { return copies_; }
    // Called once for each copy; returning true lets the printing go on to the next one.
    bool printCopy(const ReportDocument&) override {
        ++*printed_;
        return true;
    }

private:
    int copies_;
    int* printed_;
};

TEST_F(UserSpreadSheetCommandsTest, PrintAndPreview) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    int printed = 0;
    // A new printer for each print command. It asks for three copies, so the counter must reach 3.
    setReportPrinterHandler([&] { return std::make_unique<CountingPrinter>(3, &printed); });
    w.mnu_File_Action_Click(6);
    EXPECT_EQ(printed, 3);
    EXPECT_EQ(session.ReportKind, "UserSS");

    printed = 0;
    // An empty pointer stands for a print dialog that was cancelled; nothing may be printed.
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });  // cancelled
    w.mnu_File_Action_Click(6);
    EXPECT_EQ(printed, 0);

    int previews = 0;
    QString pdf;
    setPreviewHandler([&](const ReportDocument& doc) {
        ++previews;
        const QString path = scratch("errorsource-report.pdf");
        // Inside the lambda a failed ASSERT leaves only the lambda. The path then stays empty, and
        // the check of the file size after the command fails.
        ASSERT_TRUE(renderReportToPdf(doc, path));
        pdf = path;
        // A copy of the report is kept for looking at only if the environment names a folder for
        // it.
        const QString dir = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QFile::copy(path, dir + "/errorsource-report.pdf");
    });
    w.mnu_File_Action_Click(7);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

TEST_F(UserSpreadSheetCommandsTest, CutOnTheGridCopiesDeletesAndRecomputes) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    // The edit commands go to the control with the focus, and a window that isn't active can't
    // give it. Without this step the checks below would mean nothing.
    ASSERT_TRUE(activate(&w));
    enterSample(w, {"10.01", "10.03", "10.02", "10.05"});
    ASSERT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "4");
    w.tab_Controls->setCurrentIndex(0);
    child<SpreadGrid>(w, "ss")->setFocus();
    // Column and row come in pairs, so this selects rows 2 and 3 of column 1, the values 10.03 and
    // 10.02.
    child<SpreadGrid>(w, "ss")->SetSelection(1, 2, 1, 3);
    w.mnu_Edit_Click(1);
    EXPECT_EQ(QApplication::clipboard()->text().trimmed().toStdString(), "10.03\r\n10.02");
    // The rows below close up: 10.05 moves from row 4 to row 2, and the sample size is recomputed
    // to 2.
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(2, 1), "10.05");
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "2");
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(UserSpreadSheetCommandsTest, TheEditMenuOffersPasteOnlyWithTextOnTheClipboard) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    ASSERT_TRUE(activate(&w));
    child<QLineEdit>(w, "FixedBox")->setFocus();
    // The menu's state is worked out in mnu_Click(), when the menu opens, so it is called again
    // after each change of the clipboard or the focus.
    QApplication::clipboard()->clear();
    w.mnu_Click();
    EXPECT_FALSE(w.mnu_Edit[3]->isEnabled());
    EXPECT_TRUE(w.mnu_Edit[1]->isEnabled());
    EXPECT_FALSE(w.mnu_Edit[6]->isEnabled());
    QApplication::clipboard()->setText("0.25");
    w.mnu_Click();
    EXPECT_TRUE(w.mnu_Edit[3]->isEnabled());
    w.tab_Controls->setCurrentIndex(0);
    // Entries 6 and 7 depend on where the focus is: entry 6 is disabled in the edit box above and
    // enabled in the grid.
    child<SpreadGrid>(w, "ss")->setFocus();
    w.mnu_Click();
    EXPECT_TRUE(w.mnu_Edit[6]->isEnabled());
    EXPECT_TRUE(w.mnu_Edit[7]->isEnabled());
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(UserSpreadSheetCommandsTest, TheNotesCaptionFollowsTheNotesOfTheSource) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.mnu_Notes->text(), "&Notes");
    QString key;
    // Stands in for the notes editor and writes a note as a user would. The caption is expected to
    // change right after the command, without the worksheet being opened again.
    setNotesEditor([&](QWidget*, const QString& contextKey) {
        key = contextKey;
        analysis.root.UserVariableComments[kRow] = "Checked against the standard";
    });
    w.mnu_Notes_Click();
    EXPECT_EQ(key, "UserErrorSourceWorksheet");
    EXPECT_EQ(w.mnu_Notes->text(), "* &Notes *");
    // The way back: once the note is empty the stars have to go.
    setNotesEditor(
        [&](QWidget*, const QString&) { analysis.root.UserVariableComments[kRow].clear(); });
    w.mnu_Notes_Click();
    EXPECT_EQ(w.mnu_Notes->text(), "&Notes");
}

TEST_F(UserSpreadSheetCommandsTest, TheScratchpadAndTheEvaluatorOpenWithTheirContext) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    SeamSpy scratchpad(setScratchpad);
    QString context;
    scratchpad.whenOpened = [&](const QString& c, QWidget*) { context = c; };
    SeamSpy evaluator(setSampleSizeEvaluator);
    StatsViewInputs given;
    // The inputs come as a reference that belongs to the call, so they are copied for the checks
    // that follow.
    evaluator.whenOpened = [&given](const StatsViewInputs& in, QWidget*, const QString&) {
        given = in;
    };
    w.mnu_View_Scratchpad_Click();
    EXPECT_EQ(scratchpad.opened, 1);
    EXPECT_EQ(context, "User Error Source Worksheet");
    w.mnu_Stats_SampleSize_Click();
    EXPECT_EQ(evaluator.opened, 1);
    EXPECT_EQ(given.SampleSizeEvalInput2, "V");
    // Neither window enters anything into the worksheet, so opening them must not count as a
    // change.
    EXPECT_EQ(w.firstChangedRow(), 0);
    // The deviation as held, not as the box rounds it: sqrt(7/3) for 1, 2, 4.
    enterSample(w, {"1", "2", "4"});
    w.mnu_Stats_SampleSize_Click();
    EXPECT_EQ(evaluator.opened, 2);
    // The mean of 1, 2, 4 is 7/3 and the squares of the deviations add up to 14/3; divided by 2
    // that is 7/3. The deviation is handed over as text, so the tight tolerance shows that the
    // text has enough digits.
    EXPECT_NEAR(TextNumber(given.SampleSizeEvalInput1), std::sqrt(7.0 / 3.0), 1e-13);
}

// ---- statistics ----

TEST_F(UserSpreadSheetCommandsTest, StatisticsOfTheSample) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // The command asks for enough data step by step: no value and a single value each end in a
    // message with its own title, and no statistics window opens.
    w.mnu_Stats_NormTest_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(ui_->prompts.back().text,
              "No data have been entered.  Sample statistics are unavailable.");
    EXPECT_EQ(ui_->prompts.back().title, "No Sample");
    enterSample(w, {"1"});
    w.mnu_Stats_NormTest_Click();
    EXPECT_EQ(ui_->prompts.back().title, "Insufficient Sample");

    enterSample(w, {"1", "2", "3", "4", "10"});
    // Set on purpose to something other than the worksheet's screen, to show that the window sees
    // "UserErrorWorksheet" and that this value is put back afterwards.
    session.CurrentScreen = Screen::SystemGUI;  // as in the module context
    QString screen;
    QString skewness;
    StatsViewInputs given;
    // The window is modal, so its contents are read and it is closed from in here, during the
    // command.
    whenModalOpens<ViewStats>([&](ViewStats* v) {
        given = v->sample();
        screen = session.CurrentScreen;
        skewness = v->findChild<QLabel*>("pnl_DistrStats_4")->text();
        v->close();
    });
    w.mnu_Stats_NormTest_Click();
    EXPECT_EQ(screen, "UserErrorWorksheet");
    EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
    // Mean 4, squares 50, s^2 = 12.5, cubes 180, fourth powers 1394.
    const double s = std::sqrt(12.5);
    // The sums are divided by n - 1 = 4, as for the variance: 45 / 44.19 = 1.018, the text that
    // the window shows.
    EXPECT_NEAR(given.StatsViewValue2, 180.0 / 4.0 / (s * s * s), 1e-12);
    // 348.5 / 156.25 = 2.2304; the 3 of the normal distribution is not subtracted.
    EXPECT_NEAR(given.StatsViewKurtosis, 1394.0 / 4.0 / (12.5 * 12.5), 1e-12);
    EXPECT_EQ(skewness, "1.018");
    EXPECT_NEAR(given.StatsViewValue4, s, 1e-12);
    EXPECT_EQ(given.StatsViewValue1, 5);

    // No spread: skewness and kurtosis are not computed.
    enterSample(w, {"5", "5", "5", "5", "5"});
    whenModalOpens<ViewStats>([&](ViewStats* v) {
        given = v->sample();
        skewness = v->findChild<QLabel*>("pnl_DistrStats_4")->text();
        v->close();
    });
    w.mnu_Stats_NormTest_Click();
    // Equal values have a deviation of 0, by which the skewness can't be divided. NaN carries that
    // to the window, and since NaN equals nothing, not even itself, the test has to ask isnan().
    EXPECT_TRUE(std::isnan(given.StatsViewValue2));
    EXPECT_EQ(skewness, "not available");

    // The uncertainty of the mean: the window scales by sqrt n itself, once.
    enterSample(w, {"1", "2", "3", "4", "10"});
    child<QCheckBox>(w, "chk_UseMeanValue")->click();
    whenModalOpens<ViewStats>([&](ViewStats* v) {
        given = v->sample();
        skewness = v->findChild<QLabel*>("pnl_DistrStats_3")->text();
        v->close();
    });
    w.mnu_Stats_NormTest_Click();
    // The worksheet hands over 3.5355 / sqrt 5 = 1.5811, and the window shows 3.5355 again.
    // Scaling on both sides, or on neither, would give another number.
    EXPECT_NEAR(given.StatsViewValue4 * std::sqrt(5.0), s, 1e-12);
    EXPECT_TRUE(skewness.startsWith("3.5355")) << skewness.toStdString();
}

// ---- looked at ----

TEST_F(UserSpreadSheetCommandsTest, ScreenshotsAfterAnImportAndAfterAPick) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.resize(1000, 720);
    w.show();
    ui_->fileAnswers.push_back(fixture("errorsource_import.vlm"));
    // The import controls are on the fourth tab, which has to be in front to appear in the
    // picture.
    w.tab_Controls->setCurrentIndex(3);
    child<QPushButton>(w, "cmd_Browse")->click();
    child<QCheckBox>(w, "chk_UseImported")->click();
    QImage shot = w.grab().toImage();
    // The window is asked for 1000 by 720, but its layout could force it larger; the picture must
    // still fit a screen of 1280 by 800.
    EXPECT_LE(shot.width(), 1280);
    EXPECT_LE(shot.height(), 800);
    expectShowsWindow(w, shot);
    saveScreenshot(shot, "errorsource-after-import.png");

    // The import has to go first, since it hides the worksheet's own inputs, which the second
    // picture is to show after the pick.
    child<QCheckBox>(w, "chk_ClearImported")->click();
    session.SelectedItemRow = databaseRow("N");
    w.cmd_Form_Click();
    w.tab_Controls->setCurrentIndex(1);
    shot = w.grab().toImage();
    EXPECT_LE(shot.width(), 1280);
    saveScreenshot(shot, "errorsource-after-pick.png");
    // A maximum of 0 means that there is nothing to scroll: the sample grid's columns fit its
    // width.
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->horizontalScrollBar()->maximum(), 0);
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

}  // namespace

namespace {

TEST_F(UserSpreadSheetCommandsTest, CopyingAnotherErrorSourceKeepsTheOwnNames) {
    // The second variable gets its own description, limit and confidence, so each value that is
    // copied can be told from the worksheet's own.
    fillRoot(kRow + 1);
    analysis.notes.RootVariableDescriptions[kRow + 1] = "Reference drift";
    analysis.root.RootFixedLimit[kRow + 1] = 0.7;
    analysis.root.RootConfidence[kRow + 1] = 99.0;
    analysis.root.RootVariableCount = kRow + 1;
    session.CurrentScreen = Screen::UserErrorWorksheet;
    // Run once with a description of its own and once without, because the two differ in what the
    // name box shows after the copy.
    for (const char* description : {"Voltage drift", ""}) {
        analysis.notes.RootVariableDescriptions[kRow] = QString::fromLatin1(description);
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        // Row 1 (blank) and row 3; not itself.
        ASSERT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(1, 1), "1");
        ASSERT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(2, 1), "3");
        EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(2, 2), "Reference drift");
        EXPECT_EQ(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(2, 3), "X3");
        EXPECT_TRUE(child<SpreadGrid>(w, "ss_ErrorSources")->cellText(3, 1).isEmpty());
        // Column 1, row 2 of the list, which is variable 3: the list leaves out the variable being
        // edited, so its rows and the variables' numbers drift apart.
        child<SpreadGrid>(w, "ss_ErrorSources")->SetActiveCell(1, 2);
        child<QPushButton>(w, "cmd_ImportError")->click();
        EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.7");
        EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "99.00");
        // The copy brings neither the description nor the variable name of the other source. Where
        // the own description is blank, the variable's name X2 takes its place, not "Reference
        // drift".
        EXPECT_EQ(w.ParameterNameBox->text(), *description ? "Voltage drift" : "X2");
        EXPECT_EQ(w.source().VariableName, "X2");
        EXPECT_EQ(w.windowTitle(), "X2 Uncertainty Worksheet");
        // Row 8 is the fixed limit, the first one that differs. The name filled in for the blank
        // description must not count as a change of row 5.
        EXPECT_EQ(w.firstChangedRow(), 8);
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
        session.CurrentScreen = Screen::UserErrorWorksheet;
    }
}

TEST_F(UserSpreadSheetCommandsTest, EverySelectionOfTheDistributionRecomputes) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const auto choose = [&](const QString& name) {
        const int at = child<QComboBox>(w, "cbo_Distribution")->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        child<QComboBox>(w, "cbo_Distribution")->setCurrentIndex(at);
        // Qt emits activated() only when a user chooses, not for setCurrentIndex(), so the signal
        // has to be sent by hand for the worksheet to recompute.
        emit child<QComboBox>(w, "cbo_Distribution")->activated(at);
    };
    // 0.2 V at 95 %: normal 1.960, then uniform (95 % of a/sqrt 3 ... k = 1.645).
    choose("Uniform");
    // A uniform distribution reaches 95 % at 0.95 * sqrt 3 = 1.645 standard deviations.
    EXPECT_EQ(child<QLineEdit>(w, "txt_CoverageFactor")->text(), "1.645");
    choose("Normal");
    EXPECT_EQ(child<QLineEdit>(w, "txt_CoverageFactor")->text(), "1.960");
    // Going back to a distribution chosen before must recompute again, instead of keeping the
    // 1.960 of the one in between.
    choose("Uniform");
    EXPECT_EQ(child<QLineEdit>(w, "txt_CoverageFactor")->text(), "1.645");
}

TEST_F(UserSpreadSheetCommandsTest, HelpOpensItsTopic) {
    // The page is written into the scratch home folder, so the test reads its own text under the
    // worksheet's topic number 309.
    QDir().mkpath(settings.HomeFolder + "/Help");
    QFile page(settings.HomeFolder + "/Help/309.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Error source worksheet topic</p>");
    page.close();
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.mnu_Help_Click();
    ASSERT_TRUE(HelpWindow::instance());
    EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains("Error source worksheet"));
    // The help window is one for the whole program and doesn't go with the worksheet; left open,
    // it would be carried into the next test.
    delete HelpWindow::instance();
}

}  // namespace

namespace {

TEST_F(UserSpreadSheetCommandsTest, GetFromTheInstrumentDatabaseThroughTheBrowser) {
    QDir().mkpath(scratch("browser"));
    ASSERT_TRUE(makeBrowserDatabases(scratch("browser")));
    // Replaces the units database from SetUp() by the one made together with the browser's
    // databases.
    settings.UnitsDatabasePath = scratch("browser/units.mdb");
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder);
    // The item and the parameter are chosen in the session beforehand, so Select in the browser
    // has something to take.
    session.SelectedItemIndex = {1, 0};
    session.SelectedParameterIndex = {11, 0};
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    QString screenInBrowser;
    bool requested = false;
    // The two session values are read while the browser is open: the worksheet is its caller then,
    // and the request flag is set. After the command the flag has to be down again.
    whenModalOpens<InstrumentDataBase>([&](InstrumentDataBase* b) {
        screenInBrowser = session.CallerScreen;
        requested = session.ListItemRequest;
        b->mnu_Click(1);  // Select
    });
    w.mnu_Database_Click();
    EXPECT_EQ(screenInBrowser, Screen::UserErrorWorksheet);
    EXPECT_TRUE(requested);
    EXPECT_FALSE(session.ListItemRequest);
    // The real browser fills the same cells that databaseRow() imitates, with the parameter's name
    // in cell 4.
    EXPECT_EQ(session.SelectedItemRow[4], "DC Voltage");
    EXPECT_TRUE(w.ParameterNameBox->text().startsWith("DC Voltage")) << w.ParameterNameBox->text().toStdString();
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 1))->text(), "Range");
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

}  // namespace

namespace {

TEST_F(UserSpreadSheetCommandsTest, TheInformationButtonsOpenTheirTopics) {
    QDir().mkpath(settings.HomeFolder + "/Help");
    // Seven pages serve eight buttons, because two of the buttons share topic 254.
    for (int topic : {302, 252, 60, 637, 253, 254, 494}) {
        QFile page(settings.HomeFolder + QStringLiteral("/Help/%1.html").arg(topic));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<p>Topic %1</p>").arg(topic).toUtf8());
    }
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // The position in this list is the button's number, so the order must follow the buttons'
    // names.
    const int topics[8] = {302, 252, 60, 637, 253, 254, 254, 494};
    for (int i = 0; i < 8; ++i) {
        auto* b = w.findChild<QToolButton*>(QStringLiteral("btnInfo(%1)").arg(i));
        ASSERT_TRUE(b) << i;
        b->click();
        ASSERT_TRUE(HelpWindow::instance());
        // The same help window is used for each button; the text checked is that of the page last
        // opened.
        EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains(
            QStringLiteral("Topic %1").arg(topics[i])))
            << i;
    }
    delete HelpWindow::instance();
}

}  // namespace

namespace {

// F1 in a box opens the page of its panel, the one the panel's info button
// opens; outside them, the worksheet's page.
TEST_F(UserSpreadSheetCommandsTest, F1OpensThePageOfThePanelItIsPressedIn) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    struct Case {
        int tab;
        const char* focus;
        int page;
    } cases[] = {{0, "ReferenceValueBox(0)", 637}, {0, "ss", 252},
                 {0, "MeanValueBox", 252},         {0, "chk_UseMeanValue", 60},
                 {1, "FixedBox", 253},             {1, "cbo_Distribution", 253},
                 {2, "ss_ErrorSources", 302},      {3, "txt_AnalysisFile", 494},
                 {0, "ParameterNameBox", 309}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        // A control on a tab that isn't in front can't take the focus, so its tab is chosen before
        // F1 is pressed in it.
        w.tab_Controls->setCurrentIndex(c.tab);
        auto* focus = w.findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        // The box ParameterNameBox lies outside the panels and gives the worksheet's page, 309;
        // the others give the page of the panel around them.
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
    delete HelpWindow::instance();
}

TEST_F(UserSpreadSheetCommandsTest, ReportOptionsAndTheNotesMark) {
    // Set before the worksheet is built, which reads the flag only then to check its menu entry.
    session.ErrorSourceMemory.printVariableComments = true;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_TRUE(w.mnu_File_Action[8]->isChecked());  // set from the flag at load
    // Triggered as a user would do it. The check mark and the session's flag have to change
    // together in both directions.
    w.mnu_File_Action[8]->trigger();
    EXPECT_FALSE(w.mnu_File_Action[8]->isChecked());
    EXPECT_FALSE(session.ErrorSourceMemory.printVariableComments);
    w.mnu_File_Action[8]->trigger();
    EXPECT_TRUE(session.ErrorSourceMemory.printVariableComments);

    // The options window opens on the worksheet's own groups.
    session.CallerScreen = Screen::MainScreen;
    SeamSpy options(setOptionsDialog);
    // Each pair is a menu entry and the tab that it must open in the options window.
    for (const auto& [index, tab] : {std::pair{10, 2}, std::pair{11, 4}}) {
        options.opened = 0;
        w.mnu_File_Action_Click(index);
        EXPECT_EQ(session.OptionsTabIndex, tab);
        // The worksheet may name another caller while the options window is open, but the main
        // screen has to be back afterwards.
        EXPECT_EQ(session.CallerScreen, Screen::MainScreen);  // given back
        EXPECT_EQ(options.opened, 1);
    }
    options.opened = 0;
    w.mnu_Run_Action_Click(4);
    EXPECT_EQ(session.OptionsTabIndex, 1);
    EXPECT_EQ(options.opened, 1);
}

TEST_F(UserSpreadSheetCommandsTest, PasteIntoTheNominalValueBoxStoresAndRecomputes) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    ASSERT_TRUE(activate(&w));
    child<QLineEdit>(w, childName("ReferenceValueBox", 0))->setFocus();
    // With the old text selected the paste replaces it; otherwise "20" would be put into "10.00
    // V".
    child<QLineEdit>(w, childName("ReferenceValueBox", 0))->selectAll();
    QApplication::clipboard()->setText("20");
    w.mnu_Edit_Click(3);
    // The pasted number has to reach the source at once, without leaving the box, and the box then
    // shows it with its unit.
    EXPECT_EQ(w.source().ReferenceValues[0], 20.0);
    EXPECT_TRUE(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text().endsWith(" V"))
        << child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text().toStdString();
    // 0.1 V + 1 % of 20 V
    EXPECT_NEAR(w.errorLimit(), 0.3, 1e-12);

    child<QLineEdit>(w, childName("ReferenceNameBox", 1))->setFocus();
    QApplication::clipboard()->setText("Range");
    w.mnu_Edit_Click(3);
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 1))->text(), "Range");
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

}  // namespace

namespace {

TEST_F(UserSpreadSheetCommandsTest, CancelInTheModuleContextTellsTheOpenerOnly) {
    // Two openers with the same kind of grid. Both exist at once, so the test can see that a
    // Cancel reaches only the one that opened the worksheet.
    StandIn modules("SystemModules", "ss_data");
    StandIn diagram("SystemModelGUI", "ss_data");
    for (StandIn* opener : {&modules, &diagram}) {
        fillModuleRow();
        modules.cancels = diagram.cancels = 0;
        session.UserSpreadsheetExit = false;
        const Analysis before = analysis;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_),
                          &opener->window);
        opener->opens(w);
        typeInto(child<QLineEdit>(w, "FixedBox"), "8");
        ui_->answers.push_back(MsgAnswer::No);  // "Do you want to retain changes?"
        w.mnu_Exit_Click(1);
        // Compares the two analyses value by value; an empty list means that the cancelled edit
        // left no trace.
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
        EXPECT_TRUE(session.UserSpreadsheetExit);
        EXPECT_TRUE(session.ErrorFlag);
        // Here the Cancel is reported, unlike for a root variable, whose opener is told nothing.
        EXPECT_EQ(opener->cancels, 1);
        EXPECT_TRUE(opener->rows.isEmpty());
        EXPECT_EQ((opener == &modules ? diagram : modules).cancels, 0);
    }
}

}  // namespace

namespace {

TEST_F(UserSpreadSheetCommandsTest, TheSelectedRowsOfTheStatistics) {
    ErrorSourceStatsInput in;
    // The sample holds the four values only, while the cells show the grid row by row with its
    // blank third row. The selected rows refer to the cells, so the two lists don't run in step.
    in.sampleValues = {10.0, 10.2, 10.4, 10.6};
    in.cells = {"10.0", "10.2", "", "10.4", "10.6"};
    in.sampleMean = 10.3;
    in.stdDeviation = 0.2581988897;
    in.nominalValue = 10.0;
    // Rows 2 to 4 hold 10.2, a blank and 10.4: two values with mean 10.3 and deviation sqrt(0.02 /
    // 1). In the last case the selection ends before it starts, and only row 4 is taken. A single
    // value gives zeros for mean and deviation.
    struct Case {
        int first, last, count;
        double mean, sd;
    } cases[] = {{2, 2, 1, 0.0, 0.0},           // one value: no figures
                 {2, 4, 2, 10.3, std::sqrt(0.02)},  // the blank row is left out
                 {4, 1, 1, 0.0, 0.0}};          // at least the first row
    for (const Case& c : cases) {
        in.firstSelectedRow = c.first;
        in.lastSelectedRow = c.last;
        StatsViewInputs v;
        FillErrorSourceStatistics(v, in);
        EXPECT_EQ(v.StatsViewFirstRow, c.first);
        EXPECT_EQ(v.StatsViewCount, c.count) << c.first << "-" << c.last;
        EXPECT_NEAR(v.StatsViewMean, c.mean, 1e-12);
        EXPECT_NEAR(v.StatsViewStdDev, c.sd, 1e-12);
    }
    // Deviations in error units are measured values again: 10 + d / factor.
    in.measurementOption = 1;
    in.unitFactor = 1000.0;
    in.cells = {"5", "15"};
    in.firstSelectedRow = 1;
    in.lastSelectedRow = 2;
    StatsViewInputs v;
    FillErrorSourceStatistics(v, in);
    // 5 and 15 in error units are 0.005 and 0.015 in units of the nominal value, so the values are
    // 10.005 and 10.015 with the mean 10.01.
    EXPECT_NEAR(v.StatsViewMean, 10.01, 1e-12);
    // The list starts with a 0.0 that is no sample, so the values themselves count from 1.
    EXPECT_EQ(v.StatsViewData, (QList<double>{0.0, 10.0, 10.2, 10.4, 10.6}));
}

TEST_F(UserSpreadSheetCommandsTest, TheStatisticsWindowSeesTheUserScreenInTheModuleContext) {
    fillModuleRow();
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_TRUE(w.moduleContext());
    enterSample(w, {"10.001", "10.003", "10.004"});
    QString screen;
    whenModalOpens<ViewStats>([&](ViewStats* v) {
        screen = session.CurrentScreen;
        v->close();
    });
    w.mnu_Stats_NormTest_Click();
    // The window is given the user worksheet's screen although a module row is open, and the
    // module's screen has to return once it closes.
    EXPECT_EQ(screen, Screen::UserErrorWorksheet);
    EXPECT_EQ(session.CurrentScreen, Screen::SystemModules);
}

}  // namespace
