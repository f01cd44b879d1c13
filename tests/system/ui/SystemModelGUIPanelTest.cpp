// The System Model GUI window's module panel: its refresh, the layout of its
// parameter grid, the grid's edits, the coefficient recalculation and the
// equation boxes, and the same edits on both views giving the same tables.
#include <gtest/gtest.h>

#include <QFrame>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "core/ModuleTables.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Fixtures.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelGUILayout.h"
#include "ui/CoefficientMessage.h"
#include "ui/MenuTree.h"

namespace {

// Checks the layout arithmetic without a window. Rounding halves upwards would show at once: at W
// = 840, 10.5 would become 11 and the narrow column 132 instead of 120.
TEST(SystemModelGUILayoutTest, GridColumnsAndRowsRoundHalvesToEven) {
    // W x 0.15 / 12 = 10.5 -> 10: a = 120; (840 - 360) / 36 = 13.3 -> 13.
    EXPECT_EQ(GuiParameterColumnWidths(840).narrow, 120);
    EXPECT_EQ(GuiParameterColumnWidths(840).wide, 156);
    // 14.5 -> 14, and (1160 - 504) / 36 = 18.2 -> 18.
    EXPECT_EQ(GuiParameterColumnWidths(1160).narrow, 168);
    EXPECT_EQ(GuiParameterColumnWidths(1160).wide, 216);
    // The six columns never take more than W plus the rounding of b.
    for (int w : {600, 5000, 7421, 9000}) {
        // Three wide columns share what the narrow ones leave, in steps of 36 for the three
        // together, so rounding adds at most half a step, 18. For W = 600: 7.5 -> 8 gives 96, (600
        // - 288) / 36 = 8.7 -> 9 gives 108, and the six take 612.
        const GuiGridColumns c = GuiParameterColumnWidths(w);
        EXPECT_LE(3 * (c.narrow + c.wide), w + 18) << w;
    }
    // R = round(room / row): 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(GuiParameterVisibleRows(750, 300, 0, 100000), 2);
    EXPECT_EQ(GuiParameterVisibleRows(1050, 300, 0, 100000), 4);
    // Too tall for R rows: R - 1, no further even when still too tall.
    EXPECT_EQ(GuiParameterVisibleRows(1000, 300, 200, 1000), 2);
    // 1000 / 300 = 3.3 gives R = 3. The limits of 1000 and of 300 both end at 2: one row is taken
    // off once, not row after row until the grid fits.
    EXPECT_EQ(GuiParameterVisibleRows(1000, 300, 200, 300), 2);
}

// A system of one module, "Divider", whose input comes from a subject parameter of 10 V with its
// offset in mV. Tests fill the analysis and choose the current module before they call open(),
// because the window shows on opening what the tables hold; a later change made directly in the
// tables needs RefreshModuleDisplay().
class SystemModelGUIPanelTest : public SystemGUIWindowTest {
protected:
    void SetUp() override {
        // The base goes first, so that the values below are laid over whatever it prepares.
        SystemGUIWindowTest::SetUp();
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.system.ModuleCount = 1;
        analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Divider");
    }
    void TearDown() override {
        // Both windows go before the base is torn down. grid_ was built over groups_, and neither
        // window may outlive the data it shows.
        gui_.reset();
        grid_.reset();
        SystemGUIWindowTest::TearDown();
    }
    SystemModelGUI& open() { return openWindow(); }
    // A cell typed and left, as the grid reports it.
    static void type(SpreadGrid* g, int row, int column, const QString& text) {
        g->SetActiveCell(column, row);
        g->setCellText(row, column, text);
        // Setting the text changes just the cell; this signal is what makes the view check the
        // entry and store it.
        emit g->cellEdited(row, column);
    }
    // The same on the GUI window's grid. It goes through gui_, so open() must have been called.
    void type(int row, int column, const char* text) {
        type(gui_->ss_data, row, column, QString::fromUtf8(text));
    }
    // Sends the event straight to the widget, which works even when the window is not active and
    // the widget never had the focus.
    static void focusOut(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w, &out);
    }
    // Writing into the box alone stores nothing. The lost-focus handler commits the text to the
    // module and runs the recalculation of all coefficients, so rows typed before this call get
    // new coefficients from it.
    void setEquation(const char* text) {
        gui_->txt_ModuleEquation->setPlainText(QString::fromLatin1(text));
        gui_->findChild<ModuleEquationsPanel*>()->txt_ModuleEquation_LostFocus();
    }
    // The grid view, for the test that compares it with the GUI window. Held by the fixture so
    // that TearDown also closes it when an assertion ends the test early.
    std::unique_ptr<SystemModelForm> grid_;
};

TEST_F(SystemModelGUIPanelTest, RefreshShowsTheModuleAndItsInput) {
    analysis.system[1].ModuleOutputUnits = QString();
    // Row 1: limits with no uncertainty; row 2: c -2, u 0.5.
    analysis.system[1].row(1).ModuleParameterName = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterLabel = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterLimits = 2.0;
    analysis.system[1].row(1).ModuleParameterLimitsFormat = QStringLiteral("#,##0.0");
    analysis.system[1].row(1).ModuleParameterConfidence = 95.0;
    analysis.system[1].row(1).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
    analysis.system[1].row(2).ModuleParameterName = QStringLiteral("b");
    analysis.system[1].row(2).ModuleParameterLabel = QStringLiteral("b");
    analysis.system[1].row(2).ModuleParameterStdUncertainty = 0.5;
    analysis.system[1].row(2).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.0");
    analysis.system[1].row(2).ModuleParameterCoefficient = -2.0;
    analysis.system[1].row(2).ModuleParameterCoefficientFormat = QStringLiteral("#,##0");
    analysis.system[1].ModuleRowCount = 2;
    // The input variable has a parameter row of its own, apart from the numbered ones, so
    // ModuleRowCount stays at 2.
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    session.CurrentModule = 1;
    SystemModelGUI& f = open();
    EXPECT_EQ(f.ss_data->cellText(1, 1), "a");
    EXPECT_EQ(f.ss_data->cellText(1, 4), "2.0");
    EXPECT_EQ(f.ss_data->cellText(1, 3), "95.00");
    // Limits without an uncertainty leave the uncertainty and the component empty; a 0 there would
    // read as a known value.
    EXPECT_TRUE(f.ss_data->cellText(1, 2).isEmpty());
    EXPECT_TRUE(f.ss_data->cellText(1, 6).isEmpty());
    EXPECT_EQ(f.ss_data->cellText(2, 5), "-2");
    // The component is the coefficient's size times u: |-2| x 0.5 = 1.0. The sign shows in the
    // coefficient's cell but not here.
    EXPECT_EQ(f.ss_data->cellText(2, 6), "1.0");
    EXPECT_EQ(f.ss_data->colHeaderText(6), "Component\nUncertainty");
    // Module 1 without a system input.
    EXPECT_EQ(f.findChild<QLabel*>("pnl_InputSigma")->text(), "0.000 mV");
    // The closing space is what separates the value from its units, which are empty here.
    EXPECT_EQ(f.findChild<QLabel*>("pnl_InputUncertainty")->text(), "0.000 ");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_InputVariableName")->text(), "x");
    // The output equation uses none of the names, then all of them.
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->MarkParametersNotInEquation(QStringLiteral("y = 2")), 0);
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->MarkParametersNotInEquation(QStringLiteral("y = a * b + x")), -1);
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->MarkParametersNotInEquation(QStringLiteral("y = a + x")), 1);
    EXPECT_TRUE(f.ss_data->item(1, 0)->font().bold());

    // Output units give the component heading a third line.
    analysis.system[1].ModuleOutputUnits = QStringLiteral("mV");
    // The heading is composed during the refresh, so the new units do not show before this call.
    f.RefreshModuleDisplay();
    EXPECT_EQ(f.ss_data->colHeaderText(6), "Component\nUncertainty\n(mV)");

    // Module 0: the grid cleared, slot 0's name shown.
    analysis.system.SystemModuleTable.ModuleName[0] = QStringLiteral("Input");
    // Slot 0 stands for the system input and not for a module with parameters, hence the cleared
    // grid.
    session.CurrentModule = 0;
    f.RefreshModuleDisplay();
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "0");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Input");
    EXPECT_TRUE(f.ss_data->cellText(1, 1).isEmpty());

    // A key in the system name box marks the analysis changed.
    session.AnalysisChanged = false;
    // Shift alters no text, so this proves that the key press itself sets the flag and not a
    // change of the box's contents.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(f.findChild<QLineEdit*>("txt_SystemName"), &key);
    EXPECT_TRUE(session.AnalysisChanged);
}

// The number and name boxes go through the module selection: a number above
// the count grows the chain, a name renames the module and its block.
// The rows show the coefficients that the chain computed when the module came
// up, so an editor opened on one and closed stores nothing.
TEST_F(SystemModelGUIPanelTest, TheRowsShowTheHeldCoefficients) {
    // Drops what SetUp entered, so that the file's contents are the whole analysis. The
    // recomputation after the read must come before the window opens, since it supplies the
    // coefficients the rows are to show.
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    session.CurrentModule = 1;
    SystemModelGUI& f = open();
    // The keys below go to the widget with the focus, which needs an active window.
    ASSERT_TRUE(activate(&f));
    const int coefficient = kDiagramViewColumns.coefficient;
    EXPECT_EQ(f.ss_data->cellText(1, coefficient),
              StoredParameterRowCells(analysis, 1, 1).coefficient);
    // A copy of the whole analysis, so a change anywhere is caught and not just one in the edited
    // row.
    const Analysis before = analysis;
    f.ss_data->setFocus();
    // setCurrentCell counts from 0 and the column constant from 1, as cellText does: this is row
    // 1, coefficient column.
    f.ss_data->setCurrentCell(0, coefficient - 1);
    pressFocusKey(Qt::Key_F2);
    ASSERT_NE(f.ss_data->activeLineEditor(), nullptr);
    // Return closes the editor with its text untouched. The cell shows a formatted number, so
    // taking that text as an entry could replace the full coefficient by its rounded form.
    pressFocusKey(Qt::Key_Return);
    EXPECT_TRUE(analysis == before)
        << differingAnalysisValues(analysis, before).join(' ').toStdString();
}

TEST_F(SystemModelGUIPanelTest, TheNumberAndNameBoxesChooseAndNameModules) {
    analysis.system.ModuleCount = 3;
    for (int m = 1; m <= 3; ++m)
        analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
            QStringLiteral("Stage %1").arg(m);
    SystemModelGUI& f = open();
    // The block belongs to module 2 through its "Number" attribute alone; nothing else links the
    // rectangle to the module table.
    const int block = f.canvas().addObject(DiagramKind::Rectangle, 0, 0, 900, 600);
    f.canvas().setAttribute(block, QStringLiteral("Number"), QStringLiteral("2"));
    const auto number = [&](const char* typed) {
        f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QString::fromLatin1(typed));
        // setText emits no textEdited, so the flag that marks the text as the user's is set by
        // hand before the handler runs.
        session.UserEdited = true;
        f.txt_ModuleNumber_LostFocus();
    };
    number("2");
    EXPECT_EQ(session.CurrentModule, 2);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Stage 2");
    // Choosing a module by its number also selects its block on the canvas.
    EXPECT_EQ(f.canvas().selection(), std::vector<int>{block});
    f.findChild<QLineEdit*>("txt_ModuleName")->setText(QStringLiteral("  Divider "));
    session.UserEdited = true;
    f.txt_ModuleName_LostFocus();
    // The name is stored without its outer spaces, and the same trimmed text has to reach the
    // module table, the block's attribute and the module list.
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2], "Divider");
    EXPECT_EQ(f.canvas().attribute(block, QStringLiteral("Name")), "Divider");
    EXPECT_EQ(f.ss_modules->cellText(2, 1), "Divider");
    f.canvas().clearSelection();
    // One above the count of 3: module 4 is added, made current and starts without a name.
    number("4");
    EXPECT_EQ(session.CurrentModule, 4);
    EXPECT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleName")->text().isEmpty());
}

TEST_F(SystemModelGUIPanelTest, TheInputComponentsFormat) {
    const struct {
        double component;
        const char* format;
    } cases[] = {{2e7, "Scientific"}, {0.0, "###"}, {2.5, "#,##0.0"}};
    for (const auto& c : cases) {
        // With a coefficient of 1 the component equals the uncertainty, so each case sets the
        // component directly: 2e7 is large enough for "Scientific", 0 gets a format that forces no
        // digit, and 2.5 one with a single decimal.
        analysis.system[1].ModuleInputCoefficient = 1.0;
        analysis.system[1].ModuleInputUncertainty = c.component;
        ComputeInputUncertainty(analysis, 1);
        EXPECT_EQ(analysis.system[1].ModuleInputComponentFormat, c.format) << c.component;
    }
}

TEST_F(SystemModelGUIPanelTest, TheGridFitsItsPageAndTheInputStripLinesUp) {
    SystemModelGUI& f = open();
    // Page 2 holds the grid. The events are processed so that the page has its final size before
    // widths and positions are read.
    f.tab_Views->setCurrentIndex(2);
    QCoreApplication::processEvents();
    SpreadGrid* g = f.ss_data;
    EXPECT_EQ(g->columnWidth(0), g->columnWidth(2));
    EXPECT_EQ(g->columnWidth(0), g->columnWidth(4));
    EXPECT_EQ(g->columnWidth(1), g->columnWidth(3));
    EXPECT_EQ(g->columnWidth(1), g->columnWidth(5));
    EXPECT_GT(g->columnWidth(1), g->columnWidth(0));
    // Room for the scroll bar: no column reaches under it.
    int sum = 0;
    for (int c = 0; c < 6; ++c)
        sum += g->columnWidth(c);
    // The viewport leaves out the vertical scroll bar, so the sum is held against the space the
    // columns can really use.
    EXPECT_LE(sum, g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    EXPECT_LE(g->geometry().bottom(), g->parentWidget()->height());
    // The strip's value panels under their columns.
    const auto left = [&](int c) {
        // Both sides are mapped to the window, since positions inside the grid and inside the
        // strip are not comparable as they stand. c counts from 1, the grid's own columns from 0.
        return g->viewport()->mapTo(&f, QPoint(g->columnViewportPosition(c - 1), 0)).x();
    };
    EXPECT_NEAR(f.findChild<QFrame*>("pnl_InputName")->mapTo(&f, QPoint()).x(), left(1), 1);
    EXPECT_NEAR(f.findChild<QLabel*>("pnl_InputSigma")->mapTo(&f, QPoint()).x(), left(2), 3);
    EXPECT_NEAR(f.findChild<QLabel*>("pnl_InputCoefficient")->mapTo(&f, QPoint()).x(), left(5), 3);
}

TEST_F(SystemModelGUIPanelTest, EditingTheGridThroughTheLayer) {
    // Must be in place before the edits: the question tested below comes up when a parameter takes
    // the input variable's name.
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("Vin");
    SystemModelGUI& f = open();
    type(1, 1, "a");
    type(2, 1, "b");
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b");
    // The same name, also in another letter case, is refused.
    for (const char* name : {"a", "A"}) {
        ui_->prompts.clear();
        // A refusal shows one prompt and puts the old name back in the cell; the table keeps "b"
        // throughout. Names are compared without regard to case, so "A" collides with row 1's "a".
        type(2, 1, name);
        EXPECT_EQ(f.ss_data->cellText(2, 1), "b") << name;
        EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b") << name;
        ASSERT_EQ(ui_->prompts.size(), 1u) << name;
    }
    // The input variable's name: No restores, Yes keeps.
    ui_->answers.push_back(MsgAnswer::No);
    // The answer is queued beforehand because the question is put and answered while the edit is
    // still being handled.
    type(2, 1, "Vin");
    EXPECT_EQ(f.ss_data->cellText(2, 1), "b");
    ui_->answers.push_back(MsgAnswer::Yes);
    type(3, 1, "Vin");
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterName, "Vin");

    // u, then a coefficient edit keeps it and recomputes the limits.
    type(1, 2, "0.5");
    type(1, 3, "95");
    // Limits are u times the two-sided normal quantile: 0.5 x 1.959964 = 0.979982 at 95 %.
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterLimits, 0.5 * 1.959964, 1e-5);
    type(1, 5, "2");
    EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.5);
    // 2 x 0.5: the new coefficient reaches the component cell as part of the same edit.
    EXPECT_EQ(f.ss_data->cellText(1, 6), "1.0");
    // Limits typed: kept by a coefficient edit, u follows.
    type(2, 3, "95");
    // Whichever of u and the limits was entered is kept and the other derived from it. Here the
    // limits are the entry, so u becomes 3 / 1.959964 = 1.53064 and the coefficient typed next
    // leaves both alone.
    type(2, 4, "3");
    type(2, 5, "4");
    EXPECT_DOUBLE_EQ(analysis.system[1].row(2).ModuleParameterLimits, 3.0);
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterStdUncertainty, 3.0 / 1.959964, 1e-5);
    // An emptied confidence: 0 with "##0.00".
    type(2, 3, "");
    EXPECT_DOUBLE_EQ(analysis.system[1].row(2).ModuleParameterConfidence, 0.0);
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterConfidenceFormat, "##0.00");

    // A worksheet row: Student's t for 10 degrees of freedom, the normal
    // quantile at 0 and 5000, the square root of 3 at 100 %. Each a text
    // other than the cell shows: the text it shows, taken again, is no entry.
    const struct {
        double dof;
        const char* confidence;
        double factor;
    } rows[] = {{10, "95.0", 2.228139},
                {0, "95", 1.959964},
                {5000, "95.00", 1.959964},
                {10, "100", std::sqrt(3.0)}};
    for (const auto& r : rows) {
        // Set again for each case, so that none depends on what the edit before it left. With
        // neither value marked as entered, the worksheet's u of 0.5 is the base of the limits.
        analysis.system[1].row(1).ModuleParameterFromWorksheet = -1;
        analysis.system[1].row(1).ModuleParameterUncertaintyEntered = 0;
        analysis.system[1].row(1).ModuleParameterLimitsEntered = 0;
        analysis.system[1].row(1).ModuleParameterDegFreedom = r.dof;
        type(1, 3, r.confidence);
        // For 10 degrees of freedom 0.5 x 2.228139 = 1.11407. At 100 % a normal or t quantile
        // would be infinite, so the factor is that of a rectangular distribution, the square root
        // of 3, giving 0.866025.
        EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterLimits, 0.5 * r.factor, 1e-5) << r.dof;
    }

    // A move to the heading row.
    session.CurrentModuleRow = 2;
    // Arguments are column, then row; row 0 is the heading. The labels follow the move, but the
    // current module row stays at 2, so later commands still have a real parameter row to work on.
    f.findChild<ParameterGridPanel*>()->ss_data_CellMoved(2, 0);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Row 0");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Module Parameters Table");
    EXPECT_EQ(session.CurrentModuleRow, 2);
}

TEST_F(SystemModelGUIPanelTest, BadEntriesGetAMessageAndLoseNothing) {
    SystemModelGUI& f = open();
    type(1, 1, "a");
    type(1, 2, "0.25");
    // Taken after the good entries, so the comparisons below use the format and the limits that
    // belong to 0.25.
    const Analysis before = analysis;
    // Three kinds of refusal: no number at all, a number too large to take, and a negative
    // uncertainty. Each must leave the value, its format and the derived limits as they were.
    for (const char* typed : {"abc", "1e300", "-0.5"}) {
        ui_->prompts.clear();
        type(1, 2, typed);
        EXPECT_FALSE(ui_->prompts.empty()) << typed;
        EXPECT_EQ(f.ss_data->cellText(1, 2), "0.25") << typed;
        EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.25) << typed;
        EXPECT_EQ(analysis.system[1].row(1).ModuleParameterStdUncertaintyFormat,
                  before.system[1].row(1).ModuleParameterStdUncertaintyFormat);
        EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterLimits,
                         before.system[1].row(1).ModuleParameterLimits);
    }
}

// A refused entry ends its editor once, with one message, whichever way
// the edit ends.
TEST_F(SystemModelGUIPanelTest, ARefusedCellEndsItsEditOnce) {
    SystemModelGUI& f = open();
    f.tab_Views->setCurrentIndex(2);
    type(1, 1, "a");
    type(1, 2, "0.25");
    SpreadGrid* g = f.ss_data;
    // Opens a real editor on the uncertainty cell, types a bad value and lets end close it in its
    // own way. Then one message, the old text and the old value are expected, whatever end did.
    const auto refuse = [&](const std::function<void(QLineEdit*)>& end, const char* how) {
        ui_->prompts.clear();
        g->SetActiveCell(2, 1);
        g->setFocus();
        // The same cell as in SetActiveCell(2, 1) above, which takes column and row from 1; the
        // model index takes row and column from 0.
        g->edit(g->model()->index(0, 1));
        QLineEdit* editor = g->activeLineEditor();
        ASSERT_NE(editor, nullptr) << how;
        editor->setText(QStringLiteral("abc"));
        end(editor);
        // A second commit may be queued behind the first, for instance by a change of focus.
        // Running the events here lets it show up as a second prompt.
        QCoreApplication::processEvents();
        EXPECT_EQ(ui_->prompts.size(), 1u) << how;
        EXPECT_EQ(g->cellText(1, 2), "0.25") << how;
        EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.25) << how;
    };
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        refuse(
            [key](QLineEdit* editor) {
                // Sent to the editor itself, so the key takes the path of a typed one and does not
                // depend on which window is active.
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QCoreApplication::sendEvent(editor, &press);
            },
            key == Qt::Key_Tab ? "Tab" : "Enter");
    }
    // A click elsewhere ends the edit as the grid's endEdit does.
    refuse([g](QLineEdit*) { EXPECT_FALSE(g->endEdit()); }, "click");
}

// The worksheets' receiver: the digital sampling total becomes the row.
TEST_F(SystemModelGUIPanelTest, TheReceiverTakesAWorksheetsResult) {
    SystemModelGUI& f = open();
    type(1, 1, "a");
    type(1, 2, "0.25");
    // The result names its own target by module and row, both counted from 1, and brings its
    // display format along: 0.5 with "#,##0.00" shows as "0.50".
    ModuleRowResult total;
    total.source = ModuleRowResult::Source::Sampling;
    total.module = 1;
    total.row = 1;
    total.stdUncertainty = 0.5;
    total.stdUncertaintyFormat = QStringLiteral("#,##0.00");
    f.receiveModuleRow(total);
    EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.5);
    EXPECT_EQ(f.ss_data->cellText(1, 2), "0.50");
    // A Cancel leaves the row.
    total.cancelled = true;
    // The cancelled result carries a different value on purpose; with 0.5 again a wrongly accepted
    // one would go unnoticed.
    total.stdUncertainty = 0.7;
    f.receiveModuleRow(total);
    EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.5);
}

TEST_F(SystemModelGUIPanelTest, RecalculationFollowsTheGuiFormats) {
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    analysis.system[1].row(kModuleInputRow).ModuleParameterNominal = 1.0;
    SystemModelGUI& f = open();
    type(1, 1, "a");
    type(2, 1, "b");
    type(1, 2, "1");
    type(2, 2, "1");
    // No right side: nothing changes.
    analysis.system[1].row(1).ModuleParameterCoefficient = 7.0;
    analysis.system[1].ModuleEquationRtf = QStringLiteral("y =");
    session.CurrentModuleRow = 1;
    f.mnu_Autocalc_Click(1);
    EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterCoefficient, 7.0);

    // Linear in each name, so the derivatives are the factors themselves wherever they are taken:
    // 2e-8 for a, 3e7 for b and 1 for x.
    setEquation("y = 2e-8*a + 3e7*b + x");
    // The commit ran Recalc All: no "Scientific".
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterCoefficient, 2e-8, 1e-12);
    EXPECT_NE(analysis.system[1].row(1).ModuleParameterCoefficientFormat, "Scientific");
    EXPECT_NE(analysis.system[1].row(2).ModuleParameterCoefficientFormat, "Scientific");
    // Recalc Selected: "Scientific" above 1e7; below 1e-6 the exponent form
    // that every small value takes.
    for (const auto& [row, format] : {std::pair{1, "#E+00"}, std::pair{2, "Scientific"}}) {
        // Index 0 recalculates the current row alone, so the row is chosen first. The formats
        // therefore depend on the command as well as the value: 3e7 is "Scientific" here, but not
        // after the recalculation of all rows above.
        session.CurrentModuleRow = qint16(row);
        f.mnu_Autocalc_Click(0);
        EXPECT_EQ(analysis.system[1].row(row).ModuleParameterCoefficientFormat, format) << row;
    }
    EXPECT_EQ(f.ss_data->cellText(1, 5), "2E-08");
    EXPECT_NEAR(analysis.system[1].ModuleInputCoefficient, 1.0, 1e-6);
    // A coefficient of 0: an empty cell and "#,##0.000".
    setEquation("y = 0*a + b + x");
    EXPECT_TRUE(f.ss_data->cellText(1, 5).isEmpty());
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterCoefficientFormat, "#,##0.000");
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterCoefficient, 1.0, 1e-6);
}

TEST_F(SystemModelGUIPanelTest, APastedValueIsTakenAsATypedOne) {
    SystemModelGUI& f = open();
    type(1, 1, "a");
    // Goes through the Edit menu's handler, where index 2 is Paste. The grid gets the focus and
    // the target cell before the command, because the paste goes to where the user is at that
    // moment.
    const auto paste = [&](int row, int column, const char* text) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        f.ss_data->setFocus();
        f.ss_data->SetActiveCell(column, row);
        QCoreApplication::processEvents();
        f.mnu_EditOption_Click(2);
    };
    paste(1, 2, "0.25");
    EXPECT_DOUBLE_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.25);
    // A refused paste: one message, the cell and the tables as they were.
    const auto before = eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty);
    const QString shown = f.ss_data->cellText(1, 2);
    ui_->prompts.clear();
    paste(1, 2, "abc");
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty) == before);
    EXPECT_EQ(f.ss_data->cellText(1, 2), shown);
}

TEST_F(SystemModelGUIPanelTest, AnEquationWithoutAValueAtTheNominalPointIsToldAtEachRun) {
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    SystemModelGUI& f = open();
    type(1, 1, "a");
    type(1, 2, "1");
    int windows = 0;
    // Closes a message window as soon as one opens, which keeps a modal window from holding up the
    // test, and counts it. The expected count is 0, because the refusal goes through the prompts
    // instead.
    ModalWindowDriver<MessageForm> driver([&](MessageForm* w) {
        ++windows;
        w->close();
    });
    // Counts the matching messages since the last call and clears the list, so that each run is
    // judged by itself.
    const auto told = [&] {
        int n = 0;
        for (const QString& t : ui_->messageTexts())
            n += t.contains("no value at the nominal values");
        ui_->prompts.clear();
        return n;
    };
    // a is 0: 1/a has no value there, so no derivative can be taken.
    ui_->prompts.clear();
    // Three ways to start the same calculation follow: leaving the equation box, the menu's Recalc
    // All and the Update button. Each must tell the user once, even though the equation has not
    // changed since the last refusal.
    setEquation("y = 1/a + x");
    QCoreApplication::processEvents();
    EXPECT_EQ(told(), 1);
    findMenuItem(f.MenuBar, QStringLiteral("mnu_Autocalc"), 1)->trigger();
    EXPECT_EQ(told(), 1);
    f.cmdUpdate->click();
    EXPECT_EQ(told(), 1);
    // It is a refusal, not a derivative's warning.
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterCoefficient, 0.0);
}

TEST_F(SystemModelGUIPanelTest, TheEquationBoxes) {
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("c");
    SystemModelGUI& f = open();
    type(1, 1, "a");
    type(2, 1, "d");
    setEquation("y = a*d + c");
    const QString stored = analysis.system[1].ModuleEquationRtf;
    // In and out without a key: nothing is committed.
    QFocusEvent in(QEvent::FocusIn);
    // Entering the box records the text it holds, which is what Escape returns to. It has to be
    // sent again before each visit.
    QCoreApplication::sendEvent(f.txt_ModuleEquation, &in);
    focusOut(f.txt_ModuleEquation);
    EXPECT_EQ(analysis.system[1].ModuleEquationRtf, stored);
    // Escape puts back the text the box had when entered.
    const QString shown = f.txt_ModuleEquation->toPlainText();
    QCoreApplication::sendEvent(f.txt_ModuleEquation, &in);
    // Stands for a half-finished edit. After Escape the box equals its entry text again, so the
    // focus leaving it has nothing to commit.
    f.txt_ModuleEquation->setPlainText(QStringLiteral("y = a"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.txt_ModuleEquation, &escape);
    EXPECT_EQ(f.txt_ModuleEquation->toPlainText(), shown);
    focusOut(f.txt_ModuleEquation);
    EXPECT_EQ(analysis.system[1].ModuleEquationRtf, stored);

    // Row 5 current, parameter 2 chosen: row 2 takes the coefficient.
    session.CurrentModuleRow = 5;
    // The list counts from 0 and the rows from 1, so index 1 is row 2. The chosen parameter wins
    // over the current row 5, and the commit makes row 2 current.
    f.cbo_ParamName->setCurrentIndex(1);
    f.CoefficientEquationBox->setPlainText(QStringLiteral("k = 3"));
    focusOut(f.CoefficientEquationBox);
    EXPECT_DOUBLE_EQ(analysis.system[1].row(2).ModuleParameterCoefficient, 3.0);
    EXPECT_EQ(session.CurrentModuleRow, 2);
    EXPECT_EQ(f.ss_data->cellText(2, 5), "3");
    // Laid out, with no closing blank line.
    EXPECT_EQ(f.CoefficientEquationBox->toPlainText(), "k = 3");
    // A cleared box: coefficient 0 and the cells empty.
    type(2, 2, "1");
    // Filled and then cleared so that the box is seen as changed; the focus leaving it must then
    // remove the earlier coefficient of 3 and not ignore the empty text.
    f.CoefficientEquationBox->setPlainText(QStringLiteral("k = 3"));
    f.CoefficientEquationBox->clear();
    focusOut(f.CoefficientEquationBox);
    EXPECT_DOUBLE_EQ(analysis.system[1].row(2).ModuleParameterCoefficient, 0.0);
    EXPECT_TRUE(f.ss_data->cellText(2, 5).isEmpty());
    EXPECT_TRUE(f.ss_data->cellText(2, 6).isEmpty());

    // Add Parameters: of "y = a*Sin(b) + c" only b is new.
    type(2, 1, "");
    f.txt_ModuleEquation->setPlainText(QStringLiteral("y = a*Sin(b) + c"));
    f.pnl_AddParameters_Click();
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "a");
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b");
    EXPECT_TRUE(analysis.system[1].row(3).ModuleParameterName.isEmpty());
}

// The module tables as both views leave them.
struct ModuleTables {
    std::vector<QString> texts;
    std::vector<double> values;
    bool operator==(const ModuleTables&) const = default;
};
// Each row adds 5 texts and 6 values, which lets a failing index be traced: text 7 is row 2's
// limits format, value 7 row 2's limits. Values 24 and 25 are the module's output uncertainty and
// output value. The script touches rows 1 to 3; row 4 is there to show that nothing spills over.
ModuleTables moduleTables(const Analysis& analysis) {
    ModuleTables t;
    for (int r = 1; r <= 4; ++r) {
        t.texts.push_back(analysis.system[1].row(r).ModuleParameterName);
        t.texts.push_back(analysis.system[1].row(r).ModuleParameterStdUncertaintyFormat);
        t.texts.push_back(analysis.system[1].row(r).ModuleParameterLimitsFormat);
        t.texts.push_back(analysis.system[1].row(r).ModuleParameterCoefficientFormat);
        t.texts.push_back(analysis.system[1].row(r).ModuleParameterConfidenceFormat);
        t.values.push_back(analysis.system[1].row(r).ModuleParameterStdUncertainty);
        t.values.push_back(analysis.system[1].row(r).ModuleParameterLimits);
        t.values.push_back(analysis.system[1].row(r).ModuleParameterConfidence);
        t.values.push_back(analysis.system[1].row(r).ModuleParameterCoefficient);
        t.values.push_back(analysis.system[1].row(r).ModuleParameterUncertaintyEntered);
        t.values.push_back(analysis.system[1].row(r).ModuleParameterLimitsEntered);
    }
    t.values.push_back(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1]);
    t.values.push_back(analysis.system.SystemModuleTable.ModuleOutputValue[1]);
    return t;
}

TEST_F(SystemModelGUIPanelTest, BothViewsLeaveTheSameTables) {
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    // The system input as the grid view takes it from the subject parameter.
    analysis.system.SystemModuleTable.ModuleOutputValue[0] =
        analysis.records.SUParameter.NominalValue;
    analysis.system[0].ModuleOutputUnits = analysis.records.SUParameter.NominalUnits;
    analysis.system[0].ModuleUncertaintyUnits = analysis.records.SUParameter.OffsetUnits;
    analysis.system[0].ModuleOutputParameter = analysis.records.MeasurementArea;
    // Taken after the input has been set up, so both runs begin from identical tables.
    const Analysis start = analysis;
    // One script of edits: (row, kind, text); kind 0 the name.
    const struct {
        // Good and bad entries are mixed on purpose: "x1" is no number, "-1" is a negative limit
        // and "A" repeats row 1's name. The views must agree on what they refuse and on what a
        // refusal leaves behind, and also on an emptied confidence and a component typed directly.
        int row;
        int kind;
        const char* text;
    } script[] = {{1, 0, "a"},   {2, 0, "b"},  {3, 0, "c"},  {1, 1, "0.25"}, {1, 2, "90"},
                  {2, 3, "1.5"}, {3, 1, "2"},  {3, 4, "-3"}, {2, 4, "0.5"},  {3, 2, ""},
                  {1, 1, "x1"},  {2, 3, "-1"}, {3, 0, "A"},  {1, 5, "0.75"}};
    // The kinds in each view's columns: name, u, confidence, limits, coefficient, component.
    const int gridColumns[] = {2, 3, 4, 5, 6, 7};
    // Kinds index both arrays, which must keep the same order. The GUI window's columns lie one to
    // the left: the name is in column 1 here and in column 2 of the grid view.
    const int guiColumns[] = {1, 2, 3, 4, 5, 6};
    // Plays the whole script on one view and commits the equation last, so the coefficients it
    // computes come after the typed ones in both runs.
    const auto run = [&](SpreadGrid* g, const int* columns, const std::function<void()>& equation) {
        for (const auto& s : script)
            type(g, s.row, columns[s.kind], QString::fromLatin1(s.text));
        equation();
    };
    grid_ = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules), groups_,
                                              servicesOver(groups_));
    grid_->show();
    run(grid_->ss_data, gridColumns, [this] {
        grid_->txt_ModuleEquation->setPlainText(QStringLiteral("y = a*b + 2*c + x"));
        focusOut(grid_->txt_ModuleEquation);
    });
    // Read while the grid view's results are still in the analysis. The view is then closed before
    // the tables are put back, so no open window is left showing replaced data.
    const ModuleTables onGrid = moduleTables(analysis);
    grid_.reset();

    analysis = start;
    SystemModelGUI& f = open();
    run(f.ss_data, guiColumns, [this] { setEquation("y = a*b + 2*c + x"); });
    const ModuleTables onGui = moduleTables(analysis);
    // Equal lengths are required first, because the loop indexes both lists by the length of one.
    ASSERT_EQ(onGui.texts.size(), onGrid.texts.size());
    for (std::size_t i = 0; i < onGui.texts.size(); ++i)
        EXPECT_EQ(onGui.texts[i], onGrid.texts[i]) << i;
    ASSERT_EQ(onGui.values.size(), onGrid.values.size());
    for (std::size_t i = 0; i < onGui.values.size(); ++i)
        EXPECT_DOUBLE_EQ(onGui.values[i], onGrid.values[i]) << i;
}

// A module of 30 rows with both equations, as a user sees it.
TEST_F(SystemModelGUIPanelTest, LooksRightWithAFullModule) {
    // A 1280 x 800 screen.
    session.ScreenScaleX = 1.25;
    session.ScreenScaleY = 800.0 / 768.0;
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("Vin");
    for (int r = 1; r <= 30; ++r) {
        analysis.system[1].row(r).ModuleParameterName = QStringLiteral("p%1").arg(r);
        analysis.system[1].row(r).ModuleParameterLabel =
            analysis.system[1].row(r).ModuleParameterName;
        // A different value in each row, from 0.001 to 0.030, so that a misplaced row can be seen
        // in the picture.
        analysis.system[1].row(r).ModuleParameterStdUncertainty = 0.001 * r;
        analysis.system[1].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.000");
        analysis.system[1].row(r).ModuleParameterCoefficient = 1.0;
        analysis.system[1].row(r).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.0");
    }
    analysis.system[1].ModuleRowCount = 30;
    // Names the input and all 30 parameters, so no row is left out of the equation, and is long
    // enough to test how the box shows it.
    QString eq = QStringLiteral("Vout = Vin");
    for (int r = 1; r <= 30; ++r)
        eq += QStringLiteral(" + p%1").arg(r);
    analysis.system[1].ModuleEquationRtf = eq;
    // Row 2 gets the coefficient equation because the second entry of the parameter list is chosen
    // for the coefficient picture below.
    analysis.system[1].row(2).ModuleCoefficientEquationRtf = QStringLiteral("k = 1");
    SystemModelGUI& f = open();
    const int h = f.canvas().addObject(DiagramKind::Rectangle, 1500, 1500, 3500, 2500);
    f.canvas().setAttribute(h, QStringLiteral("Number"), QStringLiteral("1"));
    f.canvas().setAttribute(h, QStringLiteral("Name"), QStringLiteral("Divider"));
    f.tab_Views->setCurrentIndex(2);
    QCoreApplication::processEvents();
    // The columns must fit the page's width, while 30 rows are more than it can show at once, so a
    // vertical scroll bar is expected.
    EXPECT_FALSE(f.ss_data->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(f.ss_data->verticalScrollBar()->isVisible());
    const QImage shot = f.grab().toImage();
    expectShowsWindow(f, shot);
    saveScreenshot(shot, QStringLiteral("system_model_gui_parameters.png"));
    f.tab_Views->setCurrentIndex(1);
    // Choosing the parameter brings its coefficient equation into the box; the events are then
    // processed before the picture is taken.
    f.cbo_ParamName->setCurrentIndex(1);
    QCoreApplication::processEvents();
    saveScreenshot(f.grab().toImage(), QStringLiteral("system_model_gui_coefficient.png"));
    f.tab_Views->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // The equation was stored as plain text, and showing it must not add, drop or break anything
    // in it.
    EXPECT_EQ(f.txt_ModuleEquation->toPlainText(), eq);
    saveScreenshot(f.grab().toImage(), QStringLiteral("system_model_gui_equation.png"));
}

}  // namespace
