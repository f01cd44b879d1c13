#pragma once
// The System Model window's system analysis: the modules of the chain with
// their coefficients, the system's results with its typed total, confidence
// and coverage factor, and the two ticks "Use as Measuring System" and
// "Series System".
#include <QString>
#include <vector>
#include <QWidget>

#include "model/analysis/StateGroups.h"
#include "system/SystemResults.h"

class QCheckBox;
class QPushButton;
class SpreadGrid;

class SystemModelResultsPanel final : public QWidget {
    Q_OBJECT
public:
    // `quiet` is the window's flag for its own updates, set meanwhile and
    // honoured by the controls' handlers; the rows follow each other
    // `spacing` apart.
    SystemModelResultsPanel(Analysis& analysis, Session& session, bool& quiet, int spacing,
                            QWidget* parent);

    // Both tables from the analysis, module `CurrentModule` marked; the
    // reports' copy of the total and its limits follows.
    void showTables();
    // Row `row` of the modules table marked as the module shown.
    void SelectModuleRow(int row);
    const SystemResultTexts& results() const { return results_; }
    double totalUncertainty() const { return total_; }
    void showModuleName(int m, const QString& name);
    void setUseAsMeasuringSystem(bool on);
    void setSeriesSystem(bool on);
    // What the tables show becomes the reference of their edits.
    void takeSnapshot();
    // A confidence typed since, or a module's coefficient.
    bool edited() const;
    bool modulesEdited() const;
    // Room for the ten module rows where the screen has it, and the update
    // button in bold.
    void applyFonts();
    // The columns and rows by the grids' sizes, `rowHeight` px a module row.
    void sizeColumns(int rowHeight, int twipsPerPixelY);

signals:
    void statusChanged(const QString& first, const QString& second);
    // A module of the chain double-clicked, other than the one shown.
    void moduleDoubleClicked(int row);
    // The chain's weights changed: the modules follow and the tables show it.
    void systemChanged();
    void updateClicked();

private:
    void setUpGrids();
    void ss_results_LeaveCell(int row, int column);
    void ss_modules_LeaveCell(int row, int column);
    void ss_modules_DblClick(int row);

    Analysis& analysis_;
    Session& session_;
    bool& quiet_;
    QCheckBox* chk_UseAsMeasReference{};
    QCheckBox* chk_SeriesSystem{};
    QPushButton* cmdUpdate{};
    SpreadGrid* ss_modules{};
    SpreadGrid* ss_results{};
    SystemResultTexts results_;
    double total_ = 0.0;
    // The confidence as shown when the tables were taken as the reference.
    QString confidenceTextShown_;
    // The chain's weights before "Series System" replaced them, for the box
    // cleared again while the chain still has the series weights.
    struct Weight {
        double value;
        QString format;
    };
    std::vector<Weight> weightsBeforeSeries_;
};
