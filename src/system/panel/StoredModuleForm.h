#pragma once
// A module as its stored tables give it to the equations, read alike by both
// System Model views and by the chain's recompute.
#include "model/analysis/StateGroups.h"

struct ModuleForm;
struct SystemChain;

// The last of rows 1 to 30 of module m whose stored name is not blank; 0
// when none.
int LastNamedRow(const SystemChain& system, int m);
// Module m as either view shows it to the equations: its stored output
// equation's text, its named rows and the grid's 30 rows.
ModuleForm ModulePanelForm(const Analysis& analysis, int m);
