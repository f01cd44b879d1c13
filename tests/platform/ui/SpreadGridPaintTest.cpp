// What a cell shows: text set in the cell's own back colour stays unseen,
// also when the cell is the active one or in a selected block.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QTableWidgetItem>

#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"

namespace {

TEST(SpreadGridPaintTest, TextInTheBackColourStaysUnseenWhenSelected) {
    SpreadGrid grid;
    grid.setMaxRows(3);
    grid.setMaxCols(3);
    for (int c = 1; c <= 3; ++c)
        grid.setColWidth(c, 80);
    const QColor silver(0xC0, 0xC0, 0xC0);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            grid.setCellText(r, c, QStringLiteral("0.000"));
            grid.item(r - 1, c - 1)->setBackground(silver);
        }
    }
    // Row 2 is hidden as a zero result is; row 1 shows its text.
    for (int c = 1; c <= 3; ++c)
        grid.item(1, c - 1)->setForeground(silver);
    grid.item(0, 0)->setForeground(Qt::black);
    grid.item(0, 1)->setForeground(Qt::black);
    grid.resize(300, 140);
    grid.show();
    QApplication::processEvents();
    ASSERT_TRUE(cellShowsText(grid, 1, 1));
    EXPECT_FALSE(cellShowsText(grid, 2, 2));

    grid.setFocus();
    grid.SetActiveCell(2, 2);  // column, row
    QApplication::processEvents();
    EXPECT_FALSE(cellShowsText(grid, 2, 2)) << "the active cell";

    grid.selectAll();
    QApplication::processEvents();
    for (int c = 1; c <= 3; ++c)
        EXPECT_FALSE(cellShowsText(grid, 2, c)) << "selected, column " << c;
    EXPECT_TRUE(cellShowsText(grid, 1, 2)) << "a shown cell keeps its text in the selection";
    // A cell without a colour of its own takes the row's; its text shows.
    EXPECT_TRUE(cellShowsText(grid, 3, 1));
}

}  // namespace
