// The palettes of the System GUI: which mouse moves start a drag, what is
// dragged with which icon, the line tile and the snap-to-grid panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "platform/ui/DiagramCanvas.h"
#include "support/Screenshots.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/DiagramToolsPanel.h"
#include "system/ui/SymbolPalettePanel.h"
#include "system/ui/SystemModelGUI.h"

namespace {

// One recorded drag request: the widget it came from, the item text that names what is dragged,
// and the icon. The icon is kept as its size, so the tests compare dimensions and not pixels.
struct Drag {
    QWidget* source;
    QString item;
    QSize icon;
};

class SystemModelGUIPalettesTest : public SystemGUIWindowTest {
protected:
    // Opens the window and puts a recorder in place of the palette's drag starter, so a mouse move
    // that would begin a drag adds an entry to drags instead. The recorder captures this, so the
    // window must not start a drag after the fixture is gone.
    SystemModelGUI& open() {
        SystemModelGUI& f = openWindow();
        f.findChild<SymbolPalettePanel*>()->setDragStarter(
            [this](QWidget* source, const QString& item, const QPixmap& icon) {
                drags.push_back({source, item, icon.size()});
            });
        return f;
    }
    // Grows for as long as a test runs. A test that counts the drags of one step clears it first;
    // one that wants just the latest reads back().
    std::vector<Drag> drags;
};

// The distance is taken on each axis by itself, in either direction, and the limit is inclusive.
// From a press at 1000, a move to 1099 on both axes starts nothing although the diagonal is about
// 140; 1100 on one axis is exactly 100 away and does start.
TEST_F(SystemModelGUIPalettesTest, ADragStartsOnlyOneHundredTwipsAwayWithTheLeftButton) {
    SystemModelGUI& f = open();
    // A symbol has to be chosen before the table has something to drag. The arguments are column,
    // then row, both counted from 1.
    f.findChild<SymbolPalettePanel*>()->ss_Symbols_Click(2, 1);
    struct Case {
        int button;
        double x, y;
        bool drags;
    };
    const Case cases[] = {
        {1, 1099, 1099, false}, {1, 901, 901, false},   {1, 1100, 1000, true},
        {1, 1000, 900, true},   {2, 1500, 1500, false}, {3, 1500, 1000, false},
        {0, 1500, 1000, false},
    };
    for (const Case& c : cases) {
        drags.clear();
        // The fraction keeps the comparison honest: from 1000.4 a move to 901 is 99.4 away and
        // must not count as 100, while a move to 900 is 100.4 away and drags.
        f.findChild<SymbolPalettePanel*>()->ss_Symbols_MouseDown(c.button, 0, 1000, 1000.4);
        f.findChild<SymbolPalettePanel*>()->ss_Symbols_MouseMove(c.button, 0, c.x, c.y);
        EXPECT_EQ(drags.size(), c.drags ? 1u : 0u) << c.button << " " << c.x << " " << c.y;
        // The same for the shape tiles.
        drags.clear();
        f.findChild<SymbolPalettePanel*>()->picShape_MouseDown(2, c.button, 0, 1000, 1000);
        f.findChild<SymbolPalettePanel*>()->picShape_MouseMove(2, c.button, 0, c.x, c.y);
        EXPECT_EQ(drags.size(), c.drags ? 1u : 0u) << "tile " << c.x << " " << c.y;
    }
}

TEST_F(SystemModelGUIPalettesTest, TheChosenRowIsDraggedAndDrawn) {
    SystemModelGUI& f = open();
    // Clicking a caption makes its picture the active cell.
    f.findChild<SymbolPalettePanel*>()->ss_Symbols_Click(1, 5);
    EXPECT_EQ(f.findChild<SymbolPalettePanel*>()->paletteRow(), 5);
    // The palette counts rows from 1 and QTableWidget from 0, so row 5 is table row 4. Column 1 of
    // the table is the picture column.
    EXPECT_EQ(f.findChild<QTableWidget*>("ss_Symbols")->currentRow(), 4);
    EXPECT_EQ(f.findChild<QTableWidget*>("ss_Symbols")->currentColumn(), 1);
    f.findChild<SymbolPalettePanel*>()->ss_Symbols_MouseDown(1, 0, 0, 0);
    f.findChild<SymbolPalettePanel*>()->ss_Symbols_MouseMove(1, 0, 150, 0);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].source, f.findChild<QTableWidget*>("ss_Symbols"));
    EXPECT_EQ(drags[0].item, "symbol:transOutput");
    EXPECT_EQ(f.findChild<SymbolPalettePanel*>()->dragSymbolName(), "transOutput");
    // The expected height is that of table row 0 although row 4 is dragged, so this check relies
    // on the palette's rows being equally high.
    EXPECT_EQ(drags[0].icon, QSize(f.findChild<QTableWidget*>("ss_Symbols")->columnWidth(1), f.findChild<QTableWidget*>("ss_Symbols")->rowHeight(0)));
    // The recorded item text goes straight into the drop handler, which ties the two ends of the
    // drag together: what the palette sends must be what the canvas can read. The item carries the
    // key, "transOutput", and the new object the full title.
    f.MetaDraw_DragDrop(drags[0].item, 1500, 1500);
    ASSERT_EQ(md().objectCount(), 1);
    EXPECT_EQ(md().node(md().handleAt(1))->object.text, "Transducer Output Simulator");

    // Moving the active cell chooses the row too: the interface.
    f.findChild<QTableWidget*>("ss_Symbols")->setCurrentCell(18, 0);
    EXPECT_EQ(f.findChild<SymbolPalettePanel*>()->paletteRow(), 19);
    // There is no new press here: the move is still measured from the press at (0, 0) above, so
    // 150 twips are enough.
    f.findChild<SymbolPalettePanel*>()->ss_Symbols_MouseMove(1, 0, 150, 0);
    EXPECT_EQ(drags.back().item, "symbol:Interface");
    // A row past the last keeps the last symbol dragged.
    f.findChild<SymbolPalettePanel*>()->ss_Symbols_CellMoved(1, 25);
    f.findChild<SymbolPalettePanel*>()->ss_Symbols_MouseMove(1, 0, 150, 0);
    EXPECT_EQ(drags.back().item, "symbol:Interface");
}

TEST_F(SystemModelGUIPalettesTest, ThePaletteShowsTheNineteenCaptions) {
    SystemModelGUI& f = open();
    // The tests above use the palette without building it, so the window has already done so on
    // opening. Building it again must leave 19 rows and not append a second set.
    f.findChild<SymbolPalettePanel*>()->BuildComponentPalette();
    ASSERT_EQ(f.findChild<QTableWidget*>("ss_Symbols")->rowCount(), 19);
    const char* captions[] = {"Sensor",
                              "Transducer",
                              "Power\nSupply",
                              "Reference\nStandard",
                              "Transducer\nOutput\nSimulator",
                              "Analog\nMultiplexer",
                              "Digital\nMultiplexer",
                              "Preamplifier",
                              "Amplifier",
                              "Programmable\nGain\nAmplifier",
                              "Filter",
                              "A/D Converter",
                              "D/A Converter",
                              "Signal\nConditioning\nCard",
                              "Cable",
                              "Data\nAcquisition",
                              "Data\nProcessor",
                              "Output\nDisplay\nDevice",
                              "Interface"};
    // Column 0 carries the caption, with its line breaks as part of the text, and column 1 the
    // picture as the item's decoration.
    for (int r = 0; r < 19; ++r) {
        EXPECT_EQ(f.findChild<QTableWidget*>("ss_Symbols")->item(r, 0)->text(), captions[r]);
        EXPECT_FALSE(f.findChild<QTableWidget*>("ss_Symbols")->item(r, 1)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    }
}

TEST_F(SystemModelGUIPalettesTest, ShapeTilesDragTheirShapeAndTheLineArmsItsTool) {
    SystemModelGUI& f = open();
    // Tile index and the icon size its drag must show. The same index stands in the item text,
    // "shape:2", and in the label's object name, "picShape(2)", so a renumbered tile has to change
    // in all three places.
    const std::pair<int, QSize> icons[] = {{0, {32, 32}},   {2, {32, 32}},   {3, {32, 24}},
                                           {100, {32, 32}}, {200, {24, 40}}, {201, {10, 10}}};
    for (const auto& [index, size] : icons) {
        drags.clear();
        f.findChild<SymbolPalettePanel*>()->picShape_MouseDown(index, 1, 0, 0, 0);
        f.findChild<SymbolPalettePanel*>()->picShape_MouseMove(index, 1, 0, 0, 120);
        ASSERT_EQ(drags.size(), 1u) << index;
        EXPECT_EQ(drags[0].item, QStringLiteral("shape:%1").arg(index));
        EXPECT_EQ(drags[0].icon, size) << index;
        EXPECT_EQ(drags[0].source, f.findChild<QLabel*>(QStringLiteral("picShape(%1)").arg(index)));
    }
    drags.clear();
    // Tile 1 is the line. Its move of 500 twips is far past the limit and still starts no drag; a
    // click on it switches the canvas to line drawing, while a click on tile 2 leaves the mode at
    // Select.
    f.findChild<SymbolPalettePanel*>()->picShape_MouseDown(1, 1, 0, 0, 0);
    f.findChild<SymbolPalettePanel*>()->picShape_MouseMove(1, 1, 0, 500, 500);
    EXPECT_TRUE(drags.empty());
    f.findChild<SymbolPalettePanel*>()->picShape_Click(2);
    EXPECT_EQ(md().editMode(), DiagramEditMode::Select);
    // A colour other than black is set first, so that the check below proves the line tile puts
    // the colour back to black.
    md().nextStyle().lineColour = 0x0000FF;
    f.findChild<SymbolPalettePanel*>()->picShape_Click(1);
    EXPECT_EQ(md().editMode(), DiagramEditMode::DrawLine);
    EXPECT_EQ(md().nextStyle().lineColour, kDiagramBlack);
    EXPECT_TRUE(drags.empty());
}

TEST_F(SystemModelGUIPalettesTest, SnapToGridTogglesOnASixteenPixelGrid) {
    SystemModelGUI& f = open();
    // The 240 expected below is 16 pixels x 15 twips, so the horizontal scale is pinned before it
    // is used.
    ASSERT_EQ(session.TwipsPerPixelX, 15);
    f.findChild<DiagramToolsPanel*>()->pnl_Grid_Click();
    // The panel, the canvas and the button each hold the state, and a click must change all three
    // together.
    EXPECT_TRUE(f.findChild<DiagramToolsPanel*>()->snapToGrid());
    EXPECT_TRUE(md().snapToGrid());
    EXPECT_TRUE(f.findChild<QToolButton*>("pnl_Grid")->isChecked());
    EXPECT_EQ(md().gridX(), 240);
    EXPECT_EQ(md().gridY(), 16 * session.TwipsPerPixelY);
    f.findChild<DiagramToolsPanel*>()->pnl_Grid_Click();
    EXPECT_FALSE(f.findChild<DiagramToolsPanel*>()->snapToGrid());
    EXPECT_FALSE(md().snapToGrid());
    EXPECT_FALSE(f.findChild<QToolButton*>("pnl_Grid")->isChecked());
}

// Every symbol and shape on the canvas, as a user sees them.
TEST_F(SystemModelGUIPalettesTest, LooksRightWithEverySymbolAndShape) {
    SystemModelGUI& f = open();
    const int across = 7;
    int i = 0;
    for (const DiagramSymbol& s : kDiagramSymbols) {
        // Seven symbols to a line: the remainder gives the column and the integer division the
        // line. The last, i = 18, lands at x = 750 + 1300 x 4 = 5950 and y = 1000 + 1750 x 2 =
        // 4500; the shapes go on from there at x = 6200.
        const double x = 750 + 1300 * (i % across), y = 1000 + 1750 * (i / across);
        f.MetaDraw_DragDrop(QStringLiteral("symbol:") + QString::fromLatin1(s.key), x, y);
        ++i;
    }
    int j = 0;
    for (int index : {0, 2, 3, 100, 201}) {
        f.MetaDraw_DragDrop(QStringLiteral("shape:%1").arg(index), 6200 + 700 * j, 4500);
        ++j;
    }
    // 19 symbols and 5 shapes.
    EXPECT_EQ(md().objectCount(), 24);
    // Lets pending layout and paint events run, so the picture shows the finished canvas.
    QCoreApplication::processEvents();
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system_gui_symbols.png"));
    EXPECT_FALSE(f.findChild<QTableWidget*>("ss_Symbols")->horizontalScrollBar()->isVisible());
}

}  // namespace
