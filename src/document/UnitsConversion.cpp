/*
 * Holds one replaceable conversion function for the whole program and forwards each call to it,
 * falling back to a minimal built-in rule.
 */
#include "document/UnitsConversion.h"

#include <utility>

namespace {

const QString kPpm = QStringLiteral("ppm");

void defaultUnitsSelection(double /*value*/, const QString& unitsA, const QString& unitsB,
                           double& result, const QString& area) {
    if (area.isEmpty() || unitsA == kPpm || unitsA == unitsB)
        result = 1.0;
}

// Created on first use, so a handler can be installed at any point of the start-up.
UnitsSelectionHandler& unitsSelection() {
    static UnitsSelectionHandler handler = defaultUnitsSelection;
    return handler;
}

}  // namespace

UnitsSelectionHandler setUnitsSelectionHandler(UnitsSelectionHandler handler) {
    // An empty handler restores the default, so the stored one can be called without a check.
    return std::exchange(unitsSelection(), handler ? std::move(handler) : defaultUnitsSelection);
}

void applyUnitsSelection(double value, const QString& unitsA, const QString& unitsB, double& result,
                         const QString& area) {
    unitsSelection()(value, unitsA, unitsB, result, area);
}
