// A scratch pad holding a 20-megapixel picture: its ".usr" file opened (read,
// checked and the picture decoded, as the window shows it) and saved, beside
// a plain read and a plain write of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/TextFile.h"
#include "tools/ScratchpadObject.h"

namespace {

// Both paths lie inside dir, which deletes its folder when destroyed, so the files last only as
// long as this object does.
struct Picture {
    QTemporaryDir dir;
    ScratchObject object;
    QString usr;
    QString plain;
};

// A photograph-like picture: smooth gradients with some grain, encoded as JPEG
// as a camera would leave it.
Picture& picture() {
    // Built once, on the first call from whichever benchmark runs first. Each benchmark calls
    // picture() before its timed loop, so encoding the picture and writing the files are not
    // measured.
    static Picture p = [] {
        Picture made;
        QImage image(5472, 3648, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The fixed seed and the wrapping 32-bit arithmetic give the same grain in every
                // run.
                seed = seed * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so grain runs from -8 to 7. The clamps below are
                // needed at both ends: at the last pixel (5471 + 3647) / 36 is 253, and a grain of
                // 7 would make it 260.
                const int grain = int(seed >> 28) - 8;
                line[x] =
                    qRgb(std::clamp(x / 22 + grain, 0, 255), std::clamp(y / 15 + grain, 0, 255),
                         std::clamp((x + y) / 36 + grain, 0, 255));
            }
        }
        // The buffer writes straight into the object's data, so the JPEG must be saved before
        // scratchFileBytes is called.
        QBuffer buffer(&made.object.data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 92);
        made.object.kind = ScratchObject::Kind::Picture;
        made.object.name = QStringLiteral("jpeg");
        made.usr = made.dir.filePath(QStringLiteral("photo.usr"));
        made.plain = made.dir.filePath(QStringLiteral("photo.bin"));
        saveFileAtomically(made.usr, scratchFileBytes(made.object));
        QFile plain(made.plain);
        plain.open(QIODevice::WriteOnly);
        plain.write(scratchFileBytes(made.object));
        return made;
    }();
    return p;
}

void BM_OpenScratchFile(benchmark::State& state) {
    Picture& p = picture();
    for (auto _ : state) {
        QString problem;
        std::optional<ScratchObject> o = readScratchFile(p.usr, &problem);
        // The decode is the only step that BM_ReadAndCheckScratchFile lacks, so the difference
        // between the two times is its cost.
        QImage shown = QImage::fromData(o->data);
        benchmark::DoNotOptimize(shown.width());
    }
    state.SetBytesProcessed(state.iterations() * QFile(p.usr).size());
}

void BM_ReadAndCheckScratchFile(benchmark::State& state) {
    Picture& p = picture();
    for (auto _ : state) {
        QString problem;
        std::optional<ScratchObject> o = readScratchFile(p.usr, &problem);
        benchmark::DoNotOptimize(o->data.size());
    }
    state.SetBytesProcessed(state.iterations() * QFile(p.usr).size());
}

void BM_PlainRead(benchmark::State& state) {
    Picture& p = picture();
    for (auto _ : state) {
        QFile f(p.plain);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetBytesProcessed(state.iterations() * QFile(p.plain).size());
}

// Building the file's bytes is part of the timed work here, while BM_PlainWrite builds them once
// before its loop. The same content is written back each time, so the benchmarks that read the
// file are unaffected.
void BM_SaveScratchFile(benchmark::State& state) {
    Picture& p = picture();
    for (auto _ : state)
        benchmark::DoNotOptimize(saveFileAtomically(p.usr, scratchFileBytes(p.object)));
    state.SetBytesProcessed(state.iterations() * QFile(p.usr).size());
}

void BM_PlainWrite(benchmark::State& state) {
    Picture& p = picture();
    const QByteArray bytes = scratchFileBytes(p.object);
    for (auto _ : state) {
        QFile f(p.plain);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(f.write(bytes));
        // Hands any buffered bytes to the system but does not wait for the disk.
        f.flush();
        f.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_OpenScratchFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndCheckScratchFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScratchFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
