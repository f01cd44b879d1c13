// Writing and reading back a large analysis, beside the same bytes written,
// read, split into lines and converted in plain C++: the ratio of the two is
// the figure to watch.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include <ctime>
#include <functional>

#include "BenchGroups.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/RootVariableTables.h"

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString path() {
    return folder().path() + QStringLiteral("/large.vlm");
}

void fillLargeAnalysis(ProcessState& groups) {
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    groups.HomeFolder = folder().path() + QStringLiteral("/home");
    QDir().mkpath(groups.HomeFolder + QStringLiteral("/Temp"));
    ResetAnalysis(groups, groups, groups);
    const QString sample = QStringLiteral("1.234567");
    groups.correlation.MainPairSampleCount = 500;
    groups.correlation.MainPairSamplesX.redim(12, 12, 500);
    groups.correlation.MainPairSamplesY.redim(12, 12, 500);
    for (int i = 0; i <= 11; ++i) {
        for (int j = i + 1; j <= 11; ++j) {
            groups.correlation.MainPairCounts.at(i, j) = 500;
            groups.correlation.MainCorrelation.at(i, j) = 0.123456789;
            for (int t = 1; t <= 500; ++t)
                groups.correlation.MainPairSamplesX.at(i, j, t) =
                    groups.correlation.MainPairSamplesY.at(i, j, t) = sample;
        }
    }
    groups.operatorWorksheet.OperatorCorrelationFlags[0] = 1000;
    groups.operatorWorksheet.OperatorPairData.redim(2, 1000);
    groups.root.RootVariableCount = 150;
    groups.root.UserPairSampleCount = 5;
    groups.root.UserPairCounts.redim(150, 150);
    groups.root.UserPairSamplesX.redim(150, 150, 5);
    groups.root.UserPairSamplesY.redim(150, 150, 5);
    for (int i = 1; i < 150; ++i) {
        for (int j = i + 1; j <= 150; ++j) {
            groups.root.UserPairCounts.at(i, j) = 5;
            for (int t = 1; t <= 5; ++t)
                groups.root.UserPairSamplesX.at(i, j, t) =
                    groups.root.UserPairSamplesY.at(i, j, t) = sample;
        }
    }
    groups.mainTable.EquipmentListCount[0] = 2000;
    groups.mainTable.EquipmentList.redim(25, 2000);
    for (int r = 1; r <= 2000; ++r)
        for (int f = 1; f <= 25; ++f)
            groups.mainTable.EquipmentList.at(f, r) = QStringLiteral("Equipment field");
    // A chain holds at most ten modules; the slots after it are written too.
    groups.system.ModuleCount = 10;
    groups.computation.ComputationPairCounts.redim(13, 30, 30);
    groups.computation.ComputationPairCompensating.redim(13, 30, 30);
    groups.computation.ComputationCorrelations.redim(13, 30, 30);
    for (int s = 1; s <= 12; ++s) {
        groups.computation.ComputationRowCount[s] = 30;
        groups.computation.ComputationPairSamplesX[s].redim(30, 30, 10);
        groups.computation.ComputationPairSamplesY[s].redim(30, 30, 10);
        for (int i = 1; i < 30; ++i) {
            for (int j = i + 1; j <= 30; ++j) {
                groups.computation.ComputationPairCounts.at(s, i, j) = 10;
                for (int t = 1; t <= 10; ++t)
                    groups.computation.ComputationPairSamplesX[s].at(i, j, t) =
                        groups.computation.ComputationPairSamplesY[s].at(i, j, t) = sample;
            }
        }
    }
    groups.environment.EnvironmentPairSamplesX.redim(10, 10, 30);
    groups.environment.EnvironmentPairSamplesY.redim(10, 10, 30);
    for (int i = 1; i <= 9; ++i)
        for (int j = i + 1; j <= 10; ++j)
            groups.environment.EnvironmentPairCounts.at(i, j) = 30;
    // Ten system modules of 30 rows with paired samples.
    groups.system.ModulePairCounts.redim(13, 30, 30);
    groups.system.ModulePairCompensating.redim(13, 30, 30);
    groups.system.ModuleCorrelations.redim(13, 30, 30);
    for (int m = 1; m <= 10; ++m) {
        groups.system.ModuleLastRow[m] = 30;
        groups.system.ModulePairSamplesX[m].redim(30, 30, 5);
        groups.system.ModulePairSamplesY[m].redim(30, 30, 5);
        for (int i = 1; i < 30; ++i) {
            for (int j = i + 1; j <= 30; ++j) {
                groups.system.ModulePairCounts.at(m, i, j) = 5;
                for (int t = 1; t <= 5; ++t)
                    groups.system.ModulePairSamplesX[m].at(i, j, t) =
                        groups.system.ModulePairSamplesY[m].at(i, j, t) = sample;
            }
        }
    }
    // Both Type A samples at the largest size a file holds, with histograms.
    for (TextTable2* t :
         {&groups.samples.DataEntryMeasuredValues, &groups.samples.DataEntryDeviations,
          &groups.samples.DataEntryStdDeviations, &groups.samples.DataEntryCellCounts}) {
        t->redim(2, 32767);
        for (int p = 1; p <= 2; ++p)
            for (int r = 1; r <= 32767; ++r)
                t->at(p, r) = sample;
    }
    groups.samples.DataEntryComputedCount = {0, 32767, 32767};
    groups.samples.DataEntryColumnCount = {0, 100, 100};
    groups.samples.MTEHistogramValues = groups.samples.SUHistogramValues = SingleList(101, 0.5f);
    // Every module row with 20 worksheet samples, every slot's computation
    // rows, the root variables with 20 samples each, all stress events and
    // a page of notes per module slot.
    groups.system.ModuleWorksheetSampleCapacity = 20;
    groups.system.redimSamples(20);
    for (int m = 1; m <= 12; ++m) {
        for (int r = 1; r <= 30; ++r) {
            groups.system[m].row(r).ModuleWorksheetSampleSize = 20;
            for (int k = 1; k <= 20; ++k) {
                groups.system[m].row(r).ModuleWorksheetSamples.at(k) = 1.234567;
                groups.system[m].row(r).ModuleWorksheetSampleTexts.at(k) = sample;
            }
        }
    }
    groups.root.RootSampleCapacity = 20;
    ResizeErrorSourceTables(groups, groups, 150);
    for (int i = 1; i <= 150; ++i) {
        ClearErrorSourceTables(groups, groups, i);
        groups.root.RootSampleSize[i] = 20;
        groups.root.UserVariableComments[i] =
            QStringLiteral("Notes of a root variable.\r\n").repeated(5);
    }
    groups.stress.StressEventCount = 30;
    const QString page = QStringLiteral("A line of notes about the module.\r\n").repeated(30);
    for (int m = 1; m <= 13; ++m) {
        groups.notes.ModuleNotes[m] = groups.notes.SamplingNotes[m] = page;
        for (int r = 1; r <= 30; ++r)
            groups.notes.ErrorSourceNotes.at(m, r) = page;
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

// The floor for the same work in plain C++: write the file's bytes, read
// them back, split them into lines and convert each line that is a number
// to a double (the rest stay text). Nothing the analysis file does can be
// cheaper than this. It is lean and fair: one write and one read of the
// whole file, no checks, and the texts kept in a vector reserved once for
// the lines counted, so that no time goes to growing it.
struct LeanResult {
    std::size_t lines = 0;
    double sum = 0.0;
};

LeanResult leanWriteRead(const std::string& bytes, const std::string& file) {
    LeanResult out;
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string back;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        back.resize(bytes.size());
        back.resize(std::fread(back.data(), 1, back.size(), f));
        std::fclose(f);
    }
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(std::count(back.begin(), back.end(), '\n')) + 1);
    std::size_t at = 0;
    while (at < back.size()) {
        std::size_t end = back.find('\n', at);
        if (end == std::string::npos)
            end = back.size();
        std::size_t stop = end;
        if (stop > at && back[stop - 1] == '\r')
            --stop;
        double v = 0.0;
        const char* first = back.data() + at;
        const char* last = back.data() + stop;
        const auto r = std::from_chars(first, last, v);
        if (r.ec == std::errc() && r.ptr == last)
            out.sum += v;
        else
            texts.emplace_back(first, last);
        ++out.lines;
        at = end + 1;
    }
    benchmark::DoNotOptimize(texts.data());
    return out;
}

std::string bytesOf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Below this ratio to the lean reference the analysis file is as fast as
// it should be.
constexpr double kLeanTarget = 1.5;

// Each iteration saves the open analysis to file and opens it again; beside
// it, in the same iteration, the lean reference does the same bytes.
// ratio is the CPU time of the two (target beside it, where one is held),
// wall_ratio their wall time (the save waits for the disk).
void writeAndReadBesideLeanReference(benchmark::State& state, const QString& file,
                                     ProcessState& groups, bool heldToTarget) {
    Clocks analysis, lean;
    LeanResult leanResult;
    const std::string leanFile = (file + QStringLiteral(".lean")).toStdString();
    for (auto _ : state) {
        const Clocks t0 = Clocks::now();
        if (!WriteAnalysisFile(groups, groups, groups, file))
            state.SkipWithError("write failed");
        if (!ReadAnalysisFile(groups, groups, groups, file))
            state.SkipWithError("read failed");
        const Clocks t1 = Clocks::now();
        state.PauseTiming();
        const std::string bytes = bytesOf(file);
        const Clocks t2 = Clocks::now();
        leanResult = leanWriteRead(bytes, leanFile);
        lean += Clocks::now() - t2;
        state.ResumeTiming();
        analysis += t1 - t0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(QFile(file).size());
    state.counters["lines"] = static_cast<double>(leanResult.lines);
    state.counters["write_read_ms"] = analysis.cpu / n * 1e3;
    state.counters["lean_ms"] = lean.cpu / n * 1e3;
    state.counters["ratio"] = analysis.cpu / lean.cpu;
    if (heldToTarget)
        state.counters["target"] = kLeanTarget;
    state.counters["wall_ratio"] = analysis.wall / lean.wall;
}

void BM_LargestAnalysis(benchmark::State& state, ProcessState& groups) {
    fillLargeAnalysis(groups);
    writeAndReadBesideLeanReference(state, path(), groups, true);
}

// A file of everyday size: what each save and open costs whatever the file
// holds (the flush to disk that makes the save safe, a fresh analysis, the
// module slots' rows every file lists) weighs more here than beside a
// large file, so its ratio is shown without the large file's target.
void BM_RichFixture(benchmark::State& state, ProcessState& groups) {
    fillLargeAnalysis(groups);
    if (!ReadAnalysisFile(groups, groups, groups,
                          QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"))) {
        state.SkipWithError("the fixture could not be read");
        return;
    }
    writeAndReadBesideLeanReference(state, folder().path() + QStringLiteral("/rich.vlm"), groups,
                                    false);
}

}  // namespace

int main(int argc, char** argv) {
    ProcessState groups;
    bindNumbersTo(groups);
    benchmark::RegisterBenchmark("BM_LargestAnalysis", BM_LargestAnalysis, std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_RichFixture", BM_RichFixture, std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
