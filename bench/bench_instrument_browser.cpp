// The instrument database browser on a database of 10,000 items with 10
// parameters each (100,000 rows): opening it (the whole load, both lists
// filled and positioned, the detail panel shown) and a move to another item
// (the item read, its parameters queried, the first shown). Beside them, the
// parameters query of a move on the same data with and without the index on
// the parameters' item, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <string>

#include "BenchWindowGroups.h"
#include "InstrumentBenchData.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/RecordSet.h"
#include "data/UnitsDatabase.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "platform/Profile.h"
#include "platform/ui/DataGrid.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// main owns one ProcessState and hands it to every benchmark. The first that needs data makes
// database() build the files and fill in that state, and later ones reuse both. Each benchmark
// compares its last result with these two counts after its loop, so a database that was not filled
// ends in an error instead of a very short time.
constexpr int kItems = 10000;
constexpr int kParametersPerItem = 10;
// BM_ItemRowChange also moves to kItem + 1, so both numbers must be keys of filled items.
constexpr qint32 kItem = 5000;

// The folder is made on the first call, which main makes before the application object exists, and
// is removed with its files when the statics are destroyed after main.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The database as the program creates it, and a copy without the index.
const QString& database(ProcessState& groups) {
    // The lambda runs on the first call only. Later calls return the path and leave their argument
    // untouched, which works because all benchmarks are given the same groups.
    static const QString path = [&groups] {
        const QString p = folder().filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        fillInstrumentDatabase(p, kItems, kParametersPerItem);
        const QString bare = folder().filePath(QStringLiteral("unindexed.mdb"));
        // The copy takes the file as it is now, so it must follow the fill for both databases to
        // hold the same rows.
        QFile::copy(p, bare);
        {
            // The inner block ends the life of db before removeDatabase is called. Qt warns that a
            // connection is still in use if a QSqlDatabase or QSqlQuery on it is alive at that
            // point.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "drop");
            db.setDatabaseName(bare);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("DROP INDEX [ParametersOfItem]"));
            db.close();
        }
        QSqlDatabase::removeDatabase("drop");

        const QString units = folder().filePath(QStringLiteral("units.mdb"));
        createUnitsDatabaseFile(units);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "units");
            db.setDatabaseName(units);
            db.open();
            QSqlQuery q(db);
            q.exec(
                QStringLiteral("INSERT INTO [Areas] ([Area Index], [Measurement Area]) "
                               "VALUES (1, 'Electrical')"));
            // Without a column list the values must match the table's columns in number and order,
            // so a change to the layout of Units has to be made here too.
            q.exec(
                QStringLiteral("INSERT INTO [Units] VALUES (1, 1, 'Electrical', 'V', 'volt', "
                               "'Volts', 1)"));
            q.exec(
                QStringLiteral("INSERT INTO [Units] VALUES (2, 1, 'Electrical', 'mV', "
                               "'millivolt', 'Volts', 0.001)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("units");
        WriteProfileString(QStringLiteral("Units Database"), QStringLiteral("Database Name"),
                           units);
        WriteProfileString(QStringLiteral("Instrument Database"), QStringLiteral("Database Name"),
                           p);
        // Done inside the one-time setup so that either browser benchmark can run first, or alone
        // under a filter.
        groups.HomeFolder = folder().path();
        SharedResources::instance();
        installParameterUnitsLookup(
            {groups.records.MeasurementArea, groups.ErrorFlag, groups.UnitsDatabasePath});
        return p;
    }();
    return path;
}

QString unindexed(ProcessState& groups) {
    // Called for its effect, not its path: the copy without the index is made there, and would be
    // missing if only this benchmark were selected.
    database(groups);
    return folder().filePath(QStringLiteral("unindexed.mdb"));
}

void BM_OpenBrowser(benchmark::State& state, ProcessState& groups) {
    database(groups);
    // Both browser benchmarks set the item themselves, so neither depends on where the other left
    // the shared state.
    groups.SelectedItemIndex = {kItem, 0};
    int items = 0, parameters = 0;
    for (auto _ : state) {
        // Built and destroyed in every iteration, so both are part of the time. The counts are
        // copied out because the browser no longer exists when they are checked.
        InstrumentDataBase browser(
            InstrumentDataBase::partsOf({groups, groups, groups}, ParameterSide::Subject),
            instrumentBrowserHostOver({groups, groups, groups},
                                      servicesOver({groups, groups, groups}), ParameterSide::Subject));
        browser.show();
        // Showing a window leaves events queued. Handling them here keeps that work inside the
        // measured opening.
        QApplication::processEvents();
        items = browser.Data1.recordCount();
        parameters = browser.Data2.recordCount();
        browser.done(QDialog::Rejected);
    }
    if (items != kItems || parameters != kParametersPerItem)
        state.SkipWithError("the browser does not list the items and the item's parameters");
}

void BM_ItemRowChange(benchmark::State& state, ProcessState& groups) {
    database(groups);
    groups.SelectedItemIndex = {kItem, 0};
    InstrumentDataBase browser(InstrumentDataBase::partsOf({groups, groups, groups}, ParameterSide::Subject),
                               instrumentBrowserHostOver({groups, groups, groups},
                                                         servicesOver({groups, groups, groups}), ParameterSide::Subject));
    browser.show();
    QApplication::processEvents();
    // A row depends on the sort order, so it is looked up by key, once and before the timing
    // starts.
    const int rows[] = {browser.Data1.rowOfKey(kItem), browser.Data1.rowOfKey(kItem + 1)};
    int turn = 0;
    for (auto _ : state) {
        // The record set and the grid are put on the same row before the handler is called, so it
        // finds them in agreement.
        browser.Data1.setCurrentRow(rows[turn]);
        browser.grdItems->setCurrentRow(rows[turn]);
        browser.grdItems_RowChanged();
        // Alternates between the two rows so that each iteration is a real move and not a repeat
        // of the current row.
        turn = 1 - turn;
    }
    // turn has already been flipped after the last move, so 1 - turn is the row last used. After
    // three iterations the moves were 0, 1, 0 and turn is 1, which gives rows[0].
    if (browser.Data2.recordCount() != kParametersPerItem ||
        groups.TransferItem.ItemIndex != browser.Data1.keyAt(rows[1 - turn]))
        state.SkipWithError("the move does not list the item's parameters");
    browser.done(QDialog::Rejected);
}

// One body for both query benchmarks, so the file is their only difference. The path is worked out
// before the call, which keeps building the database out of the time.
void queryParameters(benchmark::State& state, const QString& path) {
    RecordSet set;
    const QString sql = QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ? ") +
                        sortClause(QStringLiteral("Parameters"), QStringLiteral("Parameter Name"));
    std::string failure;
    for (auto _ : state) {
        // A later success does not clear failure, so one failed query is enough to fail the run.
        if (const UnitsDatabaseResult r =
                set.bind(path, QStringLiteral("Parameters"), sql, {kItem});
            !r.ok())
            failure = r.description.toStdString();
        benchmark::DoNotOptimize(set.recordCount());
    }
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    else if (set.recordCount() != kParametersPerItem)
        state.SkipWithError("the query does not give the item's parameters");
}

void BM_ParametersQueryWithIndex(benchmark::State& state, ProcessState& groups) {
    queryParameters(state, database(groups));
}

void BM_ParametersQueryWithoutIndex(benchmark::State& state, ProcessState& groups) {
    queryParameters(state, unindexed(groups));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name when QApplication is constructed, so the variable has to be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // RegisterBenchmark stores its extra arguments by value. std::ref makes each benchmark work on
    // the groups of main, where database() leaves its settings.
    benchmark::RegisterBenchmark("BM_OpenBrowser", BM_OpenBrowser, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ItemRowChange", BM_ItemRowChange, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ParametersQueryWithIndex", BM_ParametersQueryWithIndex,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ParametersQueryWithoutIndex", BM_ParametersQueryWithoutIndex,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Unloaded while app still exists, since it is destroyed only when main returns.
    SharedResources::unload();
    return 0;
}
