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

QString toDelimitedText(const QList<QStringList>& rows, QChar delimiter);
QList<QStringList> parseDelimitedText(const QString& text, QChar delimiter);
