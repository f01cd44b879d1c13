// The import's file readers against fixtures made by other programs: Excel
// workbooks written by python3-xlwt, an HTML page written by hand, dBASE
// tables written here by shapelib and SQLite databases written here by plain
// SQL, each compared cell by cell with the rows it was made from. A source is
// read for reading only: its bytes and its folder stay as they were.
#include <gtest/gtest.h>

#include <shapefil.h>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <cstring>
#include <vector>

#include "data/ImportSources.h"
#include "data/SourceFiles.h"
#include "platform/TextFile.h"
#include "support/Fixtures.h"

namespace {

using E = SourceReadResult::Error;

struct Table {
    QStringList headings;
    std::vector<QStringList> rows;
};

const QString kFixtures = fixturePath("/import/");

// A CSV twin: commas between cells, quotes around a cell that holds one.
Table readCsv(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    Table t;
    bool first = true;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList cells;
        QString cell;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                cells << cell;
                cell.clear();
            } else {
                cell += c;
            }
        }
        cells << cell;
        if (first)
            t.headings = cells;
        else
            t.rows.push_back(cells);
        first = false;
    }
    return t;
}

SourceRowSink collect(Table& t) {
    return {[&t](const QStringList& h) {
                t.headings = h;
                return true;
            },
            [&t](const QStringList& r) {
                t.rows.push_back(r);
                return true;
            }};
}

// Numbers compare as numbers: the import reads them so.
bool sameCell(const QString& a, const QString& b) {
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB ? x == y : a == b;
}

void expectSameTable(const Table& got, const Table& want) {
    EXPECT_EQ(got.headings, want.headings);
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (size_t r = 0; r < want.rows.size(); ++r) {
        ASSERT_EQ(got.rows[r].size(), want.headings.size()) << "row " << r;
        for (qsizetype c = 0; c < want.headings.size(); ++c) {
            const QString w = c < want.rows[r].size() ? want.rows[r][c] : QString();
            EXPECT_TRUE(sameCell(got.rows[r][c], w))
                << "row " << r << " column " << c << ": '" << got.rows[r][c].toStdString()
                << "' and '" << w.toStdString() << "'";
        }
    }
}

// What a reading may not change: the bytes of the file and its folder's names.
struct Untouched {
    explicit Untouched(const QString& path)
        : path_(path), hash_(hashOf(path)), listing_(QDir(QFileInfo(path).path()).entryList()) {}
    void check() const {
        EXPECT_EQ(hashOf(path_), hash_) << path_.toStdString();
        EXPECT_EQ(QDir(QFileInfo(path_).path()).entryList(), listing_) << path_.toStdString();
    }
    static QByteArray hashOf(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QString path_;
    QByteArray hash_;
    QStringList listing_;
};

// A Lotus 1-2-3 release 2 worksheet written record by record from the
// format: kind and length (two bytes each, little-endian), then the data.
QByteArray lotusRecord(quint16 kind, const QByteArray& data) {
    QByteArray r;
    for (quint16 v : {kind, quint16(data.size())})
        r += char(v & 0xFF), r += char(v >> 8);
    return r + data;
}
QByteArray lotusPlace(quint8 format, quint16 column, quint16 row) {
    QByteArray p(1, char(format));
    for (quint16 v : {column, row})
        p += char(v & 0xFF), p += char(v >> 8);
    return p;
}
QByteArray lotusNumber(quint8 format, quint16 column, quint16 row, double value) {
    QByteArray bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return lotusRecord(0x0E, lotusPlace(format, column, row) + bytes);
}
QByteArray lotusLabel(quint16 column, quint16 row, const QByteArray& text) {
    return lotusRecord(0x0F, lotusPlace(0xFF, column, row) + '\'' + text + '\0');
}
QByteArray lotusSheet(const QByteArray& cells, quint16 columns, quint16 rows) {
    QByteArray range;
    for (quint16 v : {quint16(0), quint16(0), quint16(columns - 1), quint16(rows - 1)})
        range += char(v & 0xFF), range += char(v >> 8);
    return lotusRecord(0x00, QByteArray("\x06\x04", 2)) + lotusRecord(0x06, range) + cells +
           lotusRecord(0x01, {});
}

class SourceFilesTest : public ::testing::Test {
protected:
    QString scratch(const QString& name) const { return dir_.filePath(name); }

    // A copy of a fixture in the scratch folder, write-protected.
    QString readOnlyCopy(const QString& fixture) {
        const QString target = scratch(QFileInfo(fixture).fileName());
        QFile::copy(fixture, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        return target;
    }

    // A dBASE table of three columns (text, number, date) and ten rows, the
    // text in windows-1252.
    Table writeDbase(const QString& path) {
        Table t;
        t.headings = {QStringLiteral("RANGE"), QStringLiteral("READING"),
                      QStringLiteral("CALDATE")};
        DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
        EXPECT_NE(h, nullptr);
        DBFAddField(h, "RANGE", FTString, 12, 0);
        DBFAddField(h, "READING", FTDouble, 12, 4);
        DBFAddNativeFieldType(h, "CALDATE", 'D', 8, 0);
        for (int r = 0; r < 10; ++r) {
            const QString range = QStringLiteral("%1 µV").arg(r * 10);
            const QByteArray bytes = encodeWindows1252(range);
            DBFWriteStringAttribute(h, r, 0, bytes.constData());
            // shapelib prints a double through the process locale ("-3,0000" under a
            // German one); a dBASE numeric field holds the C form whatever wrote it.
            QByteArray reading = QByteArray::number(1.25 * r - 3.0, 'f', 4).rightJustified(12, ' ');
            DBFWriteAttributeDirectly(h, r, 1, reading.data());
            QByteArray date = QByteArray("2026121") + char('0' + r % 10);
            DBFWriteAttributeDirectly(h, r, 2, date.data());
            t.rows.push_back({range, QString::number(1.25 * r - 3.0),
                              QStringLiteral("2026-12-1%1").arg(r % 10)});
        }
        DBFClose(h);
        return t;
    }

    // An instrument database of ours: a SQLite file with two tables.
    void writeSqlite(const QString& path) {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral(
                "CREATE TABLE Items ([Item Index] INTEGER, Manufacturer TEXT, Model TEXT)")));
            ASSERT_TRUE(
                q.exec(QStringLiteral("CREATE TABLE Parameters ([Parameter Index] "
                                      "INTEGER, [Parameter Name] TEXT, Tolerance REAL)")));
            q.prepare(QStringLiteral("INSERT INTO Items VALUES (?, ?, ?)"));
            const QList<QStringList> items = {{"1", "Fluke's", "8508A; \"ref\""},
                                              {"2", "Keysight", "3458A -- DROP TABLE Items"}};
            for (const QStringList& row : items) {
                for (const QString& v : row)
                    q.addBindValue(v);
                ASSERT_TRUE(q.exec());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QTemporaryDir dir_;
};

TEST_F(SourceFilesTest, FixturesGiveTheRowsOfTheirTwins) {
    struct Case {
        const char* what;
        std::function<SourceReadResult(const SourceRowSink&)> read;
        QString twin;
    };
    const QString book = kFixtures + "workbook.xls";
    const QString page = kFixtures + "page.html";
    const std::vector<Case> cases = {
        {"the 97 type's worksheet", [&](auto& s) { return readExcelSheet(book, "Sheet1$", s); },
         kFixtures + "workbook.Sheet1.csv"},
        {"a worksheet with a blank in its name",
         [&](auto& s) { return readExcelSheet(book, "Data 2$", s); },
         kFixtures + "workbook.Data 2.csv"},
        {"the 3.0 type's file-named sheet",
         [&](auto& s) { return readExcelSheet(kFixtures + "run.xls", "run#xls", s); },
         kFixtures + "run.csv"},
        {"an HTML table by its caption",
         [&](auto& s) { return readHtmlTable(page, "Standards & Checks", s); },
         kFixtures + "page.Standards & Checks.csv"},
        {"an HTML table by its number", [&](auto& s) { return readHtmlTable(page, "table2", s); },
         kFixtures + "page.Table2.csv"},
        {"a Lotus WK1 worksheet",
         [&](auto& s) { return readLotusSheet(kFixtures + "run.wk1", s); },
         kFixtures + "lotus.csv"},
        {"a Lotus WK3 worksheet",
         [&](auto& s) { return readLotusSheet(kFixtures + "run.wk3", s); },
         kFixtures + "lotus.csv"},
        {"a Lotus WK4 worksheet",
         [&](auto& s) { return readLotusSheet(kFixtures + "run.wk4", s); },
         kFixtures + "lotus.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table got;
        const SourceReadResult r = c.read(collect(got));
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        expectSameTable(got, readCsv(c.twin));
    }
}

TEST_F(SourceFilesTest, DbaseTableReadsAsWritten) {
    const QString path = scratch("standards.dbf");
    const Table want = writeDbase(path);
    const Untouched before(path);
    Table got;
    const SourceReadResult r = readDbaseTable(path, collect(got));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    expectSameTable(got, want);
    before.check();
}

// A table with a memo field, written byte by byte from the format: the memo
// texts stand in the ".dbt" beside it, in dBASE III's 512-byte blocks ended
// by 0x1A, or in dBASE IV's blocks led by their length.
TEST_F(SourceFilesTest, MemoFieldsAreReadFromTheMemoFileBesideTheTable) {
    const QStringList memos = {"Calibrated at 23 °C; drift within 2 µV/year", "",
                               QString(700, u'x') + "end"};
    const auto write = [&](const QString& name, bool four) {
        QByteArray dbf;
        dbf += char(four ? 0x8B : 0x83);
        dbf += QByteArray("\x7e\x0c\x1c", 3);
        const int records = int(memos.size());
        const int header = 32 + 2 * 32 + 1, width = 1 + 8 + 10;
        dbf += char(records) + QByteArray(3, '\0');
        dbf += char(header & 0xFF) + QByteArray(1, char(header >> 8));
        dbf += char(width) + QByteArray(1, '\0');
        dbf += QByteArray(20, '\0');
        const auto field = [&](const char* fieldName, char type, int length) {
            QByteArray d(32, '\0');
            d.replace(0, int(qstrlen(fieldName)), fieldName);
            d[11] = type;
            d[16] = char(length);
            dbf += d;
        };
        field("NAME", 'C', 8);
        field("NOTES", 'M', 10);
        dbf += '\r';
        QByteArray dbt(512, '\0');
        if (four)
            dbt[20] = 0, dbt[21] = 2;  // blocks of 512 bytes
        for (int r = 0; r < records; ++r) {
            QByteArray block;
            const QByteArray text = encodeWindows1252(memos[r]);
            if (!text.isEmpty()) {
                block = four ? QByteArray("\xff\xff\x08\x00", 4) : QByteArray();
                if (four) {
                    const quint32 length = quint32(text.size() + 8);
                    for (int k = 0; k < 4; ++k)
                        block += char((length >> (8 * k)) & 0xFF);
                }
                block += text;
                if (!four)
                    block += "\x1a\x1a";
            }
            const QByteArray number =
                block.isEmpty() ? QByteArray(10, ' ')
                                : QByteArray::number(dbt.size() / 512).rightJustified(10, ' ');
            dbf += ' ' + QByteArray("ROW" + QByteArray::number(r)).leftJustified(8, ' ') + number;
            if (!block.isEmpty())
                dbt += block.leftJustified((block.size() + 511) / 512 * 512, '\0');
        }
        dbf += '\x1a';
        for (const auto& [suffix, bytes] :
             std::vector<std::pair<QString, QByteArray>>{{".dbf", dbf}, {".dbt", dbt}}) {
            QFile f(scratch(name + suffix));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        return scratch(name + ".dbf");
    };
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "dBASE IV" : "dBASE III");
        const QString path = write(four ? "four" : "three", four);
        Table t;
        const SourceReadResult r = readDbaseTable(path, collect(t));
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        EXPECT_EQ(t.headings, (QStringList{"NAME", "NOTES"}));
        ASSERT_EQ(t.rows.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(t.rows[k], (QStringList{QStringLiteral("ROW%1").arg(k), memos[k]}));
    }
    // Without its memo file the table is refused, not read with empty memos.
    QFile::remove(scratch("three.dbt"));
    Table t;
    const SourceReadResult missing = readDbaseTable(scratch("three.dbf"), collect(t));
    EXPECT_EQ(missing.error, E::Damaged);
    EXPECT_TRUE(missing.detail.contains("three.dbt")) << missing.detail.toStdString();
}

TEST_F(SourceFilesTest, AccessDatabaseOfOursListsAndReadsItsTables) {
    const QString path = scratch("instruments.mdb");
    writeSqlite(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const Untouched before(path);
    QStringList tables;
    ASSERT_TRUE(listAccessTables(path, tables).ok());
    EXPECT_EQ(tables, QStringList({"Items", "Parameters"}));
    Table got;
    ASSERT_TRUE(readAccessTable(path, "items", collect(got)).ok());
    EXPECT_EQ(got.headings, QStringList({"Item Index", "Manufacturer", "Model"}));
    ASSERT_EQ(got.rows.size(), 2u);
    // Quotes, semicolons and dashes arrive as they are.
    EXPECT_EQ(got.rows[0], QStringList({"1", "Fluke's", "8508A; \"ref\""}));
    EXPECT_EQ(got.rows[1], QStringList({"2", "Keysight", "3458A -- DROP TABLE Items"}));
    Table empty;
    ASSERT_TRUE(readAccessTable(path, "Parameters", collect(empty)).ok());
    EXPECT_EQ(empty.headings.size(), 3);
    EXPECT_TRUE(empty.rows.empty());
    before.check();
}

TEST_F(SourceFilesTest, TableListsNameWorksheetsAndHtmlTables) {
    QStringList sheets, tables;
    ASSERT_TRUE(listExcelSheets(kFixtures + "workbook.xls", sheets).ok());
    EXPECT_EQ(sheets, QStringList({"Sheet1", "Data 2"}));
    ASSERT_TRUE(listHtmlTables(kFixtures + "page.html", tables).ok());
    // The script's and the comment's tables are no tables of the page.
    EXPECT_EQ(tables, QStringList({"Standards & Checks", "Table2"}));
}

TEST_F(SourceFilesTest, ReadOnlyCopiesReadAndStayUntouched) {
    for (const char* name : {"workbook.xls", "page.html"}) {
        const QString copy = readOnlyCopy(kFixtures + name);
        const Untouched before(copy);
        Table got;
        const SourceReadResult r = QString(name).endsWith(".xls")
                                       ? readExcelSheet(copy, "Sheet1$", collect(got))
                                       : readHtmlTable(copy, "Table2", collect(got));
        EXPECT_TRUE(r.ok()) << name;
        EXPECT_FALSE(got.rows.empty()) << name;
        before.check();
    }
}

TEST_F(SourceFilesTest, MissingTablesAreToldApart) {
    const QString db = scratch("instruments.mdb");
    writeSqlite(db);
    Table t;
    struct Case {
        const char* what;
        SourceReadResult result;
    };
    const std::vector<Case> cases = {
        {"a worksheet", readExcelSheet(kFixtures + "workbook.xls", "Sheet3$", collect(t))},
        {"a sheet without its dollar",
         readExcelSheet(kFixtures + "workbook.xls", "Sheet1", collect(t))},
        {"another file's name", readExcelSheet(kFixtures + "run.xls", "walk#xls", collect(t))},
        {"an HTML table", readHtmlTable(kFixtures + "page.html", "Table3", collect(t))},
        {"an Access table", readAccessTable(db, "Items; DROP TABLE Items", collect(t))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.error, E::TableMissing) << c.what;
    QStringList tables;
    ASSERT_TRUE(listAccessTables(db, tables).ok());
    EXPECT_EQ(tables.size(), 2);
}

TEST_F(SourceFilesTest, WrongOrDamagedFilesEndInOneFailure) {
    const QString text = scratch("notes.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Reading,Units\n1.5,V\n");
    }
    const QString truncated = scratch("cut.xls");
    {
        QFile in(kFixtures + "workbook.xls"), out(truncated);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.read(in.size() / 2));
    }
    // A worksheet whose size record claims 12,000 rows of 256 columns.
    const QString overgrown = scratch("overgrown.xls");
    {
        QFile in(kFixtures + "workbook.xls"), out(overgrown);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        QByteArray bytes = in.readAll();
        const QByteArray dimensions("\x00\x02\x0e\x00\x00\x00\x00\x00\x06\x00\x00\x00", 12);
        const qsizetype at = bytes.indexOf(dimensions);
        ASSERT_GE(at, 0);
        bytes.replace(at + 8, 4, QByteArray("\xe0\x2e\x00\x00", 4));
        bytes.replace(at + 14, 2, QByteArray("\x00\x01", 2));
        out.write(bytes);
    }
    // A header that claims more records than the file holds.
    const QString overclaimed = scratch("overclaimed.dbf");
    writeDbase(overclaimed);
    {
        QFile f(overclaimed);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4);
        f.write(QByteArray("\xff\xff\xff\x0f", 4));
    }
    const QString foreignMdb = scratch("foreign.mdb");
    {
        QFile f(foreignMdb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    Table t;
    QStringList names;
    struct Case {
        const char* what;
        SourceReadResult result;
        std::vector<E> allowed;
    };
    const std::vector<Case> cases = {
        {"an .xls chosen as dBASE",
         readDbaseTable(kFixtures + "workbook.xls", collect(t)),
         {E::NotThisType}},
        {"a text file as Access", readAccessTable(text, "notes", collect(t)), {E::NotThisType}},
        {"a text file as Excel", readExcelSheet(text, "Sheet1$", collect(t)), {E::NotThisType}},
        {"an HTML page as Excel",
         listExcelSheets(kFixtures + "page.html", names),
         {E::NotThisType}},
        {"a truncated workbook",
         readExcelSheet(truncated, "Sheet1$", collect(t)),
         {E::Damaged, E::NotThisType}},
        {"an overgrown worksheet", readExcelSheet(overgrown, "Sheet1$", collect(t)), {E::Damaged}},
        {"an overgrown worksheet's workbook listed", listExcelSheets(overgrown, names), {E::None}},
        {"an overclaiming dBASE header", readDbaseTable(overclaimed, collect(t)), {E::Damaged}},
        {"neither SQLite nor the original engine",
         listAccessTables(foreignMdb, names),
         {E::NotThisType}},
        {"no file", readDbaseTable(scratch("none.dbf"), collect(t)), {E::FileMissing}},
    };
    EXPECT_TRUE(cases[5].result.detail.contains("claims 3072000 cells"))
        << cases[5].result.detail.toStdString();
    for (const Case& c : cases) {
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), c.result.error), c.allowed.end())
            << c.what << ": " << static_cast<int>(c.result.error);
        EXPECT_TRUE(c.result.ok() || !c.result.detail.isEmpty()) << c.what;
    }
}

TEST_F(SourceFilesTest, LargePageWithoutATableEndsPromptly) {
    const QString path = scratch("large.html");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray paragraph = "<p>Readings &amp; notes, but no table here.</p>\n";
        QByteArray block;
        while (block.size() < (1 << 20))
            block += paragraph;
        for (int k = 0; k < 50; ++k)
            f.write(block);
    }
    QElapsedTimer timer;
    timer.start();
    QStringList tables;
    const SourceReadResult r = listHtmlTables(path, tables);
    EXPECT_EQ(r.error, E::NotThisType);
    EXPECT_TRUE(tables.isEmpty());
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST_F(SourceFilesTest, StoppingTheSinkStopsTheReading) {
    const QString path = scratch("standards.dbf");
    writeDbase(path);
    int rows = 0;
    const SourceRowSink sink{[](const QStringList&) { return true; },
                             [&rows](const QStringList&) { return ++rows < 3; }};
    EXPECT_EQ(readDbaseTable(path, sink).error, E::Stopped);
    EXPECT_EQ(rows, 3);
}

TEST(SourceFileNames, BlankHeadingsTakeTheEngineNames) {
    EXPECT_EQ(headingsOfFirstRow({"Name", " ", "Value"}, 4),
              QStringList({"Name", "F2", "Value", "F4"}));
}

// Workbooks damaged as files are damaged on disks and in mail: a sector of
// the compound file written over another, one flipped bit, a file cut short.
// Each crashed the library or sent it after gigabytes inside the program.
TEST_F(SourceFilesTest, DamagedWorkbooksAreRefusedPromptlyAndTheProgramLives) {
    for (const char* name : {"damaged-sector.xls", "damaged-flip.xls", "damaged-cut.xls"}) {
        SCOPED_TRACE(name);
        QElapsedTimer timer;
        timer.start();
        Table t;
        const SourceReadResult r = readExcelSheet(kFixtures + name, "Sheet1$", collect(t));
        EXPECT_EQ(r.error, E::Damaged) << r.detail.toStdString();
        EXPECT_FALSE(r.detail.isEmpty());
        EXPECT_LT(timer.elapsed(), 15000);
    }
    // The same bounds hold for the sheet list.
    QStringList names;
    EXPECT_NE(listExcelSheets(kFixtures + "damaged-sector.xls", names).error, E::None);
}

TEST_F(SourceFilesTest, TheSheetReadersBoundsEndARunawayRead) {
#if !defined(__SANITIZE_ADDRESS__)
    // The good workbook within a bound it cannot keep: the reader's process
    // ends, and the caller hears of a damaged file, not of a crash. (A
    // sanitized reader's memory is bounded by sampling its resident size
    // every tenth of a second, which a read of this workbook ends before.)
    Table t;
    SheetReaderLimits tight;
    tight.memoryBytes = quint64(16) << 20;
    const SourceReadResult r =
        runSheetReader({"excel", "read", kFixtures + "workbook.xls", "Sheet1$"}, collect(t),
                       nullptr, tight);
    EXPECT_EQ(r.error, E::Damaged) << r.detail.toStdString();
    EXPECT_TRUE(t.rows.empty());
#endif
    // A sink that stops ends the reader too.
    int rows = 0;
    const SourceRowSink stop{[](const QStringList&) { return true; },
                             [&rows](const QStringList&) { return ++rows < 1; }};
    EXPECT_EQ(readExcelSheet(kFixtures + "workbook.xls", "Sheet1$", stop).error, E::Stopped);
}

TEST_F(SourceFilesTest, NewerAndDamagedFilesOfTheOtherTypesSayWhatTheyAre) {
    const QString xlsx = scratch("run.xlsx");
    {
        QFile f(xlsx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, '\0'));
    }
    Table t;
    const SourceReadResult newer = readExcelSheet(xlsx, "Sheet1$", collect(t));
    EXPECT_EQ(newer.error, E::NoReader);
    EXPECT_TRUE(newer.detail.contains("run.xlsx")) << newer.detail.toStdString();
    EXPECT_TRUE(newer.detail.contains("does not read")) << newer.detail.toStdString();

    // A Lotus file cut in its cells, and a workbook chosen as Lotus.
    const QString cut = scratch("cut.wk3");
    {
        QFile in(kFixtures + "run.wk3"), out(cut);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.read(40));
    }
    const SourceReadResult cutShort = readLotusSheet(cut, collect(t));
    EXPECT_TRUE(cutShort.error == E::Damaged || cutShort.error == E::NotThisType)
        << int(cutShort.error);
    EXPECT_EQ(readLotusSheet(kFixtures + "workbook.xls", collect(t)).error, E::NotThisType);
    EXPECT_EQ(readLotusSheet(scratch("none.wk1"), collect(t)).error, E::FileMissing);
}

TEST_F(SourceFilesTest, HtmlTablesOfSpannedCellsAreBoundedAndNamesMatchExactlyFirst) {
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(scratch(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return scratch(name);
    };
    const QString twoRuns = write(
        "runs.html",
        "<table><caption>Run</caption><tr><td>A</td></tr><tr><td>1</td></tr></table>"
        "<table><caption>run</caption><tr><td>B</td></tr><tr><td>2</td></tr></table>");
    for (const auto& [name, heading] :
         std::vector<std::pair<QString, QString>>{{"run", "B"}, {"Run", "A"}, {"RUN", "A"}}) {
        Table t;
        ASSERT_TRUE(readHtmlTable(twoRuns, name, collect(t)).ok());
        EXPECT_EQ(t.headings, QStringList{heading}) << name.toStdString();
    }

    // A row wider than a table can be, and a page whose spans claim far more
    // cells than it has characters: each ends while the page is scanned.
    QByteArray wide = "<table><tr><td colspan=1000>a</td><td colspan=1000>b</td><td>c</td>";
    QByteArray spans = "<table>";
    while (spans.size() < (1 << 20))
        spans += "<tr><td colspan=1000>x</td></tr>";
    for (const QString& page : {write("wide.html", wide), write("spans.html", spans)}) {
        QElapsedTimer timer;
        timer.start();
        Table t;
        const SourceReadResult r = readHtmlTable(page, "Table1", collect(t));
        EXPECT_EQ(r.error, E::Damaged) << page.toStdString();
        EXPECT_TRUE(t.rows.empty());
        EXPECT_LT(timer.elapsed(), 10000);
    }
}

}  // namespace

// Date and time cells hold serial numbers (days from 1899-12-30, the day's
// fraction) under a date or time format; they arrive as their dates and times,
// written as the Excel reader writes them.
TEST_F(SourceFilesTest, LotusDateAndTimeCellsArriveAsTheirDatesAndTimes) {
    // Format byte: protection, the special formats (7), then which one.
    constexpr quint8 kDayMonthYear = 0xF2, kLongInternational = 0x79, kTime = 0x77,
                     kShortTime = 0x78, kGeneral = 0xF1;
    const QString path = scratch("dates.wk1");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lotusSheet(lotusLabel(0, 0, "Revision Date") + lotusLabel(1, 0, "Due") +
                               lotusLabel(2, 0, "Time") + lotusLabel(3, 0, "Reading") +
                               lotusNumber(kDayMonthYear, 0, 1, 36526) +
                               lotusNumber(kLongInternational, 1, 1, 46000) +
                               lotusNumber(kTime, 2, 1, 0.75) +
                               lotusNumber(kGeneral, 3, 1, 36526) +
                               lotusNumber(kDayMonthYear, 0, 2, 1) +
                               lotusNumber(kShortTime, 2, 2, 12.5 / 24),
                           4, 3));
    }
    Table t;
    const SourceReadResult r = readLotusSheet(path, collect(t));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(t.headings, QStringList({"Revision Date", "Due", "Time", "Reading"}));
    ASSERT_EQ(t.rows.size(), 2u);
    // 36526 is 2000-01-01 and 46000 is 2025-12-09 counted from 1899-12-30;
    // day 1 is 1900-01-01. A general-format serial stays a number.
    EXPECT_EQ(t.rows[0], QStringList({"2000-01-01", "2025-12-09", "18:00:00", "36526"}));
    EXPECT_EQ(t.rows[1], QStringList({"1900-01-01", "", "12:30:00", ""}));
}

// A Lotus file ends with its end-of-file record: one cut anywhere before it
// is refused, however much of it the library could read.
TEST_F(SourceFilesTest, LotusFilesCutBeforeTheirEndRecordAreRefused) {
    for (const char* name : {"run.wk1", "run.wk3", "run.wk4"}) {
        QFile in(kFixtures + name);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray whole = in.readAll();
        // Without the end record; inside the last cell; inside an early one.
        for (const qsizetype keep : {whole.size() - 4, whole.size() - 7, whole.size() / 2}) {
            SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(keep));
            const QString cut = scratch(QStringLiteral("cut-") + name);
            {
                QFile out(cut);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(whole.left(keep));
            }
            Table t;
            const SourceReadResult r = readLotusSheet(cut, collect(t));
            EXPECT_EQ(r.error, E::Damaged) << r.detail.toStdString();
            EXPECT_TRUE(r.detail.contains("cut short")) << r.detail.toStdString();
        }
    }
    // What the import says names the file, and keeps no rows of it.
    const QString cut = scratch("cut-run.wk1");
    ImportScratch importScratch;
    const ImportReadResult read =
        readFileSource(importScratch, ImportSourceKind::LotusWk1, cut, {}, "Lotus");
    EXPECT_EQ(read.outcome, ImportReadResult::Outcome::Refused);
    EXPECT_TRUE(read.refusal.text.contains("The Source File cut-run.wk1 could not be read"))
        << read.refusal.text.toStdString();
    EXPECT_FALSE(importScratch.tableNames().contains("Lotus"));
}

// The reader of a small file is bounded by what its size can justify: a
// damaged one that asks for gigabytes is stopped at a few hundred megabytes
// at once, while a sheet as large as the file may claim still reads.
TEST_F(SourceFilesTest, TheReadersMemoryBoundFollowsTheFilesSize) {
    EXPECT_LE(sheetReaderLimitsFor(1843).memoryBytes, quint64(256) << 20);
    EXPECT_LE(sheetReaderLimitsFor(3 << 20).memoryBytes, quint64(512) << 20);
    EXPECT_EQ(sheetReaderLimitsFor(qint64(1) << 40).memoryBytes, quint64(2) << 30);
    // The 5.6 kB workbook with each sheet's size record claiming rows by 256
    // columns: the library takes memory for every claimed cell of every
    // sheet as soon as it opens the workbook, even for its list of sheets.
    const auto claiming = [&](const char* name, const QByteArray& rows) {
        const QString path = scratch(name);
        QFile in(kFixtures + "workbook.xls"), out(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        QByteArray bytes = in.readAll();
        int sheets = 0;
        for (qsizetype at = 0; (at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4), at)) >= 0;
             at += 4, ++sheets) {
            bytes.replace(at + 8, 4, rows);
            bytes.replace(at + 14, 2, QByteArray("\x00\x01", 2));
        }
        EXPECT_EQ(sheets, 2);
        out.write(bytes);
        return path;
    };
    // All but a million cells: within the bound of its size, and read.
    const QString sparse = claiming("sparse.xls", QByteArray("\x3c\x0f\x00\x00", 4));
    Table t;
    const SourceReadResult r = readExcelSheet(sparse, "Sheet1$", collect(t));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(t.rows.size(), 3899u);
    EXPECT_EQ(t.headings.size(), 256);
    // Every row and column of the format, twice over (half a gigabyte):
    // refused at once, listed or read.
    const QString overgrown = claiming("overgrown.xls", QByteArray("\x00\x00\x01\x00", 4));
    QElapsedTimer timer;
    timer.start();
    QStringList names;
    EXPECT_EQ(listExcelSheets(overgrown, names).error, E::Damaged);
    EXPECT_EQ(readExcelSheet(overgrown, "Sheet1$", collect(t)).error, E::Damaged);
    EXPECT_LT(timer.elapsed(), 2000);
}

// A sheet's number keeps every digit of its double: the text reads back to
// the same double, and is the shortest that does.
TEST(SheetNumbers, TextReadsBackToTheSameDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.0 / 3.0, "0.6666666666666666"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-1.0 / 3.0, "-0.3333333333333333"},
        {0.1, "0.1"},
        {10.000012, "10.000012"},
        {123456789012345.67, "123456789012345.67"},
        {1e15, "1E+15"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {1.5e-7, "1.5E-07"},
        {1e-6, "0.000001"},
        {-2.5e-300, "-2.5E-300"},
        {120, "120"},
        {0.0, "0"},
    };
    for (const auto& c : cases) {
        const QString text = sheetNumberText(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.toDouble(), c.value) << c.text;
    }
    EXPECT_EQ(sheetNumberText(std::nan("")), "NaN");
}

// Through both readers: 2/3 in a workbook and in a Lotus file arrives whole.
TEST_F(SourceFilesTest, SheetNumbersArriveWithEveryDigit) {
    const double third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    const QString lotus = scratch("thirds.wk1");
    {
        QFile f(lotus);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lotusSheet(lotusLabel(0, 0, "Reading") + lotusNumber(0xF1, 0, 1, twoThirds) +
                               lotusNumber(0x0F, 0, 2, third),
                           1, 3));
    }
    // The workbook's first reading, 10.0012, written over with 2/3.
    const QString book = scratch("thirds.xls");
    {
        QFile in(kFixtures + "workbook.xls"), out(book);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        QByteArray bytes = in.readAll();
        const double first = 10.0012;
        const QByteArray was(reinterpret_cast<const char*>(&first), 8);
        const qsizetype at = bytes.indexOf(was);
        ASSERT_GE(at, 0);
        bytes.replace(at, 8, QByteArray(reinterpret_cast<const char*>(&twoThirds), 8));
        out.write(bytes);
    }
    Table fromLotus, fromBook;
    ASSERT_TRUE(readLotusSheet(lotus, collect(fromLotus)).ok());
    ASSERT_TRUE(readExcelSheet(book, "Sheet1$", collect(fromBook)).ok());
    ASSERT_EQ(fromLotus.rows.size(), 2u);
    EXPECT_EQ(fromLotus.rows[0][0], "0.6666666666666666");
    EXPECT_EQ(fromLotus.rows[1][0], "0.3333333333333333");
    ASSERT_FALSE(fromBook.rows.empty());
    EXPECT_EQ(fromBook.rows[0][0], "0.6666666666666666");
}

// The same holds for a database of ours: a real field keeps every digit, a
// whole one beyond a double's 53 bits keeps its own.
TEST_F(SourceFilesTest, DatabaseNumbersArriveWithEveryDigit) {
    const QString path = scratch("readings.mdb");
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE Readings (Reading REAL, Count INTEGER)"));
        ASSERT_TRUE(q.exec("INSERT INTO Readings VALUES (2.0 / 3.0, 9007199254740993)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    Table t;
    ASSERT_TRUE(readAccessTable(path, "Readings", collect(t)).ok());
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0], QStringList({"0.6666666666666666", "9007199254740993"}));
}

// Pages written by HTML 4 exporters name every letter beyond ASCII by its
// character reference: each of the standard's names reads as its letter; a
// name the standard does not know stays as written.
TEST_F(SourceFilesTest, HtmlCharacterReferencesReadAsTheirLetters) {
    const std::pair<const char*, const char*> cells[] = {
        {"Pr&uuml;fger&auml;t", "Prüfgerät"},
        {"Stra&szlig;e &Ouml;l", "Straße Öl"},
        {"Br&uuml;el &amp; Kj&aelig;r", "Brüel & Kjær"},
        {"6&frac12; &plusmn;0.2 &micro;m", "6½ ±0.2 µm"},
        {"&bdquo;Front&ldquo; &ndash; &hellip;", "„Front“ – …"},
        {"&Alpha;&omega; &rarr; &le; &infin; &yuml;", "Αω → ≤ ∞ ÿ"},
        {"&Uuml;ber&uuml;", "Überü"},
        {"&unknown; &#252;", "&unknown; ü"},
    };
    QByteArray page = "<table><tr><td>Text</td></tr>";
    for (const auto& [written, read] : cells)
        page += QByteArray("<tr><td>") + written + "</td></tr>";
    page += "</table>";
    const QString path = scratch("references.html");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page);
    }
    Table t;
    const SourceReadResult r = readHtmlTable(path, "Table1", collect(t));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    ASSERT_EQ(t.rows.size(), std::size(cells));
    for (size_t k = 0; k < std::size(cells); ++k)
        EXPECT_EQ(t.rows[k], QStringList{QString::fromUtf8(cells[k].second)}) << cells[k].first;
}

// A release-2 worksheet names no code page; its labels are read in code page
// 850, the DOS one of Western Europe, also where it differs from 437.
TEST_F(SourceFilesTest, LotusLabelsAreReadInCodePage850) {
    const std::pair<QByteArray, const char*> labels[] = {
        {"Pr\x81" "fger\x84t", "Prüfgerät"},
        {"g/cm\xFC", "g/cm³"},
        {"\x9D" "12 mm \x9E 3", "Ø12 mm × 3"},
        {"Fa\xE1" " \xF1" "0.1 \xF8" "C", "Faß ±0.1 °C"},
    };
    QByteArray cells;
    quint16 row = 0;
    for (const auto& [bytes, text] : labels)
        cells += lotusLabel(0, row++, bytes);
    const QString path = scratch("labels.wk1");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lotusSheet(cells, 1, row));
    }
    Table t;
    const SourceReadResult r = readLotusSheet(path, collect(t));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    QStringList got = t.headings;
    for (const QStringList& cellsOfRow : t.rows)
        got += cellsOfRow;
    QStringList want;
    for (const auto& [bytes, text] : labels)
        want << QString::fromUtf8(text);
    EXPECT_EQ(got.join(u'|').toStdString(), want.join(u'|').toStdString());
}

// A dBASE table names the code page of its texts by its language driver: a
// table written under DOS holds its letters in 437 or 850.
TEST_F(SourceFilesTest, DbaseTextsAreReadInTheCodePageTheirTableNames) {
    // "Prüfgerät Faß £": the pound sign at 0x9C in 437 and 850.
    const QByteArray dos = QByteArray("Pr\x81") + "fger\x84t Fa\xE1 \x9C";
    const QByteArray windows = QByteArray("Pr\xFC") + "fger\xE4t Fa\xDF \xA3";
    const struct {
        const char* driver;
        QByteArray bytes;
    } cases[] = {
        {"LDID/1", dos}, {"LDID/2", dos}, {"LDID/87", windows}, {"", windows},  // none named
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        const QString path = scratch("dos.dbf");
        QFile::remove(path);
        DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), c.driver);
        ASSERT_NE(h, nullptr);
        DBFAddField(h, "NAME", FTString, 20, 0);
        DBFWriteStringAttribute(h, 0, 0, c.bytes.constData());
        DBFClose(h);
        Table t;
        const SourceReadResult r = readDbaseTable(path, collect(t));
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].value(0).toStdString(), "Prüfgerät Faß £");
    }
}
