/*
 * Plain arithmetic with no widgets and no state.
 */
#include "tools/OrdaneLayout.h"

#include <algorithm>
#include <cmath>

int ordaneControlFontSize(int designSize) {
    return std::min(designSize, kOrdaneControlFontSize);
}

std::array<int, 4> ordaneColumnWidths(int width, int lastMargin) {
    const double w = std::max(width, 0);
    auto part = [w](double f) { return int(std::lround(f * w)); };
    // Each part is rounded by itself, so the sum can miss the width: 101 pixels give 20, 40, 15
    // and 25, together 100.
    return {part(0.2), part(0.4), part(0.15), std::max(part(0.25) - lastMargin, 0)};
}

int ordaneVisibleRows(int height, int headerHeight, int rowHeight, int gridLine, int frame) {
    const int step = rowHeight + gridLine;
    if (step <= 0)
        return 1;
    // The integer division drops a row that fits only partly: (200 - 20 - 3) / 18 gives 9.
    return std::max((height - headerHeight - frame) / step, 1);
}

int ordaneGridHeight(int rows, int headerHeight, int rowHeight, int gridLine) {
    return (rowHeight + gridLine) * rows + headerHeight;
}

QList<int> ordaneTabStops(int widthTwips) {
    const int n = int(std::lround(double(std::max(widthTwips, 0)) / kOrdaneTabTwips));
    QList<int> stops;
    for (int k = 1; k <= n; ++k)
        stops << k * kOrdaneTabTwips;
    return stops;
}
