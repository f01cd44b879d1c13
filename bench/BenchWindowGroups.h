#pragma once
// A window benchmark's own groups with what the program's start-up binds to
// its own: reading numbers, the help folder, the shared resources window and
// the Run menus' tool windows.
#include "BenchGroups.h"
#include "ui/HelpTopics.h"
#include "tools/RunMenuTools.h"
#include "ui/SharedResources.h"

inline void bindProgramServicesTo(ProcessState& state) {
    bindNumbersTo(state);
    bindHelpSettings(state);
    SharedResources::bind(state, state);
    bindRunMenuTools();
}
