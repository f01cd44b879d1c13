// Check cells of the grid: a click or Space turns them over, a locked one
// stays, and every change, also one the program makes, is announced once.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPixmap>
#include <memory>

#include "platform/ui/SpreadGrid.h"
#include "support/UserInput.h"

namespace {

CheckPictures pictures() {
    QPixmap off(12, 12), on(12, 12);
    off.fill(Qt::white);
    on.fill(Qt::black);
    return {off, on, off, on};
}

TEST(SpreadGridCheckTest, ClicksKeysAndTheProgramTurnAndAnnounceChecks) {
    SpreadGrid grid;
    grid.setMaxRows(3);
    grid.setMaxCols(2);
    grid.resize(300, 200);
    grid.show();
    QList<std::pair<int, int>> changes;
    QObject::connect(&grid, &SpreadGrid::checkChanged,
                     [&](int row, int column) { changes.append({row, column}); });
    grid.setCheckCell(2, 1, pictures());
    grid.setCellText(2, 1, QStringLiteral("Item"));
    EXPECT_TRUE(grid.isCheckCell(2, 1));
    EXPECT_FALSE(grid.checkValue(2, 1));

    const QPoint centre = grid.visualItemRect(grid.item(1, 0)).center();
    userClick(grid.viewport(), centre);
    EXPECT_TRUE(grid.checkValue(2, 1));
    grid.SetActiveCell(1, 2);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&grid, &space);
    EXPECT_FALSE(grid.checkValue(2, 1));
    grid.setCheckValue(2, 1, true);
    grid.setCheckValue(2, 1, true);  // no change, no notice
    EXPECT_EQ(changes, (QList<std::pair<int, int>>{{2, 1}, {2, 1}, {2, 1}}));
    EXPECT_EQ(grid.cellText(2, 1), "Item");

    grid.setCellLocked(2, 1, true);
    userClick(grid.viewport(), centre);
    EXPECT_TRUE(grid.checkValue(2, 1));
    EXPECT_EQ(grid.activeLineEditor(), nullptr);  // no editor on a check

    grid.setTextCell(2, 1);
    EXPECT_FALSE(grid.isCheckCell(2, 1));
    EXPECT_FALSE(grid.checkValue(2, 1));
    grid.setCheckCell(2, 1, pictures());
    EXPECT_FALSE(grid.checkValue(2, 1));  // a new check starts clear
}

}  // namespace
