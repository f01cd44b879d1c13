#pragma once
// Until the System Model form and its diagram are built, a window in their
// place for the error-source worksheet of a module row: named as the form
// ("SystemModules" or "SystemModelGUI"), with the module parameter grid
// ss_data (one row per parameter row of the module) and the hidden button
// CmdFormControl that the worksheet presses when it closes.
#include <QWidget>

class QPushButton;
class SpreadGrid;

class SystemModelStandIn : public QWidget {
    Q_OBJECT
public:
    // `screen` is Screen::SystemModules or Screen::SystemGUI; the grid has
    // ModuleRowCount of the module, at least one row.
    SystemModelStandIn(const QString& screen, int module, QWidget* parent = nullptr);

    SpreadGrid* ss_data = nullptr;
    QPushButton* CmdFormControl = nullptr;
    // How often the worksheet pressed CmdFormControl.
    int reportsBack() const { return reports_; }
    // The screen name the form has while it is in front.
    const QString& screen() const { return screen_; }

private:
    int reports_ = 0;
    QString screen_;
};

// Opens the error-source worksheet for parameter row `row` of module
// `module` from a stand-in of the form `screen`, as the form's row button
// would; returns when the worksheet has closed.
void OpenModuleRowWorksheet(const QString& screen, int module, int row);
