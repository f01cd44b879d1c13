// The worksheets' procedure-step column driven as the pointer drives it:
// marks, clicks on a step or its caption, hover colours, disabled steps and
// the command panels.
#include "ui/ProcedureStepColumn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>

#include "support/UserInput.h"

namespace {

// Sends the enter event straight to the widget, so the real pointer need not move. sendEvent
// returns only once the event has been handled, and a check may follow at once.
void enter(QWidget* w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &e);
}

// The counterpart of enter(). The tests call it only where the leaving itself is under test, since
// entering another widget sends no leave by itself here.
void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// A palette colour is painted only while autoFillBackground is on. Without it the result is an
// invalid QColor, which equals no real colour, so a widget that merely carries the right palette
// entry still fails.
QColor background(const QWidget* w) {
    return w->autoFillBackground() ? w->palette().color(QPalette::Window) : QColor();
}

// gtest builds a new fixture for each test, so states, highlights and recorded clicks never carry
// over from one test to the next.
class ProcedureStepColumnTest : public ::testing::Test {
protected:
    void SetUp() override {
        column.addHeader(QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Subject Parameter"));
        // The order of adding gives the index: "Enter the Error" becomes step 0 and "Account for"
        // step 1, the numbers used by step(), label() and stepClicked.
        for (const char* c : {"Enter the Error\r\nLimit or Uncertainty", "Account for\r\nCorrelations"})
            column.addStep(QString::fromLatin1(c));
        // The call returns the panel and hands back its frame through the last pointer; the hover
        // test checks that both change colour together.
        notes = column.addCommand(QStringLiteral("shp_Notes"), QStringLiteral("cmd_Notes"),
                                  QStringLiteral("  Update the Notes"), QPixmap(), &notesFrame);
        // Connected without a context object, the lambda runs directly on emission, so clicks is
        // filled before the emitting call returns.
        QObject::connect(&column, &ProcedureStepColumn::stepClicked,
                         [this](int i) { clicks.push_back(i); });
        column.resize(175, 300);
        column.show();
        // Lets the events queued by show() run before a test sends its own.
        QApplication::processEvents();
    }
    // Looks the step up by object name and gives nullptr when there is none, hence the assertion
    // on step(1) at the start of the first test.
    ProcedureStep* step(int i) {
        return column.findChild<ProcedureStep*>(QStringLiteral("pnl_Step(%1)").arg(i));
    }
    QLabel* label(int i) {
        return column.findChild<QLabel*>(QStringLiteral("pnl_StepLabel(%1)").arg(i));
    }
    ProcedureStepColumn column;
    ProcedureCommand* notes = nullptr;
    QFrame* notesFrame = nullptr;
    std::vector<int> clicks;
};

TEST_F(ProcedureStepColumnTest, EachStateHasItsOwnMark) {
    ASSERT_NE(step(1), nullptr);
    // The marks are compared as images because QImage's comparison goes by content, not by which
    // object holds it.
    const QImage notDone = stepStatePicture(StepState::NotDone).toImage();
    const QImage partly = stepStatePicture(StepState::PartlyDone).toImage();
    const QImage done = stepStatePicture(StepState::Done).toImage();
    const QImage disabled = disabledStepPicture().toImage();
    EXPECT_NE(notDone, partly);
    EXPECT_NE(notDone, done);
    EXPECT_NE(partly, done);
    EXPECT_NE(notDone, disabled);
    // A new step is not done; the mark follows the state.
    EXPECT_EQ(step(0)->state(), StepState::NotDone);
    EXPECT_EQ(step(0)->mark()->pixmap().toImage(), notDone);
    column.setState(0, StepState::PartlyDone);
    EXPECT_EQ(step(0)->mark()->pixmap().toImage(), partly);
    column.setState(0, StepState::Done);
    EXPECT_EQ(step(0)->mark()->pixmap().toImage(), done);
    // Disabled shows the grey mark and keeps the state for when it applies again.
    column.setStepEnabled(0, false);
    EXPECT_EQ(step(0)->mark()->pixmap().toImage(), disabled);
    column.setStepEnabled(0, true);
    EXPECT_EQ(step(0)->mark()->pixmap().toImage(), done);
}

TEST_F(ProcedureStepColumnTest, TheCaptionShowsTwoLinesAndKeepsItsLineBreak) {
    EXPECT_EQ(step(0)->caption(), QStringLiteral("Enter the Error\r\nLimit or Uncertainty"));
    EXPECT_EQ(label(0)->text(), QStringLiteral("Enter the Error\nLimit or Uncertainty"));
    // A caption whose break was lost would ask for about one line's height and fail here, even
    // with the right text.
    EXPECT_GE(label(0)->sizeHint().height(), 2 * label(0)->fontMetrics().height());
}

TEST_F(ProcedureStepColumnTest, AClickOnTheStepOrItsCaptionReportsTheStep) {
    // Step 1 goes first, so the expected {1, 0} shows both which step was hit and that each click
    // is reported exactly once.
    userClick(step(1), QPoint(3, 3));
    userClick(label(0), QPoint(3, 3));
    EXPECT_EQ(clicks, (std::vector<int>{1, 0}));
    // A disabled step does not react.
    column.setStepEnabled(1, false);
    userClick(label(1), QPoint(3, 3));
    // click() does without the pointer, so this covers the programmatic way in too. The list is
    // not cleared, and staying {1, 0} means nothing was added.
    step(1)->click();
    EXPECT_EQ(clicks, (std::vector<int>{1, 0}));
}

TEST_F(ProcedureStepColumnTest, ThePointerLightsOneStepOrPanelAtATime) {
    enter(step(0));
    EXPECT_EQ(background(step(0)), stepcolours::kStepHover);
    // No leave is sent to step 0, so the column itself has to put the earlier highlight out.
    enter(step(1));
    EXPECT_EQ(background(step(1)), stepcolours::kStepHover);
    EXPECT_EQ(background(step(0)), stepcolours::kStepResting);
    enter(notes);
    EXPECT_EQ(background(notes), stepcolours::kCommandHover);
    EXPECT_EQ(background(notesFrame), stepcolours::kCommandHover);
    EXPECT_EQ(background(step(1)), stepcolours::kStepResting);
    leave(notes);
    EXPECT_EQ(background(notes), stepcolours::kHeader);
    EXPECT_EQ(background(notesFrame), stepcolours::kHeader);
    // A disabled step does not light up.
    column.setStepEnabled(1, false);
    enter(step(1));
    EXPECT_EQ(background(step(1)), stepcolours::kStepResting);
    EXPECT_FALSE(step(1)->isHighlighted());
}

TEST_F(ProcedureStepColumnTest, ACommandPanelReportsItsClickAndRestsAfterIt) {
    int clicked = 0;
    QObject::connect(notes, &ProcedureCommand::clicked, [&] { ++clicked; });
    EXPECT_EQ(notes->caption(), QStringLiteral("  Update the Notes"));
    enter(notes);
    userClick(notes, QPoint(4, 4));
    EXPECT_EQ(clicked, 1);
    // The pointer has not left the panel, so the click alone must have ended the highlight.
    EXPECT_FALSE(notes->isHighlighted());
    EXPECT_EQ(background(notes), stepcolours::kHeader);
}

// A worksheet's own colours: headers, steps and command panels take them, the
// command its picture and text colour under the pointer; a step told so
// keeps the arrow.
TEST(ProcedureStepColumnColours, AWorksheetsOwnColoursAndPointers) {
    StepColumnColours colours;
    colours.header = QColor(0, 0, 128);
    colours.headerText = Qt::white;
    colours.stepResting = QColor(250, 250, 250);
    colours.stepHover = QColor(230, 230, 230);
    colours.commandHover = stepcolours::kButtonHover;
    colours.commandText = Qt::white;
    colours.commandHoverText = QColor(0, 0, 128);
    ProcedureStepColumn column(nullptr, colours);
    QLabel* header =
        column.addHeader(QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Procedure"));
    ProcedureStep* step = column.addStep(QStringLiteral("Enter the\r\nSampling Window"));
    // Two plain, different fills, so that comparing images tells the resting picture from the lit
    // one.
    QPixmap resting(8, 8), lit(8, 8);
    resting.fill(Qt::blue);
    lit.fill(Qt::yellow);
    QFrame* frame = nullptr;
    ProcedureCommand* print =
        column.addCommand(QStringLiteral("shp_Print"), QStringLiteral("cmd_Print"),
                          QStringLiteral("Print the Report"), resting, &frame, lit);
    EXPECT_EQ(background(header), colours.header);
    EXPECT_EQ(header->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(background(step), colours.stepResting);
    EXPECT_EQ(background(print), colours.header);
    EXPECT_EQ(background(frame), colours.header);
    EXPECT_EQ(print->picture().toImage(), resting.toImage());
    enter(step);
    EXPECT_EQ(background(step), colours.stepHover);
    enter(print);
    // One highlight is shared by steps and command panels: lighting the panel returns the step to
    // rest.
    EXPECT_EQ(background(step), colours.stepResting);
    EXPECT_EQ(background(print), stepcolours::kButtonHover);
    EXPECT_EQ(background(frame), stepcolours::kButtonHover);
    EXPECT_EQ(print->picture().toImage(), lit.toImage());
    // Text and colour must match on the same label, so another label in the hover colour does not
    // count.
    bool hoverText = false;
    for (QLabel* l : print->findChildren<QLabel*>())
        hoverText =
            hoverText || (l->text() == QStringLiteral("Print the Report") &&
                          l->palette().color(QPalette::WindowText) == colours.commandHoverText);
    EXPECT_TRUE(hoverText);
    leave(print);
    EXPECT_EQ(print->picture().toImage(), resting.toImage());

    // The hand is there to begin with, which gives the checks for its absence below their meaning.
    EXPECT_EQ(step->cursor().shape(), Qt::PointingHandCursor);
    step->setHandPointer(false);
    EXPECT_NE(step->cursor().shape(), Qt::PointingHandCursor);
    // A child widget with a cursor of its own overrides its parent's, so the caption label is
    // checked separately.
    EXPECT_NE(step->label()->cursor().shape(), Qt::PointingHandCursor);
    // Enabled again, it still keeps the arrow.
    step->setEnabled(false);
    step->setEnabled(true);
    EXPECT_NE(step->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
