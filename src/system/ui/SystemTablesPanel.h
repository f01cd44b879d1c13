#pragma once
// The system's tables of the System GUI window: the "System" page (the
// modules grid, one row a module of the chain) and the "Analysis Results"
// page (the system's input, output, uncertainty and limits, with the
// confidence and coverage factor typed in, and the Update button).
#include <QObject>
#include <QString>

#include "system/SystemResults.h"

class ModulePanel;
class QPushButton;
class QTabWidget;
class SpreadGrid;
struct Analysis;
struct Session;

// True when row `row` of the grid holds no text; the active column stays.
bool IsGridRowEmpty(SpreadGrid* grid, int row);

class SystemTablesPanel final : public QObject {
    Q_OBJECT
public:
    // The two pages go onto `views`; `modules`, `results` and `update` are
    // the names the module commands know the controls by. `quiet` is set
    // while the window writes its module panel itself.
    SystemTablesPanel(Analysis& analysis, Session& session, ModulePanel& panel, bool& quiet,
                      QTabWidget* views, SpreadGrid*& modules, SpreadGrid*& results,
                      QPushButton*& update, QObject* parent);

    // Headings, labels and locks, as the window loads.
    void setUpGrids();
    void SetupModulesGrid();
    void SetupResultsGrid();
    // What was edited in the module shown reaches the modules after it; the
    // tables show the chain and the system's results.
    void showSystemTables();
    // No row marked as the current module's.
    void clearModuleMarks();
    double systemTotalUncertainty() const { return systemTotalUncertainty_; }
    // The confidence shown and the grids' change marks, taken now; whether
    // they changed since.
    void takeResultsSnapshot();
    bool resultsChanged() const;

    // A single click on the modules grid: the status line only.
    void ss_modules_Click(int column, int row);
    void ss_modules_LostFocus();
    void ss_results_Change(int column, int row);

signals:
    // The status line's two panels.
    void statusChanged(const QString& name, const QString& row);
    // A double click on a row (column and row from 1; row 0 the heading).
    void moduleCellChosen(int column, int row);
    void updateClicked();
    // The modules grid was fitted to its page.
    void modulesGridFitted();
    // The results grid was fitted to its page.
    void resultsGridFitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectGrids();

    Analysis& analysis_;
    Session& session_;
    ModulePanel& panel_;
    bool& quiet_;
    SpreadGrid* ss_modules = nullptr;
    SpreadGrid* ss_results = nullptr;
    QPushButton* cmdUpdate = nullptr;
    SystemResultTexts results_;
    double systemTotalUncertainty_ = 0.0;
    // The text of the results cell entered, which a refused entry gets back.
    QString resultsEntryText_;
    QString snapConfidenceText_;
};
