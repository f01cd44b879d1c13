#pragma once
// The data import window, which reads rows from other files into the
// instrument or units database. While CurrentScreen is the units editor's it
// imports units, and sets UnitsImportFlag at the end of a run that was not
// cancelled.
#include <functional>

// Shows the import window modally. Until it is built a notice says so.
void ShowDataImport();

// Replaces the window (tests, and the window when it comes) and returns the
// opening it replaced; an empty function brings the notice back.
std::function<void()> setDataImport(std::function<void()> window);
