#pragma once
// The analysis as a document: new, open, open recent, save, save as, reset and
// the recomputation after a load. Every command returns how it ended: done,
// cancelled by the user, or failed (the user was told why).
#include <QString>
#include <functional>
#include "document/AnalysisDefaults.h"
#include "document/FileOutcome.h"
#include "document/UnitsConversion.h"
#include "model/analysis/StateGroups.h"

inline const QString kUntitled = QStringLiteral("(Untitled)");

// Starts a new analysis named "(Untitled)"; asks first whether to save a
// changed analysis. Returns false when the user cancelled or the save that he
// asked for did not happen: then nothing is reset.
bool NewAnalysis(Analysis& analysis, Session& session, Settings& settings);

// The save question before a command replaces the analysis. Done when the
// command may go on; cancelled or failed when it must stop: the user
// cancelled, or the save he asked for did not happen. After No the analysis
// stays marked changed.
FileOutcome askToSaveChanges(Analysis& analysis, Session& session, Settings& settings);


// Recomputes the limits and the bias of both parameters after their stores
// were filled from a file, and the main table's total row.
void RecomputeAfterLoad(Analysis& analysis, Session& session, Settings& settings);

// File/Save; Save As for an untitled analysis.
FileOutcome SaveAnalysis(Analysis& analysis, Session& session, Settings& settings);
// File/Save As; a cancelled dialog writes nothing.
FileOutcome SaveAnalysisAs(Analysis& analysis, Session& session, Settings& settings);

// File/Open: the save question, the open dialog, the read, the recomputation
// and the recent-files list. A failed read leaves the open analysis as it was.
FileOutcome OpenAnalysis(Analysis& analysis, Session& session, Settings& settings);
// The part of Open that asks, shows the dialog and reads.
FileOutcome OpenAnalysisDialog(Analysis& analysis, Session& session, Settings& settings);
// Opens an entry of the recent-files list; nothing when it is the analysis
// that is open and unchanged (done).
FileOutcome OpenRecentFile(Analysis& analysis, Session& session, Settings& settings, const QString& path);
// Whether entry index (1 to 4) of the recent-files list names a file.
bool HasRecentFile(const Settings& settings, int index);
// Opens entry index of the recent-files list with the hourglass up and the
// screen held; false when nothing was read, the hourglass down and the
// screen let go again.
bool ReadRecentFileEntry(Analysis& analysis, Session& session, Settings& settings, int index);

// The current analysis's path: folder, separator and title; empty for an
// untitled analysis.
QString CurrentAnalysisPath(Session& session);


// Closes an open user-defined worksheet without storing it: a new or another
// analysis leaves it nothing to show. The window layer installs it.
void setUserWorksheetCloser(std::function<void()> closer);
// Worksheets that stay open beside the analysis without blocking it close
// before New, Open, Open Recent, the exit and a switch away from the main
// screen, as their Cancel does (asking when they hold changes). A closer
// returns false when the user chose to keep its worksheet open: the command
// then stops. The window layer installs one closer per worksheet (name), and
// an empty closer removes it.
void setOpenWorksheetCloser(const QString& name, std::function<bool()> closer);
// Runs the installed closers; false when one of them kept its worksheet.
bool closeOpenWorksheets();
