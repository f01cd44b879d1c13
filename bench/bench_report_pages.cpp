// A report of 40 pages of tables and text: composed while written and painted
// to PDF, beside QTextDocument laying out and printing the same text in the
// same run; and the time to the first preview page of it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "BenchWindowGroups.h"
#include "platform/ui/PrintPreview.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

constexpr int kSections = 40;
constexpr int kRows = 42;

// Builds five fields parted by bars: s = 2, r = 3 gives "2.3|Error source 3 of section
// 2|0.0060|95.00|5". Both layouts rely on this shape, one through its five-column format and the
// other by splitting at the bars, so no field may contain a bar itself.
QString rowText(int s, int r) {
    return QStringLiteral("%1.%2|Error source %2 of section %1|%3|95.00|%4")
        .arg(s)
        .arg(r)
        .arg(0.001 * r * s, 0, 'f', 4)
        .arg(r + s);
}

// Clearing first lets a used document be composed again from nothing. Callers may read the page
// count or paint once this returns, as EndDoc has then run.
void compose(ReportDocument& doc) {
    doc.clear();
    doc.setHeader(QStringLiteral("Uncertainty Analysis Report||Benchmark"));
    doc.setFooter(QStringLiteral("|Page %d|"));
    doc.StartDoc();
    doc.setTableBorder(0);
    // The five column entries match the five fields of rowText. The semicolon at the end parts the
    // format from the row data that is appended to it.
    const QString format = QStringLiteral("<900|<3600|>1440|>1080|>1080;");
    for (int s = 1; s <= kSections; ++s) {
        doc.useKind(2);
        doc.Text(QStringLiteral("Section %1\n").arg(s));
        doc.useKind(5);
        doc.Text(QStringLiteral("The uncertainty of the measurement process of section %1, with "
                                "its error sources below.\n")
                     .arg(s));
        doc.useKind(4);
        doc.Table(format + QStringLiteral("No.|Source|u|Conf.|DOF;"));
        doc.useKind(5);
        // Each row is a Table call of its own that repeats the format, so a section makes 43 calls
        // with its heading row and the report 1720.
        for (int r = 1; r <= kRows; ++r)
            doc.Table(format + rowText(s, r) + QLatin1Char(';'));
    }
    doc.EndDoc();
}

void BM_ComposeAndPaintToPdf(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        ReportDocument doc;
        // Composing lies inside the loop, so the time covers writing the report as well as
        // painting it, as the QTextDocument benchmark covers both filling and printing.
        compose(doc);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    }
    state.counters["pages"] = pages;
}

void BM_TextDocumentLayoutAndPrint(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(9);
        doc.setDefaultFont(font);
        QTextCursor cursor(&doc);
        QTextTableFormat tf;
        tf.setBorder(0);
        for (int s = 1; s <= kSections; ++s) {
            cursor.insertText(QStringLiteral("Section %1\n").arg(s));
            cursor.insertText(QStringLiteral("The uncertainty of the measurement process of "
                                             "section %1, with its error sources below.\n")
                                  .arg(s));
            // One row more than kRows leaves room for the column titles in row 0.
            QTextTable* table = cursor.insertTable(kRows + 1, 5, tf);
            for (int r = 0; r <= kRows; ++r) {
                // Rows 1 to 42 call rowText with the same arguments as compose, so both benchmarks
                // lay out identical cell text.
                const QStringList cells = r == 0 ? QStringList{"No.", "Source", "u", "Conf.", "DOF"}
                                                 : rowText(s, r).split(QLatin1Char('|'));
                for (int c = 0; c < 5; ++c)
                    table->cellAt(r, c).firstCursorPosition().insertText(cells[c]);
            }
            // The last position in the table is still inside its final cell. The step to the next
            // block leaves the table; without it the next section would be inserted into that
            // cell, nesting the tables.
            cursor = table->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
        }
        // The PDF goes to memory, which keeps disk speed out of the time. The buffer is declared
        // before the writer, so it outlives it.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        doc.print(&writer);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(buffer.size());
    }
    state.counters["pages"] = pages;
}

// The preview shows its first page once the report is written and that page painted.
void BM_FirstPreviewPage(benchmark::State& state) {
    for (auto _ : state) {
        // Composing afresh each time means no page painted in an earlier iteration can be reused.
        ReportDocument doc;
        compose(doc);
        benchmark::DoNotOptimize(doc.pageImage(0, 96).width());
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No benchmark here takes this state. It is only bound to the program services, and living in
    // main it lasts through the runs.
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_ComposeAndPaintToPdf", BM_ComposeAndPaintToPdf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TextDocumentLayoutAndPrint", BM_TextDocumentLayoutAndPrint)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FirstPreviewPage", BM_FirstPreviewPage)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
