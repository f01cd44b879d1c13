#pragma once
// The module file commands of the system screens and the module library:
// each works on one module slot m (1 to 10), asks through the user-interface
// services, and keeps the slot's ModuleFilePath, ModuleFileName,
// ModuleFileFolder and ModuleChanged consistent. Each returns whether it was
// done, cancelled by the user or failed, so that the caller stops. The caller
// refreshes its display. None of them touches AnalysisChanged.
#include <QString>

#include "document/FileOutcome.h"
#include "model/analysis/StateGroups.h"

inline const QString kModuleFileFilter = QStringLiteral("System Module Files (*.mdl)|*.mdl");

// Offers to save a changed slot, then empties it as "(Untitled)" ("New
// Module").
FileOutcome CloseModuleFile(Analysis& analysis, Session& session, int m);
// Offers to save a changed slot, asks for a file and reads it into the slot.
// A cancelled dialog or a failed read leaves the slot as it was.
FileOutcome OpenModuleFile(Analysis& analysis, Session& session, int m);
// The same without a dialog: reads the file the slot's path names (as the
// module library set it). Also known as ReopenModuleFile.
FileOutcome ReloadModuleFile(Analysis& analysis, Session& session, int m);
// The save question of a changed slot ("Save changes to " + its path + "?",
// Yes, No and Cancel): Yes saves it. False when the user cancelled or the
// save did not complete; true when nothing was changed or the user has decided.
bool OfferToSaveModuleFile(Analysis& analysis, Session& session, int m);
// Writes the slot to its file; a slot without one goes to SaveModuleFileAs.
FileOutcome SaveModuleFile(Analysis& analysis, Session& session, int m);
// Asks for a file name, forces the ".mdl" extension and writes the slot.
FileOutcome SaveModuleFileAs(Analysis& analysis, Session& session, int m);

// The name Save As writes to: a three-letter extension other than "mdl" is
// replaced, any other name gets ".mdl" appended.
QString ModuleFileSavePath(const QString& chosen);
