#include "ui/WorksheetServices.h"

ReportBuilding::~ReportBuilding() = default;
ReportViewing::~ReportViewing() = default;
DatabaseWindows::~DatabaseWindows() = default;
ToolWindows::~ToolWindows() = default;
BiasComputations::~BiasComputations() = default;
SystemModelWindows::~SystemModelWindows() = default;
WindowFitting::~WindowFitting() = default;
WorksheetNavigation::~WorksheetNavigation() = default;
