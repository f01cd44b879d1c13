#pragma once
// The tools' windows that the Run menus open, bound for every window by the
// program's start-up.

// Binds the external applications window, the preferred programs and the
// options dialog to the Run menus (ui/RunCommands.h).
void bindRunMenuTools();
