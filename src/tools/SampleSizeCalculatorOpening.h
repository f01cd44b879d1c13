#pragma once
// How other windows open the Type B degrees-of-freedom calculator, without its
// window class.
#include "model/analysis/StateGroups.h"

struct WorksheetServices;

// Runs the calculator modally over the session's DofCalc* values; true when
// OK closed it (the values then hold its answer), false after every other way
// of closing it (which also sets ErrorFlag).
bool ShowSampleSizeCalculator(const StateGroups& groups, const WorksheetServices& services);
