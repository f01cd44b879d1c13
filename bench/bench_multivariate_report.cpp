// The multivariate worksheet report of 150 root variables, each with a
// comment and a coefficient equation, built into the page composer, beside
// painting its finished pages to PDF in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Startup.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/MultivariateReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/SharedResources.h"

namespace {

constexpr int kRootVariables = 150;

void rootVariables() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(gSettings);
    SUParameter.ParameterName = QStringLiteral("Length");
    SUParameter.NominalUnits = QStringLiteral("mm");
    SUParameter.OffsetUnits = QStringLiteral("um");
    SUParameter.ToleranceUnitFactor = 1000;
    UserWorksheetLabels[1] = QStringLiteral("User Defined");
    ResizeErrorSourceTables(gAnalysis, gSession, kRootVariables);
    RootVariableCount = kRootVariables;
    for (int i = 1; i <= kRootVariables; ++i) {
        RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        RootVariableDescriptions[i] = QStringLiteral("Root variable number %1").arg(i);
        RootIncluded[i] = true;
        RootErrorLimits[i] = 0.002 * i;
        RootErrorLimitsFormat[i] = QStringLiteral("#,##0.0000");
        RootUnitDigitOffset[i] = 3;
        RootOffsetUnitFactor[i] = 1000;
        RootOffsetUnits[i] = QStringLiteral("um");
        RootConfidence[i] = 95;
        RootConfidenceFormat[i] = QStringLiteral("#,##0.0");
        RootStdUncertainty[i] = 0.001 * i;
        RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        RootDegreesOfFreedom[i] = i % 7 ? 12.5 : 0;
        RootSensitivityCoefficient[i] = 1.0 / i;
        RootSensitivityCoefficientFormat[i] = QStringLiteral("#,##0.0000");
        RootMeanValue[i] = 10 + i;
        RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        RootNominalUnits[i] = QStringLiteral("mm");
        RootCoefficientEquations[i] =
            QStringLiteral("{\\rtf1\\ansi {\\fonttbl\\f0 Arial;}\\f0 dL/dx%1 = 1 / x%1\\par}")
                .arg(i);
        RootVariableComments[i] =
            QStringLiteral("Read from the calibration certificate of the standard, entry %1")
                .arg(i);
    }
    UserParameterEquation = QStringLiteral("{\\rtf1\\ansi L = x1 + x2 + x3\\par}");
    UserComputedValue = 20.5;
    UserComputedValueFormat = QStringLiteral("#,##0.000");
    UserCombinedUncertainty = 0.0012;
    UserCombinedUncertaintyFormat = QStringLiteral("#,##0.000000");
    UserDegreesOfFreedom = 240;
    ReportSectionSelected[13] = ReportSectionSelected[14] = ReportSectionSelected[15] = true;
}

void build(ReportDocument& doc) {
    StartReportDocument(gSession, gSettings, doc, 1);
    PrintUserWorksheetReport(gAnalysis, gSession, gSettings, doc, std::nullopt, 1);
    doc.EndDoc();
}

void BM_BuildMultivariateReport(benchmark::State& state) {
    rootVariables();
    int pages = 0;
    for (auto _ : state) {
        ReportDocument doc;
        build(doc);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BuildMultivariateReport)->Unit(benchmark::kMillisecond);

void BM_PaintMultivariatePagesToPdf(benchmark::State& state) {
    rootVariables();
    ReportDocument doc;
    build(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_PaintMultivariatePagesToPdf)->Unit(benchmark::kMillisecond);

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
