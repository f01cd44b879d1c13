#pragma once
// The variable grid of the equation worksheet as plain data: which names no
// equation uses, where the names of the equation section go, and which rows
// the worksheet hands back.
#include <QList>
#include <QString>
#include <QStringList>

// For each name (rows 1 to n, trimmed), true when none of the three equation
// texts uses it as a word.
QList<bool> unusedVariableMarks(const QStringList& names, const QString& section,
                                const QString& upperEquation, const QString& lowerEquation);

// Puts the names into column 1 (rows 1 to the list's size): a name already
// there (exact, trimmed) is skipped; a new one takes the last row with a
// blank name among the rows in use, else the row after them. Names beyond
// maxRows are left out; returns how many were.
int addVariableNames(QStringList& column1, const QStringList& names, int maxRows);

// One row of the grid as the worksheet hands it back.
struct OrdaneGridRow {
    QString name, description, value, units;
};
// The rows 1 to the last named one; names, descriptions and units trimmed,
// values as typed. Rows with a blank name between named ones are kept.
QList<OrdaneGridRow> rowsToStore(const QList<OrdaneGridRow>& rows);
