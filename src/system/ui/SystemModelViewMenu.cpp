// The System Model window's View, Go To and Help menus, its first activation
// and what leaving the screen does.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelEquationPanels.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelToolbarPanel.h"
#include "system/ui/SystemViewShared.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/MenuTree.h"
#include "ui/WindowHelpers.h"

void SystemModelForm::Form_Activate() {
    if (activated_)
        return;
    // Set before the events are processed, because one of them may activate the window again and
    // would otherwise start the arrangement twice.
    activated_ = true;
    // Pending layout and show events are handled first, since ArrangeProcedureSteps measures
    // positions of widgets.
    ui().processEvents();
    ArrangeEquationPanels();
}

void SystemModelForm::ArrangeEquationPanels() {
    ArrangeProcedureSteps();
    QFont f = pnl_AddParameters->font();
    f.setBold(false);
    pnl_AddParameters->setFont(f);
    equationPanels_->arrange();
    // The output equation is shown laid out already (ShowModuleEquation).
    refreshToolsItems();
    // The focus is set last, after the panels have been arranged.
    definitionPanel_->focusName(true);
}

void SystemModelForm::mnu_ViewTopic_Click(int index) {
    switch (index) {
        case 1:
        case 2:
        case 3:
            // Menu items 1 to 3 become viewers 0 to 2, undoing the shift made in
            // GridCommandView::viewer.
            ShowSystemViewer({analysis_, session_, settings_}, this, index - 1);
            break;
        case 5:
            // The edit still open is committed first, so that the chart is drawn from the value
            // just typed.
            pressCommitButton();
            ShowModulePareto({analysis_, session_, settings_}, this, Screen::SystemModules);
            break;
        case 9: {
            QAction* item = findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9);
            // The menu item's check mark is the record of whether the panel is shown. It is
            // flipped here and not by the caller, so the menu and the toolbar can share this path.
            const bool show = !item->isChecked();
            item->setChecked(show);
            equationPanels_->showCoefficientPanel(show);
            // The toolbar may not have this button. Its tip names what the next press will do, so
            // it reads Hide while the panel is shown.
            if (QAction* button = tb_SysModel->findChild<QAction*>(QStringLiteral("tb_coeffEqn")))
                button->setToolTip(show ? QStringLiteral("Hide Coefficient Equation")
                                        : QStringLiteral("View Coefficient Equation"));
            break;
        }
        default:
            break;
    }
}

void SystemModelForm::mnu_GoToTopic_Click(int index) {
    // The state is passed as a group, so the shared Go To code works on this window's own
    // analysis, session and settings.
    RunGoToItem({analysis_, session_, settings_}, this, Screen::SystemModules, 6, index);
}

void SystemModelForm::mnu_HelpTopic_Click(int index) {
    RunSystemHelpItem({analysis_, session_, settings_}, this, Screen::SystemModules, index);
}

void SystemModelForm::LeaveForScreen(const QString& target) {
    // The open edit and the names are stored before LeaveSystemView runs, because the panel form
    // it receives is built from the analysis and would miss them otherwise.
    pressCommitButton();
    parameterPanel_->StoreParameterNames();
    // The panel form gets the clamped module, so a session number of 0 still reads module 1.
    // Whatever LeaveSystemView refuses comes back as a list and is shown to the user here.
    ShowRefusals(LeaveSystemView(
        *equations_, session_.CurrentModule,
        ModulePanelForm(analysis_, std::clamp(int(session_.CurrentModule), 1, kLastChainModule)),
        analysis_, Screen::SystemModules, target));
}
