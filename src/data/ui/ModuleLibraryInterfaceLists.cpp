// The window's module and parameter lists, their sorting and status, the
// section tabs, and the Update and Edit menus.
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryEdits.h"
#include "data/ModuleLibraryRecords.h"
#include "data/ui/ModuleLibraryGrids.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "model/Screens.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"

namespace {

// Builds the status text with two spaces on both sides, so rowStatus("Modules", 3) gives "
// Modules - Row 3  ".
QString rowStatus(const char* list, int row) {
    return QStringLiteral("  %1 - Row %2  ").arg(QLatin1String(list)).arg(row);
}

}  // namespace

void ModuleLibraryInterface::fillModuleList() {
    ::fillModuleList(ss_ModuleList, moduleModel_, modules_);
}

// Rows are numbered from 1 here, and a row outside the model leaves the selection as it was.
// Callers may therefore pass 0 for "no such module" without checking first.
void ModuleLibraryInterface::selectModuleRow(int row) {
    if (row < 1 || row > moduleModel_->rowCount())
        return;
    // The selection model's signals are held back until this method returns, so selecting a row
    // from code does not set off slots connected to them.
    const QSignalBlocker quiet(ss_ModuleList->selectionModel());
    // The model counts from 0, so list row 1 is model row 0. Column 3 holds the current cell and
    // is the one scrolled into view, while the Rows flag extends the selection over the whole row.
    const QModelIndex i = moduleModel_->index(row - 1, 3);
    ss_ModuleList->selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ss_ModuleList->scrollTo(i);
}

// Returns 0 only when there are no modules. With modules but no current cell it answers 1, so the
// callers then work on the first module.
int ModuleLibraryInterface::moduleListActiveRow() const {
    if (modules_.isEmpty())
        return 0;
    const QModelIndex i = ss_ModuleList->selectionModel()->currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

// Relies on modules_ being in the same order as the rows on screen, which is why each change of
// modules_ is followed by fillModuleList().
std::optional<QSqlRecord> ModuleLibraryInterface::currentModuleRecord() const {
    const int row = moduleListActiveRow();
    if (row < 1 || row > modules_.size())
        return std::nullopt;
    return modules_[row - 1];
}

// Reloads the list from the library and selects the module with the given index. The records are
// cleared first, so a missing library file ends in an empty list rather than stale rows. If the
// module is not found, LibraryModuleIndex keeps its earlier value.
void ModuleLibraryInterface::RequeryModules(qint64 moduleIndex) {
    modules_.clear();
    // A key of -1 means nothing is chosen in the sort box, so the reloaded list starts with no
    // sort keys.
    ModuleSortKeyIndex = {-1, -1};
    const QString& library = p_.moduleLibraryPath;
    if (!library.isEmpty() && QFileInfo(library).isFile())
        readLibraryModules(library, modules_);
    fillModuleList();
    const int row = moduleRowOf(modules_, moduleIndex);
    selectModuleRow(row);
    ModuleListRow = row;
    if (row > 0) {
        // Set before the parameters are read, because the read below looks them up by this index.
        LibraryModuleIndex = recordText(modules_[row - 1], QStringLiteral("Module Index")).toInt();
        // When the grid holds the analysis parameters it is left alone, since a reload of the
        // library must not overwrite them.
        if (!ShowAnalysisParameters) {
            QList<QSqlRecord> rows;
            readLibraryParameters(library, LibraryModuleIndex, rows, true);
            showParameterRecords(rows);
        }
    } else if (!ShowAnalysisParameters) {
        clearParameterGrid();
    }
}

void ModuleLibraryInterface::clearParameterGrid() {
    ::clearParameterGrid(ss_Parameters);
}

void ModuleLibraryInterface::showParameterRecords(const QList<QSqlRecord>& rows) {
    ::showParameterRecords(ss_Parameters, rows);
}

// Works in two passes: the first finds the last row with a name or a description, the second
// copies everything up to it. Blank rows in between are kept, so a grid filled in rows 1 and 4
// gives four entries, two of them empty. A blank grid gives an empty list.
QList<LibraryParameterRow> ModuleLibraryInterface::parameterRows() const {
    QList<LibraryParameterRow> out;
    int last = 0;
    for (int r = 1; r <= ss_Parameters->MaxRows(); ++r) {
        if (!ss_Parameters->cellText(r, 6).trimmed().isEmpty() ||
            !ss_Parameters->cellText(r, 7).trimmed().isEmpty())
            last = r;
    }
    for (int r = 1; r <= last; ++r)
        out.append({ss_Parameters->cellText(r, 6), ss_Parameters->cellText(r, 7)});
    return out;
}

// Gives the analysis parameters whichever set the grid shows: from the grid itself when they are
// on display, otherwise from AnalysisParameterCopy. Both ways drop trailing blank rows and keep
// inner ones. Adding and updating use this, so library rows on display are never sent back as the
// module's parameters.
QList<LibraryParameterRow> ModuleLibraryInterface::moduleParameterRows() const {
    if (ShowAnalysisParameters)
        return parameterRows();
    int last = 0;
    // The copy is read from slot 1 to slot kLibraryRows, matching the grid's row numbers, so it
    // needs kLibraryRows + 1 slots.
    for (int r = 1; r <= kLibraryRows; ++r) {
        const LibraryParameterRow& row = AnalysisParameterCopy[std::size_t(r)];
        if (!row.name.trimmed().isEmpty() || !row.description.trimmed().isEmpty())
            last = r;
    }
    QList<LibraryParameterRow> out;
    for (int r = 1; r <= last; ++r)
        out.append(AnalysisParameterCopy[std::size_t(r)]);
    return out;
}

// Empty while the grid shows library parameters, so those are not taken for the analysis's own.
QList<LibraryParameterRow> ModuleLibraryInterface::analysisGridRows() const {
    return ShowAnalysisParameters ? parameterRows() : QList<LibraryParameterRow>{};
}

void ModuleLibraryInterface::ss_ModuleList_Click(int column, int row) {
    (void)column;
    if (row > 0 && row <= modules_.size())
        selectModuleRow(row);
    pnl_RowIndex->setText(rowStatus("Modules", moduleListActiveRow()));
    // A click above the first row drops the chosen module index but leaves the selection,
    // ModuleListRow and the parameter grid as they are.
    if (row <= 0) {
        LibraryModuleIndex = 0;
        return;
    }
    ModuleListRow = row;
    // A row past the last module gives an empty text here, which toInt() turns into 0.
    LibraryModuleIndex = moduleIndexOfRow(row).toInt();
    if (!ShowAnalysisParameters)
        listParametersOfRow(row);
}

QString ModuleLibraryInterface::moduleIndexOfRow(int row) const {
    return row >= 1 && row <= modules_.size()
               ? recordText(modules_[row - 1], QStringLiteral("Module Index"))
               : QString();
}

// A row without a module index empties the grid, so the parameters of another module do not stay
// on view.
void ModuleLibraryInterface::listParametersOfRow(int row) {
    const QString text = moduleIndexOfRow(row);
    if (text.isEmpty()) {
        clearParameterGrid();
        return;
    }
    QList<QSqlRecord> rows;
    readLibraryParameters(p_.moduleLibraryPath, text.toLongLong(), rows);
    showParameterRecords(rows);
}

// Switches the grid to library parameters whatever it showed before, and makes it read-only. A row
// of 0 or less changes nothing, not even the grid, so a caller left without modules has to clear
// it.
void ModuleLibraryInterface::ShowModuleParameters(int row) {
    if (row <= 0)
        return;
    ModuleListRow = row;
    // The grid shows the library's parameters afterwards, as its option says.
    ShowAnalysisParameters = false;
    opt_ShowParameters[0]->setChecked(true);
    ss_Parameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listParametersOfRow(row);
}

void ModuleLibraryInterface::opt_ShowParameters_Click(int index) {
    clearParameterGrid();
    if (index == 0) {
        const QString& library = p_.moduleLibraryPath;
        if (library.isEmpty() || !QFileInfo(library).isFile()) {
            MsgBox(QStringLiteral("The module database could not be found.  Please ") +
                       QStringLiteral("try again."),
                   MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing Database"));
            // The flag has not been changed yet, so it still tells which option was in force, and
            // that button is checked again.
            opt_ShowParameters[ShowAnalysisParameters ? 1 : 0]->setChecked(true);
            return;
        }
        ShowAnalysisParameters = false;
        ss_Parameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QList<QSqlRecord> rows;
        // With no module chosen the list stays empty, and the grid is given no records.
        if (LibraryModuleIndex > 0)
            readLibraryParameters(library, LibraryModuleIndex, rows);
        showParameterRecords(rows);
        return;
    }
    // From here the grid can be edited, and parameterRows() becomes the source of the module's
    // parameters in place of the copy.
    ShowAnalysisParameters = true;
    ss_Parameters->setEditTriggers(QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    // The row count is set before filling, so that each slot of the copy has a grid row to go to.
    ss_Parameters->setMaxRows(kLibraryRows);
    for (int i = 1; i <= kLibraryRows; ++i) {
        ss_Parameters->setCellText(i, 6, AnalysisParameterCopy[std::size_t(i)].name);
        ss_Parameters->setCellText(i, 7, AnalysisParameterCopy[std::size_t(i)].description);
    }
}

void ModuleLibraryInterface::tabSections_Click(int tab) {
    tabSections->tabBar()->unsetCursor();
    // Must come before the keys are restored below, because it refills the sort boxes and leaves
    // them without a choice.
    ShowRowStatus(tab);
    if (tab == 2) {
        for (int i = 0; i < 2; ++i)
            cbo_SortKey[std::size_t(i)]->setCurrentIndex(ModuleSortKeyIndex[std::size_t(i)]);
        // FocusedList tells cbo_SortKey_Click what to sort: 0 is the module list, 1 the parameter
        // grid, and 2, set for the other tabs, neither.
        FocusedList = 0;
        pnl_RowIndex->show();
    } else {
        FocusedList = 2;
        pnl_RowIndex->hide();
    }
}

// True when the pointer is level with the tabs but not inside the current one; a point exactly on
// its edge counts as outside. The tabs are taken to be equally wide.
bool ModuleLibraryInterface::tabPointerIsCustom(int x, int y) const {
    const QTabBar* bar = tabSections->tabBar();
    const int count = bar->count();
    if (count < 1 || y > 288)
        return false;
    // The coordinates run at 15 units to a pixel. A 300 pixel bar with three tabs gives 1500 units
    // each, so with tab 1 current, x = 2000 is inside and x = 3200 is outside.
    const double width = double(bar->width()) * 15.0 / count;
    const int current = bar->currentIndex();
    const double left = current * width;
    const double right = (current + 1) * width;
    return x <= left || x >= right;
}

void ModuleLibraryInterface::ShowRowStatus(int tab) {
    const bool list = tab == 2;
    for (QLabel* l : pnl_StatusLabel)
        l->setVisible(list);
    for (QComboBox* c : cbo_SortKey)
        c->setVisible(list);
    if (!list)
        return;
    for (QComboBox* c : cbo_SortKey) {
        c->clear();
        c->addItems(moduleSortFields());
        // Adding items to an empty combo box selects the first one, so the choice is taken away
        // again.
        c->setCurrentIndex(-1);
    }
    pnl_RowIndex->setText(rowStatus("Modules", ModuleListRow));
}

// The third label and the second sort box serve both lists. Each branch therefore sets text,
// weight, visibility and items in full, undoing what the other one left. Other values of list
// change nothing.
void ModuleLibraryInterface::ShowSortStatus(int list) {
    if (list == 0) {
        for (QLabel* l : pnl_StatusLabel)
            l->show();
        for (QComboBox* c : cbo_SortKey) {
            c->show();
            c->clear();
            c->addItems(moduleSortFields());
        }
        // Restored after the refill, since clearing the boxes lost the choice.
        for (int i = 0; i < 2; ++i)
            cbo_SortKey[std::size_t(i)]->setCurrentIndex(ModuleSortKeyIndex[std::size_t(i)]);
        pnl_StatusLabel[2]->setText(QStringLiteral("2nd:"));
        QFont regular = pnl_StatusLabel[2]->font();
        regular.setBold(false);
        pnl_StatusLabel[2]->setFont(regular);
        pnl_RowIndex->setText(rowStatus("Modules", ModuleListRow));
    } else if (list == 1) {
        pnl_StatusLabel[0]->hide();
        pnl_StatusLabel[1]->hide();
        pnl_StatusLabel[2]->show();
        pnl_StatusLabel[2]->setText(QStringLiteral("Sort:"));
        QFont bold = pnl_StatusLabel[2]->font();
        bold.setBold(true);
        pnl_StatusLabel[2]->setFont(bold);
        cbo_SortKey[0]->hide();
        cbo_SortKey[0]->clear();
        cbo_SortKey[1]->show();
        cbo_SortKey[1]->clear();
        cbo_SortKey[1]->addItems({QStringLiteral("Parameter Name"), QStringLiteral("Description")});
        cbo_SortKey[1]->setCurrentIndex(ParameterSortKeyIndex);
        // The grid may have no active row, and the status then shows row 1.
        pnl_RowIndex->setText(rowStatus("Parameters", std::max(1, ss_Parameters->ActiveRow())));
    }
}

// The box's choice goes to whichever list FocusedList names. The chosen key is stored before
// sorting because SortModuleList reads it from there, and ShowSortStatus later puts it back in the
// box.
void ModuleLibraryInterface::cbo_SortKey_Click(int index) {
    if (index < 0 || index > 1)
        return;
    const int chosen = cbo_SortKey[std::size_t(index)]->currentIndex();
    if (FocusedList == 0) {
        ModuleSortKeyIndex[std::size_t(index)] = chosen;
        SortModuleList();
    } else if (FocusedList == 1) {
        ParameterSortKeyIndex = chosen;
        SortParameterList();
    }
}

// Sorts by reading the library again in the chosen order. Both keys are needed, so picking only
// the first one changes nothing yet.
void ModuleLibraryInterface::SortModuleList() {
    const int first = ModuleSortKeyIndex[0];
    const int second = ModuleSortKeyIndex[1];
    const int keys = int(moduleSortFields().size());
    if (first < 0 || second < 0 || first >= keys || second >= keys || modules_.isEmpty())
        return;
    // The current module is noted before the records are replaced, as its row number means nothing
    // in the new order. The loop below finds it again by its index.
    const std::optional<QSqlRecord> current = currentModuleRecord();
    const qint64 index =
        current ? recordText(*current, QStringLiteral("Module Index")).toLongLong() : 0;
    // Read into a separate list, so a failed read leaves the records and the screen in their old,
    // matching state.
    QList<QSqlRecord> rows;
    if (!readLibraryModules(p_.moduleLibraryPath, rows, first, second).ok())
        return;
    modules_ = rows;
    fillModuleList();
    for (int i = 0; i < modules_.size(); ++i) {
        if (recordText(modules_[i], QStringLiteral("Module Index")).toLongLong() == index) {
            selectModuleRow(i + 1);
            ModuleListRow = i + 1;
            break;
        }
    }
}

void ModuleLibraryInterface::SortParameterList() {
    const int key = cbo_SortKey[1]->currentIndex();
    // The first choice sorts by column 6, the names, and the second by column 7, the descriptions,
    // the same columns parameterRows() reads.
    if (key >= 0)
        sortParameterGrid(ss_Parameters, key == 0 ? 6 : 7);
}

// Adding and updating can each hand over to the other: an add may turn into an update through a
// call back to this method, and an update may turn into an add. Indexes without a case do nothing.
void ModuleLibraryInterface::mnu_Edit_Options_Click(int index) {
    const auto focusOn = [this](EntryFocus f) {
        QWidget* box = f == EntryFocus::ModuleName ? static_cast<QWidget*>(txt_GeneralData[0])
                       : f == EntryFocus::Category ? txt_Data[kLibCategory]
                       : f == EntryFocus::Type     ? txt_Data[kLibType]
                                                   : nullptr;
        if (box) {
            // The tab is brought forward first, because a box on a hidden page cannot take the
            // keyboard focus. Any other focus value leaves the tab alone.
            tabSections->setCurrentIndex(0);
            box->setFocus();
        }
    };
    const QString screenName = callerScreen_ == Screen::SystemModules
                                   ? QStringLiteral("System Model")
                                   : QStringLiteral("System Model GUI");
    const auto add = [&] {
        const LibraryEditResult r =
            AddModuleToLibrary(p_.moduleLibraryPath, screenName, libraryEntryOf(entries()),
                               moduleParameterRows(), LibraryModuleIndex);
        focusOn(r.focus);
        if (r.outcome == LibraryEdit::UpdateInstead) {
            mnu_Edit_Options_Click(0);
        } else if (r.outcome == LibraryEdit::Done) {
            // The order matters: the reload selects the saved module's row, and
            // moduleListActiveRow() then reads that selection to show its parameters.
            RequeryModules(r.moduleIndex);
            ShowModuleParameters(moduleListActiveRow());
        }
    };
    switch (index) {
        case 0: {
            if (tabSections->currentIndex() != 2) {
                MsgBox(QStringLiteral(
                           "Please click the Module List tab and select the module to be updated."),
                       MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Select Module"));
                return;
            }
            const LibraryEditResult r =
                UpdateModuleInLibrary(p_.moduleLibraryPath, p_.errorFlag, libraryEntryOf(entries()),
                                      moduleParameterRows(), LibraryModuleIndex);
            if (r.outcome == LibraryEdit::AddInstead) {
                add();
            } else if (r.outcome == LibraryEdit::Done) {
                RequeryModules(r.moduleIndex);
                ShowModuleParameters(moduleListActiveRow());
            }
            // Set whatever the outcome of the update; only the early return for the wrong tab
            // skips it.
            p_.moduleLibraryChanged = true;
            return;
        }
        case 1:
            add();
            p_.moduleLibraryChanged = true;
            return;
        case 2: {
            const std::optional<QSqlRecord> r = currentModuleRecord();
            // Kept before the reload, which looks for module index 0 and so loses the place in the
            // list.
            const int row = moduleListActiveRow();
            const LibraryEditResult done = DeleteModuleFromLibrary(
                p_.moduleLibraryPath, r.has_value(),
                r ? recordText(*r, QStringLiteral("Module Index")).toLongLong() : 0,
                r ? recordText(*r, QStringLiteral("Name")) : QString(),
                r ? recordText(*r, QStringLiteral("File Name")) : QString(),
                r ? recordText(*r, QStringLiteral("File Location")) : QString());
            // A module found gone is dropped from the list as well.
            if (done.outcome == LibraryEdit::Done || done.outcome == LibraryEdit::Missing) {
                RequeryModules(0);
                // Selects the module that moved into the deleted row, or the new last one.
                // Deleting row 2 of 5 stays on 2, deleting row 5 of 5 goes to 4, and deleting the
                // only module gives 0.
                const int stay = std::min(row, int(modules_.size()));
                selectModuleRow(stay);
                ShowModuleParameters(stay);
                // ShowModuleParameters ignores row 0, so the deleted module's parameters are
                // cleared here.
                if (stay < 1)
                    clearParameterGrid();
            }
            p_.moduleLibraryChanged = true;
            return;
        }
        case 4:
            EnterDataFromAnalysis();
            return;
        case 5:
            EnterDataFromModuleList();
            return;
        case 7:
            // The fields are saved before they are emptied, so that index 8 can bring them back.
            CaptureModuleFields();
            RestoreAvailable = true;
            for (int i : {0, 5, 6})
                txt_GeneralData[std::size_t(i)]->clear();
            for (int k = 0; k < 10; ++k) {
                // The used-by field keeps its text while the other data fields are emptied.
                if (k != kLibUsedBy)
                    setDataText(k, QString());
            }
            // Library parameters on display are not part of the entry, so they stay.
            if (ShowAnalysisParameters)
                clearParameterGrid();
            mnu_Edit_Options[8]->setVisible(true);
            BuildToolbar();
            return;
        case 8:
            // A restore works once for each clearing. The flag is then dropped, so a second call
            // cannot write the saved fields over newer entries.
            if (RestoreAvailable)
                ShowModuleFields();
            RestoreAvailable = false;
            mnu_Edit_Options[8]->setVisible(false);
            BuildToolbar();
            return;
        default:
            return;
    }
}

// Acts only when the focus is on the parameter grid or on a widget inside it, such as a cell
// editor, so these commands do not touch the grid while another box is in use.
void ModuleLibraryInterface::mnu_Edit_Actions_Click(int index) {
    QWidget* focus = focusWidget();
    if (!focus || (focus != ss_Parameters && !ss_Parameters->isAncestorOf(focus)))
        return;
    // The position in this table is the menu index: 5 gives "Insert Row". Index 4 has no command
    // and is turned away below with those out of range.
    static const char* const commands[] = {"Cut",   "Copy",       "Paste",     "Delete",
                                           nullptr, "Insert Row", "Delete Row"};
    if (index < 0 || index > 6 || !commands[index])
        return;
    // Noted before the command runs, since inserting or deleting a row may change the count.
    const int rows = ss_Parameters->MaxRows();
    SpreadsheetEdit(ss_Parameters, QString::fromLatin1(commands[index]));
    // The grid keeps its rows: an inserted row pushes the last one out, a
    // deleted one leaves an empty row at the end.
    if (ss_Parameters->MaxRows() != rows)
        ss_Parameters->setMaxRows(rows);
    ss_Parameters->setColAlignment(6, Qt::AlignCenter);
}
