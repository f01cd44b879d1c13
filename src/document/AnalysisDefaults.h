#pragma once
// The defaults of a new analysis. ResetAnalysis runs both parts below.
#include <QString>
#include <QStringList>
#include "model/analysis/StateGroups.h"

// Puts every value of the analysis back to its default.
void ResetAnalysis(Analysis& analysis, Session& session, Settings& settings);
// Gives every value of the analysis its default; touches no file.

void resetAnalysisValues(Session& session, Settings& settings, Analysis& analysis);
// Deletes the program's own working files from the "Temp" folder under the
// home folder and creates the folder when it is missing. Nothing outside that
// folder, and nothing in it that the program did not name, is touched.
void cleanWorkingFiles(Analysis& analysis, Session& session, Settings& settings);
// Deletes one working file named by the analysis: only a file directly in the
// "Temp" folder under the home folder; any other path is left alone.
void deleteWorkingFile(Settings& settings, const QString& path);

// The temporary files of the scratch pads, as their entries name them (the
// main screen's, every root variable's and every module row's), and the
// copies of attached files that a pad handed to their applications.
QStringList scratchpadWorkingFiles(const Analysis& analysis, const Session& session);
// Deletes those files, and any other of the names that only the pads give
// ("tempMSScratch", "tempUserFileName", "tempSysFileName", "tempScratchOpen")
// left directly in the "Temp" folder; nothing else.
void deleteScratchpadWorkingFiles(const Analysis& analysis, const Session& session,
                                  Settings& settings);
// The places whose temporary file holds an object that their user file does
// not hold (accepted with OK, never saved), each named for the user.
QStringList unsavedScratchpads(const Analysis& analysis, const Session& session);
// When some place has such an object, asks before it is deleted; true to go on.
bool askToDiscardScratchpads(const Analysis& analysis, const Session& session);
