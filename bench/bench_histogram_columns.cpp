// The data entry worksheet's histogram drawn with a typed column count
// (argument): the bars and their axis labels set, then the chart painted at
// the worksheet's size, as one frame of the window. 10 columns beside 2000,
// the largest count allowed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "BenchWindowGroups.h"
#include "platform/ui/Chart.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/SampleHistogram.h"

namespace {

void BM_HistogramFrame(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    QList<double> heights;
    for (int i = 0; i < k; ++i)
        heights << std::exp(-std::pow((i - k / 2.0) / (k / 6.0), 2));
    const QStringList labels = histogramBarLabels(9.99, 10.01, k, QStringLiteral("#,##0.0000"));
    Chart chart;
    chart.resize(600, 300);
    for (auto _ : state) {
        chart.setBars(heights, labels);
        benchmark::DoNotOptimize(chart.picture(QSize(600, 300)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_HistogramFrame", BM_HistogramFrame)
        ->Arg(10)
        ->Arg(2000)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
