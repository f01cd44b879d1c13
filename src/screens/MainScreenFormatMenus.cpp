// The main screen's Edit, Format and Combined Uncertainty menus.
#include "screens/MainScreen.h"

void Velmoran::mnu_Edit_Undo_Click() {
    commandNotAvailable(QStringLiteral("Undo"));
}

void Velmoran::mnu_Edit_Action_Click(int) {
    commandNotAvailable(QStringLiteral("Edit"));
}

void Velmoran::mnu_Precision_Click() {
    commandNotAvailable(QStringLiteral("Displayed Precision"));
}

void Velmoran::mnu_BoldFonts_Click() {
    commandNotAvailable(QStringLiteral("Bold Fonts"));
}

void Velmoran::mnu_BlankZeros_Click() {
    commandNotAvailable(QStringLiteral("Blank Zero Entries"));
}

void Velmoran::mnu_Combo_Option_Click(int) {
    commandNotAvailable(QStringLiteral("Combined Uncertainty"));
}

void Velmoran::mnu_SUCombo_Option_Click(int) {
    commandNotAvailable(QStringLiteral("Check Error Sources with Uncertainties"));
}

void Velmoran::mnu_Uncertainty_Options_Click(int) {
    commandNotAvailable(QStringLiteral("Total Combined Uncertainty"));
}

void Velmoran::mnu_Edit_Click() {}
