#pragma once
// A benchmark program's own analysis, session and settings: main() makes them,
// as the program's start-up makes its own, and hands them to each benchmark.
#include "model/State.h"
#include "model/analysis/StateGroups.h"
#include "platform/numbers/NumberSettings.h"

// The program's three groups handed as one.
inline StateGroups groupsOf(ProcessState& state) {
    return {state, state, state};
}

// Reading and formatting numbers go by the program's own separators, as the
// program's start-up copies them in; a benchmark that sets them copies them again.
inline void bindNumbersTo(const ProcessState& state) {
    setNumberSeparators({state.ThousandsSeparator, state.DecimalSeparator});
}
