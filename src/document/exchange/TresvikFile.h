#pragma once
// The hand-off file "SPCTEMP" that the SPC viewer Tresvik reads from its
// program folder: the current results of the analysis, 29 items a line each.
#include <QString>
#include "model/analysis/StateGroups.h"

struct FileFailure;
struct TotalRowCells;

// The file's text from the main table's total row as it is shown (total,
// with the results panel's mean) and the parameters. A tolerance unit factor
// of 0 counts as 1; the analysis is not changed.
QString tresvikFileText(const Analysis& analysis, const Session& session,
                        const TotalRowCells& total);

// Writes the file into TresvikProgramFolder (HomeFolder + "/Tresvik" when the
// setting is empty, kept for the session) in one step, so that the viewer
// never sees a half-written file; SpcHandoffFile names it. False, with the
// failure filled, when it could not be written; the file is then as it was.
bool WriteTresvikFile(const Analysis& analysis, Session& session, Settings& settings,
                      const TotalRowCells& total, FileFailure* failure = nullptr);

// Deletes the hand-off file that SpcHandoffFile names, and nothing else.
void deleteSpcHandoffFile(Session& session);
