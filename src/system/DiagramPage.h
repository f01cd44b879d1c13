#pragma once
// The page of the system diagram and the fixed lists of the diagram editor
// that do not need a window.
#include <QString>
#include <array>

#include "model/analysis/StateGroups.h"

struct DiagramPageChoice {
    int height = 0;  // twips
    int width = 0;
};

// The page for a canvas of the design size (twips) on this screen: the
// overriding SystemDiagramState, else the page chosen earlier in this run,
// else the design size scaled to the screen in whole multiples of 12 twips
// (halves to even), which is then kept in the session for the run.
DiagramPageChoice ChooseDiagramPage(Session& session, int designHeight, int designWidth);

// The font size box's entries: 6 to 12, 14 to 28 in steps of 2, 36, 48, 72.
inline constexpr std::array<int, 18> kDiagramFontSizes{6,  7,  8,  9,  10, 11, 12, 14, 16,
                                                       18, 20, 22, 24, 26, 28, 36, 48, 72};

// The instrument symbols of the palette, in its order: the key of each and
// its name as the palette shows it (lines split by CR LF) and as the module
// name box takes it.
struct DiagramSymbol {
    const char* key;
    const char* caption;
    const char* displayName;
};
extern const std::array<DiagramSymbol, 19> kDiagramSymbols;
// The symbol of that key, or nullptr.
const DiagramSymbol* diagramSymbol(const QString& key);

// The sizes of the palette's shapes on a screen that many twips wide: the
// side of the square and circle (a fifteenth of the screen) and the small
// circle's diameter (a fortieth), halves to even.
struct DiagramShapeSizes {
    int side = 0;
    int smallDiameter = 0;
};
DiagramShapeSizes diagramShapeSizes(int screenWidthTwips);

// The module a block's "Number" names: its trimmed text as a number, rounded
// half to even to a whole number; 0 when empty or not a number.
int diagramModuleNumber(const QString& numberAttribute);
