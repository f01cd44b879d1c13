// One keystroke's recompute in the input signal characteristics worksheet:
// an amplitude committed with twelve included components and AutoPlot on
// recomputes the signal sampling uncertainty and distortion and redraws the
// 200-point plot with its samples, in the window shown offscreen. The typed
// text is shown in its box before the box is left, as typing shows it, so
// that the commit is timed without the paint of the typing. Beside it
// the bare formulas over the same slot in the same run, and one redraw of
// the plot alone (its two series given the points the keystroke draws and
// the value axis fitted to them, then painted). It must stay within a frame (16 ms). A keystroke
// that leaves the amplitude as it was redraws nothing. The keystroke and its
// reference, the bare formulas and the redraw alone, also run in turns in one
// benchmark, whose ratio is printed beside its target: what the worksheet
// adds to the arithmetic and the painting it cannot do without.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <array>
#include <functional>

#include "BenchWindowGroups.h"
#include "ThreadClock.h"
#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "platform/ui/Chart.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/sampling/SignalCharacteristics.h"
#include "worksheets/sampling/SignalSampling.h"

namespace {

void prepare(int model, ProcessState& groups) {
    groups = ProcessState{};
    ResetAnalysis(groups, groups, groups);
    sampling::FillFrequencyUnitMultipliers(groups.FrequencyUnitMultipliers);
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

void bareFormulas(ProcessState& groups) {
    benchmark::DoNotOptimize(sampling::ComputeSamplingUncertainty(groups.sampling, 12));
    benchmark::DoNotOptimize(sampling::SignalPlotPoints(groups.sampling, 12));
}

void BM_BareFormulas(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    for (auto _ : state)
        bareFormulas(groups);
}

// The amplitude the n-th keystroke types into the first box; consecutive
// keystrokes differ.
double typedAmplitude(int n) {
    return 1.0 + (n % 7) * 0.1;
}

// An amplitude typed into the first box and shown there, as typing shows it
// before the box is left.
void type(QLineEdit* box, int n, ProcessState& groups) {
    box->setText(QString::number(typedAmplitude(n)));
    groups.UserEdited = true;
    QApplication::processEvents();
}

// The typed amplitude committed by leaving the box.
void commit(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    QApplication::processEvents();
}

void BM_Keystroke(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    SignalCharacteristics w(SignalCharacteristics::partsOf(groupsOf(groups)),
                            servicesOver(groupsOf(groups)));
    w.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        type(w.AmplitudeBox[0], ++n, groups);
        state.ResumeTiming();
        commit(w.AmplitudeBox[0]);
    }
    w.cmd_Cancel();
}

void BM_SameAmplitudeKeystroke(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    SignalCharacteristics w(SignalCharacteristics::partsOf(groupsOf(groups)),
                            servicesOver(groupsOf(groups)));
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
    return SignalCharacteristics::plotContent(sampling::SignalPlotPoints(groups.sampling, 12));
}

// A worksheet shown on its own with the plot's series at each amplitude the
// keystrokes type, for the redraw alone; the amplitude in the groups is put
// back. The redraw of the n-th turn draws what the n-th keystroke draws: how
// long a curve takes to paint depends on its shape.
struct RedrawAlone {
    SignalCharacteristics window;
    Chart* chart;
    std::array<SignalCharacteristics::PlotContent, 7> shown;

    explicit RedrawAlone(ProcessState& groups)
        : window(SignalCharacteristics::partsOf(groupsOf(groups)), servicesOver(groupsOf(groups))) {
        window.show();
        QApplication::processEvents();
        chart = window.findChild<Chart*>(QStringLiteral("Graph1"));
        const double typed = groups.sampling[12].signalComponents.at(0).SignalComponentAmplitude;
        for (int k = 0; k < 7; ++k)
            shown[std::size_t(k)] = contentAt(typedAmplitude(k), groups);
        groups.sampling[12].signalComponents.at(0).SignalComponentAmplitude = typed;
    }
    ~RedrawAlone() { window.cmd_Cancel(); }

    // One real redraw: the plot's series given new points and its axes fitted
    // to them, as the worksheet does it, then painted. False when the chart
    // no longer holds the series the points are for.
    bool redraw(int n) {
        const SignalCharacteristics::PlotContent& c = shown[std::size_t(n % 7)];
        if (!chart->replaceAllPoints(c.series, c.x, c.y))
            return false;
        QApplication::processEvents();
        return true;
    }
};

void BM_PlotRedrawAlone(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    RedrawAlone alone(groups);
    int n = 0;
    for (auto _ : state) {
        if (!alone.redraw(++n)) {
            state.SkipWithError("the plot's series changed");
            break;
        }
    }
}

// The keystroke, then the bare formulas over the slot it left and one redraw
// of the plot alone, in each iteration; ratio is the CPU time of the
// keystroke over that of the two.
void BM_KeystrokeOverBareWork(benchmark::State& state, ProcessState& groups) {
    prepare(int(state.range(0)), groups);
    RedrawAlone alone(groups);
    SignalCharacteristics w(SignalCharacteristics::partsOf(groupsOf(groups)),
                            servicesOver(groupsOf(groups)));
    w.show();
    QApplication::processEvents();
    double typed = 0.0, bare = 0.0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        type(w.AmplitudeBox[0], n, groups);
        const double t0 = threadSeconds();
        commit(w.AmplitudeBox[0]);
        const double t1 = threadSeconds();
        bareFormulas(groups);
        const bool redrawn = alone.redraw(n);
        const double t2 = threadSeconds();
        if (!redrawn) {
            state.SkipWithError("the plot's series changed");
            break;
        }
        typed += t1 - t0;
        bare += t2 - t1;
    }
    w.cmd_Cancel();
    const double runs = static_cast<double>(state.iterations());
    state.counters["keystroke_us"] = 1e6 * typed / runs;
    state.counters["reference_us"] = 1e6 * bare / runs;
    state.counters["ratio"] = bare > 0.0 ? typed / bare : 0.0;
    state.counters["target"] = 1.1;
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
    benchmark::RegisterBenchmark("BM_KeystrokeOverBareWork", BM_KeystrokeOverBareWork,
                                 std::ref(groups))
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
