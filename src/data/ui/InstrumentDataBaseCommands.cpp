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
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DataGrid.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"

namespace {

const QString kInstruments = QStringLiteral("Instruments");
const QString kParameters = QStringLiteral("Parameters");
const QString kCrLf = QStringLiteral("\r\n");

QString itemsQuery(Settings& settings) {
    return QStringLiteral("SELECT * FROM [Instruments] ") +
           sortClause(kInstruments, settings.ItemSortKey);
}

QString textOf(const RecordSet& set, const char* field) {
    const QVariant v = set.value(set.currentRow(), QLatin1String(field));
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// The current item's identification into TransferItem, Null as the empty text.
void takeItemTexts(Session& session, const RecordSet& items) {
    session.TransferItem.Manufacturer = textOf(items, "Manufacturer");
    session.TransferItem.ModelNumber = textOf(items, "Model Number");
    session.TransferItem.Option = textOf(items, "Option");
    session.TransferItem.SerialNumber = textOf(items, "Serial Number");
    session.TransferItem.ControlNumber = textOf(items, "Control Number");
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
    Settings& settings = settings_;
    OpenInstrumentDatabase(settings.InstrumentDatabasePath);
    if (const UnitsDatabaseResult r =
            Data1.bind(settings.InstrumentDatabasePath, kInstruments, itemsQuery(settings));
        !r.ok()) {
        tellInstrumentDatabaseFailure(r);
        return false;
    }
    return true;
}

void InstrumentDataBase::bindAfterFileCommand() {
    Session& session = session_;
    Settings& settings = settings_;
    if (!bindItems())
        return;
    TakeInstrumentDbReadOnly(session, settings.InstrumentDatabasePath);
    CurrentItemRow = CurrentParameterRow = -1;
    if (Data1.recordCount() < 1) {
        // Without items the parameters list shows every parameter of the file.
        clearDetails();
        Data2.bind(settings.InstrumentDatabasePath, kParameters,
                   QStringLiteral("SELECT * FROM [Parameters] ") +
                       sortClause(kParameters, settings.ParameterSortKey));
        grdItems->setCurrentRow(-1);
        grdParameters->setCurrentRow(Data2.currentRow());
        return;
    }
    grdItems->setCurrentRow(Data1.currentRow());
    grdItems_RowChanged();
}

void InstrumentDataBase::mnu_Database_Click(int index) {
    Session& session = session_;
    Settings& settings = settings_;
    switch (index) {
        case 0: {
            if (!confirmNewInstrumentDatabase(session))
                return;
            session.ErrorFlag = false;
            const QString screen = session.CurrentScreen;
            session.CurrentScreen = Screen::InstrumentDataBase;
            CreateInstrumentDatabase(session, settings);
            session.CurrentScreen = screen;
            if (!session.ErrorFlag) {
                Data2.close();
                bindAfterFileCommand();
                clearDetails();
            }
            SetDatabaseCaption(settings, this);
            return;
        }
        case 1: {
            const std::optional<QString> path =
                chooseInstrumentDatabaseToOpen(session, settings, false);
            ui().setHourglass(false);
            if (!path)
                return;
            if (settings.ItemSortKey.isEmpty())
                settings.ItemSortKey = QStringLiteral("Control Number");
            // A file the check refuses is told and left as it is; the
            // upgrade changes only a file that passes it.
            if (!CheckInstrumentDatabase(*path))
                return;
            OpenInstrumentDatabase(*path);
            if (const UnitsDatabaseResult r = Data1.bind(*path, kInstruments, itemsQuery(settings));
                !r.ok()) {
                tellInstrumentDatabaseFailure(r);
                return;
            }
            takeOpenedInstrumentDatabase(session, settings, *path);
            SetDatabaseCaption(settings, this);
            bindAfterFileCommand();
            return;
        }
        case 2:
            if (SaveInstrumentDatabaseAs(session, settings) == SaveAsOutcome::Copied) {
                bindAfterFileCommand();
                SetDatabaseCaption(settings, this);
            }
            ui().setHourglass(false);
            return;
        case 4:
            ui().setHourglass(false);
            if (settings.InstrumentDatabasePath.isEmpty()) {
                settings.InstrumentDatabasePath = QStringLiteral("(Untitled)");
                SetDatabaseCaption(settings, this);
                return;
            }
            if (!session.InstrumentDbOpen) {
                settings.InstrumentDatabasePath = QStringLiteral("(Untitled)");
                return;
            }
            Data2.close();
            Data1.close();
            closeInstrumentDatabaseState(session, settings);
            CurrentItemRow = CurrentParameterRow = -1;
            clearDetails();
            SetDatabaseCaption(settings, this);
            return;
        default:
            return;
    }
}

// ---- Sort and find ----

void InstrumentDataBase::checkItemSort(int index) {
    itemSortChecked_ = index;
    checkOnly(mnu_Sort_Item, index);
    showFindField();
}

void InstrumentDataBase::showFindField() {
    pnl_FindLbl->setText(QStringLiteral("Find ") + findField() + QLatin1Char(':'));
    lbl_FindNotFound->hide();
    lbl_FindNotFound->clear();
}

void InstrumentDataBase::checkParameterSort(int index) {
    parameterSortChecked_ = index;
    checkOnly(mnu_Sort_Parameter, index);
}

QString InstrumentDataBase::findField() const {
    return QLatin1String(itemSortFields()[itemSortChecked_ >= 0 ? itemSortChecked_ : 0].field);
}

void InstrumentDataBase::mnu_Sort_Item_Click(int index) {
    Session& session = session_;
    Settings& settings = settings_;
    // The click toggled its entry already; a refused sort keeps the old mark.
    checkOnly(mnu_Sort_Item, itemSortChecked_);
    if (index < 0 || index >= static_cast<int>(itemSortFields().size()))
        return;
    if (!recordsAtHand(session.InstrumentDbOpen, Data1.recordCount(),
                       QStringLiteral("Database not open yet."),
                       QStringLiteral("No items found in the database.") + kCrLf +
                           QStringLiteral("Nothing to sort.") + kCrLf +
                           QStringLiteral("Use the item update worksheet to add items.")))
        return;
    checkItemSort(index);
    txt_Find->setEnabled(true);
    txt_Find->clear();
    settings.ItemSortKey = QLatin1String(itemSortFields()[index].field);
    SaveItemSortKey(settings);
    if (!bindItems())
        return;
    if (!session.TemplateItem.ControlNumber.isEmpty()) {
        const int row = findEqualFrom(
            settings, Data1,
            {QStringLiteral("Control Number"), QVariant(session.TemplateItem.ControlNumber)}, 0);
        if (row >= 0)
            Data1.setCurrentRow(row);
    }
    grdItems->setCurrentRow(Data1.currentRow());
    grdItems_RowChanged();
}

void InstrumentDataBase::mnu_Sort_Parameter_Click(int index) {
    Session& session = session_;
    Settings& settings = settings_;
    checkOnly(mnu_Sort_Parameter, parameterSortChecked_);
    if (index < 0 || index >= static_cast<int>(parameterSortFields().size()))
        return;
    if (!recordsAtHand(session.InstrumentDbOpen, Data2.recordCount(),
                       QStringLiteral("Database not opened yet."),
                       QStringLiteral("No parameters found for this item.  Nothing to sort.") +
                           kCrLf +
                           QStringLiteral("Recommend using the parameter update worksheet.")))
        return;
    const int current = std::max(Data2.currentRow(), 0);
    const auto field = [&](const char* name) {
        const QVariant v = Data2.value(current, QLatin1String(name));
        return v.isNull() ? QString() : v.toString();
    };
    const QString name = field("Parameter Name"), q1 = field("Qualifier 1"),
                  q2 = field("Qualifier 2");
    const qint32 itemIndex = Data2.value(current, QStringLiteral("Item Index")).toInt();
    const QString previous = settings.ParameterSortKey;
    checkParameterSort(index);
    settings.ParameterSortKey = QLatin1String(parameterSortFields()[index].field);
    grdParameters->setUpdatesEnabled(false);
    session.ErrorFlag = false;
    QueryParametersOfItem(session, settings, Data2, itemIndex);
    if (session.ErrorFlag) {
        settings.ParameterSortKey = previous;
        checkParameterSort(sortFieldIndex(parameterSortFields(), previous));
        session.ErrorFlag = false;
        QueryParametersOfItem(session, settings, Data2, itemIndex);
    } else {
        SaveParameterSortKey(settings);
    }
    session.ErrorFlag = false;
    grdParameters->setUpdatesEnabled(true);
    if (const int row = parameterRow(Data2, name, q1, q2); row >= 0)
        Data2.setCurrentRow(row);
    grdParameters->setCurrentRow(Data2.currentRow());
    grdParameters_RowChanged();
}

void InstrumentDataBase::txt_Find_Change(const QString& typed) {
    Session& session = session_;
    Settings& settings = settings_;
    if (Opening || !session.InstrumentDbOpen)
        return;
    const QString field = findField();
    const int row = findItemAsTyped(findIndex_, settings, Data1, field, typed, lbl_FindNotFound);
    if (row < 0 || row == Data1.currentRow())
        return;
    Data1.setCurrentRow(row);
    grdItems->setCurrentRow(row);
    grdItems_RowChanged();
}

// ---- Update ----

void InstrumentDataBase::mnu_Update_Click(int index) {
    Analysis& analysis = analysis_;
    Session& session = session_;
    Settings& settings = settings_;
    if (index == 0) {
        const QString kept = session.CurrentScreen;
        session.CurrentScreen = Screen::InstrumentDataBase;
        if (session.InstrumentDbOpen && Data1.currentRow() >= 0) {
            session.TransferItem.ItemIndex = Data1.keyAt(Data1.currentRow());
            takeItemTexts(session, Data1);
        }
        ui().setHourglass(true);
        ShowItemUpdateWorksheet(analysis_, session_, settings_, this);
        const qint32 back = session.TransferItem.ItemIndex;
        ui().processEvents();
        session.CurrentScreen = kept;
        // Every item again, in the sort order, whatever narrowed the list.
        if (session.InstrumentDbOpen) {
            bindItems();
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
    if (!session.InstrumentDbOpen) {
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
        return;
    }
    const QString kept = session.CurrentScreen;
    session.CurrentScreen = Screen::InstrumentDataBase;
    if (Data1.currentRow() >= 0)
        takeItemTexts(session, Data1);
    if (Data2.currentRow() >= 0) {
        session.ErrorFlag = false;
        LoadInstrumentParameter(analysis, session, Data2);
        session.ErrorFlag = false;
    }
    ui().setHourglass(true);
    ShowParameterUpdateWorksheet(analysis_, session_, settings_, this);
    ui().processEvents();
    if (!settings.InstrumentDatabasePath.isEmpty() && session.InstrumentDbOpen) {
        Data2.refresh();
        if (session.TransferParameter.ParameterIndex > 0) {
            if (const int row = Data2.rowOfKey(session.TransferParameter.ParameterIndex); row >= 0)
                Data2.setCurrentRow(row);
        } else if (!session.TemplateParameter.ParameterName.trimmed().isEmpty() ||
                   !session.TemplateParameter.Qualifier1.trimmed().isEmpty() ||
                   !session.TemplateParameter.Qualifier2.trimmed().isEmpty()) {
            FindInstrumentParameter(
                session, settings, Data2, session.TemplateItem.Manufacturer,
                session.TemplateItem.ModelNumber, session.TemplateItem.SerialNumber,
                session.TemplateItem.ControlNumber, session.TemplateParameter.ParameterName,
                session.TemplateParameter.Qualifier1, session.TemplateParameter.Qualifier2);
            session.ErrorFlag = false;
        } else {
            Data2.moveFirst();
        }
        ui().processEvents();
        grdParameters->setCurrentRow(Data2.currentRow());
        grdParameters_RowChanged();
    }
    session.CurrentScreen = kept;
    ui().setHourglass(false);
}

// ---- Import through the clipboard ----

void InstrumentDataBase::mnu_Import_Click(int index) {
    Analysis& analysis = analysis_;
    Session& session = session_;
    Settings& settings = settings_;
    if (index != 0 && index != 1)
        return;
    if (!session.InstrumentDbOpen) {
        MsgBox(QStringLiteral("Database not open."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Open Database"));
        return;
    }
    QString text;
    if (index == 0) {
        text = itemClipboardText(settings, Data1);
    } else {
        bool loaded = Data2.currentRow() >= 0;
        if (loaded) {
            session.ErrorFlag = false;
            LoadInstrumentParameter(analysis, session, Data2);
            loaded = !session.ErrorFlag;
            session.ErrorFlag = false;
        }
        text = parameterClipboardText(settings, Data1, session.TransferParameter, loaded);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    session.ErrorFlag = false;
    ShowRunExternal({analysis_, session_, settings_});
    if (session.ErrorFlag)
        return;
    ui().setHourglass(true);
    if (!clipboard->text().isEmpty() && !settings.InstrumentDatabasePath.isEmpty() &&
        session.InstrumentDbOpen) {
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
    runMenuCommand({analysis_, session_, settings_}, index);
}

void InstrumentDataBase::mnu_Help_Click() {
    ShowHelpTopic(61);
}
