// The main screen's table worked as the analyst works it: typing into cells,
// the row buttons and the hidden button other windows press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "GrowthSubject.h"
#include "core/MainScreenLogic.h"
#include "core/TemplateIdentification.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "screens/main/MainScreenFixture.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"
#include "ui/WindowHelpers.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

namespace {

class MainScreenEditingTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        window_ =
            std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        window_->resize(1200, 760);
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Types into a cell's editor and closes it with Enter; the cell stays active.
    void type(int row, int col, const QString& text) { typeIntoCell(*window_, row, col, text); }
    void leaveTo(int row, int col) { window_->table().grid()->setCurrentCell(row - 1, col - 1); }
    QString cell(int row, int col) const { return window_->table().grid()->cellText(row, col); }
    std::unique_ptr<Velmoran> window_;
};

TEST_F(MainScreenEditingTest, TypedUncertaintyReachesTheRowAndTheTotal) {
    type(7, 3, QStringLiteral("1"));
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 1.0);
    EXPECT_NEAR(analysis.mainTable.rows[6].ErrorSourceLimits, 1.959963984540054, 1e-9);
    EXPECT_EQ(cell(7, 5).left(4), QStringLiteral("1.96"));
    leaveTo(8, 3);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 1.0, 1e-12);
    EXPECT_FALSE(session.UserEdited);
    // The row's degrees of freedom follow at once: a typed u stands alone.
    EXPECT_EQ(cell(7, 6), QString(QChar(0x221E)));

    // Moving into the Type column ends in the limits of the new row.
    leaveTo(9, 2);
    EXPECT_EQ(window_->table().grid()->currentColumn() + 1, 5);
    EXPECT_EQ(window_->table().grid()->currentRow() + 1, 9);
    saveScreenshot(window_->grab().toImage(), QStringLiteral("main_screen_typed.png"));
}

TEST_F(MainScreenEditingTest, EnterShowsTheWholeRowBeforeTheCellIsLeft) {
    // Blank zeros hide an empty row's values; a typed u must bring them out.
    settings.BlankZerosOption = true;
    window_->RefreshErrorSourceTable();
    const auto visible = [&](int row, int col) {
        const QTableWidgetItem* it = window_->table().grid()->item(row - 1, col - 1);
        return it->foreground().color() != it->background().color();
    };
    ASSERT_FALSE(visible(8, 5));
    type(8, 3, QStringLiteral("2"));
    EXPECT_EQ(window_->table().grid()->currentRow() + 1, 8);
    EXPECT_EQ(cell(8, 5).left(4), QStringLiteral("3.92"));
    for (int col = 3; col <= 6; ++col)
        EXPECT_TRUE(visible(8, col)) << col;
    saveScreenshot(window_->grab().toImage(), QStringLiteral("main_screen_entered.png"));
}

TEST_F(MainScreenEditingTest, TypedUncertaintyShowsItsTypeAtOnce) {
    // Row 5 (the subject parameter's resolution) is type B once it has a value.
    EXPECT_EQ(cell(5, 2), QString());
    type(5, 3, QStringLiteral("0.5"));
    leaveTo(6, 3);
    EXPECT_EQ(cell(5, 2), QStringLiteral("B"));
    EXPECT_EQ(cell(5, 6), QString(QChar(0x221E)));
}

TEST_F(MainScreenEditingTest, RefusedConfidenceKeepsTheOldText) {
    const QString before = cell(7, 4);
    for (const char* typed : {"-1", "100", "ninety"}) {
        SCOPED_TRACE(typed);
        window_->table().SS_Click(4, 7);
        type(7, 4, QString::fromLatin1(typed));
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Illegal Entry"));
        EXPECT_EQ(cell(7, 4), before);
        EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidence, 95.0);
    }
}

TEST_F(MainScreenEditingTest, TotalRowTypingIsDiscardedOnLeave) {
    const QString u = cell(13, 3), L = cell(13, 5);
    type(13, 3, QStringLiteral("5"));
    leaveTo(13, 5);
    type(13, 5, QStringLiteral("8"));
    leaveTo(12, 3);
    EXPECT_EQ(cell(13, 3), u);
    EXPECT_EQ(cell(13, 5), L);
}

TEST_F(MainScreenEditingTest, UntickingARowTakesItOutOfTheTotal) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    analysis.mainTable.rows[7].ErrorSourceStdUncertainty = 4;
    window_->RefreshErrorSourceTable();
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 5.0, 1e-9);
    window_->table().includeBox(8)->click();
    EXPECT_FALSE(analysis.mainTable.rows[7].IncludeInTotal);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 3.0, 1e-9);
}

// From the keyboard: Enter or Space on a row's box takes it out, and again
// back in, as a click does.
TEST_F(MainScreenEditingTest, EnterAndSpaceOnTheBoxTakeTheRowOutAndBackIn) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    analysis.mainTable.rows[7].ErrorSourceStdUncertainty = 4;
    window_->RefreshErrorSourceTable();
    SpreadGrid* grid = window_->table().grid();
    QApplication::setActiveWindow(window_.get());
    grid->setFocus();
    leaveTo(8, MainGrid::IncludeColumn);
    for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key);
        QKeyEvent out(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &out);
        EXPECT_FALSE(analysis.mainTable.rows[7].IncludeInTotal);
        EXPECT_FALSE(window_->table().includeBox(8)->isChecked());
        EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 3.0, 1e-9);
        QKeyEvent in(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &in);
        EXPECT_TRUE(analysis.mainTable.rows[7].IncludeInTotal);
        EXPECT_TRUE(window_->table().includeBox(8)->isChecked());
        EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 5.0, 1e-9);
    }
}

// Tab walks the cells that take typed values in order, passing over the
// Type column; Left from the standard uncertainty goes back to the source.
TEST_F(MainScreenEditingTest, TabAndLeftPassOverTheTypeColumnTheWayTheyGo) {
    SpreadGrid* grid = window_->table().grid();
    QApplication::setActiveWindow(window_.get());
    grid->setFocus();
    const auto press = [grid](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(grid, &event);
    };
    leaveTo(6, MainGrid::SourceColumn);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->ActiveCol(), MainGrid::StdUncertaintyColumn);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->ActiveCol(), MainGrid::ConfidenceColumn);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->ActiveCol(), MainGrid::LimitsColumn);
    leaveTo(6, MainGrid::StdUncertaintyColumn);
    press(Qt::Key_Left);
    EXPECT_EQ(grid->ActiveCol(), MainGrid::SourceColumn);
    press(Qt::Key_Right);
    EXPECT_EQ(grid->ActiveCol(), MainGrid::StdUncertaintyColumn);
    EXPECT_EQ(grid->ActiveRow(), 6);
}

// The source buttons cover their cells: the current one gets a frame drawn
// round it while the grid has the focus, and none elsewhere.
TEST_F(MainScreenEditingTest, TheCurrentSourceCellShowsTheFocus) {
    SpreadGrid* grid = window_->table().grid();
    window_->show();
    ASSERT_TRUE(activate(window_.get()));
    grid->setFocus();
    auto* frame = grid->viewport()->findChild<QFocusFrame*>(QStringLiteral("SSFocusFrame"));
    ASSERT_NE(frame, nullptr);
    const auto press = [grid](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    };
    leaveTo(6, MainGrid::StdUncertaintyColumn);
    EXPECT_FALSE(frame->isVisible());
    press(Qt::Key_Left);
    ASSERT_EQ(grid->ActiveCol(), MainGrid::SourceColumn);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->widget(), window_->table().rowButton(6));
    press(Qt::Key_Down);
    EXPECT_EQ(frame->widget(), window_->table().rowButton(7));
    EXPECT_TRUE(frame->geometry().contains(window_->table().rowButton(7)->geometry()));
    // Focus elsewhere: the cell is no longer where the keys go.
    auto* time = window_->findChild<QLineEdit*>(QStringLiteral("TimeBox"));
    ASSERT_NE(time, nullptr);
    time->setFocus();
    EXPECT_FALSE(frame->isVisible());
    grid->setFocus();
    EXPECT_TRUE(frame->isVisible());
    press(Qt::Key_Right);
    EXPECT_FALSE(frame->isVisible());
}

// F1 opens the page of the part of the screen it is pressed in: the grid and
// the screen's page, the growth panel's and the sample source's own, never
// the contents.
TEST_F(MainScreenEditingTest, F1OpensThePageOfWhereItIsPressed) {
    window_->show();
    ASSERT_TRUE(activate(window_.get()));
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"SS", 93}, {"TimeBox", 582}, {"MeanOptionButton(2)", 599}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto* focus = window_->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        ui_->prompts.clear();
        EXPECT_FALSE(pressF1(focus));
        EXPECT_EQ(lastHelpPage(ui_->prompts), c.page);
    }
}

// The total's degrees of freedom are those its limits were computed with,
// after every tick. Row 7: u = 3, infinite; row 8: u = 4 with 10 degrees of
// freedom. Both: 5^4 / (4^4 / 10) = 24.4, shown as 24; row 8 alone: 10, and
// the limits 4 * t(0.975, 10) = 4 * 2.228138851986 (published t table);
// row 7 alone: infinite.
TEST_F(MainScreenEditingTest, EveryTickWritesTheTotalsDegreesOfFreedom) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    analysis.mainTable.rows[7].ErrorSourceStdUncertainty = 4;
    analysis.mainTable.rows[7].ErrorSourceDegFreedom =
        11;  // held as the degrees of freedom plus one
    window_->RefreshErrorSourceTable();
    EXPECT_EQ(cell(13, 6), QStringLiteral("24"));
    window_->table().includeBox(7)->click();
    EXPECT_EQ(cell(13, 6), QStringLiteral("10"));
    EXPECT_NEAR(session.TotalErrorLimits, 4 * 2.228138851986, 1e-9);
    window_->table().includeBox(7)->click();
    EXPECT_EQ(cell(13, 6), QStringLiteral("24"));
    window_->table().includeBox(8)->click();
    EXPECT_EQ(cell(13, 6), QString(QChar(0x221E)));
    EXPECT_NEAR(session.TotalErrorLimits, 3 * 1.959963984540054, 1e-9);
}

// A typed u that changes the total moves the growth panel, as a worksheet's
// report or a tick does. At time 0 the panel shows the total itself:
// sqrt(0.3^2 + 0.4^2) = 0.5.
TEST_F(MainScreenEditingTest, ATypedUncertaintyMovesTheGrowthPanel) {
    useGrowthSubject(analysis);
    analysis.bias.UGrowthTime = 0;
    window_->RefreshErrorSourceTable();
    type(7, 3, QStringLiteral("0.3"));
    leaveTo(8, 3);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], 0.3, 1e-12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    type(8, 3, QStringLiteral("0.4"));
    leaveTo(9, 3);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.5, 1e-12);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], 0.5, 1e-12);
    EXPECT_FALSE(session.UserEdited);
}

// Enter commits the cell and keeps it active: the panel follows at once, not
// when another cell is clicked.
TEST_F(MainScreenEditingTest, AnUncertaintyCommittedWithEnterMovesTheGrowthPanelAtOnce) {
    useGrowthSubject(analysis);
    analysis.bias.UGrowthTime = 0;
    window_->RefreshErrorSourceTable();
    type(7, 3, QStringLiteral("0.3"));
    leaveTo(9, 3);
    const QString before = window_->findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text();
    const QString probabilityBefore = window_->findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb"))->text();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    type(9, 3, QStringLiteral("0.4"));
    ASSERT_EQ(window_->table().grid()->currentRow() + 1, 9);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.5, 1e-12);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], 0.5, 1e-12);
    EXPECT_NE(window_->findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text(), before);
    EXPECT_EQ(ControlNumber(window_->findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text()), 0.5);
    EXPECT_NE(window_->findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb"))->text(), probabilityBefore);
}

TEST_F(MainScreenEditingTest, ButtonsOpenWorksheetsAndWarnOfDoubleClicks) {
    // Row 7 opens the operator bias worksheet beside the main screen.
    window_->table().rowButton(7)->click();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session.CurrentErrorSource, 6);
    ASSERT_NE(OperatorAnalysisWorksheet::instance(), nullptr);
    OperatorAnalysisWorksheet::instance()->mnu_Exit_Click(2);
    // Row 9 (computation) opens its worksheet modally.
    int seen = 0;
    whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* d) {
        ++seen;
        d->mnu_Exit_Click(2);
    });
    window_->table().rowButton(9)->click();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session.CurrentErrorSource, 8);

    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->table().rowButton(5), &dbl);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Double-Click Violation"));
}

TEST_F(MainScreenEditingTest, AReportedRowIsWrittenAndACancelledBiasChangesNothing) {
    window_->table().CmdFormControl_Click(RandomSourceResult{2, 0.5, 2.0, 12.0, 95.0});
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[2].ErrorSourceLimits, 1.0);
    EXPECT_EQ(cell(3, 5).left(4), QStringLiteral("1.00"));
    EXPECT_EQ(session.FormControlCommand, FormCommand::SubjectRandom);

    // A cancelled bias worksheet leaves everything and the flag as they were.
    const double u0 = analysis.mainTable.rows[0].ErrorSourceStdUncertainty;
    session.ErrorFlag = true;
    receiveBiasCancelled(groups_, window_->table(), 0);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, u0);
    EXPECT_EQ(window_->table().grid()->currentRow() + 1, 1);
}

TEST_F(MainScreenEditingTest, CancelledExitLeavesTheScreenAsItWas) {
    type(9, 3, QStringLiteral("0.25"));
    ui_->answers.push_back(MsgAnswer::Cancel);
    window_->table().exitButton()->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("This will end your Velmoran session."));
    EXPECT_FALSE(session.ExitRequested);
    // The typed row counts as a change all the same.
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(window_->table().grid()->updatesEnabled());
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 0.25);
}

TEST_F(MainScreenEditingTest, LeavingTheScreenMarksTypedChanges) {
    session.AnalysisChanged = false;
    type(9, 3, QStringLiteral("0.25"));
    leaveTo(10, 3);
    window_.reset();
    EXPECT_TRUE(session.AnalysisChanged);
}

// Every way of ending an entry that the table refuses, in each column that
// takes one: a single "Illegal Entry", no crash, the analysis as it was, the
// cell's text back, and the refused cell still the current one.
TEST_F(MainScreenEditingTest, RefusedEntryIsToldOnceHoweverTheEditEnds) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.5;
    window_->RefreshErrorSourceTable();
    // A real message box takes the focus from the editor and runs a loop.
    ui_->duringMessage = runLikeAModalBox;
    SpreadGrid* ss = window_->table().grid();
    const int row = 7;
    for (const int col : {3, 4, 5}) {
        for (const char* typed : {"abc", "-0.002", "1e300"}) {
            for (const EditEnd end : kEditEnds) {
                SCOPED_TRACE(
                    QStringLiteral("column %1, \"%2\", %3")
                        .arg(col)
                        .arg(QString::fromLatin1(typed), QString::fromLatin1(editEndName(end)))
                        .toStdString());
                ASSERT_TRUE(activate(window_.get()));
                ss->setFocus();
                ss->setCurrentCell(row - 1, col - 1);
                window_->table().SS_Click(col, row);
                const QString before = cell(row, col);
                const RowDoubles u = analysis.mainTable.column(
                                     &ErrorSourceRow::ErrorSourceStdUncertainty),
                                 L = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimits),
                                 p = analysis.mainTable.column(
                                     &ErrorSourceRow::ErrorSourceConfidence);
                ui_->prompts.clear();
                ss->editItem(ss->item(row - 1, col - 1));
                auto* editor = ss->viewport()->findChild<QLineEdit*>();
                ASSERT_NE(editor, nullptr);
                ASSERT_TRUE(editor->hasFocus());
                editor->setText(QString::fromLatin1(typed));
                endEditing(editor, end, ss->viewport(), ss->visualItemRect(ss->item(9, 2)),
                           window_->table().rowButton(9));
                // Escape takes the typing back: nothing was entered.
                const size_t told = end == EditEnd::Escape ? 0u : 1u;
                EXPECT_EQ(ui_->prompts.size(), told);
                if (told && !ui_->prompts.empty()) {
                    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Entry"));
                    const QString t = QString::fromLatin1(typed);
                    EXPECT_EQ(
                        ui_->prompts[0].text,
                        *typed == 'a'
                            ? TypedNumberRefusal(t)
                            : t + QStringLiteral("\nis not a valid entry.\nPlease Try Again."));
                }
                EXPECT_EQ(analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty), u);
                EXPECT_EQ(analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimits), L);
                EXPECT_EQ(analysis.mainTable.column(&ErrorSourceRow::ErrorSourceConfidence), p);
                EXPECT_EQ(cell(row, col), before);
                EXPECT_EQ(ss->activeLineEditor(), nullptr);
                EXPECT_EQ(ss->currentRow() + 1, row);
                EXPECT_EQ(ss->currentColumn() + 1, col);
            }
        }
    }
}

// A worksheet's report makes its row's cell current by code. An entry typed
// or pasted there and refused gave the cell the text of the cell clicked
// before the worksheet (0.0023 of row 7) while the refusal was told.
TEST_F(MainScreenEditingTest, ARefusedEntryGivesTheCellItsOwnTextAfterAReportMovedToIt) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.0023;
    window_->RefreshErrorSourceTable();
    SpreadGrid* ss = window_->table().grid();
    const int col = MainGrid::StdUncertaintyColumn;
    enum class Entry { Typed, Pasted };
    for (const Entry entry : {Entry::Typed, Entry::Pasted}) {
        SCOPED_TRACE(entry == Entry::Typed ? "typed" : "pasted");
        ASSERT_TRUE(activate(window_.get()));
        userClick(ss->viewport(), ss->visualItemRect(ss->item(6, col - 1)).center());
        ASSERT_EQ(ss->currentRow() + 1, 7);
        window_->table().CmdFormControl_Click(RandomSourceResult{2, 0.5, 2.0, 12.0, 95.0});
        ASSERT_EQ(ss->currentRow() + 1, 3);
        const QString before = cell(3, col);
        ASSERT_NE(before, cell(7, col));
        const double u = analysis.mainTable.rows[2].ErrorSourceStdUncertainty;
        ss->setFocus();
        QString shown;
        ui_->duringMessage = [&] {
            QLineEdit* editor = ss->activeLineEditor();
            shown = editor ? editor->text() : cell(3, col);
            runLikeAModalBox();
        };
        ui_->prompts.clear();
        if (entry == Entry::Typed) {
            pressFocusKey(Qt::Key_N, QStringLiteral("n"));
            ASSERT_NE(ss->activeLineEditor(), nullptr);
            pressFocusKey(Qt::Key_Return);
        } else {
            QGuiApplication::clipboard()->setText(QStringLiteral("n"));
            window_->mnu_Edit_Action_Click(3);
        }
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Entry"));
        EXPECT_EQ(shown, before);
        EXPECT_EQ(cell(3, col), before);
        EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, u);
        ui_->duringMessage = nullptr;
        if (ss->activeLineEditor())
            pressFocusKey(Qt::Key_Escape);
    }
}

}  // namespace
