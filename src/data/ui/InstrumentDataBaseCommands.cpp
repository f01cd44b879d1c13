// The browser's Database, Import, Sort, Update, Run and Help commands, its
// find box and its toolbar.
#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include "data/DatabaseToolbars.h"
#include "data/InstrumentBrowser.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentFileCommands.h"
#include "data/InstrumentQueries.h"
#include "data/ItemClipboard.h"
#include "data/ItemFind.h"
#include "data/ParameterLoading.h"
#include "data/ui/DatabaseCaption.h"
#include "data/ui/DatabaseToolbar.h"
#include "data/ui/DatabaseWindowSteps.h"
#include "data/ui/InstrumentDataBase.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DataGrid.h"
#include "ui/HelpTopics.h"

namespace {

const QString kInstruments = QStringLiteral("Instruments");
const QString kParameters = QStringLiteral("Parameters");
const QString kCrLf = QStringLiteral("\r\n");

// The text ends in a blank, so the clause from sortClause can follow it directly.
QString itemsQuery(const QString& itemSortKey) {
    return QStringLiteral("SELECT * FROM [Instruments] ") + sortClause(kInstruments, itemSortKey);
}

// Reads from the set's current row, so the caller must have placed the set first. Null and invalid
// values both come back as an empty string.
QString textOf(const RecordSet& set, const char* field) {
    const QVariant v = set.value(set.currentRow(), QLatin1String(field));
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// The current item's identification into TransferItem, Null as the empty text.
void takeItemTexts(ItemRecord& transferItem, const RecordSet& items) {
    // ItemIndex is left untouched here; mnu_Update_Click sets it separately when it opens the item
    // worksheet.
    transferItem.Manufacturer = textOf(items, "Manufacturer");
    transferItem.ModelNumber = textOf(items, "Model Number");
    transferItem.Option = textOf(items, "Option");
    transferItem.SerialNumber = textOf(items, "Serial Number");
    transferItem.ControlNumber = textOf(items, "Control Number");
}

// The first parameter row of that name and qualifiers, letter case aside.
int parameterRow(const RecordSet& set, const QString& name, const QString& q1, const QString& q2) {
    for (int row = 0; row < set.recordCount(); ++row) {
        // A Null field counts as an empty text, so an empty qualifier matches a Null one.
        const auto same = [&](const char* field, const QString& value) {
            const QVariant v = set.value(row, QLatin1String(field));
            return (v.isNull() ? QString() : v.toString()).compare(value, Qt::CaseInsensitive) == 0;
        };
        if (same("Parameter Name", name) && same("Qualifier 1", q1) && same("Qualifier 2", q2))
            return row;
    }
    // With -1 the sort command leaves the list on the row the query gave it.
    return -1;
}

}  // namespace

// ---- toolbar ----

void InstrumentDataBase::BuildToolbar() {
    // The buttons hand over a key text instead of an index, and tb_ButtonClick turns that key into
    // a menu command.
    fillDatabaseToolbar(tb, browserToolbarButtons(),
                        [this](const QString& key) { tb_ButtonClick(key); });
}

// Looks the key up through browserToolbarCommand and calls the handler the menu entry uses, so
// both ways share the same checks. The sort button ignores the index and opens sortMenu_ at the
// mouse pointer.
void InstrumentDataBase::tb_ButtonClick(const QString& key) {
    runDatabaseToolbarCommand(
        browserToolbarCommand(key),
        {{DatabaseMenu::Exit, [this](int i) { mnu_Click(i); }},
         {DatabaseMenu::Database, [this](int i) { mnu_Database_Click(i); }},
         {DatabaseMenu::SortPopup, [this](int) { sortMenu_->popup(QCursor::pos()); }},
         {DatabaseMenu::Update, [this](int i) { mnu_Update_Click(i); }},
         {DatabaseMenu::Run, [this](int i) { mnu_RunOptions_Click(i); }},
         {DatabaseMenu::Help, [this](int) { mnu_Help_Click(); }}});
}

// ---- Database ----

bool InstrumentDataBase::bindItems() {
    // Opens the file at p_.db.path and fills Data1 in the order of p_.db.itemSortKey. When this
    // returns false, the user has already been told, so a caller must not report the failure
    // again.
    OpenInstrumentDatabase(p_.db.path);
    if (const UnitsDatabaseResult r =
            Data1.bind(p_.db.path, kInstruments, itemsQuery(p_.db.itemSortKey));
        !r.ok()) {
        tellInstrumentDatabaseFailure(r);
        return false;
    }
    return true;
}

// Common last step of New, Open and Save As: it lists the file that p_.db.path names, so the path
// must be set before the call.
void InstrumentDataBase::bindAfterFileCommand() {
    if (!bindItems())
        return;
    TakeInstrumentDbReadOnly(p_.db.readOnly, p_.db.path);
    // The remembered rows counted in the list bound before; -1 keeps them from pointing into the
    // new one.
    CurrentItemRow = CurrentParameterRow = -1;
    if (Data1.recordCount() < 1) {
        // Without items the parameters list shows every parameter of the file.
        clearDetails();
        Data2.bind(p_.db.path, kParameters,
                   QStringLiteral("SELECT * FROM [Parameters] ") +
                       sortClause(kParameters, p_.db.parameterSortKey));
        grdItems->setCurrentRow(-1);
        grdParameters->setCurrentRow(Data2.currentRow());
        return;
    }
    // The row number can be the same as in the former file, for example 0 and 0 again, so the
    // handler is called directly instead of relying on the grid to report a change.
    grdItems->setCurrentRow(Data1.currentRow());
    grdItems_RowChanged();
}

// Runs a Database entry by its index: 0 creates a file, 1 opens one, 2 saves under another name
// and 4 closes. Other indexes do nothing.
void InstrumentDataBase::mnu_Database_Click(int index) {
    switch (index) {
        case 0: {
            if (!confirmNewInstrumentDatabase(p_.db.open))
                return;
            // errorFlag is shared by several commands. Clearing it first means that a set flag
            // after CreateInstrumentDatabase comes from this call.
            p_.db.errorFlag = false;
            const QString screen = p_.currentScreen;
            p_.currentScreen = Screen::InstrumentDataBase;
            CreateInstrumentDatabase(p_.db);
            // The former screen name comes back whether or not the file was created.
            p_.currentScreen = screen;
            if (!p_.db.errorFlag) {
                // The parameters of the former file are let go before the new file is listed.
                Data2.close();
                bindAfterFileCommand();
                clearDetails();
            }
            SetDatabaseCaption(p_.db.path, this);
            return;
        }
        case 1: {
            const std::optional<QString> path = chooseInstrumentDatabaseToOpen(p_.db, false);
            // Switched off before the path is tested, so that a cancelled choice also ends with
            // the normal pointer.
            ui().setHourglass(false);
            if (!path)
                return;
            // The bind below sorts by this key, so an empty one is replaced first.
            if (p_.db.itemSortKey.isEmpty())
                p_.db.itemSortKey = QStringLiteral("Control Number");
            // A file the check refuses is told and left as it is; the
            // upgrade changes only a file that passes it.
            if (!CheckInstrumentDatabase(*path))
                return;
            OpenInstrumentDatabase(*path);
            // Data1 is bound to the chosen path before p_.db takes that path over. If the bind
            // fails, p_.db.path still names the former file.
            if (const UnitsDatabaseResult r =
                    Data1.bind(*path, kInstruments, itemsQuery(p_.db.itemSortKey));
                !r.ok()) {
                tellInstrumentDatabaseFailure(r);
                return;
            }
            takeOpenedInstrumentDatabase(p_.db, *path);
            SetDatabaseCaption(p_.db.path, this);
            // This binds Data1 a second time, now through p_.db.path, and goes on to fill the
            // grids and the details.
            bindAfterFileCommand();
            return;
        }
        case 2:
            // Lists and caption are renewed for a finished copy; after another outcome they stay
            // as they are.
            if (SaveInstrumentDatabaseAs(p_.db) == SaveAsOutcome::Copied) {
                bindAfterFileCommand();
                SetDatabaseCaption(p_.db.path, this);
            }
            ui().setHourglass(false);
            return;
        case 4:
            ui().setHourglass(false);
            // An empty path, or a file that is not open, ends here with the path set to
            // "(Untitled)". The closing steps further down are reached with an open file.
            if (p_.db.path.isEmpty()) {
                p_.db.path = QStringLiteral("(Untitled)");
                SetDatabaseCaption(p_.db.path, this);
                return;
            }
            if (!p_.db.open) {
                p_.db.path = QStringLiteral("(Untitled)");
                return;
            }
            // Both record sets are closed before the shared state is reset, and the remembered
            // rows go with them, since they counted in those sets.
            Data2.close();
            Data1.close();
            closeInstrumentDatabaseState(p_.db);
            CurrentItemRow = CurrentParameterRow = -1;
            clearDetails();
            SetDatabaseCaption(p_.db.path, this);
            return;
        default:
            return;
    }
}

// ---- Sort and find ----

void InstrumentDataBase::checkItemSort(int index) {
    // Keeps three things in step: the remembered index, the check marks in the menu and the find
    // label, which names the sort field.
    itemSortChecked_ = index;
    checkOnly(mnu_Sort_Item, index);
    showFindField();
}

void InstrumentDataBase::showFindField() {
    pnl_FindLbl->setText(QStringLiteral("Find ") + findField() + QLatin1Char(':'));
    // The notice belongs to the search made before, so it goes whenever the label is renewed.
    lbl_FindNotFound->hide();
    lbl_FindNotFound->clear();
}

// Unlike the item sort, this leaves the find box alone, because that box searches items.
void InstrumentDataBase::checkParameterSort(int index) {
    parameterSortChecked_ = index;
    checkOnly(mnu_Sort_Parameter, index);
}

// The find box searches the field the items are sorted by. While no sort is checked the index is
// negative, and the first sort field stands in.
QString InstrumentDataBase::findField() const {
    return QLatin1String(itemSortFields()[itemSortChecked_ >= 0 ? itemSortChecked_ : 0].field);
}

// Reads the whole list again in the new order and then looks up the template item, since row
// numbers do not survive a sort.
void InstrumentDataBase::mnu_Sort_Item_Click(int index) {
    // The click toggled its entry already; a refused sort keeps the old mark.
    checkOnly(mnu_Sort_Item, itemSortChecked_);
    if (index < 0 || index >= static_cast<int>(itemSortFields().size()))
        return;
    if (!recordsAtHand(p_.db.open, Data1.recordCount(), QStringLiteral("Database not open yet."),
                       QStringLiteral("No items found in the database.") + kCrLf +
                           QStringLiteral("Nothing to sort.") + kCrLf +
                           QStringLiteral("Use the item update worksheet to add items.")))
        return;
    checkItemSort(index);
    txt_Find->setEnabled(true);
    // A text typed for the former sort field would not fit the new one.
    txt_Find->clear();
    p_.db.itemSortKey = QLatin1String(itemSortFields()[index].field);
    // Saved before the list is read, so the choice is kept even when the bind fails.
    SaveItemSortKey(p_.db.itemSortKey);
    if (!bindItems())
        return;
    // The search starts at row 0 so that it covers the whole new order. Without a control number,
    // or without a match, the list stays on the row the bind gave it.
    if (!p_.templateItem.ControlNumber.isEmpty()) {
        const int row = findEqualFrom(
            p_.dateFormat, Data1,
            {QStringLiteral("Control Number"), QVariant(p_.templateItem.ControlNumber)}, 0);
        if (row >= 0)
            Data1.setCurrentRow(row);
    }
    grdItems->setCurrentRow(Data1.currentRow());
    grdItems_RowChanged();
}

// Sorts by querying the item's parameters again and takes the choice back if the query fails. The
// current parameter is remembered by name and qualifiers, because its row number changes with the
// order.
void InstrumentDataBase::mnu_Sort_Parameter_Click(int index) {
    checkOnly(mnu_Sort_Parameter, parameterSortChecked_);
    if (index < 0 || index >= static_cast<int>(parameterSortFields().size()))
        return;
    if (!recordsAtHand(p_.db.open, Data2.recordCount(), QStringLiteral("Database not opened yet."),
                       QStringLiteral("No parameters found for this item.  Nothing to sort.") +
                           kCrLf +
                           QStringLiteral("Recommend using the parameter update worksheet.")))
        return;
    // The current row can be -1; row 0 then stands in, as an empty list has been turned away
    // above.
    const int current = std::max(Data2.currentRow(), 0);
    const auto field = [&](const char* name) {
        const QVariant v = Data2.value(current, QLatin1String(name));
        return v.isNull() ? QString() : v.toString();
    };
    const QString name = field("Parameter Name"), q1 = field("Qualifier 1"),
                  q2 = field("Qualifier 2");
    const qint32 itemIndex = Data2.value(current, QStringLiteral("Item Index")).toInt();
    const QString previous = p_.db.parameterSortKey;
    checkParameterSort(index);
    p_.db.parameterSortKey = QLatin1String(parameterSortFields()[index].field);
    // Keeps the grid from repainting while one query, or two after a failure, replaces its rows.
    grdParameters->setUpdatesEnabled(false);
    p_.db.errorFlag = false;
    QueryParametersOfItem(p_.db, Data2, itemIndex);
    // The former key and its check mark return before the second query, which takes its order from
    // p_.db. A key is saved after its query has worked.
    if (p_.db.errorFlag) {
        p_.db.parameterSortKey = previous;
        checkParameterSort(sortFieldIndex(parameterSortFields(), previous));
        p_.db.errorFlag = false;
        QueryParametersOfItem(p_.db, Data2, itemIndex);
    } else {
        SaveParameterSortKey(p_.db.parameterSortKey);
    }
    p_.db.errorFlag = false;
    grdParameters->setUpdatesEnabled(true);
    // Of several rows with the same name and qualifiers, the first in the new order becomes
    // current.
    if (const int row = parameterRow(Data2, name, q1, q2); row >= 0)
        Data2.setCurrentRow(row);
    grdParameters->setCurrentRow(Data2.currentRow());
    grdParameters_RowChanged();
}

// Follows the text in the find box and moves the list to the row found. Nothing is searched while
// Opening is set or no database is open.
void InstrumentDataBase::txt_Find_Change(const QString& typed) {
    if (Opening || !p_.db.open)
        return;
    const QString field = findField();
    const int row =
        findItemAsTyped(findIndex_, p_.dateFormat, Data1, field, typed, lbl_FindNotFound);
    // A negative row means no match. Staying put on the current row also spares filling the same
    // details again.
    if (row < 0 || row == Data1.currentRow())
        return;
    Data1.setCurrentRow(row);
    grdItems->setCurrentRow(row);
    grdItems_RowChanged();
}

// ---- Update ----

void InstrumentDataBase::mnu_Update_Click(int index) {
    // Index 0 edits items and index 1 parameters. The item worksheet can be opened without an open
    // database, the parameter worksheet cannot.
    if (index == 0) {
        const QString kept = p_.currentScreen;
        p_.currentScreen = Screen::InstrumentDataBase;
        if (p_.db.open && Data1.currentRow() >= 0) {
            // ItemUpdateWorksheet::moveToOpenerItem goes by this key when it is positive, and by
            // the texts otherwise.
            p_.transferItem.ItemIndex = Data1.keyAt(Data1.currentRow());
            takeItemTexts(p_.transferItem, Data1);
        }
        ui().setHourglass(true);
        host_->editItems(this);
        // Read before events are processed, because a handler that runs then could change the
        // transfer record.
        const qint32 back = p_.transferItem.ItemIndex;
        ui().processEvents();
        p_.currentScreen = kept;
        // Every item again, in the sort order, whatever narrowed the list.
        if (p_.db.open) {
            bindItems();
            if (Data1.recordCount() > 0) {
                // An item deleted in the meantime has no row; the list then stays where the bind
                // placed it.
                if (const int row = Data1.rowOfKey(back); row >= 0)
                    Data1.setCurrentRow(row);
            }
            ui().processEvents();
            grdItems->setCurrentRow(Data1.currentRow());
            grdItems_RowChanged();
        }
        ui().setHourglass(false);
        return;
    }
    if (index != 1)
        return;
    if (!p_.db.open) {
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
        return;
    }
    const QString kept = p_.currentScreen;
    p_.currentScreen = Screen::InstrumentDataBase;
    if (Data1.currentRow() >= 0)
        takeItemTexts(p_.transferItem, Data1);
    if (Data2.currentRow() >= 0) {
        // The worksheet opens even if the parameter cannot be loaded, so the flag is cleared again
        // and does not reach later commands.
        p_.db.errorFlag = false;
        host_->loadParameter(Data2);
        p_.db.errorFlag = false;
    }
    ui().setHourglass(true);
    host_->editParameters(this);
    ui().processEvents();
    if (!p_.db.path.isEmpty() && p_.db.open) {
        Data2.refresh();
        // After the refresh the key left in the transfer record decides the row. A key of 0 or
        // less means none, and then the template's texts are searched; if they are blank too, the
        // first row is taken.
        if (p_.transferParameter.ParameterIndex > 0) {
            if (const int row = Data2.rowOfKey(p_.transferParameter.ParameterIndex); row >= 0)
                Data2.setCurrentRow(row);
        } else if (!p_.templateParameter.ParameterName.trimmed().isEmpty() ||
                   !p_.templateParameter.Qualifier1.trimmed().isEmpty() ||
                   !p_.templateParameter.Qualifier2.trimmed().isEmpty()) {
            FindInstrumentParameter(
                p_.db, Data2, p_.templateItem.Manufacturer, p_.templateItem.ModelNumber,
                p_.templateItem.SerialNumber, p_.templateItem.ControlNumber,
                p_.templateParameter.ParameterName, p_.templateParameter.Qualifier1,
                p_.templateParameter.Qualifier2);
            // Whatever the search left in the flag must not be taken for a failure of the next
            // command.
            p_.db.errorFlag = false;
        } else {
            Data2.moveFirst();
        }
        ui().processEvents();
        grdParameters->setCurrentRow(Data2.currentRow());
        grdParameters_RowChanged();
    }
    p_.currentScreen = kept;
    ui().setHourglass(false);
}

// ---- Import through the clipboard ----

void InstrumentDataBase::mnu_Import_Click(int index) {
    // Puts the current item (0) or parameter (1) on the clipboard as text, hands over to the
    // host's external step and then reads the same list again.
    if (index != 0 && index != 1)
        return;
    if (!p_.db.open) {
        MsgBox(QStringLiteral("Database not open."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Open Database"));
        return;
    }
    QString text;
    if (index == 0) {
        text = itemClipboardText(p_.dateFormat, Data1);
    } else {
        // Tells parameterClipboardText whether the transfer record holds the current parameter. It
        // is false without a current row and after a failed load.
        bool loaded = Data2.currentRow() >= 0;
        if (loaded) {
            p_.db.errorFlag = false;
            host_->loadParameter(Data2);
            loaded = !p_.db.errorFlag;
            p_.db.errorFlag = false;
        }
        text = parameterClipboardText(p_.dateFormat, Data1, p_.transferParameter, loaded);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    // From here the flag speaks for runExternal alone; if it comes back set, the list is not read
    // again.
    p_.db.errorFlag = false;
    host_->runExternal();
    if (p_.db.errorFlag)
        return;
    ui().setHourglass(true);
    if (!clipboard->text().isEmpty() && !p_.db.path.isEmpty() && p_.db.open) {
        // Rows changed meanwhile by another program show; the list stays on its row.
        RecordSet& set = index == 0 ? Data1 : Data2;
        // The key is taken before the refresh because row numbers can shift: after an earlier row
        // is deleted, row 5 is row 4.
        const qint32 key = set.keyAt(set.currentRow());
        set.refresh();
        if (const int row = set.rowOfKey(key); row >= 0)
            set.setCurrentRow(row);
        if (index == 0) {
            grdItems->setCurrentRow(Data1.currentRow());
            grdItems_RowChanged();
        } else {
            grdParameters->setCurrentRow(Data2.currentRow());
            grdParameters_RowChanged();
        }
    }
    ui().processEvents();
    ui().setHourglass(false);
}

// ---- Run and Help ----

void InstrumentDataBase::mnu_RunOptions_Click(int index) {
    host_->runMenuCommand(index);
}

void InstrumentDataBase::mnu_Help_Click() {
    ShowHelpTopic(61);
}
