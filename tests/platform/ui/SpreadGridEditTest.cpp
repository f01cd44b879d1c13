// An edit the user ends in the grid: announced once, however it ends, with a
// handler free to show a message box and to refuse the entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/SpreadGrid.h"
#include "support/UserInput.h"

namespace {

class SpreadGridEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        grid_ = new SpreadGrid(window_.get());
        layout->addWidget(grid_);
        grid_->setMaxRows(4);
        grid_->setMaxCols(4);
        // All of it in view, so that no click scrolls.
        for (int c = 1; c <= 4; ++c)
            grid_->setColWidth(c, 60);
        for (int r = 1; r <= 4; ++r) {
            for (int c = 2; c <= 4; ++c)
                grid_->setCellText(r, c, QStringLiteral("1"));
        }
        // A button in column 1 that takes no focus, as a row's button does.
        button_ = new QPushButton(QStringLiteral("row"), grid_);
        button_->setFocusPolicy(Qt::NoFocus);
        grid_->setCellWidget(3, 0, button_);
        QObject::connect(button_, &QPushButton::clicked, [this] { ++buttonClicks_; });
        // A number is taken; anything else is told in a message box and refused.
        QObject::connect(grid_, &SpreadGrid::cellEdited, [this](int row, int col) {
            ++announced_;
            bool ok = false;
            grid_->cellText(row, col).toDouble(&ok);
            if (!ok) {
                runLikeAModalBox();
                grid_->setCellText(row, col, QStringLiteral("1"));
                grid_->rejectEdit();
            }
        });
        window_->resize(400, 300);
        window_->show();
    }

    // Types text into cell (row, 3) and ends the edit as told.
    void typeAndEnd(const QString& text, EditEnd end) {
        ASSERT_TRUE(activate(window_.get()));
        grid_->setFocus();
        grid_->SetActiveCell(3, 2);
        grid_->editItem(grid_->item(1, 2));
        auto* editor = grid_->activeLineEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->hasFocus());
        editor->setText(text);
        endEditing(editor, end, grid_->viewport(), grid_->visualItemRect(grid_->item(3, 3)),
                   button_);
    }

    std::unique_ptr<QWidget> window_;
    SpreadGrid* grid_ = nullptr;
    QPushButton* button_ = nullptr;
    int announced_ = 0;
    int buttonClicks_ = 0;
};

// Where an accepted entry leaves the current cell: Tab and Shift+Tab move on,
// a click on a cell moves there.
QPoint cellAfter(EditEnd end) {
    switch (end) {
        case EditEnd::Tab:
            return {4, 2};
        case EditEnd::ShiftTab:
            return {2, 2};
        case EditEnd::ClickCell:
            return {4, 4};
        default:
            return {3, 2};
    }
}

TEST_F(SpreadGridEditTest, RefusedEntryIsAnnouncedOnceAndKeepsItsCell) {
    for (const EditEnd end : kEditEnds) {
        SCOPED_TRACE(editEndName(end));
        announced_ = 0;
        buttonClicks_ = 0;
        typeAndEnd(QStringLiteral("abc"), end);
        // Escape takes the typing back: nothing is entered.
        EXPECT_EQ(announced_, end == EditEnd::Escape ? 0 : 1);
        EXPECT_EQ(grid_->cellText(2, 3), QStringLiteral("1"));
        EXPECT_EQ(grid_->activeLineEditor(), nullptr);
        EXPECT_EQ(grid_->ActiveCol(), 3);
        EXPECT_EQ(grid_->ActiveRow(), 2);
        // The click that ended a refused edit does nothing more.
        EXPECT_EQ(buttonClicks_, 0);
        // The next click acts again.
        userClick(button_, QPoint(5, 5));
        EXPECT_EQ(buttonClicks_, 1);
    }
}

TEST_F(SpreadGridEditTest, AcceptedEntryIsAnnouncedOnceAndTheEditEndsAsAsked) {
    for (const EditEnd end : kEditEnds) {
        SCOPED_TRACE(editEndName(end));
        announced_ = 0;
        buttonClicks_ = 0;
        typeAndEnd(QStringLiteral("2.5"), end);
        EXPECT_EQ(announced_, end == EditEnd::Escape ? 0 : 1);
        EXPECT_EQ(grid_->cellText(2, 3),
                  end == EditEnd::Escape ? QStringLiteral("1") : QStringLiteral("2.5"));
        EXPECT_EQ(grid_->ActiveCol(), cellAfter(end).x());
        EXPECT_EQ(grid_->ActiveRow(), cellAfter(end).y());
        EXPECT_EQ(buttonClicks_, end == EditEnd::ClickButton ? 1 : 0);
        // Tab and Shift+Tab go on editing the next cell.
        grid_->endEdit();
        grid_->setCellText(2, 3, QStringLiteral("1"));
    }
}

TEST_F(SpreadGridEditTest, AColumnOfSamplesGoesDownOnEnterButNotAfterARefusal) {
    grid_->setEnterMovesDown(true);
    typeAndEnd(QStringLiteral("2.5"), EditEnd::Enter);
    EXPECT_EQ(grid_->cellText(2, 3), QStringLiteral("2.5"));
    EXPECT_EQ(grid_->ActiveRow(), 3);
    EXPECT_EQ(grid_->ActiveCol(), 3);
    typeAndEnd(QStringLiteral("abc"), EditEnd::Enter);
    EXPECT_EQ(grid_->ActiveRow(), 2);
    // Tab still moves along the row; the last row stays where it is.
    typeAndEnd(QStringLiteral("4"), EditEnd::Tab);
    EXPECT_EQ(grid_->ActiveRow(), 2);
    EXPECT_EQ(grid_->ActiveCol(), 4);
    grid_->endEdit();
    grid_->SetActiveCell(3, 4);
    grid_->editItem(grid_->item(3, 2));
    ASSERT_NE(grid_->activeLineEditor(), nullptr);
    grid_->activeLineEditor()->setText(QStringLiteral("7"));
    endEditing(grid_->activeLineEditor(), EditEnd::Enter, grid_->viewport(), {}, button_);
    EXPECT_EQ(grid_->cellText(4, 3), QStringLiteral("7"));
    EXPECT_EQ(grid_->ActiveRow(), 4);
}

TEST_F(SpreadGridEditTest, EndEditCommitsAnOpenEditorAndSaysWhetherItWasTaken) {
    EXPECT_TRUE(grid_->endEdit());  // nothing open
    for (const auto& [text, taken] : {std::pair{"3", true}, std::pair{"x", false}}) {
        SCOPED_TRACE(text);
        announced_ = 0;
        grid_->SetActiveCell(3, 2);
        grid_->editItem(grid_->item(1, 2));
        ASSERT_NE(grid_->activeLineEditor(), nullptr);
        grid_->activeLineEditor()->setText(QString::fromLatin1(text));
        EXPECT_EQ(grid_->endEdit(), taken);
        EXPECT_EQ(announced_, 1);
        EXPECT_EQ(grid_->activeLineEditor(), nullptr);
        EXPECT_EQ(grid_->cellText(2, 3), taken ? QString::fromLatin1(text) : QStringLiteral("1"));
        QApplication::processEvents();
    }
}

// An editor that gives the cell back its own text enters nothing, however it
// was opened and ended: the cell may show a rounding of the value behind it.
TEST_F(SpreadGridEditTest, AnEditThatLeavesTheTextAsItWasIsNoEntry) {
    grid_->setCellText(2, 3, QStringLiteral("1.25"));
    struct Pass {
        const char* what;
        QString typed;  // null: nothing typed
        bool announced;
    };
    const Pass passes[] = {
        {"opened and closed", QString(), false},
        {"the same text retyped", QStringLiteral("1.25"), false},
        {"another text", QStringLiteral("1.5"), true},
    };
    for (const Pass& pass : passes) {
        for (const EditEnd end : kEditEnds) {
            if (end == EditEnd::Escape)
                continue;
            SCOPED_TRACE(std::string(pass.what) + ", " + editEndName(end));
            announced_ = 0;
            grid_->endEdit();
            grid_->setCellText(2, 3, QStringLiteral("1.25"));
            ASSERT_TRUE(activate(window_.get()));
            grid_->setFocus();
            grid_->SetActiveCell(3, 2);
            pressFocusKey(Qt::Key_F2);
            QLineEdit* editor = grid_->activeLineEditor();
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(editor->hasFocus());
            if (!pass.typed.isNull()) {
                editor->selectAll();
                typeAtFocus(pass.typed);
            }
            endEditing(editor, end, grid_->viewport(), grid_->visualItemRect(grid_->item(3, 3)),
                       button_);
            EXPECT_EQ(announced_, pass.announced ? 1 : 0);
            EXPECT_FALSE(grid_->ChangeMade() && !pass.announced);
            grid_->setChangeMade(false);
        }
    }
    grid_->endEdit();

    // Tab after Tab through cells of the row: each opens an editor, none enters anything.
    announced_ = 0;
    grid_->SetActiveCell(2, 2);
    pressFocusKey(Qt::Key_F2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(grid_->activeLineEditor(), nullptr);
        pressFocusKey(Qt::Key_Tab);
    }
    EXPECT_EQ(announced_, 0);
    grid_->endEdit();
}

// A list cell's editor closed on the entry the cell showed enters nothing; one
// opened on a text that is none of its entries keeps that text.
TEST_F(SpreadGridEditTest, AListCellClosedOnItsOwnEntryIsNoEntry) {
    announced_ = 0;
    QObject::disconnect(grid_, &SpreadGrid::cellEdited, nullptr, nullptr);
    QList<QString> entered;
    QObject::connect(grid_, &SpreadGrid::cellEdited,
                     [&](int row, int col) { entered << grid_->cellText(row, col); });
    grid_->setComboBoxCell(2, 3, {QStringLiteral("Normal"), QStringLiteral("Uniform")});
    const auto pass = [&](const QString& shown, int choose) {
        grid_->setCellText(2, 3, shown);
        ASSERT_TRUE(activate(window_.get()));
        grid_->setFocus();
        grid_->SetActiveCell(3, 2);
        pressFocusKey(Qt::Key_F2);
        auto* combo = grid_->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        if (choose >= 0)
            combo->setCurrentIndex(choose);
        endEditing(combo, EditEnd::Enter, grid_->viewport(), {}, button_);
    };
    pass(QStringLiteral("Uniform"), -1);
    pass(QStringLiteral("Uniform"), 1);
    EXPECT_TRUE(entered.isEmpty());
    EXPECT_EQ(grid_->cellText(2, 3), QStringLiteral("Uniform"));
    pass(QStringLiteral("Other"), -1);
    EXPECT_TRUE(entered.isEmpty());
    EXPECT_EQ(grid_->cellText(2, 3), QStringLiteral("Other"));
    pass(QStringLiteral("Uniform"), 0);
    EXPECT_EQ(entered, QList<QString>{QStringLiteral("Normal")});
}

// Where the ink of a cell's text begins, as a fraction of the cell's width.
double inkStart(SpreadGrid* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column - 1));
    const QImage image = grid->viewport()->grab(cell).toImage();
    const QRgb back = image.pixel(1, image.height() / 2);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < qGray(back) - 80)
                return double(x) / image.width();
        }
    }
    return -1;
}

TEST_F(SpreadGridEditTest, AColumnAlignmentHoldsForFilledCellsAndTheEditor) {
    grid_->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    QApplication::processEvents();
    const double left = inkStart(grid_, 2, 3);
    const double right = inkStart(grid_, 2, 4);
    ASSERT_GE(left, 0.0);
    EXPECT_LT(left, 0.5);
    EXPECT_GT(right, 0.5);

    // An empty cell of the column edits on the right too.
    grid_->setCellText(1, 4, QString());
    grid_->SetActiveCell(4, 1);
    grid_->edit(grid_->model()->index(0, 3));
    ASSERT_NE(grid_->activeLineEditor(), nullptr);
    EXPECT_TRUE(grid_->activeLineEditor()->alignment() & Qt::AlignRight);
    grid_->endEdit();

    grid_->setColAlignment(4, Qt::Alignment());
    QApplication::processEvents();
    EXPECT_LT(inkStart(grid_, 2, 4), 0.5);
}

TEST_F(SpreadGridEditTest, ABatchOfWritesIsAnnouncedOnceAsTheBlockItTouched) {
    QList<QRect> changes;
    QObject::connect(grid_->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         changes << QRect(QPoint(a.column(), a.row()), QPoint(b.column(), b.row()));
                     });
    {
        const SpreadGrid::CellBatch outer(*grid_);
        grid_->setCellText(2, 1, QStringLiteral("5"));
        {
            const SpreadGrid::CellBatch inner(*grid_);
            grid_->setCellText(4, 3, QStringLiteral("6"));
        }
        EXPECT_TRUE(changes.isEmpty()) << "nothing before the last batch ends";
        grid_->setCellText(3, 2, QStringLiteral("7"));
    }
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], QRect(QPoint(0, 1), QPoint(2, 3)));
    EXPECT_EQ(grid_->cellText(2, 1), QStringLiteral("5"));
    EXPECT_EQ(grid_->cellText(4, 3), QStringLiteral("6"));
    // A batch that wrote nothing announces nothing; single writes go on as before.
    { const SpreadGrid::CellBatch idle(*grid_); }
    EXPECT_EQ(changes.size(), 1);
    grid_->setCellText(1, 2, QStringLiteral("8"));
    EXPECT_EQ(changes.size(), 2);
}

}  // namespace
