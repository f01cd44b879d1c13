#pragma once
#include <QString>
// Readers and writers of the general sections of the settings file.

// Folders, databases, programs, logo, autosave, equation editor, and the
// main screen's included rows; upgrades the instrument database.
void LoadProgramSettings();
void LoadReportOptions();
// The twelve plot colours of "Color Scheme": a value is read as the decimal
// or "&H" hexadecimal number it starts with (0 when it starts with neither);
// a missing key gives the design colour of its role.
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

// The roles of the plot colours and their design colours (Windows colour
// numbers: red + 256 green + 65536 blue): white background, dark blue curve,
// black text, red limit lines.
enum class PlotColorRole { Back, Curve, Text, Limit };
int designPlotColor(PlotColorRole role);
// A colour value as the settings write it: the number at the start of the
// text, decimal or "&H" hexadecimal; 0 when it starts with neither.
qint32 colorSettingValue(const QString& text);
