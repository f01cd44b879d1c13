#include "system/ui/SystemModelStandIn.h"

#include <QPushButton>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"

SystemModelStandIn::SystemModelStandIn(const QString& screen, int module, QWidget* parent)
    : QWidget(parent) {
    const MainScreenInfo* info =
        mainScreenByName(screen == Screen::SystemGUI ? Screen::SystemGUI : Screen::SystemModules);
    setObjectName(info->windowName);
    screen_ = info->screenName;
    ss_data = new SpreadGrid(this);
    ss_data->setObjectName(QStringLiteral("ss_data"));
    const int rows = module >= 0 && module < 14 ? ModuleRowCount[module] : 0;
    ss_data->setMaxRows(std::max(rows, 1));
    // The form's columns: the name, then uncertainty, confidence and limits
    // (the diagram's grid one column to the left).
    ss_data->setMaxCols(8);
    CmdFormControl = new QPushButton(this);
    CmdFormControl->setObjectName(QStringLiteral("CmdFormControl"));
    CmdFormControl->hide();
    connect(CmdFormControl, &QPushButton::clicked, this, [this] { ++reports_; });
    hide();
}

void OpenModuleRowWorksheet(const QString& screen, int module, int row) {
    SystemModelStandIn form(screen, module);
    const QString before = CurrentScreen;
    CurrentScreen = form.screen();
    ErrorSourceOpening o;
    o.receiver = &form;
    o.screen = form.screen();
    o.module = module;
    o.moduleRow = row;
    OpenErrorSourceWorksheet(o);
    CurrentScreen = before;
}
