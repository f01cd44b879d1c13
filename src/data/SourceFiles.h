#pragma once
// The readers of the import's file sources other than delimited text: Access
// databases, dBASE tables, Excel workbooks and HTML tables. Each opens its
// file for reading only, writes nothing beside it, and gives one table as
// column headings and rows of cell texts through a sink, so that the caller
// can store them as they come.
#include <QString>
#include <QStringList>
#include <functional>

struct SourceReadResult {
    enum class Error {
        None,
        FileMissing,   // no file at the path
        NotThisType,   // the file is not of the chosen type
        Damaged,       // of the type, but cannot be read to its end
        TableMissing,  // no table, worksheet or HTML table of that name
        NoReader,      // the type cannot be read by this program
        Stopped,       // the sink asked to stop
    };
    Error error = Error::None;
    QString detail;  // what was found wrong, for the message
    bool ok() const { return error == Error::None; }
};

// Called once with the headings, then once per row (as wide as the headings);
// false stops the reading with Stopped.
struct SourceRowSink {
    std::function<bool(const QStringList&)> headings;
    std::function<bool(const QStringList&)> row;
    // Asked now and then while a reader in another process is awaited;
    // false stops it. May be empty.
    std::function<bool()> waiting = {};
};

// The headings of a sheet or HTML table come from its first row; a blank
// heading is named as the database engine names one, "F" and its column
// number from 1.
QStringList headingsOfFirstRow(const QStringList& firstRow, int columns);

// Access: our own databases are SQLite files; a database of the original
// engine is read through the MDB Tools ODBC driver when it is installed.
// Tables in the order of the file.
SourceReadResult listAccessTables(const QString& path, QStringList& tables);
SourceReadResult readAccessTable(const QString& path, const QString& table,
                                 const SourceRowSink& sink);

// dBASE III or IV: the table is the file itself; its texts in the code page
// that its language driver names (a DOS one, say), else in windows-1252.
SourceReadResult readDbaseTable(const QString& path, const SourceRowSink& sink);

// Excel workbooks (".xls" up to the 97 format). The source table is a
// worksheet's name followed by "$", or the file's own name followed by
// "#xls" for a single-sheet workbook of the 3.0 or 4.0 format. Read by the
// sheet reader's own process (below): a workbook that crashes the library
// or asks it for unbounded memory or time is refused as damaged.
SourceReadResult listExcelSheets(const QString& path, QStringList& sheets);
SourceReadResult readExcelSheet(const QString& path, const QString& sourceTable,
                                const SourceRowSink& sink);

// Lotus 1-2-3 worksheets (WK1, WK3, WK4): the first sheet of the file, read
// through libwps in the sheet reader's process as a workbook is.
SourceReadResult readLotusSheet(const QString& path, const SourceRowSink& sink);

// --- the sheet reader's process ---------------------------------------------
// The bounds the sheet reader runs under.
struct SheetReaderLimits {
    quint64 memoryBytes = quint64(2) << 30;
    int seconds = 30;  // of processor time, and of silence of its output
};
// The bounds for a file of this many bytes: the reader's own room and 64
// bytes for each byte of the file (two cells' worth), 2 GB at most. A
// damaged file that asks for more is stopped at its bound, at once.
SheetReaderLimits sheetReaderLimitsFor(qint64 fileBytes);
// The most cells a worksheet of a file of this many bytes may claim: two a
// byte (a dense sheet takes six bytes a cell or more), and a million for any
// file.
quint64 mostSheetCellsFor(qint64 fileBytes);
// The most cells all sheets together may claim for the list of sheets.
quint64 mostListedCellsFor(qint64 fileBytes);
// The program at work: beside the running program, else where the build
// put it.
QString sheetReaderProgram();
// The sheet reader's main: "excel list PATH", "excel read PATH TABLE",
// "lotus read PATH"; the answer goes to its standard output.
int sheetReaderMain(int argc, char** argv);
// Runs the sheet reader with these arguments, rows into sink, names (of a
// list) into names.
SourceReadResult runSheetReader(const QStringList& arguments, const SourceRowSink& sink,
                                QStringList* names, const SheetReaderLimits& limits = {});

// A sheet's number as its cell text: the shortest digits that read back to
// the same double, "." before the decimals, written out in full from 1e-6 up
// to 1e15 and as mantissa and exponent ("1.5E-07") outside.
QString sheetNumberText(double value);

// The readers themselves, in the calling process: for the sheet reader only.
SourceReadResult listExcelSheetsHere(const QString& path, QStringList& sheets);
SourceReadResult readExcelSheetHere(const QString& path, const QString& sourceTable,
                                    const SourceRowSink& sink);
SourceReadResult readLotusSheetHere(const QString& path, const SourceRowSink& sink);

// HTML pages: each <table> is named by its <caption>, else by "Table" and its
// number from 1. Nothing the page names is fetched or run. A table with a row
// of another width than its first row, or one the page ends inside, is
// refused as damaged, with the row or the cut named.
SourceReadResult listHtmlTables(const QString& path, QStringList& tables);
SourceReadResult readHtmlTable(const QString& path, const QString& table,
                               const SourceRowSink& sink);

