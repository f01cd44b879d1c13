/*
 * Runs a modal worksheet on the items of an instrument database, with twenty boxes for the current
 * item and a grid for the list. Data1's current row is the position everything follows: a move in
 * the grid goes to Data1, Data1_Moved answers it, and ShowItemRecord fills the boxes. shown_ and
 * shownRow_ record what the boxes last showed, so typing that was not stored is noticed before
 * another row replaces it. Add, update and delete write to the file first, then bring Data1 in
 * line and call positionOn. WorksheetLoading, WritingItem and goingBack_ hold the move handler
 * back while the code itself moves rows.
 */
#include "data/ui/ItemUpdateWorksheet.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ItemFind.h"
#include "data/ItemWorksheetExit.h"
#include "data/ItemWorksheetRows.h"
#include "data/ui/DataControlBar.h"
#include "data/ui/DatabaseCaption.h"
#include "data/ui/DatabaseWindowSteps.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/ui/DataGrid.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/Fonts.h"
#include "ui/WorksheetMenus.h"
#include "ui/WindowTop.h"
#include "data/ui/UpdateWorksheetMenus.h"

namespace {

const QString kInstruments = QStringLiteral("Instruments");
const QString kCrLf = QStringLiteral("\r\n");
const QString kItemGoneText =
    QStringLiteral("This item is no longer in the database: another user or program has "
                   "deleted it since it was shown.");

// The grid's columns: every item field but "Item Index" and "Class Description".
QList<GridColumn> worksheetGridColumns() {
    QList<GridColumn> out;
    for (const char* f :
         {"Manufacturer", "Model Number", "Option",      "Description", "Class Code",
          "Serial Number", "Control Number", "PID Number", "Location", "Building",
          "Room",          "Department",    "Dept Number", "User",     "System Name",
          "Recall Interval", "Recall Interval Units", "Reference Standard", "User 1",
          "User 2",        "User 3",        "User 4",      "Revision Date"}) {
        const QString field = QLatin1String(f);
        // Reference Standard gets a Yes/No format; the other columns pass an empty one.
        out << GridColumn{field, {},
                          field == QLatin1String("Reference Standard") ? QStringLiteral("Yes/No")
                                                                         : QString()};
    }
    return out;
}

QString todayText(const QString& dateFormat) {
    return formatDate(QDate::currentDate(), dateFormat);
}

}  // namespace

// Shorthand for callers that work on the session's own transfer records.
ItemWorksheetParts ItemUpdateWorksheet::partsOf(const StateGroups& groups, ParameterSide side) {
    return partsOf(groups, side, groups.session.TransferItem, groups.session.TransferParameter);
}

// Takes the transfer records apart from the groups, so a caller can hand in others than the
// session's. The remaining state still comes from the session and the settings.
ItemWorksheetParts ItemUpdateWorksheet::partsOf(const StateGroups& groups, ParameterSide side,
                                                ItemRecord& item, ParameterRecord& parameter) {
    Session& s = groups.session;
    return {.db = instrumentDbStateOf(s, groups.settings),
            .userEdited = s.UserEdited,
            .templateItem = s.TemplateItem,
            .templateBiasDataMode = s.TemplateParameter.BiasDataMode,
            .transferItem = item,
            .transferParameter = parameter,
            .side = side,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .browserOpen = s.InstrumentBrowserOpen,
            .smallFonts = s.SmallFontsFlag,
            .dateFormat = groups.settings.DateFormatString};
}

ItemUpdateWorksheet::ItemUpdateWorksheet(const ItemWorksheetParts& parts, const Services& services,
                                         QWidget* parent)
    : QDialog(parent), p_(parts), services_(services) {
    SetUpModalWindow(this, QStringLiteral("ItemUpdateWorksheet"),
                     QStringLiteral("Item Data Update Worksheet"));
    // buildWindow must run before formLoad, which uses the menus, boxes, lists and grid created
    // here.
    buildWindow();
    setHelpPage(this, 345);  // the Help menu's page
    formLoad();
}

// The boxes, lists and the grid lose the focus and their rows while the
// window goes; nothing of that may reach the handlers of a window half gone.
ItemUpdateWorksheet::~ItemUpdateWorksheet() {
    for (QObject* o : findChildren<QObject*>())
        o->disconnect(this);
    Data1.disconnect(this);
    // The base class deletes the child widgets after this class's own members are gone, so the
    // grid gives up its model while Data1 still exists.
    grdItems->setModel(nullptr);
}

void ItemUpdateWorksheet::buildWindow() {
    QVBoxLayout* outer = ColumnLayout(this, {6, 4, 6, 4}, 4);
    AddLayoutMenuBar(this, QStringLiteral("mnu_Bar"));
    buildMenus();
    tb = AddWindowToolbar(this, outer);

    pnl_Data = NamedFrame(this, QStringLiteral("pnl_Data"), QFrame::Panel, QFrame::Raised);
    auto* grid = new QGridLayout(pnl_Data);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // Place 0 holds a null pointer so that box i is ItemField[i] for 1 to 20. Loops over the boxes
    // must start at 1.
    ItemField << nullptr;
    Label3 << nullptr;
    for (int i = 1; i <= 20; ++i) {
        // Boxes 1 to 10 fill the left half and 11 to 20 the right. Box 13 gets row (13 - 1) % 10 =
        // 2, its label in column 3 and its field in column 4.
        const int row = (i - 1) % 10;
        const int column = i <= 10 ? 0 : 3;
        auto* label = new QLabel(QLatin1String(itemBoxFields()[i].label), pnl_Data);
        label->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(pnl_Data);
        box->setObjectName(QStringLiteral("ItemField(%1)").arg(i));
        box->setMinimumWidth(240);
        ItemField << box;
        Label3 << label;
        grid->addWidget(label, row, column);
        QWidget* shown = box;
        if (i == kIntervalUnitsBox || i == kReferenceStandardBox) {
            // The list stands in the box's place; the box only carries its value.
            auto* list = new QComboBox(pnl_Data);
            list->setObjectName(i == kIntervalUnitsBox ? QStringLiteral("IntervalUnitsBox")
                                                       : QStringLiteral("cbo_RefStandard"));
            (i == kIntervalUnitsBox ? IntervalUnitsBox : cbo_RefStandard) = list;
            box->hide();
            // entries() reads the text "IntervalUnits" as no unit while nothing is chosen, so the
            // two places must use the same word.
            box->setText(i == kIntervalUnitsBox ? QStringLiteral("IntervalUnits")
                                                : QStringLiteral("Ref Standard"));
            shown = list;
        }
        // The buddy is the visible widget, because a hidden box cannot take the focus.
        label->setBuddy(shown);
        grid->addWidget(shown, row, column + 1);
        // A length of 0 or less leaves the box without a limit.
        if (const int length = itemBoxLength(i); length > 0) {
            // A paste is cut to the field's size, as typing is.
            connect(box, &QLineEdit::textEdited, this, [box, length](const QString& text) {
                // setText does not emit textEdited, so cutting the text does not run this handler
                // again.
                if (text.size() > length)
                    box->setText(text.left(length));
            });
        }
        // Leaving a box or pressing Enter in it records the box in FindFieldIndex and removes any
        // style sheet set on it.
        connect(box, &QLineEdit::editingFinished, this, [this, i] {
            FindFieldIndex = i;
            ItemField[i]->setStyleSheet(QString());
        });
    }
    // The tab order follows the box index.
    const auto tabStop = [this](int i) -> QWidget* {
        if (i == kIntervalUnitsBox)
            return IntervalUnitsBox;
        if (i == kReferenceStandardBox)
            return cbo_RefStandard;
        return ItemField[i];
    };
    // The pairs run from 1 and 2 up to 19 and 20, which is why the loop stops before 20.
    for (int i = 1; i < 20; ++i)
        setTabOrder(tabStop(i), tabStop(i + 1));
    outer->addWidget(pnl_Data);

    grdItems = new DataGrid(this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    outer->addWidget(grdItems, 1);

    pnl_Status = NamedFrame(this, QStringLiteral("pnl_Status"), QFrame::Panel, QFrame::Sunken);
    auto* status = new QHBoxLayout(pnl_Status);
    status->setContentsMargins(4, 2, 4, 2);
    pnl_FindLabel = new QLabel(pnl_Status);
    pnl_FindLabel->setObjectName(QStringLiteral("pnl_FindLabel"));
    auto* findPanel = new QFrame(pnl_Status);
    findPanel->setObjectName(QStringLiteral("pnl_Find"));
    txt_Find = addFindField(findPanel, 0);
    txt_Find->setMinimumWidth(200);
    lbl_FindNotFound = new QLabel(pnl_Status);
    lbl_FindNotFound->setObjectName(QStringLiteral("lbl_FindNotFound"));
    // The notice takes the room left of the bar and never widens the window;
    // a text longer than that room wraps instead of being cut at the edge.
    lbl_FindNotFound->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbl_FindNotFound->setWordWrap(true);
    lbl_FindNotFound->hide();
    status->addWidget(pnl_FindLabel);
    status->addWidget(findPanel);
    // The shown notice gets 100 of 101 parts of the free room. While it is hidden, the stretch
    // after it keeps the data control at the right end.
    status->addWidget(lbl_FindNotFound, 100);
    status->addStretch(1);
    // The data control: its move buttons around the position text.
    const DataControlBar control =
        buildDataControlBar(pnl_Status, Data1, QStringLiteral("Item:  00000 of 00000"));
    Data1Caption = control.caption;
    status->addWidget(control.frame);
    outer->addWidget(pnl_Status);

    // A parking place for the focus, out of sight.
    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->resize(40, 20);

    // textEdited reports typing but not a text set by code, so clearing the box in a handler
    // starts no search.
    connect(txt_Find, &QLineEdit::textEdited, this, &ItemUpdateWorksheet::txt_Find_Change);
    for (int i = 1; i <= 20; ++i)
        ItemField[i]->installEventFilter(this);
    IntervalUnitsBox->installEventFilter(this);
    cbo_RefStandard->installEventFilter(this);
    grdItems->installEventFilter(this);
    // Events go to the grid's inner table views first, so a filter on the grid alone could miss
    // them.
    for (QTableView* view : grdItems->findChildren<QTableView*>())
        view->installEventFilter(this);

    grdItems->setModel(&Data1);
    // The find box's index is of the rows it was built on.
    connect(&Data1, &QAbstractItemModel::modelReset, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::rowsRemoved, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::rowsInserted, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::dataChanged, this, [this] { findIndex_.reset(); });
    grdItems->setColumns(worksheetGridColumns());
    grdItems->setEditable(true);
    Data1.setEditable(p_.dateFormat);
    // A click in the grid and a move by the data control take the same way: Data1 changes its row,
    // and Data1_Moved then updates grid, boxes and caption.
    connect(&Data1, &RecordSet::currentRowChanged, this, &ItemUpdateWorksheet::Data1_Moved);
    connect(grdItems, &DataGrid::currentRowChanged, this,
            [this](int row) { grdItems_RowChanged(row); });
    connect(&Data1, &RecordSet::fieldWritten, this, [this](int row, const QString&) {
        // ShowItemRecord does nothing unless this flag is set, so it is raised before the call.
        p_.userEdited = true;
        // The boxes follow an edit of the row they show, unless they hold typing.
        if (row == Data1.currentRow() && !hasUnstoredEntries())
            ShowItemRecord();
    });
    connect(IntervalUnitsBox, &QComboBox::currentIndexChanged, this,
            &ItemUpdateWorksheet::IntervalUnitsBox_Change);
    connect(cbo_RefStandard, &QComboBox::currentIndexChanged, this,
            &ItemUpdateWorksheet::cbo_RefStandard_Change);
    resize(1040, 660);
}

void ItemUpdateWorksheet::buildMenus() {
    auto* bar = findChild<QMenuBar*>(QStringLiteral("mnu_Bar"));
    const auto entry = [this](QMenu* m, const QString& caption, const QString& name,
                              auto handler) {
        // A caption of "-" becomes a separator. It is not connected, but it still takes a place in
        // the list of actions, so the menu indexes count it.
        QAction* a = caption == QLatin1String("-") ? m->addSeparator() : m->addAction(caption);
        a->setObjectName(name);
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    for (int i = 0; i < 2; ++i) {
        QAction* a = bar->addAction(i == 0 ? QStringLiteral("Re&turn") : QStringLiteral("Se&lect"));
        a->setObjectName(QStringLiteral("mnu_Exit(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Exit_Click(i); });
        mnu_Exit << a;
    }
    QMenu* database = bar->addMenu(QStringLiteral("&Database"));
    mnu_File = database->menuAction();
    mnu_File->setObjectName(QStringLiteral("mnu_File"));
    const char* databaseCaptions[] = {"&New Database", "&Open Database", "Save Database &As...",
                                      "-", "&Close Database"};
    for (int i = 0; i < 5; ++i)
        mnu_File_Action << entry(database, QLatin1String(databaseCaptions[i]),
                                 QStringLiteral("mnu_File_Action(%1)").arg(i),
                                 [this, i] { mnu_File_Action_Click(i); });
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("mnu_Edit"));
    // The position in this list is the number mnu_Edit_Action_Click switches on. Separators stand
    // at 3 and 5, so Clear is 6 and Reset is 7; an entry put in the middle would shift the cases
    // after it.
    const char* captions[] = {"&Update Item in Database",
                              "&Add to Database",
                              "&Delete Item from Database",
                              "-",
                              "&Enter Data from Parameter Template",
                              "-",
                              "&Clear All Worksheet Entries",
                              "&Reset Worksheet to Database Entries"};
    for (int i = 0; i < 8; ++i)
        mnu_Edit_Action << entry(edit, QLatin1String(captions[i]),
                                 QStringLiteral("mnu_Edit_Action(%1)").arg(i),
                                 [this, i] { mnu_Edit_Action_Click(i); });
    QMenu* sort = bar->addMenu(QStringLiteral("&Sort"));
    sortMenu_ = sort;
    sort->menuAction()->setObjectName(QStringLiteral("mnu"));
    int i = 0;
    for (const SortField& f : worksheetSortFields()) {
        // The handler copies i as it is made, so the count may go up only after this call.
        QAction* a = entry(sort, QLatin1String(f.caption), QStringLiteral("mnu_Sort(%1)").arg(i),
                           [this, i] { mnu_Sort_Click(i); });
        ++i;
        a->setCheckable(true);
        mnu_Sort << a;
    }
    QMenu* find = bar->addMenu(QStringLiteral("&Find"));
    mnu_View = find->menuAction();
    mnu_View->setObjectName(QStringLiteral("mnu_View"));
    // Two null entries fill places 0 and 1, so that First is found at 2 and Next at 4, the numbers
    // their handlers pass on. Code that walks this list must expect the nulls.
    mnu_View_Action << nullptr << nullptr;
    mnu_View_Action << entry(find, QStringLiteral("&First Record with..."),
                             QStringLiteral("mnu_View_Action(2)"),
                             [this] { mnu_View_Action_Click(2); });
    mnu_View_Action << entry(find, QStringLiteral("-"), QStringLiteral("mnu_View_Action(3)"),
                             [] {});
    mnu_View_Action << entry(find, QStringLiteral("&Next Record with..."),
                             QStringLiteral("mnu_View_Action(4)"),
                             [this] { mnu_View_Action_Click(4); });
    QAction* import = bar->addAction(QStringLiteral("&Import"));
    import->setObjectName(QStringLiteral("mnu_Import"));
    connect(import, &QAction::triggered, this, [this] { mnu_Import_Click(); });
    QAction* update = bar->addAction(QStringLiteral("&Update Parameters"));
    // setDatabaseWritable looks up this action and mnu_Import by object name, so the names must
    // agree with its list.
    update->setObjectName(QStringLiteral("mnu_Update"));
    connect(update, &QAction::triggered, this, [this] { mnu_Update_Click(); });
    AddUpdateRunAndHelpMenus(
        bar, this, [this](int k) { mnu_RunOptions_Click(k); }, [this] { mnu_Help_Click(); });
}

// ---- loading ----

UnitsDatabaseResult ItemUpdateWorksheet::bindItems(const QString& path) {
    // The fallback is written into p_.db, so later binds and the key saved on leaving use it too.
    if (p_.db.itemSortKey.isEmpty())
        p_.db.itemSortKey = QStringLiteral("Control Number");
    const UnitsDatabaseResult r = Data1.bind(path, kInstruments,
                                             QStringLiteral("SELECT * FROM [Instruments] ") +
                                                 sortClause(kInstruments, p_.db.itemSortKey));
    if (!r.ok())
        return r;
    // The total is taken with the set on its last row, and then the first row becomes current, so
    // a caller that wants another row must move afterwards. These moves can reach Data1_Moved;
    // formLoad and the writing methods therefore hold WorksheetLoading or WritingItem around the
    // bind.
    Data1.moveLast();
    ItemTotal = Data1.recordCount();
    Data1.moveFirst();
    TakeInstrumentDbReadOnly(p_.db.readOnly, path);
    return r;
}

// Fits the menus to the screen that opened the worksheet, fills the two lists, tests the file,
// binds it and shows the opener's item. The test has to come before the first bind.
void ItemUpdateWorksheet::formLoad() {
    const ItemWorksheetMenus menus = itemWorksheetMenusFor(p_.currentScreen, p_.browserOpen);
    // Entry 3 is the separator in front of entry 4, so the two are shown or hidden together.
    mnu_Edit_Action[3]->setVisible(menus.enterData);
    mnu_Edit_Action[4]->setVisible(menus.enterData);
    mnu_Exit[1]->setVisible(menus.select);
    mnu_File->setVisible(menus.database);
    BuildToolbar();
    if (p_.smallFonts) {
        services_.fitting.scaleToScreen(this);
        // The grid's font is raised after the scaling, so 10 points become 12.
        QFont f = grdItems->font();
        f.setPointSizeF(f.pointSizeF() * 1.2);
        grdItems->setFont(f);
    }
    // Until this is cleared near the end, Data1_Moved moves the grid but neither asks a question
    // nor fills the boxes.
    WorksheetLoading = true;
    // The lists start without a choice: the hidden boxes keep their texts
    // until a row is shown or an entry chosen.
    for (QComboBox* list : {cbo_RefStandard, IntervalUnitsBox}) {
        // Adding the first entry to an empty combo box makes it current. Without the blocker that
        // would write a value into the hidden box.
        const QSignalBlocker quiet(list);
        // The order matters: No is 0 and Yes is 1, and cbo_RefStandard_Change stores the index
        // with its sign turned.
        list->addItems(list == cbo_RefStandard
                           ? QStringList{QStringLiteral("No"), QStringLiteral("Yes")}
                           : QStringList{QStringLiteral("Hours"), QStringLiteral("Days"),
                                         QStringLiteral("Weeks"), QStringLiteral("Months"),
                                         QStringLiteral("Years")});
        list->setCurrentIndex(-1);
    }
    mnu_Exit[1]->setEnabled(true);
    OpenDefaultInstrumentDatabase(p_.db.path);
    SetDatabaseCaption(p_.db.path, this);
    // A damaged file would list as an empty database and take new items.
    const QString& path = p_.db.path;
    // An empty path, or one that names no file, is not probed and does not count as unreadable.
    if (!path.trimmed().isEmpty() && QFileInfo(path).isFile()) {
        if (const UnitsDatabaseResult check = probeInstrumentDatabase(path); !check.ok()) {
            // The flag outlasts loading: mnu_Edit_Action_Click uses it to refuse update, add and
            // delete.
            unreadable_ = true;
            p_.db.open = false;
            tellInstrumentDatabaseFailure(check, path);
        }
    }
    setDatabaseWritable(!unreadable_);
    // This first bind decides whether the database counts as open. The list is bound again below,
    // once the stored sort key has been loaded, to get its final order.
    if (!unreadable_ && !path.trimmed().isEmpty() && bindItems(path).ok())
        p_.db.open = true;
    LoadItemSortKey(p_.db.itemSortKey);
    p_.db.itemSortKey = worksheetItemSortKey(p_.db.itemSortKey, sortChecked_);
    checkOnly(mnu_Sort, sortChecked_);
    showFindField();
    txt_Find->setEnabled(true);
    if (p_.db.open && bindItems(p_.db.path).ok()) {
        // The row is set before the boxes are filled. While WorksheetLoading stands, the move
        // itself shows no record, so ShowItemRecord is called directly.
        moveToOpenerItem();
        p_.userEdited = true;
        ShowItemRecord();
    }
    grdItems->setFrozenFields(
        {QStringLiteral("Manufacturer"), QStringLiteral("Model Number"), QStringLiteral("Option")});
    grdItems->setRecordSelectors(false);
    grdItems->setCurrentRow(Data1.currentRow());
    // If no record was shown, the texts the boxes hold now are taken as the starting state;
    // otherwise they would count as typing that was not stored.
    if (shownRow_ < 0)
        shown_ = entries();
    WorksheetLoading = false;
    Data1Caption->setText(itemPositionText(Data1.currentRow() + 1, ItemTotal));
    ui().setHourglass(false);
}

// Switches the commands that can change the file, in the menus and on the toolbar alike. Edit
// entries 0 to 2 are update, add and delete; a name that is not found is skipped.
void ItemUpdateWorksheet::setDatabaseWritable(bool writable) {
    for (const int i : {0, 1, 2})
        mnu_Edit_Action[i]->setEnabled(writable);
    for (const char* name : {"mnu_Import", "mnu_Update"}) {
        if (QAction* a = findChild<QAction*>(QLatin1String(name)))
            a->setEnabled(writable);
    }
    // The toolbar's buttons of the same commands with them.
    for (const char* key : {"add", "deleteRed", "update", "import", "parameter"}) {
        if (QAction* a = tb->findChild<QAction*>(QLatin1String(key)))
            a->setEnabled(writable);
    }
}

void ItemUpdateWorksheet::moveToOpenerItem() {
    // A positive key decides alone: if its row is gone, the list stays where it is and the texts
    // are not tried. Without a key the item is searched by its four texts.
    if (p_.transferItem.ItemIndex > 0) {
        if (const int row = Data1.rowOfKey(p_.transferItem.ItemIndex); row >= 0)
            Data1.setCurrentRow(row);
        return;
    }
    FindInstrumentItem(Data1, p_.transferItem.Manufacturer, p_.transferItem.ModelNumber,
                       p_.transferItem.SerialNumber, p_.transferItem.ControlNumber);
}

void ItemUpdateWorksheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen with its size at this moment.
    RunOnFirstShow(activated_, [this] {
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            // The area need not start at 0, as on a second screen, so its own corner is added. In
            // an area 1920 wide, a frame of 1040 starts 440 from the left edge.
            move(area.x() + (area.width() - frameGeometry().width()) / 2,
                 area.y() + (area.height() - frameGeometry().height()) / 2);
        }
    });
    // A hidden widget cannot take the focus, so the box stays visible and is moved out of the
    // window instead: at a width of 40 it stands at -160.
    txt_Focus->move(-4 * txt_Focus->width(), 0);
}

// ---- the boxes and the current row ----

ItemEntries ItemUpdateWorksheet::entries() const {
    // Reads the hidden boxes as well, since they carry the values of the two lists. Place 0 of the
    // result is not filled.
    ItemEntries e;
    for (int i = 1; i <= 20; ++i)
        e[i] = ItemField[i]->text();
    // The units box's text before any unit was shown or chosen is no unit.
    if (IntervalUnitsBox->currentIndex() < 0 && IntervalUnitsBox->placeholderText().isEmpty() &&
        e[kIntervalUnitsBox] == QLatin1String("IntervalUnits"))
        e[kIntervalUnitsBox].clear();
    return e;
}

bool ItemUpdateWorksheet::hasUnstoredEntries() const {
    // Compares texts instead of tracking keystrokes, so a value changed and typed back counts as
    // unchanged.
    return entries() != shown_;
}

void ItemUpdateWorksheet::ShowItemRecord() {
    // Fills the boxes from Data1's current row, but only if userEdited is set, so callers raise it
    // first. It is cleared at once, which also keeps a handler run by processEvents below from
    // filling the boxes again unless that handler raises the flag.
    if (!p_.db.open || Data1.recordCount() == 0 || !p_.userEdited)
        return;
    p_.userEdited = false;
    const std::array<std::optional<QString>, 21> texts = itemBoxTexts(p_.dateFormat, Data1);
    for (int i = 1; i <= 20; ++i) {
        // A box for which itemBoxTexts gives no text keeps what it holds.
        if (texts[i])
            ItemField[i]->setText(*texts[i]);
    }
    // An empty flag is no standard, as the browser and the transfer read it:
    // the row before must not lend its "Yes" to the list and to box 19.
    const int choice = referenceStandardChoice(p_.dateFormat, Data1).value_or(0);
    cbo_RefStandard->setCurrentIndex(choice);
    // Written directly as well, because a list whose index does not change sends no signal. Yes is
    // choice 1 and is stored as -1; No gives 0.
    ItemField[kReferenceStandardBox]->setText(QString::number(-choice));
    ui().processEvents();
    showUnits(ItemField[kIntervalUnitsBox]->text());
    // Taken last, after the lists have written into their boxes, so that the snapshot equals what
    // entries() reads next.
    shown_ = entries();
    shownRow_ = Data1.currentRow();
}

// A unit of the list is chosen there; any other text (another letter case,
// a unit of another program) is shown and kept as it is stored.
void ItemUpdateWorksheet::showUnits(const QString& units) {
    if (units.isEmpty())
        return;
    // Letter case counts: "Days" is chosen in the list, while "days" goes on to the placeholder
    // below.
    const int listed = IntervalUnitsBox->findText(units, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (listed >= 0) {
        IntervalUnitsBox->setCurrentIndex(listed);
        return;
    }
    // Holds back IntervalUnitsBox_Change, which would otherwise answer the change to -1 by
    // emptying the box.
    unitsByProgram_ = true;
    IntervalUnitsBox->setCurrentIndex(-1);
    IntervalUnitsBox->setPlaceholderText(units);
    unitsByProgram_ = false;
    ItemField[kIntervalUnitsBox]->setText(units);
    IntervalUnitsText = units;
    FindFieldIndex = kIntervalUnitsBox;
}

void ItemUpdateWorksheet::SelectIntervalUnits() {
    if (IntervalUnitsText.isEmpty())
        return;
    showUnits(IntervalUnitsText);
}

// Copies the choice into the hidden box, from which entries() reads the unit.
void ItemUpdateWorksheet::IntervalUnitsBox_Change() {
    if (unitsByProgram_)
        return;
    const int index = IntervalUnitsBox->currentIndex();
    // Without a choice, a placeholder left standing would show a unit that the box no longer
    // holds.
    if (index < 0)
        IntervalUnitsBox->setPlaceholderText(QString());
    IntervalUnitsText = index < 0 ? QString() : IntervalUnitsBox->currentText();
    ItemField[kIntervalUnitsBox]->setText(IntervalUnitsText);
    FindFieldIndex = kIntervalUnitsBox;
}

// Writes the flag as a number text: No is 0, Yes is -1, and no choice leaves the box empty.
void ItemUpdateWorksheet::cbo_RefStandard_Change() {
    const int index = cbo_RefStandard->currentIndex();
    ItemField[kReferenceStandardBox]->setText(index < 0 ? QString() : QString::number(-index));
}

void ItemUpdateWorksheet::Data1_Moved(int row) {
    // The step back further down moves Data1 again; this keeps that move from asking a second
    // time.
    if (goingBack_)
        return;
    // The grid follows even while loading or writing; the question and the boxes wait until both
    // flags are clear.
    grdItems->setCurrentRow(row);
    if (WorksheetLoading || WritingItem)
        return;
    // Typing that no Edit command stored is not dropped unasked.
    if (shownRow_ >= 0 && row != shownRow_ && hasUnstoredEntries() &&
        MsgBox(QStringLiteral("The worksheet entries have not been stored in the database.  "
                              "Discard them and show another item?"),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Entries Not Stored")) != MsgAnswer::Yes) {
        // With any answer but Yes, list and grid return to the row the boxes belong to, and the
        // typing stays. If item 3 was being edited and row 7 was clicked, row 3 is current again.
        goingBack_ = true;
        Data1.setCurrentRow(shownRow_);
        grdItems->setCurrentRow(shownRow_);
        goingBack_ = false;
        return;
    }
    Data1_Reposition();
}

// Shows the current row without asking about unstored typing; that question belongs to
// Data1_Moved.
void ItemUpdateWorksheet::Data1_Reposition() {
    if (!p_.db.open) {
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
        return;
    }
    p_.userEdited = true;
    ShowItemRecord();
    ui().processEvents();
    // Rows count from 0 and the caption from 1, so row 0 reads as item 1.
    Data1Caption->setText(itemPositionText(Data1.currentRow() + 1, ItemTotal));
}

void ItemUpdateWorksheet::grdItems_RowChanged(int row) {
    Data1.setCurrentRow(row);
}

// The list onto the row, shown even when it is the row the list stood on.
void ItemUpdateWorksheet::positionOn(int row) {
    // Setting the row Data1 already has brings no move to react to, so the record is shown
    // directly. For another row, Data1_Moved does the showing.
    if (row == Data1.currentRow()) {
        grdItems->setCurrentRow(row);
        Data1_Reposition();
    } else {
        Data1.setCurrentRow(row);
    }
}

// ---- Edit commands ----

QString ItemUpdateWorksheet::itemLabel() const {
    return ItemField[kManufacturerBox]->text() + QLatin1Char('/') +
           ItemField[kModelNumberBox]->text();
}

// Runs an Edit entry by its index. The order is fixed: the open database and the entries are
// checked, then the user is asked, then the file is written, so a refusal or a No leaves the file
// unchanged.
void ItemUpdateWorksheet::mnu_Edit_Action_Click(int index) {
    const QString label = itemLabel();
    const auto databaseOpen = [this] {
        if (p_.db.open)
            return true;
        MsgBox(QStringLiteral("Database not open yet."), MsgButtons::OK);
        return false;
    };
    // Blanks count as an entry here; the store trims them.
    const auto filled = [this](int box, const QString& missing) {
        if (!ItemField[box]->text().isEmpty())
            return true;
        MsgBox(missing, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing Field"));
        ItemField[box]->setFocus();
        return false;
    };
    // Stops at the first refusal, so one message appears at a time and the focus goes to the box
    // it speaks of.
    const auto entered = [this, &filled] {
        if (!filled(kManufacturerBox,
                    QStringLiteral("The Manufacturer field is empty.  Please enter the "
                                   "Manufacturer.")) ||
            !filled(kModelNumberBox, QStringLiteral("The Model Number field is empty.  Please "
                                                    "enter the Model Number.")))
            return false;
        // Whatever this check refuses, the focus goes to the recall interval, selected so that new
        // typing replaces it.
        if (const std::optional<Refusal> r = itemEntriesRefusal(entries())) {
            MsgBox(r->text, MsgButtons::OK, r->icon, r->title);
            ItemField[kRecallIntervalBox]->setFocus();
            ItemField[kRecallIntervalBox]->selectAll();
            return false;
        }
        return true;
    };
    // The question before a change of the item in the database.
    const auto sure = [&label](const QString& verb, const QString& preposition,
                               const QString& title) {
        // The verb brings its blank at the end and the preposition its blank in front: "update ",
        // "A/B" and " in" give "Are you sure you want to update A/B in the database?"
        return changeConfirmed(QStringLiteral("Are you sure you want to ") + verb + label +
                                   preposition + QStringLiteral(" the database?"),
                               MsgIcon::None, title);
    };
    // The toolbar's buttons come here as well as the menu's disabled entries.
    if (unreadable_ && index <= 2)
        return;
    switch (index) {
        case 0:
            if (!databaseOpen() || !entered())
                return;
            // An empty list has no row to update, so the entries are added as a new item, without
            // the question about updating.
            if (Data1.recordCount() == 0) {
                mnu_Edit_Action_Click(1);
                return;
            }
            if (!sure(QStringLiteral("update "), QStringLiteral(" in"),
                      QStringLiteral("Update Verification")))
                return;
            // Set after the question, so that a No leaves the box alone, and before the write,
            // which reads the date from the boxes.
            ItemField[kRevisionDateBox]->setText(todayText(p_.dateFormat));
            UpdateItemRecord();
            return;
        case 1:
            if (!databaseOpen() || !entered())
                return;
            AddItemRecord();
            return;
        case 2:
            if (!databaseOpen())
                return;
            if (Data1.recordCount() <= 0) {
                MsgBox(QStringLiteral("Database empty.  No record to delete."), MsgButtons::OK);
                return;
            }
            if (!sure(QStringLiteral("delete "), QStringLiteral(" from"),
                      QStringLiteral("Delete Verification")))
                return;
            DeleteItemRecord();
            return;
        case 4: {
            const ItemEntries e = EnterTemplateItem(p_.templateItem, p_.transferItem,
                                                    p_.templateBiasDataMode, p_.dateFormat);
            for (int i = 1; i <= 18; ++i)
                ItemField[i]->setText(e[i]);
            ItemField[kRevisionDateBox]->setText(e[kRevisionDateBox]);
            // The loop filled the hidden units box but not its list, so the list is brought to the
            // same unit here.
            IntervalUnitsText = e[kIntervalUnitsBox];
            SelectIntervalUnits();
            cbo_RefStandard->setCurrentIndex(p_.templateBiasDataMode ? 1 : 0);
            // Written after the list, because a change of the list puts its own value into this
            // box.
            ItemField[kReferenceStandardBox]->setText(e[kReferenceStandardBox]);
            return;
        }
        case 6:
            for (int i = 1; i <= 20; ++i) {
                // The units box is left to IntervalUnitsBox_Change below, which empties it
                // together with the placeholder.
                if (i != kIntervalUnitsBox)
                    ItemField[i]->clear();
            }
            // The choices go too, so that none shows what would not be stored.
            IntervalUnitsBox->setCurrentIndex(-1);
            // Called directly because a list already at -1, as it is while a placeholder unit
            // shows, sends no signal.
            IntervalUnitsBox_Change();
            cbo_RefStandard->setCurrentIndex(-1);
            return;
        case 7: {
            if (!recordsAtHand(p_.db.open, Data1.recordCount(),
                               QStringLiteral("Database not opened yet."),
                               QStringLiteral("Database empty.")))
                return;
            // Fills the boxes from the stored row again and drops the typing. The grid's row is
            // kept in case an event handled during the fill moves it.
            const int saved = grdItems->currentRow();
            p_.userEdited = true;
            ShowItemRecord();
            grdItems->setCurrentRow(saved);
            return;
        }
        default:
            return;
    }
}

// ---- writing ----

void ItemUpdateWorksheet::AddItemRecord() {
    // While this is set, changes of the list neither ask about the entries nor refill the boxes,
    // which still hold the data to be written.
    WritingItem = true;
    const ItemWriteResult w = AddItemRow(p_.db.path, entries(), QDate::currentDate());
    // After a failed write the boxes keep the typing, so the user can correct it and try again.
    if (!w.result.ok()) {
        WritingItem = false;
        tellInstrumentWriteFailure(w.result, p_.db.path);
        return;
    }
    // Counted by hand, since appending a row takes no new total; the bind below, used when the row
    // cannot be appended, counts afresh.
    ItemTotal += 1;
    // The new row stands at the end until the list is read again.
    if (!Data1.appendRowOfKey(w.itemIndex).ok() || Data1.rowOfKey(w.itemIndex) < 0)
        bindItems(p_.db.path);
    // Events left over from the new row are handled while WritingItem still stands.
    ui().processEvents();
    WritingItem = false;
    // The boxes now equal a stored item, so the move to the new row must not ask about them.
    shown_ = entries();
    positionOn(Data1.rowOfKey(w.itemIndex));
}

// Writes the boxes over the current item, which is found in the file by its key. If that item is
// gone, the user chooses between adding the entries again and dropping them.
void ItemUpdateWorksheet::UpdateItemRecord() {
    const ItemEntries e = entries();
    // Kept so that the template can go back to its former values if the user drops the changes.
    const ItemRecord templateBefore = p_.templateItem;
    TakeEntriesIntoTemplateItem(p_.templateItem, p_.dateFormat, e);
    for (const auto& [box, text] :
         {std::pair{kManufacturerBox, "The Manufacturer field is empty.  Please enter the "
                                      "Manufacturer."},
          std::pair{kModelNumberBox, "The Model Number field is empty.  Please enter the Model "
                                     "Number."}}) {
        // Stricter than the menu's own check: a manufacturer made of blanks passes there and is
        // refused here.
        if (e[box].trimmed().isEmpty()) {
            MsgBox(QLatin1String(text), MsgButtons::OK, MsgIcon::Critical,
                   QStringLiteral("Missing Field"));
            ItemField[box]->setFocus();
            return;
        }
    }
    // A negative key means that there is no current item to write to.
    const qint32 key = Data1.keyAt(Data1.currentRow());
    if (key < 0)
        return;
    WritingItem = true;
    if (const UnitsDatabaseResult r = UpdateItemRow(p_.dateFormat, p_.db.path, key, e); !r.ok()) {
        WritingItem = false;
        // Only a row that was not found leads to the question. Other failures are told, and the
        // boxes stay as typed.
        if (!r.noRowFound()) {
            tellInstrumentWriteFailure(r, p_.db.path);
            return;
        }
        if (MsgBox(kItemGoneText + kCrLf + kCrLf +
                       QStringLiteral("Do you want to add it to the database again?  No drops "
                                      "your changes."),
                   MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Item Not Found")) == MsgAnswer::Yes) {
            // The list without the row that is gone, the boxes as typed.
            WritingItem = true;
            const UnitsDatabaseResult read = bindItems(p_.db.path);
            WritingItem = false;
            if (!read.ok()) {
                tellInstrumentDatabaseFailure(read, p_.db.path);
                return;
            }
            // WritingItem kept the bind from refilling the boxes, so entries() still reads what
            // the user typed.
            AddItemRecord();
            return;
        }
        // The changes are dropped: the template gets its former values back, and the boxes will
        // show the item now standing at this place.
        p_.templateItem = templateBefore;
        showItemsAfterLoss(Data1.currentRow());
        return;
    }
    // The change may have moved the item within the sort order, so the list is read again and the
    // item found by its key.
    bindItems(p_.db.path);
    WritingItem = false;
    shown_ = entries();
    // With -1 no row counts as shown, so Data1_Moved does not ask its question on the way to the
    // item.
    shownRow_ = -1;
    positionOn(Data1.rowOfKey(key));
}

// Deletes from the file first and takes the row out of the list once that has worked, so a failed
// delete leaves the list unchanged.
void ItemUpdateWorksheet::DeleteItemRecord() {
    const int row = Data1.currentRow();
    const qint32 key = Data1.keyAt(row);
    if (key < 0)
        return;
    if (const UnitsDatabaseResult r = DeleteItemRow(p_.db.path, key); !r.ok()) {
        if (!r.noRowFound()) {
            tellInstrumentWriteFailure(r, p_.db.path);
            return;
        }
        MsgBox(kItemGoneText, MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Item Not Found"));
        // The item was already gone, so the list is out of date and is read again instead of
        // losing a single row.
        showItemsAfterLoss(row);
        return;
    }
    ItemTotal = std::max(ItemTotal - 1, 0);
    WritingItem = true;
    // Dropping the row can move Data1's current row; the boxes must not follow before the new
    // position is chosen below.
    Data1.dropRow(row);
    WritingItem = false;
    shownRow_ = -1;
    if (Data1.recordCount() == 0) {
        // Nothing is left to show: the boxes no longer show a stored item.
        mnu_Edit_Action_Click(6);
        // The emptied boxes become the starting state, so they do not count as typing.
        shown_ = entries();
        Data1Caption->setText(itemPositionText(0, ItemTotal));
        return;
    }
    // The boxes still hold the deleted item's texts. Taking them as shown keeps them from counting
    // as unstored entries.
    shown_ = entries();
    // The next item has taken over the deleted row's number; after the last row, the new last one
    // is used. Deleting row 4 of five leaves four rows, and min(4, 3) gives row 3.
    positionOn(std::min(row, Data1.recordCount() - 1));
}

// The list read again after an item was found removed from the file: on the
// row that took its place, the boxes showing what is stored.
void ItemUpdateWorksheet::showItemsAfterLoss(int row) {
    // Keeps the boxes from being refilled by the rows the bind passes through.
    WritingItem = true;
    const UnitsDatabaseResult r = bindItems(p_.db.path);
    WritingItem = false;
    // If the list cannot be read, the failure is told and the boxes stay as they are.
    if (!r.ok()) {
        tellInstrumentDatabaseFailure(r, p_.db.path);
        return;
    }
    shownRow_ = -1;
    if (Data1.recordCount() == 0) {
        mnu_Edit_Action_Click(6);
        shown_ = entries();
        Data1Caption->setText(itemPositionText(0, ItemTotal));
        return;
    }
    shown_ = entries();
    // More rows may be gone than the one noticed, so the row is held within the list: row 7
    // becomes 4 when five items are left, and -1 becomes 0. The upper end is at least 0, because
    // an empty list has returned above.
    positionOn(std::clamp(row, 0, Data1.recordCount() - 1));
}

// ---- leaving ----

void ItemUpdateWorksheet::mnu_Exit_Click(int index) {
    // Index 1 takes the current item and ends the dialog as accepted; any other index returns as
    // rejected. The sort key is saved either way.
    if (index == 1) {
        // No current row, nothing to take: the worksheet stays.
        if (!services_.databases.selectInstrumentItem(p_.side, Data1, p_.transferItem,
                                                      p_.transferParameter))
            return;
        SaveItemSortKey(p_.db.itemSortKey);
        // Set before done(), so that a close or reject that follows does not start the exit a
        // second time.
        closing_ = true;
        done(QDialog::Accepted);
        return;
    }
    ReturnFromItemWorksheet(p_.transferItem, p_.db.errorFlag, Data1);
    SaveItemSortKey(p_.db.itemSortKey);
    closing_ = true;
    done(QDialog::Rejected);
}

void ItemUpdateWorksheet::closeEvent(QCloseEvent* event) {
    // Closing the window by its frame counts as Return, unless an exit is already under way.
    if (!closing_)
        mnu_Exit_Click(0);
    event->accept();
}

// Qt calls this for the Escape key, which is led to the same steps as Return.
void ItemUpdateWorksheet::reject() {
    rejectAsReturn(this, closing_, [this] { mnu_Exit_Click(0); });
}
