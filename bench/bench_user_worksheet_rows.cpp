// Inserting three root variables in the middle of 200 with a full
// correlation table (the grid and every table moved), beside copying the same
// tables; and an error source file with a 5000-value sample written and read
// back, beside a plain read of the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/ErrorSourceFile.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

constexpr int kVariables = 200;
constexpr int kSampleValues = 5000;

void fillTables() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    RootVariableCount = kVariables;
    ResizeErrorSourceTables(gAnalysis, gSession, kVariables);
    UserCorrelation.redim(kVariables, kVariables);
    UserPairCounts.redim(kVariables, kVariables);
    UserPairCompensating.redim(kVariables, kVariables);
    QString equation = QStringLiteral("y = 0");
    for (int i = 1; i <= kVariables; ++i) {
        RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        RootStdUncertainty[i] = 0.001 * i;
        RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.0000");
        RootMeanValue[i] = 1.0 + 0.01 * i;
        RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        RootIncluded[i] = true;
        RootOffsetUnitFactor[i] = 1.0;
        RootVariableComments[i] = QStringLiteral("comment %1").arg(i);
        for (int j = i + 1; j <= kVariables; ++j)
            UserCorrelation.at(i, j) = 0.01;
        equation += QStringLiteral(" + x%1").arg(i);
    }
    UserParameterEquation = equation;
    SUParameter.ToleranceUnitFactor = 1.0;
    ShowUserInsertMessage = ShowUserDeleteMessage = ShowUserWorksheetMessage = false;
}

// What the insert moves, copied and assigned back twice (the insert and the
// delete that undoes it).
void BM_CopyRowTables(benchmark::State& state) {
    fillTables();
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            auto names = RootVariableNames;
            auto u = RootStdUncertainty;
            auto mean = RootMeanValue;
            auto comments = RootVariableComments;
            auto correlation = UserCorrelation;
            auto counts = UserPairCounts;
            // One write into each copy makes it a copy of its own.
            names[1] = QStringLiteral("x");
            u[1] = 0.0;
            mean[1] = 0.0;
            comments[1] = QStringLiteral("c");
            correlation.at(1, 2) = 0.5;
            counts.at(1, 2) = 1;
            benchmark::DoNotOptimize(names);
            RootVariableNames = names;
            RootStdUncertainty = u;
            RootMeanValue = mean;
            RootVariableComments = comments;
            UserCorrelation = correlation;
            UserPairCounts = counts;
        }
    }
}
BENCHMARK(BM_CopyRowTables)->Unit(benchmark::kMillisecond);

// Three rows inserted before row 100 and deleted again, through the grid
// and the tables.
void BM_InsertThreeRowsAndDelete(benchmark::State& state) {
    fillTables();
    auto w = std::make_unique<UserErrorWorksheet>(ProcessGroups());
    w->Form_Load();
    w->SS->setFocus();
    for (auto _ : state) {
        w->SS->SetActiveCell(1, 100);
        w->SS->SetSelection(1, 100, UserErrorWorksheet::ColMean, 102);
        w->InsertRootVariables();
        w->SS->SetActiveCell(1, 100);
        w->SS->SetSelection(1, 100, UserErrorWorksheet::ColMean, 102);
        w->DeleteRootVariables();
        benchmark::DoNotOptimize(RootVariableCount);
    }
    if (RootVariableNames.value(100) != QLatin1String("x100"))
        state.SkipWithError("the rows did not come back");
}
BENCHMARK(BM_InsertThreeRowsAndDelete)->Unit(benchmark::kMillisecond);

ErrorSourceData sampleSource() {
    ErrorSourceData d;
    d.VariableName = QStringLiteral("Resistor1");
    d.ParameterName = QStringLiteral("Reference resistor");
    d.DistributionName = QStringLiteral("Normal");
    d.SampleSize = kSampleValues;
    for (int i = 0; i < kSampleValues; ++i) {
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
        if (!WriteErrorSourceFile(path, d, 0.001, QStringLiteral("notes")).isEmpty())
            state.SkipWithError("not written");
        ErrorSourceData back;
        ErrorSourceFileExtras extras;
        if (!ReadErrorSourceFile(path, back, extras))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(back.SampleValues);
    }
}
BENCHMARK(BM_ErrorSourceFileWriteAndRead)->Unit(benchmark::kMillisecond);

// The same file's lines read and split, each sample line's number parsed.
void BM_PlainReadOfTheSameLines(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.esu"));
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
BENCHMARK(BM_PlainReadOfTheSameLines)->Unit(benchmark::kMillisecond);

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
