// The stress response worksheet's menus and toolbar: the Edit commands on
// the grid, printing and preview of the stress report, the Pareto chart, the
// notes, the Run and Help menus, the procedure steps and the two buttons
// under them, the grid's keys and focus, and the window's activation.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "core/TemplateIdentification.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/ToolbarImages.h"
#include "reports/ParetoAnalysis.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportNotes.h"
#include "reports/StressResponseReport.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EditMenuState.h"
#include "ui/HelpTopics.h"
#include "ui/MenuItems.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/ToolbarEntryGroups.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

using namespace stress;

namespace {

const QString kTitle = QStringLiteral("Stress Response Uncertainty Worksheet");
const QString kCaptionPrefix = QStringLiteral("Stress Response Uncertainty Worksheet - ");
const QString kGuideTopic =
    QStringLiteral("Estimating Uncertainty due to Shipping and Handling Stress");
const QString kGuideCaption = QStringLiteral("Stress Response Uncertainty");
constexpr int kStressSection = 10;
const QColor kHeading(0, 0, 128);

// The per-event values that belong to an event rather than to a grid row:
// they move when rows are inserted or deleted above them.
template <typename A>
void shiftRows(A& a, int row, int count, bool insert, typename A::value_type blank) {
    // The tables hold 31 elements with rows counted from 1, so the last valid index is the event
    // limit itself and element 0 is not touched.
    const int last = kMaxEvents;
    if (insert) {
        // Runs from the bottom up because source and target overlap: going down would overwrite
        // values before they were moved. Inserting 2 rows at row 5 with 30 events sets a[30] from
        // a[28] and so on to a[7] from a[5], then blanks 5 and 6. What stood in 29 and 30 drops
        // out, which is why insertRows checks those rows first.
        for (int i = last; i >= row + count; --i)
            a[std::size_t(i)] = a[std::size_t(i - count)];
        for (int i = row; i < row + count && i <= last; ++i)
            a[std::size_t(i)] = blank;
    } else {
        // Runs from the top down, the reverse of the insertion, for the same overlap. Deleting 2
        // rows at row 5 sets a[5] from a[7] and so on to a[28] from a[30], and the fill below then
        // blanks 29 and 30.
        for (int i = row; i + count <= last; ++i)
            a[std::size_t(i)] = a[std::size_t(i + count)];
        // The max keeps the fill from reaching above the deleted block if count is larger than the
        // number of rows left from row on.
        for (int i = std::max(row, last - count + 1); i <= last; ++i)
            a[std::size_t(i)] = blank;
    }
}

}  // namespace

// ---- menus and toolbar ----

void ShippingErrorWorksheet::buildMenus(QMenuBar* bar) {
    const auto command = [this, bar](const QString& name, const QString& text,
                                     std::function<void()> run) {
        return addMenuCommand(bar, name, text, this, std::move(run));
    };
    command(QStringLiteral("mnu_Exit(1)"), QStringLiteral("&OK"), [this] { mnu_Exit_Click(1); });
    command(QStringLiteral("mnu_Exit(2)"), QStringLiteral("&Cancel"),
            [this] { mnu_Exit_Click(2); });

    // A position in this list is the index that mnu_Print_Click receives and the slot in
    // mnu_Print. The empty entry takes a number too, so the fonts item is 4 and the nomenclature
    // item 5; adding or moving an entry means changing the switch there as well.
    addItemsMenu(
        bar, QStringLiteral("&Print"), QStringLiteral("mnu(1)"), QStringLiteral("mnu_Print(%1)"),
        {{"&Print"},
         {"Pre&view"},
         {"&Include Notes"},
         {},
         {"Report &Fonts"},
         {"Report &Nomenclature"}},
        this, [this](int i) { mnu_Print_Click(i); }, mnu_Print);
    mnu_Print[2]->setCheckable(true);

    editMenu = addItemsMenu(
        bar, QStringLiteral("&Edit"), QStringLiteral("mnu(2)"), QStringLiteral("mnu_Edit(%1)"),
        {{"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
         {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
         {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
         {"&Delete"},
         {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
         {},
         {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         {"Delete &Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        this, [this](int i) { mnu_Edit_Click(i); }, mnu_Edit);
    // Del is the grid's own key (outside an edit it clears the cell); the
    // menu only names it.
    mnu_Edit[3]->setText(QStringLiteral("&Delete\tDel"));
    // The items are set again at each opening because the clipboard and the editor's selection can
    // change without the grid gaining or losing the focus.
    connect(editMenu, &QMenu::aboutToShow, this, [this] { SetEditItems(); });

    addRunMenu(bar, {.menu = QStringLiteral("mnu(3)"), .item = QStringLiteral("mnu_Run(%1)")}, this,
               [this](int i) { mnu_Run_Click(i); });

    // The trailing 1 starts the numbering at 1, unlike the other menus: degrees of freedom is item
    // 1 and sample size item 2, the two made checkable below, and slot 0 of mnu_Options is not
    // filled.
    addItemsMenu(
        bar, QStringLiteral("Displa&y"), QStringLiteral("mnu(4)"),
        QStringLiteral("mnu_Options(%1)"),
        {{"&Degrees of Freedom"},
         {"&Sample Size"},
         {},
         {"Confidence &Level"},
         {"Coverage &Factor"}},
        this, [this](int i) { mnu_Options_Click(i); }, mnu_Options, 1);
    mnu_Options[1]->setCheckable(true);
    mnu_Options[2]->setCheckable(true);
    mnu5 = command(QStringLiteral("mnu(5)"), QStringLiteral("Degrees of &Freedom"),
                   [this] { mnu_DegreesOfFreedom_Click(); });
    mnu6 = command(QStringLiteral("mnu(6)"), QStringLiteral("Pareto &Diagram"),
                   [this] { mnu_Pareto_Click(); });
    mnu8 =
        command(QStringLiteral("mnu(8)"), QStringLiteral("&Notes"), [this] { mnu_Notes_Click(); });

    addItemsMenu(
        bar, QStringLiteral("&Help"), QStringLiteral("mnu_Help"),
        QStringLiteral("mnu_Help_Option(%1)"),
        {{"&Estimating Stress Response Uncertainty"},
         {"Detailed &Procedure"},
         {"Procedure &Steps"},
         {},
         {"&Analysis Guide Topic"}},
        this, [this](int i) { mnu_Help_Option_Click(i); }, mnu_Help_Option);
}

void ShippingErrorWorksheet::BuildToolbar() {
    // A local copy, since the filter handed to build captures it by value and toolbarRows_ must
    // record the same state that the buttons were chosen by.
    const bool rows = insertRowEnabled_;
    // Rebuilt only when the row buttons change, so the bar does not flicker
    // at every activation; the old buttons go later, since one of them may
    // be the button whose command moved the focus.
    if (toolbarBuilt_ && toolbarRows_ == rows)
        return;
    toolbarBuilt_ = true;
    toolbarRows_ = rows;
    // Off the grid the row buttons show their disabled pictures, which run
    // nothing; the row keys run either way.
    const auto edit = [this](int i) { mnu_Edit_Click(i); };
    toolbarCommands_ = ToolbarCommands(
        ToolbarTable({ExitButtons([this](int i) { mnu_Exit_Click(i); }, 1, 0),
                      PrintButtons([this](int i) { mnu_Print_Click(i); }),
                      JoinedGroups({EditButtons({}, edit, 0),
                                    {{"insertRow", "Insert Row", [edit] { edit(6); }},
                                     {"insertRowDisabled", "Insert Row", {}},
                                     {"deleteRow", "Delete Row", [edit] { edit(7); }},
                                     {"deleteRowDisabled", "Delete Row", {}}}}),
                      RunButtons([this](int i) { mnu_Run_Click(i); }),
                      HelpButton([this] { mnu_Help_Option_Click(0); })}));
    // The old buttons are cleared after the new command table is in place, so a key arriving
    // through tb_ButtonClick is looked up in the table of the present bar.
    ClearWorksheetToolbar(tb);
    toolbarCommands_.build(tb, [rows](const QString& key) { return RowButtonShown(key, rows); });
    // Laid out now: a bar rebuilt at a focus change shows its buttons at once.
    QApplication::sendPostedEvents(tb, QEvent::LayoutRequest);
}

void ShippingErrorWorksheet::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

// ---- the grid's focus and keys ----

bool ShippingErrorWorksheet::gridHasFocus() const {
    return FocusIsWithin(SS);
}

// Runs when the grid gains or loses the focus. The two flags are set first because BuildToolbar,
// called last, picks the enabled or disabled row buttons from insertRowEnabled_.
void ShippingErrorWorksheet::gridFocusChanged(bool in) {
    gridFocused_ = in;
    insertRowEnabled_ = in;
    if (in) {
        // Keeps the cell's text from before any typing, as the earlier text to go back to when an
        // entry is refused. recomputeBlock empties it for a while for entries that were not typed.
        focusText_ = SS->cellText(SS->ActiveRow(), SS->ActiveCol());
        // Row 0 and below are no event rows, so the caption then stays as it is instead of naming
        // an event 0.
        if (SS->ActiveRow() >= 1)
            setWindowTitle(kCaptionPrefix + QStringLiteral("Stress Event %1").arg(SS->ActiveRow()));
    } else if (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == this) {
        // The focus left the cells for another control of the worksheet.
        setWindowTitle(kCaptionPrefix);
    }
    SetEditItems();
    BuildToolbar();
}

// Starts by disabling everything, so that leaving the grid needs no further work: the early return
// leaves all the items grey. The null check covers the separator's slot, which may hold no action.
void ShippingErrorWorksheet::SetEditItems() {
    for (QAction* a : mnu_Edit) {
        if (a)
            a->setEnabled(false);
    }
    if (!gridHasFocus())
        return;
    const std::optional<int> format = ClipboardContentFormat();
    // With no recognised clipboard format the optional is empty and Paste stays disabled; plain
    // and rich text both enable it.
    bool clipboardText = format && (*format == kClipboardText || *format == kClipboardRichText);
    bool cut = true, copy = true;
    // Both conditions matter: an editor that is open but without the focus leaves the cell rules
    // in force, under which Cut and Copy are available whatever is selected.
    if (QLineEdit* e = SS->activeLineEditor(); e && e->hasFocus()) {
        // A cell being edited is a text box: its own selection and clipboard.
        const EditMenuState s = editMenuStateFor(e);
        cut = s.cut;
        copy = s.copy;
        clipboardText = s.paste;
    }
    mnu_Edit[0]->setEnabled(cut);
    mnu_Edit[1]->setEnabled(copy);
    mnu_Edit[2]->setEnabled(clipboardText);
    for (int i : {3, 4, 6, 7})
        mnu_Edit[std::size_t(i)]->setEnabled(true);
}

bool ShippingErrorWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Del is taken over only without modifiers and outside an edit. Shift+Del therefore stays
        // free for the Delete Row shortcut, and Del inside an open editor deletes text there.
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier &&
            !SS->activeLineEditor()) {
            SS_Change(SS->ActiveRow(), SS->ActiveCol());
            mnu_Edit_Click(3);
            // Returning true ends the key here. Otherwise the grid would handle the same Del again
            // after editDelete had already cleared and recomputed the cells.
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

bool ShippingErrorWorksheet::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void ShippingErrorWorksheet::Form_Activate() {
    // A window on its way out can still be activated; taking the focus back and rebuilding the
    // toolbar at that point would work on a closing worksheet.
    if (closing_)
        return;
    // The heading grows with the screen's scale.
    QFont f = pnl_Procedure_Hdr->font();
    f.setBold(true);
    // Raises the size to at least 10 points and never shrinks it: at a scale of 1.5 an 8 point
    // heading becomes 10, while one of 12 stays 12.
    if (p_.screenScaleY > 1.4)
        f.setPointSizeF(std::max(f.pointSizeF(), 10.0));
    pnl_Procedure_Hdr->setFont(f);
    // An open cell editor keeps its entry: the grid has the focus already.
    if (!SS->activeLineEditor() && !gridHasFocus())
        SS->setFocus();
    // currentRow_ is 0 until a row has been entered, and the steps are then marked for row 1. The
    // menu commands use the same fallback.
    MarkEventSteps(currentRow_ > 0 ? currentRow_ : 1);
    ui().setHourglass(false);
    BuildToolbar();
}

// ---- procedure steps and the buttons under them ----

QWidget* ShippingErrorWorksheet::buildStepColumn() {
    StepColumnColours colours;
    colours.header = kHeading;
    colours.headerText = Qt::white;
    colours.commandHover = stepcolours::kButtonHover;
    colours.commandText = Qt::white;
    colours.commandHoverText = kHeading;
    stepColumn = new ProcedureStepColumn(this, colours);
    stepColumn->setObjectName(QStringLiteral("stepColumn"));
    pnl_Procedure_Hdr =
        stepColumn->addHeader(QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Procedure"));
    // The captions follow the grid's columns: step 0 belongs to column 1 and step 5 to column 6,
    // which is how pnl_Step_Click finds the cell. Column 7 has no step. Reordering the captions
    // would send clicks to the wrong column.
    const char* const captions[] = {"Describe the Event",
                                    "Enter a \u00B1 Stress Limit",
                                    "Enter a % Confidence\r\nor Coverage Factor",
                                    "Enter the Stress\r\nUncertainty",
                                    "Enter Deg. Freedom\r\nor Sample Size",
                                    "Enter the Response Coefficient"};
    for (std::size_t i = 0; i < 6; ++i) {
        ProcedureStep* step = stepColumn->addStep(QString::fromUtf8(captions[i]));
        // The one-line captions are long: they wrap inside the column.
        step->label()->setWordWrap(true);
        pnl_Step[i] = step;
        pnl_StepLabel[i] = step->label();
    }
    const NotesAndPrintCommands commands = stepColumn->addNotesAndPrint(
        {.lit = true}, [this] { mnu_Notes_Click(); }, [this] { mnu_Print_Click(0); });
    cmd_Notes = commands.notes;
    cmd_Print = commands.print;
    shp_Notes = commands.notesFrame;
    shp_Print = commands.printFrame;
    connect(stepColumn, &ProcedureStepColumn::stepClicked, this,
            [this](int i) { pnl_Step_Click(i); });
    stepColumn->setFixedWidth(178);
    return stepColumn;
}

void ShippingErrorWorksheet::pnl_Step_Click(int index) {
    if (currentRow_ <= 0)
        currentRow_ = 1;
    // Held in a local because moving the focus and the active cell can run grid handlers that
    // change currentRow_; it is put back afterwards.
    const int row = currentRow_;
    SS->setFocus();
    // SetActiveCell takes the column first and the row second, the other way round from cellText.
    // SetSelection has the column first too.
    SS->SetActiveCell(index + 1, row);
    currentRow_ = row;
    MarkEventSteps(row);
}

// ---- Edit ----

void ShippingErrorWorksheet::recountAndRecompute(int row) {
    // Row numbers outside the event tables are ignored, since ComputeEventRow works on arrays
    // indexed by row.
    if (row < 1 || row > kMaxEvents)
        return;
    SS->setChangeMade(true);
    MarkEventSteps(row);
    // Renewed before the row and the total are computed, so that neither works beside a count from
    // before the edit. The value comes from the last filled row, so an empty row between two
    // events does not shorten the range.
    p_.events.StressEventCount = qint16(LastFilledRow(gridRows()));
    ComputeEventRow(row);
    ComputeTotal();
}

// Follows an edit that changed several cells at once: every row of the block is computed, then the
// total once at the end. Unlike recountAndRecompute it accepts limits outside the tables and clips
// them, so 28 to 40 becomes 28 to 30.
void ShippingErrorWorksheet::recomputeBlock(int row, int row2) {
    SS->setChangeMade(true);
    p_.events.StressEventCount = qint16(LastFilledRow(gridRows()));
    // A refused entry here was not typed: it is emptied, not given an
    // earlier text of another cell.
    const QString earlier = focusText_;
    focusText_.clear();
    for (int r = std::max(row, 1); r <= std::min(row2, kMaxEvents); ++r)
        ComputeEventRow(r);
    // Put back because the cell that has the focus may still be typed in, and a refusal there
    // needs its own earlier text.
    focusText_ = earlier;
    ComputeTotal();
    MarkEventSteps(currentRow_ > 0 ? currentRow_ : 1);
}

void ShippingErrorWorksheet::mnu_Edit_Click(int index) {
    QLineEdit* editor = SS->activeLineEditor();
    // The block is read before any command runs, so the recomputation covers the rows that were
    // selected when the command was given, even if the edit changes the selection. Without a block
    // the active row serves as both ends.
    const int row = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    const int row2 = SS->IsBlockSelected() ? SS->SelBlockRow2() : SS->ActiveRow();
    switch (index) {
        case 0:
        case 1:
        case 2:
            if (editor) {
                // Inside a cell being edited the commands act on its text.
                EditMenuCommand(editor, index);
                return;
            }
            // Checked before the grid is touched, so a refused paste leaves the cells, flags and
            // totals as they were.
            if (index == 2 && pasteRefused())
                return;
            if (index == 2) {
                // Pasted cells count as typed: a pasted limit is a given limit.
                const int col = SS->IsBlockSelected() ? SS->SelBlockCol() : SS->ActiveCol();
                // The clipboard is parsed here as well because the grid's paste does not tell
                // which cells it filled; the loop below needs them for the flags and for the last
                // row.
                const QList<QStringList> block =
                    parseTabSeparated(QApplication::clipboard()->text());
                SpreadsheetEdit(SS, QStringLiteral("Paste"));
                int last = row2;
                // The pasted block may reach below the selection. Three lines pasted with row 4
                // active move last from 4 to 6, and rows 4 to 6 are recomputed; lines past the
                // last event and cells past column 7 are left out.
                for (qsizetype i = 0; i < block.size() && row + i <= kMaxEvents; ++i) {
                    last = std::max(last, row + int(i));
                    // Sets the marks for given limit and Type B before recomputeBlock runs, so
                    // that each row is computed from what was pasted and not from what was given
                    // there earlier.
                    for (qsizetype j = 0; j < block[i].size() && col + j <= 7; ++j)
                        columnEntered(row + int(i), col + int(j));
                }
                recomputeBlock(row, last);
                return;
            }
            SpreadsheetEdit(SS, index == 0 ? QStringLiteral("Cut") : QStringLiteral("Copy"));
            // The cut rows are computed at once, so that the panels never
            // show a total that the rows do not give.
            if (index == 0)
                recomputeBlock(row, row2);
            return;
        case 3:
            editDelete();
            return;
        case 4:
            // The max keeps row 1 in the selection when the grid is empty, where the data row
            // count would give a block ending above its start.
            SS->SetSelection(1, 1, SS->MaxCols(), std::max(1, SS->DataRowCnt()));
            return;
        case 6:
            insertRows();
            return;
        case 7:
            deleteRows();
            return;
        default:
            return;
    }
}

void ShippingErrorWorksheet::editDelete() {
    // Taken before the row logic because a delete during an edit concerns the text of one cell.
    // This path does not go through recomputeBlock, so focusText_ stays available if the remaining
    // text is refused.
    if (SS->activeLineEditor()) {
        // Only the selected text goes (or the whole text when none is
        // selected); the entry is then taken as if typed.
        const int r = SS->ActiveRow();
        SpreadsheetEdit(SS, QStringLiteral("Delete"));
        // The row was read beforehand because ending the edit can move the active cell. When
        // endEdit reports false the entry was not taken, and there is nothing to compute.
        if (!SS->endEdit() || r < 1)
            return;
        ComputeEventRow(r);
        ComputeTotal();
        return;
    }
    const int row = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    const int row2 = SS->IsBlockSelected() ? SS->SelBlockRow2() : SS->ActiveRow();
    if (row < 1)
        return;
    SpreadsheetEdit(SS, QStringLiteral("Delete"));
    recomputeBlock(row, row2);
}

bool ShippingErrorWorksheet::pasteRefused() const {
    const int col = SS->IsBlockSelected() ? SS->SelBlockCol() : SS->ActiveCol();
    const int row = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    // Without an active cell the paste is refused silently; a message appears only for text that
    // is not a number.
    if (row < 1 || col < 1)
        return true;
    const QList<QStringList> rows = parseTabSeparated(QApplication::clipboard()->text());
    // Walks the same cells as the paste loop in mnu_Edit_Click, so text that would land outside
    // the grid does not cause a refusal. The two sets of limits must change together.
    for (qsizetype i = 0; i < rows.size() && row + i <= kMaxEvents; ++i) {
        for (qsizetype j = 0; j < rows[i].size() && col + j <= 7; ++j) {
            const QString t = rows[i][j].trimmed();
            // Column 1 takes any text and blank cells pass everywhere. A line of "Drop", "5" and
            // "abc" pasted at column 1 puts "abc" in column 3 and is refused; without "abc" it
            // would pass, but at column 2 "Drop" itself would be refused.
            if (col + j >= 2 && !t.isEmpty() && !ReadTypedNumber(t).isNumber()) {
                MsgBox(TypedNumberRefusal(t) +
                           QStringLiteral("\nColumns 2 to 7 take numbers: nothing was pasted."),
                       MsgButtons::OK, MsgIcon::Exclamation, kTypedNumberRefusalTitle);
                return true;
            }
        }
    }
    return false;
}

// The grid moves its own cell texts; these arrays are indexed by row number and must move by the
// same row and count, or an event would take over its neighbour's flags and calculator inputs. Any
// further array kept per event row belongs in this list. The blanks are not all zero: the method
// starts at 1, and -1 marks decimals not yet computed.
void ShippingErrorWorksheet::moveEventFlags(int row, int count, bool insert) {
    shiftRows(p_.events.StressLimitEntered, row, count, insert, 0);
    shiftRows(p_.events.StressTypeBFlag, row, count, insert, 0);
    shiftRows(p_.events.StressDofCalcDeltaConfidence, row, count, insert, 0.0);
    shiftRows(p_.events.StressDofCalcDeltaLimits, row, count, insert, 0.0);
    shiftRows(p_.events.StressDofCalcSampleSize, row, count, insert, 0.0);
    shiftRows(p_.events.StressDofCalcMethod, row, count, insert, 1);
    shiftRows(p_.events.StressDofCalcCountTotal, row, count, insert, 0);
    shiftRows(p_.events.StressDofCalcCountWithin, row, count, insert, 0);
    shiftRows(lastU_, row, count, insert, 0.0);
    shiftRows(lastR_, row, count, insert, 0.0);
    shiftRows(lastDecimals_, row, count, insert, -1);
}

void ShippingErrorWorksheet::AlignEventRows(int, int) {
    // The alignments belong to the columns, so inserted rows take them too.
    for (int c : {2, 4, 7})
        SS->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {3, 5, 6})
        SS->setColAlignment(c, Qt::AlignCenter);
}

void ShippingErrorWorksheet::insertRows() {
    const int row = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    const int row2 = SS->IsBlockSelected() ? SS->SelBlockRow2() : SS->ActiveRow();
    if (row < 1 || row > kMaxEvents)
        return;
    const int count = row2 - row + 1;
    // The grid holds the 30 events of the tables: a row pushed past the last
    // would be lost.
    for (int r = kMaxEvents - count + 1; r <= kMaxEvents; ++r) {
        // Looks at the rows that the insertion would push out: with 30 events and 2 new rows these
        // are 29 and 30. Cells holding nothing but spaces count as empty.
        bool filled = false;
        for (int c = 1; c <= 7; ++c)
            filled = filled || !SS->cellText(r, c).trimmed().isEmpty();
        if (filled && r >= row) {
            MsgBox(QStringLiteral("The worksheet holds at most %1 stress events, and inserting %2 "
                                  "row(s) here would push event %3 out of it.\nDelete rows at the "
                                  "end first.")
                       .arg(kMaxEvents)
                       .arg(count)
                       .arg(r),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Insert Row"));
            return;
        }
    }
    SpreadsheetEdit(SS, QStringLiteral("Insert Row"));
    // Holds the grid at the size of the event tables after the insertion, so that no row exists
    // without an element behind it.
    SS->setMaxRows(kMaxEvents);
    AlignEventRows(row, row2);
    moveEventFlags(row, count, true);
    SS->setChangeMade(true);
    // Only the count is renewed, since the last filled row may have moved down. No row is
    // computed: the moved events bring their texts, flags and last values along, and the new rows
    // are blank.
    p_.events.StressEventCount = qint16(LastFilledRow(gridRows()));
    SS->SetSelection(1, row, SS->MaxCols(), row2);
}

void ShippingErrorWorksheet::deleteRows() {
    const int row = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    const int row2 = SS->IsBlockSelected() ? SS->SelBlockRow2() : SS->ActiveRow();
    if (row < 1 || row > kMaxEvents)
        return;
    // An open entry is closed while its row still has its old number; after the deletion the same
    // number would stand for another event.
    SS->endEdit();
    SpreadsheetEdit(SS, QStringLiteral("Delete Row"));
    // The flags move before pending events are processed, so a grid handler that runs in
    // processEvents finds texts and flags in step.
    moveEventFlags(row, row2 - row + 1, false);
    ui().processEvents();
    // The rows now standing here are moved events: they are recomputed, and
    // keep their own flags.
    recountAndRecompute(std::clamp(SS->ActiveRow(), 1, kMaxEvents));
}

// ---- Print, Pareto and notes ----

void ShippingErrorWorksheet::storeForReport() {
    // Closes an open cell editor first, since gridRows reads the cells.
    SS->endEdit();
    std::vector<EventRow> all = gridRows();
    // The tables take confidence levels even while column 3 shows coverage factors. The conversion
    // works on the copy returned by gridRows, so the display keeps its factors.
    if (coverageMode_)
        ShowConfidenceLevels(all, p_.events.StressEventCount, modes());
    storeEvents(all);
}

bool ShippingErrorWorksheet::printReport(bool preview) {
    // The writer captures nothing and takes its figures from the analysis tables, not from the
    // grid, so storeForReport has to run before it.
    const ReportBuilding::ReportWriter write = [](Analysis& a, Session& s, Settings& settings,
                                                  ReportDocument& d) {
        PrintStressReport(a, s, settings, d, StressReportViewFromTables(a), 1);
        return true;
    };
    // Printing passes on the outcome of the print dialog, which lets mnu_Print_Click stop on a
    // cancel; the preview path below reports true in every case.
    if (!preview)
        return services_.viewing.printReportCopies(this, kTitle, write);
    p_.reportKind = QStringLiteral("Stress");
    ReportDocument doc;
    services_.reports.buildReport(doc, write);
    services_.viewing.previewWorksheetReport(doc, this, kTitle, kStressSection);
    return true;
}

void ShippingErrorWorksheet::mnu_Print_Click(int index) {
    switch (index) {
        case 0:
        case 1:
            storeForReport();
            // A cancelled print dialog ends the command here.
            if (!printReport(index == 1))
                return;
            break;
        case 2:
            // Qt switches a checkable action before it signals the click, so isChecked already
            // gives the new state here. The setting uses -1 for on and 0 for off.
            p_.notesSelected = mnu_Print[2]->isChecked() ? -1 : 0;
            break;
        default:
            if (!services_.viewing.showReportFontsOrLabels(index, 4))
                return;
            break;
    }
    MarkEventSteps(currentRow_ > 0 ? currentRow_ : 1);
}

void ShippingErrorWorksheet::mnu_Pareto_Click() {
    storeForReport();
    // Both names are references to values shared with other windows. They point to this worksheet
    // while the chart is shown and are restored afterwards, so the worksheet's own caller is not
    // lost.
    const QString current = p_.currentScreen, caller = p_.callerScreen;
    p_.currentScreen = p_.callerScreen = Screen::ShippingErrorWorksheet;
    services_.bias.showParetoPlot(kParetoMainSlot, this);
    p_.currentScreen = current;
    p_.callerScreen = caller;
}

void ShippingErrorWorksheet::notesShown() {
    // Notes without text leave nothing to include, so the print item is disabled and the switch
    // turned off; the asterisks in the menu tell that there is text.
    const bool notes = NotesHaveText(p_.notes);
    mnu8->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    mnu_Print[2]->setEnabled(notes);
    if (!notes)
        p_.notesSelected = 0;
}

void ShippingErrorWorksheet::mnu_Notes_Click() {
    services_.tools.editNotes(QStringLiteral("StressWorksheet"), this);
    MarkEventSteps(currentRow_ > 0 ? currentRow_ : 1);
    // Runs after the editor returns, because the notes may have been written or emptied there.
    notesShown();
}

// ---- Run and Help ----

void ShippingErrorWorksheet::mnu_Run_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void ShippingErrorWorksheet::mnu_Help_Option_Click(int index) {
    static const int topics[] = {219, 676, 705};
    // Items 0 to 2 index the topic table directly. Item 3 is the separator and does nothing, and
    // item 4 opens the guide, which can in turn ask this worksheet to close through closeForGuide.
    if (index >= 0 && index <= 2) {
        ShowHelpTopic(topics[index]);
        return;
    }
    if (index != 4)
        return;
    p_.currentScreen = Screen::MainScreen;
    services_.tools.showGuideTopic(kGuideTopic, kGuideCaption, this);
}

bool ShippingErrorWorksheet::closeForGuide() {
    // Cleared first, or a refusal from an earlier attempt would make this one report false even
    // though the worksheet closed.
    closeRefused_ = false;
    // A worksheet already closing is not cancelled a second time, which could ask the user again.
    if (!closing_)
        cmdCancel();
    // The main table paints again whether the worksheet went or stayed.
    if (repaintOpener_)
        repaintOpener_();
    // True needs both: closing has begun and the user did not choose to stay. The guide can go by
    // this answer to tell whether the worksheet is still open.
    return closing_ && !closeRefused_;
}
