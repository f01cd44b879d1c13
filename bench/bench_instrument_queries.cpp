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
#include <string>

#include "InstrumentBenchData.h"
#include "data/DatabaseConnection.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/RecordSet.h"
#include "model/State.h"

namespace {

constexpr int kItems = 10000;
constexpr int kParametersPerItem = 5;
constexpr qint32 kItem = 5000;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString database() {
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        fillInstrumentDatabase(p, kItems, kParametersPerItem);
        InstrumentDatabasePath = p;
        InstrumentDbOpen = true;
        ParameterSortKey = QStringLiteral("Parameter Name");
        return p;
    }();
    return path;
}

void BM_BareSelectOnAnOpenConnection(benchmark::State& state) {
    DatabaseConnection db(database(), DatabaseConnection::Mode::ReadOnly);
    const QString sql = QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ? ") +
                        sortClause(QStringLiteral("Parameters"), ParameterSortKey);
    qsizetype rows = 0;
    std::string failure;
    for (auto _ : state) {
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
BENCHMARK(BM_BareSelectOnAnOpenConnection)->Unit(benchmark::kMicrosecond);

void BM_QueryParametersOfItem(benchmark::State& state) {
    database();
    RecordSet set;
    for (auto _ : state) {
        QueryParametersOfItem(gSession, gSettings, set, kItem);
        benchmark::DoNotOptimize(set.recordCount());
    }
    if (ErrorFlag || set.recordCount() != kParametersPerItem)
        state.SkipWithError("the query does not give the item's parameters");
}
BENCHMARK(BM_QueryParametersOfItem)->Unit(benchmark::kMicrosecond);

void BM_FindInstrumentParameter(benchmark::State& state) {
    database();
    RecordSet set;
    QueryParametersOfItem(gSession, gSettings, set, kItem);
    const QString serial = QStringLiteral("S%1").arg(kItem);
    const QString control = QStringLiteral("C-%1").arg(kItem, 5, 10, QLatin1Char('0'));
    for (auto _ : state) {
        set.moveFirst();
        FindInstrumentParameter(
            gSession, gSettings, set, QStringLiteral("Maker %1").arg(kItem % 40),
            QStringLiteral("M-%1").arg(kItem % 300), serial, control, QStringLiteral("Parameter 3"),
            QStringLiteral("Range 3"), QString());
        benchmark::DoNotOptimize(set.currentRow());
    }
    if (ErrorFlag || set.currentRow() != 3)
        state.SkipWithError("the finder does not land on the parameter");
}
BENCHMARK(BM_FindInstrumentParameter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
