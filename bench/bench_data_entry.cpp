// The data entry worksheet's statistics on every cell change: the grid of
// 2000 filled rows read (blank rows removed, texts and colours read, every
// row's mark refreshed, the panel shown), against the bare statistics of the
// same values already in memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <vector>

#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/GridStatistics.h"

namespace {

constexpr int kRows = 2000;

QString value(int i) {
    return QString::number(10.0 + 0.001 * std::sin(i), 'f', 6);
}

QString deviation(int i) {
    return QString::number(0.001 * std::sin(i), 'f', 6);
}

void BM_GridStatisticsThroughTheGrid(benchmark::State& state) {
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    SUParameter.NominalValue = 10.0;
    DataEntryParameter = 2;
    DataEntryTemplate w;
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
BENCHMARK(BM_GridStatisticsThroughTheGrid)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_GridStatisticsOfTheValues)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_BareMoments)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
