/*
 * Exercises the diagram model and its canvas: objects are added, arranged, undone, copied, saved
 * and drawn, and the results are read back as bounds, positions or file bytes. Two kinds of number
 * refer to an object: a handle, which stays with it while it is arranged, and a one-based position
 * in the stacking order, which arranging changes. Coordinates are twips, 15 to a pixel until a
 * zoom is set. The last test sends mouse and key events to a shown canvas and reads the model
 * behind it. Copying goes through the application's clipboard, so a running application object is
 * needed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>

#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramScene.h"
#include "platform/ui/PictureBounds.h"
#include "support/Fixtures.h"

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty scene and no undo
// steps from another.
class DiagramSceneTest : public ::testing::Test {
protected:
    DiagramScene s{15, 15};
    // Takes a width and a height, while addObject takes two corners: box(200, 0) runs from (200,
    // 0) to (300, 100). Returns the new object's handle.
    int box(qint32 x, qint32 y, qint32 w = 100, qint32 h = 100) {
        return s.addObject(DiagramKind::Rectangle, x, y, x + w, y + h);
    }
    // Two states count as equal when their file bytes are equal, which compares all that the file
    // holds without naming the fields.
    QByteArray bytes() const { return diagramFileBytes(s.data()); }
};

TEST_F(DiagramSceneTest, SelectionWalksInTheOrderItWasMade) {
    const int a = box(0, 0), b = box(200, 0), c = box(400, 0);
    // The handle lies above 10, so it cannot be mistaken for one of the small positions used
    // below.
    EXPECT_GT(a, 10);
    EXPECT_EQ(s.current(), c);  // the new object is current
    s.select(c);
    s.select(a, true);
    EXPECT_EQ(s.selectedCount(), 2);
    // The walk gives c before a, although a lies lower in the stack; 0 marks its end and is also
    // the answer for an empty selection.
    EXPECT_EQ(s.walkFirstSelected(), c);
    EXPECT_EQ(s.walkNextSelected(), a);
    EXPECT_EQ(s.walkNextSelected(), 0);
    EXPECT_EQ(s.selectedAt(2), a);
    // This position counts all objects and not just the selected ones, so 2 is b, which is not
    // selected. Position 4 is refused because there are three objects.
    ASSERT_TRUE(s.setCurrentByPosition(2));
    EXPECT_EQ(s.current(), b);
    EXPECT_FALSE(s.setCurrentByPosition(4));
    s.selectAll();
    EXPECT_EQ(s.selectedCount(), 3);
    s.clearSelection();
    EXPECT_EQ(s.walkFirstSelected(), 0);
}

// Every edit is one undo step that gives back the state before it exactly.
TEST_F(DiagramSceneTest, UndoRestoresEachEditExactly) {
    box(0, 0);
    box(300, 300);
    s.addObject(DiagramKind::Text, 0, 600, 900, 800);
    // Entry 0 is the state before the first edit; the five edits below make six entries, and entry
    // i is the state after edit i.
    std::vector<QByteArray> states{bytes()};
    std::vector<int> steps{s.stepCount()};
    // To be called once after each edit. The new count is pushed first, so the count before the
    // edit is the last entry but one.
    const auto after = [&] {
        states.push_back(bytes());
        steps.push_back(s.stepCount());
        EXPECT_EQ(steps.back(), steps[steps.size() - 2] + 1);
    };
    s.selectAll();
    s.moveSelectionBy(45, -30);
    after();
    s.restyleSelection([](DiagramStyle& st) {
        st.bold = true;
        st.lineColour = kDiagramWhite;
    });
    after();
    // Positions 1 and 2 are the two boxes. Grouping them leaves two top-level objects, the group
    // and the text.
    s.select(s.handleAt(1));
    s.select(s.handleAt(2), true);
    s.arrange(DiagramArrange::Group);
    EXPECT_EQ(s.objectCount(), 2);
    after();
    // Copying adds no undo step, so copy and paste together raise the count by one.
    ASSERT_TRUE(s.copySelection());
    ASSERT_TRUE(s.paste());
    after();
    s.deleteSelection();
    after();
    s.arrange(DiagramArrange::RotateRight);  // nothing selected: no step
    EXPECT_EQ(s.stepCount(), steps.back());
    // Runs from the last state down to entry 1, since each undo is compared with the entry before
    // it; the redo loop then walks the same states upwards.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        s.undoStack().undo();
        EXPECT_EQ(bytes(), states[i - 1]) << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        s.undoStack().redo();
        EXPECT_EQ(bytes(), states[i]) << i;
    }
}

TEST_F(DiagramSceneTest, PasteMakesNewObjectsAndAGroupIsFoundByItsMembers) {
    const int a = box(0, 0);
    s.setAttribute(a, "Number", "3");
    const int b = box(500, 0);
    s.setSelection({a, b});
    s.arrange(DiagramArrange::Group);
    const int group = s.handleAt(1);
    EXPECT_EQ(s.kind(group), DiagramKind::Group);
    // The search looks inside groups and returns the member itself; topLevelOf leads from there to
    // the group around it.
    const auto found = s.findByAttribute("Number", "3");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(s.topLevelOf(a), group);
    EXPECT_TRUE(s.findByAttribute("Number", "4").empty());

    ASSERT_TRUE(s.copySelection());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
    ASSERT_TRUE(s.paste());
    EXPECT_EQ(s.objectCount(), 2);
    // Paste leaves the copy selected, which is how its handle is found. It lies 120 twips right of
    // and below the original.
    const int copy = s.selection().front();
    EXPECT_NE(copy, group);
    EXPECT_EQ(s.bounds(copy), s.bounds(group).translated(120, 120));
    const auto both = s.findByAttribute("Number", "3");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0], both[1]);
    // Something that is not ours on the clipboard pastes nothing.
    QGuiApplication::clipboard()->setText("plain");
    EXPECT_FALSE(s.paste());
}

TEST_F(DiagramSceneTest, TurnsFlipsAndStacking) {
    // A 400 x 100 box about its centre (200, 50): turned it stands 100 x 400.
    const int a = box(0, 0, 400, 100);
    s.select(a);
    s.arrange(DiagramArrange::RotateRight);
    EXPECT_EQ(s.bounds(a), QRect(QPoint(150, -150), QPoint(250, 250)));
    EXPECT_EQ(s.node(a)->object.quarterTurns, 1);
    // A mirror image reverses the sense of a turn, so one quarter turn becomes three. Three turns
    // to the left then bring it to 0, and the second flip clears the flag.
    s.arrange(DiagramArrange::FlipAcross);
    EXPECT_EQ(s.node(a)->object.quarterTurns, 3);
    EXPECT_TRUE(s.node(a)->object.flippedAcross);
    s.arrange(DiagramArrange::RotateLeft);
    s.arrange(DiagramArrange::RotateLeft);
    s.arrange(DiagramArrange::RotateLeft);
    s.arrange(DiagramArrange::FlipAcross);
    EXPECT_EQ(s.bounds(a), QRect(QPoint(0, 0), QPoint(400, 100)));
    EXPECT_EQ(s.node(a)->object.quarterTurns, 0);
    EXPECT_FALSE(s.node(a)->object.flippedAcross);

    // A line turns its ends; a group turns its members about its centre.
    const int line = s.addObject(DiagramKind::Line, 0, 0, 100, 0);
    s.select(line);
    s.arrange(DiagramArrange::RotateRight);
    const DiagramObject l = s.objectData(line);
    // The centre is (50, 0) and y grows downwards, so a turn to the right takes the left end (0,
    // 0) to the top at (50, -50).
    EXPECT_EQ(QLine(l.x1, l.y1, l.x2, l.y2), QLine(50, -50, 50, 50));

    const int b = box(1000, 0), c = box(1000, 300);
    const int d = box(2000, 0);
    s.setSelection({b, d});
    // The stack is a, line, b, c, d before this and a, line, c, b, d after it: the selected
    // objects move together and keep their order among themselves.
    s.arrange(DiagramArrange::BringToFront);
    EXPECT_EQ(s.handleAt(3), c);
    EXPECT_EQ(s.handleAt(4), b);
    EXPECT_EQ(s.handleAt(5), d);
    s.arrange(DiagramArrange::SendToBack);
    EXPECT_EQ(s.handleAt(1), b);
    EXPECT_EQ(s.handleAt(2), d);
    s.setSelection({b});
    s.arrange(DiagramArrange::BringForward);
    EXPECT_EQ(s.handleAt(2), b);
    s.arrange(DiagramArrange::SendBackward);
    EXPECT_EQ(s.handleAt(1), b);

    s.setSelection({b, c});
    s.arrange(DiagramArrange::Group);
    const int group = s.selection().front();
    // The group spans y from 0 to 400, so y becomes 400 - y and b goes from 0..100 to 300..400.
    s.arrange(DiagramArrange::FlipDown);
    EXPECT_EQ(s.bounds(b), QRect(QPoint(1000, 300), QPoint(1100, 400)));
    s.arrange(DiagramArrange::Ungroup);
    EXPECT_FALSE(s.contains(group));
    EXPECT_EQ(s.selectedCount(), 2);
}

TEST_F(DiagramSceneTest, PixelsGridAndDeletingAMember) {
    EXPECT_EQ(s.toDrawingX(10), 150);
    s.setZoom(200);
    s.setScroll(QPoint(300, 600));
    // At zoom 200 a pixel covers 7.5 twips, and the scroll offset is added in twips: 300 + 10 *
    // 7.5 = 375.
    EXPECT_EQ(s.toDrawingX(10), 375);
    EXPECT_EQ(s.toDrawingY(3), 622);  // 600 + 22.5, half to even
    s.setGrid(240, 240);
    EXPECT_EQ(s.snapped(QPoint(130, 350)), QPoint(130, 350));
    s.setSnapToGrid(true);
    // Each coordinate goes to the nearest grid line: 130 is past the middle of 0..240, and 350 is
    // nearer to 240 than to 480. Setting the grid alone moves nothing.
    EXPECT_EQ(s.snapped(QPoint(130, 350)), QPoint(240, 240));

    const int a = box(0, 0), b = box(200, 0);
    s.setSelection({a, b});
    s.arrange(DiagramArrange::Group);
    // The group stays with its one remaining member and shrinks to that member's bounds.
    s.deleteObject(a);
    ASSERT_EQ(s.objectCount(), 1);
    EXPECT_EQ(s.bounds(s.handleAt(1)), s.bounds(b));
    s.deleteObject(b);  // the group left empty goes as well
    EXPECT_EQ(s.objectCount(), 0);
}

TEST_F(DiagramSceneTest, ALoadThatFailsLeavesTheCanvasAsItWas) {
    QTemporaryDir dir;
    box(0, 0);
    const QByteArray before = bytes();
    const int steps = s.stepCount();
    QString message;
    EXPECT_FALSE(s.load(dir.filePath("missing.mdr"), message));
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(s.stepCount(), steps);
    ASSERT_TRUE(s.save(dir.filePath("one.mdr"), message));
    DiagramScene other;
    ASSERT_TRUE(other.load(dir.filePath("one.mdr"), message));
    EXPECT_EQ(diagramFileBytes(other.data()), before);
    // A loaded file starts with an empty undo history, so undo cannot go back behind the load.
    EXPECT_EQ(other.stepCount(), 0);
}

// A small file whose one rectangle is 600,000 twips wide comes out as a
// bounded image of the same proportions, not gigabytes of pixels; an
// ordinary drawing keeps its size.
TEST_F(DiagramSceneTest, TheImageOfAHugeDiagramIsBounded) {
    DiagramScene huge;
    QString message;
    ASSERT_TRUE(huge.load(fixturePath("/diagram_huge_rectangle.mdr"), message))
        << message.toStdString();
    ASSERT_EQ(huge.objectCount(), 1);
    const QRect bounds = huge.bounds(huge.handleAt(1));
    // Makes sure that the fixture really holds the huge object; with a small one the limits below
    // would prove nothing.
    ASSERT_GE(bounds.width(), 600000);
    const QImage image = huge.image({huge.handleAt(1)});
    ASSERT_FALSE(image.isNull());
    // Widened to 64 bits before multiplying, because the product of two int sizes could overflow.
    EXPECT_LE(qint64(image.width()) * image.height(), kMaxPicturePixels);
    EXPECT_LE(image.width(), 32767);
    // Rounding to whole pixels shifts the proportions a little, so one per cent of the ratio is
    // allowed.
    EXPECT_NEAR(double(image.width()) / image.height(), double(bounds.width()) / bounds.height(),
                0.01 * double(bounds.width()) / bounds.height());

    const int small = box(100, 100, 2000, 1000);
    const QImage ordinary = s.image({small});
    // 2000 + 2 * 60 twips of padding at 15 twips a pixel.
    EXPECT_EQ(ordinary.width(), (2000 + 120) / 15);
    // Integer division drops the fraction: 2120 / 15 gives 141 and 1120 / 15 gives 74.
    EXPECT_EQ(ordinary.height(), (1000 + 120) / 15);
}

TEST_F(DiagramSceneTest, PictureHoldsTheDrawing) {
    box(100, 100, 2000, 1000);
    const QPicture picture = s.picture();
    EXPECT_GT(picture.size(), 0u);
    EXPECT_TRUE(picture.boundingRect().intersects(QRect(100, 100, 2000, 1000)));
    // The extents are those of the whole page, not of the box drawn on it.
    EXPECT_EQ(s.extents(), QRect(QPoint(0, 0), s.pageSize()));
}

// The canvas: a drag with the connector tool draws a connector; a drag from
// an empty spot selects what it takes in; keys reach the window.
TEST(DiagramCanvasTest, GesturesDrawSelectAndMove) {
    DiagramCanvas canvas(15, 15);
    canvas.resize(600, 400);
    canvas.show();
    DiagramScene& m = canvas.model();
    m.setPageSize(QSize(9000, 6000));
    // The pixel positions below count from the drawing's origin, so the view has to stand there
    // first.
    canvas.scrollToOrigin();
    int clicks = 0;
    QObject::connect(&canvas, &DiagramCanvas::objectSelected, [&] { ++clicks; });
    // Sends press, move and release straight to the viewport. sendEvent returns only after the
    // event is handled, so the model can be read right after a drag. As in Qt's own events, a move
    // names no button but reports the left one as held, and a release reports none held.
    const auto drag = [&](QPoint a, QPoint b, Qt::KeyboardModifiers mods = {}) {
        QMouseEvent press(QEvent::MouseButtonPress, a, canvas.viewport()->mapToGlobal(a),
                          Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(canvas.viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, b, canvas.viewport()->mapToGlobal(b), Qt::NoButton,
                         Qt::LeftButton, mods);
        QApplication::sendEvent(canvas.viewport(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, b, canvas.viewport()->mapToGlobal(b),
                            Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(canvas.viewport(), &release);
    };
    m.setEditMode(DiagramEditMode::DrawConnector);
    // Has to be set before the drag, as the object takes this style when it is drawn.
    m.nextStyle().finishEnd = kDiagramEndArrow;
    drag(QPoint(10, 10), QPoint(50, 10));
    ASSERT_EQ(m.objectCount(), 1);
    const DiagramObject c = m.objectData(m.handleAt(1));
    EXPECT_EQ(c.kind, DiagramKind::Connector);
    EXPECT_EQ(c.style.finishEnd, kDiagramEndArrow);
    EXPECT_EQ(QLine(c.x1, c.y1, c.x2, c.y2), QLine(150, 150, 750, 150));

    m.setEditMode(DiagramEditMode::Select);
    const int b = m.addObject(DiagramKind::Rectangle, 1500, 1500, 2100, 2100);
    // Starts from an empty selection, so that what is selected afterwards comes from the drag
    // alone.
    m.clearSelection();
    // The box covers pixels 100 to 140 both ways and lies inside the drag; the connector runs at
    // pixel 10, outside it.
    drag(QPoint(90, 90), QPoint(150, 150));  // takes in the box only
    EXPECT_EQ(m.selection(), std::vector<int>{b});
    // Starts inside the box, at 1800 twips, so it moves the box instead of opening a new
    // selection: ten pixels are 150 twips, from 1500 to 1650.
    drag(QPoint(120, 120), QPoint(130, 120));  // moves it ten pixels
    EXPECT_EQ(m.bounds(b).topLeft(), QPoint(1650, 1500));
    EXPECT_EQ(clicks, 3);

    int key = 0;
    QObject::connect(&canvas, &DiagramCanvas::keyDown,
                     [&](int k, Qt::KeyboardModifiers) { key = k; });
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &right);
    EXPECT_EQ(key, Qt::Key_Right);
}

}  // namespace
