// Inserting three root variables in the middle of 200 with a full
// correlation table (the grid and every table moved), beside copying the same
// tables; and an error source file with a 5000-value sample written and read
// back, beside a plain read of the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "model/RootVariableTables.h"
#include "platform/TextFile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/ErrorSourceFile.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Runs four benchmarks in turn. The two table benchmarks work on one ProcessState that main owns
// and passes by reference, and each calls fillTables before its timed loop, so neither depends on
// what the other left behind. The worksheet benchmark drives a real UserErrorWorksheet and pairs
// each insert with a delete of the same rows, so that each pass starts from 200 rows again. The
// two file benchmarks don't use the ProcessState; they share sampleSource and each writes to a
// temporary folder of its own.
constexpr int kVariables = 200;
constexpr int kSampleValues = 5000;

// Puts the tables into one known state, whatever ran before. Rows are counted from 1, so the loops
// run from 1 up to and including kVariables.
void fillTables(ProcessState& groups) {
    // This overwrites the whole object, so the separator, the number binding, the sizes and the
    // values all have to be set after it.
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    bindNumbersTo(groups);
    groups.root.RootVariableCount = kVariables;
    // Sizing comes before the fill loop, which writes by index up to kVariables and grows nothing
    // itself.
    ResizeErrorSourceTables(groups, groups, kVariables);
    groups.root.UserCorrelation.redim(kVariables, kVariables);
    groups.root.UserPairCounts.redim(kVariables, kVariables);
    groups.root.UserPairCompensating.redim(kVariables, kVariables);
    // Starting from the constant 0 lets every variable be appended the same way: "y = 0 + x1 + x2"
    // and so on up to x200.
    QString equation = QStringLiteral("y = 0");
    for (int i = 1; i <= kVariables; ++i) {
        groups.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        groups.root.RootStdUncertainty[i] = 0.001 * i;
        groups.root.RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.0000");
        // The values differ by row: variable 200 has the mean 1.0 + 0.01 * 200 = 3.0 and the
        // uncertainty 0.2.
        groups.root.RootMeanValue[i] = 1.0 + 0.01 * i;
        groups.root.RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        groups.root.RootIncluded[i] = true;
        groups.root.RootOffsetUnitFactor[i] = 1.0;
        groups.root.RootVariableComments[i] = QStringLiteral("comment %1").arg(i);
        // Fills the pairs above the diagonal only, 200 * 199 / 2 = 19,900 of them; row 200 has
        // none.
        for (int j = i + 1; j <= kVariables; ++j)
            groups.root.UserCorrelation.at(i, j) = 0.01;
        equation += QStringLiteral(" + x%1").arg(i);
    }
    groups.root.UserParameterEquation = equation;
    groups.records.SUParameter.ToleranceUnitFactor = 1.0;
    // Turned off before a worksheet exists, because a message waiting for an answer would stall an
    // unattended run.
    groups.ShowUserInsertMessage = groups.ShowUserDeleteMessage = groups.ShowUserWorksheetMessage =
        false;
}

// What the insert moves, copied and assigned back twice (the insert and the
// delete that undoes it).
void BM_CopyRowTables(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            // Plain auto makes new objects here, not references into groups.
            auto names = groups.root.RootVariableNames;
            auto u = groups.root.RootStdUncertainty;
            auto mean = groups.root.RootMeanValue;
            auto comments = groups.root.RootVariableComments;
            auto correlation = groups.root.UserCorrelation;
            auto counts = groups.root.UserPairCounts;
            // One write into each copy makes it a copy of its own.
            names[1] = QStringLiteral("x");
            // The source table still holds the same data at this point, so a type that shares data
            // between copies has to make its real copy now.
            u[1] = 0.0;
            mean[1] = 0.0;
            comments[1] = QStringLiteral("c");
            correlation.at(1, 2) = 0.5;
            counts.at(1, 2) = 1;
            benchmark::DoNotOptimize(names);
            groups.root.RootVariableNames = names;
            groups.root.RootStdUncertainty = u;
            groups.root.RootMeanValue = mean;
            groups.root.RootVariableComments = comments;
            groups.root.UserCorrelation = correlation;
            groups.root.UserPairCounts = counts;
        }
    }
}

// Three rows inserted before row 100 and deleted again, through the grid
// and the tables.
void BM_InsertThreeRowsAndDelete(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    // The worksheet is destroyed at the end of this function, while groups, owned by main, lives
    // on.
    auto w = std::make_unique<UserErrorWorksheet>(UserErrorWorksheet::partsOf(groupsOf(groups)),
                                                  servicesOver(groupsOf(groups)));
    w->Form_Load();
    w->rootGrid().grid()->setFocus();
    for (auto _ : state) {
        // The column comes before the row in these calls. Rows 100 to 102 are selected, which
        // makes three rows to insert.
        w->rootGrid().grid()->SetActiveCell(1, 100);
        w->rootGrid().grid()->SetSelection(1, 100, UserErrorWorksheet::ColMean, 102);
        w->InsertRootVariables();
        // The insert pushed x100 down to row 103 and left the new rows at 100 to 102, so the same
        // selection is set again for the delete to take exactly those.
        w->rootGrid().grid()->SetActiveCell(1, 100);
        w->rootGrid().grid()->SetSelection(1, 100, UserErrorWorksheet::ColMean, 102);
        w->DeleteRootVariables();
        benchmark::DoNotOptimize(groups.root.RootVariableCount);
    }
    // Checked outside the timed loop. An insert without its delete would leave x100 at 103 and
    // another name here.
    if (groups.root.RootVariableNames.value(100) != QLatin1String("x100"))
        state.SkipWithError("the rows did not come back");
}

// Builds the same sample on every call, with three lists that run in parallel, one entry per
// value.
ErrorSourceData sampleSource() {
    ErrorSourceData d;
    d.VariableName = QStringLiteral("Resistor1");
    d.ParameterName = QStringLiteral("Reference resistor");
    d.DistributionName = QStringLiteral("Normal");
    d.SampleSize = kSampleValues;
    for (int i = 0; i < kSampleValues; ++i) {
        // The two remainders vary the digits without a random source. For i = 100 they are 3 and
        // 9, giving 100 + 0.0003 - 0.00027 = 100.00003, which fits the five decimal places stored
        // beside it.
        d.SampleValues << 100.0 + 0.0001 * (i % 97) - 0.00003 * (i % 13);
        d.SampleDecimalPlaces << 5;
        d.SampleFormats << QString();
    }
    return d;
}

void BM_ErrorSourceFileWriteAndRead(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.esu"));
    const ErrorSourceData d = sampleSource();
    for (auto _ : state) {
        // An empty result means the file was written.
        if (!WriteErrorSourceFile(path, d, 0.001, QStringLiteral("notes")).isEmpty())
            state.SkipWithError("not written");
        // New objects on each pass, so a read starts with nothing left from the pass before.
        ErrorSourceData back;
        ErrorSourceFileExtras extras;
        if (!ReadErrorSourceFile(path, back, extras))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(back.SampleValues);
    }
}

// The same file's lines read and split, each sample line's number parsed.
void BM_PlainReadOfTheSameLines(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.esu"));
    // Written once before the loop, so only reading and parsing are timed.
    WriteErrorSourceFile(path, sampleSource(), 0.001, QStringLiteral("notes"));
    for (auto _ : state) {
        QByteArray bytes;
        readWholeFile(path, bytes);
        double sum = 0.0;
        for (const QByteArray& line : bytes.split('\n'))
            sum += line.left(line.indexOf(',')).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin; the bench then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // RegisterBenchmark keeps its extra arguments by value, so std::ref is what hands the
    // benchmark this one object and not a copy.
    benchmark::RegisterBenchmark("BM_CopyRowTables", BM_CopyRowTables, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_InsertThreeRowsAndDelete", BM_InsertThreeRowsAndDelete,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ErrorSourceFileWriteAndRead", BM_ErrorSourceFileWriteAndRead)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainReadOfTheSameLines", BM_PlainReadOfTheSameLines)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while the QApplication still exists; app is destroyed only when main returns.
    SharedResources::unload();
    return 0;
}
