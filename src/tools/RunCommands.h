#pragma once
// The Run menu that every window carries, and the options dialog's tabs as
// the menus open them.
#include "model/analysis/StateGroups.h"

// The Run menu's items: 0 external applications, 1 spreadsheet, 2 calculator,
// 4 the run options.
void runMenuCommand(const StateGroups& groups, int index);
// Shows the options dialog on a tab, for the notes' caller as the menus do.
void showOptionsTab(Session& session, Settings& settings, int tab);
