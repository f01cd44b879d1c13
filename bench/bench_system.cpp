// A chain of ten modules of thirty rows recomputed after an edit (a nominal
// typed anew): every module's coefficients (numerical derivatives of its
// output equation, and coefficient equations on two rows) and then the
// uncertainties in chain order, beside the bare arithmetic of the same chain
// after the same edit: the same equations as C++ lambdas through the same
// derivative, and the same root sum of squares. The whole chain has to fit a
// display frame (16 ms). The same chain of two rows a module shows what a
// module costs besides its derivatives. Each side is timed over a batch of
// runs between two clock reads, never a read per run.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "BenchGroups.h"
#include "ThreadClock.h"
#include "core/PartialDerivative.h"
#include "document/AnalysisDocument.h"
#include "model/ModuleCorrelationTables.h"
#include "system/ModuleChain.h"
#include "system/ModuleFile.h"
#include "system/SensitivityCoefficients.h"
#include "system/panel/ChainRecompute.h"

namespace {

constexpr int kModules = 10;
constexpr int kRows = 30;
// The ratios to reach: the chain of thirty rows, and of two.
constexpr double kRatioTarget = 10.0;
constexpr double kShortRatioTarget = 15.0;

// Y = x + p1 * p2 + p3 * p4 + ... + p29 * p30: 30 operations. Rows 1 and 2
// have their coefficient equations, = p2 and = p1.
QString equation(int rows) {
    QString text = QStringLiteral("Y = x");
    for (int i = 1; i < rows; i += 2)
        text += QStringLiteral(" + p%1 * p%2").arg(i).arg(i + 1);
    return text;
}

double nominal(int m, int r) {
    return 1.0 + 0.01 * r + 0.001 * m;
}
double uncertainty(int r) {
    return 0.001 * r;
}

using Values = std::array<double, kRows + 2>;  // rows 1 to rows, rows + 1 the input

double native(const Values& v, int rows) {
    double y = v[std::size_t(rows + 1)];
    for (int i = 1; i < rows; i += 2)
        y += v[std::size_t(i)] * v[std::size_t(i + 1)];
    return y;
}

struct Chain {
    // The program's state: the number formats read their separators there.
    ProcessState* state;
    std::unique_ptr<ModuleEquations> equations;
    ModuleForm form;

    Chain(ProcessState& groups, int rows) : state(&groups) {
        ProcessState& s = *state;
        groups = ProcessState{};
        ResetAnalysis(s, s, s);
        s.ThousandsSeparator = QStringLiteral(",");
        s.DecimalSeparator = QStringLiteral(".");
        bindNumbersTo(s);
        s.system.ModuleCount = kModules;
        const QString text = equation(rows);
        for (int m = 1; m <= kModules; ++m) {
            for (int r = 1; r <= rows; ++r) {
                const QString name = QStringLiteral("p%1").arg(r);
                s.system[m].row(r).ModuleParameterName = name;
                s.system[m].row(r).ModuleParameterLabel = name;
                s.system[m].row(r).ModuleParameterNominal = nominal(m, r);
                s.system[m].row(r).ModuleParameterStdUncertainty = uncertainty(r);
                s.system[m].row(r).ModuleParameterDegFreedom = 10.0 + r;
            }
            s.system[m].row(1).ModuleCoefficientEquationRtf = QStringLiteral("= p2");
            s.system[m].row(2).ModuleCoefficientEquationRtf = QStringLiteral("= p1");
            s.system[m].row(31).ModuleParameterName = QStringLiteral("x");
            s.system[m].row(31).ModuleParameterNominal = 1.0;
            s.system[m].ModuleEquationRtf = text;
            s.system[m].ModuleRowCount = qint16(rows);
        }
        equations = std::make_unique<ModuleEquations>(s, s);
        form = ModuleForm{text, rows, rows};
    }

    // What every edit of the chain runs: the whole chain from its input.
    double recompute() {
        const ChainComputation chain = RecomputeChain(*equations);
        if (!chain.ok)
            throw std::runtime_error("the chain could not be computed");
        return state->system.SystemModuleTable.ModuleOutputUncertainty[kModules];
    }

    // The first module's first nominal typed as value, and the chain after it.
    double edit(double value) {
        state->system[1].row(1).ModuleParameterNominal = value;
        return recompute();
    }
};

// The nominal an edit types in turn n: a value not typed in the turns just
// before, as a user types, so that nothing kept of an earlier value answers.
double editedNominal(long n) {
    return nominal(1, 1) + 1e-8 * static_cast<double>(n % 100000);
}

void BM_SystemChainRecompute(benchmark::State& state, ProcessState& groups) {
    Chain chain(groups, kRows);
    long n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(chain.edit(editedNominal(n++)));
}

// The same chain with nothing between the arithmetic and the derivative,
// the first module's first nominal as the edit left it.
double nativeChain(int rows, double firstNominal) {
    double inputU = 0.0;
    double inputDof = 0.0;
    for (int m = 1; m <= kModules; ++m) {
        Values v{};
        for (int r = 1; r <= rows; ++r)
            v[r] = nominal(m, r);
        if (m == 1)
            v[1] = firstNominal;
        v[rows + 1] = 1.0;
        std::array<double, kRows + 2> c{};
        c[1] = v[2];
        c[2] = v[1];
        for (int r = 3; r <= rows + 1; ++r) {
            const double x0 = v[r];
            // One reference held: the function is made without an allocation.
            struct Run {
                Values& v;
                int r, rows;
            } run{v, r, rows};
            c[r] = PartialDerivative(
                       [&run](double x, double& y) {
                           run.v[std::size_t(run.r)] = x;
                           y = native(run.v, run.rows);
                           return true;
                       },
                       x0, r <= rows ? uncertainty(r) : inputU, DerivativeRules::ModuleCoefficient)
                       .value;
            v[r] = x0;
        }
        double V = 0.0, W = 0.0;
        for (int r = 1; r <= rows; ++r) {
            const double q = c[r] * uncertainty(r);
            V += q * q;
            W += q * q * q * q / (10.0 + r);
        }
        const double w = inputU * c[rows + 1];
        V += w * w;
        if (inputDof > 0.0)
            W += w * w * w * w / inputDof;
        inputU = std::sqrt(V);
        inputDof = V * V / W;
    }
    return inputU;
}

void BM_SystemChainNative(benchmark::State& state) {
    long n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nativeChain(kRows, editedNominal(n++)));
}

// The engine and the bare chain after the same edits, each in batches of at
// least 10 ms between two clock reads, in turns so that both see the same
// load: chain_ms must stay below 16, ratio is the figure to bring down to
// target.
void chainRatio(benchmark::State& state, ProcessState& groups, int rows, double target) {
    Chain chain(groups, rows);
    // Both compute the same chain after either edit: a figure for different
    // work is no figure.
    for (long n : {0L, 1L}) {
        const double u = chain.edit(editedNominal(n));
        if (!(std::fabs(u - nativeChain(rows, editedNominal(n))) <= 1e-6 * u)) {
            state.SkipWithError("the engine and the bare chain disagree");
            return;
        }
    }
    long editsEngine = 0, editsBare = 0;
    const auto engineRun = [&] {
        benchmark::DoNotOptimize(chain.edit(editedNominal(editsEngine++)));
    };
    const auto bareRun = [&] {
        benchmark::DoNotOptimize(nativeChain(rows, editedNominal(editsBare++)));
    };
    const long engineBatch = batchFor(engineRun);
    const long bareBatch = batchFor(bareRun);
    double engine = 0.0, bare = 0.0;
    for (auto _ : state) {
        engine += batchSeconds(engineBatch, engineRun);
        bare += batchSeconds(bareBatch, bareRun);
    }
    const double turns = static_cast<double>(state.iterations());
    const double engineRunSeconds = engine / (turns * static_cast<double>(engineBatch));
    const double bareRunSeconds = bare / (turns * static_cast<double>(bareBatch));
    state.counters["chain_ms"] = 1e3 * engineRunSeconds;
    state.counters["bare_us"] = 1e6 * bareRunSeconds;
    state.counters["ratio"] = engineRunSeconds / bareRunSeconds;
    state.counters["target"] = target;
}

void BM_SystemChainRatio(benchmark::State& state, ProcessState& groups) {
    chainRatio(state, groups, kRows, kRatioTarget);
}

// Ten modules of two rows: both coefficients from their equations, one derivative (the input's).
void BM_SystemChainShortRatio(benchmark::State& state, ProcessState& groups) {
    chainRatio(state, groups, 2, kShortRatioTarget);
}

// The same bytes as a module file in plain C: one write of them all, one
// read of them all and a split into lines. The lines' count comes back.
std::size_t leanWriteRead(const std::string& path, const std::vector<char>& bytes,
                          std::vector<char>& buffer, std::vector<std::string_view>& lines) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return 0;
    buffer.resize(bytes.size());
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    std::fclose(in);
    lines.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < got; ++i) {
        if (buffer[i] == '\n') {
            lines.emplace_back(buffer.data() + start, i - start);
            start = i + 1;
        }
    }
    if (start < got)
        lines.emplace_back(buffer.data() + start, got - start);
    return lines.size();
}

}  // namespace

// A full module (30 rows of 200 worksheet samples) saved to its ".mdl" file
// and read back, beside a lean write and read of the same bytes (one write,
// one read and a split into lines), in turns of batches; ratio is the CPU
// time of the two.
void BM_ModuleFileWriteRead(benchmark::State& state, ProcessState& groups) {
    Chain chain(groups, kRows);
    ProcessState& s = *chain.state;
    const int m = 1;
    s.system.ModuleLastRow[m] = kRows;
    if (!ResizeModuleCorrelationArrays(s, m, 200)) {
        state.SkipWithError("the sample tables could not be sized");
        return;
    }
    for (int r = 1; r <= kRows; ++r) {
        s.system[m].row(r).ModuleWorksheetSampleSize = 200;
        for (int e = 1; e <= 200; ++e) {
            s.system[m].row(r).ModuleWorksheetSamples.at(e) = nominal(m, r) + 1e-4 * e;
            s.system[m].row(r).ModuleWorksheetSampleTexts.at(e) =
                QStringLiteral("reading %1").arg(e);
        }
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("module.mdl"));
    if (!WriteModuleFile(s, s, file, m)) {
        state.SkipWithError("the module file could not be written");
        return;
    }
    QFile written(file);
    written.open(QIODevice::ReadOnly);
    const QByteArray content = written.readAll();
    const std::vector<char> bytes(content.begin(), content.end());
    const std::string leanPath = dir.filePath(QStringLiteral("lean.mdl")).toStdString();
    std::vector<char> buffer;
    std::vector<std::string_view> lines;
    bool failed = false;
    const auto moduleRun = [&] {
        failed = failed || !WriteModuleFile(s, s, file, m) || !ReadModuleFile(s, s, file, m);
    };
    const auto leanRun = [&] {
        benchmark::DoNotOptimize(leanWriteRead(leanPath, bytes, buffer, lines));
    };
    const long moduleBatch = batchFor(moduleRun);
    const long leanBatch = batchFor(leanRun);
    double moduleCpu = 0.0;
    double leanCpu = 0.0;
    for (auto _ : state) {
        moduleCpu += batchSeconds(moduleBatch, moduleRun) / static_cast<double>(moduleBatch);
        leanCpu += batchSeconds(leanBatch, leanRun) / static_cast<double>(leanBatch);
    }
    if (failed)
        state.SkipWithError("the module file could not be written and read");
    if (lines.empty())
        state.SkipWithError("the lean reader read nothing");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["ratio"] = moduleCpu / leanCpu;
}

int main(int argc, char** argv) {
    ProcessState groups;
    bindNumbersTo(groups);
    benchmark::RegisterBenchmark("BM_SystemChainRecompute", BM_SystemChainRecompute,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SystemChainNative", BM_SystemChainNative)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SystemChainRatio", BM_SystemChainRatio, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SystemChainShortRatio", BM_SystemChainShortRatio,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ModuleFileWriteRead", BM_ModuleFileWriteRead, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
