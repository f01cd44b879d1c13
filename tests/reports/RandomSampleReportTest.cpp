// The measured sample's report and the decimals its callers give it.
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/RandomSampleReport.h"
#include "support/GroupsUnderTest.h"
#include "support/PdfTools.h"
#include "support/TestEnvironment.h"

namespace {

// Tests fill the groups with sample(), print with report() and read doc_ afterwards. In the sample
// arrays index 2 belongs to the subject parameter and 1 to the measuring one, so the index given
// to sample() has to match side.
class RandomSampleReportTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Comes after the separators are set and before anything is printed, since the expected
        // texts are written with a decimal point.
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
        analysis.records.SUParameter.NominalValue = 10;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // The nominal value is in V and the offsets are in mV, so a mean of 10.0012 V is printed
        // as a deviation of (10.0012 - 10) x 1000 = 1.2 mV.
        analysis.records.SUParameter.ToleranceUnitFactor = 1000;
        analysis.records.MTEParameter.ParameterName = QStringLiteral("Calibrator");
    }
    // A sample of parameter p: the values 10.001, 10.002, ... one per row,
    // with the texts given for the rows in between.
    void sample(int p, const QStringList& measured) {
        analysis.samples.DataEntryMode[p] = 0;
        analysis.samples.DataEntrySampleCount[p] = measured.size();
        // Makes room for both parameters and all rows before the loop writes to them. Rows count
        // from 1, the list of texts from 0.
        analysis.samples.DataEntryMeasuredValues.resizeKeep(2, int(measured.size()));
        analysis.samples.DataEntryDeviations.resizeKeep(2, int(measured.size()));
        for (int r = 1; r <= measured.size(); ++r) {
            analysis.samples.DataEntryMeasuredValues.at(p, r) = measured[r - 1];
            // The deviation text carries the number of the stored row, so a printed line tells
            // which row it came from even after rows were left out.
            analysis.samples.DataEntryDeviations.at(p, r) = QStringLiteral("dev%1").arg(r);
        }
        analysis.samples.DataEntryMeasurementUnits[p] = QStringLiteral("V");
        analysis.samples.DataEntryDeviationUnits[p] = QStringLiteral("mV");
        // The statistics are stored figures and are not worked out from the texts above: the mean
        // is 10.0012 whatever was measured, and 0.5 with a t of 2 gives confidence limits of 1.
        analysis.samples.DataEntrySampleMean[p] = 10.0012;
        analysis.samples.DataEntryStdUncertainty[p] = 0.5;
        analysis.samples.DataEntryTStatistic[p] = 2;
    }
    // Clears and restarts the document, so a test can print several times and see only the last
    // report. The decimals 4 and 2 are fixed here, which keeps the layout tests apart from the
    // rule of RandomSampleDigits. The document is ended before it is handed back for reading.
    ReportDocument& report(int tablePage = 1) {
        doc_.clear();
        StartReportDocument(session, settings, doc_);
        EXPECT_TRUE(PrintRandomSampleReport(analysis, session, settings, doc_, side, 4, 2, tablePage));
        doc_.EndDoc();
        return doc_;
    }
    QStringList lines() const { return doc_.plainText().split(QLatin1Char('\n')); }
    ReportDocument doc_;
    ParameterSide side = ParameterSide::Subject;
};

// The mean gets one decimal more than the first rounding that differs from the nominal value:
// 10.0012 against 10 first differs at three decimals, which gives 4. The deviation gets that
// number less UnitsDigits, but at least 2: 4 - 3 = 1 becomes 2, and 5 - (-1) is 6. A mean equal to
// the nominal value gives 4.
TEST_F(RandomSampleReportTest, DecimalRule) {
    struct Case {
        double mean, nominal, unitsDigits;
        int meanDigits, deviationDigits;
    };
    const Case cases[] = {
        {10.0012, 10, 0, 4, 4},  // 10.001 is the first rounding that differs
        {0, 0, 0, 4, 4},         {10.5, 10, 0, 2, 2},
        {10.0012, 10, 3, 4, 2},   // never fewer than 2 deviation digits
        {-0.00037, 0, -1, 5, 6},  // -0.0004 at k = 4
        {10, 10, 0, 4, 4},        // never differs: the default, and no message
    };
    for (const Case& c : cases) {
        analysis.samples.DataEntrySampleMean[2] = c.mean;
        analysis.records.SUParameter.NominalValue = c.nominal;
        analysis.records.SUParameter.UnitsDigits = c.unitsDigits;
        const SampleDigits d = RandomSampleDigits(analysis, side);
        EXPECT_EQ(d.meanDigits, c.meanDigits) << c.mean;
        EXPECT_EQ(d.deviationDigits, c.deviationDigits) << c.mean;
    }
    // Covers the whole table, so the cases where mean and nominal value are equal raise neither a
    // message nor the error flag.
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_FALSE(session.ErrorFlag);
    // The measuring parameter's mean against its own nominal value.
    side = ParameterSide::Measuring;
    analysis.samples.DataEntrySampleMean[1] = 5.25;
    analysis.records.MTEParameter.NominalValue = 5;
    EXPECT_EQ(RandomSampleDigits(analysis, side).meanDigits, 2);  // 5.3 differs at once
}

TEST_F(RandomSampleReportTest, SummaryAndRowsNumberedWithoutGaps) {
    // Of these six rows the two blank ones and the one marked with an asterisk are not printed.
    // The rest are numbered 1 to 3 and show dev1, dev4 and dev6, while the sample size still reads
    // 6.
    sample(2, {"10.001", "  ", "10.003*", "10.002", "", "10.004"});
    analysis.mainTable.rows[2].ErrorSourceConfidence = 95;
    session.ComponentUncertaintyType[2] = QStringLiteral("A");
    report();
    const QStringList text = lines();
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||Subject Parameter Random Uncertainty"));
    for (const char* line :
         {"Parameter Name:  DC Voltage", "Qualifier 1:  ", "Sample Size:  6",
          "Sample Mean:  10.00120 V", "Mean Deviation:  1.2000 mV",
          "Standard Uncertainty:  0.5000 mV", "Confidence Level:  95.0000", "t-Statistic:  2.0000",
          "Confidence Limits:  1.0000 mV", "Analysis Category:  Type A", "1\t10.001\tdev1",
          "2\t10.002\tdev4", "3\t10.004\tdev6"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n"
                                                              << text.join('\n').toStdString();
    // Looks at the whole text, so the marked value may not turn up in any other place of the
    // report either.
    EXPECT_FALSE(doc_.plainText().contains(QStringLiteral("10.003")));
    EXPECT_FALSE(text.contains(QStringLiteral("4\t")));
}

TEST_F(RandomSampleReportTest, MixedSampleAndTheMeasuringParameter) {
    side = ParameterSide::Measuring;
    sample(1, {"5.1", "5.2"});
    // Has to follow sample(), which sets the mode to 0. In this mode the uncertainty comes from
    // DataEntryDistributionUncertainty: the limits below are 2 x 0.25 = 0.5, where the sample's
    // own 0.5 would give 1.
    analysis.samples.DataEntryMode[1] = 3;
    analysis.samples.DataEntryValueCount[1] = 2;
    analysis.samples.DataEntryDistributionUncertainty[1] = 0.25;
    // An effective population of 0 is printed as "Infinite"; the second report, with 40, prints
    // the number.
    analysis.samples.DataEntryEffectivePopulation[1] = 0;
    session.ReportNotesSelected[6] = -1;
    // Both notes are filled so that the checks can tell which one is taken: entry 1 for the
    // measuring parameter, entry 2 for the subject.
    analysis.notes.DataEntryNotes[1] = QStringLiteral("Measuring sample notes");
    analysis.notes.DataEntryNotes[2] = QStringLiteral("Subject sample notes");
    report();
    const QString text = doc_.plainText();
    EXPECT_EQ(
        doc_.pageHeader(1),
        QStringLiteral("Uncertainty Analysis Report||Measuring Parameter Random Uncertainty"));
    EXPECT_TRUE(text.contains(QStringLiteral("Parameter Name:  Calibrator")));
    // Still against the subject parameter's nominal value and units.
    EXPECT_TRUE(text.contains(QStringLiteral("Mean Deviation:  1.2000 mV")));
    EXPECT_TRUE(text.contains(QStringLiteral("Effective Population Size:  Infinite")));
    EXPECT_TRUE(text.contains(QStringLiteral("Confidence Limits:  0.5000 mV")));
    EXPECT_TRUE(text.contains(QStringLiteral("Measuring sample notes")));
    EXPECT_FALSE(text.contains(QStringLiteral("Subject sample notes")));
    analysis.samples.DataEntryEffectivePopulation[1] = 40;
    report();
    EXPECT_TRUE(doc_.plainText().contains(QStringLiteral("Effective Population Size:  40")));
}

TEST_F(RandomSampleReportTest, HistogramOnlyForColumnsAndMoreThanOneRow) {
    struct Case {
        int columns;
        QStringList rows;
        bool chart;
    };
    // Each of the last two cases drops one condition: no columns with two rows, then five columns
    // with a single row. Neither may place a picture.
    const Case cases[] = {
        {5, {"10.1", "10.2"}, true}, {0, {"10.1", "10.2"}, false}, {5, {"10.1"}, false}};
    for (const Case& c : cases) {
        sample(2, c.rows);
        analysis.samples.DataEntryColumnCount[2] = c.columns;
        analysis.samples.SUHistogramLabels = {QStringLiteral("9.990"), QString(),
                                              QStringLiteral("10.010")};
        // Holds one value more than there are columns, six for five. The label list is shorter and
        // may have empty entries.
        analysis.samples.SUHistogramValues = {0, 0.1f, 0.2f, 0.4f, 0.2f, 0.1f};
        report();
        const auto pictures = doc_.placedPictures();
        ASSERT_EQ(pictures.size(), c.chart ? 1 : 0) << c.columns << " " << c.rows.size();
        if (c.chart) {
            const QRectF r = pictures[0].rect;
            // The chart is 0.4 of the page wide and ends at the right margin; the tolerance of one
            // twip allows for rounding.
            EXPECT_NEAR(r.right(), doc_.PageWidth() - doc_.MarginRight(), 1);
            EXPECT_NEAR(r.width(), 0.4 * doc_.PageWidth(), 1);
            // Goes through a real PDF as well, to show that the page with the chart renders
            // without error and that no second page appears.
            const RenderedPdf pdf = renderAndReadPdf(doc_, scratch(QStringLiteral("histogram.pdf")),
                                                     QStringLiteral("random_sample_histogram"));
            ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
            EXPECT_EQ(pdf.pages, 1);
            // The data table starts below the chart.
            for (const auto& t : doc_.placedTexts()) {
                if (t.text == QStringLiteral("Measurement Data:")) {
                    EXPECT_GE(t.rect.top(), r.bottom());
                }
            }
        }
    }
}

TEST_F(RandomSampleReportTest, LongTableContinuesUnderItsHeading) {
    QStringList rows;
    for (int i = 1; i <= 150; ++i)
        rows << QStringLiteral("v%1").arg(i);
    sample(2, rows);
    report();
    // Three pages or more make sure that there is a page in the middle, which starts and ends
    // within the table.
    ASSERT_GE(doc_.pageCount(), 3);
    // Rows start no lower than 14400 twips; the next row goes to a new page.
    double lastTopOnPage1 = 0, lastBottomOnPage1 = 0;
    for (const auto& t : doc_.placedTexts()) {
        // The measured texts v1, v2 and so on start with a small v, the deviations with dev, so
        // this picks one cell of each row.
        if (t.page == 1 && t.text.startsWith(QLatin1Char('v'))) {
            lastTopOnPage1 = std::max(lastTopOnPage1, t.rect.top());
            lastBottomOnPage1 = std::max(lastBottomOnPage1, t.rect.bottom());
        }
    }
    EXPECT_LE(lastTopOnPage1, 14400 + 1);
    // The page has to be filled to within 300 twips of that line, so a table that breaks much too
    // early fails here.
    EXPECT_GT(lastBottomOnPage1, 14400 - 300);
    const RenderedPdf pdf = renderAndReadPdf(doc_, scratch(QStringLiteral("sample.pdf")),
                                             QStringLiteral("random_sample"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // Each page after the first carries the continued heading exactly once.
    EXPECT_EQ(pdf.text.count(QStringLiteral("Measurement Data (cont.)")), doc_.pageCount() - 1);
    qsizetype at = pdf.text.indexOf(QStringLiteral("Summary Statistics"));
    ASSERT_GE(at, 0);
    for (int i = 1; i <= 150; ++i) {
        // The row number goes into all three places: for 7 the pattern wants 7, v7 and dev7 with
        // blanks between them. The word boundaries keep it from matching inside 17 or dev70.
        const QRegularExpression row(QStringLiteral("\\b%1\\s+v%1\\s+dev%1\\b").arg(i));
        const QRegularExpressionMatch m = row.match(pdf.text, at);
        ASSERT_TRUE(m.hasMatch()) << i;
        // The next search starts behind this match, so the rows have to appear in ascending order
        // across the page breaks, and none may be missing.
        at = m.capturedEnd();
    }
}

TEST_F(RandomSampleReportTest, HeaderOnALaterPageThanTheCallersContinuesAtOnce) {
    sample(2, {"10.1", "10.2"});
    doc_.clear();
    StartReportDocument(session, settings, doc_);
    doc_.NewPage();  // the report starts on page 2, the caller said page 1
    ASSERT_TRUE(PrintRandomSampleReport(analysis, session, settings, doc_, side, 4, 2, 1));
    doc_.EndDoc();
    // The heading stands on page 2 while the caller named page 1, so the table counts as continued
    // from the start. The second run names page 2 and gets the plain heading.
    EXPECT_EQ(doc_.plainText().count(QStringLiteral("Measurement Data (cont.)")), 1);
    doc_.clear();
    StartReportDocument(session, settings, doc_);
    doc_.NewPage();
    ASSERT_TRUE(PrintRandomSampleReport(analysis, session, settings, doc_, side, 4, 2, 2));
    doc_.EndDoc();
    EXPECT_EQ(doc_.plainText().count(QStringLiteral("Measurement Data (cont.)")), 0);
}

TEST_F(RandomSampleReportTest, TypedSampleSizePrintsTheHeaderAlone) {
    sample(2, {"10.1", "10.2"});
    // The two rows stay stored, so their absence from the report comes from this flag and not from
    // an empty sample.
    analysis.samples.DataEntrySampleSizeTyped[2] = true;
    report();
    EXPECT_TRUE(doc_.plainText().contains(QStringLiteral("No.")));
    EXPECT_FALSE(doc_.plainText().contains(QStringLiteral("dev1")));
    // A stored factor of 0 reads as 1 and stays 0.
    analysis.records.SUParameter.ToleranceUnitFactor = 0;
    analysis.samples.DataEntrySampleSizeTyped[2] = false;
    report();
    // With a factor of 1 the difference of 10.0012 and 10 is printed as it is, 0.0012, where the
    // factor of 1000 gave 1.2000.
    EXPECT_TRUE(doc_.plainText().contains(QStringLiteral("Mean Deviation:  0.0012 mV")));
    // The replacement of 0 by 1 is for printing only and must not be written back to the record.
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
}

}  // namespace

namespace {

// The runs of dark pixels along a row band of an image, blanks narrower than
// gap merged (the gaps between the characters of one label).
QList<std::pair<int, int>> inkRuns(const QImage& image, int top, int bottom, int gap) {
    QList<std::pair<int, int>> runs;
    // Far enough to the left that the first dark column opens a run, even at x = 1; without that,
    // runs.last() would be called on an empty list.
    int lastInk = -gap - 1;
    // Leaves out the first and the last column of the image, so ink on the outer edge does not
    // count as a run.
    for (int x = 1; x < image.width() - 1; ++x) {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink)
            continue;
        // Both ends of a run are inclusive. With gap 5 and ink at 10 to 12, 15 and 30, column 15
        // is 3 past the last ink and extends the first run; 30 is 15 past it and opens a second:
        // (10, 15) and (30, 30).
        if (x - lastInk > gap)
            runs.append({x, x});
        runs.last().second = x;
        lastInk = x;
    }
    return runs;
}

TEST_F(RandomSampleReportTest, HistogramClassLabelsNeverRunIntoEachOther) {
    const int p = 2;
    // Twelve classes but only three labels, each ten characters long, so the space of a single
    // class is narrow for a label.
    analysis.samples.DataEntryColumnCount[p] = 12;
    analysis.samples.SUHistogramValues = SingleList(13, 1.0f);
    analysis.samples.SUHistogramLabels = {
        QStringLiteral("10.0000900"), QStringLiteral("10.0001950"), QStringLiteral("10.0002825")};
    const QImage picture = RandomSampleHistogram(analysis, p, 4.5 * 1440, 2.5 * 1440);
    ASSERT_FALSE(picture.isNull());
    // The labels' band: just below the plot, above the axis caption.
    const int h = picture.height();
    // The band is given as parts of the height so that it holds at other resolutions: an image 400
    // pixels high is read from row 324 to 347, with gaps up to 10 pixels merged. A change to the
    // chart's layout has to be followed here.
    const auto runs = inkRuns(picture, int(h * 0.81), int(h * 0.87), h / 40);
    // Fewer runs than labels means that labels touch or that one is not drawn.
    ASSERT_GE(runs.size(), 3) << "labels stand apart, each one whole";
    const int plotWidth = int(picture.width() * 0.76);
    // Three labels side by side have less than a third of the plot each; a run wider than that
    // would be two labels grown together.
    for (const auto& [from, to] : runs)
        EXPECT_LT(to - from, plotWidth / 3) << "no two labels in one run";
}

}  // namespace
