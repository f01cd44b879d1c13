// The link between the System GUI's blocks and the modules: renumbering
// after an insertion or deletion, the names read from an opened diagram, the
// keys stripped from pasted copies, the emptied panel and the page resets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramHandOver.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/SystemModelGUI.h"

namespace {

// These two keys are the link between a diagram object and a module: the number is stored as text,
// and an object with an empty number belongs to no module.
const QString kNumber = QStringLiteral("Number");
const QString kName = QStringLiteral("Name");

// Each test fills the module tables first, opens the window on them, then draws blocks and calls
// the GUI as a command or a mouse action would. The helpers return handles, so a test can still
// address a block after its number has changed.
class SystemModelGUILinkTest : public SystemGUIWindowTest {
protected:
    // `count` modules named "Stage i" with parameter "R<i>", module 1 current.
    SystemModelGUI& open(int count) {
        // Count, names and rows are all set before openWindow, so the window starts from a
        // complete chain. Parameter "R<i>" marks which module a row came from, which lets the
        // tests notice rows that end up in another module.
        analysis.system.ModuleCount = qint16(count);
        for (int m = 1; m <= count; ++m) {
            // Module tables are addressed from 1, so the loop starts there and slot 0 is left
            // alone.
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
                QStringLiteral("Stage %1").arg(m);
            analysis.system[m].row(1).ModuleParameterName = QStringLiteral("R%1").arg(m);
            analysis.system[std::size_t(m)].ModuleRowCount = 1;
        }
        // With no modules there is nothing to be current, hence 0.
        session.CurrentModule = count > 0 ? 1 : 0;
        return openWindow();
    }
    // Draws on the main diagram unless another scene is given. The left edge depends on how many
    // objects exist, so blocks never overlap: the third (n = 2) spans 600 to 800, leaving a gap of
    // 100 after the second.
    int block(const QString& number, const QString& name, DiagramScene* on = nullptr) {
        DiagramScene& s = on ? *on : md();
        const int n = s.objectCount();
        const int h = s.addObject(DiagramKind::Rectangle, 300 * n, 300, 300 * n + 200, 500);
        s.setAttribute(h, kNumber, number);
        s.setAttribute(h, kName, name);
        return h;
    }
    // Tables shifted as the module commands leave them.
    void shiftNames(const std::vector<const char*>& names) {
        // The first name goes to module 1. Slots past the end of the list keep their old text:
        // three names given after open(4) leave "Stage 4" in slot 4 as well as in slot 3, and only
        // the lowered count takes slot 4 out of the chain.
        for (std::size_t i = 0; i < names.size(); ++i)
            analysis.system.SystemModuleTable.ModuleName[i + 1] = QString::fromLatin1(names[i]);
    }
};

TEST_F(SystemModelGUILinkTest, BlocksFollowADeletedModule) {
    SystemModelGUI& f = open(4);
    // Sized 5 so that the index is the original module number; b[3] stays the block drawn for
    // module 3 whatever number it carries later.
    int b[5];
    for (int m = 1; m <= 4; ++m)
        b[m] = block(QString::number(m), QStringLiteral("Stage %1").arg(m));
    // Module 2 deleted: 3 and 4 moved down, the count is 3.
    shiftNames({"Stage 1", "Stage 3", "Stage 4"});
    // The rows follow the names down: module 2 now holds R3 and module 3 holds R4.
    for (int m = 2; m <= 3; ++m) {
        analysis.system[m].row(1).ModuleParameterName = QStringLiteral("R%1").arg(m + 1);
    }
    analysis.system[4].row(1).ModuleParameterName.clear();
    analysis.system.ModuleCount = 3;
    session.CurrentModule = 1;
    // For a deletion the call comes after the tables have shifted, with the new count and the
    // deleted position. Blocks numbered above 2 drop by one and take their names from the shifted
    // table.
    f.RenumberDiagramModules(analysis.system.ModuleCount, 2, QStringLiteral("Delete"));
    EXPECT_EQ(md().attribute(b[1], kNumber), "1");
    EXPECT_EQ(md().attribute(b[2], kNumber), "2");  // the deleted module's, left to the command
    EXPECT_EQ(md().attribute(b[3], kNumber), "2");
    EXPECT_EQ(md().attribute(b[3], kName), "Stage 3");
    EXPECT_EQ(md().attribute(b[4], kNumber), "3");
    EXPECT_EQ(md().attribute(b[4], kName), "Stage 4");
    // The boxes and the current module are the last block renumbered's.
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "3");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Stage 4");
    EXPECT_EQ(session.CurrentModule, 3);
    // Passing through the boxes moved no module's rows into another.
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(analysis.system[m].row(1).ModuleParameterName,
                  QStringLiteral("R%1").arg(m == 1 ? 1 : m + 1));
    EXPECT_EQ(analysis.system.ModuleCount, 3);

    // With `to` above the count nothing is renumbered.
    f.RenumberDiagramModules(analysis.system.ModuleCount, 4, QStringLiteral("Delete"));
    // Position 4 is past the count of 3, so even the last block keeps its number.
    EXPECT_EQ(md().attribute(b[4], kNumber), "3");
}

TEST_F(SystemModelGUILinkTest, BlocksFollowAnInsertedModule) {
    SystemModelGUI& f = open(3);
    const int one = block("1", "Stage 1"), two = block("2", "Stage 2"),
              three = block("3", "Stage 3");
    // An empty module at 2: the old 2 and 3 moved up.
    shiftNames({"Stage 1", "", "Stage 2", "Stage 3"});
    analysis.system[4].row(1).ModuleParameterName = QStringLiteral("R3");
    analysis.system[3].row(1).ModuleParameterName = QStringLiteral("R2");
    analysis.system[2].row(1).ModuleParameterName.clear();
    analysis.system.ModuleCount = 4;
    // The inserted, still empty module is current, as the starting point for the renumbering.
    session.CurrentModule = 2;
    // Unlike the deletion, the first argument is the count before the insertion, 3, while
    // ModuleCount is already 4. Blocks 2 and 3 become 3 and 4.
    f.RenumberDiagramModules(3, 2, QStringLiteral("Insert"));
    EXPECT_EQ(md().attribute(one, kNumber), "1");
    EXPECT_EQ(md().attribute(two, kNumber), "3");
    EXPECT_EQ(md().attribute(two, kName), "Stage 2");
    EXPECT_EQ(md().attribute(three, kNumber), "4");
    EXPECT_EQ(md().attribute(three, kName), "Stage 3");
    // The box ends on 3, not 4, so the old block 2 was handled last. Working from the top down
    // matters: raising 2 to 3 first would leave two blocks numbered 3.
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "3");
    // The new module must stay empty although it was current when the boxes began to change.
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "");
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, "R2");
    EXPECT_EQ(analysis.system[4].row(1).ModuleParameterName, "R3");
}

TEST_F(SystemModelGUILinkTest, OtherModesOnlyDeselect) {
    SystemModelGUI& f = open(3);
    const int two = block("2", "Stage 2");
    // The mode has to match exactly: another case, an empty string or a trailing space renumbers
    // nothing. The block is selected anew for each mode, so every pass shows the deselection by
    // itself.
    for (const char* mode : {"insert", "DELETE", "", "Insert "}) {
        md().setSelection({two});
        f.RenumberDiagramModules(3, 1, QString::fromLatin1(mode));
        EXPECT_EQ(md().selectedCount(), 0) << mode;
        EXPECT_EQ(md().attribute(two, kNumber), "2") << mode;
    }
}

TEST_F(SystemModelGUILinkTest, NamesAndTheCountComeFromTheNumberedBlocks) {
    SystemModelGUI& f = open(1);
    // Blocks are listed as number and name in drawing order, which matters when two claim the same
    // module. The names to expect are given by module number and need not cover the whole chain.
    struct Case {
        std::vector<std::pair<const char*, const char*>> blocks;
        int count;
        std::vector<std::pair<int, const char*>> names;
    };
    // The count follows the highest usable number, not how many blocks there are: 1, 2 and 5 give
    // a count of 5. The spaces around "Amp" are dropped on reading.
    const std::vector<Case> cases{
        // Nothing named: the tables stay.
        {{{"1", ""}, {"", "Loose"}, {"abc", "Text"}, {"0", "Zero"}}, 1, {{1, "Stage 1"}}},
        // The highest block keeps its module in the chain.
        {{{"1", "Sensor"}, {"2", " Amp "}, {"5", "ADC"}},
         5,
         {{1, "Sensor"}, {2, "Amp"}, {5, "ADC"}}},
        // 2.5 is module 2 (halves to even); the later of two 2s names it.
        {{{"2.5", "First"}, {"2", "Second"}}, 2, {{2, "Second"}}},
        // Past the chain's last module: ignored, the rest still read.
        {{{"11", "Eleven"}, {"99999", "Big"}, {"3", "Three"}}, 3, {{3, "Three"}}},
    };
    for (const Case& c : cases) {
        // One window serves all cases, so the diagram, the count and the names are put back each
        // time; otherwise a name read in one case would pass for a result of the next.
        md().clear();
        analysis.system.ModuleCount = 1;
        for (int m = 1; m <= 13; ++m)
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
                m == 1 ? QStringLiteral("Stage 1") : QString();
        for (const auto& [number, name] : c.blocks)
            block(QString::fromLatin1(number), QString::fromLatin1(name));
        f.findChild<SystemDiagramPanel*>()->ReadModuleNamesFromDiagram();
        EXPECT_EQ(analysis.system.ModuleCount, c.count) << c.blocks.front().second;
        for (const auto& [m, name] : c.names)
            EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[std::size_t(m)], name);
        // Numbers such as 11 must not be written into the slots beyond the chain's last module
        // either.
        for (int m = 11; m <= 13; ++m)
            EXPECT_TRUE(analysis.system.SystemModuleTable.ModuleName[std::size_t(m)].isEmpty());
    }
}

TEST_F(SystemModelGUILinkTest, PastedCopiesOnTheScratchCanvasStandForNoModule) {
    SystemModelGUI& f = open(2);
    DiagramScene& scratch = f.MDraw->model();
    const int a = block("1", "Stage 1", &scratch), b = block("2", "Stage 2", &scratch);
    // A second block numbered 2 stays out of the selection. It keeps its keys, which shows that
    // the stripping goes by selection and not by number.
    const int c = block("2", "Stage 2", &scratch);
    scratch.setSelection({a, b});
    ClearSelectedObjectKeys(scratch);
    EXPECT_EQ(scratch.attribute(a, kNumber), "");
    EXPECT_EQ(scratch.attribute(b, kName), "");
    EXPECT_EQ(scratch.attribute(c, kNumber), "2");
}

TEST_F(SystemModelGUILinkTest, APastedBlockStandsForNoModule) {
    SystemModelGUI& f = open(2);
    const int two = block("2", "Stage 2");
    const int text = md().addObject(DiagramKind::Text, 0, 0, 900, 300);
    md().setText(text, QStringLiteral("Chain"));
    md().setSelection({two, text});
    // The main canvas gets the focus before the edit commands run, so that they act on it.
    f.findChild<DiagramCanvas*>("MetaDraw")->setFocus();
    // Index 1 copies the selection and index 2 pastes it, which takes the diagram from two objects
    // to four.
    f.mnu_EditOption_Click(1);
    f.mnu_EditOption_Click(2);
    // The checks below address objects 3 and 4 by position, so the test stops here if the paste
    // did not add both.
    ASSERT_EQ(md().objectCount(), 4);
    const DiagramObject copy = md().objectData(md().handleAt(3));
    EXPECT_TRUE(copy.attributes.value(kNumber).isEmpty());
    EXPECT_TRUE(copy.attributes.value(kName).isEmpty());
    // Placed where the canvas places a paste, a little below and right.
    EXPECT_EQ(md().bounds(md().handleAt(3)).topLeft(),
              md().bounds(two).topLeft() + QPoint(8 * session.TwipsPerPixelX, 8 * session.TwipsPerPixelY));
    // Only the module keys are stripped; a pasted text object keeps its text.
    EXPECT_EQ(md().objectData(md().handleAt(4)).text, "Chain");
    EXPECT_EQ(md().attribute(two, kNumber), "2");
    // Nothing of the copy may be left behind on the scratch canvas.
    EXPECT_EQ(f.MDraw->model().objectCount(), 0);
    // Block 2 is still found alone.
    EXPECT_TRUE(f.findChild<SystemDiagramPanel*>()->FindDiagramObject(kNumber, QStringLiteral("2")));
    // The search leaves what it found selected. A copy that had kept its number would be a second
    // match for "2".
    EXPECT_EQ(md().selection(), std::vector<int>{two});
}

TEST_F(SystemModelGUILinkTest, TheEmptiedPanelForgetsTheAreaAndUnits) {
    SystemModelGUI& f = open(2);
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("2"));
    f.findChild<ModuleIdentityPanel*>()->setShownUnits({3, QStringLiteral("V"), QStringLiteral("mV")});
    // The list is emptied beforehand, so there is no entry left to go back to; the remembered
    // index 3 must still become -1.
    f.findChild<QComboBox*>("cbo_MeasArea")->clear();
    f.ClearModulePanel();
    EXPECT_EQ(f.findChild<ModuleIdentityPanel*>()->shownUnits().measAreaIndex, -1);
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_MeasArea")->currentIndex(), -1);
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
    EXPECT_TRUE(f.findChild<ModuleIdentityPanel*>()->shownUnits().output.isEmpty());
    EXPECT_TRUE(f.findChild<ModuleIdentityPanel*>()->shownUnits().uncertainty.isEmpty());
}

// A block, a link or several objects of no module empty the panel; the
// number typed next shows that module and leaves its rows as they were.
TEST_F(SystemModelGUILinkTest, ANumberTypedAfterAnEmptiedPanelKeepsTheModulesRows) {
    SystemModelGUI& f = open(2);
    const int two = block("2", "Stage 2");
    const int free = block("", "");
    const int one = block("1", "Stage 1");
    auto* number = f.findChild<QLineEdit*>("txt_ModuleNumber");
    // The first selection is a block without a number, the second is two objects, one of which
    // does belong to module 1.
    const std::vector<std::vector<int>> emptying = {{free}, {one, free}};
    for (const std::vector<int>& selection : emptying) {
        md().setSelection({two});
        f.MetaDraw_ObjectSelected();
        // Each pass has to start from module 2, or finding it current at the end would prove
        // nothing.
        ASSERT_EQ(session.CurrentModule, 2);
        md().setSelection(selection);
        f.MetaDraw_ObjectSelected();
        EXPECT_TRUE(number->text().isEmpty());
        number->setText(QStringLiteral("2"));
        // Setting the text from code is not typing, so the flag is raised by hand before the box
        // loses the focus.
        session.UserEdited = true;
        f.txt_ModuleNumber_LostFocus();
        EXPECT_EQ(session.CurrentModule, 2);
        // If the emptied panel were stored into a module on the way, R2 or R1 would be lost here.
        EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "R2");
        EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "R1");
        EXPECT_EQ(f.ss_data->cellText(1, 1), "R2");
    }
}

TEST_F(SystemModelGUILinkTest, ResettingTheCanvasPointsAtAnEmptyTemporaryFile) {
    SystemModelGUI& f = open(1);
    const QString temp = TemporaryDiagramPath(settings);
    // A leftover from an earlier run is removed first, so the check after the reset shows that
    // resetting creates no file.
    QFile::remove(temp);
    session.SystemDiagramTempPath = QStringLiteral("(Untitled)");
    f.findChild<SystemDiagramPanel*>()->ResetDiagramCanvas();
    EXPECT_EQ(session.SystemDiagramTempPath, temp);
    EXPECT_FALSE(QFile::exists(temp));
    // An earlier diagram in the temporary file is gone.
    QFile file(temp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    // Closing writes the text out and releases the file; on Windows an open file could not be
    // deleted by the reset.
    file.close();
    // A width of 0 makes sure that the value checked below was set by this reset and not left from
    // the previous one.
    session.SystemDiagramStateWidth = 0;
    f.findChild<SystemDiagramPanel*>()->ResetDiagramCanvas();
    EXPECT_FALSE(QFile::exists(temp));
    // Both of the saved page's sizes, not the height alone.
    EXPECT_EQ(session.SystemDiagramState, session.DiagramPageHeight);
    EXPECT_EQ(session.SystemDiagramStateWidth, session.DiagramPageWidth);

    // The page reset is also checked alone: it must give the scene the same size that the session
    // records, width and height each in its place.
    f.findChild<SystemDiagramPanel*>()->ResetDiagramPage();
    EXPECT_EQ(session.SystemDiagramState, session.DiagramPageHeight);
    EXPECT_EQ(session.SystemDiagramStateWidth, session.DiagramPageWidth);
    EXPECT_EQ(md().pageSize(), QSize(session.DiagramPageWidth, session.DiagramPageHeight));
}

}  // namespace
