#pragma once
// Grid files (".ss3"): the cells of a spreadsheet grid in a small text format
// of our own:
//   VELMORAN GRID 1
//   <rows>\t<columns>
//   <row>\t<column>\t<text>      one line per non-empty cell, rows and columns from 1
// Tabs, line breaks and backslashes in a text are written as \t, \n, \r and \\.
#include <QMap>
#include <QPair>
#include <QString>

struct GridFileData {
    int rows = 0;
    int columns = 0;
    QMap<QPair<int, int>, QString> cells;  // (row, column) -> text

    QString text(int row, int column) const { return cells.value({row, column}); }
    void setText(int row, int column, const QString& text);
};

// False when the file is missing or not a grid file; data is then untouched.
bool readGridFile(const QString& path, GridFileData& data);
bool writeGridFile(const QString& path, const GridFileData& data);
