// The System Model GUI window's Tools, View, Print, Notes, Run, Startup
// Screen, Go To and Help menus.
#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "reports/ParetoPlot.h"
#include "reports/ReportOptions.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelSeams.h"
#include "system/ui/SystemReportCommands.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"

void SystemModelGUI::mnu_Print_Click(int index) {
    pressCommitButton();
    showSystemTables();
    if (index >= 0 && index <= 3) {
        // The system report prints the diagram that T holds.
        if (index >= 2)
            keepDiagram();
        ShowSystemModelReport(this, index >= 2, index % 2 == 1);
    } else if (index == 4) {
        CurrentScreen = Screen::SystemGUI;
        ShowReportOptions(gAnalysis, gSession, gSettings, this);
    }
}

void SystemModelGUI::mnu_StartupScreen_Click(int index) {
    if (!chooseStartupScreen(index))
        return;
    for (int i = 0; i <= 6; ++i)
        findMenuItem(MenuBar, QStringLiteral("mnu_StartupScreen"), i)
            ->setChecked(i == StartupScreenIndex);
}

void SystemModelGUI::mnu_Zoom_Click(int index) {
    static constexpr int kPercent[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
    if (index >= 0 && index < 9)
        MetaDraw->setZoom(kPercent[index]);
}

void SystemModelGUI::mnu_Tools_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Tools"));
}

void SystemModelGUI::mnu_Worksheet_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Worksheets"));
}

void SystemModelGUI::mnu_Correlations_Click() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this,
                           QStringLiteral("Correlation Analysis Worksheet"));
}

void SystemModelGUI::mnu_View_Click(int index) {
    if (index == 4) {
        ShowParetoPlot(gAnalysis, gSession, gSettings, this);
        return;
    }
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("View"));
}

void SystemModelGUI::mnu_Notes_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Notes"));
}

void SystemModelGUI::mnu_Options_Click() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Options"));
}

void SystemModelGUI::mnu_Run_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Run"));
}

void SystemModelGUI::mnu_GoToTopic_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Go To"));
}

void SystemModelGUI::mnu_Help_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Help"));
}

void SystemModelGUI::ss_data_CellClicked(int, int) {}
