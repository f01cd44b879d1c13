// A diagram of 500 objects (blocks in groups, texts, connectors): the
// interactive steps a user waits on within a frame (16 ms) - select all,
// move, undo, search by attribute - and the ".mdr" saved and loaded, beside a
// plain read of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/TextFile.h"
#include "platform/ui/DiagramScene.h"

namespace {

// 500 records: 100 groups of a block and its name, 100 connectors and 100
// shapes.
DiagramData fiveHundred() {
    // The 500 counts nested records: 100 groups with two members each are 300, and the connectors
    // and single shapes add 200. The objects list itself holds only 300 entries.
    DiagramData d;
    d.pageWidth = 11772;
    d.pageHeight = 6672;
    for (int i = 0; i < 100; ++i) {
        // Ten columns by ten rows. For i = 57, x is 7 * 1100 = 7700 and y is 5 * 650 = 3250, so
        // the box ends at 8600, 3750. The last row ends at 6350, inside the page height of 6672.
        const qint32 x = (i % 10) * 1100;
        const qint32 y = (i / 10) * 650;
        DiagramObject box;
        box.kind = DiagramKind::RoundedRectangle;
        box.x1 = x;
        box.y1 = y;
        box.x2 = x + 900;
        box.y2 = y + 500;
        // Number repeats 1 to 10 in each row, so any one value is found on ten boxes. Name carries
        // double quotes, and the text below a line break and a non-ASCII letter, so saving and
        // loading handle more than plain words.
        box.attributes.insert(QStringLiteral("Number"), QString::number(i % 10 + 1));
        box.attributes.insert(QStringLiteral("Name"), QStringLiteral("Stage \"%1\"").arg(i));
        DiagramObject name;
        name.kind = DiagramKind::Text;
        name.x1 = x + 50;
        name.y1 = y + 100;
        name.x2 = x + 850;
        name.y2 = y + 400;
        name.text = QStringLiteral("Amplifier %1\nGain \u03a9").arg(i);
        DiagramObject group;
        group.kind = DiagramKind::Group;
        group.members = {box, name};
        d.objects.push_back(group);
    }
    for (int i = 0; i < 100; ++i) {
        DiagramObject link;
        link.kind = DiagramKind::Connector;
        // Starts at the middle of a box's right edge and spans the 200 wide gap to the next
        // column: for i = 57 from 8600, 3500 to 8800, 3500, where box 58 begins. In the last
        // column it ends at 11000, still on the page, with no box there. Only the coordinates tie
        // it to the boxes.
        link.x1 = (i % 10) * 1100 + 900;
        link.y1 = (i / 10) * 650 + 250;
        link.x2 = link.x1 + 200;
        link.y2 = link.y1;
        link.style.finishEnd = kDiagramEndArrow;
        d.objects.push_back(link);
    }
    for (int i = 0; i < 100; ++i) {
        DiagramObject o;
        o.kind = i % 2 ? DiagramKind::Ellipse : DiagramKind::Rectangle;
        // Each shape lies 53 right of and 31 below the one before and is 300 wide and high, so
        // neighbours overlap; the last starts at 5247, 3069.
        o.x1 = (i * 53) % 11000;
        o.y1 = (i * 31) % 6000;
        o.x2 = o.x1 + 300;
        o.y2 = o.y1 + 300;
        d.objects.push_back(o);
    }
    return d;
}

void BM_SelectAll(benchmark::State& state) {
    DiagramScene s;
    s.setData(fiveHundred());
    for (auto _ : state) {
        s.selectAll();
        benchmark::DoNotOptimize(s.selectedCount());
        // Clearing is part of the measured time; without it every iteration after the first would
        // select what is already selected.
        s.clearSelection();
    }
}

// The selection moved one step and the step undone: two undo steps of the
// whole diagram.
void BM_MoveAndUndo(benchmark::State& state) {
    DiagramScene s;
    s.setData(fiveHundred());
    s.selectAll();
    for (auto _ : state) {
        s.moveSelectionBy(15, 15);
        // The undo also brings the objects back, so the diagram does not drift by 15 each
        // iteration.
        s.undoStack().undo();
    }
}

void BM_FindByAttribute(benchmark::State& state) {
    DiagramScene s;
    s.setData(fiveHundred());
    // The attribute sits on boxes inside groups, not on top-level objects, so the search must go
    // into the members; "3" belongs to boxes 2, 12 and so on up to 92.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.findByAttribute(QStringLiteral("Number"), QStringLiteral("3")));
}

// dir must stay declared before path, which is initialised from it. The directory and the file in
// it are removed when the struct goes out of scope.
struct Files {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("chain.mdr"));
};

void BM_SaveAndLoad(benchmark::State& state) {
    Files f;
    DiagramScene s;
    s.setData(fiveHundred());
    DiagramScene back;
    QString message;
    for (auto _ : state) {
        // The load runs only if the save succeeded, so message comes from the step that failed.
        // The break is needed because SkipWithError does not leave the loop by itself.
        if (!s.save(f.path, message) || !back.load(f.path, message)) {
            state.SkipWithError(message.toUtf8().constData());
            break;
        }
    }
}

// The same bytes read plainly: the floor for the load.
void BM_PlainRead(benchmark::State& state) {
    Files f;
    const QByteArray bytes = diagramFileBytes(fiveHundred());
    saveFileAtomically(f.path, bytes);
    for (auto _ : state) {
        // A new buffer each time, so its allocation counts in every read.
        QByteArray read;
        if (!readWholeFile(f.path, read)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(read.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The file is written once before the loop, so only loading is timed. From the second iteration
// on, back already holds a diagram that the load has to replace.
void BM_Load(benchmark::State& state) {
    Files f;
    saveFileAtomically(f.path, diagramFileBytes(fiveHundred()));
    DiagramScene back;
    QString message;
    for (auto _ : state) {
        if (!back.load(f.path, message)) {
            state.SkipWithError(message.toUtf8().constData());
            break;
        }
    }
}

// The interactive steps report in microseconds, where the 16 ms frame is 16,000; the file work
// reports in milliseconds.
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveAndUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByAttribute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
