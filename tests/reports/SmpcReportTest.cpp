// The SMPC report: the estimated biases, the other-process uncertainty and
// the estimated true value with its interval.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "app/Startup.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SmpcReport.h"
#include "support/GroupsUnderTest.h"
#include "support/PdfTools.h"
#include "support/TestEnvironment.h"

namespace {

// Gives the z value below which a share p of the standard normal distribution lies. The share must
// lie strictly between 0 and 1, since Boost's default policy throws at both ends.
double normalQuantile(double p) {
    return boost::math::quantile(boost::math::normal_distribution<double>(), p);
}

class SmpcReportTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // The separators must be set before this call hands them over. Expected texts such as
        // "10,000.3000" rely on them.
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        // The matrix is sized here so that a test can write an entry such as (4, 5) directly.
        analysis.correlation.MainCorrelation.redim(12, 12);
        analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
        analysis.records.SUParameter.NominalValue = 10;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.records.SUParameter.ToleranceUnitFactor = 1000;
        analysis.records.SUParameter.UnitsDigits = -3;
        analysis.records.MTEParameter.ParameterName = QStringLiteral("Calibrator");
        analysis.records.MTEParameter.Qualifier1 = QStringLiteral("Output A");
        analysis.records.MTEParameter.ToleranceUnitFactor = 1000;
        analysis.mainTable.ConfigurationOptionIndex = 1;
        // Slot 0 is unused in these lists. Slot 1 belongs to the measuring parameter and slot 2 to
        // the subject, so the subject's row shows 10.0003, 0.9800 and 0.0010.
        analysis.samples.DataEntrySampleMean = {0, 10.0001, 10.0003};
        session.SmpcBiasEstimate = {0, -0.00002, 0.00004};
        session.SmpcBiasUncertainty = {0, 0.002, 0.001};
        session.SmpcInTolerance = {0, 0.99, 0.98};
        session.SmpcLowerLimitText = {QString(), QStringLiteral("9.999"), QStringLiteral("9.998")};
        session.SmpcUpperLimitText = {QString(), QStringLiteral("10.001"),
                                      QStringLiteral("10.002")};
    }
    // Prints into a fresh document on each call, so cases in a loop cannot see each other's text.
    // It uses EXPECT_TRUE because the ASSERT macros need a function that returns nothing.
    QString report() {
        ReportDocument doc;
        StartReportDocument(session, settings, doc);
        EXPECT_TRUE(PrintSmpcReport(analysis, session, settings, doc));
        doc.EndDoc();
        header_ = doc.pageHeader(1);
        return doc.plainText();
    }
    // Returns the first line with the given start, or an empty string if there is none, so a
    // missing line fails the caller's comparison.
    static QString lineWith(const QString& text, const QString& start) {
        for (const QString& l : text.split(QLatin1Char('\n')))
            if (l.startsWith(start))
                return l;
        return {};
    }
    // Holds the page header of the last report() call and is empty before the first one.
    QString header_;
};

TEST_F(SmpcReportTest, HalfWidthIsTheNormalQuantileTimesTheBiasUncertainty) {
    analysis.samples.SmpcOptionIndex = 1;  // deviations, in the offset units
    for (const auto& [level, shown] : {std::pair{0.95, "Confidence Level = 95.00 %"},
                                       std::pair{0.99, "Confidence Level = 99.00 %"}}) {
        session.SmpcConfidenceLevel = level;
        const QString text = report();
        // The interval has two sides, so half of the remainder lies in each tail: a level of 0.95
        // gives (1 + 0.95) / 2 = 0.975 and z of about 1.96. The factors 0.001 and 1000 cancel, so
        // the half-width in mV is z itself.
        const double z = normalQuantile((1 + level) / 2);
        // E = 10.0003 - 0.00004; H = z x 0.001 V x 1000 mV/V with 4 + 3 decimals.
        EXPECT_EQ(lineWith(text, QStringLiteral("Estimated True Value = ")),
                  QStringLiteral("Estimated True Value = 10.0003 V ") + QChar(0x00B1) +
                      QLatin1Char(' ') + QString::number(z, 'f', 7) + QStringLiteral(" mV"))
            << level;
        EXPECT_TRUE(text.contains(QLatin1String(shown)));
    }
    // Checks the helper against the familiar table values, so that an error in it cannot hide in
    // the comparisons above.
    EXPECT_NEAR(normalQuantile(0.975), 1.95996, 5e-6);
    EXPECT_NEAR(normalQuantile(0.995), 2.57583, 5e-6);
}

TEST_F(SmpcReportTest, ValueOptionKeepsTheIntervalInNominalUnits) {
    analysis.samples.SmpcOptionIndex = 0;
    const QString text = report();
    // z x 0.001 V = 0.00196 V with the estimate's four decimals.
    EXPECT_EQ(lineWith(text, QStringLiteral("Estimated True Value = ")),
              QStringLiteral("Estimated True Value = 10.0003 V ") + QChar(0x00B1) +
                  QStringLiteral(" 0.0020 V"));
    EXPECT_TRUE(text.contains(QStringLiteral("Units:  V")));
    EXPECT_EQ(header_, QStringLiteral("Uncertainty Analysis Report||SMPC Analysis"));
}

TEST_F(SmpcReportTest, MeanColumnByDisplayOptionAndUnits) {
    struct Case {
        qint16 option, units;
        const char* mean;
        const char* lower;
        const char* heading;
    };
    // The display option subtracts the nominal 10 and the units option multiplies by 1000. With
    // both, the lower limit 9.998 becomes (9.998 - 10) x 1000 = -2.0.
    const Case cases[] = {{0, 0, "10.0003", "9.9980", "Value"},
                          {1, 0, "0.0003", "-0.0020", "Deviation"},
                          {0, 1, "10,000.3000", "9,998.0", "Value"},
                          {1, 1, "0.3000", "-2.0", "Deviation"}};
    for (const Case& c : cases) {
        analysis.samples.SmpcOptionIndex = c.option;
        analysis.samples.SmpcUnitsIndex = c.units;
        // The tab in the search text picks the table row. The heading "Subject Parameter Bias
        // Uncertainty:" starts with the same words.
        const QString row = lineWith(report(), QStringLiteral("Subject Parameter\t"));
        const QStringList cells = row.split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 7) << row.toStdString();
        EXPECT_EQ(cells[1], QString::fromLatin1(c.mean)) << c.option << c.units;
        EXPECT_EQ(cells[2], QString::fromLatin1(c.lower)) << c.option << c.units;
        // The in-tolerance probability has no unit, so neither option may change it.
        EXPECT_EQ(cells[4], QStringLiteral("0.9800"));
        // Whole values show one decimal.
        EXPECT_EQ(cells[6], c.units ? QStringLiteral("1.0") : QStringLiteral("0.0010"));
        // Absence of "Deviation" stands for the other heading, because "Value" also occurs in the
        // summary line and would prove nothing.
        EXPECT_EQ(report().contains(QStringLiteral("Deviation")),
                  QLatin1String(c.heading) == QLatin1String("Deviation"));
    }
}

TEST_F(SmpcReportTest, OtherProcessUncertaintyCombinesRowsFiveToTwelve) {
    struct Case {
        double u4, u5, rho, expected;
        const char* line;
    };
    // The two parts combine as the root of u4² + u5² + 2 x rho x u4 x u5. The first case gives 9 +
    // 16 + 12 = 37, the second 25 - 24 = 1, the third 18 - 18 = 0. A result of 0 leaves the unit
    // without a number.
    const Case cases[] = {{3, 4, 0.5, std::sqrt(37.0), "6.08 mV"},
                          {3, 4, -1, 1, "1 mV"},
                          {3, 3, -1, 0, " mV"},
                          {0, 0, 0, 0, " mV"}};
    for (const Case& c : cases) {
        session.IncludedStdUncertainty = {};
        session.IncludedStdUncertainty[4] = c.u4;
        session.IncludedStdUncertainty[5] = c.u5;
        // Slots count from 0, so slot 4 is row 5. A value of 100 in a neighbouring slot would
        // swamp the result if the sum reached one slot too far at either end.
        session.IncludedStdUncertainty[3] = 100;   // row 4 is not another process
        session.IncludedStdUncertainty[12] = 100;  // nor the total
        // Only this entry is set, not its mirror (5, 4), yet the full double term is expected.
        analysis.correlation.MainCorrelation.at(4, 5) = c.rho;
        EXPECT_NEAR(SmpcOtherProcessUncertainty(analysis, session), c.expected, 1e-12)
            << c.u4 << c.rho;
        const QStringList lines = report().split(QLatin1Char('\n'));
        const qsizetype at = lines.indexOf(QStringLiteral("Other Process Uncertainty:"));
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines.value(at + 1), QString::fromLatin1(c.line));
    }
}

TEST_F(SmpcReportTest, BlocksQualifiersAndValuesNeverComputed) {
    // An uncertainty of 0 marks the bias as never computed. Slot 1 still holds an in-tolerance
    // probability of 0.99, but its cell must say "not computed" as well.
    session.SmpcBiasUncertainty = {0, 0, 0};
    analysis.records.SUParameter.ToleranceUnitFactor = 0;
    const QString text = report();
    EXPECT_TRUE(text.contains(QStringLiteral("Subject Parameter Bias Uncertainty:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Measuring Parameter Bias Uncertainty:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Qualifier 1:  Output A")));
    EXPECT_FALSE(text.contains(QStringLiteral("Qualifier 2:")));
    // Only the measuring parameter has a qualifier, so the subject's block must print no empty
    // label.
    EXPECT_EQ(text.count(QStringLiteral("Qualifier 1:")), 1);
    const QStringList cells =
        lineWith(text, QStringLiteral("Measuring Parameter\t")).split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), 7);
    EXPECT_EQ(cells[4], QStringLiteral("not computed"));
    EXPECT_EQ(cells[6], QStringLiteral("not computed"));
    EXPECT_EQ(lineWith(text, QStringLiteral("Estimated True Value = ")),
              QStringLiteral("Estimated True Value = not computed"));
    // A zero factor must be handled without being written back to the analysis, and missing values
    // must not raise a message.
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(SmpcReportTest, RendersToPdfInOrder) {
    session.ReportNotesSelected[17] = -1;
    analysis.notes.SmpcNotes = QStringLiteral("SMPC run notes");
    session.IncludedStdUncertainty[4] = 0.002;
    // The document is built here and not through report(), because it is needed afterwards for the
    // PDF.
    ReportDocument doc;
    StartReportDocument(session, settings, doc);
    ASSERT_TRUE(PrintSmpcReport(analysis, session, settings, doc));
    doc.EndDoc();
    const RenderedPdf pdf =
        renderAndReadPdf(doc, scratch(QStringLiteral("smpc.pdf")), QStringLiteral("smpc"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    qsizetype at = 0;
    for (const char* s : {"Pre-Analysis Data:", "Subject Parameter Bias Uncertainty:",
                          "Measuring Parameter Bias Uncertainty:", "Other Process Uncertainty:",
                          "SMPC Analysis Results:", "Measuring Parameter", "Subject Parameter",
                          "Units:", "SMPC Analysis Summary:", "Estimated True Value",
                          "Confidence Level", "Notes", "SMPC run notes"}) {
        // Each search starts where the last text was found, so "Measuring Parameter" is looked for
        // behind the results heading and not in the earlier block. A missing text gives -1 and
        // fails the check.
        const qsizetype next = pdf.text.indexOf(QLatin1String(s), at);
        ASSERT_GE(next, at) << s;
        at = next;
    }
}

}  // namespace
