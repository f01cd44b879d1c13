#pragma once
#include <functional>

#include "model/analysis/StateGroups.h"

// Ends the program in an orderly way after the user's confirmation. Returns
// true when the program is ending, false when the user cancelled (then
// ExitRequested is clear).
bool ExitProgram(const StateGroups& groups);

// Removes the help engine's index files; our help keeps none.
void DeleteHelpIndexFiles();

// What ending the process means; the application quits its event loop, tests
// record the call. An empty handler brings back the default.
void setEndProcessHandler(std::function<void()> handler);
