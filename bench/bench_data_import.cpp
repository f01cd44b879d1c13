// Connecting the data import screen to a delimited text file of 100,000 rows
// and 25 columns: the file read a block at a time, parsed, every value bound
// into the scratch table, and the first rows fetched for the grid. Beside it
// the plain work on the same file: reading it whole, decoding it and parsing
// it into rows in memory; and the same rows as a dBASE table, connected
// through its own reader. Also the parameter import of 10,000 rows into an
// instrument database of 20,000 parameters (every row's duplicate rule, its
// conversions and its write of all the import's columns, the run in one
// transaction), beside a bulk insert of the same rows and columns through one
// prepared statement in one transaction.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <ctime>
#include <iterator>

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

// The source rows: a name, a qualifier and four numbers, each a value the
// import takes (a number the import could not read would stop it).
struct ParameterRows {
    QList<QStringList> rows;
    ImportSourceRows source;
    ParameterRows() {
        for (int r = 0; r < kImportedParameters; ++r)
            rows.append({QStringLiteral("Imported %1").arg(r),
                         QStringLiteral("Range %1").arg(r % 7), QString::number(r * 0.25),
                         QString::number(r), QString::number(r % 3),
                         QStringLiteral("0.%1").arg(r % 100)});
        source.headings = {QStringLiteral("Name"),  QStringLiteral("Q1"),
                           QStringLiteral("Value"), QStringLiteral("Range"),
                           QStringLiteral("Option"), QStringLiteral("Limit")};
        source.rowCount = int(rows.size());
        source.cell = [this](int row, int column) { return rows[row - 1][column]; };
    }
};

const ImportAssignments kParameterAssignments = {
    {QStringLiteral("Parameter Name"), QStringLiteral("Name")},
    {QStringLiteral("Qualifier 1"), QStringLiteral("Q1")},
    {QStringLiteral("Nominal Value"), QStringLiteral("Value")},
    {QStringLiteral("Upper Range Limit"), QStringLiteral("Range")},
    {QStringLiteral("Spec Option"), QStringLiteral("Option")},
    {QStringLiteral("Lower Fixed"), QStringLiteral("Limit")}};

// A fresh copy of the database for each round.
QString freshParameterDatabase(QTemporaryDir& dir) {
    const QString p = dir.filePath(QStringLiteral("round.mdb"));
    QFile::remove(p);
    QFile::copy(parameterDatabase(), p);
    return p;
}

// CPU time of this thread, in seconds.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The columns every imported row writes, in the import's order: the item's
// index and fields, the 48 parameter columns, the resolution mark. The kind
// says what an unassigned column gets: text an empty text, a number nothing,
// a flag or small whole number 0.
enum class ColumnKind { Text, Number, Whole };
struct InsertColumn {
    const char* name;
    ColumnKind kind;
};
const InsertColumn kInsertColumns[] = {
    {"Item Index", ColumnKind::Whole},
    {"Manufacturer", ColumnKind::Text},
    {"Model Number", ColumnKind::Text},
    {"Option", ColumnKind::Text},
    {"Description", ColumnKind::Text},
    {"Serial Number", ColumnKind::Text},
    {"Control Number", ColumnKind::Text},
    {"Parameter Name", ColumnKind::Text},
    {"Qualifier 1", ColumnKind::Text},
    {"Qualifier 2", ColumnKind::Text},
    {"Measurement Area", ColumnKind::Text},
    {"Nominal Value", ColumnKind::Number},
    {"Nominal Units", ColumnKind::Text},
    {"Offset Units", ColumnKind::Text},
    {"Tolerance Category", ColumnKind::Text},
    {"Symmetric Specs", ColumnKind::Whole},
    {"Spec Option", ColumnKind::Whole},
    {"Lower Fixed Offset", ColumnKind::Number},
    {"Upper Fixed Offset", ColumnKind::Number},
    {"Lower Range Limit", ColumnKind::Number},
    {"Upper Range Limit", ColumnKind::Number},
    {"Full Scale", ColumnKind::Number},
    {"Lower % of Reading", ColumnKind::Number},
    {"Upper % of Reading", ColumnKind::Number},
    {"Lower % of Range", ColumnKind::Number},
    {"Upper % of Range", ColumnKind::Number},
    {"Lower % of Scale", ColumnKind::Number},
    {"Upper % of Scale", ColumnKind::Number},
    {"Physical Limit", ColumnKind::Number},
    {"Resolution Type", ColumnKind::Whole},
    {"Resolution Limit", ColumnKind::Number},
    {"Resolution Digits", ColumnKind::Whole},
    {"Resolution Confidence", ColumnKind::Number},
    {"Resolution Increment", ColumnKind::Number},
    {"Resolution Units Index", ColumnKind::Whole},
    {"Test Multiplier", ColumnKind::Number},
    {"Adj Multiplier", ColumnKind::Number},
    {"Sig Multiplier", ColumnKind::Number},
    {"Cal /Test Interval", ColumnKind::Number},
    {"Interval Units", ColumnKind::Text},
    {"Reliability Model", ColumnKind::Text},
    {"a", ColumnKind::Number},
    {"b", ColumnKind::Number},
    {"c", ColumnKind::Number},
    {"EOP", ColumnKind::Number},
    {"AOP", ColumnKind::Number},
    {"BOP", ColumnKind::Number},
    {"Coverage Factor", ColumnKind::Number},
    {"Bias Uncertainty", ColumnKind::Number},
    {"Error Limits", ColumnKind::Number},
    {"Sample Size", ColumnKind::Number},
    {"Confidence Level", ColumnKind::Number},
    {"Bias Offset", ColumnKind::Number},
    {"Analysis Category", ColumnKind::Text},
    {"Revision Date", ColumnKind::Number},
    {"Resolution Increment Entered", ColumnKind::Whole},
};
static_assert(std::size(kInsertColumns) == 56);

// The same rows bulk inserted, as fair as the floor can be: one transaction,
// one statement prepared once, every row writing all 56 values the import
// writes (the six assigned ones converted, the rest as the import leaves
// them) and reading back its new index, as the import does. No duplicate
// rule, no checks.
UnitsDatabaseResult bulkInsert(const QString& path, const ParameterRows& rows) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    QStringList names;
    QVariantList blank;
    for (const InsertColumn& c : kInsertColumns) {
        names << QLatin1Char('[') + QLatin1String(c.name) + QLatin1Char(']');
        blank << (c.kind == ColumnKind::Text    ? QVariant(QString())
                  : c.kind == ColumnKind::Whole ? QVariant(0)
                                                : QVariant());
    }
    auto at = [&names](const char* name) {
        return int(names.indexOf(QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']')));
    };
    const int name = at("Parameter Name"), q1 = at("Qualifier 1"), nominal = at("Nominal Value"),
              range = at("Upper Range Limit"), option = at("Spec Option"),
              lower = at("Lower Fixed Offset");
    blank[0] = kStoredItems / 2;
    blank[1] = QStringLiteral("Maker %1").arg(kStoredItems / 2);
    return db.transaction([&] {
        DatabaseConnection::Statement insert(
            db, QStringLiteral("INSERT INTO [Parameters] (") + names.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (?") +
                    QStringLiteral(", ?").repeated(names.size() - 1) +
                    QStringLiteral(") RETURNING [Parameter Index]"));
        if (!insert.status().ok())
            return insert.status();
        QVariantList values = blank;
        for (const QStringList& row : rows.rows) {
            values[name] = row[0];
            values[q1] = row[1];
            values[nominal] = row[2].toDouble();
            values[range] = row[3].toDouble();
            values[option] = row[4].toInt();
            values[lower] = row[5].toDouble();
            QList<QSqlRecord> added;
            if (UnitsDatabaseResult w = insert.exec(values, &added); !w.ok())
                return w;
        }
        return UnitsDatabaseResult{};
    });
}

// The parameter import beside the bulk insert of the same rows, each into a
// fresh copy of the database, in the same iteration; ratio is their CPU time.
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
    double import = 0, insert = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString path = freshParameterDatabase(dir);
        state.ResumeTiming();
        const double t0 = cpuSeconds();
        const ImportRunResult r =
            importParameters(path, item, rows.source, kParameterAssignments, run);
        import += cpuSeconds() - t0;
        if (r.count != kImportedParameters) {
            state.SkipWithError("not imported");
            break;
        }
        state.PauseTiming();
        path = freshParameterDatabase(dir);
        const double t1 = cpuSeconds();
        const UnitsDatabaseResult w = bulkInsert(path, rows);
        insert += cpuSeconds() - t1;
        state.ResumeTiming();
        if (!w.ok()) {
            state.SkipWithError("not inserted");
            break;
        }
    }
    const double n = double(state.iterations());
    state.counters["import_ms"] = import / n * 1e3;
    state.counters["insert_ms"] = insert / n * 1e3;
    state.counters["ratio"] = insert > 0 ? import / insert : 0;
    state.counters["target"] = 1.8;
    state.SetItemsProcessed(state.iterations() * kImportedParameters);
}

}  // namespace

BENCHMARK(BM_ImportParameters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConnectTextSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectDbaseSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeFileAndParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
