/*
 * A hidden window takes the place of a System Model view, so that the error-source worksheet has a
 * receiver with a parameter grid. OpenModuleRowWorksheet builds it on the stack, makes its screen
 * the current one, opens the worksheet with callbacks into it and puts the former screen back
 * afterwards. A row handed back is counted, then written if the grid has that row.
 */
#include "system/ui/SystemModelStandIn.h"

#include <QPointer>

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
    // The module number is checked before it indexes the table; one outside 0 to 13 gives a grid
    // of one row.
    const int rows = module >= 0 && module < 14 ? ModuleRowCount[module] : 0;
    ss_data->setMaxRows(std::max(rows, 1));
    // The form's columns: the name, then uncertainty, confidence and limits
    // (the diagram's grid one column to the left).
    ss_data->setMaxCols(8);
    hide();
}

void SystemModelStandIn::CmdFormControl_Click(const ErrorSourceRowResult& row) {
    ++rows_;
    // With the form's name the values go to columns 2 to 5, with the diagram's to 1 to 4.
    const int name = objectName() == Screen::SystemModules ? 2 : 1;
    if (row.row < 1 || row.row > ss_data->MaxRows())
        return;
    ss_data->setCellText(row.row, name, row.name);
    // A value the worksheet left out keeps its cell as it was.
    if (row.stdUncertainty)
        ss_data->setCellText(row.row, name + 1, *row.stdUncertainty);
    if (row.confidence)
        ss_data->setCellText(row.row, name + 2, *row.confidence);
    if (row.errorLimits)
        ss_data->setCellText(row.row, name + 3, *row.errorLimits);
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
    // The form ends with this function, so a callback called later finds null and does nothing.
    const QPointer<SystemModelStandIn> taker(&form);
    o.onResult = [taker](const ErrorSourceRowResult& r) {
        if (taker)
            taker->CmdFormControl_Click(r);
    };
    o.onCancelled = [taker] {
        if (taker)
            taker->cancelled();
    };
    OpenErrorSourceWorksheet(o);
    CurrentScreen = before;
}
