// The random sample report of the largest sample (32,767 values) built into
// the page composer, beside painting its finished pages to PDF in the same
// run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "BenchWindowGroups.h"
#include "app/Startup.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/RandomSampleReport.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

constexpr int kLargestSample = 32767;

// Both benchmarks call this before their timed loops, because they share one ProcessState and a
// filter may run either alone. The library may also call a benchmark function several times to
// settle its iteration count, so the fill starts from an empty state each time.
void largestSample(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(groups);
    groups.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    groups.records.SUParameter.NominalValue = 10;
    groups.records.SUParameter.NominalUnits = QStringLiteral("V");
    groups.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    // The same factor turns the deviations below from volts into millivolts, so the two must
    // change together.
    groups.records.SUParameter.ToleranceUnitFactor = 1000;
    const int p = 2;
    groups.samples.DataEntryMode[p] = 0;
    groups.samples.DataEntrySampleCount[p] = kLargestSample;
    // The mean, uncertainty and t statistic are fixed figures, not computed from the values filled
    // in below, which average about 10.0005.
    groups.samples.DataEntrySampleMean[p] = 10.0012;
    groups.samples.DataEntryStdUncertainty[p] = 0.5;
    groups.samples.DataEntryTStatistic[p] = 1.96;
    // Both tables are sized before the loop, with bounds that reach side 2 and row 32767, the
    // highest indexes it writes.
    groups.samples.DataEntryMeasuredValues.redim(2, kLargestSample);
    groups.samples.DataEntryDeviations.redim(2, kLargestSample);
    for (int r = 1; r <= kLargestSample; ++r) {
        // The values repeat every 1000 rows: r = 1 gives 10.000001 with deviation 0.001, r = 999
        // gives 10.000999 with 0.999, and r = 1000 falls back to 10.000000 with 0.000. Six
        // decimals are just enough to keep neighbouring rows distinct.
        const double v = 10 + 0.000001 * (r % 1000);
        groups.samples.DataEntryMeasuredValues.at(p, r) = QString::number(v, 'f', 6);
        groups.samples.DataEntryDeviations.at(p, r) = QString::number((v - 10) * 1000, 'f', 3);
    }
    groups.samples.DataEntryColumnCount[p] = 10;
    // The outer labels are the smallest and largest values the loop produces; the middle one stays
    // blank.
    groups.samples.SUHistogramLabels = {QStringLiteral("10.000000"), QString(),
                                        QStringLiteral("10.000999")};
    groups.samples.SUHistogramValues = QList<float>(11, 0.1f);
}

void build(ReportDocument& doc, ProcessState& groups) {
    StartReportDocument(groups, groups, doc);
    const SampleDigits d = RandomSampleDigits(groups, ParameterSide::Subject);
    // The digit counts have to be worked out first, since the report takes them as arguments.
    // EndDoc closes the document before either caller reads its page count or paints it.
    PrintRandomSampleReport(groups, groups, groups, doc, ParameterSide::Subject, d.meanDigits,
                            d.deviationDigits, 1);
    doc.EndDoc();
}

void BM_BuildRandomSampleReport(benchmark::State& state, ProcessState& groups) {
    largestSample(groups);
    int pages = 0;
    for (auto _ : state) {
        // A new document in each iteration keeps earlier pages out of the count, and puts its
        // construction and destruction inside the measured time.
        ReportDocument doc;
        build(doc, groups);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

void BM_PaintRandomSamplePagesToPdf(benchmark::State& state, ProcessState& groups) {
    largestSample(groups);
    ReportDocument doc;
    // The report is built once ahead of the loop, so only the painting is timed.
    build(doc, groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this must be set before
    // it. The run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // RegisterBenchmark keeps its own copies of extra arguments; std::ref makes both benchmarks
    // work on the one ProcessState in main.
    benchmark::RegisterBenchmark("BM_BuildRandomSampleReport", BM_BuildRandomSampleReport,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PaintRandomSamplePagesToPdf", BM_PaintRandomSamplePagesToPdf,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while the QApplication still exists, as app is destroyed only when main returns.
    SharedResources::unload();
    return 0;
}
