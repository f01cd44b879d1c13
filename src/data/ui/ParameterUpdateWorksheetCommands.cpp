// The parameter worksheet's menus, toolbar and commands, and its opening.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "data/DatabaseToolbars.h"
#include "data/InstrumentQueries.h"
#include "data/ParameterLoading.h"
#include "data/ParameterSortKeys.h"
#include "data/ParameterWorksheetExit.h"
#include "data/ui/DatabaseToolbar.h"
#include "data/ui/DatabaseWindowSteps.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsSelection.h"
#include "data/ui/UpdateWorksheetMenus.h"
#include "document/ProgramSettings.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/DataGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"

namespace {

// Runs the parameter worksheet as a modal dialog and routes its menu and toolbar commands. Menu
// actions and toolbar keys both end in the same index-based handlers, so a command meets the same
// checks from either place. Add and Update pass through writeWithTodaysDate, which raises
// userEdited for the write and learns from rowStored_ whether a row was stored. Closing goes
// through closeWindow, which turns the shared error flag into the answer the opener receives.
// buildMenus has to run before BuildToolbar, which reads one of the Edit actions.
std::function<bool(QWidget*)>& standIn() {
    static std::function<bool(QWidget*)> f;
    return f;
}

}  // namespace

bool ShowParameterUpdateWorksheet(Analysis& analysis, Session& session, Settings& settings,
                                  const WorksheetServices& services, ParameterSide side,
                                  ItemRecord& item, ParameterRecord& parameter, QWidget* opener) {
    if (standIn())
        return standIn()(opener);
    const StateGroups groups{analysis, session, settings};
    ParameterUpdateWorksheet worksheet(
        ParameterUpdateWorksheet::partsOf(groups, side, item, parameter),
                                       services, opener ? opener->window() : nullptr);
    worksheet.exec();
    return worksheet.handedBack();
}

// Hands back the function that was set before, so a caller can put it back afterwards. An empty
// function brings the real dialog back.
std::function<bool(QWidget*)> setParameterUpdateWorksheet(std::function<bool(QWidget*)> worksheet) {
    return std::exchange(standIn(), std::move(worksheet));
}

void ParameterUpdateWorksheet::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnu_Bar"));
    layout()->setMenuBar(bar);
    // Nine slots, 0 to 8, so that a position in mnu equals the index mnu_Click switches on. Slots
    // 0, 4, 5 and 6 get no action here and stay null, so test a slot before using it.
    for (int i = 0; i <= 8; ++i)
        mnu << nullptr;
    // The inner lambda takes i by value because it runs long after this function has returned; the
    // outer one may capture by reference since it is called just within it.
    const auto command = [&](int i, const QString& caption) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QStringLiteral("mnu(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Click(i); });
        mnu[i] = a;
    };
    command(1, QStringLiteral("Re&turn"));
    command(2, QStringLiteral("Se&lect"));
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    mnu[3] = edit->menuAction();
    mnu[3]->setObjectName(QStringLiteral("mnu(3)"));
    // The position in this list is the index that mnu_Edit_Click switches on, with separators
    // counted: "&Update Units" stands at 9 and is handled by case 9. Moving, adding or removing a
    // line shifts the commands behind it.
    const char* captions[] = {"&Add to Database",
                              "&Delete from Database",
                              "Update &Parameter in Database",
                              "-",
                              "&Enter Parameter Data from Analysis",
                              "-",
                              "&Clear All Worksheet Entries",
                              "&Reset Worksheet to Database Entries",
                              "-",
                              "&Update Units"};
    for (int i = 0; i < 10; ++i) {
        const QString caption = QLatin1String(captions[i]);
        QAction* a =
            caption == QLatin1String("-") ? edit->addSeparator() : edit->addAction(caption);
        a->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { mnu_Edit_Click(i); });
        // Separators are appended too, which keeps mnu_Edit[i] in step with the captions.
        mnu_Edit << a;
    }
    sortMenu_ = bar->addMenu(QStringLiteral("&Sort"));
    mnu[7] = sortMenu_->menuAction();
    mnu[7]->setObjectName(QStringLiteral("mnu(7)"));
    for (int i = 0; i < kParameterSortEntryCount; ++i) {
        // An entry without a caption stands for a separator. It still takes a place in mnu_Sort,
        // so the menu index and the index given to parameterSortKeyOf agree.
        const ParameterSortEntry& e = parameterSortEntry(i);
        QAction* a =
            e.caption ? sortMenu_->addAction(QLatin1String(e.caption)) : sortMenu_->addSeparator();
        a->setObjectName(QStringLiteral("mnu_Sort(%1)").arg(i));
        // An entry that is not shown still exists as an action, so the indices after it do not
        // move.
        a->setVisible(e.shown);
        if (e.caption) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, i] { mnu_Sort_Click(i); });
        }
        mnu_Sort << a;
    }
    command(8, QStringLiteral("&Import"));
    AddUpdateRunAndHelpMenus(
        bar, this, [this](int k) { mnu_RunOptions_Click(k); }, [this] { mnu_Help_Click(); });
}

void ParameterUpdateWorksheet::BuildToolbar() {
    // The button set depends on whether "Enter Parameter Data from Analysis" is visible, so that
    // action's visibility must be settled before the toolbar is filled. isVisible() gives the
    // action's own flag, not whether the menu is open.
    fillDatabaseToolbar(tb, parameterWorksheetToolbarButtons(mnu_Edit[4]->isVisible()),
                        [this](const QString& key) { tb_ButtonClick(key); });
}

void ParameterUpdateWorksheet::tb_ButtonClick(const QString& key) {
    // The key is first turned into a menu and an index, then the matching handler is called. The
    // sort button opens the Sort menu at the mouse pointer instead of choosing a sort, and Import
    // is pinned to index 8 of mnu_Click; both ignore the index they are given, as Help does.
    runDatabaseToolbarCommand(
        parameterWorksheetToolbarCommand(key),
        {{DatabaseMenu::Exit, [this](int i) { mnu_Click(i); }},
         {DatabaseMenu::Edit, [this](int i) { mnu_Edit_Click(i); }},
         {DatabaseMenu::SortPopup, [this](int) { sortMenu_->popup(QCursor::pos()); }},
         {DatabaseMenu::Import, [this](int) { mnu_Click(8); }},
         {DatabaseMenu::Run, [this](int i) { mnu_RunOptions_Click(i); }},
         {DatabaseMenu::Help, [this](int) { mnu_Help_Click(); }}});
}

void ParameterUpdateWorksheet::closeWindow(int result) {
    // The column layout is saved just when a home folder is known.
    if (!p_.homeFolder.isEmpty())
        ParameterTable->saveLayout(LayoutFileName, QStringLiteral("TolParamUpdate"));
    // closing_ and handedBack_ are both set before done(), because done() ends exec() and the
    // opener reads handedBack() right after.
    closing_ = true;
    // A refusal of its commands still standing (an incompatible measuring
    // parameter, a units edit given up) keeps the opener from going on.
    handedBack_ = !p_.db.errorFlag;
    done(result);
}

void ParameterUpdateWorksheet::mnu_Click(int index) {
    switch (index) {
        case 1: {
            // Entries that no Edit command stored are not dropped unasked:
            // Yes stores them (Update), No drops them, Cancel stays.
            if (hasUnstoredEntries()) {
                switch (MsgBox(QStringLiteral("The worksheet entries have not been stored in the "
                                              "database.  Do you want to store them?"),
                               MsgButtons::YesNoCancel, MsgIcon::Question,
                               QStringLiteral("Entries Not Stored"))) {
                    case MsgAnswer::Yes: {
                        // Update can stop before it reaches writeWithTodaysDate, for example on an
                        // empty box or a declined confirmation, and then leaves rowStored_
                        // untouched. Clearing it first makes a true value afterwards mean that
                        // this very call stored a row.
                        const bool storedBefore = rowStored_;
                        rowStored_ = false;
                        mnu_Edit_Click(2);
                        const bool stored = rowStored_;
                        // An earlier store in this window must not be forgotten. With storedBefore
                        // true and the Update declined, stored is false, rowStored_ goes back to
                        // true, and the window stays open.
                        rowStored_ = storedBefore || stored;
                        if (!stored)
                            return;
                        break;
                    }
                    case MsgAnswer::No:
                        break;
                    default:
                        return;
                }
            }
            // The row in front goes back to the opener by its index and names.
            if (const int row = Data1.currentRow(); row >= 0 && Data1.recordCount() > 0) {
                // Reads from the grid's row, not from the entry boxes, so entries dropped with No
                // do not reach the opener. A null or invalid value becomes empty text.
                const auto text = [&](const char* field) {
                    const QVariant v = Data1.value(row, QLatin1String(field));
                    return v.isNull() || !v.isValid() ? QString() : v.toString();
                };
                p_.transferParameter.ParameterIndex = Data1.keyAt(row);
                p_.templateParameter.ParameterName = text("Parameter Name");
                p_.templateParameter.Qualifier1 = text("Qualifier 1");
                p_.templateParameter.Qualifier2 = text("Qualifier 2");
            }
            // The window closes the same way when there is no current row; the transfer records
            // then keep what they held.
            closeWindow(QDialog::Rejected);
            return;
        }
        case 2:
            selectCommand();
            return;
        case 8:
            ImportParameterData();
            return;
        default:
            return;
    }
}

void ParameterUpdateWorksheet::selectCommand() {
    // The result is kept and tested after the focus change and the event run, so both happen even
    // when the edits could not be committed. In that case nothing is selected and the window
    // stays.
    const bool committed = CommitFieldEdits();
    txt_Focus->setFocus();
    ui().processEvents();
    if (!committed)
        return;
    const ParameterSelectOutcome taken = services_.databases.selectInstrumentParameter(
        p_.side, Data1, chk_RefStandard->isChecked(), FormatLike(FieldBox[45]->text()), p_.transferItem,
        p_.transferParameter);
    // No row to take (or one that cannot be read, told): the window stays.
    if (taken == ParameterSelectOutcome::NoRow)
        return;
    // Noted for a refused row as well, so a later reload can look for the row the user tried to
    // take.
    CurrentParameterIndex = Data1.keyAt(Data1.currentRow());
    // Refused: the window keeps its rows.
    if (taken == ParameterSelectOutcome::Refused)
        return;
    // The sort key is stored before closing because mnu_Sort_Click can leave a new key unsaved
    // when there were no rows to sort.
    SaveParameterSortKey(p_.db.parameterSortKey);
    closeWindow(QDialog::Accepted);
}

void ParameterUpdateWorksheet::mnu_Edit_Click(int index) {
    switch (index) {
        case 0:
            // The tests run left to right and stop at the first failure: pending edits are
            // committed before the boxes are checked, and the user gets one message from these
            // tests at most. The boxes are checked untrimmed here and trimmed again inside the
            // write.
            if (!CommitFieldEdits() || !databaseOpen() || !requiredBoxesFilled(false))
                return;
            // AddingRecord stays up while the write may replace the rows. After a successful store
            // reloadRows has lowered it already; lowering it here covers the ways out that store
            // nothing.
            AddingRecord = true;
            writeWithTodaysDate([this] { AddParameterRecord(); });
            AddingRecord = false;
            ui().processEvents();
            return;
        case 1: {
            if (!databaseOpen())
                return;
            if (Data1.recordCount() == 0) {
                MsgBox(QStringLiteral("Database empty.  No record to delete."), MsgButtons::OK);
                return;
            }
            // A row without a positive key is not offered for deletion.
            if (Data1.currentRow() < 0 || Data1.keyAt(Data1.currentRow()) <= 0)
                return;
            if (!changeConfirmed(QStringLiteral("Are you sure you want to delete this parameter "
                                                "from the database?"),
                                 MsgIcon::Question, QStringLiteral("Delete Verification")))
                return;
            DeleteParameterRecord();
            if (RecordCount < 1)
                return;
            // A successful delete leaves the first row in front, and this steps one further or
            // stops at the last. With three rows left it goes from row 0 to row 1; with one left,
            // next is 1, which is out of range, so row 0 stays.
            const int next = Data1.currentRow() + 1;
            Data1.setCurrentRow(next < Data1.recordCount() ? next : Data1.recordCount() - 1);
            return;
        }
        case 2: {
            if (!CommitFieldEdits() || !databaseOpen() || !requiredBoxesFilled(false))
                return;
            // With no rows there is nothing to update, so the entries are added instead. That
            // command runs its own checks again but asks for no confirmation.
            if (RecordCount == 0) {
                mnu_Edit_Click(0);
                return;
            }
            if (!changeConfirmed(QStringLiteral("Are you sure you want to update this parameter "
                                                "in the database?"),
                                 MsgIcon::None, QStringLiteral("Update Verification")))
                return;
            // The key is remembered, not the row number, because a store queries the rows again
            // and a changed name can move the row within the sort.
            const qint32 remembered = Data1.keyAt(std::max(Data1.currentRow(), 0));
            writeWithTodaysDate([this] { UpdateParameterRecord(); });
            if (const int row = Data1.rowOfKey(remembered); row >= 0 && row != Data1.currentRow())
                Data1.setCurrentRow(row);
            return;
        }
        case 4:
            EnterParameterFromAnalysis();
            return;
        case 6:
            clearWorksheetEntries();
            return;
        case 7:
            if (!databaseOpen())
                return;
            if (RecordCount == 0) {
                MsgBox(QStringLiteral("Database empty."), MsgButtons::OK);
                return;
            }
            // Reset discards the entries by showing the current row again from the rows already
            // loaded; it runs no query here.
            p_.userEdited = true;
            Data1_Reposition();
            return;
        case 9:
            updateUnitsCommand();
            return;
        default:
            return;
    }
}

// Wraps a write so that box 34 holds today's date when itemNames reads it. userEdited must be
// raised before write(), because AddParameterRecord and UpdateParameterRecord return at once
// without it. showStored raises rowStored_ on success; if it is still down afterwards, the date
// shown before is put back.
void ParameterUpdateWorksheet::writeWithTodaysDate(const std::function<void()>& write) {
    const QString shown = FieldBox[34]->text();
    FieldBox[34]->setText(formatDate(QDate::currentDate(), p_.dateFormat));
    rowStored_ = false;
    p_.userEdited = true;
    write();
    // A write that stored nothing leaves the boxes as they were.
    if (!rowStored_)
        FieldBox[34]->setText(shown);
}

void ParameterUpdateWorksheet::updateUnitsCommand() {
    ui().setHourglass(true);
    QString area = MeasAreaBox->currentText();
    QString nominal = NominalUnitsBox->currentText();
    QString offset = OffsetUnitsBox->currentText();
    // Giving up returns before the lists are touched. It leaves the error flag as it stands, and
    // closeWindow reads that flag.
    if (!services_.databases.editUnitsDatabase(area, nominal, this)) {
        ui().setHourglass(false);
        return;
    }
    // The editor's own choice is not taken: the worksheet keeps its selections.
    FillMeasurementAreaList(p_.db.errorFlag, p_.unitsDatabasePath, MeasAreaBox);
    ui().processEvents();
    // A copy goes into the call so that area keeps its text for the units lists below, whatever
    // the call does with its argument. The variable a serves the same purpose and is set anew for
    // the second list.
    QString selected = area;
    SelectComboText(p_.db.errorFlag, MeasAreaBox, selected);
    // Trouble in refilling the area list must not count as a refusal when the window closes.
    p_.db.errorFlag = false;
    ui().processEvents();
    // The units lists are filled for a measurement area, so without one they are left as they are.
    if (!area.isEmpty()) {
        QString a = area;
        FillUnitsCombo(p_.unitsDatabasePath, NominalUnitsBox, a, nominal);
        a = area;
        FillUnitsCombo(p_.unitsDatabasePath, OffsetUnitsBox, a, offset);
    }
    ui().setHourglass(false);
}

void ParameterUpdateWorksheet::mnu_Sort_Click(int index) {
    if (index < 0 || index >= mnu_Sort.size() || mnu_Sort[index]->isSeparator())
        return;
    if (!CommitFieldEdits()) {
        // The click toggled its entry already: the mark stays on the sort kept.
        for (int i = 0; i < mnu_Sort.size(); ++i)
            mnu_Sort[i]->setChecked(!mnu_Sort[i]->isSeparator() &&
                                    parameterSortKeyOf(i) == p_.db.parameterSortKey);
        return;
    }
    const QString before = p_.db.parameterSortKey;
    // The entries are ticked by hand to keep one mark. Clicking the sort already in force would
    // untick it, and this loop ticks it again before the early return.
    for (QAction* a : mnu_Sort)
        a->setChecked(a == mnu_Sort[index]);
    p_.db.parameterSortKey = parameterSortKeyOf(index);
    if (p_.db.parameterSortKey == before)
        return;
    if (!databaseOpen())
        return;
    if (RecordCount == 0) {
        MsgBox(QStringLiteral("Database empty.  Nothing to sort."), MsgButtons::OK);
        return;
    }
    // The key finds the same parameter again once its row number has changed. Without a current
    // row, row 0 serves.
    const int row = std::max(Data1.currentRow(), 0);
    const qint32 key = Data1.keyAt(row);
    const QVariant item = Data1.value(row, QStringLiteral("Item Index"));
    // A row with no item index falls back to the item last noted.
    const qint32 itemIndex = item.isNull() ? CurrentItemIndex : item.toInt();
    ui().processEvents();
    ParameterTable->setUpdatesEnabled(false);
    AddingRecord = true;
    const int countBefore = Data1.recordCount();
    // Cleared so that the flag, when read below, speaks for this query alone.
    p_.db.errorFlag = false;
    QueryParametersOfItem(p_.db, Data1, itemIndex);
    // A query that could not run leaves the rows as they were, told.
    const bool failed =
        p_.db.errorFlag && Data1.recordCount() == countBefore && Data1.recordCount() > 0;
    if (failed) {
        p_.db.parameterSortKey = before;
        for (int i = 0; i < mnu_Sort.size(); ++i)
            mnu_Sort[i]->setChecked(!mnu_Sort[i]->isSeparator() && parameterSortKeyOf(i) == before);
        QueryParametersOfItem(p_.db, Data1, itemIndex);
    } else {
        SaveParameterSortKey(p_.db.parameterSortKey);
    }
    // The failure is dealt with by now; a flag left up would make closeWindow answer false.
    p_.db.errorFlag = false;
    RecordCount = Data1.recordCount();
    if (const int at = Data1.rowOfKey(key); at >= 0)
        Data1.setCurrentRow(at);
    // Lowered before Data1_Reposition is called, so the row is shown once, after the rows and the
    // count have settled.
    AddingRecord = false;
    Data1_Reposition();
    ParameterTable->setUpdatesEnabled(true);
    if (Data1.currentRow() < 0)
        return;
    const QVariant units = Data1.value(Data1.currentRow(), QStringLiteral("Interval Units"));
    SetListIndexByText(IntervalUnitsBox, units.isNull() ? QString() : units.toString());
    const QVariant resolution =
        Data1.value(Data1.currentRow(), QStringLiteral("Resolution Units Index"));
    // A stored 1 selects entry 1; null or another number selects entry 0. The count is tested so
    // that entry 1 exists.
    if (cbo_ResUnits->count() > 1)
        cbo_ResUnits->setCurrentIndex(!resolution.isNull() && resolution.toInt() == 1 ? 1 : 0);
}

void ParameterUpdateWorksheet::mnu_RunOptions_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void ParameterUpdateWorksheet::mnu_Help_Click() {
    ShowHelpTopic(347);
}
