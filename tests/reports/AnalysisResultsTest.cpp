/*
 * Checks the printed analysis results. The fixture fills an analysis with a 10 V subject parameter
 * whose offsets are in mV, PrintAnalysisResults turns it into text cells in session.ReportTable,
 * and the tests compare those cells with expected strings. Row 3 of the table holds the mean, row
 * 4 its deviation from nominal, and the included components start at row 5, followed by the total
 * and, last, the projected uncertainty. Inputs must be set before each print, since the cells are
 * filled by that call. The final test leaves the table aside and checks how component labels take
 * up the analyst's own words.
 */
#include "reports/AnalysisResults.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "app/Startup.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

// Two-sided coverage factors of the references.
double normalFactor(double p) {
    // A two-sided probability p leaves (1 - p) / 2 in each tail, so the upper quantile is taken at
    // (1 + p) / 2. For p = 0.95 that is 0.975, which gives about 1.960.
    return boost::math::quantile(boost::math::normal(), (1 + p) / 2);
}
// Same tail split as normalFactor, but wider for few degrees of freedom: at 0.95 about 12.71 for 1
// and 2.228 for 10.
double studentFactor(double dof, double p) {
    return boost::math::quantile(boost::math::students_t(dof), (1 + p) / 2);
}

class AnalysisResultsTest : public ShellTest, protected GroupsUnderTest {
protected:
    // Builds a state that prints without any test input: formats and 95 % confidence on rows 0 to
    // 12, and no component included. Row 12 is the total. Tests then switch on just the components
    // they need.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // The separators have to be in the settings before they are applied. The expected strings,
        // such as "1,233", depend on them.
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
        analysis.records.SUParameter.NominalValue = 10;
        analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // One V is 1000 mV. Values held in V are multiplied by this to stand beside the mV
        // uncertainties.
        analysis.records.SUParameter.ToleranceUnitFactor = 1000;
        for (int k = 0; k <= 12; ++k) {
            analysis.mainTable.rows[k].ErrorSourceStdUncertaintyFormat =
                QStringLiteral("#,##0.000");
            analysis.mainTable.rows[k].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");
            analysis.mainTable.rows[k].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.00");
            analysis.mainTable.rows[k].ErrorSourceConfidence = 95;
        }
        analysis.mainTable.TotalConfidence = 95;
        analysis.mainTable.TotalConfidenceFormat = QStringLiteral("#,##0.00");
        // With no component included, row 5 of the report is the total; each included row moves it
        // down by one.
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    }
    // The confidence limits of the deviation line.
    QString deviationLimits() {
        // Takes just the number between the plus-minus sign and "mV with", so the tests can
        // compare the limits without the deviation before them or the confidence text after them.
        // If the line has another form, the expectation fails and shows the whole cell.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\u00B1 ([0-9.,]+) mV with"))
                .match(session.ReportTable[4][2]);
        EXPECT_TRUE(m.hasMatch()) << session.ReportTable[4][2].toStdString();
        return m.captured(1);
    }
};

// Each case includes a few components and checks their printed degrees of freedom, their types and
// the combined type of the total. A finite count prints as one less than the stored number: 2
// gives "1" and 1234 gives "1,233". Type B rows print "infinite" whatever is stored. The
// configuration matters too: under "MTE" the random row 2 prints no count, under "SU" row 3 prints
// none, yet both keep their type A.
TEST_F(AnalysisResultsTest, ComponentDegreesOfFreedomAndTotalType) {
    struct Row {
        int k;
        double storedDof;
        const char* type;  // as the evaluation types give it
    };
    struct Case {
        const char* what;
        const char* configuration;
        QList<Row> rows;
        QStringList dof;  // column 4 of the component rows
        const char* totalType;
    };
    // Subject bias from specification data is "B"; a random row with a sample
    // "A"; a resolution row "B"; a row without uncertainty has no type.
    const Case cases[] = {
        {"stored 2 and 1234", "Indirect", {{2, 2, "A"}, {3, 1234, "A"}}, {"1", "1,233"}, "A"},
        {"stored 1 and 5000",
         "Indirect",
         {{0, 1, "B"}, {4, 5000, "B"}},
         {"infinite", "infinite"},
         "B"},
        {"A beside B", "Indirect", {{0, 1, "B"}, {2, 10, "A"}}, {"infinite", "9"}, "A,B"},
        {"no type beside B", "Indirect", {{4, 1, "B"}, {5, 1, ""}}, {"infinite", ""}, "B"},
        {"MTE: the subject's random row", "MTE", {{2, 10, "A"}, {3, 10, "A"}}, {"", "9"}, "A"},
        {"SU: the measuring random row", "SU", {{2, 10, "A"}, {3, 10, "A"}}, {"9", ""}, "A"},
    };
    for (const Case& c : cases) {
        // All cases share one analysis, so the rows used by the previous case are cleared first.
        // Otherwise they would add report rows and could change the total's type.
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceStdUncertainty, 0);
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceDegFreedom, 0);
        analysis.mainTable.MeasurementConfiguration = QString::fromLatin1(c.configuration);
        for (const Row& r : c.rows) {
            analysis.mainTable.rows[r.k].IncludeInTotal = true;
            // An uncertainty of zero is what leaves a row without a type, so the cases with an
            // empty type get 0 and the others 1.
            analysis.mainTable.rows[r.k].ErrorSourceStdUncertainty =
                QString::fromLatin1(r.type).isEmpty() ? 0 : 1;
            analysis.mainTable.rows[r.k].ErrorSourceDegFreedom = r.storedDof;
        }
        PrintAnalysisResults(analysis, session, settings);
        // Components fill rows 5 to 5 + n - 1, the total is at 5 + n and one more row follows. Two
        // components therefore end at row 8. The check is an assertion because the indexes below
        // rely on this layout.
        ASSERT_EQ(session.ReportTableLastRow, 5 + c.rows.size() + 1) << c.what;
        for (int i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(session.ReportTable[5 + i][4], c.dof[i]) << c.what;
            EXPECT_EQ(session.ReportTable[5 + i][6], QString::fromLatin1(c.rows[i].type)) << c.what;
        }
        EXPECT_EQ(session.ReportTable[5 + c.rows.size()][6], QString::fromLatin1(c.totalType))
            << c.what;
    }
}

// The report prints each row with the digits the grid shows it with: small
// values keep two significant digits, a never-filled row prints blank.
TEST_F(AnalysisResultsTest, RowsPrintTheDigitsTheGridShows) {
    // The format asks for three decimals, which is enough for 0.25 ("0.250") but would cut 0.0008
    // to a single digit. Small values get extra decimals instead: 0.0008 prints as "0.00080".
    const struct {
        int k;
        double u;
        const char* shown;
    } rows[] = {{2, 0.0012, "0.0012"},   {3, 0.0008, "0.00080"}, {4, 0.0005, "0.00050"},
                {5, 0.0003, "0.00030"},  {6, 0.00029, "0.00029"}, {7, 0.0004, "0.00040"},
                {8, 0.25, "0.250"}};
    for (const auto& r : rows) {
        analysis.mainTable.rows[r.k].IncludeInTotal = true;
        analysis.mainTable.rows[r.k].ErrorSourceStdUncertainty = r.u;
        // The limits are the 95 % normal factor times the uncertainty, so they get their own
        // number of digits: 1.96 x 0.0012 = 0.002352 prints as "0.0024".
        analysis.mainTable.rows[r.k].ErrorSourceLimits = 1.959963984540054 * r.u;
    }
    // The row is included but its uncertainty stays 0. It must keep its place and its name in the
    // report, with the value cells empty, even though SetUp gave it a confidence of 95.
    analysis.mainTable.rows[9].IncludeInTotal = true;  // never filled
    // The total is printed from row 12 as stored, not summed up from the components. With 0.25
    // among them, a root sum of squares could not be as small as 0.0017.
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.0017071;
    analysis.mainTable.rows[12].ErrorSourceLimits = 1.959963984540054 * 0.0017071;
    PrintAnalysisResults(analysis, session, settings);
    const auto& T = session.ReportTable;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].shown);
        EXPECT_EQ(T[5 + i][2], QString::fromLatin1(rows[i].shown));
    }
    EXPECT_EQ(T[5][5], "0.0024");  // 0.0023520
    // The seven filled components take rows 5 to 11, so this is the one of 0.25: 1.96 x 0.25 =
    // 0.48999. The blank row follows at 12 and the total at 13.
    EXPECT_EQ(T[11][5], "0.490");
    const auto& blank = T[12];
    EXPECT_EQ(blank[1], "Environmental Factors");
    for (int c : {2, 3, 4, 5, 6, 8})
        EXPECT_TRUE(blank[c].isEmpty()) << c << ": " << blank[c].toStdString();
    EXPECT_EQ(T[13][2], "0.0017");
    EXPECT_EQ(T[13][5], "0.0033");  // 0.0033458
}

// Both possible uncertainties are made equal to 1 mV, so the printed limit is the coverage factor
// itself. With the estimated value the degrees of freedom are the sample size less one; otherwise
// the total's degrees of freedom are used directly. Student's t applies for small positive counts,
// while 0 and 4999 take the normal factor. A sample of 2 thus gives about 12.71, a sample of 1
// about 1.96.
TEST_F(AnalysisResultsTest, DeviationLimitsChooseStudentsTOrNormal) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 1;  // mV
    session.SmpcBiasUncertainty[2] = 0.001;      // V, 1 mV in offset units
    // A fraction here, whereas the confidences in the main table are percentages such as 95.
    session.SmpcConfidenceLevel = 0.95;
    struct Case {
        bool estimated;
        double sizeOrDof;
        double k;
    };
    const Case cases[] = {
        {true, 2, studentFactor(1, 0.95)}, {true, 1, normalFactor(0.95)},
        {true, 5000, normalFactor(0.95)},  {true, 11, studentFactor(10, 0.95)},
        {false, 4999, normalFactor(0.95)}, {false, 10, studentFactor(10, 0.95)},
        {false, 0, normalFactor(0.95)},
    };
    for (const Case& c : cases) {
        analysis.mainTable.UseEstimatedValue = c.estimated;
        analysis.mainTable.MeanOption[0] = c.estimated ? 3 : 4;
        analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU");
        analysis.samples.DataEntrySampleCount[2] = c.sizeOrDof;
        // Zero would select the normal factor, so the estimated cases with Student's t pass only
        // if their degrees of freedom come from the sample count.
        analysis.mainTable.TotalDegreesOfFreedom = c.estimated ? 0 : c.sizeOrDof;
        PrintAnalysisResults(analysis, session, settings);
        // Shown with the limits' own format.
        EXPECT_EQ(deviationLimits(), formatNumber(c.k, FormatSmall(c.k, 3)))
            << c.estimated << " " << c.sizeOrDof;
        EXPECT_EQ(session.ReportTable[3][1],
                  c.estimated ? "Estimated True Value" : "Computed Mean Value");
    }
}

// Printing may fill in a fallback for the report but must not store it. Otherwise opening a report
// would change the analysis, and a later print would take the fallback for a computed result.
TEST_F(AnalysisResultsTest, TheReportLeavesTheAnalysisAsItWas) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 2.5;
    analysis.bias.UGrowthValues[1] = 0;
    session.AnalysisChanged = false;
    PrintAnalysisResults(analysis, session, settings);
    // The projected uncertainty not computed yet shows the total's ...
    EXPECT_EQ(session.ReportTable[session.ReportTableLastRow][3], "2.500");
    // ... and is not written into the analysis.
    EXPECT_EQ(analysis.bias.UGrowthValues[1], 0.0);
    EXPECT_FALSE(session.AnalysisChanged);

    // Once a projected uncertainty is present it wins over the total of 2.5.
    analysis.bias.UGrowthValues[1] = 3.25;
    PrintAnalysisResults(analysis, session, settings);
    EXPECT_EQ(session.ReportTable[session.ReportTableLastRow][3], "3.250");
}

// A sample mean of 0 with a count of 0 means no data, not a measured zero. The count decides, so
// both the mean and the deviation stay blank until there is a sample.
TEST_F(AnalysisResultsTest, ASampleSourceWithoutASampleShowsNoMean) {
    analysis.records.SUParameter.NominalValue = 10;
    for (int source : {1, 2}) {
        analysis.mainTable.MeanOption[0] = source;
        analysis.mainTable.UseEstimatedValue = false;
        analysis.samples.DataEntrySampleCount[source] = 0;
        analysis.samples.DataEntrySampleMean[source] = 0;
        PrintAnalysisResults(analysis, session, settings);
        EXPECT_TRUE(session.ReportTable[3][2].isEmpty()) << source;
        EXPECT_TRUE(session.ReportTable[4][2].isEmpty()) << source;  // not 0 - 10
        // With a sample the mean and its deviation are shown.
        analysis.samples.DataEntrySampleCount[source] = 3;
        analysis.samples.DataEntrySampleMean[source] = 10.25;
        PrintAnalysisResults(analysis, session, settings);
        EXPECT_FALSE(session.ReportTable[3][2].isEmpty()) << source;
        EXPECT_FALSE(session.ReportTable[4][2].isEmpty()) << source;
    }
}

// The estimate of 10.5 is available but not switched on, so it must not leak into the mean cell.
// The source in column 4 is still named.
TEST_F(AnalysisResultsTest, AnSmpcResultWithoutTheEstimatedValueShowsNoMean) {
    analysis.mainTable.MeanOption[0] = 3;
    analysis.mainTable.UseEstimatedValue = false;
    session.SmpcEstimatedValue = 10.5;
    PrintAnalysisResults(analysis, session, settings);
    EXPECT_EQ(session.ReportTable[3][1], "Computed Mean Value");
    EXPECT_TRUE(session.ReportTable[3][2].isEmpty());
    EXPECT_TRUE(session.ReportTable[4][2].isEmpty());  // never minus the nominal value
    EXPECT_EQ(session.ReportTable[3][4], "SMPC Computed");
}

// A failed format is reported inside the cells, so a report can be printed without a dialog and
// without leaving the error flag set. The 30 digits cause the failure and must still be 30
// afterwards.
TEST_F(AnalysisResultsTest, ValuesThatCannotBeFormattedGetAMessageAndNoPrompt) {
    analysis.mainTable.MeanOption[0] = 4;
    analysis.root.UserComputedValue = 10.25;
    analysis.mainTable.DeviationUnits = QStringLiteral("Nominal");
    analysis.records.SUParameter.UnitsDigits = 30;
    session.ErrorFlag = false;
    PrintAnalysisResults(analysis, session, settings);
    const QString message =
        QStringLiteral("Uncertainty units are too small relative to the nominal units.");
    EXPECT_EQ(session.ReportTable[3][2], message);
    EXPECT_EQ(session.ReportTable[4][2], message);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.SUParameter.UnitsDigits, 30);

    // A zero limit takes three decimals and raises nothing.
    analysis.records.SUParameter.UnitsDigits = 0;
    // The same values now format normally: 10.25 - 10 gives 0.250 V, and the total uncertainty,
    // never set here, gives the limit of 0.000 mV.
    PrintAnalysisResults(analysis, session, settings);
    EXPECT_TRUE(
        session.ReportTable[4][2].startsWith("0.250 V \u00B1 0.000 mV with 95.00% Confidence"))
        << session.ReportTable[4][2].toStdString();
    EXPECT_FALSE(session.ErrorFlag);
}

// The same labels are translated twice, first with the starting words and then with four of them
// replaced. A word is also replaced inside a longer label ("Random Walk"), while "Operator Bias"
// is replaced as a whole. ApplyReportNomenclature distinguishes case, so "su bias" passes
// unchanged; GetComponentNames does not.
TEST_F(AnalysisResultsTest, ReportWordsReplaceTheDefaultComponentWords) {
    struct Case {
        const char* label;
        const char* defaults;  // with the words the program starts with
        const char* own;       // with the analyst's words
    };
    const Case cases[] = {
        {"SU Bias", "Subject Parameter Bias", "UUT Bias"},
        {"MTE Bias", "Measuring Parameter Bias", "Standard Bias"},
        {"SU Random", "Subject Parameter Random", "UUT Repeatability"},
        {"MTE Random", "Measuring Parameter Random", "Standard Repeatability"},
        {"MTE Resolution", "Measuring Parameter Resolution", "Standard Resolution"},
        {"SU Offset", "Subject Parameter Offset", "UUT Offset"},
        {"Random Walk", "Random Walk", "Repeatability Walk"},
        {"Operator Bias", "Operator Bias", "Technician"},
        {"Digital Sampling", "Digital Sampling", "Digital Sampling"},
        {"su bias", "su bias", "su bias"},
    };
    // Must run before the assignments below, which overwrite the starting words in the shared
    // settings.
    for (const Case& c : cases)
        EXPECT_EQ(ApplyReportNomenclature(settings, QString::fromLatin1(c.label)), c.defaults)
            << c.label;
    EXPECT_EQ(GetComponentNames(settings, QStringLiteral("OPERATOR bias")),
              settings.ReportNomenclature[6]);
    // These four slots supply the words for the measuring parameter, the operator bias, "Random"
    // and the subject parameter, in that order.
    settings.ReportNomenclature[3] = QStringLiteral("Standard");
    settings.ReportNomenclature[6] = QStringLiteral("Technician");
    settings.ReportNomenclature[7] = QStringLiteral("Repeatability");
    settings.ReportNomenclature[9] = QStringLiteral("UUT");
    for (const Case& c : cases)
        EXPECT_EQ(ApplyReportNomenclature(settings, QString::fromLatin1(c.label)), c.own)
            << c.label;
    EXPECT_EQ(GetComponentNames(settings, QStringLiteral("Digital Sampling")), "Digital Sampling");
    EXPECT_EQ(GetComponentNames(settings, QStringLiteral("Operator Bias")), "Technician");
    EXPECT_EQ(GetComponentNames(settings, QStringLiteral("measuring parameter random")),
              "Standard Repeatability");
}

}  // namespace
