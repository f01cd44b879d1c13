// The main screen's Tools menu and the units taken from the instrument database.
#include "screens/MainScreen.h"

void Velmoran::mnu_Correlations_Click() {
    commandNotAvailable(QStringLiteral("Correlations"));
}

void Velmoran::mnu_SPC_Action_Click(int) {
    commandNotAvailable(QStringLiteral("SMPC"));
}

void Velmoran::mnu_Scratchpad_Click() {
    commandNotAvailable(QStringLiteral("Scratchpad"));
}

void Velmoran::mnu_Reliability_Click() {
    commandNotAvailable(QStringLiteral("Reliability Model"));
}

void Velmoran::mnu_Options_Click() {
    commandNotAvailable(QStringLiteral("Options"));
}

void Velmoran::mnu_Select_SU_Click() {
    commandNotAvailable(QStringLiteral("Select Subject Unit from Database"));
}

void Velmoran::mnu_Select_MTE_Click() {
    commandNotAvailable(QStringLiteral("Select Measuring Unit from Database"));
}

void Velmoran::mnu_Configuration_Click() {
    commitTypedCell();
    ChangeMeasurementConfiguration();
}
