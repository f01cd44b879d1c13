#pragma once
// The measures of the Ordane worksheet's layout, as plain numbers: the
// controls' font size, the grid's column widths and whole visible rows, and
// the equation section's tab stops.
#include <QList>
#include <array>

// Controls take the worksheet's size (8 points) at most; smaller ones stay.
constexpr int kOrdaneControlFontSize = 8;
int ordaneControlFontSize(int designSize);

// Columns 1 to 4 of the variable grid out of the width w that the grid
// leaves them: 0.2 w, 0.4 w, 0.15 w and 0.25 w less the margin, whole pixels.
std::array<int, 4> ordaneColumnWidths(int width, int lastMargin);

// The rows the grid shows whole in a height: header h0, rows h1 and their
// gridline, 3 pixels of frame; at least 1.
int ordaneVisibleRows(int height, int headerHeight, int rowHeight, int gridLine = 1, int frame = 3);
// The grid's height for that many whole rows.
int ordaneGridHeight(int rows, int headerHeight, int rowHeight, int gridLine = 1);

// Tab stops every 720 twips (half an inch) across a width in twips: as many
// as the width holds, rounded.
constexpr int kOrdaneTabTwips = 720;
QList<int> ordaneTabStops(int widthTwips);
