// Connecting the data import screen to a delimited text file of 100,000 rows
// and 25 columns: the file read a block at a time, parsed, every value bound
// into the scratch table, and the first rows fetched for the grid. Beside it
// the plain work on the same file: reading it whole, decoding it and parsing
// it into rows in memory; and the same rows as a dBASE table, connected
// through its own reader.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "data/ImportScratch.h"
#include "data/ImportSources.h"
#include "data/ImportTableModel.h"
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

}  // namespace

BENCHMARK(BM_ConnectTextSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectDbaseSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeFileAndParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
