// The random sample report of the largest sample (32,767 values) built into
// the page composer, beside painting its finished pages to PDF in the same
// run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Startup.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/RandomSampleReport.h"
#include "ui/SharedResources.h"

namespace {

constexpr int kLargestSample = 32767;

void largestSample() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(gSettings);
    CurrentParameterKind = QStringLiteral("SU");
    SUParameter.ParameterName = QStringLiteral("DC Voltage");
    SUParameter.NominalValue = 10;
    SUParameter.NominalUnits = QStringLiteral("V");
    SUParameter.OffsetUnits = QStringLiteral("mV");
    SUParameter.ToleranceUnitFactor = 1000;
    const int p = 2;
    DataEntryMode[p] = 0;
    DataEntrySampleCount[p] = kLargestSample;
    DataEntrySampleMean[p] = 10.0012;
    DataEntryStdUncertainty[p] = 0.5;
    DataEntryTStatistic[p] = 1.96;
    DataEntryMeasuredValues.redim(2, kLargestSample);
    DataEntryDeviations.redim(2, kLargestSample);
    for (int r = 1; r <= kLargestSample; ++r) {
        const double v = 10 + 0.000001 * (r % 1000);
        DataEntryMeasuredValues.at(p, r) = QString::number(v, 'f', 6);
        DataEntryDeviations.at(p, r) = QString::number((v - 10) * 1000, 'f', 3);
    }
    DataEntryColumnCount[p] = 10;
    SUHistogramLabels = {QStringLiteral("10.000000"), QString(), QStringLiteral("10.000999")};
    SUHistogramValues = QList<float>(11, 0.1f);
}

void build(ReportDocument& doc) {
    StartReportDocument(gSession, gSettings, doc);
    const SampleDigits d = RandomSampleDigits(gAnalysis, gSession);
    PrintRandomSampleReport(gAnalysis, gSession, gSettings, doc, d.meanDigits, d.deviationDigits,
                            1);
    doc.EndDoc();
}

void BM_BuildRandomSampleReport(benchmark::State& state) {
    largestSample();
    int pages = 0;
    for (auto _ : state) {
        ReportDocument doc;
        build(doc);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BuildRandomSampleReport)->Unit(benchmark::kMillisecond);

void BM_PaintRandomSamplePagesToPdf(benchmark::State& state) {
    largestSample();
    ReportDocument doc;
    build(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_PaintRandomSamplePagesToPdf)->Unit(benchmark::kMillisecond);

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
