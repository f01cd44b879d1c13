#pragma once
// Inserting and deleting root variables: every root-variable table and the
// pair tables of their correlations follow the rows of the worksheet grid.
// Neither operation changes RootVariableCount; the caller sets it to the new
// number of root variables, before or after the call.
#include <QtGlobal>
#include "model/RootVariableTables.h"
#include "model/analysis/StateGroups.h"

// Makes room for count new rows at row first; oldCount is the number of root
// variables before. The new rows are cleared, the rows from first on move
// down by count, and every pair keeps its coefficient, count, flag and
// samples under its new row numbers. Nothing happens for a count of 0 or less.
void InsertErrorSourceRows(const RootVariableRowTables& tables, qint32 first, qint32 count,
                           qint32 oldCount);
void InsertErrorSourceRows(Analysis& analysis, Session& session, qint32 first, qint32 count,
                           qint32 oldCount);

// Removes count rows from row first; oldCount is the number of root variables
// before. The rows below move up, the pairs of the rows that stay follow them
// and the pairs of the deleted rows go. The per-row tables end at
// RootVariableCount as the caller has it at the call.
void DeleteErrorSourceRows(const RootVariableRowTables& tables, qint32 first, qint32 count,
                           qint32 oldCount);
void DeleteErrorSourceRows(Analysis& analysis, Session& session, qint32 first, qint32 count,
                           qint32 oldCount);
