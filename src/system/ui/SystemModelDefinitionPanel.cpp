/*
 * Edits one module's definition and the system's name straight in the analysis, and tells its host
 * by signals what changed. The host calls load once, then showModule with the module to display;
 * the user's edits run the other way, from a box through its handler into p_.system, then the
 * changed flag, then a signal. The shared quiet_ flag and signal blockers keep refills from being
 * taken for edits. Choosing a module is just announced by moduleChosen, so the host has to make it
 * current and show it. Lists count from 0 and modules from 1, hence the steps of one throughout.
 */
#include "system/ui/SystemModelDefinitionPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "core/ModuleTables.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemViewEdit.h"

SystemModelDefinitionPanel::SystemModelDefinitionPanel(const SystemDefinitionParts& parts,
                                                       const Services& services, bool& quiet)
    : p_(parts), services_(services), quiet_(quiet) {
    setObjectName(QStringLiteral("DefinitionPanel"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    const auto combo = [this](const QString& name, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(editable);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        return c;
    };
    SystemNameBox = new QLineEdit(this);
    SystemNameBox->setObjectName(QStringLiteral("SystemNameBox"));
    cbo_ModuleName = combo(QStringLiteral("cbo_ModuleName"), true);
    cbo_ModuleNumber = combo(QStringLiteral("cbo_ModuleNumber"), false);
    cbo_ModuleNumber->setMinimumContentsLength(3);
    MeasAreaBox = combo(QStringLiteral("MeasAreaBox"), false);
    OutputUnitsBox = combo(QStringLiteral("OutputUnitsBox"), false);
    OffsetUnitsBox = combo(QStringLiteral("OffsetUnitsBox"), false);
    const QStringList labels{QStringLiteral("SYSTEM NAME"),   QStringLiteral("Module Name"),
                             QStringLiteral("Module Number"), QStringLiteral("Output Meas. Area"),
                             QStringLiteral("Output Units"),  QStringLiteral("Uncertainty Units")};
    QWidget* boxes[] = {SystemNameBox, cbo_ModuleName, cbo_ModuleNumber,
                        MeasAreaBox,   OutputUnitsBox, OffsetUnitsBox};
    // Three fields a row, so that the equation panels fit beside the tabs.
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(labels[i], this);
        l->setObjectName(QStringLiteral("pnl_Label(%1)").arg(i));
        // Labels take the even grid rows and boxes the odd rows below them. Field 4, for example,
        // has 4 / 3 * 2 = 2, so its label is in row 2, column 1, and its box in row 3.
        grid->addWidget(l, i / 3 * 2, i % 3);
        grid->addWidget(boxes[i], i / 3 * 2 + 1, i % 3);
    }
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);

    // Index 0 stands for module 1. The code that refills this list blocks its signals, as the -1
    // of an emptied list would otherwise arrive here as module 0.
    connect(cbo_ModuleNumber, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!quiet_ && index + 1 != p_.currentModule)
            emit moduleChosen(index + 1);
    });
    cbo_ModuleNumber->installEventFilter(this);
    // Return in an editable combo box would append the typed text as a new entry, and the entries
    // would no longer match the module numbers by position.
    cbo_ModuleName->setInsertPolicy(QComboBox::NoInsert);
    connect(cbo_ModuleName, &QComboBox::activated, this,
            &SystemModelDefinitionPanel::cbo_ModuleName_Picked);
    // editingFinished comes on Return and again when the focus leaves, so an unchanged name must
    // end here without marking the analysis changed.
    connect(SystemNameBox, &QLineEdit::editingFinished, this, [this] {
        if (quiet_ || SystemNameBox->text() == p_.system.SystemName)
            return;
        p_.system.SystemName = SystemNameBox->text();
        p_.analysisChanged = true;
        emit systemNameChanged();
    });
    connect(cbo_ModuleName->lineEdit(), &QLineEdit::editingFinished, this,
            &SystemModelDefinitionPanel::cbo_ModuleName_LostFocus);
    connect(MeasAreaBox, &QComboBox::currentIndexChanged, this,
            &SystemModelDefinitionPanel::MeasAreaBox_Change);
    // Both units boxes share this handler; the member pointer picks which of the module's two unit
    // texts is compared and written. An index below 0 means that nothing is chosen, which must not
    // wipe the stored units.
    const auto takeUnits = [this](QComboBox* box, QString ChainModule::*units) {
        const std::size_t s = std::size_t(std::clamp(int(p_.currentModule), 0, 13));
        QString& moduleUnits = p_.system[s].*units;
        if (quiet_ || box->currentIndex() < 0 || box->currentText() == moduleUnits)
            return;
        moduleUnits = box->currentText();
        p_.analysisChanged = true;
        emit unitsChanged();
    };
    connect(OutputUnitsBox, &QComboBox::currentIndexChanged, this,
            [this, takeUnits] { takeUnits(OutputUnitsBox, &ChainModule::ModuleOutputUnits); });
    connect(OffsetUnitsBox, &QComboBox::currentIndexChanged, this, [this, takeUnits] {
        takeUnits(OffsetUnitsBox, &ChainModule::ModuleUncertaintyUnits);
    });

    // The module number's spinner beside its list.
    spn_ModuleNumber = SystemModelUpDown(QStringLiteral("spn_ModuleNumber"), this,
                                         [this](bool up) { spn_ModuleNumber_Click(up); });
    // The cell has to be read before the list is taken out of the grid, since its position is lost
    // with it. The list was field 2, so the row made of list and spinner goes back to row 1,
    // column 2.
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(cbo_ModuleNumber), &row, &column, &rows, &columns);
    grid->removeWidget(cbo_ModuleNumber);
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(1);
    box->addWidget(cbo_ModuleNumber, 1);
    box->addWidget(spn_ModuleNumber);
    grid->addLayout(box, row, column);
}

SystemModelDefinitionPanel::~SystemModelDefinitionPanel() = default;

// Turns a current module outside the chain into the nearest valid one: 0 gives 1, and a number
// beyond kLastChainModule gives kLastChainModule.
int SystemModelDefinitionPanel::currentModule() const {
    return std::clamp(int(p_.currentModule), 1, kLastChainModule);
}

void SystemModelDefinitionPanel::load() {
    {
        const QSignalBlocker quiet(cbo_ModuleNumber);
        cbo_ModuleNumber->clear();
        cbo_ModuleNumber->addItems(ModuleNumberEntries(p_.system));
    }
    const QSignalBlocker quiet(MeasAreaBox);
    // The flag is cleared before the fill, so that it starts without an earlier error, and again
    // after it, so that an error met while listing areas does not linger in the session.
    p_.session.ErrorFlag = false;
    FillMeasurementAreaList(p_.session, p_.settings, MeasAreaBox);
    p_.session.ErrorFlag = false;
}

// Refills the boxes from the analysis without writing to it. The name goes first, then the area,
// then the units, whose lists depend on the area.
void SystemModelDefinitionPanel::showModule(int m) {
    const std::size_t s = std::size_t(std::clamp(m, 0, 13));
    SystemNameBox->setText(p_.system.SystemName);
    {
        const QSignalBlocker quiet(cbo_ModuleName);
        cbo_ModuleName->clear();
        cbo_ModuleName->addItems(ModuleNameEntries(p_.system));
        cbo_ModuleName->setCurrentIndex(m - 1);
        // Choosing an entry puts that entry's own text in the edit field, so the name from the
        // table has to be set after the index.
        cbo_ModuleName->setEditText(p_.system.SystemModuleTable.ModuleName[s]);
        nameModule_ = m;
        // Read back from the box, so that cbo_ModuleName_LostFocus compares the box with exactly
        // what it showed and not with the table's text.
        filledName_ = cbo_ModuleName->currentText();
    }
    // Without the blocker on the area box, setting its index could run MeasAreaBox_Change, which
    // would replace the module's stored units with the first ones of the area.
    const QSignalBlocker a(MeasAreaBox), b(OutputUnitsBox), c(OffsetUnitsBox);
    // An area missing from the list gives -1, and the box then shows no choice; the stored area is
    // left as it is.
    MeasAreaBox->setCurrentIndex(MeasAreaBox->findText(p_.system[s].ModuleOutputParameter));
    UnitsFillScope scope;
    const QString area = p_.system[s].ModuleOutputParameter;
    OutputUnitsBox->clear();
    OffsetUnitsBox->clear();
    // A module without an area, or with "NONE" in upper or lower case, keeps both units lists
    // empty.
    if (!area.trimmed().isEmpty() && area.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) != 0)
        ShowModuleUnits(p_.system, p_.settings, s, OutputUnitsBox, OffsetUnitsBox, true);
    p_.session.ErrorFlag = false;
}

void SystemModelDefinitionPanel::showModuleNumbers(int m) {
    const QSignalBlocker quiet(cbo_ModuleNumber);
    cbo_ModuleNumber->clear();
    cbo_ModuleNumber->addItems(ModuleNumberEntries(p_.system));
    cbo_ModuleNumber->setCurrentIndex(m - 1);
}

void SystemModelDefinitionPanel::resetModuleNumbers() {
    const QSignalBlocker quiet(cbo_ModuleNumber);
    cbo_ModuleNumber->clear();
    cbo_ModuleNumber->addItem(QStringLiteral("1"));
    cbo_ModuleNumber->setCurrentIndex(0);
}

// The blocker keeps moduleChosen from being sent back to a host that is already changing the
// module.
void SystemModelDefinitionPanel::setModuleNumber(int m) {
    const QSignalBlocker quiet(cbo_ModuleNumber);
    cbo_ModuleNumber->setCurrentIndex(m - 1);
}

int SystemModelDefinitionPanel::selectedModule() const {
    return cbo_ModuleNumber->currentIndex() + 1;
}

bool SystemModelDefinitionPanel::hasModuleNumbers() const {
    return cbo_ModuleNumber->count() > 0;
}

void SystemModelDefinitionPanel::setModuleChoiceEnabled(bool enabled) {
    cbo_ModuleNumber->setEnabled(enabled);
}

QString SystemModelDefinitionPanel::area() const {
    return MeasAreaBox->currentText();
}

QString SystemModelDefinitionPanel::outputUnits() const {
    return OutputUnitsBox->currentText();
}

QString SystemModelDefinitionPanel::uncertaintyUnits() const {
    return OffsetUnitsBox->currentText();
}

QString SystemModelDefinitionPanel::moduleName() const {
    return cbo_ModuleName->currentText();
}

// Renews the remembered module and text along with the box; otherwise the next exit from it would
// see a difference and rename the module once more.
void SystemModelDefinitionPanel::showModuleName(int m, const QString& name) {
    const QSignalBlocker quiet(cbo_ModuleName);
    cbo_ModuleName->setItemText(m - 1, name);
    cbo_ModuleName->setEditText(name);
    nameModule_ = m;
    filledName_ = cbo_ModuleName->currentText();
}

// The cast gives both branches a common pointer type, as a line edit and a combo box share just
// their base class.
void SystemModelDefinitionPanel::focusName(bool systemName) {
    (systemName ? static_cast<QWidget*>(SystemNameBox) : cbo_ModuleName)->setFocus();
}

void SystemModelDefinitionPanel::focusArea() {
    MeasAreaBox->setFocus();
}

bool SystemModelDefinitionPanel::updateUnits(QWidget* opener) {
    return RunUpdateUnits(p_.session, p_.settings, services_.databases, opener, MeasAreaBox,
                          OutputUnitsBox, OffsetUnitsBox);
}

bool SystemModelDefinitionPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbo_ModuleNumber && event->type() == QEvent::KeyPress) {
        // Digits choose or add a module; the other keys move nothing.
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        if (t.size() == 1 && t[0].isDigit()) {
            cbo_ModuleNumber_KeyDown(t[0].digitValue());
            return true;
        }
        // Tab and Backtab pass on, so that the keyboard can leave the list. Keys such as the
        // arrows stop here, since they would change the index and with it the module.
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Stops at the ends of the list: with 4 entries, up on index 3 and down on index 0 do nothing. The
// index change itself leads to moduleChosen through the list's handler.
void SystemModelDefinitionPanel::spn_ModuleNumber_Click(bool up) {
    const int i = cbo_ModuleNumber->currentIndex();
    // The list's own selection handling makes the module current.
    if (up && i < cbo_ModuleNumber->count() - 1)
        cbo_ModuleNumber->setCurrentIndex(i + 1);
    else if (!up && i > 0)
        cbo_ModuleNumber->setCurrentIndex(i - 1);
}

// Sends at most one signal: moduleChosen when the digit leads to another module, else chainGrown
// when the chain got longer. A refusal is shown and leaves the list alone.
void SystemModelDefinitionPanel::cbo_ModuleNumber_KeyDown(int digit) {
    // A text that is not a number, such as that of an empty list, counts as 0.
    const int shown = cbo_ModuleNumber->currentText().toInt();
    const TypedModuleNumber t = ModuleNumberFromDigit(p_.system, p_.analysisChanged, digit, shown);
    if (t.refusal) {
        ShowRefusals({*t.refusal});
        return;
    }
    // The list is refilled before the signals go out, so that the host finds the new number in it.
    // The current module stays chosen meanwhile, and the blocker keeps that from looking like a
    // choice.
    if (t.grown) {
        const QSignalBlocker quiet(cbo_ModuleNumber);
        cbo_ModuleNumber->clear();
        cbo_ModuleNumber->addItems(ModuleNumberEntries(p_.system));
        cbo_ModuleNumber->setCurrentIndex(currentModule() - 1);
    }
    if (t.number >= 1 && t.number != p_.currentModule)
        emit moduleChosen(t.number);
    else if (t.grown)
        emit chainGrown();
}

// Index 2 means module 3. Picking the current module, or an entry beyond the chain's count,
// changes nothing.
void SystemModelDefinitionPanel::cbo_ModuleName_Picked(int index) {
    const int i = index + 1;
    if (quiet_ || i == p_.currentModule || i > p_.system.ModuleCount)
        return;
    emit moduleChosen(i);
}

void SystemModelDefinitionPanel::cbo_ModuleName_LostFocus() {
    // The box is left also when another view or module took over since it
    // was filled: the name stays the module's it was filled for.
    if (quiet_ || nameModule_ < 1 || cbo_ModuleName->currentText() == filledName_)
        return;
    const int m = nameModule_;
    // Kept from before the call, since renaming can also change the number of modules; a changed
    // count calls for new lists even when no rename is reported.
    const int count = p_.system.ModuleCount;
    const bool renamed =
        RenameModule(p_.system, p_.analysisChanged, m, cbo_ModuleName->currentText());
    // Remembered at once, whether or not the name was accepted, so that Return followed by leaving
    // the box does not try the same rename twice.
    filledName_ = cbo_ModuleName->currentText();
    if (!renamed && count == p_.system.ModuleCount)
        return;
    const bool was = quiet_;
    quiet_ = true;
    {
        const QSignalBlocker a(cbo_ModuleName), b(cbo_ModuleNumber);
        cbo_ModuleName->clear();
        cbo_ModuleName->addItems(ModuleNameEntries(p_.system));
        cbo_ModuleName->setCurrentIndex(m - 1);
        cbo_ModuleNumber->clear();
        cbo_ModuleNumber->addItems(ModuleNumberEntries(p_.system));
        cbo_ModuleNumber->setCurrentIndex(m - 1);
        filledName_ = cbo_ModuleName->currentText();
    }
    quiet_ = was;
    emit moduleRenamed();
}

// Stores the new area, rebuilds both units lists for it and takes over their current entries. The
// signal comes last, so that receivers find area and units already matching.
void SystemModelDefinitionPanel::MeasAreaBox_Change() {
    if (quiet_ || MeasAreaBox->currentIndex() < 0)
        return;
    const std::size_t s = std::size_t(currentModule());
    p_.system[s].ModuleOutputParameter = MeasAreaBox->currentText();
    p_.analysisChanged = true;
    // The new area's first units become the module's.
    QString area = MeasAreaBox->currentText().trimmed();
    if (area.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        area.clear();
    {
        const QSignalBlocker a(OutputUnitsBox), b(OffsetUnitsBox);
        UnitsFillScope scope;
        OutputUnitsBox->clear();
        OffsetUnitsBox->clear();
        // Both arguments are set afresh for the second list, so that nothing the first fill may
        // have left in them reaches it.
        QString none;
        QString areaCopy = area;
        FillUnitsCombo(p_.settings, OutputUnitsBox, areaCopy, none);
        areaCopy = area;
        none.clear();
        FillUnitsCombo(p_.settings, OffsetUnitsBox, areaCopy, none);
        p_.session.ErrorFlag = false;
    }
    // Read after the lists are filled. An area that offers no units leaves the boxes empty, and
    // empty texts are then stored in place of the old area's units.
    p_.system[s].ModuleOutputUnits = OutputUnitsBox->currentText();
    p_.system[s].ModuleUncertaintyUnits = OffsetUnitsBox->currentText();
    emit areaChanged();
}
