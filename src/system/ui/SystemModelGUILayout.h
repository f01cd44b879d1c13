#pragma once
// The System Model GUI window's layout rules: the design places of its
// controls in twips (for a 1024 x 768 screen, scaled to the screen after
// placing) and the sizes of the parameter grid of its module panel.
#include <QRect>

// Design rectangles, in twips.
namespace guidesign {
inline constexpr int kButton = 288;
inline constexpr int kToolRowTop = 336;
inline constexpr int kToolColumnLeft = 72;
inline constexpr int kToolColumnStep = 324;
// The tool row: the shape tiles from the left, the text tools after them.
inline constexpr int kShapeTilesLeft = 2736;
inline constexpr int kShapeTileStep = kButton + 24;
inline constexpr int kShapeTiles = 6;
inline constexpr int kTextToolsLeft = kShapeTilesLeft + kShapeTiles * kShapeTileStep + 96;
inline constexpr QRect kSymbolHeader{408, 336, 2340, 288};
inline constexpr QRect kSymbols{408, 672, 2340, 5340};
inline constexpr QRect kCanvas{2784, 672, 9420, 5340};
inline constexpr QRect kModuleData{72, 6048, 12132, 2580};
// Within the module data panel.
inline constexpr int kTabHeight = 2220;
inline constexpr QRect kModuleTabs{0, 0, 4620, kTabHeight};
inline constexpr int kViewsLeft = 4680;
inline constexpr QRect kInputStrip{0, kTabHeight, 12132, 360};
}  // namespace guidesign

// The parameter grid's column widths in twips for W, the grid's width less
// its heading column, the scroll bar's room and 6 pixels: the narrow columns
// (name, confidence, coefficient) a = 12 x round(W x 0.15 / 12), the wide
// ones b = 12 x round((W - 3a) / 36); halves round to the even neighbour.
struct GuiGridColumns {
    int narrow = 0;
    int wide = 0;
};
GuiGridColumns GuiParameterColumnWidths(int w);

// The parameter rows the grid shows: R = round(room / rowHeight) (halves to
// even), where room is what the views tab leaves below its captions and the
// grid's heading. When R rows with the heading (`header`, frame included)
// are taller than `limit`, one row less; no further.
int GuiParameterVisibleRows(int room, int rowHeight, int header, int limit);

// The height of the views tab strip whose "Parameters" page shows `rows`
// rows of `rowHeight` under a heading `heading` tall (frame included), with
// half a row to spare for the rounding of the rows shown; `captions` is the
// height of its tab captions (pixels throughout).
int GuiViewsHeightFor(int rows, int rowHeight, int heading, int captions);
