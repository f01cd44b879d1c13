#pragma once
// The external applications window, opened from the Run menus (its opening is
// bound with the Run menu's, ui/RunCommands.h).
#include <functional>

#include "model/analysis/StateGroups.h"

// Shows the window modally; it reads the list when it opens and saves it
// when it closes.
void ShowRunExternal(const StateGroups& groups);
// Closes the window when it is open; the windows that open it call this when
// they unload.
void UnloadRunExternal();

// Replaces the window (tests) and returns the opening it replaced; an empty
// function brings the window back.
std::function<void()> setRunExternal(std::function<void()> window);
