#pragma once
// A window benchmark's own groups with what the program's start-up binds to
// its own: reading numbers, the help folder and the shared resources window.
#include "BenchGroups.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

inline void bindProgramServicesTo(ProcessState& state) {
    bindNumbersTo(state);
    bindHelpSettings(state);
    SharedResources::bind(state, state);
}
