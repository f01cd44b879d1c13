#pragma once
// The writer of the analysis file (".vlm", version 1.39).
#include <QList>
#include <QString>
#include "model/analysis/StateGroups.h"

class ItemWriter;

// Saves the analysis at path. The target is replaced in one step once the
// whole file is written; on any failure it is left as it was, the user is
// told why and AnalysisChanged keeps its value. A target in
// the program's own "Temp" folder is refused. True after a completed save.
bool WriteAnalysisFile(Analysis& analysis, Session& session, Settings& settings,
                       const QString& path);

// True, after the "File Erase Warning", when path lies in the program's own
// "Temp" folder, which every reset empties: nothing may be saved there.
bool RefuseTempFolderTarget(Settings& settings, const QString& path);
bool RefuseTempFolderTarget(const QString& homeFolder, const QString& path);

// The sections of the file in their order, into out, as a save to no path
// would write them (the diagram path as it stands, no diagram copied); throws
// on a value that cannot be written or a count outside its table. The module
// count and the computation rows of the analysis are left as they were.
// sectionEnds, when given, gets the size of out after each group of sections,
// where a reader moves from one to the next.
void writeAnalysisSections(ItemWriter& out, Analysis& analysis, Session& session,
                           QList<qsizetype>* sectionEnds = nullptr);
