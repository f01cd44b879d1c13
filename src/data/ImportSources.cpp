/*
 * Reads an import source into the scratch database in one of three ways: through a reader of a
 * file format that hands its rows to callbacks, through a scan of delimited text, or through an
 * ODBC query. Each way begins a new table when the headings are known, adds the rows one by one
 * and commits after the source has ended without an error, so a refused or cancelled read leaves
 * the shown table in place. A progress callback is asked now and then, and its false answer
 * cancels the read. Refusals travel back in the result as text for the user.
 */
#include "data/ImportSources.h"

#include "data/SourceFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QUuid>
#include <array>

#include "data/ImportSourceTypes.h"
#include "platform/DelimitedText.h"
#include "platform/TextFile.h"

namespace {

const QString kImportError = QStringLiteral("Import Error");
// The text file is read in blocks of 1,048,576 bytes, so a character or a row can be split between
// two blocks.
constexpr qint64 kBlockBytes = 1 << 20;
// A field longer than this is no field of a text table: a file without line
// ends, or not text at all.
constexpr qsizetype kLongestField = 1 << 20;
// How often the text and ODBC reads ask the progress callback; readFileSource uses a count of its
// own.
constexpr qint64 kRowsPerProgress = 2000;

ImportReadResult refused(const QString& text, const QString& title = kImportError) {
    ImportReadResult r;
    r.outcome = ImportReadResult::Outcome::Refused;
    r.refusal = {title, text, MsgIcon::Exclamation};
    return r;
}

// What the user is told of a source file that a reader refused.
ImportReadResult sourceFailure(const SourceReadResult& r, const QFileInfo& info) {
    using E = SourceReadResult::Error;
    // A missing table and a missing file get the same text. The detail of NoReader is shown alone,
    // without the hint to check the source type that every other error gets.
    switch (r.error) {
        case E::TableMissing:
        case E::FileMissing:
            return refused(importSourceNotFoundText());
        case E::NoReader:
            return refused(r.detail);
        default:
            return refused(
                importWrongTypeText(QStringLiteral("The Source File %1 could not be read: %2")
                                        .arg(info.fileName(), r.detail)));
    }
}

ImportReadResult cancelled() {
    ImportReadResult r;
    r.outcome = ImportReadResult::Outcome::Cancelled;
    return r;
}

// The delimiter that a line holds most often, of those a text table uses.
QChar likelyDelimiter(const QString& line, QChar chosen) {
    // Stays a null character when the line holds none of the candidates; the caller then shows no
    // notice.
    QChar best;
    qsizetype most = 0;
    for (const QChar c : {QChar(u'\t'), QChar(u','), QChar(u';'), QChar(u'|'), QChar(u' ')}) {
        if (c == chosen)
            continue;
        const qsizetype n = line.count(c);
        // Strictly more is needed to win, so at equal counts the earlier candidate stays: a line
        // with two commas and two blanks gives the comma.
        if (n > most) {
            most = n;
            best = c;
        }
    }
    return best;
}

// Takes the rows of a DelimitedReader into the scratch table and remembers why it stopped. When
// take returns false, either failure or stopped is set, and readTextSource reads them after the
// scan. The scratch database, options and progress callback are held by reference and must outlive
// it.
struct TextFill {
    TextFill(ImportScratch& s, const TextSourceOptions& o, const ImportProgress& p)
        : scratch(s), options(o), progress(p) {}
    ImportScratch& scratch;
    const TextSourceOptions& options;
    const ImportProgress& progress;
    // Blank lines count as well, so that a message names the row as the user finds it in the file.
    qint64 rowNumber = 0;  // rows of the file seen, the heading row too
    qint64 dataRows = 0;
    int columns = 0;
    bool started = false;
    bool stopped = false;  // cancelled
    std::optional<ImportReadResult> failure;
    // The first row that is not blank, which is the heading row when the file has one.
    QString firstLine;  // of a one-field file, for the delimiter notice
    bool everSplit = false;
    // Blank lines after the first row: rows of missing values in their
    // places once a later row comes; at the end of the file they are no rows.
    qint64 pendingBlanks = 0;
    // A pointer set after construction, because the reader's callback already needs this object
    // when the reader is made.
    DelimitedReader* reader = nullptr;  // bounded to the first row's field count

    // Begins the new table and from then on narrows the reader's limit from kMostColumns to the
    // first row's count, so that the reader itself cuts off a wider row.
    bool start(const QStringList& headings) {
        QString why;
        if (!scratch.beginFill(headings, &why)) {
            failure = refused(importWrongTypeText(why));
            return false;
        }
        started = true;
        columns = int(headings.size());
        if (reader)
            reader->setMostFields(columns);
        return true;
    }

    // Adds one row and counts it. A false return ends the scan, with the reason left in failure or
    // stopped.
    bool store(const QStringList& row) {
        QString why;
        if (!scratch.addRow(row, &why)) {
            failure = refused(importWrongTypeText(why));
            return false;
        }
        ++dataRows;
        // Asked after 2000, 4000, ... stored rows, the filled-in blank ones included; without a
        // callback the read cannot be cancelled.
        if (progress && dataRows % kRowsPerProgress == 0 && !progress(dataRows)) {
            stopped = true;
            return false;
        }
        return true;
    }

    // Called once per row of the file. The first row that is not blank fixes the column count and
    // the headings, and every later one must have the same count.
    bool take(const QStringList& row) {
        ++rowNumber;
        // A blank line arrives as one empty field. Before the first row it is passed over; later
        // it is only counted, since whether it becomes a row depends on what follows. In a file of
        // one column an empty value is treated the same way.
        if (row.size() == 1 && row.front().isEmpty()) {
            if (started)
                ++pendingBlanks;
            return true;
        }
        if (row.size() > 1)
            everSplit = true;
        if (!started) {
            if (row.size() == 1)
                firstLine = row.front();
            QStringList headings;
            for (int c = 0; c < row.size(); ++c) {
                // Without a heading row, or where a heading is blank, the column is named by its
                // position: "Date", "", "Flow" become "Date", "F2", "Flow".
                const QString h = options.headers ? row[c].trimmed() : QString();
                headings << (h.isEmpty() ? QStringLiteral("F") + QString::number(c + 1) : h);
            }
            if (!start(headings))
                return false;
            // A heading row ends here. Without headings the first row goes on below and is stored
            // as data too.
            if (options.headers)
                return true;
        }
        // Finds the rows with too few fields; one with too many is cut off by the reader and
        // reported through tooWide.
        if (row.size() != columns) {
            const QString fields = row.size() == 1 ? QStringLiteral("1 field")
                                                   : QStringLiteral("%1 fields").arg(row.size());
            failure = refused(QStringLiteral("Row %1 of the Source File has %2, where its first "
                                             "row has %3.  Nothing was read.")
                                  .arg(rowNumber)
                                  .arg(fields)
                                  .arg(columns));
            return false;
        }
        // The blank lines go in before the row that proved them to be inside the data, which keeps
        // the order of the file. The lines "a", "", "", "b" give four rows, while blank lines
        // after "b" are never stored.
        const QStringList blank(columns, QString());
        for (; pendingBlanks > 0; --pendingBlanks) {
            if (!store(blank))
                return false;
        }
        return store(row);
    }

    // A row cut off at more fields than the first row has.
    ImportReadResult tooWide(qint64 fields) const {
        // Without a first row the limit that was passed is kMostColumns, so the text speaks of
        // what can be read at most. The marker %1 stands in it twice, and one arg call fills both.
        if (!started)
            return refused(importWrongTypeText(
                QStringLiteral("The first row of the Source File has more than %1 fields; at "
                               "most %1 can be read.")
                    .arg(fields)));
        // The cut-off row never reached take, so rowNumber still stands at the row before it;
        // hence the + 1.
        return refused(QStringLiteral("Row %1 of the Source File has more than %2, where its "
                                      "first row has %2.  Nothing was read.")
                           .arg(rowNumber + 1)
                           .arg(fields == 1 ? QStringLiteral("1 field")
                                            : QStringLiteral("%1 fields").arg(fields)));
    }
};

}  // namespace

QString importSourceNotFoundText() {
    return QStringLiteral("The Data Source could not be located in the Source File.  ") +
           QStringLiteral("Make sure you have selected the correct Data Source Type.");
}

QString importWrongTypeText(const QString& why) {
    return why + QStringLiteral("\n\n") +
           QStringLiteral(
               "Make sure you have selected the correct Data Source Type for the "
               "Source File.");
}

// Empties tables first, so a refusal for a missing file leaves no names of an earlier source in
// the list. A default result stands for success, as in the readers below.
ImportReadResult listAccessSourceTables(const QString& path, QStringList& tables) {
    tables.clear();
    const QFileInfo info(path);
    if (!info.isFile())
        return refused(importSourceNotFoundText());
    const SourceReadResult r = listAccessTables(path, tables);
    return r.ok() ? ImportReadResult{} : sourceFailure(r, info);
}

// Picks the reader for the kind and gives it three callbacks that fill the scratch table. They
// note in started, stopped and failure what happened, and the outcome is settled from these once
// the reader has returned.
ImportReadResult readFileSource(ImportScratch& scratch, ImportSourceKind kind, const QString& path,
                                const QString& sourceTable, const QString& tableName,
                                const ImportProgress& progress) {
    using K = ImportSourceKind;
    const QFileInfo info(path);
    if (!info.isFile())
        return refused(importSourceNotFoundText());
    bool started = false, stopped = false;
    qint64 rows = 0;
    std::optional<ImportReadResult> failure;
    const SourceRowSink sink{[&](const QStringList& headings) {
                                 QString why;
                                 // Becomes true only when a new table was begun, which tells the
                                 // code below whether there is one to abandon.
                                 started = scratch.beginFill(headings, &why);
                                 if (!started)
                                     failure = refused(importWrongTypeText(why));
                                 return started;
                             },
                             [&](const QStringList& cells) {
                                 QString why;
                                 if (!scratch.addRow(cells, &why)) {
                                     failure = refused(importWrongTypeText(why));
                                     return false;
                                 }
                                 // Asked every so many rows: the screen stays answerable during a
                                 // long read.
                                 if (++rows % 512 == 0 && progress && !progress(rows)) {
                                     stopped = true;
                                     return false;
                                 }
                                 return true;
                             },
                             [&] {
                                 // Asks the progress callback with the unchanged count, whatever
                                 // the number of rows, so a read can also be cancelled between the
                                 // steps of 512.
                                 stopped = progress && !progress(rows);
                                 return !stopped;
                             }};
    SourceReadResult r;
    switch (kind) {
        case K::Access:
            r = readAccessTable(path, sourceTable, sink);
            break;
        case K::DBase:
            r = readDbaseTable(path, sink);
            break;
        case K::Excel4:
        case K::Excel5:
        case K::Excel8:
            r = readExcelSheet(path, sourceTable, sink);
            break;
        case K::LotusWk1:
        case K::LotusWk3:
        case K::LotusWk4:
            r = readLotusSheet(path, sink);
            break;
        case K::Html:
            r = readHtmlTable(path, sourceTable, sink);
            break;
        default:
            // Text and ODBC end up here, as they have functions of their own. No table was begun
            // yet, so there is nothing to abandon.
            return refused(importWrongTypeText(
                QStringLiteral("The Source File %1 is not of a file type.").arg(info.fileName())));
    }
    if (!r.ok()) {
        if (started)
            scratch.abandonFill();
        // When a callback ended the read, its own reason is told instead of the reader's error:
        // first a cancel, then a refusal by the scratch database.
        if (stopped)
            return cancelled();
        if (failure)
            return *failure;
        return sourceFailure(r, info);
    }
    // A source with headings but no rows is refused too, so an empty table does not replace the
    // shown one.
    if (!started || rows == 0) {
        if (started)
            scratch.abandonFill();
        return refused(QStringLiteral("The Source File %1 holds no rows.").arg(info.fileName()));
    }
    QString why;
    if (!scratch.commitFill(tableName, &why))
        return refused(importWrongTypeText(why));
    return {};
}

// Works out the encoding first, then decodes the file block by block into a DelimitedReader, whose
// rows go to TextFill. Nothing is decided inside the loop beyond stopping: the reasons are looked
// at afterwards in a fixed order, and the table is committed only when none applies.
ImportReadResult readTextSource(ImportScratch& scratch, const QString& path,
                                const TextSourceOptions& options, const QString& tableName,
                                const ImportProgress& progress) {
    // textSourceDelimiter gives a null character when no option is chosen or the other delimiter
    // is blank. This is checked before the file is touched.
    if (options.delimiter.isNull())
        return refused(QStringLiteral("Please select or enter a text delimiter."),
                       QStringLiteral("Missing Delimiter"));
    const QFileInfo info(path);
    if (!info.exists())
        return refused(importSourceNotFoundText());
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return refused(importWrongTypeText(
            QStringLiteral("The Source File %1 could not be read: %2.")
                .arg(path, info.isDir() ? QStringLiteral("it is a folder") : file.errorString())));

    TextFill fill(scratch, options, progress);
    DelimitedReader reader(
        options.delimiter, [&fill](const QStringList& row) { return fill.take(row); },
        kLongestField);
    // The limit for the first row only; TextFill::start lowers it to that row's own count.
    reader.setMostFields(ImportScratch::kMostColumns);
    fill.reader = &reader;
    // A file without a byte-order mark is UTF-8 when all of it is valid
    // UTF-8 (what most tools write today), else windows-1252.
    const bool marked = file.peek(3) == "\xEF\xBB\xBF";
    bool isUtf8 = marked;
    if (!marked) {
        Utf8Scan scan;
        // An unmarked file is read through once just for this check, and then a second time from
        // the start for its rows. It is judged as a whole, because one invalid byte near the end
        // changes how all the earlier text has to be decoded.
        for (QByteArray b = file.read(kBlockBytes); !b.isEmpty(); b = file.read(kBlockBytes))
            scan.feed(b);
        isUtf8 = scan.valid();
        if (file.error() != QFileDevice::NoError || !file.seek(0))
            return refused(importWrongTypeText(
                QStringLiteral("The Source File %1 could not be read: %2.")
                    .arg(path, file.errorString())));
    }
    // One decoder serves all blocks, since it keeps an incomplete character for the next call: the
    // two bytes of "é" may fall on both sides of a block's end and still give one letter.
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool first = true;
    QByteArray block;
    while (true) {
        block = file.read(kBlockBytes);
        if (block.isEmpty())
            break;
        QByteArrayView bytes(block);
        if (first) {
            first = false;
            if (marked)
                bytes = bytes.sliced(3);
        }
        // A zero byte does not occur in ordinary UTF-8 or windows-1252 text. Plain Latin text in
        // UTF-16 is full of them and is refused here as well.
        if (bytes.contains('\0')) {
            scratch.abandonFill();
            return refused(importWrongTypeText(
                QStringLiteral("The Source File %1 is not a text file.").arg(info.fileName())));
        }
        const QString text = isUtf8 ? QString(utf8.decode(bytes)) : decodeWindows1252(bytes);
        // A false return means that the reader or TextFill has had enough; which of the two, and
        // why, is sorted out after the loop.
        if (!reader.feed(text))
            break;
    }
    // An empty block means either the end of the file or a failed read. Without this check a file
    // that broke off halfway would be committed as if it were complete.
    if (file.error() != QFileDevice::NoError) {
        scratch.abandonFill();
        return refused(
            importWrongTypeText(QStringLiteral("The Source File %1 could not be read: %2.")
                                    .arg(path, file.errorString())));
    }
    const DelimitedScan scan = reader.finish();
    if (fill.stopped) {
        scratch.abandonFill();
        return cancelled();
    }
    // The reasons of TextFill go before the scan's verdict, since its message names the exact row
    // or the scratch database's error.
    if (fill.failure) {
        scratch.abandonFill();
        return *fill.failure;
    }
    if (scan == DelimitedScan::RowTooLong) {
        scratch.abandonFill();
        return fill.tooWide(fill.started ? fill.columns : ImportScratch::kMostColumns);
    }
    if (scan == DelimitedScan::CellTooLong) {
        scratch.abandonFill();
        return refused(importWrongTypeText(
            QStringLiteral("The Source File %1 holds a field longer than %2 characters.")
                .arg(info.fileName())
                .arg(kLongestField)));
    }
    // Only a marked file can fail here: an unmarked one is decoded as UTF-8 only after the first
    // pass found all of it valid.
    if (marked && utf8.hasError()) {
        scratch.abandonFill();
        return refused(importWrongTypeText(
            QStringLiteral("The Source File %1 begins as UTF-8 text but holds bytes that are not "
                           "UTF-8.")
                .arg(info.fileName())));
    }
    // A file with nothing but blank lines never starts a table, and one with only a heading row
    // has no data rows; both are refused.
    if (!fill.started || fill.dataRows == 0) {
        scratch.abandonFill();
        return refused(QStringLiteral("The Source File %1 holds no rows.").arg(info.fileName()));
    }
    QString why;
    if (!scratch.commitFill(tableName, &why))
        return refused(importWrongTypeText(why));
    ImportReadResult r;
    // The read has succeeded and the table is in place; this only adds a hint. A file of lines
    // like "a;b;c" read with a comma never splits, and the notice then proposes ";". A true
    // one-column file without any candidate in its first line gets none.
    if (!fill.everSplit) {
        const QChar held = likelyDelimiter(fill.firstLine, options.delimiter);
        if (!held.isNull())
            r.notice = Refusal{
                QStringLiteral("Text Delimiter"),
                QStringLiteral("No \"%1\" was found in the file: each line was read as one "
                               "field.  The file's lines hold \"%2\"; choose that delimiter to "
                               "read them in columns.")
                    .arg(delimiterName(options.delimiter), delimiterName(held)),
                MsgIcon::Information};
    }
    return r;
}

// Joins the three entries to the text for Qt's driver, leaving out an empty user name or password:
// "Lab" and "ann" without a password give "Lab;UID=ann;". The first entry that could change the
// meaning of the string stops it with a refusal.
Refusable<QString> odbcConnectionString(const QString& dataSourceName, const QString& userName,
                                        const QString& password) {
    Refusable<QString> out;
    const std::array<std::pair<QString, const QString*>, 3> values = {
        {{QStringLiteral("data source name"), &dataSourceName},
         {QStringLiteral("user name"), &userName},
         {QStringLiteral("password"), &password}}};
    for (const auto& [what, value] : values) {
        // The driver manager and the drivers split the string at every ";"
        // and do not all know braces: a value holding one could add an
        // attribute of its own, so it is refused, as are the texts that make
        // Qt's driver read the string as another kind of connection.
        bool bad = value->contains(QChar());
        for (const QChar c : {QChar(u';'), QChar(u'{'), QChar(u'}')})
            bad = bad || value->contains(c);
        for (const char* text : {".dsn", "DRIVER=", "SERVER="})
            bad = bad || value->contains(QLatin1String(text), Qt::CaseInsensitive);
        if (bad) {
            // The message says which entry is meant but does not repeat its value, as that may be
            // the password.
            out.refusal = Refusal{
                kImportError,
                QStringLiteral("The %1 holds a character that cannot be passed to an ODBC data "
                               "source (\";\", \"{\" or \"}\"), or a text such as \".dsn\" or "
                               "\"DRIVER=\".")
                    .arg(what),
                MsgIcon::Exclamation};
            return out;
        }
    }
    // Qt's driver puts "DSN=" before the text it is given.
    out.value = dataSourceName;
    if (!userName.isEmpty())
        out.value += QStringLiteral(";UID=") + userName;
    if (!password.isEmpty())
        out.value += QStringLiteral(";PWD=") + password;
    out.value += QLatin1Char(';');
    return out;
}

bool odbcDriverAvailable() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"));
}

namespace {

// The driver's words without the password, which some drivers repeat.
QString withoutSecret(QString text, const QString& secret) {
    // The check for an empty secret is needed: replacing an empty text would put the asterisks
    // between all characters of the message.
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("****"));
    return text.trimmed();
}

// Finds the table, copies its rows to the scratch database and commits them, over a connection
// that the caller has opened and will close. Error texts of the driver pass through withoutSecret
// before they are shown.
ImportReadResult readOpenOdbc(QSqlDatabase& db, ImportScratch& scratch, const OdbcSourceEntries& e,
                              const QString& tableName, const ImportProgress& progress) {
    // The table is named from the source's own list, never from the typed text.
    const QStringList tables = db.tables(QSql::Tables) + db.tables(QSql::Views);
    QString table;
    for (const QString& t : tables) {
        // An exact match is looked for in the whole list before letter case is ignored. With
        // "Data" and "DATA" in the source, typing "DATA" finds the second, while "data" finds
        // whichever is listed first.
        if (t == e.table) {
            table = t;
            break;
        }
    }
    if (table.isEmpty()) {
        for (const QString& t : tables) {
            if (t.compare(e.table, Qt::CaseInsensitive) == 0) {
                table = t;
                break;
            }
        }
    }
    if (table.isEmpty())
        return refused(importSourceNotFoundText() + QStringLiteral("\n\n") +
                       QStringLiteral("The data source %1 has no table named \"%2\".")
                           .arg(e.dataSourceName, e.table));
    QSqlQuery q(db);
    // Has to be set before exec. The rows are read once from first to last, so the driver need not
    // keep those already passed.
    q.setForwardOnly(true);
    // The name is quoted in the driver's own way, so that one with blanks or a reserved word also
    // works.
    const QString sql = QStringLiteral("SELECT * FROM ") +
                        db.driver()->escapeIdentifier(table, QSqlDriver::TableName);
    if (!q.exec(sql))
        return refused(importWrongTypeText(withoutSecret(q.lastError().text(), e.password)));
    const QSqlRecord record = q.record();
    QStringList headings;
    for (int c = 0; c < record.count(); ++c)
        headings << record.fieldName(c);
    QString why;
    if (!scratch.beginFill(headings, &why))
        return refused(importWrongTypeText(why));
    qint64 rows = 0;
    QVariantList values;
    while (q.next()) {
        values.clear();
        for (int c = 0; c < headings.size(); ++c)
            values << q.value(c);
        if (!scratch.addRow(values, &why)) {
            scratch.abandonFill();
            return refused(importWrongTypeText(why));
        }
        // rows counts only while there is a callback, as nothing else here uses it.
        if (progress && ++rows % kRowsPerProgress == 0 && !progress(rows)) {
            scratch.abandonFill();
            return cancelled();
        }
    }
    // next also returns false when fetching fails, so the end of the loop alone does not prove
    // that all rows came.
    if (q.lastError().isValid()) {
        scratch.abandonFill();
        return refused(importWrongTypeText(withoutSecret(q.lastError().text(), e.password)));
    }
    if (!scratch.commitFill(tableName, &why))
        return refused(importWrongTypeText(why));
    return {};
}

}  // namespace

// Checks the driver, the data source name and the entries before it connects, then leaves the
// reading to readOpenOdbc. The connection lives only for this call.
ImportReadResult readOdbcSource(ImportScratch& scratch, const OdbcSourceEntries& e,
                                const QString& tableName, const ImportProgress& progress) {
    if (!odbcDriverAvailable())
        return refused(
            QStringLiteral("No ODBC driver is installed: ODBC data sources cannot be "
                           "read on this computer."));
    if (e.dataSourceName.trimmed().isEmpty())
        return refused(
            QStringLiteral("Choose a data source name (DSN) first.  When the list is "
                           "empty, no ODBC data source is set up for you."));
    const Refusable<QString> connection =
        odbcConnectionString(e.dataSourceName.trimmed(), e.userName, e.password);
    if (connection.refused()) {
        ImportReadResult r;
        r.outcome = ImportReadResult::Outcome::Refused;
        r.refusal = *connection.refusal;
        return r;
    }
    // Qt keeps connections in one list by name, and adding a name again replaces the connection
    // that had it. A fresh identifier per call prevents that.
    const QString name = QStringLiteral("velmoran-odbc-") + QUuid::createUuid().toString();
    ImportReadResult result;
    {
        // db lives in a block of its own because removeDatabase must come after the last object
        // using the connection is gone; the query in readOpenOdbc is gone when that returns.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(connection.value);
        if (!db.open()) {
            result = refused(importWrongTypeText(
                withoutSecret(QStringLiteral("The data source %1 refused the connection: %2")
                                  .arg(e.dataSourceName.trimmed(), db.lastError().text()),
                              e.password)));
        } else {
            // The result is kept instead of returned at once, so that every way through the block
            // reaches removeDatabase.
            result = readOpenOdbc(db, scratch, e, tableName, progress);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}
