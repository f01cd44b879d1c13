/*
 * Runs the spreadsheet edit commands and grid helpers on a small real grid and checks cells, sizes
 * and clipboard afterwards. Each test starts from the same filled grid and the same clipboard
 * text, so a command that ought to leave the clipboard alone is caught if it uses it. Mind the
 * argument order: selections and the active cell are given column first, cell texts row first.
 * Rows and columns count from 1, except in Qt's own item calls. Within a test, later steps often
 * build on cells that earlier ones changed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"

namespace {

// A grid of 10 rows by 4 columns; rows 1 to 6 hold "r<row>c<column>".
class GridHelpersTest : public ::testing::Test, protected GroupsUnderTest {
protected:
    void SetUp() override {
        grid.setMaxRows(10);
        grid.setMaxCols(4);
        for (int r = 1; r <= 6; ++r) {
            for (int c = 1; c <= 4; ++c)
                grid.setCellText(r, c, QString("r%1c%2").arg(r).arg(c));
        }
        // The clipboard belongs to the application and outlives the fixture, so it is reset here;
        // otherwise a test would see what an earlier one copied.
        QApplication::clipboard()->setText("the user's own text");
    }
    QStringList column(int c, int rows = 10) const {
        QStringList out;
        for (int r = 1; r <= rows; ++r)
            out << grid.cellText(r, c);
        return out;
    }
    QString clipboard() const { return QApplication::clipboard()->text(); }

    SpreadGrid grid;
};

TEST_F(GridHelpersTest, DeleteEmptiesACellOrABlock) {
    grid.SetActiveCell(2, 3);
    SpreadsheetEdit(&grid, "Delete");
    EXPECT_EQ(grid.cellText(3, 2), "");
    EXPECT_EQ(grid.cellText(3, 1), "r3c1");

    grid.SetSelection(1, 1, 2, 2);
    SpreadsheetEdit(&grid, "Delete");
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(grid.cellText(r, 1), "");
        EXPECT_EQ(grid.cellText(r, 2), "");
        EXPECT_EQ(grid.cellText(r, 3), QString("r%1c3").arg(r));
    }
    EXPECT_EQ(clipboard(), "the user's own text");
}

TEST_F(GridHelpersTest, DeleteInACellBeingEditedRemovesOnlyTheSelectedPart) {
    grid.show();
    grid.SetActiveCell(1, 4);
    // item() counts from 0, so (3, 0) is row 4, column 1, the active cell. Taking "4c" out of its
    // "r4c1" leaves "r1".
    grid.editItem(grid.item(3, 0));
    QLineEdit* editor = grid.activeLineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setSelection(1, 2);  // "4c" of "r4c1"
    SpreadsheetEdit(&grid, "Delete");
    EXPECT_EQ(editor->text(), "r1");
    // The caret alone: the whole text goes, unlike in a text field.
    editor->setCursorPosition(1);
    SpreadsheetEdit(&grid, "Delete");
    EXPECT_EQ(editor->text(), "");
}

TEST_F(GridHelpersTest, InsertRowGivesTheNewRowsTheFirstRowsHeight) {
    // Three selected rows, 2 to 4, put three empty rows above old row 2, so 10 rows become 13. The
    // new rows take height 41 from it, while old row 3 moves to row 6 and brings its 27 along.
    grid.setRowHeight(2, 41);
    grid.setRowHeight(3, 27);
    grid.SetSelection(1, 2, 4, 4);
    SpreadsheetEdit(&grid, "Insert Row");
    EXPECT_EQ(grid.MaxRows(), 13);
    EXPECT_EQ(column(1, 8), QStringList({"r1c1", "", "", "", "r2c1", "r3c1", "r4c1", "r5c1"}));
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(grid.RowHeight(r), 41) << r;
    EXPECT_EQ(grid.RowHeight(6), 27);
}

TEST_F(GridHelpersTest, DeleteRowKeepsTheSheetsSize) {
    // Rows 2 and 3 go and row 4 moves up to row 2. The sheet still has 10 rows, as empty ones fill
    // up at the bottom.
    grid.SetSelection(1, 2, 1, 3);
    SpreadsheetEdit(&grid, "Delete Row");
    EXPECT_EQ(grid.MaxRows(), 10);
    EXPECT_EQ(column(2, 5), QStringList({"r1c2", "r4c2", "r5c2", "r6c2", ""}));
}

TEST_F(GridHelpersTest, CopyDownFillsTheBlockAndLeavesTheClipboard) {
    // Columns 2 and 3, rows 2 to 5: the top row of the block is the source. Column 4 and row 6 lie
    // just outside and show that the fill stops at the edge.
    grid.SetSelection(2, 2, 3, 5);
    SpreadsheetEdit(&grid, "Copy Down");
    for (int r = 2; r <= 5; ++r) {
        EXPECT_EQ(grid.cellText(r, 2), "r2c2");
        EXPECT_EQ(grid.cellText(r, 3), "r2c3");
        EXPECT_EQ(grid.cellText(r, 4), QString("r%1c4").arg(r));
    }
    EXPECT_EQ(grid.cellText(6, 2), "r6c2");
    EXPECT_EQ(clipboard(), "the user's own text");
    // A one-row block stays as it is.
    grid.SetSelection(1, 1, 4, 1);
    SpreadsheetEdit(&grid, "Copy Down");
    EXPECT_EQ(grid.cellText(1, 4), "r1c4");
}

TEST_F(GridHelpersTest, BlocksTravelAsTabSeparatedText) {
    grid.setCellText(2, 3, "two\tparts");
    grid.setCellText(3, 3, "");
    grid.SetSelection(2, 2, 3, 3);
    SpreadsheetEdit(&grid, "Copy");
    // As a spreadsheet program puts it on the clipboard: rows end in CR LF,
    // a cell holding a tab is quoted, an empty cell is still a field.
    EXPECT_EQ(clipboard(), "r2c2\t\"two\tparts\"\r\nr3c2\t\r\n");

    // Column 1, row 8, with no block selected: the 2 by 2 text spreads from the active cell over
    // rows 8 and 9.
    grid.SetActiveCell(1, 8);
    grid.clearSelection();
    SpreadsheetEdit(&grid, "Paste");
    EXPECT_EQ(grid.cellText(8, 1), "r2c2");
    EXPECT_EQ(grid.cellText(8, 2), "two\tparts");
    EXPECT_EQ(grid.cellText(9, 1), "r3c2");
    EXPECT_EQ(grid.cellText(9, 2), "");

    // What another spreadsheet program copies: line feeds only, a quoted cell over two
    // lines, more columns than the sheet has (cut at its edge).
    QApplication::clipboard()->setText("1\t\"line 1\nline \"\"2\"\"\"\n3\t4\t5\t6\t7\n");
    // From column 2 the second line has room for 3, 4 and 5 in columns 2 to 4; 6 and 7 fall off.
    // It lands in row 10, the last one, since the quoted line feed starts no new row.
    grid.SetActiveCell(2, 9);
    SpreadsheetEdit(&grid, "Paste");
    EXPECT_EQ(grid.cellText(9, 2), "1");
    EXPECT_EQ(grid.cellText(9, 3), "line 1\nline \"2\"");
    EXPECT_EQ(grid.cellText(10, 4), "5");
    EXPECT_EQ(grid.cellText(11, 2), "") << "rows beyond the sheet are cut";

    // Pasting into a block fills no more than the block.
    QApplication::clipboard()->setText("a\tb\r\nc\td\r\n");
    grid.SetSelection(1, 1, 1, 1);
    grid.SetSelection(1, 1, 1, 2);
    SpreadsheetEdit(&grid, "Paste");
    EXPECT_EQ(column(1, 3), QStringList({"a", "c", "r3c1"}));
    EXPECT_EQ(grid.cellText(1, 2), "r1c2");

    // Row 1 holds "a" from the paste above and its untouched "r1c2", which is what Cut must put on
    // the clipboard before both cells are emptied.
    grid.SetSelection(1, 1, 2, 1);
    SpreadsheetEdit(&grid, "Cut");
    EXPECT_EQ(clipboard(), "a\tr1c2\r\n");
    EXPECT_EQ(grid.cellText(1, 1), "");
    EXPECT_EQ(grid.cellText(1, 2), "");
}

TEST_F(GridHelpersTest, LastFilledRowSkipsBlanksAndMovesTheAddressedCell) {
    grid.setCellText(6, 2, "   ");
    grid.setCellText(5, 2, "");
    // Row 6 holds spaces and row 5 nothing, so both count as blank and row 4 is the answer. The
    // call also leaves the grid addressing that cell, which a caller relying on Row() or Col()
    // must expect.
    EXPECT_EQ(LastFilledRow(&grid, 2), 4);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(LastFilledRow(&grid, 1), 6);
    SpreadGrid empty;
    EXPECT_EQ(LastFilledRow(&empty, 1), 0);
}

TEST_F(GridHelpersTest, DeleteSpreadsheetRowRemovesRowsBlankInTheColumn) {
    for (int r = 1; r <= 10; ++r)
        grid.setCellText(r, 1, QString::number(r));
    // A single space counts as blank too. Rows 3 and 7 go, the rest close up, and 8 rows with data
    // remain of 10.
    grid.setCellText(3, 1, " ");
    grid.setCellText(7, 1, "");
    DeleteSpreadsheetRow(&grid, 1);
    EXPECT_EQ(column(1), QStringList({"1", "2", "4", "5", "6", "8", "9", "10", "", ""}));
    EXPECT_EQ(grid.DataRowCnt(), 8);
}

TEST_F(GridHelpersTest, ImportReadsDelimitedFilesWithoutTouchingTheClipboard) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a,b\r\n\"x,y\",1.5\r\nlast,line");  // no line feed at the end
    f.close();
    ASSERT_TRUE(ImportTextIntoGrid(path, &grid, "comma"));
    EXPECT_EQ(column(1, 4), QStringList({"a", "x,y", "last", "r4c1"}));
    EXPECT_EQ(column(2, 3), QStringList({"b", "1.5", "line"}));
    EXPECT_EQ(clipboard(), "the user's own text");

    // The lone byte E9 is not valid UTF-8, yet must arrive as é. "line" in row 3 is left from the
    // first import, as this shorter file overwrites just two rows.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("t1\tt2\nt3\t\xe9\n");
    f.close();
    ASSERT_TRUE(ImportTextIntoGrid(path, &grid, "tab"));
    EXPECT_EQ(column(2, 3), QStringList({"t2", "\u00e9", "line"}));
    EXPECT_FALSE(ImportTextIntoGrid(dir.filePath("none.txt"), &grid, "tab"));
}

TEST_F(GridHelpersTest, GridFilesKeepTextsWidthsAndComboCells) {
    grid.setColWidth(2, 150);
    grid.setRowHeight(4, 33);
    grid.setComboBoxCell(2, 3, {"Normal", "Uniform"});
    grid.setCellLocked(1, 1, true);
    QTemporaryDir dir;
    ASSERT_TRUE(grid.SaveToFile(dir.filePath("g.ss3")));
    SpreadGrid read;
    ASSERT_TRUE(read.LoadFromFile(dir.filePath("g.ss3")));
    EXPECT_EQ(read.MaxRows(), 10);
    EXPECT_EQ(read.cellText(6, 4), "r6c4");
    EXPECT_EQ(read.ColWidth(2), 150);
    EXPECT_EQ(read.RowHeight(4), 33);
    EXPECT_EQ(read.comboBoxItems(2, 3), QStringList({"Normal", "Uniform"}));
    EXPECT_TRUE(read.isCellLocked(1, 1));
    EXPECT_FALSE(read.LoadFromFile(dir.filePath("none.ss3")));
}

TEST_F(GridHelpersTest, ComboCellsSelectByText) {
    grid.setComboBoxCell(1, 1, {"Normal", "Uniform"});
    grid.setRow(1);
    grid.setCol(1);
    QString text = "Uniform";
    SelectComboText(session, &grid, text);
    EXPECT_EQ(grid.TypeComboBoxCurSel(), 1);
    // A text that is not in the list clears the selection, the cell and the caller's own string.
    text = "None";
    SelectComboText(session, &grid, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(grid.TypeComboBoxCurSel(), -1);
    EXPECT_EQ(grid.Text(), "");
}

TEST_F(GridHelpersTest, SizeSpreadsheetScalesWidthsAndHeights) {
    session.ScreenScaleX = 1.5;
    session.ScreenScaleY = 0.5;
    grid.setColWidth(1, 100);
    grid.setRowHeight(1, 60);
    SizeSpreadsheet(session, &grid);
    EXPECT_EQ(grid.ColWidth(1), 150);
    EXPECT_EQ(grid.RowHeight(1), 30);
}

}  // namespace
