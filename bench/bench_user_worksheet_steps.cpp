// The procedure-step marks of the user-defined worksheet on 200 root
// variables, each with a coefficient equation, and a full 200 x 200
// correlation table whose only coefficient is its last pair (so the
// correlation rule reads the whole table): the worksheet's refresh (grid read,
// rules, nine pictures), the rules alone, and beside them the bare loop over
// the same tables in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "model/RootVariableTables.h"
#include "model/State.h"
#include "ui/SharedResources.h"
#include "worksheets/multivariate/UserErrorSteps.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

constexpr int kVariables = 200;

void fillTables() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    RootVariableCount = kVariables;
    ResizeErrorSourceTables(gAnalysis, gSession, kVariables);
    UserCorrelation.redim(kVariables, kVariables);
    UserCorrelation.at(kVariables - 1, kVariables) = 0.2;
    QString equation = QStringLiteral("y = 0");
    for (int i = 1; i <= kVariables; ++i) {
        RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        RootStdUncertainty[i] = 0.001 * i;
        RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.0000");
        RootMeanValue[i] = 1.0 + 0.01 * i;
        RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        RootIncluded[i] = true;
        RootOffsetUnitFactor[i] = 1.0;
        // Rich text, as the coefficient box stores it.
        RootCoefficientEquations[i] =
            QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 c%1 = 1\\par}")
                .arg(i);
        equation += QStringLiteral(" + x%1").arg(i);
    }
    UserParameterEquation = equation;
    UserWorksheetNotes = QStringLiteral("{\\rtf1\\ansi Notes\\par}");
    SUParameter.ToleranceUnitFactor = 1.0;
}

UserStepView viewOfTables() {
    UserStepView v;
    v.equation = UserParameterEquation;
    for (int i = 1; i <= kVariables; ++i) {
        v.names << RootVariableNames[i];
        v.included << RootIncluded[i];
        v.uncertainty << RootStdUncertainty[i];
    }
    v.shownSigma = 0.5;
    return v;
}

// The same tables read with nothing judged: the names, the flags and
// uncertainties, the coefficient equations' lengths and the correlation
// table's upper triangle.
void BM_BareLoopOverTheTables(benchmark::State& state) {
    fillTables();
    const UserStepView v = viewOfTables();
    for (auto _ : state) {
        qsizetype chars = 0;
        int included = 0;
        double sum = 0.0;
        for (qsizetype r = 0; r < v.names.size(); ++r) {
            chars += v.names[r].size();
            included += v.included[r] ? 1 : 0;
            sum += v.uncertainty[r];
        }
        for (qsizetype k = 1; k < RootCoefficientEquations.size(); ++k)
            chars += RootCoefficientEquations[k].size();
        for (int a = 1; a <= UserCorrelation.ub0(); ++a)
            for (int b = a + 1; b <= UserCorrelation.ub1(); ++b)
                sum += UserCorrelation.at(a, b);
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(included);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareLoopOverTheTables)->Unit(benchmark::kMicrosecond);

void BM_StepRules(benchmark::State& state) {
    fillTables();
    const UserStepView v = viewOfTables();
    for (auto _ : state) {
        RefreshUserStepDone(gAnalysis, gSession, v);
        benchmark::DoNotOptimize(UserStepDone);
    }
    if (UserStepDone.value(2) != -1 || UserStepDone.value(4) != -1)
        state.SkipWithError("the steps were not judged");
}
BENCHMARK(BM_StepRules)->Unit(benchmark::kMicrosecond);

void BM_RefreshStepCheckMarks(benchmark::State& state) {
    fillTables();
    auto w = std::make_unique<UserErrorWorksheet>(ProcessGroups());
    w->Form_Load();
    for (auto _ : state) {
        w->RefreshStepCheckMarks();
        benchmark::DoNotOptimize(UserStepDone);
    }
    if (UserStepDone.value(1) != -1 || UserStepDone.value(2) != -1 || UserStepDone.value(4) != -1)
        state.SkipWithError("the steps were not judged");
}
BENCHMARK(BM_RefreshStepCheckMarks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedResources::bind(gSession, gSettings);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
