#pragma once
// A window in place of the System Model diagram view for the error-source
// worksheet of a module row, until the diagram view has its grid: named as
// the form ("SystemModules" or "SystemModelGUI"), with the module parameter
// grid ss_data (one row per parameter row of the module). It takes the row
// the worksheet hands back into its grid and counts the Cancels it is told of.
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "model/Screens.h"
#include "model/State.h"
#include "model/WorksheetResults.h"
#include "platform/ui/SpreadGrid.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"

class SystemModelStandIn : public QWidget {
public:
    // `screen` is Screen::SystemModules or Screen::SystemGUI; the grid has
    // ModuleRowCount of the module, at least one row.
    SystemModelStandIn(const QString& screen, int module, QWidget* parent = nullptr)
        : QWidget(parent) {
        const MainScreenInfo* info = mainScreenByName(
            screen == Screen::SystemGUI ? Screen::SystemGUI : Screen::SystemModules);
        setObjectName(info->windowName);
        screen_ = info->screenName;
        ss_data = new SpreadGrid(this);
        ss_data->setObjectName(QStringLiteral("ss_data"));
        const int rows = module >= 0 && module < 14 ? ModuleRowCount[module] : 0;
        ss_data->setMaxRows(std::max(rows, 1));
        // The form's columns: the name, then uncertainty, confidence and
        // limits (the diagram's grid one column to the left).
        ss_data->setMaxCols(8);
        hide();
    }

    SpreadGrid* ss_data = nullptr;
    // The worksheet's row written into ss_data: the name, then uncertainty,
    // confidence and limits.
    void CmdFormControl_Click(const ErrorSourceRowResult& row) {
        ++rows_;
        const int name = objectName() == Screen::SystemModules ? 2 : 1;
        if (row.row < 1 || row.row > ss_data->MaxRows())
            return;
        ss_data->setCellText(row.row, name, row.name);
        if (row.stdUncertainty)
            ss_data->setCellText(row.row, name + 1, *row.stdUncertainty);
        if (row.confidence)
            ss_data->setCellText(row.row, name + 2, *row.confidence);
        if (row.errorLimits)
            ss_data->setCellText(row.row, name + 3, *row.errorLimits);
    }
    void cancelled() { ++cancels_; }
    int rowsTaken() const { return rows_; }
    int cancels() const { return cancels_; }
    const QString& screen() const { return screen_; }

private:
    int rows_ = 0;
    int cancels_ = 0;
    QString screen_;
};

// Opens the error-source worksheet for parameter row `row` of module
// `module` from a stand-in of the form `screen`, as the form's row button
// would; returns when the worksheet has closed.
inline void OpenModuleRowWorksheet(const QString& screen, int module, int row) {
    SystemModelStandIn form(screen, module);
    const QString before = CurrentScreen;
    CurrentScreen = form.screen();
    ErrorSourceOpening o;
    o.receiver = &form;
    o.screen = form.screen();
    o.module = module;
    o.moduleRow = row;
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
