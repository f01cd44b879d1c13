/*
 * Builds the eight-column table of root variables inside the worksheet's layout and answers
 * questions about its cells. The grid's own signals carry zero-based indexes; they are passed on
 * as the panel's signals with rows and columns counted from 1, the count used by the methods here.
 * Numbers written through writeCellNumber are remembered beside their text while tracking is on,
 * so cellNumber can give back more digits than the cell shows. That memory is keyed by row, so it
 * has to be shifted whenever rows are inserted or deleted. Typed and pasted texts are judged by
 * EntryRefusal and pasteRefusal, which only return a message and change no cell.
 */
#include "worksheets/multivariate/RootVariableGridPanel.h"

#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <algorithm>

#include "core/ErrorSourceComputation.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "worksheets/multivariate/UserEquation.h"

namespace {

const QColor kGridHeading(240, 220, 160);
const QColor kOddRow(245, 255, 185);
const QColor kEvenRow(255, 255, 225);

// Column widths as parts of the grid's width (they add up to 1.0018).
constexpr double kColumnShares[] = {0.2065, 0.1322, 0.0873, 0.1322, 0.1272, 0.1322, 0.1322, 0.052};

// The low four bits hold the column (at most 8) and the rest the row, so row 3, column 2 gives 3 *
// 16 + 2 = 50. shiftWrittenCells takes the key apart the same way, so both must change together.
quint32 cellKey(int row, int column) {
    return static_cast<quint32>(row) << 4 | static_cast<quint32>(column);
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

}  // namespace

RootVariableGridPanel::RootVariableGridPanel(const UserEquationEvaluator& evaluator,
                                             QWidget* parent, QBoxLayout* layout, int stretch)
    : evaluator_(evaluator) {
    SS = new SpreadGrid(parent);
    // The panel lives as long as its grid.
    setParent(SS);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(8);
    SS->setMaxRows(kGridRows);
    SS->setHorizontalHeaderLabels(
        {QStringLiteral("Variable Name"), QStringLiteral("Standard\nUncertainty"),
         QStringLiteral("% Con-\nfidence"),
         QString(QChar(0x00B1)) + QStringLiteral(" Error\nLimits"),
         QStringLiteral("Sensitivity\nCoefficient"), QStringLiteral("Component\nUncertainty"),
         QStringLiteral("Adjusted\nMean"), QStringLiteral("Incl")});
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); padding: 2px; "
                       "border: 1px solid #a0a0a0; }")
            .arg(kGridHeading.red())
            .arg(kGridHeading.green())
            .arg(kGridHeading.blue()));
    // Widths cannot be dragged by the user; eventFilter sets them from the viewport's width.
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SS->SetOddEvenRowColor(kOddRow, Qt::black, kEvenRow, Qt::black);
    keepGridRows();
    viewport_ = SS->viewport();
    viewport_->installEventFilter(this);
    connect(SS, &SpreadGrid::cellEdited, this,
            [this](int row, int column) { emit cellChanged(column, row); });
    // itemChanged comes for a change in any column, so only the Incl column is let through. A
    // setIncluded that changes the box arrives here too, unless the grid's signals are blocked.
    connect(SS, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == ColIncl - 1)
            emit inclClicked(item->row() + 1);
    });
    connect(SS, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                // Qt gives -1 where there is no cell, so a 0 in cellLeft means that no cell was
                // left or entered.
                emit cellLeft(previousRow + 1, previousColumn + 1, row + 1, column + 1);
            });
    connect(SS, &QTableWidget::cellClicked, this,
            [this](int row, int column) { emit cellClicked(column + 1, row + 1); });
    connect(SS, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { SS_DblClick(column + 1, row + 1); });
    layout->addWidget(SS, stretch);
}

bool RootVariableGridPanel::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the grid goes, its viewport is no scroll area's any more.
    if (event->type() == QEvent::Resize && watched == viewport_) {
        // The columns share the grid's width, so no horizontal scroll bar appears.
        const int width = static_cast<QResizeEvent*>(event)->size().width();
        // The last column takes what rounding down left over. At a width of 1000 the first seven
        // get 206, 131, 87, 131, 126, 131 and 131, together 943, and Incl gets 57.
        int used = 0;
        for (int c = 0; c < 8; ++c) {
            const int w =
                c == 7 ? width - used : static_cast<int>(width * kColumnShares[c] / 1.0018);
            SS->setColumnWidth(c, std::max(20, w));
            used += w;
        }
    }
    // The event is not swallowed: the viewport still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void RootVariableGridPanel::SS_DblClick(int column, int row) {
    // Editing in place: the arrows move inside the text.
    if (row >= 1 && column >= 1 && column < ColIncl)
        SS->setArrowsExitEditMode(false);
}

double RootVariableGridPanel::cellNumber(int row, int column) const {
    // A number written by the worksheet keeps its exact value while the cell
    // still shows what was written; a typed text is read as shown.
    const QString text = SS->cellText(row, column);
    // The match is on the whole text. If 1/3 was written as "0.333", the cell reads as 1/3 until
    // its text differs; typed over with "0.334" it reads as 0.334, although the old entry is still
    // stored.
    const auto it = written_.constFind(cellKey(row, column));
    if (it != written_.constEnd() && it->first == text)
        return it->second;
    return ControlNumber(text);
}

QString RootVariableGridPanel::cellUnits(int row, int column) const {
    // ControlUnitsText is handed only the grid, so the cell is chosen through the grid's row and
    // column first. They stay on this cell after the call, even though the method is const.
    SS->setRow(row);
    SS->setCol(column);
    return ControlUnitsText(SS);
}

QString RootVariableGridPanel::shownNumber(double value, const QString& format) {
    // Fifteen significant digits keep binary rounding out of sight: 0.1 shows as "0.1", where
    // seventeen digits would show 0.10000000000000001.
    return format.isEmpty() ? QString::number(value, 'g', 15) : formatNumber(value, format);
}

QString RootVariableGridPanel::withUnits(const QString& number, const QString& units) {
    return WithUnits(number, units.trimmed());
}

void RootVariableGridPanel::writeCellNumber(int row, int column, double value,
                                            const QString& text) {
    SS->setCellText(row, column, text);
    if (tracking_)
        written_.insert(cellKey(row, column), {text, value});
}

// Cells written before tracking began have no exact value behind them and are read as shown.
// Turning it on again while it is on loses nothing.
void RootVariableGridPanel::setTracking(bool tracking) {
    tracking_ = tracking;
    if (!tracking)
        written_.clear();
}

void RootVariableGridPanel::shiftWrittenCells(int first, int count) {
    // The exact values behind written numbers follow their rows.
    if (!tracking_ || count == 0)
        return;
    // Moved entries go into a new table, since shifting in place could overwrite a row not yet
    // moved. With first 5 and count -2, rows 5 and 6 are dropped and row 7 becomes 5; with count
    // 2, row 5 becomes 7. Rows above first keep their keys.
    QHash<quint32, std::pair<QString, double>> moved;
    for (auto it = written_.cbegin(); it != written_.cend(); ++it) {
        const int row = static_cast<int>(it.key() >> 4);
        const int column = static_cast<int>(it.key() & 0xF);
        if (row < first)
            moved.insert(it.key(), it.value());
        else if (count > 0 || row >= first - count)
            moved.insert(cellKey(row + count, column), it.value());
    }
    written_ = std::move(moved);
}

void RootVariableGridPanel::keepGridRows() {
    // New check boxes would otherwise be reported through itemChanged as clicks on Incl. Only the
    // widget's own signals are held back; the model's still reach the view.
    const QSignalBlocker blocker(SS);
    // Surplus rows go from the bottom: after two insertions the grid has 1002 rows, and the last
    // two are removed with whatever was pushed into them.
    while (SS->rowCount() > kGridRows)
        SS->removeRow(SS->rowCount() - 1);
    if (SS->rowCount() < kGridRows)
        SS->setMaxRows(kGridRows);
    for (int r = 0; r < kGridRows; ++r) {
        // A row that already has its box keeps it with its check mark; only rows without one get
        // an unchecked box.
        if (SS->item(r, ColIncl - 1))
            continue;
        auto* incl = new QTableWidgetItem();
        incl->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        incl->setCheckState(Qt::Unchecked);
        SS->setItem(r, ColIncl - 1, incl);
    }
}

// Blank names in between are counted: with names in rows 1 and 4 only, the result is 4. It is 0
// when no row is named.
int RootVariableGridPanel::lastNamedRow() const {
    for (int r = kGridRows; r >= 1; --r) {
        if (!SS->cellText(r, ColName).trimmed().isEmpty())
            return r;
    }
    return 0;
}

int RootVariableGridPanel::filledRowCount() const {
    // The greatest last filled row of the columns, as LastFilledRow gives
    // each; the grid's last data row bounds them all, so it is found once.
    const int last = std::min(SS->DataRowCnt(), kGridRows);
    // A row counts even without a name: with a name in row 3 and only a mean in row 7 the result
    // is 7, while lastNamedRow gives 3. The Incl box does not make a row filled.
    for (int r = last; r >= 1; --r) {
        for (int c = ColName; c <= ColMean; ++c) {
            if (!SS->cellText(r, c).trimmed().isEmpty())
                return r;
        }
    }
    return 0;
}

// Besides answering, this leaves the grid's row and column on the name cell.
bool RootVariableGridPanel::RowHasName(int row) {
    SS->setRow(row);
    SS->setCol(ColName);
    return !SS->cellText(row, ColName).trimmed().isEmpty();
}

// A row that has no Incl item counts as not included.
bool RootVariableGridPanel::isIncluded(int row) const {
    const QTableWidgetItem* item = SS->item(row - 1, ColIncl - 1);
    return item && item->checkState() == Qt::Checked;
}

void RootVariableGridPanel::setIncluded(int row, bool included) {
    if (QTableWidgetItem* item = SS->item(row - 1, ColIncl - 1))
        item->setCheckState(included ? Qt::Checked : Qt::Unchecked);
}

// Blank text is accepted in every column, so a cell can be cleared. Names are judged by the
// evaluator, and the columns from uncertainty to mean need a number. Its range is not looked at
// here, so a negative number passes.
QString RootVariableGridPanel::EntryRefusal(int column, const QString& text) const {
    if (isBlank(text))
        return {};
    if (column == ColName)
        return evaluator_.nameRefusal(text.trimmed());
    if (column >= ColStdUncertainty && column <= ColMean && TrimToNumeric(text).isEmpty())
        return QStringLiteral("\"") + text.trimmed() +
               QStringLiteral(
                   "\" is not a number.  Please enter a number, optionally "
                   "followed by a blank and its units.");
    return {};
}

QString RootVariableGridPanel::pasteRefusal(const QString& text) const {
    // The paste starts at the top left of a selected block, else at the active cell. The sizes are
    // checked first and the single cells after that.
    const int top = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    const int left = SS->IsBlockSelected() ? SS->SelBlockCol() : SS->ActiveCol();
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line end after the last row is not a further row: "1\t2\n" is one row of two cells.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // A block that does not fit the table is not cut to fit: nothing goes in.
    qsizetype width = 0;
    for (const QString& line : lines)
        width = std::max(width, line.count(QLatin1Char('\t')) + 1);
    // From column 6 a block three wide would end in column 8, beyond the mean column, so it is
    // refused with room for 2. The Incl boxes are never pasted into.
    if (left >= 1 && left + width - 1 > ColMean)
        return QStringLiteral("The copied block is %1 columns wide; from column %2 the root "
                              "variables table has room for %3.\r\n\r\nNothing was pasted.")
            .arg(width)
            .arg(left)
            .arg(std::max(0, ColMean - left + 1));
    // From row 999 three lines would end in row 1001, so they are refused with room for 2.
    if (top >= 1 && top + lines.size() - 1 > kGridRows)
        return QStringLiteral("The copied block has %1 rows; from row %2 the root variables "
                              "table has room for %3.\r\n\r\nNothing was pasted.")
            .arg(lines.size())
            .arg(top)
            .arg(kGridRows - top + 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Text with "\r\n" line ends still has its "\r" after the split at "\n"; it is no part of
        // the last cell.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (qsizetype j = 0; j < cells.size(); ++j) {
            const int column = left + static_cast<int>(j);
            // This can only apply when there is no valid starting row or column, because the size
            // checks above are skipped then.
            if (top + i > kGridRows || column > ColMean)
                continue;
            // The first cell refused stops the whole paste, and its message names the reason.
            if (const QString refusal = EntryRefusal(column, cells[j]); !refusal.isEmpty())
                return refusal + QStringLiteral("\r\n\r\nNothing was pasted.");
        }
    }
    return {};
}
