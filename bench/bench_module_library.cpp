// The module library of 2,000 modules with 20 parameters each (40,000 rows):
// the update window loaded over it (the library located, the list read and
// filled, the module's parameters listed) beside the bare query of the
// module list on an open connection; and the Add of a module with 30
// parameter rows (checks, duplicate test, inserts in one transaction, the
// list read again in its order) beside the same inserts in one transaction
// on an open connection; and the access window opened over the same library
// (located, its list read and filled, the first row's parameters listed)
// beside the bare queries of both its lists on an open connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

#include "BenchWindowGroups.h"
#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryEdits.h"
#include "data/ModuleLibraryRecords.h"
#include "data/ui/ModuleDatabase.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "document/AnalysisDocument.h"
#include "platform/Profile.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Sizes the fill and is also the exact count that both window benchmarks check after loading. That
// check holds only while the library has just the modules of the fill, so whatever adds modules
// has to run after them.
constexpr int kModules = 2000;
constexpr int kParametersPerModule = 20;

// Made on the first call, which is in main before the application exists, and removed with its
// contents when the process ends. The database and new.mdl both lie in it.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The static initializer fills the library once per process, on the first call. Every benchmark
// calls this before its timed loop, so a filtered run of any one of them still finds the library
// and the fill is never in the times.
const QString& library() {
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("library.mdb"));
        createDatabaseFile(p, moduleLibraryStatements());
        {
            // The connection and its query live in a block of their own because
            // QSqlDatabase::removeDatabase needs both gone. Called while they still stand, it
            // warns and leaves them unusable.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
            db.setDatabaseName(p);
            db.open();
            // One transaction around all 42,040 inserts (20 categories, 20 types, 2,000 modules,
            // 40,000 parameters). Without it SQLite would commit each insert on its own and the
            // fill would take far longer.
            db.transaction();
            QSqlQuery q(db);
            // Type c is tied to Category c by the loop counter, not by a key read back, so the
            // rows match only if a new table numbers its rows from 1 in insert order. The module
            // number m is used the same way for the parameter rows.
            for (int c = 1; c <= 20; ++c) {
                q.prepare(QStringLiteral("INSERT INTO [Categories] ([Category]) VALUES (?)"));
                q.addBindValue(QStringLiteral("Category %1").arg(c));
                q.exec();
                q.prepare(QStringLiteral(
                    "INSERT INTO [Types] ([Type], [Category Index], [Category]) VALUES (?, ?, ?)"));
                q.addBindValue(QStringLiteral("Type %1").arg(c));
                q.addBindValue(c);
                q.addBindValue(QStringLiteral("Category %1").arg(c));
                q.exec();
            }
            for (int m = 1; m <= kModules; ++m) {
                // Spreads the modules evenly over the 20 categories, 100 in each: m = 1 gives 2, m
                // = 19 gives 20, and m = 20 wraps round to 1. The result stays within 1 to 20, the
                // numbers inserted above.
                const int c = m % 20 + 1;
                q.prepare(QStringLiteral(
                    "INSERT INTO [Modules] ([Category Index], [Type Index], [Name], [Category], "
                    "[Type], [Manufacturer], [File Name], [File Location]) VALUES (?, ?, ?, ?, ?, "
                    "?, ?, ?)"));
                for (const QVariant& v :
                     QVariantList{c, c, QStringLiteral("Module %1").arg(m),
                                  QStringLiteral("Category %1").arg(c),
                                  QStringLiteral("Type %1").arg(c), QStringLiteral("Maker"),
                                  QStringLiteral("m%1.mdl").arg(m), QStringLiteral("/modules")})
                    q.addBindValue(v);
                q.exec();
                for (int r = 1; r <= kParametersPerModule; ++r) {
                    q.prepare(QStringLiteral(
                        "INSERT INTO [Parameter List] ([Module Index], [Category Index], [Category "
                        "Type], [Category Name], [Parameter Name], [Description]) VALUES (?, ?, ?, "
                        "?, ?, ?)"));
                    for (const QVariant& v : QVariantList{m, c, QStringLiteral("Type %1").arg(c),
                                                          QStringLiteral("Category %1").arg(c),
                                                          QStringLiteral("P%1").arg(r),
                                                          QStringLiteral("Parameter %1").arg(r)})
                        q.addBindValue(v);
                    q.exec();
                }
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("fill");
        // The windows below are handed no path. This profile entry is where the library is named
        // for them, so it is written before the first window is made.
        WriteProfileString(kModuleLibrarySection, kModuleLibraryKey, p);
        QFile module(folder().filePath(QStringLiteral("new.mdl")));
        // Opening for writing is enough to create the file, empty; the destructor closes it.
        // BM_AddModule gives this name and folder for the modules it adds.
        module.open(QIODevice::WriteOnly);
        return p;
    }();
    return path;
}

void BM_LoadUpdateWindow(benchmark::State& state, ProcessState& groups) {
    // Called for its effect only: the library and its profile entry must be there before the loop
    // starts.
    library();
    ResetAnalysis(groups, groups, groups);
    groups.CurrentModule = 2;
    // File name and folder are those the fill gave to module 1000, so the current module is one
    // that the library holds.
    groups.ModuleFilePath[2] = QStringLiteral("/modules/m1000.mdl");
    groups.ModuleFileName[2] = QStringLiteral("m1000.mdl");
    groups.ModuleFileFolder[2] = QStringLiteral("/modules");
    for (auto _ : state) {
        // Made and destroyed inside the loop, so each iteration pays for a new window and nothing
        // loaded by the one before can shorten it.
        ModuleLibraryInterface w(ModuleLibraryInterface::partsOf(groupsOf(groups)),
                                 ModuleLibraryInterface::fileCommandsOver(groupsOf(groups)),
                                 nullptr);
        w.Form_Load();
        benchmark::DoNotOptimize(w.moduleListCount());
        // A list cut short would load faster and pass for a good time, so a wrong count is
        // reported as an error.
        if (w.moduleListCount() != kModules)
            state.SkipWithError("the module list is not complete");
    }
}

void BM_ModuleListQueryOnOpenConnection(benchmark::State& state) {
    // Opened once, outside the loop: the times hold the query and the reading of its rows, not the
    // opening of the file.
    DatabaseConnection db(library(), DatabaseConnection::Mode::ReadOnly);
    for (auto _ : state) {
        QList<QSqlRecord> rows;
        db.exec(QStringLiteral("SELECT * FROM [Modules]") + moduleListOrder(), {}, &rows);
        benchmark::DoNotOptimize(rows.size());
    }
}

// Before the Add benchmarks, which grow the library.
void BM_OpenAccessWindow(benchmark::State& state, ProcessState& groups) {
    library();
    ResetAnalysis(groups, groups, groups);
    groups.CurrentModule = 2;
    for (auto _ : state) {
        ModuleDatabase w(
            ModuleDatabase::partsOf(groupsOf(groups)),
            ModuleDatabase::openersOver(groupsOf(groups), servicesOver(groupsOf(groups))), nullptr);
        w.Form_Load();
        // The slot is called directly, with no mouse event. It has to follow Form_Load, which
        // fills the list that the click selects from.
        w.ss_Modules_CellClicked(1, 1);
        benchmark::DoNotOptimize(w.moduleCount());
        if (w.moduleCount() != kModules)
            state.SkipWithError("the module list is not complete");
    }
}

void BM_AccessListsQueriesOnOpenConnection(benchmark::State& state) {
    DatabaseConnection db(library(), DatabaseConnection::Mode::ReadOnly);
    for (auto _ : state) {
        QList<QSqlRecord> rows;
        db.exec(QStringLiteral("SELECT * FROM [Modules]") +
                    moduleListOrderBy({QStringLiteral("Category"), QStringLiteral("Type"),
                                       QStringLiteral("Description")}),
                {}, &rows);
        QList<QSqlRecord> parameters;
        // The first column of the first module row is bound as the module's index, as the click in
        // the window picks one module. Taking first() needs a list that isn't empty, which the
        // fill provides; 20 parameter rows come back.
        db.exec(QStringLiteral("SELECT * FROM [Parameter List] WHERE [Module Index] = ? ORDER BY "
                               "[Parameter Index]"),
                {rows.first().value(0)}, &parameters);
        benchmark::DoNotOptimize(parameters.size());
    }
}

// Gives R1 with "Row 1" up to R30 with "Row 30", so no name comes twice within a module. Both Add
// benchmarks build the list before their loops and insert the same rows.
QList<LibraryParameterRow> rows30() {
    QList<LibraryParameterRow> rows;
    for (int r = 1; r <= 30; ++r)
        rows.append({QStringLiteral("R%1").arg(r), QStringLiteral("Row %1").arg(r)});
    return rows;
}

void BM_AddModule(benchmark::State& state) {
    Session session;
    session.ModuleLibraryPath = library();
    const QList<LibraryParameterRow> rows = rows30();
    // Each run adds modules of names of its own.
    static int n = 0;
    qint32 index = 0;
    for (auto _ : state) {
        ModuleLibraryEntry e;
        // The library may run this function several times with growing iteration counts. The
        // static counter carries on between those calls, so "Added 1" isn't offered again to the
        // duplicate test.
        e.Name = QStringLiteral("Added %1").arg(++n);
        // Category 3 and Type 3 are a pair that the fill inserted, so the entry refers to rows
        // that exist.
        e.Category = QStringLiteral("Category 3");
        e.Type = QStringLiteral("Type 3");
        e.FileName = QStringLiteral("new.mdl");
        e.FileLocation = folder().path();
        const LibraryEditResult r =
            AddModuleToLibrary(session, QStringLiteral("System Model"), e, rows, index);
        QList<QSqlRecord> list;
        // The list grows by one module with each iteration, so this read covers a little more than
        // the 2,000 of the fill.
        readLibraryModules(session.ModuleLibraryPath, list);
        benchmark::DoNotOptimize(list.size());
        if (r.outcome != LibraryEdit::Done)
            state.SkipWithError("the module was not added");
    }
}

void BM_SameInsertsOnOpenConnection(benchmark::State& state) {
    DatabaseConnection db(library(), DatabaseConnection::Mode::ReadWrite);
    const QList<LibraryParameterRow> rows = rows30();
    int n = 0;
    for (auto _ : state) {
        db.transaction([&] {
            db.exec(QStringLiteral("INSERT INTO [Modules] ([Category Index], [Type Index], [Name], "
                                   "[Category], [Type], [File Name], [File Location]) VALUES (3, "
                                   "3, ?, 'Category 3', 'Type 3', 'new.mdl', '/x')"),
                    {QStringLiteral("Bare %1").arg(++n)});
            QList<QSqlRecord> id;
            // Read before the parameter rows go in: SQLite keeps one last row id for each
            // connection, and the first parameter insert would replace the module's id with its
            // own.
            db.exec(QStringLiteral("SELECT last_insert_rowid()"), {}, &id);
            for (const LibraryParameterRow& r : rows)
                db.exec(
                    QStringLiteral("INSERT INTO [Parameter List] ([Module Index], [Category "
                                   "Index], [Category Type], [Category Name], [Parameter Name], "
                                   "[Description]) VALUES (?, 3, 'Type 3', 'Category 3', ?, ?)"),
                    {id.first().value(0), r.name, r.description});
            return UnitsDatabaseResult{};
        });
    }
}

}  // namespace

// Both environment variables are set before QApplication is constructed, since Qt picks its
// platform plugin there. Benchmarks run in the order of registration, which puts the two that grow
// the library last.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // std::ref is needed because RegisterBenchmark keeps copies of its extra arguments; with it,
    // both window benchmarks work on the one ProcessState bound above.
    benchmark::RegisterBenchmark("BM_LoadUpdateWindow", BM_LoadUpdateWindow, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ModuleListQueryOnOpenConnection",
                                 BM_ModuleListQueryOnOpenConnection)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenAccessWindow", BM_OpenAccessWindow, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AccessListsQueriesOnOpenConnection",
                                 BM_AccessListsQueriesOnOpenConnection)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AddModule", BM_AddModule)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SameInsertsOnOpenConnection", BM_SameInsertsOnOpenConnection)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Unloaded while the QApplication still stands; it is destroyed only when main returns.
    SharedResources::unload();
    return 0;
}
