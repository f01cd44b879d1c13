/*
 * Builds and runs the modal dialog that edits the measurement areas of a units database and the
 * units in each area. The constructor only makes the widgets and their connections. Form_Load must
 * follow it before the dialog is executed, because it fills the toolbar, opens the database and
 * makes the first selection. Editing and database commands from buttons, menus and toolbar meet in
 * runCommand, which drops a command while another one runs. Their effect on the controls is kept
 * in state_ and shown by applyCommandState. Results reach the opener through the references in p_,
 * which Return and the database commands write directly.
 */
#include "data/ui/UnitsRevision.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "data/DatabaseSchema.h"
#include "data/ReferenceDatabases.h"
#include "data/UnitsDatabase.h"
#include "data/ui/DatabaseSaveAs.h"
#include "document/FilePaths.h"
#include "document/ProgramSettings.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/EditCommands.h"
#include "ui/EntryFocus.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/WorksheetHostOverGroups.h"

namespace {

// Section and key of the profile entry that holds the database path. Form_Load reads it, and a
// path is written there only after its database was opened or created.
const QString kSection = QStringLiteral("Units Database");
const QString kKey = QStringLiteral("Database Name");
const QString kLocateTitle = QStringLiteral("Locate the Measurement Units Database");
const QString kFilter = QStringLiteral("Units Database (*.mdb)|*.mdb");

constexpr int kUnitsHelpContext = 62;

const char* const kAreaColour = "rgb(225, 150, 90)";
const char* const kAreaHoverColour = "rgb(200, 100, 0)";
const char* const kUnitColour = "rgb(160, 160, 200)";
const char* const kUnitHoverColour = "rgb(100, 80, 200)";


QListWidget* makeList(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // A horizontal bar showing in one column alone would make its visible part shorter than that
    // of its neighbours.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMinimumHeight(190);
    return list;
}

// An entry field in its own panel, with its label above it.
QWidget* fieldPanel(QWidget* parent, const QString& panelName, const QString& caption,
                    QLineEdit*& field, const QString& fieldName) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(panelName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(caption, panel);
    // The label's name is derived from the panel's, so pnl_Description holds
    // pnl_Description_Label.
    label->setObjectName(panelName + QStringLiteral("_Label"));
    // The parameter is a reference to the caller's pointer, so this sets the dialog's own member.
    // The panel is the parent and deletes the field.
    field = new QLineEdit(panel);
    field->setObjectName(fieldName);
    layout->addWidget(label);
    layout->addWidget(field);
    return panel;
}

QLabel* signPanel(QWidget* parent, const QString& name, const QString& sign) {
    QLabel* label = BoldLabel(parent, name, sign);
    // The fields beside the sign have their labels above them, so the sign sits at the bottom to
    // stand level with the entries.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setMinimumWidth(18);
    return label;
}

}  // namespace

// Takes over the host and builds the window, without touching the database. The toolbar is still
// empty afterwards, as Form_Load fills it.
UnitsRevision::UnitsRevision(const UnitsEditorParts& parts, std::unique_ptr<WorksheetHost> host,
                             QWidget* parent)
    : QDialog(parent), p_(parts), host_(std::move(host)) {
    SetUpModalWindow(this, QStringLiteral("UnitsRevision"),
                     QStringLiteral("Update Measurement Units"));
    buildWindow();
    setHelpPage(this, kUnitsHelpContext, QStringLiteral("Update Measurement Units"));
}

UnitsRevision::~UnitsRevision() = default;

// Creates all lists, buttons and fields first and connects most handlers at the end, so handlers
// find the widgets they use already made.
void UnitsRevision::buildWindow() {
    QVBoxLayout* outer = ColumnLayout(this, {6, 0, 6, 6}, 4);
    buildMenus();
    tb = AddWindowToolbar(this, outer);

    // The four visible lists side by side, each under its heading.
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(4);
    List0 = makeList(this, QStringLiteral("List0"));
    List3 = makeList(this, QStringLiteral("List3"));
    List1 = makeList(this, QStringLiteral("List1"));
    List2 = makeList(this, QStringLiteral("List2"));
    // This list gets neither a heading nor a grid cell. The dialog is its parent, so it is still
    // deleted with the window.
    List4 = makeList(this, QStringLiteral("List4"));
    List4->hide();
    // The order on screen, which is not the order of the numbers: List3 stands second, before
    // List1.
    const std::pair<QListWidget*, const char*> columns[] = {{List0, "Measurement Area"},
                                                            {List3, "Units Group"},
                                                            {List1, "Units"},
                                                            {List2, "Units Multiplier"}};
    int column = 0;
    for (const auto& [list, heading] : columns) {
        auto* label = new QLabel(QString::fromLatin1(heading), this);
        label->setObjectName(list->objectName() + QStringLiteral("_Heading"));
        label->setFrameShape(QFrame::StyledPanel);
        label->setAlignment(Qt::AlignCenter);
        lists->addWidget(label, 0, column);
        lists->addWidget(list, 1, column);
        ++column;
    }
    // The shares add up to 3 + 2 + 2 + 2 = 9, so the area column takes a third of the width given
    // out by stretch and each of the others two ninths.
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 2);
    lists->setColumnStretch(3, 2);
    // Stretch 1 here, against none for the definition panel below, gives the lists the extra
    // height when the window grows.
    outer->addLayout(lists, 1);

    // The unit definition panel: the area row, the conversion row read as
    // multiplier x primary unit = 1 unit, and the description row.
    pnl_UnitData = new QFrame(this);
    pnl_UnitData->setObjectName(QStringLiteral("pnl_UnitData"));
    pnl_UnitData->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(pnl_UnitData);
    panel->setContentsMargins(6, 4, 6, 6);
    QLabel* header = BoldLabel(pnl_UnitData, QStringLiteral("pnl_UnitsDefHeader"),
                               QStringLiteral("Units Definition"));
    header->setAlignment(Qt::AlignCenter);
    panel->addWidget(header);

    auto* body = new QHBoxLayout;
    auto* rows = new QVBoxLayout;
    const auto addField = [this](QBoxLayout* row, const QString& panelName, const QString& caption,
                                 QLineEdit*& field, const QString& fieldName, int stretch) {
        row->addWidget(fieldPanel(pnl_UnitData, panelName, caption, field, fieldName), stretch);
    };
    auto* areaRow = new QHBoxLayout;
    addField(areaRow, QStringLiteral("Panel3D3"), QStringLiteral("Measurement Area"), MeasAreaBox,
             QStringLiteral("MeasAreaBox"), 3);
    addField(areaRow, QStringLiteral("pnl_UnitsGroup"), QStringLiteral("Units Group"),
             txt_UnitsGroup, QStringLiteral("txt_UnitsGroup"), 1);
    rows->addLayout(areaRow);
    // For example, 0.3048 in the multiplier, m as primary unit and ft as unit read as 0.3048 × m =
    // 1 ft.
    auto* conversion = new QHBoxLayout;
    addField(conversion, QStringLiteral("Panel3D6"), QStringLiteral("Unit Multiplier"),
             MultipliersBox, QStringLiteral("MultipliersBox"), 2);
    conversion->addWidget(signPanel(pnl_UnitData, QStringLiteral("SSPanel1"),
                                    QString(QChar(0x00D7))));
    addField(conversion, QStringLiteral("pnl_PrimaryUnits"), QStringLiteral("Primary Units"),
             txt_PrimaryUnits, QStringLiteral("txt_PrimaryUnits"), 2);
    conversion->addWidget(signPanel(pnl_UnitData, QStringLiteral("Panel3D4"), QStringLiteral("=")));
    conversion->addWidget(signPanel(pnl_UnitData, QStringLiteral("Panel3D7"), QStringLiteral("1")));
    addField(conversion, QStringLiteral("Panel3D1"), QStringLiteral("Units"), UnitsBox,
             QStringLiteral("UnitsBox"), 2);
    rows->addLayout(conversion);
    addField(rows, QStringLiteral("pnl_Description"), QStringLiteral("Unit Description (Optional)"),
             txt_Description, QStringLiteral("txt_Description"), 0);
    body->addLayout(rows, 1);

    // The area and the unit buttons, each group under its caption.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(4);
    const QString captions[] = {QStringLiteral("Add"), QStringLiteral("Update"),
                                QStringLiteral("Delete")};
    auto* areaCaption = new QLabel(QStringLiteral("Measurement Area"), pnl_UnitData);
    areaCaption->setObjectName(QStringLiteral("lbl_AreaButtons"));
    auto* unitCaption = new QLabel(QStringLiteral("Units"), pnl_UnitData);
    unitCaption->setObjectName(QStringLiteral("lbl_UnitButtons"));
    // Each caption spans the three button columns. Captions take rows 0 and 2, their buttons rows
    // 1 and 3.
    buttons->addWidget(areaCaption, 0, 0, 1, 3, Qt::AlignCenter);
    buttons->addWidget(unitCaption, 2, 0, 1, 3, Qt::AlignCenter);
    for (int i = 0; i < 3; ++i) {
        cmdMeasArea[i] = new QPushButton(captions[i], pnl_UnitData);
        cmdMeasArea[i]->setObjectName(QStringLiteral("cmdMeasArea(%1)").arg(i));
        cmdUnits[i] = new QPushButton(captions[i], pnl_UnitData);
        cmdUnits[i]->setObjectName(QStringLiteral("cmdUnits(%1)").arg(i));
        for (QPushButton* b : {cmdMeasArea[i], cmdUnits[i]}) {
            // A push button in a dialog is an auto-default button unless told otherwise, and Enter
            // in an entry field could then press it.
            b->setAutoDefault(false);
            b->setCursor(SharedResources::instance().customPointer());
            // The filter receives the mouse entering and leaving the button, which switches its
            // colour.
            b->installEventFilter(this);
        }
        // The button must be in its array before this call, because colourButton tells an area
        // button from a unit button by looking it up there.
        colourButton(cmdMeasArea[i], false);
        colourButton(cmdUnits[i], false);
        buttons->addWidget(cmdMeasArea[i], 1, i);
        buttons->addWidget(cmdUnits[i], 3, i);
        // The index is captured by value, so each button keeps its own: 0 adds, 1 updates, 2
        // deletes.
        connect(cmdMeasArea[i], &QPushButton::clicked, this, [this, i] { cmdMeasArea_Click(i); });
        connect(cmdUnits[i], &QPushButton::clicked, this, [this, i] { cmdUnits_Click(i); });
    }
    // The empty row 4 takes the spare height, which keeps the buttons together at the top.
    buttons->setRowStretch(4, 1);
    body->addSpacing(8);
    body->addLayout(buttons);
    panel->addLayout(body);
    outer->addWidget(pnl_UnitData);

    // The label that names the area whose units the lists show.
    Text1 = new QLabel(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();

    for (QListWidget* list : {List0, List1, List2, List3})
        list->installEventFilter(this);
    // Mouse events of a list arrive at its viewport, while focus and key events arrive at the list
    // itself, so these two lists need a filter on both.
    List0->viewport()->installEventFilter(this);
    List1->viewport()->installEventFilter(this);
    // This signal also comes when the program moves the row. Code that wants no handler to run, or
    // wants to call it itself, blocks the list's signals first.
    connect(List0, &QListWidget::currentRowChanged, this, [this] { List0_SelectionChanged(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_SelectionChanged(); });
    connect(List2, &QListWidget::currentRowChanged, this,
            [this] { companionSelectionChanged(List2); });
    connect(List3, &QListWidget::currentRowChanged, this,
            [this] { companionSelectionChanged(List3); });
    // Typing and pasting are cut to the column's size, as the database would
    // refuse a longer text; what the program shows is never cut.
    const auto sizeOf = [](const char* name) {
        for (const ColumnDefinition& c : unitsColumns()) {
            if (c.name == QLatin1String(name))
                return c.size;
        }
        // An unknown column gives 0, which the cutting below takes as no limit.
        return 0;
    };
    // These connections are made before the ones to fieldTyped, and slots run in the order they
    // were connected, so fieldTyped sees the text already cut. With a column size of 50, a paste
    // that makes 60 characters leaves the first 50. MultipliersBox is not in this list and is not
    // cut.
    for (const auto& [field, column] : {std::pair{MeasAreaBox, "Measurement Area"},
                                        {UnitsBox, "Units"},
                                        {txt_PrimaryUnits, "Units"},
                                        {txt_Description, "Description"},
                                        {txt_UnitsGroup, "Units Group"}}) {
        const int length = sizeOf(column);
        connect(field, &QLineEdit::textEdited, this, [field, length](const QString& text) {
            // Calling setText does not emit textEdited, so the cut does not start this handler
            // again.
            if (length > 0 && text.size() > length)
                field->setText(text.left(length));
        });
    }
    // The user's typing; the program's writes go through writeField.
    for (QLineEdit* field :
         {MeasAreaBox, UnitsBox, MultipliersBox, txt_Description, txt_UnitsGroup, txt_PrimaryUnits}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, field] { fieldTyped(field); });
    }
    resize(820, 600);
}

// The order is part of the contract: beginFieldEntry stores the texts in it and fieldTyped finds
// them again by position.
QList<QLineEdit*> UnitsRevision::entryFields() const {
    return {MeasAreaBox, UnitsBox, MultipliersBox, txt_Description, txt_UnitsGroup,
            txt_PrimaryUnits};
}

// Takes a snapshot of every field's text and of the command state when the user enters a field.
// All fields are kept, not just the entered one, because typing in one can write into others.
void UnitsRevision::beginFieldEntry(QLineEdit* field) {
    fieldEntry_ = {field, {}, state_};
    for (QLineEdit* f : entryFields())
        fieldEntry_.texts.append(f->text());
}

// Decides whether a keystroke is a change or an undoing of earlier ones. If the field held ft on
// entry, typing ftx goes to fieldChanged, and deleting the x brings back ft, which equals the
// stored text, so the other fields and the state return to the snapshot. A field other than the
// entered one always counts as changed.
void UnitsRevision::fieldTyped(QLineEdit* field) {
    const QList<QLineEdit*> fields = entryFields();
    const int i = int(fields.indexOf(field));
    if (field != fieldEntry_.field || i < 0 || field->text() != fieldEntry_.texts.value(i)) {
        // While this is set, endFieldEntry does nothing, so writes to other fields made by the
        // change handler do not discard the snapshot.
        typing_ = true;
        fieldChanged(field);
        typing_ = false;
        return;
    }
    // What its keys wrote into the other fields (the primary unit into the
    // units and their multiplier) goes back with it.
    for (int k = 0; k < fields.size(); ++k) {
        if (fields[k]->text() != fieldEntry_.texts[k]) {
            // Signals are blocked so that putting a text back is not taken by connected handlers
            // for a new change.
            const QSignalBlocker block(fields[k]);
            fields[k]->setText(fieldEntry_.texts[k]);
        }
    }
    // The stored state replaces the current one after the texts are back, and is then shown on the
    // controls. Clearing only the edit marks would lose the rest of what the entry found.
    state_ = fieldEntry_.state;
    typing_ = true;
    applyCommandState();
    typing_ = false;
}

// Forgets the entered field unless the user's own typing is being handled. Until a field is
// entered again, no typed text can match the snapshot and each one counts as a change.
void UnitsRevision::endFieldEntry() {
    if (!typing_)
        fieldEntry_.field = nullptr;
}

// Database and import items go through runCommand directly, area and unit items by way of their
// click methods. Return, Run and Help bypass it and so work whatever command is running.
void UnitsRevision::buildMenus() {
    QMenuBar* bar = AddLayoutMenuBar(this, QStringLiteral("MenuBar"));
    AddNamedAction(bar, QStringLiteral("mnu_Return"), QStringLiteral("&Return"), this,
                   [this] { mnu_Return_Click(); });
    QMenu* database = bar->addMenu(QStringLiteral("&Database"));
    database->setObjectName(QStringLiteral("mnu_Database"));
    AddNamedAction(database, QStringLiteral("mnu_NewDatabase"), QStringLiteral("&New Database"),
                   this, [this] { runCommand(&UnitsRevision::mnu_NewDatabase_Click); });
    AddNamedAction(database, QStringLiteral("mnu_OpenDatabase"),
                   QStringLiteral("&Open Database..."), this,
                   [this] { runCommand(&UnitsRevision::mnu_OpenDatabase_Click); });
    AddNamedAction(database, QStringLiteral("mnu_SaveDatabase"),
                   QStringLiteral("Save Database &As..."), this,
                   [this] { runCommand(&UnitsRevision::mnu_SaveDatabase_Click); });
    database->addSeparator()->setObjectName(QStringLiteral("mnu_Database_Space"));
    AddNamedAction(database, QStringLiteral("mnu_CloseDatabase"), QStringLiteral("&Close Database"),
                   this, [this] { runCommand(&UnitsRevision::mnu_CloseDatabase_Click); });

    mnu_Edit = bar->addMenu(QStringLiteral("&Edit"));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    const char* areaItems[] = {"Add &Measurement Area", "U&pdate Measurement Area",
                               "De&lete Measurement Area"};
    // The items use the same indices as the buttons, so the order of the texts has to stay add,
    // update, delete.
    for (int i = 0; i < 3; ++i)
        mnu_EditOptions[i] = AddNamedAction(mnu_Edit, QStringLiteral("mnu_EditOptions(%1)").arg(i),
                                            QString::fromLatin1(areaItems[i]), this,
                                            [this, i] { cmdMeasArea_Click(i); });
    mnu_Edit->addSeparator()->setObjectName(QStringLiteral("mnu_EditSep"));
    mnu_Add = AddNamedAction(mnu_Edit, QStringLiteral("mnu_Add"), QStringLiteral("&Add Unit"), this,
                             [this] { cmdUnits_Click(0); });
    // A text field that has the focus takes this key for itself as Select All, so the shortcut
    // acts when the focus is elsewhere.
    mnu_Add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnu_Update =
        AddNamedAction(mnu_Edit, QStringLiteral("mnu_Update"), QStringLiteral("&Update Unit"), this,
                       [this] { cmdUnits_Click(1); });
    mnu_Update->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    // Del in an entry field deletes a character there; the field takes the key first.
    mnu_Delete =
        AddNamedAction(mnu_Edit, QStringLiteral("mnu_Delete"), QStringLiteral("&Delete Unit"), this,
                       [this] { cmdUnits_Click(2); });
    mnu_Delete->setShortcut(QKeySequence(Qt::Key_Delete));

    AddNamedAction(bar, QStringLiteral("mnu_Import"), QStringLiteral("&Import"), this,
                   [this] { runCommand(&UnitsRevision::ShowUnitsImport); });
    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"),
                .item = QStringLiteral("mnu_Run_Action(%1)"),
                .separator = 3},
               this, [this](int i) { mnu_Run_Action_Click(i); });
    AddNamedAction(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
}

// Each key must also stand in the table of tb_ButtonClick, as a key missing there would give a
// button that does nothing.
void UnitsRevision::BuildToolbar() {
    const std::pair<const char*, const char*> buttons[] = {
        {"return", "Return"},
        {nullptr, nullptr},
        {"newBlue", "New Database"},
        {"openBlue", "Open Database"},
        {"saveAsBlue", "Save Database As"},
        {nullptr, nullptr},
        {"addMeasArea", "Add Measurement Area"},
        {"updateMeasArea", "Update Measurement Area"},
        {"deleteMeasArea", "Delete Measurement Area"},
        {nullptr, nullptr},
        {"addUnit", "Add Unit"},
        {"updateUnit", "Update Unit"},
        {"deleteUnit", "Delete Unit"},
        {nullptr, nullptr},
        {"run", "Run External Application"},
        {"spreadsheet", "Run Spreadsheet"},
        {"calculator", "Run Calculator"},
        {nullptr, nullptr},
        {"help", "Help"},
    };
    // Every button runs its key through tb_ButtonClick.
    std::vector<WorksheetToolbarEntry> entries;
    for (const auto& [key, tip] : buttons) {
        // For a null key this stays empty, so the entry carries no command.
        std::function<void()> run;
        if (key)
            run = [this, k = QString::fromLatin1(key)] { tb_ButtonClick(k); };
        entries.push_back({key, tip, std::move(run)});
    }
    BuildWorksheetToolbar(tb, entries);
}

// Maps a toolbar key to the same method the menu or button calls, so all ways in share the same
// checks. An unknown key falls through without effect.
void UnitsRevision::tb_ButtonClick(const QString& key) {
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"return", [this] { mnu_Return_Click(); }},
        {"newBlue", [this] { runCommand(&UnitsRevision::mnu_NewDatabase_Click); }},
        {"openBlue", [this] { runCommand(&UnitsRevision::mnu_OpenDatabase_Click); }},
        {"saveAsBlue", [this] { runCommand(&UnitsRevision::mnu_SaveDatabase_Click); }},
        {"addMeasArea", [this] { cmdMeasArea_Click(0); }},
        {"updateMeasArea", [this] { cmdMeasArea_Click(1); }},
        {"deleteMeasArea", [this] { cmdMeasArea_Click(2); }},
        {"addUnit", [this] { cmdUnits_Click(0); }},
        {"updateUnit", [this] { cmdUnits_Click(1); }},
        {"deleteUnit", [this] { cmdUnits_Click(2); }},
        {"run", [this] { mnu_Run_Action_Click(0); }},
        {"spreadsheet", [this] { mnu_Run_Action_Click(1); }},
        {"calculator", [this] { mnu_Run_Action_Click(2); }},
        {"help", [this] { mnu_Help_Click(); }},
    };
    for (const auto& [k, run] : commands) {
        if (key == QLatin1String(k)) {
            run();
            return;
        }
    }
}

// Buttons, Edit menu and toolbar all come here with 0 for add, 1 for update and 2 for delete.
void UnitsRevision::cmdMeasArea_Click(int index) {
    runButtonCommand(index, &UnitsRevision::AddMeasurementArea,
                     &UnitsRevision::UpdateMeasurementArea, &UnitsRevision::DeleteMeasurementArea);
}

void UnitsRevision::cmdUnits_Click(int index) {
    runButtonCommand(index, &UnitsRevision::AddUnit, &UnitsRevision::UpdateUnit,
                     &UnitsRevision::DeleteUnits);
}

// Picks one of three commands by index. An index outside 0 to 2 is ignored.
void UnitsRevision::runButtonCommand(int index, Command add, Command update, Command remove) {
    const Command commands[] = {add, update, remove};
    if (index >= 0 && index < 3)
        runCommand(commands[index]);
}

// The test of returned_ also drops commands that arrive after Return has handed over its results.
void UnitsRevision::runCommand(void (UnitsRevision::*command)()) {
    // A message box of a running command lets clicks through; they wait
    // for nothing and are dropped.
    if (commandRunning_ || returned_)
        return;
    // Set for the whole call, because a message box inside the command runs its own event loop and
    // could otherwise start a second command on half-changed data.
    commandRunning_ = true;
    (this->*command)();
    commandRunning_ = false;
}

// Sets the whole style sheet anew for the normal or the hover colour. A button not found among the
// area buttons is coloured as a unit button.
void UnitsRevision::colourButton(QPushButton* button, bool hover) {
    bool area = false;
    for (QPushButton* b : cmdMeasArea)
        area = area || b == button;
    const char* colour = area ? (hover ? kAreaHoverColour : kAreaColour)
                              : (hover ? kUnitHoverColour : kUnitColour);
    // A disabled caption stays readable on the coloured face.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; padding: 3px 10px; "
                       "border: 1px solid rgb(110, 110, 110); border-radius: 3px; color: black; }"
                       "QPushButton:disabled { color: rgb(95, 95, 95); }")
            .arg(QLatin1String(colour)));
}

void UnitsRevision::showEditMenu(bool shown) {
    // The entry in the menu bar belongs to the menu's action. Hiding the menu itself would leave
    // its title in the bar.
    mnu_Edit->menuAction()->setVisible(shown);
}

// ---- start and return ----

bool UnitsRevision::Form_Load() {
    // The toolbar is filled first, so its buttons are already part of the window when fonts and
    // size are adapted.
    BuildToolbar();
    AdaptFormFonts(p_.screenScaleY, this);
    host_->fitToScreen(this);
    UnitsDatabaseChanged_ = false;
    // The member is a reference, so the path read here goes straight into the opener's settings.
    // The path already there is handed in as the default.
    p_.unitsDatabasePath = GetProfileString(kSection, kKey, p_.unitsDatabasePath, 255);
    UnitsDatabaseCheck check = UnitsDatabaseCheck::NotADatabase;
    // A refusal leaves its reason in check, which words the question below.
    UnitsDatabaseOpen_ = OpenUnitsDatabase(p_.unitsDatabasePath, false, &check);
    if (!UnitsDatabaseOpen_) {
        // With none set, the file the start found and refused is the one to name.
        const QString named = p_.unitsDatabasePath.isEmpty()
                                  ? refusedUnitsDatabase(defaultHomeFolder())
                                  : p_.unitsDatabasePath;
        // Only a regular file counts as existing, so a path that names a folder is reported as not
        // existing.
        const bool exists = !named.isEmpty() && QFileInfo(named).isFile();
        const QString subject = named.isEmpty()
                                    ? QStringLiteral("The units database")
                                    : QStringLiteral("The database ") + GetFileName(named);
        // The reason found so far belongs to the path that was tried. When another file is named,
        // as with an empty path, that file has to be checked itself or the message could give the
        // wrong reason.
        if (exists && named != p_.unitsDatabasePath)
            check = checkUnitsDatabase(named);
        const QString text =
            subject +
            (!exists ? QStringLiteral(" does not exist.")
             : check == UnitsDatabaseCheck::Damaged
                 ? QStringLiteral(" is damaged.  It cannot be opened at this time.")
                 : QStringLiteral(" is not a Velmoran units database.")) +
            QLatin1Char('\n') + QStringLiteral("Do you want to locate a valid database?");
        // Three ways lead on from here. No shows the editor without a database, a cancelled file
        // dialog returns false so that it is not shown, and a chosen file that fails to open shows
        // it with its commands disabled.
        if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Database Unavailable")) != MsgAnswer::Yes) {
            p_.unitsDatabasePath.clear();
        } else {
            const std::optional<QString> chosen =
                askForUnitsDatabaseFile(p_.errorFlag, p_.unitsDatabasePath, kLocateTitle);
            if (!chosen) {
                p_.errorFlag = true;
                ui().setHourglass(false);
                return false;
            }
            if (!OpenUnitsDatabase(*chosen, true)) {
                ClearLists();
                showEditMenu(false);
                p_.errorFlag = true;
                // The state is changed first and then applied. Disabling the controls directly
                // would be undone by the next applyCommandState.
                state_.disableAll();
                applyCommandState();
                layOut();
                ui().setHourglass(false);
                return true;
            }
            // Taken over and stored only after the file has opened, so a refused file does not
            // replace the path in the profile.
            p_.unitsDatabasePath = *chosen;
            UnitsDatabaseOpen_ = true;
            WriteProfileString(kSection, kKey, p_.unitsDatabasePath);
        }
    }
    if (UnitsDatabaseOpen_) {
        fillAreaEntries();
        if (List0->count() > 0) {
            if (List0->currentRow() < 0)
                List0->setCurrentRow(0);
            // The area goes first because the unit list follows the selected area. A unit looked
            // up earlier would be sought among the units of another area.
            SetListIndexByText(List0, p_.unitsEditorArea);
            SetListIndexByText(List1, p_.unitsEditorUnits);
        } else {
            noAreaListed();
        }
    } else {
        noAreaListed();
    }
    layOut();
    // Cleared after the selections above, so that nothing the start itself wrote counts as an edit
    // by the user.
    state_.AreaEdited = false;
    state_.UnitEdited = false;
    if (List0->count() > 0 && p_.unitsEditorArea.trimmed().isEmpty()) {
        {
            // Setting the row to the one it already has emits no signal, so the handler is called
            // directly below. The blocker keeps it from running twice when the row does change.
            const QSignalBlocker block(List0);
            List0->setCurrentRow(0);
        }
        List0_SelectionChanged();
    }
    applyCommandState();
    ui().setHourglass(false);
    return true;
}

void UnitsRevision::layOut() {
    // The lists take what the unit panel leaves; the width stays as built.
    adjustSize();
    // The size hint may be smaller than the design, so 820 by 600 is the lower limit: a hint of
    // 700 by 640 gives 820 by 640.
    resize(std::max(width(), 820), std::max(height(), 600));
}

void UnitsRevision::mnu_Return_Click() {
    if (returned_)
        return;
    // Stays true unless the database was changed and a path is still set. Editing a database and
    // then closing it leaves the path empty, so the flag is not cleared and the areas are not read
    // again.
    p_.errorFlag = true;
    if (!p_.unitsDatabasePath.isEmpty() && UnitsDatabaseChanged_) {
        // The hidden area list of every window follows the changed database.
        SharedResources::instance().readAreas();
        p_.errorFlag = false;
    }
    // The next editor's Form_Load selects this area and unit again. An empty area makes it take
    // the first row.
    p_.unitsEditorArea = List0->currentItem() ? List0->currentItem()->text() : QString();
    p_.unitsEditorUnits = List1->currentItem() ? List1->currentItem()->text() : QString();
    // Set before the dialog is closed, so that a close event finds Return already done and does
    // not repeat it.
    returned_ = true;
    done(QDialog::Accepted);
}

void UnitsRevision::closeEvent(QCloseEvent* event) {
    // The close box is Return; the close is never refused.
    if (!returned_) {
        // Return does not pass through runCommand, so closing works even while a command is under
        // way. From then on returned_ is what holds further commands back.
        commandRunning_ = false;
        mnu_Return_Click();
    }
    event->accept();
}

// ---- database commands ----

void UnitsRevision::mnu_NewDatabase_Click() {
    // Asked only when a database is really in use. Any answer but OK leaves everything as it was.
    if (UnitsDatabaseOpen_ && !p_.unitsDatabasePath.isEmpty() &&
        MsgBox(QStringLiteral("Creating a new database will close the current database.") +
                   QLatin1Char('\n') + QStringLiteral("Do you want to continue?"),
               MsgButtons::OKCancel, MsgIcon::Question,
               QStringLiteral("Close Database?")) != MsgAnswer::OK)
        return;
    p_.errorFlag = false;
    // When no database is created the method ends here, with the lists, the state and the open
    // mark untouched.
    if (!CreateUnitsDatabase(p_.errorFlag, p_.unitsDatabasePath))
        return;
    WriteProfileString(kSection, kKey, p_.unitsDatabasePath);
    ClearLists();
    noAreaListed();
    UnitsDatabaseOpen_ = true;
    showEditMenu(true);
    // Reset after the lists are cleared, so marks set by the clearing do not survive. The index -1
    // stands for no selected row, as with the list's own currentRow.
    state_ = UnitsEditorState{};
    state_.SelectedAreaIndex = -1;
    applyCommandState();
}

void UnitsRevision::mnu_OpenDatabase_Click() {
    const std::optional<QString> chosen =
        askForUnitsDatabaseFile(p_.errorFlag, p_.unitsDatabasePath, kLocateTitle);
    if (!chosen) {
        p_.errorFlag = true;
        return;
    }
    // A file that fails is told, and the database in use stays in use, with
    // its Edit menu: the lists still show it and its commands still write it.
    if (!OpenUnitsDatabase(*chosen, true))
        return;
    // From here on the new file is in use. Path, open mark and Edit menu change together before
    // the lists are refilled from it.
    p_.unitsDatabasePath = *chosen;
    UnitsDatabaseOpen_ = true;
    showEditMenu(true);
    WriteProfileString(kSection, kKey, p_.unitsDatabasePath);
    ClearLists();
    fillAreaEntries();
    // Selects the area the analysis uses, unlike Form_Load, which goes by the editor's last
    // selection. The first row stands in when nothing is selected.
    SetListIndexByText(List0, p_.measurementArea);
    if (List0->count() > 0) {
        if (List0->currentRow() < 0) {
            // The signal is held back because the handler is called once below, after the edit
            // marks are cleared. It would otherwise run while marks from the previous database
            // were still set.
            const QSignalBlocker block(List0);
            List0->setCurrentRow(0);
        }
        state_.AreaEdited = false;
        state_.UnitEdited = false;
        List0_SelectionChanged();
    } else {
        noAreaListed();
        applyCommandState();
    }
}

void UnitsRevision::mnu_SaveDatabase_Click() {
    const std::optional<QString> chosen =
        askDatabaseSaveAs(p_.errorFlag, kFilter, p_.unitsDatabasePath);
    if (!chosen)
        return;
    QString path = *chosen;
    if (path.isEmpty() || isSameFile(path, p_.unitsDatabasePath))
        return;
    // The path is compared again because the extension can change which file it names. With
    // units.mdb in use, the entry units passes the first test, becomes units.mdb here and is
    // stopped before the file is copied onto itself.
    if (!ForceFileExtension(path, QStringLiteral("mdb")) || isSameFile(path, p_.unitsDatabasePath))
        return;
    const UnitsDatabaseResult r = copyUnitsDatabase(p_.unitsDatabasePath, path);
    // The path has not been changed yet, so after a failure the editor goes on with the database
    // it had, and the message can name it.
    if (!r.ok()) {
        MsgBox(QStringLiteral("The units database could not be saved as ") + path +
                   QStringLiteral(".") + QLatin1Char('\n') + r.description + QLatin1Char('\n') +
                   QStringLiteral("The editor goes on with ") +
                   (p_.unitsDatabasePath.isEmpty() ? QStringLiteral("no database")
                                                   : p_.unitsDatabasePath) +
                   QStringLiteral("."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Save Database As"));
        p_.errorFlag = true;
        return;
    }
    // The editor now works on the copy. The lists need no refill, since the copy holds the same
    // data.
    p_.unitsDatabasePath = path;
}

void UnitsRevision::mnu_CloseDatabase_Click() {
    p_.unitsDatabasePath.clear();
    UnitsDatabaseOpen_ = false;
    showEditMenu(false);
    // Set around the clearing so that texts emptied by the program are not handled as the user's
    // edits.
    state_.FieldEventsSuppressed = true;
    ClearLists();
    state_.FieldEventsSuppressed = false;
    noAreaListed();
    applyCommandState();
}

void UnitsRevision::ShowUnitsImport() {
    // Read before the import, because refilling the list loses the selection. The list is refilled
    // only when the host reports an import.
    const QString area = List0->currentItem() ? List0->currentItem()->text() : QString();
    if (host_->importUnits(this))
        FillAreaList(area);
}

void UnitsRevision::mnu_Run_Action_Click(int index) {
    host_->runMenuCommand(index);
}

void UnitsRevision::mnu_Help_Click() {
    ShowHelpTopic(kUnitsHelpContext, QStringLiteral("Update Measurement Units"));
}

// Watches the buttons, lists and fields. The handled cases return false, so the widget still gets
// its event and behaves as usual.
bool UnitsRevision::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) {
        // Lists and fields send these events too. The cast gives null for them and they keep their
        // look.
        if (auto* button = qobject_cast<QPushButton*>(watched))
            colourButton(button, type == QEvent::Enter);
        return false;
    }
    if (type == QEvent::FocusIn) {
        const auto& focus = *static_cast<QFocusEvent*>(event);
        const Qt::FocusReason reason = focus.reason();
        // Coming back to the window is no entering of a list.
        const bool entered = movesBetweenControls(focus);
        if (watched == List0 && entered)
            List0_GotFocus(reason);
        else if (watched == List1 && entered)
            List1_GotFocus(reason);
        else if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            // The text is selected on every focus, but a snapshot is taken only when the user
            // comes from another control. After switching windows and back, the field can still be
            // typed back to what it held at its real entry.
            SelectAllText(field);
            if (entered)
                beginFieldEntry(field);
        }
        return false;
    }
    if (type == QEvent::MouseButtonRelease &&
        (watched == List0->viewport() || watched == List1->viewport())) {
        // The click that brought the focus is over; a kept edit voids no later selection.
        state_.ignoreNextSelection = false;
        return false;
    }
    // The list moves its row on the key press, so at release currentRow already gives the new row,
    // or -1 when none is current.
    if (type == QEvent::KeyRelease) {
        if (watched == List0)
            state_.SelectedAreaIndex = List0->currentRow();
        else if (watched == List1)
            state_.SelectedUnitIndex = List1->currentRow();
    }
    return QDialog::eventFilter(watched, event);
}

// Gathers references rather than copies, so the settings, analysis and session must outlive the
// editor, and what it writes is seen by them at once.
UnitsEditorParts UnitsRevision::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {groups.settings.UnitsDatabasePath,
            groups.analysis.records.MeasurementArea,
            s.UnitsEditorArea,
            s.UnitsEditorUnits,
            s.ErrorFlag,
            s.ScreenScaleY};
}

// Runs the editor from start to finish and returns when it is closed. It hands nothing back
// itself, as changes arrive through the references to session and settings. When Form_Load returns
// false the window is never shown.
void ShowUnitsRevision(Analysis& analysis, Session& session, Settings& settings, QWidget* opener) {
    const StateGroups groups{analysis, session, settings};
    UnitsRevision editor(UnitsRevision::partsOf(groups), worksheetHostOver(groups), opener);
    if (!editor.Form_Load())
        return;
    editor.exec();
}
