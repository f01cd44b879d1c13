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
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DataGrid.h"
#include "tools/RunCommands.h"
#include "tools/RunExternal.h"
#include "ui/HelpTopics.h"

namespace {

const QString kInstruments = QStringLiteral("Instruments");
const QString kParameters = QStringLiteral("Parameters");
const QString kCrLf = QStringLiteral("\r\n");

QString itemsQuery() {
    return QStringLiteral("SELECT * FROM [Instruments] ") + sortClause(kInstruments, ItemSortKey);
}

QString textOf(const RecordSet& set, const char* field) {
    const QVariant v = set.value(set.currentRow(), QLatin1String(field));
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// The current item's identification into TransferItem, Null as the empty text.
void takeItemTexts(const RecordSet& items) {
    TransferItem.Manufacturer = textOf(items, "Manufacturer");
    TransferItem.ModelNumber = textOf(items, "Model Number");
    TransferItem.Option = textOf(items, "Option");
    TransferItem.SerialNumber = textOf(items, "Serial Number");
    TransferItem.ControlNumber = textOf(items, "Control Number");
}

// The first parameter row of that name and qualifiers, letter case aside.
int parameterRow(const RecordSet& set, const QString& name, const QString& q1, const QString& q2) {
    for (int row = 0; row < set.recordCount(); ++row) {
        const auto same = [&](const char* field, const QString& value) {
            const QVariant v = set.value(row, QLatin1String(field));
            return (v.isNull() ? QString() : v.toString()).compare(value, Qt::CaseInsensitive) == 0;
        };
        if (same("Parameter Name", name) && same("Qualifier 1", q1) && same("Qualifier 2", q2))
            return row;
    }
    return -1;
}

}  // namespace

// ---- toolbar ----

void InstrumentDataBase::BuildToolbar() {
    fillDatabaseToolbar(tb, browserToolbarButtons(),
                        [this](const QString& key) { tb_ButtonClick(key); });
}

void InstrumentDataBase::tb_ButtonClick(const QString& key) {
    const DatabaseMenuCommand c = browserToolbarCommand(key);
    switch (c.menu) {
        case DatabaseMenu::Exit:
            mnu_Click(c.index);
            break;
        case DatabaseMenu::Database:
            mnu_Database_Click(c.index);
            break;
        case DatabaseMenu::SortPopup:
            sortMenu_->popup(QCursor::pos());
            break;
        case DatabaseMenu::Update:
            mnu_Update_Click(c.index);
            break;
        case DatabaseMenu::Run:
            mnu_RunOptions_Click(c.index);
            break;
        case DatabaseMenu::Help:
            mnu_Help_Click();
            break;
        default:
            break;
    }
}

// ---- Database ----

void InstrumentDataBase::bindAfterFileCommand() {
    OpenInstrumentDatabase(InstrumentDatabasePath);
    if (const UnitsDatabaseResult r =
            Data1.bind(InstrumentDatabasePath, kInstruments, itemsQuery());
        !r.ok()) {
        tellInstrumentDatabaseFailure(r);
        return;
    }
    TakeInstrumentDbReadOnly(gSession, InstrumentDatabasePath);
    CurrentItemRow = CurrentParameterRow = -1;
    if (Data1.recordCount() < 1) {
        // Without items the parameters list shows every parameter of the file.
        clearDetails();
        Data2.bind(InstrumentDatabasePath, kParameters,
                   QStringLiteral("SELECT * FROM [Parameters] ") +
                       sortClause(kParameters, ParameterSortKey));
        grdItems->setCurrentRow(-1);
        grdParameters->setCurrentRow(Data2.currentRow());
        return;
    }
    grdItems->setCurrentRow(Data1.currentRow());
    grdItems_RowChanged();
}

void InstrumentDataBase::mnu_Database_Click(int index) {
    switch (index) {
        case 0: {
            if (!confirmNewInstrumentDatabase(gSession))
                return;
            ErrorFlag = false;
            const QString screen = CurrentScreen;
            CurrentScreen = Screen::InstrumentDataBase;
            CreateInstrumentDatabase(gSession, gSettings);
            CurrentScreen = screen;
            if (!ErrorFlag) {
                Data2.close();
                bindAfterFileCommand();
                clearDetails();
            }
            SetDatabaseCaption(this);
            return;
        }
        case 1: {
            const std::optional<QString> path =
                chooseInstrumentDatabaseToOpen(gSession, gSettings, false);
            ui().setHourglass(false);
            if (!path)
                return;
            if (ItemSortKey.isEmpty())
                ItemSortKey = QStringLiteral("Control Number");
            // A file the check refuses is told and left as it is; the
            // upgrade changes only a file that passes it.
            if (!CheckInstrumentDatabase(*path))
                return;
            OpenInstrumentDatabase(*path);
            if (const UnitsDatabaseResult r = Data1.bind(*path, kInstruments, itemsQuery());
                !r.ok()) {
                tellInstrumentDatabaseFailure(r);
                return;
            }
            takeOpenedInstrumentDatabase(gSession, gSettings, *path);
            SetDatabaseCaption(this);
            bindAfterFileCommand();
            return;
        }
        case 2:
            if (SaveInstrumentDatabaseAs(gSession, gSettings) == SaveAsOutcome::Copied) {
                bindAfterFileCommand();
                SetDatabaseCaption(this);
            }
            ui().setHourglass(false);
            return;
        case 4:
            ui().setHourglass(false);
            if (InstrumentDatabasePath.isEmpty()) {
                InstrumentDatabasePath = QStringLiteral("(Untitled)");
                SetDatabaseCaption(this);
                return;
            }
            if (!InstrumentDbOpen) {
                InstrumentDatabasePath = QStringLiteral("(Untitled)");
                return;
            }
            Data2.close();
            Data1.close();
            closeInstrumentDatabaseState(gSession, gSettings);
            CurrentItemRow = CurrentParameterRow = -1;
            clearDetails();
            SetDatabaseCaption(this);
            return;
        default:
            return;
    }
}

// ---- Sort and find ----

void InstrumentDataBase::checkItemSort(int index) {
    itemSortChecked_ = index;
    for (int i = 0; i < mnu_Sort_Item.size(); ++i)
        mnu_Sort_Item[i]->setChecked(i == index);
}

void InstrumentDataBase::checkParameterSort(int index) {
    parameterSortChecked_ = index;
    for (int i = 0; i < mnu_Sort_Parameter.size(); ++i)
        mnu_Sort_Parameter[i]->setChecked(i == index);
}

QString InstrumentDataBase::findField() const {
    return QLatin1String(itemSortFields()[itemSortChecked_ >= 0 ? itemSortChecked_ : 0].field);
}

void InstrumentDataBase::mnu_Sort_Item_Click(int index) {
    if (index < 0 || index >= static_cast<int>(itemSortFields().size()))
        return;
    if (!InstrumentDbOpen) {
        MsgBox(QStringLiteral("Database not open yet."), MsgButtons::OK);
        return;
    }
    if (Data1.recordCount() == 0) {
        MsgBox(QStringLiteral("No items found in the database.") + kCrLf +
                   QStringLiteral("Nothing to sort.") + kCrLf +
                   QStringLiteral("Use the item update worksheet to add items."),
               MsgButtons::OK);
        return;
    }
    checkItemSort(index);
    txt_Find->setEnabled(true);
    txt_Find->clear();
    ItemSortKey = QLatin1String(itemSortFields()[index].field);
    SaveItemSortKey(gSettings);
    OpenInstrumentDatabase(InstrumentDatabasePath);
    if (const UnitsDatabaseResult r =
            Data1.bind(InstrumentDatabasePath, kInstruments, itemsQuery());
        !r.ok()) {
        tellInstrumentDatabaseFailure(r);
        return;
    }
    if (!TemplateItem.ControlNumber.isEmpty()) {
        const int row = findEqualFrom(
            gSettings, Data1,
            {QStringLiteral("Control Number"), QVariant(TemplateItem.ControlNumber)}, 0);
        if (row >= 0)
            Data1.setCurrentRow(row);
    }
    grdItems->setCurrentRow(Data1.currentRow());
    grdItems_RowChanged();
}

void InstrumentDataBase::mnu_Sort_Parameter_Click(int index) {
    if (index < 0 || index >= static_cast<int>(parameterSortFields().size()))
        return;
    if (!InstrumentDbOpen) {
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
        return;
    }
    if (Data2.recordCount() == 0) {
        MsgBox(QStringLiteral("No parameters found for this item.  Nothing to sort.") + kCrLf +
                   QStringLiteral("Recommend using the parameter update worksheet."),
               MsgButtons::OK);
        return;
    }
    const int current = std::max(Data2.currentRow(), 0);
    const auto field = [&](const char* name) {
        const QVariant v = Data2.value(current, QLatin1String(name));
        return v.isNull() ? QString() : v.toString();
    };
    const QString name = field("Parameter Name"), q1 = field("Qualifier 1"),
                  q2 = field("Qualifier 2");
    const qint32 itemIndex = Data2.value(current, QStringLiteral("Item Index")).toInt();
    const QString previous = ParameterSortKey;
    checkParameterSort(index);
    ParameterSortKey = QLatin1String(parameterSortFields()[index].field);
    grdParameters->setUpdatesEnabled(false);
    ErrorFlag = false;
    QueryParametersOfItem(gSession, gSettings, Data2, itemIndex);
    if (ErrorFlag) {
        ParameterSortKey = previous;
        checkParameterSort(sortFieldIndex(parameterSortFields(), previous));
        ErrorFlag = false;
        QueryParametersOfItem(gSession, gSettings, Data2, itemIndex);
    } else {
        SaveParameterSortKey(gSettings);
    }
    ErrorFlag = false;
    grdParameters->setUpdatesEnabled(true);
    if (const int row = parameterRow(Data2, name, q1, q2); row >= 0)
        Data2.setCurrentRow(row);
    grdParameters->setCurrentRow(Data2.currentRow());
    grdParameters_RowChanged();
}

void InstrumentDataBase::txt_Find_Change(const QString& typed) {
    if (Opening || !InstrumentDbOpen || Data1.recordCount() == 0)
        return;
    const QString field = findField();
    if (!findIndex_ || findIndex_->field() != field)
        findIndex_ = std::make_unique<ItemFindIndex>(gSettings, Data1, field);
    const int row = findIndex_->findFirstLike(typed);
    if (row < 0 || row == Data1.currentRow())
        return;
    Data1.setCurrentRow(row);
    grdItems->setCurrentRow(row);
    grdItems_RowChanged();
}

// ---- Update ----

void InstrumentDataBase::mnu_Update_Click(int index) {
    if (index == 0) {
        const QString kept = CurrentScreen;
        CurrentScreen = Screen::InstrumentDataBase;
        if (InstrumentDbOpen && Data1.currentRow() >= 0) {
            TransferItem.ItemIndex = Data1.keyAt(Data1.currentRow());
            takeItemTexts(Data1);
        }
        ui().setHourglass(true);
        ShowItemUpdateWorksheet(this);
        const qint32 back = TransferItem.ItemIndex;
        ui().processEvents();
        CurrentScreen = kept;
        // Every item again, in the sort order, whatever narrowed the list.
        if (InstrumentDbOpen) {
            OpenInstrumentDatabase(InstrumentDatabasePath);
            if (const UnitsDatabaseResult r =
                    Data1.bind(InstrumentDatabasePath, kInstruments, itemsQuery());
                !r.ok())
                tellInstrumentDatabaseFailure(r);
            if (Data1.recordCount() > 0) {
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
    if (!InstrumentDbOpen) {
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
        return;
    }
    const QString kept = CurrentScreen;
    CurrentScreen = Screen::InstrumentDataBase;
    if (Data1.currentRow() >= 0)
        takeItemTexts(Data1);
    if (Data2.currentRow() >= 0) {
        ErrorFlag = false;
        LoadInstrumentParameter(gAnalysis, gSession, Data2);
        ErrorFlag = false;
    }
    ui().setHourglass(true);
    ShowParameterUpdateWorksheet(this);
    ui().processEvents();
    if (!InstrumentDatabasePath.isEmpty() && InstrumentDbOpen) {
        Data2.refresh();
        if (TransferParameter.ParameterIndex > 0) {
            if (const int row = Data2.rowOfKey(TransferParameter.ParameterIndex); row >= 0)
                Data2.setCurrentRow(row);
        } else if (!TemplateParameter.ParameterName.trimmed().isEmpty() ||
                   !TemplateParameter.Qualifier1.trimmed().isEmpty() ||
                   !TemplateParameter.Qualifier2.trimmed().isEmpty()) {
            FindInstrumentParameter(gSession, gSettings, Data2, TemplateItem.Manufacturer,
                                    TemplateItem.ModelNumber, TemplateItem.SerialNumber,
                                    TemplateItem.ControlNumber, TemplateParameter.ParameterName,
                                    TemplateParameter.Qualifier1, TemplateParameter.Qualifier2);
            ErrorFlag = false;
        } else {
            Data2.moveFirst();
        }
        ui().processEvents();
        grdParameters->setCurrentRow(Data2.currentRow());
        grdParameters_RowChanged();
    }
    CurrentScreen = kept;
    ui().setHourglass(false);
}

// ---- Import through the clipboard ----

void InstrumentDataBase::mnu_Import_Click(int index) {
    if (index != 0 && index != 1)
        return;
    if (!InstrumentDbOpen) {
        MsgBox(QStringLiteral("Database not open."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Open Database"));
        return;
    }
    QString text;
    if (index == 0) {
        text = itemClipboardText(gSettings, Data1);
    } else {
        bool loaded = Data2.currentRow() >= 0;
        if (loaded) {
            ErrorFlag = false;
            LoadInstrumentParameter(gAnalysis, gSession, Data2);
            loaded = !ErrorFlag;
            ErrorFlag = false;
        }
        text = parameterClipboardText(gSettings, Data1, TransferParameter, loaded);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    ErrorFlag = false;
    ShowRunExternal();
    if (ErrorFlag)
        return;
    ui().setHourglass(true);
    if (!clipboard->text().isEmpty() && !InstrumentDatabasePath.isEmpty() && InstrumentDbOpen) {
        // Rows changed meanwhile by another program show; the list stays on its row.
        RecordSet& set = index == 0 ? Data1 : Data2;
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
    runMenuCommand(index);
}

void InstrumentDataBase::mnu_Help_Click() {
    ShowHelpTopic(61);
}
