#pragma once
// The user-defined worksheet's root-variable grid: its columns and Incl
// boxes, the numbers its cells show (with the exact values behind the ones
// the worksheet wrote), its named and filled rows, and the entries it
// refuses. The grid stands in the worksheet's own layout.
#include <QHash>
#include <QObject>
#include <QString>
#include <utility>

class QBoxLayout;
class QWidget;
class SpreadGrid;
class UserEquationEvaluator;

class RootVariableGridPanel final : public QObject {
    Q_OBJECT
public:
    enum Column {
        ColName = 1,
        ColStdUncertainty,
        ColConfidence,
        ColErrorLimits,
        ColCoefficient,
        ColComponent,
        ColMean,
        ColIncl
    };
    static constexpr int kGridRows = 1000;

    // The grid is made a child of parent and added to layout with stretch.
    RootVariableGridPanel(const UserEquationEvaluator& evaluator, QWidget* parent,
                          QBoxLayout* layout, int stretch);

    SpreadGrid* grid() const { return SS; }

    // A cell's number: the exact value behind a number the worksheet wrote
    // while the cell still shows it, else the number as the cell shows it.
    double cellNumber(int row, int column) const;
    // The units word of a cell (the text after its first blank).
    QString cellUnits(int row, int column) const;
    // A number in its stored format; all its digits when it has none.
    static QString shownNumber(double value, const QString& format);
    // A number followed by a blank and its units, when there are any.
    static QString withUnits(const QString& number, const QString& units);
    void writeCellNumber(int row, int column, double value, const QString& text);
    // While tracking, the exact values behind written numbers are kept;
    // the end of tracking forgets them.
    void setTracking(bool tracking);
    void forgetWritten() { written_.clear(); }
    // Rows from first on moved by count (down when positive); a negative
    // count drops the rows first to first - count - 1.
    void shiftWrittenCells(int first, int count);

    // Keeps the grid at its row count after rows were inserted or deleted,
    // every row with its Incl check box.
    void keepGridRows();
    // Root variables named in the grid (the last row whose name is not blank).
    int lastNamedRow() const;
    // The greatest last filled row of the name to mean columns.
    int filledRowCount() const;
    bool RowHasName(int row);
    bool isIncluded(int row) const;
    void setIncluded(int row, bool included);

    // Why a typed cell text cannot be taken; empty when it can.
    QString EntryRefusal(int column, const QString& text) const;
    // Why tab-separated text cannot be pasted at the active cell or block.
    QString pasteRefusal(const QString& text) const;

signals:
    // A cell's text was typed or pasted (not an Incl box).
    void cellChanged(int column, int row);
    void inclClicked(int row);
    void cellLeft(int row, int column, int newRow, int newColumn);
    void cellClicked(int column, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SS_DblClick(int column, int row);

    const UserEquationEvaluator& evaluator_;
    SpreadGrid* SS = nullptr;
    QObject* viewport_ = nullptr;
    bool tracking_ = false;
    // What the worksheet wrote into a cell, with the exact value behind it.
    QHash<quint32, std::pair<QString, double>> written_;
};
