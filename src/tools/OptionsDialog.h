#pragma once
// The options dialog, where the user sets preferences and file locations.
#include <functional>

// Shows the options dialog modally on the tab OptionsTabIndex (when below 10)
// for the caller named in CallerScreen. Until it is built a notice says so.
void ShowOptionsDialog();

// Replaces the dialog (tests, and the dialog when it comes) and returns the
// opening it replaced; an empty function brings the notice back.
std::function<void()> setOptionsDialog(std::function<void()> dialog);
