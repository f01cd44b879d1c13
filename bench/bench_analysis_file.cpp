// Writing and reading back a large analysis, beside a plain read of the same
// file's lines: the ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString path() {
    return folder().path() + QStringLiteral("/large.vlm");
}

void fillLargeAnalysis() {
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    HomeFolder = folder().path() + QStringLiteral("/home");
    QDir().mkpath(HomeFolder + QStringLiteral("/Temp"));
    ResetAnalysis(gAnalysis, gSession, gSettings);
    const QString sample = QStringLiteral("1.234567");
    MainPairSampleCount = 500;
    MainPairSamplesX.redim(12, 12, 500);
    MainPairSamplesY.redim(12, 12, 500);
    for (int i = 0; i <= 11; ++i) {
        for (int j = i + 1; j <= 11; ++j) {
            MainPairCounts.at(i, j) = 500;
            MainCorrelation.at(i, j) = 0.123456789;
            for (int t = 1; t <= 500; ++t)
                MainPairSamplesX.at(i, j, t) = MainPairSamplesY.at(i, j, t) = sample;
        }
    }
    OperatorCorrelationFlags[0] = 1000;
    OperatorPairData.redim(2, 1000);
    RootVariableCount = 150;
    UserPairSampleCount = 5;
    UserPairCounts.redim(150, 150);
    UserPairSamplesX.redim(150, 150, 5);
    UserPairSamplesY.redim(150, 150, 5);
    for (int i = 1; i < 150; ++i) {
        for (int j = i + 1; j <= 150; ++j) {
            UserPairCounts.at(i, j) = 5;
            for (int t = 1; t <= 5; ++t)
                UserPairSamplesX.at(i, j, t) = UserPairSamplesY.at(i, j, t) = sample;
        }
    }
    EquipmentListCount[0] = 2000;
    EquipmentList.redim(25, 2000);
    for (int r = 1; r <= 2000; ++r)
        for (int f = 1; f <= 25; ++f)
            EquipmentList.at(f, r) = QStringLiteral("Equipment field");
    // A chain holds at most ten modules; the slots after it are written too.
    ModuleCount = 10;
    ComputationPairCounts.redim(13, 30, 30);
    ComputationPairCompensating.redim(13, 30, 30);
    ComputationCorrelations.redim(13, 30, 30);
    for (int s = 1; s <= 12; ++s) {
        ComputationRowCount[s] = 30;
        ComputationPairSamplesX[s].redim(30, 30, 10);
        ComputationPairSamplesY[s].redim(30, 30, 10);
        for (int i = 1; i < 30; ++i) {
            for (int j = i + 1; j <= 30; ++j) {
                ComputationPairCounts.at(s, i, j) = 10;
                for (int t = 1; t <= 10; ++t)
                    ComputationPairSamplesX[s].at(i, j, t) =
                        ComputationPairSamplesY[s].at(i, j, t) = sample;
            }
        }
    }
    EnvironmentPairSamplesX.redim(10, 10, 30);
    EnvironmentPairSamplesY.redim(10, 10, 30);
    for (int i = 1; i <= 9; ++i)
        for (int j = i + 1; j <= 10; ++j)
            EnvironmentPairCounts.at(i, j) = 30;
    // Ten system modules of 30 rows with paired samples.
    ModulePairCounts.redim(13, 30, 30);
    ModulePairCompensating.redim(13, 30, 30);
    ModuleCorrelations.redim(13, 30, 30);
    for (int m = 1; m <= 10; ++m) {
        ModuleLastRow[m] = 30;
        ModulePairSamplesX[m].redim(30, 30, 5);
        ModulePairSamplesY[m].redim(30, 30, 5);
        for (int i = 1; i < 30; ++i) {
            for (int j = i + 1; j <= 30; ++j) {
                ModulePairCounts.at(m, i, j) = 5;
                for (int t = 1; t <= 5; ++t)
                    ModulePairSamplesX[m].at(i, j, t) = ModulePairSamplesY[m].at(i, j, t) = sample;
            }
        }
    }
    // Both Type A samples at the largest size a file holds, with histograms.
    for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
                          &DataEntryCellCounts}) {
        t->redim(2, 32767);
        for (int p = 1; p <= 2; ++p)
            for (int r = 1; r <= 32767; ++r)
                t->at(p, r) = sample;
    }
    DataEntryComputedCount = {0, 32767, 32767};
    DataEntryColumnCount = {0, 100, 100};
    MTEHistogramValues = SUHistogramValues = SingleList(101, 0.5f);
    // Every module row with 20 worksheet samples, every slot's computation
    // rows, the root variables with 20 samples each, all stress events and
    // a page of notes per module slot.
    ModuleWorksheetSampleCapacity = 20;
    ModuleWorksheetSamples.redim(13, 30, 20);
    ModuleWorksheetSampleFlags.redim(13, 30, 20);
    ModuleWorksheetSampleTexts.redim(13, 30, 20);
    for (int m = 1; m <= 12; ++m) {
        for (int r = 1; r <= 30; ++r) {
            ModuleWorksheetSampleSize.at(m, r) = 20;
            for (int k = 1; k <= 20; ++k) {
                ModuleWorksheetSamples.at(m, r, k) = 1.234567;
                ModuleWorksheetSampleTexts.at(m, r, k) = sample;
            }
        }
    }
    RootSampleCapacity = 20;
    ResizeErrorSourceTables(gAnalysis, gSession, 150);
    for (int i = 1; i <= 150; ++i) {
        ClearErrorSourceTables(gAnalysis, gSession, i);
        RootSampleSize[i] = 20;
        UserVariableComments[i] = QStringLiteral("Notes of a root variable.\r\n").repeated(5);
    }
    StressEventCount = 30;
    const QString page = QStringLiteral("A line of notes about the module.\r\n").repeated(30);
    for (int m = 1; m <= 13; ++m) {
        ModuleNotes[m] = SamplingNotes[m] = page;
        for (int r = 1; r <= 30; ++r)
            ErrorSourceNotes.at(m, r) = page;
    }
}

// Wall and CPU time of this thread, in seconds.
struct Clocks {
    double wall = 0;
    double cpu = 0;
    static Clocks now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        const auto wall = std::chrono::steady_clock::now().time_since_epoch();
        return {std::chrono::duration<double>(wall).count(), t.tv_sec + t.tv_nsec * 1e-9};
    }
    Clocks operator-(const Clocks& o) const { return {wall - o.wall, cpu - o.cpu}; }
    Clocks& operator+=(const Clocks& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

qint64 readLines(const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    qint64 lines = 0;
    while (!f.atEnd()) {
        benchmark::DoNotOptimize(f.readLine());
        ++lines;
    }
    return lines;
}

// Each iteration saves the open analysis to file and opens it again; the
// row's time is that, and beside it stands a plain read of the same file's
// lines in the same iteration. ratio is the CPU time of the two, wall_ratio
// their wall time (the save waits for the disk).
void writeAndReadBesideLineRead(benchmark::State& state, const QString& file) {
    Clocks analysis, lines;
    qint64 lineCount = 0;
    for (auto _ : state) {
        const Clocks t0 = Clocks::now();
        if (!WriteAnalysisFile(gAnalysis, gSession, gSettings, file))
            state.SkipWithError("write failed");
        ErrorFlag = false;
        ReadAnalysisFile(gAnalysis, gSession, gSettings, file);
        if (ErrorFlag)
            state.SkipWithError("read failed");
        const Clocks t1 = Clocks::now();
        state.PauseTiming();
        const Clocks t2 = Clocks::now();
        lineCount = readLines(file);
        lines += Clocks::now() - t2;
        state.ResumeTiming();
        analysis += t1 - t0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(QFile(file).size());
    state.counters["lines"] = static_cast<double>(lineCount);
    state.counters["write_read_ms"] = analysis.cpu / n * 1e3;
    state.counters["line_read_ms"] = lines.cpu / n * 1e3;
    state.counters["ratio"] = analysis.cpu / lines.cpu;
    state.counters["wall_ratio"] = analysis.wall / lines.wall;
}

void BM_LargestAnalysis(benchmark::State& state) {
    fillLargeAnalysis();
    writeAndReadBesideLineRead(state, path());
}

void BM_RichFixture(benchmark::State& state) {
    fillLargeAnalysis();
    ErrorFlag = false;
    ReadAnalysisFile(gAnalysis, gSession, gSettings,
                     QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"));
    if (ErrorFlag) {
        state.SkipWithError("the fixture could not be read");
        return;
    }
    writeAndReadBesideLineRead(state, folder().path() + QStringLiteral("/rich.vlm"));
}

}  // namespace

BENCHMARK(BM_LargestAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RichFixture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
