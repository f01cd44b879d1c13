// One keystroke in the instrument windows' find box: the first item, in the
// list's order, whose sort field begins with the typed text. The find goes
// through the index of the field's folded texts; beside it the same look-up
// without the index, a pass over every row. The index itself is built once
// per list and sort field. 10,000 items, as in the browser's benchmark.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>

#include "BenchGroups.h"
#include "InstrumentBenchData.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ItemFind.h"
#include "data/RecordSet.h"

namespace {

constexpr int kItems = 10000;
constexpr int kParametersPerItem = 10;
const QString kField = QStringLiteral("Control Number");
// Near the end of the list, as a user types the number of a late item.
const QString kTyped = QStringLiteral("c-098");

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

RecordSet& items(ProcessState& groups) {
    QTemporaryDir& dir = folder();
    static RecordSet set;
    static const bool filled = [&dir, &groups] {
        DefineInstrumentFields();
        const QString p = dir.filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        fillInstrumentDatabase(p, kItems, kParametersPerItem);
        groups.InstrumentDatabasePath = p;
        return set
            .bind(p, QStringLiteral("Instruments"),
                  QStringLiteral("SELECT * FROM [Instruments] ") +
                      sortClause(QStringLiteral("Instruments"), kField))
            .ok();
    }();
    (void)filled;
    return set;
}

void check(benchmark::State& state, int row, ProcessState& groups) {
    const RecordSet& set = items(groups);
    if (set.recordCount() != kItems)
        state.SkipWithError("the benchmark database was not filled");
    else if (row < 0 || !set.value(row, kField).toString().startsWith(kTyped, Qt::CaseInsensitive))
        state.SkipWithError("the find did not find the item");
}

void BM_FindKeystrokeWithIndex(benchmark::State& state, ProcessState& groups) {
    const ItemFindIndex index(groups.DateFormatString, items(groups), kField);
    int row = -1;
    for (auto _ : state) {
        row = index.findFirstLike(kTyped);
        benchmark::DoNotOptimize(row);
    }
    check(state, row, groups);
}

void BM_FindKeystrokeWithoutIndex(benchmark::State& state, ProcessState& groups) {
    int row = -1;
    for (auto _ : state) {
        row = findFirstLikeByScan(groups.DateFormatString, items(groups), kField, kTyped);
        benchmark::DoNotOptimize(row);
    }
    check(state, row, groups);
}

// The first keystroke after a sort: the index built, then used.
void BM_FindIndexBuilt(benchmark::State& state, ProcessState& groups) {
    int row = -1;
    for (auto _ : state) {
        const ItemFindIndex index(groups.DateFormatString, items(groups), kField);
        row = index.findFirstLike(kTyped);
        benchmark::DoNotOptimize(row);
    }
    check(state, row, groups);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    ProcessState groups;
    bindNumbersTo(groups);
    benchmark::RegisterBenchmark("BM_FindKeystrokeWithIndex", BM_FindKeystrokeWithIndex,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindKeystrokeWithoutIndex", BM_FindKeystrokeWithoutIndex,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindIndexBuilt", BM_FindIndexBuilt, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
