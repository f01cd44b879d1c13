// The full refresh of a filled main screen (offscreen window: grid cells,
// headings, colours, panels) against the bare computation of the same table
// in the same run: bias rows, combined uncertainty with correlations, the
// evaluation types, and the texts of the thirteen rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/UncertaintyTypes.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/main/MainScreen.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

void fillAnalysis(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    ResetAnalysis(groups, groups, groups);
    groups.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    groups.SUParameter.NominalUnits = QStringLiteral("V");
    groups.SUParameter.OffsetUnits = QStringLiteral("mV");
    groups.SUParameter.ToleranceUnitFactor = 1000;
    groups.SUParameter.Distribution = QStringLiteral("Normal");
    groups.SUBiasStdUncertainty = 0.0025;
    groups.MTEParameter.Distribution = QStringLiteral("Uniform");
    groups.MTEDistributionHalfWidth = 0.001;
    groups.MTEBiasStdUncertainty = 0.001 / std::sqrt(3.0);
    for (int i = 2; i < 12; ++i) {
        groups.ErrorSourceStdUncertainty[i] = 0.1 + 0.05 * i;
        groups.ErrorSourceDegFreedom[i] = i % 2 ? 0 : 10 + i;
    }
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            groups.MainCorrelation.at(i, j) = groups.MainCorrelation.at(j, i) = 0.02;
}

// What the refresh computes and formats, without a window.
void computeTable(ProcessState& groups) {
    const BiasRowsDisplay bias = RefreshBiasRowValues(groups, groups);
    benchmark::DoNotOptimize(bias);
    runCombinedUncertainty(groups, groups, groups);
    AssignUncertaintyTypes(groups, groups, 10, Screen::MainScreen);
    const TypeColumn types = typeColumn(groups, groups);
    benchmark::DoNotOptimize(types);
    for (int i = 0; i < MainGrid::Rows; ++i) {
        QString u = valueOrInfinite(groups.ErrorSourceStdUncertainty[i],
                                    groups.ErrorSourceStdUncertaintyFormat[i]);
        QString c =
            formatNumber(groups.ErrorSourceConfidence[i], groups.ErrorSourceConfidenceFormat[i]);
        QString l = valueOrInfinite(groups.ErrorSourceLimits[i], groups.ErrorSourceLimitsFormat[i]);
        const DegreesOfFreedomCell d = degreesOfFreedomCell(groups, i);
        benchmark::DoNotOptimize(u);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(l);
        benchmark::DoNotOptimize(d);
    }
}

void BM_TableComputation(benchmark::State& state, ProcessState& groups) {
    fillAnalysis(groups);
    for (auto _ : state)
        computeTable(groups);
}

void BM_FullRefresh(benchmark::State& state, ProcessState& groups) {
    fillAnalysis(groups);
    auto window = std::make_unique<Velmoran>(*mainScreenByNumber(3), groupsOf(groups));
    window->resize(1200, 760);
    window->show();
    for (auto _ : state)
        window->RefreshErrorSourceTable();
    window.reset();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_TableComputation", BM_TableComputation, std::ref(groups));
    benchmark::RegisterBenchmark("BM_FullRefresh", BM_FullRefresh, std::ref(groups));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
