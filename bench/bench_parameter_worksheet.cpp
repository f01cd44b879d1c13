// The parameter update worksheet opened on an item of 500 parameters in a
// database of 20,000 parameter rows (the whole load: the item's rows read,
// the row in front shown, the grid filled), beside the bare query of the same
// rows on a connection already open, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "InstrumentBenchData.h"
#include "data/InstrumentDatabase.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "ui/SharedResources.h"

namespace {

constexpr int kItems = 40;
constexpr int kParametersPerItem = 500;
constexpr qint32 kItem = 20;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

const QString& database() {
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        fillInstrumentDatabase(p, kItems, kParametersPerItem);
        WriteProfileString(QStringLiteral("Instrument Database"), QStringLiteral("Database Name"),
                           p);
        HomeFolder = folder().path();
        SharedResources::instance();
        installParameterUnitsLookup(gAnalysis, gSession, gSettings);
        return p;
    }();
    return path;
}

void BM_OpenWorksheet(benchmark::State& state) {
    database();
    CurrentScreen = Screen::InstrumentDataBase;
    TransferItem.ItemIndex = kItem;
    int rows = 0;
    for (auto _ : state) {
        TransferParameter.ParameterIndex = -1;
        ParameterUpdateWorksheet w(gAnalysis, gSession, gSettings);
        w.show();
        QApplication::processEvents();
        rows = w.RecordCount;
        w.done(QDialog::Rejected);
    }
    if (rows != kParametersPerItem)
        state.SkipWithError("the worksheet does not list the item's parameters");
}
BENCHMARK(BM_OpenWorksheet)->Unit(benchmark::kMillisecond);

void BM_BareQueryOfTheItemsRows(benchmark::State& state) {
    const QString path = database();
    int rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bare");
        db.setDatabaseName(path);
        db.open();
        for (auto _ : state) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(
                QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ? ORDER BY "
                               "[Parameter Name], [Parameter Index]"));
            q.addBindValue(kItem);
            q.exec();
            rows = 0;
            while (q.next()) {
                benchmark::DoNotOptimize(q.value(8));
                ++rows;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("bare");
    if (rows != kParametersPerItem)
        state.SkipWithError("the query does not give the item's parameters");
}
BENCHMARK(BM_BareQueryOfTheItemsRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
