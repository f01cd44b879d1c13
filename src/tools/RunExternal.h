#pragma once
// The external applications window, opened from the Run menus.

// Shows the window modally.
void ShowRunExternal();
// Closes the window when it is open; the windows that open it call this when
// they unload.
void UnloadRunExternal();
