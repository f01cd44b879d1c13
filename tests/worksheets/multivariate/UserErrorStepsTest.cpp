// The user-defined worksheet's procedure steps: the rules that mark them, and
// the panel that shows the marks and runs the steps' commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidgetItem>
#include <functional>
#include <ostream>

#include "app/ToolbarForm.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/CaseNames.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "tools/NotesEditor.h"
#include "ui/FrontWindows.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"
#include "worksheets/multivariate/UserErrorSteps.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// ---- the rules ----

// y = a*b over a and b, both included with an uncertainty.
UserStepView twoVariables() {
    // The starting point for every rule case. Unchanged, it makes the equation, root variable and
    // uncertainty steps done, so a case only has to spoil or add what it is about. The sigma of
    // 0.5 is what the notes and print steps compare with their recorded results.
    UserStepView v;
    v.equation = "y = a*b";
    v.names = {"a", "b"};
    v.included = {true, true};
    v.uncertainty = {0.1, 0.2};
    v.shownSigma = 0.5;
    return v;
}

// One rule case: arrange changes the view and the groups before the refresh, and expected is the
// mark of the given step afterwards. The marks are -1 for done, 1 for partly done and 0 for not
// done.
struct StepCase {
    // Also becomes part of the test name, so two cases of the same step need descriptions that
    // still differ once they are made into names.
    const char* what;
    int step;
    std::function<void(UserStepView&, Analysis&, Session&)> arrange;
    int expected;
};

// Rich text with real words in it. It serves as filled notes and as a filled coefficient equation,
// in contrast to the rich text below that holds only a paragraph mark.
const QString kNotes = "{\\rtf1\\ansi Checked against the 2024 certificate.\\par}";

// Grouped by step number. A case with an empty arrange checks what twoVariables() and fresh groups
// give by themselves.
const StepCase kStepCases[] = {
    // The parameter value equation.
    {"an expression without =", 0, [](UserStepView& v, Analysis&, Session&) { v.equation = "a*b"; },
     1},
    {"an equation", 0, [](UserStepView&, Analysis&, Session&) {}, -1},
    {"a lone line break", 0, [](UserStepView& v, Analysis&, Session&) { v.equation = "\r\n"; }, 0},
    {"blanks and line breaks", 0,
     [](UserStepView& v, Analysis&, Session&) { v.equation = "  \r\n\r\n "; }, 0},
    // The root variables in the equation.
    {"every included name in the equation", 1, [](UserStepView&, Analysis&, Session&) {}, -1},
    {"one included name missing", 1,
     [](UserStepView& v, Analysis&, Session&) {
         // The three lists run in parallel, one element for each root variable, so all three must
         // grow together. Here c is included but does not occur in "y = a*b", which lowers the
         // step to partly done.
         v.names << "c";
         v.included << true;
         v.uncertainty << 0.3;
     },
     1},
    {"an excluded name missing does not count", 1,
     [](UserStepView& v, Analysis&, Session&) {
         // The same missing c, but not included: only included names are looked for in the
         // equation.
         v.names << "c";
         v.included << false;
         v.uncertainty << 0.3;
     },
     -1},
    {"no Incl box ticked", 1,
     [](UserStepView& v, Analysis&, Session&) {
         // With nothing included no name is missing, yet the step must not count as done for that
         // reason.
         v.included = {false, false};
     },
     0},
    {"no equation", 1, [](UserStepView& v, Analysis&, Session&) { v.equation = "\r\n"; }, 0},
    {"no root variables", 1,
     [](UserStepView& v, Analysis&, Session&) {
         // An equation alone, with no rows at all, gives the same answer as rows that are all
         // excluded.
         v = UserStepView{"y = a*b", {}, {}, {}, 0};
     },
     0},
    // The coefficient equations (element 0 belongs to no root variable).
    {"two of three coefficient equations", 2,
     [](UserStepView&, Analysis& analysis, Session&) {
         // Elements 1 to 3 count: two are filled, one of them as rich text, and one is empty, so 1
         // is expected. Counting the empty element 0 as well would spoil the next case, where all
         // three are filled.
         analysis.root.RootCoefficientEquations = {"", "ca = b", "", kNotes};
     },
     1},
    {"all three, one of them rich text", 2,
     [](UserStepView&, Analysis& analysis, Session&) {
         // Rich text is judged by the text it holds, so an equation in that form counts like a
         // plain one.
         analysis.root.RootCoefficientEquations = {"", "ca = b", "{\\rtf1\\ansi cb = a\\par}",
                                                   "cc = 1"};
     },
     -1},
    {"none, one only a line break", 2,
     [](UserStepView&, Analysis& analysis, Session&) {
         // A line break, or rich text with only a paragraph mark, is not an empty string but still
         // counts as no equation.
         analysis.root.RootCoefficientEquations = {"", "", "\r\n", "{\\rtf1\\ansi \\par}"};
     },
     0},
    // The uncertainties of the included rows.
    {"every included row estimated", 3, [](UserStepView&, Analysis&, Session&) {}, -1},
    {"no included row with u > 0", 3,
     [](UserStepView& v, Analysis&, Session&) {
         // Included rows without any uncertainty give partly done, not 0. The 0 is kept for the
         // case where no row is included.
         v.uncertainty = {0, 0};
     },
     1},
    {"one of two", 3,
     [](UserStepView& v, Analysis&, Session&) {
         // Only values above 0 count as estimated, so the -0.2 leaves b open.
         v.uncertainty = {0.1, -0.2};
     },
     1},
    {"an excluded row without u does not count", 3,
     [](UserStepView& v, Analysis&, Session&) {
         // The 0 belongs to the excluded row b. Only a is judged, and it has 0.1.
         v.uncertainty = {0.1, 0};
         v.included = {true, false};
     },
     -1},
    {"no row included", 3,
     [](UserStepView& v, Analysis&, Session&) {
         v.included = {false, false};
     },
     0},
    // The correlations.
    {"every coefficient 0", 4,
     [](UserStepView&, Analysis& analysis, Session&) { analysis.root.UserCorrelation.redim(3, 3); },
     0},
    {"one coefficient not 0", 4,
     [](UserStepView&, Analysis& analysis, Session&) {
         // Rows and columns count from 1, so (2, 3) is the last pair above the diagonal. The
         // negative value shows that the rule asks for a coefficient other than 0, not for a
         // positive one.
         analysis.root.UserCorrelation.redim(3, 3);
         analysis.root.UserCorrelation.at(2, 3) = -0.4;
     },
     -1},
    // The notes, against the result they were written for.
    {"no notes", 5,
     [](UserStepView&, Analysis& analysis, Session&) { analysis.notes.UserSigmaAtNotes = 0.5; }, 0},
    {"notes for this result", 5,
     [](UserStepView&, Analysis& analysis, Session&) {
         analysis.notes.UserWorksheetNotes = kNotes;
         analysis.notes.UserSigmaAtNotes = 0.5;
     },
     -1},
    {"notes, then the result changed", 5,
     [](UserStepView& v, Analysis& analysis, Session&) {
         // The text is still there, but it was written for 0.5 and the worksheet now shows 0.51.
         // Notes that no longer match the result count as partly done.
         analysis.notes.UserWorksheetNotes = kNotes;
         analysis.notes.UserSigmaAtNotes = 0.5;
         v.shownSigma = 0.51;
     },
     1},
    {"empty rich-text notes", 5,
     [](UserStepView&, Analysis& analysis, Session&) {
         // The recorded result matches, but there is no text in the notes. Missing text decides
         // before the comparison does.
         analysis.notes.UserWorksheetNotes = "{\\rtf1\\ansi \\par}";
         analysis.notes.UserSigmaAtNotes = 0.5;
     },
     0},
    // The report options.
    {"report options kept", 6,
     [](UserStepView&, Analysis&, Session& session) {
         // The first element belongs to this worksheet. The next case sets only the second one,
         // which must not mark the step.
         session.ReportOptionsVisited = {-1, 0, 0};
     },
     -1},
    {"report options of another screen", 6,
     [](UserStepView&, Analysis&, Session& session) {
         session.ReportOptionsVisited = {0, -1};
     },
     0},
    // Printing: only printing makes it done, the refresh keeps or lowers it.
    {"printed with u = 0", 7,
     [](UserStepView& v, Analysis& analysis, Session& session) {
         // The recorded 0 equals the shown 0, so a plain comparison would leave the step done. A
         // result of 0 has to clear the mark before that.
         session.UserStepDone[7] = -1;
         analysis.root.UserSigmaAtReport = 0;
         v.shownSigma = 0;
     },
     0},
    {"printed this result", 7,
     [](UserStepView&, Analysis& analysis, Session& session) {
         session.UserStepDone[7] = -1;
         analysis.root.UserSigmaAtReport = 0.5;
     },
     -1},
    {"printed, then the result changed", 7,
     [](UserStepView&, Analysis& analysis, Session& session) {
         // Printed at 0.4 while 0.5 is shown now: the mark is lowered to partly done, not removed.
         session.UserStepDone[7] = -1;
         analysis.root.UserSigmaAtReport = 0.4;
     },
     1},
    {"partly done stays partly done", 7,
     [](UserStepView&, Analysis& analysis, Session& session) {
         // The results agree again, but a refresh does not raise the mark back to -1. In the last
         // case of this step, too, matching results alone do not turn 0 into done.
         session.UserStepDone[7] = 1;
         analysis.root.UserSigmaAtReport = 0.5;
     },
     1},
    {"never printed", 7,
     [](UserStepView&, Analysis& analysis, Session&) { analysis.root.UserSigmaAtReport = 0.5; }, 0},
    // The subject parameter.
    {"% in tolerance and bias uncertainty", 8,
     [](UserStepView&, Analysis& analysis, Session& session) {
         // Outside bias-data mode both values are needed for done: the percentage in the record
         // and the bias uncertainty in the session.
         analysis.records.SUParameter.PctInTolerance = 95;
         session.BiasStdUncertainty[ParameterSide::Subject] = 0.004;
     },
     -1},
    {"a nominal value only", 8,
     [](UserStepView&, Analysis& analysis, Session&) {
         analysis.records.SUParameter.NominalValue = 10;
     },
     1},
    {"bias data: a coverage factor only", 8,
     [](UserStepView&, Analysis& analysis, Session&) {
         // In bias-data mode a coverage factor is enough for partly done, while the tolerance
         // offset in the next case counts for nothing.
         analysis.records.SUParameter.BiasDataMode = true;
         analysis.records.SUParameter.CoverageFactor = 2;
     },
     1},
    {"bias data without a value", 8,
     [](UserStepView&, Analysis& analysis, Session&) {
         analysis.records.SUParameter.BiasDataMode = true;
         analysis.records.SUParameter.UpperToleranceOffset = 1;
     },
     0},
    {"nothing entered", 8, [](UserStepView&, Analysis&, Session&) {}, 0},
};

// GoogleTest builds a new fixture for each case, so the groups start fresh and the order of the
// table does not matter.
class UserStepRulesTest : public ::testing::TestWithParam<StepCase>, protected GroupsUnderTest {};

TEST_P(UserStepRulesTest, MarksTheStep) {
    const StepCase& c = GetParam();
    // Sized before arrange runs, because the print cases write element 7 directly.
    session.UserStepDone = QList<int>(kUserStepCount, 0);
    UserStepView view = twoVariables();
    c.arrange(view, analysis, session);
    RefreshUserStepDone(analysis, session, view);
    // A fatal check, since the next line would otherwise index past the end of a list that is too
    // short.
    ASSERT_EQ(session.UserStepDone.size(), kUserStepCount);
    EXPECT_EQ(session.UserStepDone[c.step], c.expected) << c.what;
}

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages.
// Without it the struct would be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "step " << c.step << ", " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Steps, UserStepRulesTest, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             // The step number in front keeps equal descriptions under different
                             // steps apart. GoogleTest accepts only unique names made of letters,
                             // digits and underscores.
                             return "Step" + std::to_string(info.param.step) + "_" +
                                    caseName(info.param.what);
                         });

TEST(UserStepRules, AShortStepTableIsSizedAndEveryStepJudged) {
    GroupsUnderTest g;
    g.session.UserStepDone.clear();
    g.analysis.root.UserCorrelation.redim(2, 2);
    g.analysis.root.UserCorrelation.at(1, 2) = 0.2;
    RefreshUserStepDone(g.analysis, g.session, twoVariables());
    // Equation, names, uncertainties and the correlation of 0.2 are done. Coefficients, notes,
    // report options, printing and the subject have nothing entered and stay 0. All nine elements
    // must be there although the list started empty.
    EXPECT_EQ(g.session.UserStepDone, QList<int>({-1, -1, 0, -1, -1, 0, 0, 0, 0}));
}

// ---- the panel ----

class UserErrorStepsPanelTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        useNumberSeparatorsOf(settings);
        analysis.root.RootVariableCount = 2;
        // The tables must have room for rows 1 and 2 before the lines below write to them.
        ResizeErrorSourceTables(analysis, session, 2);
        analysis.root.RootVariableNames[1] = "a";
        analysis.root.RootVariableNames[2] = "b";
        analysis.root.RootStdUncertainty[1] = 0.1;
        analysis.root.RootStdUncertainty[2] = 0.2;
        analysis.root.RootStdUncertaintyFormat[1] = analysis.root.RootStdUncertaintyFormat[2] =
            "#,##0.0000";
        // With y = a*b, a = 2 and b = 3, a contributes 3 * 0.1 = 0.3 and b contributes 2 * 0.2 =
        // 0.4. The combined uncertainty is sqrt(0.09 + 0.16) = 0.5, the value that the panel tests
        // rely on.
        analysis.root.RootMeanValue[1] = 2;
        analysis.root.RootMeanValue[2] = 3;
        analysis.root.RootMeanValueFormat[1] = analysis.root.RootMeanValueFormat[2] = "#,##0.00";
        analysis.root.RootIncluded[1] = analysis.root.RootIncluded[2] = true;
        analysis.root.RootOffsetUnitFactor[1] = analysis.root.RootOffsetUnitFactor[2] = 1;
        analysis.root.RootDegreesOfFreedom[1] = 10;
        analysis.root.RootDegreesOfFreedom[2] = 20;
        analysis.root.UserParameterEquation = "y = a*b";
        analysis.root.UserComputedValueFormat = "#,##0.00";
        analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        analysis.records.SUParameter.NominalUnits = "V";
        session.CurrentScreen = Screen::MainScreen;
    }
    void TearDown() override {
        // The editors set by the tests capture the fixture and, in one case, a local counter, so
        // they must not stay installed after the test.
        setNotesEditor({});
        CloseUserErrorWorksheet();
        // Objects given to deleteLater() are destroyed only when this event is delivered. It is
        // sent now so that the windows go while the groups they were opened on still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    static StepState shown(UserErrorWorksheet* w, int step) { return w->pnl_Step[step]->state(); }
    // The cell typed and left, as the user does it.
    static void type(UserErrorWorksheet* w, int row, int column, const QString& text) {
        // The argument order differs: SetActiveCell and SS_CellChanged take the column first,
        // setCellText the row first. The change handler is called directly, in place of the user
        // leaving the cell.
        w->rootGrid().grid()->SetActiveCell(column, row);
        w->rootGrid().grid()->setCellText(row, column, text);
        w->gridEditor().SS_CellChanged(column, row);
    }
    // How often the step ran the menu item; the item's own command is
    // taken off first, as some open modal windows.
    int triggered(UserErrorWorksheet* w, const QString& action, int step) {
        auto* a = w->menuBar->findChild<QAction*>(action);
        EXPECT_NE(a, nullptr) << action.toStdString();
        // EXPECT_NE does not end the function, so the missing action is handled here. No caller
        // expects -1, so the calling check fails as well.
        if (!a)
            return -1;
        // Removes only what connects this action to the worksheet. It is not connected again, so
        // the menu item stays without its command for the rest of the test.
        QObject::disconnect(a, &QAction::triggered, w, nullptr);
        int count = 0;
        const auto c = QObject::connect(a, &QAction::triggered, [&count] { ++count; });
        w->pnl_Step[step]->click();
        // The counter is a local captured by reference, so its connection must end before the
        // function returns. It has no receiver object and can only be cut through the handle.
        QObject::disconnect(c);
        return count;
    }
};

TEST_F(UserErrorStepsPanelTest, TheNineStepsStandInTheirOrderWithTheirNames) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    int previousTop = -1;
    // Step 8, the subject parameter, stands at the top although its number is the last. The loop
    // follows the order on the screen, and each panel must lie strictly below the one before.
    for (int step : {8, 0, 1, 2, 3, 4, 5, 6, 7}) {
        auto* panel = w->findChild<ProcedureStep*>(QStringLiteral("pnl_Step(%1)").arg(step));
        ASSERT_NE(panel, nullptr) << step;
        EXPECT_EQ(panel, w->pnl_Step[step]);
        EXPECT_EQ(panel->index(), step);
        EXPECT_NE(w->findChild<QLabel*>(QStringLiteral("pnl_StepLabel(%1)").arg(step)), nullptr);
        EXPECT_NE(w->findChild<QLabel*>(QStringLiteral("pnl_Step_Check(%1)").arg(step)), nullptr);
        EXPECT_GT(panel->y(), previousTop) << step;
        previousTop = panel->y();
    }
    EXPECT_EQ(w->pnl_Step[8]->caption(), "Define the\r\nSubject Parameter");
    EXPECT_EQ(w->pnl_Step[2]->caption(), "Enter the Coefficient Equations (optional)");
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(w->findChild<QLabel*>(QStringLiteral("picStep(%1)").arg(i)), nullptr);
}

TEST_F(UserErrorStepsPanelTest, TheMarksFollowTheWorksheet) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->mnu_Autocalc_Click();
    EXPECT_EQ(shown(w, 0), StepState::Done);
    EXPECT_EQ(shown(w, 1), StepState::Done);
    EXPECT_EQ(shown(w, 2), StepState::NotDone);
    EXPECT_EQ(shown(w, 3), StepState::Done);
    EXPECT_EQ(shown(w, 4), StepState::NotDone);
    // Two pixmaps have the same cache key only if one is a copy of the other. The check thus
    // relies on stepStatePicture() handing out one shared picture for each state, not drawing a
    // new one each time.
    EXPECT_EQ(w->pnl_Step_Check[3]->pixmap().cacheKey(),
              stepStatePicture(StepState::Done).cacheKey());

    // A third root variable that the equation does not use, and without u.
    type(w, 3, UserErrorWorksheet::ColName, "c");
    // Row 3 lies just beyond the two rows set up. Naming it makes it a root variable, and it must
    // also be included, because excluded rows do not affect either step.
    w->rootGrid().setIncluded(3, true);
    w->mnu_Autocalc_Click();
    EXPECT_EQ(shown(w, 1), StepState::PartlyDone);
    EXPECT_EQ(shown(w, 3), StepState::PartlyDone);
    EXPECT_EQ(w->pnl_Step_Check[3]->pixmap().cacheKey(),
              stepStatePicture(StepState::PartlyDone).cacheKey());

    // An equation without "=" leaves the equation step partly done, once the
    // box is left after the change.
    w->txt_eqn_text->setPlainText("a*b*c");
    // Text set by the program is not an edit by the user, so the flag is raised by hand before the
    // box is left.
    session.UserEdited = true;
    w->txt_eqn_text_LostFocus();
    EXPECT_EQ(shown(w, 0), StepState::PartlyDone);
}

TEST_F(UserErrorStepsPanelTest, NotesThenAChangedResultThenTheNotesAgain) {
    int opened = 0;
    // Stands in for the editor window: it counts the calls and leaves notes behind as a user
    // would, so that no window has to be driven.
    setNotesEditor([&opened, this](QWidget*, const QString& contextKey) {
        ++opened;
        EXPECT_EQ(contextKey, "UserWorksheet");
        analysis.notes.UserWorksheetNotes = kNotes;
    });
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->mnu_Autocalc_Click();
    ASSERT_EQ(w->ErrorSigmaBox->text(), "0.5000");
    EXPECT_EQ(shown(w, 5), StepState::NotDone);
    w->pnl_Step[5]->click();
    EXPECT_EQ(opened, 1);
    // Once the editor returns, the step records the result shown at that moment. Later refreshes
    // compare against this 0.5.
    EXPECT_DOUBLE_EQ(analysis.notes.UserSigmaAtNotes, 0.5);
    EXPECT_EQ(session.UserStepDone[5], -1);
    EXPECT_EQ(shown(w, 5), StepState::Done);
    EXPECT_EQ(w->mnu_Notes->text(), "* &Notes *");

    // b's uncertainty 0.2 -> 0.6: components 0.3 and 1.2.
    type(w, 2, UserErrorWorksheet::ColStdUncertainty, "0.6");
    w->mnu_Autocalc_Click();
    // The root of 0.09 + 1.44 is about 1.237. Had the result stayed at 0.5, the mark checked next
    // would prove nothing.
    ASSERT_NE(w->ErrorSigmaBox->text(), "0.5000");
    EXPECT_EQ(session.UserStepDone[5], 1);
    EXPECT_EQ(shown(w, 5), StepState::PartlyDone);

    // The menu leads to the same editor as the step. It records the new result, so the same text
    // is up to date again.
    w->mnu_Notes->trigger();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(shown(w, 5), StepState::Done);
}

TEST_F(UserErrorStepsPanelTest, PrintingAResultOfZeroLeavesThePrintStepNotDone) {
    analysis.root.RootStdUncertainty[1] = analysis.root.RootStdUncertainty[2] = 0;
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->mnu_Autocalc_Click();
    ASSERT_EQ(ControlNumber(w->ErrorSigmaBox->text()), 0.0);
    // What printing leaves behind it.
    analysis.root.UserSigmaAtReport = 0;
    // The mark is set by hand as done, and the refresh has to take it back because the result is
    // 0, even though the recorded value matches.
    session.UserStepDone[7] = -1;
    w->RefreshStepCheckMarks();
    EXPECT_EQ(session.UserStepDone[7], 0);
    EXPECT_EQ(shown(w, 7), StepState::NotDone);

    // A printed result of 0.5 is done, until the result changes.
    analysis.root.RootStdUncertainty[1] = 0.1;
    type(w, 1, UserErrorWorksheet::ColStdUncertainty, "0.1");
    type(w, 2, UserErrorWorksheet::ColStdUncertainty, "0.2");
    w->mnu_Autocalc_Click();
    // Taken from the text in the box, so the recorded value has the same rounding as the one it is
    // compared with.
    analysis.root.UserSigmaAtReport = ControlNumber(w->ErrorSigmaBox->text());
    session.UserStepDone[7] = -1;
    w->RefreshStepCheckMarks();
    EXPECT_EQ(shown(w, 7), StepState::Done);
    type(w, 2, UserErrorWorksheet::ColStdUncertainty, "0.6");
    w->mnu_Autocalc_Click();
    EXPECT_EQ(shown(w, 7), StepState::PartlyDone);
}

TEST_F(UserErrorStepsPanelTest, StepsRunTheirCommands) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // Each step must trigger its menu item exactly once. The helper counts the action itself, so
    // no window of the command opens here.
    EXPECT_EQ(triggered(w, "mnu_Worksheet", 3), 1);
    EXPECT_EQ(triggered(w, "mnu_Correlations", 4), 1);
    EXPECT_EQ(triggered(w, "mnu_ReportOptions_Item(0)", 6), 1);
    EXPECT_EQ(triggered(w, "mnu_File_Item(13)", 7), 1);

    // Step 2 shows the coefficient panels, and then goes into their box.
    ASSERT_FALSE(w->pnl_eqn_Coefficient->isVisibleTo(w));
    w->pnl_Step[2]->click();
    EXPECT_TRUE(w->pnl_eqn_Coefficient->isVisibleTo(w));
    EXPECT_TRUE(w->mnu_CoefficientEq->isChecked());
    // The second click must not work as a toggle: the panel stays visible.
    w->pnl_Step[2]->click();
    EXPECT_TRUE(w->pnl_eqn_Coefficient->isVisibleTo(w));

    // Step 1 goes to the name of the active row.
    w->rootGrid().grid()->SetActiveCell(UserErrorWorksheet::ColMean, 2);
    w->pnl_Step[1]->click();
    EXPECT_EQ(w->rootGrid().grid()->ActiveRow(), 2);
    EXPECT_EQ(w->rootGrid().grid()->ActiveCol(), UserErrorWorksheet::ColName);
    EXPECT_EQ(w->state.CurrentRow, 2);
}

TEST_F(UserErrorStepsPanelTest, AStepUnderThePointerLightsUpAlone) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    const QColor resting = w->pnl_Step[0]->palette().color(QPalette::Window);
    // Step 0 is lit by hand, as if the pointer had just been there. Entering step 4 must put it
    // out although step 0 gets no leave event.
    w->pnl_Step[0]->setHighlighted(true);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and be sent a second time below.
    QApplication::sendEvent(w->pnl_Step[4], &enter);
    EXPECT_FALSE(w->pnl_Step[0]->isHighlighted());
    EXPECT_TRUE(w->pnl_Step[4]->isHighlighted());
    EXPECT_EQ(w->pnl_Step[4]->palette().color(QPalette::Window), QColor(80, 100, 160));
    EXPECT_EQ(w->pnl_Step[0]->palette().color(QPalette::Window), resting);
    EXPECT_EQ(resting, w->pnl_Procedure->palette().color(QPalette::Window));
    // A click runs the step and the panel rests again.
    QApplication::sendEvent(w->pnl_Step[0], &enter);
    w->pnl_Step[0]->click();
    EXPECT_FALSE(w->pnl_Step[0]->isHighlighted());
}

TEST_F(UserErrorStepsPanelTest, ThePanelShowsEveryCaptionWhole) {
    settings.HomeFolder = scratch("home");
    // The folder is made before the toolbar form loads with these settings.
    QDir().mkpath(settings.HomeFolder + "/Temp");
    setNotesEditor(
        [this](QWidget*, const QString&) { analysis.notes.UserWorksheetNotes = kNotes; });
    auto* form = new ToolbarForm(groups_, servicesOver(groups_));
    form->Form_Load();
    form->resize(1280, 800);
    form->show();
    // Set before the worksheet opens. A nominal value without a bias uncertainty makes the subject
    // step partly done.
    analysis.records.SUParameter.NominalValue = 10;
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->resize(1280, 800);
    // Done: the equation and the notes; partly done: the root variables (c
    // is not in the equation), the uncertainties (c has none) and the subject.
    type(w, 3, UserErrorWorksheet::ColName, "c");
    w->rootGrid().setIncluded(3, true);
    w->mnu_Autocalc_Click();
    w->pnl_Step[5]->click();
    // Lets pending layout and paint events run, so that the label sizes measured below are the
    // final ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(w, 0), StepState::Done);
    EXPECT_EQ(shown(w, 1), StepState::PartlyDone);
    EXPECT_EQ(shown(w, 3), StepState::PartlyDone);
    EXPECT_EQ(shown(w, 5), StepState::Done);
    EXPECT_EQ(shown(w, 8), StepState::PartlyDone);
    for (int step = 0; step < kUserStepCount; ++step) {
        QLabel* label = w->pnl_StepLabel[step];
        // For a label that wraps, heightForWidth() is the height its text needs at the present
        // width. A smaller label would cut off the last line.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << step;
        // The right edge is converted to the coordinates of the procedure panel, since the label's
        // own position is relative to its parent.
        EXPECT_LE(label->mapTo(w->pnl_Procedure, QPoint(label->width(), 0)).x(),
                  w->pnl_Procedure->width())
            << step;
    }
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, "user-error-worksheet-steps.png");
    saveScreenshot(w->pnl_Procedure->grab().toImage(), "user-error-worksheet-steps-panel.png");
    // The worksheet is closed and its deferred deletion carried out before the form is deleted, so
    // the form outlives the window opened after it.
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete form;
}

class UserErrorStepsBiasTest : public UserErrorStepsPanelTest {
protected:
    void SetUp() override {
        // The base fixture comes first: it fills the worksheet and sets a unit factor of 1, which
        // the record below replaces with 1000.
        UserErrorStepsPanelTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the test does not run
        // without its units table.
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_sample.sql"}));
        // The profile and the settings must name the same file, since either can be the source of
        // the path.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        analysis.records.MeasurementArea = "Electrical";
        ParameterRecord& s = analysis.records.SUParameter;
        s.ParameterName = "DC Voltage";
        s.MeasurementArea = "Electrical";
        s.NominalValue = 10;
        s.NominalValueFormat = "#,##0.000";
        s.NominalUnits = "V";
        s.OffsetUnits = "mV";
        // Offsets are in mV and the nominal value in V, so 1000 offset units make one nominal
        // unit. The fixed offsets of 10 mV on 10 V stand for limits of 9.99 V and 10.01 V.
        s.ToleranceUnitFactor = 1000;
        s.ToleranceCategory = "Two-Sided";
        s.TwoSided = true;
        s.UpperFixedOffset = s.LowerFixedOffset = 10;
        s.UpperFixedOffsetFormat = s.LowerFixedOffsetFormat = "#,##0";
        s.UpperLimitFormat = s.LowerLimitFormat = "#,##0.0000";
        s.PctInTolerance = 95;
        s.PctInToleranceFormat = "##0.00";
        s.PctInTail = {0, 0};
        s.Distribution = s.LimitDistribution = "Normal";
        s.PctOfReadingUnits = s.PctOfRangeUnits = s.PctOfScaleUnits = "pct";
        s.TolDisplay = true;
        session.BiasOutdated[ParameterSide::Subject] = true;
    }
};

TEST_F(UserErrorStepsBiasTest, DefiningTheSubjectParameterComesBackToTheWorksheet) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    EXPECT_EQ(shown(w, 8), StepState::PartlyDone);  // a nominal value, no bias uncertainty yet
    w->pnl_Step[8]->click();
    // A QPointer turns null when its object is destroyed. That matters here because OK leaves this
    // window, which may then be deleted while the test still holds the pointer.
    QPointer<ToleranceOffsetWorksheet> bias =
        qobject_cast<ToleranceOffsetWorksheet*>(frontWorksheet(Screen::ToleranceOffsetWorksheet));
    ASSERT_NE(bias, nullptr);
    EXPECT_EQ(session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
    EXPECT_TRUE(bias->state().isSubject());
    // Both flags must be set while the subject is defined from the worksheet.
    EXPECT_TRUE(session.TemplateUpdateInProgress);
    EXPECT_TRUE(session.SuppressDataMessages);
    typeInto(bias->findChild<QLineEdit*>(QStringLiteral("txt_UpperFixed")),
             "0.020");  // volts: 20 mV
    // OK computes the bias uncertainty and leads back to the worksheet. The events are processed
    // before the checks so that work queued by the return is finished.
    bias->mnu_OK_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    EXPECT_GT(session.BiasStdUncertainty[ParameterSide::Subject], 0.0);
    EXPECT_EQ(shown(w, 8), StepState::Done);
    // The computed value is shown in the nominal units and the uncertainty in the offset units, so
    // the two boxes differ after the return.
    EXPECT_EQ(w->ComputedUnitsBox->text(), "V");
    EXPECT_EQ(w->ErrorUnitsBox->text(), "mV");
    // The worksheet's own close still gives the screen back to its opener.
    CloseUserErrorWorksheet();
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

}  // namespace
