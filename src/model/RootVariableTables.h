#pragma once
// Upkeep of the parallel tables kept per root variable of the user-defined
// worksheet. None of them changes RootVariableCount: the callers set it.
#include <QStringList>
#include <QtGlobal>

#include "model/AnalysisTypes.h"
#include "model/Types.h"
#include "model/analysis/StateGroups.h"

struct RootVariableTables;

// Every table kept per root variable: the root-variable tables, the
// variables' descriptions among the notes, and the session's lists that
// follow the rows (the calculator's results, the scratch pads' titles and
// states, the variables' flags).
struct RootVariableRowTables {
    RootVariableTables& root;
    QStringList& descriptions;
    DoubleList& dofCalcResults;
    QStringList& scratchpadTitles;
    FlagList& variableFlags;
    IntList& scratchpadStates;
};
RootVariableRowTables rootVariableRowsOf(Analysis& analysis, Session& session);

// Puts row `row` of every table back to its cleared value; a table that does
// not hold the row is left as it is.
void ClearErrorSourceTables(const RootVariableRowTables& tables, qint32 row);
void ClearErrorSourceTables(Analysis& analysis, Session& session, qint32 row);
// Gives every table the rows 0 to count (the scratch pad lists 0 to
// count + 1), keeping the rows that remain; new rows are zero, not cleared.
void ResizeErrorSourceTables(const RootVariableRowTables& tables, qint32 count);
void ResizeErrorSourceTables(Analysis& analysis, Session& session, qint32 count);
// Copies row `from` onto row `to` in every table but the two that stay with
// the row number (RootVariableFlags, RootScratchpadStates).
void MoveErrorSourceEntry(const RootVariableRowTables& tables, qint16 from, qint16 to);
void MoveErrorSourceEntry(Analysis& analysis, Session& session, qint16 from, qint16 to);
// Empties every table (no rows at all), as before a file gives their size.
void EraseErrorSourceTables(const RootVariableRowTables& tables);
void EraseErrorSourceTables(Analysis& analysis, Session& session);
