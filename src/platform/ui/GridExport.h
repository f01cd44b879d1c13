#pragma once
// A grid written as delimited text, the text-file branch of the Save As
// commands of the root variables list and the equipment used list.
#include <QString>

class SpreadGrid;
struct FileFailure;

// The rows 1 to the last row whose first cell is not blank, every row with
// all the grid's columns, as the cells show them. The delimiter is a tab when
// the name is exactly "tab", else a comma. A cell holding the delimiter, a
// quote or a line break is quoted, so that spreadsheet programs and
// ImportTextIntoGrid read it back as one cell.
QString gridDelimitedText(const SpreadGrid& grid, const QString& delimiterName);

// Writes that text (windows-1252) to path in one step: a failed export leaves
// no partial file. False, with the failure filled, when it could not be written.
bool ExportGridToText(const QString& path, const SpreadGrid* grid, const QString& delimiterName,
                      FileFailure* failure = nullptr);
