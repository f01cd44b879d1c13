#pragma once
// The Run menu that every window carries, and the options dialog's tabs as
// the menus open them. The windows these open belong to the tools: the
// program's start-up hands their openings in once (bindRunMenuWindows).
#include <functional>

#include "model/analysis/StateGroups.h"

struct RunMenuWindows {
    // The external applications window, modal; and its closing when a window
    // that opened it unloads.
    std::function<void(const StateGroups&)> externalApplications;
    std::function<void()> closeExternalApplications;
    // The preferred spreadsheet and calculator programs.
    std::function<void(const StateGroups&)> spreadsheet;
    std::function<void(const StateGroups&)> calculator;
    // The options dialog itself, on the session's OptionsTabIndex.
    std::function<void(Session&, Settings&)> optionsPages;
};

// Binds the openings and returns the ones bound before.
RunMenuWindows bindRunMenuWindows(RunMenuWindows windows);

// The Run menu's items: 0 external applications, 1 spreadsheet, 2 calculator,
// 4 the run options.
void runMenuCommand(const StateGroups& groups, int index);
// Shows the options dialog on a tab, for the notes' caller as the menus do.
void showOptionsTab(Session& session, Settings& settings, int tab);
