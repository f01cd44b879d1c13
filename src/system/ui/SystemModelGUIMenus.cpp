// The System Model GUI window's Tools, View, Print, Notes, Run, Startup
// Screen, Go To and Help menus, and the parameter grid's cell click with its
// Worksheets pop-up.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "system/ModuleChain.h"
#include "core/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "system/ui/SystemReportCommands.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/RunCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"

namespace {

constexpr int kNameColumn = 1;

int moduleOf(int m) {
    return std::clamp(m, 1, kLastChainModule);
}

}  // namespace

// ---- Tools ----

void SystemModelGUI::mnu_Tools_Click(int index) {
    // Item 4, the regression analysis, has no window.
    if (index < 0 || index > 5 || index == 4)
        return;
    grid_->StoreParameterNames();
    int m = moduleOf(session_.CurrentModule);
    identity_->setModuleNumberEnabled(false);
    if (index == 3 || index == 5) {
        OpenModuleCalculator({analysis_, session_, settings_}, services(), this, Screen::SystemGUI,
                             index, m);
        RefreshModuleDisplay();
    } else if (grid_->CheckParameterSelected()) {
        const int r = std::clamp(int(session_.CurrentModuleRow), 1, kLastParameterRow);
        if (index == 0) {
            ui().setHourglass(true);
            ss_data->SetActiveCell(kNameColumn, r);
            if (const int shown = identity_->moduleInBox(); shown > 0)
                m = shown;
            analysis_.system[m].row(r).ModuleParameterName =
                ss_data->cellText(r, kNameColumn).trimmed();
            ui().setHourglass(false);
        }
        // The receiver makes this cell active again.
        grid_->rememberCell(r, kNameColumn);
        OpenModuleRowWorksheet(
            {analysis_, session_, settings_}, services(), this, Screen::SystemGUI,
            [this](const ModuleRowResult& result) { receiveModuleRow(result); }, index, m, r,
            {ss_data->MaxRows(), ss_data->cellText(r, kNameColumn + 2)}, ss_data);
    }
    identity_->setModuleNumberEnabled(true);
}

void SystemModelGUI::mnu_Worksheet_Click(int index) {
    if (index < 0 || index > 2)
        return;
    // The pop-up's row is the grid's, with the focus, as Tools expects.
    const int r = std::clamp(int(session_.CurrentModuleRow), 1, kLastParameterRow);
    ss_data->SetActiveCell(kNameColumn, r);
    ss_data->setFocus();
    mnu_Tools_Click(index);
}

void SystemModelGUI::mnu_Correlations_Click() {
    grid_->StoreParameterNames();
    // Only the module the panel shows has rows to correlate.
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule || m > analysis_.system.ModuleCount)
        return;
    identity_->setModuleNumberEnabled(false);
    if (OpenModuleCorrelations({analysis_, session_, settings_}, services(), this,
                               Screen::SystemGUI, m)) {
        panel_->recomputeChain();
        ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, m));
        tables_->showSystemTables();
    }
    identity_->setModuleNumberEnabled(true);
}

void SystemModelGUI::mnu_Options_Click() {
    showOptionsTab(session_, settings_, 0);
}

void SystemModelGUI::mnu_Run_Click(int index) {
    runMenuCommand({analysis_, session_, settings_}, index);
}

// ---- View ----

void SystemModelGUI::mnu_View_Click(int index) {
    if (index >= 0 && index <= 2) {
        ShowSystemViewer({analysis_, session_, settings_}, this, index);
    } else if (index == 4) {
        pressCommitButton();
        ShowModulePareto({analysis_, session_, settings_}, this, Screen::SystemGUI);
    }
}

// ---- Print ----

void SystemModelGUI::mnu_Print_Click(int index) {
    pressCommitButton();
    tables_->showSystemTables();
    if (index >= 0 && index <= 3) {
        // The system report prints the diagram that T holds.
        if (index >= 2)
            diagram_->keepDiagram();
        ShowSystemModelReport({analysis_, session_, settings_}, this, index >= 2, index % 2 == 1);
    } else if (index == 4) {
        // Its previews of the system report show the diagram of T too.
        diagram_->keepDiagram();
        session_.CurrentScreen = Screen::SystemGUI;
        ShowReportOptions(analysis_, session_, settings_, services(), this);
    }
}

// ---- Notes ----

void SystemModelGUI::mnu_Notes_Click(int index) {
    // Without a module in the number box its notes items stay off; the
    // system analysis notes belong to no module and stay usable.
    const bool moduleEntered = std::nearbyint(leadingNumber(identity_->moduleNumber())) > 0;
    if ((index == 0 || index == 1) && !moduleEntered) {
        UpdateNotesMenu();
        return;
    }
    pressCommitButton();
    RunNotesItem({analysis_, session_, settings_}, services(), this, index, session_.CurrentModule);
    UpdateNotesMenu();
}

// ---- Startup Screen, Go To, Help ----

void SystemModelGUI::mnu_StartupScreen_Click(int index) {
    if (!chooseStartupScreen(settings_, index))
        return;
    for (int i = 0; i <= 6; ++i)
        findMenuItem(MenuBar, QStringLiteral("mnu_StartupScreen"), i)
            ->setChecked(i == settings_.StartupScreenIndex);
}

void SystemModelGUI::mnu_GoToTopic_Click(int index) {
    RunGoToItem({analysis_, session_, settings_}, this, Screen::SystemGUI, 5, index);
}

void SystemModelGUI::mnu_Help_Click(int index) {
    RunSystemHelpItem({analysis_, session_, settings_}, this, Screen::SystemGUI, index);
}
