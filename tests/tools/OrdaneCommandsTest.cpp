// The Ordane worksheet's Edit menu and toolbar, the equation font, printing
// of its tolerance-limit sheet, and the measures of its layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>

#include "data/ui/UnitsRevision.h"
#include "platform/Profile.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "tools/FindReplace.h"
#include "tools/NotesEditor.h"
#include "tools/OrdaneLayout.h"
#include "tools/OrdaneWorksheetFixture.h"

namespace {

// Adds menu, toolbar and focus helpers to the worksheet fixture. A test shows the sheet first,
// moves the focus, and then looks up actions again, because a focus change can swap toolbar
// actions.
class OrdaneCommandsTest : public OrdaneWorksheetTest {
protected:
    // Handlers set by the tests capture test locals by reference, so they are emptied here before
    // the next test could call one with dangling captures.
    void TearDown() override {
        setReportPrinterHandler({});
        setPreviewHandler({});
        OrdaneWorksheetTest::TearDown();
    }
    OrdaneWorksheet& shownSheet() {
        openSheet();
        sheet_->show();
        sheet_->activateWindow();
        QApplication::processEvents();
        return *sheet_;
    }
    // Checks the sheet's own focus child rather than the application's, so the result does not
    // hang on the window manager activating the window. A failed ASSERT leaves this helper but not
    // the calling test.
    void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(sheet_->focusWidget(), w) << w->objectName().toStdString();
    }
    // The index is the one mnu_Edit_Action_Click takes: 4 selects all, 6 inserts a row, 7 deletes
    // one, 9 opens the find dialog and 11 the units editor.
    QAction* edit(int i) { return in<QAction>(QStringLiteral("mnu_Edit_Action_%1").arg(i)); }
    // Cut, Copy, Paste, Delete, Insert Row, Delete Row after the menu opened.
    QString enabled() {
        // Opening the menu is what brings the enabled states up to date, so the handler must run
        // before any of them is read.
        sheet_->mnu_Edit_Click();
        QString s;
        for (int i : {0, 1, 2, 3, 6, 7})
            s += edit(i)->isEnabled() ? '1' : '0';
        return s;
    }
    // Returns null when the toolbar holds no action of that key. The tests rely on this to tell
    // insertRow from insertRowDisabled.
    QAction* button(const char* key) {
        return sheet_->toolbar()->findChild<QAction*>(QStringLiteral("tb_") + key);
    }
};

TEST_F(OrdaneCommandsTest, EditItemsFollowTheFocusedControlAndTheClipboard) {
    shownSheet();
    // An image without text separates "the clipboard holds something" from "the clipboard holds
    // text": the equation box can paste it, a plain text box cannot.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const struct {
        const char* control;
        bool textOnClipboard;
        const char* expected;  // Cut Copy Paste Delete InsertRow DeleteRow
    } cases[] = {
        {"cbo_MeasArea", true, "111000"},    {"cbo_TolUnits", false, "110000"},
        {"txt_eqn", false, "111100"},         // only a picture on the clipboard
        {"txt_ItemText_0", false, "110100"},  // a text box does not paste a picture
        {"txt_ItemText_0", true, "111100"},  {"SS", true, "111111"},
        {"txt_Focus", true, "000000"},  // no control of the four kinds
    };
    for (const auto& c : cases) {
        if (c.textOnClipboard)
            QApplication::clipboard()->setText("x");
        else
            QApplication::clipboard()->setImage(picture);
        // Clipboard and focus are both in place before the menu opens. With the picture and
        // txt_ItemText_0 the result is "110100": paste is off, the other three text commands are
        // on, and both row commands are off.
        focus(in<QWidget>(QString::fromLatin1(c.control)));
        EXPECT_EQ(enabled(), c.expected) << c.control;
    }
}

TEST_F(OrdaneCommandsTest, RowCommandsActOnlyWhileTheGridHasTheFocus) {
    shownSheet();
    setRows({"a", "b", "c"});
    focus(in<QWidget>("txt_ItemText_0"));
    // Away from the grid the button carries another key, so a lookup of "insertRow" has to find
    // nothing.
    EXPECT_NE(button("insertRowDisabled"), nullptr);
    EXPECT_EQ(button("insertRow"), nullptr);
    EXPECT_FALSE(edit(6)->isVisible());
    // Both routes are tried, the toolbar button and the menu handler. The handler has to check the
    // focus itself, since a direct call bypasses the hidden menu item.
    button("insertRowDisabled")->trigger();
    sheet_->mnu_Edit_Action_Click(6);  // as a stray shortcut would
    EXPECT_EQ(sheet_->grid()->cellText(1, 1), "a");

    focus(sheet_->grid());
    // Stops the test here if the swap did not happen, because the button is dereferenced further
    // down.
    ASSERT_NE(button("insertRow"), nullptr);
    EXPECT_NE(button("deleteRow"), nullptr);
    QStringList keys;
    // Separators become "-" and mid(3) cuts the "tb_" prefix, so "tb_undo" is listed as "undo".
    // The joined string pins order and grouping as well as presence.
    for (const QAction* a : sheet_->toolbar()->actions())
        keys << (a->isSeparator() ? QStringLiteral("-") : a->objectName().mid(3));
    EXPECT_EQ(keys.join(' '),
              "OK cancel - newBlue openBlue saveBlue saveAsBlue print preview - undo cutBlue "
              "copyBlue pasteBlue deleteRed insertRow deleteRow units - addVariables - notes - "
              "calculatorL - run spreadsheet calculator - functions - help");
    EXPECT_EQ(button("saveAsBlue")->toolTip(), "Save Specification As");
    // SetActiveCell takes the column first, while cellText takes the row first: this is column 1,
    // row 2. The insertion turns a, b, c into a, blank, b, c.
    sheet_->grid()->SetActiveCell(1, 2);
    button("insertRow")->trigger();
    EXPECT_EQ(sheet_->grid()->cellText(2, 1), "");
    EXPECT_EQ(sheet_->grid()->cellText(3, 1), "b");
    // Read after the insertion, so the shifted rows b and c must still show the two different
    // shades of neighbouring rows.
    EXPECT_EQ(sheet_->grid()->rowBackColor(3), QColor(255, 250, 230));
    EXPECT_EQ(sheet_->grid()->rowBackColor(4), QColor(245, 240, 210));
    // The blank row is made active again and deleted, which brings b back to row 2 and leaves
    // three rows for the selection below.
    sheet_->grid()->SetActiveCell(1, 2);
    button("deleteRow")->trigger();
    EXPECT_EQ(sheet_->grid()->cellText(2, 1), "b");

    // Select All takes rows 1 to the last that holds data.
    sheet_->mnu_Edit_Action_Click(4);
    EXPECT_EQ(sheet_->grid()->SelBlockRow(), 1);
    EXPECT_EQ(sheet_->grid()->SelBlockRow2(), 3);
    EXPECT_EQ(sheet_->grid()->SelBlockCol2(), 4);
}

TEST_F(OrdaneCommandsTest, FindFromTheGridOffersTheRowsName) {
    shownSheet();
    setRows({"gain", "offset"});
    focus(sheet_->grid());
    // The active cell is in column 3, yet the search must offer "offset", the name from column 1
    // of the same row, and move the active column there.
    sheet_->grid()->SetActiveCell(3, 2);
    QString offered, caller;
    QObject* target = nullptr;
    // Registered before the click because the dialog is modal and the click does not return until
    // it closes. The session values are copied inside, since CallerScreen is put back afterwards.
    whenModalOpens<FindReplaceDialog>([&](FindReplaceDialog* d) {
        offered = session.FindSelectedText;
        caller = session.CallerScreen;
        target = d->target();
        d->reject();
    });
    const QString before = session.CallerScreen;
    sheet_->mnu_Edit_Action_Click(9);
    EXPECT_EQ(offered, "offset");
    EXPECT_EQ(caller, "Ordane");
    EXPECT_EQ(target, sheet_->grid());
    EXPECT_EQ(sheet_->grid()->ActiveCol(), 1);
    EXPECT_EQ(session.CallerScreen, before);
}

TEST_F(OrdaneCommandsTest, UndoTwiceChangesNothingTheSecondTime) {
    shownSheet();
    auto* box = in<QLineEdit>("txt_ItemText_1");
    focus(box);
    // setText clears the line edit's undo history, so just the two inserts that follow can be
    // undone.
    box->setText("");
    box->insert("845");
    box->insert("8A");
    sheet_->mnu_Undo_Click();
    const QString once = box->text();
    // Which text the first undo leaves is not pinned, only that it undid something. The second
    // call must not step further back through the history.
    EXPECT_NE(once, "8458A");
    sheet_->mnu_Undo_Click();
    EXPECT_EQ(box->text(), once);
}

TEST_F(OrdaneCommandsTest, TheEquationFontDialogOpensOnTheStoredFontAndWritesFlagsAsNumbers) {
    openSheet();
    // A size of 0 and an empty name must fall back to 10 and Arial in the dialog, while the flag
    // "-1" reads as true.
    WriteProfileString("Equation Font", "Font Size", "0");
    WriteProfileString("Equation Font", "Font Name", "");
    WriteProfileString("Equation Font", "Font Italic", "-1");
    // An empty answer plays the cancelled dialog. It has to be queued before the click that asks
    // for it.
    ui_->fontAnswers.push_back(std::nullopt);
    sheet_->mnu_Font_Click();
    ASSERT_EQ(ui_->fontRequests.size(), 1u);
    EXPECT_EQ(ui_->fontRequests[0].title, "Equation Font");
    EXPECT_EQ(ui_->fontRequests[0].size, 10);
    EXPECT_EQ(ui_->fontRequests[0].name, "Arial");
    EXPECT_TRUE(ui_->fontRequests[0].italic);
    // The stored 0 must survive: the fallback size 10 is for the dialog and is not written back.
    EXPECT_EQ(GetProfileString("Equation Font", "Font Size", "", 255), "0")
        << "cancel writes nothing";

    FontChoice chosen;
    chosen.name = "DejaVu Sans Mono";
    chosen.size = 12;
    chosen.italic = false;
    chosen.bold = true;
    ui_->fontAnswers.push_back(chosen);
    sheet_->mnu_Font_Click();
    EXPECT_EQ(GetProfileString("Equation Font", "Font Name", "", 255), "DejaVu Sans Mono");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Size", "", 255), "12");
    // Flags are stored as numbers, "0" for false and "-1" for true, the same form the dialog reads
    // back.
    EXPECT_EQ(GetProfileString("Equation Font", "Font Italic", "", 255), "0");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Bold", "", 255), "-1");
    // The choice must reach the open equation section at once, not just the profile.
    EXPECT_EQ(sheet_->equationSection()->font().pointSize(), 12);
    EXPECT_TRUE(sheet_->equationSection()->font().bold());
}

// A worksheet of n variables whose values are texts and numbers.
void fillVariables(OrdaneCommandsTest&, OrdaneWorksheet& w, int n) {
    // Rows count from 1. Odd rows get a number and even rows a word, so v1 is 1.5, v2 is "text"
    // and v3 is 3.5. Equations that calculate should use the odd ones.
    for (int r = 1; r <= n; ++r) {
        w.grid()->setCellText(r, 1, QStringLiteral("v%1").arg(r));
        w.grid()->setCellText(r, 2, QStringLiteral("variable %1").arg(r));
        w.grid()->setCellText(r, 3, r % 2 ? QStringLiteral("%1.5").arg(r) : QStringLiteral("text"));
        w.grid()->setCellText(r, 4, QStringLiteral("mV"));
    }
}

TEST_F(OrdaneCommandsTest, TheSheetPrintsItsSectionsInOrderAndLeavesTheWorkingRowsAlone) {
    // The session starts with one variable of its own and the grid gets 120, so a printout that
    // wrote its rows back to the session would show in the count and in the columns.
    session.OrdaneVariableCount = 1;
    session.OrdaneVariableColumns.redim(4, 1);
    session.OrdaneVariableColumns.at(1, 1) = "k";
    session.OrdaneVariableColumns.at(3, 1) = "a text";
    openSheet();
    fillVariables(*this, *sheet_, 120);
    setSection("b = 1");
    in<QPushButton>("cmd_Evaluate")->click();
    // Copied after the evaluation and before printing, so the later comparison covers what
    // printing does and nothing the evaluation did.
    const TextTable2 columns = session.OrdaneVariableColumns;

    QString text;
    int pages = 0;
    // Runs inside the print command, in place of opening a preview. The session count is therefore
    // checked while the document is being shown, not just after the command has returned. An
    // ASSERT in here leaves the lambda alone.
    setPreviewHandler([&](const ReportDocument& doc) {
        const RenderedPdf pdf = renderAndReadPdf(doc, scratch("ordane.pdf"), "ordane-sheet");
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        text = pdf.text;
        pages = pdf.pages;
        EXPECT_TRUE(text.contains("variable 120")) << "the sheet reads the worksheet's rows";
        EXPECT_EQ(session.OrdaneVariableCount, 1) << "the working rows stay the caller's";
        // The preview window as the analyst sees it.
        PrintSS window(PrintSS::partsOf({analysis, session, settings}),
                       PrintSS::hostOver({analysis, session, settings}), doc, nullptr,
                       sheet_->windowTitle());
        // Any maximized state is cleared first, so that the fixed size takes effect and the scroll
        // bar check has a known width.
        window.setWindowState(Qt::WindowNoState);
        window.resize(1280, 800);
        window.show();
        QApplication::processEvents();
        auto* view = window.findChild<QPrintPreviewWidget*>(QStringLiteral("vs_Print"));
        auto* graphics = view ? view->findChild<QGraphicsView*>() : nullptr;
        ASSERT_NE(graphics, nullptr);
        EXPECT_FALSE(graphics->horizontalScrollBar()->isVisible());
        const QImage shot = window.grab().toImage();
        expectShowsWindow(window, shot);
        saveScreenshot(shot, "ordane-sheet-preview.png");
    });
    // Argument 1 goes to the preview handler, argument 0 to the printer handler.
    sheet_->mnu_Print_Click(1);
    EXPECT_EQ(session.ReportKind, "Ordane");
    qsizetype at = 0;
    for (const char* heading :
         {"Item Identification Data:", "Parameter Identification Data:", "Measurement Units:",
          "Tolerance Limit Equations:", "Specification Algorithm:", "Specification Variables:",
          "Specification Variables (cont.)", "Parameter Tolerance Limits:"}) {
        // Each search starts at the previous heading, so one that is out of order gives -1 and
        // fails. The position then stays put, and the remaining headings are still checked.
        const qsizetype found = text.indexOf(QLatin1String(heading), at);
        EXPECT_GE(found, at) << heading << "\n" << text.toStdString();
        if (found >= 0)
            at = found;
    }
    // "(cont.)" opens a page of its own.
    const qsizetype cont = text.indexOf("Specification Variables (cont.)");
    ASSERT_GT(cont, 0);
    // The extracted text parts pages by form feeds. Searching backwards from the heading finds one
    // only if a page ended before it.
    EXPECT_NE(text.lastIndexOf(QChar('\f'), cont), -1);
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(session.OrdaneVariableColumns == columns);
    EXPECT_EQ(session.OrdaneVariableCount, 1);
    EXPECT_EQ(session.OrdaneVariableColumns.at(3, 1), "a text");

    // Three copies are three documents; a cancelled printer dialog collects nothing.
    QStringList printed;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, printed); });
    sheet_->mnu_Print_Click(0);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(printed[0], printed[2]);
    EXPECT_TRUE(printed[0].contains("variable 120"));
    EXPECT_EQ(session.OrdaneVariableColumns.at(3, 1), "a text");
    // A marker value: it would be lost if the report were collected in spite of the empty printer
    // pointer, which stands for the cancelled dialog.
    session.OrdaneReport.Manufacturer = "kept";
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });
    sheet_->mnu_Print_Click(0);
    EXPECT_EQ(session.OrdaneReport.Manufacturer, "kept");
    EXPECT_EQ(session.OrdaneVariableColumns.at(3, 1), "a text");
}

TEST_F(OrdaneCommandsTest, ABlankStartOfTheGridPrintsNoVariables) {
    openSheet();
    // The one name sits in row 6 with nothing above it, so the sheet counts as having no variables
    // even though the grid is not empty.
    setRows({"late"}, 6);
    sheet_->CollectOrdaneReportData(session);
    EXPECT_EQ(session.OrdaneReport.HasVariables, 0);
    EXPECT_EQ(session.OrdaneVariableCount, 0);
    setRows({"x"}, 2);
    sheet_->grid()->setCellText(2, 3, "1,234.5 mV");
    sheet_->CollectOrdaneReportData(session);
    EXPECT_EQ(session.OrdaneReport.HasVariables, -1);
    // With row 2 filled, the count runs to the last filled row, 6, so the blank rows 1 and 3 to 5
    // are included.
    EXPECT_EQ(session.OrdaneVariableCount, 6);
    // Addressed by column, then row. The value "1,234.5 mV" loses its thousands separator and its
    // unit on the way.
    EXPECT_EQ(session.OrdaneVariableColumns.at(3, 2), "1234.5");
    EXPECT_EQ(session.OrdaneReport.ToleranceCategory, "Two-Sided");
}

TEST_F(OrdaneCommandsTest, NotesMarkTheMenuAndIncludeNotesFollowsThem) {
    session.OrdaneIncludeNotes[0] = 0;
    openSheet();
    auto* include = in<QAction>("mnu_Print_2");
    auto* notes = in<QAction>("mnu_Notes");
    EXPECT_FALSE(include->isEnabled());
    QString key;
    // The former editor is kept and put back below, because this lambda refers to locals of the
    // test.
    const auto previous = setNotesEditor([&](QWidget*, const QString& contextKey) {
        key = contextKey;
        analysis.notes.OrdaneNotes[0] = "{\\rtf1\\ansi kept\\par}";
    });
    // The toolbar opens the editor here and the menu handler does so later. Both must refresh the
    // notes caption and the include item.
    sheet_->tb_ButtonClick("notes");
    EXPECT_EQ(key, "Ordane");
    EXPECT_EQ(notes->text(), "* &Notes *");
    ASSERT_TRUE(include->isEnabled());
    include->trigger();
    EXPECT_TRUE(include->isChecked());
    EXPECT_EQ(session.OrdaneIncludeNotes[0], -1);

    setNotesEditor([this](QWidget*, const QString&) { analysis.notes.OrdaneNotes[0].clear(); });
    sheet_->mnu_Notes_Click();
    EXPECT_EQ(notes->text(), "&Notes");
    EXPECT_FALSE(include->isEnabled());
    // Clearing the notes disables the item without unchecking it, so a maintainer should not take
    // the check mark as proof that notes exist.
    EXPECT_TRUE(include->isChecked()) << "the check mark stays";
    setNotesEditor(previous);

    // Cancel takes the flag back.
    sheet_->mnu_Exit_Click(1);
    // The flag was 0 when the sheet opened and -1 after the trigger. Leaving by Cancel must
    // restore the opening value.
    EXPECT_EQ(session.OrdaneIncludeNotes[0], 0);
}

TEST_F(OrdaneCommandsTest, UpdateUnitsRefillsTheListsOnlyAfterTheEditorChangedThem) {
    openSheet();
    auto* nominal = in<QComboBox>("cbo_NomUnits");
    {
        // The marker is in no units table, so it vanishes as soon as the list is refilled. Signals
        // are blocked to keep the sheet from reacting to the added item.
        const QSignalBlocker block(nominal);
        nominal->addItem("marker");
    }
    whenModalOpens<UnitsRevision>([](UnitsRevision* d) { d->mnu_Return_Click(); });
    sheet_->tb_ButtonClick("units");
    EXPECT_GE(nominal->findText("marker"), 0) << "left without a change: nothing read again";

    whenModalOpens<UnitsRevision>([](UnitsRevision* d) {
        // Adding a unit is the change that makes the sheet read its lists again on return.
        typeInto(d->findChild<QLineEdit*>("UnitsBox"), "uV", false);
        typeInto(d->findChild<QLineEdit*>("MultipliersBox"), "0.000001", false);
        d->findChild<QAction*>("tb_addUnit")->trigger();
        d->mnu_Return_Click();
    });
    sheet_->mnu_Edit_Action_Click(11);
    EXPECT_EQ(nominal->findText("marker"), -1);
    EXPECT_GE(nominal->findText("uV"), 0);
    // Refilling a combo box drops its selection, so the three choices must be set again by the
    // sheet.
    EXPECT_EQ(nominal->currentText(), "V");
    EXPECT_EQ(in<QComboBox>("cbo_TolUnits")->currentText(), "mV");
    EXPECT_EQ(in<QComboBox>("cbo_MeasArea")->currentText(), "Electrical");
}

TEST_F(OrdaneCommandsTest, TheSectionTakesTheFocusFlushLeftWithTheCaretWhereItWas) {
    shownSheet();
    RichTextBox* box = sheet_->equationSection();
    focus(in<QWidget>("txt_ItemText_0"));
    box->setHtml(
        QStringLiteral("<p style=\"margin-left:40px; text-indent:20px\">a = 1</p>"
                       "<p>b = 2</p>"));
    QTextCursor caret = box->textCursor();
    // "a = 1" takes positions 0 to 4 and its paragraph end 5, so the second paragraph starts at 6
    // and position 8 lies just before its "=". Reformatting on focus must not move the caret from
    // there.
    caret.setPosition(8);
    box->setTextCursor(caret);
    focus(box);
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        EXPECT_EQ(b.blockFormat().leftMargin(), 0.0);
        EXPECT_EQ(b.blockFormat().textIndent(), 0.0);
    }
    EXPECT_EQ(box->textCursor().position(), 8);
    EXPECT_EQ(box->toPlainText().trimmed(), QStringLiteral("a = 1\nb = 2"));
    EXPECT_FALSE(box->document()->defaultTextOption().tabs().isEmpty());
}

TEST(OrdaneLayout, MeasuresOfTheWorksheet) {
    // 12.6 rows of 20 pixels, a header of 24 and the frame: 12 whole rows.
    EXPECT_EQ(ordaneVisibleRows(24 + 3 + int(12.6 * 21), 24, 20), 12);
    // A row of 20 takes 21 pixels, so 12 rows and the header make 12 * 21 + 24 = 276.
    EXPECT_EQ(ordaneGridHeight(12, 24, 20), 12 * 21 + 24);
    // Stops are 720 apart and run to the first one at or beyond the width: 4320 falls short of
    // 5000, so 5040 is included.
    EXPECT_EQ(ordaneTabStops(5000), (QList<int>{720, 1440, 2160, 2880, 3600, 4320, 5040}));
    EXPECT_EQ(ordaneControlFontSize(10), 8);
    EXPECT_EQ(ordaneControlFontSize(7), 7);
    // The first three columns take 20, 40 and 15 percent of 1000. The last takes what is left
    // after the 5 is set aside: 1000 - 5 - 750 = 245.
    EXPECT_EQ(ordaneColumnWidths(1000, 5), (std::array<int, 4>{200, 400, 150, 245}));
}

TEST_F(OrdaneCommandsTest, TheWindowWithItsToolbarAndAFileShowsWhole) {
    openSheet();
    sheet_->resize(1180, 760);
    sheet_->show();
    QApplication::processEvents();
    fillVariables(*this, *sheet_, 8);
    // With v1 = 1.5 and v3 = 3.5, b is 3 and c is 6.5, so the equations give 6.5 and -6.5. The
    // middle line is a comment, and the word in v2 is never used.
    setSection("b = v1 * 2\n' the gain\nc = b + v3");
    setEquation("txt_UpperLimitEq", "L1 = c");
    setEquation("txt_LowerLimitEq", "L2 = -c");
    in<QPushButton>("cmd_Evaluate")->click();
    QApplication::processEvents();
    // 24 buttons and 8 separators. An action added to the toolbar changes this number as well as
    // the key list checked above.
    EXPECT_EQ(sheet_->toolbar()->actions().size(), 32);
    EXPECT_FALSE(sheet_->grid()->horizontalScrollBar()->isVisible());
    // The grid shows whole rows.
    const int header = sheet_->grid()->horizontalHeader()->height();
    const int row = sheet_->grid()->verticalHeader()->defaultSectionSize();
    // What remains after the header and the frame at top and bottom must divide evenly by the row
    // height. A remainder would mean a row cut off at the lower edge.
    EXPECT_EQ((sheet_->grid()->height() - 2 * sheet_->grid()->frameWidth() - header) % row, 0);
    const QImage shot = sheet_->grab().toImage();
    expectShowsWindow(*sheet_, shot);
    saveScreenshot(shot, "ordane-worksheet-toolbar.png");
}

}  // namespace
