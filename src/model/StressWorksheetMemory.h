#pragma once
// What the stress response worksheet keeps from one opening to the next while
// the program runs, by event 1 to 30; a new analysis resets it.
#include <QString>

#include "model/AnalysisTypes.h"

struct StressWorksheetMemory {
    // The degrees of freedom's display formats, written with the events.
    TextArray<31> degreesOfFreedomFormats;
    TextArray<31> spareText;

    // Events 1 to 30 as a new analysis leaves them.
    void resetEvents() {
        for (int i = 1; i <= 30; ++i) {
            spareText[i] = QString();
            degreesOfFreedomFormats[i] = QStringLiteral("#,##0");
        }
    }

    bool operator==(const StressWorksheetMemory&) const = default;
};
