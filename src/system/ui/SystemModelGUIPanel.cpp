// The System Model GUI window's module panel: the current module shown as
// the second view of the module panel (name in column 1, no description
// column), chosen through the blocks of the diagram, the module number and
// name boxes and the modules table; its units lists and the layout of its
// parameter grid.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/SystemResults.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "system/ui/SystemModelGUILayout.h"
#include "system/ui/SystemModelLayout.h"
#include "system/ui/SystemViewShared.h"

namespace {

const ModulePanelColumns& kColumns = kDiagramViewColumns;

}  // namespace

void SystemModelGUI::RefreshModuleDisplay() {
    const int m = session_.CurrentModule;
    // A worksheet or a file command may have named itself in the title.
    showCaption();
    panelQuiet_ = true;
    identity_->setSystemName(analysis_.system.SystemName);
    panelQuiet_ = false;
    if (m < 1 || m > kLastChainModule || m > analysis_.system.ModuleCount) {
        ClearModulePanel();
        if (m == 0) {
            // Slot 0 is the system input: its name, area and units show.
            panelQuiet_ = true;
            identity_->setModuleNumber(QStringLiteral("0"));
            identity_->setModuleName(analysis_.system.SystemModuleTable.ModuleName[0]);
            identity_->fillUnits();
            panelQuiet_ = false;
        }
        DisplayedModule = m;
        tables_->showSystemTables();
        return;
    }
    panelQuiet_ = true;
    const std::size_t s = std::size_t(m);
    DisplayedModule = m;
    identity_->setModuleNumber(QString::number(m));
    identity_->setModuleName(analysis_.system.SystemModuleTable.ModuleName[s]);
    identity_->fillUnits();
    identity_->ShowModuleIdentification();
    // The rows and the input show the chain as computed from what was
    // entered (the units just shown included), not the results a file or a
    // command left stored.
    panel_->recomputeChain();
    equationsPanel_->showModuleEquations(analysis_.system[s].ModuleEquationRtf);
    ss_data->setColHeaderText(kColumns.component,
                              ComponentColumnHeader(analysis_.system[s].ModuleOutputUnits));
    // What the recomputation would tell was told when the values were typed.
    // It comes first: the rows show the coefficients it computes, which an
    // edit of a cell that shows an older one would otherwise read back.
    panel_->recomputeChain();
    grid_->showParameterRows();
    equationsPanel_->fillParameterPicker();
    grid_->showModuleInput();
    grid_->MarkParametersNotInEquation(StoredEquationText(analysis_.system[s].ModuleEquationRtf));
    panelQuiet_ = false;
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, m));
    session_.ErrorFlag = false;
    tables_->showSystemTables();
    pnl_AddParameters->setEnabled(!txt_ModuleEquation->toPlainText().trimmed().isEmpty());
    showModuleStatus();
}

void SystemModelGUI::ss_modules_CellClicked(int, int row) {
    if (row <= 0) {
        grid_->setStatus(QString(), QString());
        return;
    }
    if (row > ss_modules->MaxRows() || ::IsGridRowEmpty(ss_modules, row))
        return;
    const auto showStatus = [&] {
        const PanelStatus st =
            ModuleStatus(ss_modules->cellText(row, 1), row, ModuleStatusStyle::DiagramView);
        grid_->setStatus(st.first, st.second);
    };
    showStatus();
    if (row > analysis_.system.ModuleCount)
        return;
    panelQuiet_ = true;
    identity_->setModuleNumber(QString::number(row));
    panelQuiet_ = false;
    if (!SelectModuleByNumber())
        return;
    ss_data->SetActiveCell(1, 1);
    MetaDraw->setFocus();
    diagram_->FindDiagramObject(QStringLiteral("Number"), QString::number(row));
    UpdateEditMenu();
    UpdateToolsMenu();
}

// The module selection of this view: the module in the number box becomes
// the current one and the panel shows it.
bool SystemModelGUI::SelectModuleByNumber() {
    if (panelQuiet_ || identity_->moduleNumber().trimmed().isEmpty())
        return false;
    int n = 0;
    session_.ErrorFlag = false;
    if (ModuleNumberRefusal(identity_->moduleNumber(), n,
                            ModuleNumberReading::LeadingNumberRounded)) {
        MsgBox(kModuleNumberRangeText, MsgButtons::OK, MsgIcon::Information,
               kModuleNumberRangeTitle);
        // The panel still shows the module it showed; the box follows it.
        panelQuiet_ = true;
        if (DisplayedModule >= 1 && DisplayedModule <= kLastChainModule) {
            identity_->setModuleNumber(QString::number(DisplayedModule));
            session_.CurrentModule = qint16(DisplayedModule);
        } else {
            identity_->setModuleNumber(QString());
            DisplayedModule = 1;
            session_.CurrentModule = 1;
        }
        panelQuiet_ = false;
        ui().processEvents();
        session_.ErrorFlag = true;
        return false;
    }
    pressCommitButton();
    // An empty panel shows no module: no module takes the panel's equation
    // file.
    const int leaving =
        DisplayedModule >= 1 &&
                DisplayedModule <= std::min<int>(analysis_.system.ModuleCount, kLastChainModule)
            ? DisplayedModule
            : 0;
    if (session_.CurrentModule >= 1 && session_.CurrentModule <= analysis_.system.ModuleCount)
        grid_->StoreParameterNames();
    ModuleReference.detect();
    session_.ErrorFlag =
        !SwitchToModule(analysis_, session_, files_, leaving, n, GrownSlotNames::Kept);
    if (!session_.ErrorFlag)
        session_.CurrentModule = qint16(n);
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    ui().processEvents();
    ModuleReference.take();
    panelQuiet_ = true;
    identity_->setModuleName(analysis_.system.SystemModuleTable.ModuleName[std::size_t(n)]);
    identity_->setModuleNumber(QString::number(n));
    panelQuiet_ = false;
    grid_->StoreParameterNames();
    ss_data->SetActiveCell(1, 1);
    const PanelStatus st =
        ModuleStatus(ss_modules->cellText(n, 1), n, ModuleStatusStyle::DiagramView);
    grid_->setStatus(st.first, st.second);
    UpdateNotesMenu();
    ui().setHourglass(false);
    return true;
}

void SystemModelGUI::txt_ModuleName_LostFocus() {
    if (panelQuiet_ || !session_.UserEdited)
        return;
    session_.UserEdited = false;
    // Only a name typed into the box renames: an edit elsewhere leaves the
    // name the box was filled with (perhaps another module's) alone.
    if (!identity_->takeModuleNameEdit())
        return;
    const int m = identity_->moduleInBox();
    if (m == 0 || m != session_.CurrentModule)
        return;
    RenameModule(analysis_.system, session_.AnalysisChanged, m, identity_->moduleName());
    DiagramScene& md = canvas();
    // Several blocks or none: the module alone takes the name.
    if (md.selectedCount() == 1)
        md.setAttribute(md.walkFirstSelected(), QStringLiteral("Name"),
                        analysis_.system.SystemModuleTable.ModuleName[std::size_t(m)]);
    diagram_->FindDiagramObject(QStringLiteral("Number"), QString::number(m));
    tables_->showSystemTables();
}

void SystemModelGUI::txt_ModuleNumber_LostFocus() {
    if (!panelQuiet_ && session_.UserEdited) {
        session_.UserEdited = false;
        DiagramScene& md = canvas();
        int n = 0;
        // A refused number reaches no block: the selected one keeps its own.
        if (!ModuleNumberRefusal(identity_->moduleNumber(), n,
                                 ModuleNumberReading::LeadingNumberRounded)) {
            if (md.selectedCount() == 1)
                md.setAttribute(md.walkFirstSelected(), QStringLiteral("Number"),
                                QString::number(n));
            if (diagram_->FindDiagramObject(QStringLiteral("Number"), QString::number(n))) {
                panelQuiet_ = true;
                identity_->setModuleName(
                    md.attribute(md.walkFirstSelected(), QStringLiteral("Name")).trimmed());
                panelQuiet_ = false;
            }
        }
        if (SelectModuleByNumber()) {
            panelQuiet_ = true;
            identity_->setModuleName(analysis_.system.SystemModuleTable.ModuleName[std::size_t(n)]);
            panelQuiet_ = false;
        }
        tables_->showSystemTables();
    }
    UpdateEditMenu();
}
