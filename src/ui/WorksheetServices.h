#pragma once
// What a window asks of the program around it, by concern. A window edits its
// own part of the analysis, but the windows it opens and the reports it prints
// read more of the state than that part; the services hold the rest and run
// them. The shell builds them once over the process's groups; a window is
// handed the services it uses, an opener all of them.
#include "ui/BiasComputations.h"
#include "ui/DatabaseWindows.h"
#include "ui/ReportBuilding.h"
#include "ui/ReportViewing.h"
#include "ui/SystemModelWindows.h"
#include "ui/ToolWindows.h"
#include "ui/WindowFitting.h"
#include "ui/WorksheetNavigation.h"

struct WorksheetServices {
    ReportBuilding& reports;
    ReportViewing& viewing;
    DatabaseWindows& databases;
    ToolWindows& tools;
    BiasComputations& bias;
    SystemModelWindows& systemModel;
    WindowFitting& fitting;
    WorksheetNavigation& navigation;
};
