#pragma once
// A window in place of a System Model view for the dialogs that only need
// their opener's name and its module parameter grid (the module library,
// the module dialogs): named as the form ("SystemModules" or
// "SystemModelGUI"), with the grid ss_data of one row per parameter row of
// the module. The error-source worksheet is driven from the real views.
#include <QWidget>
#include <algorithm>

#include "data/ui/ModuleLibraryOwner.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "platform/ui/SpreadGrid.h"

class ModuleViewStandIn : public QWidget, public ModuleLibraryOwner {
public:
    // `screen` is Screen::SystemModules or Screen::SystemGUI; the grid has
    // the analysis's ModuleRowCount of the module, at least one row.
    ModuleViewStandIn(const Analysis& analysis, const QString& screen, int module,
                      QWidget* parent = nullptr)
        : QWidget(parent) {
        const MainScreenInfo* info = mainScreenByName(
            screen == Screen::SystemGUI ? Screen::SystemGUI : Screen::SystemModules);
        setObjectName(info->windowName);
        screen_ = info->screenName;
        ss_data = new SpreadGrid(this);
        ss_data->setObjectName(QStringLiteral("ss_data"));
        const int rows = module >= 0 && module < 14 ? analysis.system[module].ModuleRowCount : 0;
        ss_data->setMaxRows(std::max(rows, 1));
        // The form's columns: the name, then uncertainty, confidence and
        // limits (the diagram's grid one column to the left).
        ss_data->setMaxCols(8);
        hide();
    }

    SpreadGrid* ss_data = nullptr;
    const QString& screen() const { return screen_; }
    int parameterGridRows() const override { return ss_data->DataRowCnt(); }

private:
    QString screen_;
};
