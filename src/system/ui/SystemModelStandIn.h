#pragma once
// Until the System Model form and its diagram are built, a window in their
// place for the error-source worksheet of a module row: named as the form
// ("SystemModules" or "SystemModelGUI"), with the module parameter grid
// ss_data (one row per parameter row of the module). It takes the row the
// worksheet hands back into its grid and counts the Cancels it is told of.
#include <QWidget>

#include "model/WorksheetResults.h"

class SpreadGrid;

class SystemModelStandIn : public QWidget {
    Q_OBJECT
public:
    // `screen` is Screen::SystemModules or Screen::SystemGUI; the grid has
    // ModuleRowCount of the module, at least one row.
    SystemModelStandIn(const QString& screen, int module, QWidget* parent = nullptr);

    SpreadGrid* ss_data = nullptr;
    // The worksheet's row written into ss_data: the name, then uncertainty,
    // confidence and limits (the form's grid has them one column further right).
    void CmdFormControl_Click(const ErrorSourceRowResult& row);
    void cancelled() { ++cancels_; }
    // How often the worksheet handed back a row, and was cancelled.
    int rowsTaken() const { return rows_; }
    int cancels() const { return cancels_; }
    // The screen name the form has while it is in front.
    const QString& screen() const { return screen_; }

private:
    int rows_ = 0;
    int cancels_ = 0;
    QString screen_;
};

// Opens the error-source worksheet for parameter row `row` of module
// `module` from a stand-in of the form `screen`, as the form's row button
// would; returns when the worksheet has closed.
void OpenModuleRowWorksheet(const QString& screen, int module, int row);
