// The procedure-step marks of the user-defined worksheet on 200 root
// variables, each with a coefficient equation, and a full 200 x 200
// correlation table whose only coefficient is its last pair (so the
// correlation rule reads the whole table): the worksheet's refresh (grid read,
// rules, nine pictures), the rules alone, and beside them the bare loop over
// the same tables in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "model/RootVariableTables.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/multivariate/UserErrorSteps.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Three benchmarks share one ProcessState owned by main, and each refills it through fillTables
// before timing, so all of them work on equal content. The bare loop and the rules benchmark take
// names, flags and uncertainties from a UserStepView that viewOfTables builds once, outside the
// timed loop, while the third lets a loaded UserErrorWorksheet do its own refresh. The rules leave
// their verdicts in groups.UserStepDone. The two benchmarks that judge steps look there after the
// loop, so a run in which nothing was judged is reported as an error and not as a fast result.
constexpr int kVariables = 200;

// Rebuilds the tables from nothing. The order matters: reset, then sizes, then values by index
// from 1 to kVariables.
void fillTables(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    bindNumbersTo(groups);
    groups.root.RootVariableCount = kVariables;
    ResizeErrorSourceTables(groups, groups, kVariables);
    groups.root.UserCorrelation.redim(kVariables, kVariables);
    // The table has 200 * 199 / 2 = 19,900 pairs above the diagonal, and (199, 200) is the last
    // one when they are read row by row. A coefficient placed earlier would let a search for the
    // first one stop sooner.
    groups.root.UserCorrelation.at(kVariables - 1, kVariables) = 0.2;
    QString equation = QStringLiteral("y = 0");
    for (int i = 1; i <= kVariables; ++i) {
        groups.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        groups.root.RootStdUncertainty[i] = 0.001 * i;
        groups.root.RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.0000");
        groups.root.RootMeanValue[i] = 1.0 + 0.01 * i;
        groups.root.RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        groups.root.RootIncluded[i] = true;
        groups.root.RootOffsetUnitFactor[i] = 1.0;
        // Rich text, as the coefficient box stores it.
        groups.root.RootCoefficientEquations[i] =
            QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 c%1 = 1\\par}")
                .arg(i);
        // Every variable appears in the equation, so a check of names against it has 200 names to
        // find.
        equation += QStringLiteral(" + x%1").arg(i);
    }
    groups.root.UserParameterEquation = equation;
    groups.notes.UserWorksheetNotes = QStringLiteral("{\\rtf1\\ansi Notes\\par}");
    groups.records.SUParameter.ToleranceUnitFactor = 1.0;
}

// Copies what the rules need out of the tables. The lists count from 0 and the tables from 1, so
// entry 0 of each list belongs to x1 and entry 199 to x200. Later changes to the tables do not
// reach a view already built.
UserStepView viewOfTables(ProcessState& groups) {
    UserStepView v;
    v.equation = groups.root.UserParameterEquation;
    for (int i = 1; i <= kVariables; ++i) {
        v.names << groups.root.RootVariableNames[i];
        v.included << groups.root.RootIncluded[i];
        v.uncertainty << groups.root.RootStdUncertainty[i];
    }
    // No worksheet is open where this view is used, so a fixed figure takes the place of a
    // displayed one.
    v.shownSigma = 0.5;
    return v;
}

// The same tables read with nothing judged: the names, the flags and
// uncertainties, the coefficient equations' lengths and the correlation
// table's upper triangle.
void BM_BareLoopOverTheTables(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    const UserStepView v = viewOfTables(groups);
    for (auto _ : state) {
        // The totals start again on each pass, so they cannot grow with the number of iterations.
        qsizetype chars = 0;
        int included = 0;
        double sum = 0.0;
        for (qsizetype r = 0; r < v.names.size(); ++r) {
            chars += v.names[r].size();
            included += v.included[r] ? 1 : 0;
            sum += v.uncertainty[r];
        }
        // Starts at 1 because this is the table itself, whose entry 0 is no variable; the view's
        // lists above start at 0.
        for (qsizetype k = 1; k < groups.root.RootCoefficientEquations.size(); ++k)
            chars += groups.root.RootCoefficientEquations[k].size();
        // ub0 and ub1 are inclusive upper bounds. Starting b at a + 1 skips the diagonal and the
        // lower half, and the last row adds nothing.
        for (int a = 1; a <= groups.root.UserCorrelation.ub0(); ++a)
            for (int b = a + 1; b <= groups.root.UserCorrelation.ub1(); ++b)
                sum += groups.root.UserCorrelation.at(a, b);
        // Handing over all three totals keeps the compiler from dropping the loops that produce
        // them.
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(included);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_StepRules(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    // Built before the loop, so copying the tables into the view does not count as time spent on
    // the rules.
    const UserStepView v = viewOfTables(groups);
    for (auto _ : state) {
        RefreshUserStepDone(groups, groups, v);
        benchmark::DoNotOptimize(groups.UserStepDone);
    }
    // The run counts as valid only if steps 2 and 4 both hold -1.
    if (groups.UserStepDone.value(2) != -1 || groups.UserStepDone.value(4) != -1)
        state.SkipWithError("the steps were not judged");
}

void BM_RefreshStepCheckMarks(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    auto w = std::make_unique<UserErrorWorksheet>(UserErrorWorksheet::partsOf(groupsOf(groups)),
                                                  servicesOver(groupsOf(groups)));
    // Building and loading the worksheet stays outside the timing; only the refresh is measured.
    w->Form_Load();
    for (auto _ : state) {
        w->RefreshStepCheckMarks();
        benchmark::DoNotOptimize(groups.UserStepDone);
    }
    // Step 1 is checked here too, where the marks come from a loaded worksheet and not from the
    // prepared view.
    if (groups.UserStepDone.value(1) != -1 || groups.UserStepDone.value(2) != -1 ||
        groups.UserStepDone.value(4) != -1)
        state.SkipWithError("the steps were not judged");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after app and before the benchmarks are registered, since they keep a reference to
    // it. fillTables assigns into this object and never replaces it, so the reference stays valid.
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_BareLoopOverTheTables", BM_BareLoopOverTheTables,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_StepRules", BM_StepRules, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RefreshStepCheckMarks", BM_RefreshStepCheckMarks,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    // Reads the library's own options from the command line, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
