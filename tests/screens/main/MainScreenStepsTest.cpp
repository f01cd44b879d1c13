// The main screen's procedure steps: marks judged from the analysis, the
// sub-list of the process sources and the clicks on steps.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "worksheets/bias/ToleranceOffsetWorksheet.h"
#include "core/MainScreenSteps.h"
#include "model/Screens.h"
#include "screens/main/MainScreenFixture.h"
#include "support/Screenshots.h"
#include "support/WidgetDriving.h"
#include "ui/FrontWindows.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

namespace {

// Each test starts from a freshly reset analysis, writes its inputs straight into the analysis or
// the session, and then either calls a mark function directly or lets RefreshStepCheckMarks store
// the marks in the session and show them on the screen. A mark is 0 for untouched, 1 for partly
// done and -1 for done.
class MainScreenStepsTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
    // A fresh correlation matrix and include flags for sources 0 to 11.
    void correlate(const std::vector<std::pair<int, int>>& pairs,
                   const std::vector<int>& included) {
        // The cases of one test follow each other on the same analysis, so pairs left from the
        // case before have to go here. With 2-3 still set, the case that includes source 2 alone
        // would give 1 instead of 0.
        analysis.correlation.MainCorrelation.redim(12, 12);
        for (const auto& [i, j] : pairs)
            analysis.correlation.MainCorrelation.at(i, j) =
                analysis.correlation.MainCorrelation.at(j, i) = 0.5;
        // A reset analysis includes its sources, so the flags are all cleared before the listed
        // ones are set.
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
        for (int i : included)
            analysis.mainTable.rows[i].IncludeInTotal = true;
    }
};

TEST_F(MainScreenStepsTest, AParameterStepByItsData) {
    struct Case {
        const char* what;
        // The setter gets the bias uncertainty beside the record because ParameterStepMark takes
        // it as a separate argument. On the screen it comes from the session.
        void (*set)(ParameterRecord&, double&);
        int mark;
    };
    // The data mode decides which fields count as a start: a coverage factor of 2 gives 0 under
    // specification data and 1 under bias data, an upper offset of 0.1 the reverse. Done needs
    // both the percentage and a nonzero uncertainty: 95 with 0.01 gives -1 even without a nominal
    // value, while 95 alone gives 0, not 1.
    const Case cases[] = {
        {"nothing", [](ParameterRecord&, double&) {}, 0},
        {"only a nominal value", [](ParameterRecord& p, double&) { p.NominalValue = 10; }, 1},
        {"only an upper offset", [](ParameterRecord& p, double&) { p.UpperToleranceOffset = 0.1; },
         1},
        {"a coverage factor under specification data",
         [](ParameterRecord& p, double&) { p.CoverageFactor = 2; }, 0},
        {"a coverage factor under bias data",
         [](ParameterRecord& p, double&) {
             p.BiasDataMode = true;
             p.CoverageFactor = 2;
         },
         1},
        {"offsets only under bias data",
         [](ParameterRecord& p, double&) {
             p.BiasDataMode = true;
             p.UpperToleranceOffset = 0.1;
         },
         0},
        {"% in-tolerance and bias uncertainty",
         [](ParameterRecord& p, double& u) {
             p.PctInTolerance = 95;
             u = 0.01;
         },
         -1},
        {"% in-tolerance without bias uncertainty",
         [](ParameterRecord& p, double&) { p.PctInTolerance = 95; }, 0},
    };
    for (const Case& c : cases) {
        ParameterRecord p;
        double u = 0;
        c.set(p, u);
        EXPECT_EQ(ParameterStepMark(p, u), c.mark) << c.what;
    }
}

TEST_F(MainScreenStepsTest, OnlyANominalValueMakesTheSubjectStepPartlyDone) {
    Velmoran& w = openScreen();
    analysis.records.SUParameter.NominalValue = 10;
    w.RefreshStepCheckMarks();
    // The same mark is held twice, in the session and in the panel's "mark" property, and a
    // refresh has to bring both up to date.
    EXPECT_EQ(session.MainStepDone[1], 1);
    EXPECT_EQ(w.pnl_Step_Check[1]->property("mark").toInt(), 1);
    analysis.records.SUParameter.PctInTolerance = 95;
    // The nominal value is still set, so the mark moves from 1 to -1 through the percentage and
    // this uncertainty alone.
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.02;
    w.RefreshStepCheckMarks();
    EXPECT_EQ(session.MainStepDone[1], -1);
    EXPECT_EQ(session.MainStepDone[0], 0);  // no configuration chosen
}

TEST_F(MainScreenStepsTest, CorrelationsJoiningIncludedAndExcludedSources) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> included;
        int mark;
    };
    // A step is partly done when a pair joins an included source with an excluded one. With 2-3
    // and 4-6 correlated, including 2, 3, 4 and 6 gives -1; leaving out 6 splits the second pair
    // and gives 1. The pair 0-3 with only 3 included would be split too, but source 0 is skipped,
    // so it gives 0.
    const Case cases[] = {
        {"none", {}, {0, 1, 2}, 0},
        {"all between included sources", {{2, 3}, {4, 6}}, {2, 3, 4, 6}, -1},
        {"one between an included and an excluded source", {{2, 3}, {4, 6}}, {2, 3, 4}, 1},
        {"one between two excluded sources alone", {{5, 7}}, {2}, 0},
        {"the subject bias is not looked at", {{0, 3}}, {3}, 0},
    };
    for (const Case& c : cases) {
        correlate(c.pairs, c.included);
        EXPECT_EQ(CorrelationStepMark(analysis), c.mark) << c.what;
    }
    // Stored on one side of the diagonal only, the pair counts all the same.
    correlate({}, {2});
    // Source 2 is included and source 4 is not. A search of the upper half alone would read at(2,
    // 4), find nothing and return 0.
    analysis.correlation.MainCorrelation.at(4, 2) = 0.3;
    EXPECT_EQ(CorrelationStepMark(analysis), 1);
    // An analysis may hold no matrix at all; the mark is then 0 although source 2 is still
    // included.
    analysis.correlation.MainCorrelation.erase();
    EXPECT_EQ(CorrelationStepMark(analysis), 0);
}

TEST_F(MainScreenStepsTest, NotesGoFromDoneToPartlyDoneWhenTheResultsChange) {
    Velmoran& w = openScreen();
    // The step compares the stamped value with the one in this box: 0.250 agrees with the stamp of
    // 0.25, and 0.300 later does not, so the notes count as out of date.
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->setText(QStringLiteral("0.250"));
    w.RefreshStepCheckMarks();
    EXPECT_EQ(session.MainStepDone[5], 0);  // no notes
    analysis.notes.MainScreenNotes = QStringLiteral("Checked against the reference.");
    w.table().NotesGrowthSigma = 0.25;  // as the notes command stamps it
    w.RefreshStepCheckMarks();
    EXPECT_EQ(session.MainStepDone[5], -1);
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->setText(QStringLiteral("0.300"));
    w.RefreshStepCheckMarks();
    EXPECT_EQ(session.MainStepDone[5], 1);
    EXPECT_EQ(w.pnl_Step_Check[5]->property("mark").toInt(), 1);
}

TEST_F(MainScreenStepsTest, ProcessSourcesAndTheirChecks) {
    Velmoran& w = openScreen();
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    // These are zero-based sources from the process part of the table. With an uncertainty in each
    // included one, step 3 is done.
    for (int v : {2, 6, 11}) {
        analysis.mainTable.rows[v].ErrorSourceStdUncertainty = 0.1;
        analysis.mainTable.rows[v].IncludeInTotal = true;
    }
    w.RefreshStepCheckMarks();
    EXPECT_EQ(session.MainStepDone[3], -1);
    // Sub-step n stands for source n + 2, so sub-step 0 is source 2, ticked, and sub-step 1 is
    // source 3, with an empty box.
    EXPECT_EQ(w.pnl_Process_Check[0]->text(), QString(QChar(0x2611)));
    EXPECT_EQ(w.pnl_Process_Check[1]->text(), QString(QChar(0x2610)));
    EXPECT_EQ(w.pnl_Process_Step[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(w.pnl_Process_Step[1]->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // The box follows the include flag alone and gets its tick, while the missing uncertainty
    // takes the whole step back from -1 to 1.
    analysis.mainTable.rows[3].IncludeInTotal = true;  // a fourth, without uncertainty
    w.RefreshStepCheckMarks();
    EXPECT_EQ(session.MainStepDone[3], 1);
    EXPECT_EQ(w.pnl_Process_Check[1]->text(), QString(QChar(0x2611)));
    // The user-defined source's label is the last sub-step's caption.
    analysis.root.UserWorksheetLabels[1] = QStringLiteral("Cable Loss");
    w.RefreshStepCheckMarks();
    EXPECT_EQ(w.pnl_Process_Step[9]->text(), "Cable Loss");
    // The nominal value and the chosen configuration give the picture steps in different states,
    // and the click on step 3 unfolds the sub-list for it.
    analysis.records.SUParameter.NominalValue = 10;
    analysis.mainTable.ConfigurationChosen = true;
    w.show();
    w.pnl_Step_Click(3);
    saveScreenshot(w.grab().toImage(), QStringLiteral("main_screen_steps.png"));
}

TEST_F(MainScreenStepsTest, StepThreeShowsAndHidesTheSubList) {
    Velmoran& w = openScreen();
    w.show();
    // isHidden reports the widget's own state, whatever its parents do, so it tells a folded
    // sub-list from a window that is not visible.
    ASSERT_TRUE(w.pnl_Process_Step[0]->isHidden());
    w.pnl_Step_Click(3);
    for (int d = 0; d < 10; ++d)
        EXPECT_FALSE(w.pnl_Process_Step[d]->isHidden()) << d;
    w.pnl_Step_Click(3);
    EXPECT_TRUE(w.pnl_Process_Step[9]->isHidden());
    EXPECT_TRUE(w.pnl_Process_Check[9]->isHidden());
}

TEST_F(MainScreenStepsTest, StepsAndSubStepsOpenTheirWorksheets) {
    Velmoran& w = openScreen();
    w.pnl_Process_Step_Click(4);  // operator bias, row 7
    ASSERT_NE(OperatorAnalysisWorksheet::instance(), nullptr);
    // This worksheet is not modal and remains after the click returns, so it is closed by hand
    // before the next one opens.
    OperatorAnalysisWorksheet::instance()->mnu_Exit_Click(2);
    int seen = 0;
    // The callback has to be in place before the click, which does not return until the modal
    // worksheet is closed.
    whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* d) {
        ++seen;
        d->mnu_Exit_Click(2);
    });
    w.pnl_Process_Step_Click(6);  // computation, row 9, a modal worksheet
    EXPECT_EQ(seen, 1);
    // Sub-step 6 is source 6 + 2 = 8, counted from zero, which is row 9 of the table.
    EXPECT_EQ(session.CurrentErrorSource, 8);
    w.pnl_Step_Click(2);  // the measuring parameter, row 2
    EXPECT_TRUE(ui_->messageTexts().empty());
    // The measuring parameter's bias worksheet stands in front.
    QWidget* bias = frontWorksheet(Screen::ToleranceOffsetWorksheet);
    ASSERT_NE(bias, nullptr);
    ASSERT_NE(qobject_cast<ToleranceOffsetWorksheet*>(bias), nullptr);
    // One worksheet class serves both parameters, so its type alone would not show that the
    // measuring one was opened.
    EXPECT_TRUE(qobject_cast<ToleranceOffsetWorksheet*>(bias)->state().isMeasuring());
    delete bias;
}

TEST_F(MainScreenStepsTest, TheInToleranceReferenceRecomputesOnlyAfterTheLoad) {
    Velmoran& w = openScreen();
    // Starting at 0 makes either outcome visible: the click for option 1 is ignored while
    // FormLoading is set and stored once it is cleared.
    analysis.bias.InToleranceReference = 0;
    w.FormLoading = true;
    w.growth().opt_InTolReference_Click(1);
    EXPECT_EQ(analysis.bias.InToleranceReference, 0);
    w.FormLoading = false;
    w.growth().opt_InTolReference_Click(1);
    EXPECT_EQ(analysis.bias.InToleranceReference, 1);
    EXPECT_FALSE(session.UserEdited);  // the growth recomputation took the flag
}

}  // namespace
