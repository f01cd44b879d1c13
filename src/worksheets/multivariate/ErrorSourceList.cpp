/*
 * Shows the root variables either as an editable list or, in comments mode, as read-only text, and
 * hands an accepted list back to the analysis. ShowErrorSourceList builds the window, calls
 * Form_Load and runs it modally; the mode is fixed in the constructor and decides which half of
 * the window is used. Edits stay in the grid SS until OK passes them through takeList, while file
 * commands change the list's path in the analysis at once and Cancel puts the old path back. The
 * grid's change mark decides whether closing asks to save, and programmatic_ is raised while the
 * code itself writes cells.
 */
#include "worksheets/multivariate/ErrorSourceList.h"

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
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <map>

#include "data/ui/UnitsSelection.h"
#include "document/FilePaths.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"
#include "worksheets/WorksheetHostOverGroups.h"
#include "worksheets/multivariate/ErrorSourceListFiles.h"

namespace {

const QColor kHeaderBack(155, 150, 120);
const QColor kOddRow(255, 251, 230);
const QColor kEvenRow(245, 240, 210);
const QString kChangesMade = QStringLiteral("Changes Made");
const QString kSaveListQuestion = QStringLiteral("Save root variable list changes to file?");
const QString kEitherDelimiter = QStringLiteral("File must be either tab- or comma-delimited.");

// The user-defined worksheet's grid: the name to mean columns.
constexpr int kUserDataColumns = 7;

// Column widths in pixels: name, area, nominal and tolerance units.
constexpr int kColumnWidths[4] = {190, 190, 130, 130};

// Tells the three columns with drop-down lists (area, nominal units, tolerance units) from the
// free-text name column.
bool isListColumn(int column) {
    return column >= ErrorSourceList::ColArea && column <= ErrorSourceList::ColToleranceUnits;
}

}  // namespace

// userGrid may be null; it is tested before each use. The host is owned by this window.
ErrorSourceList::ErrorSourceList(const ErrorSourceListParts& parts,
                                 std::unique_ptr<WorksheetHost> host, SpreadGrid* userGrid,
                                 QWidget* parent)
    : ListWindow(parent), p_(parts), host_(std::move(host)), userGrid_(userGrid) {
    setObjectName(QStringLiteral("ErrorSourceList"));
    // Read once, before buildWindow. closeWindow later changes currentScreen, so the mode must not
    // be derived from it again.
    commentsMode_ = p_.currentScreen == Screen::ErrorComments;
    // F1 opens the page its Help menu opens.
    setHelpPage(this, commentsMode_ ? 235 : 269);
    buildWindow();
}

// Builds the widgets of both modes; Form_Load then hides those that the current mode does not
// need. Note the argument order of the grid callbacks: the change callback gets row before column,
// the others column before row.
void ErrorSourceList::buildWindow() {
    QVBoxLayout* layout =
        buildFrame([this] { buildMenus(); },
                   {kRootListColumns,
                    kRootListMaxRows,
                    {QStringLiteral("Variable Name"), QStringLiteral("Measurement Area"),
                     QStringLiteral("Nominal Units"), QStringLiteral("Tolerance Units")},
                    kOddRow,
                    kEvenRow},
                   {[this](int row, int column) { SS_Change(row, column); },
                    [this](int column, int row) { SS_EditMode(column, row); },
                    [this](int column, int row, int newColumn, int newRow) {
                        SS_LeaveCell(column, row, newColumn, newRow);
                    },
                    [this](int column, int row) { SS_Click(column, row); },
                    [this](int column, int row) { SS_DblClick(column, row); }});
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; "
                       "padding: 2px; border: 1px solid #a0a0a0; font-weight: bold; }")
            .arg(kHeaderBack.name()));
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Grid columns count from 1 and the width table from 0, so column 1 takes kColumnWidths[0],
    // 190 pixels.
    for (int c = 1; c <= kRootListColumns; ++c)
        SS->setColWidth(c, kColumnWidths[c - 1]);

    txt_Comments = new QTextBrowser(this);
    txt_Comments->setObjectName(QStringLiteral("txt_Comments"));
    // A click on a link leaves the comments in place instead of loading another page over them.
    txt_Comments->setOpenLinks(false);
    txt_Comments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(txt_Comments, 1);
}

void ErrorSourceList::buildMenus() {
    mnu_OK = addMenuCommand(menuBar, QStringLiteral("mnu_OK"), QStringLiteral("&OK"), this,
                            [this] { mnu_OK_Click(); });
    mnu_Cancel = addMenuCommand(menuBar, QStringLiteral("mnu_Cancel"), QStringLiteral("&Cancel"),
                                this, [this] { mnu_Cancel_Click(); });

    mnu_File = addMenu(QStringLiteral("mnu_File"), QStringLiteral("&File"));
    mnu_FileOpen = addMenuCommand(mnu_File, QStringLiteral("mnu_FileOpen"), QStringLiteral("&Open"),
                                  this, [this] { mnu_FileOpen_Click(); });
    mnu_FileSave = addMenuCommand(mnu_File, QStringLiteral("mnu_FileSave"), QStringLiteral("&Save"),
                                  this, [this] { mnu_FileSave_Click(); });
    mnu_FileSaveAs =
        addMenuCommand(mnu_File, QStringLiteral("mnu_FileSaveAs"), QStringLiteral("Save &As"), this,
                       [this] { mnu_FileSaveAs_Click(); });

    mnu_Edit = addMenu(QStringLiteral("mnu_Edit"), QStringLiteral("&Edit"));
    // The null entries keep their places in the numbering, so Insert Row is 6, Delete Row 7 and
    // Update Units 9. tb_ButtonClick and mnu_Edit_Action_Click use the same numbers; moving an
    // entry means changing all three.
    const MenuItem items[10] = {{"Cu&t"},        {"&Copy"},        {"&Paste"},      {"&Delete"},
                                {"Select &All"}, {nullptr},        {"&Insert Row"}, {"Delete &Row"},
                                {nullptr},       {"Update U&nits"}};
    addMenuItems(
        mnu_Edit, items, QStringLiteral("mnu_Edit_Action_%1"),
        [this](int i) { mnu_Edit_Action_Click(i); }, mnu_Edit_Action);
    // The items are enabled or disabled each time the menu is about to open, since the active
    // column and the clipboard may have changed meanwhile.
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });

    mnu_Copy = addMenuCommand(menuBar, QStringLiteral("mnu_Copy"), QStringLiteral("Cop&y"), this,
                              [this] { mnu_Copy_Click(); });
    mnu_Help = addMenuCommand(menuBar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                              [this] { mnu_Help_Click(); });
}

void ErrorSourceList::BuildToolbar() {
    static constexpr ToolbarButton fileButtons[] = {
        {"openBlue", "Open"}, {"saveBlue", "Save"}, {"saveAsBlue", "Save As..."}};
    static constexpr ToolbarButton lastButtons[] = {
        {"units", "Update Units"}, {nullptr, nullptr}, {"help", "Help"}};
    buildToolbar(fileButtons, lastButtons, [this](const QString& key) { tb_ButtonClick(key); });
}

// Sends each toolbar key to the handler of the matching menu command, so both ways behave alike.
// An unknown key does nothing.
void ErrorSourceList::tb_ButtonClick(const QString& key) {
    static const QHash<QString, int> editActions = {
        {QStringLiteral("cutBlue"), 0},   {QStringLiteral("copyBlue"), 1},
        {QStringLiteral("pasteBlue"), 2}, {QStringLiteral("deleteRed"), 3},
        {QStringLiteral("insertRow"), 6}, {QStringLiteral("deleteRow"), 7},
        {QStringLiteral("units"), 9}};
    if (key == QLatin1String("OK"))
        mnu_OK_Click();
    else if (key == QLatin1String("cancel"))
        mnu_Cancel_Click();
    else if (key == QLatin1String("openBlue"))
        mnu_FileOpen_Click();
    else if (key == QLatin1String("saveBlue"))
        mnu_FileSave_Click();
    else if (key == QLatin1String("saveAsBlue"))
        mnu_FileSaveAs_Click();
    else if (key == QLatin1String("help"))
        mnu_Help_Click();
    else if (editActions.contains(key))
        mnu_Edit_Action_Click(editActions.value(key));
}

// Finishes the window for its mode and has to be called once between construction and exec.
void ErrorSourceList::Form_Load() {
    SetControlsBold(this, p_.boldFontsOption != 0);
    BuildToolbar();
    host_->fitToScreen(this);
    if (!commentsMode_) {
        txt_Comments->hide();
        mnu_Copy->setVisible(false);
        setListCaption();
        fillList();
        SS->SetActiveCell(ColName, 1);
        // Remembered because Open and Save As replace the path in the analysis while the window is
        // still up; Cancel restores this one.
        openingFile_ = p_.root.RootVariablesFile;
        fitToGrid();
    } else {
        // Comments mode shows the text browser alone: the grid, toolbar, File, Edit and Cancel go,
        // and Copy appears.
        setSizeGripEnabled(true);
        tb->hide();
        SS->hide();
        mnu_File->menuAction()->setVisible(false);
        mnu_Cancel->setVisible(false);
        mnu_Edit->menuAction()->setVisible(false);
        mnu_Copy->setVisible(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
        setWindowTitle(p_.analysisFileName.trimmed().isEmpty()
                           ? QStringLiteral("Root Variables Comments")
                           : QStringLiteral("Root Variables Comments - ") + p_.analysisFileName);
        fillComments();
        resize(640, 480);
    }
    if (QScreen* s = screen()) {
        // Centres the window with its frame, after the size has been settled above; moved earlier,
        // it would end up off centre.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void ErrorSourceList::setListCaption() {
    const QString name = QFileInfo(p_.root.RootVariablesFile.trimmed()).fileName();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Root Variables List")
                                  : QStringLiteral("Root Variables List - ") + name);
}

// Takes the row count from the user-defined worksheet's grid when there is one, otherwise from the
// analysis. The contents come from the analysis in both cases. The count is capped, so with more
// variables than kRootListMaxRows the rest are not listed.
void ErrorSourceList::fillList() {
    const int n = userGrid_
                      ? std::min(LastFilledRow(userGrid_, 1), kRootListMaxRows)
                      : std::min(static_cast<int>(p_.root.RootVariableCount), kRootListMaxRows);
    programmatic_ = true;
    for (int i = 1; i <= n; ++i) {
        SS->setCellText(i, ColName, p_.root.RootVariableNames.value(i));
        SS->setCellText(i, ColArea, p_.root.RootMeasurementArea.value(i));
        SS->setCellText(i, ColNominalUnits, p_.root.RootNominalUnits.value(i));
        SS->setCellText(i, ColToleranceUnits, p_.root.RootOffsetUnits.value(i));
    }
    programmatic_ = false;
    // Filling the grid is no edit. Left set, the mark would make an untouched list ask to be saved
    // on closing.
    SS->setChangeMade(false);
}

void ErrorSourceList::fillComments() {
    txt_Comments->setHtml(RootVariableCommentsHtml(p_.root, p_.notes));
}

void ErrorSourceList::fitToGrid() {
    // The window as wide as the grid's columns, so that every column shows
    // whole without a horizontal scroll bar.
    int width = SS->verticalHeader()->sizeHint().width() + SS->frameWidth() * 2 +
                SS->verticalScrollBar()->sizeHint().width();
    // The columns add 190 + 190 + 130 + 130 = 640 pixels to the row header, frame and scroll bar.
    for (int c = 1; c <= kRootListColumns; ++c)
        width += SS->ColWidth(c);
    SS->verticalHeader()->setFixedWidth(SS->verticalHeader()->sizeHint().width());
    // A toolbar wider than the grid sets the width instead, so that none of its buttons is cut
    // off.
    width = std::max(width, tb->sizeHint().width());
    // The width is fixed because the horizontal scroll bar is switched off; the height can still
    // be changed.
    setFixedWidth(width);
    resize(width, 520);
}

void ErrorSourceList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Gives the grid the focus at the first showing only; later show events leave the focus where
    // it is.
    if (!activated_) {
        activated_ = true;
        if (!commentsMode_)
            SS->setFocus();
    }
}

void ErrorSourceList::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
}

// ---- closing ----

void ErrorSourceList::closeWindow() {
    // Raised before accept, so that a reject or close event arriving from then on passes without
    // asking again.
    closing_ = true;
    // Comments mode is a screen of its own in the session, so the caller's screen is put back on
    // leaving.
    if (commentsMode_)
        p_.currentScreen = p_.callerScreen;
    QDialog::accept();
}

// Escape and the close box arrive here and count as Cancel, with its question about unsaved
// changes. The window may therefore still be open afterwards.
void ErrorSourceList::reject() {
    if (closing_)
        return;
    if (commentsMode_)
        closeWindow();
    else
        mnu_Cancel_Click();
}

void ErrorSourceList::closeEvent(QCloseEvent* event) {
    if (!closing_)
        reject();
    // Tested afresh, because reject may just have closed the window. If the analyst chose Cancel
    // in the question, closing_ is still false and the event is refused.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

bool ErrorSourceList::RootVariableCountChanged() {
    return RootVariableCountDiffers(p_.root, RootListRowCount(SS));
}

// Asks up to two questions: first whether to save the list to a file, then, if the number of
// variables changed, whether to replace them all. Cancel in either one leaves the window open with
// its edits.
void ErrorSourceList::mnu_OK_Click() {
    if (commentsMode_) {
        closeWindow();
        return;
    }
    // An entry the grid will not accept stops OK here, before anything is saved or taken over.
    if (!SS->endEdit())
        return;
    if (RootVariableCountChanged() || SS->ChangeMade()) {
        const MsgAnswer a =
            MsgBox(kSaveListQuestion, MsgButtons::YesNoCancel, MsgIcon::Question, kChangesMade);
        if (a == MsgAnswer::Cancel)
            return;
        // A list the analyst wanted kept and that was not saved stays open.
        if (a == MsgAnswer::Yes && !mnu_FileSaveAs_Click())
            return;
    }
    bool replace = false;
    // This concerns the analysis, not the file, so it is asked even after the list has just been
    // saved.
    if (RootVariableCountChanged()) {
        const QString text = QStringLiteral("The number of root variables has changed.") +
                             QStringLiteral("\r\n\r\n") +
                             QStringLiteral(
                                 "WARNING!  All current root variables will be replaced with the "
                                 "variables in the ") +
                             QStringLiteral("list.  Data for all root variables will be deleted.") +
                             QStringLiteral("\r\n\r\n") + QStringLiteral("Do you want to do this?");
        const MsgAnswer a = MsgBox(text, MsgButtons::YesNoCancel, MsgIcon::Critical,
                                   QStringLiteral("Root Variables Changes"));
        if (a == MsgAnswer::Cancel)
            return;
        // No declines the replacement: the window closes and the analysis keeps its variables.
        if (a == MsgAnswer::No) {
            closeWindow();
            return;
        }
        replace = true;
    }
    // With an unchanged count replace is false, and edited names, areas and units are handed over
    // without the warning.
    takeList(replace);
    closeWindow();
}

// Hands the grid's rows to the analysis and brings the user-defined worksheet's grid into line
// with them.
void ErrorSourceList::takeList(bool replace) {
    const QList<RootListRow> rows = RootListRows(SS);
    if (replace) {
        variablesReplaced_ = true;
        if (userGrid_) {
            // On replacement the old entries in columns 1 to 7 are cleared down to the last used
            // row; otherwise rows beyond a shorter new list would keep the old variables.
            const int last = userGrid_->DataRowCnt();
            if (last > 0)
                userGrid_->ClearRange(1, 1, kUserDataColumns, last, true);
        }
    }
    // The list's file stays the analysis's list file.
    const QString file = p_.root.RootVariablesFile;
    p_.takeList(rows, replace);
    p_.root.RootVariablesFile = file;
    if (userGrid_) {
        // Row arrays count from 0 and grid rows from 1: rows[0] goes to grid row 1. Only the name
        // is copied into the grid.
        for (qsizetype i = 0; i < rows.size(); ++i)
            userGrid_->setCellText(static_cast<int>(i) + 1, 1, rows[i][0]);
    }
}

// Leaves without taking over the list, but first offers to save edits to a file.
void ErrorSourceList::mnu_Cancel_Click() {
    if (commentsMode_) {
        closeWindow();
        return;
    }
    // Unlike in OK the result is not looked at: an unfinished entry does not keep the analyst from
    // leaving.
    SS->endEdit();
    if (SS->ChangeMade()) {
        const MsgAnswer a =
            MsgBox(kSaveListQuestion, MsgButtons::YesNoCancel, MsgIcon::Question, kChangesMade);
        if (a == MsgAnswer::Cancel)
            return;
        if (a == MsgAnswer::Yes) {
            // A save that was cancelled or failed returns to the window, so the edits are not
            // lost.
            if (!mnu_FileSaveAs_Click())
                return;
            ui().processEvents();
        }
    }
    // Undoes any change of path made by Open or Save As, since the analysis keeps its old list.
    p_.root.RootVariablesFile = openingFile_;
    closeWindow();
}

// ---- files ----

QString ErrorSourceList::askOpenDelimiter(const QString& fileName) {
    // Returns "tab" or "comma", or an empty text when the analyst cancels or answers No to both.
    // The caller takes empty as a reason to stop.
    const QString title = QStringLiteral("File Structure for ") + fileName;
    const MsgAnswer a = MsgBox(QStringLiteral("Is the file tab-delimited?\r\n\r\n"),
                               MsgButtons::YesNoCancel, MsgIcon::Question, title);
    if (a == MsgAnswer::Yes)
        return QStringLiteral("tab");
    if (a == MsgAnswer::Cancel)
        return {};
    if (MsgBox(QStringLiteral("Is the file comma-delimited?"), MsgButtons::YesNo, MsgIcon::Question,
               title) == MsgAnswer::Yes)
        return QStringLiteral("comma");
    MsgBox(kEitherDelimiter);
    return {};
}

QString ErrorSourceList::askSaveDelimiter(const QString& fileName) {
    // Translates the chosen character into the words used by the list files. Any other character
    // counts as no choice and gives an empty text.
    const QChar delimiter = AskListSaveDelimiter(fileName);
    if (delimiter == QLatin1Char('\t'))
        return QStringLiteral("tab");
    if (delimiter == QLatin1Char(','))
        return QStringLiteral("comma");
    return {};
}

// Returns true only after a list has been read into the grid. Each earlier return leaves the path,
// delimiter and caption as the last successful file command set them.
bool ErrorSourceList::mnu_FileOpen_Click() {
    if (!SS->endEdit())
        return false;
    if (SS->ChangeMade()) {
        if (MsgBox(QStringLiteral("Save changes to Root Variables list?"), MsgButtons::OKCancel,
                   MsgIcon::Question, kChangesMade) == MsgAnswer::Cancel) {
            // The session's error flag is raised as well, so the refusal can be seen beyond the
            // return value.
            p_.errorFlag = true;
            return false;
        }
        // OK keeps the edits: they are saved before another list replaces them.
        if (!mnu_FileSave_Click())
            return false;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Open Root Variables List");
    request.filter = QStringLiteral(
        "User Scratchpads (*.usr)|*.usr|Text Files (*.txt)|*.txt|"
        "Root Variables Lists (*.esl)|*.esl");
    request.mustExist = true;
    const QString current = p_.root.RootVariablesFile.trimmed();
    const QString name = QFileInfo(current).fileName();
    // Proposes the present file. A path "lists/pump" without extension gives the name "pump.esl",
    // the folder taken from the path and filter 3; without a path the proposal is "*.esl".
    const QString ext = RootListExtension(current);
    if (name.isEmpty())
        request.fileName = QStringLiteral("*.esl");
    else if (ext.isEmpty())
        request.fileName = name + QStringLiteral(".esl");
    else
        request.fileName = name;
    if (!current.isEmpty() && current.contains(QLatin1Char('/')))
        request.folder = GetFolder(current);
    // Filters count from 1 in the order of the string above: txt is 2, esl or no extension 3, and
    // the rest fall to 1, the scratchpads.
    request.filterIndex = ext == QLatin1String("txt")                      ? 2
                          : (ext == QLatin1String("esl") || ext.isEmpty()) ? 3
                                                                           : 1;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return false;
    const QString path = chosen->trimmed();
    // The format follows from the file's extension, not from the filter picked in the dialog.
    const RootListFormat format = RootListFormatOf(path);
    if (format == RootListFormat::Invalid) {
        MsgBox(QStringLiteral("File type is not valid.  Must have either a 'usr', 'txt' or 'esl' "
                              "extension."),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Invalid Extension"));
        return false;
    }
    QString delimiter;
    // Only text files leave the delimiter open, so only they lead to the question.
    if (format == RootListFormat::Text) {
        delimiter = askOpenDelimiter(QFileInfo(path).fileName());
        if (delimiter.isEmpty())
            return false;
    }
    ui().setHourglass(true);
    // The reader writes straight into the grid; the flag marks these writes as not the analyst's.
    programmatic_ = true;
    // The answer is an error text, empty when the list was read. The flag and the hourglass are
    // reset before it is looked at, so the message does not appear under a busy cursor.
    const QString refusal = ReadRootVariableList(path, format, delimiter, SS);
    programmatic_ = false;
    ui().setHourglass(false);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Open Error"));
        return false;
    }
    // Set only after a successful read, so a refused file never becomes the list's file.
    p_.root.RootVariablesFile = path;
    textDelimiter_ = delimiter;
    setListCaption();
    // The grid now equals the file, so closing has nothing to ask.
    SS->setChangeMade(false);
    SS->SetActiveCell(ColName, 1);
    return true;
}

// Writes the grid in the format given by the path's extension. The change mark is cleared only on
// success; after a failure the list still counts as unsaved and closing asks again.
bool ErrorSourceList::writeList(const QString& path, const QString& delimiter) {
    FileFailure failure;
    ui().setHourglass(true);
    const bool written =
        WriteRootVariableList(path, RootListFormatOf(path), delimiter, SS, &failure);
    ui().setHourglass(false);
    if (!written) {
        MsgBox(QStringLiteral("The root variables list could not be saved to ") + path +
                   QStringLiteral(".\r\n") + failure.description,
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
        return false;
    }
    SS->setChangeMade(false);
    return true;
}

bool ErrorSourceList::mnu_FileSave_Click() {
    if (!SS->endEdit())
        return false;
    const QString path = p_.root.RootVariablesFile.trimmed();
    const RootListFormat format = RootListFormatOf(path);
    // A list without a path, or with an extension that is no list format, cannot be saved in place
    // and goes through Save As.
    if (path.isEmpty() || format == RootListFormat::Invalid)
        return mnu_FileSaveAs_Click();
    // The delimiter of the last Open or Save is used again, so the analyst is asked only when none
    // is known.
    QString delimiter = textDelimiter_;
    if (format == RootListFormat::Text && delimiter.isEmpty()) {
        delimiter = askSaveDelimiter(QFileInfo(path).fileName());
        if (delimiter.isEmpty())
            return false;
    }
    if (!writeList(path, delimiter))
        return false;
    // Remembered after the write, so a failed save does not settle the delimiter.
    if (format == RootListFormat::Text)
        textDelimiter_ = delimiter;
    return true;
}

// Returns true only when the list has been written. OK and Cancel rely on this to keep the window
// open when the analyst wanted to save and did not.
bool ErrorSourceList::mnu_FileSaveAs_Click() {
    if (!SS->endEdit())
        return false;
    QString current = p_.root.RootVariablesFile.trimmed();
    const QString ext = RootListExtension(current);
    // Only txt and esl can be chosen here, so a path of another kind is converted before it is
    // proposed.
    if (!current.isEmpty() && ext != QLatin1String("txt") && ext != QLatin1String("esl"))
        current = RootListSaveAsPath(current);
    FileDialogRequest request;
    request.title = QStringLiteral("Save Root Variables List As");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt|Root Variables Lists (*.esl)|*.esl");
    request.promptOverwrite = true;
    const QString name = QFileInfo(current).fileName();
    if (name.isEmpty() || current == QLatin1String("(Untitled)")) {
        request.fileName = QStringLiteral("*.esl");
        request.filterIndex = 2;
    } else {
        request.fileName = name;
        // This dialog has two filters: 1 is txt and 2 is esl. The numbers differ from those of the
        // Open dialog.
        request.filterIndex = RootListExtension(current) == QLatin1String("txt") ? 1 : 2;
        if (current.contains(QLatin1Char('/')))
            request.folder = GetFolder(current);
    }
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen)
        return false;
    // The converted path, not the text from the dialog, is what gets tested, written and
    // remembered.
    const QString path = RootListSaveAsPath(*chosen);
    if (path.isEmpty() || QFileInfo(path).fileName().isEmpty())
        return false;
    QString delimiter;
    if (RootListFormatOf(path) == RootListFormat::Text) {
        delimiter = askSaveDelimiter(QFileInfo(path).fileName());
        if (delimiter.isEmpty())
            return false;
    }
    if (!writeList(path, delimiter))
        return false;
    // Path, delimiter and caption change together after the write. For an esl file the delimiter
    // is empty, so a later text file asks afresh.
    p_.root.RootVariablesFile = path;
    textDelimiter_ = delimiter;
    setListCaption();
    return true;
}

// ---- editing ----

void ErrorSourceList::mnu_Edit_Click() {
    // Cut and Delete are offered in the name column alone, and Paste only while the clipboard
    // holds text.
    const bool nameColumn = SS->ActiveCol() == ColName;
    mnu_Edit_Action[0]->setEnabled(nameColumn);
    mnu_Edit_Action[3]->setEnabled(nameColumn);
    const QMimeData* m = QApplication::clipboard()->mimeData();
    mnu_Edit_Action[2]->setEnabled(m && m->hasText());
}

void ErrorSourceList::editGrid(const QString& command) {
    // Edits of blocks are the analyst's: they mark the list changed, but a
    // pasted area keeps the units pasted with it.
    programmatic_ = true;
    // The whole grid is compared as text before and after the command. Copy changes nothing and so
    // leaves the mark alone; a paste that alters a cell sets it. An existing mark is never cleared
    // here.
    const QString before = SS->blockText(1, 1, kRootListColumns, SS->MaxRows());
    SpreadsheetEdit(SS, command);
    programmatic_ = false;
    if (SS->blockText(1, 1, kRootListColumns, SS->MaxRows()) != before)
        SS->setChangeMade(true);
}

void ErrorSourceList::mnu_Edit_Action_Click(int index) {
    if (commentsMode_)
        return;
    static const std::map<int, ListEdit> edits = {
        {0, ListEdit::Cut},    {1, ListEdit::Copy},      {2, ListEdit::Paste},
        {3, ListEdit::Delete}, {6, ListEdit::InsertRow}, {7, ListEdit::DeleteRow}};
    // The six block edits go to RunListEdit, which gets the row limit and editGrid as the way to
    // carry out a command. Select All and Update Units are handled below, and the numbers of the
    // separators fall through to nothing.
    if (const auto e = edits.find(index); e != edits.end()) {
        RunListEdit(SS, e->second, kRootListMaxRows,
                    [this](const QString& command) { editGrid(command); });
        return;
    }
    switch (index) {
        case 4:
            SS->SetSelection(1, 1, SS->MaxCols(), SS->MaxRows());
            break;
        case 9:
            // The units editor starts with the area and nominal units of UpdateUnitsRow, the row
            // last left, because the focus may have moved away from the grid by then.
            p_.unitsEditorArea = SS->cellText(UpdateUnitsRow, ColArea);
            p_.unitsEditorUnits = SS->cellText(UpdateUnitsRow, ColNominalUnits);
            host_->editUnitsDatabase(this);
            ui().setHourglass(false);
            break;
        default:
            break;
    }
}

// Reacts to a finished cell edit. A new measurement area empties both unit cells of its row, since
// units chosen for the old area need not exist in the new one.
void ErrorSourceList::SS_Change(int row, int column) {
    // An edit that ends with the text it began with changes nothing.
    if (!cellChanged(row, column))
        return;
    if (column != ColArea)
        return;
    // Raised so that clearing the two cells is not taken for further edits by the analyst.
    programmatic_ = true;
    SS->setCellText(row, ColNominalUnits, QString());
    SS->setCellText(row, ColToleranceUnits, QString());
    programmatic_ = false;
}

void ErrorSourceList::SS_Click(int column, int row) {
    // Row 0 and below are no data rows, and the name column has no list. For the others the cell
    // is made a combo box cell again with the items it already holds.
    if (row < 1 || !isListColumn(column))
        return;
    programmatic_ = true;
    SS->setComboBoxCell(row, column, SS->comboBoxItems(row, column));
    programmatic_ = false;
}

void ErrorSourceList::SS_DblClick(int column, int row) {
    if (row < 1 || SS->isComboBoxCell(row, column))
        return;
    // After a double click the arrow keys move within the text instead of leaving the cell.
    // SS_LeaveCell switches this back, so it holds for one cell only.
    SS->setArrowsExitEditMode(false);
}

// Fills the drop-down list when editing begins, so it matches the units database and the row's
// area at that moment.
void ErrorSourceList::SS_EditMode(int column, int row) {
    // Comes before the column test, so edits in the name column are recorded too; SS_Change needs
    // this to tell a real change from none.
    cellEditBegins(column, row);
    if (row < 1 || !isListColumn(column))
        return;
    // The fill helpers receive the grid but no cell position, so the current row and column have
    // to be set first.
    SS->setRow(row);
    SS->setCol(column);
    programmatic_ = true;
    if (column == ColArea) {
        FillMeasurementAreaCell(p_.errorFlag, p_.unitsDatabasePath, SS, areasTold_);
    } else {
        QString area = SS->cellText(row, ColArea).trimmed();
        // Units depend on the area. Without one there is nothing to look up, and the cell gets an
        // empty list.
        if (area.isEmpty()) {
            SS->setComboBoxCell(row, column, {});
        } else {
            p_.errorFlag = false;
            QString units = SS->cellText(row, column);
            FillUnitsCombo(p_.unitsDatabasePath, ListHolder(SS), area, units);
        }
    }
    programmatic_ = false;
}

void ErrorSourceList::SS_LeaveCell(int column, int row, int newColumn, int newRow) {
    Q_UNUSED(column);
    Q_UNUSED(newColumn);
    Q_UNUSED(newRow);
    SS->setArrowsExitEditMode(true);
    // Keeps the last data row for Update Units; a header row does not overwrite it.
    if (row > 0)
        UpdateUnitsRow = row;
}

void ErrorSourceList::SS_KeyDown(int key) {
    if (key == Qt::Key_Delete && !SS->editing()) {
        p_.userEdited = true;
        mnu_Edit_Action_Click(3);
    }
}

// Takes the Delete key from the grid while no cell is being edited and clears the selection
// instead. During an edit the key passes on, so it deletes characters as usual. Returning true
// keeps the grid from handling the key as well.
bool ErrorSourceList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && !SS->editing()) {
            SS_KeyDown(key->key());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the same comments that fillComments shows, but as plain text rather than HTML.
void ErrorSourceList::mnu_Copy_Click() {
    PutClipboardText(RootVariableCommentsText(p_.root, p_.notes));
}

void ErrorSourceList::mnu_Help_Click() {
    ShowHelpTopic(commentsMode_ ? 235 : 269);
}

ErrorSourceList::~ErrorSourceList() = default;

// Gathers what the window needs from the analysis, session and settings. The values are matched by
// position, so their order must follow the members of ErrorSourceListParts.
ErrorSourceListParts ErrorSourceList::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {a.root,
            a.notes,
            s.AnalysisFileName,
            s.CurrentScreen,
            s.CallerScreen,
            groups.settings.UnitsDatabasePath,
            s.UnitsEditorArea,
            s.UnitsEditorUnits,
            s.UserEdited,
            s.ErrorFlag,
            groups.settings.BoldFontsOption,
            [tables = rootVariableRowsOf(a, s)](const QList<RootListRow>& rows, bool replace) {
                TakeRootVariableList(tables, rows, replace);
            }};
}

// Runs the window until it closes and tells the caller whether all root variables were replaced,
// not merely whether the list was edited.
bool ShowErrorSourceList(const StateGroups& groups, QWidget* parent, SpreadGrid* userGrid) {
    ErrorSourceList w(ErrorSourceList::partsOf(groups), worksheetHostOver(groups), userGrid,
                      parent);
    w.Form_Load();
    // Takes away a busy cursor before the window waits for input.
    ui().setHourglass(false);
    w.exec();
    return w.variablesReplaced();
}
