// The computation error worksheet driven through its grid and commands:
// opening for the main analysis and for a module, typed rows and their
// refusals, the Edit commands, OK into row 9 or a module row, and Cancel.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <vector>

#include "core/InfinityWords.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreenFixture.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ModuleEquations.h"
#include "system/panel/ModuleReportBack.h"
#include "worksheets/computation/DataReductionTyping.h"
#include "worksheets/computation/DataReductionWorksheet.h"

namespace {

constexpr double kZ975 = 1.959963984540054;  // the normal quantile of 0.975

// Starts each test in the main analysis with empty computation tables. Stored values and the slot
// have to be set before the window is built, since opening reads them; what a test types
// afterwards goes through the window.
class DataReductionWorksheetTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = 12;
        // A zero-based number: 8 is row 9 of the main table, which the tests read back as rows[8]
        // and, through the table's own cell numbers, as row 9.
        session.CurrentErrorSource = 8;
        session.CurrentScreen = Screen::MainScreen;
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    }
    // Rows typed as uncertainties: N 0 gives the coefficient 1.
    void storeUncertainties(std::initializer_list<double> u) {
        // Works on the slot current at the time of the call, so a module test has to set the
        // module first. Rows are numbered from one without gaps, and the final r is stored as the
        // row count.
        int r = 0;
        for (double x : u) {
            ++r;
            analysis.notes.ComputationDescription.at(session.CurrentModule, r) =
                QStringLiteral("Row %1").arg(r);
            analysis.computation.ComputationCoefficient.at(session.CurrentModule, r) = 1.0;
            analysis.computation.ComputationUncertainty.at(session.CurrentModule, r) = x;
        }
        analysis.computation.ComputationRowCount[std::size_t(session.CurrentModule)] = qint16(r);
    }
    WindowBindingsOf bindings_{session, settings};
};

// The state of a worksheet with nothing stored. The total panel is empty and not zero, since there
// is no uncertainty to combine, and opening by itself does not count as a change.
TEST_F(DataReductionWorksheetTest, OpensBlankForTheMainAnalysis) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.slot(), 12);
    EXPECT_EQ(w.SS->MaxRows(), 30);
    EXPECT_EQ(w.SS->MaxCols(), 6);
    EXPECT_EQ(w.SS->DataRowCnt(), 0);
    EXPECT_EQ(w.SS->colHeaderText(1), QStringLiteral("Error Source\r\nDescription"));
    EXPECT_EQ(w.SS->colHeaderText(6), QStringLiteral("Computation\r\nUncertainty"));
    EXPECT_EQ(w.DataReductionUnitsPanel->text(), QStringLiteral("mV"));
    EXPECT_TRUE(w.DataReductionSigmaPanel->text().isEmpty());
    // The caption names the current row, and a fresh window stands on row 1.
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Error Source 1")));
    EXPECT_TRUE(w.mnu_Pareto->isVisible());
    EXPECT_FALSE(w.mnu_View->isVisible());
    EXPECT_FALSE(w.mnu_Edit[7]->isEnabled());
    EXPECT_FALSE(w.mnu_Edit[8]->isEnabled());
    EXPECT_FALSE(w.worksheetChanged());
}

// Checks what depends on the slot: the units, the visible menus and the stored typical values,
// which are shown through their own format if one is stored with them.
TEST_F(DataReductionWorksheetTest, OpensForAModuleWithItsUnitsAndStoredValues) {
    session.CurrentModule = 3;
    analysis.system[3].ModuleUncertaintyUnits = QStringLiteral("V");
    // Without a stored format, very large and very small values switch to exponent form: 100000
    // shows as 1.00E+05 and 0.000002 as 2.00E-06. The third value has a format of its own and
    // keeps it, with the thousands separator and one decimal.
    analysis.computation.ComputationTypicalValue.at(3, 1) = 100000;
    analysis.computation.ComputationTypicalValue.at(3, 2) = 0.000002;
    analysis.computation.ComputationTypicalValue.at(3, 3) = 99999;
    analysis.computation.ComputationTypicalValueFormat.at(3, 3) = QStringLiteral("#,##0.0");
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.slot(), 3);
    EXPECT_FALSE(w.mnu_Pareto->isVisible());
    EXPECT_TRUE(w.mnu_View->isVisible());
    EXPECT_EQ(w.DataReductionUnitsPanel->text(), QStringLiteral("V"));
    EXPECT_EQ(w.SS->cellText(1, 2), QStringLiteral("1.00E+05"));
    EXPECT_EQ(w.SS->cellText(2, 2), QStringLiteral("2.00E-06"));
    EXPECT_EQ(w.SS->cellText(3, 2), QStringLiteral("99,999.0"));
    // The module's units are its own, not the subject parameter's.
    EXPECT_EQ(analysis.system[3].ModuleUncertaintyUnits, QStringLiteral("V"));
}

// Follows typed rows from their three inputs to the shown uncertainty, the row count, the total
// and the caption, including a gap between rows, a negative coefficient and a coefficient of zero.
TEST_F(DataReductionWorksheetTest, TypedRowsShowTheirUncertaintyAndTheTotal) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    type(w, 1, 1, QStringLiteral("Mean"));
    // The three texts are the number of calculations N, the digits d and the coefficient. One unit
    // of coefficient gives sqrt(N / 3) x 0.5 x 10^-d, here sqrt(1) x 0.005 = 0.005.
    typeRow(w, 1, "3", "2", "1");
    EXPECT_EQ(w.SS->cellText(1, 6), QStringLiteral("0.0050"));
    EXPECT_DOUBLE_EQ(w.RowUnitUncertainty(1), 0.005);
    // A per-unit value of sqrt(12 / 3) x 0.0000005 = 0.000001 times -2. The cell shows the size,
    // 0.0000020, without the sign, while RowUnitUncertainty leaves the coefficient out.
    typeRow(w, 3, "12", "6", "-2");
    EXPECT_EQ(w.SS->cellText(3, 6), QStringLiteral("0.0000020"));
    EXPECT_DOUBLE_EQ(w.RowUnitUncertainty(3), 1e-6);
    // The count is the number of the last row in use, not how many rows are filled: row 2 is blank
    // and the count is still 3.
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 3);
    // The second term is so small beside the first that the panel still shows 0.005. The exact
    // total is compared as well, because the rounded text could not show whether row 3 was
    // included.
    const double total = std::sqrt(0.005 * 0.005 + 2e-6 * 2e-6);
    EXPECT_NEAR(w.total().value, total, 1e-15);
    EXPECT_EQ(w.DataReductionSigmaPanel->text(), QStringLiteral("0.005"));
    // A description further down is a row of the worksheet too: the file
    // keeps the rows up to the count.
    type(w, 5, 1, QStringLiteral("Later"));
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 5);
    EXPECT_NEAR(w.total().value, total, 1e-15);
    // A typical value alone changes nothing.
    type(w, 1, 2, QStringLiteral("12.5"));
    EXPECT_EQ(w.SS->cellText(1, 6), QStringLiteral("0.0050"));
    EXPECT_NEAR(w.total().value, total, 1e-15);
    // A coefficient of 0 empties the row's uncertainty.
    type(w, 3, 5, QStringLiteral("0"));
    EXPECT_TRUE(w.SS->cellText(3, 6).isEmpty());
    EXPECT_EQ(w.RowUnitUncertainty(3), 0.0);
    EXPECT_TRUE(w.worksheetChanged());
    EXPECT_TRUE(ui_->prompts.empty());
    // The caption follows the current row.
    w.SS->setCurrentCell(4, 0);
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Computation Error Uncertainty Worksheet - Error Source 5"));
}

// Each refused entry raises one message. Most cells then get their earlier text back, but the
// digits cell is emptied, and that has its own effect on the total afterwards.
TEST_F(DataReductionWorksheetTest, BadEntriesAreToldAndPutBack) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    typeRow(w, 1, "3", "2", "1");
    ASSERT_EQ(w.SS->cellText(1, 6), QStringLiteral("0.0050"));
    struct Case {
        int col;
        const char* typed;
        const char* title;
        const char* text;   // nullptr: the typed text followed by the refusal
        const char* after;  // the cell's text afterwards
    };
    // Two kinds of refusal: a number outside the allowed range gets a fixed message, and text that
    // is no number is quoted at the start of the message. For the second kind only the beginning
    // is compared.
    const Case cases[] = {
        {4, "2.5", "Data Entry Error", "Must enter an integer number of digits past the decimal.",
         ""},
        {6, "-0.01", "Invalid Entry", "Must be greater than or equal to zero.", "0.0050"},
        {3, "abc", "Illegal Entry", nullptr, "3"},
        {5, "1..2", "Illegal Entry", nullptr, "1"},
        {6, "x", "Illegal Entry", nullptr, "0.0050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The row as it was before each entry.
        typeRow(w, 1, "3", "2", "1");
        // Cleared after the row is retyped, so that the single message counted below belongs to
        // the bad entry.
        ui_->prompts.clear();
        const double total = w.total().value;
        type(w, 1, c.col, QString::fromLatin1(c.typed));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QString::fromLatin1(c.title));
        if (c.text) {
            EXPECT_EQ(ui_->prompts[0].text, QString::fromLatin1(c.text));
        } else {
            EXPECT_TRUE(ui_->prompts[0].text.startsWith(QString::fromLatin1(c.typed)));
        }
        EXPECT_EQ(w.SS->cellText(1, c.col), QString::fromLatin1(c.after));
        // The other columns get their old value back, so the total must be exactly the same. The
        // digits column is left out because its cell is emptied, which changes an input of the
        // row.
        if (c.col != 4) {
            EXPECT_EQ(w.total().value, total);
        }
    }
    // The emptied digits count as 0 digits once the row is recomputed.
    typeRow(w, 1, "3", "2", "1");
    type(w, 1, 4, QStringLiteral("2.5"));
    // With 0 digits the rounding step is a whole unit: sqrt(3 / 3) x 0.5 x 10^0 = 0.5, a hundred
    // times the 0.005 that two digits gave.
    EXPECT_NEAR(w.total().value, 0.5, 1e-15);
    // Negative and zero digits pass.
    ui_->prompts.clear();
    type(w, 1, 4, QStringLiteral("-2"));
    type(w, 1, 4, QStringLiteral("0"));
    EXPECT_TRUE(ui_->prompts.empty());
}

// Through the cell editor, as the keyboard does it.
TEST_F(DataReductionWorksheetTest, EditorEntriesAreComputedAndRefused) {
    // The same inputs as in the tests above, but entered through a real editor, so focus, editing
    // and the commit on Enter are part of what is tested.
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    // Takes row and column from one, as the worksheet counts them, and subtracts one for the Qt
    // calls. The Return key is what commits the text, and the events are processed afterwards so
    // that work queued by the commit is done before the next cell is edited.
    const auto edit = [&](int row, int col, const QString& text) {
        SpreadGrid* ss = w.SS;
        ss->setFocus();
        ss->setCurrentCell(row - 1, col - 1);
        ss->edit(ss->currentIndex());
        auto* editor = ss->activeLineEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
    };
    edit(2, 3, QStringLiteral("3"));
    edit(2, 4, QStringLiteral("2"));
    edit(2, 5, QStringLiteral("1"));
    EXPECT_EQ(w.SS->cellText(2, 6), QStringLiteral("0.0050"));
    EXPECT_EQ(w.DataReductionSigmaPanel->text(), QStringLiteral("0.005"));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Error Source 2")));
    // The row is already computed, so the refusal has an earlier value to go back to. The message
    // must come once, although leaving an editor can pass through more than one event.
    edit(2, 6, QStringLiteral("-0.01"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Must be greater than or equal to zero."));
    EXPECT_EQ(w.SS->cellText(2, 6), QStringLiteral("0.0050"));
    EXPECT_TRUE(w.SS->ChangeMade());
    // The accepted edits make Cancel ask, so an answer has to be waiting for it.
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
}

// The reverse direction: typing column 6 fills column 5, as the typed uncertainty divided by the
// per-unit value. Rows without a number of calculations have no per-unit value to divide by and
// are treated apart.
TEST_F(DataReductionWorksheetTest, ATypedUncertaintyGivesTheCoefficient) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    typeRow(w, 1, "3", "2", "1");
    // The per-unit value is 0.005, so 0.05 gives a coefficient of 0.05 / 0.005 = 10. The cell is
    // read back as a number with a tolerance, because its text depends on the display format.
    type(w, 1, 6, QStringLiteral("0.05"));
    EXPECT_NEAR(ControlNumber(w.SS->cellText(1, 5)), 0.05 / 0.005, 1e-12);
    // Without a number of calculations the per-unit value is 0: coefficient 1.
    type(w, 2, 6, QStringLiteral("0.05"));
    EXPECT_EQ(ControlNumber(w.SS->cellText(2, 5)), 1.0);
    EXPECT_TRUE(w.worksheetChanged());
    // A later edit of the row keeps the typed uncertainty it cannot compute.
    type(w, 2, 1, QStringLiteral("Typed"));
    EXPECT_EQ(w.SS->cellText(2, 6), QStringLiteral("0.05"));
    // OK stores the total of the rows as they stand, not the panel.
    w.mnu_Exit_Click(1);
    // Two rows of 0.05 combine to sqrt(2 x 0.05^2), about 0.0707. The tolerance is far finer than
    // the digits the panel shows, so a total read back from the panel would fail here.
    EXPECT_NEAR(analysis.computation.ComputationTotalUncertainty[12], std::sqrt(0.05 * 0.05 * 2),
                1e-15);
    EXPECT_EQ(analysis.computation.ComputationUncertainty.at(12, 2), 0.05);
}

// Goes the whole way from the button of row 9 through the modal worksheet to the main table:
// total, confidence, limits, degrees of freedom and the cells as shown.
TEST_F(DataReductionWorksheetTest, OkWritesRowNineOfTheMainTable) {
    Velmoran& v = openScreen();
    // A confidence of 0 means none has been chosen yet. It is set here so that the test can see
    // the default of 95 being filled in.
    analysis.mainTable.rows[8].ErrorSourceConfidence = 0.0;
    // With all three rows the total is sqrt(0.29), about 0.539. Cutting the 0.2 of row 3 leaves
    // sqrt(0.09 + 0.16) = 0.5, so the results tell whether OK recomputed or used the total from
    // before the cut.
    storeUncertainties({0.3, 0.4, 0.2});
    session.AnalysisChanged = false;
    int opened = 0;
    whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* w) {
        ++opened;
        // Cut leaves the panel as it was; OK takes the rows as they are.
        w->SS->SetActiveCell(6, 3);
        // Edit item 1 cuts the active cell. SetActiveCell takes the column first, so the cell cut
        // is column 6 of row 3, the one cellText(3, 6) reads next.
        w->mnu_Edit_Click(1);
        EXPECT_TRUE(w->SS->cellText(3, 6).isEmpty());
        w->mnu_Exit_Click(1);
    });
    // The click returns after the modal window has closed, so the callback had to be registered
    // first and the checks below see the finished transfer.
    v.table().rowButton(9)->click();
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(session.ComputationWorksheetUpdated);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_DOUBLE_EQ(analysis.computation.ComputationTotalUncertainty[12], 0.5);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 0.5);
    // The value 0 stands for unlimited degrees of freedom; the table shows it as the infinity sign
    // in column 6.
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceDegFreedom, 0);
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceConfidence, 95.0);
    // 1.96 x 0.5 is 0.98, which column 5 shows as 0.980. The normal quantile applies because the
    // degrees of freedom are unlimited.
    EXPECT_NEAR(analysis.mainTable.rows[8].ErrorSourceLimits, kZ975 * 0.5, 1e-12);
    EXPECT_TRUE(analysis.mainTable.rows[8].ErrorSourceDefined);
    EXPECT_EQ(session.ProcessStepDone[6], -1);
    EXPECT_EQ(v.table().cellText(9, 3), "0.500");
    EXPECT_EQ(v.table().cellText(9, 5), "0.980");
    EXPECT_EQ(v.table().cellText(9, 6), infinityWord(InfinityWord::Sign));
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

// Uses receivers in place of the modal route to count what the window reports: one result for OK
// and no result for Cancel, each with its own callback.
TEST_F(DataReductionWorksheetTest, OkReportsTheRowOnceAndCancelReportsNothing) {
    Velmoran& v = openScreen();
    // A confidence of 100 percent has no finite normal limit. The limits are then those of a
    // uniform distribution, sqrt(3) x 0.5, about 0.866, and the 7 degrees of freedom stored in the
    // row are not what gets delivered.
    analysis.mainTable.rows[8].ErrorSourceConfidence = 100.0;
    analysis.mainTable.rows[8].ErrorSourceDegFreedom = 7.0;
    storeUncertainties({0.3, 0.4});
    std::vector<SourceRowResult> delivered;
    int cancelled = 0;
    // Each window needs its own receivers, so this sets both on whichever window is passed. The
    // result is recorded and also handed on to the main table, which writes row 9 from it.
    const auto receivers = [&](DataReductionWorksheet& w) {
        w.setResultReceiver([&](const SourceRowResult& r) {
            delivered.push_back(r);
            v.table().CmdFormControl_Click(r);
        });
        w.setCancelReceiver([&] { ++cancelled; });
    };
    {
        // The inner scope destroys the window before the checks, so a second report sent while
        // closing or being destroyed would be counted too.
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
        receivers(w);
        w.mnu_Exit_Click(1);
    }
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].errorSource, 8);
    EXPECT_DOUBLE_EQ(delivered[0].stdUncertainty, 0.5);
    EXPECT_EQ(delivered[0].confidence, 100.0);
    EXPECT_NEAR(delivered[0].limits, std::sqrt(3.0) * 0.5, 1e-15);
    EXPECT_EQ(delivered[0].storedDegreesOfFreedom, 0.0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(v.table().cellText(9, 5), "0.866");

    // Cancel after an edit, told not to retain: nothing delivered, the
    // analysis as it was.
    delivered.clear();
    // Taken after the first window has written its results. The comparison at the end then covers
    // the cancelled edit alone.
    const Analysis before = analysis;
    {
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
        receivers(w);
        type(w, 1, 6, QStringLiteral("0.9"));
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(2);
    }
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
}

// Opening already computes a stored row that has inputs but no uncertainty. OK must store that
// value in full precision and still not mark the analysis as changed, since the user did nothing.
TEST_F(DataReductionWorksheetTest, OkWithoutAnEditLeavesTheAnalysisUnchanged) {
    // Inputs alone, with no uncertainty, no description and no row count. The count of 1 checked
    // later therefore has to come from the worksheet.
    analysis.computation.ComputationCalcCount.at(12, 1) = 7;
    analysis.computation.ComputationDecimalDigits.at(12, 1) = 2;
    analysis.computation.ComputationCoefficient.at(12, 1) = 1;
    // Cleared after the test's own preparations, so a true value at the end could come from
    // nothing but the steps that follow.
    session.AnalysisChanged = false;
    Velmoran& v = openScreen();
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.setResultReceiver([&v](const SourceRowResult& r) { v.table().CmdFormControl_Click(r); });
    // The opening recomputed the row although it has no typical value.
    const double u = std::sqrt(7.0 / 3.0) * 0.005;
    EXPECT_EQ(w.SS->cellText(1, 6), QStringLiteral("0.0076"));
    w.mnu_Exit_Click(1);
    EXPECT_FALSE(session.AnalysisChanged);
    // Kept as computed, not as shown.
    EXPECT_NEAR(analysis.computation.ComputationUncertainty.at(12, 1), u, 1e-17);
    EXPECT_EQ(analysis.computation.ComputationUncertaintyFormat.at(12, 1),
              QStringLiteral("#,##0.0000"));
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 1);
    EXPECT_NEAR(analysis.computation.ComputationTotalUncertainty[12], u, 1e-17);
    EXPECT_NEAR(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, u, 1e-17);
}

// In a module the total goes to one row of the module's own table, and the main table must not be
// touched although the session still names error source 8.
TEST_F(DataReductionWorksheetTest, OkWritesTheModuleRowWithCoefficientOne) {
    session.CurrentModule = 3;
    session.CurrentModuleRow = 2;
    session.CurrentScreen = Screen::SystemModules;
    // Starts at 4 so that the 1 expected below shows an actual write. The total already contains
    // the coefficients of the worksheet's rows, so any other factor would scale it again.
    analysis.system[3].row(2).ModuleParameterCoefficient = 4.0;
    storeUncertainties({0.3, 0.4});
    const double mainBefore = analysis.mainTable.rows[8].ErrorSourceStdUncertainty;
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    // The module panel that opened it writes the row from the total.
    int delivered = 0;
    // Plays the part of the module panel: the standard uncertainty comes from the result, while
    // the format is read from the analysis, where OK has stored it by the time the receiver is
    // called.
    w.setResultReceiver([this, &delivered](const SourceRowResult& total) {
        ++delivered;
        ModuleRowResult r;
        r.source = ModuleRowResult::Source::Computation;
        r.module = 3;
        r.row = 2;
        r.stdUncertainty = total.stdUncertainty;
        r.stdUncertaintyFormat = analysis.computation.ComputationTotalFormat[3];
        ModuleEquations equations(session, analysis);
        // The taken flag says whether the module row accepted the result; without this check a
        // refusal would show up merely as wrong numbers further down.
        EXPECT_TRUE(ReceiveModuleRowResult(equations, r).taken);
    });
    w.mnu_Exit_Click(1);
    EXPECT_EQ(delivered, 1);
    EXPECT_DOUBLE_EQ(analysis.system[3].row(2).ModuleParameterStdUncertainty, 0.5);
    EXPECT_EQ(analysis.system[3].row(2).ModuleParameterConfidence, 95.0);
    // No confidence was stored, so 95 percent is filled in and the limits are 1.96 x 0.5, about
    // 0.98, as for row 9 of the main table.
    EXPECT_NEAR(analysis.system[3].row(2).ModuleParameterLimits, kZ975 * 0.5, 1e-12);
    EXPECT_EQ(analysis.system[3].row(2).ModuleParameterCoefficient, 1.0);
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, mainBefore);
    EXPECT_EQ(session.CurrentScreen, Screen::SystemModules);
}

// Takes both ways out of the question. Cancel keeps the window and its edits, and No restores the
// whole slot: rows, count, total and format.
TEST_F(DataReductionWorksheetTest, CancelAfterAnEditAsksAndNoPutsTheSlotBack) {
    storeUncertainties({0.3, 0.4});
    // The total and its format are given known values before opening, so that the end of the test
    // can tell restored values from ones computed again.
    analysis.computation.ComputationTotalUncertainty[12] = 0.5;
    analysis.computation.ComputationTotalFormat[12] = QStringLiteral("#,##0.0");
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    // Row 3 gets numbers and row 5 only a description, which leaves row 4 blank. Restoring has to
    // clear beyond the stored two rows as well as reset the count.
    typeRow(w, 3, "3", "2", "1");
    type(w, 5, 1, QStringLiteral("New"));
    // Cancel answered with Cancel: the window stays with its edits.
    ui_->answers.push_back(MsgAnswer::Cancel);
    w.mnu_Exit_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Do you want to retain computation error changes?"));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Changes Made"));
    // The flag tells a caller that the exit was called off, which the return of mnu_Exit_Click
    // alone does not show.
    EXPECT_TRUE(w.exitCancelled());
    EXPECT_EQ(w.SS->cellText(5, 1), QStringLiteral("New"));
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
    // Back to two rows: the stored values are unchanged, and the number of calculations typed in
    // row 3 and the description in row 5 are gone from the analysis too.
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 2);
    EXPECT_EQ(analysis.computation.ComputationUncertainty.at(12, 2), 0.4);
    EXPECT_EQ(analysis.computation.ComputationCalcCount.at(12, 3), 0.0);
    EXPECT_TRUE(analysis.notes.ComputationDescription.at(12, 5).isEmpty());
    EXPECT_EQ(analysis.computation.ComputationTotalUncertainty[12], 0.5);
    EXPECT_EQ(analysis.computation.ComputationTotalFormat[12], QStringLiteral("#,##0.0"));
    EXPECT_FALSE(session.ComputationWorksheetUpdated);
}

// What the opening derives goes with Cancel: a file whose main slot names no
// units keeps naming none, and the pair tables keep their size.
TEST_F(DataReductionWorksheetTest, CancelWithNothingTypedLeavesTheAnalysisAsItWas) {
    // No question may be asked here, since nothing was typed. What has to be undone is what the
    // window itself fills in while opening.
    storeUncertainties({0.3, 0.4});
    analysis.system[12].ModuleUncertaintyUnits.clear();
    const Analysis before = analysis;
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    // With no units in the slot, the panel falls back on the units of the subject parameter, set
    // to mV in SetUp. The two checks after Cancel make sure this fallback was not left in the
    // analysis.
    EXPECT_EQ(w.DataReductionUnitsPanel->text(), QStringLiteral("mV"));
    w.mnu_Exit_Click(2);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(analysis.system[12].ModuleUncertaintyUnits, QString());
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
}

// Correlations are stored by pairs of row numbers, so moving rows without moving the pairs would
// tie a coefficient to the wrong rows. Insert, delete and Cancel are each checked for that.
TEST_F(DataReductionWorksheetTest, RowCommandsTakeTheCorrelationsAlong) {
    storeUncertainties({0.3, 0.4, 0.2});
    // Thirteen slots are needed to reach index 12, and the last dimension must reach 3 for the
    // pair of rows 2 and 3. All three pair tables are sized alike because a row command moves
    // their entries together.
    analysis.computation.ComputationCorrelations.resizeKeep(13, 30, 3);
    analysis.computation.ComputationPairCounts.resizeKeep(13, 30, 3);
    analysis.computation.ComputationPairCompensating.resizeKeep(13, 30, 3);
    analysis.computation.ComputationCorrelations.at(12, 1, 2) = 0.5;
    analysis.computation.ComputationCorrelations.at(12, 2, 3) = 0.25;
    analysis.computation.ComputationPairSamplesX[12].at(2, 3, 1) = QStringLiteral("7");
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    // The variance is 0.09 + 0.16 + 0.04 plus 2 x 0.5 x 0.3 x 0.4 and 2 x 0.25 x 0.4 x 0.2,
    // together 0.45, so the total is about 0.671. It must survive the insertion and deletion of a
    // blank row.
    const double before = w.total().value;
    // A row inserted before row 2: the pairs follow their rows.
    w.SS->SetActiveCell(1, 2);
    w.mnu_Edit_Click(7);
    EXPECT_EQ(w.SS->MaxRows(), 30);
    EXPECT_EQ(w.SS->cellText(3, 1), QStringLiteral("Row 2"));
    // The old row 2 is now row 3 and the old row 3 is row 4, so pair 1-2 becomes 1-3 and pair 2-3
    // becomes 3-4. The sample texts of a pair move by the same rule.
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 3), 0.5);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 3, 4), 0.25);
    EXPECT_EQ(analysis.computation.ComputationPairSamplesX[12].at(3, 4, 1), QStringLiteral("7"));
    w.ComputeTotalUncertainty();
    EXPECT_NEAR(w.total().value, before, 1e-15);
    // The blank row deleted again: back where they were, and recomputed.
    w.SS->SetActiveCell(1, 2);
    w.mnu_Edit_Click(8);
    // The blank row was the active one, so deleting it moves the later rows up again. This time
    // the total is compared with no separate call to compute it.
    EXPECT_EQ(w.SS->cellText(2, 1), QStringLiteral("Row 2"));
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2), 0.5);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 2, 3), 0.25);
    EXPECT_NEAR(w.total().value, before, 1e-15);
    // Row 1 deleted: its pair goes.
    w.SS->SetActiveCell(1, 1);
    w.mnu_Edit_Click(8);
    // Without row 1, the old rows 2 and 3 become 1 and 2 and bring their 0.25 along; the 0.5
    // belonged to the deleted row. The total is now sqrt(0.24), about 0.49.
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2), 0.25);
    EXPECT_NEAR(w.total().value, std::sqrt(0.16 + 0.04 + 2 * 0.25 * 0.4 * 0.2), 1e-15);
    // Cancel puts the pairs back with the rows.
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2), 0.5);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 2, 3), 0.25);
    EXPECT_EQ(analysis.computation.ComputationPairSamplesX[12].at(2, 3, 1), QStringLiteral("7"));
    EXPECT_EQ(analysis.notes.ComputationDescription.at(12, 1), QStringLiteral("Row 1"));
}

// Inserting moves the rows below down by one, and the grid has 30. With row 30 in use its contents
// would be pushed out, so the command refuses and leaves the rows where they are.
TEST_F(DataReductionWorksheetTest, InsertRowWithRowThirtyFilledIsRefused) {
    analysis.notes.ComputationDescription.at(12, 30) = QStringLiteral("Last");
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.SS->SetActiveCell(1, 4);
    w.mnu_Edit_Click(7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Insert Row"));
    EXPECT_EQ(w.SS->cellText(30, 1), QStringLiteral("Last"));
    EXPECT_EQ(w.SS->MaxRows(), 30);
}

// Edit commands change cells without an editor, so they have to start the recomputation
// themselves. Delete, a valid paste and a refused paste are run on the same grid.
TEST_F(DataReductionWorksheetTest, DeleteAndPasteRecomputeTheRows) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    typeRow(w, 1, "3", "2", "1");
    typeRow(w, 2, "3", "2", "1");
    // Delete the number of calculations of row 2: its uncertainty goes at once.
    w.SS->SetActiveCell(3, 2);
    w.mnu_Edit_Click(4);
    // Without a number of calculations there is nothing to compute from, so the cell becomes empty
    // and not zero. Row 1 alone is left, and the total is its 0.005.
    EXPECT_TRUE(w.SS->cellText(2, 6).isEmpty());
    EXPECT_NEAR(w.total().value, 0.005, 1e-15);
    // A row pasted in: every filled row recomputed.
    QGuiApplication::clipboard()->setText(QStringLiteral("12\t6\t2"));
    // Pasting starts at column 3 of row 4, so the three tab-separated fields land in calculations,
    // digits and coefficient: 2 x sqrt(12 / 3) x 0.0000005 = 0.000002.
    w.SS->SetActiveCell(3, 4);
    w.mnu_Edit_Click(3);
    EXPECT_EQ(w.SS->cellText(4, 6), QStringLiteral("0.0000020"));
    // Text that is no number is refused and the grid stays as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("seven\t2"));
    w.SS->SetActiveCell(3, 5);
    w.mnu_Edit_Click(3);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Entry"));
    // The whole paste is dropped on one bad field: the 2 beside the word was valid on its own, but
    // the row is left as it was.
    EXPECT_TRUE(w.SS->cellText(5, 3).isEmpty());
    EXPECT_TRUE(w.worksheetChanged());
}

// A paste of more lines than the grid's 30 rows is told, once, with what fits
// kept; a paste that completes the current row marks its steps done.
TEST_F(DataReductionWorksheetTest, APasteBeyondTheGridIsToldAndMarksFollow) {
    // Two pastes in a row: one that fits and fills the five input columns, and one far too long
    // that covers four of them.
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    QApplication::processEvents();
    w.SS->SetActiveCell(1, 1);
    // Moves to the same cell as the line above, here by Qt's zero-based indexes, so the current
    // row that the step marks follow is row 1.
    w.SS->setCurrentCell(0, 0);
    EXPECT_EQ(w.stepMarks(), QStringLiteral("00000"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Mean\t12\t6\t2\t1"));
    w.mnu_Edit_Click(3);
    EXPECT_EQ(w.SS->cellText(1, 5), QStringLiteral("1"));
    EXPECT_EQ(w.stepMarks(), QStringLiteral("11111"));
    EXPECT_TRUE(ui_->prompts.empty());

    // 10000 lines against 30 rows leave 9970 without a place. One message is expected for the
    // whole paste, not one per line or cell. The values are valid numbers, so no other refusal can
    // interfere.
    QStringList lines;
    for (int i = 1; i <= 10000; ++i)
        lines << QStringLiteral("Row %1\t%1\t6\t2").arg(i);
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    w.SS->SetActiveCell(1, 1);
    w.mnu_Edit_Click(3);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Paste"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("The pasted block does not fit the grid: what lies beyond its last "
                             "row or column was left out."));
    EXPECT_EQ(w.SS->cellText(30, 1), QStringLiteral("Row 30"));
    // The long paste has four fields per line and so ends at column 4. The coefficient from the
    // first paste stays in row 1, and with it the fifth step mark.
    EXPECT_EQ(w.SS->cellText(1, 5), QStringLiteral("1"));
    EXPECT_EQ(w.stepMarks(), QStringLiteral("11111"));
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
}

// The Edit menu decides what is enabled when it opens, so the test calls that step by hand after
// each move of the focus.
TEST_F(DataReductionWorksheetTest, TheEditMenuFollowsTheFocusAndDeleteKeyRecomputes) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    w.activateWindow();
    // Focus changes take effect in an active window. Making this one active by both means and
    // processing the events lets the menu find the focus where the test put it.
    QApplication::setActiveWindow(&w);
    typeRow(w, 1, "3", "2", "1");
    w.cmd_Notes->setFocus();
    QApplication::processEvents();
    w.mnu_Edit_Opened();
    // Item 6 is left out of both lists. Item 3, Paste, is checked as disabled here but is not in
    // the second list.
    for (int i : {1, 2, 3, 4, 5, 7, 8})
        EXPECT_FALSE(w.mnu_Edit[std::size_t(i)]->isEnabled()) << i;
    w.SS->setFocus();
    QApplication::processEvents();
    w.mnu_Edit_Opened();
    for (int i : {1, 2, 4, 5, 7, 8})
        EXPECT_TRUE(w.mnu_Edit[std::size_t(i)]->isEnabled()) << i;
    // Delete on the grid empties the cell and recomputes at once.
    w.SS->SetActiveCell(5, 1);
    EXPECT_TRUE(pressShortcut(w.SS, QKeySequence(Qt::Key_Delete)));
    // The chain of one key press: the coefficient is emptied, so the row has no uncertainty, and
    // with no other row filled the total panel is emptied as well.
    EXPECT_TRUE(w.SS->cellText(1, 5).isEmpty());
    EXPECT_TRUE(w.SS->cellText(1, 6).isEmpty());
    EXPECT_TRUE(w.DataReductionSigmaPanel->text().isEmpty());
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(2);
}

// A correlation outside -1 to 1 can make the variance negative. The total is then marked invalid,
// and OK has to refuse by each route until the rows allow a square root again.
TEST_F(DataReductionWorksheetTest, ImpossibleCorrelationsRefuseOk) {
    storeUncertainties({1.0, 1.0});
    analysis.computation.ComputationCorrelations.resizeKeep(13, 30, 2);
    // The variance is 1 + 1 + 2 x (-2) x 1 x 1 = -2, which has no real square root. The panel
    // therefore shows words where the number would be.
    analysis.computation.ComputationCorrelations.at(12, 1, 2) = -2.0;
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_TRUE(w.total().invalid);
    EXPECT_EQ(w.DataReductionSigmaPanel->text(), QStringLiteral("not computed"));
    w.mnu_Exit_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Invalid Correlations"));
    EXPECT_FALSE(session.ComputationWorksheetUpdated);
    // The close box after an edit, told to retain: OK refuses, the window stays.
    w.show();
    type(w, 1, 1, QStringLiteral("Edited"));
    ui_->answers.push_back(MsgAnswer::Yes);
    // close returns false when the window refuses to go. The edit made the window ask, the answer
    // Yes led to OK, and OK refused for the same reason as before.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Invalid Correlations"));
    // Once the rows no longer clash, OK goes through.
    type(w, 2, 6, QStringLiteral(""));
    // Row 2 no longer has an uncertainty, so both its own term and the pair term drop out, and the
    // total is sqrt(1) = 1. The impossible coefficient itself is not corrected.
    w.ComputeTotalUncertainty();
    EXPECT_FALSE(w.total().invalid);
    w.mnu_Exit_Click(1);
    EXPECT_TRUE(session.ComputationWorksheetUpdated);
    EXPECT_DOUBLE_EQ(analysis.computation.ComputationTotalUncertainty[12], 1.0);
}

// The fullest worksheet there can be, with all 30 rows in use. The texts and numbers grow with the
// row, so the widest ones are in the last rows.
TEST_F(DataReductionWorksheetTest, ThirtyFilledRowsFitTheWindow) {
    for (int r = 1; r <= 30; ++r) {
        analysis.notes.ComputationDescription.at(12, r) =
            QStringLiteral("Calculated variable %1").arg(r);
        analysis.computation.ComputationTypicalValue.at(12, r) = 1234.5 * r;
        analysis.computation.ComputationCalcCount.at(12, r) = 10 * r;
        // The digits run from 2 to 6 and repeat every five rows, so uncertainties with few and
        // with many decimals are on show together. Row 4 has 6 digits and row 5 has 2.
        analysis.computation.ComputationDecimalDigits.at(12, r) = qint16(2 + r % 5);
        analysis.computation.ComputationCoefficient.at(12, r) = 0.25 * r;
    }
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.resize(w.sizeHint().expandedTo(w.size()));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.SS->cellText(30, 1), QStringLiteral("Calculated variable 30"));
    EXPECT_FALSE(w.SS->horizontalScrollBar()->isVisible());
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    // Adds up the widths of the six columns and compares them with the visible width of the grid.
    // This catches columns that are too wide even where the scroll bar is merely switched off.
    int columns = 0;
    for (int c = 0; c < 6; ++c)
        columns += w.SS->columnWidth(c);
    EXPECT_LE(columns, w.SS->viewport()->width());
    saveScreenshot(w.grab().toImage(), QStringLiteral("computation_worksheet_30_rows.png"));
    // Nothing was typed, so Cancel closes the window without a question and no answer needs to be
    // queued.
    w.mnu_Exit_Click(2);
}

}  // namespace
