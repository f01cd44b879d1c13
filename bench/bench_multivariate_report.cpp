// The multivariate worksheet report of 150 root variables, each with a
// comment and a coefficient equation, built into the page composer, beside
// painting its finished pages to PDF in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "BenchWindowGroups.h"
#include "app/Startup.h"
#include "model/RootVariableTables.h"
#include "platform/ui/PrintPreview.h"
#include "reports/MultivariateReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Sizes the tables, sets the count in the groups and ends the fill loop, so the three can't
// disagree.
constexpr int kRootVariables = 150;

// Both benchmarks call this first, so each measures the same worksheet whether it runs alone or
// after the other.
void rootVariables(ProcessState& groups) {
    // Clears whatever an earlier benchmark left. It has to come first, as it would wipe any
    // separator, format or table set before it.
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(groups);
    groups.records.SUParameter.ParameterName = QStringLiteral("Length");
    groups.records.SUParameter.NominalUnits = QStringLiteral("mm");
    groups.records.SUParameter.OffsetUnits = QStringLiteral("um");
    // Micrometres in a millimetre, in keeping with the two units above. The factor and the digit
    // offset of each variable repeat it: 10 to the power 3 is 1000.
    groups.records.SUParameter.ToleranceUnitFactor = 1000;
    groups.root.UserWorksheetLabels[1] = QStringLiteral("User Defined");
    // The tables must have room before the loop writes to them. Entries count from 1, so the last
    // index written is 150 itself.
    ResizeErrorSourceTables(groups, groups, kRootVariables);
    groups.root.RootVariableCount = kRootVariables;
    for (int i = 1; i <= kRootVariables; ++i) {
        groups.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        groups.notes.RootVariableDescriptions[i] = QStringLiteral("Root variable number %1").arg(i);
        groups.root.RootIncluded[i] = true;
        // Runs from 0.002 to 0.3; the standard uncertainty below is half the limit in each row.
        groups.root.RootErrorLimits[i] = 0.002 * i;
        groups.root.RootErrorLimitsFormat[i] = QStringLiteral("#,##0.0000");
        groups.root.RootUnitDigitOffset[i] = 3;
        groups.root.RootOffsetUnitFactor[i] = 1000;
        groups.root.RootOffsetUnits[i] = QStringLiteral("um");
        groups.root.RootConfidence[i] = 95;
        groups.root.RootConfidenceFormat[i] = QStringLiteral("#,##0.0");
        groups.root.RootStdUncertainty[i] = 0.001 * i;
        groups.root.RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        // Every seventh variable (7, 14, up to 147, 21 in all) gets zero degrees of freedom and
        // the others 12.5, so the report meets both cases.
        groups.root.RootDegreesOfFreedom[i] = i % 7 ? 12.5 : 0;
        // Counting from 1 keeps the division defined. The smallest value, 1/150 or about 0.0067,
        // still shows in the four decimals of its format.
        groups.root.RootSensitivityCoefficient[i] = 1.0 / i;
        groups.root.RootSensitivityCoefficientFormat[i] = QStringLiteral("#,##0.0000");
        groups.root.RootMeanValue[i] = 10 + i;
        groups.root.RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        groups.root.RootNominalUnits[i] = QStringLiteral("mm");
        // One arg call fills both places of %1: for i = 4 the text reads dL/dx4 = 1 / x4.
        groups.root.RootCoefficientEquations[i] =
            QStringLiteral("{\\rtf1\\ansi {\\fonttbl\\f0 Arial;}\\f0 dL/dx%1 = 1 / x%1\\par}")
                .arg(i);
        groups.root.RootVariableComments[i] =
            QStringLiteral("Read from the calibration certificate of the standard, entry %1")
                .arg(i);
    }
    groups.root.UserParameterEquation = QStringLiteral("{\\rtf1\\ansi L = x1 + x2 + x3\\par}");
    groups.root.UserComputedValue = 20.5;
    groups.root.UserComputedValueFormat = QStringLiteral("#,##0.000");
    groups.root.UserCombinedUncertainty = 0.0012;
    groups.root.UserCombinedUncertaintyFormat = QStringLiteral("#,##0.000000");
    groups.root.UserDegreesOfFreedom = 240;
    groups.ReportSectionSelected[13] = groups.ReportSectionSelected[14] =
        groups.ReportSectionSelected[15] = true;
}

// Shared by both benchmarks, so the pages painted in one are made just as those timed in the
// other. The document is started, filled and then ended, and its pages are counted or painted only
// after that.
void build(ReportDocument& doc, ProcessState& groups) {
    StartReportDocument(groups, groups, doc, 1);
    PrintUserWorksheetReport(groups, groups, groups, doc, std::nullopt, 1);
    doc.EndDoc();
}

void BM_BuildMultivariateReport(benchmark::State& state, ProcessState& groups) {
    rootVariables(groups);
    // Kept outside the loop because each document dies with its iteration; the counter shows the
    // pages of the last one.
    int pages = 0;
    for (auto _ : state) {
        ReportDocument doc;
        build(doc, groups);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

void BM_PaintMultivariatePagesToPdf(benchmark::State& state, ProcessState& groups) {
    rootVariables(groups);
    ReportDocument doc;
    // Built once before the loop, so only the painting is timed, over the same finished pages each
    // time.
    build(doc, groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which loads the platform plugin; no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // Passed by std::ref, as a plain argument would be copied; both benchmarks refill this one
    // ProcessState.
    benchmark::RegisterBenchmark("BM_BuildMultivariateReport", BM_BuildMultivariateReport,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PaintMultivariatePagesToPdf", BM_PaintMultivariatePagesToPdf,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
