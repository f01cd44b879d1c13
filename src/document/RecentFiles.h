#pragma once
// The four most recently left analysis files, most recent first, kept in the
// settings file under "FileNameList".
#include <QString>
#include "model/analysis/StateGroups.h"

void LoadRecentFiles(Settings& settings);
// Pushes path onto the list and writes all four keys. title is the file
// title of the analysis being left (kept for the callers, not used).
void SaveRecentFiles(Settings& settings, const QString& title, const QString& path);
// Removes repeated entries, moving the rest up (empty slots count as equal).
void RemoveDuplicateRecentFiles(Settings& settings);
