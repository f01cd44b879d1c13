// The module panel's five views on the tab strip and the panels outside the
// pages that belong to each view.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ModuleViewsPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemTablesPanel.h"

void SystemModelGUI::tab_Views_TabClicked(int previousTab) {
    const int t = tab_Views->currentIndex();
    // The view left, and the help button of the view shown.
    views_->showHelpForView(previousTab, t);
    if (previousTab == 0)
        pnl_AddParameters->hide();
    if (previousTab == 4)
        cmdUpdate->hide();
    pnl_AddParameters->hide();
    cmdUpdate->hide();
    const bool k = !identity_->moduleNumber().isEmpty();
    grid_->showForView(t, k);
    switch (t) {
        case 0:
            if (k)
                pnl_AddParameters->show();
            break;
        case 1:
            equationsPanel_->ShowCoefficientEquationPanel(1);
            break;
        case 3: {
            int r = 1;
            if (k) {
                // A number past the table's rows activates its last row.
                const double read = std::nearbyint(leadingNumber(identity_->moduleNumber()));
                r = int(std::clamp(read, 1.0, double(ss_modules->MaxRows())));
            }
            ss_modules->setFocus();
            ss_modules->SetActiveCell(1, r);
            tables_->ss_modules_Click(1, r);
            break;
        }
        case 4:
            cmdUpdate->show();
            break;
        default:
            break;
    }
}
