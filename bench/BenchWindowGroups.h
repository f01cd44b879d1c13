#pragma once
// A window benchmark's own groups with what the program's start-up binds to
// its own: reading numbers, the help folder, the shared resources window and
// the Run menus' tool windows.
#include "BenchGroups.h"
#include "tools/RunMenuTools.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/WorksheetWindows.h"

inline void bindProgramServicesTo(ProcessState& state) {
    bindNumbersTo(state);
    bindHelpSettings(state);
    SharedResources::bind(state, state);
    bindRunMenuTools();
    bindWorksheetWindows();
}
