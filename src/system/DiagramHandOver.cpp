/*
 * Builds the paths of the two waiting diagram files and clears the temporary one; the session's
 * path is set first, so it names the file even when there was none to delete.
 */
#include "system/DiagramHandOver.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "system/ModuleChain.h"
#include "core/ModuleTables.h"

QString TemporaryDiagramPath(const Settings& settings) {
    return settings.HomeFolder + QStringLiteral("/Temp/tempSysGUIFile.mdr");
}

QString DiagramBackupFilePath(const Settings& settings) {
    return settings.HomeFolder + QStringLiteral("/Temp/fileOpenTempGUI");
}

void ResetTemporaryDiagram(Session& session, const Settings& settings) {
    session.SystemDiagramTempPath = TemporaryDiagramPath(settings);
    if (QFileInfo(session.SystemDiagramTempPath).isFile())
        QFile::remove(session.SystemDiagramTempPath);
}

