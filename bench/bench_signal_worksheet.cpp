// One keystroke's recompute in the input signal characteristics worksheet:
// an amplitude committed with twelve included components and AutoPlot on
// recomputes the signal sampling uncertainty and distortion and redraws the
// 200-point plot with its samples, in the window shown offscreen; beside it
// the bare formulas over the same slot in the same run, and one redraw of
// the plot alone (its two series given new points and the value axis fitted
// to them, then painted). It must stay within a frame (16 ms). A keystroke
// that leaves the amplitude as it was redraws nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <functional>

#include "BenchWindowGroups.h"
#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "platform/ui/Chart.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/sampling/SignalCharacteristics.h"
#include "worksheets/sampling/SignalSampling.h"

namespace {

void prepare(int model, ProcessState& groups) {
    groups = ProcessState{};
    ResetAnalysis(groups, groups, groups);
    sampling::FillFrequencyUnitMultipliers(groups);
    groups.CurrentModule = 12;
    for (int i = 0; i < 12; ++i) {
        groups.sampling[12].signalComponents.at(i).SignalComponentAmplitude = 1.0 / (i + 1);
        groups.sampling[12].signalComponents.at(i).SignalComponentFrequency = 50.0 * (i + 1);
        groups.sampling[12].signalComponents.at(i).SignalComponentPhase = 0.1 * i;
        groups.sampling[12].signalComponents.at(i).SignalComponentIncluded = -1;
    }
    groups.sampling[12].SamplingRate = 5000.0;
    groups.sampling[12].SignalErrorModel = qint16(model);
    groups.sampling[12].SignalPlotEnabled = -1;
}

void BM_BareFormulas(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sampling::ComputeSamplingUncertainty(groups, 12));
        benchmark::DoNotOptimize(sampling::SignalPlotPoints(groups, 12));
    }
}

void BM_Keystroke(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    SignalCharacteristics w(groupsOf(groups));
    w.show();
    QApplication::processEvents();
    QLineEdit* box = w.AmplitudeBox[0];
    int n = 0;
    for (auto _ : state) {
        box->setText(QString::number(1.0 + (++n % 7) * 0.1));
        groups.UserEdited = true;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }
    w.cmd_Cancel();
}

void BM_SameAmplitudeKeystroke(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    SignalCharacteristics w(groupsOf(groups));
    w.show();
    QApplication::processEvents();
    QLineEdit* box = w.AmplitudeBox[0];
    for (auto _ : state) {
        box->setText(QStringLiteral("1"));
        groups.UserEdited = true;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }
    w.cmd_Cancel();
}

// What the chart shows at an amplitude of the first component.
SignalCharacteristics::PlotContent contentAt(double amplitude, ProcessState& groups) {
    groups.sampling[12].signalComponents.at(0).SignalComponentAmplitude = amplitude;
    return SignalCharacteristics::plotContent(sampling::SignalPlotPoints(groups, 12));
}

// One real redraw: the plot's series given new points and its axes fitted
// to them, as the worksheet does it, then painted.
void BM_PlotRedrawAlone(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    SignalCharacteristics w(groupsOf(groups));
    w.show();
    QApplication::processEvents();
    auto* chart = w.findChild<Chart*>(QStringLiteral("Graph1"));
    const SignalCharacteristics::PlotContent shown[] = {contentAt(1.1, groups),
                                                        contentAt(1.2, groups)};
    int n = 0;
    for (auto _ : state) {
        const SignalCharacteristics::PlotContent& c = shown[++n % 2];
        if (!chart->replaceAllPoints(c.series, c.x, c.y)) {
            state.SkipWithError("the plot's series changed");
            break;
        }
        QApplication::processEvents();
    }
    w.cmd_Cancel();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_BareFormulas", BM_BareFormulas, std::ref(groups))
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Keystroke", BM_Keystroke, std::ref(groups))
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SameAmplitudeKeystroke", BM_SameAmplitudeKeystroke,
                                 std::ref(groups))
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PlotRedrawAlone", BM_PlotRedrawAlone, std::ref(groups))
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
