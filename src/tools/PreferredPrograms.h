#pragma once
// The Spreadsheet and Calculator commands of the Run menus: they start the
// user's preferred spreadsheet or calculator program for work beside the
// analysis, and offer the options dialog when it cannot be started.

#include <QString>

class WorksheetHost;
struct StateGroups;

// Starts the program of "Preferred Spreadsheet" "Path"; the host shows the
// options dialog when the user wants to name the program.
void OpenPreferredSpreadsheet(WorksheetHost& host);
// Starts the program of "Preferred Calculator" "Path", or the desktop's
// calculator when none is stored.
void OpenPreferredCalculator(WorksheetHost& host);
// The same for an opener that holds the three groups.
void OpenPreferredSpreadsheet(const StateGroups& groups);
void OpenPreferredCalculator(const StateGroups& groups);

// Starts a stored program path with its own folder as the working folder and
// no arguments; false, without an attempt, for a blank path or one that names
// no program.
bool startStoredProgram(const QString& path);
