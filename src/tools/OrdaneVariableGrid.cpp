/*
 * Wraps a spreadsheet of variables and keeps changes made by the code apart from those made by the
 * user. Methods that write marks or names raise writing_ around their writes, and the itemChanged
 * handler emits cellEdited only while it is down. Deciding which names are unused and where new
 * ones go is left to plain functions on string lists, so these methods copy column 1 out, call
 * them and write the outcome back. Grid rows and columns are 1-based here, Qt's items 0-based.
 */
#include "tools/OrdaneVariableGrid.h"

#include <QHeaderView>
#include <QScrollBar>

#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OrdaneLayout.h"
#include "tools/OrdaneVariables.h"
#include "ui/EntryHelpers.h"

namespace {

constexpr int kGridRows = 500;
const QColor kUnusedColor(180, 0, 0);

}  // namespace

OrdaneVariableGrid::OrdaneVariableGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnl_Grid"));
    SS = new SpreadGrid;
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(4);
    SS->setMaxRows(kGridRows);
    SS->setColHeaderText(1, QStringLiteral("Variable"));
    SS->setColHeaderText(2, QStringLiteral("Description"));
    SS->setColHeaderText(3, QStringLiteral("Value"));
    SS->setColHeaderText(4, QStringLiteral("Units"));
    SS->setEnterMovesDown(true);
    // The last column takes up the remaining width, which is why resizeEvent sets only the first
    // three.
    SS->horizontalHeader()->setStretchLastSection(true);
    SS->verticalHeader()->setDefaultSectionSize(SS->fontMetrics().height() + 8);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(SS, &QTableWidget::itemChanged, this, [this] {
        if (!writing_)
            emit cellEdited();
    });
    connect(SS, &QTableWidget::cellClicked, this,
            [this](int row, int column) { gridCellClicked(row + 1, column + 1); });
    // No layout manages the grid: this widget owns it as its child, and resizeEvent alone places
    // it.
    SS->setParent(this);
}

void OrdaneVariableGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid shows whole rows only: its height is cut to them.
    const int header = SS->horizontalHeader()->height();
    const int row = SS->verticalHeader()->defaultSectionSize();
    const int frame = 2 * SS->frameWidth();
    const int rows = ordaneVisibleRows(height() - frame, header, row, 0, 0);
    // The minimum matters when the widget is lower than the height worked out for the rows; the
    // grid then keeps to the widget.
    SS->setGeometry(0, 0, width(),
                    std::min(height(), ordaneGridHeight(rows, header, row, 0) + frame));
    // Columns 1 to 4 share what the row headers and the scroll bar leave.
    const int w = SS->width() - frame - SS->verticalHeader()->width() -
                  SS->verticalScrollBar()->sizeHint().width();
    const std::array<int, 4> widths = ordaneColumnWidths(w, 5);
    for (int c = 0; c < 3; ++c)
        SS->setColumnWidth(c, widths[size_t(c)]);
}

int OrdaneVariableGrid::lastNamedRow() const {
    return LastFilledRow(SS, 1);
}

void OrdaneVariableGrid::gridCellClicked(int row, int column) {
    SS->setRow(row);
    SS->setCol(column);
    const QString text = SS->cellText(row, column);
    if (text.trimmed() != text)
        SS->setCellText(row, column, text.trimmed());
}

void OrdaneVariableGrid::MarkVariablesNotInEquations(const QString& section,
                                                     const QString& upperEquation,
                                                     const QString& lowerEquation) {
    // The previous value is put back at the end, not false, so a call made while writing_ is
    // already up leaves it up. Changing an item's font or colour emits itemChanged just as typing
    // does.
    const bool quiet = writing_;
    writing_ = true;
    const int n = lastNamedRow();
    QStringList names;
    for (int r = 1; r <= n; ++r)
        names << SS->cellText(r, 1);
    const QList<bool> unused = unusedVariableMarks(names, section, upperEquation, lowerEquation);
    for (int r = 1; r <= n; ++r) {
        // Cells that were never filled have no item. For the others both states are written, so a
        // name that is used again loses its earlier mark.
        QTableWidgetItem* item = SS->item(r - 1, 0);
        if (!item)
            continue;
        const bool mark = unused[r - 1] && !names[r - 1].trimmed().isEmpty();
        QFont f = item->font();
        f.setBold(mark);
        item->setFont(f);
        item->setForeground(mark ? kUnusedColor : QColor(Qt::black));
    }
    writing_ = quiet;
}

void OrdaneVariableGrid::AddVariableRows(const QStringList& names) {
    const int last = lastNamedRow();
    QStringList column1;
    for (int r = 1; r <= last; ++r)
        column1 << SS->cellText(r, 1);
    const QStringList before = column1;
    const int leftOut = addVariableNames(column1, names, SS->MaxRows());
    {
        const bool quiet = writing_;
        writing_ = true;
        // Only cells that differ from the copy are written. With rows A, blank, B and the new
        // names C and D, C goes to row 2 and D to row 4, and A and B stay untouched.
        for (int r = 1; r <= column1.size(); ++r)
            if (r > before.size() || before[r - 1] != column1[r - 1])
                SS->setCellText(r, 1, column1[r - 1]);
        writing_ = quiet;
    }
    if (leftOut > 0)
        MsgBox(QStringLiteral("The variable table is full: %1 of the names could not be added.")
                   .arg(leftOut),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Variable Table Full"));
}
