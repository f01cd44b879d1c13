// The System Model window's Tools commands driven as a user would: the
// worksheets of a row answered OK or Cancel, the correlations, Add Parameters,
// and what leaving the screen does with "Use as Measuring System".
#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>

#include <QMenu>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <cmath>
#include <memory>
#include <tuple>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ui/EmpiricalEquation.h"
#include "system/ui/GridViewParts.h"
#include "system/ui/InterfaceDataForm.h"
#include "system/ui/NamedRowsModule.h"
#include "system/ui/SystemModelForm.h"
#include "ui/CoefficientMessage.h"
#include "ui/HelpWindow.h"
#include "ui/MenuTree.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

// Each test changes the analysis first, then calls open(), and runs a command on the window.
// Worksheets are modal, so a handler has to be registered before the command that opens one; the
// command returns only once the handler has closed the window. The assertions then compare the
// analysis tables with what the form shows.
class SystemModelCommandsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    // The order matters: the home folder is in the settings before ResetAnalysis receives them,
    // and the named rows go in last, on top of the reset analysis. The tests rely on row 1 being
    // "a" with 0.3, row 2 being free and row 3 being "c" with 0.4.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(analysis, session, settings);
        SetUpNamedRowsModule(analysis);
    }
    // The form works on the fixture's analysis and services, so it is destroyed before the base
    // class takes its part down. Left to the destructor, form_ would outlive TearDown.
    void TearDown() override {
        form_.reset();
        ShellTest::TearDown();
    }
    // Writes straight to the analysis, not through the grid, so the tests call it before open()
    // builds the form from that data.
    void row(int r, const char* name, double u) { SetNamedModuleRow(analysis, r, name, u); }
    // Builds a fresh form over the current analysis and keeps it in form_. A second call
    // constructs the new form before the assignment destroys the old one, so tests that reopen
    // reset form_ first. The returned reference is valid until that reset.
    SystemModelForm& open() {
        form_ = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules), groups_,
                                                  servicesOver(groups_));
        form_->resize(1180, 740);
        form_->show();
        activate(form_.get());
        QCoreApplication::processEvents();
        return *form_;
    }
    // The grid focused on a row, as a click on its name would leave it.
    void selectRow(int r) {
        // The window is activated first because a widget gets keyboard focus only in the active
        // window.
        activate(form_.get());
        form_->ss_data->setFocus();
        // SetActiveCell takes the column first and the row second, the reverse of cellText and
        // setCellText. Here 2 is the name column.
        form_->ss_data->SetActiveCell(2, r);
        QCoreApplication::processEvents();
    }
    // A snapshot for "nothing changed" checks: make_tuple stores values, not references, so a
    // later call can be compared with an earlier one. Names, nominal values and coefficients are
    // not part of it, so a test that cares about those must check them itself.
    auto moduleTables() {
        return std::make_tuple(
            eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(analysis.system, &ParameterRow::ModuleParameterLimits),
            eachRow(analysis.system, &ParameterRow::ModuleParameterConfidence),
            eachRow(analysis.system, &ParameterRow::ModuleParameterDegFreedom),
            eachRow(analysis.system, &ParameterRow::ModuleParameterFromWorksheet),
            analysis.system.ModuleCorrelations,
            analysis.system.SystemModuleTable.ModuleOutputUncertainty);
    }
    // Entries of one menu family share a name and are told apart by index, as in the worksheet
    // commands 0 to 5. The lookup goes through form_, so the window must be open.
    QAction* item(const char* name, int index = -1) {
        return findMenuItem(form_->MenuBar, QString::fromLatin1(name), index);
    }
    std::unique_ptr<SystemModelForm> form_;
};

TEST_F(SystemModelCommandsTest, TheErrorSourceWorksheetsOkGivesTheRowStudentsTLimits) {
    SystemModelForm& f = open();
    // Row 3 is the named row "c"; the worksheet command takes its target from the grid's active
    // row.
    selectRow(3);
    bool shot = false;
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
        // The session must already point at the row when the worksheet appears, since that is how
        // the worksheet learns where its result belongs.
        EXPECT_EQ(session.CurrentModuleRow, 3);
        EXPECT_EQ(session.CurrentScreen, Screen::SystemModules);
        EnterTypeBSource(w);
        QApplication::processEvents();
        const QImage open = w->grab().toImage();
        expectShowsWindow(*w, open);
        saveScreenshot(open, QStringLiteral("system-model-errorsource-open.png"));
        shot = true;
        // Index 0 is OK for this worksheet; the cancel test uses 1.
        w->mnu_Exit_Click(0);
    });
    item("mnu_Worksheets_Action", 0)->trigger();
    // The expectations inside the handler count only if it ran, so this flag stops the test when
    // no worksheet opened.
    ASSERT_TRUE(shot);
    // The module follows, in the box too.
    const double total = ExpectTypeBSourceInRow3(analysis).second;
    // The box holds formatted text, so it is compared more loosely than the stored values are.
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), total, 1e-3);
    EXPECT_EQ(f.ss_data->ActiveRow(), 3);
    saveScreenshot(f.grab().toImage(), QStringLiteral("system-model-errorsource-after.png"));

    // A hand edit of the row makes it the analyst's; its degrees of freedom
    // still give Student's t.
    f.ss_data->setCellText(3, 4, QStringLiteral("95"));
    // Setting the text from code stands in for typing, and the signal tells the form that an edit
    // has ended. The text must be in the cell before the signal goes out. Column 4 is the
    // confidence and column 3 the uncertainty.
    emit f.ss_data->cellEdited(3, 4);
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterFromWorksheet,
              -1);  // the confidence keeps the source
    f.ss_data->setCellText(3, 3, QStringLiteral("0.02"));
    emit f.ss_data->cellEdited(3, 3);
    // The field is -1 while the row's figures come from a worksheet and 0 once the uncertainty is
    // typed by hand.
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterFromWorksheet, 0);
    const double dof = analysis.system[1].row(3).ModuleParameterDegFreedom;
    // An assertion, not an expectation, because the Student's t distribution on the next line is
    // defined only for positive degrees of freedom.
    ASSERT_GT(dof, 0.0);
    // The limits are two-sided, so 95 % confidence leaves 2.5 % in each tail and the quantile is
    // taken at (1 + 0.95) / 2 = 0.975.
    const double t = boost::math::quantile(boost::math::students_t(dof), 0.975);
    EXPECT_NEAR(analysis.system[1].row(3).ModuleParameterLimits, 0.02 * t, 1e-9);
}

TEST_F(SystemModelCommandsTest, ACancelledWorksheetOrNoSelectedRowChangesNothing) {
    SystemModelForm& f = open();
    selectRow(3);
    // Taken after the row is selected, so that only the effects of the worksheet and of the
    // refused command can make a difference.
    const auto before = moduleTables();
    whenModalOpens<UserSpreadSheet>([](UserSpreadSheet* w) { w->mnu_Exit_Click(1); });
    f.mnu_Worksheets_Action_Click(0);
    EXPECT_TRUE(moduleTables() == before);
    EXPECT_EQ(f.ss_data->ActiveRow(), 3);
    EXPECT_FALSE(session.UserSpreadsheetExit);

    // Row 2 has no parameter name, so the command must stop at a message instead of opening a
    // worksheet. Clearing the prompts first makes the count refer to this click alone.
    selectRow(2);
    ui_->prompts.clear();
    f.mnu_Worksheets_Action_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "You need to enter a parameter prior to opening the worksheet.");
    EXPECT_EQ(ui_->prompts[0].title, "Parameter Not Selected");
    EXPECT_TRUE(moduleTables() == before);
}

TEST_F(SystemModelCommandsTest, SamplingAndComputationOpenOnTheSelectedRow) {
    SystemModelForm& f = open();
    selectRow(3);
    int seen = 0;
    // The total the worksheet computed and showed.
    double total = 0;
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* w) {
        ++seen;
        EXPECT_EQ(session.CurrentModule, 1);
        EXPECT_EQ(session.CurrentModuleRow, 3);
        EXPECT_EQ(session.WorksheetParameterRole, "MTE");
        EXPECT_EQ(session.CurrentErrorSource, 4);
        EXPECT_FALSE(session.SamplingWorksheetUpdated);
        // Read before OK is pressed, so the later comparison is with the figure the worksheet had
        // while it was open.
        total = analysis.sampling[1].SamplingTotalUncertainty;
        w->cmd_OK();
    });
    // The handler above has only been registered and runs during the click below, so these inputs
    // are in place when the worksheet opens and computes its total.
    analysis.sampling[1].SignalSamplingUncertainty = 0.05;
    analysis.sampling[1].rows.at(1).SamplingRowUncertainty = 0.05;
    f.mnu_Worksheets_Action_Click(1);
    // The worksheet's total is the row's uncertainty; the module follows.
    const double u = analysis.system[1].row(3).ModuleParameterStdUncertainty;
    EXPECT_GT(u, 0.0);
    // Compared exactly, without a tolerance: the row has to take over the worksheet's total
    // itself, not a rounded or recomputed one.
    EXPECT_EQ(u, total);
    // The slot keeps the total its row took.
    EXPECT_EQ(u, analysis.sampling[1].SamplingTotalUncertainty);
    // The factor is the 97.5 % quantile of the normal distribution, so the sampled row gets normal
    // 95 % limits, where the first test expects Student's t.
    EXPECT_NEAR(analysis.system[1].row(3).ModuleParameterLimits, u * 1.959963984540054, 1e-9);
    // Row "a" contributes 0.3 squared = 0.09 and row 3 contributes u squared, combined as a root
    // sum of squares.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1],
                std::sqrt(0.09 + u * u), 1e-9);
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), std::sqrt(0.09 + u * u), 1e-3);
    selectRow(3);
    whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* w) {
        ++seen;
        EXPECT_EQ(session.CurrentModuleRow, 3);
        EXPECT_FALSE(session.ComputationWorksheetUpdated);
        w->close();
    });
    f.mnu_Worksheets_Action_Click(2);
    // One for each worksheet, which shows that both handlers ran along with their expectations.
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->isEnabled());
}

// Row 3 starts at 0.4, so finding 0 afterwards shows that the empty worksheet's total replaced the
// old figure and was not ignored as missing.
TEST_F(SystemModelCommandsTest, AComputationErrorOfZeroIsATotalTheRowTakes) {
    SystemModelForm& f = open();
    selectRow(3);
    ui_->prompts.clear();
    // Nothing entered: the worksheet's total is 0.
    whenModalOpens<DataReductionWorksheet>([](DataReductionWorksheet* w) { w->mnu_Exit_Click(1); });
    // For this worksheet exit index 1 still hands the total to the row, unlike UserSpreadSheet and
    // CorrelationWorksheet, where 1 leaves the tables alone.
    f.mnu_Worksheets_Action_Click(2);
    for (const auto& p : ui_->prompts)
        EXPECT_NE(p.text, "Standard deviation must be greater than zero.");
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterStdUncertainty, 0.0);
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterLimits, 0.0);
    // A zero uncertainty is shown as an empty cell, not as "0".
    EXPECT_EQ(f.ss_data->cellText(3, 5), "");
    // Only row a is left in the module.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.3, 1e-12);
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), 0.3, 1e-9);
}

TEST_F(SystemModelCommandsTest, TheModuleWindowsOpenWithoutARowAndTheDisplayFollows) {
    // No row is selected here on purpose: commands 3 and 5 concern the module as a whole and must
    // not ask for a parameter.
    SystemModelForm& f = open();
    int seen = 0;
    whenModalOpens<EmpiricalEquation>([&](EmpiricalEquation* w) {
        ++seen;
        // Changed while it was open: the module display shows it afterwards.
        analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge, fitted");
        w->close();
    });
    f.mnu_Worksheets_Action_Click(3);
    // The name was changed directly in the analysis, behind the form's back, so the box can show
    // it only if the form refreshes after the modal window returns.
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->currentText(),
              "Bridge, fitted");
    whenModalOpens<InterfaceDataForm>([&](InterfaceDataForm* w) {
        ++seen;
        analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge, with losses");
        w->close();
    });
    f.mnu_Worksheets_Action_Click(5);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(Named<QComboBox>(f, QStringLiteral("cbo_ModuleName"))->currentText(),
              "Bridge, with losses");
    // The regression item has no window: offered disabled, and should it
    // run all the same, no message and nothing changed.
    for (QMenu* tools : f.MenuBar->findChildren<QMenu*>()) {
        if (tools->actions().contains(item("mnu_Worksheets_Action", 4)))
            emit tools->aboutToShow();
    }
    EXPECT_FALSE(item("mnu_Worksheets_Action", 4)->isEnabled());
    EXPECT_TRUE(item("mnu_Worksheets_Action", 5)->isEnabled());
    ui_->prompts.clear();
    // Called directly because trigger() does nothing on a disabled action, and the handler itself
    // is what is being tested.
    f.mnu_Worksheets_Action_Click(4);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(Named<QComboBox>(f, QStringLiteral("cbo_ModuleNumber"))->isEnabled());
}

TEST_F(SystemModelCommandsTest, CorrelationsNeedTwoRowsAndAKeptCoefficientCounts) {
    // Both name and label are cleared, which leaves row "a" as the only error source, one short of
    // a pair.
    analysis.system[1].row(3).ModuleParameterName.clear();
    analysis.system[1].row(3).ModuleParameterLabel.clear();
    SystemModelForm& f = open();
    f.mnu_Correlations_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "At least two error sources are needed to establish a correlation.");
    EXPECT_EQ(ui_->prompts[0].title, "Nothing to correlate");
    form_.reset();

    row(3, "c", 0.4);
    analysis.system.ModulePairSampleMax = 30;
    // Sized before the entries are written. The indices are the module and then the two row
    // numbers, so (1, 1, 3) is module 1, rows 1 and 3.
    analysis.system.ModuleCorrelations.redim(13, 30, 30);
    // The two coefficients differ so that each check can tell which was used: the worksheet opens
    // on pair 1, 2 and shows 0.25, while the module total depends on the 0.5 between the named
    // rows 1 and 3.
    analysis.system.ModuleCorrelations.at(1, 1, 2) = 0.25;
    analysis.system.ModuleCorrelations.at(1, 1, 3) = 0.5;
    open();
    {
        // The braces end this driver's life before the second one is created for the same window
        // type.
        ModalWindowDriver<CorrelationWorksheet> driver([&](CorrelationWorksheet* w) {
            EXPECT_EQ(session.CorrelationContext, "System");
            EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{1, 2}));
            EXPECT_DOUBLE_EQ(session.CorrelationCoefficient, 0.25);
            saveScreenshot(w->grab().toImage(), QStringLiteral("system-model-correlations.png"));
            w->mnu_Exit_Click(0);
        });
        form_->mnu_Correlations_Click();
        EXPECT_EQ(driver.seen, 1);
    }
    // sqrt(0.3^2 + 0.4^2 + 2 (0.5) 0.3 0.4)
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], std::sqrt(0.37),
                1e-9);
    EXPECT_NEAR(ControlNumber(form_->ErrorSigmaBox->text()), std::sqrt(0.37), 1e-3);

    // A cancelled worksheet leaves the tables.
    const auto before = moduleTables();
    {
        ModalWindowDriver<CorrelationWorksheet> driver([&](CorrelationWorksheet* w) {
            w->CoefficientBox->setText(QStringLiteral("0.9"));
            // Queued before the click, so the answer is already there if leaving with a changed
            // coefficient raises a question.
            ui_->answers.push_back(MsgAnswer::No);
            w->mnu_Exit_Click(1);
        });
        form_->mnu_Correlations_Click();
        EXPECT_EQ(driver.seen, 1);
    }
    EXPECT_TRUE(moduleTables() == before);
}

TEST_F(SystemModelCommandsTest, ReadingsTypedIntoTheCorrelationsGridAreAllKept) {
    // All three rows are named so that rows 1 and 2 form the pair typed in, while "c" stays
    // uncorrelated and adds only its own 0.4 squared to the total.
    row(1, "V", 0.3);
    row(2, "I", 0.4);
    row(3, "c", 0.4);
    SystemModelForm& f = open();
    // Readings of V and I on the line I = 2 V - 9, each ended with Enter.
    const QStringList v{"5.007", "4.994", "5.012", "5.001", "4.998"};
    const QStringList i{"1.014", "0.988", "1.024", "1.002", "0.996"};
    ModalWindowDriver<CorrelationWorksheet> driver([&](CorrelationWorksheet* w) {
        // The keystrokes go to whichever widget has focus, so the worksheet has to be active
        // before anything is typed.
        ASSERT_TRUE(activate(w));
        for (int column = 1; column <= 2; ++column) {
            // One click on the top cell starts each column, and Enter has to move the cursor down
            // after every reading. The model counts columns from 0, the loop from 1.
            userClick(w->SS->viewport(),
                      w->SS->visualRect(w->SS->model()->index(0, column - 1)).center());
            for (const QString& reading : column == 1 ? v : i) {
                typeAtFocus(reading);
                pressFocusKey(Qt::Key_Return);
            }
        }
        EXPECT_EQ(w->SampleSizeBox->text(), "5");
        w->mnu_Exit_Click(0);
    });
    f.mnu_Correlations_Click();
    ASSERT_EQ(driver.seen, 1);
    ASSERT_EQ(analysis.system.ModulePairCounts.at(1, 1, 2), 5);
    for (int k = 1; k <= 5; ++k) {
        // The readings are kept as the text that was typed. Stored samples count from 1 and the
        // string lists from 0, hence k - 1; X belongs to row 1 of the pair and Y to row 2.
        EXPECT_EQ(analysis.system.ModulePairSamplesX[1].at(1, 2, k), v[k - 1]) << k;
        EXPECT_EQ(analysis.system.ModulePairSamplesY[1].at(1, 2, k), i[k - 1]) << k;
    }
    // The five pairs lie on a line: r = 1, and the module takes it:
    // sqrt(0.3^2 + 0.4^2 + 0.4^2 + 2 (1) 0.3 0.4).
    EXPECT_NEAR(analysis.system.ModuleCorrelations.at(1, 1, 2), 1.0, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], std::sqrt(0.65),
                1e-9);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SystemModelCommandsTest, AddParametersNeedsAnEquationAndAnInputName) {
    // Each case leaves out exactly one of the two things the command needs, so the single expected
    // message identifies the check that stopped it.
    struct Case {
        const char* equation;
        const char* input;
        const char* text;
        const char* title;
    } cases[] = {
        {"", "x", "Please enter a Module Output Equation.", "Missing Equation"},
        {"Y = a + k", "", "Please enter a name for the Module Input variable.",
         "Missing Input Variable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        analysis.system[1].ModuleEquationRtf = QString::fromLatin1(c.equation);
        // Row 31 holds the module input, after the 30 parameter rows.
        analysis.system[1].row(31).ModuleParameterName = QString::fromLatin1(c.input);
        SystemModelForm& f = open();
        ui_->prompts.clear();
        f.mnu_AddParameters_Click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, c.text);
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        // A refused command must not have started filling the free row.
        EXPECT_EQ(f.ss_data->cellText(2, 2), "");
        // Closed before the next pass changes the equation and opens another window.
        form_.reset();
    }
    // The names of the equation fill the free row first, never the input.
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = a + k * x + c");
    analysis.system[1].row(31).ModuleParameterName = QStringLiteral("x");
    // Of the names in the equation, "a" and "c" already have rows and "x" is the input, so "k" is
    // the only one to add. It goes into the gap at row 2 and row 4 stays empty.
    SystemModelForm& f = open();
    f.pnl_AddParameters->click();
    EXPECT_EQ(f.ss_data->cellText(2, 2), "k");
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "k");
    EXPECT_EQ(f.ss_data->cellText(4, 2), "");
}

TEST_F(SystemModelCommandsTest, AddParametersTakesNumbersInExponentFormForNumbers) {
    analysis.system[1].ModuleEquationRtf =
        QStringLiteral("Y = a * 1E-6 + k * 1e+3 - c * 2.5E-12 + E1 * e + x");
    // The E in 1E-6, 1e+3 and 2.5E-12 belongs to a number, while E1 and e stand alone as names.
    // With "a", "c" and the input "x" known, three names are new: "k" fills row 2, then E1 and e
    // take rows 4 and 5.
    SystemModelForm& f = open();
    ui_->prompts.clear();
    f.pnl_AddParameters->click();
    EXPECT_TRUE(ui_->prompts.empty());
    // The free row first, then after the last named row.
    EXPECT_EQ(f.ss_data->cellText(2, 2), "k");
    EXPECT_EQ(f.ss_data->cellText(4, 2), "E1");
    EXPECT_EQ(f.ss_data->cellText(5, 2), "e");
    EXPECT_EQ(f.ss_data->cellText(6, 2), "");
    for (int r = 1; r <= 30; ++r)
        EXPECT_FALSE(analysis.system[1].row(r).ModuleParameterName.startsWith(QLatin1Char('1')))
            << r;
}

TEST_F(SystemModelCommandsTest, RecalcFromTheMenuTheToolbarAndUpdate) {
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = 2 * a + c ^ 2 + 3 * x");
    analysis.system[1].row(3).ModuleParameterNominal = 1.5;
    // Zeroed before the window opens, so the 2.0 found later must have been computed from the
    // equation.
    analysis.system[1].row(1).ModuleParameterCoefficient = 0.0;
    SystemModelForm& f = open();
    selectRow(3);
    item("mnu_Autocalc_Action", 0)->trigger();
    // The slope of c ^ 2 is 2c, which is 3 at the nominal value 1.5.
    EXPECT_NEAR(analysis.system[1].row(3).ModuleParameterCoefficient, 3.0, 1e-9);
    // The chain was computed when it was shown: row 1 is the equation's already.
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterCoefficient, 2.0, 1e-9);
    EXPECT_EQ(f.ss_data->cellText(3, 6), "3");
    item("mnu_Autocalc_Action", 1)->trigger();
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterCoefficient, 2.0, 1e-9);
    EXPECT_EQ(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox"))->text(), "3");
    // Each uncertainty is scaled by its coefficient: 2 x 0.3 = 0.6 for "a" and 3 x 0.4 = 1.2 for
    // "c", giving the root of 1.8, about 1.342.
    const double total = std::sqrt(0.6 * 0.6 + 1.2 * 1.2);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], total, 1e-9);
    EXPECT_NEAR(ControlNumber(f.ss_results->cellText(3, 1)), total, 1e-4);

    // What the menu's run could not compute is shown, not held back: an
    // equation without a value gives no coefficient.
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = Frobnicate(a) + x");
    ui_->prompts.clear();
    item("mnu_Autocalc_Action", 1)->trigger();
    EXPECT_FALSE(session.CoefficientMessagesHeld);
    // The run may report more than one problem, so the prompts are searched for the text instead
    // of being counted.
    bool told = false;
    for (const auto& p : ui_->prompts)
        told = told || p.text.contains("no value at the nominal values");
    EXPECT_TRUE(told);
    // The earlier 2.0 must not survive a failed run. The input's coefficient falls to 0 as well,
    // although its own term is simple, because the equation as a whole has no value.
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterCoefficient, 0.0);
    EXPECT_EQ(analysis.system[1].ModuleInputCoefficient, 0.0);
}

TEST_F(SystemModelCommandsTest, UseAsMeasuringSystemFillsTheMeasuringParameterOnLeaving) {
    // Three different nominal values show where the result came from: 10 must replace the 7, and
    // the 123 must not appear.
    analysis.records.SUParameter.NominalValue = 10.0;
    analysis.records.MTEParameter.NominalValue = 7.0;
    session.TemplateParameter.NominalValue = 123.0;  // another parameter's copy
    SystemModelForm& f = open();
    Named<QCheckBox>(f, QStringLiteral("chk_UseAsMeasReference"))->setChecked(true);
    EXPECT_TRUE(session.UseAsMeasReference);
    // The limits are read from the text on the screen, and the measuring parameter is then
    // expected to match that number to double precision, so what is passed on is the displayed
    // figure.
    const double limits = ControlNumber(f.ss_results->cellText(7, 1));
    ASSERT_GT(limits, 0.0);
    // The switcher asks before the next screen loads.
    EXPECT_TRUE(f.validateBeforeLeaving());
    // The band is centred on the new nominal value, so the limits must be 10 plus and minus the
    // displayed figure, and the offset is that figure alone.
    EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 10.0);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.UpperLimit, 10.0 + limits);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.LowerLimit, 10.0 - limits);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.UpperToleranceOffset, limits);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.PctInTolerance, 95.0);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[1].ErrorSourceLimits, limits);
    EXPECT_TRUE(analysis.mainTable.rows[1].IncludeInTotal);
    form_.reset();

    // A new analysis does not inherit the tick.
    ASSERT_TRUE(NewAnalysis(analysis, session, settings));
    EXPECT_FALSE(session.UseAsMeasReference);
    // A fresh value that must still be there after the window has been opened and closed with the
    // box clear.
    analysis.records.MTEParameter.NominalValue = 3.0;
    open();
    EXPECT_FALSE(Named<QCheckBox>(*form_, QStringLiteral("chk_UseAsMeasReference"))->isChecked());
    form_.reset();
    EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 3.0);
}

TEST_F(SystemModelCommandsTest, MenusMarkTheStartupScreenAndTheNotes) {
    // Settings, notes and selections are stored before open(), so the menus are checked as the
    // window first presents them.
    settings.StartupScreenIndex = 2;
    analysis.notes.ModuleNotes[1] = QStringLiteral("Calibrated against the bridge standard.");
    session.ReportNotesSelected[19] = -1;
    session.ReportNotesSelected[18] = -1;
    open();
    EXPECT_TRUE(item("mnu_StartupScreen", 2)->isChecked());
    EXPECT_TRUE(item("mnu_Notes", 0)->isChecked());
    EXPECT_TRUE(item("mnu_Notes", 1)->isEnabled());
    EXPECT_TRUE(item("mnu_Notes", 1)->isChecked());
    EXPECT_FALSE(item("mnu_Notes", 3)->isChecked());
    EXPECT_FALSE(item("mnu_Notes", 4)->isEnabled());
    // Both selections started at -1. By now this one has been dropped to 0, so opening the window
    // changes the session and not just the menu.
    EXPECT_EQ(session.ReportNotesSelected[18], 0);
    item("mnu_StartupScreen", 5)->trigger();
    // Choosing another screen must move the tick, change the setting and reach the settings file,
    // all within the one trigger.
    EXPECT_EQ(settings.StartupScreenIndex, 5);
    EXPECT_TRUE(item("mnu_StartupScreen", 5)->isChecked());
    EXPECT_FALSE(item("mnu_StartupScreen", 2)->isChecked());
    EXPECT_TRUE(readIni().contains("Screen Name=System Model"));
}

// Help > "Search for Help on ..." opens the help's keyword search beside the
// contents, its box waiting for the words.
TEST_F(SystemModelCommandsTest, SearchForHelpOpensTheKeywordSearch) {
    // With no help file configured, the help has to come from the Help folder under the home
    // folder, which the next lines create.
    settings.HelpFilePath.clear();
    // The folder has to exist first, since opening a QFile for writing does not create missing
    // directories.
    QDir().mkpath(settings.HomeFolder + "/Help");
    QFile contents(settings.HomeFolder + "/Help/contents.html");
    ASSERT_TRUE(contents.open(QIODevice::WriteOnly));
    contents.write("<html><head><title>Contents</title></head><body>Contents</body></html>");
    // Closing flushes the page to disk before the help window reads it.
    contents.close();
    open();
    item("mnu_HelpTopic", 2)->trigger();
    HelpWindow* w = HelpWindow::instance();
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txt_Search"));
    ASSERT_NE(box, nullptr);
    // Asks for the focus widget within the help window, which holds whether or not that window is
    // the active one.
    EXPECT_EQ(w->focusWidget(), box);
    EXPECT_EQ(w->HelpBrowser->source().fileName(), QStringLiteral("contents.html"));
    EXPECT_TRUE(ui_->messageTexts().empty());
    // The help window is reached through its own instance and not through form_, so resetting the
    // form does not remove it and the test deletes it itself.
    delete w;
}

}  // namespace
