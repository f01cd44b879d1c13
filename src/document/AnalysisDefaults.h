#pragma once
// The defaults of a new analysis. ResetAnalysis (AnalysisDocument.h) runs
// both parts below.
#include <QString>
#include "model/analysis/StateGroups.h"

// Gives every value of the analysis its default; touches no file.
struct Analysis;

void resetAnalysisValues(Session& session, Settings& settings, Analysis& analysis);
// Deletes the program's own working files from the "Temp" folder under the
// home folder and creates the folder when it is missing. Nothing outside that
// folder, and nothing in it that the program did not name, is touched.
void cleanWorkingFiles(Analysis& analysis, Session& session, Settings& settings);
// Deletes one working file named by the analysis: only a file directly in the
// "Temp" folder under the home folder; any other path is left alone.
void deleteWorkingFile(Settings& settings, const QString& path);
