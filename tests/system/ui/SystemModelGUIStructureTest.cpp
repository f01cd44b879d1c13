// The System GUI window's parameter rows and modules (inserted and deleted
// with their blocks) and its equation boxes' file and font buttons, driven
// through the window's menus and buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

#include "model/ModuleCorrelationTables.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramPainting.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/StateComparison.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/DiagramToolsPanel.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/MenuTree.h"

namespace {

// Keys of the two attributes that tie a drawn block to its module. block() writes both and
// numberOf() reads the number back, so the renumbering checks rest on this spelling.
const QString kNumber = QStringLiteral("Number");
const QString kName = QStringLiteral("Name");

// Each test fills the analysis tables with chain(), opens the window on them and, where modules
// matter, draws their blocks with blocks(). It then works the window and compares four things: the
// tables, the grids, the canvas and the prompts recorded in ui_. Answers to questions and dialogs
// are queued in ui_ before the command that raises them.
class SystemModelGUIStructureTest : public SystemGUIWindowTest {
protected:
    // The base class sets up first, then the subject parameter gets its value. chain() copies that
    // value into module 1's input row, so it must stand before any test body runs.
    void SetUp() override {
        SystemGUIWindowTest::SetUp();
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // Room for the correlations and three samples a row.
        analysis.system.ModulePairSampleMax = 30;
        CopyCorrelationArrays(analysis);
        // All ten module slots get room, not just those a test fills, because inserted and added
        // modules take slots past the first chain. A failed resize is a fatal failure in SetUp, so
        // the test body is then not run.
        for (int m = 1; m <= 10; ++m) {
            analysis.system.ModulePairSampleCount[std::size_t(m)] = 2;
            ASSERT_TRUE(ResizeModuleCorrelationArrays(analysis, m, 3));
        }
    }
    // Modules named A, B, C...; module m's rows a1, b1... with their
    // worksheet data, samples and coefficient equations marked by m * 100 + r.
    void chain(int modules, int rows) {
        analysis.system.ModuleCount = qint16(modules);
        // Any other value has to be set after chain(), as the series system test does with 1,
        // because this line puts it back to 0.
        analysis.system.ModuleEditAllowed = 0;
        for (int m = 1; m <= modules; ++m) {
            // Module numbers start at 1, so m = 3 gives 'A' + 2, which is C, and its second row is
            // named c2.
            const QChar letter(QLatin1Char(char('A' + m - 1)));
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] = QString(letter);
            QStringList names;
            for (int r = 1; r <= rows; ++r) {
                const QString name = QString(letter.toLower()) + QString::number(r);
                names << name;
                // The mark tells where a row came from after it has moved: row 5 of module 2
                // carries 205. With at most 30 rows to a module, no two rows share a mark.
                const int v = m * 100 + r;
                analysis.system[m].row(r).ModuleParameterName =
                    analysis.system[m].row(r).ModuleParameterLabel = name;
                analysis.system[m].row(r).ModuleParameterNominal = 1.0;
                analysis.system[m].row(r).ModuleParameterStdUncertainty = 0.1;
                analysis.system[m].row(r).ModuleParameterConfidence = 95.0;
                // The sum equation stored below has a derivative of 1 with respect to each row's
                // name, so this coefficient agrees with it.
                analysis.system[m].row(r).ModuleParameterCoefficient = 1.0;
                analysis.system[m].row(r).ModuleParameterLimitsEntered = -1;
                analysis.system[m].row(r).ModuleWorksheetSampleMean = v;
                analysis.system[m].row(r).ModuleWorksheetSamples.at(2) = v;
                analysis.system[m].row(r).ModuleCoefficientEquationRtf =
                    QStringLiteral("k = %1").arg(v);
            }
            analysis.system[std::size_t(m)].ModuleRowCount = qint16(rows);
            // Two rows in module 1 give "y = a1 + a2". Without rows the equation stays empty
            // instead of being a bare "y = ".
            analysis.system[std::size_t(m)].ModuleEquationRtf =
                rows > 0 ? QStringLiteral("y = ") + names.join(" + ") : QString();
        }
        // Module 1's input is the system input, the subject parameter, as
        // every store of the module's rows leaves it.
        analysis.system[1].row(kModuleInputRow).ModuleParameterNominal =
            analysis.records.SUParameter.NominalValue;
        // The format goes with the value, so that the input row matches the subject parameter in
        // both.
        analysis.system[1].row(kModuleInputRow).ModuleParameterNominalFormat =
            analysis.records.SUParameter.NominalValueFormat;
        // Zero stands for no module shown, which is also what the session holds after the last
        // module of a chain is deleted.
        session.CurrentModule = modules > 0 ? 1 : 0;
    }
    // Row r of module m holds what chain() gave row `was`.
    void expectRow(int m, int r, int was) {
        // The trace puts the row and module into the failure text; without it, a failure in one of
        // the loops would not tell which row was wrong.
        SCOPED_TRACE(QStringLiteral("row %1 of module %2").arg(r).arg(m).toStdString());
        // The expected mark is built from the row's old place: expectRow(1, 6, 5) wants name a5
        // and mark 105 on row 6. Both name and mark use m as well, so this helper suits rows moved
        // within their module, not modules moved to another slot.
        const int v = m * 100 + was;
        EXPECT_EQ(analysis.system[m].row(r).ModuleParameterName,
                  QStringLiteral("%1%2").arg(QChar('a' + m - 1)).arg(was));
        EXPECT_EQ(analysis.system[m].row(r).ModuleWorksheetSampleMean, v);
        EXPECT_EQ(analysis.system[m].row(r).ModuleWorksheetSamples.at(2), v);
        EXPECT_EQ(analysis.system[m].row(r).ModuleCoefficientEquationRtf,
                  QStringLiteral("k = %1").arg(v));
        // The grid is compared with the table for module m, so m has to be the module the window
        // is showing.
        EXPECT_EQ(gui_->ss_data->cellText(r, 1), analysis.system[m].row(r).ModuleParameterName);
    }
    // An inserted row must hold defaults, not just blanks: a unit factor of 1.0 and a coefficient
    // format with three decimals. The rows of an inserted module are checked for four decimals
    // instead, so the two sets of expectations are not interchangeable.
    void expectEmptyRow(int m, int r) {
        SCOPED_TRACE(QStringLiteral("new row %1 of module %2").arg(r).arg(m).toStdString());
        EXPECT_EQ(analysis.system[m].row(r).ModuleParameterName, QString());
        EXPECT_EQ(analysis.system[m].row(r).ModuleWorksheetSamples.at(2), 0.0);
        EXPECT_EQ(analysis.system[m].row(r).ModuleCoefficientEquationRtf, QString());
        EXPECT_EQ(analysis.system[m].row(r).ModuleParameterCoefficientFormat, "#,##0.000");
        EXPECT_EQ(analysis.system[m].row(r).ModuleWorksheetUnitFactor, 1.0);
        EXPECT_EQ(gui_->ss_data->cellText(r, 1), QString());
    }
    int block(int m, const QString& name) {
        // The count of objects already drawn sets the position: the first block spans 0 to 300,
        // the second 400 to 700, and so on, which keeps a gap of 100 between neighbours.
        const int n = md().objectCount();
        const int h = md().addObject(DiagramKind::Rectangle, 400 * n, 300, 400 * n + 300, 600);
        md().setAttribute(h, kNumber, QString::number(m));
        md().setAttribute(h, kName, name);
        return h;
    }
    // One block per module, numbered and named as the tables.
    std::vector<int> blocks() {
        // The leading 0 is a filler that makes b[m] the block of module m. The handles keep to
        // their blocks: after a renumbering, b[3] is still the block first drawn for module 3,
        // whatever number it carries by then.
        std::vector<int> b{0};
        for (int m = 1; m <= analysis.system.ModuleCount; ++m)
            b.push_back(block(m, analysis.system.SystemModuleTable.ModuleName[std::size_t(m)]));
        return b;
    }
    void focus(QWidget* w) {
        // A widget holds the keyboard focus only inside the active window, so the window is
        // activated first. The events are then processed so that the focus change has taken effect
        // before a command looks at it.
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // The block clicked on the canvas: its module is shown.
    void choose(int h) {
        focus(gui_->findChild<DiagramCanvas*>("MetaDraw"));
        // The selection is set before the handler is called, so that the handler finds h as the
        // one selected block.
        md().setSelection({h});
        gui_->MetaDraw_ObjectSelected();
    }
    void onGrid(int row) {
        focus(gui_->ss_data);
        // SetActiveCell takes the column first, whereas cellText takes the row first. Swapping the
        // two here would put the cursor on row 1 of another column.
        gui_->ss_data->SetActiveCell(1, row);
    }
    // Finds an action by menu name and index. In these tests mnu_EditOption 6 inserts and 7
    // deletes rows, while mnu_EditModule 0 adds, 1 inserts and 2 deletes a module. Some steps
    // trigger the action and others call the click handler with the same index.
    QAction* item(const char* name, int index) {
        return findMenuItem(gui_->MenuBar, QString::fromLatin1(name), index);
    }
    // Writes a file into the scratch folder "eq", creating the folder at need, and returns its
    // full path for queuing as a dialog answer. A failed write is reported, but the path is still
    // returned.
    QString write(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(scratch("eq"));
        const QString path = scratch("eq/" + name);
        EXPECT_TRUE(saveFileAtomically(path, bytes));
        return path;
    }
    QString numberOf(int h) { return md().attribute(h, kNumber); }
};

// ---- parameter rows ----

TEST_F(SystemModelGUIStructureTest, InsertRowMovesTheRowsBelowWithTheirDataAndCorrelations) {
    chain(1, 12);
    // The indices are module, row and row. The pair spans the insertion point at row 5, so only
    // its second row should move.
    analysis.system.ModuleCorrelations.at(1, 3, 7) = 0.5;
    SystemModelGUI& f = openWindow();
    // Cleared after the window has opened, so that the flag found set further down can only come
    // from the insertion.
    session.AnalysisChanged = false;

    onGrid(5);
    item("mnu_EditOption", 6)->trigger();
    EXPECT_TRUE(ui_->prompts.empty());
    for (int r = 1; r <= 4; ++r)
        expectRow(1, r, r);
    expectEmptyRow(1, 5);
    // The twelve old rows now end at 13: row 6 holds a5 and row 13 holds a12.
    for (int r = 6; r <= 13; ++r)
        expectRow(1, r, r - 1);
    EXPECT_EQ(analysis.system[1].ModuleRowCount, 13);
    // Row 3 lies above the new row and stays, row 7 becomes row 8. The old place has to be zero
    // again, since row 7 now holds a6, which was correlated with nothing.
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 3, 8), 0.5);
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 3, 7), 0.0);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(f.ss_data->ActiveRow(), 5);
    EXPECT_EQ(f.ss_data->ActiveCol(), 1);
    // The picker follows the rows.
    ASSERT_EQ(f.cbo_ParamName->count(), 13);
    // The picker counts from 0, so index 5 is row 6, where a5 now stands behind the empty row 5.
    EXPECT_EQ(f.cbo_ParamName->itemText(5), "a5");

    onGrid(2);
    f.mnu_EditOption_Click(6);
    // Row 2 lies above both rows of the pair, so both indices go up by one, from (3, 8) to (4, 9).
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 4, 9), 0.5);

    // A block of rows 4 to 6: three rows before row 4.
    focus(f.ss_data);
    // The arguments are first column, first row, last column, last row. The number of selected
    // rows, here three, is the number of rows inserted.
    f.ss_data->SetSelection(1, 4, 2, 6);
    f.mnu_EditOption_Click(6);
    for (int r = 4; r <= 6; ++r)
        expectEmptyRow(1, r);
    // The insertion at row 2 had already moved a3 to row 4, and the three new rows take it on to
    // row 7.
    expectRow(1, 7, 3);
    EXPECT_EQ(f.ss_data->ActiveRow(), 4);
    EXPECT_EQ(f.ss_data->ActiveCol(), 1);
    // Twelve rows to begin with, then one, one and three more.
    EXPECT_EQ(analysis.system[1].ModuleRowCount, 17);
    EXPECT_TRUE(ui_->prompts.empty());
}

// With all thirty rows filled, an insertion would drive the last one off the end of the table. The
// command has to refuse, name the row at risk and leave both the table and the grid alone.
TEST_F(SystemModelGUIStructureTest, ARowInUseAtRowThirtyIsNeverPushedOut) {
    chain(1, 30);
    openWindow();
    // The copy is taken once the window is open, so that anything opening it does to the analysis
    // is not counted as a change by the command.
    const Analysis before = analysis;
    onGrid(5);
    gui_->mnu_EditOption_Click(6);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("a30")) << ui_->prompts[0].text.toStdString();
    EXPECT_EQ(differingAnalysisValues(analysis, before), QStringList());
    EXPECT_EQ(gui_->ss_data->cellText(30, 1), "a30");
}

TEST_F(SystemModelGUIStructureTest, DeleteRowMovesTheRowsBelowUpAndAsksForNamedRows) {
    chain(1, 8);
    analysis.system.ModuleCorrelations.at(1, 3, 7) = 0.5;
    // Only the name and label go; the row keeps its samples and its mark. This shows that the
    // question depends on the name and not on the row's other data.
    analysis.system[1].row(5).ModuleParameterName.clear();
    analysis.system[1].row(5).ModuleParameterLabel.clear();
    SystemModelGUI& f = openWindow();

    // A row without a name goes without a question; the pair (3, 7) moves up.
    onGrid(5);
    item("mnu_EditOption", 7)->trigger();
    EXPECT_TRUE(ui_->prompts.empty());
    // With row 5 gone, a6 moves up to row 5 and a8 to row 7, each with its own data.
    expectRow(1, 5, 6);
    expectRow(1, 7, 8);
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 3, 6), 0.5);
    // The last row's old place has to be blanked in the grid as well, or a8 would show twice.
    EXPECT_EQ(f.ss_data->cellText(8, 1), QString());

    // A named row: No keeps it.
    onGrid(2);
    // The answer has to be queued before the command runs, because the question comes up inside
    // the call.
    ui_->answers = {MsgAnswer::No};
    f.mnu_EditOption_Click(7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the parameter a2?");
    EXPECT_EQ(ui_->prompts[0].title, "Warning");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
    expectRow(1, 2, 2);

    // A block of three, one question, three rows gone.
    ui_->prompts.clear();
    focus(f.ss_data);
    // Column 1, rows 1 to 3. The rows now read a1, a2, a3, a4, a6, a7, a8, so the selection covers
    // the first three of them.
    f.ss_data->SetSelection(1, 1, 1, 3);
    ui_->answers = {MsgAnswer::Yes};
    f.mnu_EditOption_Click(7);
    // One question; then the equation, which used the three, says so.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the selected parameters?");
    EXPECT_TRUE(ui_->prompts[1].text.contains("still uses a1, a2, a3"))
        << ui_->prompts[1].text.toStdString();
    // Of the seven rows a4, a6, a7 and a8 remain, which puts a4 on row 1 and a6 on row 2.
    expectRow(1, 1, 4);
    expectRow(1, 2, 6);
    EXPECT_EQ(analysis.system[1].ModuleRowCount, 4);
    // The pair belonged to a3 and a7. Once a3 is deleted its correlation must go too, and not pass
    // to the rows that move into places 3 and 6.
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 3, 6), 0.0);
}

// The row commands act only while the grid has the focus. From a text box each one answers with
// its own message, worded slightly differently for insert and delete, and the analysis stays as it
// was.
TEST_F(SystemModelGUIStructureTest, RowCommandsOutsideTheGridOnlyTellWhereToGo) {
    chain(1, 3);
    SystemModelGUI& f = openWindow();
    const Analysis before = analysis;
    focus(f.findChild<QLineEdit*>("txt_ModuleName"));
    f.mnu_EditOption_Click(6);
    f.mnu_EditOption_Click(7);
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>{
                  "Please place the cursor on the desired Error Source in the table.",
                  "Please insert the cursor on the desired Error Source in the table."}));
    EXPECT_EQ(differingAnalysisValues(analysis, before), QStringList());
}

// ---- modules ----

TEST_F(SystemModelGUIStructureTest, InsertModuleOpensAnEmptySlotAndRenumbersTheBlocks) {
    chain(4, 2);
    SystemModelGUI& f = openWindow();
    const std::vector<int> b = blocks();
    choose(b[2]);
    // The number box is checked first because the module commands take their module from it. With
    // anything but 2 there, the rest of the test would be judging another slot.
    ASSERT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "2");
    ASSERT_TRUE(item("mnu_EditModule", 1)->isEnabled());
    item("mnu_EditModule", 1)->trigger();

    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(analysis.system.ModuleCount, 5);
    EXPECT_EQ(numberOf(b[1]), "1");
    // The handles are the old ones: the block drawn for module 2 now reads 3 but is still named B.
    // Only the number changes, since a name belongs to its block.
    for (int m = 2; m <= 4; ++m) {
        EXPECT_EQ(numberOf(b[std::size_t(m)]), QString::number(m + 1));
        EXPECT_EQ(md().attribute(b[std::size_t(m)], kName), QString(QChar('A' + m - 1)));
    }
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2], QString());
    // Factor and coefficient start at 1.0, the neutral value for a multiplier, and not at zero.
    EXPECT_EQ(analysis.system[2].ModuleFactor, 1.0);
    EXPECT_EQ(analysis.system[2].ModuleCoefficient, 1.0);
    // The first and the last row stand for the whole table: the new slot must be reset over its
    // full length, not just over the two rows that the old module used.
    for (int r : {1, 30}) {
        EXPECT_EQ(analysis.system[2].row(r).ModuleParameterName, QString());
        EXPECT_EQ(analysis.system[2].row(r).ModuleParameterLimitsFormat, "#,##0.0000");
        EXPECT_EQ(analysis.system[2].row(r).ModuleParameterCoefficientFormat, "#,##0.0000");
        EXPECT_EQ(analysis.system[2].row(r).ModuleWorksheetConfidence, 95.0);
    }
    // The former modules 2 to 4 in slots 3 to 5 with their rows.
    for (int s = 3; s <= 5; ++s) {
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[std::size_t(s)],
                  QString(QChar('A' + s - 2)));
        // Slot s holds what module s - 1 had: in slot 3 row 2 is named b2 and carries the sample
        // 202.
        EXPECT_EQ(analysis.system[s].row(2).ModuleParameterName,
                  QString(QChar('a' + s - 2)) + QStringLiteral("2"));
        EXPECT_EQ(analysis.system[s].row(2).ModuleWorksheetSamples.at(2), (s - 1) * 100 + 2);
    }
    // The panel is on the former module 2, whose block was renumbered last;
    // nothing stays selected.
    EXPECT_EQ(session.CurrentModule, 3);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "B");
    EXPECT_EQ(f.ss_data->cellText(1, 1), "b1");
    // The selection is cleared although the panel still shows module 3, so the two are checked
    // apart.
    EXPECT_EQ(md().selectedCount(), 0);
    EXPECT_TRUE(session.AnalysisChanged);
}

// A module put in front becomes the one that receives the system input. The value and format must
// therefore be found in slot 1 again, while the input's name travels with the former module 1 into
// slot 2.
TEST_F(SystemModelGUIStructureTest, AModuleInsertedFirstKeepsTheSystemInput) {
    chain(2, 1);
    // The system input, the subject parameter, as the bias worksheet leaves
    // it in slot 0.
    analysis.records.SUParameter.NominalValue = 10.0;
    analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.00");
    analysis.system.SystemModuleTable.ModuleOutputValue[0] = 10.0;
    analysis.system[0].ModuleOutputValueFormat = QStringLiteral("#,##0.00");
    analysis.system[1].row(kModuleInputRow).ModuleParameterNominal = 10.0;
    analysis.system[1].row(kModuleInputRow).ModuleParameterNominalFormat =
        QStringLiteral("#,##0.00");
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    SystemModelGUI& f = openWindow();
    const std::vector<int> b = blocks();
    choose(b[1]);
    f.mnu_EditModule_Click(1);
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(analysis.system[1].row(kModuleInputRow).ModuleParameterNominal, 10.0);
    EXPECT_EQ(analysis.system[1].row(kModuleInputRow).ModuleParameterNominalFormat, "#,##0.00");
    // The new first module takes over the input's value but not its name, which stays blank until
    // someone enters one.
    EXPECT_EQ(analysis.system[1].row(kModuleInputRow).ModuleParameterName, QString());
    EXPECT_EQ(analysis.system[2].row(kModuleInputRow).ModuleParameterName, "x");
    EXPECT_EQ(numberOf(b[1]), "2");
    EXPECT_EQ(numberOf(b[2]), "3");
}

// Insert and add are both refused at ten modules, each in its own words, and neither the tables
// nor the block numbers may move.
TEST_F(SystemModelGUIStructureTest, TenModulesTakeNoMore) {
    chain(10, 1);
    SystemModelGUI& f = openWindow();
    const std::vector<int> b = blocks();
    choose(b[4]);
    // The tab is moved off 0 on purpose, so that finding it at 0 afterwards shows the switch takes
    // place even though no module is added.
    f.tab_ModuleData->setCurrentIndex(1);
    const Analysis before = analysis;
    f.mnu_EditModule_Click(1);
    f.mnu_EditModule_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text, "System already has maximum number of allowable modules.");
    EXPECT_EQ(ui_->prompts[1].text, "The maximum number of modules allowed is 10.");
    for (const RecordedPrompt& p : ui_->prompts) {
        EXPECT_EQ(p.title, kProgramTitle);
        EXPECT_EQ(p.icon, MsgIcon::None);
    }
    EXPECT_EQ(f.tab_ModuleData->currentIndex(), 0);
    EXPECT_EQ(differingAnalysisValues(analysis, before), QStringList());
    for (int m = 1; m <= 10; ++m)
        EXPECT_EQ(numberOf(b[std::size_t(m)]), QString::number(m));
}

// Deletes a middle, a last and a first module one after the other from a single chain of five.
// Each stage starts from what the one before left: A B C D E, then A B D E, then A B D, then B D.
TEST_F(SystemModelGUIStructureTest, DeleteModuleRemovesItsBlockAndRenumbersTheRest) {
    chain(5, 1);
    SystemModelGUI& f = openWindow();
    const std::vector<int> b = blocks();
    choose(b[3]);

    // No: nothing changes.
    ui_->answers = {MsgAnswer::No};
    f.mnu_EditModule_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Are you sure you want to delete this module?\r\n(You may need to update "
              "parameter names/values.)");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
    EXPECT_EQ(analysis.system.ModuleCount, 5);
    EXPECT_EQ(md().objectCount(), 5);

    ui_->answers = {MsgAnswer::Yes};
    choose(b[3]);
    f.mnu_EditModule_Click(2);
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_FALSE(md().contains(b[3]));
    // The handles of D and E are unchanged, but their numbers drop by one to close the gap left by
    // C.
    EXPECT_EQ(numberOf(b[4]), "3");
    EXPECT_EQ(numberOf(b[5]), "4");
    EXPECT_EQ(md().attribute(b[5], kName), "E");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[3], "D");
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, "d1");
    // E is the block renumbered last and so the one the panel ends on, as module 4.
    EXPECT_EQ(session.CurrentModule, 4);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "4");
    EXPECT_EQ(f.ss_data->cellText(1, 1), "e1");
    // The modules on either side kept their rows.
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "b1");
    EXPECT_EQ(analysis.system[4].row(1).ModuleParameterName, "e1");

    // The last one: no block renumbered, nothing selected, no module shown.
    ui_->answers = {MsgAnswer::Yes};
    // The handle b[5] is E's, which by now is module 4 and the end of the chain.
    choose(b[5]);
    f.mnu_EditModule_Click(2);
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_FALSE(md().contains(b[5]));
    EXPECT_EQ(md().selectedCount(), 0);
    EXPECT_EQ(session.CurrentModule, 0);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), QString());
    // The modules table keeps no row for it.
    EXPECT_EQ(f.ss_modules->cellText(3, 1), "D");
    // All six columns are checked, since a name cleared alone would still leave E's figures
    // standing in row 4.
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(f.ss_modules->cellText(4, c), QString()) << c;
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, "d1");

    // The first one: the others move down and the panel ends on module 2.
    ui_->answers = {MsgAnswer::Yes};
    choose(b[1]);
    f.mnu_EditModule_Click(2);
    EXPECT_EQ(analysis.system.ModuleCount, 2);
    // The chain was A, B, D. With A gone, B becomes module 1 and D module 2; their handles are
    // still b[2] and b[4].
    EXPECT_EQ(numberOf(b[2]), "1");
    EXPECT_EQ(numberOf(b[4]), "2");
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "b1");
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "d1");
    EXPECT_EQ(session.CurrentModule, 2);
}

TEST_F(SystemModelGUIStructureTest, AddModuleGivesTheSelectedFreeBlockTheNextNumber) {
    chain(2, 1);
    // Slot 3 lies just past the chain of two, so these leftovers are not part of the system until
    // a module is added there.
    analysis.system.SystemModuleTable.ModuleName[3] = QStringLiteral("stale");
    analysis.system[3].row(1).ModuleParameterName = QStringLiteral("old");
    SystemModelGUI& f = openWindow();
    const std::vector<int> b = blocks();
    // Drawn without block(), so it has neither number nor name. That is what makes it free to take
    // the new module's number.
    const int fresh = md().addObject(DiagramKind::Rectangle, 2000, 300, 2300, 600);
    md().setSelection({fresh});
    f.tab_ModuleData->setCurrentIndex(1);
    item("mnu_EditModule", 0)->trigger();
    EXPECT_EQ(f.tab_ModuleData->currentIndex(), 0);
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(numberOf(fresh), "3");
    EXPECT_EQ(session.CurrentModule, 3);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "3");
    // An earlier chain's leftovers are gone from the slot.
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[3], QString());
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, QString());
    // A module just added counts as unchanged until something is entered in it.
    EXPECT_FALSE(session.ModuleChanged[3]);

    // A selected block of another module keeps its module; the new one has
    // no block.
    choose(b[1]);
    f.mnu_EditModule_Click(0);
    // Module 1's block is selected, so it cannot take the new number. The module is added all the
    // same, shown as number 4, and the selection is dropped.
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_EQ(numberOf(b[1]), "1");
    EXPECT_EQ(session.CurrentModule, 4);
    EXPECT_EQ(md().selectedCount(), 0);
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "a1");
}

TEST_F(SystemModelGUIStructureTest, ASeriesSystemWeighsOnlyItsLastModule) {
    chain(3, 1);
    // Set after chain(), which puts this field to 0, and before the window opens on it.
    analysis.system.ModuleEditAllowed = 1;
    SystemModelGUI& f = openWindow();
    f.mnu_EditModule_Click(0);
    ASSERT_EQ(analysis.system.ModuleCount, 4);
    // Adding module 4 makes it the last one. The former last module, 3, must then fall to a
    // coefficient of 0 along with 1 and 2, in the table as well as in column 6 of the modules
    // grid.
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(analysis.system[std::size_t(m)].ModuleCoefficient, 0.0) << m;
        EXPECT_EQ(analysis.system[std::size_t(m)].ModuleCoefficientFormat, "##0.0") << m;
        EXPECT_EQ(f.ss_modules->cellText(m, 6), "0") << m;
    }
    EXPECT_EQ(analysis.system[4].ModuleCoefficient, 1.0);
}

// Covers values just outside the range, a negative one, text that is no number, an empty box and a
// number far too large for an integer. None of them may reach the tables or the canvas.
TEST_F(SystemModelGUIStructureTest, AModuleNumberOutOfRangeIsToldAndChangesNothing) {
    chain(3, 1);
    SystemModelGUI& f = openWindow();
    const std::vector<int> b = blocks();
    for (const char* typed : {"11", "0", "abc", "", "-2", "1e300"}) {
        SCOPED_TRACE(typed);
        const Analysis before = analysis;
        ui_->prompts.clear();
        f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QString::fromLatin1(typed));
        // Insert and delete both read the number box, and each must give its own message, hence
        // two prompts for every value typed.
        for (int index : {1, 2}) {
            f.mnu_EditModule_Click(index);
        }
        ASSERT_EQ(ui_->prompts.size(), 2u);
        EXPECT_EQ(ui_->prompts[0].text, "Must be a number from 1 to 10.");
        EXPECT_EQ(ui_->prompts[0].title, "System Number Out of Range");
        EXPECT_EQ(differingAnalysisValues(analysis, before), QStringList());
        EXPECT_EQ(md().objectCount(), 3);
    }
    // A number past the chain: told, no question, nothing deleted.
    ui_->prompts.clear();
    // Seven passes the range check of 1 to 10 but exceeds the chain of three, so it has to be
    // caught by a second check against the module count, before the delete question is asked.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("7"));
    f.mnu_EditModule_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "There is no module 7 to delete.");
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(numberOf(b[3]), "3");
}

// ---- equation files and fonts ----

TEST_F(SystemModelGUIStructureTest, TheOutputEquationFileButtons) {
    chain(1, 2);
    // The coefficients come from the output equation's derivatives.
    for (int r : {1, 2})
        analysis.system[1].row(r).ModuleCoefficientEquationRtf.clear();
    SystemModelGUI& f = openWindow();
    RichTextBox* box = f.txt_ModuleEquation;
    ASSERT_EQ(box->toPlainText(), "y = a1 + a2");
    // Button 0 starts a new equation, 1 opens a file and 3 is Save As; the test uses these three
    // and checks button 2 only for being there.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(f.findChild<QToolButton*>(QStringLiteral("cmdParamEq(%1)").arg(i)), nullptr);

    // Refused types leave box and file as they were.
    for (const char* name : {"notes.doc", "eq.rtff", "noext"}) {
        SCOPED_TRACE(name);
        ui_->prompts.clear();
        ui_->fileAnswers = {write(QString::fromLatin1(name), "y = 0")};
        f.findChild<QToolButton*>("cmdParamEq(1)")->click();
        ASSERT_EQ(ui_->messages().size(), 1u);
        EXPECT_EQ(ui_->messages()[0].text, "File is not in an acceptable format");
        EXPECT_EQ(ui_->messages()[0].title, "Incorrect File Type");
        EXPECT_EQ(ui_->messages()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(box->toPlainText(), "y = a1 + a2");
        EXPECT_EQ(session.ModuleTitle[1], QString());
    }
    EXPECT_EQ(ui_->fileRequests.back().title, "Open Parameter Equation File");

    // Capitals are an extension too; the equation read is evaluated.
    RtfDocument d;
    d.appendText(QStringLiteral("y = 2 * a1 + a2"), {});
    // The file is real RTF made by the writer, so this goes through the RTF reader and not just
    // through the check of the extension.
    const QString upper = write("EQ.RTF", writeRtf(d).toLatin1());
    ui_->prompts.clear();
    ui_->fileAnswers = {upper};
    f.findChild<QToolButton*>("cmdParamEq(1)")->click();
    EXPECT_TRUE(ui_->messages().empty());
    EXPECT_EQ(box->toPlainText().trimmed(), "y = 2 * a1 + a2");
    EXPECT_EQ(session.ModuleTitle[1], upper);
    EXPECT_TRUE(rtfToPlainText(analysis.system[1].ModuleEquationRtf).contains("y = 2 * a1 + a2"));
    // The derivative of 2 * a1 + a2 with respect to a1 is 2. It replaces the 1.0 from chain(),
    // which proves that opening the file evaluates the equation.
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterCoefficient, 2.0, 1e-9);

    // Save As "k1" under the text filter writes and remembers k1.txt.
    const QString k1 = scratch("eq/k1");
    ui_->fileAnswers = {k1};
    // The filter number decides which extension is added when the typed name has none; 2 is the
    // text filter here.
    ui_->filterAnswers = {2};
    f.findChild<QToolButton*>("cmdParamEq(3)")->click();
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Parameter Equation File As...");
    QByteArray bytes;
    ASSERT_TRUE(readWholeFile(k1 + ".txt", bytes));
    EXPECT_EQ(bytes, "y = 2 * a1 + a2");
    // Only the name with the extension may exist. A second file under the bare name would mean
    // that the extension was added after writing.
    EXPECT_FALSE(QFile::exists(k1));
    EXPECT_EQ(session.ModuleTitle[1], k1 + ".txt");
    EXPECT_EQ(f.equationFiles().moduleEquation.path, k1 + ".txt");

    // New on an edited equation asks; Yes saves; a second New asks nothing.
    box->setPlainText("y = a1");
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    f.findChild<QToolButton*>("cmdParamEq(0)")->click();
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_EQ(ui_->messages()[0].text,
              "The Module Equation has changed.  Do you want to update k1.txt?");
    EXPECT_EQ(ui_->messages()[0].buttons, MsgButtons::YesNoCancel);
    // The file has to hold the edited text, so the save must take place before the box is emptied.
    ASSERT_TRUE(readWholeFile(k1 + ".txt", bytes));
    EXPECT_EQ(bytes, "y = a1");
    EXPECT_EQ(box->toPlainText(), QString());
    EXPECT_EQ(session.ModuleTitle[1], QString());
    // The box has text again but, since the last New, no file behind it, so there is nothing to
    // offer an update for.
    box->setPlainText("y = a2");
    ui_->prompts.clear();
    f.findChild<QToolButton*>("cmdParamEq(0)")->click();
    EXPECT_TRUE(ui_->messages().empty());
    EXPECT_EQ(box->toPlainText(), QString());
}

TEST_F(SystemModelGUIStructureTest, AnUnreadableOrUnwritableFileIsToldAndLosesNothing) {
    chain(1, 2);
    SystemModelGUI& f = openWindow();
    RichTextBox* box = f.txt_ModuleEquation;
    // A folder with an allowed extension passes the check of the file type and then fails on
    // reading, which is the failure wanted here.
    QDir().mkpath(scratch("eq/folder.txt"));
    const Analysis before = analysis;
    ui_->fileAnswers = {scratch("eq/folder.txt")};
    f.findChild<QToolButton*>("cmdParamEq(1)")->click();
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_TRUE(ui_->messages()[0].text.startsWith("The equation file \""));
    // The folder "missing" is not created, so the write has nowhere to go. The extension is valid,
    // which keeps the failure to the writing itself.
    ui_->fileAnswers = {scratch("missing/k.rtf")};
    f.findChild<QToolButton*>("cmdParamEq(3)")->click();
    ASSERT_EQ(ui_->messages().size(), 2u);
    EXPECT_TRUE(ui_->messages()[1].text.startsWith("The equation was not written to \""));
    EXPECT_EQ(box->toPlainText(), "y = a1 + a2");
    // Neither failed path may be remembered, or a later save would go to a file that was not read
    // or written.
    EXPECT_EQ(f.equationFiles().moduleEquation.path, QString());
    EXPECT_EQ(differingAnalysisValues(analysis, before), QStringList());
}

// Three stages: a module without rows, where each button only says so; rows present but none
// chosen; then row 2 chosen, with its file opened, saved under a new name, tied to the box again
// and cleared.
TEST_F(SystemModelGUIStructureTest, TheCoefficientFileButtonsWorkOnTheChosenRow) {
    chain(1, 0);
    SystemModelGUI& f = openWindow();
    // The endings go by button index; the two save buttons share one.
    const char* const words[] = {"to clear.", "to open.", "to save.", "to save."};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(f.findChild<QToolButton*>(QStringLiteral("cmdCoeffEq(%1)").arg(i)), nullptr);
        ui_->prompts.clear();
        f.findChild<QToolButton*>(QStringLiteral("cmdCoeffEq(%1)").arg(i))->click();
        ASSERT_EQ(ui_->messages().size(), 1u);
        EXPECT_EQ(ui_->messages()[0].text,
                  QStringLiteral("There are no parameters %1  To add parameters, enter them in "
                                 "the Parameters Table.")
                      .arg(QString::fromLatin1(words[i])));
        EXPECT_EQ(ui_->messages()[0].title, "Enter Parameter");
        EXPECT_EQ(ui_->messages()[0].icon, MsgIcon::Critical);
    }

    // The first window is destroyed before the tables are filled again, so that it does not stand
    // on data changing beneath it. The reference f is dead from here on; g takes its place.
    gui_.reset();
    chain(1, 3);
    SystemModelGUI& g = openWindow();
    g.tab_Views->setCurrentIndex(1);
    ui_->prompts.clear();
    // No row has been picked since the window opened, so there is no parameter whose file could be
    // opened.
    g.findChild<QToolButton*>("cmdCoeffEq(1)")->click();
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_EQ(ui_->messages()[0].text,
              "You need to select the parameter whose coefficient file you want to open.");
    EXPECT_EQ(ui_->messages()[0].title, "Select Parameter");

    // Row 2's file: its equation is taken and evaluated for row 2.
    g.cbo_ParamName->setCurrentIndex(1);
    const QString file = write("k.txt", "c = 2.5\r\n");
    ui_->prompts.clear();
    ui_->fileAnswers = {file};
    g.findChild<QToolButton*>("cmdCoeffEq(1)")->click();
    EXPECT_TRUE(ui_->messages().empty());
    EXPECT_EQ(ui_->fileRequests.back().title, "Open Coefficient Equation File for a2");
    EXPECT_EQ(g.CoefficientEquationBox->toPlainText().trimmed(), "c = 2.5");
    EXPECT_EQ(session.ModuleRowText.at(1, 2), file);
    EXPECT_TRUE(
        rtfToPlainText(analysis.system[1].row(2).ModuleCoefficientEquationRtf).contains("c = 2.5"));
    // A constant equation evaluates to itself, so 2.5 takes the place of the 1.0 from chain().
    EXPECT_DOUBLE_EQ(analysis.system[1].row(2).ModuleParameterCoefficient, 2.5);

    // Save As "k1" with the text filter: k1.txt written and kept with the row.
    const QString k1 = scratch("eq/k1");
    ui_->fileAnswers = {k1};
    ui_->filterAnswers = {2};
    g.findChild<QToolButton*>("cmdCoeffEq(3)")->click();
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Coefficient Equation File As...");
    EXPECT_TRUE(QFile::exists(k1 + ".txt"));
    EXPECT_EQ(session.ModuleRowText.at(1, 2), k1 + ".txt");

    // Choosing the row again ties the box to its file as it stands: New
    // asks nothing until the box is edited.
    g.cbo_ParamName->setCurrentIndex(0);
    g.cbo_ParamName->setCurrentIndex(1);
    EXPECT_EQ(g.equationFiles().coefficientEquation.path, k1 + ".txt");
    ui_->prompts.clear();
    g.findChild<QToolButton*>("cmdCoeffEq(0)")->click();
    EXPECT_TRUE(ui_->messages().empty());
    EXPECT_EQ(g.CoefficientEquationBox->toPlainText(), QString());
    // New also parts the row from its file; otherwise choosing the row again would bring the old
    // path back.
    EXPECT_EQ(session.ModuleRowText.at(1, 2), QString());
}

TEST_F(SystemModelGUIStructureTest, TheFontButtonsStartFromTheSettingsAndCancelWritesNothing) {
    chain(1, 1);
    SystemModelGUI& f = openWindow();
    // The settings are blanked after the window has opened, so the font dialog has to fall back on
    // its own start values, Arial at 10.
    settings.EquationFontName.clear();
    settings.EquationFontSize = 0;
    settings.EquationFontItalic = settings.EquationFontBold = false;
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(f.findChild<QToolButton*>(QStringLiteral("btn_Font(%1)").arg(i)), nullptr);
        EXPECT_EQ(f.findChild<QToolButton*>(QStringLiteral("btn_Font(%1)").arg(i))->toolTip(), "Select Equation Font");
    }
    f.findChild<QToolButton*>("btn_Font(0)")->click();  // cancelled
    ASSERT_EQ(ui_->fontRequests.size(), 1u);
    EXPECT_EQ(ui_->fontRequests[0].title, "Equation Font");
    EXPECT_EQ(ui_->fontRequests[0].name, "Arial");
    EXPECT_EQ(ui_->fontRequests[0].size, 10);
    EXPECT_FALSE(ui_->fontRequests[0].italic);
    EXPECT_FALSE(ui_->fontRequests[0].bold);
    EXPECT_EQ(GetProfileString("Equation Font", "Font Name", "<none>", 40), "<none>");

    FontChoice chosen;
    chosen.name = QStringLiteral("DejaVu Sans Mono");
    chosen.size = 13;
    chosen.bold = true;
    // The first click had no answer queued and counted as cancelled; this one gives the second
    // click a font to return.
    ui_->fontAnswers = {chosen};
    f.findChild<QToolButton*>("btn_Font(1)")->click();
    EXPECT_EQ(GetProfileString("Equation Font", "Font Name", "", 40), "DejaVu Sans Mono");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Size", "", 40), "13");
    // The two switches are stored as text, "-1" for on and "0" for off.
    EXPECT_EQ(GetProfileString("Equation Font", "Font Bold", "", 40), "-1");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Italic", "", 40), "0");
    // Either font button sets both equation boxes, so the module equation changes too although the
    // coefficient's button was pressed.
    EXPECT_EQ(f.CoefficientEquationBox->font().pointSize(), 13);
    EXPECT_EQ(f.txt_ModuleEquation->font().pointSize(), 13);
    // Laying the font over the text is no edit of the equation.
    EXPECT_EQ(f.txt_ModuleEquation->toPlainText().trimmed(), "y = a1");
    // The flag is cleared so that leaving the box can show whether it takes the restyled text for
    // an edit.
    session.AnalysisChanged = false;
    f.findChild<ModuleEquationsPanel*>()->txt_ModuleEquation_LostFocus();
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(SystemModelGUIStructureTest, TheDiagramFontCombosStartAtArialTwelveAndRestyleTheSelection) {
    chain(1, 0);
    SystemModelGUI& f = openWindow();
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_FontSize")->currentText(), "12");
    // The first list has Arial in the middle, so it must be found by name and not by place. The
    // second lacks it, and the choice falls to the first entry.
    for (const QStringList& fonts :
         {QStringList{"Courier", "Arial", "Times"}, QStringList{"Courier", "Times"}}) {
        f.findChild<QComboBox*>("cbo_FontName")->clear();
        f.findChild<QComboBox*>("cbo_FontName")->addItems(fonts);
        f.findChild<DiagramToolsPanel*>()->SelectDefaultFont();
        EXPECT_EQ(f.findChild<QComboBox*>("cbo_FontName")->currentText(), fonts.contains("Arial") ? "Arial" : "Courier");
    }
    // Without Arial, the font the system gives in its place.
    if (const QString stand = diagramFontFamily(QStringLiteral("Arial")); stand != "Arial") {
        f.findChild<QComboBox*>("cbo_FontName")->clear();
        f.findChild<QComboBox*>("cbo_FontName")->addItems({"Courier", "Times", stand});
        f.findChild<DiagramToolsPanel*>()->SelectDefaultFont();
        EXPECT_EQ(f.findChild<QComboBox*>("cbo_FontName")->currentText(), stand);
    }
    const int text = md().addObject(DiagramKind::Text, 300, 300, 1500, 600);
    const int other = md().addObject(DiagramKind::Text, 2000, 300, 3000, 600);
    md().setSelection({text});
    f.findChild<QComboBox*>("cbo_FontName")->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit f.findChild<QComboBox*>("cbo_FontName")->activated(1);
    const int fourteen = f.findChild<QComboBox*>("cbo_FontSize")->findText("14");
    // findText gives -1 when the size is not listed, and the steps after it would then select
    // nothing.
    ASSERT_GE(fourteen, 0);
    f.findChild<QComboBox*>("cbo_FontSize")->setCurrentIndex(fourteen);
    emit f.findChild<QComboBox*>("cbo_FontSize")->activated(fourteen);
    EXPECT_EQ(md().node(text)->object.style.fontName, "Times");
    EXPECT_EQ(md().node(text)->object.style.fontSize, 14.0f);
    // The second text object was not selected, so it must not have taken the new size.
    EXPECT_NE(md().node(other)->object.style.fontSize, 14.0f);
}

// Shows each equation tab in turn and checks that the first and last file buttons and the font
// button are visible and lie within the page.
TEST_F(SystemModelGUIStructureTest, TheEquationHeadersFitTheirPanels) {
    chain(2, 3);
    SystemModelGUI& f = openWindow();
    for (int tab : {0, 1}) {
        f.tab_Views->setCurrentIndex(tab);
        // Switching the tab only requests the new layout; the events have to run before the button
        // positions mean anything.
        QCoreApplication::processEvents();
        QWidget* page = f.tab_Views->currentWidget();
        for (QToolButton* b :
             tab == 0
                 ? std::vector<QToolButton*>{f.findChild<QToolButton*>("cmdParamEq(0)"), f.findChild<QToolButton*>("cmdParamEq(3)"), f.findChild<QToolButton*>("btn_Font(0)")}
                 : std::vector<QToolButton*>{f.findChild<QToolButton*>("cmdCoeffEq(0)"), f.findChild<QToolButton*>("cmdCoeffEq(3)"), f.findChild<QToolButton*>("btn_Font(1)")}) {
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
            EXPECT_TRUE(page->rect().contains(b->geometry())) << b->objectName().toStdString();
        }
        const QImage shot = f.grab().toImage();
        expectShowsWindow(f, shot);
        saveScreenshot(shot, QStringLiteral("system-gui-equation-buttons-%1.png").arg(tab));
    }
}

}  // namespace
