/*
 * Checks how delimited text, HTML pages and ODBC tables are read into an ImportScratch, and how
 * ImportTableModel sorts, searches and filters what arrived. A test writes its source into a
 * temporary folder, reads it, and compares the outcome and the scratch table with what went in;
 * storedRows asks SQLite directly, so the reader's own bookkeeping is not taken at its word. A
 * read either replaces the scratch table or leaves the one before, which is why several tests load
 * a small good table first. The ODBC tests supply their own driver and data source files through
 * environment variables and are skipped where the SQLite driver is absent.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sqlite3.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdlib>

#include "data/EquipmentListFile.h"
#include "data/ImportScratch.h"
#include "data/ImportSources.h"
#include "data/ImportTableModel.h"
#include "platform/OdbcSources.h"
#include "platform/TextFile.h"

namespace {

// An ASSERT in a helper ends the helper, not the test that called it. The count returned by
// write() is compared with the size so that a short write shows up here and not as a puzzling read
// result later.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every file below the folder with its bytes, to see that nothing changed.
QMap<QString, QByteArray> listing(const QString& folder) {
    // Keyed by path, so two listings compare equal whatever order the iterator visits the files
    // in.
    QMap<QString, QByteArray> files;
    // Hidden and system files are included, because a journal or lock file left beside the source
    // would otherwise go unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        files.insert(p, f.readAll());
    }
    return files;
}

// The values of the scratch table straight from SQLite, Null as "<null>".
QList<QStringList> storedRows(const ImportScratch& scratch) {
    QList<QStringList> rows;
    sqlite3_stmt* q = nullptr;
    // The name is quoted as an identifier, and ordering by rowid gives the rows in the order they
    // were numbered on insertion, which the expected lists depend on.
    const QByteArray sql = "SELECT * FROM \"" + scratch.table().name.toUtf8() + "\" ORDER BY rowid";
    // A statement that cannot be prepared gives an empty list, the same as a table without rows.
    if (sqlite3_prepare_v2(scratch.handle(), sql.constData(), -1, &q, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(q) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(q); ++c) {
            // SQLite returns a null pointer for a Null and a pointer to "" for empty text, so the
            // two stay apart. Numbers are converted to text here, and the pointer holds only until
            // the next step, hence the copy into a QString.
            const unsigned char* t = sqlite3_column_text(q, c);
            row << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t))
                      : QStringLiteral("<null>"));
        }
        rows << row;
    }
    sqlite3_finalize(q);
    return rows;
}

// Peak resident memory of the process as Linux reports it. The mark does not fall when memory is
// freed, so the difference of two calls is the growth beyond the earlier peak, not the memory used
// in between. Without the line both calls give -1 and the difference is 0.
qint64 peakMemoryKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

// GoogleTest builds a new fixture for each test, so folder and scratch start empty. The members
// are public because the function table in EveryTextSourceReadsUtf8AndWindows1252Alike reaches
// them through an ImportSourcesTest reference, which protected access would not allow from a
// derived test class.
class ImportSourcesTest : public ::testing::Test {
public:
    // Writing under a name used before truncates the old file. The path comes back so that the
    // call can stand directly inside a read.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString p = dir_.filePath(name);
        writeFile(p, bytes);
        return p;
    }
    // Reads go to one scratch under one table name, so a second successful read in a test takes
    // the place of the first.
    ImportReadResult readText(const QString& path, QChar delimiter, bool headers) {
        return readTextSource(scratch_, path, {delimiter, headers}, QStringLiteral("CSVTable"));
    }
    QTemporaryDir dir_;
    ImportScratch scratch_;
};

}  // namespace

TEST_F(ImportSourcesTest, TextFilesGiveTheirHeadingsAndRows) {
    // Each case differs in delimiter, line ending, quoting or encoding. The row count leaves out
    // the heading line; without headings the columns are named F1, F2 and so on, and the first
    // line counts as data.
    const struct {
        const char* name;
        QByteArray bytes;
        QChar delimiter;
        bool headers;
        QStringList headings;
        qint64 rows;
    } cases[] = {
        {"tab.txt",
         "Value\tDeviation\r\n1.5\t0.1\r\n2.5\t0.2\r\n",
         u'\t',
         true,
         {"Value", "Deviation"},
         2},
        {"comma.csv", "1,2,3\n4,5,6\n", u',', false, {"F1", "F2", "F3"}, 2},
        {"semi.txt", "a;b\n1;2\n3;4\n5;6", u';', true, {"a", "b"}, 3},  // no last line feed
        {"bar.txt", "x|y\n1|2\n", u'|', true, {"x", "y"}, 1},
        {"space.txt", "p q\n1 2\n", u' ', true, {"p", "q"}, 1},
        {"quoted.csv", "name,note\n\"a,b\",\"two\r\nlines\"\n", u',', true, {"name", "note"}, 1},
        {"cp1252.txt", "Unit\tV\r\n\xB5m\t1\r\n", u'\t', true, {"Unit", "V"}, 1},
        {"utf8.txt", "\xEF\xBB\xBFUnit\tV\r\n\xC2\xB5m\t1\r\n", u'\t', true, {"Unit", "V"}, 1},
    };
    for (const auto& c : cases) {
        const ImportReadResult r =
            readText(file(QString::fromLatin1(c.name), c.bytes), c.delimiter, c.headers);
        ASSERT_TRUE(r.read()) << c.name << ": " << r.refusal.text.toStdString();
        EXPECT_EQ(scratch_.table().headings, c.headings) << c.name;
        EXPECT_EQ(scratch_.table().rows, c.rows) << c.name;
        // No notice means that the chosen delimiter was found; the test with the wrong delimiter
        // shows the opposite.
        EXPECT_FALSE(r.notice) << c.name;
    }
    // The windows-1252 byte and the UTF-8 pair are both the micro sign.
    EXPECT_EQ(storedRows(scratch_).front().front(), QStringLiteral("\u00B5m"));
    // The loop ended with utf8.txt in the scratch table, so the windows-1252 file it wrote is read
    // again to compare its first value.
    readText(dir_.filePath(QStringLiteral("cp1252.txt")), u'\t', true);
    EXPECT_EQ(storedRows(scratch_).front().front(), QStringLiteral("\u00B5m"));
    readText(dir_.filePath(QStringLiteral("quoted.csv")), u',', true);
    // Inside quotes the delimiter and the line break belong to the value: the three physical lines
    // of quoted.csv make one heading line and one row.
    EXPECT_EQ(storedRows(scratch_).front(), (QStringList{"a,b", "two\r\nlines"}));
}

// The values carry quotes, a statement separator and a closing bracket, which would do damage if
// they were spliced into SQL text.
TEST_F(ImportSourcesTest, ValuesArriveByteForByteAndTheFolderStaysAsItWas) {
    const QByteArray text =
        "a\tb\n"
        "O'Brien\t\"say \"\"so\"\"\"\n"
        "x; DROP TABLE CSVTable; --\t]\n";
    const QString path = file(QStringLiteral("evil.txt"), text);
    // This file claims a comma format for a text split by tabs. A reader that followed it would
    // find one column per line, so the two columns expected below show that it has no say.
    file(QStringLiteral("Schema.ini"), "[evil.txt]\nFormat=CSVDelimited\n");
    // Taken after both files are written and before the first read, so that a difference can come
    // only from reading.
    const auto before = listing(dir_.path());
    // The working folder: an empty one of the test's own.
    QTemporaryDir working;
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end, before the temporary one is removed.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));

    ASSERT_TRUE(readText(path, u'\t', true).read());
    ASSERT_TRUE(readText(path, u'\t', true).read());  // twice: still one table
    // A doubled quote within a quoted field stands for one: the second field of the first row
    // arrives as say "so", without its outer quotes.
    EXPECT_EQ(storedRows(scratch_),
              (QList<QStringList>{{"O'Brien", "say \"so\""}, {"x; DROP TABLE CSVTable; --", "]"}}));
    EXPECT_EQ(scratch_.tableNames(), QStringList{QStringLiteral("CSVTable")});
    EXPECT_EQ(listing(dir_.path()), before);
    // Nothing may be left in the working folder either, such as a temporary file opened under a
    // relative name.
    EXPECT_TRUE(listing(working.path()).isEmpty());
    QDir::setCurrent(cwd);
}

TEST_F(ImportSourcesTest, BadFilesAreRefusedAndTheShownTableStays) {
    // The table that must survive the refusals below; its headings a and b are looked for after
    // each of them.
    ASSERT_TRUE(readText(file(QStringLiteral("good.csv"), "a,b\n1,2\n"), u',', true).read());
    // The length is given because the bytes contain zeros: a plain string would end at the first
    // one, after 8 of the 16 bytes.
    const QString png =
        file(QStringLiteral("picture.txt"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // Kept out of the case table, since its result depends on the user who runs the tests.
    const QString unreadable = file(QStringLiteral("locked.txt"), "a,b\n");
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // Texts are compared by their beginning, so a case may leave out a varying end. Row numbers in
    // them count the heading line: in ragged.csv "a,b" is row 1 and "3,4,5" is row 3.
    const struct {
        QString path;
        QChar delimiter;
        const char* begins;
    } cases[] = {
        {dir_.filePath(QStringLiteral("missing.txt")), u',',
         "The Data Source could not be located in the Source File.  "},
        {png, u',', "The Source File picture.txt is not a text file."},
        {file(QStringLiteral("empty.txt"), ""), u',', "The Source File empty.txt holds no rows."},
        {file(QStringLiteral("only.txt"), "a,b\r\n"), u',',
         "The Source File only.txt holds no rows."},
        {file(QStringLiteral("ragged.csv"), "a,b\n1,2\n3,4,5\n"), u',',
         "Row 3 of the Source File has more than 2 fields, where its first row has 2 fields."},
        {file(QStringLiteral("short.csv"), "a,b\n1\n"), u',',
         "Row 2 of the Source File has 1 field, where its first row has 2."},
        {dir_.path(), u',', "The Source File "},
        {file(QStringLiteral("nodelim.txt"), "a\n"), QChar(),
         "Please select or enter a text delimiter."},
    };
    const bool root = geteuid() == 0;
    for (const auto& c : cases) {
        const ImportReadResult r = readText(c.path, c.delimiter, true);
        EXPECT_EQ(r.outcome, ImportReadResult::Outcome::Refused) << c.begins;
        EXPECT_TRUE(r.refusal.text.startsWith(QLatin1String(c.begins)))
            << r.refusal.text.toStdString();
        EXPECT_EQ(scratch_.table().headings, (QStringList{"a", "b"}));
        // One name in the list also shows that a refused read leaves no half-filled table behind:
        // ragged.csv fails after a good row has already gone by.
        EXPECT_EQ(scratch_.tableNames(), QStringList{QStringLiteral("CSVTable")});
    }
    // Root reads a file whatever its permission bits say, so the refusal can be expected only from
    // an ordinary user.
    if (!root) {
        const ImportReadResult r = readText(unreadable, u',', true);
        EXPECT_TRUE(r.refusal.text.contains(QLatin1String("could not be read")));
    }
}

TEST_F(ImportSourcesTest, TheWrongDelimiterReadsOneColumnAndSaysWhichTheFileHolds) {
    // A wrong delimiter is no refusal, because a file of one column is valid. The read succeeds
    // and a notice names the character that the file does seem to use.
    const ImportReadResult r =
        readText(file(QStringLiteral("c.csv"), "a,b,c\n1,2,3\n"), u';', true);
    ASSERT_TRUE(r.read());
    EXPECT_EQ(scratch_.table().headings, QStringList{QStringLiteral("a,b,c")});
    // An ASSERT, because the next lines dereference the notice.
    ASSERT_TRUE(r.notice);
    EXPECT_TRUE(r.notice->text.startsWith(QStringLiteral("No \";\" was found in the file")));
    EXPECT_TRUE(r.notice->text.contains(QStringLiteral("hold \",\"")));
}

TEST_F(ImportSourcesTest, ModelSortsFindsAndFiltersByPositionWithBoundValues) {
    // The last heading holds a bracket, an apostrophe and a space. It works only if columns are
    // addressed by position or quoted properly, never by pasting the heading into a statement.
    const QString path = file(QStringLiteral("p.txt"),
                              "Manufacturer\tModel Number\tSerial Number\tx]' y\n"
                              "Fluke\t87\tS1\t10\n"
                              "O'Hare\t5\tS2\t9\n"
                              "fluke\t87\tS1\t100\n"
                              "\t1\tS3\t\n");
    ASSERT_TRUE(readText(path, u'\t', true).read());
    ImportTableModel model(scratch_);
    model.reload();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("x]' y"));

    // The column holds 10, 9, 100 and an empty value. As numbers they sort to empty, 9, 10, 100;
    // as text 9 would come last.
    model.sortByColumn(3, Qt::AscendingOrder);  // numbers as numbers, the empty value first
    EXPECT_EQ(model.text(0, 3), QString());
    EXPECT_EQ(model.text(1, 3), QStringLiteral("9"));
    EXPECT_EQ(model.text(3, 3), QStringLiteral("100"));
    // Descending order gives O'Hare, the two spellings of Fluke, then the row without a
    // manufacturer; the row numbers expected from findPrefix follow from that.
    model.sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("O'Hare"));
    EXPECT_EQ(model.findPrefix(0, QStringLiteral("o'")), 0);  // the apostrophe literally
    EXPECT_EQ(model.findPrefix(0, QStringLiteral("%")), -1);  // no wildcard either
    // Case is ignored: "FLU" finds the first of the two Fluke rows, right after O'Hare.
    EXPECT_EQ(model.findPrefix(0, QStringLiteral("FLU")), 1);
    EXPECT_EQ(model.findPrefix(0, QString()), 0);  // the first row with a value
    model.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(model.findPrefix(0, QString()), 1);  // row 0 holds no manufacturer

    model.reload();
    // The conditions are pairs of column position and value, and a row must meet all of them; the
    // O'Hare row alone does.
    EXPECT_EQ(
        model.setFilter(
            {{0, QStringLiteral("O'Hare")}, {1, QStringLiteral("5")}, {2, QStringLiteral("S2")}}),
        1);
    EXPECT_EQ(model.text(0, 3), QStringLiteral("9"));
    // Compared as one literal value this matches nothing. Pasted into the statement, its always
    // true second half would let rows through.
    EXPECT_EQ(model.setFilter({{0, QStringLiteral("x' OR '1'='1")}}), 0);
}

TEST_F(ImportSourcesTest, CancellingTheReadKeepsTheTableBefore) {
    ASSERT_TRUE(readText(file(QStringLiteral("small.csv"), "a,b\n1,2\n"), u',', true).read());
    // Ten thousand rows are enough for the reader to ask its callback more than once; a file
    // finished before the second question could not be cancelled.
    QByteArray big = "x,y\n";
    for (int i = 0; i < 10000; ++i)
        big += QByteArray::number(i) + ",v\n";
    const QString path = file(QStringLiteral("big.csv"), big);
    int asked = 0;
    const ImportReadResult r =
        readTextSource(scratch_, path, {u',', true}, QStringLiteral("CSVTable"),
                       [&asked](qint64) { return ++asked < 2; });
    EXPECT_EQ(r.outcome, ImportReadResult::Outcome::Cancelled);
    EXPECT_EQ(scratch_.table().headings, (QStringList{"a", "b"}));
    // Rows read before the stop are not shown: the earlier table is still whole and still the only
    // one.
    EXPECT_EQ(storedRows(scratch_), (QList<QStringList>{{"1", "2"}}));
    EXPECT_EQ(scratch_.tableNames(), QStringList{QStringLiteral("CSVTable")});
}

// Under AddressSanitizer freed blocks wait in its quarantine (256 MB by
// default) before they are reused: they raise the peak without being the
// reader's.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSanitizerQuarantine = 256LL << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check is nested, not joined with &&, because a preprocessor without __has_feature cannot
// parse the call even behind a false condition. 256LL << 20 is 268,435,456 bytes.
constexpr qint64 kSanitizerQuarantine = 256LL << 20;
#else
// No quarantine in this build, so the bound below gets no allowance.
constexpr qint64 kSanitizerQuarantine = 0;
#endif
#else
constexpr qint64 kSanitizerQuarantine = 0;
#endif

// Peak memory is compared with the size of the file, so a reader that kept its fields as separate
// strings would stand out.
TEST_F(ImportSourcesTest, AHundredMegabyteFileGoesThroughInBoundedMemory) {
    const QString path = dir_.filePath(QStringLiteral("large.txt"));
    {
        // The inner block closes the file, so its buffered bytes are on disk before the size is
        // taken and the read begins.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray line;
        // Twenty-five fields of 16 or 17 bytes, 24 tabs and the line end come to 441 bytes, which
        // makes roughly 240,000 rows in 100 MB and explains the 200,000 asked for below.
        for (int c = 0; c < 25; ++c)
            line += (c ? "\t" : "") + QByteArray("value") + QByteArray::number(c) + "-abcdefghi";
        line += "\r\n";
        // "h", 23 times "x" and "z" are 25 headings, as many as a row has fields; any other number
        // would get the file refused.
        f.write("h\t" + QByteArray("x\t").repeated(23) + "z\r\n");
        const qint64 target = 100LL * 1024 * 1024;
        // 1,048,576 / 441 gives 2377 whole lines per block. Whole lines matter, because the loop
        // ends after a block and must not cut a row.
        QByteArray block = line.repeated(int((1 << 20) / line.size()));
        while (f.size() < target)
            f.write(block);
    }
    const qint64 size = QFileInfo(path).size();
    // Measured after the file is written, so the memory spent on producing it already counts in
    // the starting peak.
    const qint64 before = peakMemoryKb();
    const ImportReadResult r = readText(path, u'\t', true);
    const qint64 after = peakMemoryKb();
    ASSERT_TRUE(r.read()) << r.refusal.text.toStdString();
    EXPECT_GT(scratch_.table().rows, 200000);
    // The peak is in kB and the file size in bytes, hence the factor 1024. A file of about 106 MB
    // may raise the peak by about 423 MB.
    EXPECT_LT((after - before) * 1024, 4 * size + kSanitizerQuarantine)
        << "peak grew by " << (after - before) << " kB";
}

// --- ODBC, through the SQLite ODBC driver and data sources of the test's own

namespace {

// Gives the first path that exists, or an empty string, on which the fixture skips its tests.
QString sqliteOdbcDriver() {
    for (const char* p :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"}) {
        if (QFile::exists(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    }
    return {};
}

// Creates or extends an SQLite file by running the statements in order, stopping at the first that
// fails.
void fillSqlite(const QString& path, const QStringList& statements) {
    // Qt keeps connections in a table by name for the whole process; a new name each time keeps
    // two calls from sharing one.
    const QString name = QUuid::createUuid().toString();
    {
        // The database and query objects must be gone before removeDatabase, or Qt warns that the
        // connection is still in use; the block ends their life in time.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

// Sets up a small ODBC world for each test: two SQLite files, a driver list and a data source
// list, all in the temporary folder.
class OdbcSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver_ = sqliteOdbcDriver();
        // Skipping in SetUp keeps the test body from running, but TearDown still runs; unsetting
        // variables that were not set does no harm.
        if (driver_.isEmpty())
            GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        lab_ = dir_.filePath(QStringLiteral("lab.db"));
        other_ = dir_.filePath(QStringLiteral("other.db"));
        fillSqlite(lab_, {"CREATE TABLE items (\"Manufacturer\" TEXT, \"Model Number\" TEXT, "
                          "\"Serial Number\" TEXT, \"Value\" REAL)",
                          "INSERT INTO items VALUES ('Fluke', '87', 'S1', 1.5)",
                          "INSERT INTO items VALUES ('O''Hare', '5', 'S2', NULL)"});
        // A second database that no data source points at. Reading its table "secret" would mean
        // that a login value had changed the connection.
        fillSqlite(other_,
                   {"CREATE TABLE secret (pin TEXT)", "INSERT INTO secret VALUES ('1234')"});
        // "Broken" names a library that does not exist, so a connection through it fails at
        // loading, whatever the login.
        writeFile(dir_.filePath(QStringLiteral("odbcinst.ini")),
                  "[SQLite3 Test]\nDriver=" + driver_.toUtf8() + "\n[Broken]\nDriver=" +
                      dir_.filePath(QStringLiteral("none.so")).toUtf8() + "\n");
        writeFile(dir_.filePath(QStringLiteral("odbc.ini")),
                  "[LabData]\nDriver=SQLite3 Test\nDatabase=" + lab_.toUtf8() +
                      "\n[Refusing]\nDriver=Broken\nDatabase=" + lab_.toUtf8() + "\n");
        // The driver manager looks in the ODBCSYSINI folder for odbcinst.ini and takes ODBCINI as
        // the user's list. Setting both keeps the data sources of the machine out of the results.
        qputenv("ODBCSYSINI", dir_.path().toUtf8());
        qputenv("ODBCINI", dir_.filePath(QStringLiteral("odbc.ini")).toUtf8());
    }
    void TearDown() override {
        // The variables belong to the process and would point later tests at a folder that is
        // about to be removed.
        qunsetenv("ODBCSYSINI");
        qunsetenv("ODBCINI");
    }
    ImportReadResult read(const OdbcSourceEntries& e) {
        return readOdbcSource(scratch_, e, QStringLiteral("ODBCTable"));
    }
    QTemporaryDir dir_;
    QString driver_, lab_, other_;
    ImportScratch scratch_;
};

}  // namespace

TEST_F(OdbcSourcesTest, ATableOfTheDataSourceArrivesWithItsHeadings) {
    ASSERT_TRUE(odbcDriverAvailable());
    qint32 first = 0;
    EXPECT_EQ(ListOdbcDataSources(first), QStringLiteral("LabData"));
    // The entries are data source, user, password and table, in that order; this source needs no
    // login.
    const ImportReadResult r = read({QStringLiteral("LabData"), {}, {}, QStringLiteral("items")});
    ASSERT_TRUE(r.read()) << r.refusal.text.toStdString();
    EXPECT_EQ(scratch_.table().headings,
              (QStringList{"Manufacturer", "Model Number", "Serial Number", "Value"}));
    const QList<QStringList> rows = storedRows(scratch_);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{"O'Hare", "5", "S2"}));
    // The missing REAL value stays a Null and does not turn into "" or 0.
    EXPECT_EQ(rows[1][3], QStringLiteral("<null>"));
    // The column counts as numeric although one of its two values is Null.
    EXPECT_TRUE(scratch_.isNumericColumn(3));
    EXPECT_FALSE(scratch_.isNumericColumn(0));

    const ImportReadResult missing =
        read({QStringLiteral("LabData"), {}, {}, QStringLiteral("nope")});
    EXPECT_TRUE(missing.refusal.text.startsWith(
        QStringLiteral("The Data Source could not be located in the Source File.  ")));
    // Which data source and which table, for a user who has several of each.
    EXPECT_TRUE(missing.refusal.text.endsWith(
        QStringLiteral("The data source LabData has no table named \"nope\".")))
        << missing.refusal.text.toStdString();
    // A table that is not found leaves the two rows of the read before in place.
    EXPECT_EQ(scratch_.table().rows, 2);

    // A user without data sources: an empty list.
    writeFile(dir_.filePath(QStringLiteral("odbc.ini")), "");
    qint32 none = 0;
    EXPECT_EQ(ListOdbcDataSources(none), QString());
}

TEST_F(OdbcSourcesTest, ALoginValueCannotAddAttributesNorShowThePassword) {
    // Put unchanged into a connection string, this would end the login value and add a second
    // Database attribute for the other file.
    const QString smuggled = QStringLiteral("x;Database=") + other_ + QLatin1Char(';');
    // The same text is tried as password and as user name. Table "secret" exists only in the other
    // file, so a successful read would prove that the attribute took effect.
    for (const OdbcSourceEntries& e :
         {OdbcSourceEntries{QStringLiteral("LabData"), {}, smuggled, QStringLiteral("secret")},
          OdbcSourceEntries{QStringLiteral("LabData"), smuggled, {}, QStringLiteral("secret")}}) {
        const ImportReadResult r = read(e);
        EXPECT_FALSE(r.read()) << "the other file was opened";
        // The refusal may not repeat the entered value either, since one of the two is a password.
        EXPECT_FALSE(r.refusal.text.contains(QStringLiteral("Database=") + other_));
    }
    const QString secret = QStringLiteral("pa55-word");
    // Here the login text itself is acceptable and the failure comes from the driver, whose
    // message must name the data source without the password.
    const ImportReadResult refused =
        read({QStringLiteral("Refusing"), {}, secret, QStringLiteral("items")});
    EXPECT_EQ(refused.outcome, ImportReadResult::Outcome::Refused);
    EXPECT_TRUE(refused.refusal.text.contains(QStringLiteral("Refusing")));
    EXPECT_FALSE(refused.refusal.text.contains(secret));

    // Besides separators and braces, words that have a meaning in a connection string are refused.
    for (const char* bad : {"a}b", "{a", "a;b", "my.dsn", "driver=x"})
        EXPECT_TRUE(
            odbcConnectionString(QStringLiteral("Lab"), {}, QString::fromLatin1(bad)).refused())
            << bad;
    const Refusable<QString> refusedValue =
        odbcConnectionString(QStringLiteral("Lab"), QStringLiteral("u"), QStringLiteral("p;q"));
    ASSERT_TRUE(refusedValue.refused());
    EXPECT_FALSE(refusedValue.refusal->text.contains(QStringLiteral("p;q")));
    // An equals sign alone is no reason to refuse: p=q goes in as it stands, while p;q above would
    // have split in two.
    EXPECT_EQ(
        odbcConnectionString(QStringLiteral("Lab"), QStringLiteral("u"), QStringLiteral("p=q"))
            .value,
        QStringLiteral("Lab;UID=u;PWD=p=q;"));
}

namespace {

TEST_F(ImportSourcesTest, ALineOfEndlessFieldsIsCutOffAsItsFieldsEnd) {
    // 50 << 20 is 52,428,800 commas, one field more than that on a single line. Holding each
    // field, even empty, would cost many times the size of the file.
    const QByteArray commas(50 << 20, ',');
    const qint64 before = peakMemoryKb();
    QElapsedTimer timer;
    timer.start();
    // Two good rows set the width to 3, so the third can be given up at its fourth field without
    // looking at the rest.
    const ImportReadResult wide =
        readText(file(QStringLiteral("wide.csv"), "a,b,c\n1,2,3\n" + commas + "\n"), u',', true);
    EXPECT_EQ(wide.outcome, ImportReadResult::Outcome::Refused);
    EXPECT_TRUE(wide.refusal.text.startsWith(
        "Row 3 of the Source File has more than 3 fields, where its first row has 3 fields."))
        << wide.refusal.text.toStdString();
    // The first row has no earlier width to be measured against, so a fixed limit of 2000 fields
    // stops it.
    const ImportReadResult first =
        readText(file(QStringLiteral("first.csv"), commas + "\n1\n"), u',', false);
    EXPECT_EQ(first.outcome, ImportReadResult::Outcome::Refused);
    EXPECT_TRUE(first.refusal.text.contains("more than 2000 fields"))
        << first.refusal.text.toStdString();
    // The time covers writing and reading both files, so it is a loose bound that only a badly
    // slowed reader would miss.
    EXPECT_LT(timer.elapsed(), 30000);
    // The file's blocks, not its fields, take the memory.
    EXPECT_LT(peakMemoryKb() - before, 400 * 1024);
    // Both reads were refused and none came before, so the scratch has no table at all.
    EXPECT_TRUE(scratch_.table().name.isEmpty());
}

TEST_F(ImportSourcesTest, ABlankLineIsAMissingValueInItsOwnRow) {
    // Blank lines before the first row and after the last are no rows.
    ASSERT_TRUE(readText(file(QStringLiteral("gap.txt"), "\nReading\n1.5\n\n2.5\r\n\r\n3.5\n\n\n"),
                         u'\t', true)
                    .read());
    // Blank lines between values become rows of Null, whether they end in a line feed or in a
    // carriage return and line feed; dropping them would shift later readings against their row
    // numbers.
    EXPECT_EQ(storedRows(scratch_), (QList<QStringList>{{"1.5"}, {"<null>"}, {"2.5"}, {"<null>"},
                                                        {"3.5"}}));
    ASSERT_TRUE(
        readText(file(QStringLiteral("gap2.csv"), "a,b\n1,2\n\n3,4\n"), u',', true).read());
    // With two columns a blank line gives a Null in both. It is not taken for a row with too few
    // fields, as the line "1" in short.csv is.
    EXPECT_EQ(storedRows(scratch_),
              (QList<QStringList>{{"1", "2"}, {"<null>", "<null>"}, {"3", "4"}}));
}

}  // namespace

// An HTML row that lost a cell (a tag broken by hand) would put its later
// cells under the wrong headings: dates as units, descriptions as serial
// numbers. Such a table, and one the page ends inside, are refused whole.
TEST_F(ImportSourcesTest, AnHtmlRowOfAnotherWidthOrACutTableIsRefusedAndTheShownTableStays) {
    ASSERT_TRUE(readText(file(QStringLiteral("good.csv"), "a,b\n1,2\n"), u',', true).read());
    // Headings and one complete row of four cells; whatever a case adds is therefore row 3.
    const QByteArray head =
        "<table><tr><th>Manufacturer</th><th>Model</th><th>Serial</th><th>Date</th></tr>"
        "<tr><td>Fluke</td><td>8846A</td><td>S1</td><td>2025-01-04</td></tr>";
    // In broken.html the closing tag before S2 lacks its ">", which swallows the next opening tag
    // and leaves 3 cells. The last two pages have no wrong row but never close the table, and get
    // the same text whether the page stops inside a cell or ends in good order.
    const struct {
        const char* name;
        QByteArray page;
        const char* says;
    } cases[] = {
        {"broken.html",
         head + "<tr><td>Keysight</td><td>34465A</td<td>S2</td><td>2025-02-01</td></tr></table>",
         "row 3 of the table \"Table1\" has 3 cells, where its first row has 4 cells."},
        {"wide.html", head + "<tr><td>A</td><td>B</td><td>C</td><td>D</td><td>E</td></tr></table>",
         "row 3 of the table \"Table1\" has 5 cells, where its first row has 4 cells."},
        {"cut.html", head + "<tr><td>Keysight</td><td>344",
         "the table \"Table1\" is cut: the page ends before the table's closing tag."},
        {"unclosed.html", head + "</body></html>",
         "the table \"Table1\" is cut: the page ends before the table's closing tag."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "Table1" is the first table of the page, and "T" the name it would get in the scratch.
        const ImportReadResult r =
            readFileSource(scratch_, ImportSourceKind::Html, file(QLatin1String(c.name), c.page),
                           QStringLiteral("Table1"), QStringLiteral("T"));
        EXPECT_EQ(r.outcome, ImportReadResult::Outcome::Refused);
        EXPECT_TRUE(r.refusal.text.startsWith(QStringLiteral("The Source File ") + c.name +
                                              QStringLiteral(" could not be read: ") + c.says))
            << r.refusal.text.toStdString();
        EXPECT_EQ(scratch_.table().headings, (QStringList{"a", "b"}));
        EXPECT_EQ(storedRows(scratch_), (QList<QStringList>{{"1", "2"}}));
    }

    // A whole table before the cut one still reads, spans counted as cells.
    const QString page =
        file(QStringLiteral("two.html"),
             "<table><tr><th>Name</th><th>Value</th></tr><tr><td colspan=2>none</td></tr>"
             "<tr><td>x</td><td>1</td></tr></table><table><tr><td>cut");
    ASSERT_TRUE(readFileSource(scratch_, ImportSourceKind::Html, page, QStringLiteral("Table1"),
                               QStringLiteral("T"))
                    .read());
    EXPECT_EQ(storedRows(scratch_), (QList<QStringList>{{"none", "<null>"}, {"x", "1"}}));
}

// A text source is UTF-8 when all of it is valid UTF-8, with or without the
// byte-order mark, and windows-1252 otherwise: for every text import.
TEST_F(ImportSourcesTest, EveryTextSourceReadsUtf8AndWindows1252Alike) {
    // In windows-1252 the o-umlaut and the plus-minus sign are single bytes that do not form valid
    // UTF-8 here, so the two encodings can be told apart. The bare ampersand must come through the
    // HTML reader unchanged.
    const QString maker = QStringLiteral("Lindqvist & S\u00F6hne");
    const QString limits = QStringLiteral("\u00B10.02 mV");
    const struct {
        const char* name;
        QByteArray (*encode)(const QString&);
    } encodings[] = {
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }},
        {"UTF-8 with mark", [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
        {"windows-1252", [](const QString& t) { return encodeWindows1252(t); }},
    };
    // Each source gives back the two texts as it read them.
    const struct {
        const char* name;
        QString text;  // the file's text, maker and limits in its second row
        // A plain function pointer takes only lambdas without captures, so the fixture is passed
        // in as an argument.
        QStringList (*read)(ImportSourcesTest&, const QString& path);
    } sources[] = {
        {"delimited text", QStringLiteral("Manufacturer,Limits\r\n%1,%2\r\n"),
         [](ImportSourcesTest& t, const QString& path) {
             const ImportReadResult r = t.readText(path, u',', true);
             EXPECT_TRUE(r.read()) << r.refusal.text.toStdString();
             const QList<QStringList> rows = storedRows(t.scratch_);
             return rows.isEmpty() ? QStringList() : rows.front();
         }},
        {"HTML table",
         QStringLiteral("<table><tr><th>Manufacturer</th><th>Limits</th></tr>"
                        "<tr><td>%1</td><td>%2</td></tr></table>"),
         [](ImportSourcesTest& t, const QString& path) {
             const ImportReadResult r = readFileSource(t.scratch_, ImportSourceKind::Html, path,
                                                       QStringLiteral("Table1"),
                                                       QStringLiteral("T"));
             EXPECT_TRUE(r.read()) << r.refusal.text.toStdString();
             const QList<QStringList> rows = storedRows(t.scratch_);
             return rows.isEmpty() ? QStringList() : rows.front();
         }},
        {"equipment list text", QStringLiteral("%1\t%2\r\n"),
         [](ImportSourcesTest&, const QString& path) {
             // This reader returns its rows itself and does not touch the scratch table; only the
             // first two cells are compared.
             const EquipmentFileRead r =
                 readEquipmentFile(path, EquipmentFileFormat::Text, u'\t');
             EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
             return r.rows.isEmpty() ? QStringList() : r.rows.front().mid(0, 2);
         }},
    };
    int n = 0;
    for (const auto& source : sources) {
        for (const auto& encoding : encodings) {
            SCOPED_TRACE(std::string(source.name) + ", " + encoding.name);
            // The counter gives each of the nine combinations a file of its own. The arg call with
            // two texts replaces both markers in one pass, so text that is put in is not searched
            // for markers again.
            const QString path = file(QStringLiteral("source%1.txt").arg(++n),
                                      encoding.encode(source.text.arg(maker, limits)));
            EXPECT_EQ(source.read(*this, path), (QStringList{maker, limits}));
        }
    }

    // A character cut by the reader's 1 MB block still reads as UTF-8.
    QByteArray big = "Manufacturer\n";
    // The heading line takes 13 bytes, and the filler brings the total to 1,048,575. The first
    // byte of the two-byte character is then the last of the first block and its second byte opens
    // the next.
    big.append(QByteArray((1 << 20) - big.size() - 1, 'x'));
    big.append("\xC3\xB6\n");
    ASSERT_EQ(big.indexOf("\xC3\xB6"), (1 << 20) - 1);
    ASSERT_TRUE(readText(file(QStringLiteral("cut.txt"), big), u',', true).read());
    // A reader that judged each block by itself would see a broken character, fall back to
    // windows-1252 and end the value with two wrong characters.
    EXPECT_TRUE(storedRows(scratch_).front().front().endsWith(QStringLiteral("x\u00F6")));
}
