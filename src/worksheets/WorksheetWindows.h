#pragma once
// Binds what each error-source worksheet family gives the main table and the
// reports (its opener, its report section, its Pareto chart), as the
// program's start-up does for every window.
void bindWorksheetWindows();
