#pragma once
// Delimited text as spreadsheet programs write and read it: rows end in CR LF;
// a cell that holds the delimiter, a double quote or a line break is written
// in double quotes, a quote inside doubled. Reading takes a quote as opening a
// cell only at the start of the cell; a line end at the very end of the text
// makes no further row.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

QString toDelimitedText(const QList<QStringList>& rows, QChar delimiter);
QList<QStringList> parseDelimitedText(const QString& text, QChar delimiter);

// The same reading, one row at a time into take, which returns false to stop
// it; a cell longer than longestCell characters (0: no bound) stops it too,
// before the cell is read to its end.
enum class DelimitedScan { Whole, Stopped, CellTooLong };
DelimitedScan scanDelimitedText(const QString& text, QChar delimiter,
                                const std::function<bool(const QStringList& row)>& take,
                                qsizetype longestCell = 0);
