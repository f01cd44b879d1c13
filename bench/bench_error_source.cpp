// One keystroke in the error-source worksheet: the containment limit, the
// Type B estimate, the statistics of the grid sample read from its cell
// texts, the t statistic and the Welch-Satterthwaite degrees of freedom,
// beside the bare arithmetic of the same values in the same run. Argument:
// the sample size (4999 takes Student's t, 5000 the normal quantile).
// Then the same in the worksheet window with the sample in its grid: a key in
// the fixed limit, a new sample confidence level left, and one sample cell
// typed anew beside its fair reference, the running-sum update of that one
// value, and beside the two full passes whose ratio is kept.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <ctime>
#include <vector>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "core/DegreesOfFreedom.h"
#include "core/ErrorSourceComputation.h"
#include "core/ExactSampleSums.h"
#include "core/MathLibrary.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

// The ratio of one typed cell to two full passes over its sample, as it was
// measured when each keystroke read every cell, to keep; the running-sum
// update beside it is the floor.
constexpr double kOneCellTarget = 3.3;

QStringList cellTexts(int n) {
    QStringList cells;
    for (int i = 0; i < n; ++i)
        cells << QString::number(10.0 + 0.001 * (i % 97), 'f', 3);
    return cells;
}

// Every cell text parsed again and the statistics taken in a full pass: the
// worksheet no longer runs this on a keystroke (a typed cell updates its own
// entry and the exact running sums, BM_WindowOneSampleCell); it stays as the
// cost that saves.
void BM_KeystrokeRecompute(benchmark::State& state) {
    const QStringList cells = cellTexts(static_cast<int>(state.range(0)));
    const std::array<LimitTerm, 4> terms{LimitTerm{"1", "10.000"}, LimitTerm{"0.5", "5.00"},
                                         LimitTerm{}, LimitTerm{}};
    for (auto _ : state) {
        const ErrorLimitResult limit = ComputeErrorLimit("0.1", terms, 1.0, 0, 0, 0.0);
        const SampleStatistics s = ComputeSampleStatistics(cells, 0, 10.0, 3, 1.0, 0);
        const TStatisticResult t = ComputeTStatistic(95.0, s.n);
        UncertaintyInput in;
        in.errorLimit = limit.limit;
        in.coverageFactor = 2.0;
        in.stdDeviation = s.stdDeviation;
        in.sampleSize = s.n;
        in.typeBSampleSize = 11.0;
        const UncertaintyResult r = CombineUncertainty(in);
        benchmark::DoNotOptimize(t.t);
        benchmark::DoNotOptimize(r.degreesOfFreedom);
    }
}

// Two full passes over the sample (its sum, then the squares about the mean)
// and the t, Type B and Welch-Satterthwaite arithmetic that follows: what a
// keystroke cost when every cell was read again.
double twoPasses(const std::vector<double>& x) {
    const int n = int(x.size());
    const double limit = std::abs(0.1 + 0.01 * 10.0 + 0.005 * 5.0);
    double sum = 0.0;
    for (double v : x)
        sum += v - 10.0;
    const double mean = sum / n;
    double q = 0.0;
    for (double v : x)
        q += (v - 10.0 - mean) * (v - 10.0 - mean);
    const double sd = std::sqrt(q / (n - 1));
    const double t = tOrNormalCoverageFactor(0.95, isInfiniteStoredDegreesOfFreedom(n) ? 0 : n - 1);
    const double uB = limit / 2.0;
    const double u2 = sd * sd + uB * uB;
    const double v = std::nearbyint(
        1.0 / (std::pow(sd * sd / u2, 2) / (n - 1) + std::pow(uB * uB / u2, 2) / 10.0));
    return t + v;
}

std::vector<double> sampleValues(int n) {
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = 10.0 + 0.001 * (i % 97);
    return x;
}

void BM_BareArithmetic(benchmark::State& state) {
    const std::vector<double> x = sampleValues(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(twoPasses(x));
}

// A root variable of 10.000 V with a 0.1 V fixed limit at 95 %.
void fillRoot(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.root.RootVariableCount = 1;
    ResizeErrorSourceTables(groups, groups, 1);
    groups.root.RootVariableNames[1] = QStringLiteral("x1");
    groups.root.RootOffsetUnitFactor[1] = 1.0;
    groups.root.RootReferenceValues.at(0, 1) = 10.0;
    groups.root.RootReferenceFormats.at(0, 1) = QStringLiteral("#,##0.000");
    groups.root.RootFixedLimit[1] = 0.1;
    groups.root.RootFixedLimitFormat[1] = QStringLiteral("#,##0.0");
    groups.root.RootConfidence[1] = 95.0;
    groups.root.RootConfidenceFormat[1] = QStringLiteral("#,##0.00");
    groups.root.RootSampleConfidence[1] = 95.0;
    groups.root.RootSampleConfidenceFormat[1] = QStringLiteral("#,##0.00");
    groups.root.RootDistribution[1] = QStringLiteral("Normal");
    groups.CallerScreen = Screen::MainScreen;
    groups.CurrentScreen = Screen::UserErrorWorksheet;
    groups.root.CurrentRootVariable = 1;
}

// The user-defined worksheet that opened the error-source worksheet.
struct Opener {
    QWidget window;
    Opener() {
        window.setObjectName(Screen::UserErrorWorksheet);
        auto* grid = new SpreadGrid(&window);
        grid->setObjectName(QStringLiteral("SS"));
        grid->setMaxCols(8);
        grid->setMaxRows(3);
        for (const char* b : {"PseudoButton", "CmdFormControl"})
            (new QPushButton(&window))->setObjectName(QLatin1String(b));
    }
};

std::unique_ptr<UserSpreadSheet> worksheetWithSample(Opener& opener, int n, ProcessState& groups) {
    fillRoot(groups);
    auto w = std::make_unique<UserSpreadSheet>(UserSpreadSheet::partsOf(groupsOf(groups)),
                                               servicesOver(groupsOf(groups)), &opener.window);
    w->findChild<SpreadGrid*>(QStringLiteral("ss"))->setMaxRows(n + 10);
    const QStringList cells = cellTexts(n);
    for (int i = 0; i < n; ++i)
        w->findChild<SpreadGrid*>(QStringLiteral("ss"))->setCellText(i + 1, 1, cells[i]);
    w->findChild<SampleAnalysisPanel*>()->ComputeSampleStatistics();
    return w;
}

void leave(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

void BM_WindowLimitKeystroke(benchmark::State& state, ProcessState& groups) {
    Opener opener;
    const auto w = worksheetWithSample(opener, int(state.range(0)), groups);
    int k = 0;
    for (auto _ : state) {
        groups.UserEdited = true;
        w->findChild<QLineEdit*>(QStringLiteral("FixedBox"))
            ->setText(QStringLiteral("0.1%1").arg(++k % 9));
    }
}

void BM_WindowSampleConfidence(benchmark::State& state, ProcessState& groups) {
    Opener opener;
    const auto w = worksheetWithSample(opener, int(state.range(0)), groups);
    int k = 0;
    for (auto _ : state) {
        groups.UserEdited = true;
        w->findChild<QLineEdit*>(QStringLiteral("SampleConfidenceBox"))
            ->setText(QStringLiteral("9%1.00").arg(++k % 9));
        groups.UserEdited = true;
        leave(w->findChild<QLineEdit*>(QStringLiteral("SampleConfidenceBox")));
    }
}

// CPU time of this thread, in seconds.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The floor for one typed cell: its text read as a number, the running sums
// updated for that one value (the old one taken out, the new one put in),
// and the mean, standard deviation and degrees of freedom that follow from
// them; t stays as it was, for the sample size did not change. Not two full
// passes over the sample.
struct RunningSample {
    ExactSampleSums sums;
    std::vector<double> values;
    double t = 0.0;
    explicit RunningSample(const QStringList& cells) {
        for (const QString& c : cells) {
            values.push_back(c.toDouble() - 10.0);
            sums.add(values.back());
        }
        const int n = int(values.size());
        t = tOrNormalCoverageFactor(0.95, isInfiniteStoredDegreesOfFreedom(n) ? 0 : n - 1);
    }
    double typed(int row, const QString& text) {
        const QByteArray bytes = text.toLatin1();
        double v = 0.0;
        std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
        v -= 10.0;
        sums.remove(values[row]);
        sums.add(v);
        values[row] = v;
        const double n = double(sums.count());
        const double mean = sums.sum() / n;
        const double sd = std::sqrt(sums.squaresAboutMean() / (n - 1));
        const double uB = 0.1 / 2.0;
        const double u2 = sd * sd + uB * uB;
        const double nu = std::nearbyint(
            1.0 / (std::pow(sd * sd / u2, 2) / (n - 1) + std::pow(uB * uB / u2, 2) / 10.0));
        return mean + t + nu;
    }
};

// Cells typed in a turn: a cell takes a few microseconds, about ten clock
// reads, so each side is timed over the whole turn.
constexpr int kTurn = 100;

// Sample cells typed anew in the window, beside the running-sum update of
// the same values (ratio: their CPU time) and beside two full passes over
// the sample each leaves (kept_ratio, to hold at its target), each side over
// the same turn of cells between two clock reads.
void BM_WindowOneSampleCell(benchmark::State& state, ProcessState& groups) {
    Opener opener;
    const int n = int(state.range(0));
    const auto w = worksheetWithSample(opener, n, groups);
    auto* grid = w->findChild<SpreadGrid*>(QStringLiteral("ss"));
    RunningSample floor(cellTexts(n));
    std::vector<double> values = sampleValues(n);
    std::vector<int> rows(kTurn);
    std::vector<QString> texts(kTurn);
    std::vector<double> typed(kTurn);
    double window = 0, reference = 0, passes = 0;
    int k = 0;
    for (auto _ : state) {
        for (int b = 0; b < kTurn; ++b) {
            rows[std::size_t(b)] = 1 + (k * 37) % n;
            texts[std::size_t(b)] = QString::number(10.0 + 0.001 * (++k % 89), 'f', 3);
            typed[std::size_t(b)] = texts[std::size_t(b)].toDouble();
        }
        const double t0 = cpuSeconds();
        for (int b = 0; b < kTurn; ++b) {
            grid->setCellText(rows[std::size_t(b)], 1, texts[std::size_t(b)]);
            emit grid->cellEdited(rows[std::size_t(b)], 1);
        }
        const double t1 = cpuSeconds();
        for (int b = 0; b < kTurn; ++b)
            benchmark::DoNotOptimize(floor.typed(rows[std::size_t(b)] - 1, texts[std::size_t(b)]));
        const double t2 = cpuSeconds();
        for (int b = 0; b < kTurn; ++b) {
            values[std::size_t(rows[std::size_t(b)] - 1)] = typed[std::size_t(b)];
            benchmark::DoNotOptimize(twoPasses(values));
        }
        const double t3 = cpuSeconds();
        window += t1 - t0;
        reference += t2 - t1;
        passes += t3 - t2;
    }
    const double iterations = double(state.iterations()) * kTurn;
    state.counters["cell_us"] = window / iterations * 1e6;
    state.counters["reference_us"] = reference / iterations * 1e6;
    state.counters["ratio"] = window / reference;
    state.counters["two_passes_us"] = passes / iterations * 1e6;
    state.counters["kept_ratio"] = window / passes;
    state.counters["target"] = kOneCellTarget;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_WindowLimitKeystroke", BM_WindowLimitKeystroke,
                                 std::ref(groups))
        ->Arg(4999)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WindowSampleConfidence", BM_WindowSampleConfidence,
                                 std::ref(groups))
        ->Arg(4999)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WindowOneSampleCell", BM_WindowOneSampleCell, std::ref(groups))
        ->Arg(4999)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_KeystrokeRecompute", BM_KeystrokeRecompute)
        ->Arg(4999)
        ->Arg(5000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareArithmetic", BM_BareArithmetic)
        ->Arg(4999)
        ->Arg(5000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
