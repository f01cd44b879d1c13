// The System Model GUI window's parameter rows and modules: inserting and
// deleting them with their blocks, and the file and font buttons of its two
// equation boxes.
#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelSeams.h"

void SystemModelGUI::InsertParameterRow() {}

void SystemModelGUI::InsertSystemModule() {}

void SystemModelGUI::mnu_EditModule_Click(int index) {
    static const char* const kCaptions[] = {"Add Module", "Insert Module", "Delete Module"};
    if (index >= 0 && index <= 2)
        ShowSystemModelCommand(SystemModelCommandGroup::ModulePanel, this,
                               QString::fromLatin1(kCaptions[index]));
}

void SystemModelGUI::EditInsertRows() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Insert Row"));
}

void SystemModelGUI::EditDeleteRows() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Delete Row"));
}

void SystemModelGUI::cmdParamEq_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Equation files"));
}

void SystemModelGUI::cmdCoeffEq_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Equation files"));
}

void SystemModelGUI::btn_Font_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this,
                           QStringLiteral("Select Equation Font"));
}
