#pragma once
// The layout rules of the System Model window that depend on the screen:
// the toolbar, the control font size, bold captions, the step captions and
// their order, and the widths and rows of its grids.
#include <QString>
#include <array>

struct SystemModelLayoutRules {
    bool toolbarShown = true;           // both scale factors at least 0.85
    bool procedureBelowToolbar = true;  // the vertical factor at least 0.85
    int controlFontSize = 7;            // 10, 8 or 7 points
    bool stepCaptionsBold = false;      // the vertical factor above 0.85
    bool headersBold = false;           // the horizontal factor at least 1
    bool fontsLoseBold = false;         // the vertical factor below 0.85
};
SystemModelLayoutRules SystemModelLayoutFor(double scaleX, double scaleY);

// The caption of procedure step 0 to 9, its lines joined by CR LF.
QString SystemStepCaption(int step, double scaleX);
// The steps top-down: the system input first, the module library last.
inline constexpr std::array<int, 10> kSystemStepOrder{8, 0, 1, 2, 3, 4, 5, 6, 7, 9};

// The header of the component column, with module 1's output units.
QString ComponentColumnHeader(const QString& outputUnits);

// Parameter grid columns 1 to 7 (index 0 unused) in twips: each a whole
// multiple of 12 in proportion to the measured width of its sample text
// within `room`; column 7 then four pixels narrower, and column 1 takes what
// the multiples leave over.
std::array<int, 8> ParameterColumnWidths(const std::array<int, 8>& sampleWidths, int room,
                                         int twipsPerPixelX);

// The rows of the modules grid that fit `room` (twips) at `rowHeight`: all
// ten without a scroll bar, else that many of equal height with one.
struct ModuleGridRows {
    int visible = 10;
    bool scrollBar = false;
    int rowHeight = 0;  // twips; 0 keeps the height
};
ModuleGridRows ModuleGridRowsFor(int room, int rowHeight, int twipsPerPixelY);

// The parameter rows both views show whole on a 1280 x 800 screen.
inline constexpr int kParameterRowsShown = 8;
// A grid row of one text line and a little room round it (an icon of the
// heading column as tall as `iconHeight` fits too), in pixels.
int CompactRowHeight(int lineHeight, int iconHeight = 0);

// The sample texts that weigh the parameter grid's columns 1 to 7.
extern const std::array<const char*, 8> kParameterColumnSamples;
// The identification grid's field names, rows 1 to 12.
extern const std::array<const char*, 12> kModuleIdFields;
