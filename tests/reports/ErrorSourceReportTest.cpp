// The error source analysis report of the error-source worksheet, written
// from views filled by hand as the worksheet would show them.
#include "model/Screens.h"
#include "reports/ReportFrame.h"
#include "reports/ReportWriterFixture.h"
#include "reports/UserSourceReport.h"

namespace {

// Each test takes the view from rootVariable(), changes the few fields it is about, prints it into
// doc_ and reads the text back. A test that prints more than once calls restart() in between, so
// that its checks do not meet the text of the report before.
class ErrorSourceReportTest : public ReportWriterTest {
protected:
    // A root variable with a fixed 0.5 V plus 2 % of a nominal 10 V, combined
    // linearly, and a sample of five values.
    static UserSourceReportView rootVariable() {
        // The view holds texts as the worksheet shows them, and the report prints them without
        // working them out again. The numbers fit together all the same: 0.5 + 2 % of 10 = 0.70,
        // and the five sample values have the mean 10.01.
        UserSourceReportView v;
        v.parameterData.parameterName = QStringLiteral("Bridge Voltage");
        v.parameterData.measurementArea = QStringLiteral("DC Voltage");
        v.parameterData.nominalUnits = QStringLiteral("V");
        v.parameterData.combinedUncertainty = QStringLiteral("0.70");
        v.parameterData.degreesOfFreedom = QStringLiteral("4");
        v.rootVariable = true;
        v.sourceName = QStringLiteral("Vb");
        // referenceName, referenceValue and percent share one index. Entry 0 has a value but no
        // name, entry 1 a name and a percentage but the value 0, which brings out both special
        // cases of the report.
        v.referenceName = {QStringLiteral(""), QStringLiteral("Ref A"), QString(), QString()};
        v.referenceValue = {QStringLiteral("10"), QStringLiteral("0"), QString(), QString()};
        v.biasUncertainty = QStringLiteral("0.40");
        v.errorLimit = QStringLiteral("0.70");
        v.confidenceLevel = QStringLiteral("95.00");
        v.coverageFactor = QStringLiteral("1.96");
        // The worksheet shows infinite degrees of freedom as the sign; the Type B section writes
        // it out as "infinite".
        v.degFreedom = QString(QChar(0x221E));
        v.distribution = QStringLiteral("Normal");
        v.fixed = QStringLiteral("0.5");
        v.offsetUnits = QStringLiteral("V");
        v.percent = {QStringLiteral("2"), QStringLiteral("5"), QString(), QString()};
        v.linearCombination = true;
        v.typeACaption = typeACaptions();
        // The order is that of typeACaptions(). Index 3, "0.02", is what the report gives as the
        // Type A standard uncertainty, and tests change it there.
        v.typeAValue = {QStringLiteral("10.01"), QStringLiteral("0.01"), QStringLiteral("5"),
                        QStringLiteral("0.02"),  QStringLiteral("95"),   QStringLiteral("2.78"),
                        QStringLiteral("0.056"), QStringLiteral("0"),    QStringLiteral("0.009")};
        v.meanValueCaption = QStringLiteral("Use Mean Value");
        v.sampleHeading = QStringLiteral("Value");
        v.sampleValues = {QStringLiteral("10.01"), QStringLiteral("10.02"), QStringLiteral("10.00"),
                          QStringLiteral("10.03"), QStringLiteral("9.99")};
        v.degreesFreedom = QStringLiteral("5");
        v.category = QStringLiteral("A,B");
        return v;
    }
};

TEST_F(ErrorSourceReportTest, ReferencesLimitsAndTypeBAsTheWorksheetShowsThem) {
    const UserSourceReportView v = rootVariable();
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||User Error Source Analysis"));
    // One string for the whole report lets the order of texts be checked across lines.
    const QString text = lines().join(QLatin1Char('\n'));
    // A blank name is "Reference" with its index; a value of 0 is not listed.
    EXPECT_TRUE(text.contains(QStringLiteral("Reference 0 = 10")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ref A")));
    expectOnceInOrder(text, {"Bridge Voltage Analysis",
                             "Root Variable Name:  Vb",
                             "Reference Values:",
                             "Type B Uncertainty:",
                             "Error Limits (Expanded Uncertainty):",
                             "Error Limits=0.5 V",
                             "+ 2% of 10",
                             "=0.70",
                             "Type B Standard Uncertainty:",
                             "Degrees of Freedom:  infinite",
                             "Type A Uncertainty:",
                             "Summary Statistics",
                             "Use Mean Value:  No",
                             "Applicable Standard Uncertainty:",
                             "Type A Standard Uncertainty = 0.02",
                             "Degrees of Freedom = 4",
                             "Measurement Sample:",
                             "Analysis Summary:",
                             "Distribution:  Student's t",
                             "Analysis Category:  Type A,B"});
    // The percentage of a reference whose value is 0 is left out.
    EXPECT_FALSE(text.contains(QStringLiteral("5% of")));
}

// The error limits are built from a fixed part and a percentage, and either may be missing.
TEST_F(ErrorSourceReportTest, ErrorLimitLinesByTheirParts) {
    struct Case {
        const char* fixed;
        const char* pct;
        bool linear;
        QStringList present, absent;
    };
    // A part that is "0" or empty drops out together with its sign. The fixed part alone is
    // already the result, so no total follows it. Parts that are not combined linearly are joined
    // by "±" instead of "+".
    const Case cases[] = {
        {"0.5", "", true, {"Error Limits=0.5 V"}, {"=0.70", "+ "}},
        {"0", "2", true, {"Error Limits=2% of 10", "=0.70"}, {"+ "}},
        {"0.5", "2", false, {"Error Limits=0.5 V", "\u00B1 2% of 10", "=0.70"}, {"+ 2%"}},
    };
    for (const Case& c : cases) {
        // Starts over for each case, otherwise the texts that must be absent could be found in the
        // report of an earlier case.
        restart();
        UserSourceReportView v = rootVariable();
        v.fixed = QString::fromUtf8(c.fixed);
        // The view keeps its error limit of 0.70 in every case, though 2 % of 10 alone would be
        // 0.2. So "=0.70" tells only whether the total is printed, not whether it is right.
        v.percent[0] = QString::fromUtf8(c.pct);
        v.linearCombination = c.linear;
        ASSERT_TRUE(
            PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
        // Tabs are taken out so that the fragments match whatever the spacing between sign, number
        // and text.
        const QString text = lines().join(QLatin1Char('\n')).remove(QLatin1Char('\t'));
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << c.fixed << "/" << c.pct << ": " << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << c.fixed << "/" << c.pct << ": " << a.toStdString();
    }
}

TEST_F(ErrorSourceReportTest, TypeBWithoutContributionOrLimit) {
    UserSourceReportView v = rootVariable();
    // Two different zeros: without a bias uncertainty the section says that Type B contributes
    // nothing.
    v.biasUncertainty = QStringLiteral("0");
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    QString text = lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("No contribution from Type B.")));

    restart();
    v.biasUncertainty = QStringLiteral("0.4");
    // With an uncertainty but no error limit the section keeps its heading, while the limits and
    // the standard uncertainty below them are left out without a message.
    v.errorLimit = QStringLiteral("0");
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    text = lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Type B Uncertainty:")));
    EXPECT_FALSE(text.contains(QStringLiteral("No contribution from Type B.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Error Limits (Expanded")));
    EXPECT_FALSE(text.contains(QStringLiteral("Type B Standard Uncertainty:")));
}

TEST_F(ErrorSourceReportTest, ImportedAnalysisOnlyForARootVariable) {
    UserSourceReportView v = rootVariable();
    v.useImported = true;
    v.analysisFile = QStringLiteral("  /data/source.vlm ");
    // The captions are addressed by index: 16 holds the units that follow the values of 4 and 6,
    // as in "0.12 mV", and 17 the category. That category, B, is printed in place of the view's
    // own "A,B". The infinity sign reads "Infinite" here, with a capital unlike in the Type B
    // section, and the search minds case.
    v.importCaption[2] = QString(QChar(0x221E));
    v.importCaption[3] = QStringLiteral("95.45");
    v.importCaption[4] = QStringLiteral("0.12");
    v.importCaption[6] = QStringLiteral("0.24");
    v.importCaption[7] = QStringLiteral("Normal");
    v.importCaption[16] = QStringLiteral("mV");
    v.importCaption[17] = QStringLiteral("B");
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    QString text = lines().join(QLatin1Char('\n'));
    expectOnceInOrder(text,
                      {"Root Variable Uncertainty Analysis Imported from File", "/data/source.vlm",
                       "0.12 mV", "Infinite", "95.45 %", "0.24 mV", "Analysis Category:  Type B"});
    // The imported block replaces the usual sections instead of coming on top of them.
    EXPECT_FALSE(text.contains(QStringLiteral("Type B Uncertainty:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Analysis Summary:")));

    // Opened from a System Model screen the import is never shown.
    restart();
    // useImported stays true on purpose: rootVariable alone must be enough to bring back the usual
    // sections.
    v.rootVariable = false;
    v.sourceName = QStringLiteral("Gain");
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("Module"), v, 1));
    text = lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Module Parameter Name:  Gain")));
    EXPECT_FALSE(text.contains(QStringLiteral("Imported from File")));
    EXPECT_TRUE(text.contains(QStringLiteral("Type B Uncertainty:")));
}

TEST_F(ErrorSourceReportTest, SummaryDistributionByDegreesOfFreedomSampleAndTypeB) {
    struct Case {
        const char* dof;
        const char* sigma;
        const char* typeB;
        const char* expected;
    };
    // A sample decides first: with a Type A uncertainty it is Student's t, or Normal from 5000
    // degrees of freedom on, whatever the Type B distribution. Without one the Type B distribution
    // is named, and with neither the name stays blank.
    const Case cases[] = {{"12", "0.02", "0.4", "Student's t"},
                          {"5000", "0.02", "0.4", "Normal"},
                          {"0", "0", "0.4", "Triangular"},
                          {"0", "0", "0", ""}};
    for (const Case& c : cases) {
        restart();
        UserSourceReportView v = rootVariable();
        v.degreesFreedom = QString::fromUtf8(c.dof);
        v.typeAValue[3] = QString::fromUtf8(c.sigma);
        v.biasUncertainty = QString::fromUtf8(c.typeB);
        v.distribution = QStringLiteral("Triangular");
        ASSERT_TRUE(
            PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
        const QStringList text = lines();
        // The search starts at the summary, so a distribution line further up cannot be taken for
        // the one meant. indexOf() wants the whole line to match and gives -1 if there is none,
        // which must not become a start index.
        const qsizetype summary = text.indexOf(QStringLiteral("Analysis Summary:"));
        ASSERT_GE(summary, 0);
        bool found = false;
        for (qsizetype i = summary; i < text.size(); ++i)
            if (text[i].startsWith(QStringLiteral("Distribution:"))) {
                // Both sides are trimmed because a blank name leaves only the spaces after the
                // colon.
                EXPECT_EQ(
                    text[i].trimmed(),
                    (QStringLiteral("Distribution:  ") + QString::fromUtf8(c.expected)).trimmed())
                    << c.dof;
                found = true;
                break;
            }
        // Without this a summary that lacks the line would pass, as the loop would compare
        // nothing.
        EXPECT_TRUE(found);
    }
}

TEST_F(ErrorSourceReportTest, TypeANearTheBottomStartsANewPageWithoutTheEmptyLine) {
    const UserSourceReportView v = rootVariable();
    // Ends the document, then gives the top of the first Type A heading and sets its page. Page 0
    // means that no heading was found, so the page has to be checked before the position is used.
    const auto typeAHeading = [this](int& page) {
        doc_.EndDoc();
        for (const auto& t : doc_.placedTexts())
            if (t.text.startsWith(QStringLiteral("Type A Uncertainty:"))) {
                page = t.page;
                return t.rect.top();
            }
        page = 0;
        return 0.0;
    };
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    int page = 0;
    const double top = typeAHeading(page);
    ASSERT_EQ(page, 1);
    // Makes sure that the first position is well down the page; otherwise a heading at the top of
    // the next page would prove nothing.
    EXPECT_GT(top, doc_.MarginTop() + 2000);  // an empty line and more above it

    // The same report moved down so that the section would start within
    // 2880 twips of the bottom margin.
    restart();
    // The heading stood at top, so starting lower by shift would bring it to 2500 twips above the
    // bottom margin, 380 inside the limit of 2880.
    const double shift = doc_.PageHeight() - doc_.MarginBottom() - 2500 - top;
    // Has to follow restart(), which begins the new document whose position is set here.
    doc_.setCurrentY(doc_.MarginTop() + shift);
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    const double moved = typeAHeading(page);
    ASSERT_EQ(page, 2);
    // Directly at the top of the page body, with no empty line before it.
    EXPECT_LT(moved, 1.05 * doc_.MarginTop() + 1);
}

TEST_F(ErrorSourceReportTest, ALongSampleRunsOverPagesWithItsHeadingAndEveryValueOnce) {
    UserSourceReportView v = rootVariable();
    // The values run from 10.101 to 10.140, all different, so each can be looked for on its own.
    // The statistics still speak of five values; the report lists what the view holds.
    v.sampleValues.clear();
    for (int i = 1; i <= 40; ++i)
        v.sampleValues << QStringLiteral("10.%1").arg(100 + i);
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    const QString text = pdfText(QStringLiteral("error_source_long_sample"));
    ASSERT_GT(doc_.pageCount(), 1);
    QStringList values;
    for (int i = 1; i <= 40; ++i)
        values << QStringLiteral("10.%1").arg(100 + i);
    expectOnceInOrder(text, values);
    // Every later page that holds sample values opens with the heading again.
    const QStringList pages = text.split(QChar('\f'));
    // Form feeds part the pages. The first is skipped, as it cannot continue anything. "10.1"
    // occurs in every sample value but in no other number of the view, such as 10.01, and so marks
    // the pages that hold part of the sample.
    int continued = 0;
    for (qsizetype p = 1; p < pages.size(); ++p)
        if (pages[p].contains(QStringLiteral("10.1"))) {
            EXPECT_TRUE(pages[p].contains(QStringLiteral("Measurement Sample (cont.)"))) << p;
            ++continued;
        }
    // At least one page must have been checked, or the loop would have passed without a test.
    EXPECT_GE(continued, 1);
    // The flag belongs to the session and outlives the report, so it must be off again before
    // another table is printed.
    EXPECT_FALSE(session.TableContinued);
}

TEST_F(ErrorSourceReportTest, NotesWhenIncludedAndNotBlank) {
    UserSourceReportView v = rootVariable();
    v.includeNotes = true;
    // Notes of spaces only count as blank: the heading is left out even though notes are asked
    // for.
    v.notes = QStringLiteral("   ");
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    // This looks for a whole line equal to the heading, whose text comes from the settings; the
    // check further down looks for it within the joined text.
    EXPECT_FALSE(lines().contains(settings.ReportNomenclature[5]));
    restart();
    v.notes = QStringLiteral("Taken from the calibration certificate.");
    ASSERT_TRUE(
        PrintUserSourceReport(analysis, session, settings, doc_, QStringLiteral("User"), v, 1));
    const QString text = lines().join(QLatin1Char('\n'));
    expectOnceInOrder(text, {"Analysis Summary:", settings.ReportNomenclature[5],
                             "Taken from the calibration certificate."});
}

// A module row's context is the row it is given, not the one the session shows.
TEST_F(ErrorSourceReportTest, AModuleRowsContextIsTheRowGiven) {
    // The notes are addressed by module and row, so the array must reach at least (2, 4) before
    // they are stored.
    analysis.notes.ErrorSourceNotes.redim(13, 30);
    analysis.system[2].row(4).ModuleParameterName = QStringLiteral("Rx");
    analysis.notes.ErrorSourceNotes.at(2, 4) = QStringLiteral("Rx notes");
    analysis.system[1].row(1).ModuleParameterName = QStringLiteral("Shown");
    analysis.notes.ErrorSourceNotes.at(1, 1) = QStringLiteral("Shown notes");
    // The session points at module 1, row 1, which has a name and notes of its own. Had the
    // context been taken from there, "Shown" would turn up below instead of "Rx".
    session.CurrentScreen = Screen::SystemModules;
    session.CurrentModule = 1;
    session.CurrentModuleRow = 1;
    UserSourceReportView v;
    // Of the session only the current screen is handed over; module 2 and row 4 come as arguments.
    setUserSourceContext(analysis.root, analysis.system, analysis.notes, session.CurrentScreen, v,
                         2, 4, true);
    EXPECT_FALSE(v.rootVariable);
    EXPECT_EQ(v.sourceName, QStringLiteral("Rx"));
    EXPECT_EQ(v.notes, QStringLiteral("Rx notes"));
    EXPECT_TRUE(v.includeNotes);
}

}  // namespace
