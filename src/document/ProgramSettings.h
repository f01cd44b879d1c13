#pragma once
#include <QString>
#include "model/analysis/StateGroups.h"

struct ReportCover;
// Readers and writers of the general sections of the settings file.

// Folders, databases, programs, logo, autosave, equation editor, and the
// main screen's included rows. The start-up then opens (and upgrades) the
// instrument database it names.
void LoadProgramSettings(Analysis& analysis, Settings& settings);
// The report cover texts and the naming options of "ReportOptions".
void LoadReportOptions(ReportCover& cover, Settings& settings);
void LoadReportOptions(Analysis& analysis, Settings& settings);
// The twelve plot colours of "Color Scheme": a value is read as the decimal
// or "&H" hexadecimal number it starts with (0 when it starts with neither);
// a missing key gives the design colour of its role.
void LoadPlotColors(Settings& settings);
void SavePlotColors(Settings& settings);
void LoadBoldFontOption(Settings& settings);
void SaveBoldFontOption(Settings& settings);
void SaveHomeDirectory(Settings& settings);
void SaveItemSortKey(Settings& settings);
void SaveParameterSortKey(Settings& settings);
void SaveItemSortKey(const QString& key);
void SaveParameterSortKey(const QString& key);
// ItemSortKey and ParameterSortKey from the settings file (at most 49 and 59
// characters); "Control Number" and "Parameter Name" when none is stored.
void LoadItemSortKey(Settings& settings);
void LoadParameterSortKey(Settings& settings);
void LoadItemSortKey(QString& key);
void LoadParameterSortKey(QString& key);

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
