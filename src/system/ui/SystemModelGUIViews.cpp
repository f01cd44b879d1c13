// The module panel's five views on the tab strip, the panels outside the
// pages that belong to each view, and the views' help buttons.
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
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
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemTablesPanel.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// The help topic of each help button; the "Parameters" view has button 4
// and the "System" view button 3.
constexpr int kHelpTopics[6] = {838, 861, 862, 864, 863, 865};
// The help button of each view.
constexpr int kViewHelpButton[5] = {1, 2, 4, 3, 5};

}  // namespace

void SystemModelGUI::connectViews() {
    for (std::size_t i = 0; i < pic_Help.size(); ++i) {
        pic_Help[i]->setCursor(SharedResources::instance().customPointer());
        connect(pic_Help[i], &QToolButton::clicked, this, [this, i] { pic_Help_Click(int(i)); });
    }
    // The views' buttons stand right of the tab strip, which leaves them room.
    auto* corner = new QWidget(tab_Views);
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(2, 0, 2, 0);
    for (std::size_t i = 1; i < pic_Help.size(); ++i) {
        row->addWidget(pic_Help[i]);
        pic_Help[i]->hide();
    }
    tab_Views->setCornerWidget(corner, Qt::TopRightCorner);
    fitTabCaptionsWhenResized(tab_Views);
    viewsTabLeft_ = tab_Views->currentIndex();
    connect(tab_Views, &QTabWidget::currentChanged, this, [this](int) {
        const int left = viewsTabLeft_;
        viewsTabLeft_ = tab_Views->currentIndex();
        tab_Views_TabClicked(left);
    });
}

void SystemModelGUI::tab_Views_TabClicked(int previousTab) {
    const int t = tab_Views->currentIndex();
    // The view left.
    if (previousTab >= 0 && previousTab < 5)
        pic_Help[std::size_t(kViewHelpButton[previousTab])]->hide();
    if (previousTab == 0)
        pnl_AddParameters->hide();
    if (previousTab == 4)
        cmdUpdate->hide();
    pnl_AddParameters->hide();
    cmdUpdate->hide();
    const bool k = !identity_->moduleNumber().isEmpty();
    if (t >= 0 && t < 5 && t != 1)
        pic_Help[std::size_t(kViewHelpButton[t])]->show();
    grid_->showForView(t, k);
    switch (t) {
        case 0:
            if (k)
                pnl_AddParameters->show();
            break;
        case 1:
            pic_Help[2]->show();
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

void SystemModelGUI::pic_Help_Click(int index) {
    if (index >= 0 && index < 6)
        ShowHelpTopic(kHelpTopics[index]);
}
