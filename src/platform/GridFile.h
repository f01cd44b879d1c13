#pragma once
// Grid files (".ss3"): the cells of a spreadsheet grid in a small text format
// of our own:
//   VELMORAN GRID 1                 (2 when the file holds any W, H or F line)
//   <rows>\t<columns>
//   W\t<column>\t<width>             column width in pixels, column 0 the row headers
//   H\t<row>\t<height>               row height in pixels, row 0 the column headers
//   F\t<row>\t<column>\t<type>\t<locked>[\t<item>...]
//                                   cell format: type "edit" or "combo" (with its
//                                   list items), locked 0 or 1
//   <row>\t<column>\t<text>          one line per non-empty cell, rows and columns from 1
// Tabs, line breaks and backslashes in a text or item are written as \t, \n, \r and \\.
// Version 1 files read as before; a reader of version 1 refuses version 2.
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

struct FileFailure;

struct GridCellFormat {
    enum class Type { Edit, ComboBox };
    Type type = Type::Edit;
    bool locked = false;
    QStringList items;  // the list of a combo-box cell
    bool operator==(const GridCellFormat&) const = default;
    bool isDefault() const { return *this == GridCellFormat{}; }
};

struct GridFileData {
    int rows = 0;
    int columns = 0;
    QMap<QPair<int, int>, QString> cells;  // (row, column) -> text
    QMap<int, int> columnWidths;           // column -> pixels
    QMap<int, int> rowHeights;             // row -> pixels
    QMap<QPair<int, int>, GridCellFormat> formats;

    QString text(int row, int column) const { return cells.value({row, column}); }
    void setText(int row, int column, const QString& text);
};

// False when the file is missing or not a grid file; data is then untouched.
bool readGridFile(const QString& path, GridFileData& data);
// Replaces the file in one step; on failure it is left as it was.
bool writeGridFile(const QString& path, const GridFileData& data, FileFailure* failure = nullptr);
