#pragma once
// The options dialog, where the user sets preferences and file locations.

// Shows the options dialog modally on the tab OptionsTabIndex (when below 10)
// for the caller named in CallerScreen.
void ShowOptionsDialog();
