// The item worksheet's Database, Sort, Find, Import, Update Parameters, Run
// and Help commands, its find box and its toolbar.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>

#include "data/DatabaseToolbars.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentFileCommands.h"
#include "data/InstrumentQueries.h"
#include "data/ItemFind.h"
#include "data/ItemWorksheetRows.h"
#include "data/ui/DatabaseCaption.h"
#include "data/ui/DatabaseToolbar.h"
#include "data/ui/DatabaseWindowSteps.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/ui/DataGrid.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetServices.h"

namespace {

// Reads a column of the current row and turns a null or missing value into an empty string, so
// mnu_Update_Click can copy each field without testing it first.
QString textOf(const RecordSet& set, const char* field) {
    const QVariant v = set.value(set.currentRow(), QLatin1String(field));
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

}  // namespace

// Blocks in exec() until the worksheet closes, so the item and parameter references need to live
// only as long as this call. The opener may be a child widget; its top-level window becomes the
// parent, which is also what lets the Open command find an instrument database browser underneath.
bool ShowItemUpdateWorksheet(Analysis& analysis, Session& session, Settings& settings,
                             const WorksheetServices& services, ParameterSide side,
                             ItemRecord& item, ParameterRecord& parameter, QWidget* opener) {
    const StateGroups groups{analysis, session, settings};
    ItemUpdateWorksheet worksheet(ItemUpdateWorksheet::partsOf(groups, side, item, parameter),
                                  services,
                                  opener ? opener->window() : nullptr);
    return worksheet.exec() == QDialog::Accepted;
}

// ---- toolbar ----

void ItemUpdateWorksheet::BuildToolbar() {
    // The button set depends on whether Enter Data is visible in the Edit menu, so the menu must
    // be built and its visibility settled before this runs.
    fillDatabaseToolbar(tb, worksheetToolbarButtons(mnu_Edit_Action[4]->isVisible()),
                        [this](const QString& key) { tb_ButtonClick(key); });
}

// Translates the button's key into a menu and an index and then calls the same handler as the menu
// entry, so the guards and questions in those handlers hold for the toolbar too. Handlers that
// ignore the index belong to commands with a single action.
void ItemUpdateWorksheet::tb_ButtonClick(const QString& key) {
    runDatabaseToolbarCommand(
        worksheetToolbarCommand(key),
        {{DatabaseMenu::Exit, [this](int i) { mnu_Exit_Click(i); }},
         {DatabaseMenu::Database, [this](int i) { mnu_File_Action_Click(i); }},
         {DatabaseMenu::Edit, [this](int i) { mnu_Edit_Action_Click(i); }},
         {DatabaseMenu::SortPopup, [this](int) { sortMenu_->popup(QCursor::pos()); }},
         {DatabaseMenu::Import, [this](int) { mnu_Import_Click(); }},
         {DatabaseMenu::Update, [this](int) { mnu_Update_Click(); }},
         {DatabaseMenu::Run, [this](int i) { mnu_RunOptions_Click(i); }},
         {DatabaseMenu::Help, [this](int) { mnu_Help_Click(); }}});
}

// ---- Database ----

bool ItemUpdateWorksheet::entriesMayGo() {
    // The question appears only when something would be lost. Any answer but Yes gives false, and
    // callers then return before they touch the list or the database.
    return !hasUnstoredEntries() ||
           MsgBox(QStringLiteral("The worksheet entries have not been stored in the database.  "
                                 "Discard them?"),
                  MsgButtons::YesNo, MsgIcon::Question,
                  QStringLiteral("Entries Not Stored")) == MsgAnswer::Yes;
}

// Reads the path from the database state, so a file command must have put the new path there
// first. WorksheetLoading is a plain flag, not a count: it is down when this returns, even if the
// caller had raised it, as New does.
void ItemUpdateWorksheet::bindItemsAfterFileCommand() {
    WorksheetLoading = true;
    const UnitsDatabaseResult r = bindItems(p_.db.path);
    WorksheetLoading = false;
    if (r.ok())
        rebindAfterFileCommand();
    else
        tellInstrumentDatabaseFailure(r, p_.db.path);
}

// Shows the first row of the list as it was bound last, the boxes emptied first.
bool ItemUpdateWorksheet::rebindAfterFileCommand() {
    // Index 6 is Clear. Without it, a list with no rows could leave the previous database's
    // entries standing in the boxes.
    mnu_Edit_Action_Click(6);
    shownRow_ = -1;
    // ShowItemRecord fills the boxes only while this flag is set.
    p_.userEdited = true;
    ShowItemRecord();
    p_.userEdited = false;
    // Taken after the fill, so that the row just loaded is the baseline and does not itself count
    // as unstored entries.
    shown_ = entries();
    grdItems->setCurrentRow(Data1.currentRow());
    // Rows count from 0 and the caption from 1: row 0 shows as position 1, and no current row (-1)
    // as position 0.
    Data1Caption->setText(itemPositionText(Data1.currentRow() + 1, ItemTotal));
    cbo_RefStandard->setEnabled(true);
    txt_Find->setEnabled(true);
    return true;
}

// Lets go of the list and empties the boxes, but leaves the database state alone; Close calls this
// first and closeInstrumentDatabaseState afterwards. The snapshot is taken after the clearing, so
// empty boxes do not raise the question about unstored entries.
void ItemUpdateWorksheet::closeItems() {
    WorksheetLoading = true;
    Data1.close();
    WorksheetLoading = false;
    ItemTotal = 0;
    mnu_Edit_Action_Click(6);
    shown_ = entries();
    shownRow_ = -1;
    Data1Caption->clear();
    cbo_RefStandard->setEnabled(false);
}

// Branches that replace or close the list ask about unstored entries first, and a refusal leaves
// list, boxes and state as they were. Indexes without a case, such as 3, do nothing.
void ItemUpdateWorksheet::mnu_File_Action_Click(int index) {
    switch (index) {
        case 0: {
            if (!confirmNewInstrumentDatabase(p_.db.open) || !entriesMayGo())
                return;
            // CreateInstrumentDatabase reports failure only through this flag, so it is cleared
            // first; a leftover from an earlier command would otherwise pass for a failure of this
            // one.
            p_.db.errorFlag = false;
            WorksheetLoading = true;
            CreateInstrumentDatabase(p_.db);
            if (!p_.db.errorFlag) {
                bindItemsAfterFileCommand();
                // Removes the position text that the rebinding has just written.
                Data1Caption->clear();
            }
            WorksheetLoading = false;
            cbo_RefStandard->setEnabled(true);
            SetDatabaseCaption(p_.db.path, this);
            return;
        }
        case 1: {
            if (!entriesMayGo())
                return;
            // An empty result means no file was chosen, and nothing has been changed up to here.
            const std::optional<QString> path = chooseInstrumentDatabaseToOpen(p_.db, true);
            if (!path)
                return;
            // The sort clause for the browser's query below is built from this key, so it must not
            // be empty by then.
            if (p_.db.itemSortKey.isEmpty())
                p_.db.itemSortKey = QStringLiteral("Control Number");
            OpenInstrumentDatabase(*path);
            // Bound first: a file that cannot be listed changes nothing.
            WorksheetLoading = true;
            const UnitsDatabaseResult r = bindItems(*path);
            WorksheetLoading = false;
            if (!r.ok()) {
                tellInstrumentDatabaseFailure(r, *path);
                return;
            }
            // Lifted only once the new file has been listed. While it is set, Import and Update
            // Parameters return at once.
            unreadable_ = false;
            setDatabaseWritable(true);
            // The state takes the new path only after the binding succeeded, so after a failure it
            // still names the previous database.
            takeOpenedInstrumentDatabase(p_.db, *path);
            SetDatabaseCaption(p_.db.path, this);
            // The cast gives null when the worksheet's parent is some other window, and then there
            // is no browser list to bind.
            if (p_.currentScreen == Screen::InstrumentDataBase) {
                // The browser underneath lists the new database's items too.
                if (auto* browser = qobject_cast<InstrumentDataBase*>(parentWidget()))
                    browser->Data1.bind(
                        *path, QStringLiteral("Instruments"),
                        QStringLiteral("SELECT * FROM [Instruments] ") +
                            sortClause(QStringLiteral("Instruments"), p_.db.itemSortKey));
            }
            rebindAfterFileCommand();
            return;
        }
        case 2:
            if (p_.db.open && !entriesMayGo())
                return;
            // Only a completed copy binds the list again; after any other outcome the worksheet
            // stays on the rows it had.
            if (SaveInstrumentDatabaseAs(p_.db) == SaveAsOutcome::Copied) {
                bindItemsAfterFileCommand();
                SetDatabaseCaption(p_.db.path, this);
            }
            return;
        case 4:
            if (!p_.db.open) {
                p_.db.path = QStringLiteral("(Untitled)");
                MsgBox(QStringLiteral("Database not open yet."), MsgButtons::OK);
                SetDatabaseCaption(p_.db.path, this);
                return;
            }
            if (!entriesMayGo())
                return;
            // The list is closed before the state, so no row is still bound when the database is
            // marked closed.
            closeItems();
            closeInstrumentDatabaseState(p_.db);
            SetDatabaseCaption(p_.db.path, this);
            return;
        default:
            return;
    }
}

// ---- Sort and find ----

void ItemUpdateWorksheet::checkSort(int index) {
    // Remembered apart from the menu's own check marks, because a click toggles its entry before
    // the handler runs and mnu_Sort_Click needs the old mark to restore it.
    sortChecked_ = index;
    checkOnly(mnu_Sort, index);
}

// With nothing checked, sortChecked_ is -1 and entry 0 is taken, so the first entry of
// worksheetSortFields doubles as the default search field.
QString ItemUpdateWorksheet::findField() const {
    return QLatin1String(worksheetSortFields()[sortChecked_ >= 0 ? sortChecked_ : 0].field);
}

void ItemUpdateWorksheet::showFindField() {
    pnl_FindLabel->setText(QStringLiteral("Find ") + findField() + QLatin1Char(':'));
    // A "not found" notice belongs to a search in the former field, so it goes when the field
    // changes.
    lbl_FindNotFound->hide();
    lbl_FindNotFound->clear();
}

void ItemUpdateWorksheet::mnu_Sort_Click(int index) {
    // The click toggled its entry already; a refused sort keeps the old mark.
    checkOnly(mnu_Sort, sortChecked_);
    // Checked before index is used to look up the sort fields below.
    if (index < 0 || index >= static_cast<int>(worksheetSortFields().size()))
        return;
    if (!recordsAtHand(p_.db.open, Data1.recordCount(), QStringLiteral("Database not open yet."),
                       QStringLiteral("Database empty.  Nothing to sort.")))
        return;
    const QString previous = p_.db.itemSortKey;
    const QString chosen = QLatin1String(worksheetSortFields()[index].field);
    // The list read anew shows its row in the boxes.
    if (chosen != previous && !entriesMayGo())
        return;
    // Choosing the key already in use ends here with only the mark set: no question, no new
    // reading of the list.
    checkSort(index);
    p_.db.itemSortKey = chosen;
    if (p_.db.itemSortKey == previous)
        return;
    showFindField();
    txt_Find->clear();
    // Saved before the list is read, so the chosen order stays in force even if the binding then
    // fails.
    SaveItemSortKey(p_.db.itemSortKey);
    WorksheetLoading = true;
    const UnitsDatabaseResult r = bindItems(p_.db.path);
    // A new order gives the items new row numbers, so the template's item is looked up again by
    // its control number, from row 0. When it has none, or no row matches, the row that the
    // binding left current stays.
    if (r.ok() && !p_.templateItem.ControlNumber.isEmpty()) {
        const int row = findEqualFrom(
            p_.dateFormat, Data1,
            {QStringLiteral("Control Number"), QVariant(p_.templateItem.ControlNumber)}, 0);
        if (row >= 0)
            Data1.setCurrentRow(row);
    }
    WorksheetLoading = false;
    if (!r.ok()) {
        tellInstrumentDatabaseFailure(r);
        return;
    }
    // The moves above were made with WorksheetLoading set, so the boxes, the grid and the caption
    // are brought to the current row here.
    p_.userEdited = true;
    ShowItemRecord();
    grdItems->setCurrentRow(Data1.currentRow());
    Data1Caption->setText(itemPositionText(Data1.currentRow() + 1, ItemTotal));
}

// Searches as the text is typed, in the field the list is sorted by. Without a match the current
// row stays, and a match on the current row causes no move.
void ItemUpdateWorksheet::txt_Find_Change(const QString& typed) {
    if (!p_.db.open)
        return;
    const QString field = findField();
    const int row =
        findItemAsTyped(findIndex_, p_.dateFormat, Data1, field, typed, lbl_FindNotFound);
    if (row >= 0 && row != Data1.currentRow())
        Data1.setCurrentRow(row);
}

void ItemUpdateWorksheet::ItemField_GotFocus(int index) {
    if (index < 1 || index > 20)
        return;
    // These two boxes are edited through combo boxes, which is also why their values are taken
    // from the combos below.
    if (index != kIntervalUnitsBox && index != kReferenceStandardBox)
        ItemField[index]->selectAll();
    // Remembers the box for the View commands, which run after the focus has moved on.
    FindFieldIndex = index;
    const QString value = index == kReferenceStandardBox ? cbo_RefStandard->currentText()
                          : index == kIntervalUnitsBox   ? IntervalUnitsBox->currentText()
                                                         : ItemField[index]->text();
    const QString label = Label3[index]->text();
    mnu_View->setEnabled(true);
    mnu_View_Action[2]->setText(QStringLiteral("&First Record where ") + label +
                                QStringLiteral(" = ") + value);
    mnu_View_Action[4]->setText(QStringLiteral("&Next Record where ") + label +
                                QStringLiteral(" = ") + value);
}

bool ItemUpdateWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The test for 1 or more rejects both a widget that is not in the list (-1) and the unused
        // slot 0, which a failed cast to a line edit could match if that slot is null. Focus in
        // the grid disables the View menu, since no box is then chosen to search by.
        if (watched == IntervalUnitsBox)
            ItemField_GotFocus(kIntervalUnitsBox);
        else if (watched == cbo_RefStandard)
            ItemField_GotFocus(kReferenceStandardBox);
        else if (const int i = ItemField.indexOf(qobject_cast<QLineEdit*>(watched)); i >= 1)
            ItemField_GotFocus(i);
        else if (watched == grdItems || qobject_cast<QTableView*>(watched))
            mnu_View->setEnabled(false);
    }
    // The filter only observes; the event goes on, so the widget still receives its focus.
    return QDialog::eventFilter(watched, event);
}

void ItemUpdateWorksheet::mnu_View_Action_Click(int index) {
    if (index != 2 && index != 4)
        return;
    // Takes the focus out of the box being edited and lets pending events run, so that whatever
    // leaving the box sets off is done before its text is read.
    txt_Focus->setFocus();
    ui().processEvents();
    if (!recordsAtHand(p_.db.open, Data1.recordCount(), QStringLiteral("Database not open yet."),
                       QStringLiteral("Database empty.  No record to find.")))
        return;
    // FindFieldIndex is 0 until a box has had the focus, and there is then nothing to search by.
    if (FindFieldIndex < 1 || FindFieldIndex > 20)
        return;
    const std::optional<FindCriterion> criterion =
        worksheetFindCriterion(p_.dateFormat, FindFieldIndex, ItemField[FindFieldIndex]->text());
    if (!criterion)
        return;
    // With row 7 current, First starts at row 0 and Next at row 8; with no current row, both start
    // at 0.
    const int from = index == 2 || Data1.currentRow() < 0 ? 0 : Data1.currentRow() + 1;
    const int row = findEqualFrom(p_.dateFormat, Data1, *criterion, from);
    if (row >= 0 && row != Data1.currentRow()) {
        // The value typed to search by is no entry to keep.
        ItemEntries e = entries();
        // Puts the searched box back to its shown value in a copy and compares. If only box 5 was
        // typed in, the copy equals shown_, and the snapshot takes the boxes as they stand, so the
        // search value no longer counts as unstored. If box 8 was changed too, they differ and the
        // snapshot stays, so that entry is still protected.
        e[FindFieldIndex] = shown_[FindFieldIndex];
        if (e == shown_)
            shown_ = entries();
        Data1.setCurrentRow(row);
    }
    // Lets the events of the move run first, then returns the focus to the searched box, so that
    // Next can be repeated from there.
    ui().processEvents();
    if (!WorksheetLoading)
        ItemField[FindFieldIndex]->setFocus();
}

// ---- Update Parameters, Import ----

void ItemUpdateWorksheet::mnu_Update_Click() {
    if (unreadable_)
        return;
    p_.db.errorFlag = false;
    p_.callerScreen = p_.currentScreen;
    // The item is taken from the stored row, not from the boxes, so entries not yet updated do not
    // go along. With no current row the transfer item keeps what it held.
    if (Data1.currentRow() >= 0) {
        p_.transferItem.ItemIndex = Data1.keyAt(Data1.currentRow());
        p_.transferItem.Manufacturer = textOf(Data1, "Manufacturer");
        p_.transferItem.ModelNumber = textOf(Data1, "Model Number");
        p_.transferItem.Option = textOf(Data1, "Option");
        p_.transferItem.SerialNumber = textOf(Data1, "Serial Number");
        p_.transferItem.ControlNumber = textOf(Data1, "Control Number");
        if (const std::optional<QDate> d = readDate(textOf(Data1, "Revision Date"), p_.dateFormat))
            p_.transferItem.RevisionDate = DateValue{*d, QTime(0, 0)};
    }
    services_.databases.editItemParameters(p_.side, p_.transferItem, p_.transferParameter, this);
}

void ItemUpdateWorksheet::mnu_Import_Click() {
    if (unreadable_)
        return;
    if (!entriesMayGo())
        return;
    // The import runs under this worksheet's screen name, and the former name is put back as soon
    // as it returns, before the early exit below.
    const QString kept = p_.currentScreen;
    p_.currentScreen = Screen::ItemDataUpdate;
    services_.databases.importInstrumentData(p_.transferItem, this);
    p_.currentScreen = kept;
    if (!Data1.isBound())
        return;
    // Row numbers may shift when items are imported, but the key stays with its item. If two new
    // items sort ahead of the one in row 3, its key finds it again in row 5. When the key is gone,
    // the row that the refresh left current is shown.
    const qint32 key = Data1.keyAt(Data1.currentRow());
    WorksheetLoading = true;
    Data1.refresh();
    if (const int row = Data1.rowOfKey(key); row >= 0)
        Data1.setCurrentRow(row);
    // Counted again because the import can add items, and the position caption shows this total.
    ItemTotal = Data1.recordCount();
    WorksheetLoading = false;
    ui().processEvents();
    p_.userEdited = true;
    ShowItemRecord();
    grdItems->setCurrentRow(Data1.currentRow());
    Data1Caption->setText(itemPositionText(Data1.currentRow() + 1, ItemTotal));
}

// ---- Run and Help ----

void ItemUpdateWorksheet::mnu_RunOptions_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void ItemUpdateWorksheet::mnu_Help_Click() {
    ShowHelpTopic(345);
}
