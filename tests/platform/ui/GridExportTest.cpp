// A grid written as delimited text and read back.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/DelimitedText.h"
#include "platform/TextFile.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"

namespace {

// The grid is 6 rows by 3 columns, larger than most of the filled data, so the tests can tell
// exported rows from unused ones. The folder and what is in it go away with the fixture.
class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxRows(6);
        grid.setMaxCols(3);
    }
    // The bytes go through the Windows-1252 decoder rather than text mode, so \r\n stays visible
    // to the comparisons. Each call writes the same grid.txt, which afterwards holds the latest
    // export.
    QString exported(const QString& delimiter) {
        const QString path = dir.filePath("grid.txt");
        EXPECT_TRUE(ExportGridToText(path, &grid, delimiter));
        QByteArray bytes;
        EXPECT_TRUE(readWholeFile(path, bytes));
        return decodeWindows1252(bytes);
    }
    QTemporaryDir dir;
    SpreadGrid grid;
};

TEST_F(GridExportTest, RowsUpToTheLastFilledFirstCellWithEveryColumn) {
    grid.setCellText(1, 1, "a");
    grid.setCellText(1, 3, "c");
    grid.setCellText(3, 1, "x");
    // Row 5 has text in column 2 but an empty first cell, so the export still ends at row 3.
    grid.setCellText(5, 2, "below the last first cell");
    // A blank row above the last one is all delimiters; nothing below it.
    EXPECT_EQ(exported("comma"), "a,,c\r\n,,\r\nx,,\r\n");
    EXPECT_EQ(exported("tab"), "a\t\tc\r\n\t\t\r\nx\t\t\r\n");
    // Only the exact name "tab" gives tabs.
    EXPECT_EQ(exported("Tab"), exported("comma"));

    SpreadGrid empty;
    empty.setMaxRows(3);
    empty.setMaxCols(2);
    // With column 1 empty in all rows there is no last filled first cell: the export succeeds and
    // writes zero bytes.
    empty.setCellText(2, 2, "no first cell");
    const QString path = dir.filePath("empty.txt");
    ASSERT_TRUE(ExportGridToText(path, &empty, "comma"));
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(GridExportTest, CellsWithDelimitersQuotesAndLineBreaksReadBackWhole) {
    const QStringList row1 = {"1,5", "say \"hi\"", "two\nlines"};
    const QStringList row2 = {"tab\there", "\"quoted\"", "plain"};
    for (int c = 1; c <= 3; ++c) {
        grid.setCellText(1, c, row1[c - 1]);
        grid.setCellText(2, c, row2[c - 1]);
    }
    // A tab needs no quotes when the delimiter is a comma. The line feed inside a cell stays bare,
    // while rows end in \r\n.
    EXPECT_EQ(exported("comma"),
              "\"1,5\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n"
              "tab\there,\"\"\"quoted\"\"\",plain\r\n");
    for (const char* delimiter : {"comma", "tab"}) {
        SCOPED_TRACE(delimiter);
        const QChar d = QString(delimiter) == "tab" ? QChar('\t') : QChar(',');
        EXPECT_EQ(parseDelimitedText(exported(delimiter), d), QList<QStringList>({row1, row2}));

        // The program's own import takes the file back into a grid.
        SpreadGrid back;
        back.setMaxRows(4);
        back.setMaxCols(3);
        // This reads the grid.txt that the exported() call just above wrote with the same
        // delimiter.
        ASSERT_TRUE(ImportTextIntoGrid(dir.filePath("grid.txt"), &back, delimiter));
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(back.cellText(1, c), row1[c - 1]);
            EXPECT_EQ(back.cellText(2, c), row2[c - 1]);
        }
        // Neither the line feed inside row 1 nor the final \r\n may start a third row.
        EXPECT_EQ(back.cellText(3, 1), "");
    }
}

TEST_F(GridExportTest, AFailedExportLeavesNoPartialFile) {
    grid.setCellText(1, 1, "new");
    const QString path = dir.filePath("list.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\r\n");
    old.close();
    setSaveFailureHook([](const QString&) { return true; });
    FileFailure failure;
    EXPECT_FALSE(ExportGridToText(path, &grid, "comma", &failure));
    // The hook is cleared here so that the last export fails because of its missing folder and not
    // because of the hook.
    setSaveFailureHook({});
    QByteArray bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "old\r\n");
    EXPECT_FALSE(ExportGridToText(dir.filePath("no/such/folder/x.csv"), &grid, "comma"));
}

}  // namespace
