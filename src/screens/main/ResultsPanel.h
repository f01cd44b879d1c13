#pragma once
// The results panel of the main screen worked out without the window: the
// mean of the chosen sample source, its deviation from nominal, and which
// sample sources, SMPC commands and random-error steps the measurement
// configuration allows.
#include <QString>
#include <array>

#include "model/analysis/StateGroups.h"

struct ResultsPanelView {
    QString deviationUnits;
    QString meanText;
    QString deviationText;
    std::array<bool, 5> sourceEnabled{};  // options 1 to 4
    bool smpcWorksheetEnabled = false;
    bool suRandomStepEnabled = false;
    bool mteRandomStepEnabled = false;
    QString meanLabel;
    QString deviationLabel;
};

// Recomputes the panel from the shared state: sets ComputedMeanValue. The
// stored source is never changed here: where the configuration offers no
// SMPC, a stored SMPC source shows no estimate.
ResultsPanelView RefreshResultsPanelValues(const StateGroups& groups);

// The mean's decimals: the total row's plus the units' digit offset. The
// message about too small units is shown once for each count that is too
// large, not at every refresh; the empty format is then used.
QString resultsMeanFormat(const StateGroups& groups);

// The sample source after a choice: element 1 of MeanOption, the estimated
// value flag and, for SMPC, the estimated true value. False when the SMPC
// computation refused (the source stays 3; nothing else changes).
bool ChooseSampleSource(const StateGroups& groups, int index);

// The caption of the total row and of the second in-tolerance reference.
QString totalUncertaintyCaption(const StateGroups& groups);
