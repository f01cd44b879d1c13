// Equation evaluation: a module-sized equation run by the interpreter beside
// the same expression compiled as C++ (their ratio beside its target), the
// same equation as a system module's output equation through the chain's
// evaluator (rows named a to j, one nominal changed a run), the
// parse of a 200-line script, and the longest texts of three shapes (nested
// brackets, a long sum, many statements) through the text passes and the
// engine at two lengths, whose time per character shows that every pass is
// linear.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ThreadClock.h"
#include "core/EquationFormatting.h"
#include "core/EquationText.h"
#include "model/EvaluatorWords.h"
#include "model/Screens.h"
#include "model/State.h"
#include "model/analysis/Session.h"
#include "platform/script/ScriptEngine.h"
#include "system/ModuleEquations.h"

namespace {

// 32 operations over 10 variables, as a module's output equation.
const char* kEquation =
    "y = a * Sin(b) + c * (d - e) / f ^ 2 + Sqr(g * g + h * h) - Exp(-i / j) * a"
    " + (b - c) * (d + e) / (f + g) - h * i + j / (a + 1) + Abs(b - d) * c";

double nativeEquation(const double* v) {
    const double a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7],
                 i = v[8], j = v[9];
    return a * std::sin(b) + c * (d - e) / std::pow(f, 2) + std::sqrt(g * g + h * h) -
           std::exp(-i / j) * a + (b - c) * (d + e) / (f + g) - h * i + j / (a + 1) +
           std::fabs(b - d) * c;
}

const char* kNames[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};

void BM_NativeEquation(benchmark::State& state) {
    double v[10];
    for (int k = 0; k < 10; ++k)
        v[k] = 1.0 + 0.1 * k;
    double sum = 0;
    for (auto _ : state) {
        v[0] += 1e-9;  // the chain perturbs one input per evaluation
        benchmark::DoNotOptimize(v);
        sum += nativeEquation(v);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NativeEquation);

// The interpreter and the native form in turns of a thousand evaluations
// each, so that both see the same load: "ratio" is the CPU time of the
// interpreted evaluations over that of the native ones.
void BM_InterpretedEquation(benchmark::State& state) {
    constexpr int kTurn = 1000;
    ScriptEngine engine;
    const int code = engine.Compile(kEquation);
    int slot[10];
    double v[10];
    for (int k = 0; k < 10; ++k) {
        slot[k] = engine.VariableSlot(kNames[k]);
        v[k] = 1.0 + 0.1 * k;
        engine.SetVariable(slot[k], v[k]);
    }
    const int y = engine.VariableSlot("y");
    double a = 1.0;
    double sum = 0;
    double interpreted = 0, native = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        for (int n = 0; n < kTurn; ++n) {
            a += 1e-9;
            engine.SetVariable(slot[0], a);
            if (!engine.Execute(code))
                state.SkipWithError("evaluation failed");
            sum += engine.Variable(y).rawDouble();
            benchmark::DoNotOptimize(sum);
        }
        const double middle = threadSeconds();
        for (int n = 0; n < kTurn; ++n) {
            v[0] += 1e-9;
            benchmark::DoNotOptimize(v);
            sum += nativeEquation(v);
            benchmark::DoNotOptimize(sum);
        }
        const double end = threadSeconds();
        interpreted += middle - start;
        native += end - middle;
    }
    const double evaluations = static_cast<double>(state.iterations()) * kTurn;
    state.counters["interpreted_ns"] = 1e9 * interpreted / evaluations;
    state.counters["native_ns"] = 1e9 * native / evaluations;
    state.counters["ratio"] = native > 0 ? interpreted / native : 0.0;
    state.counters["target"] = 3;
}
BENCHMARK(BM_InterpretedEquation)->Unit(benchmark::kMicrosecond);

// The same equation as module 1's output equation over rows a to j, run as
// the chain runs it at a row's nominal value, beside the native form, each
// in batches between two clock reads.
void BM_ModuleOutputEquation(benchmark::State& state) {
    const auto groups = std::make_unique<ProcessState>();
    ProcessState& s = *groups;
    fillEvaluatorWords(s);
    s.system.ModuleCount = 1;
    for (int k = 0; k < 10; ++k) {
        s.system[1].row(k + 1).ModuleParameterName = QString::fromLatin1(kNames[k]);
        s.system[1].row(k + 1).ModuleParameterNominal = 1.0 + 0.1 * k;
    }
    const ModuleForm form{QString::fromLatin1(kEquation), 10, 10};
    s.system[1].ModuleEquationRtf = form.equationText;
    ModuleEquations equations(s, s);
    double v[10];
    for (int k = 0; k < 10; ++k)
        v[k] = 1.0 + 0.1 * k;
    const ModuleEquationValue first = equations.EvaluateModuleEquation(1, form);
    if (!first.evaluated || first.value != nativeEquation(v)) {
        state.SkipWithError("the module's equation and the native form disagree");
        return;
    }
    double a = v[0], sum = 0.0;
    bool failed = false;
    const auto moduleRun = [&] {
        a += 1e-9;
        s.system[1].row(1).ModuleParameterNominal = a;
        const ModuleEquationValue y = equations.EvaluateModuleEquation(1, form);
        failed = failed || !y.evaluated;
        sum += y.value;
        benchmark::DoNotOptimize(sum);
    };
    const auto nativeRun = [&] {
        v[0] += 1e-9;
        benchmark::DoNotOptimize(v);
        sum += nativeEquation(v);
        benchmark::DoNotOptimize(sum);
    };
    const long moduleBatch = batchFor(moduleRun);
    const long nativeBatch = batchFor(nativeRun);
    double module = 0.0, native = 0.0;
    for (auto _ : state) {
        module += batchSeconds(moduleBatch, moduleRun) / double(moduleBatch);
        native += batchSeconds(nativeBatch, nativeRun) / double(nativeBatch);
    }
    if (failed)
        state.SkipWithError("evaluation failed");
    const double turns = static_cast<double>(state.iterations());
    state.counters["module_ns"] = 1e9 * module / turns;
    state.counters["native_ns"] = 1e9 * native / turns;
    state.counters["ratio"] = module / native;
}
BENCHMARK(BM_ModuleOutputEquation)->Unit(benchmark::kMillisecond);

QString twoHundredLines() {
    QString code = "Function Gain(x, k)\r\n  Gain = k * x\r\nEnd Function\r\n";
    for (int k = 0; k < 190; ++k) {
        code += QStringLiteral("v%1 = a%1 * Sin(b) + Gain(c, %1.5) ' step %1\r\n").arg(k);
        if (k % 20 == 0)
            code += QStringLiteral("If v%1 > 0 Then v%1 = -v%1\r\n").arg(k);
    }
    return code;
}

void BM_Parse200Lines(benchmark::State& state) {
    const QString code = twoHundredLines();
    for (auto _ : state) {
        ScriptEngine engine;
        benchmark::DoNotOptimize(engine.Compile(code));
    }
    state.counters["lines"] = code.count('\n');
}
BENCHMARK(BM_Parse200Lines)->Unit(benchmark::kMicrosecond);

enum Shape { Nested, Sum, Statements };

// A text of one shape, exactly length characters long.
QString shapeText(int shape, qsizetype length) {
    QString text;
    if (shape == Nested) {
        const qsizetype depth = (length - 5) / 2;
        text = "y = " + QString(depth, '(') + "a" + QString(depth, ')');
    } else if (shape == Sum) {
        text = "y = a1";
        for (int k = 2; text.size() < length; ++k)
            text += QStringLiteral(" + a%1").arg(k % 97);
    } else {
        for (int k = 1; text.size() < length; ++k)
            text += QStringLiteral("x%1 = b%2 * 2\r\n").arg(k % 89).arg(k % 83);
    }
    text.truncate(length);
    return text + QString(length - text.size(), ' ');
}

void perCharacter(benchmark::State& state, qsizetype length) {
    state.counters["per_char"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(length),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Listing, formatting and colouring, as an equation box does on leaving it.
void BM_EquationTextPasses(benchmark::State& state) {
    const auto owned = std::make_unique<Session>();
    Session& session = *owned;
    fillEvaluatorWords(session);
    const qsizetype length = state.range(1);
    const QString text = shapeText(static_cast<int>(state.range(0)), length);
    for (auto _ : state) {
        int count = 0;
        benchmark::DoNotOptimize(ListEquationVariables(session, text, count));
        const QString formatted = FormatEquationContent(session, text);
        benchmark::DoNotOptimize(
            equationColorRanges(session, formatted, {}, Screen::UserErrorWorksheet));
    }
    perCharacter(state, length);
}
BENCHMARK(BM_EquationTextPasses)
    ->ArgsProduct({{Nested, Sum, Statements}, {MaxEquationLength / 2, MaxEquationLength}})
    ->Unit(benchmark::kMillisecond);

// Compile and run; nested brackets and a long sum end with an error that the
// engine finds while reading, many statements run.
void BM_EngineLongCode(benchmark::State& state) {
    const qsizetype length = state.range(1);
    const QString text = shapeText(static_cast<int>(state.range(0)), length);
    for (auto _ : state) {
        ScriptEngine engine;
        benchmark::DoNotOptimize(engine.AddCode(text));
    }
    perCharacter(state, length);
}
BENCHMARK(BM_EngineLongCode)
    ->ArgsProduct({{Nested, Sum, Statements},
                   {ScriptEngine::kMaxCodeLength / 2, ScriptEngine::kMaxCodeLength}})
    ->Unit(benchmark::kMillisecond);

// Ten million characters, refused before any pass.
void BM_TenMillionCharactersRefused(benchmark::State& state) {
    const auto owned = std::make_unique<Session>();
    Session& session = *owned;
    fillEvaluatorWords(session);
    const QString text = shapeText(static_cast<int>(state.range(0)), 10'000'000);
    for (auto _ : state) {
        ScriptEngine engine;
        benchmark::DoNotOptimize(engine.AddCode(text));
        int count = 0;
        benchmark::DoNotOptimize(ListEquationVariables(session, text, count));
        benchmark::DoNotOptimize(FormatEquationContent(session, text));
    }
}
BENCHMARK(BM_TenMillionCharactersRefused)
    ->Arg(Nested)
    ->Arg(Sum)
    ->Arg(Statements)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
