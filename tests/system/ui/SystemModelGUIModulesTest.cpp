// The System Model GUI window's module selection and input fields, its
// modules, results and identification grids, the receiver of the worksheets
// and the module's reference copy, driven through the window's controls.
#include <gtest/gtest.h>

#include "support/UserInput.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <memory>

#include "core/ModuleTables.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/Screenshots.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "ui/MenuTree.h"

namespace {

// The two-sided normal coverage factor of confidence p %.
double z(double p) {
    // Half of the remaining probability lies in each tail, so p = 95 asks for the 0.975 quantile,
    // about 1.96. p must stay below 100: the quantile of 1 is infinite and Boost raises an
    // overflow error for it.
    return boost::math::quantile(boost::math::normal(), 0.5 + p / 200.0);
}

// Adds a units database and a nominal system input to the window fixture. The helpers below
// imitate what a user does (type a number, draw a block, edit a cell) by setting the control and
// then calling the handler or emitting the signal that the action would cause.
class SystemModelGUIModulesTest : public SystemGUIWindowTest {
protected:
    void SetUp() override {
        SystemGUIWindowTest::SetUp();
        // The database has to exist before the window fills its unit lists. The added row gives
        // the area list a "None" entry, which the area test chooses.
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_lookups.sql"},
            {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (7, 'None')"}));
        // The profile entry and the setting both name the same file, so it makes no difference
        // which of the two is read.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    }
    void TearDown() override {
        gui_.reset();
        SystemGUIWindowTest::TearDown();
    }
    // `count` modules named "Stage i", module 1 current.
    SystemModelGUI& open(int count) {
        // The count and the names are stored before the window opens, so it shows them from the
        // start. Slots count from 1.
        analysis.system.ModuleCount = qint16(count);
        for (int m = 1; m <= count; ++m)
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
                QStringLiteral("Stage %1").arg(m);
        // With no modules the current module is 0, the same number as the slot of the system
        // input.
        session.CurrentModule = count > 0 ? 1 : 0;
        return openWindow();
    }
    // setText does not count as typing, so the edit mark is set by hand. Without it the handler
    // ignores the text, as the end of the first test shows. The handler is called directly, so no
    // real focus change is needed.
    void number(const QString& typed) {
        gui_->findChild<QLineEdit*>("txt_ModuleNumber")->setText(typed);
        session.UserEdited = true;
        gui_->txt_ModuleNumber_LostFocus();
    }
    // Draws a block for module m, shifted to the right by its number. The "Number" attribute ties
    // the block to the module; the returned handle is what selection() and attribute() work with.
    int block(int m) {
        const int h = gui_->canvas().addObject(DiagramKind::Rectangle, 300 * m, 300, 200, 200);
        gui_->canvas().setAttribute(h, QStringLiteral("Number"), QString::number(m));
        gui_->canvas().setAttribute(h, QStringLiteral("Name"), QStringLiteral("Stage %1").arg(m));
        return h;
    }
    static void type(SpreadGrid* g, int row, int column, const QString& text) {
        // The cell is made current first, because entering it is what keeps the old text for a
        // refused entry. Writing the new text before this would lose the old one.
        g->SetActiveCell(column, row);
        g->setCellText(row, column, text);
        // Emitted by hand, as the end of an edit would do. Signal and text both use row and column
        // counted from 1 here, unlike the click signals.
        emit g->cellEdited(row, column);
    }
};

TEST_F(SystemModelGUIModulesTest, TheNumberBoxRoundsHalvesToEvenAndRefusesTheRest) {
    SystemModelGUI& f = open(5);
    // Only module 2 gets a block, so the selection checked below can come from nothing but
    // choosing module 2.
    const int two = block(2);
    number(QStringLiteral("3.5"));
    EXPECT_EQ(session.CurrentModule, 4);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "4");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Stage 4");
    // 2.5 goes to 2 and 3.5 went to 4: halves go to the even neighbour. Rounding halves up would
    // give 3 here.
    number(QStringLiteral("2.5"));
    EXPECT_EQ(session.CurrentModule, 2);
    // Choosing a module by number also selects its block on the canvas.
    EXPECT_EQ(f.canvas().selection(), std::vector<int>{two});

    // With the module's block selected: a refused number reaches neither the
    // block nor the module, the box shows module 2 again.
    for (const char* bad : {"abc", "0", "11", "-1", "12", "99999999999", "1e308"}) {
        // The list of prompts grows with each pass, so the count is relative: exactly one new
        // message for each refused text.
        const std::size_t before = ui_->prompts.size();
        session.AnalysisChanged = false;
        // The texts cover what is no number, what is below 1, what is above 10, an integer too
        // large for 32 bits, and a value that only a double can hold. The last two must be refused
        // before any conversion to an integer.
        number(QString::fromLatin1(bad));
        ASSERT_EQ(ui_->prompts.size(), before + 1) << bad;
        EXPECT_EQ(ui_->prompts.back().text, "Must be a number from 1 to 10.");
        EXPECT_EQ(ui_->prompts.back().title, "System Number Out of Range");
        EXPECT_TRUE(session.ErrorFlag) << bad;
        EXPECT_EQ(session.CurrentModule, 2) << bad;
        EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "2") << bad;
        EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Stage 2") << bad;
        EXPECT_EQ(f.canvas().attribute(two, QStringLiteral("Number")), "2") << bad;
        // A refused 11 or 12 must not add modules, although an accepted number above the count
        // does, as the next test shows.
        EXPECT_EQ(analysis.system.ModuleCount, 5);
        EXPECT_FALSE(session.AnalysisChanged) << bad;
    }
    // The module's notes follow the number box (the Edit menu update, run
    // when the box is left, disables them again away from the canvas).
    QAction* notes = findMenuItem(f.MenuBar, QStringLiteral("mnu_Notes"), 0);
    f.UpdateNotesMenu();
    EXPECT_TRUE(notes->isEnabled());
    // Clearing the box is enough to disable the item; the handler for leaving the box is not
    // called here.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->clear();
    EXPECT_FALSE(notes->isEnabled());
    // Leaving the box without an edit asks nothing.
    const std::size_t before = ui_->prompts.size();
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("abc"));
    // The edit mark is not set this time, so "abc" is not treated as an entry and no message
    // appears.
    f.txt_ModuleNumber_LostFocus();
    EXPECT_EQ(ui_->prompts.size(), before);
}

TEST_F(SystemModelGUIModulesTest, ANumberAboveTheCountGrowsTheChainAndKeepsTheSlotsName) {
    SystemModelGUI& f = open(3);
    // Slot 7 lies beyond the count of 3 but already holds a name. Growing the chain must show that
    // name and not replace it with a blank or a default.
    analysis.system.SystemModuleTable.ModuleName[7] = QStringLiteral("Filter");
    // Opening the window may have set the flag, so it is cleared to show that the new number alone
    // marks the analysis as changed.
    session.AnalysisChanged = false;
    number(QStringLiteral("7"));
    EXPECT_EQ(session.CurrentModule, 7);
    // The count goes straight from 3 to 7, so modules 4 to 6 join the chain too.
    EXPECT_EQ(analysis.system.ModuleCount, 7);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Filter");
    // In the modules grid the row number is the module number.
    EXPECT_EQ(f.ss_modules->cellText(7, 1), "Filter");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Filter");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Module 7");
}

TEST_F(SystemModelGUIModulesTest, AModuleChosenFromAnEmptyPanelKeepsItsEquationFile) {
    // Shown first: the system input (slot 0), or a panel emptied by a click
    // beside the blocks.
    session.ModuleTitle[1] = QStringLiteral("/eq/one.rtf");
    session.ModuleTitle[2] = QStringLiteral("/eq/two.rtf");
    open(3);
    // Slot 0 has no equation file, so the panel is empty after the refresh. If this empty panel
    // were stored into module 1 on the way there, its title would be lost.
    session.CurrentModule = 0;
    gui_->RefreshModuleDisplay();
    number(QStringLiteral("1"));
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(session.ModuleTitle[1], "/eq/one.rtf");
    number(QStringLiteral("2"));
    // Moving from 1 to 2 is the ordinary case: each module keeps its own title, and neither takes
    // over the other's.
    EXPECT_EQ(session.ModuleTitle[1], "/eq/one.rtf");
    EXPECT_EQ(session.ModuleTitle[2], "/eq/two.rtf");
}

TEST_F(SystemModelGUIModulesTest, ANameGoesToTheOneSelectedBlockOnly) {
    SystemModelGUI& f = open(3);
    const int one = block(1), two = block(2);
    // Sets the text and the edit mark and then leaves the box, the same steps that number() uses
    // for the number box.
    const auto name = [&](const char* typed) {
        f.findChild<QLineEdit*>("txt_ModuleName")->setText(QString::fromLatin1(typed));
        session.UserEdited = true;
        f.txt_ModuleName_LostFocus();
    };
    // No block selected, then two: the module alone is renamed.
    f.canvas().clearSelection();
    name("Source");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Source");
    // Module 1's block is part of this selection, yet it must keep its name, since with two blocks
    // selected it is not clear which one is meant.
    f.canvas().setSelection({one, two});
    name("Sensor");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Sensor");
    // Still "Stage 1" after two renames, so this covers the case without a selection as well as
    // the one with two blocks.
    EXPECT_EQ(f.canvas().attribute(one, QStringLiteral("Name")), "Stage 1");
    EXPECT_EQ(f.canvas().attribute(two, QStringLiteral("Name")), "Stage 2");
    // Its own block alone: the block takes the name too.
    f.canvas().setSelection({one});
    name("Probe");
    EXPECT_EQ(f.canvas().attribute(one, QStringLiteral("Name")), "Probe");
    EXPECT_EQ(f.canvas().attribute(two, QStringLiteral("Name")), "Stage 2");
}

TEST_F(SystemModelGUIModulesTest, TheAreaChoosesTheUnitsAndNoneEmptiesThem) {
    SystemModelGUI& f = open(2);
    // Both units start as something other than the base unit "V", so each is seen to be replaced.
    analysis.system[1].ModuleOutputUnits = QStringLiteral("mV");
    analysis.system[1].ModuleUncertaintyUnits = QStringLiteral("kV");
    const auto choose = [&](const QString& area) {
        const int i = f.findChild<QComboBox*>("cbo_MeasArea")->findText(area);
        // findText gives -1 for an area that is not in the list. The ASSERT leaves only the
        // lambda, so the test itself goes on after such a failure.
        ASSERT_GE(i, 0) << area.toStdString();
        f.findChild<QComboBox*>("cbo_MeasArea")->setCurrentIndex(i);
    };
    session.AnalysisChanged = false;
    choose(QStringLiteral("Electrical"));
    EXPECT_EQ(analysis.system[1].ModuleOutputParameter, "Electrical");
    // The area's base unit: its last unit of multiplier 1 that is not "ppm".
    EXPECT_EQ(analysis.system[1].ModuleOutputUnits, "V");
    EXPECT_EQ(analysis.system[1].ModuleUncertaintyUnits, "V");
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_OutputUnits")->currentText(), "V");
    EXPECT_TRUE(session.AnalysisChanged);
    // Choosing another unit stores it; the same area again changes nothing.
    f.findChild<QComboBox*>("cbo_UncertaintyUnits")->setCurrentIndex(f.findChild<QComboBox*>("cbo_UncertaintyUnits")->findText("mV"));
    EXPECT_EQ(analysis.system[1].ModuleUncertaintyUnits, "mV");
    // A combo box signals an index change only when the index differs, so picking the same area
    // again must not reset the unit to "V".
    choose(QStringLiteral("Electrical"));
    EXPECT_EQ(analysis.system[1].ModuleUncertaintyUnits, "mV");

    choose(QStringLiteral("None"));
    // The area "None" has no units. The lists must be empty, and so must the units stored in the
    // module, or it would keep units that can no longer be seen or chosen.
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_OutputUnits")->count(), 0);
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_UncertaintyUnits")->count(), 0);
    EXPECT_TRUE(analysis.system[1].ModuleOutputUnits.isEmpty());
    EXPECT_TRUE(analysis.system[1].ModuleUncertaintyUnits.isEmpty());
    EXPECT_EQ(analysis.system[1].ModuleOutputParameter, "None");
}

TEST_F(SystemModelGUIModulesTest, TheInputVariableIsStoredWithoutBlanks) {
    SystemModelGUI& f = open(1);
    analysis.system[1].row(kModuleInputRow).ModuleParameterNominal = 0.0;
    QFocusEvent in(QEvent::FocusIn);
    // The focus event is sent straight to the box, so its handler runs whether or not the window
    // is active.
    QCoreApplication::sendEvent(f.findChild<QLineEdit*>("txt_InputVariableName"), &in);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Input Parameter");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Value = 0.0");
    // Blanks at the start, in the middle and at the end: all of them go, which trimming alone
    // would not do.
    f.findChild<QLineEdit*>("txt_InputVariableName")->setText(QStringLiteral("  V in  x "));
    f.findChild<ParameterGridPanel*>()->txt_InputVariableName_LostFocus();
    EXPECT_EQ(analysis.system[1].row(kModuleInputRow).ModuleParameterName, "Vinx");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_InputVariableName")->text(), "Vinx");
    // Leaving the box takes the "Input Parameter" caption away again.
    EXPECT_TRUE(f.findChild<QLabel*>("pnl_ParamName")->text().isEmpty());
}

TEST_F(SystemModelGUIModulesTest, AnEquationBeingEditedKeepsTheTabKey) {
    SystemModelGUI& f = open(1);
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    // While the equation box has the focus, the other controls lose their Tab focus. Qt then finds
    // no next control to move to, and the key stays with the equation.
    QCoreApplication::sendEvent(f.CoefficientEquationBox, &in);
    for (QWidget* w : {static_cast<QWidget*>(f.findChild<QLineEdit*>("txt_ModuleNumber")),
                       static_cast<QWidget*>(f.findChild<QComboBox*>("cbo_MeasArea")), static_cast<QWidget*>(f.findChild<QPushButton*>("cmdSysInput"))})
        EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    QCoreApplication::sendEvent(f.CoefficientEquationBox, &out);
    // The policy has to come back when the box is left, or the window could no longer be walked
    // through with the Tab key.
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(f.findChild<QPushButton*>("cmdSysInput")->focusPolicy() & Qt::TabFocus);
}

TEST_F(SystemModelGUIModulesTest, TheButtonPanelsLightUpUnderThePointer) {
    SystemModelGUI& f = open(1);
    for (QWidget* b : {static_cast<QWidget*>(f.findChild<QPushButton*>("cmdSysInput")), static_cast<QWidget*>(f.cmdUpdate),
                       static_cast<QWidget*>(f.pnl_AddParameters)}) {
        // Both events are sent by hand, so the result does not depend on where the real pointer
        // is.
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QCoreApplication::sendEvent(b, &enter);
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(250, 245, 220));
        // Qt sets this attribute when a widget is given a cursor of its own and clears it when the
        // cursor is unset, so it shows that the special cursor comes and goes with the colour.
        EXPECT_TRUE(b->testAttribute(Qt::WA_SetCursor));
        QCoreApplication::sendEvent(b, &leave);
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(240, 235, 205));
        EXPECT_FALSE(b->testAttribute(Qt::WA_SetCursor));
    }
}

TEST_F(SystemModelGUIModulesTest, UpdateWithNoModulesOnlyRefreshes) {
    SystemModelGUI& f = open(0);
    // A full copy, so names changed by Update would show up in the comparison.
    const Analysis before = analysis;
    f.cmdUpdate->click();
    EXPECT_EQ(analysis.system.ModuleCount, 0);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName,
              before.system.SystemModuleTable.ModuleName);
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
    // A refused number with no module shown before: module 1, the box empty.
    number(QStringLiteral("abc"));
    EXPECT_EQ(ui_->prompts.back().text, "Must be a number from 1 to 10.");
    // There is no earlier module to return to, so the current module becomes 1. The count stays at
    // 0, which is why the box stays empty.
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(f.DisplayedModule, 1);
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
    EXPECT_EQ(analysis.system.ModuleCount, 0);
}

TEST_F(SystemModelGUIModulesTest, TheModulesGridChoosesOnADoubleClickOnly) {
    SystemModelGUI& f = open(3);
    const int three = block(3);
    // Any text will do here: the labels must hold something for their clearing to be visible.
    f.findChild<QLabel*>("pnl_ParamName")->setText(QStringLiteral("x"));
    f.findChild<QLabel*>("pnl_SSRow")->setText(QStringLiteral("y"));
    emit f.ss_modules->horizontalHeader()->sectionDoubleClicked(0);
    EXPECT_TRUE(f.findChild<QLabel*>("pnl_ParamName")->text().isEmpty());
    EXPECT_TRUE(f.findChild<QLabel*>("pnl_SSRow")->text().isEmpty());
    EXPECT_EQ(session.CurrentModule, 1);
    // A blank row: nothing at all.
    f.findChild<QLabel*>("pnl_ParamName")->setText(QStringLiteral("x"));
    // The signal counts rows from 0, so this is row 5, beyond the three modules. The "x" left in
    // the label shows that not even the status line is touched.
    emit f.ss_modules->cellDoubleClicked(4, 0);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "x");
    EXPECT_EQ(session.CurrentModule, 1);
    // A single click: the status line only.
    emit f.ss_modules->cellClicked(2, 3);
    // The click on row 3 changes the two labels but leaves the current module at 1; choosing it
    // takes the double click that follows.
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Stage 3");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Row 3");
    emit f.ss_modules->cellDoubleClicked(2, 3);
    EXPECT_EQ(session.CurrentModule, 3);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "3");
    // A double click does what typing the number does: it shows the module and selects its block.
    EXPECT_EQ(f.canvas().selection(), std::vector<int>{three});
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Module 3");
    // The parameter grid goes back to its first cell, so no row of the previous module stays
    // current.
    EXPECT_EQ(f.ss_data->ActiveRow(), 1);
    EXPECT_EQ(f.ss_data->ActiveCol(), 1);
    // Leaving the grid names the current module's row.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(f.ss_modules, &out);
    // The blanks around these texts are part of what the labels hold.
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), " System Modules Table ");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "  Row 3  ");
}

TEST_F(SystemModelGUIModulesTest, TheResultsGridTakesAConfidenceOrACoverageFactor) {
    // One module of u = 0.5 at infinite degrees of freedom.
    analysis.system[1].row(1).ModuleParameterName = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterLabel = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterStdUncertainty = 0.5;
    analysis.system[1].row(1).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.0");
    analysis.system[1].row(1).ModuleParameterCoefficient = 1.0;
    analysis.system[1].row(1).ModuleParameterCoefficientFormat = QStringLiteral("#,##0");
    analysis.system[1].ModuleRowCount = 1;
    // With one row of coefficient 1 in a module of coefficient 1, nothing but the entered 0.5
    // contributes to the total.
    analysis.system[1].ModuleCoefficient = 1.0;
    SystemModelGUI& f = open(1);
    SpreadGrid* g = f.ss_results;
    // The limits below are multiples of the total, so with a total of 0 they would all agree
    // whatever the coverage factor.
    ASSERT_GT(f.findChild<SystemTablesPanel*>()->systemTotalUncertainty(), 0.0);
    const double u = f.findChild<SystemTablesPanel*>()->systemTotalUncertainty();
    // Cell (4, 4) holds the limits, the coverage factor times the total uncertainty. For a total
    // of 0.5 at 95 % that is 1.96 * 0.5 = 0.98.
    const auto limits = [&] { return ControlNumber(g->cellText(4, 4)); };

    type(g, 1, 4, QStringLiteral("95"));
    EXPECT_EQ(g->cellText(1, 4).trimmed(), "95.00 %");
    EXPECT_EQ(g->cellText(2, 4).trimmed(), QString::number(z(95.0), 'f', 4));  // 1.9600
    EXPECT_NEAR(limits(), z(95.0) * u, 1e-3);
    EXPECT_EQ(analysis.system.SystemConfidence, 95.0);
    type(g, 1, 4, QStringLiteral("95.125"));
    // A third decimal in the entry is kept: the confidence shows three places instead of two, and
    // the factor five instead of four.
    EXPECT_EQ(g->cellText(1, 4).trimmed(), "95.125 %");
    EXPECT_EQ(g->cellText(2, 4).trimmed(), QString::number(z(95.125), 'f', 5));

    // Refused: the text the cell had when it was entered comes back.
    const struct {
        // Row 1 takes the confidence and row 2 the coverage factor, each with its own message.
        int row;
        const char* typed;
        const char* message;
    } bad[] = {{1, "100.5", "Must be between 0 and 100"},
               {1, "x", "Must be between 0 and 100"},
               {1, "-1", "Must be between 0 and 100"},
               {2, "-1", "Must be greater than zero"},
               {2, "k", "Must be greater than zero"}};
    for (const auto& c : bad) {
        g->SetActiveCell(4, c.row);
        // Read after the cell has become current, because this is the text that a refusal must
        // bring back.
        const QString was = g->cellText(c.row, 4);
        const double confidence = analysis.system.SystemConfidence;
        type(g, c.row, 4, QString::fromLatin1(c.typed));
        EXPECT_EQ(ui_->prompts.back().text, c.message) << c.typed;
        EXPECT_EQ(ui_->prompts.back().title, "Illegal Entry");
        EXPECT_EQ(g->cellText(c.row, 4), was) << c.typed;
        // A refusal must restore the stored value as well as the text, or the limits would follow
        // a confidence that is not shown.
        EXPECT_EQ(analysis.system.SystemConfidence, confidence) << c.typed;
    }
    // A factor of 0 is taken; only a negative one is refused.
    const std::size_t prompts = ui_->prompts.size();
    type(g, 2, 4, QStringLiteral("0"));
    EXPECT_EQ(ui_->prompts.size(), prompts);
    // A coverage factor gives the confidence: k = 2 is 95.45 %.
    type(g, 2, 4, QStringLiteral("2"));
    // The inverse of z(): the probability between -2 and +2, about 0.9545, in percent.
    const double p = 100.0 * (2.0 * boost::math::cdf(boost::math::normal(), 2.0) - 1.0);
    // The confidence cell shows about two decimals, which sets the tolerance.
    EXPECT_NEAR(ControlNumber(g->cellText(1, 4)), p, 0.01);
    EXPECT_NEAR(limits(), 2.0 * u, 1e-3);
    // The labels take no entry.
    EXPECT_TRUE(g->isCellLocked(1, 3));
    EXPECT_FALSE(g->isCellLocked(1, 4));
}

TEST_F(SystemModelGUIModulesTest, TheIdentificationGridIsStoredPerModule) {
    // The file dialog is expected to offer the name part of this path, "amp.mdl".
    session.ModuleFilePath[2] = QStringLiteral("/data/modules/amp.mdl");
    SystemModelGUI& f = open(2);
    number(QStringLiteral("2"));
    SpreadGrid* g = f.ss_ModuleIDData;
    EXPECT_EQ(g->cellText(1, 1), "Category");
    // The trailing blank is deliberate: identification texts are stored exactly as typed.
    type(g, 1, 2, QStringLiteral("Amplifier "));
    type(g, 4, 2, QStringLiteral("Brevik"));
    type(g, 12, 2, QStringLiteral("spare"));
    // The first index is the field and the second the module. Fields are not stored in grid order:
    // row 1 goes to field 9, row 4 to field 1 and row 12 to field 8.
    EXPECT_EQ(analysis.system.ModuleLibraryData[9].value(2), "Amplifier ");  // untrimmed
    EXPECT_EQ(analysis.system.ModuleLibraryData[1].value(2), "Brevik");
    EXPECT_EQ(analysis.system.ModuleLibraryData[8].value(2), "spare");
    // Module 1 must not receive what was typed for module 2.
    EXPECT_TRUE(analysis.system.ModuleLibraryData[9].value(1).isEmpty());

    // Right-clicking the comments does nothing; File Name opens the dialog.
    f.findChild<ModuleIdentityPanel*>()->ss_ModuleIDData_RightClick(2, 12);
    EXPECT_TRUE(ui_->fileRequests.empty());
    // An answer without a value is a cancelled dialog. It has to be queued before the click that
    // opens the dialog.
    ui_->fileAnswers.push_back(std::nullopt);
    f.findChild<ModuleIdentityPanel*>()->ss_ModuleIDData_RightClick(1, 10);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Find Module File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "System Module Files (*.mdl)|*.mdl");
    EXPECT_EQ(ui_->fileRequests[0].fileName, "amp.mdl");
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);
    // After the cancel neither the grid nor the session has a file name; the path set at the start
    // was only offered.
    EXPECT_TRUE(g->cellText(10, 2).isEmpty());
    EXPECT_TRUE(session.ModuleFileName[2].isEmpty());
    ui_->fileAnswers.push_back(QStringLiteral("/data/other/gain.mdl"));
    f.findChild<ModuleIdentityPanel*>()->ss_ModuleIDData_RightClick(2, 11);
    // Row 11 opens the dialog too, but the chosen name goes to row 10, File Name.
    EXPECT_EQ(g->cellText(10, 2), "gain.mdl");
    EXPECT_EQ(session.ModuleFileName[2], "gain.mdl");
    // The chosen path is split: the name and the folder are kept in separate session entries for
    // the module.
    EXPECT_TRUE(session.ModuleFileFolder[2].startsWith("/data/other"));
    // Module 1 shows its own fields again.
    number(QStringLiteral("1"));
    EXPECT_TRUE(g->cellText(1, 2).isEmpty());
    number(QStringLiteral("2"));
    EXPECT_EQ(g->cellText(1, 2), "Amplifier ");
}

// ---- the receiver of the worksheets ----

class SystemModelGUIReportBackTest : public SystemModelGUIModulesTest {
protected:
    // Module 2 of two: rows a (u 0.1, c 2) and b (u 0.2, c 0), Y = a * b.
    SystemModelGUI& openTwo(const char* equation = "Y = a * b") {
        // Both modules get the same rows, so a result can be checked on either one. Row b gets no
        // coefficient and starts at 0, so at first only a contributes: 2 * 0.1 = 0.2.
        for (int m : {1, 2}) {
            analysis.system[m].row(1).ModuleParameterName = QStringLiteral("a");
            analysis.system[m].row(1).ModuleParameterLabel = QStringLiteral("a");
            analysis.system[m].row(2).ModuleParameterName = QStringLiteral("b");
            analysis.system[m].row(2).ModuleParameterLabel = QStringLiteral("b");
            analysis.system[m].row(1).ModuleParameterNominal = 1.0;
            analysis.system[m].row(2).ModuleParameterNominal = 2.0;
            analysis.system[m].row(1).ModuleParameterStdUncertainty = 0.1;
            analysis.system[m].row(1).ModuleParameterStdUncertaintyFormat =
                QStringLiteral("#,##0.000");
            analysis.system[m].row(1).ModuleParameterCoefficient = 2.0;
            analysis.system[m].row(1).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.0");
            analysis.system[m].row(2).ModuleParameterStdUncertainty = 0.2;
            analysis.system[m].row(2).ModuleParameterStdUncertaintyFormat =
                QStringLiteral("#,##0.000");
            analysis.system[std::size_t(m)].ModuleRowCount = 2;
            analysis.system[std::size_t(m)].ModuleEquationRtf = QString::fromLatin1(equation);
        }
        SystemModelGUI& f = open(2);
        // Moves to module 2, so that a report which wrongly went to module 1 would be noticed.
        number(QStringLiteral("2"));
        return f;
    }
    // The worksheet that closes for row `row` of the module shown; the
    // sampling worksheet hands its stored total.
    void report(int row, ModuleRowResult::Source source = ModuleRowResult::Source::ErrorSource,
                bool cancelled = false) {
        // Builds the result a closing worksheet would hand over and gives it straight to the
        // window, so no worksheet has to be opened.
        ModuleRowResult r;
        r.source = source;
        r.module = session.CurrentModule;
        r.row = row;
        r.cancelled = cancelled;
        // Only the sampling worksheet passes an uncertainty and its format. For the other sources
        // the row in the analysis already holds the new value before the report.
        if (source == ModuleRowResult::Source::Sampling) {
            r.stdUncertainty = analysis.sampling[std::size_t(r.module)].SamplingTotalUncertainty;
            r.stdUncertaintyFormat = analysis.sampling[std::size_t(r.module)].SamplingTotalFormat;
        }
        gui_->receiveModuleRow(r);
    }
};

TEST_F(SystemModelGUIReportBackTest, ACancelChangesNothingAndGivesTheCellBack) {
    SystemModelGUI& f = openTwo();
    f.ss_data->SetActiveCell(4, 2);
    // The panel remembers each cell that becomes current, as a pair of row and column, although
    // SetActiveCell takes them the other way round.
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().first, 2);
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().second, 4);
    f.ss_data->SetActiveCell(1, 1);
    // Making cell (1, 1) current has replaced the remembered cell, so the one the worksheet was
    // opened from is set again by hand.
    f.findChild<ParameterGridPanel*>()->rememberCell(2, 4);
    const Analysis before = analysis;
    // Changed behind the grid's back: the text "0.200" checked below can only remain if the cancel
    // does not redraw the grid.
    analysis.system[2].row(2).ModuleParameterStdUncertainty =
        0.7;  // a worksheet's value left behind
    // Switched on as a worksheet at work might leave it; the report must switch it off even when
    // cancelled.
    ui_->setHourglass(true);
    report(2, ModuleRowResult::Source::Sampling, true);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(ui_->hourglass());
    EXPECT_EQ(eachRow(analysis.system, &ParameterRow::ModuleParameterFromWorksheet),
              eachRow(before.system, &ParameterRow::ModuleParameterFromWorksheet));
    EXPECT_EQ(eachRow(analysis.system, &ParameterRow::ModuleParameterCoefficient),
              eachRow(before.system, &ParameterRow::ModuleParameterCoefficient));
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputUncertainty,
              before.system.SystemModuleTable.ModuleOutputUncertainty);
    EXPECT_EQ(f.ss_data->cellText(2, 2), "0.200");  // not refreshed
    EXPECT_EQ(f.ss_data->ActiveRow(), 2);
    EXPECT_EQ(f.ss_data->ActiveCol(), 4);
    // The remembered cell is used once and then set to (0, 0), which stands for none, so a later
    // report cannot jump back to it.
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().first, 0);
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().second, 0);
    // With no saved cell the active cell stays.
    f.ss_data->SetActiveCell(3, 1);
    f.findChild<ParameterGridPanel*>()->rememberCell(0, 0);
    report(2, ModuleRowResult::Source::ErrorSource, true);
    EXPECT_EQ(f.ss_data->ActiveRow(), 1);
    EXPECT_EQ(f.ss_data->ActiveCol(), 3);
}

TEST_F(SystemModelGUIReportBackTest, TheSamplingTotalTimesThePreviousFactorBecomesTheRow) {
    const struct {
        int module;
        // The row becomes the worksheet's total times the factor of the stage before. Module 2
        // takes module 1's factor, 4 * 0.01 = 0.04; module 1 has only the system input before it,
        // 3 * 0.01 = 0.03.
        double factor;
    } cases[] = {{2, 4.0}, {1, 3.0}};
    for (const auto& c : cases) {
        SystemModelGUI& f = openTwo();
        number(QString::number(c.module));
        const std::size_t m = std::size_t(c.module);
        // For module 1 this is slot 0, the system input, whose factor is also set in the input
        // record below.
        analysis.system[m - 1].ModuleFactor = c.factor;
        if (c.module == 1)
            analysis.records.SUParameter.ToleranceUnitFactor = c.factor;
        analysis.sampling[m].SamplingTotalUncertainty = 0.01;
        analysis.sampling[m].SamplingTotalFormat = QStringLiteral("#,##0.0000");
        // A confidence of 0 means that none has been given; the report is expected to fill in 95 %
        // with its format.
        analysis.system[c.module].row(2).ModuleParameterConfidence = 0.0;
        const double moduleBefore = analysis.system.SystemModuleTable.ModuleOutputUncertainty[m];
        // Makes sure the module already had an uncertainty before the report, so that it is a
        // recomputed value which is checked below.
        ASSERT_GT(moduleBefore, 0.0);
        f.findChild<ParameterGridPanel*>()->rememberCell(2, 3);
        report(2, ModuleRowResult::Source::Sampling);
        const double u = c.factor * 0.01;
        EXPECT_NEAR(analysis.system[c.module].row(2).ModuleParameterStdUncertainty, u, 1e-15)
            << c.module;
        EXPECT_EQ(analysis.system[c.module].row(2).ModuleParameterConfidence, 95.0);
        EXPECT_EQ(analysis.system[c.module].row(2).ModuleParameterConfidenceFormat, "##0.000");
        // The limits follow from the new uncertainty at the filled-in confidence: for module 2,
        // 1.96 * 0.04 is about 0.0784.
        EXPECT_NEAR(analysis.system[c.module].row(2).ModuleParameterLimits, z(95.0) * u, 1e-9);
        // The module follows the row: d(a b)/da = b = 2, d(a b)/db = a = 1,
        // times the module's own units factor.
        const double own =
            analysis.system[m].ModuleFactor == 0.0 ? 1.0 : analysis.system[m].ModuleFactor;
        // With an own factor of 1, module 2 gives hypot(0.2, 0.04), about 0.204.
        EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[m],
                    own * std::hypot(2.0 * 0.1, 1.0 * u), 1e-9);
        EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().first, 0);
        EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().second, 0);
        EXPECT_EQ(f.ss_data->ActiveRow(), 2);
        EXPECT_EQ(f.ss_data->ActiveCol(), 3);
        // The next pass opens a window of its own, so this one goes first. The analysis stays and
        // carries its values over.
        gui_.reset();
    }
}

TEST_F(SystemModelGUIReportBackTest, AnOrdinaryReportMakesAWorksheetRowAndRecomputes) {
    SystemModelGUI& f = openTwo();
    // The row starts out as one whose limits were entered by hand. A worksheet's report has to
    // clear that mark and set the worksheet mark in its place.
    analysis.system[2].row(1).ModuleParameterLimitsEntered = -1;
    // This is the value the error source worksheet would have stored itself; the report carries no
    // number for it.
    analysis.system[2].row(1).ModuleParameterStdUncertainty = 0.3;
    f.findChild<ParameterGridPanel*>()->rememberCell(1, 2);
    report(1);
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterLimitsEntered, 0);
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterUncertaintyEntered, 0);
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterFromWorksheet, -1);
    // d(a b)/da = b = 2, d(a b)/db = a = 1.
    EXPECT_NEAR(analysis.system[2].row(1).ModuleParameterCoefficient, 2.0, 1e-6);
    // Row b had a coefficient of 0, so the 1 here shows that the coefficients were worked out anew
    // from the equation.
    EXPECT_NEAR(analysis.system[2].row(2).ModuleParameterCoefficient, 1.0, 1e-6);
    // 2 * 0.3 = 0.6 from a and 1 * 0.2 = 0.2 from b give about 0.632.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], std::hypot(0.6, 0.2),
                1e-6);
    EXPECT_EQ(f.ss_data->cellText(1, 2), "0.300");
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().first, 0);
    EXPECT_EQ(f.findChild<ParameterGridPanel*>()->savedCell().second, 0);

    // The system input's bias worksheet marks no row: the module's
    // uncertainty follows its rows as they stand.
    analysis.system[2].row(2).ModuleParameterStdUncertainty = 0.4;
    analysis.system[2].row(2).ModuleParameterLimitsEntered = -1;
    report(0, ModuleRowResult::Source::SystemInput);
    EXPECT_EQ(analysis.system[2].row(0).ModuleParameterFromWorksheet, 0);
    // Row 2 keeps its mark for limits entered by hand, because the report was not for a row of the
    // module.
    EXPECT_EQ(analysis.system[2].row(2).ModuleParameterLimitsEntered, -1);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], std::hypot(0.6, 0.4),
                1e-6);
}

TEST_F(SystemModelGUIReportBackTest, AnEmptyOutputEquationRecomputesTheUncertaintyOnly) {
    SystemModelGUI& f = openTwo("");
    analysis.system[2].row(1).ModuleParameterStdUncertainty = 0.3;
    report(1);
    // Without an equation there is nothing to derive coefficients from, so the stored 2 and 0
    // stay. The uncertainty is then 2 * 0.3 = 0.6 from a alone.
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterCoefficient, 2.0);
    EXPECT_EQ(analysis.system[2].row(2).ModuleParameterCoefficient, 0.0);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], 0.6, 1e-12);
    EXPECT_EQ(f.ss_data->cellText(1, 6), "0.600");
}

// ---- the reference copy ----

TEST_F(SystemModelGUIReportBackTest, ChangesAreTheModulesValuesAndFormats) {
    SystemModelGUI& f = openTwo();
    // Clears both marks, compares the module with its reference copy and returns what was found:
    // first the mark of the analysis, then the one of module 2.
    const auto detect = [&] {
        session.AnalysisChanged = false;
        session.ModuleChanged[2] = false;
        f.ModuleReference.detect();
        return std::pair{bool(session.AnalysisChanged), bool(session.ModuleChanged[2])};
    };
    using Flags = std::pair<bool, bool>;
    EXPECT_EQ(detect(), (Flags{false, false}));
    analysis.system.SystemName = QStringLiteral("Bridge");
    // The system name belongs to the analysis and not to a module, so only the first mark is set.
    EXPECT_EQ(detect(), (Flags{true, false}));
    // Taking a new copy makes the present values the reference, so the same name no longer counts
    // as a change.
    f.ModuleReference.take();
    EXPECT_EQ(detect(), (Flags{false, false}));

    // Each edit changes one value only, so a failure names the kind of change that is missed by
    // its index.
    const std::function<void()> edits[] = {
        [this] {
            analysis.system[2].row(1).ModuleParameterLimitsFormat = QStringLiteral("#,##0.00");
        },
        [this] { analysis.system[2].row(1).ModuleParameterDegFreedom = 11.0; },
        [this] { analysis.system[2].row(1).ModuleParameterCoefficient = -2.0; },
        // below the shown precision, still a change
        [this] { analysis.system[2].row(1).ModuleParameterLimits += 0.0001; },
        // the output equation tied to another file
        [this] { session.ModuleTitle[2] = QStringLiteral("/data/eq/other.rtf"); },
    };
    // The edits run later, in the loop, so these are the values they start from. 1.0001 and 1.0002
    // both show as 1.000 in this format, which makes the limits edit invisible on screen.
    analysis.system[2].row(1).ModuleParameterDegFreedom = 10.0;
    analysis.system[2].row(1).ModuleParameterLimits = 1.0001;
    analysis.system[2].row(1).ModuleParameterLimitsFormat = QStringLiteral("#,##0.000");
    int i = 0;
    for (const auto& edit : edits) {
        // Every pass starts from a fresh copy, so that only its own edit can be found.
        f.ModuleReference.take();
        const Analysis before = analysis;
        const QString title = session.ModuleTitle[2];
        edit();
        EXPECT_EQ(detect(), (Flags{true, true})) << i;
        // Found again until a new copy is taken.
        EXPECT_EQ(detect(), (Flags{true, true})) << i;
        // Undoes the edit. The equation title lives in the session and not in the analysis, so it
        // is put back separately.
        analysis = before;
        session.ModuleTitle[2] = title;
        ++i;
    }
    // Leaving the module compares it first.
    f.ModuleReference.take();
    analysis.notes.ModuleParameterDescription.at(2, 1) = QStringLiteral("Gain");
    // Only module 2's mark is cleared, so a mark found after the switch was set by leaving the
    // module.
    session.ModuleChanged[2] = false;
    // Switching to module 1 replaces the reference copy. If module 2 were not compared before
    // that, its new description would go unnoticed.
    number(QStringLiteral("1"));
    EXPECT_TRUE(session.ModuleChanged[2]);
    EXPECT_FALSE(session.ModuleChanged[1]);
    // The copy of another slot leaves the system name's.
    f.ModuleReference.takeOf(2);
    // Module 1 is the one shown now, so the name proves that the copy was taken of the slot asked
    // for.
    EXPECT_EQ(f.ModuleReference.snapshot().moduleName, "Stage 2");
}

// ---- how it looks ----

TEST_F(SystemModelGUIModulesTest, TheGridsLookRightWithTenModules) {
    // The scale is set before the window opens, so that the window is laid out with it.
    session.ScreenScaleX = 1.25;
    session.ScreenScaleY = 800.0 / 768.0;
    for (int m = 1; m <= 10; ++m) {
        // Every module gets a different value, so mixed-up rows can be spotted in the saved
        // picture.
        analysis.system.SystemModuleTable.ModuleOutputValue[std::size_t(m)] = 10.0 * m;
        analysis.system[std::size_t(m)].ModuleOutputValueFormat = QStringLiteral("#,##0.000");
        analysis.system[std::size_t(m)].ModuleOutputUnits = QStringLiteral("mV");
        analysis.system[std::size_t(m)].ModuleUncertaintyUnits = QStringLiteral("mV");
        analysis.system.SystemModuleTable.ModuleOutputUncertainty[std::size_t(m)] = 0.0123 * m;
        analysis.system[std::size_t(m)].ModuleOutputUncertaintyFormat =
            QStringLiteral("#,##0.0000");
        analysis.system[std::size_t(m)].ModuleCoefficient = 1.0;
        analysis.system[std::size_t(m)].ModuleCoefficientFormat = QStringLiteral("0.0");
    }
    SystemModelGUI& f = open(10);
    // A long name for the last row, set after the window was opened. Moving to module 10 has to
    // bring it into the grid.
    analysis.system.SystemModuleTable.ModuleName[10] =
        QStringLiteral("Analog to Digital Converter");
    number(QStringLiteral("10"));
    // Switches both tab strips and lets pending layout and paint events run before the picture is
    // taken; without that, the picture could show the page from before the switch.
    const auto shoot = [&](int viewsTab, int dataTab, const QString& name) {
        f.tab_Views->setCurrentIndex(viewsTab);
        f.tab_ModuleData->setCurrentIndex(dataTab);
        f.Form_Activate();
        QCoreApplication::processEvents();
        const QImage shot = f.grab().toImage();
        // The picture is checked before it is saved, so an empty image does not pass as a result.
        expectShowsWindow(f, shot);
        saveScreenshot(shot, name);
    };
    shoot(3, 0, QStringLiteral("system_model_gui_modules.png"));
    EXPECT_FALSE(f.ss_modules->horizontalScrollBar()->isVisible());
    // A maximum of 0 means that the columns fit the view and there is nothing to scroll to, which
    // is more than the bar just being hidden.
    EXPECT_EQ(f.ss_modules->horizontalScrollBar()->maximum(), 0);
    // Every column whole, the units column hidden.
    const QHeaderView* heading = f.ss_modules->horizontalHeader();
    // The grid counts columns from 1 and its header counts sections from 0, so the hidden column 5
    // is section 4, and section 5 below is the coefficient column.
    EXPECT_TRUE(f.ss_modules->isColHidden(5));
    // The right edge of the last column, its position plus its width, must lie inside the view.
    EXPECT_LE(heading->sectionViewportPosition(5) + heading->sectionSize(5),
              f.ss_modules->viewport()->width());
    EXPECT_GE(heading->sectionSize(5),
              heading->fontMetrics().horizontalAdvance(QStringLiteral("Coefficient")));
    // "Module 10" is the longest text of its kind for ten modules, so a label that holds it holds
    // the others.
    EXPECT_GE(f.findChild<QLabel*>("pnl_SSRow")->width(),
              f.findChild<QLabel*>("pnl_SSRow")->fontMetrics().horizontalAdvance(QStringLiteral("Module 10")));
    EXPECT_EQ(f.ss_modules->cellText(10, 1), "Analog to Digital Converter");
    shoot(4, 0, QStringLiteral("system_model_gui_results.png"));
    EXPECT_EQ(f.ss_results->horizontalScrollBar()->maximum(), 0);
    shoot(3, 1, QStringLiteral("system_model_gui_identification.png"));
    EXPECT_EQ(f.ss_ModuleIDData->horizontalScrollBar()->maximum(), 0);
    // Labels 40 %, values the rest.
    EXPECT_NEAR(f.ss_ModuleIDData->columnWidth(0), 0.4 * f.ss_ModuleIDData->viewport()->width(),
                2.0);
}

}  // namespace

namespace {

// The module name box renames only the module a name was typed for: Update
// with the focus left in the box, after an edit elsewhere, renames nothing.
TEST_F(SystemModelGUIModulesTest, UpdateAfterTheFocusWasLeftInTheNameBoxRenamesNoModule) {
    SystemModelGUI& f = open(2);
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Comparator");
    analysis.system.SystemModuleTable.ModuleName[2] = QStringLiteral("Length");
    number(QStringLiteral("1"));
    auto* name = f.findChild<QLineEdit*>("txt_ModuleName");
    // Makes sure the box starts with module 1's own name, so that the "Length" set next is clearly
    // foreign to it.
    ASSERT_EQ(name->text(), "Comparator");
    // The box left holding the other module's name (the other view's
    // current module), and an edit elsewhere left its mark.
    f.findChild<ModuleIdentityPanel*>()->setModuleName(QStringLiteral("Length"));
    // The name box can only receive the focus in an active window.
    activate(&f);
    name->setFocus();
    // Focus and mark together look like a name typed into this box. Going by them alone, Update
    // would rename module 1 to "Length".
    session.UserEdited = true;
    // QPushButton::click does not move the focus the way a mouse click can, so the name box still
    // has it while Update runs.
    f.cmdUpdate->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1].toStdString(), "Comparator");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2].toStdString(), "Length");

    // A name typed for module 1 is module 1's.
    typeInto(name, QStringLiteral("Gauge"), false);
    // This text was typed into the box and not set by the program, so leaving the box stores it,
    // and for module 1 alone.
    f.txt_ModuleName_LostFocus();
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1].toStdString(), "Gauge");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2].toStdString(), "Length");
}

}  // namespace
