// The template's item and parameter report as the template shows the data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QScrollBar>

#include "app/Startup.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/PdfTools.h"
#include "support/PrintDialogDriver.h"
#include "support/Screenshots.h"
#include "support/WindowBindings.h"

namespace {

// Reports are read here through the preview handler, which gets the finished ReportDocument and
// takes the place of a window the user would see.
class ItemReportTest : public ParameterTemplateTest {
protected:
    void TearDown() override {
        // The tests' handlers capture local variables by reference, and the handler is held
        // outside the fixture, so it is cleared before anything else is torn down.
        setPreviewHandler({});
        ParameterTemplateTest::TearDown();
    }
    // Gets the report by a click on File menu entry 17. The handler must run within the click,
    // because text is read straight after it. If no report came, the result is one empty line, not
    // an empty list.
    QStringList previewLines(ParameterTemplate& w) {
        QString text;
        setPreviewHandler([&](const ReportDocument& d) { text = d.plainText(); });
        w.mnu_File_Click(17);
        return text.split('\n');
    }
    WindowBindingsOf bindings_{session, settings};
};

// 10 V within ±0.01 V, typed as a fixed part.
ParameterRecord tenVoltsWithinTenMillivolts() {
    // Nominal and offset units are both V, so the unit factor is 1 and an offset of 0.01 is
    // expected to print as 0.01 V.
    ParameterRecord p;
    p.ParameterName = "DC Voltage";
    p.NominalValue = 10;
    p.NominalValueFormat = "#,##0";
    p.NominalUnits = "V";
    p.OffsetUnits = "V";
    p.ToleranceUnitFactor = 1;
    p.ToleranceCategory = "Two-Sided";
    p.TwoSided = true;
    p.UpperFixedOffset = 0.01;
    p.UpperFixedOffsetFormat = "#,##0.00";
    p.LowerFixedOffset = 0.01;
    p.LowerFixedOffsetFormat = "#,##0.00";
    p.PctOfReadingUnits = p.PctOfScaleUnits = p.PctOfRangeUnits = "pct";
    p.PctInTolerance = 95;
    return p;
}

// The line of the report that starts with the text.
QString lineStarting(const QStringList& lines, const QString& start) {
    // The first match wins. Without a match the result is an empty string, so a contains or
    // startsWith check on it fails in the ordinary way.
    for (const QString& l : lines)
        if (l.startsWith(start))
            return l;
    return {};
}

TEST_F(ItemReportTest, PreviewPrintsTheTemplatesIdentificationAndLimits) {
    analysis.records.SUParameter = tenVoltsWithinTenMillivolts();
    ParameterTemplate& w = open(4);
    const QStringList lines = previewLines(w);
    const QString all = lines.join('\n');
    for (const char* heading :
         {"Identifying Information:", "Unit Identification\tParameter Identification",
          "Specifications:", "Parameter Bias Uncertainty:"})
        EXPECT_TRUE(all.contains(QLatin1String(heading))) << heading << "\n" << all.toStdString();
    // The tab closes the cell: a value printed as 10.0 or 100 would not match. The reliability
    // label must stand in the same row.
    EXPECT_TRUE(lineStarting(lines, "Nominal Value: 10\t").contains("Reliability Model:"));
    EXPECT_TRUE(lineStarting(lines, "Nominal Units: V").startsWith("Nominal Units: V\ta: "));
    EXPECT_TRUE(all.contains("Tolerance Category: Two-Sided"));
    EXPECT_TRUE(all.contains("Upper Fixed Limit: 0.01 V"));
    EXPECT_TRUE(all.contains("Lower Fixed Limit: 0.01 V"));
    // The limits as offsets in the tolerance units.
    EXPECT_TRUE(
        lineStarting(lines, "Upper Tolerance Limit: ").startsWith("Upper Tolerance Limit: 0.01"))
        << all.toStdString();
    EXPECT_TRUE(
        lineStarting(lines, "Lower Tolerance Limit:").startsWith("Lower Tolerance Limit: "));
}

TEST_F(ItemReportTest, PreviewWindowShowsTheTemplateReportWhole) {
    ParameterRecord p = tenVoltsWithinTenMillivolts();
    p.Distribution = QStringLiteral("Normal");
    p.ReliabilityModel = QStringLiteral("Exponential");
    analysis.records.SUParameter = p;
    session.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Varno");
    session.ParameterItem[ParameterSide::Subject].ModelNumber = QStringLiteral("VC-72");
    ParameterTemplate& w = open(4);
    loadReportWords(settings);
    RenderedPdf pdf;
    bool noHorizontalScroll = false;
    // Everything that needs the document happens inside the handler, and the results go to outer
    // variables. An ASSERT in here would leave only the handler and not the test, so the checks
    // wait until the click has returned.
    setPreviewHandler([&](const ReportDocument& d) {
        pdf = renderAndReadPdf(d, scratch(QStringLiteral("template.pdf")),
                               QStringLiteral("template_report"));
        PrintSS window(PrintSS::partsOf({analysis, session, settings}),
                       PrintSS::hostOver({analysis, session, settings}), d, nullptr,
                       QStringLiteral("Subject Parameter Data"));
        // The window state is reset before resizing so that the fixed size holds. The events are
        // then processed to lay the window out before the scroll bar is looked at.
        window.setWindowState(Qt::WindowNoState);
        window.resize(1280, 800);
        window.show();
        QApplication::processEvents();
        auto* view = window.findChild<QPrintPreviewWidget*>(QStringLiteral("vs_Print"));
        auto* graphics = view ? view->findChild<QGraphicsView*>() : nullptr;
        // A view that can't be found leaves this false, so the test fails rather than passing with
        // nothing checked.
        noHorizontalScroll = graphics && !graphics->horizontalScrollBar()->isVisible();
        saveScreenshot(window.grab().toImage(), QStringLiteral("template_report_preview.png"));
    });
    w.mnu_File_Click(17);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_TRUE(noHorizontalScroll);
    const QStringList order{"Subject Parameter Data",
                            "Identifying Information:",
                            "Unit Identification\\s+Parameter Identification",
                            "Manufacturer:\\s+Varno\\s+Parameter Name:\\s+DC Voltage",
                            "Specifications:",
                            "Nominal Value:\\s+10\\s+Reliability Model:\\s+Exponential",
                            "Upper Fixed Limit:\\s+0.01 V",
                            "Parameter Bias Uncertainty:",
                            "Distribution:\\s+Normal",
                            "Analysis Category:\\s+Type B"};
    // Each search starts where the last match ended, which checks the order as well as the
    // presence. The patterns accept any white space between cells.
    qsizetype at = 0;
    for (const QString& line : order) {
        const QRegularExpressionMatch m = QRegularExpression(line).match(pdf.text, at);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString() << "\n" << pdf.text.toStdString();
        at = m.capturedEnd();
    }
}

TEST_F(ItemReportTest, TemplatePrintReachesAPdfFileThroughThePrintDialog) {
    analysis.records.SUParameter = tenVoltsWithinTenMillivolts();
    ParameterTemplate& w = open(4);
    PrintDialogDriver dialog;
    const QString pdf = scratch(QStringLiteral("item.pdf"));
    // The driver gets its instruction before the click, since the click is what brings up the
    // dialog. A cancelled print must leave the printed flag at 0; only the second run sets it to
    // -1.
    dialog.cancel();
    w.mnu_File_Click(16);
    EXPECT_EQ(session.ReportPrinted.value(2), 0);
    dialog.printToFile(pdf);
    w.mnu_File_Click(16);
    dialog.stop();
    EXPECT_EQ(session.ReportPrinted.value(2), -1);
    QFile f(pdf);
    // The first five bytes show that a PDF was written, not merely that a file exists.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
}

}  // namespace
