#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/GridFile.h"

namespace {
QString writeText(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("g.ss3");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}
}  // namespace

TEST(GridFileTest, FirstVersionFilesReadAsBefore) {
    QTemporaryDir dir;
    GridFileData d;
    ASSERT_TRUE(readGridFile(writeText(dir,
                                       "VELMORAN GRID 1\r\n10\t2\r\n1\t1\tRandom\r\n"
                                       "2\t2\ta\\tb\\\\c\r\n"),
                             d));
    EXPECT_EQ(d.rows, 10);
    EXPECT_EQ(d.columns, 2);
    EXPECT_EQ(d.text(1, 1), "Random");
    EXPECT_EQ(d.text(2, 2), "a\tb\\c");
    // A file without widths or formats is still written as the first version.
    ASSERT_TRUE(writeGridFile(dir.filePath("h.ss3"), d));
    QFile f(dir.filePath("h.ss3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("VELMORAN GRID 1\n"));
}

TEST(GridFileTest, WidthsHeightsAndCellFormatsSurvive) {
    QTemporaryDir dir;
    GridFileData d;
    d.rows = 5;
    d.columns = 3;
    d.setText(1, 1, "x");
    d.columnWidths = {{0, 30}, {2, 120}};
    d.rowHeights = {{3, 40}};
    d.formats.insert(
        {2, 3}, GridCellFormat{
                    GridCellFormat::Type::ComboBox, true, {"Normal", "Student's t", "a\tb", ""}});
    const QString path = dir.filePath("g.ss3");
    ASSERT_TRUE(writeGridFile(path, d));
    GridFileData read;
    ASSERT_TRUE(readGridFile(path, read));
    EXPECT_EQ(read.cells, d.cells);
    EXPECT_EQ(read.columnWidths, d.columnWidths);
    EXPECT_EQ(read.rowHeights, d.rowHeights);
    EXPECT_EQ(read.formats, d.formats);
    EXPECT_EQ(read.rows, 5);
}

TEST(GridFileTest, DamagedFilesAreRefused) {
    QTemporaryDir dir;
    GridFileData d;
    d.setText(1, 1, "kept");
    for (const QByteArray& text :
         {QByteArray("VELMORAN GRID 1\n2\t2\nW\t1\t50\n"),  // a later line in a first-version file
          QByteArray("VELMORAN GRID 2\n2\t2\nF\t1\t1\tslider\t0\n"),
          QByteArray("VELMORAN GRID 2\n2\t2\nW\t-1\t50\n"),
          QByteArray("VELMORAN GRID 1\n99999999\t2\n"), QByteArray("")}) {
        EXPECT_FALSE(readGridFile(writeText(dir, text), d)) << text.constData();
        EXPECT_EQ(d.text(1, 1), "kept");
    }
}
