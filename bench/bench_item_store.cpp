// The item worksheet's writes on an item with 1,000 parameters in a database
// of 10,000 items: Update (the item and the identification of its
// parameters, in one transaction on a connection of its own, the layout
// check included) against the bare UPDATE statements of the same rows on a
// connection kept open; Add of a serial-numbered item with the copy of its
// model's 1,000 parameters against the bare INSERT ... SELECT of those rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <string>

#include "BenchGroups.h"
#include "InstrumentBenchData.h"
#include "data/DatabaseConnection.h"
#include "data/InstrumentDatabase.h"
#include "data/ItemStore.h"

namespace {

// All four benchmarks write to one database file, built on first use, and run in the order main
// registers them. The updates leave the number of rows unchanged, and the inserts delete what they
// added after each iteration, so every iteration meets tables of the same size. The model item is
// expected at index kItems + 1, right after the filled items, and the first added item at kItems +
// 2.
constexpr int kItems = 10000;
constexpr int kParameters = 1000;
constexpr qint32 kItem = 5000;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Item kItem gets 1,000 parameters; a model item of its own make and model
// (no serial, no control number) gets 1,000 more.
QString database(ProcessState& groups) {
    // Runs once. The paths and the open flag are set in the groups of the first caller, which is
    // the object all benchmarks share.
    static const QString path = [&groups] {
        const QString p = folder().filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        // Filled with no parameters, so the table holds only the 2,000 rows added below.
        fillInstrumentDatabase(p, kItems, 0);
        DatabaseConnection db(p, DatabaseConnection::Mode::ReadWrite);
        // One transaction for all the inserts. SQLite would otherwise commit each of the 2,001
        // rows on its own, which makes the setup very slow.
        db.transaction([&] {
            db.exec(
                QStringLiteral("INSERT INTO [Instruments] ([Manufacturer], [Model Number], "
                               "[Option], [Serial Number], [Control Number]) VALUES "
                               "('Model Maker', 'MM-1', '', '', '')"));
            QList<QSqlRecord> rows;
            // last_insert_rowid belongs to the connection and changes with each insert, so it must
            // be read on db before the first parameter is written.
            db.exec(QStringLiteral("SELECT last_insert_rowid()"), {}, &rows);
            const qint32 model = rows.first().value(0).toInt();
            // Both owners get the same parameters, for example Parameter 2 with Range 2 and
            // nominal value 3, so the update and the copy handle equal numbers of similar rows.
            for (const qint32 owner : {kItem, model}) {
                for (int k = 0; k < kParameters; ++k)
                    db.exec(QStringLiteral("INSERT INTO [Parameters] ([Item Index], "
                                           "[Parameter Name], [Qualifier 1], [Measurement Area], "
                                           "[Nominal Value], [Nominal Units], [Offset Units], "
                                           "[Tolerance Category], [Upper Fixed Offset], "
                                           "[Lower Fixed Offset], [EOP]) VALUES (?, ?, ?, "
                                           "'Electrical', ?, 'V', 'mV', 'Two-Sided', 0.5, 0.5, "
                                           "0.95)"),
                            {owner, QStringLiteral("Parameter %1").arg(k),
                             QStringLiteral("Range %1").arg(k), k * 1.5});
            }
            return UnitsDatabaseResult{};
        });
        DefineInstrumentFields();
        groups.InstrumentDatabasePath = p;
        groups.InstrumentDbOpen = true;
        return p;
    }();
    return path;
}

ItemEntries itemEntries(int iteration) {
    ItemEntries e;
    e[kManufacturerBox] = QStringLiteral("Maker %1").arg(kItem % 40);
    e[kModelNumberBox] = QStringLiteral("M-%1").arg(kItem % 300);
    // Switches between Description 1 and Description 0, so each update changes the stored text.
    // The other entries stay the same in every iteration: Maker 0, M-200, S5000 and C-05000 for
    // item 5000.
    e[kDescriptionBox] = QStringLiteral("Description %1").arg(iteration % 2);
    e[kSerialNumberBox] = QStringLiteral("S%1").arg(kItem);
    e[kControlNumberBox] = QStringLiteral("C-%1").arg(kItem, 5, 10, QLatin1Char('0'));
    e[kRecallIntervalBox] = QStringLiteral("12");
    e[kReferenceStandardBox] = QStringLiteral("0");
    return e;
}

// Called after the loop, so a failure inside it is only noted while timing and the last message is
// the one reported.
void reportFailure(benchmark::State& state, const std::string& failure) {
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
}

void BM_BareUpdateOnAnOpenConnection(benchmark::State& state, ProcessState& groups) {
    // Opened before the loop, so the time holds the statements and their commit but no connecting.
    DatabaseConnection db(database(groups), DatabaseConnection::Mode::ReadWrite);
    int i = 0;
    std::string failure;
    for (auto _ : state) {
        const ItemEntries e = itemEntries(++i);
        // Both statements share one transaction, as in the update this is compared with, so each
        // iteration pays for one commit.
        const UnitsDatabaseResult r = db.transaction([&] {
            UnitsDatabaseResult step = db.exec(
                QStringLiteral("UPDATE [Instruments] SET [Description] = ? WHERE [Item Index] = ?"),
                {e[kDescriptionBox], kItem});
            // A failed first statement ends the step here, and its error becomes the result of the
            // transaction.
            if (!step.ok())
                return step;
            return db.exec(QStringLiteral("UPDATE [Parameters] SET [Manufacturer] = ?, "
                                          "[Model Number] = ?, [Option] = ?, [Description] = ?, "
                                          "[Serial Number] = ?, [Control Number] = ? WHERE "
                                          "[Item Index] = ?"),
                           {e[kManufacturerBox], e[kModelNumberBox], e[kOptionBox],
                            e[kDescriptionBox], e[kSerialNumberBox], e[kControlNumberBox], kItem});
        });
        if (!r.ok())
            failure = r.description.toStdString();
    }
    reportFailure(state, failure);
}

// The path is fetched before the loop, so building the database on first use is not timed.
void BM_UpdateItemRow(benchmark::State& state, ProcessState& groups) {
    const QString path = database(groups);
    int i = 0;
    std::string failure;
    for (auto _ : state) {
        if (const UnitsDatabaseResult r = UpdateItemRow(groups, path, kItem, itemEntries(++i));
            !r.ok())
            failure = r.description.toStdString();
    }
    reportFailure(state, failure);
}

// The rows an add wrote are taken away again outside the timing.
void dropAdded(DatabaseConnection& db, qint32 firstNewParameter) {
    // The index was read before the first add, so all rows from it upward were written by the loop
    // and the original parameters stay.
    db.exec(QStringLiteral("DELETE FROM [Parameters] WHERE [Parameter Index] >= ?"),
            {firstNewParameter});
    // The model item at kItems + 1 (10001) must survive, as the next iteration copies from it.
    // Only items from 10002 on are deleted, and after the bare insert, which adds no item, there
    // are none.
    db.exec(QStringLiteral("DELETE FROM [Instruments] WHERE [Item Index] > ?"), {kItems + 1});
}

qint32 nextParameterIndex(DatabaseConnection& db) {
    QList<QSqlRecord> rows;
    // With 2,000 parameters numbered from 1 this gives 2001. On an empty table max is NULL and
    // toInt returns 0.
    db.exec(QStringLiteral("SELECT max([Parameter Index]) + 1 FROM [Parameters]"), {}, &rows);
    return rows.first().value(0).toInt();
}

void BM_BareInsertSelectOnAnOpenConnection(benchmark::State& state, ProcessState& groups) {
    DatabaseConnection db(database(groups), DatabaseConnection::Mode::ReadWrite);
    // Must be read before the loop. Taken after an insert, it would lie above the new rows and
    // dropAdded would leave them in place.
    const qint32 first = nextParameterIndex(db);
    std::string failure;
    for (auto _ : state) {
        const UnitsDatabaseResult r = db.transaction([&] {
            // The first eight placeholders give the copies their new owner and identification, and
            // the remaining columns are taken from the source row. The ninth selects the model's
            // rows. So 1,000 rows of item 10001 are written again for item 10002, which needs no
            // row in Instruments here.
            return db.exec(
                QStringLiteral(
                    "INSERT INTO [Parameters] ([Item Index], [Manufacturer], [Model Number], "
                    "[Option], [Description], [Serial Number], [Control Number], "
                    "[Revision Date], [Parameter Name], [Qualifier 1], [Measurement Area], "
                    "[Nominal Value], [Nominal Units], [Offset Units], [Tolerance Category], "
                    "[Upper Fixed Offset], [Lower Fixed Offset], [EOP]) SELECT ?, ?, ?, ?, ?, ?, "
                    "?, ?, [Parameter Name], [Qualifier 1], [Measurement Area], [Nominal Value], "
                    "[Nominal Units], [Offset Units], [Tolerance Category], [Upper Fixed "
                    "Offset], [Lower Fixed Offset], [EOP] FROM [Parameters] WHERE [Item Index] = "
                    "?"),
                {kItems + 2, QStringLiteral("Model Maker"), QStringLiteral("MM-1"), QString(),
                 QString(), QStringLiteral("SN-1"), QString(),
                 QDate::currentDate().toString(Qt::ISODate), kItems + 1});
        });
        if (!r.ok())
            failure = r.description.toStdString();
        // The clean-up is not timed, but it has to happen in each iteration, or the table would
        // grow by 1,000 rows every time and later inserts would meet a larger one.
        state.PauseTiming();
        dropAdded(db, first);
        state.ResumeTiming();
    }
    reportFailure(state, failure);
}

void BM_AddItemRowWithTheModelsParameters(benchmark::State& state, ProcessState& groups) {
    const QString path = database(groups);
    // A second connection to the file, used only to read the first index and to clean up. It holds
    // no transaction open while AddItemRow writes, which matters because SQLite allows one writer
    // at a time.
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    const qint32 first = nextParameterIndex(db);
    // Make and model equal those of the model item, and the serial number sets the new item apart
    // from it. The same entries can be added again because each added item is deleted before the
    // next add.
    ItemEntries e;
    e[kManufacturerBox] = QStringLiteral("Model Maker");
    e[kModelNumberBox] = QStringLiteral("MM-1");
    e[kSerialNumberBox] = QStringLiteral("SN-1");
    std::string failure;
    int copied = 0;
    for (auto _ : state) {
        const ItemWriteResult w = AddItemRow(path, e, QDate::currentDate());
        if (!w.result.ok())
            failure = w.result.description.toStdString();
        copied = w.parametersCopied;
        state.PauseTiming();
        dropAdded(db, first);
        state.ResumeTiming();
    }
    // Shown beside the time so that a reader can see the copy took place: 1,000 when the model's
    // parameters were copied, 0 when only the item was written.
    state.counters["copied"] = copied;
    reportFailure(state, failure);
}

}  // namespace

int main(int argc, char** argv) {
    // Set before anything else in the program runs. The call also creates the temporary folder
    // that database() writes to.
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    ProcessState groups;
    bindNumbersTo(groups);
    // std::ref keeps all four benchmarks on the same groups, since extra arguments are otherwise
    // stored by value.
    benchmark::RegisterBenchmark("BM_BareUpdateOnAnOpenConnection", BM_BareUpdateOnAnOpenConnection,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_UpdateItemRow", BM_UpdateItemRow, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareInsertSelectOnAnOpenConnection",
                                 BM_BareInsertSelectOnAnOpenConnection, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AddItemRowWithTheModelsParameters",
                                 BM_AddItemRowWithTheModelsParameters, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
