/*
 * Builds the summary report into a ReportDocument and checks the text, pages, headers and pictures
 * placed there. The fixture fills in a small voltage analysis; each test changes the options it is
 * about, calls build() and reads the result through lines(), pageOf() or the document itself.
 * Several tests build more than once on the same fixture, so settings from an earlier pass stay in
 * force unless they are set again. Options held as numbers are switched on with -1 and off with 0.
 */
#include "reports/AnalysisReport.h"

#include <gtest/gtest.h>

#include <QDate>

#include "app/Startup.h"
#include "model/Screens.h"
#include "platform/DateText.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

namespace {

// Holds the one document that build() fills and the tests read. The values from SetUp reappear
// literally in the expected lines, so a change there must be carried into the tests.
class AnalysisReportTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Must come after the two separators are set, since it takes them from settings. The
        // expected figures, such as 57.143, are written with this decimal point.
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        session.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Varno");
        session.ParameterItem[ParameterSide::Subject].ModelNumber = QStringLiteral("VC-72");
        analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
        analysis.records.SUParameter.NominalValue = 10;
        analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        session.ParameterItem[ParameterSide::Measuring].Manufacturer = QStringLiteral("Quelmark");
        analysis.records.MTEParameter.ParameterName = QStringLiteral("DC Voltage Reference");
        session.ReportSectionSelected[1] = true;
    }
    // The logo test stores its picture in the shared instance, which outlives the fixture, so the
    // resources are unloaded before the base class is torn down.
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // As the summary print builds it.
    bool build() {
        // The document is started before the build and ended after it, also when the build fails,
        // which is why the result is kept until EndDoc has run. Repeated calls count on a fresh
        // start: the logo test expects no picture in its third build although the second placed
        // one.
        session.AnalysisReportHeader = true;
        StartReportDocument(session, settings, doc_);
        const bool ok = BuildAnalysisReport(analysis, session, settings, doc_);
        doc_.EndDoc();
        return ok;
    }
    // One entry for each line of the report, with the cells of a table row separated by tabs.
    QStringList lines() const { return doc_.plainText().split(QLatin1Char('\n')); }
    // Gives the page of the first text that matches exactly. Pages count from 1, so 0 means the
    // text was not placed.
    int pageOf(const QString& text) const {
        for (const auto& t : doc_.placedTexts())
            if (t.text == text)
                return t.page;
        return 0;
    }
    ReportDocument doc_;
};

// With two signers the signatures stand side by side in a table; with one they become a plain
// block. An approver without a name is left out even though the title and date are still filled in
// and the approver is switched on.
TEST_F(AnalysisReportTest, SignaturesAsATableOrAsBlocks) {
    struct Case {
        const char* what;
        const char* approver;
        bool approverShown;
        // Joined with line breaks and searched as one piece, so the lines must be adjacent. The
        // empty last entry makes a line break follow "Engineer", which rules out a second column
        // with "Manager".
        QStringList expected;  // consecutive lines
        // Compared with whole lines, so the two blanks after the colon matter: they tell the
        // block's heading from the table's.
        QStringList absent;
    };
    const Case cases[] = {
        {"both named",
         "Bob Jones",
         true,
         {"Submitted:\tApproved:", "Ann Smith\tBob Jones", "Engineer\tManager", "\t2024-05-07"},
         {"Submitted:  "}},
        {"submitter alone",
         "",
         true,
         {"Submitted:  ", "Ann Smith", "Engineer", ""},
         {"Approved:  ", "Submitted:\tApproved:"}},
        {"approver switched off",
         "Bob Jones",
         false,
         {"Submitted:  ", "Ann Smith", "Engineer", ""},
         {"Approved:  ", "Bob Jones"}},
    };
    for (const Case& c : cases) {
        // The blanks around the name must be gone in the report, as the expected lines start and
        // end without them.
        analysis.report.ReportSubmitter = QStringLiteral(" Ann Smith ");
        analysis.report.ReportSubmitterTitle = QStringLiteral("Engineer");
        analysis.report.ReportApprover = QString::fromLatin1(c.approver);
        analysis.report.ReportApproverTitle = QStringLiteral("Manager");
        analysis.report.ReportApproverDate = QStringLiteral("2024-05-07");
        analysis.report.ShowSignatures[0] = -1;
        analysis.report.ShowSignatures[1] = c.approverShown ? -1 : 0;
        ASSERT_TRUE(build()) << c.what;
        const QString text = lines().join('\n');
        EXPECT_TRUE(text.contains(c.expected.join('\n'))) << c.what << "\n" << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(lines().contains(a)) << c.what << ": " << a.toStdString();
    }
}

// The parameter rows appear when there is a sample count or when the mean option is 4; with 0
// samples and option 1 only the manufacturer and model remain. A second qualifier of "0" or a
// blank counts as none and gets no row.
TEST_F(AnalysisReportTest, SubjectUnitBlockFollowsTheSampleAndQualifiers) {
    struct Case {
        double samples;
        int meanOption;
        const char* qualifier2;
        bool parameterRows;
        bool qualifierRow;
    };
    const Case cases[] = {
        {0, 1, "x", false, false},
        {3, 1, "0", true, false},
        {0, 4, " ", true, false},
        {0, 4, "Range 10 V", true, true},
    };
    for (const Case& c : cases) {
        analysis.samples.DataEntrySampleCount[1] = c.samples;
        analysis.mainTable.MeanOption[0] = c.meanOption;
        analysis.records.SUParameter.Qualifier2 = QString::fromLatin1(c.qualifier2);
        ASSERT_TRUE(build());
        const QStringList l = lines();
        const qsizetype unit = l.indexOf(QStringLiteral("Subject Unit"));
        ASSERT_GE(unit, 0);
        EXPECT_EQ(l[unit + 1], "Manufacturer:\tVarno");
        EXPECT_EQ(l[unit + 2], "Model Number:\tVC-72");
        // Comparing the match with the flag checks both directions: the row must be there when
        // expected and must not be there otherwise.
        EXPECT_EQ(l[unit + 3] == "Parameter Name:\tDC Voltage", c.parameterRows)
            << l[unit + 3].toStdString();
        EXPECT_EQ(l.contains("Qualifier 2:\tRange 10 V"), c.qualifierRow);
        EXPECT_FALSE(l.contains("Qualifier 2:\t0"));
        EXPECT_EQ(l.contains("Mean Value Based On:\tUser Source Sample"), c.meanOption == 4);
        const qsizetype measuring = l.indexOf(QStringLiteral("Measuring Unit"));
        ASSERT_GT(measuring, unit);
        // SetUp gives the measuring side no model number, so the parameter name must follow the
        // manufacturer directly, without an empty row between them.
        EXPECT_EQ(l[measuring + 1], "Manufacturer:\tQuelmark");
        EXPECT_EQ(l[measuring + 2], "Parameter Name:\tDC Voltage Reference");
    }
}

TEST_F(AnalysisReportTest, LogoStandsInTheFirstPagesTopMargin) {
    session.PrintPageHeaders = -1;
    // Without a picture: no logo, and the two-line header all the same.
    ASSERT_TRUE(build());
    EXPECT_TRUE(doc_.placedPictures().isEmpty());
    EXPECT_EQ(doc_.pageHeader(1),
              " ||Uncertainty Analysis Report\nMeasurement Process Uncertainty");
    // With the option on, the text starts at 2160 or lower even when there is no picture to make
    // room for.
    EXPECT_GE(doc_.placedTexts().first().rect.top(), 2160);

    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // From here on the picture stays loaded for the rest of the test.
    SharedResources::instance().picLogo = logo;
    // Notes long enough for a second page, whose header is the one-line one.
    session.ReportNotesSelected[1] = -1;
    analysis.notes.MainScreenNotes = QStringList(80, QStringLiteral("A note line.")).join('\n');
    ASSERT_TRUE(build());
    ASSERT_EQ(doc_.placedPictures().size(), 1);
    // The top is 2160 - 1368 = 792 and the bottom 792 + 1152 = 1944, so the logo ends above the
    // text. 2304 by 1152 keeps the 2:1 shape of the 200 by 100 picture.
    EXPECT_EQ(doc_.placedPictures()[0].rect, QRectF(1260, 2160 - 1368, 2304, 1152));
    EXPECT_GE(doc_.placedTexts().first().rect.top(), 2160);
    ASSERT_GE(doc_.pageCount(), 2);
    EXPECT_EQ(doc_.pageHeader(2), "Uncertainty Analysis Report||Measurement Process Uncertainty");
    saveScreenshot(doc_.pageImage(0), QStringLiteral("summary_report_logo.png"));

    // Without the logo option the first page has the usual margin and header.
    session.PrintPageHeaders = 0;
    // The picture is still loaded, so it is the option alone that removes the logo and lets the
    // text start higher.
    ASSERT_TRUE(build());
    EXPECT_TRUE(doc_.placedPictures().isEmpty());
    EXPECT_EQ(doc_.pageHeader(1), "Uncertainty Analysis Report||Measurement Process Uncertainty");
    EXPECT_LT(doc_.placedTexts().first().rect.top(), 2160);
}

// The length of the description decides where the results begin: after 2 lines they stay on page
// 1, after 40 they move to page 2.
TEST_F(AnalysisReportTest, ResultsStartANewPageOnlyLowOnThePage) {
    session.ShowDescription = -1;
    analysis.report.ReportTitle = QStringLiteral("Voltage Calibration");
    analysis.report.ShowReportTitle = -1;
    for (const auto& [descriptionLines, newPage] : {std::pair{2, false}, std::pair{40, true}}) {
        analysis.notes.AnalysisDescription =
            QStringList(descriptionLines, QStringLiteral("Described.")).join('\n');
        ASSERT_TRUE(build());
        // The cover starts on the first page, with nothing before it.
        EXPECT_EQ(doc_.placedTexts().first().text, "Voltage Calibration");
        EXPECT_EQ(doc_.placedTexts().first().page, 1);
        // A missing heading fails in both cases, because pageOf then gives 0.
        EXPECT_EQ(pageOf(QStringLiteral("Analysis Results")), newPage ? 2 : 1) << descriptionLines;
        // The first description line must come right below its heading. If both were missing, 0
        // would be compared with -1 and the check would still fail.
        EXPECT_EQ(lines().indexOf(QStringLiteral("Analysis Description:  ")) + 1,
                  lines().indexOf(QStringLiteral("Described.")));
    }
}

TEST_F(AnalysisReportTest, ResultsTableGrowthParetoAndNotesInOrder) {
    // Clears the column first, so that only rows 6 and 9 count towards the total.
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    analysis.mainTable.rows[6].IncludeInTotal = analysis.mainTable.rows[9].IncludeInTotal = true;
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 4;
    // Row 12 is the combined line. Its 5 is set by hand to agree with the two sources: the root of
    // 3² + 4².
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 5;
    for (int k : {6, 9, 12}) {
        analysis.mainTable.rows[k].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.000");
        analysis.mainTable.rows[k].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.00");
        analysis.mainTable.rows[k].ErrorSourceConfidence = 95;
    }
    session.ReportSectionSelected[2] = true;
    session.ReportParetoSelected[1] = -1;
    session.ReportNotesSelected[1] = -1;
    // The notes are given as RTF, and only their plain text is expected in the report.
    analysis.notes.MainScreenNotes =
        QStringLiteral("{\\rtf1\\ansi Checked against the reference.\\par}");
    session.ParetoDisplay = 1;
    for (bool plain : {false, true}) {
        session.PreviewRendering = plain ? -1 : 0;
        ASSERT_TRUE(build());
        const QString text = doc_.plainText();
        // The Pareto shares are parts of the plain sum 3 + 4 = 7, largest first: 4 / 7 is 57.143
        // and 3 / 7 is 42.857 percent. The projected uncertainty carries mV, the offset unit, not
        // the nominal V.
        const QStringList order{"Analysis Results",
                                "Measurement Process Uncertainty Summary:",
                                "Uncertainty Source",
                                "Operator Bias\t3.000\t95.00\t",
                                "Environmental Factors\t4.000\t95.00\t",
                                "Combined Uncertainty\t5.000\t",
                                "Projected Uncertainty Growth",
                                "Projected Standard Uncertainty:\t5.000 mV",
                                "Pareto Analysis:",
                                "1\tEnvironment\tB\t57.143",
                                "2\tOperator Bias\tB\t42.857",
                                "Notes",
                                "Checked against the reference."};
        qsizetype at = 0;
        for (const QString& part : order) {
            // Searching from the last place found makes this a check of order as well as presence.
            // A part that is missing or comes too early gives -1, which is below at.
            const qsizetype found = text.indexOf(part, at);
            EXPECT_GE(found, at) << part.toStdString() << " (plain " << plain << ")\n"
                                 << text.toStdString();
            // Keeps the last good place after a miss. With -1 the next search would start at the
            // end of the text, and the parts that follow would fail too.
            at = std::max(at, found);
        }
    }
}

// The combined uncertainty holds a term for each correlated pair of sources
// it combines: the summary gives their coefficients below the total.
TEST_F(AnalysisReportTest, TheCorrelationsTheTotalHoldsFollowTheTotal) {
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    for (int k : {6, 8, 9})
        analysis.mainTable.rows[k].IncludeInTotal = true;
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 4;
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 5;
    for (int k : {6, 9, 12})
        analysis.mainTable.rows[k].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.000");
    ASSERT_TRUE(build());
    EXPECT_FALSE(lines().contains(QStringLiteral("Correlation Coefficients:")));

    // The matrix gets its size before elements are set; the highest index used below is 10.
    analysis.correlation.MainCorrelation.redim(11, 11);
    analysis.correlation.MainCorrelation.at(6, 9) = 0.25;
    analysis.correlation.MainCorrelation.at(6, 8) = 0.5;   // computation has no uncertainty
    analysis.correlation.MainCorrelation.at(9, 10) = 0.5;  // stress is not in the total
    doc_.clear();
    ASSERT_TRUE(build());
    const QStringList text = lines();
    const qsizetype heading = text.indexOf(QStringLiteral("Correlation Coefficients:"));
    ASSERT_GE(heading, 0);
    // Only the pair 6 and 9 is left, as both are in the total and have an uncertainty.
    EXPECT_EQ(text.value(heading + 1),
              QStringLiteral("Operator Bias and Environmental Factors:  0.25"));
    // No second pair may follow. value() gives an empty string past the end too, so the list may
    // also be the last thing in the report.
    EXPECT_EQ(text.value(heading + 2), QString());
    qsizetype total = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].startsWith(QStringLiteral("Combined Uncertainty\t")))
            total = i;
    EXPECT_LT(total, heading);
    // Needed beside the check above, which a total line that was never found would pass with its
    // -1.
    EXPECT_GE(total, 0);
}

// The failure is reported by the return value and a single prompt; the error flag stays unset, and
// the report does not count as produced.
TEST_F(AnalysisReportTest, ATitleFontThatCannotBeHadEndsTheBuild) {
    settings.ReportFonts[0].name = QStringLiteral("No Such Typeface 7f3a");
    EXPECT_FALSE(build());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "No Report Font");
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(session.ReportProduced);
}

}  // namespace
