// The main screen's View, Startup Screen, Run, Notes, Go To and Help menus.
#include "screens/MainScreen.h"

void Velmoran::mnu_SUPlot_Click() {
    commandNotAvailable(QStringLiteral("Subject Parameter Distribution"));
}

void Velmoran::mnu_MTEPlot_Click() {
    commandNotAvailable(QStringLiteral("Measuring Parameter Distribution"));
}

void Velmoran::mnu_ProcessPlot_Click() {
    commandNotAvailable(QStringLiteral("Measurement Process Uncertainty Distribution"));
}

void Velmoran::mnu_Plot_UGrowth_Click() {
    commandNotAvailable(QStringLiteral("Uncertainty Growth"));
}

void Velmoran::mnu_ParetoChart_Click() {
    commandNotAvailable(QStringLiteral("Pareto Diagram"));
}

void Velmoran::mnu_Setup_Start_Click(int) {
    commandNotAvailable(QStringLiteral("Startup Screen"));
}

void Velmoran::mnu_RunAction_Click(int) {
    commandNotAvailable(QStringLiteral("Run"));
}

void Velmoran::mnu_Notes_Click() {
    commandNotAvailable(QStringLiteral("Notes"));
}

void Velmoran::mnu_Window_Action_Click(int) {
    commandNotAvailable(QStringLiteral("Go To"));
}

void Velmoran::mnu_Help_Action_Click(int) {
    commandNotAvailable(QStringLiteral("Help"));
}

void Velmoran::mnu_Run_Click() {}
