#pragma once
// The units conversion that reading and recomputing an analysis run, installed
// by the window layer over the units lists.
#include <QString>
#include <functional>

// The units conversion of the recomputation: result receives the units B per
// unit A within the measurement area (see ApplyUnitsSelection). The
// application installs the one over the units lists; without it, equal units,
// an empty area and "ppm" as units A give 1 and other units leave the result.
// The handler replaced comes back.
using UnitsSelectionHandler =
    std::function<void(double value, const QString& unitsA, const QString& unitsB, double& result,
                       const QString& area)>;
UnitsSelectionHandler setUnitsSelectionHandler(UnitsSelectionHandler handler);
// Runs the installed units conversion.
void applyUnitsSelection(double value, const QString& unitsA, const QString& unitsB, double& result,
                         const QString& area);
