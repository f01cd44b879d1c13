#pragma once
// Where the system diagram waits while no System GUI window holds it: the
// temporary diagram file, which the analysis writer copies beside a saved
// analysis, and the backup kept before another analysis is opened. Both lie
// in the home folder's "Temp" folder.
#include <QString>

#include "model/analysis/StateGroups.h"

QString TemporaryDiagramPath(const Settings& settings);
QString DiagramBackupFilePath(const Settings& settings);

// Deletes the temporary diagram file and points SystemDiagramTempPath at it.
void ResetTemporaryDiagram(Session& session, const Settings& settings);

