#pragma once
#include <QString>
// Readers and writers of the general sections of the settings file.

// Folders, databases, programs, logo, autosave, equation editor, and the
// main screen's included rows; upgrades the instrument database.
void LoadProgramSettings();
void LoadReportOptions();
void LoadPlotColors();
void SavePlotColors();
void LoadBoldFontOption();
void SaveBoldFontOption();
void SaveHomeDirectory();
void SaveItemSortKey();
void SaveParameterSortKey();
// ItemSortKey and ParameterSortKey from the settings file (at most 49 and 59
// characters); "Control Number" and "Parameter Name" when none is stored.
void LoadItemSortKey();
void LoadParameterSortKey();

// The home folder when the settings name none: the user's data folder.
QString defaultHomeFolder();
