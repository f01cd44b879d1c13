// The kind of the focused control as the Edit menus read it: a diagram
// canvas and a palette of items to drag are kinds of their own.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramScene.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditMenuState.h"

TEST(EditMenuStateTest, ACanvasAndAPaletteAreKindsOfTheirOwn) {
    DiagramCanvas canvas(15, 15);
    EXPECT_EQ(editControlKind(&canvas), EditControlKind::Canvas);
    EXPECT_EQ(editControlKind(canvas.viewport()), EditControlKind::Canvas);
    EditMenuState s = editMenuStateFor(&canvas);
    EXPECT_TRUE(s.cut && s.copy && s.paste && s.del);
    EXPECT_FALSE(s.undo);
    canvas.model().addObject(DiagramKind::Rectangle, 0, 0, 600, 600);
    EXPECT_TRUE(editMenuStateFor(&canvas).undo);
    canvas.model().undoStack().undo();
    EXPECT_FALSE(editMenuStateFor(&canvas).undo);

    QTableWidget palette(3, 2);
    palette.setEditTriggers(QAbstractItemView::NoEditTriggers);
    palette.setSelectionMode(QAbstractItemView::NoSelection);
    EXPECT_EQ(editControlKind(&palette), EditControlKind::PaletteGrid);
    s = editMenuStateFor(&palette);
    EXPECT_FALSE(s.cut || s.copy || s.paste || s.del || s.undo);
    // A table whose cells can be chosen is no palette.
    QTableWidget table(3, 2);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(editControlKind(&table), EditControlKind::None);
    SpreadGrid grid;
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::NoSelection);
    EXPECT_EQ(editControlKind(&grid), EditControlKind::Grid);
}
