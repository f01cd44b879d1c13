// The System GUI window's module identity: the definition page's fields and
// the identification grid.
#include "system/ui/ModuleIdentityPanel.h"

#include <QComboBox>
#include <QEvent>
#include <utility>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/ModuleTables.h"
#include "data/ui/UnitsSelection.h"
#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemModelGUILayout.h"
#include "system/ui/SystemViewEdit.h"
#include "system/ui/SystemViewShared.h"
#include "system/ui/SystemViewSharedTools.h"

namespace {

// The module's identity is kept in step between the controls on two tabs and the tables behind
// `p_`. Changes to the measurement area, units and identification cells are written into the
// current module, and signals then tell the window which displays are out of date. `units_` holds
// the area index and unit texts last dealt with, so the change handlers can tell a real change
// from a repeat. `quiet_`, shared with the window, is true while the program fills the controls,
// and the handlers then store nothing. The methods at the end read the module number for commands
// and return 0 when it can't be used.
const QColor kIdentificationLabel(0, 0, 128);
const QColor kIdentificationBack(240, 240, 240);

}  // namespace

ModuleIdentityPanel::ModuleIdentityPanel(const SystemDefinitionParts& parts,
                                         const Services& services, bool& quiet, QWidget* moduleData,
                                         const Placer& place, QTabWidget*& moduleTabs,
                                         SpreadGrid*& identification, QObject* parent)
    : QObject(parent), p_(parts), services_(services), quiet_(quiet) {
    moduleTabs = tab_ModuleData = new QTabWidget(moduleData);
    moduleTabs->setObjectName(QStringLiteral("moduleTabs"));
    place(moduleTabs, guidesign::kModuleTabs);
    auto* definition = new QWidget;
    auto* grid = new QGridLayout(definition);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    // The fields are created without a parent; moving each into its named frame gives it an owner
    // and places it in the right-hand column.
    const auto row = [&](int r, const char* label, const char* labelName, const char* panelName,
                         QWidget* field) {
        grid->addWidget(
            guiLabelPanel(definition, QString::fromLatin1(labelName), QString::fromLatin1(label)), r,
            0);
        auto* holder = new QFrame(definition);
        holder->setObjectName(QString::fromLatin1(panelName));
        auto* l = new QHBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        field->setParent(holder);
        l->addWidget(field);
        grid->addWidget(holder, r, 1);
    };
    // A template lambda, so each field comes back as its own type and can be assigned straight to
    // its member.
    const auto named = [](auto* field, const char* name) {
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    txt_SystemName = named(new QLineEdit, "txt_SystemName");
    txt_ModuleNumber = named(new QLineEdit, "txt_ModuleNumber");
    txt_ModuleName = named(new QLineEdit, "txt_ModuleName");
    cbo_MeasArea = named(new QComboBox, "cbo_MeasArea");
    cbo_OutputUnits = named(new QComboBox, "cbo_OutputUnits");
    cbo_UncertaintyUnits = named(new QComboBox, "cbo_UncertaintyUnits");
    // The width follows a minimum of 6 characters, not the longest entry, so a long unit or area
    // name doesn't widen the page when the lists are refilled.
    for (QComboBox* c : {cbo_MeasArea, cbo_OutputUnits, cbo_UncertaintyUnits}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    row(0, "SYSTEM NAME", "pnl_SysNameLabel", "pnl_SystemName", txt_SystemName);
    row(1, "Module Number", "pnl_ModNumberLabel", "pnl_ModuleNumber", txt_ModuleNumber);
    row(2, "Module Name", "pnl_ModNameLabel", "pnl_ModuleName", txt_ModuleName);
    row(3, "Output Meas Area", "pnl_MeasAreaLabel", "pnl_MeasArea", cbo_MeasArea);
    row(4, "Output Units", "pnl_OutputUnitsLabel", "pnl_OutputUnits", cbo_OutputUnits);
    row(5, "Uncertainty Units", "pnl_UncertaintyUnitsLabel", "pnl_UncertaintyUnits",
        cbo_UncertaintyUnits);
    cmdSysInput = new QPushButton(QStringLiteral("Define the System Input"), definition);
    cmdSysInput->setObjectName(QStringLiteral("cmdSysInput"));
    cmdSysInput->setToolTip(QStringLiteral("System Input"));
    grid->addWidget(cmdSysInput, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    moduleTabs->addTab(definition, QStringLiteral("System / Model Definition"));
    identification = ss_ModuleIDData = new SpreadGrid;
    ss_ModuleIDData->setObjectName(QStringLiteral("ss_ModuleIDData"));
    moduleTabs->addTab(ss_ModuleIDData, QStringLiteral("Module ID Data"));

    // Called last because it connects and watches the widgets made above; nothing done while
    // building them reaches a handler.
    connectFields();
}

ModuleIdentityPanel::~ModuleIdentityPanel() = default;

// Module 0 and numbers above the system's module count give false: with 3 modules, 1 to 3 pass and
// 4 doesn't.
bool ModuleIdentityPanel::moduleShown() const {
    return p_.currentModule >= 1 && p_.currentModule <= kLastChainModule &&
           p_.currentModule <= p_.system.ModuleCount;
}

void ModuleIdentityPanel::connectFields() {
    // textEdited fires for typing only, not for setText, so filling the number and name from the
    // program doesn't mark them as edited by the user.
    connect(txt_ModuleNumber, &QLineEdit::textEdited, this, [this] { p_.userEdited = true; });
    connect(txt_ModuleName, &QLineEdit::textEdited, this, [this] { p_.userEdited = true; });
    connect(txt_ModuleNumber, &QLineEdit::editingFinished, this,
            &ModuleIdentityPanel::moduleNumberEntered);
    connect(txt_ModuleName, &QLineEdit::editingFinished, this,
            &ModuleIdentityPanel::moduleNameEntered);
    // textChanged also fires when the program writes the name, hence the `quiet_` test. Blanks at
    // the ends are dropped from the stored name but stay in the box.
    connect(txt_SystemName, &QLineEdit::textChanged, this, [this] {
        if (!quiet_)
            p_.system.SystemName = txt_SystemName->text().trimmed();
    });
    txt_SystemName->installEventFilter(this);
    connect(cbo_MeasArea, &QComboBox::currentIndexChanged, this,
            &ModuleIdentityPanel::cbo_MeasArea_Change);
    // Emptying the list moves its index to -1. Without this test, that would store an empty unit
    // in the module.
    connect(cbo_OutputUnits, &QComboBox::currentIndexChanged, this, [this] {
        if (moduleShown() && cbo_OutputUnits->currentIndex() >= 0)
            cbo_OutputUnits_Change();
    });
    connect(cbo_UncertaintyUnits, &QComboBox::currentIndexChanged, this, [this] {
        if (moduleShown() && cbo_UncertaintyUnits->currentIndex() >= 0)
            cbo_UncertaintyUnits_Change();
    });
    // The columns are sized from the viewport's width, so its resize events are the ones to
    // follow, not the grid's.
    ss_ModuleIDData->viewport()->installEventFilter(this);
    txt_ModuleNumber->installEventFilter(this);
    connect(txt_ModuleNumber, &QLineEdit::textChanged, this,
            &ModuleIdentityPanel::moduleNumberChanged);
    connect(ss_ModuleIDData, &SpreadGrid::cellEdited, this, [this] {
        if (!quiet_)
            StoreModuleIdentification();
    });
    ss_ModuleIDData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ss_ModuleIDData, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The model counts rows and columns from 0 and the grid's cell methods from 1, so the top
        // left cell is passed on as 1, 1. A click below the last row has no valid index and is
        // ignored.
        const QModelIndex i = ss_ModuleIDData->indexAt(at);
        if (i.isValid())
            ss_ModuleIDData_RightClick(i.column() + 1, i.row() + 1);
    });
    connect(cmdSysInput, &QPushButton::clicked, this, &ModuleIdentityPanel::sysInputClicked);
}

bool ModuleIdentityPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize && watched == ss_ModuleIDData->viewport())
        fitIdentificationColumns();
    if (type == QEvent::FocusIn && watched == txt_ModuleNumber) {
        // The mouse press that gives the focus also places the cursor, which would undo a
        // selection made at once. The zero timer selects after that press is handled, and is
        // dropped if the box is destroyed first.
        QTimer::singleShot(0, txt_ModuleNumber, [box = txt_ModuleNumber] { box->selectAll(); });
    }
    if (watched == txt_SystemName && type == QEvent::KeyPress) {
        // Any key counts, also one that leaves the text as it was.
        p_.userEdited = true;
        p_.analysisChanged = true;
    }
    return QObject::eventFilter(watched, event);
}

QString ModuleIdentityPanel::moduleNumber() const {
    return txt_ModuleNumber->text();
}

void ModuleIdentityPanel::setModuleNumber(const QString& text) {
    txt_ModuleNumber->setText(text);
}

QString ModuleIdentityPanel::moduleName() const {
    return txt_ModuleName->text();
}

// The filled text becomes the baseline for takeModuleNameEdit, and an earlier typed mark is
// cancelled, so a name set by the program doesn't count as typed.
void ModuleIdentityPanel::setModuleName(const QString& text) {
    txt_ModuleName->setText(text);
    filledName_ = text;
    nameMarkedTyped_ = false;
}

bool ModuleIdentityPanel::takeModuleNameEdit() {
    // The mark is taken first so that it is cleared on every call, whatever the text comparison
    // gives. With "Amp" filled in and "Amp2" typed, the first call returns true and the next
    // false, because "Amp2" has become the baseline.
    const bool typed = std::exchange(nameMarkedTyped_, false) || txt_ModuleName->text() != filledName_;
    filledName_ = txt_ModuleName->text();
    return typed;
}

// Makes the next takeModuleNameEdit return true even if the text equals the filled one.
void ModuleIdentityPanel::markModuleNameTyped() {
    nameMarkedTyped_ = true;
}

void ModuleIdentityPanel::setSystemName(const QString& text) {
    txt_SystemName->setText(text);
}

void ModuleIdentityPanel::setModuleNumberEnabled(bool enabled) {
    txt_ModuleNumber->setEnabled(enabled);
}

void ModuleIdentityPanel::setModuleNameEnabled(bool enabled) {
    txt_ModuleName->setEnabled(enabled);
}

void ModuleIdentityPanel::focusModuleNumber() {
    txt_ModuleNumber->setFocus();
}

void ModuleIdentityPanel::focusModuleName() {
    txt_ModuleName->setFocus();
}

void ModuleIdentityPanel::focusSystemName() {
    txt_SystemName->setFocus();
}

// 0 stands for a number that can't be used, so callers need one test for both unreadable and out
// of range text.
int ModuleIdentityPanel::moduleInBox() const {
    const int m = diagramModuleNumber(txt_ModuleNumber->text());
    return m >= 1 && m <= kLastChainModule ? m : 0;
}

void ModuleIdentityPanel::clearMeasArea() {
    // The signal isn't blocked: outside a quiet phase, dropping a remembered area runs
    // cbo_MeasArea_Change, which empties both unit lists.
    if (cbo_MeasArea->count() > 0)
        cbo_MeasArea->setCurrentIndex(-1);
}

// The remembered units are reset along with the lists, so a later change is not compared with
// those of the module shown before.
void ModuleIdentityPanel::clear() {
    txt_ModuleNumber->clear();
    txt_ModuleName->clear();
    clearMeasArea();
    units_.measAreaIndex = -1;
    cbo_OutputUnits->clear();
    units_.output.clear();
    cbo_UncertaintyUnits->clear();
    units_.uncertainty.clear();
    // Only the value column is emptied; the labels in column 1 stay.
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        ss_ModuleIDData->setCellText(r, 2, QString());
}

void ModuleIdentityPanel::fillMeasurementAreas() {
    units_.measAreaIndex = -1;
    const QSignalBlocker quiet(cbo_MeasArea);
    // The flag is lowered on both sides of the fill: an earlier error doesn't carry into it, and
    // one raised by it doesn't reach whatever runs next.
    p_.session.ErrorFlag = false;
    FillMeasurementAreaList(p_.session, p_.settings, cbo_MeasArea);
    p_.session.ErrorFlag = false;
}

bool ModuleIdentityPanel::runUpdateUnits(QWidget* parent) {
    if (!RunUpdateUnits(p_.session, p_.settings, services_.databases, parent, cbo_MeasArea,
                        cbo_OutputUnits, cbo_UncertaintyUnits))
        return false;
    // The lists may have been refilled, so the memory is set to what they now show. If the update
    // returns false, it is left as it was.
    units_ = {cbo_MeasArea->currentIndex(), cbo_OutputUnits->currentText(),
              cbo_UncertaintyUnits->currentText()};
    return true;
}

void ModuleIdentityPanel::fillUnits() {
    const int m = p_.currentModule;
    // The clamp keeps the table index in range whatever the current module is. Slot 0 is allowed
    // here, unlike in the change handlers, which write to modules from 1 up.
    const std::size_t s = std::size_t(std::clamp(m, 0, kLastModuleSlot));
    // Blocked so that showing a module's stored units doesn't run the handlers that store units.
    const QSignalBlocker a(cbo_MeasArea), b(cbo_OutputUnits), c(cbo_UncertaintyUnits);
    // An area name that isn't in the list gives -1, so the box shows no choice instead of keeping
    // the previous module's area.
    cbo_MeasArea->setCurrentIndex(cbo_MeasArea->findText(p_.system[s].ModuleOutputParameter));
    units_.measAreaIndex = cbo_MeasArea->currentIndex();
    cbo_OutputUnits->clear();
    cbo_UncertaintyUnits->clear();
    QString area = p_.system[s].ModuleOutputParameter;
    // Both lists are already empty at this point, so a module without an area, or with "NONE" in
    // any letter case, shows no units.
    if (area.trimmed().isEmpty() || area.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        return;
    UnitsFillScope scope;
    ShowModuleUnits(p_.system, p_.settings, s, cbo_OutputUnits, cbo_UncertaintyUnits, m >= 1);
    p_.session.ErrorFlag = false;
}

void ModuleIdentityPanel::cbo_MeasArea_Change() {
    if (quiet_ || cbo_MeasArea->currentIndex() == units_.measAreaIndex)
        return;
    // The number in the box decides, not the current module: with 3 in the box while module 2 is
    // current, the area is stored in module 3, which then becomes the current one.
    const int m = moduleInBox();
    // With no area or no usable number there is nothing to store to; the unit lists are emptied
    // and the module's stored area and units stay.
    if (cbo_MeasArea->currentIndex() < 0 || m == 0) {
        const QSignalBlocker a(cbo_OutputUnits), b(cbo_UncertaintyUnits);
        cbo_OutputUnits->clear();
        cbo_UncertaintyUnits->clear();
        return;
    }
    p_.currentModule = m;
    p_.system[std::size_t(m)].ModuleOutputParameter = cbo_MeasArea->currentText();
    ui().processEvents();
    units_.measAreaIndex = cbo_MeasArea->currentIndex();
    p_.analysisChanged = true;
    FillModuleUnitsCombos();
    // No unit is named so: both store what the lists now show, the area's
    // base unit.
    units_.output = QStringLiteral("-30");
    // FillModuleUnitsCombos has just remembered the units it shows, so without the replaced memory
    // both handlers would find no difference and the module would keep the units of its old area.
    cbo_OutputUnits_Change();
    units_.uncertainty = QStringLiteral("-30");
    cbo_UncertaintyUnits_Change();
    ui().setHourglass(false);
    emit tablesOutdated();
}

// The lists are filled with signals blocked and their shown texts remembered at the end, so the
// fill itself stores nothing; storing is left to the two change handlers.
void ModuleIdentityPanel::FillModuleUnitsCombos() {
    const QSignalBlocker a(cbo_OutputUnits), b(cbo_UncertaintyUnits);
    cbo_OutputUnits->clear();
    cbo_UncertaintyUnits->clear();
    units_.output.clear();
    units_.uncertainty.clear();
    QString area = cbo_MeasArea->currentText();
    // "NONE" is treated as no area, which leaves both lists empty.
    if (area.trimmed().compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        area.clear();
    if (!area.trimmed().isEmpty()) {
        UnitsFillScope scope;
        for (QComboBox* list : {cbo_OutputUnits, cbo_UncertaintyUnits}) {
            // Each list gets a fresh copy of the area, so whatever the first call does to its
            // argument can't affect the second list.
            QString listArea = area;
            QString units;
            FillUnitsCombo(p_.settings, list, listArea, units);
        }
    }
    units_.output = cbo_OutputUnits->currentText();
    units_.uncertainty = cbo_UncertaintyUnits->currentText();
}

// The unit is stored and the analysis marked changed only if the text differs from the remembered
// one. The tables are reported out of date either way, except in a quiet phase.
void ModuleIdentityPanel::cbo_OutputUnits_Change() {
    if (quiet_)
        return;
    const int m = p_.currentModule;
    if (m >= 1 && m <= kLastChainModule && cbo_OutputUnits->currentText() != units_.output) {
        p_.system[std::size_t(m)].ModuleOutputUnits = cbo_OutputUnits->currentText();
        units_.output = cbo_OutputUnits->currentText();
        p_.analysisChanged = true;
    }
    emit tablesOutdated();
}

// Works as for the output units, but a real change also emits moduleOutdated, before the tables
// are reported out of date.
void ModuleIdentityPanel::cbo_UncertaintyUnits_Change() {
    if (quiet_)
        return;
    const int m = p_.currentModule;
    if (m >= 1 && m <= kLastChainModule &&
        cbo_UncertaintyUnits->currentText() != units_.uncertainty) {
        p_.system[std::size_t(m)].ModuleUncertaintyUnits = cbo_UncertaintyUnits->currentText();
        units_.uncertainty = cbo_UncertaintyUnits->currentText();
        p_.analysisChanged = true;
        emit moduleOutdated();
    }
    emit tablesOutdated();
}

// With click focus the Tab key passes over these controls while the mouse still reaches them;
// strong focus gives both back.
void ModuleIdentityPanel::SetTabStops(bool flag) {
    for (QWidget* w :
         {static_cast<QWidget*>(txt_SystemName), static_cast<QWidget*>(txt_ModuleName),
          static_cast<QWidget*>(txt_ModuleNumber), static_cast<QWidget*>(cbo_MeasArea),
          static_cast<QWidget*>(cbo_OutputUnits), static_cast<QWidget*>(cbo_UncertaintyUnits),
          static_cast<QWidget*>(cmdSysInput)})
        w->setFocusPolicy(flag ? Qt::StrongFocus : Qt::ClickFocus);
}

void ModuleIdentityPanel::setUpIdentificationGrid() {
    // The identification grid: labels bold and dark blue on light grey,
    // the values editable, 40 and 60 % of the width.
    const bool was = quiet_;
    // Keeps any cell edit signalled during the formatting from being stored into the current
    // module.
    quiet_ = true;
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r) {
        ss_ModuleIDData->setCellForeColor(r, 1, kIdentificationLabel);
        // Items count from 0 and the grid's own methods from 1, so row 1, column 1 is item 0, 0. A
        // cell without an item has no font or background to set and is skipped.
        if (QTableWidgetItem* item = ss_ModuleIDData->item(r - 1, 0)) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setBackground(kIdentificationBack);
        }
        ss_ModuleIDData->setCellLocked(r, 1, true);
        ss_ModuleIDData->setCellLocked(r, 2, false);
        ss_ModuleIDData->setRowHeight(r, 24);
    }
    quiet_ = was;
    QFont bold = ss_ModuleIDData->horizontalHeader()->font();
    bold.setBold(true);
    for (int c = 1; c <= 2; ++c)
        if (QTableWidgetItem* h = ss_ModuleIDData->horizontalHeaderItem(c - 1))
            h->setFont(bold);
    fitIdentificationColumns();
}

void ModuleIdentityPanel::fitIdentificationColumns() {
    // Multiplying before dividing keeps the whole-number result close: a width of 501 gives 200. A
    // grid not yet laid out can have no width, and its columns are then left until a resize event
    // comes.
    if (const int width = ss_ModuleIDData->viewport()->width(); width > 0)
        ss_ModuleIDData->setColWidth(1, width * 2 / 5);
}

// ---- the modules grid ----

void ModuleIdentityPanel::ShowModuleIdentification() {
    const QStringList ids = ModuleIdentificationView(
        p_.system, p_.moduleFileNames, p_.moduleFileFolders, std::clamp(p_.currentModule, 0, 13));
    const bool was = quiet_;
    quiet_ = true;
    // A row beyond the end of the list gets an empty text, so values of the module shown before
    // don't remain.
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        ss_ModuleIDData->setCellText(r, 2, ids.value(r - 1));
    quiet_ = was;
}

// An edit of one cell stores the whole value column, so the cells must all belong to the current
// module when this runs. Module 0 can be shown but is never written from here.
void ModuleIdentityPanel::StoreModuleIdentification() {
    const int m = p_.currentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    QStringList texts;
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        texts.append(ss_ModuleIDData->cellText(r, 2));
    ::StoreModuleIdentification(p_.system, p_.moduleFileNames, p_.moduleFileFolders, m, texts);
}

void ModuleIdentityPanel::ss_ModuleIDData_RightClick(int, int row) {
    // Only the file name and folder rows offer the file search; a right click elsewhere does
    // nothing.
    if (row != kIdentificationFileNameRow && row != kIdentificationFileFolderRow)
        return;
    const int m = p_.currentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Find Module File");
    request.filter = QStringLiteral("System Module Files (*.mdl)|*.mdl");
    request.fileName = GetFileName(p_.moduleFilePaths[std::size_t(m)]);
    request.mustExist = true;
    const std::optional<QString> path = ui().openFileName(request);
    // Cancelling or returning a blank path leaves both cells and the stored file as they were.
    if (!path || path->trimmed().isEmpty()) {
        ui().setHourglass(false);
        ui().processEvents();
        return;
    }
    // Name and folder are both written before the store, which reads all rows together; storing in
    // between would pair the new name with the old folder.
    ss_ModuleIDData->setCellText(kIdentificationFileNameRow, 2, GetFileName(*path));
    ss_ModuleIDData->setCellText(kIdentificationFileFolderRow, 2, GetFolder(*path));
    StoreModuleIdentification();
}


// Returns the number in the box, or 0 after telling the user why it can't be used and putting the
// cursor there.
int ModuleIdentityPanel::moduleCommandNumber() {
    // Halves round to the even number in the default rounding mode: 2.5 gives 2, 3.5 gives 4, and
    // 0.5 gives 0, which is refused below.
    const double read = std::nearbyint(leadingNumber(txt_ModuleNumber->text()));
    if (read < 1) {
        MsgBox(QStringLiteral("Please enter a module number in the Module Number box."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Missing Module Number"));
        // The number box is on the first tab, so that tab has to be in front before the box can
        // take the focus.
        tab_ModuleData->setCurrentIndex(0);
        txt_ModuleNumber->setFocus();
        return 0;
    }
    // Compared while still a double, so a very large number is refused before the conversion to
    // int could overflow.
    if (read > kLastChainModule) {
        MsgBox(kModuleNumberRangeText, MsgButtons::OK, MsgIcon::Information,
               kModuleNumberRangeTitle);
        tab_ModuleData->setCurrentIndex(0);
        txt_ModuleNumber->setFocus();
        return 0;
    }
    return int(read);
}

// Like moduleCommandNumber, this gives 0 once a refusal has been shown, but it leaves the tab and
// the focus as they are. `n` is filled in by the check itself.
int ModuleIdentityPanel::moduleNumberForCommand() {
    int n = 0;
    if (const auto refusal = ModuleNumberRefusal(txt_ModuleNumber->text(), n,
                                                 ModuleNumberReading::LeadingNumberRounded)) {
        ShowRefusal(*refusal);
        return 0;
    }
    return n;
}
