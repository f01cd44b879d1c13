/*
 * Builds and runs a modal window that shows one module's data beside the records of a module
 * library. ShowModuleLibraryInterface sets the order: the constructor makes the controls and then
 * the menus, Form_Load fills them from the current module, and the first show event centres the
 * window and calls Form_Activate. Buttons, menu items and toolbar keys lead into click handlers by
 * index or key. The close box and Escape are turned into the Return command, and the window really
 * closes once closeWith has set closing_.
 */
#include "data/ui/ModuleLibraryInterface.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/ModuleLibraryDatabase.h"
#include "data/ui/DatabaseToolbar.h"
#include "data/ui/ModuleLibraryGrids.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleFile.h"
#include "system/ModuleFileCommands.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/WindowTop.h"

namespace {

// A caption panel stands raised; a data panel is sunken, and its text can be selected.
QLabel* panel(QWidget* parent, const QString& name, const QString& caption, QFrame::Shadow shadow) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(shadow);
    l->setMargin(2);
    return l;
}

QLabel* labelPanel(QWidget* parent, const QString& name, const QString& caption) {
    return panel(parent, name, caption, QFrame::Raised);
}

QLabel* dataPanel(QWidget* parent, const QString& name) {
    QLabel* l = panel(parent, name, QString(), QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(160);
    return l;
}

// A tab page's grid of labels and fields.
QGridLayout* tabGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
}

}  // namespace

ModuleLibraryInterface::ModuleLibraryInterface(const ModuleLibraryInterfaceParts& parts,
                                               std::unique_ptr<ModuleFileCommands> files,
                                               QWidget* owner)
    : QDialog(owner),
      p_(parts),
      files_(std::move(files)),
      owner_(owner),
      callerScreen_(parts.callerScreen),
      m_(parts.currentModule) {
    SetUpModalWindow(this, QStringLiteral("ModuleLibraryInterface"),
                     QStringLiteral("Module Library Update"));
    // The controls come first because buildMenus adds the Edit actions to ss_Parameters, which is
    // made with the Module List tab.
    buildControls();
    buildMenus();
    // The Help menu's first topic.
    setHelpPage(this, 873, QStringLiteral("The Module Library Update Screen"));
}

// Defined where ModuleFileCommands.h is included, because destroying the owned command object
// needs its complete type.
ModuleLibraryInterface::~ModuleLibraryInterface() = default;

ModuleFileCommands::~ModuleFileCommands() = default;

namespace {

// Lets the window give file commands by module slot alone. Each call passes on the slot m with the
// analysis and session held here, so the window does not need to know either of them.
class GroupsModuleFiles final : public ModuleFileCommands {
public:
    explicit GroupsModuleFiles(const StateGroups& groups) : g_(groups) {}
    FileOutcome openFile(int m) override { return OpenModuleFile(g_.analysis, g_.session, m); }
    FileOutcome closeFile(int m) override { return CloseModuleFile(g_.analysis, g_.session, m); }
    FileOutcome reloadFile(int m) override { return ReloadModuleFile(g_.analysis, g_.session, m); }
    FileOutcome saveFile(int m) override { return SaveModuleFile(g_.analysis, g_.session, m); }
    FileOutcome saveFileAs(int m) override { return SaveModuleFileAs(g_.analysis, g_.session, m); }
    bool readFile(const QString& path, int m) override {
        return ReadModuleFile(g_.analysis, g_.session, path, m);
    }
    bool writeFile(const QString& path, int m) override {
        return WriteModuleFile(g_.analysis, g_.session, path, m);
    }

private:
    // A copy of the group, but its session is a reference, so the session must outlive this
    // object.
    StateGroups g_;
};

}  // namespace

ModuleLibraryInterfaceParts ModuleLibraryInterface::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    // The values are matched by position, so their order must follow that of
    // ModuleLibraryInterfaceParts.
    return {s.CurrentScreen,
            s.CurrentModule,
            moduleSlotsOf(groups.analysis, s),
            s.ModuleLibraryPath,
            s.ModuleDialogResult,
            s.ModuleLibraryChanged,
            s.ModuleLibraryApplied,
            s.ModuleLibrarySelected,
            s.SelectedModuleIndex,
            s.ErrorFlag,
            s.TwipsPerPixelX};
}

std::unique_ptr<ModuleFileCommands> ModuleLibraryInterface::fileCommandsOver(
    const StateGroups& groups) {
    return std::make_unique<GroupsModuleFiles>(groups);
}

bool ModuleLibraryInterface::isGuiOwner() const {
    // The owner is recognised by its object name, so renaming that window would change the wording
    // chosen here and in Form_Load. No owner counts as the System Model screen.
    return owner_ && owner_->objectName() == QStringLiteral("SystemModelGUI");
}

QString ModuleLibraryInterface::ownerScreenText() const {
    return isGuiOwner() ? QStringLiteral("System GUI Screen")
                        : QStringLiteral("System Model Screen");
}

// The number in an action's object name is also the index handed to its click handler. A new entry
// must therefore keep the existing numbers, or the handlers would run another command.
void ModuleLibraryInterface::buildMenus() {
    QMenuBar* bar = AddLayoutMenuBar(this, QStringLiteral("menuBar"));
    const auto item = [this](QWidget* menu, const QString& caption, const QString& name,
                             std::function<void()> run) {
        return AddNamedAction(menu, name, caption, this, std::move(run));
    };
    // Has no handler connected and stays hidden, so the visible exits start at index 1.
    QAction* ok = bar->addAction(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("mnu_Exit(0)"));
    ok->setVisible(false);
    item(bar, QStringLiteral("&Return"), QStringLiteral("mnu_Exit(1)"),
         [this] { mnu_Exit_Click(1); });
    item(bar, QStringLiteral("&Select Module"), QStringLiteral("mnu_Exit(2)"),
         [this] { mnu_Exit_Click(2); });

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
    const char* fileCaptions[] = {"&Open Module", "&Save Module", "Save Module &As..."};
    for (int i = 0; i < 3; ++i) {
        mnu_FileOptions[std::size_t(i)] = item(file, QString::fromLatin1(fileCaptions[i]),
                                               QStringLiteral("mnu_FileOptions(%1)").arg(i),
                                               [this, i] { mnu_FileOptions_Click(i); });
        // Hidden at first; Form_Load shows these three and their separator when the module has no
        // file.
        mnu_FileOptions[std::size_t(i)]->setVisible(false);
    }
    SepFile1 = file->addSeparator();
    SepFile1->setObjectName(QStringLiteral("SepFile1"));
    SepFile1->setVisible(false);
    item(file, QStringLiteral("&New Database"), QStringLiteral("mnu_NewDatabase"),
         [this] { mnu_NewDatabase_Click(); });
    item(file, QStringLiteral("&Open Database"), QStringLiteral("mnu_OpenDatabase"),
         [this] { mnu_OpenDatabase_Click(); });
    item(file, QStringLiteral("&Save Database As..."), QStringLiteral("mnu_SaveDatabaseAs"),
         [this] { mnu_SaveDatabaseAs_Click(); });
    file->addSeparator()->setObjectName(QStringLiteral("SepFile2"));
    item(file, QStringLiteral("&Close Database"), QStringLiteral("mnu_CloseDatabase"),
         [this] { mnu_CloseDatabase_Click(); });

    mnu_Edit = bar->addMenu(QStringLiteral("&Edit"));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    struct EditItem {
        const char* caption;
        QKeySequence key;
    };
    // The place in this array is the index mnu_Edit_Actions_Click receives, and the entry without
    // a caption is the separator. It uses up index 4, so "Insert Row" is 5 and "Delete Row" is 6.
    const EditItem editItems[] = {
        {"&Cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"&Delete", QKeySequence(Qt::Key_Delete)},
        {nullptr, {}},
        {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"Delete &Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
    };
    for (int i = 0; i < 7; ++i) {
        if (!editItems[i].caption) {
            mnu_Edit->addSeparator();
            continue;
        }
        QAction* a = item(mnu_Edit, QString::fromLatin1(editItems[i].caption),
                          QStringLiteral("mnu_Edit_Actions(%1)").arg(i),
                          [this, i] { mnu_Edit_Actions_Click(i); });
        a->setShortcut(editItems[i].key);
        // With this context, and the action added to the grid, the keys work while the grid or a
        // child of it has the focus. In the text boxes Ctrl+C, Ctrl+V and Delete keep their usual
        // meaning.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ss_Parameters->addAction(a);
    }
    // eventFilter shows the Edit menu while the parameter grid has the focus and hides it again
    // afterwards.
    mnu_Edit->menuAction()->setVisible(false);

    QMenu* update = bar->addMenu(QStringLiteral("&Update"));
    update->setObjectName(QStringLiteral("mnu_Update"));
    // The place in the array is the command index, and the two null entries become separators at 3
    // and 6. Separators are stored in mnu_Edit_Options as well, so no slot is left empty.
    // Form_Load sets the text of entry 4 again to suit the owner window.
    const char* updateCaptions[] = {"&Update Module Library Data",
                                    "&Add Module to Library",
                                    "&Delete from Module Library",
                                    nullptr,
                                    "&Enter Data from the System Model Screen",
                                    "Enter Data from the &Module List",
                                    nullptr,
                                    "&Clear all Entries",
                                    "&Restore Entries"};
    for (int i = 0; i < 9; ++i) {
        if (!updateCaptions[i]) {
            QAction* s = update->addSeparator();
            s->setObjectName(QStringLiteral("mnu_Edit_Options(%1)").arg(i));
            mnu_Edit_Options[std::size_t(i)] = s;
            continue;
        }
        mnu_Edit_Options[std::size_t(i)] = item(update, QString::fromLatin1(updateCaptions[i]),
                                                QStringLiteral("mnu_Edit_Options(%1)").arg(i),
                                                [this, i] { mnu_Edit_Options_Click(i); });
    }
    // Nothing can be restored yet; Form_Load hides the item again together with clearing
    // RestoreAvailable.
    mnu_Edit_Options[8]->setVisible(false);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_Help"));
    item(help, QStringLiteral("The &Module Library Update Screen"),
         QStringLiteral("mnu_HelpTopic(0)"), [this] { mnu_HelpTopic_Click(0); });
    item(help, QStringLiteral("The Module &Library"), QStringLiteral("mnu_HelpTopic(1)"),
         [this] { mnu_HelpTopic_Click(1); });
}

// Stacks the toolbar, the button band, the tabs and the status bar from top to bottom. The tabs
// are built before the status bar, so code in the tab builders may use pnl_RowIndex or the sort
// boxes in signal handlers but not directly.
void ModuleLibraryInterface::buildControls() {
    QVBoxLayout* outer = ColumnLayout(this, QMargins(), 0);
    tb = AddStyleToolbar(this, outer);

    // The sub-header band with the command buttons, right-aligned.
    auto* band = NamedFrame(this, QStringLiteral("pnl_SubHeader(0)"), QFrame::StyledPanel);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(6, 2, 2, 2);
    bandRow->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("    Module Library Referrence Data"), band);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bandRow->addWidget(title);
    bandRow->addStretch(1);
    const char* captions[] = {
        "Update", "Add", "Delete", nullptr, "Use Data from Analysis", "Use from Module List"};
    // The list gives the order on screen, Add before Update, while the number stays the command's
    // index. No button is made for 3, the null caption, and ArrangeControls passes over that empty
    // place.
    for (int i : {1, 0, 2, 4, 5}) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), band);
        b->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        cmd[std::size_t(i)] = b;
        bandRow->addWidget(b);
    }
    outer->addWidget(band);

    tabSections = new QTabWidget(this);
    tabSections->setObjectName(QStringLiteral("tabSections"));
    tabSections->addTab(buildGeneralTab(), QStringLiteral("General"));
    tabSections->addTab(buildTechnicalTab(), QStringLiteral("Technical Data"));
    tabSections->addTab(buildModuleListTab(), QStringLiteral("Module List"));
    // Without tracking, move events arrive only while a mouse button is held, and eventFilter
    // could not change the cursor as the pointer passes over the tabs.
    tabSections->tabBar()->setMouseTracking(true);
    tabSections->tabBar()->installEventFilter(this);
    // This signal comes from a click, also on the tab already shown, and not from setCurrentIndex,
    // so choosing the first tab in Form_Load does not run tabSections_Click. A click beside the
    // tabs gives -1 and is ignored. The page is switched first, so the handler finds the new tab
    // current.
    connect(tabSections, &QTabWidget::tabBarClicked, this, [this](int tab) {
        if (tab >= 0) {
            tabSections->setCurrentIndex(tab);
            tabSections_Click(tab);
        }
    });
    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(tabSections, 1);
    outer->addLayout(body, 1);

    // The status bar: the sort keys and the row status.
    auto* status = NamedFrame(this, QStringLiteral("pnl_Status"), QFrame::StyledPanel);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(4, 2, 4, 2);
    const char* labels[] = {"Sort:", "1st:", "2nd:"};
    for (int i = 0; i < 3; ++i) {
        pnl_StatusLabel[std::size_t(i)] = new QLabel(QString::fromLatin1(labels[i]), status);
        pnl_StatusLabel[std::size_t(i)]->setObjectName(
            QStringLiteral("pnl_StatusLabel(%1)").arg(i));
    }
    QFont boldLabel = pnl_StatusLabel[0]->font();
    boldLabel.setBold(true);
    pnl_StatusLabel[0]->setFont(boldLabel);
    for (int i = 0; i < 2; ++i) {
        auto* c = new QComboBox(status);
        c->setObjectName(QStringLiteral("cbo_SortKey(%1)").arg(i));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumContentsLength(16);
        // The activated signal is sent when the user picks an entry, so filling a box or setting
        // its index in code starts no sort.
        connect(c, &QComboBox::activated, this, [this, i] { cbo_SortKey_Click(i); });
        cbo_SortKey[std::size_t(i)] = c;
    }
    statusRow->addWidget(pnl_StatusLabel[0]);
    statusRow->addWidget(pnl_StatusLabel[1]);
    statusRow->addWidget(cbo_SortKey[0]);
    statusRow->addWidget(pnl_StatusLabel[2]);
    statusRow->addWidget(cbo_SortKey[1]);
    statusRow->addStretch(1);
    pnl_RowIndex = new QLabel(status);
    pnl_RowIndex->setObjectName(QStringLiteral("pnl_RowIndex"));
    pnl_RowIndex->setFrameShape(QFrame::StyledPanel);
    pnl_RowIndex->setFrameShadow(QFrame::Sunken);
    statusRow->addWidget(pnl_RowIndex);
    // Taken from the sort boxes, so the bar keeps its height when something in it is hidden, as
    // pnl_RowIndex is after Form_Activate.
    status->setMinimumHeight(cbo_SortKey[0]->sizeHint().height() + 6);
    outer->addWidget(status);
}

QWidget* ModuleLibraryInterface::buildGeneralTab() {
    auto* page = new QWidget;
    QGridLayout* grid = tabGrid(page);
    const auto lineBox = [&](const QString& name, int maxLength) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setMinimumWidth(200);
        return e;
    };
    txt_GeneralData[0] = lineBox(QStringLiteral("txt_GeneralData(0)"), 50);
    txt_GeneralData[5] = lineBox(QStringLiteral("txt_GeneralData(5)"), 50);
    // The folder of the module's path, kept beside the File Location panel.
    txt_GeneralData[6] = lineBox(QStringLiteral("txt_GeneralData(6)"), 255);
    txt_GeneralData[6]->hide();
    pnl_GeneralData[6] = dataPanel(page, QStringLiteral("pnl_GeneralData(6)"));
    // Longest text by box number, not by order of creation: box 4, the description, takes 140
    // characters. The loop starts with 9 and makes no box for 7 or 8; the comments box below
    // carries the name txt_Data(8).
    const int dataSizes[] = {80, 80, 80, 50, 140, 80, 50, 50, 50, 50};
    for (int k : {9, 0, 1, 2, 3, 4, 5, 6}) {
        txt_Data[std::size_t(k)] = lineBox(QStringLiteral("txt_Data(%1)").arg(k), dataSizes[k]);
    }
    txt_Comments = new QPlainTextEdit(page);
    txt_Comments->setObjectName(QStringLiteral("txt_Data(8)"));
    // Otherwise Tab would type a tab character here and the keyboard user could not leave the box
    // with it.
    txt_Comments->setTabChangesFocus(true);
    txt_Comments->setFixedHeight(txt_Data[0]->sizeHint().height() * 3);
    struct Field {
        QString label;
        QString labelName;
        QWidget* box;
    };
    const QList<Field> left{
        {QStringLiteral("Module Name"), QStringLiteral("pnl_GeneralLabel(0)"), txt_GeneralData[0]},
        {QStringLiteral("Category"), QStringLiteral("pnl_DataLabel(9)"), txt_Data[9]},
        {QStringLiteral("Type"), QStringLiteral("pnl_DataLabel(0)"), txt_Data[0]},
        {QStringLiteral("Module File Name"), QStringLiteral("pnl_GeneralLabel(5)"),
         txt_GeneralData[5]},
        {QStringLiteral("File Location"), QStringLiteral("pnl_GeneralLabel(6)"),
         pnl_GeneralData[6]},
    };
    const QList<Field> right{
        {QStringLiteral("Manufacturer"), QStringLiteral("pnl_DataLabel(1)"), txt_Data[1]},
        {QStringLiteral("Model Number"), QStringLiteral("pnl_DataLabel(2)"), txt_Data[2]},
        {QStringLiteral("Option"), QStringLiteral("pnl_DataLabel(3)"), txt_Data[3]},
        {QStringLiteral("Description"), QStringLiteral("pnl_DataLabel(4)"), txt_Data[4]},
        {QStringLiteral("Vendor"), QStringLiteral("pnl_DataLabel(5)"), txt_Data[5]},
        {QStringLiteral("Serial / Control Number"), QStringLiteral("pnl_DataLabel(6)"),
         txt_Data[6]},
    };
    for (int r = 0; r < left.size(); ++r) {
        grid->addWidget(labelPanel(page, left[r].labelName, left[r].label), r, 0, Qt::AlignTop);
        grid->addWidget(left[r].box, r, 1);
    }
    for (int r = 0; r < right.size(); ++r) {
        grid->addWidget(labelPanel(page, right[r].labelName, right[r].label), r, 2, Qt::AlignTop);
        grid->addWidget(right[r].box, r, 3);
    }
    // The comments run across both columns below the other fields.
    const int comments = int(right.size());
    grid->addWidget(
        labelPanel(page, QStringLiteral("pnl_DataLabel(8)"), QStringLiteral("Comments")), comments,
        0, Qt::AlignTop);
    grid->addWidget(txt_Comments, comments, 1, 1, 3);
    grid->addWidget(txt_GeneralData[6], comments + 1, 1);
    // Tab goes down the left column, then the right one, as the boxes read
    // (the boxes were made in another order).
    QWidget* previous = nullptr;
    // The last box linked is kept across the two columns, which joins the end of the left one to
    // the start of the right one. A box that cannot take the focus is left out, so that the chain
    // runs on past it.
    for (const QList<Field>* column : {&left, &right}) {
        for (const Field& f : *column) {
            if (f.box->focusPolicy() == Qt::NoFocus)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, f.box);
            previous = f.box;
        }
    }
    QWidget::setTabOrder(previous, txt_Comments);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(comments + 2, 1);
    return page;
}

QWidget* ModuleLibraryInterface::buildTechnicalTab() {
    auto* page = new QWidget;
    QGridLayout* grid = tabGrid(page);
    struct Field {
        const char* label;
        int labelIndex;
        int dataIndex;
        int row;
        int column;
    };
    // Label and data numbers run separately, so both are written out. "Output Value" is label 13
    // with data panel 12: the label goes to row 3, column 2, and the panel beside it to column 3.
    // The data number is the slot in pnl_GeneralData, where slot 6 already belongs to the General
    // tab.
    const Field fields[] = {
        {"Input Measurement Area", 8, 7, 0, 0}, {"Input Nominal Units", 9, 8, 1, 0},
        {"Input Tolerance Units", 10, 9, 2, 0}, {"Input Value", 11, 10, 3, 0},
        {"Input Uncertainty", 12, 11, 4, 0},    {"Output Measurement Area", 2, 2, 0, 2},
        {"Output Nominal Units", 3, 3, 1, 2},   {"Output Tolerance Units", 4, 4, 2, 2},
        {"Output Value", 13, 12, 3, 2},         {"Output Uncertainty", 14, 13, 4, 2},
    };
    for (const Field& f : fields) {
        grid->addWidget(labelPanel(page, QStringLiteral("pnl_GeneralLabel(%1)").arg(f.labelIndex),
                                   QString::fromLatin1(f.label)),
                        f.row, f.column);
        QLabel* d = dataPanel(page, QStringLiteral("pnl_GeneralData(%1)").arg(f.dataIndex));
        pnl_GeneralData[std::size_t(f.dataIndex)] = d;
        grid->addWidget(d, f.row, f.column + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* ModuleLibraryInterface::buildModuleListTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* split = new QSplitter(Qt::Vertical, page);
    ss_ModuleList = new QTableView(split);
    ss_ModuleList->setObjectName(QStringLiteral("ss_ModuleList"));
    moduleModel_ = new ModuleRecordsModel(this);
    // Must come before connectModuleList, which connects to the selection model created when the
    // model is set.
    setUpModuleList(ss_ModuleList, moduleModel_);
    ss_ModuleList->installEventFilter(this);
    connectModuleList(
        ss_ModuleList, this, [this](int column, int row) { ss_ModuleList_Click(column, row); },
        [this](int row) {
            ModuleListRow = row;
            ss_ModuleList_Click(1, row);
        });

    auto* lower = new QWidget(split);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(2);
    auto* options = new QHBoxLayout;
    const char* optionCaptions[] = {"Show Parameters from Database",
                                    "Show Parameters from Current Analysis"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(optionCaptions[i]), lower);
        o->setObjectName(QStringLiteral("opt_ShowParameters(%1)").arg(i));
        connect(o, &QRadioButton::clicked, this, [this, i] { opt_ShowParameters_Click(i); });
        opt_ShowParameters[std::size_t(i)] = o;
        options->addWidget(o);
    }
    // Checking a button in code raises no clicked signal, so opt_ShowParameters_Click does not run
    // here.
    opt_ShowParameters[0]->setChecked(true);
    options->addStretch(1);
    lowerColumn->addLayout(options);
    ss_Parameters = new SpreadGrid(lower);
    ss_Parameters->setObjectName(QStringLiteral("ss_Parameters"));
    setUpParameterGrid(ss_Parameters, kLibraryRows);
    ss_Parameters->installEventFilter(this);
    // The grid's inner widgets, its viewport among them, receive events of their own, so the
    // filter is put on them too. This covers the direct children that exist now, which matches the
    // parent test in eventFilter.
    for (QObject* child : ss_Parameters->children()) {
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    // pnl_RowIndex is made after this tab, which is fine because the handler first runs when the
    // user clicks.
    connect(ss_Parameters, &QTableView::clicked, this, [this](const QModelIndex& i) {
        pnl_RowIndex->setText(QStringLiteral("  Parameters - Row %1  ").arg(i.row() + 1));
    });
    lowerColumn->addWidget(ss_Parameters, 1);
    split->addWidget(ss_ModuleList);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    column->addWidget(split, 1);
    return page;
}

void ModuleLibraryInterface::BuildToolbar() {
    // The wording here follows the calling screen, while the Update menu's follows the owner
    // window's object name. A change of wording has to be made in both places.
    const bool systemModules = callerScreen_ == Screen::SystemModules;
    fillDatabaseToolbar(
        tb,
        {
            {QStringLiteral("return"), systemModules
                                           ? QStringLiteral("Return to System Model Screen")
                                           : QStringLiteral("Return to System Model GUI")},
            {},
            {QStringLiteral("select"), QStringLiteral("Select")},
            {},
            {QStringLiteral("newBlue"), QStringLiteral("New Database")},
            {QStringLiteral("openBlue"), QStringLiteral("Open Database")},
            {QStringLiteral("saveAsBlue"), QStringLiteral("Save Database As")},
            {},
            {QStringLiteral("add"), QStringLiteral("Add Module to Database")},
            {QStringLiteral("deleteMeasArea"), QStringLiteral("Delete Module from Database")},
            {QStringLiteral("updateMeasArea"), QStringLiteral("Update Module in Database")},
            {},
            {QStringLiteral("clear"), QStringLiteral("Clear Entries")},
            {QStringLiteral("enterCurrent"),
             systemModules ? QStringLiteral("Enter Data from System Model Screen")
                           : QStringLiteral("Enter Data from System Model GUI")},
            {},
            {QStringLiteral("help"), QStringLiteral("Help")},
        },
        [this](const QString& key) { tb_ButtonClick(key); });
}

// Runs once between construction and exec, and puts every setting into its starting state before
// the window is seen.
void ModuleLibraryInterface::Form_Load() {
    mnu_Edit_Options[4]->setText(isGuiOwner()
                                     ? QStringLiteral("Enter Data from the System GUI Screen")
                                     : QStringLiteral("&Enter Data from the System Model Screen"));
    // The module counts as having a file when its slot is 0 to 13, its path is not "(Untitled)"
    // and its file name is not blank. The range is tested first because the later parts index the
    // slot arrays with it.
    const bool hasFile = m_ >= 0 && m_ < 14 &&
                         p_.modules.filePath[m_] != QStringLiteral("(Untitled)") &&
                         !p_.modules.fileName[m_].trimmed().isEmpty();
    for (QAction* a : mnu_FileOptions)
        a->setVisible(!hasFile);
    SepFile1->setVisible(!hasFile);
    // The range is tested again because hasFile is also false for a slot outside 0 to 13, and such
    // a slot must not be used as an index.
    if (!hasFile && m_ >= 0 && m_ < 14)
        p_.modules.changed[m_] = false;
    BuildToolbar();
    tabSections->setCurrentIndex(0);
    // The module's own rows, whatever the grid shows of the library.
    copyAnalysisRows(std::clamp(ownerGridRows(), 0, kLibraryRows));
    // Both are taken from the module's slot before its fields are shown, so they hold the state in
    // which the window was opened.
    EntrySnapshot = TakeModuleSnapshot(p_.modules, m_);
    WorkingCopy = LoadModuleFields(p_.modules, m_);
    RestoreAvailable = false;
    mnu_Edit_Options[8]->setVisible(false);
    ShowModuleFields();
    LocateModuleLibrary();
    ModuleSortKeyIndex = {-1, -1};
    ParameterSortKeyIndex = -1;
    // The flag is set by hand along with the button, because setChecked does not call the click
    // handler that would otherwise go with it. The two must agree: eventFilter uses the flag to
    // decide whether typing in the grid is stopped.
    ShowAnalysisParameters = false;
    opt_ShowParameters[0]->setChecked(true);
    ss_Parameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resize(std::max(sizeHint().width(), 960), std::max(sizeHint().height(), 600));
}

void ModuleLibraryInterface::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can get more than one show event. activated_ keeps centring and Form_Activate to
    // the first, so a window the user has moved is not put back.
    RunOnFirstShow(activated_, [this] {
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            // On a free area of 1920 by 1040 at the origin the centre is 959, 519, so a window of
            // 960 by 600 goes to 479, 219.
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        Form_Activate();
    });
}

void ModuleLibraryInterface::Form_Activate() {
    ArrangeControls();
    ShowRowStatus(0);
    // The library was positioned at load (on the current module's record,
    // else the first), with that module's parameters listed.
    pnl_RowIndex->setText(QStringLiteral("  Modules - Row %1  ").arg(moduleListActiveRow()));
    pnl_RowIndex->hide();
}

void ModuleLibraryInterface::ArrangeControls() {
    // Widths in whole multiples of 24 twips: with t twips to the pixel, in
    // steps of the pixels that make a whole number of such multiples.
    const int twips = std::max(1, p_.twipsPerPixelX);
    int step = 1;
    // With 15 twips to the pixel the step is 8, since 8 times 15 is 120, or five times 24. The
    // loop ends at 24 at the latest, and a value of zero, raised to 1 above, gives just that step.
    while ((step * twips) % 24 != 0)
        ++step;
    for (QPushButton* b : cmd) {
        if (!b)
            continue;
        const int hint = b->sizeHint().width();
        // Rounds to the nearest multiple of the step: with a step of 8, a hint of 75 gives 72 and
        // one of 76 gives 80. The lower bound keeps a very small hint from giving a width of zero.
        b->setFixedWidth(std::max(step, (hint + step / 2) / step * step));
    }
}

void ModuleLibraryInterface::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The close box acts as Return.
    event->ignore();
    mnu_Exit_Click(1);
}

// QDialog calls this for Escape. It takes the same way as the close box, so that no exit passes by
// the Return command.
void ModuleLibraryInterface::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    mnu_Exit_Click(1);
}

// The way out for commands that end the window. A null result leaves moduleDialogResult as it was,
// while an empty but non-null one is stored. The dialog code is Accepted in every case, so the
// outcome must be read from moduleDialogResult.
void ModuleLibraryInterface::closeWith(const QString& result) {
    if (!result.isNull())
        p_.moduleDialogResult = result;
    // Set before done, so that a close event or a reject arriving from then on passes through and
    // does not start the Return command again.
    closing_ = true;
    done(QDialog::Accepted);
}

// Keeps the Edit menu, the sort boxes and the tab cursor in step with focus and pointer.
// FocusedList is 1 for the parameter grid and 0 for the module list; losing the focus does not
// reset it, so it still names the list used last while the user works elsewhere.
bool ModuleLibraryInterface::eventFilter(QObject* watched, QEvent* event) {
    const bool inParameters =
        watched == ss_Parameters || (watched && watched->parent() == ss_Parameters);
    if (inParameters) {
        if (event->type() == QEvent::FocusIn) {
            mnu_Edit->menuAction()->setVisible(true);
            FocusedList = 1;
            ShowSortStatus(1);
        } else if (event->type() == QEvent::FocusOut) {
            mnu_Edit->menuAction()->setVisible(false);
        } else if (event->type() == QEvent::KeyPress && !ShowAnalysisParameters) {
            // The library's parameters are not typed over.
            auto* key = static_cast<QKeyEvent*>(event);
            // Keys that carry text, and the two deleting keys, are swallowed. Arrow and paging
            // keys have no text and pass, so the rows can still be walked through.
            if (!key->text().isEmpty() || key->key() == Qt::Key_Delete ||
                key->key() == Qt::Key_Backspace)
                return true;
        }
    } else if (watched == ss_ModuleList && event->type() == QEvent::FocusIn) {
        FocusedList = 0;
        ShowSortStatus(0);
    } else if (watched == tabSections->tabBar() && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF p = mouse->position();
        // The pointer's pixel position is multiplied by 15 for the test: 40, 10 is passed as 600,
        // 150. When the test fails the cursor is unset, so that the tab bar's normal one returns.
        if (tabPointerIsCustom(int(p.x() * 15), int(p.y() * 15)))
            tabSections->tabBar()->setCursor(Qt::PointingHandCursor);
        else
            tabSections->tabBar()->unsetCursor();
    }
    return QDialog::eventFilter(watched, event);
}

// The window and its file commands are built from the same groups, so both work on one analysis
// and session. exec returns when the window has closed, and the window, a local object, is
// destroyed on leaving, so nothing may keep a pointer to it.
void ShowModuleLibraryInterface(Analysis& analysis, Session& session, Settings& settings,
                                QWidget* owner) {
    const StateGroups groups{analysis, session, settings};
    ModuleLibraryInterface window(ModuleLibraryInterface::partsOf(groups),
                                  ModuleLibraryInterface::fileCommandsOver(groups), owner);
    window.Form_Load();
    window.exec();
}
