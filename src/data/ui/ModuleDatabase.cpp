/*
 * Runs a modal window over a module library: one list shows the library's modules, a second shows
 * parameters, and the user can sort them, connect another library or take a module's file for the
 * current slot. Reading goes one way: records from the library are kept in modules_, copied to the
 * list, and the current row then decides which parameters and file texts are shown. Row numbers
 * passed between the methods start at 1, while modules_ and the list model count from 0. The
 * constructor builds the controls, Form_Load must then fill them before the window is shown, and
 * the first show loads the parameters of the current row. Results leave through the references in
 * p_, so the caller's session is changed directly.
 */
#include "data/ui/ModuleDatabase.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/ModuleFileLocations.h"
#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryImport.h"
#include "data/ModuleLibraryRecords.h"
#include "data/ui/DatabaseToolbar.h"
#include "data/ui/ModuleLibraryGrids.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "model/analysis/Session.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ui/FolderPicker.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/HelpTopics.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetToolbar.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Works on a copy of the widget's font, so family and size stay and only the weight changes.
QFont boldOf(const QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    return f;
}

}  // namespace

// m_ takes the slot number once, here, so a later change of CurrentModule does not redirect an
// open window. p_ copies only references: the session strings behind them must outlive the window.
ModuleDatabase::ModuleDatabase(const ModuleDatabaseParts& parts, ModuleDatabaseOpeners openers,
                               QWidget* owner)
    : QDialog(owner),
      p_(parts),
      openers_(std::move(openers)),
      owner_(owner),
      m_(parts.currentModule) {
    SetUpModalWindow(this, QStringLiteral("ModuleDatabase"),
                     QStringLiteral("Module Library Access"));
    buildControls();
    buildMenus();
    setHelpPage(this, 867, QStringLiteral("Module Library Access"));  // the Help menu's page
}

ModuleDatabase::~ModuleDatabase() = default;

ModuleDatabaseParts ModuleDatabase::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    // The order must match the fields of ModuleDatabaseParts. Path, name and folder share one
    // type, so swapping two of them would still compile and write the wrong slot texts.
    return {s.CurrentModule,
            s.ModuleFilePath,
            s.ModuleFileName,
            s.ModuleFileFolder,
            s.ModuleLibraryPath,
            s.ModuleDialogResult,
            s.ModuleLibraryChanged,
            s.SelectedModuleIndex,
            s.ModuleDbCurrentDir,
            s.ModuleDbCurrentDrive,
            s.ErrorFlag};
}

// Each lambda holds its own copy of groups, so it stays usable after the caller's StateGroups
// object is gone. The order matters: updateLibrary comes first, chooseFolder second.
ModuleDatabaseOpeners ModuleDatabase::openersOver(const StateGroups& groups) {
    return {[groups](QWidget* owner) {
                ShowModuleLibraryInterface(groups.analysis, groups.session, groups.settings, owner);
            },
            [groups](QWidget* owner) { ShowFolderPicker(groups, owner); }};
}

void ModuleDatabase::buildMenus() {
    QMenuBar* bar = AddLayoutMenuBar(this, QStringLiteral("menuBar"));
    // Adds one command straight to the menu bar. The number in an object name such as mnu_Exit(1)
    // is the index its handler receives.
    const auto item = [&](const QString& caption, const QString& name, std::function<void()> run) {
        AddNamedAction(bar, name, caption, this, std::move(run));
    };
    item(QStringLiteral("&Return"), QStringLiteral("mnu_Exit(0)"), [this] { mnu_Exit_Click(0); });
    item(QStringLiteral("&Select"), QStringLiteral("mnu_Exit(1)"), [this] { mnu_Exit_Click(1); });
    item(QStringLiteral("&Open Database"), QStringLiteral("mnu_OpenDatabase"),
         [this] { mnu_OpenDatabase_Click(); });
    item(QStringLiteral("&Update Library"), QStringLiteral("mnu_UpdateLibrary"),
         [this] { mnu_UpdateLibrary_Click(); });
    item(QStringLiteral("&Help"), QStringLiteral("mnu_Help"), [this] { mnu_Help_Click(); });
}

void ModuleDatabase::buildControls() {
    QVBoxLayout* outer = ColumnLayout(this, QMargins(), 0);
    tb = AddStyleToolbar(this, outer);
    pic_Header = NamedFrame(this, QStringLiteral("pic_Header"), QFrame::HLine, QFrame::Sunken);
    outer->addWidget(pic_Header);

    // A sub-header band: its caption on the left, its sort boxes after it.
    const auto band = [&](int i, const QString& caption) {
        auto* f = NamedFrame(this, QStringLiteral("pnl_SubHeader(%1)").arg(i), QFrame::StyledPanel);
        auto* row = new QHBoxLayout(f);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(4);
        auto* title = new QLabel(caption, f);
        title->setFont(boldOf(title));
        row->addWidget(title);
        // The stretch keeps the caption at the left and pushes the sort label, and the boxes the
        // caller appends to the returned row, to the right.
        row->addStretch(1);
        auto* sort = new QLabel(QStringLiteral("Sort:"), f);
        sort->setObjectName(QStringLiteral("pnl_SortHeader(%1)").arg(i));
        sort->setFont(boldOf(sort));
        row->addWidget(sort);
        // Stored before the row is returned because the callers use the frame as parent for the
        // sort boxes they create next; band(i) therefore has to run before combo() for that band.
        pnl_SubHeader[std::size_t(i)] = f;
        return row;
    };
    const auto combo = [&](int i, QWidget* parent) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cbo_SortKey(%1)").arg(i));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The boxes are empty until Form_Load fills them; the minimum length gives them a usable
        // width meanwhile and with short entries.
        c->setMinimumContentsLength(14);
        cbo_SortKey[std::size_t(i)] = c;
        return c;
    };
    QHBoxLayout* modulesRow = band(0, QStringLiteral("    System Modules"));
    for (int i = 0; i < 2; ++i) {
        auto* l =
            new QLabel(i == 0 ? QStringLiteral("1st:") : QStringLiteral("2nd:"), pnl_SubHeader[0]);
        // Label names count from 1 while the boxes count from 0: pnl_SortLabel(1) stands before
        // cbo_SortKey(0).
        l->setObjectName(QStringLiteral("pnl_SortLabel(%1)").arg(i + 1));
        modulesRow->addWidget(l);
        modulesRow->addWidget(combo(i, pnl_SubHeader[0]));
    }
    outer->addWidget(pnl_SubHeader[0]);

    ss_Modules = new QTableView(this);
    ss_Modules->setObjectName(QStringLiteral("ss_Modules"));
    moduleModel_ = new ModuleRecordsModel(this);
    setUpModuleList(ss_Modules, moduleModel_);
    ss_Modules->setMinimumHeight(ss_Modules->verticalHeader()->defaultSectionSize() * 13);
    // Moving to another row (mouse or keyboard) loads its parameters.
    connectModuleList(
        ss_Modules, this, [this](int column, int row) { ss_Modules_CellClicked(column, row); },
        [this](int row) { ss_Modules_CellClicked(1, row); });
    // The stretch factors 3 here and 2 for the parameter grid divide the height between the two
    // lists, beyond their minimum heights of 13 and 6 rows.
    outer->addWidget(ss_Modules, 3);

    QHBoxLayout* parametersRow = band(1, QStringLiteral("    Module Parameters"));
    parametersRow->addWidget(combo(2, pnl_SubHeader[1]));
    outer->addWidget(pnl_SubHeader[1]);
    for (int i = 0; i < 3; ++i) {
        // The activated signal comes only from a choice by the user, so filling the boxes and
        // resetting them to -1 in Form_Load starts no sort. Boxes 0 and 1 order the modules, box 2
        // the parameters.
        connect(cbo_SortKey[std::size_t(i)], &QComboBox::activated, this,
                [this, i] { i < 2 ? SortModuleList() : SortParameterList(); });
    }

    ss_Parameters = new SpreadGrid(this);
    ss_Parameters->setObjectName(QStringLiteral("ss_Parameters"));
    setUpParameterGrid(ss_Parameters, 30);
    ss_Parameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss_Parameters->setMinimumHeight(ss_Parameters->verticalHeader()->defaultSectionSize() * 6);
    connect(ss_Parameters, &QTableView::clicked, this, [this] { showStatus(); });
    // Covers keyboard moves, which give no click. Row is -1 when the grid loses its current cell,
    // and a move within one row leaves the status text as it is.
    connect(ss_Parameters, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row >= 0 && row != previous)
                    showStatus();
            });
    outer->addWidget(ss_Parameters, 2);

    outer->addWidget(buildFileSpecs());

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        sbPanel[std::size_t(i)] = new QLabel(sb);
        sbPanel[std::size_t(i)]->setObjectName(QStringLiteral("sb(%1)").arg(i + 1));
        sb->addWidget(sbPanel[std::size_t(i)], 1);
    }
    outer->addWidget(sb);
}

// The key strings are the link to tb_ButtonClick: a key changed here must be changed in its table
// too.
void ModuleDatabase::BuildToolbar() {
    fillDatabaseToolbar(
        tb,
        {{QStringLiteral("return"), QStringLiteral("Return to System Model Screen")},
         {},
         {QStringLiteral("select"), QStringLiteral("Select")},
         {},
         {QStringLiteral("openBlue"), QStringLiteral("Open Database")},
         {QStringLiteral("item"), QStringLiteral("Update Module Library")},
         {},
         {QStringLiteral("help"), QStringLiteral("Help")}},
        [this](const QString& key) { tb_ButtonClick(key); });
}

// Meant to run once per window, before exec: a second run would append the sort fields to the
// boxes again.
void ModuleDatabase::Form_Load() {
    BuildToolbar();
    for (int i = 0; i < 2; ++i) {
        cbo_SortKey[std::size_t(i)]->addItems(moduleSortFields());
        // Adding items to an empty combo box selects the first one. Going back to -1 marks the box
        // as not chosen, which SortModuleList and requeryModules test for.
        cbo_SortKey[std::size_t(i)]->setCurrentIndex(-1);
    }
    cbo_SortKey[2]->addItems({QStringLiteral("Parameter Name"), QStringLiteral("Description")});
    cbo_SortKey[2]->setCurrentIndex(-1);
    for (int i = 0; i < 8; ++i)
        setButtonColour(i, false);
    LocateModuleLibrary();
    const QString location = readDefaultModuleLocation();
    if (!location.isEmpty())
        pnl_FileData[2]->setText(QStringLiteral("  ") + location);
    showStatus();
}

// activated_ limits the sizing, centring and first parameter load to the first show, so showing
// the window again keeps the user's size and position.
void ModuleDatabase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunOnFirstShow(activated_, [this] { Form_Activate(); });
}

void ModuleDatabase::Form_Activate() {
    adjustSize();
    // Widens to at least 1100, then the screen limits it: a natural width of 900 becomes 1100, and
    // on a screen with 1024 available it ends at 1024. Centring comes last because it needs the
    // final size.
    resize(std::max(width(), 1100), height());
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        resize(std::min(width(), area.width()), std::min(height(), area.height()));
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // The parameters of the module the list stands on (row 1 unless the
    // current module's record was found).
    ss_Modules_CellClicked(1, std::max(1, activeModuleRow()));
}

void ModuleDatabase::LocateModuleLibrary() {
    // A reference to the session's own path, so the value read from the profile replaces it for
    // the rest of the program as well.
    QString& path = p_.moduleLibraryPath;
    path = GetProfileString(kModuleLibrarySection, kModuleLibraryKey, path, 255);
    // Everything is emptied before the file is checked. If the check fails, library_ stays empty,
    // which keeps Select, sorting and requerying from touching a library.
    library_.clear();
    showModules({});
    clearParameterGrid(ss_Parameters);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("The Module Library could not be located.  ") +
                   QStringLiteral("To establish a connection to an existing library, click "
                                  "'Open Database' ") +
                   QStringLiteral("on the Module Database Menu Bar.") + kCrLf + kCrLf +
                   QStringLiteral("If no database is available, you can create one from the "
                                  "Module Library Interface."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Database Not Found"));
        return;
    }
    // A file that is no library reads as one without records: empty lists.
    library_ = path;
    QList<QSqlRecord> rows;
    readLibraryModulesBy(
        library_,
        {QStringLiteral("Category"), QStringLiteral("Type"), QStringLiteral("Description")}, rows);
    showModules(rows);
    if (modules_.isEmpty())
        return;
    QList<QSqlRecord> parameters;
    // showModules has just made row 1 current, so this reads the parameters of the first module in
    // the list.
    readLibraryParameters(library_, currentModuleIndex(), parameters, true);
    showParameterRecords(ss_Parameters, parameters);
    // Slots run from 0 to 13. Without a valid slot or a file in it there is no module to look for,
    // and the list stays on its first row.
    if (m_ < 0 || m_ > 13 || p_.moduleFilePath[m_].isEmpty())
        return;
    const std::optional<qint64> found =
        findModuleByFile(library_, p_.moduleFileName[m_], p_.moduleFileFolder[m_]);
    if (!found)
        return;
    // The list is read again without the three sort columns used above, so row numbers from the
    // first reading no longer apply; the module is found again by its index. Its parameters are
    // not loaded here but by Form_Activate on the first show.
    readLibraryModulesBy(library_, {}, rows);
    showModules(rows);
    standOnModule(*found);
}

// modules_ and the list model must always hold the same records in the same order, because a row
// in the view is used as an index into modules_. Go through this method to replace either. An
// empty result clears the selection, otherwise row 1 becomes current.
void ModuleDatabase::showModules(const QList<QSqlRecord>& rows) {
    modules_ = rows;
    fillModuleList(ss_Modules, moduleModel_, modules_);
    selectRow(modules_.isEmpty() ? 0 : 1);
}

void ModuleDatabase::selectRow(int row) {
    // Selecting a row by code must not count as a move by the user: the row handler would load
    // parameters, and ss_Modules_CellClicked, which calls this method itself, would be entered
    // again.
    const QSignalBlocker quiet(ss_Modules->selectionModel());
    if (row < 1 || row > moduleModel_->rowCount()) {
        ss_Modules->selectionModel()->clear();
        return;
    }
    // The row is 1-based here and 0-based in the model: row 1 is model row 0. Anything outside the
    // list, such as 0, has already cleared the selection above.
    const QModelIndex i = moduleModel_->index(row - 1, 3);
    ss_Modules->selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ss_Modules->scrollTo(i);
}

void ModuleDatabase::standOnModule(qint64 moduleIndex) {
    const int row = moduleRowOf(modules_, moduleIndex);
    selectRow(row);
    showStatus();
    // Without a row the file panels are left alone and keep their last texts.
    if (row > 0)
        showFilePanels();
}

// Gives 1 when nothing is current, so the result alone does not prove that a record exists;
// currentModuleRecord tells the two cases apart.
int ModuleDatabase::activeModuleRow() const {
    const QModelIndex i = ss_Modules->selectionModel()->currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

std::optional<QSqlRecord> ModuleDatabase::currentModuleRecord() const {
    const QModelIndex i = ss_Modules->selectionModel()->currentIndex();
    if (!i.isValid() || i.row() >= modules_.size())
        return std::nullopt;
    return modules_[i.row()];
}

// Returns 0 when there is no current record, and also when the index text is not a number.
qint64 ModuleDatabase::currentModuleIndex() const {
    const std::optional<QSqlRecord> r = currentModuleRecord();
    return r ? recordText(*r, QStringLiteral("Module Index")).toLongLong() : 0;
}

QString ModuleDatabase::statusText(int panel) const {
    return panel == 1 ? sbPanel[0]->text() : sbPanel[1]->text();
}

void ModuleDatabase::showStatus() {
    sbPanel[0]->setText(QStringLiteral("  Module %1 ").arg(activeModuleRow()));
    // The lower bound of 1 makes a grid without an active row read as Parameter 1, in line with
    // the module panel.
    sbPanel[1]->setText(
        QStringLiteral("  Parameter %1  ").arg(std::max(1, ss_Parameters->ActiveRow())));
}

void ModuleDatabase::showFilePanels() {
    const std::optional<QSqlRecord> r = currentModuleRecord();
    if (!r)
        return;
    pnl_FileData[0]->setText(QStringLiteral("  ") + recordText(*r, QStringLiteral("File Name")));
    pnl_FileData[1]->setText(QStringLiteral("  ") +
                             recordText(*r, QStringLiteral("File Location")));
}

// Loads the parameters and file texts for a 1-based row. It serves clicks and keyboard moves as
// well as calls from the code after a list was refilled, so it cannot assume that the row is
// already current or even exists.
void ModuleDatabase::ss_Modules_CellClicked(int column, int row) {
    (void)column;
    showStatus();
    if (row < 1)
        return;
    const QModelIndex current = ss_Modules->selectionModel()->currentIndex();
    // A real click has already moved the current row; a call from the code may not have. Selecting
    // only on a difference leaves the view undisturbed in the first case.
    if (row <= modules_.size() && (!current.isValid() || current.row() != row - 1))
        selectRow(row);
    // A row past the end, such as row 1 of an empty list, gives an empty index and so an empty
    // parameter grid instead of an access outside modules_.
    const QString index = row <= modules_.size()
                              ? recordText(modules_[row - 1], QStringLiteral("Module Index"))
                              : QString();
    if (index.isEmpty()) {
        clearParameterGrid(ss_Parameters);
    } else {
        // As the library returns them: the parameter sort is not applied again.
        QList<QSqlRecord> rows;
        readLibraryParameters(library_, index.toLongLong(), rows);
        showParameterRecords(ss_Parameters, rows);
    }
    // Repeated because refilling or clearing the grid can change its active row.
    showStatus();
    showFilePanels();
}

void ModuleDatabase::requeryModules(qint64 moduleIndex) {
    if (library_.isEmpty())
        return;
    const int first = cbo_SortKey[0]->currentIndex();
    const int second = cbo_SortKey[1]->currentIndex();
    QList<QSqlRecord> rows;
    // The two keys count only as a pair: with first 2 and second -1, both are passed as -1.
    readLibraryModules(library_, rows, first < 0 || second < 0 ? -1 : first,
                       first < 0 || second < 0 ? -1 : second);
    showModules(rows);
    standOnModule(moduleIndex);
}

void ModuleDatabase::SortModuleList() {
    const int first = cbo_SortKey[0]->currentIndex();
    const int second = cbo_SortKey[1]->currentIndex();
    if (first < 0 || second < 0 || library_.isEmpty())
        return;
    // Taken before the list is replaced, since showModules moves the selection to row 1 and the
    // module the user stood on would be lost.
    const qint64 index = currentModuleIndex();
    QList<QSqlRecord> rows;
    // The new order is read into a local list first, so a failed reading leaves the shown list and
    // its selection unchanged.
    if (!readLibraryModules(library_, rows, first, second).ok())
        return;
    showModules(rows);
    standOnModule(index);
    // standOnModule loads no parameters, so they are fetched here for the row that is now current.
    ss_Modules_CellClicked(1, activeModuleRow());
}

void ModuleDatabase::SortParameterList() {
    const QString key = cbo_SortKey[2]->currentText();
    if (key.isEmpty())
        return;
    // Orders the rows already in the grid without reading the library. The order lasts until the
    // next module is loaded, which brings the library's own order back.
    sortParameterGrid(ss_Parameters, key == QLatin1String("Description") ? 7 : 6);
}

void ModuleDatabase::mnu_Exit_Click(int index) {
    if (index == 0) {
        closeWith(QStringLiteral("Cancel"));
        return;
    }
    if (index != 1)
        return;
    // Select only names the chosen file: the screen that opened the window
    // offers the slot's own changes for saving before it reads that file.
    if (!library_.isEmpty() && m_ >= 0 && m_ < 14) {
        // Path, name and folder are written together or not at all, so the slot never mixes two
        // files. With no current record, or a blank name or location, the slot keeps its old texts
        // although the result is still Select.
        if (const std::optional<QSqlRecord> r = currentModuleRecord()) {
            const QString name = recordText(*r, QStringLiteral("File Name")).trimmed();
            const QString location = recordText(*r, QStringLiteral("File Location")).trimmed();
            if (!name.isEmpty() && !location.isEmpty()) {
                p_.moduleFilePath[m_] = JoinPath(location, name);
                p_.moduleFileName[m_] = name;
                p_.moduleFileFolder[m_] = location;
            }
        }
    }
    closeWith(QStringLiteral("Select"));
}

void ModuleDatabase::mnu_OpenDatabase_Click() {
    FileDialogRequest request;
    request.title = QStringLiteral("Locate the Module Library Database");
    request.filter = kModuleLibraryFilter;
    request.filterIndex = 1;
    request.fileName = p_.moduleLibraryPath;
    request.mustExist = true;
    // Cleared first so that afterwards a set flag means this dialog was cancelled, not an earlier
    // one.
    p_.errorFlag = false;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->isEmpty()) {
        p_.errorFlag = true;
        return;
    }
    const std::optional<QString> library = moduleLibraryToOpen(*chosen);
    // No library to open from the chosen file: the present connection, the stored path and the
    // lists stay as they were.
    if (!library)
        return;
    p_.moduleLibraryPath = *library;
    // Stored in the profile because LocateModuleLibrary reads the path from there the next time
    // the window is loaded.
    WriteProfileString(kModuleLibrarySection, kModuleLibraryKey, *library);
    library_ = *library;
    QList<QSqlRecord> rows;
    readLibraryModulesBy(library_, {}, rows);
    showModules(rows);
    // Loads the first module's parameters; for a library without modules the same call clears the
    // grid, so nothing of the former library remains.
    ss_Modules_CellClicked(1, 1);
}

void ModuleDatabase::mnu_UpdateLibrary_Click() {
    const QString parameterKey = cbo_SortKey[2]->currentText();
    // Remembered before the update window runs, as the place to return to and as the value to
    // compare its selection with.
    const qint64 old = currentModuleIndex();
    // The flag lives in the session and may still be set from an earlier run, which would cause a
    // needless reload.
    p_.moduleLibraryChanged = false;
    if (openers_.updateLibrary)
        openers_.updateLibrary(owner_ ? owner_ : this);
    ui().processEvents();
    if (p_.moduleLibraryChanged) {
        // The path is taken over again because the session's library path may differ from the one
        // connected before the update window ran.
        library_ = p_.moduleLibraryPath;
        const int first = cbo_SortKey[0]->currentIndex();
        const int second = cbo_SortKey[1]->currentIndex();
        QList<QSqlRecord> rows;
        // Both sort boxes must be set for their order to apply; otherwise the list is ordered by
        // Category and Type.
        if (first >= 0 && second >= 0)
            readLibraryModules(library_, rows, first, second);
        else
            readLibraryModulesBy(library_, {QStringLiteral("Category"), QStringLiteral("Type")},
                                 rows);
        showModules(rows);
        // Every module's parameters, until a module row is chosen.
        QList<QSqlRecord> parameters;
        readAllLibraryParameters(library_, parameterKey, parameters);
        showParameterRecords(ss_Parameters, parameters);
        // Only a Select in the update window moves to its module; any other result returns to the
        // old one. standOnModule moves quietly, so the parameters of all modules just shown stay
        // in the grid.
        standOnModule(p_.moduleDialogResult == QLatin1String("Select") ? p_.selectedModuleIndex
                                                                       : old);
        return;
    }
    // The library is unchanged, so the lists are still valid; only a different module needs a new
    // row and its parameters.
    if (p_.selectedModuleIndex == old)
        return;
    standOnModule(p_.selectedModuleIndex);
    ui().processEvents();
    ss_Modules_CellClicked(1, activeModuleRow());
}

void ModuleDatabase::mnu_Help_Click() {
    ShowHelpTopic(867, QStringLiteral("Module Library Access"));
}

void ModuleDatabase::tb_ButtonClick(const QString& key) {
    ToolbarCommands({{"return", nullptr, [this] { mnu_Exit_Click(0); }},
                     {"select", nullptr, [this] { mnu_Exit_Click(1); }},
                     {"openBlue", nullptr, [this] { mnu_OpenDatabase_Click(); }},
                     {"item", nullptr, [this] { mnu_UpdateLibrary_Click(); }},
                     {"help", nullptr, [this] { mnu_Help_Click(); }}})
        .run(key);
}

// Return and Select both end the dialog as Accepted, so callers have to read moduleDialogResult,
// not the dialog code, to tell them apart.
void ModuleDatabase::closeWith(const QString& result) {
    p_.moduleDialogResult = result;
    closing_ = true;
    done(QDialog::Accepted);
}

void ModuleDatabase::closeEvent(QCloseEvent* event) {
    // Closed otherwise than by Return or Select: the result stays as it is.
    closing_ = true;
    QDialog::closeEvent(event);
}

// Reached with Escape, for example. moduleDialogResult is not written, so the caller finds the
// value it had before the window opened.
void ModuleDatabase::reject() {
    closing_ = true;
    QDialog::reject();
}

// exec blocks until the window closes, so the local groups and window live long enough, and the
// results are in the session when this returns.
void ShowModuleDatabase(Analysis& analysis, Session& session, Settings& settings, QWidget* owner) {
    const StateGroups groups{analysis, session, settings};
    ModuleDatabase window(ModuleDatabase::partsOf(groups), ModuleDatabase::openersOver(groups),
                          owner);
    window.Form_Load();
    window.exec();
}
