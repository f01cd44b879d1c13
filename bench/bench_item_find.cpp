// One keystroke in the instrument windows' find box: the first item, in the
// list's order, whose sort field begins with the typed text. The find goes
// through the index of the field's folded texts; beside it the same look-up
// without the index, a pass over every row. The index itself is built once
// per list and sort field. 10,000 items, as in the browser's benchmark.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "InstrumentBenchData.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ItemFind.h"
#include "data/RecordSet.h"
#include "model/State.h"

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

RecordSet& items() {
    QTemporaryDir& dir = folder();
    static RecordSet set;
    static const bool filled = [&dir] {
        DefineInstrumentFields();
        const QString p = dir.filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        fillInstrumentDatabase(p, kItems, kParametersPerItem);
        InstrumentDatabasePath = p;
        return set
            .bind(p, QStringLiteral("Instruments"),
                  QStringLiteral("SELECT * FROM [Instruments] ") +
                      sortClause(QStringLiteral("Instruments"), kField))
            .ok();
    }();
    (void)filled;
    return set;
}

void check(benchmark::State& state, int row) {
    const RecordSet& set = items();
    if (set.recordCount() != kItems)
        state.SkipWithError("the benchmark database was not filled");
    else if (row < 0 || !set.value(row, kField).toString().startsWith(kTyped, Qt::CaseInsensitive))
        state.SkipWithError("the find did not find the item");
}

void BM_FindKeystrokeWithIndex(benchmark::State& state) {
    const ItemFindIndex index(gSettings, items(), kField);
    int row = -1;
    for (auto _ : state) {
        row = index.findFirstLike(kTyped);
        benchmark::DoNotOptimize(row);
    }
    check(state, row);
}
BENCHMARK(BM_FindKeystrokeWithIndex)->Unit(benchmark::kMicrosecond);

void BM_FindKeystrokeWithoutIndex(benchmark::State& state) {
    int row = -1;
    for (auto _ : state) {
        row = findFirstLikeByScan(gSettings, items(), kField, kTyped);
        benchmark::DoNotOptimize(row);
    }
    check(state, row);
}
BENCHMARK(BM_FindKeystrokeWithoutIndex)->Unit(benchmark::kMicrosecond);

// The first keystroke after a sort: the index built, then used.
void BM_FindIndexBuilt(benchmark::State& state) {
    int row = -1;
    for (auto _ : state) {
        const ItemFindIndex index(gSettings, items(), kField);
        row = index.findFirstLike(kTyped);
        benchmark::DoNotOptimize(row);
    }
    check(state, row);
}
BENCHMARK(BM_FindIndexBuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
