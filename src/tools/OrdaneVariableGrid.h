#pragma once
// The Ordane worksheet's variable grid: name, description, value and units
// of each variable, cut to whole rows, with the names that no equation uses
// marked and the names of the equation section added on request.
#include <QStringList>
#include <QWidget>

class SpreadGrid;

class OrdaneVariableGrid final : public QWidget {
    Q_OBJECT
public:
    explicit OrdaneVariableGrid(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return SS; }
    // The last row with a name; 0 when none has.
    int lastNamedRow() const;
    // The cell clicked (1-based) becomes the current one, its text trimmed.
    void gridCellClicked(int row, int column);
    // Names that neither the section nor a limit equation uses are marked.
    void MarkVariablesNotInEquations(const QString& section, const QString& upperEquation,
                                     const QString& lowerEquation);
    // New names into the first free rows; told when the grid is full.
    void AddVariableRows(const QStringList& names);

signals:
    // The user changed a cell.
    void cellEdited();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SpreadGrid* SS = nullptr;
    bool writing_ = false;  // the grid's own marks and names, not the user's
};
