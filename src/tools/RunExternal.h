#pragma once
// The external applications window, opened from the Run menus.
#include <functional>

// Shows the window modally. Until it is built a notice says so.
void ShowRunExternal();
// Closes the window when it is open; the windows that open it call this when
// they unload.
void UnloadRunExternal();

// Replaces the window (tests, and the window when it comes) and returns the
// opening it replaced; an empty function brings the notice back.
std::function<void()> setRunExternal(std::function<void()> window);
