#pragma once
// The reader of analysis files of the versions before 1.1, whose items stand
// in another order. It fills the same analysis as the current reader.
#include <QString>
#include "model/analysis/StateGroups.h"

struct Analysis;
class ItemReader;

// One of the thirteen versions this reader knows.
bool isKnownObsoleteVersion(float version);

// Reads the rest of the file (the magic and version are read) into the
// analysis; AnalysisFileVersion holds the file's version. A version it does
// not know is refused with "Invalid file structure.", a damaged file with
// "Error Reading Analysis Data", both titled with the path: then false.
bool ReadObsoleteAnalysisFile(Session& session, Analysis& analysis, const QString& path,
                              ItemReader& in);
