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

class QComboBox;

// Fills a units list with the units of the area from the units database and
// records their multipliers in the shared UnitRatios (position + 1). Selects
// the entry equal to units (trimmed in place); for empty units the area's base
// unit (the last entry of multiplier 1 that is not "ppm"); else the first
// entry. Selecting runs the list's selection handlers. An empty area leaves
// the list empty; an area without units or an unreadable database is told.
void FillUnitsCombo(QComboBox* list, QString& area, QString& units);

// The tolerance units per nominal unit for the list positions given, as
// ApplyUnitsSelection gives it; "ppm" tolerance units of a nominal value of 0
// are told ("Undefined Relative Unit"), toleranceIndex takes nominalIndex,
// `ErrorFlag` is set and the factor is left as it was.
void CheckRelativeUnits(const QString& nominalUnits, const QString& toleranceUnits,
                        int& nominalIndex, int& toleranceIndex, double nominalValue,
                        const QString& area, double& factor);
