// Connecting the data import screen to a delimited text file of 100,000 rows
// and 25 columns: the file read a block at a time, parsed, every value bound
// into the scratch table, and the first rows fetched for the grid. Beside it
// the plain work on the same file: reading it whole, decoding it and parsing
// it into rows in memory; and the same rows as a dBASE table, connected
// through its own reader. Also the parameter import of 10,000 rows into an
// instrument database of 20,000 parameters (every row's duplicate rule, its
// conversions and its write of all the import's columns, the run in one
// transaction), beside a bulk insert of the same rows in one transaction.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "data/DataImportRows.h"
#include "data/DatabaseConnection.h"
#include "data/ImportScratch.h"
#include "data/ImportSources.h"
#include "data/ImportTableModel.h"
#include "data/InstrumentDatabase.h"
#include "platform/DelimitedText.h"
#include "platform/TextFile.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 25;

QByteArray cellText(int r, int c) {
    return c % 5 == 0 ? QByteArray("Item ") + QByteArray::number(r)
                      : QByteArray::number(r * 0.001 + c, 'f', 4);
}

const QString& sourceFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("source.txt"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        QByteArray text;
        for (int c = 0; c < kColumns; ++c)
            text += (c ? "\t" : "") + QByteArray("Field ") + QByteArray::number(c + 1);
        text += "\r\n";
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                text += c ? "\t" : "";
                text += cellText(r, c);
            }
            text += "\r\n";
        }
        f.write(text);
        return p;
    }();
    return path;
}

// The same rows as a dBASE III table of character fields 12 wide.
const QString& dbaseFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        constexpr int width = 12;
        const QString p = dir.filePath(QStringLiteral("source.dbf"));
        QByteArray bytes(32, '\0');
        bytes[0] = 0x03;
        const auto put32 = [&bytes](int at, quint32 v) {
            for (int k = 0; k < 4; ++k)
                bytes[at + k] = char((v >> (8 * k)) & 0xFF);
        };
        const quint16 header = 32 + 32 * kColumns + 1;
        const quint16 record = 1 + width * kColumns;
        put32(4, kRows);
        bytes[8] = char(header & 0xFF);
        bytes[9] = char(header >> 8);
        bytes[10] = char(record & 0xFF);
        bytes[11] = char(record >> 8);
        for (int c = 0; c < kColumns; ++c) {
            QByteArray d(32, '\0');
            const QByteArray name = "F" + QByteArray::number(c + 1);
            d.replace(0, name.size(), name);
            d[11] = 'C';
            d[16] = char(width);
            bytes += d;
        }
        bytes += '\r';
        for (int r = 0; r < kRows; ++r) {
            bytes += ' ';
            for (int c = 0; c < kColumns; ++c)
                bytes += cellText(r, c).leftJustified(width, ' ', true);
        }
        bytes += '\x1a';
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }();
    return path;
}

void BM_ConnectDbaseSource(benchmark::State& state) {
    const QString& path = dbaseFile();
    for (auto _ : state) {
        ImportScratch scratch;
        const ImportReadResult r =
            readFileSource(scratch, ImportSourceKind::DBase, path, QStringLiteral("source"),
                           QStringLiteral("dBASETable"));
        if (!r.read() || scratch.table().rows != kRows) {
            state.SkipWithError("not read");
            break;
        }
        ImportTableModel model(scratch);
        model.reload();
        for (int row = 0; row < 30; ++row)
            benchmark::DoNotOptimize(model.text(row, kColumns - 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ConnectTextSource(benchmark::State& state) {
    const QString& path = sourceFile();
    for (auto _ : state) {
        ImportScratch scratch;
        const ImportReadResult r =
            readTextSource(scratch, path, {QLatin1Char('\t'), true}, QStringLiteral("CSVTable"));
        if (!r.read())
            state.SkipWithError("not read");
        ImportTableModel model(scratch);
        model.reload();
        for (int row = 0; row < 30; ++row)
            benchmark::DoNotOptimize(model.text(row, kColumns - 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadWholeFileAndParse(benchmark::State& state) {
    const QString& path = sourceFile();
    for (auto _ : state) {
        QByteArray bytes;
        readWholeFile(path, bytes);
        const QList<QStringList> rows =
            parseDelimitedText(decodeWindows1252(bytes), QLatin1Char('\t'));
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

constexpr int kStoredParameters = 20000;
constexpr int kImportedParameters = 10000;
constexpr int kStoredItems = 200;

// The instrument database before an import: 200 items of 100 parameters.
const QString& parameterDatabase() {
    static QTemporaryDir dir;
    static const QString path = [] {
        DefineInstrumentFields();
        const QString p = dir.filePath(QStringLiteral("instruments.mdb"));
        createInstrumentDatabaseFile(p);
        OpenInstrumentDatabase(p);
        DatabaseConnection db(p, DatabaseConnection::Mode::ReadWrite);
        db.transaction([&] {
            for (int i = 1; i <= kStoredItems; ++i)
                db.exec(QStringLiteral("INSERT INTO [Instruments] ([Manufacturer], "
                                       "[Model Number]) VALUES (?, ?)"),
                        {QStringLiteral("Maker %1").arg(i), QStringLiteral("M%1").arg(i)});
            for (int r = 0; r < kStoredParameters; ++r)
                db.exec(QStringLiteral("INSERT INTO [Parameters] ([Item Index], "
                                       "[Parameter Name], [Qualifier 1], [Nominal Value]) "
                                       "VALUES (?, ?, ?, ?)"),
                        {r % kStoredItems + 1, QStringLiteral("Stored %1").arg(r),
                         QStringLiteral("Range %1").arg(r % 7), r * 0.5});
            return UnitsDatabaseResult{};
        });
        return p;
    }();
    return path;
}

// The source rows: a name, a qualifier and four numbers.
struct ParameterRows {
    QList<QStringList> rows;
    ImportSourceRows source;
    ParameterRows() {
        for (int r = 0; r < kImportedParameters; ++r)
            rows.append({QStringLiteral("Imported %1").arg(r),
                         QStringLiteral("Range %1").arg(r % 7), QString::number(r * 0.25),
                         QStringLiteral("%1 V").arg(r), QString::number(r % 3),
                         QStringLiteral("0.%1").arg(r % 100)});
        source.headings = {QStringLiteral("Name"),  QStringLiteral("Q1"),
                           QStringLiteral("Value"), QStringLiteral("Range"),
                           QStringLiteral("Spec"),  QStringLiteral("Limit")};
        source.rowCount = int(rows.size());
        source.cell = [this](int row, int column) { return rows[row - 1][column]; };
    }
};

const ImportAssignments kParameterAssignments = {
    {QStringLiteral("Parameter Name"), QStringLiteral("Name")},
    {QStringLiteral("Qualifier 1"), QStringLiteral("Q1")},
    {QStringLiteral("Nominal Value"), QStringLiteral("Value")},
    {QStringLiteral("Upper Range Limit"), QStringLiteral("Range")},
    {QStringLiteral("Spec Option"), QStringLiteral("Spec")},
    {QStringLiteral("Lower Fixed"), QStringLiteral("Limit")}};

// A fresh copy of the database for each round.
QString freshParameterDatabase(QTemporaryDir& dir) {
    const QString p = dir.filePath(QStringLiteral("round.mdb"));
    QFile::remove(p);
    QFile::copy(parameterDatabase(), p);
    return p;
}

void BM_ImportParameters(benchmark::State& state) {
    const ParameterRows rows;
    QTemporaryDir dir;
    ItemRecord item;
    item.ItemIndex = kStoredItems / 2;
    item.Manufacturer = QStringLiteral("Maker %1").arg(item.ItemIndex);
    ImportRun run;
    run.first = 1;
    run.last = kImportedParameters;
    run.today = QDate(2026, 1, 2);
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshParameterDatabase(dir);
        state.ResumeTiming();
        const ImportRunResult r =
            importParameters(path, item, rows.source, kParameterAssignments, run);
        if (r.count != kImportedParameters) {
            state.SkipWithError("not imported");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kImportedParameters);
}

// The same rows and columns bound into one prepared insert, in one transaction.
void BM_BulkInsertParameters(benchmark::State& state) {
    const ParameterRows rows;
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshParameterDatabase(dir);
        state.ResumeTiming();
        DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
        const UnitsDatabaseResult r = db.transaction([&] {
            for (const QStringList& row : rows.rows) {
                if (UnitsDatabaseResult w = db.exec(
                        QStringLiteral("INSERT INTO [Parameters] ([Item Index], [Parameter Name], "
                                       "[Qualifier 1], [Nominal Value], [Upper Range Limit], "
                                       "[Spec Option], [Lower Fixed Offset]) VALUES (?, ?, ?, ?, "
                                       "?, ?, ?)"),
                        {kStoredItems / 2, row[0], row[1], row[2].toDouble(),
                         row[3].split(u' ').first().toDouble(), row[4].toInt(), row[5].toDouble()});
                    !w.ok())
                    return w;
            }
            return UnitsDatabaseResult{};
        });
        if (!r.ok()) {
            state.SkipWithError("not inserted");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kImportedParameters);
}

}  // namespace

BENCHMARK(BM_ImportParameters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BulkInsertParameters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConnectTextSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectDbaseSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeFileAndParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
