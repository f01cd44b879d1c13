// The System Model GUI window driven through its controls: its set-up, the
// blocks of the diagram and the module they choose, the drawing tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/DiagramToolsPanel.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/MenuTree.h"

namespace {

// Drives the System Model GUI window by calling its handlers and reading its controls, then checks
// the effect on the shared session, settings, analysis and diagram. Most tests set the shared
// state before open(), because loading the window reads it. Diagram objects are added after that,
// and a click is played by setting the selection and calling MetaDraw_ObjectSelected. Messages to
// the user are collected in ui_->prompts. Destroying gui_ counts as leaving the screen, so the
// tests that load the window twice reset it in between.
class SystemModelGUITest : public SystemGUIWindowTest {
protected:
    void SetUp() override { SystemGUIWindowTest::SetUp(); }
    void TearDown() override {
        // The window goes first, because closing it still writes to the session and to a file
        // under the home folder, and both must be in place until then.
        gui_.reset();
        SystemGUIWindowTest::TearDown();
    }
    // The reference is good only until gui_ is reset. A test that loads the window again takes a
    // new one.
    SystemModelGUI& open() { return openWindow(); }
    // Three named modules, and a block for each at 0, 2000 and 4000 twips.
    void threeModules() {
        // Only the modules table is filled here, in slots 1 to 3, as module numbers start at 1.
        // The blocks come from block(), which each test calls for the numbers it needs.
        analysis.system.ModuleCount = 3;
        for (int m = 1; m <= 3; ++m)
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
                QStringLiteral("Stage %1").arg(m);
    }
    // Adds a rectangle 1000 twips wide and 600 high with its top at 0, and returns its handle. The
    // number and name are stored as attributes of the object, which is where a click on the block
    // looks for its module.
    int block(int number, qint32 x) {
        const int h = md().addObject(DiagramKind::Rectangle, x, 0, x + 1000, 600);
        // Number 0 leaves both attributes out, which gives a block that belongs to no module.
        if (number > 0) {
            md().setAttribute(h, QStringLiteral("Number"), QString::number(number));
            md().setAttribute(h, QStringLiteral("Name"), QStringLiteral("Stage %1").arg(number));
        }
        return h;
    }
    // The index tells apart items that share a name, as in mnu_StartupScreen 0 to 6. Items without
    // an index take the default of -1.
    QAction* menu(const char* name, int index = -1) {
        return findMenuItem(gui_->MenuBar, QString::fromLatin1(name), index);
    }
};

TEST_F(SystemModelGUITest, SetUpFollowsTheScreen) {
    // These four values are set before open(), since the checks below are about what loading makes
    // of them.
    session.ScreenScaleY = 1.25;
    settings.StartupScreenIndex = 5;
    analysis.system.ModuleCount = 0;
    session.CurrentModule = 4;
    SystemModelGUI& f = open();
    EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
    EXPECT_EQ(f.canvas().pageSize(), QSize(9420, 6672));
    EXPECT_EQ(session.CurrentModule, 4);  // no module: the current one stays
    ASSERT_EQ(f.findChild<QComboBox*>("cbo_FontSize")->count(), 18);
    // Combo box positions start at 0, so this is the eighth of the 18 sizes, and position 17 below
    // is the last one.
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_FontSize")->itemText(7), "14");
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_FontSize")->itemText(17), "72");
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_FontSize")->currentText(), "12");
    EXPECT_GE(f.findChild<QComboBox*>("cbo_FontName")->currentIndex(), 0);
    int checked = 0;
    // The ticks are counted over all seven items, so a second tick left on another item would fail
    // here. Item 5 is then checked by itself.
    for (int i = 0; i <= 6; ++i)
        checked += menu("mnu_StartupScreen", i)->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(menu("mnu_StartupScreen", 5)->isChecked());
    EXPECT_FALSE(menu("mnu_Undo")->isEnabled());
    for (const char* spare :
         {"cmdEdit(1)", "cmdEdit(2)", "cmdEdit(3)", "cmdEdit(4)", "cmdEdit(30)", "cmdAlign(2)",
          "cmdAlign(3)", "cmdAlign(4)", "picShape(200)", "Lbl_TextHeight", "MDraw", "mdrIcon"}) {
        auto* w = f.findChild<QWidget*>(QString::fromLatin1(spare));
        // A wrong name ends the test here with that name in the output, instead of crashing on the
        // null pointer in the next check.
        ASSERT_NE(w, nullptr) << spare;
        EXPECT_FALSE(w->isVisible()) << spare;
    }
    EXPECT_EQ(f.findChild<QToolButton*>("cmdAlign(0)")->toolTip(), "Align Middle");
    EXPECT_EQ(f.findChild<QTableWidget*>("ss_Symbols")->rowCount(), 19);
    // Row 9 counted from 0 is the tenth of the 19 symbols. The line breaks are part of the cell's
    // text.
    EXPECT_EQ(f.findChild<QTableWidget*>("ss_Symbols")->item(9, 0)->text(), "Programmable\nGain\nAmplifier");
    EXPECT_FALSE(f.findChild<QLabel*>("pnl_SymbolHdr")->font().bold());  // ScreenScaleX 1
    gui_.reset();

    // A second loading in the run keeps the page; with modules, module 1.
    session.ScreenScaleY = 1.0;
    // The header's weight follows this scale: plain at 1, bold at 1.2. At 0.9 further down, no
    // widget in the window may be bold. ScreenScaleY falls from 1.25 to 1.0 while the page size
    // stays the same.
    session.ScreenScaleX = 1.2;
    analysis.system.ModuleCount = 2;
    SystemModelGUI& g = open();
    EXPECT_EQ(g.canvas().pageSize(), QSize(9420, 6672));
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_TRUE(g.findChild<QLabel*>("pnl_SymbolHdr")->font().bold());
    gui_.reset();

    session.ScreenScaleX = 0.9;
    SystemModelGUI& h = open();
    for (QWidget* w : h.findChildren<QWidget*>())
        EXPECT_FALSE(w->font().bold()) << w->objectName().toStdString();
}

TEST_F(SystemModelGUITest, AClickOnBlocksChoosesTheirModule) {
    threeModules();
    SystemModelGUI& f = open();
    const int one = block(1, 0);
    const int three = block(3, 2000);
    // This block has no number, so it stands for a block that was drawn but not yet tied to a
    // module.
    const int blank = block(0, 4000);
    const int text = md().addObject(DiagramKind::Text, 0, 1000, 2000, 1400);
    md().restyle({text}, [](DiagramStyle& s) { s.fontSize = 14; });

    // A click on an empty spot.
    md().clearSelection();
    session.CurrentModule = 2;
    // Both values start away from 0, so the zeros checked below can only come from the handler.
    session.CurrentModuleRow = 5;
    f.MetaDraw_ObjectSelected();
    EXPECT_EQ(session.CurrentModule, 0);
    EXPECT_EQ(session.CurrentModuleRow, 0);
    EXPECT_EQ(f.windowTitle(), "Bridge.vlm");
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
    EXPECT_FALSE(menu("mnu_FreeObject")->isVisible());
    // Entry 0 is the Group button and entry 1 the Ungroup button. With nothing selected neither
    // can be used.
    EXPECT_FALSE(f.findChild<DiagramToolsPanel*>()->groupButtonUsable()[0]);
    EXPECT_FALSE(f.findChild<DiagramToolsPanel*>()->groupButtonUsable()[1]);

    // The block numbered 3: module 3, found again through the modules table.
    md().select(three);
    f.MetaDraw_ObjectSelected();
    EXPECT_EQ(session.CurrentModule, 3);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "3");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Stage 3");
    // Choosing the module goes on to look up its block and select it. That must end on the same
    // single block and not add to the selection.
    EXPECT_EQ(md().selection(), std::vector<int>{three});
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Stage 3");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Module 3");
    EXPECT_FALSE(f.findChild<DiagramToolsPanel*>()->groupButtonUsable()[0]);
    // Ungroup becomes usable with one selected object, even though this one is a plain rectangle
    // and not a group.
    EXPECT_TRUE(f.findChild<DiagramToolsPanel*>()->groupButtonUsable()[1]);

    // A block without a number empties the panel.
    md().select(blank);
    f.MetaDraw_ObjectSelected();
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
    EXPECT_TRUE(f.ss_ModuleIDData->cellText(1, 2).isEmpty());

    // A text shows its font and takes no module.
    md().select(text);
    f.MetaDraw_ObjectSelected();
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_FontSize")->currentText(), "14");
    EXPECT_FALSE(f.findChild<QLineEdit*>("txt_ModuleNumber")->isEnabled());
    EXPECT_FALSE(f.findChild<QLineEdit*>("txt_ModuleName")->isEnabled());

    // Two selected: Group usable, Ungroup not; a key set now changes nothing.
    md().setSelection({one, three});
    f.MetaDraw_ObjectSelected();
    EXPECT_TRUE(f.findChild<DiagramToolsPanel*>()->groupButtonUsable()[0]);
    EXPECT_FALSE(f.findChild<DiagramToolsPanel*>()->groupButtonUsable()[1]);
    // Comparing the bytes of the whole diagram file catches a change to either block, in the
    // number or in anything else the file holds.
    const QByteArray before = diagramFileBytes(md().data());
    f.SetSelectedObjectKey(QStringLiteral("Number"), QStringLiteral("2"));
    EXPECT_EQ(diagramFileBytes(md().data()), before);
}

TEST_F(SystemModelGUITest, ArrowKeysMoveByTheGridOrAPixelAndUndo) {
    SystemModelGUI& f = open();
    // The keys come to the canvas with the focus.
    QApplication::setActiveWindow(&f);
    f.findChild<DiagramCanvas*>("MetaDraw")->setFocus();
    QCoreApplication::processEvents();
    const int a = block(0, 1000);
    md().select(a);
    // The step count is taken after the block was added, so an arrow key with Shift must leave
    // both the position and the undo list as they are.
    const int steps = md().stepCount();
    f.findChild<SystemDiagramPanel*>()->MetaDraw_KeyDown(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(md().bounds(a).left(), 1000);
    EXPECT_EQ(md().stepCount(), steps);
    // Some platforms report arrow keys with the keypad modifier, so it must not stop the move the
    // way Shift does. One pixel is 15 twips: 1000 becomes 1015.
    f.findChild<SystemDiagramPanel*>()->MetaDraw_KeyDown(Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(md().bounds(a).left(), 1015);
    // This click turns the grid on, and the next key moves by a whole grid step, from 0 to 240.
    f.findChild<DiagramToolsPanel*>()->pnl_Grid_Click();
    f.findChild<SystemDiagramPanel*>()->MetaDraw_KeyDown(Qt::Key_Down, {});
    EXPECT_EQ(md().bounds(a).top(), 240);
    // QRect counts both edge points, so a block 1000 twips wide reports 1001. The value shows that
    // the moves did not stretch it.
    EXPECT_EQ(md().bounds(a).width(), 1001);
    // Each key press is an undo step of its own, taken back in reverse order: first the 240 down,
    // then the 15 to the right.
    f.mnu_Undo_Click();
    EXPECT_EQ(md().bounds(a).top(), 0);
    f.mnu_Undo_Click();
    EXPECT_EQ(md().bounds(a).left(), 1000);
    EXPECT_TRUE(menu("mnu_Undo")->isEnabled());
}

TEST_F(SystemModelGUITest, DropsDrawSymbolsAndShapes) {
    SystemModelGUI& f = open();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The shape sizes depend on the screen's width in twips, at 15 to the pixel: 1280 pixels would
    // give 19200. The test asks the same function, so it holds on a screen of another width.
    const DiagramShapeSizes sizes = diagramShapeSizes(screen->geometry().width() * 15);
    // A square dropped at 100, 50 pixels ends centred there, line width 1.
    f.MetaDraw_DragDrop(QStringLiteral("shape:2"), 1500, 750);
    // Positions for handleAt start at 1, and the calls below need the object to exist.
    ASSERT_EQ(md().objectCount(), 1);
    const int square = md().handleAt(1);
    // One is taken off because QRect counts both edges.
    EXPECT_EQ(md().bounds(square).width() - 1, sizes.side);
    EXPECT_EQ(md().node(square)->object.style.lineWidth, 1);
    // The middle of a rectangle in whole twips can fall between two values and is rounded, hence
    // the tolerance of 1.
    EXPECT_NEAR(md().bounds(square).center().x(), 1500, 1);
    EXPECT_NEAR(md().bounds(square).center().y(), 750, 1);
    EXPECT_EQ(md().editMode(), DiagramEditMode::Select);
    f.MetaDraw_DragDrop(QStringLiteral("shape:201"), 3000, 750);
    EXPECT_EQ(md().bounds(md().handleAt(2)).width() - 1, sizes.smallDiameter);
    // The triangle stays selected, turned to point right.
    f.MetaDraw_DragDrop(QStringLiteral("shape:100"), 6000, 3000);
    const int triangle = md().handleAt(3);
    EXPECT_EQ(md().selection(), std::vector<int>{triangle});
    EXPECT_EQ(md().node(triangle)->object.quarterTurns, 1);
    // A symbol: a group, unselected, its name in the name box, no number.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("2"));
    // The number box was filled with "2" just before, so finding it empty afterwards shows that
    // the drop cleared it.
    f.MetaDraw_DragDrop(QStringLiteral("symbol:amplifier"), 9000, 3000);
    const int symbol = md().handleAt(4);
    // All parts of the symbol count as one object, so it takes position 4, right after the three
    // shapes.
    EXPECT_EQ(md().kind(symbol), DiagramKind::Group);
    EXPECT_EQ(md().selectedCount(), 0);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Amplifier");
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
    // One undo step per drop.
    EXPECT_EQ(md().stepCount(), 4);
}

TEST_F(SystemModelGUITest, ToolsAlignBoxGroupAndStyleText) {
    SystemModelGUI& f = open();
    // Vertical centres 100, 200 and 600, heights 200, 100 and 400.
    const int a = md().addObject(DiagramKind::Rectangle, 0, 0, 100, 200);
    const int b = md().addObject(DiagramKind::Ellipse, 200, 150, 300, 250);
    const int c = md().addObject(DiagramKind::Rectangle, 400, 400, 500, 800);
    md().select(a);
    f.findChild<DiagramToolsPanel*>()->cmdAlign_Click(0);
    EXPECT_EQ(md().bounds(a).top(), 0);  // one object: nothing
    md().setSelection({a, b, c});
    const int steps = md().stepCount();
    f.findChild<DiagramToolsPanel*>()->cmdAlign_Click(0);
    // Three objects move, yet the user takes the alignment back with one undo.
    EXPECT_EQ(md().stepCount(), steps + 1);
    // Top plus bottom is twice the centre, which avoids rounding. The common centre is the mean of
    // the three, (100 + 200 + 600) / 3 = 300, giving 600 here. The middle of the whole extent, 0
    // to 800, would be 400.
    for (int h : {a, b, c})
        EXPECT_EQ(md().bounds(h).top() + md().bounds(h).bottom(), 600) << h;
    EXPECT_EQ(md().bounds(a).height(), 201);
    EXPECT_EQ(md().bounds(c).height(), 401);
    // The same across: the centres at 50, 250 and 450 have the mean 250, so left plus right is
    // 500.
    f.findChild<DiagramToolsPanel*>()->cmdAlign_Click(1);
    for (int h : {a, b, c})
        EXPECT_EQ(md().bounds(h).left() + md().bounds(h).right(), 500) << h;

    // Group and Ungroup; Ungroup ends in edit mode with nothing selected.
    f.findChild<DiagramToolsPanel*>()->cmdGroup_Click(0);
    // The count covers top-level objects, so the three grouped ones count as one until they are
    // ungrouped.
    EXPECT_EQ(md().objectCount(), 1);
    f.findChild<DiagramToolsPanel*>()->cmdGroup_Click(1);
    EXPECT_EQ(md().objectCount(), 3);
    EXPECT_EQ(md().selectedCount(), 0);
    EXPECT_EQ(md().editMode(), DiagramEditMode::Select);

    // "Unboxed Text" with no font chosen: "Arial" 12, whatever the size box shows.
    f.findChild<QComboBox*>("cbo_FontName")->setCurrentIndex(-1);
    // The size box is set to another value on purpose, so the 12 checked below cannot have come
    // from it.
    f.findChild<QComboBox*>("cbo_FontSize")->setCurrentIndex(f.findChild<QComboBox*>("cbo_FontSize")->findText("20"));
    f.findChild<DiagramToolsPanel*>()->cmdEdit_Click(10);
    EXPECT_EQ(md().editMode(), DiagramEditMode::PlaceText);
    EXPECT_EQ(md().nextStyle().fontName, "Arial");
    EXPECT_EQ(md().nextStyle().fontSize, 12.0f);
    // Text without a box still has an outline, drawn in white. That is why the box button further
    // down only needs to switch a colour.
    EXPECT_EQ(md().nextStyle().lineColour, kDiagramWhite);
    EXPECT_EQ(md().nextStyle().textLayout, 3);
    // "Boxed Text" switches the outline black and white again.
    const int t = md().addObject(DiagramKind::Text, 0, 1000, 900, 1300);
    md().select(t);
    // One handler serves several buttons: index 3 switches the box, while index 2 below sets the
    // alignment of the text.
    f.findChild<DiagramToolsPanel*>()->cmdFontJustify_Click(3);
    EXPECT_EQ(md().node(t)->object.style.lineColour, kDiagramBlack);
    f.findChild<DiagramToolsPanel*>()->cmdFontJustify_Click(3);
    EXPECT_EQ(md().node(t)->object.style.lineColour, kDiagramWhite);
    f.findChild<DiagramToolsPanel*>()->cmdFontBold_Click();
    EXPECT_TRUE(md().node(t)->object.style.bold);
    f.findChild<DiagramToolsPanel*>()->cmdFontBold_Click();
    EXPECT_FALSE(md().node(t)->object.style.bold);
    f.findChild<DiagramToolsPanel*>()->cmdFontJustify_Click(2);
    EXPECT_EQ(md().node(t)->object.style.textAlignment, 2);
    // The arrow connector tool.
    f.findChild<DiagramToolsPanel*>()->cmdEdit_Click(26);
    EXPECT_EQ(md().editMode(), DiagramEditMode::DrawConnector);
    EXPECT_EQ(md().nextStyle().finishEnd, kDiagramEndArrow);
    // The text tool had set the next line colour to white, so the connector tool has to set black
    // itself or the line would not show on a white page.
    EXPECT_EQ(md().nextStyle().lineColour, kDiagramBlack);
}

// Delete with a text being edited in place ends the edit and deletes the
// whole selection.
TEST_F(SystemModelGUITest, DeleteEndsATextEditAndTakesTheWholeSelection) {
    SystemModelGUI& f = open();
    const int a = block(0, 0);
    f.findChild<DiagramToolsPanel*>()->cmdEdit_Click(10);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 200), QPointF(300, 200),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press goes to the viewport, where a scroll area receives its mouse events. sendEvent
    // returns only after the event is handled, so the editor can be checked at once.
    QCoreApplication::sendEvent(f.findChild<DiagramCanvas*>("MetaDraw")->viewport(), &press);
    ASSERT_TRUE(md().textEditing());
    ASSERT_NE(f.findChild<DiagramCanvas*>("MetaDraw")->textEditor(), nullptr);
    f.findChild<DiagramCanvas*>("MetaDraw")->textEditor()->setPlainText(QStringLiteral("Gain"));
    // The handle is read while the edit is still running, because the text can only be asked for
    // as the edited one until the edit ends.
    const int text = md().editedText();
    md().setSelection({text, a});
    f.findChild<SystemDiagramPanel*>()->ClearDiagramSelection();
    EXPECT_FALSE(md().textEditing());
    // Nothing may be left: ending the edit must not bring the text back with "Gain" in it after
    // the deletion.
    EXPECT_EQ(md().objectCount(), 0);
}

TEST_F(SystemModelGUITest, BadInputGetsAMessageAndLosesNothing) {
    // A foreign file where the analysis's diagram should be.
    const QString foreign = scratch(QStringLiteral("Bridge.mdr"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"ZVKVLM\"\r\n1.39\r\n");
    // Closing writes the buffered bytes to disk before the window reads the file.
    file.close();
    // Loading takes the diagram from this path when it is set, so it has to be in place before
    // open().
    session.SystemDiagramTempPath = foreign;
    threeModules();
    open();
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "File Read Error");
    // The message shows the path with the platform's own separators, so the expected one is
    // converted in the same way.
    EXPECT_TRUE(ui_->prompts.back().text.contains(QDir::toNativeSeparators(foreign)));
    EXPECT_EQ(md().objectCount(), 0);
    // Leaving the screen stores the diagram. After a failed reading that diagram is empty, and it
    // must not be written over the foreign file, which is compared byte for byte below.
    gui_.reset();
    QFile again(foreign);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("\"ZVKVLM\"\r\n1.39\r\n"));

    // A module number outside 1 to 10 typed into the panel.
    SystemModelGUI& g = open();
    const int three = block(3, 0);
    md().select(three);
    g.MetaDraw_ObjectSelected();
    ASSERT_EQ(session.CurrentModule, 3);
    ui_->prompts.clear();
    gui_->findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("12"));
    // Setting the text from code is not typing, so the test raises the edit flag itself before it
    // calls the handler for the lost focus.
    session.UserEdited = true;
    gui_->txt_ModuleNumber_LostFocus();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "System Number Out of Range");
    EXPECT_EQ(ui_->prompts[0].text, "Must be a number from 1 to 10.");
    // The refused 12 leaves three places at 3: the current module, the block's attribute and the
    // box, which goes back to the old number.
    EXPECT_EQ(session.CurrentModule, 3);
    EXPECT_EQ(md().attribute(three, QStringLiteral("Number")), "3");
    EXPECT_EQ(gui_->findChild<QLineEdit*>("txt_ModuleNumber")->text(), "3");
}

// Leaving the screen keeps the diagram in the temporary file, and the next
// loading brings it back with its blocks' module names.
TEST_F(SystemModelGUITest, TheDiagramOutlivesTheWindow) {
    open();
    const int h = block(2, 0);
    // The name is changed on the block alone. Finding it in the modules table later shows that
    // loading carried it over from the diagram.
    md().setAttribute(h, QStringLiteral("Name"), QStringLiteral("Divider"));
    // This writes the temporary file and puts its path into the session, where the next open()
    // finds it.
    gui_.reset();
    const QString temp = settings.HomeFolder + QStringLiteral("/Temp/tempSysGUIFile.mdr");
    EXPECT_EQ(session.SystemDiagramTempPath, temp);
    ASSERT_TRUE(QFile::exists(temp));
    SystemModelGUI& f = open();
    ASSERT_EQ(f.canvas().objectCount(), 1);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2], "Divider");
    // The chain reaches the block's module.
    EXPECT_EQ(analysis.system.ModuleCount, 2);
}

// The window as a user sees it, with a few blocks, a text and a group.
TEST_F(SystemModelGUITest, LooksRightWithADiagram) {
    // A 1280 x 800 screen.
    session.ScreenScaleX = 1.25;
    // Both scales are measured against 1024 x 768: 1280 / 1024 = 1.25 and 800 / 768 is about 1.04.
    session.ScreenScaleY = 800.0 / 768.0;
    threeModules();
    analysis.system[1].row(1).ModuleParameterName = QStringLiteral("Vin");
    analysis.system[1].row(2).ModuleParameterName = QStringLiteral("Gain");
    analysis.system[1].ModuleRowCount = 2;
    SystemModelGUI& f = open();
    f.tab_Views->setCurrentIndex(2);
    f.MetaDraw_DragDrop(QStringLiteral("symbol:sensor"), 1500, 1500);
    f.MetaDraw_DragDrop(QStringLiteral("symbol:amplifier"), 4500, 1500);
    f.MetaDraw_DragDrop(QStringLiteral("shape:2"), 7500, 1500);
    const int t = md().addObject(DiagramKind::Text, 600, 3000, 4000, 3400);
    md().setText(t, QStringLiteral("Signal chain"));
    // Positions follow the order of the drops, so 2 and 3 are the amplifier and the square. The
    // sensor stays at 1 and is selected after the grouping.
    md().setSelection({md().handleAt(2), md().handleAt(3)});
    f.findChild<DiagramToolsPanel*>()->cmdGroup_Click(0);
    md().select(md().handleAt(1));
    f.SetSelectedObjectKey(QStringLiteral("Number"), QStringLiteral("1"));
    // Pending layout and paint events are handled first, so that the picture shows the finished
    // window.
    QCoreApplication::processEvents();
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system_model_gui.png"));
    EXPECT_EQ(session.CurrentModule, 1);
    // At this screen scale the grid's columns must fit its width without scrolling.
    EXPECT_FALSE(f.ss_data->horizontalScrollBar()->isVisible());
}

}  // namespace
