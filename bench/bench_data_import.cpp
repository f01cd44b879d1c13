// Connecting the data import screen to a delimited text file of 100,000 rows
// and 25 columns: the file read a block at a time, parsed, every value bound
// into the scratch table, and the first rows fetched for the grid. Beside it
// the plain work on the same file: reading it whole, decoding it and parsing
// it into rows in memory.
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
                text += c % 5 == 0 ? QByteArray("Item ") + QByteArray::number(r)
                                   : QByteArray::number(r * 0.001 + c, 'f', 4);
            }
            text += "\r\n";
        }
        f.write(text);
        return p;
    }();
    return path;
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
BENCHMARK(BM_ReadWholeFileAndParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
