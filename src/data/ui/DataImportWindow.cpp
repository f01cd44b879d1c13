/*
 * Builds the import window and runs its life from loading to closing. The constructor creates the
 * widgets, Form_Load fills them from the remembered settings, and the first showing triggers
 * Form_Activate, which connects the source at once. Menus and toolbar lead to the same handlers,
 * and these check reading_ and importing_, so that nothing that changes the rows or the profile
 * starts while a source is read or rows are imported. Closing by OK, Cancel, Escape or the title
 * bar passes through mnu_Exit_Click, and OK alone writes the entries back.
 */
#include "data/ui/DataImportWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/ImportScratch.h"
#include "data/ImportSourceTypes.h"
#include "data/ImportTableModel.h"
#include "data/ui/DataImport.h"
#include "data/ui/DatabaseToolbar.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/HelpTopics.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"

namespace {

constexpr int kHelpContext = 657;
const QColor kPanelColor(240, 240, 240);

QLineEdit* makeBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them. With this off, Enter does not start a connect or an import by
    // accident.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

// The model is built on the scratch table, so scratch_ must be declared before model_: members are
// initialised in the order of their declaration, not of this list. Both must exist before
// buildWindow, which hands the model to the grid.
Data_Import::Data_Import(const DataImportParts& parts, std::function<void(int)> runMenuCommand,
                         QWidget* parent)
    : QDialog(parent),
      p_(parts),
      runMenuCommand_(std::move(runMenuCommand)),
      scratch_(std::make_unique<ImportScratch>()),
      model_(std::make_unique<ImportTableModel>(*scratch_)) {
    setObjectName(QStringLiteral("Data_Import"));
    setModal(true);
    buildWindow();
    setHelpPage(this, kHelpContext, QStringLiteral("Data Import"));
}

// The short form takes the session's own transfer item; the other one lets the caller name the
// item.
DataImportParts Data_Import::partsOf(const StateGroups& groups, const QString& dataEntryLayout) {
    return partsOf(groups, groups.session.TransferItem, dataEntryLayout);
}

DataImportParts Data_Import::partsOf(const StateGroups& groups, const ItemRecord& item,
                                     const QString& dataEntryLayout) {
    Session& s = groups.session;
    Settings& t = groups.settings;
    // Designated initialisers must follow the order in which DataImportParts declares its members,
    // so a new member has to go in at the same place in both.
    return {.currentScreen = s.CurrentScreen,
            .transferItem = item,
            .remembered = s.Import,
            .unitsImportFlag = s.UnitsImportFlag,
            .instrumentDatabasePath = t.InstrumentDatabasePath,
            .unitsDatabasePath = t.UnitsDatabasePath,
            .dateFormat = t.DateFormatString,
            .dataEntryLayout = dataEntryLayout};
}

Data_Import::~Data_Import() {
    // The grid lets go of the model before the model and the scratch go.
    ss_Data->setModel(nullptr);
}

// Creates the parts from top to bottom: menus, toolbar, profile and find boxes, the two tabs, the
// data grid and the status bar. Nothing is loaded yet; that is left to Form_Load.
void Data_Import::buildWindow() {
    QVBoxLayout* outer = ColumnLayout(this, {6, 0, 6, 0}, 4);
    buildMenus();
    tb = AddWindowToolbar(this, outer);

    auto* header = NamedFrame(this, QStringLiteral("pnl_Header"), QFrame::StyledPanel);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(4, 2, 4, 2);
    headerRow->addWidget(
        makeLabel(header, QStringLiteral("lbl_Header"), QStringLiteral("    Profile Name:")));
    txt_ProfileName = makeBox(header, QStringLiteral("txt_ProfileName"));
    headerRow->addWidget(txt_ProfileName, 3);
    headerRow->addSpacing(12);
    headerRow->addWidget(
        makeLabel(header, QStringLiteral("pnl_FindLabel"), QStringLiteral("Find:")));
    txt_Find = makeBox(header, QStringLiteral("txt_Find"));
    headerRow->addWidget(txt_Find, 2);
    outer->addWidget(header);

    tab_Import = new QTabWidget(this);
    tab_Import->setObjectName(QStringLiteral("tab_Import"));
    tab_Import->addTab(buildProfileTab(), QStringLiteral("Profile Data"));
    tab_Import->addTab(buildFieldsTab(), QStringLiteral("Field Definitions"));
    // The tabs keep their height, and the grid below, added with a stretch of 1, takes the spare
    // room. This is what lets HideDataGrid shrink the window to the tabs alone.
    tab_Import->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    outer->addWidget(tab_Import);

    ss_Data = new QTableView(this);
    ss_Data->setObjectName(QStringLiteral("ss_Data"));
    ss_Data->setModel(model_.get());
    ss_Data->setAlternatingRowColors(true);
    ss_Data->setStyleSheet(
        QStringLiteral("QTableView { background: rgb(255,255,225); alternate-background-color: "
                       "rgb(255,255,200); color: black; }"
                       "QHeaderView::section { background: rgb(220,200,140); color: black; "
                       "padding: 3px; border: 1px solid rgb(180,160,110); }"));
    // markSelectedBlock relies on this mode: it reduces the selection to a first and a last row,
    // which would take in unselected rows if gaps were possible.
    ss_Data->setSelectionMode(QAbstractItemView::ContiguousSelection);
    ss_Data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss_Data->verticalHeader()->setDefaultSectionSize(ss_Data->fontMetrics().height() + 6);
    ss_Data->setMinimumHeight(200);
    outer->addWidget(ss_Data, 1);

    sb_Import = new QStatusBar(this);
    sb_Import->setObjectName(QStringLiteral("sb_Import"));
    sb_Import->setSizeGripEnabled(false);
    outer->addWidget(sb_Import);

    QPalette p = palette();
    p.setColor(QPalette::Window, kPanelColor);
    setPalette(p);
    // Comes last of the wiring because it uses widgets from both the tabs and the grid, and the
    // selection model that setModel created above.
    wireGrid();
    resize(1000, 700);
}

QWidget* Data_Import::buildProfileTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1"));
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    grid->addWidget(
        makeLabel(page, QStringLiteral("lbl_DataSourceType"), QStringLiteral("Data Source Type")),
        0, 0);
    cbo_DataType = new QComboBox(page);
    cbo_DataType->setObjectName(QStringLiteral("cbo_DataType"));
    grid->addWidget(cbo_DataType, 0, 1);
    grid->addWidget(
        makeLabel(page, QStringLiteral("lbl_ConnectString"), QStringLiteral("Connect String")), 1,
        0);
    Lbl_ConnectString = makeBox(page, QStringLiteral("Lbl_ConnectString"));
    Lbl_ConnectString->setReadOnly(true);
    Lbl_ConnectString->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(Lbl_ConnectString, 1, 1);

    // A text box or a list in one place, as the source type wants, after its label.
    const auto boxOrList = [&](QLabel* label, int row, const QString& name, QLineEdit*& box,
                               const QString& boxName, QComboBox*& list, const QString& listName) {
        grid->addWidget(label, row, 0);
        auto* stack = new QStackedWidget(page);
        stack->setObjectName(name);
        box = makeBox(stack, boxName);
        list = new QComboBox(stack);
        list->setObjectName(listName);
        stack->addWidget(box);
        stack->addWidget(list);
        stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(stack, row, 1);
        return stack;
    };
    Label5 = makeLabel(page, QStringLiteral("Label5"), QStringLiteral("Source File"));
    pnl_SourceFile =
        boxOrList(Label5, 2, QStringLiteral("pnl_SourceFile"), txt_SourceFile,
                  QStringLiteral("txt_SourceFile"), cbo_DSN, QStringLiteral("cbo_DSN"));

    Lbl_DataSource =
        makeLabel(page, QStringLiteral("Lbl_DataSource"), QStringLiteral("Data Source"));
    pnl_DataSource = boxOrList(Lbl_DataSource, 3, QStringLiteral("pnl_DataSource"), txt_DataSource,
                               QStringLiteral("txt_DataSource"), cbo_DataSource,
                               QStringLiteral("cbo_DataSource"));

    Lbl_UserName = makeLabel(page, QStringLiteral("Lbl_UserName"), QStringLiteral("User Name"));
    grid->addWidget(Lbl_UserName, 4, 0);
    auto* login = new QHBoxLayout;
    txt_UserName = makeBox(page, QStringLiteral("txt_UserName"));
    login->addWidget(txt_UserName);
    Lbl_Password = makeLabel(page, QStringLiteral("Lbl_Password"), QStringLiteral("Password"));
    login->addSpacing(8);
    login->addWidget(Lbl_Password);
    txt_Password = makeBox(page, QStringLiteral("txt_Password"));
    txt_Password->setEchoMode(QLineEdit::Password);
    login->addWidget(txt_Password);
    grid->addLayout(login, 4, 1);

    frm_Delimiters = new QGroupBox(QStringLiteral("Text Delimiter"), page);
    frm_Delimiters->setObjectName(QStringLiteral("frm_Delimiters"));
    auto* delimiters = new QGridLayout(frm_Delimiters);
    // The empty first entry keeps the captions in step with the button numbers, which start at 1.
    // Settings and handlers use the same numbers, so the order cannot be changed without giving
    // another meaning to stored profiles.
    const char* captions[] = {"", "Tab", "Semicolon", "Comma", "Space", "Other"};
    for (int i = 1; i <= 5; ++i) {
        opt_Delimiters[i] = new QRadioButton(QString::fromLatin1(captions[i]), frm_Delimiters);
        opt_Delimiters[i]->setObjectName(QStringLiteral("opt_Delimiters(%1)").arg(i));
        // Fills the columns downwards, three to a column: button 3 lands in row 2, column 0,
        // button 4 in row 0, column 1, and button 5, Other, in row 1, column 1, right above its
        // text box.
        delimiters->addWidget(opt_Delimiters[i], (i - 1) % 3, (i - 1) / 3);
        connect(opt_Delimiters[i], &QRadioButton::clicked, this, [this] { updateDelimiterBox(); });
    }
    txt_Other = makeBox(frm_Delimiters, QStringLiteral("txt_Other"));
    txt_Other->setMaximumWidth(60);
    delimiters->addWidget(txt_Other, 2, 1);
    grid->addWidget(frm_Delimiters, 0, 2, 3, 2);

    auto* headers = new QHBoxLayout;
    chk_Headers = new QCheckBox(page);
    chk_Headers->setObjectName(QStringLiteral("chk_Headers"));
    headers->addWidget(chk_Headers);
    Lbl_Headers = makeLabel(page, QStringLiteral("Lbl_Headers"),
                            QStringLiteral("First Row Contains Headers  "));
    // A plain label does not react to clicks, so eventFilter toggles the check box when this one
    // is clicked. These events can come before the field grids exist, which is why the filter
    // tests for them first.
    Lbl_Headers->installEventFilter(this);
    headers->addWidget(Lbl_Headers);
    headers->addStretch();
    grid->addLayout(headers, 3, 2, 1, 2);

    auto* buttons = new QHBoxLayout;
    cmd_Browse = makeButton(page, QStringLiteral("cmd_Browse"), QStringLiteral("Browse"));
    cmd_Connect = makeButton(page, QStringLiteral("cmd_Connect"), QStringLiteral("Connect"));
    buttons->addStretch();
    buttons->addWidget(cmd_Browse);
    buttons->addWidget(cmd_Connect);
    grid->addLayout(buttons, 4, 2, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(cmd_Browse, &QPushButton::clicked, this, [this] { cmd_Browse_Click(); });
    connect(cmd_Connect, &QPushButton::clicked, this, [this] { cmd_Connect_Click(); });
    return page;
}

// Builds the tab where external fields are assigned to internal ones. Form_Load leaves it
// disabled, and cmd_Connect_Click opens it once the source has rows.
QWidget* Data_Import::buildFieldsTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pic_Fields"));
    auto* grid = new QGridLayout(page);
    auto* title = makeLabel(page, QStringLiteral("pnl_XrefHeader"),
                            QStringLiteral("Drag Fields from the External Fields Table and Drop "
                                           "them in the Cross-Reference Table"));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(title, 0, 0, 1, 3);

    // A grid of field names, its columns sharing the width.
    const auto fieldGrid = [page](const QString& name, const QStringList& headings, int rows) {
        // The grid belongs to the page, which deletes it. The columns are numbered from 1, while
        // the list of headings starts at 0.
        auto* g = new SpreadGrid(page);
        g->setObjectName(name);
        g->setMaxCols(int(headings.size()));
        g->setMaxRows(rows);
        for (int c = 0; c < headings.size(); ++c)
            g->setColHeaderText(c + 1, headings[c]);
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        return g;
    };
    ss_FieldsXref =
        fieldGrid(QStringLiteral("ss_FieldsXref"),
                  {QStringLiteral("Internal Field"), QStringLiteral("External Field")}, 4);
    ss_FieldsXref->setAcceptDrops(true);
    // In a scrolling view the mouse and drag events go to the viewport, not to the grid itself. So
    // the viewport has to accept drops, and the event filter is installed on it.
    ss_FieldsXref->viewport()->setAcceptDrops(true);
    ss_FieldsXref->viewport()->installEventFilter(this);
    // An external field can be typed in as well as dropped. The first column stays fixed because
    // fillCrossReference locks its cells.
    ss_FieldsXref->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ss_FieldsXref->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(180,200,235); padding: 3px; }"));
    ss_FieldsXref->setMinimumHeight(150);
    grid->addWidget(ss_FieldsXref, 1, 0, 3, 1);

    ss_ExternalFields =
        fieldGrid(QStringLiteral("ss_ExternalFields"), {QStringLiteral("External Fields")}, 0);
    ss_ExternalFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss_ExternalFields->viewport()->installEventFilter(this);
    ss_ExternalFields->setStyleSheet(
        QStringLiteral("QTableWidget { background: rgb(245,245,255); }"
                       "QHeaderView::section { background: rgb(180,200,235); padding: 3px; }"));
    grid->addWidget(ss_ExternalFields, 1, 1, 3, 1);

    auto* side = new QVBoxLayout;
    // The two range buttons share the page as parent, which makes them exclude each other; the
    // delimiter buttons have their own group box and are not affected.
    opt_ImportRange[0] = new QRadioButton(QStringLiteral("Import All"), page);
    opt_ImportRange[0]->setObjectName(QStringLiteral("opt_ImportRange(0)"));
    opt_ImportRange[0]->setChecked(true);
    opt_ImportRange[1] = new QRadioButton(QStringLiteral("Import Selected"), page);
    opt_ImportRange[1]->setObjectName(QStringLiteral("opt_ImportRange(1)"));
    chk_Overwrite = new QCheckBox(QStringLiteral("&Overwrite Existing Data"), page);
    chk_Overwrite->setObjectName(QStringLiteral("chk_Overwrite"));
    pb_Import = new QProgressBar(page);
    pb_Import->setObjectName(QStringLiteral("pb_Import"));
    cmd_Import = makeButton(page, QStringLiteral("cmd_Import"), QStringLiteral("Import Data"));
    cmd_Cancel = makeButton(page, QStringLiteral("cmd_Cancel"), QStringLiteral("Cancel Import"));
    side->addWidget(opt_ImportRange[0]);
    side->addWidget(opt_ImportRange[1]);
    side->addWidget(chk_Overwrite);
    side->addWidget(pb_Import);
    side->addStretch();
    side->addWidget(cmd_Import);
    side->addWidget(cmd_Cancel);
    grid->addLayout(side, 1, 2, 3, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    connect(cmd_Import, &QPushButton::clicked, this, [this] { cmd_Import_Click(); });
    connect(cmd_Cancel, &QPushButton::clicked, this, [this] { cmd_Cancel_Click(); });
    return page;
}

void Data_Import::buildMenus() {
    QMenuBar* bar = AddLayoutMenuBar(this, QStringLiteral("MenuBar"));
    AddNamedAction(bar, QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), this,
                   [this] { mnu_Exit_Click(0); });
    AddNamedAction(bar, QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"), this,
                   [this] { mnu_Exit_Click(1); });
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
    // The null entry at position 2 becomes a separator but keeps its number, so Save is 3 and Save
    // As is 4. mnu_File_Action_Click and the toolbar count the same way.
    const char* fileItems[] = {"&New Profile", "&Open...", nullptr, "&Save", "Save &As..."};
    for (int i = 0; i < 5; ++i) {
        if (!fileItems[i]) {
            file->addSeparator();
            continue;
        }
        AddNamedAction(file, QStringLiteral("mnu_File_Action(%1)").arg(i),
                       QString::fromLatin1(fileItems[i]), this,
                       [this, i] { mnu_File_Action_Click(i); });
    }
    // Kept in a member because the Sort button of the toolbar opens this same menu at the mouse
    // pointer.
    mnu_Sort = bar->addMenu(QStringLiteral("&Sort"));
    mnu_Sort->setObjectName(QStringLiteral("mnu_Sort"));
    AddNamedAction(mnu_Sort, QStringLiteral("mnu_Sort_Option(0)"), QStringLiteral("&Ascending"),
                   this, [this] { mnu_Sort_Option_Click(0); });
    AddNamedAction(mnu_Sort, QStringLiteral("mnu_Sort_Option(1)"), QStringLiteral("&Descending"),
                   this, [this] { mnu_Sort_Option_Click(1); });
    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"), .item = QStringLiteral("mnu_Run_Action(%1)")},
               this, [this](int i) { mnu_Run_Action_Click(i); });
    AddNamedAction(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
}

// The first string of each button is the key that tb_ButtonClick receives. A key changed here must
// be changed there too, or the button finds no command.
void Data_Import::BuildToolbar() {
    const QList<DatabaseToolbarButton> buttons = {
        {QStringLiteral("OK"), QStringLiteral("OK")},
        {QStringLiteral("cancel"), QStringLiteral("Cancel")},
        {},
        {QStringLiteral("newBlue"), QStringLiteral("New Profile")},
        {QStringLiteral("openBlue"), QStringLiteral("Open Profile")},
        {QStringLiteral("saveBlue"), QStringLiteral("Save Profile")},
        {QStringLiteral("saveAsBlue"), QStringLiteral("Save Profile As")},
        {},
        {QStringLiteral("sort"), QStringLiteral("Sort")},
        {},
        {QStringLiteral("run"), QStringLiteral("Run External Application")},
        {QStringLiteral("spreadsheet"), QStringLiteral("Run Spreadsheet")},
        {QStringLiteral("calculator"), QStringLiteral("Run Calculator")},
        {},
        {QStringLiteral("help"), QStringLiteral("Help")},
    };
    fillDatabaseToolbar(tb, buttons, [this](const QString& key) { tb_ButtonClick(key); });
}

// Maps a toolbar key to the handler that the menu uses, so both obey the same checks for a running
// read or import. The file numbers skip 2, the place of the separator in the menu.
void Data_Import::tb_ButtonClick(const QString& key) {
    ToolbarCommands({{"OK", nullptr, [this] { mnu_Exit_Click(0); }},
                     {"cancel", nullptr, [this] { mnu_Exit_Click(1); }},
                     {"newBlue", nullptr, [this] { mnu_File_Action_Click(0); }},
                     {"openBlue", nullptr, [this] { mnu_File_Action_Click(1); }},
                     {"saveBlue", nullptr, [this] { mnu_File_Action_Click(3); }},
                     {"saveAsBlue", nullptr, [this] { mnu_File_Action_Click(4); }},
                     {"sort", nullptr, [this] { mnu_Sort->popup(QCursor::pos()); }},
                     {"run", nullptr, [this] { mnu_Run_Action_Click(0); }},
                     {"spreadsheet", nullptr, [this] { mnu_Run_Action_Click(1); }},
                     {"calculator", nullptr, [this] { mnu_Run_Action_Click(2); }},
                     {"help", nullptr, [this] { mnu_Help_Click(); }}})
        .run(key);
}

// Prepares the window before it is shown and returns false when the target cannot be imported
// into. The order is fixed: the type and DSN lists must be filled before restoreSettings selects
// from them, and chooseTarget must load Settings_ before restoreSettings puts it into the boxes.
bool Data_Import::Form_Load() {
    setWindowTitle(QStringLiteral("Data Import Profile Screen"));
    FirstActivation_ = true;
    BuildToolbar();
    ShowImportProgress(false);
    tab_Import->setTabEnabled(1, false);
    {
        // Keeps the combo box from sending signals while its list is rebuilt. The index ends at
        // -1, matching LastDataType_ below, so that restoring the settings counts as a change of
        // type and sets up all the boxes.
        const QSignalBlocker block(cbo_DataType);
        cbo_DataType->clear();
        for (const ImportSourceType& t : importSourceTypes())
            cbo_DataType->addItem(QString::fromLatin1(t.caption));
        cbo_DataType->setCurrentIndex(-1);
    }
    LastDataType_ = -1;
    FillDsnList();
    chk_Overwrite->hide();
    chooseTarget();
    restoreSettings();
    tab_Import->setCurrentIndex(0);
    // AbortFlag_ stays set, so that Form_Activate can close the window if it is shown in spite of
    // this result.
    return !AbortFlag_;
}

void Data_Import::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The work waits for the event loop, so the window is on screen before connecting starts and a
    // message box can come up. A second show before the timer fires would queue another call; the
    // flag, tested again inside, lets only one through.
    if (FirstActivation_)
        QTimer::singleShot(0, this, [this] {
            if (FirstActivation_)
                Form_Activate();
        });
}

void Data_Import::Form_Activate() {
    if (!FirstActivation_)
        return;
    // Cleared first, because connecting processes events and must not lead back in here.
    FirstActivation_ = false;
    if (AbortFlag_) {
        AbortFlag_ = false;
        // Goes straight to the base class, without the handling in mnu_Exit_Click.
        QDialog::reject();
        return;
    }
    // Has to be taken before connecting: if the source gives no rows, HideDataGrid shrinks the
    // window, and ShowDataGrid needs the full height later.
    FullHeight_ = height();
    cmd_Connect_Click();
    // Only the automatic connect may keep quiet about a missing data source; from now on a click
    // on Connect says so.
    QuietConnect_ = false;
}

// Swaps the range buttons for the progress bar and the Cancel button while rows are imported, and
// back again. The Overwrite box appears only outside an import and only for items, parameters and
// units, so targetKind_ should be settled before the call.
void Data_Import::ShowImportProgress(bool importing) {
    pb_Import->setVisible(importing);
    cmd_Cancel->setVisible(importing);
    opt_ImportRange[0]->setVisible(!importing);
    opt_ImportRange[1]->setVisible(!importing);
    chk_Overwrite->setVisible(!importing && targetKind_ != ImportTargetKind::Values &&
                              targetKind_ != ImportTargetKind::None);
}

void Data_Import::cmd_Import_Click() {
    if (reading_ || importing_ || targetKind_ == ImportTargetKind::None)
        return;
    RunDataImportCommand(*this, DataImportCommand::ImportRows);
}

void Data_Import::mnu_File_Action_Click(int index) {
    if (reading_ || importing_)
        return;
    // The table is addressed by the menu number, so the separator's place, 2, needs a filler. The
    // test below turns that number away, together with those outside 0 to 4, before the table is
    // read.
    static const DataImportCommand commands[] = {
        DataImportCommand::NewProfile, DataImportCommand::OpenProfile,
        DataImportCommand::NewProfile, DataImportCommand::SaveProfile,
        DataImportCommand::SaveProfileAs};
    if (index < 0 || index > 4 || index == 2)
        return;
    RunDataImportCommand(*this, commands[index]);
}

void Data_Import::mnu_Run_Action_Click(int index) {
    // The caller may pass an empty function; the Run commands then do nothing.
    if (runMenuCommand_)
        runMenuCommand_(index);
}

void Data_Import::mnu_Help_Click() {
    ShowHelpTopic(kHelpContext, QStringLiteral("Data Import"));
}

// Index 0 is OK and 1 is Cancel. During an import or a read neither closes the window: Cancel sets
// the flag that stops the work, and OK is ignored. Otherwise OK collects the entries, remembers
// them and accepts, while Cancel rejects without storing them.
void Data_Import::mnu_Exit_Click(int index) {
    // The screen stays while rows are imported; Cancel stops the import
    // after the current row.
    if (importing_) {
        if (index == 1)
            CancelRequested_ = true;
        return;
    }
    if (reading_) {
        // While a source is read, Cancel stops the reading; the screen stays.
        if (index == 1)
            readCancelled_ = true;
        return;
    }
    if (index == 0) {
        Settings_.ProfileName = txt_ProfileName->text();
        // The type is kept by its caption, not its position, and restoreSettings looks it up by
        // name. The password is left out of the settings on purpose of the whole scheme: its box
        // is emptied on every load.
        Settings_.DataType =
            cbo_DataType->currentIndex() >= 0 ? cbo_DataType->currentText() : QString();
        Settings_.SourceFile = txt_SourceFile->text();
        Settings_.DataSource = txt_DataSource->text();
        Settings_.UserName = txt_UserName->text();
        Settings_.HeadersValue = chk_Headers->isChecked() ? 1 : 0;
        Settings_.DelimiterIndex = chosenDelimiter();
        Settings_.OtherDelimiter = txt_Other->text();
        RememberImportSettings();
        // The base class is named because reject is overridden to call this method; a plain
        // reject() in the other branch would call itself without end.
        QDialog::accept();
    } else {
        QDialog::reject();
    }
}

// Stores the entries and the assignments under the target kind, so each kind of import has its
// own. A screen without a target has no place to store them and leaves everything as it was.
void Data_Import::RememberImportSettings() {
    if (targetKind_ == ImportTargetKind::None)
        return;
    const int t = static_cast<int>(targetKind_);
    p_.remembered.ImportSettings[t] = Settings_;
    QStringList assigned;
    // Empty cells among the counted rows are stored too. Entry r - 1 must belong to row r, since
    // fillCrossReference puts the list back by position; leaving out a blank would shift all later
    // assignments up.
    const int n = ss_FieldsXref->DataRowCnt();
    for (int r = 1; r <= n; ++r)
        assigned << ss_FieldsXref->cellText(r, 2);
    p_.remembered.ImportCrossReference[t] = assigned;
}

// Qt calls this for the Escape key. Sending it through the Cancel handler means that Escape during
// a read or an import stops the work instead of closing the window.
void Data_Import::reject() {
    mnu_Exit_Click(1);
}

// The event is ignored in each case, and the window closes, if at all, through the reject in
// mnu_Exit_Click. During an import the title bar button does nothing, unlike Cancel; during a read
// it asks the reader to stop and the window stays.
void Data_Import::closeEvent(QCloseEvent* event) {
    if (importing_) {
        event->ignore();
        return;
    }
    if (reading_) {
        readCancelled_ = true;
        event->ignore();
        return;
    }
    event->ignore();
    mnu_Exit_Click(1);
}

QString Data_Import::statusText() const {
    return sb_Import->currentMessage();
}

void Data_Import::setStatus(const QString& text) {
    // Shown without a time limit, so the text stays until the next one replaces it; an empty text
    // clears the bar.
    sb_Import->showMessage(text);
}
