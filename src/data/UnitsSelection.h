#pragma once
// The units conversion factor from the hidden units lists of the resource
// window, as the templates and the recomputation after a load use it.
#include <QString>

// Selects the area (the first equal entry; the first entry for an empty area)
// and the two units in the hidden lists, and sets result to the units B per
// unit A: the ratio of their multipliers; 1000000 / |value| for units B "ppm"
// (the ratio of "ppm" becomes |value| / 1000000), unchanged for a value of 0;
// 1 for an empty area or units A "ppm". Never reports a failure.
void ApplyUnitsSelection(double value, const QString& unitsA, const QString& unitsB, double& result,
                         const QString& area);

// Makes the document's recomputation use ApplyUnitsSelection.
void installUnitsSelection();
