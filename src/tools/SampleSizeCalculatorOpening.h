#pragma once
// How other windows open the Type B degrees-of-freedom calculator, without its
// window class.
#include "model/analysis/StateGroups.h"

struct WorksheetServices;

// Runs the calculator modally over the session's DofCalc* values; every way
// of closing it but OK sets ErrorFlag.
void ShowSampleSizeCalculator(const StateGroups& groups, const WorksheetServices& services);
