/*
 * Checks the table of import source types and the texts built from it: connect strings, source
 * table names, text formats, browse filters and status lines. A type is known throughout by its
 * index, and the first test ties each index to its caption. The later tests pass bare numbers,
 * such as 9 for Text and 10 for ODBC, so a change in the order breaks them too. Each expected text
 * is written out in full, so a stray blank or semicolon counts as a failure.
 */
#include <gtest/gtest.h>

#include "data/ImportSourceTypes.h"

TEST(ImportSourceTypes, ElevenTypesInTheirOrderWithTheirConnectTexts) {
    const char* captions[] = {"Microsoft Access",
                              "dBASE III or IV",
                              "Microsoft Excel 3.0 or 4.0",
                              "Microsoft Excel 5.0 or 95",
                              "Microsoft Excel 97 or 2000",
                              "Lotus 1-2-3 WK1",
                              "Lotus 1-2-3 WK3",
                              "Lotus 1-2-3 WK4",
                              "HTML Import",
                              "Text",
                              "ODBC"};
    // captions is indexed up to kImportSourceTypeCount, so a new type needs its caption added
    // here, or the loop reads past the end of the array.
    for (int i = 0; i < kImportSourceTypeCount; ++i) {
        EXPECT_STREQ(importSourceTypes()[i].caption, captions[i]);
        EXPECT_EQ(importSourceTypeIndex(QString::fromLatin1(captions[i])), i);
    }
    // The lookup is case-sensitive, and a caption it does not know gives -1.
    EXPECT_EQ(importSourceTypeIndex(QStringLiteral("text")), -1);
    // The prefixes in the table begin with a blank, which the finished connect strings in the next
    // test no longer have.
    EXPECT_STREQ(importSourceTypes()[9].connectPrefix, " Text;");
    EXPECT_STREQ(importSourceTypes()[0].connectPrefix, " ;");
}

namespace {

// The arguments after the file default to empty, so a case names only what its type needs. The
// data source name comes last, which is why the ODBC case has to spell out an empty login.
ImportEntries entries(int type, const char* file, const char* table = "", const char* user = "",
                      const char* password = "", const char* dsn = "") {
    ImportEntries e;
    e.typeIndex = type;
    e.sourceFile = QString::fromUtf8(file);
    e.dataSource = QString::fromUtf8(table);
    e.userName = QString::fromUtf8(user);
    e.password = QString::fromUtf8(password);
    e.dataSourceName = QString::fromUtf8(dsn);
    return e;
}

}  // namespace

TEST(ImportSourceTypes, ConnectStringAndSourceTableByType) {
    // The type decides how a path is split. Text takes the folder as database and the file name as
    // table; dBase does the same but drops the ending, so "/d/parts.dbf" gives "/d" and "parts".
    // Type 2 keeps the whole path and turns the dot of the name into "#", while type 4 adds "$" to
    // the sheet. UID and PWD appear only when a login is given.
    const struct {
        ImportEntries entries;
        const char* connect;
        const char* table;
    } cases[] = {
        {entries(9, " /data/run1.csv"), "Text;DATABASE=/data", "run1.csv"},
        {entries(4, "/data/book.xls", "Sheet1"), "Excel 8.0;DATABASE=/data/book.xls", "Sheet1$"},
        {entries(0, "/d/a.mdb", "T", "u", "p"), ";DATABASE=/d/a.mdb;UID=u;PWD=p;", "T"},
        {entries(0, "/d/a.mdb", "T"), ";DATABASE=/d/a.mdb", "T"},
        {entries(10, "", "t", "", "", "x"), "ODBC;DSN=x;", "t"},
        {entries(10, "", "t"), "ODBC;", "t"},
        {entries(1, "/d/parts.dbf"), "dBase IV;DATABASE=/d", "parts"},
        {entries(2, "/d/old.xls"), "Excel 4.0;DATABASE=/d/old.xls", "old#xls"},
        {entries(5, "/d/s.wk1"), "Lotus WK1;DATABASE=/d/s.wk1", "s"},
        {entries(8, "/d/p.html", "Table1"), "HTML Import;DATABASE=/d/p.html", "Table1"},
    };
    for (const auto& c : cases) {
        const ImportConnection got = importConnection(c.entries);
        EXPECT_EQ(got.connect, QLatin1String(c.connect)) << c.connect;
        EXPECT_EQ(got.sourceTable, QLatin1String(c.table)) << c.connect;
    }
}

// Delimiter choices count from 1, and 0 means none: even with "|" typed in, choice 0 gives an
// empty format. Choice 5 uses the typed text without its outer blanks, so " | " becomes "|".
TEST(ImportSourceTypes, TextFormatsDelimitersAndTheBrowseFilter) {
    EXPECT_EQ(textSourceFormat(1, {}), QStringLiteral("TabDelimited"));
    EXPECT_EQ(textSourceFormat(2, {}), QStringLiteral("Delimited(;)"));
    EXPECT_EQ(textSourceFormat(3, {}), QStringLiteral("CSVDelimited"));
    EXPECT_EQ(textSourceFormat(4, {}), QStringLiteral("Delimited( )"));
    EXPECT_EQ(textSourceFormat(5, QStringLiteral(" | ")), QStringLiteral("Delimited(|)"));
    EXPECT_EQ(textSourceFormat(0, QStringLiteral("|")), QString());
    EXPECT_EQ(textSourceDelimiter(5, QStringLiteral(" | ")), QLatin1Char('|'));
    // Typed text of blanks alone leaves nothing after trimming, and the result is the same null
    // character as for no choice.
    EXPECT_TRUE(textSourceDelimiter(5, QStringLiteral("  ")).isNull());
    EXPECT_TRUE(textSourceDelimiter(0, {}).isNull());

    EXPECT_EQ(importBrowseFilter(8).caption, QStringLiteral("HTML Import (*.htm; *.html)"));
    EXPECT_EQ(importBrowseFilter(8).pattern, QStringLiteral("*.htm;*.html"));
    EXPECT_EQ(importBrowseFilter(9).caption, QStringLiteral("Text (*.txt)"));
    // An index of -1 still gives a usable filter for all files, with an empty type name before the
    // bracket.
    EXPECT_EQ(importBrowseFilter(-1).caption, QStringLiteral(" (*.*)"));
    EXPECT_EQ(importBrowseFilter(-1).pattern, QStringLiteral("*.*"));
    EXPECT_EQ(odbcConnectText(QString()), QStringLiteral("ODBC;"));
    EXPECT_EQ(odbcConnectText(QStringLiteral("Lab")), QStringLiteral("ODBC;DSN=Lab;"));
    EXPECT_EQ(capturedStatus(25, 0, QStringLiteral("/d/a.txt")),
              QStringLiteral("25 sampled values captured from /d/a.txt."));
    EXPECT_EQ(capturedStatus(0, 1, QStringLiteral("x")), QString());
}
