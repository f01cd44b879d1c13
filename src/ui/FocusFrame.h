#pragma once
// A visible focus for controls whose own focus cannot be seen.
class QTableWidget;
class QWidget;

// A frame ("FocusFrame") in the highlight colour follows the focus among the
// frameless text boxes inside window and hides when the focus is elsewhere.
void frameFocusedBoxes(QWidget* window);

// The grid's current cell in column (0-based) is covered by its cell widget,
// which hides the grid's own focus: a frame ("<grid>FocusFrame") is drawn
// round that widget while the grid has the focus there.
void frameCurrentCellWidget(QTableWidget* grid, int column);
