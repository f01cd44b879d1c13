// The stress response worksheet's commands: the Edit menu by focus and
// clipboard, Delete, Paste, Insert Row and Delete Row on the grid, the steps
// and toolbar keys, notes, print and preview of the stress report, the Pareto
// chart, help and the Analysis Guide topic.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>
#include <QToolBar>
#include <vector>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "support/ContextHelpKeys.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/NotesEditor.h"
#include "ui/HelpWindow.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"
#include "worksheets/stress/ShippingTyping.h"

namespace {

// Four events: a limit at 95 %, a stress uncertainty, and two more.
void typeEvents(ShippingErrorWorksheet& w) {
    // The arguments of type() are the row, the column and the text, both counted from 1: column 1
    // is the name, 2 the limit, 3 the confidence, 4 the stress uncertainty, 5 the degrees of
    // freedom, 6 the coefficient. Column 7, the response uncertainty, follows as column 4 times
    // column 6: 12.5 / 1.96 = 6.4 for Shipping, 0.5 * 2 = 1.0 for Drop, then 0.3 and 0.4. Several
    // tests below rely on these sizes and on their order.
    type(w, 1, 1, QStringLiteral("Shipping"));
    type(w, 1, 2, QStringLiteral("12.5"));
    type(w, 1, 3, QStringLiteral("95"));
    type(w, 1, 6, QStringLiteral("1"));
    type(w, 2, 1, QStringLiteral("Drop"));
    type(w, 2, 4, QStringLiteral("0.5"));
    type(w, 2, 6, QStringLiteral("2"));
    type(w, 3, 1, QStringLiteral("Vibration"));
    type(w, 3, 4, QStringLiteral("0.3"));
    type(w, 3, 6, QStringLiteral("1"));
    type(w, 4, 1, QStringLiteral("Thermal shock"));
    type(w, 4, 4, QStringLiteral("0.4"));
    type(w, 4, 5, QStringLiteral("8"));
    type(w, 4, 6, QStringLiteral("1"));
}

// Stands in for a real printer: each copy asked for adds the report's plain text to the caller's
// list, so a test can count the copies and compare them.
class RecordingPrinter final : public ReportPrinter {
public:
    // The list is borrowed, not owned, so it has to outlive the printer; the print test keeps it
    // as a local declared before the handler is set.
    RecordingPrinter(int copies, QStringList* printed) : copies_(copies), printed_(printed) {}
    int copies() const override { return copies_; }
    bool printCopy(const ReportDocument& document) override {
        printed_->push_back(document.plainText());
        return true;
    }

private:
    int copies_;
    QStringList* printed_;
};

// Every test gets a freshly reset analysis with error source 10 current. That index counts from 0,
// so it means mainTable.rows[10], which the comments here call row 11.
class StressCommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The home folder is a scratch one and is set before the reset, because ResetAnalysis is
        // handed the settings too.
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.session.CurrentErrorSource = 10;
        g.analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        g.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // Both screens start as MainScreen, so a test can tell whether a command gave the screen
        // back after changing it.
        g.session.CurrentScreen = g.session.CallerScreen = Screen::MainScreen;
    }
    // The handlers are global to the test program and their lambdas capture locals of the test
    // that set them. They are emptied here so that no later test can call into a frame that is
    // gone.
    void TearDown() override {
        setReportPrinterHandler({});
        setPreviewHandler({});
        setNotesEditor({});
        setAnalysisGuideTopic({});
        // The help window outlives the worksheet that opened it. Deleting a null instance does
        // nothing, so tests that open no help need no check.
        delete HelpWindow::instance();
        QApplication::clipboard()->clear();
        ShellTest::TearDown();
    }
    // Qt gives the keyboard focus only inside the active window, so the window is activated first.
    // The events are processed before returning because the edit items depend on where the focus
    // has arrived.
    static void focus(QWidget* w) {
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QApplication::processEvents();
    }
    // The toolbar shows a state by which button it holds, not by an enabled flag: "tb_insertRow"
    // and "tb_insertRowDisabled" are separate actions, and the tests ask for either by its key
    // without the prefix.
    static bool hasButton(ShippingErrorWorksheet& w, const char* key) {
        for (QAction* a : w.tb->actions()) {
            if (a->objectName() == QStringLiteral("tb_") + QLatin1String(key))
                return true;
        }
        return false;
    }

    // Declared before the two helpers below, which are built from references into it; members are
    // destroyed in reverse order, so the groups go last.
    OwnedGroups g;
    WindowBindingsOf bindings_{g.session, g.settings};
    NumberSettingsOf numbers_{g.settings};
};

TEST_F(StressCommandsTest, EditItemsFollowTheFocusAndTheClipboard) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    auto* other = new QLineEdit(&w);
    w.show();
    QApplication::processEvents();
    const auto enabled = [&w] {
        QString s;
        // One digit for each item asked, in this order, with item 5 left out. Paste is item 2, so
        // it is the third digit: "1101111" means that Paste alone is off.
        for (int i : {0, 1, 2, 3, 4, 6, 7})
            s += w.mnu_Edit[std::size_t(i)]->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QApplication::clipboard()->setText(QStringLiteral("2.5"));
    // The focus goes to the grid and then on to the line edit, so the grid has really lost it. The
    // clipboard holds text by now, which shows that the focus alone turns all seven items off.
    focus(w.SS);
    focus(other);
    w.SetEditItems();
    EXPECT_EQ(enabled(), "0000000");
    EXPECT_FALSE(hasButton(w, "insertRow"));
    EXPECT_TRUE(hasButton(w, "insertRowDisabled"));
    EXPECT_TRUE(hasButton(w, "deleteRowDisabled"));
    // Without the focus in the grid the title ends after the dash; once the grid has it, the
    // event's number is added.
    EXPECT_EQ(w.windowTitle(), "Stress Response Uncertainty Worksheet - ");

    focus(w.SS);
    w.SetEditItems();
    EXPECT_EQ(enabled(), "1111111");
    EXPECT_TRUE(hasButton(w, "insertRow"));
    EXPECT_TRUE(hasButton(w, "deleteRow"));
    EXPECT_FALSE(hasButton(w, "deleteRowDisabled"));
    EXPECT_EQ(w.windowTitle(), "Stress Response Uncertainty Worksheet - Stress Event 1");

    // Paste follows the clipboard without the menu being opened.
    QApplication::clipboard()->clear();
    EXPECT_EQ(enabled(), "1101111");
    QApplication::clipboard()->setText(QStringLiteral("3"));
    EXPECT_TRUE(w.mnu_Edit[2]->isEnabled());
    w.hide();
}

// No box of the window has a page of its own: F1 in the grid, and in a cell
// being typed, opens the window's.
TEST_F(StressCommandsTest, F1OpensTheWindowsPageFromTheGridAndItsEditor) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    w.show();
    EXPECT_EQ(pageOfF1(w.SS, *ui_), 219);
    w.SS->SetActiveCell(1, 2);
    // A printable key sent to the grid opens the editor of the active cell. F1 is then sent to
    // that editor, a different widget from the grid, which must lead to the same page.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(w.SS, &digit);
    QLineEdit* editor = w.SS->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(pageOfF1(editor, *ui_), 219);
    w.hide();
}

TEST_F(StressCommandsTest, DeleteRemovesTheSelectionOrTheCellAndRecomputes) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    w.show();
    QApplication::processEvents();
    typeEvents(w);
    ASSERT_EQ(w.SS->cellText(1, 4), "6.4");
    // While editing, only the selected "2" of "12.5" goes; the row follows.
    focus(w.SS);
    // Qt's setCurrentCell, item and cellDoubleClicked take the row and column from 0, while
    // cellText and type count from 1: (0, 1) here is cellText(1, 2), the limit of event 1.
    w.SS->setCurrentCell(0, 1);
    w.SS->editItem(w.SS->item(0, 1));
    QLineEdit* editor = w.SS->activeLineEditor();
    ASSERT_TRUE(editor);
    // Start 1 and length 1 select the "2" of "12.5", which leaves "1.5" when it is removed.
    editor->setSelection(1, 1);
    w.mnu_Edit_Click(3);
    EXPECT_EQ(w.SS->cellText(1, 2), "1.5");
    EXPECT_EQ(w.SS->cellText(1, 4), "0.77");  // 1.5 / 1.96 = 0.765
    EXPECT_EQ(w.SS->cellText(1, 7), "0.77");

    // The Delete key on a cell outside an edit clears it: no coefficient,
    // no response, and the total loses the event.
    const QString before = w.ErrorSigmaBox->text();
    focus(w.SS);
    // Row 2, column 6 in the grid's own count: the coefficient of Drop. Its stress uncertainty of
    // 0.5 stays, but without a coefficient there is no response to show.
    w.SS->setCurrentCell(1, 5);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.SS, &del);
    EXPECT_EQ(w.SS->cellText(2, 6), "");
    EXPECT_EQ(w.SS->cellText(2, 7), "");
    EXPECT_NE(w.ErrorSigmaBox->text(), before);
    EXPECT_TRUE(w.SS->ChangeMade());
    w.hide();
}

TEST_F(StressCommandsTest, InsertAndDeleteRowsMoveTheEventsWithTheirFlags) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    typeEvents(w);
    // Flags that the grid does not show, set on event 3 by hand. They live in arrays beside the
    // cells, so an insert or a delete has to shift them together with the text.
    g.analysis.stress.StressTypeBFlag[3] = -1;
    g.analysis.stress.StressDofCalcSampleSize[3] = 12.0;
    const QString total = w.ErrorSigmaBox->text();
    ASSERT_EQ(g.analysis.stress.StressLimitEntered[1], -1);

    // Three rows selected: three empty rows come in above them, nothing is recomputed.
    w.SS->SetSelection(1, 1, 7, 3);
    w.mnu_Edit_Click(6);
    EXPECT_EQ(w.SS->MaxRows(), 30);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(w.SS->cellText(r, 1), "") << r;
    EXPECT_EQ(w.SS->cellText(4, 1), "Shipping");
    EXPECT_EQ(w.SS->cellText(6, 1), "Vibration");
    // Each flag moves by three: Shipping's limit flag from 1 to 4, Vibration's flag and sample
    // size from 3 to 6. The places left behind must read 0, or the empty rows would inherit the
    // state of the events that were there.
    EXPECT_EQ(g.analysis.stress.StressLimitEntered[4], -1);
    EXPECT_EQ(g.analysis.stress.StressLimitEntered[1], 0);
    EXPECT_EQ(g.analysis.stress.StressTypeBFlag[6], -1);
    EXPECT_EQ(g.analysis.stress.StressDofCalcSampleSize[6], 12.0);
    EXPECT_EQ(g.analysis.stress.StressTypeBFlag[3], 0);
    EXPECT_EQ(w.ErrorSigmaBox->text(), total);
    EXPECT_EQ(w.SS->colAlignment(2), Qt::AlignRight | Qt::AlignVCenter);

    // A moved event keeps computing as its own: its limit still gives u.
    type(w, 4, 3, QStringLiteral("99"));
    EXPECT_EQ(w.SS->cellText(4, 2), "12.5");
    EXPECT_EQ(w.SS->cellText(4, 4), "4.9");  // 12.5 / 2.576

    // Delete Row on the last event: the count drops and the total follows.
    w.SS->setCurrentCell(6, 0);
    // Thermal shock was event 4 and sits in row 7 after the insert. Removing it brings the count
    // from 7 to 6, and Vibration in row 6 keeps its flag because only rows below a deleted one
    // move.
    w.SS->SetSelection(1, 7, 7, 7);
    w.mnu_Edit_Click(7);
    EXPECT_EQ(g.analysis.stress.StressEventCount, 6);
    EXPECT_EQ(w.SS->cellText(7, 1), "");
    EXPECT_EQ(g.analysis.stress.StressTypeBFlag[6], -1);
    EXPECT_NE(w.ErrorSigmaBox->text(), total);

    // With row 30 filled an insert would push an event out: refused.
    type(w, 30, 1, QStringLiteral("Last"));
    // Emptied so that the single prompt counted next can only come from the refused insert. The
    // grid stays at 30 rows, and neither "Last" nor Shipping has moved.
    ui_->prompts.clear();
    w.SS->SetSelection(1, 2, 7, 2);
    w.mnu_Edit_Click(6);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Insert Row");
    EXPECT_EQ(w.SS->cellText(30, 1), "Last");
    EXPECT_EQ(w.SS->cellText(4, 1), "Shipping");
}

TEST_F(StressCommandsTest, PasteTakesNumbersAndStopsAtTheLastRow) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    // Tabs part the columns and line breaks the rows. The break at the end adds no second row, as
    // the event count of 1 shows.
    QApplication::clipboard()->setText(QStringLiteral("Drop\t2\t95\r\n"));
    w.SS->setCurrentCell(0, 0);
    w.mnu_Edit_Click(2);
    EXPECT_EQ(w.SS->cellText(1, 1), "Drop");
    EXPECT_EQ(w.SS->cellText(1, 4), "1.0");  // 2 / 1.96 = 1.02, computed at once
    EXPECT_EQ(g.analysis.stress.StressEventCount, 1);

    // "ten" is no number for the limit column. The whole line is refused with one prompt, so even
    // the name "x", fine in itself, is not written.
    QApplication::clipboard()->setText(QStringLiteral("x\tten\t95"));
    ui_->prompts.clear();
    w.SS->setCurrentCell(1, 0);
    w.mnu_Edit_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.SS->cellText(2, 1), "");

    QApplication::clipboard()->setText(QStringLiteral("A\nB\nC\n"));
    // Index 28 is row 29, so of three pasted lines A and B fill rows 29 and 30 and C has no row
    // left. The grid does not grow for it.
    w.SS->setCurrentCell(28, 0);
    w.mnu_Edit_Click(2);
    EXPECT_EQ(w.SS->cellText(29, 1), "A");
    EXPECT_EQ(w.SS->cellText(30, 1), "B");
    EXPECT_EQ(w.SS->MaxRows(), 30);
    // The count is the number of the last row in use, not of the rows filled: rows 2 to 28 are
    // empty here and it is still 30.
    EXPECT_EQ(g.analysis.stress.StressEventCount, 30);
}

TEST_F(StressCommandsTest, StepsKeysAndDoubleClick) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    ASSERT_EQ(w.currentEventRow(), 0);
    // Steps are counted from 0 and columns from 1, so step 3 leads to column 4. With no event
    // current yet, the click also picks row 1.
    w.pnl_Step_Click(3);
    EXPECT_EQ(w.SS->ActiveRow(), 1);
    EXPECT_EQ(w.SS->ActiveCol(), 4);
    EXPECT_EQ(w.currentEventRow(), 1);
    // A click on a step's caption is a click on the step.
    userClick(w.pnl_StepLabel[1], QPoint(5, 5));
    EXPECT_EQ(w.SS->ActiveRow(), 1);
    EXPECT_EQ(w.SS->ActiveCol(), 2);

    typeEvents(w);
    ui_->prompts.clear();
    const QString row1 = w.SS->cellText(1, 1);
    // The toolbar passes on the key of whichever button it holds, so the keys of the disabled
    // buttons, and one that is unknown, must change nothing and ask nothing.
    for (const char* key : {"insertRowDisabled", "deleteRowDisabled", "nothing"})
        w.tb_ButtonClick(QString::fromLatin1(key));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w.SS->cellText(1, 1), row1);
    EXPECT_EQ(g.analysis.stress.StressEventCount, 4);

    // A double click edits inside the cell; moving on gives the arrows back.
    emit w.SS->cellDoubleClicked(1, 1);
    EXPECT_FALSE(w.SS->arrowsExitEditMode());
    w.SS->setCurrentCell(2, 1);
    EXPECT_TRUE(w.SS->arrowsExitEditMode());
    EXPECT_EQ(w.windowTitle(), "Stress Response Uncertainty Worksheet - Stress Event 3");
}

TEST_F(StressCommandsTest, NotesMarkTheMenuAndTheIncludeItem) {
    QString wrote = QStringLiteral("{\\rtf1 Crated by road.}");
    // The editor is replaced by a lambda that stores whatever "wrote" holds at the time of the
    // call. It is captured by reference, so clearing it further down makes the next opening store
    // empty notes.
    setNotesEditor([&](QWidget*, const QString& contextKey) {
        EXPECT_EQ(contextKey, "StressWorksheet");
        g.analysis.notes.StressNotes = wrote;
    });
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    EXPECT_FALSE(w.mnu_Print[2]->isEnabled());
    // "Update the Notes" is the Notes item; the panel rests after it.
    w.cmd_Notes->setHighlighted(true);
    w.cmd_Notes->click();
    EXPECT_FALSE(w.cmd_Notes->isHighlighted());
    EXPECT_EQ(w.mnu8->text(), "* &Notes *");
    ASSERT_TRUE(w.mnu_Print[2]->isEnabled());
    w.mnu_Print[2]->trigger();
    EXPECT_EQ(g.session.ReportNotesSelected[10], -1);
    // Empty notes undo all three marks: the stars in the menu text, the enabled include item, and
    // the choice made for the report, which goes from -1 back to 0.
    wrote.clear();
    w.mnu_Notes_Click();
    EXPECT_EQ(w.mnu8->text(), "&Notes");
    EXPECT_FALSE(w.mnu_Print[2]->isEnabled());
    EXPECT_EQ(g.session.ReportNotesSelected[10], 0);
}

TEST_F(StressCommandsTest, PrintAndPreviewTheStressReport) {
    // An event stored before the worksheet opens, so that typeEvents overwrites something and
    // Cancel at the end has something to bring back. The values 0.7 and 1.4 in row 11 match no
    // typed event, so a write to them would show.
    g.analysis.stress.StressEventCount = 1;
    g.analysis.stress.StressEventName[1] = QStringLiteral("Stored event");
    g.analysis.stress.StressUncertainty[1] = 0.25;
    g.analysis.stress.StressResponseCoefficient[1] = 1.0;
    g.analysis.mainTable.rows[10].ErrorSourceStdUncertainty = 0.7;
    g.analysis.mainTable.rows[10].ErrorSourceLimits = 1.4;
    // Chosen for the full report before: the preview leaves the choices so.
    g.session.ReportSectionSelected[10] = true;
    g.session.WorksheetOpenForReport[10] = 0;
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    typeEvents(w);

    QStringList printed;
    // The handler makes a new printer for each print. With 3 copies asked for, the list gets three
    // texts, and the first and last must be equal.
    setReportPrinterHandler([&printed]() -> std::unique_ptr<ReportPrinter> {
        return std::make_unique<RecordingPrinter>(3, &printed);
    });
    w.tb_ButtonClick(QStringLiteral("print"));
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[0].contains("Thermal shock"));
    EXPECT_EQ(printed[0], printed[2]);
    // A null printer stands for no printer chosen: the command ends without printing and the list
    // stays at 3.
    setReportPrinterHandler([]() -> std::unique_ptr<ReportPrinter> { return nullptr; });
    w.mnu_Print_Click(0);
    EXPECT_EQ(printed.size(), 3);

    // Shows that the handler ran at all; the checks inside it would otherwise be skipped without a
    // failure.
    bool previewed = false;
    setPreviewHandler([&](const ReportDocument& doc) {
        previewed = true;
        EXPECT_EQ(g.session.ReportKind, "Stress");
        // The preview works on a copy of the session with the section chosen.
        EXPECT_TRUE(g.session.ReportSectionSelected[10]);
        EXPECT_EQ(g.session.WorksheetOpenForReport[10], 0);
        const RenderedPdf pdf =
            renderAndReadPdf(doc, scratch("stress.pdf"), QStringLiteral("stress_worksheet_report"));
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        EXPECT_TRUE(pdf.text.contains("Stress Response Uncertainty"));
        EXPECT_TRUE(pdf.text.contains("Vibration"));
    });
    w.tb_ButtonClick(QStringLiteral("preview"));
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(g.session.ReportSectionSelected[10]);
    EXPECT_EQ(g.session.WorksheetOpenForReport[10], 0);
    // The report's store leaves row 11 to OK.
    EXPECT_EQ(g.analysis.mainTable.rows[10].ErrorSourceStdUncertainty, 0.7);
    EXPECT_EQ(g.analysis.mainTable.rows[10].ErrorSourceLimits, 1.4);

    // Cancel puts the stored events back as they were at opening.
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
    EXPECT_EQ(g.analysis.stress.StressEventCount, 1);
    EXPECT_EQ(g.analysis.stress.StressEventName[1], "Stored event");
    EXPECT_EQ(g.analysis.stress.StressEventName[2], "");
    EXPECT_EQ(g.analysis.stress.StressDegFreedom[4], 0.0);
    EXPECT_EQ(g.analysis.stress.StressUncertainty[1], 0.25);
}

TEST_F(StressCommandsTest, TheParetoChartReadsTheEventsAndGivesTheScreenBack) {
    // Differs from the current screen, so the checks at the end can tell the two apart and would
    // notice if one were restored into the other.
    g.session.CallerScreen = QStringLiteral("Navigator");
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    typeEvents(w);
    QStringList names;
    QString during;
    // Set up before the menu item is triggered, because the modal chart does not give control back
    // to the test until it is done.
    whenModalOpens<ParetoPlot>([&](ParetoPlot* p) {
        during = g.session.CurrentScreen;
        for (const auto& row : p->analysis().rows)
            names << row.name;
        const QImage shot = p->grab().toImage();
        expectShowsWindow(*p, shot);
        saveScreenshot(shot, QStringLiteral("stress_pareto_chart.png"));
        p->mnu_Click(0);
    });
    w.mnu6->trigger();
    EXPECT_EQ(during, Screen::ShippingErrorWorksheet);
    // By response uncertainty: 6.4, 1.0, 0.4, 0.3.
    EXPECT_EQ(names, QStringList({"Shipping", "Drop", "Thermal shock", "Vibration"}));
    EXPECT_EQ(g.session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(g.session.CallerScreen, "Navigator");
}

TEST_F(StressCommandsTest, HelpTopicsAndTheAnalysisGuide) {
    g.settings.HomeFolder = scratch("home");
    QDir().mkpath(g.settings.HomeFolder + "/Help");
    for (int topic : {219, 676, 705}) {
        // Each page is closed, and so written out, when its QFile leaves the loop body, before the
        // help window looks for it.
        QFile page(g.settings.HomeFolder + QStringLiteral("/Help/%1.html").arg(topic));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<p>Topic %1</p>").arg(topic).toUtf8());
    }
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    const int topics[] = {219, 676, 705};
    for (int i = 0; i < 3; ++i) {
        w.mnu_Help_Option_Click(i);
        ASSERT_TRUE(HelpWindow::instance());
        EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains(
            QStringLiteral("Topic %1").arg(topics[i])));
    }

    // The guide's move closes the worksheet through Cancel, asking first.
    typeEvents(w);
    QString topic, caption;
    // Starts as true so that the false expected later must come from the refused close inside the
    // handler.
    bool closed = true;
    setAnalysisGuideTopic([&](const QString& t, const QString& c, QWidget* caller) {
        topic = t;
        caption = c;
        EXPECT_EQ(caller, &w);
        EXPECT_EQ(g.session.CurrentScreen, Screen::MainScreen);
        ui_->answers.push_back(MsgAnswer::Cancel);
        closed = CloseGuideCaller(caller);
    });
    w.mnu_Help_Option_Click(4);
    EXPECT_EQ(topic, "Estimating Uncertainty due to Shipping and Handling Stress");
    EXPECT_EQ(caption, "Stress Response Uncertainty");
    EXPECT_FALSE(closed);
    EXPECT_EQ(g.analysis.stress.StressEventCount, 4);
    // After the refusal the four events are still there. No then closes the worksheet and puts
    // back the count of 0 from its opening; ErrorFlag set to true marks the end as a cancel.
    ui_->answers.push_back(MsgAnswer::No);
    EXPECT_TRUE(w.closeForGuide());
    EXPECT_EQ(g.analysis.stress.StressEventCount, 0);
    EXPECT_TRUE(g.session.ErrorFlag);
}

TEST_F(StressCommandsTest, TheCloseBoxAsksAsCancelDoes) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    std::vector<SourceRowResult> delivered;
    // The receiver collects every delivery, so the test sees both that the refused close delivered
    // nothing and that OK delivered exactly once.
    w.setResultReceiver([&delivered](const SourceRowResult& r) { delivered.push_back(r); });
    w.show();
    QApplication::processEvents();
    type(w, 1, 1, QStringLiteral("Shipping"));
    type(w, 1, 4, QStringLiteral("0.5"));
    type(w, 1, 6, QStringLiteral("1"));
    // Cancel to the question refuses the close: the edits stay.
    ui_->answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain changes?");
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    EXPECT_EQ(w.SS->cellText(1, 1), "Shipping");
    // Yes closes through OK: the event is stored and row 11 takes it.
    ui_->answers.push_back(MsgAnswer::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(g.analysis.stress.StressEventCount, 1);
    EXPECT_EQ(g.analysis.stress.StressEventName[1], "Shipping");
    // Row 11 of the main table is handed the event's uncertainty, once.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].errorSource, 10);
    EXPECT_DOUBLE_EQ(delivered[0].stdUncertainty, 0.5);
    EXPECT_FALSE(g.session.ErrorFlag);
}

}  // namespace
