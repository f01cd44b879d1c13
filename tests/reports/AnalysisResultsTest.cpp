#include "reports/AnalysisResults.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "app/Startup.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "support/TestEnvironment.h"

namespace {

// Two-sided coverage factors of the references.
double normalFactor(double p) {
    return boost::math::quantile(boost::math::normal(), (1 + p) / 2);
}
double studentFactor(double dof, double p) {
    return boost::math::quantile(boost::math::students_t(dof), (1 + p) / 2);
}

class AnalysisResultsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        loadReportWords(gSettings);
        SUParameter.ParameterName = QStringLiteral("DC Voltage");
        SUParameter.NominalValue = 10;
        SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
        SUParameter.NominalUnits = QStringLiteral("V");
        SUParameter.OffsetUnits = QStringLiteral("mV");
        SUParameter.ToleranceUnitFactor = 1000;
        for (int k = 0; k <= 12; ++k) {
            ErrorSourceStdUncertaintyFormat[k] = QStringLiteral("#,##0.000");
            ErrorSourceLimitsFormat[k] = QStringLiteral("#,##0.000");
            ErrorSourceConfidenceFormat[k] = QStringLiteral("#,##0.00");
            ErrorSourceConfidence[k] = 95;
        }
        TotalConfidence = 95;
        TotalConfidenceFormat = QStringLiteral("#,##0.00");
        IncludeInTotal.fill(false);
    }
    // The confidence limits of the deviation line.
    static QString deviationLimits() {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\u00B1 ([0-9.,]+) mV with"))
                .match(ReportTable[4][2]);
        EXPECT_TRUE(m.hasMatch()) << ReportTable[4][2].toStdString();
        return m.captured(1);
    }
};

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
        IncludeInTotal.fill(false);
        ErrorSourceStdUncertainty.fill(0);
        ErrorSourceDegFreedom.fill(0);
        MeasurementConfiguration = QString::fromLatin1(c.configuration);
        for (const Row& r : c.rows) {
            IncludeInTotal[r.k] = true;
            ErrorSourceStdUncertainty[r.k] = QString::fromLatin1(r.type).isEmpty() ? 0 : 1;
            ErrorSourceDegFreedom[r.k] = r.storedDof;
        }
        PrintAnalysisResults(gAnalysis, gSession, gSettings);
        ASSERT_EQ(ReportTableLastRow, 5 + c.rows.size() + 1) << c.what;
        for (int i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(ReportTable[5 + i][4], c.dof[i]) << c.what;
            EXPECT_EQ(ReportTable[5 + i][6], QString::fromLatin1(c.rows[i].type)) << c.what;
        }
        EXPECT_EQ(ReportTable[5 + c.rows.size()][6], QString::fromLatin1(c.totalType)) << c.what;
    }
}

TEST_F(AnalysisResultsTest, DeviationLimitsChooseStudentsTOrNormal) {
    ErrorSourceStdUncertainty[12] = 1;  // mV
    SmpcBiasUncertainty[2] = 0.001;     // V, 1 mV in offset units
    SmpcConfidenceLevel = 0.95;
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
        UseEstimatedValue = c.estimated;
        MeanOption[0] = c.estimated ? 3 : 4;
        MeasurementConfiguration = QStringLiteral("SU");
        DataEntrySampleCount[2] = c.sizeOrDof;
        TotalDegreesOfFreedom = c.estimated ? 0 : c.sizeOrDof;
        PrintAnalysisResults(gAnalysis, gSession, gSettings);
        // Shown with the limits' own format.
        EXPECT_EQ(deviationLimits(), formatNumber(c.k, FormatSmall(c.k, 3)))
            << c.estimated << " " << c.sizeOrDof;
        EXPECT_EQ(ReportTable[3][1], c.estimated ? "Estimated True Value" : "Computed Mean Value");
    }
}

TEST_F(AnalysisResultsTest, TheReportLeavesTheAnalysisAsItWas) {
    ErrorSourceStdUncertainty[12] = 2.5;
    UGrowthValues[1] = 0;
    AnalysisChanged = false;
    PrintAnalysisResults(gAnalysis, gSession, gSettings);
    // The projected uncertainty not computed yet shows the total's ...
    EXPECT_EQ(ReportTable[ReportTableLastRow][3], "2.500");
    // ... and is not written into the analysis.
    EXPECT_EQ(UGrowthValues[1], 0.0);
    EXPECT_FALSE(AnalysisChanged);

    UGrowthValues[1] = 3.25;
    PrintAnalysisResults(gAnalysis, gSession, gSettings);
    EXPECT_EQ(ReportTable[ReportTableLastRow][3], "3.250");
}

TEST_F(AnalysisResultsTest, ASampleSourceWithoutASampleShowsNoMean) {
    SUParameter.NominalValue = 10;
    for (int source : {1, 2}) {
        MeanOption[0] = source;
        UseEstimatedValue = false;
        DataEntrySampleCount[source] = 0;
        DataEntrySampleMean[source] = 0;
        PrintAnalysisResults(gAnalysis, gSession, gSettings);
        EXPECT_TRUE(ReportTable[3][2].isEmpty()) << source;
        EXPECT_TRUE(ReportTable[4][2].isEmpty()) << source;  // not 0 - 10
        // With a sample the mean and its deviation are shown.
        DataEntrySampleCount[source] = 3;
        DataEntrySampleMean[source] = 10.25;
        PrintAnalysisResults(gAnalysis, gSession, gSettings);
        EXPECT_FALSE(ReportTable[3][2].isEmpty()) << source;
        EXPECT_FALSE(ReportTable[4][2].isEmpty()) << source;
    }
}

TEST_F(AnalysisResultsTest, AnSmpcResultWithoutTheEstimatedValueShowsNoMean) {
    MeanOption[0] = 3;
    UseEstimatedValue = false;
    SmpcEstimatedValue = 10.5;
    PrintAnalysisResults(gAnalysis, gSession, gSettings);
    EXPECT_EQ(ReportTable[3][1], "Computed Mean Value");
    EXPECT_TRUE(ReportTable[3][2].isEmpty());
    EXPECT_TRUE(ReportTable[4][2].isEmpty());  // never minus the nominal value
    EXPECT_EQ(ReportTable[3][4], "SMPC Computed");
}

TEST_F(AnalysisResultsTest, ValuesThatCannotBeFormattedGetAMessageAndNoPrompt) {
    MeanOption[0] = 4;
    UserComputedValue = 10.25;
    DeviationUnits = QStringLiteral("Nominal");
    SUParameter.UnitsDigits = 30;
    ErrorFlag = false;
    PrintAnalysisResults(gAnalysis, gSession, gSettings);
    const QString message =
        QStringLiteral("Uncertainty units are too small relative to the nominal units.");
    EXPECT_EQ(ReportTable[3][2], message);
    EXPECT_EQ(ReportTable[4][2], message);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(SUParameter.UnitsDigits, 30);

    // A zero limit takes three decimals and raises nothing.
    SUParameter.UnitsDigits = 0;
    PrintAnalysisResults(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(ReportTable[4][2].startsWith("0.250 V \u00B1 0.000 mV with 95.00% Confidence"))
        << ReportTable[4][2].toStdString();
    EXPECT_FALSE(ErrorFlag);
}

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
    for (const Case& c : cases)
        EXPECT_EQ(ApplyReportNomenclature(gSettings, QString::fromLatin1(c.label)), c.defaults)
            << c.label;
    EXPECT_EQ(GetComponentNames(gSettings, QStringLiteral("OPERATOR bias")), ReportNomenclature[6]);
    ReportNomenclature[3] = QStringLiteral("Standard");
    ReportNomenclature[6] = QStringLiteral("Technician");
    ReportNomenclature[7] = QStringLiteral("Repeatability");
    ReportNomenclature[9] = QStringLiteral("UUT");
    for (const Case& c : cases)
        EXPECT_EQ(ApplyReportNomenclature(gSettings, QString::fromLatin1(c.label)), c.own)
            << c.label;
    EXPECT_EQ(GetComponentNames(gSettings, QStringLiteral("Digital Sampling")), "Digital Sampling");
    EXPECT_EQ(GetComponentNames(gSettings, QStringLiteral("Operator Bias")), "Technician");
    EXPECT_EQ(GetComponentNames(gSettings, QStringLiteral("measuring parameter random")),
              "Standard Repeatability");
}

}  // namespace
