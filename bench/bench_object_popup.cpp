// A 20-megapixel picture in the object view: Zoom In from 25 % and an
// Autosize into the view, each painted once in a fresh view, beside a bare
// QImage::scaled of the same picture to the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "BenchWindowGroups.h"
#include "platform/ui/ObjectView.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Measures the object view's zoom and autosize against a plain smooth scaling of the same picture.
// One PNG and one decoded copy of it are kept for the whole run: the view is given the encoded
// bytes, while the plain scalings start from the decoded image. Each view benchmark sets up a new
// view with the clock stopped, then times the size change together with the painting that follows
// it.
constexpr int kWidth = 5472;  // 5472 x 3648: 20 megapixels
constexpr int kHeight = 3648;

const ObjectDocument& largePicture() {
    static const ObjectDocument doc = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        // The rectangles step down the diagonal, the hue turning by one degree each time. The last
        // starts at 199 * 27 = 5373 and 199 * 18 = 3582, so the painter clips it at the right and
        // bottom edges.
        for (int i = 0; i < 200; ++i)
            p.fillRect(i * 27, i * 18, 300, 200, QColor::fromHsv(i % 360, 200, 200));
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Quality 100 asks Qt's PNG writer for an uncompressed file.
        image.save(&buffer, "PNG", 100);
        return ObjectDocument{bytes, QStringLiteral("image/png"), QStringLiteral("Large.png")};
    }();
    return doc;
}

const QImage& decodedPicture() {
    static const QImage image = QImage::fromData(largePicture().bytes);
    return image;
}

// Draws the view into an image of its own size; render works on a widget that was never shown.
void paint(ObjectView& view) {
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&target);
    benchmark::DoNotOptimize(target.constBits());
}

void BM_ZoomInAndPaint(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh view each time: nothing scaled is kept from the last round.
        state.PauseTiming();
        ObjectView view;
        view.resize(1200, 700);
        view.setDocument(largePicture());
        view.applyZoom(0);  // 25 %
        state.ResumeTiming();
        view.zoomIn();  // 50 %: 2736 x 1824
        paint(view);
    }
}

void BM_ScaledToTheZoomedSize(benchmark::State& state) {
    const QImage& image = decodedPicture();
    for (auto _ : state) {
        const QImage scaled =
            image.scaled(kWidth / 2, kHeight / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}

void BM_AutosizeAndPaint(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ObjectView view;
        view.resize(1200, 700);
        view.setDocument(largePicture());
        // Starts from a step other than the 25 % one, so that the autosize has a scale to change.
        view.applyZoom(3);
        state.ResumeTiming();
        view.autosizeObject();  // 1050 x 700 fits: the 25 % step, 1368 x 912
        paint(view);
    }
}

void BM_ScaledToTheFittedSize(benchmark::State& state) {
    const QImage& image = decodedPicture();
    for (auto _ : state) {
        const QImage scaled =
            image.scaled(kWidth / 4, kHeight / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // Both pictures are made here, before the first benchmark runs.
    largePicture();
    decodedPicture();
    benchmark::RegisterBenchmark("BM_ZoomInAndPaint", BM_ZoomInAndPaint)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_ScaledToTheZoomedSize", BM_ScaledToTheZoomedSize)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_AutosizeAndPaint", BM_AutosizeAndPaint)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_ScaledToTheFittedSize", BM_ScaledToTheFittedSize)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Unloaded while the QApplication still exists, since that is destroyed only on return.
    SharedResources::unload();
    return 0;
}
