// The computation error worksheet's menus and toolbar: the correlations of
// its rows, print and preview of the computation report, notes, the menus
// and buttons of the main analysis and of a module, the step marks, the
// Pareto chart, help and the Analysis Guide topic, and what it looks like.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolBar>
#include <cmath>

#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "screens/main/MainScreenFixture.h"
#include "support/ContextHelpKeys.h"
#include "support/ModalWindowDriver.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ui/SystemPopUps.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/NotesEditor.h"
#include "ui/HelpWindow.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/computation/DataReductionTyping.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// Reduces a toolbar to one list that can be compared whole, so order and grouping are checked
// along with the names. A separator becomes a bar; for a button the first three characters of the
// object name are dropped, which leaves the key that tb_ButtonClick takes, such as print or help.
QStringList toolbarKeys(const QToolBar* tb) {
    QStringList keys;
    for (const QAction* a : tb->actions())
        keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName().mid(3));
    return keys;
}

// Starts each test in the state of the main analysis with an empty worksheet. Tests that need a
// module overwrite the slot before they build the window, because the window takes its slot from
// the session when it opens.
class DataReductionCommandsTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
        // Slot 12 stands for the main analysis in the computation tables; the module tests use
        // slot 3 instead. The error source below counts from zero, so 8 is row 9 of the main
        // table, and the row numbers inside the worksheet count from one.
        session.CurrentModule = 12;
        session.CurrentErrorSource = 8;
        session.CurrentScreen = Screen::MainScreen;
        session.CallerScreen = QStringLiteral("Navigator");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    }
    void TearDown() override {
        // The handlers set by the tests are global and capture locals of the test body by
        // reference. Emptying them here keeps a later test from calling into variables that no
        // longer exist.
        setReportPrinterHandler({});
        setPreviewHandler({});
        setNotesEditor({});
        setAnalysisGuideTopic({});
        // A help window outlives the worksheet that opened it, so it is removed by hand. Deleting
        // a null pointer does nothing, which covers the tests that open no help.
        delete HelpWindow::instance();
        MainScreenFixture::TearDown();
    }
    // Rows stored with typed uncertainties (no number of calculations, so
    // opening the worksheet keeps them).
    void storeRows(int m, std::initializer_list<std::pair<const char*, double>> rows) {
        // Rows are numbered from one, in the order of the list. The loop leaves r at the number of
        // rows stored, and that becomes the slot's row count; an empty list stores a count of 0.
        int r = 0;
        for (const auto& [name, u] : rows) {
            ++r;
            analysis.notes.ComputationDescription.at(m, r) = QString::fromLatin1(name);
            // A coefficient of 1 makes the stored uncertainty equal to the per-unit value, so the
            // totals in the tests follow from the listed numbers alone.
            analysis.computation.ComputationCoefficient.at(m, r) = 1.0;
            analysis.computation.ComputationUncertainty.at(m, r) = u;
        }
        analysis.computation.ComputationRowCount[std::size_t(m)] = qint16(r);
    }
    WindowBindingsOf bindings_{session, settings};
};

// No box of the window has a page of its own: F1 in the grid, and in a cell
// being typed, opens the window's.
TEST_F(DataReductionCommandsTest, F1OpensTheWindowsPageFromTheGridAndItsEditor) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    EXPECT_EQ(pageOfF1(w.SS, *ui_), 147);
    w.SS->SetActiveCell(1, 2);
    // The digit is sent straight to the grid to start editing as a keystroke would. sendEvent
    // returns after the event is handled, so the editor can be asked for on the next line without
    // running the event loop.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(w.SS, &digit);
    QLineEdit* editor = w.SS->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(pageOfF1(editor, *ui_), 147);
    w.hide();
}

// ---- Correlations ----

TEST_F(DataReductionCommandsTest, CorrelationsNeedTwoRowsAndOpenOnTheFirstPair) {
    // One stored row is the edge case: a correlation needs a pair, so the command has nothing to
    // open until the test types a second row.
    storeRows(12, {{"Scale", 0.3}});
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    QString context, first, second;
    IntegerPair pair{};
    QStringList listed;
    // The callback runs while the correlation window is open, which is when the session holds the
    // context and the pair. The values are copied out for checking afterwards, and the callback
    // must close the window itself, since the menu command does not return before that. In this
    // window exit 1 cancels and exit 0 keeps.
    ModalWindowDriver<CorrelationWorksheet> driver([&](CorrelationWorksheet* c) {
        context = session.CorrelationContext;
        first = session.CorrelationFirstSource;
        second = session.CorrelationSecondSource;
        pair = session.CorrelationPairIndex;
        for (int i = 0; i < c->VariableList->count(); ++i)
            listed << c->VariableList->item(i)->text();
        c->mnu_Exit_Click(1);
    });
    // One row: nothing opens and nothing is said.
    w.mnu_Click(6);
    EXPECT_EQ(driver.seen, 0);
    EXPECT_TRUE(ui_->prompts.empty());

    // A second row typed: the pair of rows 1 and 2, named as the grid names them.
    type(w, 2, 1, QStringLiteral("Offset"));
    typeRow(w, 2, "3", "2", "80");  // u = 80 sqrt(3 / 3) 0.005 = 0.4
    // The stored 0.3 and the computed 0.4 combine to sqrt(0.09 + 0.16) = 0.5. This is asserted
    // before the window opens so that the later check of the same text shows the total was left
    // alone.
    ASSERT_EQ(w.DataReductionSigmaPanel->text(), QStringLiteral("0.5"));
    w.mnu_Correlations->trigger();
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(context, QStringLiteral("Computation"));
    EXPECT_EQ(first, QStringLiteral("Scale"));
    EXPECT_EQ(second, QStringLiteral("Offset"));
    EXPECT_EQ(pair, (IntegerPair{1, 2}));
    EXPECT_EQ(listed, QStringList({"Scale", "Offset"}));
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 2);
    // Cancelled without changes: the total as it was and the flag clear.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(w.DataReductionSigmaPanel->text(), QStringLiteral("0.5"));
    EXPECT_TRUE(ui_->prompts.empty());
}

// Runs the correlation window twice over the same two rows, first cancelled and then kept, and
// follows the coefficient into the total and out again when the worksheet itself is cancelled.
TEST_F(DataReductionCommandsTest, KeptCoefficientsRecomputeTheTotalAndCancelAsksForThem) {
    storeRows(12, {{"Scale", 0.3}, {"Offset", 0.4}});
    // A copy of the whole correlation table, taken before the window exists, so the last check
    // also covers whatever opening the worksheet does to the table's size.
    const auto correlationsBefore = analysis.computation.ComputationCorrelations;
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(w.DataReductionSigmaPanel->text(), QStringLiteral("0.5"));
    {
        // A typed coefficient, then Cancel and No: nothing kept.
        ModalWindowDriver<CorrelationWorksheet> driver([&](CorrelationWorksheet* c) {
            c->CoefficientBox->setText(QStringLiteral("0.5"));
            // The answer has to be queued before the exit call, because the question is asked and
            // answered inside that call.
            ui_->answers.push_back(MsgAnswer::No);
            c->mnu_Exit_Click(1);
        });
        w.mnu_Click(6);
        ASSERT_EQ(driver.seen, 1);
    }
    EXPECT_FALSE(session.ErrorFlag);
    // With the coefficient still 0 the total stays at sqrt(0.3^2 + 0.4^2) = 0.5, and the worksheet
    // does not count the abandoned visit as a change.
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2), 0.0);
    EXPECT_NEAR(w.total().value, 0.5, 1e-15);
    EXPECT_FALSE(w.worksheetChanged());
    {
        // A second driver with its own scope: the first one is gone by now, so each driver counts
        // one opening and the two callbacks cannot answer for each other.
        ModalWindowDriver<CorrelationWorksheet> driver([](CorrelationWorksheet* c) {
            c->CoefficientBox->setText(QStringLiteral("0.5"));
            c->mnu_Exit_Click(0);
        });
        w.mnu_Click(6);
        ASSERT_EQ(driver.seen, 1);
    }
    EXPECT_FALSE(session.ErrorFlag);
    // sqrt(0.3^2 + 0.4^2 + 2 (0.5) (0.3) (0.4)) = sqrt(0.37)
    EXPECT_NEAR(w.total().value, 0.60827625302982196, 1e-15);
    EXPECT_EQ(w.DataReductionSigmaPanel->text(), QStringLiteral("0.608"));
    // The kept coefficient is a change of this worksheet: Cancel asks, and
    // No puts it back with the rows.
    EXPECT_TRUE(w.worksheetChanged());
    // The earlier question of the correlation window is still recorded. Clearing the list makes
    // the count below stand for the worksheet's own question alone.
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Do you want to retain computation error changes?"));
    EXPECT_TRUE(analysis.computation.ComputationCorrelations == correlationsBefore);
}

// ---- Print and Preview ----

TEST_F(DataReductionCommandsTest, PrintsACopyAtATimeAndPreviewsTheComputationReport) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    type(w, 1, 1, QStringLiteral("Scale factor"));
    typeRow(w, 1, "3", "2", "1");
    // Three calculations rounded to 2 digits with coefficient 1 give sqrt(3 / 3) x 0.005 = 0.005.
    // The text is looked for again in the printed page, so it is pinned down first.
    ASSERT_EQ(w.SS->cellText(1, 6), QStringLiteral("0.0050"));

    // A cancelled printer dialog: nothing printed, stored or marked.
    setReportPrinterHandler([]() -> std::unique_ptr<ReportPrinter> { return nullptr; });
    w.mnu_Print_Click(0);
    EXPECT_FALSE(w.worksheetPrinted());
    // The typed description is so far in the grid and not in the analysis. Printing is what stores
    // it, so an empty value here shows that the cancelled dialog stopped the command before the
    // storing step.
    EXPECT_EQ(analysis.notes.ComputationDescription.at(12, 1), QString());

    // Collects the text of each copy. The list is declared outside the handler and captured by
    // reference, because the printer made inside the handler is gone when the checks run.
    QStringList printed;
    setReportPrinterHandler([&printed]() -> std::unique_ptr<ReportPrinter> {
        // The printer reports 3 copies, so the report has to arrive three times, as three entries
        // of the list with the first equal to the last.
        return std::make_unique<RecordingPrinter>(3, printed);
    });
    // The toolbar's keys are exact.
    w.tb_ButtonClick(QStringLiteral("Print"));
    EXPECT_TRUE(printed.isEmpty());
    w.tb_ButtonClick(QStringLiteral("print"));
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Scale factor")));
    EXPECT_TRUE(printed[0].contains(QStringLiteral("0.0050")));
    EXPECT_EQ(printed[0], printed[2]);
    EXPECT_TRUE(w.worksheetPrinted());
    EXPECT_EQ(analysis.notes.ComputationDescription.at(12, 1), QStringLiteral("Scale factor"));

    // The preview works on a copy of the session with the section chosen:
    // the analyst's report choices stay as they are, during it and after.
    session.ReportKind.clear();
    session.ReportSectionSelected[8] = false;
    session.WorksheetOpenForReport[8] = 0;
    // The checks of the preview sit inside the handler and would be skipped without a failure if
    // it were not called. This flag is what proves that it ran.
    bool previewed = false;
    setPreviewHandler([&](const ReportDocument& doc) {
        previewed = true;
        // The kind of report is the one value the preview does write to the session, and it is
        // still set afterwards. The section choice and the open mark are read here to show they
        // are not switched on even for a moment.
        EXPECT_EQ(session.ReportKind, QStringLiteral("CompError"));
        EXPECT_FALSE(session.ReportSectionSelected[8]);
        EXPECT_EQ(session.WorksheetOpenForReport[8], 0);
        const RenderedPdf pdf =
            renderAndReadPdf(doc, scratch("computation.pdf"), QStringLiteral("computation_report"));
        // A failed ASSERT inside the handler leaves the handler and not the test. The checks after
        // the trigger still run, and the failure is still recorded.
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_TRUE(pdf.text.contains(QStringLiteral("Computation Uncertainty")));
        EXPECT_TRUE(pdf.text.contains(QStringLiteral("Scale factor")));
        EXPECT_TRUE(pdf.text.contains(QStringLiteral("Total Computation Uncertainty: 0.005 mV")));
    });
    // The Print menu has three items: 0 prints, 1 previews, and 2 includes the notes in the
    // report. The last one is a check item that depends on there being notes.
    w.mnu_Print[1]->trigger();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(session.ReportKind, QStringLiteral("CompError"));
    EXPECT_FALSE(session.ReportSectionSelected[8]);
    EXPECT_EQ(session.WorksheetOpenForReport[8], 0);

    // What printing stored goes back with Cancel.
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
    // Printing had stored the description, so an empty text here shows that Cancel goes back to
    // the state at opening and not to the state at the last print.
    EXPECT_EQ(analysis.notes.ComputationDescription.at(12, 1), QString());
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 0);
}

// ---- Notes ----

TEST_F(DataReductionCommandsTest, NotesMarkTheMenuAndTheIncludeItemOfTheirSlot) {
    // Each pair gives a slot and the element of the notes array that belongs to it. They differ
    // for the main analysis, whose slot 12 keeps its notes in element 0; module 3 uses element 3.
    for (const auto& [slot, element] : {std::pair{12, 0}, std::pair{3, 3}}) {
        SCOPED_TRACE(slot);
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = slot;
        session.ReportNotesSelected[8] = 0;
        // The editor handler captures this text by reference. Clearing it further down therefore
        // changes what the same handler writes at the next opening of the notes, with no new
        // handler set.
        QString wrote = QStringLiteral("{\\rtf1 Rounded to four places.}");
        QWidget* owner = nullptr;
        setNotesEditor([&](QWidget* o, const QString& contextKey) {
            // Both slots pass the same context key, so the key names the worksheet and the slot
            // has to come from the session.
            EXPECT_EQ(contextKey, QStringLiteral("DataReduction"));
            owner = o;
            analysis.notes.ComputationNotes[std::size_t(element)] = wrote;
        });
        {
            DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_),
                                     servicesOver(groups_));
            // The menu text carries the mark: stars around the caption mean notes exist. The
            // include item follows the same condition and starts disabled, since there is nothing
            // to include yet.
            EXPECT_EQ(w.mnu_Notes->text(), QStringLiteral("&Notes"));
            EXPECT_FALSE(w.mnu_Print[2]->isEnabled());
            // The Notes button is the Notes command; it rests afterwards.
            w.cmd_Notes->setHighlighted(true);
            w.cmd_Notes->click();
            EXPECT_EQ(owner, &w);
            EXPECT_FALSE(w.cmd_Notes->isHighlighted());
            EXPECT_TRUE(w.notesOpened());
            EXPECT_EQ(w.mnu_Notes->text(), QStringLiteral("* &Notes *"));
            ASSERT_TRUE(w.mnu_Print[2]->isEnabled());
            // Triggering the item switches it on, and the choice is stored in the session as -1,
            // with 0 as the off value set above.
            w.mnu_Print[2]->trigger();
            EXPECT_TRUE(w.mnu_Print[2]->isChecked());
            EXPECT_EQ(session.ReportNotesSelected[8], -1);
            // Cancel leaves the written notes in the analysis. The second opening below depends on
            // that, because it expects to find them without writing them again.
            w.mnu_Exit_Click(2);
        }
        // Notes found at opening show at once, the include mark as chosen.
        session.ReportNotesSelected[8] = -1;
        {
            DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_),
                                     servicesOver(groups_));
            EXPECT_EQ(w.mnu_Notes->text(), QStringLiteral("* &Notes *"));
            EXPECT_TRUE(w.mnu_Print[2]->isEnabled());
            EXPECT_TRUE(w.mnu_Print[2]->isChecked());
            // Emptied notes take the mark away and the item with it.
            wrote.clear();
            w.mnu_Click(7);
            EXPECT_EQ(w.mnu_Notes->text(), QStringLiteral("&Notes"));
            EXPECT_FALSE(w.mnu_Print[2]->isEnabled());
            w.mnu_Exit_Click(2);
        }
    }
}

// ---- the main analysis and a module ----

TEST_F(DataReductionCommandsTest,
       TheMainAnalysisHasTheParetoMenuAModuleTheViewMenuAndSystemButtons) {
    // The part of the toolbar both kinds of window share, in display order. The system buttons and
    // the help button are appended per case, so a shared button that moves fails for both slots.
    const QStringList common = {"OK",          "cancel",    "|",         "print",    "preview",
                                "|",           "undo",      "cutBlue",   "copyBlue", "pasteBlue",
                                "deleteRed",   "insertRow", "deleteRow", "|",        "run",
                                "spreadsheet", "calculator"};
    // The main analysis has no system behind it to show, so its tail goes straight to help; a
    // module gets three more buttons in a group of their own.
    struct Case {
        int slot;
        QStringList tail;
    } cases[] = {{12, {"|", "help"}}, {3, {"|", "sysDiagram", "sysEqn", "sysErrEqn", "|", "help"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        session.CurrentModule = c.slot;
        ui_->prompts.clear();
        // Each spy stands in for one pop-up and counts its openings. They are built inside the
        // loop so that the counts start from zero for each slot.
        SeamSpy diagram(setSystemDiagramPopUp);
        SeamSpy equation(setSystemEquationPopUp);
        SeamSpy errorEquation(setErrorEquationPopUp);
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
        const bool main = c.slot == 12;
        EXPECT_EQ(w.mnu_Pareto->isVisible(), main);
        EXPECT_EQ(w.mnu_View->isVisible(), !main);
        EXPECT_EQ(toolbarKeys(w.tb), common + c.tail);
        // The keys are pressed for both slots. The main analysis has no such buttons, so its
        // presses must add nothing to the counts.
        for (const char* key : {"sysDiagram", "sysEqn", "sysErrEqn"})
            PressWorksheetToolbarButton(w.tb, QString::fromLatin1(key));
        // Items 1 to 3 open the diagram, the equation and the error equation. Hiding the View menu
        // does not disable its items: triggered directly, they still work in the main analysis,
        // which gives a count of 1 there and 1 + 1 = 2 in a module.
        for (int i = 1; i <= 3; ++i)
            w.mnu_View_Item[std::size_t(i)]->trigger();
        // The buttons of a module and the View items open the pop-ups.
        const int expected = main ? 1 : 2;
        EXPECT_EQ(diagram.opened, expected);
        EXPECT_EQ(equation.opened, expected);
        EXPECT_EQ(errorEquation.opened, expected);
        EXPECT_TRUE(ui_->prompts.empty());
        w.mnu_Exit_Click(2);
    }
}

// ---- step marks ----

TEST_F(DataReductionCommandsTest, StepMarksFollowTheCurrentRowAndAStepTakesTheCursorThere) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    QApplication::processEvents();
    // The text has one digit per step, and step n belongs to column n + 1. The sixth column, the
    // computed uncertainty, has no step.
    EXPECT_EQ(w.stepMarks(), QStringLiteral("00000"));
    type(w, 4, 1, QStringLiteral("Mean"));
    type(w, 4, 4, QStringLiteral("2"));
    type(w, 4, 5, QStringLiteral("1"));
    // Row 4 now has columns 1, 4 and 5 filled, so digits one, four and five are set, and the
    // typical value and the number of calculations stay open.
    EXPECT_EQ(w.stepMarks(), QStringLiteral("10011"));
    // Blanks are no entry: step 2 stays open.
    w.SS->setCellText(4, 2, QStringLiteral("12.5"));
    w.SS->setCellText(4, 3, QStringLiteral("   "));
    // The two cells were set from code and not typed, so the marks are refreshed explicitly for
    // row 4.
    w.ShowRowSteps(4);
    EXPECT_EQ(w.stepMarks(), QStringLiteral("11011"));
    // An empty row shows no step done.
    w.SS->setCurrentCell(5, 0);
    // setCurrentCell and cellClicked count rows and columns from zero, while the worksheet's own
    // row numbers count from one. Index 5 is therefore row 6, and the click on index 3 below is
    // row 4.
    EXPECT_EQ(w.currentGridRow(), 6);
    EXPECT_EQ(w.stepMarks(), QStringLiteral("00000"));
    emit w.SS->cellClicked(3, 2);
    EXPECT_EQ(w.currentGridRow(), 4);
    EXPECT_EQ(w.stepMarks(), QStringLiteral("11011"));

    // The label of step 3 while row 4 is current: row 4, column 4.
    userClick(w.pnl_StepLabel[3], QPoint(5, 5));
    EXPECT_EQ(w.SS->ActiveRow(), 4);
    EXPECT_EQ(w.SS->ActiveCol(), 4);
    // Step 0 leads to column 1 of the same row: a step changes the column and keeps the row that
    // was current.
    w.pnl_Step_Click(0);
    EXPECT_EQ(w.SS->ActiveRow(), 4);
    EXPECT_EQ(w.SS->ActiveCol(), 1);
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
}

// ---- Pareto ----

TEST_F(DataReductionCommandsTest, TheParetoChartShowsTheGridAsItStandsAndGivesTheScreenBack) {
    // The slot decides which menu holds the chart, and the opener is the screen name that must be
    // back once the chart has closed.
    struct Case {
        int slot;
        QString opener;
    } cases[] = {{12, Screen::MainScreen}, {3, Screen::SystemModules}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = c.slot;
        session.CurrentScreen = c.opener;
        session.CallerScreen = QStringLiteral("Navigator");
        // The stored order is 0.3 then 0.4, and the row typed below has 0.6. The chart has to sort
        // them downwards, so the expected list is the reverse of the order of entry.
        storeRows(c.slot, {{"Scale", 0.3}, {"Offset", 0.4}});
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
        type(w, 3, 1, QStringLiteral("Typed later"));
        type(w, 3, 6, QStringLiteral("0.6"));
        QString during;
        QStringList names;
        // Armed before the menu is triggered, since the trigger does not return while the chart is
        // open. The callback reads what it needs and then closes the chart with its own menu
        // command.
        whenModalOpens<ParetoPlot>([&](ParetoPlot* p) {
            during = session.CurrentScreen;
            for (const auto& row : p->analysis().rows)
                names << row.name;
            if (c.slot == 12) {
                const QImage shot = p->grab().toImage();
                expectShowsWindow(*p, shot);
                saveScreenshot(shot, QStringLiteral("computation_pareto_chart.png"));
            }
            p->mnu_Click(0);
        });
        if (c.slot == 12)
            w.mnu_Pareto->trigger();
        else
            w.mnu_View_Item[5]->trigger();
        // While the chart is open the session names the worksheet as the current screen;
        // afterwards the opener's name is back and the caller's name was never lost.
        EXPECT_EQ(during, Screen::DataReductionWorksheet);
        EXPECT_EQ(names, QStringList({"Typed later", "Offset", "Scale"}));
        EXPECT_EQ(session.CurrentScreen, c.opener);
        EXPECT_EQ(session.CallerScreen, QStringLiteral("Navigator"));
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(2);
    }
}

// ---- Help and the Analysis Guide ----

TEST_F(DataReductionCommandsTest, HelpPagesAndTheGuideTopicForItsOwnLifetime) {
    // Help pages are read from the home folder, so the test writes its own small pages to a
    // scratch one. Each page holds its own topic number, which shows which page was opened.
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Help");
    const int topics[] = {147, 677, 703};
    for (int topic : topics) {
        QFile page(settings.HomeFolder + QStringLiteral("/Help/%1.html").arg(topic));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<p>Topic %1</p>").arg(topic).toUtf8());
    }
    session.CurrentModule = 3;
    session.CurrentScreen = Screen::SystemModules;
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    // Help items 0, 1 and 2 match the topics in the order of the array above.
    for (int i = 0; i < 3; ++i) {
        w.mnu_Help[std::size_t(i)]->trigger();
        ASSERT_TRUE(HelpWindow::instance());
        EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains(
            QStringLiteral("Topic %1").arg(topics[i])));
        // The window is removed after each item, so that the next item has to open one anew. A
        // window left over would meet the null check without showing that the command did
        // anything.
        delete HelpWindow::instance();
    }
    w.tb_ButtonClick(QStringLiteral("help"));
    ASSERT_TRUE(HelpWindow::instance());
    EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains("Topic 147"));

    QString topic, caption, during;
    setAnalysisGuideTopic([&](const QString& t, const QString& c, QWidget* caller) {
        topic = t;
        caption = c;
        // The screen name is read during the call because it is switched for the topic and put
        // back before the trigger returns. The topic sees the main screen although a module panel
        // opened this worksheet.
        during = session.CurrentScreen;
        EXPECT_EQ(caller, &w);
    });
    w.mnu_Help[4]->trigger();
    EXPECT_EQ(topic, QStringLiteral("Estimating Computation Error Uncertainty"));
    EXPECT_EQ(caption, QStringLiteral("Computation Error Uncertainty"));
    EXPECT_EQ(during, Screen::MainScreen);
    // The worksheet stayed: its opener's name is back.
    EXPECT_EQ(session.CurrentScreen, Screen::SystemModules);
    w.mnu_Exit_Click(2);
}

// Opens the worksheet from the real main screen and closes it from within the guide topic, first
// refused and then accepted, to check that the main grid goes on painting at each stage.
TEST_F(DataReductionCommandsTest, TheGuideClosesThroughCancelAndTheMainGridPaintsAgain) {
    Velmoran& v = openScreen();
    storeRows(12, {{"Scale", 0.3}});
    // These are filled in by the callbacks and checked after everything has closed. The row count
    // starts at 0, so finding 2 also proves that the worksheet did open.
    bool paintingWhileOpen = true, paintingAfterRefusal = false, kept = false, closed = false;
    int rowsWhileOpen = 0;
    whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* w) {
        paintingWhileOpen = v.table().grid()->updatesEnabled();
        type(*w, 2, 1, QStringLiteral("Offset"));
        typeRow(*w, 2, "3", "2", "80");
        rowsWhileOpen = analysis.computation.ComputationRowCount[12];
        setAnalysisGuideTopic([&](const QString&, const QString&, QWidget* caller) {
            // Cancel to the retain question: the worksheet stays open.
            ui_->answers.push_back(MsgAnswer::Cancel);
            // The helper returns whether the caller really closed. The first call meets the answer
            // Cancel and returns false, so the worksheet was kept; the second meets No and returns
            // true.
            kept = !CloseGuideCaller(caller);
            paintingAfterRefusal = v.table().grid()->updatesEnabled();
            ui_->answers.push_back(MsgAnswer::No);
            closed = CloseGuideCaller(caller);
        });
        w->mnu_Help_Click(4);
    });
    // The arguments are column 1 and row 9. The call returns after the worksheet has closed, so
    // the lines below see the final state.
    v.table().SS_ButtonClicked(1, 9);
    EXPECT_TRUE(paintingWhileOpen);  // a grid held still would stay unpainted under it
    EXPECT_EQ(rowsWhileOpen, 2);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(paintingAfterRefusal);
    EXPECT_TRUE(closed);
    // Closed through Cancel: the slot as it was, row 9 untouched.
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 1);
    EXPECT_EQ(analysis.notes.ComputationDescription.at(12, 2), QString());
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 0.0);
    EXPECT_TRUE(v.table().grid()->updatesEnabled());
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

// ---- what it looks like ----

TEST_F(DataReductionCommandsTest, PicturesOfTheMainAnalysisAndOfAModule) {
    for (int slot : {12, 3}) {
        SCOPED_TRACE(slot);
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = slot;
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.system[3].ModuleUncertaintyUnits = QStringLiteral("V");
        const char* names[] = {"Sample mean", "Standard deviation", "Temperature correction",
                               "Linearity fit residual", "Unit conversion"};
        // Fills five columns' worth of inputs in each row, so that the marks are complete for
        // whichever row is current. Row 1 has 4 calculations, 3 digits and coefficient 0.5, which
        // gives 0.5 x sqrt(4 / 3) x 0.0005, about 0.00029.
        for (int r = 1; r <= 5; ++r) {
            analysis.notes.ComputationDescription.at(slot, r) = QString::fromLatin1(names[r - 1]);
            analysis.computation.ComputationTypicalValue.at(slot, r) = 12.75 * r;
            analysis.computation.ComputationCalcCount.at(slot, r) = 4 * r;
            analysis.computation.ComputationDecimalDigits.at(slot, r) = qint16(2 + r);
            analysis.computation.ComputationCoefficient.at(slot, r) = 0.5 * r;
        }
        analysis.notes.ComputationNotes[slot == 12 ? 0 : 3] =
            QStringLiteral("Carried to the digits shown.");
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
        // Grows the window to its size hint without shrinking it below its present size, so the
        // limits below apply to the size the layout asks for.
        w.resize(w.sizeHint().expandedTo(w.size()));
        w.show();
        QApplication::processEvents();
        w.SS->setCurrentCell(1, 0);
        QApplication::processEvents();
        // The window has to fit a screen of 1280 by 800 with its six columns visible, hence no
        // horizontal scroll bar.
        EXPECT_LE(w.width(), 1280);
        EXPECT_LE(w.height(), 800);
        EXPECT_FALSE(w.SS->horizontalScrollBar()->isVisible());
        EXPECT_EQ(w.stepMarks(), QStringLiteral("11111"));
        const QImage shot = w.grab().toImage();
        expectShowsWindow(w, shot);
        saveScreenshot(shot, slot == 12 ? QStringLiteral("computation_worksheet_main.png")
                                        : QStringLiteral("computation_worksheet_module.png"));
        w.mnu_Exit_Click(2);
    }
}

}  // namespace
