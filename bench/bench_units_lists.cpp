// A units list filled from the units database, as every window fills one:
// a connection of its own (open, name collation, query, close) around the
// fill, against the bare query of the same rows on a connection kept open.
// 51 units in one area of a database of 200 areas. Also the units editor's
// refill of its unit columns for such an area.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <string>

#include "BenchWindowGroups.h"
#include "data/DatabaseConnection.h"
#include "data/UnitsDatabase.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsSelection.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Compares filling unit lists through the program's own code with a plain query for the same rows.
// The temporary folder appears on first use, holds the one database file all benchmarks read, and
// is deleted when the program exits. Each benchmark asks for the database path before its loop, so
// building the file is never timed. After the loop each checks for 51 units, because a quick pass
// over an empty or wrong list would otherwise look like a good figure.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Must be one of the generated names, Area 0 to Area 199.
const QString kArea = QStringLiteral("Area 100");

// The static initializer runs the lambda on the first call and later calls return the stored path,
// so the benchmarks can run in any order or alone.
QString database() {
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("units.mdb"));
        createUnitsDatabaseFile(p);
        {
            // The inner block destroys the query and the connection object before removeDatabase
            // below, which Qt requires: a connection still in use there brings a warning and
            // leaves its queries invalid.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
            db.setDatabaseName(p);
            db.open();
            // One transaction covers all 200 + 200 * 51 = 10 400 inserts; without it SQLite would
            // commit each one separately, which is far slower.
            db.transaction();
            QSqlQuery q(db);
            for (int a = 0; a < 200; ++a) {
                const QString area = QStringLiteral("Area %1").arg(a);
                q.prepare("INSERT INTO [Areas] ([Measurement Area]) VALUES (?)");
                q.addBindValue(area);
                q.exec();
                // The key SQLite gave the area row links its units to it, so it is read before the
                // next insert changes it.
                const int index = q.lastInsertId().toInt();
                for (int u = 0; u < 51; ++u) {
                    q.prepare(
                        "INSERT INTO [Units] ([Area Index], [Measurement Area], [Units], "
                        "[Units Group], [Multipliers]) VALUES (?, ?, ?, ?, ?)");
                    q.addBindValue(index);
                    q.addBindValue(area);
                    q.addBindValue(QStringLiteral("u%1").arg(u));
                    // Three groups of 17 units, interleaved: u0, u3 and u6 fall in G0. Sorting by
                    // group and multiplier therefore differs from insertion order.
                    q.addBindValue(QStringLiteral("G%1").arg(u % 3));
                    q.addBindValue(1.0 + u);
                    q.exec();
                }
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("fill");
        return p;
    }();
    return path;
}

void BM_FillUnitsCombo(benchmark::State& state, ProcessState& groups) {
    groups.UnitsDatabasePath = database();
    QComboBox box;
    for (auto _ : state) {
        // Set anew in each pass, so every fill starts from the same selection.
        QString area = kArea;
        QString units = QStringLiteral("u25");
        FillUnitsCombo(groups, &box, area, units);
        benchmark::DoNotOptimize(box.count());
    }
    // The box is reused across passes, so this also shows that a refill replaces the old entries
    // instead of adding to them.
    if (box.count() != 51)
        state.SkipWithError("the list does not hold the 51 units");
}

void BM_BareQueryOnAnOpenConnection(benchmark::State& state) {
    // Opened outside the loop, so opening and closing are left out of this figure.
    DatabaseConnection db(database(), DatabaseConnection::Mode::ReadOnly);
    const QString sql =
        QStringLiteral(
            "SELECT [Units], [Multipliers] FROM [Units] WHERE [Measurement Area] "
            "= ? COLLATE ") +
        QLatin1String(kNameCollation) + QStringLiteral(" ORDER BY [Units Group] COLLATE ") +
        QLatin1String(kNameCollation) + QStringLiteral(", [Multipliers], [Units Index]");
    qsizetype rows = 0;
    std::string failure;
    for (auto _ : state) {
        QList<QSqlRecord> out;
        if (const UnitsDatabaseResult r = db.exec(sql, {kArea}, &out); !r.ok())
            failure = r.description.toStdString();
        rows = out.size();
        benchmark::DoNotOptimize(rows);
    }
    // A query error is reported ahead of the row count, since a failed query's count would hide
    // the real cause.
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    else if (rows != 51)
        state.SkipWithError(("the query gives " + std::to_string(rows) + " units, not 51").c_str());
}

// The units editor's area selection: the four unit columns refilled for an
// area of 51 units, the first unit loaded into the fields and the command
// state looked up, as a click in the area list does.
void BM_UnitsEditorAreaSelection(benchmark::State& state, ProcessState& groups) {
    groups.UnitsDatabasePath = database();
    UnitsRevision editor(UnitsRevision::partsOf(groupsOf(groups)), servicesOver(groupsOf(groups)),
                         UnitsSelection{kArea, {}});
    editor.Form_Load();
    auto* areas = editor.findChild<QListWidget*>(QStringLiteral("List0"));
    auto* units = editor.findChild<QListWidget*>(QStringLiteral("List2"));
    const int a = areas->row(areas->findItems(kArea, Qt::MatchExactly).value(0));
    const int b =
        areas->row(areas->findItems(QStringLiteral("Area 101"), Qt::MatchExactly).value(0));
    bool first = true;
    for (auto _ : state) {
        // Selecting the row that is already current raises no change signal, so the passes
        // alternate between two areas of equal size. The first goes to Area 101 because the editor
        // was opened on Area 100.
        areas->setCurrentRow(first ? b : a);
        first = !first;
        benchmark::DoNotOptimize(units->count());
    }
    if (units->count() != 51)
        state.SkipWithError("the unit columns do not hold the 51 units");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before the application and its services are created, so a lookup of this variable during
    // their setup already finds the temporary folder.
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_FillUnitsCombo", BM_FillUnitsCombo, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareQueryOnAnOpenConnection", BM_BareQueryOnAnOpenConnection)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_UnitsEditorAreaSelection", BM_UnitsEditorAreaSelection,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done before main returns, while the QApplication is still alive.
    SharedResources::unload();
    return 0;
}
