// The data entry worksheet's statistics on every cell change: the grid of
// 2000 filled rows read (blank rows removed, texts and colours read, every
// row's mark refreshed, the panel shown), against the bare statistics of the
// same values already in memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <cmath>
#include <functional>
#include <vector>

#include "BenchWindowGroups.h"
#include "core/MathLibrary.h"
#include "core/SampleTests.h"
#include "core/Statistics.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/ConfidenceCoupling.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/GridStatistics.h"
#include "worksheets/dataentry/SampleHistogram.h"

namespace {

constexpr int kRows = 2000;

QString value(int i) {
    return QString::number(10.0 + 0.001 * std::sin(i), 'f', 6);
}

QString deviation(int i) {
    return QString::number(0.001 * std::sin(i), 'f', 6);
}

void BM_GridStatisticsThroughTheGrid(benchmark::State& state, ProcessState& groups) {
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.records.SUParameter.NominalValue = 10.0;
    groups.DataEntryParameter = 2;
    DataEntryTemplate w(DataEntryTemplate::partsOf(groupsOf(groups)),
                        servicesOver(groupsOf(groups)));
    w.Form_Load();
    auto* grid = w.findChild<SpreadGrid*>(QStringLiteral("SS"));
    for (int i = 1; i <= kRows; ++i) {
        grid->setCellText(i, 1, value(i));
        grid->setCellText(i, 2, deviation(i));
    }
    for (auto _ : state) {
        w.ComputeGridStatistics();
        benchmark::DoNotOptimize(w.statistics().stdDeviation);
    }
}

void BM_GridStatisticsOfTheValues(benchmark::State& state) {
    QList<SampleRowText> rows;
    for (int i = 1; i <= kRows; ++i)
        rows.append({value(i), deviation(i), {}, {}, false});
    GridStatisticsInputs in;
    in.nominal = 10.0;
    GridStatistics s;
    for (auto _ : state) {
        ComputeGridStatistics(rows, in, s);
        benchmark::DoNotOptimize(s.stdDeviation);
    }
}

// The moments alone of the numbers, without reading any text.
void BM_BareMoments(benchmark::State& state) {
    std::vector<double> x;
    for (int i = 1; i <= kRows; ++i)
        x.push_back(0.001 * std::sin(i));
    for (auto _ : state) {
        double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
        for (double v : x) {
            s1 += v;
            s2 += v * v;
            s3 += v * v * v;
            s4 += v * v * v * v;
        }
        benchmark::DoNotOptimize(s1 + s2 + s3 + s4);
    }
}

// The coupling of the statistics panel at a count K (first argument): from
// the level (the Student's t quantile of K - 1 degrees of freedom and the
// limits) or, second argument 1, the level from a typed coverage factor;
// beside the bare quantile and tDistribution of the same arguments.
void BM_Coupling(benchmark::State& state) {
    const auto K = static_cast<qint64>(state.range(0));
    const bool typedFactor = state.range(1) != 0;
    SampleForm f;
    f.stats.valueCount = K;
    f.stats.sampleCount = static_cast<double>(K);
    f.stats.stdDeviation = 0.5;
    for (auto _ : state) {
        f.confidenceLevel = typedFactor ? 0.0 : 0.95;
        f.stats.tStatistic = typedFactor ? 2.0 : 0.0;
        UpdateConfidenceLimits(f);
        benchmark::DoNotOptimize(f.confidenceLevel + f.stats.confidenceLimits);
    }
}

void BM_BareStudentsTQuantile(benchmark::State& state) {
    const double dof = static_cast<double>(state.range(0) - 1);
    for (auto _ : state) {
        double t = 0.0;
        StudentsTQuantile(0.95, dof, t);
        benchmark::DoNotOptimize(t);
    }
}

void BM_BareTDistribution(benchmark::State& state) {
    const double dof = static_cast<double>(state.range(0) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(tDistribution(2.0, dof));
}

// A paste of 2000 measured values into the empty grid's column 1 (the
// deviations written, the statistics once; an emptied sample has no column
// count, so no histogram is drawn), the automatic column count on the same
// values, beside the bare statistics and one candidate's chi-square.
std::vector<double> pastedValues() {
    std::vector<double> x;
    for (int i = 1; i <= kRows; ++i)
        x.push_back(10.0 + 0.001 * std::sin(i));
    return x;
}

// The data entry worksheet of the measuring parameter's sample, open on
// English separators, and its sample grid.
SpreadGrid* openSampleGrid(DataEntryTemplate& w, ProcessState& groups) {
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.records.SUParameter.NominalValue = 10.0;
    groups.DataEntryParameter = 2;
    w.Form_Load();
    w.show();
    return w.findChild<SpreadGrid*>(QStringLiteral("SS"));
}

void BM_PasteOf2000Values(benchmark::State& state, ProcessState& groups) {
    DataEntryTemplate w(DataEntryTemplate::partsOf(groupsOf(groups)),
                        servicesOver(groupsOf(groups)));
    SpreadGrid* grid = openSampleGrid(w, groups);
    QApplication::setActiveWindow(&w);
    grid->setFocus();
    QCoreApplication::processEvents();
    QString text;
    for (int i = 1; i <= kRows; ++i)
        text += value(i) + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        grid->ClearRange(1, 1, 4, kRows, true);
        grid->SetActiveCell(1, 1);
        state.ResumeTiming();
        w.mnu_Edit_Action_Click(3);
        QCoreApplication::processEvents();  // to the painted window, as the plain fill
        benchmark::DoNotOptimize(w.statistics().stdDeviation);
    }
}

// The same 2000 cells of the same grid filled plainly, without the paste's
// deviations and statistics.
void BM_PlainFillOf2000Cells(benchmark::State& state, ProcessState& groups) {
    DataEntryTemplate w(DataEntryTemplate::partsOf(groupsOf(groups)),
                        servicesOver(groupsOf(groups)));
    SpreadGrid* grid = openSampleGrid(w, groups);
    QCoreApplication::processEvents();
    QStringList values;
    for (int i = 1; i <= kRows; ++i)
        values << value(i);
    for (auto _ : state) {
        state.PauseTiming();
        grid->ClearRange(1, 1, 4, kRows, true);
        state.ResumeTiming();
        for (int i = 1; i <= kRows; ++i)
            grid->setCellText(i, 1, values[i - 1]);
        QCoreApplication::processEvents();
    }
}

void BM_AutomaticColumnCount2000(benchmark::State& state) {
    const std::vector<double> x = pastedValues();
    double m = 0.0, ss = 0.0;
    for (double v : x)
        m += v;
    m /= kRows;
    for (double v : x)
        ss += (v - m) * (v - m);
    const double sd = std::sqrt(ss / (kRows - 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(automaticColumnCount(x, sd, m));
}

void BM_BareStatistics2000(benchmark::State& state) {
    const std::vector<double> x = pastedValues();
    for (auto _ : state) {
        double m = 0.0, ss = 0.0;
        for (double v : x)
            m += v;
        m /= kRows;
        for (double v : x)
            ss += (v - m) * (v - m);
        benchmark::DoNotOptimize(std::sqrt(ss / (kRows - 1)));
    }
}

void BM_OneCandidateChiSquare2000(benchmark::State& state) {
    const std::vector<double> x = pastedValues();
    double m = 0.0, ss = 0.0;
    for (double v : x)
        m += v;
    m /= kRows;
    for (double v : x)
        ss += (v - m) * (v - m);
    const double sd = std::sqrt(ss / (kRows - 1));
    // The first candidate for 2000 values: round(2 sqrt 2000 + 1) = 90.
    for (auto _ : state)
        benchmark::DoNotOptimize(ChiSquareStatistic(x, sd, m, 90));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_GridStatisticsThroughTheGrid", BM_GridStatisticsThroughTheGrid,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_GridStatisticsOfTheValues", BM_GridStatisticsOfTheValues)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareMoments", BM_BareMoments)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Coupling", BM_Coupling)
        ->ArgsProduct({{10, 251, 4999}, {0, 1}})
        ->ArgNames({"K", "typedT"})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareStudentsTQuantile", BM_BareStudentsTQuantile)
        ->Arg(10)
        ->Arg(251)
        ->Arg(4999)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareTDistribution", BM_BareTDistribution)
        ->Arg(10)
        ->Arg(251)
        ->Arg(4999)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PasteOf2000Values", BM_PasteOf2000Values, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainFillOf2000Cells", BM_PlainFillOf2000Cells,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AutomaticColumnCount2000", BM_AutomaticColumnCount2000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareStatistics2000", BM_BareStatistics2000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OneCandidateChiSquare2000", BM_OneCandidateChiSquare2000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
