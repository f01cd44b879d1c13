#pragma once
// The adapters that read an import source into the scratch table: delimited
// text files, read a block at a time so that a file of any size goes through,
// and ODBC data sources through Qt's ODBC driver. Each answers with what the
// screen tells the user; nothing here shows a window.
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/ImportScratch.h"
#include "data/ImportSourceTypes.h"
#include "platform/Refusal.h"

struct ImportReadResult {
    enum class Outcome { Read, Refused, Cancelled };
    Outcome outcome = Outcome::Read;
    Refusal refusal;                // why it was refused
    std::optional<Refusal> notice;  // read, with something the user should know
    bool read() const { return outcome == Outcome::Read; }
};

// Asked after every block of rows with the count so far; false cancels.
using ImportProgress = std::function<bool(qint64 rows)>;

// The message of a source whose table is not in it.
QString importSourceNotFoundText();
// The hint after the engine's or the reader's own words.
QString importWrongTypeText(const QString& why);

struct TextSourceOptions {
    QChar delimiter;  // a null character: no delimiter chosen
    bool headers = false;
};

// A delimited text file: UTF-8 when all of it is valid UTF-8 (with or
// without the byte-order mark), windows-1252 otherwise; the first row holds the headings when headers is set,
// otherwise the fields are named F1, F2, ... The file is only read.
ImportReadResult readTextSource(ImportScratch& scratch, const QString& path,
                                const TextSourceOptions& options, const QString& tableName,
                                const ImportProgress& progress = {});

// A database, dBASE, Excel or HTML file (data/SourceFiles), read for reading
// only; sourceTable is the connection's source table (a table, "name$" for a
// worksheet, "name#xls", the HTML table's name); a Lotus file gives its first
// sheet.
ImportReadResult readFileSource(ImportScratch& scratch, ImportSourceKind kind, const QString& path,
                                const QString& sourceTable, const QString& tableName,
                                const ImportProgress& progress = {});

// The tables of an Access source file, for its table list; refused with what
// connecting to the file would say.
ImportReadResult listAccessSourceTables(const QString& path, QStringList& tables);

struct OdbcSourceEntries {
    QString dataSourceName;
    QString userName;
    QString password;  // used for the connection only: never in a message
    QString table;
};

// The connection string handed to Qt's driver, built from the values alone;
// refused when a value holds a character with which it could add an attribute
// (";", braces), or a text that Qt's driver would take as another kind of
// connection.
Refusable<QString> odbcConnectionString(const QString& dataSourceName, const QString& userName,
                                        const QString& password);

// Whether Qt's ODBC driver is installed.
bool odbcDriverAvailable();

ImportReadResult readOdbcSource(ImportScratch& scratch, const OdbcSourceEntries& entries,
                                const QString& tableName, const ImportProgress& progress = {});
