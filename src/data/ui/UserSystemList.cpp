/*
 * Shows the analysis's equipment list in a modal grid for editing and hands the row chosen with
 * Select back to the caller. Form_Load copies the list from p_ into the grid; from then on the
 * edits live in the grid, until OK or Select writes them back to p_, while Cancel puts back the
 * copies taken at load. Equipment files are read into and written from the same grid. The grid's
 * change mark decides whether saving is offered, and programmatic_ is raised while the code itself
 * writes cells. Menu commands that read or change the grid call endEdit first, so that a
 * half-typed cell counts.
 */
#include "data/ui/UserSystemList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <map>

#include "data/ui/UnitsSelection.h"
#include "document/FilePaths.h"
#include "model/Screens.h"
#include "model/State.h"
#include "model/WorksheetResults.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/EquipmentListReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

namespace {

const QString kCaption = QStringLiteral("Equipment Used List");
const QString kEitherDelimiter = QStringLiteral("File must be either tab- or comma-delimited.");
// The order matters: Open and Save As set filterIndex to 1 for the text entry and 2 for the
// equipment entry, counted from one along this string.
const QString kFilter = QStringLiteral("Text Files (*.txt)|*.txt|Equipment Lists (*.eqp)|*.eqp");
const QColor kHeaderBack(180, 200, 235);
const QColor kOddRow(230, 240, 255);
const QColor kEvenRow(245, 255, 255);
const QColor kGridLines(205, 200, 170);

// Column widths in widths of an average character.
constexpr double kColumnWidths[kEquipmentColumns] = {
    17.5, 13.4, 14.4, 20.19, 15.5, 15.0, 15.0,  14.58, 14.58, 14.0, 15.3, 15.3, 12.08,
    13.8, 12.0, 12.4, 12.4,  11.3, 10.3, 11.16, 13.58, 12.08, 13.5, 11.8, 9.08};
// These two set the window's opening size in fitToGrid; they do not limit what the grid holds.
constexpr int kShownColumns = 5;
constexpr int kShownRows = 12;

// Column numbers count from 1, as the grid's do. They must agree with the order of
// EquipmentListHeaders, because other methods find the same columns by their titles.
enum Column { ColQuantity = 1, ColArea = 8, ColNominalUnits = 10, ColToleranceUnits = 14 };

// Columns whose cells offer a list. A title added here also needs a branch in SS_EditMode, or its
// cells are offered the root variable names, which is what the last branch there gives.
bool isDropDownHeader(const QString& header) {
    static const QStringList headers = {
        QStringLiteral("Measured Quantity"), QStringLiteral("Meas. Area"),
        QStringLiteral("Nominal Units"), QStringLiteral("Tolerance Units"),
        QStringLiteral("Use as Std")};
    return headers.contains(header);
}

// Both columns depend on the area in the same row: SS_EditMode fills their lists from it, and
// SS_Change empties them when it changes.
bool isUnitsHeader(const QString& header) {
    return header == QLatin1String("Nominal Units") || header == QLatin1String("Tolerance Units");
}

// The columns the worksheets read as numbers when a row is selected.
bool isNumberHeader(const QString& header) {
    // Titles are compared exactly, letter case and signs included. One that is reworded in
    // EquipmentListHeaders but not here loses the number check in SS_Change without any message.
    static const QStringList headers = {
        QStringLiteral("Nominal Value"),     QStringLiteral("Lower Range Limit"),
        QStringLiteral("Upper Range Limit"), QStringLiteral("Scale"),
        QStringLiteral("± Fixed Limit"),     QStringLiteral("% of Nominal"),
        QStringLiteral("% of Range"),        QStringLiteral("% of Scale"),
        QStringLiteral("% In-Tol"),          QStringLiteral("Bias Offset"),
        QStringLiteral("Std Uncertainty"),   QStringLiteral("Sample Size"),
        QStringLiteral("% Confidence"),      QStringLiteral("Cov. Factor")};
    return headers.contains(header);
}

// A lower-case name for the questions put to the user: "/data/Lab.EQP" gives "lab.eqp". Reading
// and writing use the path itself, as letter case can matter there.
QString fileTitle(const QString& path) {
    return QFileInfo(path).fileName().trimmed().toLower();
}

// A test's stand-in for the window; none: the window itself.
EquipmentListOpener& standIn() {
    // A static inside a function is built at the first call, so setUserSystemList can be used
    // without regard to the order in which globals are initialised.
    static EquipmentListOpener s;
    return s;
}

}  // namespace

// Builds the controls but loads no rows. Form_Load has to run before the window is shown, as it
// fills the grid, sets the sizes and takes the copies that Cancel needs.
UserSystemList::UserSystemList(const EquipmentListParts& parts, const Services& services,
                               EquipmentListMemory& memory, QWidget* parent)
    : ListWindow(parent), p_(parts), services_(services), memory_(memory) {
    setObjectName(QStringLiteral("UserSystemList"));
    setWindowTitle(kCaption);
    setModal(true);
    buildWindow();
    setHelpPage(this, 233);  // the Help menu's page
}

void UserSystemList::buildWindow() {
    // Mind the order of the arguments: the change callback gets the row first, the other four get
    // the column first.
    buildFrame([this] { buildMenus(); },
               {kEquipmentColumns, kEquipmentRows, EquipmentListHeaders(), kOddRow, kEvenRow},
               {[this](int row, int column) { SS_Change(row, column); },
                [this](int column, int row) { SS_EditMode(column, row); },
                [this](int column, int row, int, int) { SS_LeaveCell(column, row); },
                [this](int column, int row) { SS_Click(column, row); },
                [this](int column, int row) { SS_DblClick(column, row); }});
    SS->verticalHeader()->hide();
    SS->setWordWrap(false);
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black; "
                       "padding: 2px; border: 1px solid #a0a0a0; }")
            .arg(kHeaderBack.name()));
    SS->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(kGridLines.name()));
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Blocks of single cells can be selected, not just whole rows, so that the edit commands can
    // work on part of a row.
    SS->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SS->setSelectionBehavior(QAbstractItemView::SelectItems);

    // These buttons stay hidden. Their handler is also called directly: mnu_GetItem_Click runs it
    // with index 1 to bring a chosen row into the grid.
    for (int i = 0; i < 2; ++i) {
        cmd_Form[i] = new QPushButton(QStringLiteral("Form Control"), this);
        cmd_Form[i]->setObjectName(QStringLiteral("cmd_Form(%1)").arg(i));
        cmd_Form[i]->setAutoDefault(false);
        cmd_Form[i]->hide();
        connect(cmd_Form[i], &QPushButton::clicked, this, [this, i] { cmd_Form_Click(i); });
    }
}

void UserSystemList::buildMenus() {
    // The place in this array is the index that mnu_Exit_Click decides by: 0 is OK, 1 Cancel and 2
    // Select.
    const char* exits[3] = {"&OK", "&Cancel", "&Select"};
    for (int i = 0; i < 3; ++i)
        mnu_Exit[i] =
            addMenuCommand(menuBar, QStringLiteral("mnu_Exit(%1)").arg(i),
                           QString::fromLatin1(exits[i]), this, [this, i] { mnu_Exit_Click(i); });

    mnu_File = addMenu(QStringLiteral("mnu_File"), QStringLiteral("&File"));
    mnu_File_Open = addMenuCommand(mnu_File, QStringLiteral("mnu_File_Open"),
                                   QStringLiteral("&Open Equipment File"), this,
                                   [this] { mnu_File_Open_Click(); });
    mnu_File_Save =
        addMenuCommand(mnu_File, QStringLiteral("mnu_File_Save"), QStringLiteral("&Save File"),
                       this, [this] { mnu_File_Save_Click(); });
    mnu_File_SaveAs = addMenuCommand(mnu_File, QStringLiteral("mnu_File_SaveAs"),
                                     QStringLiteral("Save File &As..."), this,
                                     [this] { mnu_File_SaveAs_Click(); });

    mnu_Edit = addMenu(QStringLiteral("mnu_Edit"), QStringLiteral("&Edit"));
    // The place in the array is the index given to mnu_Edit_Action_Click. The entry without a text
    // takes number 4, so Insert Row is 5, Delete Row 6 and Clear Item 7; tb_ButtonClick and the
    // table of edits rely on the same numbers.
    const MenuItem items[8] = {{"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
                               {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
                               {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
                               {"&Delete", QKeySequence(Qt::Key_Delete)},
                               {nullptr},
                               {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
                               {"Delete &Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                               {"Clear &Item"}};
    addMenuItems(
        mnu_Edit, items, QStringLiteral("mnu_Edit_Action(%1)"),
        [this](int i) { mnu_Edit_Action_Click(i); }, mnu_Edit_Action);
    // Whether Paste is possible is tested each time the menu opens, because the clipboard can
    // change while the window is up.
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });

    mnu_GetItem =
        addMenuCommand(menuBar, QStringLiteral("mnu_GetItem"), QStringLiteral("&Get Item"), this,
                       [this] { mnu_GetItem_Click(); });

    mnu_Print = addMenu(QStringLiteral("mnu_Print"), QStringLiteral("&Print List"));
    // Places count from 1 to match mnu_PrintList_Click, where 1 prints and 2 previews; place 0 is
    // a filler that the loop skips.
    const char* prints[3] = {nullptr, "&Print", "Preview"};
    for (int i = 1; i <= 2; ++i)
        mnu_PrintList[i] = addMenuCommand(mnu_Print, QStringLiteral("mnu_PrintList(%1)").arg(i),
                                          QString::fromLatin1(prints[i]), this,
                                          [this, i] { mnu_PrintList_Click(i); });

    mnu_Help = addMenuCommand(menuBar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                              [this] { mnu_Help_Click(); });
}

void UserSystemList::SetUpEquipmentToolbar() {
    // The first text of each entry is the key that tb_ButtonClick looks up, so a new button needs
    // an entry there as well.
    static constexpr ToolbarButton fileButtons[] = {{"openBlue", "Open Equipment File"},
                                                    {"saveBlue", "Save"},
                                                    {"saveAsBlue", "Save As"},
                                                    {"getSU", "Get Item"}};
    static constexpr ToolbarButton lastButtons[] = {
        {"clearRow", "Clear Item"}, {nullptr, nullptr}, {"print", "Print"},
        {"preview", "Preview"},     {nullptr, nullptr}, {"help", "Help"}};
    buildToolbar(fileButtons, lastButtons, [this](const QString& key) { tb_ButtonClick(key); });
}

void UserSystemList::tb_ButtonClick(const QString& key) {
    // Maps the toolbar's edit keys to the Edit menu's indexes, so that a button and its menu item
    // run the same code. Number 4, the entry without a text, has no button. Keys not found here go
    // on to the command list below.
    static const QHash<QString, int> editActions = {
        {QStringLiteral("cutBlue"), 0},   {QStringLiteral("copyBlue"), 1},
        {QStringLiteral("pasteBlue"), 2}, {QStringLiteral("deleteRed"), 3},
        {QStringLiteral("insertRow"), 5}, {QStringLiteral("deleteRow"), 6},
        {QStringLiteral("clearRow"), 7}};
    if (editActions.contains(key)) {
        mnu_Edit_Action_Click(editActions.value(key));
        return;
    }
    ToolbarCommands({{"OK", nullptr, [this] { mnu_Exit_Click(0); }},
                     {"cancel", nullptr, [this] { mnu_Exit_Click(1); }},
                     {"openBlue", nullptr, [this] { mnu_File_Open_Click(); }},
                     {"saveBlue", nullptr, [this] { mnu_File_Save_Click(); }},
                     {"saveAsBlue", nullptr, [this] { mnu_File_SaveAs_Click(); }},
                     {"getSU", nullptr, [this] { mnu_GetItem_Click(); }},
                     {"print", nullptr, [this] { mnu_PrintList_Click(1); }},
                     {"preview", nullptr, [this] { mnu_PrintList_Click(2); }},
                     {"help", nullptr, [this] { mnu_Help_Click(); }}})
        .run(key);
}

// ---- loading ----

void UserSystemList::Form_Load() {
    // Fonts and toolbar come first: the column widths are measured with the grid's font, and
    // fitToGrid asks the toolbar for its size.
    SetControlsBold(this, p_.boldFonts);
    SetUpEquipmentToolbar();
    ui().setHourglass(true);
    const double scale = p_.largeFonts ? 1.2 : 1.0;
    const QFontMetrics fm(SS->font());
    // Titles are measured in bold, so that a column is wide enough for them when the header is
    // drawn that way.
    QFont bold = SS->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics hm(bold);
    // A character of the grid's font: its digits, which are as wide as its
    // average letter or wider.
    const int character = std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
    // With digits 8 pixels wide, column 1 gets 17.5 * 8 + 8 = 148 pixels, or 17.5 * 8 * 1.2 + 8 =
    // 176 with large fonts. At 148, a title of more than 132 pixels would take over, since 16 are
    // added to it.
    for (int c = 1; c <= kEquipmentColumns; ++c) {
        // Never narrower than its title, which must be readable.
        const int width = std::max(qRound(kColumnWidths[c - 1] * character * scale) + 8,
                                   hm.horizontalAdvance(columnHeader(c)) + 16);
        SS->setColWidth(c, width);
    }
    if (p_.largeFonts)
        SS->verticalHeader()->setDefaultSectionSize(
            qRound(SS->verticalHeader()->defaultSectionSize() * scale));
    SS->horizontalHeader()->setFixedHeight(std::max(qRound(24 * scale), hm.height() + 8));
    CountAtLoad = p_.equipmentListCount[0];
    countAtLoad_ = p_.equipmentListCount[0];
    // Together with countAtLoad_ this is what Cancel puts back, so it has to be taken before
    // anything can alter the list.
    listAtLoad_ = p_.equipmentList;
    fillGrid();
    const bool errorSourceOpen = p_.userFormsOpen[1] != 0 || p_.userSpreadsheetLoaded;
    // Select is hidden in one case: userFormsOpen[0] is set while userFormsOpen[1] is zero and no
    // user spreadsheet is loaded.
    mnu_Exit[2]->setVisible(errorSourceOpen || p_.userFormsOpen[0] == 0);
    // Sizes are settled in this order: column widths and row heights, then the window around them,
    // then the limits of the screen. Centring follows, because a later change of size would move
    // the centre.
    fitToGrid();
    services_.fitting.fitToScreen(this);
    if (QScreen* s = screen()) {
        // The frame's rectangle includes the title bar, and move() places the frame's corner, so
        // the whole window is centred and not just its contents.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    // Marks this window as open in the session's table; closeWindow sets the entry back to 0.
    p_.listFormsOpen[1] = -1;
    // Cleared after the filling, so that a list just loaded does not count as edited and OK does
    // not offer to update the file.
    SS->setChangeMade(false);
    SS->SetActiveCell(ColQuantity, 1);
    ui().setHourglass(false);
}

void UserSystemList::fillGrid() {
    // A count beyond the rows the list holds reads no further than they go.
    const int rows = std::min<int>(p_.equipmentListCount[0], kEquipmentRows);
    EquipmentRows list;
    // A count of zero or less leaves the list empty. Places that the stored array does not contain
    // become empty texts, so that each row has its full number of columns.
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 1; c <= kEquipmentColumns; ++c)
            row << (p_.equipmentList.contains(c, r) ? p_.equipmentList.at(c, r) : QString());
        list << row;
    }
    // Cut with the same count that mnu_Exit_Click uses, so that the comparison there sets like
    // against like and the blank rows at the end do not show up as a change.
    rowsAtLoad_ = list.mid(0, EquipmentRowCount(list));
    showRows(list);
}

void UserSystemList::showRows(const EquipmentRows& rows) {
    programmatic_ = true;
    {
        // The inner block ends the batch while programmatic_ is still raised, so that whatever the
        // batch does on ending still falls under the code's own writing.
        SpreadGrid::CellBatch batch(*SS);
        // This is zero for an empty grid, which has nothing to clear. Otherwise the old rows go
        // first, or a shorter new list would leave the tail of the old one standing.
        const int last = SS->DataRowCnt();
        if (last > 0)
            SS->ClearRange(1, 1, kEquipmentColumns, last, true);
        // Rows beyond the grid's capacity are dropped.
        for (qsizetype i = 0; i < rows.size() && i < kEquipmentRows; ++i)
            setCells(static_cast<int>(i) + 1, 1, rows[i]);
    }
    programmatic_ = false;
}

void UserSystemList::setCells(int row, int column, const QStringList& texts) {
    // Texts that would run past the last column are dropped: three texts started at the last
    // column but one fill two cells. An empty text is written where it has something to erase and
    // skipped where the cell is empty already, which spares needless writes.
    for (qsizetype j = 0; j < texts.size() && column + j <= kEquipmentColumns; ++j) {
        if (!texts[j].isEmpty() || !SS->cellText(row, column + static_cast<int>(j)).isEmpty())
            SS->setCellText(row, column + static_cast<int>(j), texts[j]);
    }
}

void UserSystemList::fitToGrid() {
    // Five columns and twelve rows show; the other columns scroll inside the grid.
    int width = SS->frameWidth() * 2 + SS->verticalScrollBar()->sizeHint().width();
    for (int c = 1; c <= kShownColumns; ++c)
        width += SS->ColWidth(c);
    // The header and the lower scroll bar are counted in, or they would cover part of the twelve
    // rows.
    int height = SS->frameWidth() * 2 + SS->horizontalHeader()->height() +
                 SS->horizontalScrollBar()->sizeHint().height();
    for (int r = 1; r <= kShownRows; ++r)
        height += SS->RowHeight(r);
    // The toolbar or the menu bar can need more room than five columns; the widest of the three
    // decides, so that neither bar is cut off.
    width = std::max(width, tb->sizeHint().width());
    width = std::max(width, menuBar->sizeHint().width());
    resize(width, height + tb->sizeHint().height() + menuBar->sizeHint().height());
}

QString UserSystemList::columnHeader(int column) const {
    // value() gives an empty text for a column outside the list, column 0 included. Such a column
    // then matches none of the title tests, and nothing is read out of bounds.
    return EquipmentListHeaders().value(column - 1);
}

// Returns all of the grid's rows, blank ones too, with grid row r at place r - 1. Callers that
// want just the listed rows cut the result with EquipmentRowCount.
EquipmentRows UserSystemList::gridRows() const {
    EquipmentRows rows;
    rows.reserve(kEquipmentRows);
    for (int r = 1; r <= kEquipmentRows; ++r) {
        QStringList row;
        for (int c = 1; c <= kEquipmentColumns; ++c)
            row << SS->cellText(r, c);
        rows << row;
    }
    return rows;
}

int UserSystemList::listedRows() const {
    return EquipmentRowCount(gridRows());
}

// ---- OK, Cancel and Select ----

void UserSystemList::mnu_Exit_Click(int index) {
    // Puts the text still being typed into its cell, before the change mark and the rows are read.
    SS->endEdit();
    if (index == 1) {
        // The list and its count as they were when the window opened.
        p_.equipmentListCount[0] = countAtLoad_;
        p_.equipmentList = listAtLoad_;
        closeWindow();
        return;
    }
    // Read before the file question, because a successful save clears the mark. Read afterwards,
    // an edit that had just been saved would no longer mark the analysis as changed.
    const bool changed = SS->ChangeMade();
    // The file question comes first, so that a Cancel there leaves the
    // analysis's list as it was.
    if (!memory_.filePath.isEmpty() && changed) {
        // The question comes up when a file is remembered and the grid was edited. No goes on
        // without saving: the analysis still gets the new list, and the file stays as it was.
        const MsgAnswer a =
            MsgBox(QStringLiteral("Data have changed.  Update File?"), MsgButtons::YesNoCancel,
                   MsgIcon::Question, QStringLiteral("Update Equipment List File"));
        if (a == MsgAnswer::Cancel)
            return;
        // A list that was to be saved and was not stays open.
        if (a == MsgAnswer::Yes && !mnu_File_Save_Click())
            return;
    }
    // Set after the questions, so that a window kept open by Cancel or by a failed save has not
    // recorded a selection.
    if (index == 2)
        selected_ = true;
    const EquipmentRows rows = gridRows();
    const int count = EquipmentRowCount(rows);
    p_.equipmentListCount[0] = static_cast<qint16>(count);
    // The array is sized to the listed rows. It takes the column first and counts from 1, while
    // rows counts from 0 with the row first: row 3, column 8 comes from rows[2][7].
    p_.equipmentList.redim(kEquipmentColumns, count);
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= kEquipmentColumns; ++c)
            p_.equipmentList.at(c, r) = rows[r - 1][c - 1];
    }
    // The active row is copied out while the grid can still be read; selection() returns this copy
    // after the window has closed. With no active row the texts are empty.
    const int active = SS->ActiveRow();
    for (int c = 1; c <= kEquipmentColumns; ++c)
        activeRow_[c] = active >= 1 ? SS->cellText(active, c) : QString();
    // A row taken from the instrument database changes the list without
    // the grid's mark; the analysis has changed all the same.
    if (changed || rows.mid(0, count) != rowsAtLoad_)
        p_.analysisChanged = true;
    closeWindow();
}

void UserSystemList::closeWindow() {
    p_.listFormsOpen[1] = 0;
    // Raised before the dialog closes, so that reject and closeEvent do not run Cancel again on
    // top of an OK or Select.
    closing_ = true;
    // Cancel ends here too, so the dialog's result code does not tell the exits apart; selection()
    // does.
    QDialog::accept();
}

// Escape reaches a dialog through reject. It is sent through Cancel, so that the list is restored
// and the window's open mark cleared.
void UserSystemList::reject() {
    if (!closing_)
        mnu_Exit_Click(1);
}

void UserSystemList::closeEvent(QCloseEvent* event) {
    // The close box is Cancel.
    if (!closing_)
        mnu_Exit_Click(1);
    // Cancel asks nothing and cannot be refused, so the event can be accepted on either path.
    event->accept();
}

// ---- files ----

QChar UserSystemList::askOpenDelimiter(const QString& title) {
    // Returns the delimiter, or a null character when the file is not to be opened. That happens
    // on Cancel at either question and on No to both, where a message names the two delimiters
    // that are possible.
    const QString caption = QStringLiteral("File Structure for ") + title;
    MsgAnswer a = MsgBox(QStringLiteral("Is the file tab-delimited?\r\n\r\n"),
                         MsgButtons::YesNoCancel, MsgIcon::Question, caption);
    if (a == MsgAnswer::Yes)
        return QLatin1Char('\t');
    if (a == MsgAnswer::Cancel)
        return {};
    a = MsgBox(QStringLiteral("Is the file comma-delimited?"), MsgButtons::YesNoCancel,
               MsgIcon::Question, caption);
    if (a == MsgAnswer::Yes)
        return QLatin1Char(',');
    if (a == MsgAnswer::No)
        MsgBox(kEitherDelimiter);
    return {};
}

// Returns true once the file's rows are in the grid. Every return before showRows leaves the
// listed rows and the remembered path as they were, apart from what a save requested here does.
bool UserSystemList::mnu_File_Open_Click() {
    SS->endEdit();
    if (SS->ChangeMade()) {
        const MsgAnswer a = MsgBox(QStringLiteral("Save changes to error source list?"),
                                   MsgButtons::YesNoCancel, MsgIcon::None);
        if (a == MsgAnswer::Cancel) {
            p_.errorFlag = true;
            ui().processEvents();
            return false;
        }
        // Edits that were to be saved and were not are not replaced.
        if (a == MsgAnswer::Yes && !mnu_File_Save_Click())
            return false;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Open Equipment List");
    request.filter = kFilter;
    request.mustExist = true;
    const QString current = memory_.filePath.trimmed();
    const QString name = GetFileName(current);
    const QString ext = GetFileExtension(name).toLower();
    // Equipment files are the default. A remembered "list.txt" switches to entry 1 and is proposed
    // under its own name, while a remembered "list" without an extension is proposed as
    // "list.eqp".
    request.filterIndex = 2;
    if (name.trimmed().isEmpty()) {
        request.fileName = QStringLiteral("*.eqp");
    } else if (ext.isEmpty()) {
        request.fileName = name + QStringLiteral(".eqp");
    } else {
        request.fileName = name;
        if (ext == QLatin1String("txt"))
            request.filterIndex = 1;
    }
    if (!name.isEmpty())
        request.folder = GetFolder(current);
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return false;
    const QString path = chosen->trimmed();
    const QString title = fileTitle(path);
    const EquipmentFileFormat format = equipmentFormatOf(path);
    // Stays null for formats other than text, which have no question to ask; a null delimiter
    // therefore means giving up just within the text branch.
    QChar delimiter;
    if (format == EquipmentFileFormat::Text) {
        delimiter = askOpenDelimiter(title);
        if (delimiter.isNull())
            return false;
    }
    // The file is read whole into a list of its own; the grid changes only
    // when all of it could be read.
    ui().setHourglass(true);
    const EquipmentFileRead read = readEquipmentFile(path, format, delimiter);
    ui().setHourglass(false);
    if (!read.refusal.isEmpty()) {
        MsgBox(read.refusal, MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    if (read.delimiterMissing) {
        const QString which =
            delimiter == QLatin1Char('\t') ? QStringLiteral("tab") : QStringLiteral("comma");
        const QString text =
            QStringLiteral(
                "No %1 was found in the file %2: read as %1-delimited, each of its "
                "lines goes whole into the first column.")
                .arg(which, title) +
            QStringLiteral("\r\n\r\nRead it anyway?");
        // The grid has not been touched yet, so any answer but Yes leaves the list on screen as it
        // is.
        if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation,
                   QStringLiteral("File Structure for ") + title) != MsgAnswer::Yes)
            return false;
    }
    showRows(read.rows);
    setWindowTitle(kCaption + QStringLiteral(" - ") + QFileInfo(path).fileName());
    memory_.filePath = equipmentPathForFormat(path, format, true);
    // The grid now matches the file that was read, so the mark left by earlier edits or by the
    // filling is taken away.
    SS->setChangeMade(false);
    SS->SetActiveCell(ColQuantity, 1);
    const QString notice = equipmentLeftOutNotice(read, QFileInfo(path).fileName());
    if (!notice.isEmpty())
        MsgBox(notice, MsgButtons::OK, MsgIcon::Information, request.title);
    return true;
}

bool UserSystemList::writeList(const QString& path, EquipmentFileFormat format, QChar delimiter) {
    FileFailure failure;
    ui().setHourglass(true);
    // The grid's rows are passed on whole, blank ones included; the analysis's own list plays no
    // part in saving.
    const bool written = writeEquipmentFile(path, format, delimiter, gridRows(), &failure);
    ui().setHourglass(false);
    if (!written) {
        MsgBox(QStringLiteral("The equipment list could not be saved to ") + path +
                   QStringLiteral(".\r\n") + failure.description,
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
        return false;
    }
    // Cleared after a successful write and not before: a failed save leaves the edits marked, so
    // the user is asked about them again.
    SS->setChangeMade(false);
    return true;
}

// The path decides the format, and a text file needs a delimiter from the user. False means that
// nothing was written or that the write failed; Open and OK both stop on it rather than lose the
// edits.
bool UserSystemList::saveTo(const QString& path) {
    const EquipmentFileFormat format = equipmentFormatOf(path);
    QChar delimiter;
    if (format == EquipmentFileFormat::Text) {
        delimiter = AskListSaveDelimiter(fileTitle(path));
        if (delimiter.isNull())
            return false;
    }
    return writeList(path, format, delimiter);
}

bool UserSystemList::mnu_File_Save_Click() {
    SS->endEdit();
    const QString path = memory_.filePath.trimmed();
    // A list that has no file yet goes to Save As, whose result is passed on, so that a dialog
    // given up there counts as not saved.
    if (path.isEmpty())
        return mnu_File_SaveAs_Click();
    return saveTo(path);
}

bool UserSystemList::mnu_File_SaveAs_Click() {
    SS->endEdit();
    const QString current = memory_.filePath.trimmed();
    QString name = GetFileName(current);
    QString ext = GetFileExtension(current).toLower();
    if (!ext.isEmpty())
        name.chop(4);
    // Whatever extension is not txt is proposed as eqp, so that the name fits one of the filter's
    // two entries.
    if (ext != QLatin1String("txt"))
        ext = QStringLiteral("eqp");
    FileDialogRequest request;
    request.title = QStringLiteral("Save Equipment List As");
    request.filter = kFilter;
    request.promptOverwrite = true;
    if (!name.trimmed().isEmpty()) {
        request.fileName = name + QLatin1Char('.') + ext;
        request.filterIndex = ext == QLatin1String("txt") ? 1 : 2;
        request.folder = GetFolder(current);
    } else {
        request.fileName = QStringLiteral("*.eqp");
        request.filterIndex = 2;
    }
    const std::optional<QString> chosen = ui().saveFileName(request);
    // A path that names no file, such as a folder ending in a slash, is treated like a dialog that
    // was cancelled.
    if (!chosen || QFileInfo(chosen->trimmed()).fileName().isEmpty())
        return false;
    // The name as typed, letter case and all: on this system another case
    // names another file. A name without any extension gets the dialog's
    // default one.
    QString path = chosen->trimmed();
    // The test looks at the file name alone, so a dot in a folder does not count: "/lab.v2/list"
    // becomes "/lab.v2/list.eqp".
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QStringLiteral(".eqp");
    path = equipmentPathForFormat(path, equipmentFormatOf(path), false);
    memory_.filePath = path;
    if (!saveTo(path))
        return false;
    // Reached after a successful write, so a failed save leaves the old title.
    setWindowTitle(kCaption + QStringLiteral(" - ") + QFileInfo(path).fileName());
    return true;
}

// ---- printing ----

void UserSystemList::mnu_PrintList_Click(int index) {
    SS->endEdit();
    // The report reads the rows of the grid while the window is open; the
    // analysis's count stays as it is until OK or Select.
    const EquipmentRows all = gridRows();
    const QList<QStringList> rows = all.mid(0, EquipmentRowCount(all));
    // The writer holds rows by reference, so it has to be run before this method returns; it must
    // not be kept for later.
    const ReportBuilding::ReportWriter write = [&](Analysis& a, Session& s, Settings& settings,
                                                   ReportDocument& d) {
        return PrintMeasuringSystemReport(a, s, settings, d, rows, 1);
    };
    if (index == 1) {
        services_.viewing.printReportCopies(this, kCaption, write);
    } else if (index == 2) {
        ReportDocument doc;
        // The preview opens when the report could be built; otherwise the empty document is not
        // shown.
        if (services_.reports.buildReport(doc, write))
            services_.viewing.previewDocument(doc, this, kCaption);
    }
}

// ---- editing ----

void UserSystemList::mnu_Edit_Click() {
    // The clipboard may hand back no data at all, hence the test for null. An image enables Paste
    // as well as text does.
    const QMimeData* m = QApplication::clipboard()->mimeData();
    mnu_Edit_Action[2]->setEnabled(m && (m->hasText() || m->hasImage()));
}

void UserSystemList::editGrid(const QString& command) {
    programmatic_ = true;
    SpreadsheetEdit(SS, command);
    programmatic_ = false;
    // Set by hand, since the command ran as the code's own writing and not as the user's typing.
    SS->setChangeMade(true);
}

void UserSystemList::mnu_Edit_Action_Click(int index) {
    SS->endEdit();
    // Index 4 is the menu's entry without a text and is left out on purpose; it ends at the test
    // further down. Index 7 is handled below, as it works on a row and not on the selection.
    static const std::map<int, ListEdit> edits = {
        {0, ListEdit::Cut},    {1, ListEdit::Copy},      {2, ListEdit::Paste},
        {3, ListEdit::Delete}, {5, ListEdit::InsertRow}, {6, ListEdit::DeleteRow}};
    if (const auto e = edits.find(index); e != edits.end()) {
        RunListEdit(SS, e->second, kEquipmentRows,
                    [this](const QString& command) { editGrid(command); });
        return;
    }
    // Clear Item: the active row's texts.
    const int row = SS->ActiveRow();
    if (index != 7 || row < 1)
        return;
    programmatic_ = true;
    // Empties the cells and leaves the row in its place, unlike Delete Row, which is index 6.
    SS->ClearRange(1, row, kEquipmentColumns, row, true);
    programmatic_ = false;
    SS->setChangeMade(true);
}

void UserSystemList::SS_Change(int row, int column) {
    // A text a selected row would read as no number (a word, an overflow)
    // is refused at once: the cell goes back to its text before the edit.
    const QString header = columnHeader(column);
    const QString typed = SS->cellText(row, column).trimmed();
    if (isNumberHeader(header) && !typed.isEmpty() && !numericValue(extractedNumberText(typed))) {
        // editText_ belongs to the cell in editRow_ and editColumn_. If that is the changed cell,
        // a Scale of "10" overtyped with "abc" goes back to "10"; for another cell the earlier
        // text is not known, and it is left empty.
        const bool tracked = row == editRow_ && column == editColumn_;
        programmatic_ = true;
        SS->setCellText(row, column, tracked ? editText_ : QString());
        programmatic_ = false;
        MsgBox(QStringLiteral("The ") + header + QStringLiteral(" must be a number."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Entry"));
        return;
    }
    // An edit that ends with the text it began with changes nothing.
    if (!cellChanged(row, column))
        return;
    if (header != QLatin1String("Meas. Area"))
        return;
    // Units of another area are no units of this one.
    SS->setUpdatesEnabled(false);
    programmatic_ = true;
    // The columns are found by title, so both units columns of the row are emptied wherever they
    // stand. Painting is held back meanwhile, and they vanish together.
    for (int c = 1; c <= kEquipmentColumns; ++c) {
        if (isUnitsHeader(columnHeader(c)))
            SS->setCellText(row, c, QString());
    }
    programmatic_ = false;
    SS->setUpdatesEnabled(true);
}

void UserSystemList::SS_Click(int column, int row) {
    if (row < 1 || !isDropDownHeader(columnHeader(column)))
        return;
    programmatic_ = true;
    // The cell becomes a drop-down with the items it already has; the edit started below then
    // fills the list through SS_EditMode. The model counts from 0, so grid row 3, column 8 is its
    // index (2, 7).
    SS->setComboBoxCell(row, column, SS->comboBoxItems(row, column));
    programmatic_ = false;
    // The list shows its drop-down button at once, filled as its edit begins.
    if (SS->isVisible() && !SS->editing())
        SS->edit(SS->model()->index(row - 1, column - 1));
}

void UserSystemList::SS_EditMode(int column, int row) {
    // Comes before any return, so that the start of an edit is noted for plain cells too;
    // SS_Change depends on it for restoring a refused text.
    cellEditBegins(column, row);
    const QString header = columnHeader(column);
    if (row < 1 || !isDropDownHeader(header))
        return;
    // The fill functions are given the grid but no cell, so the current cell has to be set before
    // they are called.
    SS->setRow(row);
    SS->setCol(column);
    programmatic_ = true;
    QStringList items;
    if (header == QLatin1String("Meas. Area")) {
        FillMeasurementAreaCell(p_.errorFlag, p_.unitsDatabasePath, SS, areasTold_);
        items = SS->comboBoxItems(row, column);
    } else if (isUnitsHeader(header)) {
        // Without an area there are no units to look up, and the list then offers at most the text
        // the cell already has.
        QString area = SS->cellText(row, ColArea).trimmed();
        if (!area.isEmpty()) {
            p_.errorFlag = false;
            // A copy is handed over, so that editText_ keeps the cell's text whatever the call
            // does with its argument.
            QString units = editText_;
            // The list comes with the cell's edit, asked for by no one: an
            // area without units leaves it holding the cell's text, untold.
            FillUnitsCombo(p_.unitsDatabasePath, ListHolder(SS), area, units, false);
            items = SS->comboBoxItems(row, column);
        }
    } else if (header == QLatin1String("Use as Std")) {
        items = {QStringLiteral("N"), QStringLiteral("Y")};
    } else {
        // Reached by the one title left, Measured Quantity. The names count from 1.
        for (int i = 1; i <= p_.rootVariableCount; ++i)
            items << p_.rootVariableNames.value(i);
    }
    // The cell keeps its text, also one its list does not offer: the list
    // editor writes back only what it can show.
    if (!editText_.isEmpty() && !items.contains(editText_))
        items << editText_;
    SS->setComboBoxCell(row, column, items);
    // Written again after the list is in place, because filling the list may have changed what the
    // cell shows.
    SS->setCellText(row, column, editText_);
    programmatic_ = false;
}

void UserSystemList::SS_LeaveCell(int column, int row) {
    Q_UNUSED(column);
    Q_UNUSED(row);
    // Undoes what SS_DblClick switched off, so that the setting does not carry over to the next
    // cell.
    SS->setArrowsExitEditMode(true);
}

void UserSystemList::SS_DblClick(int column, int row) {
    if (row < 1)
        return;
    // A double click on any of the three columns opens the same editor, with the row's area and
    // nominal units. The other cells go on to the test at the end.
    if (column == ColArea || column == ColNominalUnits || column == ColToleranceUnits) {
        QString area = SS->cellText(row, ColArea);
        QString nominal = SS->cellText(row, ColNominalUnits);
        QString tolerance = SS->cellText(row, ColToleranceUnits);
        const bool changed = services_.databases.editUnitsDatabase(area, nominal, this).has_value();
        ui().setHourglass(false);
        // Without a result from the editor the row is left alone, lists and texts both.
        if (!changed)
            return;
        // The lists again from the units database, the texts as they were.
        programmatic_ = true;
        SS->setRow(row);
        SS->setCol(ColArea);
        FillMeasurementAreaList(p_.errorFlag, p_.unitsDatabasePath, ListHolder(SS));
        p_.errorFlag = false;
        SS->setCellText(row, ColArea, area);
        const QString trimmedArea = area.trimmed();
        for (int c : {ColNominalUnits, ColToleranceUnits}) {
            QString units = c == ColNominalUnits ? nominal : tolerance;
            // Kept apart from units, which the fill call may alter; the cell gets this text back
            // once its list is filled.
            const QString text = units;
            SS->setCol(c);
            if (!trimmedArea.isEmpty()) {
                QString a = trimmedArea;
                FillUnitsCombo(p_.unitsDatabasePath, ListHolder(SS), a, units);
            }
            SS->setCellText(row, c, text);
        }
        p_.errorFlag = false;
        programmatic_ = false;
        return;
    }
    // Drop-down cells keep their arrow keys as they are; in a plain cell the arrows stop ending
    // the edit, until SS_LeaveCell switches that back on.
    if (SS->isComboBoxCell(row, column))
        return;
    SS->setArrowsExitEditMode(false);
}

bool UserSystemList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete on selected cells runs the menu's Delete, and returning true keeps the key from
        // the grid. While a cell is being edited the key is left to the text, and Shift+Delete,
        // which is Delete Row, does not match here.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && !SS->editing()) {
            mnu_Edit_Action_Click(3);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Get Item ----

void UserSystemList::mnu_GetItem_Click() {
    SS->endEdit();
    // The browser hands its row to this window; the opener's own caller
    // stays its caller.
    const QString caller = p_.callerScreen;
    // If A opened this window and B opened A, then A is the caller and this window the current
    // screen while the browser is up. Afterwards A is current and B the caller again, so the call
    // below has to last until the browser closes.
    p_.callerScreen = p_.currentScreen;
    p_.currentScreen = Screen::SystemList;
    // cmd_Form_Click ignores index 1 unless this is set, so it must be raised before the browser
    // can hand over a row.
    p_.listItemRequest = true;
    // The row goes to this window, no side takes it: the browser opens at the
    // subject's selection.
    services_.databases.browseInstrumentItems(
        ParameterSide::Subject, this, [this](const InstrumentBrowserResult& r) {
            if (r.rowExported)
                cmd_Form_Click(1);
        });
    // The order counts: callerScreen still holds the opener here and is overwritten on the next
    // line.
    p_.currentScreen = p_.callerScreen;
    p_.callerScreen = caller;
    ui().setHourglass(false);
}

void UserSystemList::cmd_Form_Click(int index) {
    if (index == 0) {
        mnu_Exit_Click(0);
        return;
    }
    if (index != 1 || !p_.listItemRequest)
        return;
    const int row = SS->ActiveRow();
    if (row < 1)
        return;
    // The mark is put back at the end, so taking a row does not count as typing. mnu_Exit_Click
    // notices the new row all the same, by comparing the rows with those at load.
    const bool changed = SS->ChangeMade();
    QStringList texts;
    // Column 1, the quantity, keeps its text. The item's row counts from 0, so column 2 comes from
    // place 1 and goes to texts[0].
    for (int c = 2; c <= kEquipmentColumns; ++c)
        texts << p_.selectedItemRow[c - 1];
    programmatic_ = true;
    for (int c = 2; c <= kEquipmentColumns; ++c)
        SS->setCellText(row, c, texts[c - 2]);
    programmatic_ = false;
    SS->setChangeMade(changed);
}

void UserSystemList::mnu_Help_Click() {
    DeleteHelpIndexFiles();
    // The same page number as in the constructor's setHelpPage; the two have to be changed
    // together.
    ShowHelpTopic(233);
}

// Picks out of the program's state the fields this window works with. Designated initialisers must
// follow the order in which EquipmentListParts declares its members, so a new one belongs in the
// matching place.
EquipmentListParts UserSystemList::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.equipmentList = a.mainTable.EquipmentList,
            .equipmentListCount = a.mainTable.EquipmentListCount,
            .rootVariableNames = a.root.RootVariableNames,
            .rootVariableCount = a.root.RootVariableCount,
            .unitsDatabasePath = groups.settings.UnitsDatabasePath,
            .listFormsOpen = s.ListFormsOpen,
            .userFormsOpen = s.UserFormsOpen,
            .userSpreadsheetLoaded = s.UserSpreadsheetLoaded,
            .listItemRequest = s.ListItemRequest,
            .selectedItemRow = s.SelectedItemRow,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .largeFonts = s.LargeFontsFlag,
            .boldFonts = groups.settings.BoldFontsOption != 0};
}

// Empty after OK, Cancel or the close box, since Select alone sets selected_. Select with no
// active row still returns a row, with empty texts.
std::optional<EquipmentRowCells> UserSystemList::selection() const {
    if (!selected_)
        return std::nullopt;
    return activeRow_;
}

std::optional<EquipmentRowCells> ShowUserSystemList(Analysis& analysis, Session& session,
                                                    Settings& settings,
                                                    const WorksheetServices& services,
                                                    QWidget* opener) {
    // A replacement set through setUserSystemList gets the opener and nothing else; neither the
    // list nor the session is touched here.
    if (standIn())
        return standIn()(opener);
    // Lives as long as the program, so the file path remembered in one window is proposed in the
    // next, whichever analysis it is opened for.
    static EquipmentListMemory memory;
    const StateGroups groups{analysis, session, settings};
    UserSystemList w(UserSystemList::partsOf(groups), services, memory,
                     opener ? opener->window() : nullptr);
    w.Form_Load();
    ui().setHourglass(false);
    // Blocks until closeWindow. The result code is ignored, as it is the same for every exit.
    w.exec();
    return w.selection();
}

// Returns the previous opener so that the caller can put it back; setting an empty one brings back
// the real window.
EquipmentListOpener setUserSystemList(EquipmentListOpener list) {
    return std::exchange(standIn(), std::move(list));
}
