// The parameter's report lines and the template report printed from them.
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportNotes.h"
#include "reports/TemplateReport.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

// Checks the text lines that describe a parameter, first in the table built by
// ItemIdentificationTable and then in the printed template report. SetUp() gives a parameter with
// nominal volts and offsets in millivolts; each test changes a few session fields and builds the
// table again, since a table already built does not follow later changes. Column 1 holds the item,
// specification and uncertainty lines, column 2 the parameter and reliability lines. Rows are
// addressed by fixed numbers, so a line that does not apply stays in place as a bare label or an
// empty text.
class ItemIdentificationTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Comes after both separators are set, because it takes them from the settings. The
        // expected texts, such as "4,998" and "0.5 mV", rely on them.
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        session.TransferParameter.NominalUnits = QStringLiteral("V");
        session.TransferParameter.OffsetUnits = QStringLiteral("mV");
        session.TemplateParameter.OffsetUnits = QStringLiteral("mV");
        // The factor and the digit offset belong together: a value multiplied by 1000 needs three
        // decimals fewer. 0.0005 V with four decimals becomes 0.5 mV with one.
        session.TemplateParameter.ToleranceUnitFactor = 1000;
        session.TemplateParameter.UnitDigitOffset = 3;
        // 10 V, +0.5 mV / -0.2 mV, the limits kept in volts with 4 decimals.
        session.TransferParameter.UpperFixedOffset = 0.5;
        session.TransferParameter.UpperFixedOffsetFormat = QStringLiteral("#,##0.0");
        session.TransferParameter.LowerFixedOffset = 0.2;
        session.TransferParameter.LowerFixedOffsetFormat = QStringLiteral("#,##0.0");
        // The limits are held in nominal units here, while the fixed offsets above are already in
        // offset units. Both must print as the same 0.5 mV and 0.2 mV.
        session.TemplateParameter.UpperToleranceOffset = 0.0005;
        session.TemplateParameter.LowerToleranceOffset = 0.0002;
        session.TemplateParameter.UpperLimitFormat = QStringLiteral("#,##0.0000");
        session.TemplateParameter.LowerLimitFormat = QStringLiteral("#,##0.0000");
        session.TransferParameter.PhysicalLimit = 0;
        session.TransferParameter.PhysicalLimitFormat = QStringLiteral("#,##0.0");
    }
    // Sets the category text and the three flags together so that they agree. A text that matches
    // none of the three names leaves all flags false.
    void sided(const QString& category) {
        session.TransferParameter.ToleranceCategory = category;
        session.TemplateParameter.TwoSided = category == QLatin1String("Two-Sided");
        session.TemplateParameter.SingleSidedUpper = category == QLatin1String("SingleSidedUpper");
        session.TemplateParameter.SingleSidedLower = category == QLatin1String("SingleSidedLower");
    }
    // A test changes this before building the table or report to get the measuring parameter.
    ParameterSide side = ParameterSide::Subject;
};

TEST_F(ItemIdentificationTest, SpecificationLinesFollowTheSidedness) {
    struct Case {
        const char* category;
        const char* categoryLine;
        const char* upperFixed;
        const char* upperLimit;
        const char* lowerLimit;
        const char* physical;
    };
    // Tolerance-unit limits: 0.0005 V x 1000 with 4 - 3 decimals.
    const Case cases[] = {
        {"SingleSidedLower", "Tolerance Category:  Single-Sided Lower", "Upper Fixed Limit:  ",
         "Upper Tolerance Limit:  ", "Lower Tolerance Limit:  0.2 mV", "Physical Limit:  0.0 V"},
        {"SingleSidedUpper", "Tolerance Category:  Single-Sided Upper",
         "Upper Fixed Limit:  0.5 mV", "Upper Tolerance Limit:  0.5 mV",
         "Lower Tolerance Limit:  ", "Physical Limit:  0.0 V"},
        {"Two-Sided", "Tolerance Category:  Two-Sided", "Upper Fixed Limit:  0.5 mV",
         "Upper Tolerance Limit:  0.5 mV", "Lower Tolerance Limit:  0.2 mV", "Physical Limit:  "},
    };
    for (const Case& c : cases) {
        sided(QString::fromLatin1(c.category));
        const ReportTextTable t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
        SCOPED_TRACE(c.category);
        // Lines for a side the category does not have keep their label, with its two trailing
        // spaces, and lose only the value.
        EXPECT_EQ(t[22][1], QString::fromLatin1(c.categoryLine));
        EXPECT_EQ(t[25][1], QString::fromLatin1(c.upperFixed));
        EXPECT_EQ(t[29][1], QString::fromLatin1(c.upperLimit));
        EXPECT_EQ(t[34][1], QString::fromLatin1(c.lowerLimit));
        // The physical limit belongs to the single-sided categories. It is 0 in all three cases,
        // yet prints as "0.0 V" for those two and not at all for "Two-Sided".
        EXPECT_EQ(t[35][1], QString::fromLatin1(c.physical));
        // Row 30 and row 31 follow the lower side, which exists for both the lower single-sided
        // and the two-sided category.
        const bool lower =
            session.TemplateParameter.SingleSidedLower || session.TemplateParameter.TwoSided;
        EXPECT_EQ(t[30][1], lower ? QStringLiteral("Lower Fixed Limit:  0.2 mV")
                                  : QStringLiteral("Lower Fixed Limit:  "));
        EXPECT_EQ(t[31][1].startsWith(QStringLiteral("Lower % of Reading:  0")), lower);
    }
}

TEST_F(ItemIdentificationTest, UnknownCategoryAndCombinationLeaveBareLabels) {
    // Written with a space and not a hyphen, so it is no known category and no flag is set.
    sided(QStringLiteral("Two Sided"));
    // One past the known options 0 to 2, so the combination has no name to print.
    session.TransferParameter.SpecOption = 3;
    ReportTextTable t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
    EXPECT_EQ(t[22][1], QStringLiteral("Tolerance Category:  "));
    EXPECT_EQ(t[24][1], QStringLiteral("Spec Combination:  "));
    const char* combinations[] = {"Linear", "RSS", "See Ordane Report"};
    for (qint16 option = 0; option <= 2; ++option) {
        session.TransferParameter.SpecOption = option;
        EXPECT_EQ(ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter)[24][1],
                  QStringLiteral("Spec Combination:  ") + QLatin1String(combinations[option]));
    }
}

TEST_F(ItemIdentificationTest, BiasDataSampleSizeAndCategory) {
    // In this mode the same rows carry other lines: row 22 shows the uncertainty units instead of
    // the tolerance category, and row 29 the sample size instead of the upper tolerance limit.
    session.TemplateParameter.BiasDataMode = true;
    session.TemplateParameter.SampleSizeFormat = QStringLiteral("#,##0");
    struct Case {
        double size;
        bool dof;
        const char* line;
    };
    // Degrees of freedom are the size less one, so 10 gives 9 and 4999 gives "4,998". Sizes 0 and
    // 1 and the size 5000 print as infinite; 4999 is the last finite one before that bound.
    const Case cases[] = {
        {0, true, "Degrees of Freedom:  Infinite"},    {1, false, "Sample Size:  Infinite"},
        {5000, true, "Degrees of Freedom:  Infinite"}, {4999, true, "Degrees of Freedom:  4,998"},
        {10, true, "Degrees of Freedom:  9"},          {10, false, "Sample Size:  10"}};
    for (const Case& c : cases) {
        session.TemplateParameter.SampleSize = c.size;
        session.DegFreedomOption = c.dof;
        EXPECT_EQ(ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter)[29][1],
                  QString::fromLatin1(c.line))
            << c.size;
    }
    // Neither another letter, nor an empty text, nor a lower-case "a" counts as a category, and
    // the row is then empty without even a label.
    for (const char* category : {"C", "", "a"}) {
        session.TransferParameter.AnalysisCategory = QString::fromLatin1(category);
        EXPECT_TRUE(ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter)[30][1].isEmpty())
            << category;
    }
    session.TransferParameter.AnalysisCategory = QStringLiteral("A,B");
    EXPECT_EQ(ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter)[30][1],
              QStringLiteral("Analysis Category:  Type A,B"));

    // Uncertainties in tolerance units with the uncertainty format's decimals
    // less the digit offset: 0.00012 V = 0.12 mV at 5 - 3 decimals.
    session.TemplateParameter.BiasUncertainty = 0.00012;
    session.TemplateParameter.ErrorLimits = 0.00024;
    session.TemplateParameter.BiasUncertaintyFormat = QStringLiteral("#,##0.00000");
    const ReportTextTable t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
    EXPECT_EQ(t[22][1], QStringLiteral("Uncertainty Units:  mV"));
    EXPECT_EQ(t[23][1], QStringLiteral("Standard Uncertainty:  0.12 mV"));
    // The expanded uncertainty comes from ErrorLimits and is converted in the same way: 0.00024 V
    // x 1000 = 0.24 mV.
    EXPECT_EQ(t[26][1], QStringLiteral("Expanded Uncertainty:  0.24 mV"));
}

TEST_F(ItemIdentificationTest, DistributionLines) {
    sided(QStringLiteral("Two-Sided"));
    // Differs from the subject's "V", so that row 41 shows whose units it prints.
    session.TransferParameter.NominalUnits = QStringLiteral("kV");
    session.TransferParameter.PhysicalLimit = 2.5;
    struct Case {
        const char* distribution;
        double size;
        const char* row41;
        const char* row42;
    };
    // The category normally stands in row 41, but moves to row 42 when the distribution has a line
    // of its own: the physical limit for "LogNormal", the degrees of freedom for "Student's t".
    // Names are matched exactly, so "Lognormal" leaves both rows empty. Size 12 gives 11 degrees
    // of freedom, while 0 and 5000 give infinite.
    const Case cases[] = {
        {"Normal", 0, "Analysis Category:  Type B", ""},
        {"Triangular", 0, "Analysis Category:  Type B", ""},
        {"LogNormal", 0, "Physical Limit:  2.5 kV", "Analysis Category:  Type B"},
        {"Lognormal", 0, "", ""},
        {"Student's t", 0, "Degrees of Freedom:  Infinite", "Analysis Category:  Type B"},
        {"Student's t", 5000, "Degrees of Freedom:  Infinite", "Analysis Category:  Type B"},
        {"Student's t", 12, "Degrees of Freedom:  11", "Analysis Category:  Type B"},
    };
    for (const Case& c : cases) {
        session.TransferParameter.Distribution = QString::fromLatin1(c.distribution);
        session.TransferParameter.SampleSize = c.size;
        const ReportTextTable t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
        EXPECT_EQ(t[41][1], QString::fromLatin1(c.row41)) << c.distribution;
        EXPECT_EQ(t[42][1], QString::fromLatin1(c.row42)) << c.distribution;
    }
}

TEST_F(ItemIdentificationTest, MeasuringParameterTakesTheSubjectsNominalUnits) {
    side = ParameterSide::Measuring;
    sided(QStringLiteral("SingleSidedUpper"));
    // The measuring parameter has "kV" and the subject "V" from SetUp(). Rows 18 and 35 must show
    // the subject's units, and row 41, the distribution's own limit, still the parameter's.
    session.TransferParameter.NominalUnits = QStringLiteral("kV");
    session.TransferParameter.Distribution = QStringLiteral("LogNormal");
    session.TransferParameter.PhysicalLimit = 1;
    // The subject's value is far off on purpose: taken by mistake it would come to 1000 mV and not
    // 0.25 mV.
    session.BiasStdUncertainty[ParameterSide::Subject] = 1;
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0.00025;  // 0.25 mV
    session.TemplateParameter.ToleranceUnitFactor = 1000;
    const ReportTextTable t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
    EXPECT_EQ(t[18][1], QStringLiteral("Nominal Units:  V"));
    EXPECT_EQ(t[35][1], QStringLiteral("Physical Limit:  1.0 V"));
    EXPECT_EQ(t[41][1], QStringLiteral("Physical Limit:  1.0 kV"));
    EXPECT_EQ(t[39][1], QStringLiteral("Standard Uncertainty:  0.25 mV"));
}

TEST_F(ItemIdentificationTest, IdentificationAndReliabilityColumns) {
    session.TransferItem.Manufacturer = QStringLiteral("Fluke");
    session.TransferItem.RecallInterval = 12;
    session.TransferItem.RecallIntervalUnits = QStringLiteral("Months");
    session.TransferItem.ReferenceStandard = true;
    session.TransferParameter.ParameterName = QStringLiteral("DC Voltage");
    session.TransferParameter.MeasurementArea = QStringLiteral("DC");
    session.TransferParameter.ReliabilityModel = QStringLiteral("Exponential");
    session.TransferParameter.CalInterval = 6;
    ReportTextTable t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
    // The size is fixed, and the tests here and the report address rows by number; a shifted row
    // would put other text in their place.
    EXPECT_EQ(t.lastRow(), 60);
    EXPECT_EQ(t.lastColumn(), 2);
    EXPECT_EQ(t[1][1], QStringLiteral("Manufacturer:  Fluke"));
    EXPECT_EQ(t[15][1], QStringLiteral("Recall Interval:  12 Months"));
    EXPECT_EQ(t[16][1], QStringLiteral("Reference Standard:  True"));
    EXPECT_EQ(t[1][2], QStringLiteral("Parameter Name:  DC Voltage"));
    EXPECT_EQ(t[4][2], QStringLiteral("Measurement Area:  DC"));
    EXPECT_EQ(t[17][2], QStringLiteral("Reliability Model:  Exponential"));
    // The reliability model is given twice in column 2, and both rows must agree.
    EXPECT_EQ(t[24][2], t[17][2]);
    EXPECT_EQ(t[25][2], QStringLiteral("Cal/Test Interval:   6"));
    // With no revision date the label ends at the colon; once a date is set, two spaces and the
    // date follow.
    EXPECT_EQ(t[26][2], QStringLiteral("Revision Date:"));
    session.TransferParameter.RevisionDate.date = QDate(2024, 3, 5);
    t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
    EXPECT_TRUE(t[26][2].startsWith(QStringLiteral("Revision Date:  "))) << t[26][2].toStdString();
    // Only asks that something follows the label, so the test does not depend on how the date is
    // written.
    EXPECT_GT(t[26][2].size(), QStringLiteral("Revision Date:  ").size());
}

TEST_F(ItemIdentificationTest, TooManyDecimalsKeepTheFinestFormatWithoutAMessage) {
    sided(QStringLiteral("Two-Sided"));
    // Subtracting -40 asks for 4 + 40 = 44 decimals. The line keeps 29 instead, the 5 and 28
    // zeros, and neither a message nor the error flag may result.
    session.TemplateParameter.UnitDigitOffset = -40;
    const ReportTextTable t = ItemIdentificationTable(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_EQ(t[29][1], QStringLiteral("Upper Tolerance Limit:  0.5") + QString(28, '0') +
                            QStringLiteral(" mV"));
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(ItemIdentificationTest, ParameterDataTableFromTheWorksheet) {
    // This table is built from the view and the settings alone, so the fields are filled by hand
    // and the session plays no part.
    ParameterDataView v;
    v.parameterName = QStringLiteral("Voltmeter");
    v.nominalUnits = QStringLiteral("V");
    v.offsetUnits = QStringLiteral("mV");
    v.confidenceLevel = QStringLiteral("95.00");
    // The infinity sign, with a blank on either side, has to be recognised and written out as
    // "infinite" in the table.
    v.degreesOfFreedom = QStringLiteral(" ") + QChar(0x221E) + QStringLiteral(" ");
    v.measuredValues = false;
    ReportTextTable t = ParameterDataTable(settings, v);
    EXPECT_EQ(t.lastRow(), 24);
    EXPECT_EQ(t[0][1], QStringLiteral("Voltmeter"));
    EXPECT_EQ(t[10][2], QStringLiteral("95.00 %"));
    EXPECT_EQ(t[13][1], QStringLiteral("Mean Offset: "));
    EXPECT_EQ(t[22][1], QStringLiteral("Degrees of Freedom:  "));
    EXPECT_EQ(t[22][2], QStringLiteral("infinite"));
    EXPECT_EQ(t[23][1], QStringLiteral("mV"));
    // Measured values change row 23 from the offset units to the nominal units and give row 24 its
    // label for the uncertainty of the mean.
    v.measuredValues = true;
    v.degreesOfFreedom = QStringLiteral("12");
    t = ParameterDataTable(settings, v);
    EXPECT_EQ(t[22][2], QStringLiteral("12"));
    EXPECT_EQ(t[23][1], QStringLiteral("V"));
    EXPECT_EQ(t[24][1], QStringLiteral("Std Uncertainty of the Mean"));
}

// Adds the printing step to the same parameter. Each call of report() starts a new document, so a
// test can change a field and print again.
class TemplateReportTest : public ItemIdentificationTest {
protected:
    QStringList report() {
        ReportDocument doc;
        StartReportDocument(session, settings, doc);
        // Takes no document: it prepares the lines that PrintTemplateReport then prints, so it has
        // to come first, and again after each change.
        PrintItemIdentification(analysis, session, settings, side, session.TransferItem,
 session.TransferParameter);
        EXPECT_TRUE(PrintTemplateReport(analysis, session, settings, doc, side));
        doc.EndDoc();
        // Kept in a member because the document ends with this function.
        header_ = doc.pageHeader(1);
        return doc.plainText().split(QLatin1Char('\n'));
    }
    static int linesAfter(const QStringList& lines, const QString& heading) {
        // A missing heading gives -1, and the loop condition then yields 0 lines. The heading must
        // be a whole line. With two filled lines and then an empty one after it, the count is 2.
        const qsizetype at = lines.indexOf(heading);
        int n = 0;
        for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
            ++n;
        return n;
    }
    QString header_;
};

TEST_F(TemplateReportTest, BiasDataPrintsSevenOrEightLines) {
    session.TemplateParameter.BiasDataMode = true;
    // Category "C" has no line of its own in the table, so seven lines remain; "A" adds the
    // analysis category as the eighth.
    for (const auto& [category, lines] : {std::pair{"C", 7}, std::pair{"A", 8}}) {
        session.TransferParameter.AnalysisCategory = QString::fromLatin1(category);
        const QStringList text = report();
        EXPECT_EQ(linesAfter(text, QStringLiteral("Parameter Bias Uncertainty:")), lines)
            << category;
        // The EOP line and what follows it in column 2 are not printed.
        EXPECT_FALSE(text.join('\n').contains(QStringLiteral("EOP Reliability:")));
        EXPECT_TRUE(text.join('\n').contains(QStringLiteral("AOP Reliability:")));
    }
}

TEST_F(TemplateReportTest, SpecificationPrintsBesideReliabilityThenFourLines) {
    sided(QStringLiteral("Two-Sided"));
    session.TransferParameter.Distribution = QStringLiteral("Student's t");
    session.TransferParameter.SampleSize = 8;
    const QStringList text = report();
    EXPECT_EQ(header_, QStringLiteral("Uncertainty Analysis Report||Subject Parameter Data"));
    // The tab parts the two columns of one printed row. The printed text has one space after a
    // label where the table has two.
    EXPECT_TRUE(text.contains(QStringLiteral("Upper Range Limit: 0\tc: 0")))
        << text.join('\n').toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Upper Fixed Limit: 0.5 mV\tCal/Test Interval: 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Upper % of Reading: 0\tRevision Date:")));
    // The sample size of 8 gives the "Degrees of Freedom: 7" line, which "Student's t" adds.
    EXPECT_EQ(linesAfter(text, QStringLiteral("Parameter Bias Uncertainty:")), 4);
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom: 7")));
}

TEST_F(TemplateReportTest, NotesOfTheParameterOnlyWhenSelectedAndNotBlank) {
    analysis.notes.SUToleranceNotes = QStringLiteral("Subject notes");
    analysis.notes.MTEToleranceNotes = QStringLiteral("Measuring notes");
    // -1 selects a note and 0 leaves it out. Both parameters' notes are selected, so that only the
    // side decides which one is printed.
    session.ReportNotesSelected[3] = session.ReportNotesSelected[4] = -1;
    EXPECT_TRUE(report().contains(QStringLiteral("Subject notes")));
    side = ParameterSide::Measuring;
    QStringList text = report();
    EXPECT_EQ(header_, QStringLiteral("Uncertainty Analysis Report||Measuring Parameter Data"));
    EXPECT_TRUE(text.contains(QStringLiteral("Measuring notes")));
    EXPECT_FALSE(text.contains(QStringLiteral("Subject notes")));
    // Notes of nothing but blanks and line breaks count as none, and their heading must be missing
    // too.
    analysis.notes.MTEToleranceNotes = QStringLiteral("  \n ");
    text = report();
    EXPECT_FALSE(text.contains(QStringLiteral("Notes")));
    session.ReportNotesSelected[4] = 0;
    // Real text is put back, so that only the cleared selection can keep it off the page.
    analysis.notes.MTEToleranceNotes = QStringLiteral("Measuring notes");
    EXPECT_FALSE(report().contains(QStringLiteral("Measuring notes")));
}

TEST_F(TemplateReportTest, NotesBelowTheThresholdStartANewPage) {
    struct Case {
        int y, threshold, pages;
    };
    // A position equal to the threshold still fits on the page; one unit more moves the notes to
    // the next. Two thresholds are tried to show that the argument decides and not a fixed
    // position.
    for (const Case& c :
         {Case{12000, 12000, 1}, Case{12001, 12000, 2}, Case{8500, 8500, 1}, Case{8501, 8500, 2}}) {
        const int y = c.y;
        ReportDocument doc;
        StartReportDocument(session, settings, doc);
        doc.Text(QStringLiteral("x\n"));
        // Set after the text, since printing a line moves the position as well.
        doc.setCurrentY(y);
        PrintReportNotes(session, settings, doc, QStringLiteral("Some notes"), c.threshold);
        doc.EndDoc();
        EXPECT_EQ(doc.pageCount(), c.pages) << y;
    }
}

}  // namespace
