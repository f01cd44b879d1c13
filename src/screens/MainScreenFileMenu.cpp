// The main screen's File menu.
#include "screens/MainScreen.h"

void Velmoran::mnu_File_Action_Click(int) {
    commandNotAvailable(QStringLiteral("File"));
}

void Velmoran::mnu_BRLink_Click(int) {
    commandNotAvailable(QStringLiteral("Brevant"));
}

void Velmoran::mnu_Print_Click(int) {
    commandNotAvailable(QStringLiteral("Print"));
}

void Velmoran::mnu_ReportOptions_Click(int) {
    commandNotAvailable(QStringLiteral("Report Options"));
}

void Velmoran::mnu_File_List_Click(int) {
    commandNotAvailable(QStringLiteral("Recent File"));
}

void Velmoran::mnu_Exit_Click() {
    commandNotAvailable(QStringLiteral("Exit"));
}
