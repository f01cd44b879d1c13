#pragma once
// The Spreadsheet and Calculator commands of the Run menus: they start the
// user's preferred spreadsheet or calculator program for work beside the
// analysis, and offer the options dialog when it cannot be started.

#include <QString>

struct StateGroups;

// Starts the program of "Preferred Spreadsheet" "Path"; the options dialog
// opens when the user wants to name the program.
void OpenPreferredSpreadsheet(const StateGroups& groups);
// Starts the program of "Preferred Calculator" "Path", or the desktop's
// calculator when none is stored.
void OpenPreferredCalculator(const StateGroups& groups);

// Starts a stored program path with its own folder as the working folder and
// no arguments; false, without an attempt, for a blank path or one that names
// no program.
bool startStoredProgram(const QString& path);
