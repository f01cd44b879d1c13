// The instrument browser's reads: the parameters of one item (a connection
// of their own, the layout check, the query, every row fetched) and the
// finder that runs on every selection (layout check, refresh, search), each
// against the bare SELECT of the same rows on a connection kept open.
// 10,000 items with 5 parameters each, in the layout the program creates.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cmath>
#include <functional>
#include <string>

#include "BenchGroups.h"
#include "InstrumentBenchData.h"
#include "data/DatabaseConnection.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/RecordSet.h"

namespace {

// database() builds the file once and stores its path, open flag and sort key in the ProcessState
// shared by all three benchmarks. The bare SELECT sorts by that same key, so it reads the rows in
// the order the browser's query is set to use.
constexpr int kItems = 10000;
constexpr int kParametersPerItem = 5;
constexpr qint32 kItem = 5000;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString database(ProcessState& groups) {
    static const QString path = [&groups] {
        const QString p = folder().filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        fillInstrumentDatabase(p, kItems, kParametersPerItem);
        // The measured functions are given a state made from groups and no path, so these three
        // settings must be in place before they are called. That is why benchmarks call database()
        // even where they ignore its result.
        groups.InstrumentDatabasePath = p;
        groups.InstrumentDbOpen = true;
        groups.ParameterSortKey = QStringLiteral("Parameter Name");
        return p;
    }();
    return path;
}

void BM_BareSelectOnAnOpenConnection(benchmark::State& state, ProcessState& groups) {
    // Opened before the loop, so connecting is not timed. It must also come before the SQL is
    // built, because database() sets the ParameterSortKey read there.
    DatabaseConnection db(database(groups), DatabaseConnection::Mode::ReadOnly);
    const QString sql = QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ? ") +
                        sortClause(QStringLiteral("Parameters"), groups.ParameterSortKey);
    qsizetype rows = 0;
    std::string failure;
    for (auto _ : state) {
        // A fresh list per iteration, so the count is that of one query.
        QList<QSqlRecord> out;
        if (const UnitsDatabaseResult r = db.exec(sql, {kItem}, &out); !r.ok())
            failure = r.description.toStdString();
        rows = out.size();
        benchmark::DoNotOptimize(rows);
    }
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    else if (rows != kParametersPerItem)
        state.SkipWithError(("the query gives " + std::to_string(rows) + " rows").c_str());
}

void BM_QueryParametersOfItem(benchmark::State& state, ProcessState& groups) {
    database(groups);
    RecordSet set;
    for (auto _ : state) {
        QueryParametersOfItem(instrumentDbStateOf(groups, groups), set, kItem);
        benchmark::DoNotOptimize(set.recordCount());
    }
    // The query returns no result here. A failure shows in ErrorFlag or in a wrong row count.
    if (groups.ErrorFlag || set.recordCount() != kParametersPerItem)
        state.SkipWithError("the query does not give the item's parameters");
}

void BM_FindInstrumentParameter(benchmark::State& state, ProcessState& groups) {
    database(groups);
    RecordSet set;
    // The rows are fetched once, outside the timing, and each search then works on this filled
    // set.
    QueryParametersOfItem(instrumentDbStateOf(groups, groups), set, kItem);
    // These texts must equal what the fill wrote for the item. For 5000 they are S5000 and
    // C-05000, padded to five digits, with Maker 0 (5000 % 40) and M-200 (5000 % 300) below.
    const QString serial = QStringLiteral("S%1").arg(kItem);
    const QString control = QStringLiteral("C-%1").arg(kItem, 5, 10, QLatin1Char('0'));
    for (auto _ : state) {
        // Without this, every search after the first would start on the row already found.
        set.moveFirst();
        FindInstrumentParameter(
            instrumentDbStateOf(groups, groups), set, QStringLiteral("Maker %1").arg(kItem % 40),
            QStringLiteral("M-%1").arg(kItem % 300), serial, control, QStringLiteral("Parameter 3"),
            QStringLiteral("Range 3"), QString());
        benchmark::DoNotOptimize(set.currentRow());
    }
    // Rows count from 0, so Parameter 3 is expected on row 3 of the names in order. A search that
    // never left the first row fails this check. With more than ten parameters a text sort would
    // put Parameter 10 before Parameter 3 and shift the row.
    if (groups.ErrorFlag || set.currentRow() != 3)
        state.SkipWithError("the finder does not land on the parameter");
}

}  // namespace

int main(int argc, char** argv) {
    // folder() creates the directory here, so it exists before the variable names it and before
    // any benchmark writes to it.
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    ProcessState groups;
    bindNumbersTo(groups);
    // std::ref passes the one groups object, as RegisterBenchmark would otherwise store a copy.
    benchmark::RegisterBenchmark("BM_BareSelectOnAnOpenConnection", BM_BareSelectOnAnOpenConnection,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_QueryParametersOfItem", BM_QueryParametersOfItem,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindInstrumentParameter", BM_FindInstrumentParameter,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
