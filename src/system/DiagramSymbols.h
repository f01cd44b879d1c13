#pragma once
// The instrument symbols drawn on the system diagram: the shape, size and
// caption of each, worked out from the screen's size in twips. Every size is
// rounded to a whole number, halves to even.
#include <QString>
#include <optional>

struct DiagramSymbolShape {
    int kind = 0;  // DiagramKind: Ellipse, Rectangle, RoundedRectangle or Triangle
    int width = 0;
    int height = 0;
    // The rounded rectangle's corner rounding.
    int cornerX = 0;
    int cornerY = 0;
    // How far the shape is drawn above the drop point (the programmable gain
    // amplifier: half a unit, rounded only with the point it is taken from).
    double raise = 0.0;
    // The triangle is turned a quarter turn clockwise to point right.
    bool pointsRight = false;
    QString caption;    // lines split by CR LF
    int alignment = 1;  // 0 left, 1 centred
    QString fullName;   // the group's name and the module name box's text
};

// The drop point's page y less the raise, rounded.
int diagramSymbolTop(const DiagramSymbolShape& shape, int y);

// The unit size: a fourteenth of the screen's width.
int diagramSymbolUnit(int screenWidthTwips);

// The symbol of that palette name (compared exactly); nothing for another.
std::optional<DiagramSymbolShape> diagramSymbolShape(const QString& symbolName,
                                                     int screenWidthTwips, int screenHeightTwips);
