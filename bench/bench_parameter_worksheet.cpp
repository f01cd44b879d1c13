// The parameter update worksheet opened on an item of 500 parameters in a
// database of 20,000 parameter rows (the whole load: the item's rows read,
// the row in front shown, the grid filled), beside the bare query of the same
// rows on a connection already open, in the same run. Then Add of one
// parameter to that item (the item and duplicate look-ups, the insert in its
// transaction, the item's rows read again in sort order and the new row
// shown) beside the bare insert of a row on a connection already open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "BenchWindowGroups.h"
#include "InstrumentBenchData.h"
#include "data/InstrumentDatabase.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Times the worksheet's load and its Add command, each against plain SQL on the same SQLite file.
// The first benchmark to run builds the database in a temporary folder, and the later ones reuse
// it through database(). All of them share one ProcessState, which carries the chosen item to the
// worksheet. The Add and insert benchmarks delete their row after each pass with the clock
// stopped, so the next pass meets the same table.
constexpr int kItems = 40;
constexpr int kParametersPerItem = 500;
constexpr qint32 kItem = 20;

// The folder is made on the first call, which comes from main, and is removed with its files when
// the program's statics are destroyed.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Builds the database once per process and afterwards just returns its path. The benchmark library
// may call a benchmark function several times while it settles the count of iterations, so the
// build must not repeat. The settings go into the groups of the first call alone, which suffices
// because main hands the same object to each benchmark.
const QString& database(ProcessState& groups) {
    static const QString path = [&groups] {
        const QString p = folder().filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        fillInstrumentDatabase(p, kItems, kParametersPerItem);
        WriteProfileString(QStringLiteral("Instrument Database"), QStringLiteral("Database Name"),
                           p);
        groups.HomeFolder = folder().path();
        SharedResources::instance();
        installParameterUnitsLookup(
            {groups.records.MeasurementArea, groups.ErrorFlag, groups.UnitsDatabasePath});
        return p;
    }();
    return path;
}

void BM_OpenWorksheet(benchmark::State& state, ProcessState& groups) {
    database(groups);
    groups.CurrentScreen = Screen::InstrumentDataBase;
    groups.TransferItem.ItemIndex = kItem;
    int rows = 0;
    for (auto _ : state) {
        // Reset in each pass, so that each window opens from the same transfer values whatever the
        // one before it left there.
        groups.TransferParameter.ParameterIndex = -1;
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({groups, groups, groups}, ParameterSide::Subject),
                                   servicesOver({groups, groups, groups}));
        w.show();
        // Handles the events that show() has queued, so that their work counts as part of opening.
        QApplication::processEvents();
        rows = w.RecordCount;
        w.done(QDialog::Rejected);
    }
    // A fast figure from an empty or partly filled worksheet would mean nothing, so any count but
    // 500 in the last pass is reported as an error.
    if (rows != kParametersPerItem)
        state.SkipWithError("the worksheet does not list the item's parameters");
}

void BM_BareQueryOfTheItemsRows(benchmark::State& state, ProcessState& groups) {
    const QString path = database(groups);
    int rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bare");
        db.setDatabaseName(path);
        db.open();
        for (auto _ : state) {
            QSqlQuery q(db);
            // Must be set before the query is executed. The rows are walked once, and forward only
            // spares Qt from caching them.
            q.setForwardOnly(true);
            // The index comes second in the order to settle the sequence of parameters with equal
            // names.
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
    // The block above has ended by now, so no QSqlDatabase handle or query still uses the
    // connection; Qt warns when one does.
    QSqlDatabase::removeDatabase("bare");
    if (rows != kParametersPerItem)
        state.SkipWithError("the query does not give the item's parameters");
}

// Deletes through a connection of its own, opened and dropped within the call. The match is on the
// name alone, across all items, so the name passed must belong to no row but the benchmark's.
void removeRow(const QString& path, const QString& name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "remove");
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM [Parameters] WHERE [Parameter Name] = ?"));
    q.addBindValue(name);
    q.exec();
    q.finish();
    db.close();
    // The handle is emptied first, because a live copy would still hold the connection when its
    // name is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("remove");
}

void BM_AddParameter(benchmark::State& state, ProcessState& groups) {
    const QString path = database(groups);
    groups.CurrentScreen = Screen::InstrumentDataBase;
    groups.TransferItem.ItemIndex = kItem;
    groups.TransferItem.Manufacturer = QStringLiteral("Maker %1").arg(kItem);
    groups.TransferItem.ModelNumber = QStringLiteral("M-%1").arg(kItem);
    groups.TransferItem.Option.clear();
    groups.TransferItem.SerialNumber = QStringLiteral("S%1").arg(kItem);
    // Padded with zeros to five digits: item 20 gives C-00020.
    groups.TransferItem.ControlNumber = QStringLiteral("C-%1").arg(kItem, 5, 10, QLatin1Char('0'));
    groups.TransferParameter.ParameterIndex = -1;
    // One window serves all passes, so opening it is not in the figure.
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({groups, groups, groups}, ParameterSide::Subject),
                               servicesOver({groups, groups, groups}));
    const QString name = QStringLiteral("Added parameter");
    int rows = 0;
    for (auto _ : state) {
        w.FieldBox[6]->setText(name);
        w.mnu_Edit_Click(0);
        rows = w.RecordCount;
        state.PauseTiming();
        // Add looks for duplicates, so a row left behind would stand in the way of the next pass.
        removeRow(path, name);
        state.ResumeTiming();
    }
    w.done(QDialog::Rejected);
    // The item's 500 rows and the added one make 501, as counted before the row is removed again.
    if (rows != kParametersPerItem + 1)
        state.SkipWithError("the parameter was not added to the item");
}

void BM_BareInsertOfAParameter(benchmark::State& state, ProcessState& groups) {
    const QString path = database(groups);
    const QString name = QStringLiteral("Inserted parameter");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "insert");
        db.setDatabaseName(path);
        db.open();
        for (auto _ : state) {
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT INTO [Parameters] ([Item Index], [Manufacturer], [Model "
                               "Number], [Parameter Name], [Nominal Value]) VALUES (?, ?, ?, ?, "
                               "?)"));
            q.addBindValue(kItem);
            q.addBindValue(QStringLiteral("Maker %1").arg(kItem));
            q.addBindValue(QStringLiteral("M-%1").arg(kItem));
            q.addBindValue(name);
            q.addBindValue(1.0);
            // No transaction is opened here, so SQLite commits each insert by itself and the
            // commit is part of the time.
            q.exec();
            state.PauseTiming();
            // Takes the row out again off the clock, so that the table does not grow with the
            // count of passes.
            QSqlQuery d(db);
            d.prepare(QStringLiteral("DELETE FROM [Parameters] WHERE [Parameter Name] = ?"));
            d.addBindValue(name);
            d.exec();
            state.ResumeTiming();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("insert");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come before database() writes its profile entry. The call to folder() also creates the
    // temporary folder.
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // Passed with std::ref because the library stores a copy of each argument; a copied
    // ProcessState would lack the settings that database() makes just once.
    benchmark::RegisterBenchmark("BM_OpenWorksheet", BM_OpenWorksheet, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareQueryOfTheItemsRows", BM_BareQueryOfTheItemsRows,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AddParameter", BM_AddParameter, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareInsertOfAParameter", BM_BareInsertOfAParameter,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
