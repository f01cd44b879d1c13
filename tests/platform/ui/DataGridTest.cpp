// The data-bound grid: columns by field, captions and formats, the frozen
// split, the current row and the layout file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include "platform/ui/DataGrid.h"

namespace {

class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.setHorizontalHeaderLabels({"Key", "Name", "Flag", "Value", "Note"});
        const QList<QList<QVariant>> rows = {{1, "first", -1, 1.5, "a"},
                                             {2, "second", 0, 2.5, "b"},
                                             {3, "third", QVariant(), 3.5, "c"},
                                             {4, "fourth", "YES", 4.5, "d"}};
        for (const auto& r : rows) {
            QList<QStandardItem*> items;
            for (const QVariant& v : r) {
                auto* item = new QStandardItem;
                item->setData(v, Qt::DisplayRole);
                items << item;
            }
            model.appendRow(items);
        }
        grid.resize(600, 300);
        grid.setModel(&model);
        grid.setColumns({{"Value", "Amount", ""}, {"Name", "", ""}, {"Flag", "Flagged", "Yes/No"}});
    }
    QString shown(int row, const QString& field) const {
        const int c = grid.gridModel()->columnOf(field);
        return grid.gridModel()->index(row, c).data().toString();
    }
    QStandardItemModel model;
    DataGrid grid;
};

TEST_F(DataGridTest, ColumnsComeByFieldWithTheirCaptionsAndFormats) {
    // Listed fields in their order; the others hidden.
    EXPECT_EQ(grid.visibleCaptions(), (QStringList{"Amount", "Name", "Flagged"}));
    EXPECT_FALSE(grid.isColumnVisible("Key"));
    EXPECT_FALSE(grid.isColumnVisible("Note"));
    EXPECT_EQ(shown(0, "Flag"), "Yes");
    EXPECT_EQ(shown(1, "Flag"), "No");
    EXPECT_EQ(shown(2, "Flag"), "");
    EXPECT_EQ(shown(3, "Flag"), "Yes");
    EXPECT_EQ(shown(1, "Name"), "second");
    // Field names match without regard to case or surrounding blanks.
    EXPECT_EQ(grid.gridModel()->columnOf(" value "), 3);
    EXPECT_EQ(grid.gridModel()->columnOf("Missing"), -1);

    grid.setColumnVisible("Amount", false);  // a caption is no field
    EXPECT_TRUE(grid.isColumnVisible("Value"));
    grid.setColumnVisible("Value", false);
    EXPECT_EQ(grid.visibleCaptions(), (QStringList{"Name", "Flagged"}));

    // A refill of the model keeps the arrangement.
    model.removeRow(0);
    model.setHorizontalHeaderLabels({"Key", "Name", "Flag", "Value", "Note"});
    EXPECT_EQ(grid.visibleCaptions(), (QStringList{"Name", "Flagged"}));
    grid.setColumnVisible("Value", true);
    EXPECT_EQ(grid.visibleCaptions(), (QStringList{"Amount", "Name", "Flagged"}));
}

TEST_F(DataGridTest, TheFrozenSplitSharesRowsSelectionAndScrolling) {
    grid.setFrozenFields({"Name"});
    EXPECT_EQ(grid.visibleCaptions(), (QStringList{"Name", "Amount", "Flagged"}));
    EXPECT_TRUE(grid.isColumnVisible("Name"));
    const int name = grid.gridModel()->columnOf("Name");
    EXPECT_FALSE(grid.frozenView()->isColumnHidden(name));
    EXPECT_TRUE(grid.mainView()->isColumnHidden(name));
    EXPECT_EQ(grid.frozenView()->selectionModel(), grid.mainView()->selectionModel());
    EXPECT_EQ(grid.recordCount(), 4);

    // A move by program raises nothing; a user's click does.
    QList<std::pair<int, int>> moved;
    QObject::connect(&grid, &DataGrid::currentRowChanged, [&](int row, int previous) {
        moved.append({row, previous});
    });
    grid.setCurrentRow(2);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_TRUE(moved.isEmpty());
    // A click into the left split moves the current cell there.
    QTableView* left = grid.frozenView();
    left->selectionModel()->setCurrentIndex(grid.gridModel()->index(0, name),
                                            QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0], std::make_pair(0, 2));
    EXPECT_EQ(grid.currentRow(), 0);
    grid.setCurrentRow(-1);
    EXPECT_EQ(grid.currentRow(), -1);
    grid.setCurrentRow(9);
    EXPECT_EQ(grid.currentRow(), -1);

    // The split is never wider than 90 % of the grid after a narrowing, and
    // never widened.
    grid.show();
    grid.setFrozenWidth(400);
    grid.resize(300, 300);
    QCoreApplication::processEvents();
    EXPECT_LE(grid.frozenWidth(), 270);
    grid.resize(800, 300);
    QCoreApplication::processEvents();
    EXPECT_LE(grid.frozenWidth(), 270);
}

TEST_F(DataGridTest, TheLayoutFileDescribesColumnsAndSplits) {
    grid.setFrozenFields({"Name"});
    grid.setFrozenWidth(120);
    grid.mainView()->setColumnWidth(grid.gridModel()->columnOf("Value"), 77);
    QTemporaryDir dir;
    const QString path = dir.filePath("items.grx");
    ASSERT_TRUE(grid.saveLayout(path, "Items"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "VELMORAN GRID LAYOUT\t1");
    EXPECT_EQ(lines[1], "Layout\tItems");
    EXPECT_EQ(lines[2], "Split\t0\t120");
    EXPECT_TRUE(lines.contains(
        "Column\tName\tName\t0\t1\t" +
        QString::number(grid.frozenView()->columnWidth(grid.gridModel()->columnOf("Name"))) +
        "\t1"));
    EXPECT_TRUE(lines.contains("Column\tValue\tAmount\t1\t0\t77\t1"));
    EXPECT_TRUE(lines.contains("Column\tKey\tKey\t1\t3\t0\t0")) << lines.join('\n').toStdString();
    // One line per field of the model.
    EXPECT_EQ(lines.filter(QRegularExpression("^Column\t")).size(), 5);

    // A folder that cannot be written (here a file stands in its place):
    // false, and the file is as it was.
    const QString notAFolder = dir.filePath("home");
    {
        QFile home(notAFolder);
        ASSERT_TRUE(home.open(QIODevice::WriteOnly));
        home.write("keep");
    }
    EXPECT_FALSE(grid.saveLayout(notAFolder + "/items.grx", "Items"));
    QFile home(notAFolder);
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    EXPECT_EQ(home.readAll(), "keep");
}

}  // namespace
