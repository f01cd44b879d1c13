#pragma once
// Reading and formatting numbers in a test go by the separators its settings
// name: a test that sets them copies them in, as start-up copies in the
// separators it detects.
#include "model/analysis/Settings.h"
#include "platform/numbers/NumberSettings.h"

inline NumberSeparators separatorsOf(const Settings& settings) {
    return {.thousands = settings.ThousandsSeparator, .decimal = settings.DecimalSeparator};
}

// From now on (until the next test starts) numbers go by these settings'
// separators.
inline void useNumberSeparatorsOf(const Settings& settings) {
    setNumberSeparators(separatorsOf(settings));
}
