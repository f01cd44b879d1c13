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

#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/ui/Chart.h"
#include "ui/SharedResources.h"
#include "worksheets/sampling/SignalCharacteristics.h"
#include "worksheets/sampling/SignalSampling.h"

namespace {

void prepare(int model) {
    resetProcessState();
    ResetAnalysis(gAnalysis, gSession, gSettings);
    sampling::FillFrequencyUnitMultipliers(gSession);
    CurrentModule = 12;
    for (int i = 0; i < 12; ++i) {
        SignalComponentAmplitude.at(12, i) = 1.0 / (i + 1);
        SignalComponentFrequency.at(12, i) = 50.0 * (i + 1);
        SignalComponentPhase.at(12, i) = 0.1 * i;
        SignalComponentIncluded.at(12, i) = -1;
    }
    SamplingRate[12] = 5000.0;
    SignalErrorModel[12] = qint16(model);
    SignalPlotEnabled[12] = -1;
}

void BM_BareFormulas(benchmark::State& state) {
    prepare(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sampling::ComputeSamplingUncertainty(gAnalysis, 12));
        benchmark::DoNotOptimize(sampling::SignalPlotPoints(gAnalysis, 12));
    }
}
BENCHMARK(BM_BareFormulas)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_Keystroke(benchmark::State& state) {
    prepare(int(state.range(0)));
    SignalCharacteristics w(ProcessGroups());
    w.show();
    QApplication::processEvents();
    QLineEdit* box = w.AmplitudeBox[0];
    int n = 0;
    for (auto _ : state) {
        box->setText(QString::number(1.0 + (++n % 7) * 0.1));
        UserEdited = true;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }
    w.cmd_Cancel();
}
BENCHMARK(BM_Keystroke)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_SameAmplitudeKeystroke(benchmark::State& state) {
    prepare(int(state.range(0)));
    SignalCharacteristics w(ProcessGroups());
    w.show();
    QApplication::processEvents();
    QLineEdit* box = w.AmplitudeBox[0];
    for (auto _ : state) {
        box->setText(QStringLiteral("1"));
        UserEdited = true;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }
    w.cmd_Cancel();
}
BENCHMARK(BM_SameAmplitudeKeystroke)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// What the chart shows at an amplitude of the first component.
SignalCharacteristics::PlotContent contentAt(double amplitude) {
    SignalComponentAmplitude.at(12, 0) = amplitude;
    return SignalCharacteristics::plotContent(sampling::SignalPlotPoints(gAnalysis, 12));
}

// One real redraw: the plot's series given new points and its axes fitted
// to them, as the worksheet does it, then painted.
void BM_PlotRedrawAlone(benchmark::State& state) {
    prepare(int(state.range(0)));
    SignalCharacteristics w(ProcessGroups());
    w.show();
    QApplication::processEvents();
    auto* chart = w.findChild<Chart*>(QStringLiteral("Graph1"));
    const SignalCharacteristics::PlotContent shown[] = {contentAt(1.1), contentAt(1.2)};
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
BENCHMARK(BM_PlotRedrawAlone)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedResources::bind(gSession, gSettings);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
