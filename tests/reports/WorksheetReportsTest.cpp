// The digital sampling and computation uncertainty reports.
#include <gtest/gtest.h>

#include <QPainter>

#include "app/Startup.h"
#include "core/ComputationErrors.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ComputationReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SamplingReport.h"
#include "support/GroupsUnderTest.h"
#include "support/PdfTools.h"
#include "support/TestEnvironment.h"

namespace {

// Gives each test a report document that is already started. The tests print into doc_ and read it
// back through lines(), which ends the document; a second report in the same test therefore needs
// doc_.clear() and StartReportDocument first.
class WorksheetReportsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        // The separators are fixed and put into use before a number is printed, so that expected
        // texts such as 100,000 and 0.0042 do not depend on the machine's locale.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        StartReportDocument(session, settings, doc_);
    }
    void TearDown() override { ShellTest::TearDown(); }
    QStringList lines() {
        doc_.EndDoc();
        return doc_.plainText().split(QLatin1Char('\n'));
    }
    ReportDocument doc_;
};

// One view serves both kinds of slot: for slot 12 systemName appears as the parameter's name and
// moduleName as its description, for slot 3 they appear as the names of the system and the module.
SamplingReportView samplingView() {
    SamplingReportView v;
    v.systemName = QStringLiteral("Thermocouple DAQ");
    v.moduleName = QStringLiteral("ADC");
    v.moduleNumber = QStringLiteral("3");
    v.inputMeasArea = QStringLiteral("DC Voltage");
    v.nominalValue = QStringLiteral("10");
    v.nominalUnits = QStringLiteral("V");
    v.offsetUnits = QStringLiteral("mV");
    v.total = QStringLiteral("1.25");
    v.totalUnits = QStringLiteral("mV");
    return v;
}

void fillSamplingRows(Session& session) {
    session.ReportTable.redim(7, 5);
    const char* names[] = {"SamplingRate",  "SamplingFullScale", "Significant Bits",
                           "Aperture Time", "Impulse Response",  "Sampling Noise",
                           "Sensing"};
    for (int r = 1; r <= 7; ++r) {
        session.ReportTable[r][1] = QString::fromLatin1(names[r - 1]);
        session.ReportTable[r][2] = QString::number(r * 10);
        session.ReportTable[r][4] = QStringLiteral("0.%1").arg(r);
    }
}

// Slot 12 holds the main analysis and slot 3 a system module; the two print different headings and
// labels from the same view, and the module number appears for the module alone. A last run has a
// blank total.
TEST_F(WorksheetReportsTest, SamplingIdentificationFollowsTheModule) {
    fillSamplingRows(session);
    for (int m : {12, 3}) {
        session.CurrentModule = m;
        doc_.clear();
        StartReportDocument(session, settings, doc_);
        ASSERT_TRUE(PrintSamplingReport(analysis, session, settings, doc_, m, samplingView()));
        const QStringList text = lines();
        EXPECT_EQ(doc_.pageHeader(1),
                  QStringLiteral("Uncertainty Analysis Report||Digital Sampling Uncertainty"));
        const bool main = m == 12;
        EXPECT_EQ(text.contains(QStringLiteral("Parameter Information:")), main);
        EXPECT_EQ(text.contains(QStringLiteral("Module Information:")), !main);
        EXPECT_EQ(text.contains(QStringLiteral("Parameter Name:  Thermocouple DAQ")), main);
        EXPECT_EQ(text.contains(QStringLiteral("Description:  ADC")), main);
        EXPECT_EQ(text.contains(QStringLiteral("System Name:  Thermocouple DAQ")), !main);
        EXPECT_EQ(text.contains(QStringLiteral("Module Name:  ADC")), !main);
        EXPECT_EQ(text.contains(QStringLiteral("Module Number:  3")), !main);
        EXPECT_TRUE(text.contains(QStringLiteral("Measurement Area:  DC Voltage")));
        // The fifth cell is empty, so the line may end with its tab or without it; both are
        // accepted.
        EXPECT_TRUE(text.contains(QStringLiteral("Sensing\t70\t\t0.7\t")) ||
                    text.contains(QStringLiteral("Sensing\t70\t\t0.7")))
            << text.join('\n').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Data Sampling Uncertainty = 1.25 mV")));
        EXPECT_TRUE(text.contains(QStringLiteral("Distribution:  Normal")));
        EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type B")));
    }
    SamplingReportView v = samplingView();
    // A total of blanks means no result: the category is printed without a letter, while the
    // distribution stays Normal.
    v.total = QStringLiteral("  ");
    doc_.clear();
    StartReportDocument(session, settings, doc_);
    ASSERT_TRUE(PrintSamplingReport(analysis, session, settings, doc_, 3, v));
    const QStringList text = lines();
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Distribution:  Normal")));
}

// The two rows with an uncertainty weigh 4 and 1, so the first has 4 of 5 parts or 80.000 percent.
// That number marks the place of the Pareto table, and the notes have to come after it both in the
// plain text and in the rendered PDF.
TEST_F(WorksheetReportsTest, SamplingParetoTableComesBeforeTheNotes) {
    fillSamplingRows(session);
    session.CurrentModule = 12;
    // Aperture time 4 and sampling noise 1 of the main analysis's slot.
    analysis.sampling[12].SamplingTotalUncertainty = 1;
    analysis.sampling[12].rows.at(3).SamplingRowUncertainty = 4;
    analysis.sampling[12].rows.at(5).SamplingRowUncertainty = 1;
    analysis.sampling[12].rows.at(3).SamplingRowCoefficient =
        analysis.sampling[12].rows.at(5).SamplingRowCoefficient = 1;
    analysis.notes.SamplingNotes[12] = QStringLiteral("Sampling notes");
    session.ReportParetoSelected[7] = session.ReportNotesSelected[7] = -1;
    ASSERT_TRUE(PrintSamplingReport(analysis, session, settings, doc_, 12, samplingView()));
    const QString text = lines().join('\n');
    const qsizetype pareto = text.indexOf(QStringLiteral("80.000"));
    const qsizetype notes = text.indexOf(QStringLiteral("Sampling notes"));
    ASSERT_GE(pareto, 0);
    EXPECT_GT(notes, pareto);
    const RenderedPdf pdf =
        renderAndReadPdf(doc_, scratch(QStringLiteral("sampling.pdf")), QStringLiteral("sampling"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // Each search starts where the one before found its text, so a text that occurs only earlier
    // on gives -1 and fails. The message names the text that is missing or out of order.
    qsizetype at = 0;
    for (const char* s : {"Digital Sampling Uncertainty",
                          "Parameter Information:",
                          "Parameter Name:",
                          "Tolerance Units:",
                          "Analysis Results:",
                          "Description",
                          "Coefficient",
                          "SamplingRate",
                          "SamplingFullScale",
                          "Significant Bits",
                          "Aperture Time",
                          "Impulse Response",
                          "Sampling Noise",
                          "Sensing",
                          "Analysis Summary:",
                          "Data Sampling Uncertainty = 1.25 mV",
                          "Distribution:",
                          "80.000",
                          "Notes",
                          "Sampling notes"}) {
        const qsizetype next = pdf.text.indexOf(QLatin1String(s), at);
        ASSERT_GE(next, at) << s;
        at = next;
    }
}

// Makes rows in slot m, counted from 1, that differ in description, typical value and uncertainty
// (0.001, 0.002, 0.003) and share the coefficient 2.5, so that their weights follow the
// uncertainties alone. Tests change single fields after the call, because it overwrites them.
void computationRows(Analysis& analysis, int m, int rows) {
    analysis.computation.ComputationRowCount[m] = qint16(rows);
    for (int i = 1; i <= rows; ++i) {
        analysis.notes.ComputationDescription.at(m, i) = QStringLiteral("Variable %1").arg(i);
        analysis.computation.ComputationTypicalValue.at(m, i) = i;
        analysis.computation.ComputationTypicalValueFormat.at(m, i) = QStringLiteral("#,##0.0");
        analysis.computation.ComputationCalcCount.at(m, i) = 10;
        analysis.computation.ComputationCalcCountFormat.at(m, i) = QStringLiteral("#,##0");
        analysis.computation.ComputationDecimalDigits.at(m, i) = 6;
        analysis.computation.ComputationCoefficient.at(m, i) = 2.5;
        analysis.computation.ComputationCoefficientFormat.at(m, i) = QStringLiteral("#,##0.00");
        analysis.computation.ComputationUncertainty.at(m, i) = 0.001 * i;
        analysis.computation.ComputationUncertaintyFormat.at(m, i) = QStringLiteral("#,##0.000");
    }
}

// Prints slot 12 as the measuring parameter and slot 3 as a module with the same rows, so the
// identification and the summary differ while the row lines do not.
TEST_F(WorksheetReportsTest, ComputationIdentificationAndCoefficientFormat) {
    analysis.records.MTEParameter.ParameterName = QStringLiteral("Resistance");
    analysis.system.SystemName = QStringLiteral("Bridge");
    analysis.system.SystemModuleTable.ModuleName[3] = QStringLiteral("Divider");
    // The main analysis's uncertainties are in the subject's offset units.
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("ohm");
    for (int m : {12, 3}) {
        computationRows(analysis, m, 3);
        // The two coefficients lie on either side of a limit: 100000 keeps its stored format and
        // reads 100,000, while 100001 changes to 1.00E+05. Row 3 stays at 2.50 in its own format.
        analysis.computation.ComputationCoefficient.at(m, 1) = 100000;
        analysis.computation.ComputationCoefficient.at(m, 2) = 100001;
        analysis.computation.ComputationCoefficientFormat.at(m, 1) = QStringLiteral("#,##0");
        // A module has its unit here, the main analysis in OffsetUnits; both are ohm, so one check
        // of the unit line serves for the two slots.
        analysis.system[m].ModuleUncertaintyUnits = QStringLiteral("ohm");
        // A total of 0 for the module leaves its category empty, in contrast to Type B for the
        // main analysis.
        analysis.computation.ComputationTotalUncertainty[m] = m == 12 ? 0.0042 : 0;
        analysis.computation.ComputationTotalFormat[m] = QStringLiteral("#,##0.0000");
        session.CurrentModule = m;
        doc_.clear();
        StartReportDocument(session, settings, doc_);
        ASSERT_TRUE(PrintComputationReport(analysis, session, settings, doc_, m, 1));
        const QStringList text = lines();
        SCOPED_TRACE(m);
        EXPECT_EQ(doc_.pageHeader(1),
                  QStringLiteral("Uncertainty Analysis Report||Computation Uncertainty"));
        if (m == 12) {
            EXPECT_TRUE(text.contains(QStringLiteral("Measuring Parameter Identification Data:")));
            EXPECT_TRUE(text.contains(QStringLiteral("Parameter Name:  Resistance")));
            EXPECT_TRUE(
                text.contains(QStringLiteral("Total Computation Uncertainty:   0.0042 ohm")));
            EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type B")));
        } else {
            EXPECT_TRUE(text.contains(QStringLiteral("Module Identification Data:")));
            EXPECT_TRUE(text.contains(QStringLiteral("System Name:  Bridge")));
            EXPECT_TRUE(text.contains(QStringLiteral("Module Name:  Divider")));
            EXPECT_TRUE(text.contains(QStringLiteral("Module Number:  3")));
            EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type ")));
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Variable 1\t1.0\t10\t6\t100,000\t0.001")))
            << text.join('\n').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Variable 2\t2.0\t10\t6\t1.00E+05\t0.002")));
        EXPECT_TRUE(text.contains(QStringLiteral("Variable 3\t3.0\t10\t6\t2.50\t0.003")));
        EXPECT_TRUE(text.contains(QStringLiteral("Units:  ohm")));
    }
}

// The total's correlation terms are printed: each correlated pair of rows
// with an uncertainty, with its coefficient; none without correlations.
TEST_F(WorksheetReportsTest, ComputationPrintsTheCorrelationsItsTotalHolds) {
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("ohm");
    computationRows(analysis, 12, 3);
    session.CurrentModule = 12;
    StartReportDocument(session, settings, doc_);
    ASSERT_TRUE(PrintComputationReport(analysis, session, settings, doc_, 12, 1));
    EXPECT_FALSE(lines().contains(QStringLiteral("Correlation Coefficients:")));

    // Comes before the pairs are written: it is given the row count 3, and the entries that follow
    // address pairs with row 3.
    computation::coverPairRows(analysis.computation, 3);
    analysis.computation.ComputationCorrelations.at(12, 1, 3) = 0.75;
    // A coefficient of 0 is no correlation, so rows 2 and 3 must not get a line; the empty line
    // expected right after the first pair checks that.
    analysis.computation.ComputationCorrelations.at(12, 2, 3) = 0.0;
    doc_.clear();
    StartReportDocument(session, settings, doc_);
    ASSERT_TRUE(PrintComputationReport(analysis, session, settings, doc_, 12, 1));
    const QStringList text = lines();
    const qsizetype heading = text.indexOf(QStringLiteral("Correlation Coefficients:"));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(text.value(heading + 1), QStringLiteral("Variable 1 and Variable 3:  0.75"));
    EXPECT_EQ(text.value(heading + 2), QString());
    EXPECT_LT(heading, text.indexOf(QStringLiteral("Analysis Summary:")));
}

// Prints 30 rows from low on a page and checks the rendered PDF for rows lost, doubled or out of
// order at the break, and for the heading repeated on later pages.
TEST_F(WorksheetReportsTest, ComputationRowsContinueOnNewPagesNoneMissing) {
    session.CurrentModule = 12;
    computationRows(analysis, 12, 30);
    analysis.computation.ComputationRowCount[12] = 30;
    // Start low on the page so that the rows run over.
    doc_.Text(QStringLiteral("\n"));
    doc_.setCurrentY(9000);
    ASSERT_TRUE(PrintComputationReport(analysis, session, settings, doc_, 12, 1));
    doc_.EndDoc();
    ASSERT_GE(doc_.pageCount(), 2);
    const RenderedPdf pdf = renderAndReadPdf(doc_, scratch(QStringLiteral("computation.pdf")),
                                             QStringLiteral("computation"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // The heading with (cont.) stands once on each page after the first, hence the page count less
    // 1.
    EXPECT_EQ(pdf.text.count(QStringLiteral("Analysis Results: (cont.)")), doc_.pageCount() - 1);
    qsizetype at = 0;
    for (int i = 1; i <= 30; ++i) {
        // The blank after the number keeps Variable 1 from being found in Variable 10. The count
        // below uses a word boundary for the same reason, which also matches a number at the end
        // of a line.
        const qsizetype next = pdf.text.indexOf(QStringLiteral("Variable %1 ").arg(i), at);
        ASSERT_GE(next, at) << i;
        EXPECT_EQ(pdf.text.count(QRegularExpression(QStringLiteral("Variable %1\\b").arg(i))), 1)
            << i;
        at = next;
    }
    // On the later page the heading and header come before the next row; only
    // the row that itself ran over to the page may stand above them.
    double heading = -1;
    // The heading stays at -1 when page 2 has none, which the next assertion catches before any
    // row is compared with it.
    for (const auto& t : doc_.placedTexts())
        if (t.page == 2 && t.text == QStringLiteral("Analysis Results: (cont.)"))
            heading = t.rect.top();
    ASSERT_GE(heading, 0);
    int above = 0;
    for (const auto& row : doc_.placedTexts())
        if (row.page == 2 && row.text.startsWith(QStringLiteral("Variable")) &&
            row.rect.top() < heading)
            ++above;
    EXPECT_LE(above, 1);
}

// Notes need both the selection and some text. The first report has text but no selection, the
// second has both, and the third is selected but holds only blanks.
TEST_F(WorksheetReportsTest, ComputationNotesOnlyWhenSelectedAndNotBlank) {
    session.CurrentModule = 3;
    computationRows(analysis, 3, 1);
    analysis.notes.ComputationNotes[3] = QStringLiteral("Module notes");
    // The main analysis keeps its computation notes at index 0, not at 12 as with the sampling
    // notes; they must not show in a module's report.
    analysis.notes.ComputationNotes[0] = QStringLiteral("Main notes");
    ASSERT_TRUE(PrintComputationReport(analysis, session, settings, doc_, 3, 1));
    EXPECT_FALSE(lines().contains(QStringLiteral("Module notes")));
    for (const auto& [notes, shown] : {std::pair{"Module notes", true}, std::pair{"   ", false}}) {
        analysis.notes.ComputationNotes[3] = QString::fromLatin1(notes);
        session.ReportNotesSelected[8] = -1;
        doc_.clear();
        StartReportDocument(session, settings, doc_);
        ASSERT_TRUE(PrintComputationReport(analysis, session, settings, doc_, 3, 1));
        const QStringList text = lines();
        EXPECT_EQ(text.contains(QStringLiteral("Notes")), shown) << notes;
        EXPECT_EQ(text.contains(QStringLiteral("Module notes")), shown);
        EXPECT_FALSE(text.contains(QStringLiteral("Main notes")));
    }
}

// Both reports write the slot they are given, whatever slot the session shows:
// identification, rows, Pareto table and notes all come from that slot.
TEST_F(WorksheetReportsTest, EachReportWritesTheSlotItIsGivenNotTheOneShown) {
    fillSamplingRows(session);
    analysis.records.MTEParameter.ParameterName = QStringLiteral("Resistance");
    analysis.system.SystemModuleTable.ModuleName[3] = QStringLiteral("Divider");
    // Slot 3: quantization 3 and sensing 1; slot 12: aperture time 4 and noise 1.
    analysis.sampling[3].rows.at(2).SamplingRowUncertainty = 3;
    analysis.sampling[3].rows.at(6).SamplingRowUncertainty = 1;
    analysis.sampling[12].rows.at(3).SamplingRowUncertainty = 4;
    analysis.sampling[12].rows.at(5).SamplingRowUncertainty = 1;
    // Equal coefficients of 1 leave the weights to the uncertainties: 3 of 4 parts is 75.000
    // percent in slot 3, and 4 of 5 is 80.000 in slot 12.
    for (int r = 1; r <= 6; ++r)
        analysis.sampling[3].rows.at(r).SamplingRowCoefficient =
            analysis.sampling[12].rows.at(r).SamplingRowCoefficient = 1;
    for (int m : {3, 12}) {
        analysis.sampling[m].SamplingTotalUncertainty = 1;
        // Has to run before the lines below that change descriptions and an uncertainty, since it
        // would set them back.
        computationRows(analysis, m, 2);
        analysis.computation.ComputationTotalUncertainty[m] = 1;
    }
    analysis.notes.ComputationDescription.at(3, 1) = QStringLiteral("Divider ratio");
    analysis.computation.ComputationUncertainty.at(3, 1) = 0.003;  // 0.003 and 0.002: 60 and 40 %
    // Slot 12 keeps its uncertainties of 0.001 and 0.002, so row 2 has 2 of 3 parts, 66.667
    // percent.
    analysis.notes.ComputationDescription.at(12, 1) = QStringLiteral("Bridge balance");
    analysis.notes.SamplingNotes[3] = QStringLiteral("Divider sampling notes");
    analysis.notes.SamplingNotes[12] = QStringLiteral("Main sampling notes");
    analysis.notes.ComputationNotes[3] = QStringLiteral("Divider computation notes");
    analysis.notes.ComputationNotes[0] = QStringLiteral("Main computation notes");
    session.ReportParetoSelected[7] = session.ReportNotesSelected[7] = -1;
    session.ReportParetoSelected[8] = session.ReportNotesSelected[8] = -1;

    struct Case {
        // given is the slot passed to the reports and shown the one the session points to. The
        // texts whose names begin with other belong to the second slot and must not appear; the
        // remaining ones must.
        int given, shown;
        const char *samplingHeading, *samplingWeight, *samplingNotes, *otherSamplingNotes;
        const char *computationHeading, *computationRow, *computationWeight, *computationNotes,
            *otherComputationNotes;
    };
    // The two cases mirror each other, so each slot is printed while the other is on screen, and
    // data taken from the slot on screen would fail the checks.
    const Case cases[] = {
        {3, 12, "Module Information:", "75.000", "Divider sampling notes", "Main sampling notes",
         "Module Identification Data:", "Divider ratio", "60.000", "Divider computation notes",
         "Main computation notes"},
        {12, 3, "Parameter Information:", "80.000", "Main sampling notes", "Divider sampling notes",
         "Measuring Parameter Identification Data:", "Bridge balance", "66.667",
         "Main computation notes", "Divider computation notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        session.CurrentModule = c.shown;
        doc_.clear();
        StartReportDocument(session, settings, doc_);
        ASSERT_TRUE(
            PrintSamplingReport(analysis, session, settings, doc_, c.given, samplingView()));
        // Weights and notes differ between the slots and so tell which one was read. The row lines
        // are not compared here, because session.ReportTable is the same for both.
        QString text = lines().join('\n');
        EXPECT_TRUE(text.contains(QLatin1String(c.samplingHeading)));
        EXPECT_TRUE(text.contains(QLatin1String(c.samplingWeight))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.samplingNotes)));
        EXPECT_FALSE(text.contains(QLatin1String(c.otherSamplingNotes)));
        // The last call is handed out as a pointer, so a null one stops the test here, before it
        // is used.
        ASSERT_NE(LastSamplingReportCall(), nullptr);
        EXPECT_EQ(LastSamplingReportCall()->module, c.given);

        doc_.clear();
        StartReportDocument(session, settings, doc_);
        ASSERT_TRUE(PrintComputationReport(analysis, session, settings, doc_, c.given, 1));
        text = lines().join('\n');
        EXPECT_TRUE(text.contains(QLatin1String(c.computationHeading)));
        EXPECT_TRUE(text.contains(QLatin1String(c.computationRow)));
        EXPECT_TRUE(text.contains(QLatin1String(c.computationWeight))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.computationNotes)));
        EXPECT_FALSE(text.contains(QLatin1String(c.otherComputationNotes)));
        EXPECT_EQ(LastComputationReportModule(), c.given);
        EXPECT_EQ(session.CurrentModule, c.shown);
    }
}

}  // namespace
