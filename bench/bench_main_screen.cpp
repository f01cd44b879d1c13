// The full refresh of a filled main screen (offscreen window: grid cells,
// headings, colours, panels) against the bare computation of the same table
// in the same run: bias rows, combined uncertainty with correlations, the
// evaluation types, and the texts of the thirteen rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <memory>

#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/UncertaintyTypes.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/main/MainScreen.h"
#include "ui/SharedResources.h"

namespace {

void fillAnalysis() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    ResetAnalysis(gAnalysis, gSession, gSettings);
    SUParameter.ParameterName = QStringLiteral("DC Voltage");
    SUParameter.NominalUnits = QStringLiteral("V");
    SUParameter.OffsetUnits = QStringLiteral("mV");
    SUParameter.ToleranceUnitFactor = 1000;
    SUParameter.Distribution = QStringLiteral("Normal");
    SUBiasStdUncertainty = 0.0025;
    MTEParameter.Distribution = QStringLiteral("Uniform");
    MTEDistributionHalfWidth = 0.001;
    MTEBiasStdUncertainty = 0.001 / std::sqrt(3.0);
    for (int i = 2; i < 12; ++i) {
        ErrorSourceStdUncertainty[i] = 0.1 + 0.05 * i;
        ErrorSourceDegFreedom[i] = i % 2 ? 0 : 10 + i;
    }
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            MainCorrelation.at(i, j) = MainCorrelation.at(j, i) = 0.02;
}

// What the refresh computes and formats, without a window.
void computeTable() {
    const BiasRowsDisplay bias = RefreshBiasRowValues(gAnalysis, gSession);
    benchmark::DoNotOptimize(bias);
    runCombinedUncertainty(gAnalysis, gSession, gSettings);
    AssignUncertaintyTypes(gAnalysis, gSession, 10, Screen::MainScreen);
    const TypeColumn types = typeColumn(gAnalysis, gSession);
    benchmark::DoNotOptimize(types);
    for (int i = 0; i < MainGrid::Rows; ++i) {
        QString u =
            valueOrInfinite(ErrorSourceStdUncertainty[i], ErrorSourceStdUncertaintyFormat[i]);
        QString c = formatNumber(ErrorSourceConfidence[i], ErrorSourceConfidenceFormat[i]);
        QString l = valueOrInfinite(ErrorSourceLimits[i], ErrorSourceLimitsFormat[i]);
        const DegreesOfFreedomCell d = degreesOfFreedomCell(gAnalysis, i);
        benchmark::DoNotOptimize(u);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(l);
        benchmark::DoNotOptimize(d);
    }
}

void BM_TableComputation(benchmark::State& state) {
    fillAnalysis();
    for (auto _ : state)
        computeTable();
}
BENCHMARK(BM_TableComputation);

void BM_FullRefresh(benchmark::State& state) {
    fillAnalysis();
    auto window = std::make_unique<Velmoran>(*mainScreenByNumber(3), ProcessGroups());
    window->resize(1200, 760);
    window->show();
    for (auto _ : state)
        window->RefreshErrorSourceTable();
    window.reset();
}
BENCHMARK(BM_FullRefresh);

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
