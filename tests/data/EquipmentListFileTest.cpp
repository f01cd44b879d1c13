// The equipment list's files without the window: text files in both
// delimiters, the older 24-column layout, our own list format and its
// damaged forms, the rows a list holds, and the names files get.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/EquipmentListFile.h"
#include "platform/TextFile.h"
#include "support/Fixtures.h"

namespace {

QString fixture(const char* name) {
    return fixturePath("/equipment/") + QLatin1String(name);
}

// Builds a full-width row from the few cells a test cares about. Columns count from 1 here, so
// {25, "Y"} lands in r[24]; a column below 1 or above kEquipmentColumns would index outside the
// list.
QStringList row(std::initializer_list<std::pair<int, QString>> cells) {
    QStringList r;
    // All cells must exist before the assignments below, because r[column - 1] replaces a cell and
    // cannot append one.
    for (int c = 0; c < kEquipmentColumns; ++c)
        r << QString();
    for (const auto& [column, text] : cells)
        r[column - 1] = text;
    return r;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // QFile::write returns the number of bytes taken, or -1 on an error, so a short write counts
    // as a failure too. The file is closed when f goes out of scope.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Cells that a plain split would cut: the delimiters, quotes, line breaks,
// and blanks at either end.
EquipmentRows awkwardRows() {
    // ADamagedListFileIsRefusedWhole also builds on these rows: it searches the written bytes for
    // "multimeter" and for the row count 3. Adding a row or renaming that cell means changing
    // those cases as well.
    return {row({{1, "Voltage"},
                 {2, "Fluke, Inc."},
                 {4, "multimeter\twith tab"},
                 {5, "say \"hi\""},
                 {6, "two\r\nlines"},
                 {25, "Y"}}),
            row({{3, "  padded  "}, {7, "\"quoted\""}, {8, "Electrical"}, {15, "±0.5"}}),
            row({{1, "last"}, {24, "line\nfeed only"}})};
}

TEST(EquipmentListFile, TextRoundTripsEveryCellInBothDelimiters) {
    // The same rows test different things in each pass: "Fluke, Inc." holds the delimiter only in
    // the comma pass, and "multimeter\twith tab" only in the tab pass.
    for (const QChar d : {QLatin1Char('\t'), QLatin1Char(',')}) {
        SCOPED_TRACE(d == QLatin1Char('\t') ? "tab" : "comma");
        const EquipmentRows rows = awkwardRows();
        const EquipmentFileRead read =
            parseEquipmentText(equipmentTextBytes(rows, d), d, QStringLiteral("list.txt"));
        ASSERT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
        EXPECT_FALSE(read.olderLayout);
        EXPECT_EQ(read.rows, rows);
    }
}

// Empty cells are written out too. One comma after "a" for each of columns 2 to 24 makes 23, and
// the one before "N" is the 24th, which separates 25 fields. In the tab case 14 empty cells
// precede column 15, so its byte is at offset 14; as a single byte '\xb1' it also rules out UTF-8,
// which would need two.
TEST(EquipmentListFile, TextLinesHaveTwentyFiveFieldsAndEndInCrLf) {
    const QByteArray bytes = equipmentTextBytes({row({{1, "a"}, {25, "N"}})}, QLatin1Char(','));
    EXPECT_EQ(bytes, QByteArray("a" + QByteArray(23, ',') + ",N\r\n"));
    // windows-1252, as other programs read it.
    EXPECT_EQ(equipmentTextBytes({row({{15, "±"}})}, QLatin1Char('\t')).at(14), '\xb1');
}

// The second line stops at the end of the data with neither CR nor LF, so the parser has to close
// its last row at the end of input as well as at a line break.
TEST(EquipmentListFile, ALastLineWithoutLineFeedIsKept) {
    const QByteArray bytes = "a\tb\r\nc\td";
    const EquipmentFileRead read = parseEquipmentText(bytes, QLatin1Char('\t'), "x.txt");
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[1], row({{1, "c"}, {2, "d"}}));
}

TEST(EquipmentListFile, EveryListedRowIsWrittenAndTrailingBlankRowsAreNot) {
    // The last row has no "Measured Quantity"; the second is blank; the
    // two after the last hold only blanks.
    const EquipmentRows rows = {row({{1, "V"}}), row({}), row({{2, "Fluke"}}), row({{3, "  "}}),
                                row({})};
    // The count is the position of the last row with something other than blanks, not the number
    // of filled rows: text in rows 1 and 3 of five gives 3.
    EXPECT_EQ(EquipmentRowCount(rows), 3);
    for (const EquipmentFileFormat format :
         {EquipmentFileFormat::Text, EquipmentFileFormat::List}) {
        const QByteArray bytes = format == EquipmentFileFormat::Text
                                     ? equipmentTextBytes(rows, QLatin1Char('\t'))
                                     : equipmentListBytes(rows);
        const EquipmentFileRead read = format == EquipmentFileFormat::Text
                                           ? parseEquipmentText(bytes, QLatin1Char('\t'), "x")
                                           : parseEquipmentList(bytes, "x");
        // The first three rows include the blank second one. It has to survive in both formats, or
        // the rows after it would move up.
        EXPECT_EQ(read.rows, rows.mid(0, 3));
    }
    // A list with nothing but blanks has no last filled row and counts as 0.
    EXPECT_EQ(EquipmentRowCount({row({}), row({{9, " "}})}), 0);
}

TEST(EquipmentListFile, TheOlderLayoutIsConvertedAndTheCurrentOneIsNot) {
    const EquipmentFileRead older = readEquipmentFile(fixture("older_24_columns.txt"),
                                                      EquipmentFileFormat::Text, QLatin1Char('\t'));
    ASSERT_TRUE(older.refusal.isEmpty()) << older.refusal.toStdString();
    EXPECT_TRUE(older.olderLayout);
    ASSERT_EQ(older.rows.size(), 2);
    // The indexes count from 0 while the remarks beside them count columns from 1: r[9] is column
    // 10 and r[24] is column 25.
    const QStringList& r = older.rows[0];
    EXPECT_EQ(r[9], "V");    // nominal units stay in column 10
    EXPECT_EQ(r[10], "");    // no lower range limit
    EXPECT_EQ(r[11], "20");  // the range is the upper range limit
    EXPECT_EQ(r[12], "20");  // scale
    EXPECT_EQ(r[13], "V");   // tolerance units
    EXPECT_EQ(r[18], "95");  // % in-tolerance
    EXPECT_EQ(r[24], "Y");
    EXPECT_EQ(older.rows[1][21], "10");  // sample size in column 22

    // A current list whose first row has no "Use as Std" is read as it stands.
    const EquipmentFileRead current = readEquipmentFile(
        fixture("current_25_columns.txt"), EquipmentFileFormat::Text, QLatin1Char('\t'));
    ASSERT_TRUE(current.refusal.isEmpty());
    EXPECT_FALSE(current.olderLayout);
    // Here column 11 has a value of its own, "0". Had the conversion run on this file, the lower
    // limit would have come out empty, as it does for the older one above.
    EXPECT_EQ(current.rows[0][10], "0");
    EXPECT_EQ(current.rows[0][11], "20");
    EXPECT_EQ(current.rows[0][24], "");
    EXPECT_EQ(current.rows[1][24], "N");
}

// A wrong delimiter is reported through a flag and is no refusal: the rows are still returned,
// each with its whole line in the first cell. Reading the same bytes with the comma leaves the
// flag unset.
TEST(EquipmentListFile, ACommaFileReadAsTabDelimitedIsToldAndGoesIntoColumnOne) {
    const QByteArray bytes = "V,Fluke,8508A\r\nA,Keithley,2000\r\n";
    const EquipmentFileRead read = parseEquipmentText(bytes, QLatin1Char('\t'), "x.txt");
    EXPECT_TRUE(read.delimiterMissing);
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0], row({{1, "V,Fluke,8508A"}}));
    EXPECT_FALSE(parseEquipmentText(bytes, QLatin1Char(','), "x.txt").delimiterMissing);
}

TEST(EquipmentListFile, AHugeTextFileGivesFiveHundredRowsAndCountsTheLinesLeftOut) {
    QTemporaryDir dir;
    QByteArray bytes;
    // Each line takes 9 bytes, for example "V", a tab, "AB007" and CR LF, so two million lines
    // need 18,000,000 bytes and fit without the array growing on the way.
    bytes.reserve(20'000'000);
    for (int i = 0; i < 2'000'000; ++i)
        bytes += "V\tAB" + QByteArray::number(i % 1000).rightJustified(3, '0') + "\r\n";
    const QString path = dir.filePath("huge.txt");
    ASSERT_TRUE(writeBytes(path, bytes));
    const EquipmentFileRead read =
        readEquipmentFile(path, EquipmentFileFormat::Text, QLatin1Char('\t'));
    ASSERT_TRUE(read.refusal.isEmpty());
    ASSERT_EQ(read.rows.size(), kEquipmentRows);
    // Row index 499 comes from i = 499, which shows that the rows kept are the first ones in the
    // file.
    EXPECT_EQ(read.rows[499][1], "AB499");
    EXPECT_EQ(read.linesLeftOut, 2'000'000 - kEquipmentRows);
    // The notice must carry the number in plain digits: 2,000,000 lines less 500 kept is 1999500,
    // with no group separators.
    EXPECT_TRUE(equipmentLeftOutNotice(read, "huge.txt").contains("1999500"));
}

TEST(EquipmentListFile, FilesThatAreNoListAreRefusedNamingThem) {
    QTemporaryDir dir;
    const QString binary = dir.filePath("picture.txt");
    // The length 16 is passed because the literal contains zero bytes; without it QByteArray would
    // stop at the first one and the file would hold only the first 8 bytes.
    ASSERT_TRUE(writeBytes(binary, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    const QString missing = dir.filePath("gone.txt");
    const QString large = dir.filePath("large.txt");
    {
        // The inner block closes the file before it is read. Resizing sets a length one byte above
        // the limit without the test having to build that much data.
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kEquipmentFileLargest + 1));
    }
    // Each of the three files is tried in both formats, so neither reader may let one through. A
    // refusal has to name the file and come with no rows at all.
    for (const QString& path : {binary, missing, large}) {
        for (const EquipmentFileFormat format :
             {EquipmentFileFormat::Text, EquipmentFileFormat::List}) {
            const EquipmentFileRead read = readEquipmentFile(path, format, QLatin1Char('\t'));
            EXPECT_TRUE(read.refusal.contains(QFileInfo(path).fileName()))
                << read.refusal.toStdString();
            EXPECT_TRUE(read.rows.isEmpty());
        }
    }
}

TEST(EquipmentListFile, OurListFormatRoundTripsAFullList) {
    EquipmentRows rows;
    // Each cell gets a text of its own, such as "r7c3", so a swapped or shifted cell cannot go
    // unnoticed in the comparison at the end.
    for (int r = 1; r <= kEquipmentRows; ++r) {
        QStringList cells;
        for (int c = 1; c <= kEquipmentColumns; ++c)
            cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        rows << cells;
    }
    rows[7][3] = "tab\there, comma, \"quote\"\r\nnew line";
    rows[8][13] = QStringLiteral("Ω and µ");  // not all of it is in windows-1252
    rows[9] = row({});                        // a blank row inside the list
    QTemporaryDir dir;
    const QString path = dir.filePath("full.eqp");
    FileFailure failure;
    ASSERT_TRUE(writeEquipmentFile(path, EquipmentFileFormat::List, {}, rows, &failure));
    // The delimiter is left empty for writing and for reading, so a list file has to round trip
    // without one.
    const EquipmentFileRead read = readEquipmentFile(path, EquipmentFileFormat::List, {});
    ASSERT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    EXPECT_EQ(read.rows, rows);
}

// The intact bytes are parsed first, so that a refusal further down can be put down to the damage.
// Each case copies them before replace(), which changes its array in place. A replace() that finds
// nothing leaves a good file, and that case then fails, which guards against patterns that no
// longer fit the format.
TEST(EquipmentListFile, ADamagedListFileIsRefusedWhole) {
    const QByteArray good = equipmentListBytes(awkwardRows());
    ASSERT_TRUE(parseEquipmentList(good, "good.eqp").refusal.isEmpty());
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another magic", QByteArray(good).replace("Velmoran Equipment List", "ZVK Grid File")},
        {"a newer version", QByteArray(good).replace("\r\n1\r\n", "\r\n2\r\n")},
        {"a wrong shape", QByteArray(good).replace("\t25\r\n", "\t26\r\n")},
        {"cut before its end line", good.left(good.indexOf("End of"))},
        {"cut inside a row", good.left(good.indexOf("multimeter") + 4)},
        {"cut inside its end line", good.left(good.size() - 6)},
        {"a row more than counted", QByteArray(good).replace("\r\n3\t25", "\r\n2\t25")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EquipmentFileRead read = parseEquipmentList(c.bytes, "list.eqp");
        EXPECT_TRUE(read.refusal.contains("list.eqp")) << read.refusal.toStdString();
        EXPECT_TRUE(read.rows.isEmpty());
    }
    // cases[1] is picked by position, so the newer version has to stay second in the table.
    EXPECT_TRUE(parseEquipmentList(cases[1].bytes, "x").refusal.contains("newer version"));
}

TEST(EquipmentListFile, AFailedWriteLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    ASSERT_TRUE(writeBytes(path, "before\r\n"));
    // While this hook is set and returns true, the save fails. It is cleared before the first
    // check, because an ASSERT that returns early would otherwise leave it set for later tests.
    setSaveFailureHook([](const QString&) { return true; });
    FileFailure failure;
    const bool written = writeEquipmentFile(path, EquipmentFileFormat::Text, QLatin1Char('\t'),
                                            awkwardRows(), &failure);
    setSaveFailureHook({});
    EXPECT_FALSE(written);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "before\r\n");
    // The directory must hold only the target, so a failed save may leave no temporary file beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.txt"});
}

// With append set, a ".csv" or ".txt" ending that does not fit the format is replaced, but an
// unknown one such as ".text" is kept and gets the new one after it. An ending that already fits
// stays as typed, in capitals too. Without append, "/d/list.text" and a name with no ending are
// left alone.
TEST(EquipmentListFile, NamesFollowTheFormatAndKeepTheirCase) {
    using F = EquipmentFileFormat;
    struct Case {
        const char* path;
        F format;
        bool append;
        const char* expected;
    } cases[] = {
        {"/d/list.csv", F::Text, true, "/d/list.txt"},
        {"/d/List.TXT", F::Text, false, "/d/List.TXT"},
        {"/d/List.TXT", F::List, true, "/d/List.eqp"},
        {"/d/list.EQP", F::List, true, "/d/list.EQP"},
        {"/d/list.text", F::Text, false, "/d/list.text"},
        {"/d/list.text", F::Text, true, "/d/list.text.txt"},
        {"/d.old/list", F::List, true, "/d.old/list.eqp"},
        {"/d.old/list", F::Text, false, "/d.old/list"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipmentPathForFormat(c.path, c.format, c.append), c.expected) << c.path;
    EXPECT_EQ(equipmentFormatOf("/d/a.EqP"), F::List);
    EXPECT_EQ(equipmentFormatOf("/d/a.csv"), F::Text);
    // Only the file name decides: the ".eqp" here belongs to the directory, and a name without an
    // ending counts as text.
    EXPECT_EQ(equipmentFormatOf("/d.eqp/a"), F::Text);
}

}  // namespace
