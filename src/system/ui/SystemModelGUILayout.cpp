#include "system/ui/SystemModelGUILayout.h"

#include <cmath>

GuiGridColumns GuiParameterColumnWidths(int w) {
    GuiGridColumns c;
    if (w <= 0)
        return c;
    // W x 0.15 / 12 is W / 80: exact halves stay halves.
    c.narrow = 12 * int(std::nearbyint(double(w) / 80.0));
    c.wide = 12 * int(std::nearbyint(double(w - 3 * c.narrow) / 36.0));
    return c;
}

int GuiParameterVisibleRows(int room, int rowHeight, int header, int limit) {
    if (rowHeight <= 0 || room <= 0)
        return 0;
    int rows = int(std::nearbyint(double(room) / double(rowHeight)));
    if (rows > 0 && header + rows * rowHeight > limit)
        --rows;
    return rows;
}

int GuiViewsHeightFor(int rows, int rowHeight, int heading, int captions) {
    // The page lies inside the strip's frame, the grid 1 px below its top
    // and 1 px clear of its bottom.
    constexpr int kPaneFrame = 4;
    return captions + kPaneFrame + 2 + heading + rows * rowHeight + rowHeight / 2;
}
