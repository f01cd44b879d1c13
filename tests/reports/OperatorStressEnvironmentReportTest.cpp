// The operator bias, stress response and environmental factors reports.
#include <QRegularExpression>

#include "reports/EnvironmentReport.h"
#include "reports/OperatorBiasReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportWriterFixture.h"
#include "reports/StressResponseReport.h"

namespace {

using OperatorReportTest = ReportWriterTest;
using StressReportTest = ReportWriterTest;
using EnvironmentReportTest = ReportWriterTest;

// The columns as the operator worksheet would load them: the subject column
// from its limits 0.5 mV at 95 % with 7 degrees of freedom, the measuring
// column from 1.2 uV at 100 %.
void operatorColumns(Analysis& analysis) {
    // Every field is set by hand, so the report can be checked without the worksheet. Values are
    // stored in volts; ToleranceUnitFactor scales them to the printed units and UnitsDigits takes
    // as many decimals off the format. The subject limit 0.0005 times 1000 prints as 0.5 with 4 -
    // 3 = 1 decimal, and the measuring limit 0.0000012 times 1e6 as 1.2 with 7 - 6 = 1.
    analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    analysis.records.SUParameter.Qualifier1 = QStringLiteral("10 V range");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    analysis.records.SUParameter.ToleranceUnitFactor = 1000;
    analysis.records.SUParameter.UnitsDigits = 3;
    analysis.records.MTEParameter.ParameterName = QStringLiteral("Reference");
    analysis.records.MTEParameter.OffsetUnits = QStringLiteral("uV");
    analysis.records.MTEParameter.ToleranceUnitFactor = 1e6;
    analysis.records.MTEParameter.UnitsDigits = 6;
    // Index 1 is the subject column and index 2 the measuring column; -1 switches a column on and
    // 0 off, as the excluded column test does with index 2.
    analysis.operatorWorksheet.OperatorSourceIncluded[1] =
        analysis.operatorWorksheet.OperatorSourceIncluded[2] = -1;
    analysis.operatorWorksheet.OperatorColumnUsed = {true, true};
    analysis.operatorWorksheet.OperatorSUFixedLimit = 0.0005;
    analysis.operatorWorksheet.OperatorSUFixedLimitFormat = QStringLiteral("#,##0.0000");
    analysis.operatorWorksheet.OperatorSUConfidence = 95;
    analysis.operatorWorksheet.OperatorSUConfidenceFormat = QStringLiteral("#,##0.0");
    // Stored as one more than the degrees of freedom: 8 is printed as 7.
    analysis.operatorWorksheet.OperatorSUDegFreedom = 8;
    // Differs on purpose from the 0.211 mV the row shows, since the row's figure follows from the
    // limit, the confidence and Student's t. The stored value enters the effective degrees of
    // freedom in the summary.
    analysis.operatorWorksheet.OperatorSUUncertainty = 0.000255;
    analysis.operatorWorksheet.OperatorMTEFixedLimit = 0.0000012;
    analysis.operatorWorksheet.OperatorMTEFixedLimitFormat = QStringLiteral("#,##0.0000000");
    analysis.operatorWorksheet.OperatorMTEPctResolution = 2;
    analysis.operatorWorksheet.OperatorMTEPctResolutionFormat = QStringLiteral("#,##0");
    analysis.operatorWorksheet.OperatorMTEUseResolution = -1;
    // At 100 % the limit is taken as the bound of a uniform distribution, so the divisor is sqrt 3
    // and the last cell of the row reads Uniform.
    analysis.operatorWorksheet.OperatorMTEConfidence = 100;
    analysis.operatorWorksheet.OperatorMTEConfidenceFormat = QStringLiteral("#,##0");
    // Without degrees of freedom the cell shows a dash, and the column counts as the Type B part
    // of the category.
    analysis.operatorWorksheet.OperatorMTEDegFreedom = 0;
    analysis.operatorWorksheet.OperatorMTEUncertainty = 0.0000012;
    // The stored total would read 0.26 mV. The summary is expected to show 0.2116 mV, combined
    // from the two columns and the correlation, so the test tells the two sources apart.
    analysis.operatorWorksheet.OperatorTotalUncertainty = 0.00026;
    analysis.operatorWorksheet.OperatorTotalUncertaintyFormat = QStringLiteral("#,##0.000");
    analysis.operatorWorksheet.OperatorCorrelation = 0.25;
}

// Runs the whole report with both columns in use: page header, both table rows, the summary
// figures, and last the order of the sections in the finished PDF.
TEST_F(OperatorReportTest, TableSummaryAndNotesInOrder) {
    operatorColumns(analysis);
    analysis.notes.OperatorNotes = QStringLiteral("{\\rtf1\\ansi Operator notes\\par}");
    // Entry 9 selects the operator notes for printing. The RTF text set above has to come out as
    // its plain words at the end of the report.
    session.ReportNotesSelected[9] = -1;
    // The view is built from the tables at the moment of the call, so every change to the analysis
    // has to be made before this line.
    ASSERT_TRUE(PrintOperatorReport(analysis, session, settings, doc_,
                                    OperatorReportViewFromTables(analysis, session, settings)));
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||Operator Bias Uncertainty"));
    // One entry for each printed line. A contains() on this list compares whole lines, so the
    // expected texts below need their two blanks after the colon and must run to the end of the
    // line.
    const QStringList text = lines();
    // 0.5 / t(7) = 0.211450 mV and 1.2 / sqrt 3 = 0.692820 uV, two significant
    // decimals in the table.
    EXPECT_EQ(
        cellsOf(text, QStringLiteral("Subject Parameter")),
        (QStringList{"Subject Parameter", "0.5", "", "95.0 %", "7", "0.211", "mV", "Student's t"}));
    EXPECT_EQ(cellsOf(text, QStringLiteral("Measuring Parameter")),
              (QStringList{"Measuring Parameter", "1.2", "2 ppm", "100 %", "-", "0.693", "uV",
                           "Uniform"}));
    EXPECT_TRUE(text.contains(QStringLiteral("Correlation = 0.25")));
    // sqrt(0.211450^2 + 0.000692820^2 + 2 (0.25) 0.211450 (0.000692820)) = 0.211624 mV,
    // with the fewest decimals that show it to 0.1 %.
    EXPECT_TRUE(text.contains(QStringLiteral("Total Operator Bias Uncertainty:  0.2116 mV")));
    // Welch-Satterthwaite with the one column that has degrees of freedom:
    // 7 (1 + (0.0000012 / 0.000255)^2)^2 = 7.00031.
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom:  7.00")));
    // The subject column with its 7 degrees of freedom gives the A, the measuring column without
    // any gives the B.
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type A,B")));
    expectOnceInOrder(
        pdfText(QStringLiteral("operator_report")),
        {"Subject Parameter Data:", "DC Voltage", "Measuring Parameter Data:", "Analysis Results:",
         "Bias Source", "Student's t", "Uniform", "Analysis Summary:", "Correlation = 0.25",
         "Total Operator Bias Uncertainty:", "Analysis Category:", "Notes", "Operator notes"});
}

// A column's uncertainty keeps two significant digits, as the worksheet's
// column shows it: 0.0052 mV at 95 % with 7 degrees of freedom is
// 0.0052 / 2.364624 = 0.0021991 mV (t from the published table).
TEST_F(OperatorReportTest, AColumnUncertaintyKeepsTwoSignificantDigits) {
    operatorColumns(analysis);
    analysis.operatorWorksheet.OperatorSUFixedLimit = 0.0000052;
    // Seven decimals less the three of the units leave four, enough to show the limit as 0.0052
    // mV; the four decimals set by operatorColumns would leave only one.
    analysis.operatorWorksheet.OperatorSUFixedLimitFormat = QStringLiteral("#,##0.0000000");
    ASSERT_TRUE(PrintOperatorReport(analysis, session, settings, doc_,
                                    OperatorReportViewFromTables(analysis, session, settings)));
    // Cell 5 is the uncertainty. value() returns an empty string when the row is short or absent,
    // so a lost row fails the comparison and does not index past the end.
    EXPECT_EQ(cellsOf(lines(), QStringLiteral("Subject Parameter")).value(5),
              QStringLiteral("0.0022"));
}

// Leaving a column out must not change the shape of the table: its row stays with all eight cells,
// while the summary is worked out from the column that remains.
TEST_F(OperatorReportTest, AnExcludedColumnKeepsItsRowWithDashes) {
    operatorColumns(analysis);
    analysis.operatorWorksheet.OperatorSourceIncluded[2] = 0;
    ASSERT_TRUE(PrintOperatorReport(analysis, session, settings, doc_,
                                    OperatorReportViewFromTables(analysis, session, settings)));
    const QStringList text = lines();
    const QStringList row = cellsOf(text, QStringLiteral("Measuring Parameter"));
    // The cells are read by index below, so the test has to stop here if the row has another
    // length.
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row[4], QStringLiteral("-"));
    EXPECT_EQ(row[5], QStringLiteral("-"));
    EXPECT_EQ(row[7], QStringLiteral("-"));
    // The label is still printed, with nothing behind its two blanks. As whole lines are compared,
    // a parameter name left there would fail the check.
    EXPECT_TRUE(text.contains(QStringLiteral("Measuring Parameter:  ")));
    // With a single column there is nothing to combine, so its own 7 is printed without decimals;
    // the two-column report shows 7.00. The whole-line match keeps these two apart.
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom:  7")));
    // Only the statistical column is left, and a line ending in "A,B" would not match.
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type A")));
}

// Both uncertainties are zero and the stored degrees of freedom of 1 stand for none, so the
// summary has nothing to classify or count and drops both lines altogether.
TEST_F(OperatorReportTest, NoUncertaintyNoTypeLineAndNoDegreesOfFreedomLine) {
    operatorColumns(analysis);
    analysis.operatorWorksheet.OperatorSUUncertainty =
        analysis.operatorWorksheet.OperatorMTEUncertainty = 0;
    analysis.operatorWorksheet.OperatorSUDegFreedom = 1;
    ASSERT_TRUE(PrintOperatorReport(analysis, session, settings, doc_,
                                    OperatorReportViewFromTables(analysis, session, settings)));
    // Joined into one string so that contains() looks for a part of the text. On the list it would
    // compare whole lines, and a label followed by some value would go unnoticed.
    const QString text = lines().join(QLatin1Char('\n'));
    EXPECT_FALSE(text.contains(QStringLiteral("Analysis Category:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Degrees of Freedom:")));
}

// Fills n like events in entries 1 to n; entry 0 is not used. Each has the uncertainty 1 and the
// coefficient 2, hence a response of 2, and 11 - 1 = 10 degrees of freedom.
void stressEvents(Analysis& analysis, int n) {
    analysis.records.SUParameter.ParameterName = QStringLiteral("Gauge block");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("um");
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    analysis.stress.StressEventCount = qint16(n);
    for (int i = 1; i <= n; ++i) {
        analysis.stress.StressEventName[i] = QStringLiteral("Event %1").arg(i);
        analysis.stress.StressLimit[i] = 1.5;
        analysis.stress.StressLimitFormat[i] = QStringLiteral("#,##0.00");
        analysis.stress.StressConfidence[i] = 95;
        analysis.stress.StressConfidenceFormat[i] = QStringLiteral("#,##0.0");
        analysis.stress.StressUncertainty[i] = 1;
        analysis.stress.StressUncertaintyFormat[i] = QStringLiteral("#,##0");
        analysis.stress.StressResponseCoefficient[i] = 2;
        analysis.stress.StressResponseCoefficientFormat[i] = QStringLiteral("#,##0");
        analysis.stress.StressDegFreedom[i] = 11;
    }
    // Set to 2 whatever n is, although two uncorrelated events would give sqrt(2^2 + 2^2) = 2.83.
    // The report prints this stored total and does not add up the rows.
    analysis.stress.StressTotalUncertainty = 2;
    analysis.stress.StressTotalFormat = QStringLiteral("#,##0.000");
}

TEST_F(StressReportTest, DecimalsFollowTheFormatsAndTheUnitsDigits) {
    stressEvents(analysis, 2);
    // One digit for the units takes one decimal off the limit's format, so 1.5 is printed where
    // "#,##0.00" alone would give 1.50.
    analysis.records.SUParameter.UnitsDigits = 1;
    analysis.records.SUParameter.ToleranceUnitFactor = 0;
    // The second event has a stored count of 1, that is none, and 100 % confidence. Its degrees of
    // freedom cell is therefore empty and its distribution Uniform, next to the Student's t of the
    // first.
    analysis.stress.StressDegFreedom[2] = 1;
    analysis.stress.StressConfidence[2] = 100;
    analysis.stress.StressResponseCoefficient[2] =
        -2;  // a falling response: the response is its size
    ASSERT_TRUE(PrintStressReport(analysis, session, settings, doc_,
                                  StressReportViewFromTables(analysis), 1));
    const QStringList text = lines();
    // Limits: two decimals less the one of the units; the response at least
    // one more than the confidence's.
    EXPECT_EQ(cellsOf(text, QStringLiteral("Event 1")),
              (QStringList{"Event 1", "1.5", "95.0", "1", "10", "2", "2.00", "Student's t"}));
    EXPECT_EQ(cellsOf(text, QStringLiteral("Event 2")),
              (QStringList{"Event 2", "1.5", "100.0", "1", "", "-2", "2.00", "Uniform"}));
    EXPECT_TRUE(text.contains(QStringLiteral("Stress Response Uncertainty:  2.00 um")));
    // A factor of 0 is taken as 1 for the report and stays stored as it was.
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
    // Event 1 has degrees of freedom and event 2 has none, which gives both letters.
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type A,B")));
}

// The response uncertainty of an event, and the total, keep two significant
// digits where the event's decimals would leave one (the worksheet shows them
// so); values that the decimals show well enough are printed as before.
TEST_F(StressReportTest, AResponseKeepsTwoSignificantDigits) {
    // One event with uncertainty u and coefficient c, and the texts expected for the response and
    // the total. At two decimals 0.0116 would read 0.01 and 0.0022 would read 0.00, so they get
    // three and four decimals; 2.00 already shows enough digits and stays.
    struct Case {
        double u, c;
        const char* response;
        const char* total;
    };
    const Case cases[] = {
        {0.0116, 1, "0.012", "0.012"},
        {0.0011, 2, "0.0022", "0.0022"},
        {1, 2, "2.00", "2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        stressEvents(analysis, 1);
        analysis.stress.StressLimit[1] = 0.02;
        // Without decimals in the confidence the response is asked for just one, so this format
        // does not supply the extra decimals the small values need.
        analysis.stress.StressConfidenceFormat[1] = QStringLiteral("#,##0");
        analysis.stress.StressUncertainty[1] = c.u;
        analysis.stress.StressUncertaintyFormat[1] = QStringLiteral("#,##0.00");
        analysis.stress.StressResponseCoefficient[1] = c.c;
        // With one event the total equals the size of its response, so the row and the summary are
        // expected to show the same figure.
        analysis.stress.StressTotalUncertainty = c.u * c.c;
        analysis.stress.StressTotalFormat = QStringLiteral("#,##0.00");
        // Each case starts its report afresh, so the lines looked up below belong to this case and
        // not to the one before.
        restart();
        ASSERT_TRUE(PrintStressReport(analysis, session, settings, doc_,
                                      StressReportViewFromTables(analysis), 1));
        const QStringList text = lines();
        EXPECT_EQ(cellsOf(text, QStringLiteral("Event 1")).value(6),
                  QString::fromLatin1(c.response));
        EXPECT_TRUE(text.contains(QStringLiteral("Stress Response Uncertainty:  ") +
                                  QString::fromLatin1(c.total) + QStringLiteral(" um")));
    }
}

TEST_F(StressReportTest, CoverageHeaderOnEveryPageAndNoRowLost) {
    stressEvents(analysis, 30);
    // Heads the column with "Coverage" in place of "Confidence"; the counts below rely on that
    // word appearing once on each page.
    session.StressCoverageFactorOption = -1;
    doc_.Text(QStringLiteral("\n"));
    // Starting this far down leaves too little room for thirty rows, so the table has to break
    // across pages.
    doc_.setCurrentY(9000);
    ASSERT_TRUE(PrintStressReport(analysis, session, settings, doc_,
                                  StressReportViewFromTables(analysis), 1));
    // The document is ended before its pages are counted and its text is read back from the PDF.
    doc_.EndDoc();
    ASSERT_GE(doc_.pageCount(), 2);
    const QString pdf = pdfText(QStringLiteral("stress_report"));
    // The first page has the plain heading and each further page the continued one, hence one
    // fewer than the pages.
    EXPECT_EQ(pdf.count(QStringLiteral("Analysis Results: (cont.)")), doc_.pageCount() - 1);
    EXPECT_EQ(pdf.count(QStringLiteral("Coverage")), doc_.pageCount());
    EXPECT_FALSE(pdf.contains(QStringLiteral("Confidence")));
    // The blank after the number keeps "Event 1 " from being found in "Event 10 " to "Event 19 ",
    // which would spoil the check that each row occurs once.
    QStringList rows;
    for (int i = 1; i <= 30; ++i)
        rows << QStringLiteral("Event %1 ").arg(i);
    expectOnceInOrder(pdf, rows);
}

// Events with a zero uncertainty count for neither type, so the category line ends after "Type "
// although both events still have degrees of freedom.
TEST_F(StressReportTest, InfinityTotalAndUncountedEvents) {
    stressEvents(analysis, 2);
    analysis.stress.StressUncertainty[1] = analysis.stress.StressUncertainty[2] = 0;
    // The view is a separate value, and changing its text before printing reaches the infinity
    // case without calculating such a total. Character 165 in the view has to come out as the sign
    // U+221E.
    StressReportView view = StressReportViewFromTables(analysis);
    view.totalDegFreedomText = QString(QChar(165));
    ASSERT_TRUE(PrintStressReport(analysis, session, settings, doc_, view, 1));
    const QStringList text = lines();
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom:  \u221E")));
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type ")));
    // The line after the sign is in the report's text font.
    ReportDocument::FontChoice sign, next;
    // The sign is placed as a text of its own, apart from its label, which is why it can be
    // matched by itself. The loop has no break, so the last matching text decides the font.
    for (const auto& t : doc_.placedTexts()) {
        if (t.text == QString(QChar(0x221E)))
            sign = t.font;
        if (t.text.startsWith(QStringLiteral("Analysis Category:")))
            next = t.font;
    }
    // A font chosen for the sign must not carry over to the line after it, and the sign itself is
    // expected in the same font, kind 5.
    EXPECT_EQ(next, doc_.kindFont(5));
    EXPECT_EQ(sign, doc_.kindFont(5));
}

// Sets up three parameters that cover the three outcomes for degrees of freedom, and a fourth that
// has a name only. Index i also scales the limit, the coefficient and the uncertainty, so no two
// rows show the same figures and a mixed-up row is noticed.
void environmentParameters(Analysis& analysis, Session& session) {
    analysis.records.SUParameter.ParameterName = QStringLiteral("Length");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("um");
    analysis.records.MTEParameter.ParameterName = QStringLiteral("Laser");
    const char* names[] = {"Temperature", "Humidity", "Pressure"};
    for (int i = 1; i <= 3; ++i) {
        analysis.environment.EnvParamName[i] = QString::fromLatin1(names[i - 1]);
        analysis.environment.EnvParamLimit[i] = 0.5 * i;
        analysis.environment.EnvParamLimitFormat[i] = QStringLiteral("#,##0.0");
        analysis.environment.EnvParamReadingUnits[i] = QStringLiteral("u%1").arg(i);
        analysis.environment.EnvParamConfidence[i] = 95;
        analysis.environment.EnvParamConfidenceFormat[i] = QStringLiteral("#,##0.0");
        // From 5000 on a count is printed as Infinite and the distribution as Normal. Only the
        // third parameter keeps this value; the first two are changed after the loop.
        analysis.environment.EnvParamDegFreedom[i] = 5000;
        session.EnvParamDegFreedomFormat[i] = QStringLiteral("#,##0");
        analysis.environment.EnvParamCoefficient[i] = 0.1 * i;
        analysis.environment.EnvParamCoefficientFormat[i] = QStringLiteral("#,##0.00");
        analysis.environment.EnvParamStdUncertainty[i] = 0.01 * i;
        analysis.environment.EnvParamStdUncertaintyFormat[i] = QStringLiteral("#,##0.000");
    }
    // Stored 11 prints as 10 with Student's t. Stored 1 stands for none, and with 100 % confidence
    // the second row gets an empty cell and Uniform.
    analysis.environment.EnvParamDegFreedom[1] = 11;
    analysis.environment.EnvParamDegFreedom[2] = 1;
    analysis.environment.EnvParamConfidence[2] = 100;
    // A parameter without coefficient is not in use.
    analysis.environment.EnvParamName[4] = QStringLiteral("Vibration");
    // The root sum square of the three uncertainties, sqrt(0.01^2 + 0.02^2 + 0.03^2) = 0.0374,
    // which the report prints as it stands, without taking a root.
    analysis.environment.EnvTotalVariance = 0.0374;
    analysis.environment.EnvTotalFormat = QStringLiteral("#,##0.0000");
    // Row 9 of the main table supplies the summary's degrees of freedom. 4999 is the largest count
    // still printed as a number: 4999 - 1 = 4,998.
    analysis.mainTable.rows[9].ErrorSourceDegFreedom = 4999;
    session.ComponentUncertaintyType[9] = QStringLiteral("A,B");
}

TEST_F(EnvironmentReportTest, RowsInUseAndTheirDegreesOfFreedom) {
    environmentParameters(analysis, session);
    ASSERT_TRUE(PrintEnvironmentReport(analysis, session, settings, doc_));
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||Environmental/Ancillary Factors"));
    const QStringList text = lines();
    EXPECT_EQ(cellsOf(text, QStringLiteral("Environment Parameter")).value(3),
              QStringLiteral("Sample Size"));
    EXPECT_EQ(
        cellsOf(text, QStringLiteral("Temperature")),
        (QStringList{"Temperature", "0.5 u1", "95.0", "10", "0.10", "0.010 um", "Student's t"}));
    EXPECT_EQ(cellsOf(text, QStringLiteral("Humidity")),
              (QStringList{"Humidity", "1.0 u2", "100.0", "", "0.20", "0.020 um", "Uniform"}));
    EXPECT_EQ(
        cellsOf(text, QStringLiteral("Pressure")),
        (QStringList{"Pressure", "1.5 u3", "95.0", "Infinite", "0.30", "0.030 um", "Normal"}));
    // An empty list means that no row with this name was printed.
    EXPECT_TRUE(cellsOf(text, QStringLiteral("Vibration")).isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("* um/Environment Parameter Units")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Estimated Uncertainty due to Environment:  0.0374 um")));
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom:  4,998")));
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type A,B")));

    // One step further the count reaches the limit and the same line reads Infinite. The option
    // set with it changes the heading of the fourth column, so the second run covers both.
    analysis.mainTable.rows[9].ErrorSourceDegFreedom = 5000;
    session.AncillaryDegFreedomOption = true;
    restart();
    ASSERT_TRUE(PrintEnvironmentReport(analysis, session, settings, doc_));
    const QStringList again = lines();
    EXPECT_TRUE(again.contains(QStringLiteral("Degrees of Freedom:  Infinite")));
    EXPECT_EQ(cellsOf(again, QStringLiteral("Environment Parameter")).value(3),
              QStringLiteral("Deg. Freedom"));
}

// The total's correlation terms are printed with the rows: each correlated
// pair of rows in use with its coefficient; a row not in use, a zero
// coefficient and a report without correlations print none.
TEST_F(EnvironmentReportTest, TheCorrelationsTheTotalHoldsArePrinted) {
    environmentParameters(analysis, session);
    // The first run has no matrix set up, and the heading must then be missing too, not just the
    // pairs.
    ASSERT_TRUE(PrintEnvironmentReport(analysis, session, settings, doc_));
    EXPECT_FALSE(lines().contains(QStringLiteral("Correlation Coefficients:")));

    // The matrix needs its size before the entries are written. Only entries with the row below
    // the column are filled, and each pair is expected once.
    analysis.environment.EnvCorrelationMatrix.redim(11, 11);
    analysis.environment.EnvCorrelationMatrix.at(1, 2) = 0.5;
    analysis.environment.EnvCorrelationMatrix.at(2, 3) = -0.25;
    analysis.environment.EnvCorrelationMatrix.at(1, 3) = 0.0;
    analysis.environment.EnvCorrelationMatrix.at(3, 4) = 0.9;  // Vibration is not in use
    restart();
    ASSERT_TRUE(PrintEnvironmentReport(analysis, session, settings, doc_));
    const QStringList text = lines();
    const qsizetype heading = text.indexOf(QStringLiteral("Correlation Coefficients:"));
    // indexOf() gives -1 for a missing heading, and the lines after it could then not be located,
    // so the test stops here.
    ASSERT_GE(heading, 0);
    EXPECT_EQ(text.value(heading + 1), QStringLiteral("Temperature and Humidity:  0.5"));
    // Directly below the first pair: the zero coefficient of Temperature and Pressure lies between
    // the two in the matrix and must not leave a blank line.
    EXPECT_EQ(text.value(heading + 2), QStringLiteral("Humidity and Pressure:  -0.25"));
    EXPECT_FALSE(text.contains(QStringLiteral("Pressure and Vibration:  0.9")));
    EXPECT_LT(heading, text.indexOf(QStringLiteral("Analysis Summary:")));
}

// Measures where the summary ends in a first run, then shifts the report down so that the room
// below is just over or just under 1440 twips, one inch, and looks at the page the notes land on.
TEST_F(EnvironmentReportTest, NotesStartANewPageWithoutRoomForThem) {
    environmentParameters(analysis, session);
    analysis.notes.EnvironmentNotes = QStringLiteral("Environment notes");
    session.ReportNotesSelected[11] = -1;
    // The report begins `shift` twips lower; the pages of the summary and notes.
    const auto run = [this](double shift) {
        restart();
        doc_.Text(QStringLiteral("\n"));
        doc_.setCurrentY(doc_.MarginTop() + shift);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that returns one.
        EXPECT_TRUE(PrintEnvironmentReport(analysis, session, settings, doc_));
        doc_.EndDoc();
        // Page 0 stands for a text that was not found, so a missing summary or missing notes fail
        // the page checks.
        std::pair<int, int> pages{0, 0};
        double summaryBottom = 0;
        for (const auto& t : doc_.placedTexts()) {
            if (t.text.startsWith(QStringLiteral("Analysis Category:"))) {
                pages.first = t.page;
                summaryBottom = t.rect.bottom();
            }
            if (t.text == QStringLiteral("Environment notes"))
                pages.second = t.page;
        }
        return std::pair{pages, summaryBottom};
    };
    // Without a shift everything fits on page 1. The bottom of the summary found here is the base
    // for both shifts below.
    const auto [firstPages, summaryBottom] = run(0);
    EXPECT_EQ(firstPages.first, 1);
    EXPECT_EQ(firstPages.second, 1);
    // The line height depends on the font in use, so the report's text font is set before it is
    // measured.
    SetReportFont(session, settings, doc_, 5);
    const double twoLines = 2 * doc_.TextHeight(QString());
    const double bottom = doc_.PageHeight() - doc_.MarginBottom();
    // The room left after the two line feeds that lead the notes.
    for (const auto& [room, notesPage] : {std::pair{1440.0 + 300, 1}, std::pair{1440.0 - 300, 2}}) {
        // Solved for the shift from room = bottom - (summaryBottom + shift) - twoLines. A room of
        // 1740 keeps the notes on page 1 and one of 1140 sends them to page 2.
        const double shift = bottom - room - twoLines - summaryBottom;
        const auto pages = run(shift).first;
        // The summary has to stay on page 1 in both runs; otherwise the page of the notes would
        // say nothing about the room left for them.
        EXPECT_EQ(pages.first, 1) << room;
        EXPECT_EQ(pages.second, notesPage) << room;
    }
    // Reads the last run, the one with the notes on page 2, to show that the page break neither
    // loses nor repeats a section.
    expectOnceInOrder(pdfText(QStringLiteral("environment_report")),
                      {"Subject Parameter Data:", "Measuring Parameter Data:", "Analysis Results:",
                       "Temperature", "Humidity", "Pressure",
                       "Analysis Summary:", "Degrees of Freedom:", "Notes", "Environment notes"});
}

}  // namespace
