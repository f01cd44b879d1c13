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
#include "system/ui/SystemModelGUI.h"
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

bool SystemModelGUI::CheckParameterSelected() {
    return ModuleParameterSelected(analysis_, session_, ss_data, kNameColumn,
                                   moduleOf(session_.CurrentModule));
}

void SystemModelGUI::mnu_Tools_Click(int index) {
    // Item 4, the regression analysis, has no window.
    if (index < 0 || index > 5 || index == 4)
        return;
    StoreParameterNames();
    int m = moduleOf(session_.CurrentModule);
    txt_ModuleNumber->setEnabled(false);
    if (index == 3 || index == 5) {
        OpenModuleCalculator({analysis_, session_, settings_}, this, Screen::SystemGUI, index, m);
        RefreshModuleDisplay();
    } else if (CheckParameterSelected()) {
        const int r = std::clamp(int(session_.CurrentModuleRow), 1, kLastParameterRow);
        if (index == 0) {
            ui().setHourglass(true);
            ss_data->SetActiveCell(kNameColumn, r);
            if (const int shown = moduleInBoxNumber(); shown > 0)
                m = shown;
            analysis_.ModuleParameterName.at(m, r) = ss_data->cellText(r, kNameColumn).trimmed();
            ui().setHourglass(false);
        }
        // The receiver makes this cell active again.
        SavedCellRow = r;
        SavedCellCol = kNameColumn;
        OpenModuleRowWorksheet(
            {analysis_, session_, settings_}, this, Screen::SystemGUI,
            [this](const ModuleRowResult& result) { receiveModuleRow(result); }, index, m, r,
            {ss_data->MaxRows(), ss_data->cellText(r, kNameColumn + 2)}, ss_data);
    }
    txt_ModuleNumber->setEnabled(true);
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
    StoreParameterNames();
    // Only the module the panel shows has rows to correlate.
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule || m > analysis_.ModuleCount)
        return;
    txt_ModuleNumber->setEnabled(false);
    if (OpenModuleCorrelations({analysis_, session_, settings_}, this, Screen::SystemGUI, m)) {
        ShowRefusals(ComputeModuleUncertainty(analysis_, session_).refusals);
        ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, m));
        showSystemTables();
    }
    txt_ModuleNumber->setEnabled(true);
}

void SystemModelGUI::ss_data_CellClicked(int column, int row) {
    if (files_.busy || row < 1 || row > kLastParameterRow)
        return;
    session_.CurrentModuleRow = qint16(row);
    ui().processEvents();
    // The row header's click leaves the row's name current, not the whole
    // row selected.
    const int cell = std::max(column, kNameColumn);
    ss_data->SetActiveCell(cell, row);
    const int m = session_.CurrentModule;
    QString caption = QStringLiteral("Module Parameters Table");
    if (m >= 1 && m <= kLastChainModule)
        if (const QString d = analysis_.ModuleParameterDescription.at(m, row).trimmed();
            !d.isEmpty())
            caption = d;
    pnl_ParamName->setText(caption);
    if (tab_Views->currentIndex() == 2)
        pnl_SSRow->setText(QStringLiteral("Row %1").arg(row));
    if (column == 0) {
        if (!mnu_Worksheets) {
            mnu_Worksheets = new QMenu(QStringLiteral("Worksheets"), this);
            mnu_Worksheets->setObjectName(QStringLiteral("mnu_Worksheets"));
            // The menu bar's menus were scaled with the window; this one too.
            if (const auto* tools = MenuBar->findChild<QMenu*>(QStringLiteral("mnu_ToolsList")))
                mnu_Worksheets->setFont(tools->font());
            const char* const items[] = {"Error Source Worksheet",
                                         "Digital Sampling Error Worksheet",
                                         "Computation Error Worksheet"};
            for (int i = 0; i < 3; ++i) {
                QAction* a = mnu_Worksheets->addAction(QString::fromLatin1(items[i]));
                a->setObjectName(menuItemName(QStringLiteral("mnu_Worksheet"), i));
                connect(a, &QAction::triggered, this, [this, i] { mnu_Worksheet_Click(i); });
            }
        }
        mnu_Worksheets->popup(QCursor::pos());
    }
    UpdateEditMenu();
    const bool named = LastFilledRow(ss_data, kNameColumn) > 0;
    for (int i = 5; i <= 9; ++i)
        if (QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_EditOption"), i))
            a->setVisible(named);
    ss_data->SetActiveCell(cell, row);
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

void SystemModelGUI::mnu_Zoom_Click(int index) {
    static constexpr int kPercent[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
    if (index >= 0 && index < 9)
        MetaDraw->setZoom(kPercent[index]);
}

// ---- Print ----

void SystemModelGUI::mnu_Print_Click(int index) {
    pressCommitButton();
    showSystemTables();
    if (index >= 0 && index <= 3) {
        // The system report prints the diagram that T holds.
        if (index >= 2)
            keepDiagram();
        ShowSystemModelReport({analysis_, session_, settings_}, this, index >= 2, index % 2 == 1);
    } else if (index == 4) {
        // Its previews of the system report show the diagram of T too.
        keepDiagram();
        session_.CurrentScreen = Screen::SystemGUI;
        ShowReportOptions(analysis_, session_, settings_, this);
    }
}

// ---- Notes ----

void SystemModelGUI::mnu_Notes_Click(int index) {
    // Without a module in the number box its notes items stay off; the
    // system analysis notes belong to no module and stay usable.
    const bool moduleEntered = std::nearbyint(leadingNumber(txt_ModuleNumber->text())) > 0;
    if ((index == 0 || index == 1) && !moduleEntered) {
        UpdateNotesMenu();
        return;
    }
    pressCommitButton();
    RunNotesItem({analysis_, session_, settings_}, this, index, session_.CurrentModule);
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
