/*
 * Drives the summary report from the main screen or straight from its builder and reads back what
 * came out as plain text, table cells or PDF. The analysis, session and settings are shared state:
 * a test fills them, opens the screen, installs a preview or print handler and then prints, and
 * the handler receives the document during that call. Later tests compare the analysis and its
 * saved bytes around the printing, first for the summary and then for a list of reports, so a
 * writer that alters the analysis is caught. TearDown() removes the handlers.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>

#include "platform/DateText.h"
#include "support/Fixtures.h"

#include "app/Startup.h"
#include "app/NothingChangedWalk.h"
#include "document/AnalysisWriter.h"
#include "model/RecordProcedures.h"
#include "reports/ComputationReport.h"
#include "reports/CorrelationReport.h"
#include "reports/EnvironmentReport.h"
#include "reports/EquipmentListReport.h"
#include "reports/InterfaceReport.h"
#include "reports/ModuleReport.h"
#include "reports/MultivariateReport.h"
#include "reports/OperatorBiasReport.h"
#include "reports/RandomSampleReport.h"
#include "reports/ReliabilityReport.h"
#include "reports/ReportRebuild.h"
#include "reports/ReportWriterFixture.h"
#include "reports/SamplingReport.h"
#include "reports/SmpcReport.h"
#include "reports/StressResponseReport.h"
#include "reports/SystemReport.h"
#include "reports/TemplateReport.h"
#include "reports/ToleranceLimitReport.h"
#include "reports/UserSourceReport.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/AnalysisResults.h"
#include "reports/PrintPreviewWindow.h"
#include "screens/main/MainScreenFixture.h"
#include "support/PdfTools.h"
#include "support/PrintDialogDriver.h"
#include "support/Screenshots.h"
#include "support/StateComparison.h"
#include "support/WindowBindings.h"

namespace {

// Operator bias 3 and environment 4 mV combine to 5 mV.
class SummaryReportTest : public MainScreenFixture {
protected:
    void TearDown() override {
        // The handlers are set through free functions and mostly refer to locals of the test that
        // installed them. Left in place they would be called with dangling references by a later
        // test that prints.
        setPreviewHandler({});
        setPrintHandler({});
        MainScreenFixture::TearDown();
    }
    // Gives the tests a small known analysis. The reset comes first, so the values set after it
    // are the ones the report sees, and a second call within one test starts again from the same
    // state.
    void fillAnalysis() {
        ResetAnalysis(analysis, session, settings);
        // The report words as the program starts with them (no words file here).
        loadReportWords(settings);
        session.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Fluke");
        session.ParameterItem[ParameterSide::Subject].ModelNumber = QStringLiteral("8846A");
        analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // The two rows combine as the root of the sum of squares: 3 * 3 + 4 * 4 = 25, whose root
        // is the 5.000 looked for in the total row.
        analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
        analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 4;
    }
    // The analysis is filled before the screen is opened, so the screen starts with these values.
    // A test that needs other values calls fillAnalysis() itself, changes them and then opens the
    // screen.
    Velmoran& open() {
        fillAnalysis();
        return openScreen();
    }
    // The user's own choice in the report options.
    static ReportSectionFlags userSelection(bool growth) {
        // All flags start false. Flag 1 stays off and 4, 9 and 21 go on, the reverse of what a
        // summary prints with, so both the switch made for the printing and the return to the
        // user's choice can be seen.
        ReportSectionFlags f{};
        f[2] = growth;
        f[4] = f[9] = f[21] = true;
        return f;
    }
    // As a member of the derived fixture it is built after the base fixture and destroyed before
    // it.
    WindowBindingsOf bindings_{session, settings};
};

TEST_F(SummaryReportTest, PreviewHoldsOnlyTheResultsAndGivesTheUserSelectionBack) {
    for (bool growth : {true, false}) {
        Velmoran& w = open();
        session.ReportSectionSelected = userSelection(growth);
        QString text;
        // Starts all false, so during[1] can be true afterwards only if the handler ran and copied
        // the flags in use at that moment.
        ReportSectionFlags during{};
        bool headerDuring = false;
        // Runs inside PrintSummaryReport(), the one moment when the temporary flags can be seen.
        // They are copied here because the session holds the user's selection again once the call
        // returns.
        setPreviewHandler([&](const ReportDocument& d) {
            text = d.plainText();
            during = session.ReportSectionSelected;
            headerDuring = session.AnalysisReportHeader;
        });
        w.PrintSummaryReport(true);
        EXPECT_TRUE(during[1]);
        EXPECT_EQ(during[2], growth);
        // The user's 4, 9 and 21 are among these, so the loop shows that the summary sets them
        // aside and does not merely leave unused flags alone.
        for (int i = 3; i <= 21; ++i)
            EXPECT_FALSE(during[i]) << i;
        EXPECT_TRUE(headerDuring);
        EXPECT_TRUE(text.contains("Analysis Results"));
        // Cells of a row are joined by tabs, so one string checks neighbouring cells together: the
        // uncertainty of 3, the confidence and the degrees of freedom.
        EXPECT_TRUE(text.contains("Operator Bias\t3.000\t95.00\tinfinite\t"));
        EXPECT_TRUE(text.contains("Combined Uncertainty\t5.000\t"));
        // Comparing with growth checks both ways: the section has to be there when the flag is on
        // and has to be missing when it is off.
        EXPECT_EQ(text.contains("Projected Uncertainty Growth"), growth);
        // A table cell shows its label without the blanks that end it.
        EXPECT_EQ(text.contains("Projected Standard Uncertainty:\t5.000 mV"), growth);
        // Afterwards the report options show the user's own selection.
        EXPECT_EQ(session.ReportSectionSelected, userSelection(growth));
        // The header flag was true inside the handler and has to be off again here, or it would
        // carry over to the next report.
        EXPECT_FALSE(session.AnalysisReportHeader);
        EXPECT_EQ(session.ReportKind, "Analysis");
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_TRUE(session.ReportProduced);
    }
}

TEST_F(SummaryReportTest, CancelledPrintingSetsErrorFlagAndCountsNothing) {
    Velmoran& w = open();
    session.ReportSectionSelected = userSelection(true);
    int printed = 0;
    // The old count is compared, so the first call returns false (0 > 0) and stands for a
    // cancelled print, while the second returns true (1 > 0).
    setPrintHandler([&](const ReportDocument&) { return printed++ > 0; });
    w.PrintSummaryReport(false);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(session.ReportProduced);
    // The selection has to come back after a cancelled print as well, not only after one that went
    // through.
    EXPECT_EQ(session.ReportSectionSelected, userSelection(true));
    w.PrintSummaryReport(false);
    // The error flag left by the cancelled print has to be cleared by the next one that succeeds.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(session.ReportProduced);
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(session.ReportSectionSelected, userSelection(true));
}

TEST_F(SummaryReportTest, PrintSummaryReachesAPdfFileThroughThePrintDialog) {
    Velmoran& w = open();
    PrintDialogDriver dialog;
    const QString pdf = scratch(QStringLiteral("summary.pdf"));
    // The driver is told what to do before the menu action is triggered, because the checks that
    // follow expect the dialog to be over when trigger() returns. No print handler is installed,
    // so the print goes through the dialog.
    dialog.cancel();
    trigger(w, "mnu_Print", 1);
    EXPECT_EQ(session.ReportPrinted.value(1), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    dialog.printToFile(pdf);
    trigger(w, "mnu_Print", 1);
    dialog.stop();
    // The entry stayed 0 after the cancelled dialog, so -1 marks a report that was really printed.
    EXPECT_EQ(session.ReportPrinted.value(1), -1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, so a file that was only created and left empty
    // fails here.
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SummaryReportTest, PrintedDateFollowsEachDateOrderOfTheStartup) {
    Velmoran& w = open();
    QStringList printed;
    setPrintHandler([&](const ReportDocument& d) {
        printed = d.plainText().split('\n');
        return true;
    });
    // The month names are spelled out here and not taken from Qt's locale, so the expected text
    // does not change with the language of the machine.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The day in the order given by "dmy" and its like.
    const auto inOrder = [](const QDate& day, const char* order) {
        // Builds the expected date one letter at a time. For 5 March 2024 and "ydm", y gives 2024,
        // d gives 05 padded to two digits and m gives months[2], so the result is 2024-05-Mar.
        QStringList parts;
        for (const char* c = order; *c; ++c)
            parts << (*c == 'd'   ? QString("%1").arg(day.day(), 2, 10, QChar('0'))
                      : *c == 'm' ? QString::fromLatin1(months[day.month() - 1])
                                  : QString::number(day.year()));
        return parts.join('-');
    };
    // The five forms the start-up stores, and none detected.
    const std::pair<const char*, const char*> cases[] = {
        {"dd-mmm-yyyy", "dmy"}, {"mmm-dd-yyyy", "mdy"}, {"yyyy-mmm-dd", "ymd"},
        {"yyyy-dd-mmm", "ydm"}, {"dd-yyyy-mmm", "dym"}, {"", "dmy"}};
    for (const auto& [stored, order] : cases) {
        settings.DateFormatString = QString::fromLatin1(stored);
        // Without this, a print that never reached the handler would be checked against the lines
        // of the case before it.
        printed.clear();
        // Today's date: the day before the print or after it, should midnight fall between.
        const QDate before = QDate::currentDate();
        w.PrintSummaryReport(false);
        const QDate after = QDate::currentDate();
        // The list is searched for a whole line equal to the date, so the date has to stand on a
        // line of its own.
        EXPECT_TRUE(printed.contains(inOrder(before, order)) ||
                    printed.contains(inOrder(after, order)))
            << stored << "\n"
            << printed.join('\n').toStdString();
        // A month placeholder left in the text would mean that the pattern was printed where the
        // date belongs.
        EXPECT_FALSE(printed.join('\n').contains("mmm")) << stored;
    }
}

TEST_F(SummaryReportTest, ResultsTableFollowsTheIncludedSources) {
    fillAnalysis();
    // This word becomes the first part of the source names, which is why the cases below expect
    // "UUT Bias" and "UUT Random".
    settings.ReportNomenclature[9] = QStringLiteral("UUT");
    analysis.root.UserWorksheetLabels[1] = QStringLiteral("Cable Loss");
    analysis.root.UserWorksheetLabels[2] = QStringLiteral("Loss in the leads");
    // Switches the include flag off throughout the column, so that the table begins without a
    // source row.
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    PrintAnalysisResults(analysis, session, settings);
    // Nothing included: the total follows the parameter rows at once.
    EXPECT_EQ(session.ReportTableLastRow, 6);
    EXPECT_EQ(session.ReportTable[5][1], "Combined Uncertainty");
    EXPECT_TRUE(session.ReportTable[5][6].isEmpty());
    EXPECT_TRUE(session.ReportTable[5][8].isEmpty());
    EXPECT_EQ(session.ReportTable[6][1], "Time From Measurement");

    struct Case {
        int k;
        // The stored number is one more than the degrees of freedom the report shows.
        double storedDof;
        const char* configuration;
        const char* name;
        const char* dof;
    };
    // A stored 10 shows as 9 and 1234 as 1,233 with a thousands separator. A stored 1 leaves 0,
    // which reads as infinite, and so does the large value 5000. The two cases for row 2 differ in
    // the configuration alone, so that is what decides their text.
    const Case cases[] = {{0, 1, "Indirect", "UUT Bias", "infinite"},
                          {2, 2, "MTE", "UUT Random", ""},
                          {2, 2, "SU", "UUT Random", "1"},
                          {6, 1234, "Indirect", "Operator Bias", "1,233"},
                          {6, 5000, "Indirect", "Operator Bias", "infinite"},
                          {11, 10, "Indirect", "Cable Loss", "9"}};
    for (const Case& c : cases) {
        // The flag set by the case before has to go first. Otherwise moving from row 0 to row 2
        // would leave two sources in the table, and the last row would no longer be 7.
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
        analysis.mainTable.rows[c.k].IncludeInTotal = true;
        analysis.mainTable.rows[c.k].ErrorSourceStdUncertainty = 1.0;
        analysis.mainTable.rows[c.k].ErrorSourceDegFreedom = c.storedDof;
        analysis.mainTable.MeasurementConfiguration = QString::fromLatin1(c.configuration);
        PrintAnalysisResults(analysis, session, settings);
        EXPECT_EQ(session.ReportTableLastRow, 7) << c.k;
        EXPECT_EQ(session.ReportTable[5][1], c.name);
        EXPECT_EQ(session.ReportTable[5][4], c.dof) << c.k << c.configuration;
        EXPECT_EQ(session.ReportTable[5][7], "Yes");
        // One source: the total takes its distribution and type.
        EXPECT_EQ(session.ReportTable[6][8], session.ReportTable[5][8]);
        EXPECT_EQ(session.ReportTable[6][6], session.ReportTable[5][6]);
    }
}

TEST_F(SummaryReportTest, DeviationLimitsUseTheTotalsCoverageFactor) {
    fillAnalysis();
    // Two standard deviations of the normal distribution: k = 2 exactly.
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 5.0;
    // Zero stands for infinite degrees of freedom here, so the coverage factor comes from the
    // normal distribution.
    analysis.mainTable.TotalDegreesOfFreedom = 0;
    analysis.mainTable.TotalConfidence = 95.44997361036416;
    // With two decimals 95.44997... is rounded to the 95.45% that the pattern below expects.
    analysis.mainTable.TotalConfidenceFormat = QStringLiteral("#,##0.00");
    analysis.mainTable.MeanOption[0] = 4;
    // The deviation is this mean less the nominal value: 10.002 - 10.0 = 0.002, given in volts
    // because the units are set to Nominal.
    analysis.root.UserComputedValue = 10.002;
    analysis.mainTable.DeviationUnits = QStringLiteral("Nominal");
    PrintAnalysisResults(analysis, session, settings);
    EXPECT_EQ(session.ReportTable[3][1], "Computed Mean Value");
    EXPECT_EQ(session.ReportTable[3][4], "User Source Sample");
    const QString deviation = session.ReportTable[4][2];
    const QRegularExpression re(
        QStringLiteral("^(\\S+) V \u00B1 (\\S+) mV with 95.45% Confidence$"));
    // The pattern is anchored at both ends, so nothing else may stand in the cell. The two groups
    // pick out the deviation and its limit as text.
    const QRegularExpressionMatch m = re.match(deviation);
    ASSERT_TRUE(m.hasMatch()) << deviation.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 0.002, 1e-9);
    // The limit is the total of 5 mV times the coverage factor of 2, hence 10 mV. The wider
    // tolerance leaves room for a factor found by calculation.
    EXPECT_NEAR(m.captured(2).toDouble(), 10.0, 1e-3);
}

TEST_F(SummaryReportTest, RenderedToPdfItReadsAsTheSummary) {
    fillAnalysis();
    analysis.mainTable.MeanOption[0] = 4;
    analysis.bias.UGrowthTime = 6;
    analysis.records.SUParameter.IntervalUnits = QStringLiteral("Months");
    analysis.bias.SUInToleranceProbability = 97.5;
    openScreen();
    session.ReportSectionSelected = userSelection(true);
    // The builder is called directly, without PrintSummaryReport() to choose the sections, so the
    // test switches on the flag that userSelection() leaves off.
    session.ReportSectionSelected[1] = true;
    // The summary alone: the sections after it start pages of their own.
    for (std::size_t i = 3; i < session.ReportSectionSelected.size(); ++i)
        session.ReportSectionSelected[i] = false;
    ReportDocument doc;
    BuildAnalysisReport(analysis, session, settings, doc);
    const QString pdf = scratch(QStringLiteral("summary.pdf"));
    ASSERT_TRUE(renderReportToPdf(doc, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_GT(f.size(), 2000);
    const QImage page = doc.pageImage(0);
    saveScreenshot(page, QStringLiteral("summary_report.png"));
    // Ink on the page, and nothing on a second one.
    EXPECT_LT(page.convertToFormat(QImage::Format_Grayscale8)
                  .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .pixelColor(0, 0)
                  .value(),
              255);
    // Page numbers count from 0, so this is the second page, and it has to average to pure white.
    EXPECT_EQ(doc.pageImage(1)
                  .convertToFormat(QImage::Format_Grayscale8)
                  .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .pixelColor(0, 0)
                  .value(),
              255);
}

// The summary printed, previewed and printed to a PDF file from an analysis
// saved and left unchanged, a new one as the program starts one and one
// opened: the analysis stays as it was, and a save after the printing writes
// the bytes the save before it wrote.
TEST_F(SummaryReportTest, PrintingAnUnchangedAnalysisChangesNothingItsFileHolds) {
    QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
    const auto bytes = [](const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as empty. The check that the first save is not empty
        // keeps two failed reads from passing as equal.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const char* opened : {"", "/analysis_summary_report.vlm"}) {
        SCOPED_TRACE(*opened ? opened : "a new analysis");
        // The window of the pass before is let go before the analysis it was opened on is
        // replaced.
        window_.reset();
        ASSERT_TRUE(NewAnalysis(analysis, session, settings));
        if (*opened) {
            // The file name is put in place before the call that asks for it, here for the opening
            // and further down for the save.
            ui_->fileAnswers = {fixturePath(opened)};
            ASSERT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
        }
        loadReportWords(settings);
        Velmoran& w = openScreen();
        // Showing the window and handling its events comes before the first save, so anything the
        // screen itself changes on appearing is already in the saved bytes and is not put down to
        // the printing.
        w.show();
        QApplication::processEvents();
        const QString path = scratch(QStringLiteral("unchanged.vlm"));
        ui_->fileAnswers = {path};
        trigger(w, "mnu_File_Action", 4);
        const QByteArray saved = bytes(path);
        ASSERT_FALSE(saved.isEmpty());
        // Copied after the save, so a change made by saving does not count as one made by
        // printing.
        const auto before = std::make_unique<Analysis>(analysis);

        int printed = 0;
        // The new count is compared, so this returns true on each call and the print counts as
        // carried out.
        setPrintHandler([&](const ReportDocument&) { return ++printed > 0; });
        setPreviewHandler([&](const ReportDocument&) { ++printed; });
        trigger(w, "mnu_Print", 1);
        trigger(w, "mnu_Print", 2);
        // With the handlers gone, the next print goes through the real dialog path to a file.
        setPrintHandler({});
        setPreviewHandler({});
        EXPECT_EQ(printed, 2);
        PrintDialogDriver dialog;
        const QString pdf = scratch(QStringLiteral("unchanged.pdf"));
        dialog.printToFile(pdf);
        trigger(w, "mnu_Print", 1);
        dialog.stop();
        EXPECT_TRUE(QFile::exists(pdf));

        // The values in memory are compared before the second save, so a change shows up here by
        // name even if saving would hide it.
        EXPECT_EQ(differingAnalysisValues(*before, analysis), QStringList());
        // This save takes no new file name and writes over the file of the first one, whose bytes
        // are held in saved.
        trigger(w, "mnu_File_Action", 3);
        // Compared as a plain bool, because EXPECT_EQ would print both files in full when they
        // differ.
        EXPECT_TRUE(bytes(path) == saved) << "the save after the printing wrote other bytes";
        // The streamed text is evaluated only when the check fails, that is when there is a
        // message, so front() is not called on an empty list.
        EXPECT_TRUE(ui_->messageTexts().empty()) << ui_->messageTexts().front().toStdString();
        // Removed so that the file of this pass cannot satisfy the existence check of the next
        // one.
        QFile::remove(pdf);
    }
}

TEST_F(SummaryReportTest, AFailedBuildIsNeitherShownNorPrinted) {
    Velmoran& w = open();
    // Set after the screen is open and before printing, so the missing font is met while the
    // report is being built.
    settings.ReportFonts[0].name = QStringLiteral("No Such Typeface 7f3a");
    int shown = 0;
    setPreviewHandler([&](const ReportDocument&) { ++shown; });
    // Both handlers add to one count, so the 0 expected below rules out a preview as well as a
    // print in each pass.
    setPrintHandler([&](const ReportDocument&) { return ++shown > 0; });
    for (bool preview : {true, false}) {
        // Cleared in each pass, so the single prompt counted below belongs to this call.
        ui_->prompts.clear();
        w.PrintSummaryReport(preview);
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_FALSE(session.ReportProduced);
        // Stops the test when there is no prompt, because the next line reads the first one.
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "No Report Font");
    }
}

// The hand-written analysis of tests/fixtures, previewed as the user sees it
// and read back from its PDF.
TEST_F(SummaryReportTest, FilledAnalysisReadsInOrderFromItsPdf) {
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(
        ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_summary_report.vlm")));
    // Runs after the file is read and before the screen opens, so the screen and the report work
    // on recomputed values.
    RecomputeAfterLoad(analysis, session, settings);
    loadReportWords(settings);
    session.AnalysisFileName = QStringLiteral("/data/analyses/divider.vlm");
    // These flags hold -1 for on. They bring in the description and the first note, whose texts
    // are both in the expected list.
    session.ShowDescription = -1;
    session.ReportNotesSelected[1] = -1;
    settings.DateFormatString = QStringLiteral("dd-mmm-yyyy");
    Velmoran& w = openScreen();
    session.ReportSectionSelected = userSelection(true);
    RenderedPdf pdf;
    bool noHorizontalScroll = false;
    // The document is used while the handler runs: its text is read back from a PDF, and the same
    // document is then shown in a real preview window.
    setPreviewHandler([&](const ReportDocument& d) {
        pdf = renderAndReadPdf(d, scratch(QStringLiteral("summary.pdf")),
                               QStringLiteral("summary_report_fixture"));
        PrintSS window(PrintSS::partsOf({analysis, session, settings}),
                       PrintSS::hostOver({analysis, session, settings}), d, nullptr,
                       QStringLiteral("Uncertainty Analysis Report"));
        // A maximized window would take the size of the screen. The plain state and a fixed size
        // make the scroll bar check the same on each machine.
        window.setWindowState(Qt::WindowNoState);
        window.resize(1280, 800);
        window.show();
        // The layout has to settle first, because the visibility of the scroll bar is read right
        // after this.
        QApplication::processEvents();
        auto* view = window.findChild<QPrintPreviewWidget*>(QStringLiteral("vs_Print"));
        auto* graphics = view ? view->findChild<QGraphicsView*>() : nullptr;
        // If either widget is not found the flag stays false, so a changed window fails the check
        // after the print instead of passing unnoticed.
        noHorizontalScroll = graphics && !graphics->horizontalScrollBar()->isVisible();
        saveScreenshot(window.grab().toImage(), QStringLiteral("summary_report_preview.png"));
    });
    const QString before = formatDate(QDate::currentDate(), settings.DateFormatString);
    w.PrintSummaryReport(true);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_TRUE(noHorizontalScroll);
    // Today's date: the day before the print or after it.
    const QString after = formatDate(QDate::currentDate(), settings.DateFormatString);
    // Both dates are escaped and joined as alternatives, so a print that runs across midnight
    // matches either day.
    const QString today = QStringLiteral("(%1|%2)").arg(QRegularExpression::escape(before),
                                                        QRegularExpression::escape(after));
    // Every cover line and table row, in the order of the page.
    const QStringList order{"Uncertainty Analysis Report\\s+Measurement Process Uncertainty",
                            "DC Voltage Calibration",
                            "Standards Laboratory - Building 4",
                            today,
                            "Submitted:\\s+Approved:",
                            "Ann Smith\\s+Bob Jones",
                            "Metrologist\\s+Quality Manager",
                            "2024-05-06\\s+2024-05-07",
                            "File Name:\\s+/data/analyses/divider.vlm",
                            "Subject Unit",
                            "Manufacturer:\\s+Varno, Inc.",
                            "Model Number:\\s+VC-72",
                            "Parameter Name:\\s+DC Voltage",
                            "Qualifier 1:\\s+Output A",
                            "Nominal Value:\\s+10.000 V",
                            "Computed Mean Value:",
                            "Computed Mean Deviation:",
                            "Mean Value Based On:\\s+User Source Sample",
                            "Measuring Unit",
                            "Manufacturer:\\s+Quelmark",
                            "Model Number:\\s+QR-10",
                            "Parameter Name:\\s+DC Voltage Reference",
                            "Analysis Description:",
                            "The divider is calibrated at 10 V against the reference standard.",
                            "Analysis Results",
                            "Measurement Process Uncertainty Summary:",
                            "Uncertainty Source",
                            "Operator Bias\\s+3.000\\s+95.00\\s+10\\s+6.240",
                            "Computation\\s+1.500\\s+95.00\\s+infinite\\s+2.940",
                            "Stress Response\\s+4.000\\s+95.00\\s+infinite\\s+7.840",
                            "Combined Uncertainty\\s+\\S+\\s+95.00",
                            "Projected Uncertainty Growth",
                            "Projected Standard Uncertainty:",
                            "Notes",
                            "Checked against the reference divider on the same day."};
    // Each search starts where the last match ended. That proves the order and tells repeated
    // labels apart: the second "Manufacturer:" can match only after "Measuring Unit".
    qsizetype at = 0;
    for (const QString& line : order) {
        const QRegularExpressionMatch m = QRegularExpression(line).match(pdf.text, at);
        EXPECT_TRUE(m.hasMatch()) << line.toStdString() << "\n" << pdf.text.toStdString();
        // A line that is not found leaves the position alone, so the lines after it are still
        // looked for and one gap does not fail the rest.
        if (m.hasMatch())
            at = m.capturedEnd();
    }
    EXPECT_FALSE(pdf.text.contains("Qualifier 2:"));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SummaryReportTest, UnitsOptionRefreshesOnlyOnAChange) {
    Velmoran& w = open();
    // The index is 0 or 1, so 1 - selected is the option that is not chosen.
    const int selected = w.information().deviationUnitsIndex();
    // A marker no refresh would write. It survives a click on the option already chosen and has to
    // be replaced by the click on the other one.
    w.findChild<QLabel*>(QStringLiteral("MeanDevUnitsBox"))->setText(QStringLiteral("untouched"));
    w.findChild<QRadioButton*>(QStringLiteral("DevUnitsOptionButton(%1)").arg(selected))->click();
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("MeanDevUnitsBox"))->text(), "untouched");
    w.findChild<QRadioButton*>(QStringLiteral("DevUnitsOptionButton(%1)").arg(1 - selected))->click();
    EXPECT_EQ(w.information().deviationUnitsIndex(), 1 - selected);
    // Going from index 0 to 1 selects Offset, whose unit is mV in fillAnalysis(). Going from 1 to
    // 0 selects Nominal, whose unit is V.
    EXPECT_EQ(analysis.mainTable.DeviationUnits, selected == 0 ? "Offset" : "Nominal");
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("MeanDevUnitsBox"))->text(), selected == 0 ? "mV" : "V");
}

TEST_F(SummaryReportTest, InfoButtonsOpenTheirHelpTopics) {
    Velmoran& w = open();
    const std::pair<QPushButton*, const char*> cases[] = {{w.findChild<QPushButton*>(QStringLiteral("btnInfo(0)")), "context number 582"},
                                                          {w.findChild<QPushButton*>(QStringLiteral("btnInfo(1)")), "context number 599"}};
    for (const auto& [button, topic] : cases) {
        // Each click has to raise exactly one prompt of its own, so those of the button before are
        // dropped first.
        ui_->prompts.clear();
        button->click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.contains(topic)) << ui_->prompts[0].text.toStdString();
    }
}

// Every report the program prints, written over the rich analysis as it was
// opened: the bytes a save writes are the same before and after each, as a
// print, a preview and an export write it, and a second save writes what the
// first wrote.
class EveryReportTest : public ReportWriterTest {
protected:
    void SetUp() override {
        ReportWriterTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so no report is written
        // over an analysis that was not read.
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        RecomputeAfterLoad(analysis, session, settings);
        // Returns an empty picture of fixed size whatever name is asked for, so a report that
        // needs the system diagram gets one without a screen to draw it.
        setSystemDiagramProvider([](const QString&) {
            return std::optional<SystemDiagramPicture>(
                SystemDiagramPicture{QPicture(), QRectF(0, 0, 7200, 4320)});
        });
    }
    void TearDown() override {
        // The provider is set through a free function and would otherwise stay in force for the
        // tests that follow.
        setSystemDiagramProvider({});
        ReportWriterTest::TearDown();
    }
};

TEST_F(EveryReportTest, PrintingAnyReportLeavesTheBytesASaveWrites) {
    struct Report {
        QString kind;
        std::function<void()> prepare;  // what the screen that prints it holds
        std::function<bool(ReportDocument&)> write;
    };
    const auto none = [] {};
    // Makes a prepare step that stores the module number when it is run, not when the list is
    // built. The number is captured by value because the argument is gone by then.
    const auto module = [this](int m) { return [this, m] { session.CurrentModule = qint16(m); }; };
    const std::vector<Report> reports{
        {ReportKinds::Analysis,
         [this] {
             // Switches on the sections from 1 upwards, so the analysis report is written in its
             // longest form and not only as the summary.
             for (std::size_t i = 1; i < session.ReportSectionSelected.size(); ++i)
                 session.ReportSectionSelected[i] = true;
         },
         [this](ReportDocument& d) { return BuildAnalysisReport(analysis, session, settings, d); }},
        {ReportKinds::Environment, none,
         [this](ReportDocument& d) {
             return PrintEnvironmentReport(analysis, session, settings, d);
         }},
        {ReportKinds::Correlations, none,
         [this](ReportDocument& d) {
             CorrelationReportView v;
             v.pairs = {{QStringLiteral("SU Bias"), QStringLiteral("MTE Bias"), QStringLiteral("0.30")}};
             v.coefficient = QStringLiteral("0.30");
             return PrintCorrelationReport(analysis, session, settings, d, v);
         }},
        {ReportKinds::Sampling, module(12),
         [this](ReportDocument& d) {
             // The number repeats the one the prepare step puts into the session. The writer takes
             // it as an argument, while the rebuild has only the session to go by.
             return PrintSamplingReport(analysis, session, settings, d, 12, SamplingReportView{});
         }},
        {ReportKinds::Random, none,
         [this](ReportDocument& d) {
             return PrintRandomSampleReport(analysis, session, settings, d, ParameterSide::Subject, 3, 2,
                                            1, 12.0);
         }},
        {ReportKinds::CompError, module(12),
         [this](ReportDocument& d) {
             return PrintComputationReport(analysis, session, settings, d, 12, 1);
         }},
        {ReportKinds::Interface, module(1),
         [this](ReportDocument& d) {
             return PrintInterfaceReport(analysis, session, settings, d, 1, 1);
         }},
        {ReportKinds::Operator, none,
         [this](ReportDocument& d) {
             return PrintOperatorReport(analysis, session, settings, d,
                                        OperatorReportViewFromTables(analysis, session, settings));
         }},
        {ReportKinds::Stress, none,
         [this](ReportDocument& d) {
             return PrintStressReport(analysis, session, settings, d,
                                      StressReportViewFromTables(analysis), 1);
         }},
        {ReportKinds::Smpc, none,
         [this](ReportDocument& d) { return PrintSmpcReport(analysis, session, settings, d); }},
        {ReportKinds::SysModule, module(1),
         [this](ReportDocument& d) {
             return PrintModuleReport(analysis, session, settings, d, 1, 1);
         }},
        {ReportKinds::System, none,
         [this](ReportDocument& d) { return PrintSystemReport(analysis, session, settings, d); }},
        {ReportKinds::UserWorksheet, none,
         [this](ReportDocument& d) {
             return PrintUserWorksheetReport(analysis, session, settings, d, std::nullopt, 1);
         }},
        {QStringLiteral("Equipment"), none,
         [this](ReportDocument& d) {
             return PrintMeasuringSystemReport(analysis, session, settings, d,
                                               EquipmentListRows(analysis), 1);
         }},
        {ReportKinds::UserSS, none,
         [this](ReportDocument& d) {
             return PrintUserSourceReport(analysis, session, settings, d, QStringLiteral("User"),
                                          UserSourceReportView{}, 1);
         }},
        {ReportKinds::Template,
         [this] {
             // Fills the transfer records of the session that the writer below hands on. As part
             // of the prepare step it runs before the bytes are taken, so its own effects are not
             // counted against the report.
             LoadSUUnitID(analysis, session);
             PutTemplateUnitID(session);
             LoadSUParameter(analysis, session);
             PutTemplateParameter(analysis, session);
         },
         [this](ReportDocument& d) {
             // Two writers fill one document: the identification of the item comes first and the
             // template report follows it.
             PrintItemIdentification(analysis, session, settings, ParameterSide::Subject,
 session.TransferItem, session.TransferParameter);
             return PrintTemplateReport(analysis, session, settings, d, ParameterSide::Subject);
         }},
        {ReportKinds::Ordane, none,
         [this](ReportDocument& d) {
             // This load is part of the writing and not of the prepare step, so a change it made
             // to the saved bytes would be reported.
             LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
             return PrintToleranceLimitSheet(analysis, session, settings, d);
         }},
        {ReportKinds::Reliability, none,
         [this](ReportDocument& d) {
             ReliabilityReportData r;
             r.modelText = QStringLiteral("Exponential");
             r.interval = r.plotTime = QStringLiteral("12");
             r.units = QStringLiteral("Months");
             r.a = QStringLiteral("0.0088");
             return PrintReliabilityReport(analysis, session, settings, d, r);
         }},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.kind.toStdString());
        // RebuildReport() is passed neither a kind nor a view, so the session has to name the
        // report before the second build.
        session.ReportKind = r.kind;
        r.prepare();
        // Taken after the prepare step and before the writing, so a difference found later comes
        // from the report alone.
        const QByteArray before = walk::analysisBytes(analysis, session);
        // Printed, then built again as the preview's export builds it.
        StartReportDocument(session, settings, doc_, ExportOrientation(r.kind));
        EXPECT_TRUE(r.write(doc_));
        doc_.EndDoc();
        // The differing lines are compared with an empty text and not just counted, so a failure
        // shows which values moved.
        EXPECT_EQ(walk::differingLines(before, walk::analysisBytes(analysis, session)), "")
            << "printed";
        // A fresh document for the second build, so nothing left from the first can pass for its
        // output.
        ReportDocument again;
        StartReportDocument(session, settings, again, ExportOrientation(r.kind));
        RebuildReport(analysis, session, settings, again);
        again.EndDoc();
        // Compared with the bytes from before the first writing, so the check covers both builds
        // together.
        EXPECT_EQ(walk::differingLines(before, walk::analysisBytes(analysis, session)), "")
            << "built again";
    }
    QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
    const QString first = scratch(QStringLiteral("first.vlm"));
    const QString second = scratch(QStringLiteral("second.vlm"));
    // Both saves follow all the reports, with nothing between them. Different bytes would mean
    // that saving itself changes what the next save writes.
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, first));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, second));
    QFile a(first), b(second);
    // Both files have to open, since two failed reads would give empty arrays that compare equal.
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "a second save wrote other bytes";
}

}  // namespace
