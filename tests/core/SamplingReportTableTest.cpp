// The digital sampling report table of the main analysis's slot without the
// worksheet: what the units lists give scales the rows' uncertainties and
// widens the total's format. A 12-bit converter of 10 V full scale:
// quantization u = 10 V / 2^13 / sqrt(3) = 7.0477e-4 V.
#include <gtest/gtest.h>

#include <cmath>

#include "core/SamplingReportTable.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

using namespace sampling;

namespace {

const double kQuantization = 10.0 / 8192.0 / std::sqrt(3.0);

class SamplingReportTableTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        analysis.records.MeasurementArea = QStringLiteral("DC Voltage");
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.sampling[12].rows.at(2).SamplingRowLimits = 12.0;
        analysis.sampling[12].rows.at(2).SamplingRowLimitsFormat = QStringLiteral("#,##0");
        analysis.sampling[12].rows.at(7).SamplingRowLimits = 10.0;
        analysis.sampling[12].SignificantBits = 12.0;
        analysis.sampling[12].SamplingFullScale = 10.0;
    }
};

TEST_F(SamplingReportTableTest, UnitsListsScaleTheRowsAndWidenTheTotal) {
    struct Asked {
        double value = 0.0;
        QString unitsA, unitsB, area;
    } asked;
    const UnitsListServices lists{
        [&](double value, const QString& a, const QString& b, double& factor, const QString& area) {
            asked = {value, a, b, area};
            factor = 1000.0;  // mV per V
        },
        [](qint16& digits, double) { digits = 3; }};
    FillSamplingReportTable(analysis, session, 12, lists);

    // The subject parameter is the input: its nominal value and two units.
    EXPECT_EQ(asked.value, 10.0);
    EXPECT_EQ(asked.unitsA, "V");
    EXPECT_EQ(asked.unitsB, "mV");
    EXPECT_EQ(asked.area, "DC Voltage");
    EXPECT_EQ(session.ReportTable[3][4], "0.7048");  // 1000 x 7.0477e-4
    EXPECT_EQ(session.ReportTable[5][3], "mV");
    EXPECT_NEAR(analysis.sampling[12].SamplingTotalUncertainty, kQuantization,
                1e-15);                                                     // stored in V
    EXPECT_EQ(analysis.sampling[12].SamplingTotalFormat, "#,##0.0000000");  // 4 + 3 decimals
    EXPECT_EQ(analysis.records.MeasurementArea, "DC Voltage");
}

TEST_F(SamplingReportTableTest, WithoutUnitsListsTheFactorIsOne) {
    FillSamplingReportTable(analysis, session, 12, {});
    EXPECT_EQ(session.ReportTable[3][4], "0.00070");
    EXPECT_NEAR(analysis.sampling[12].SamplingTotalUncertainty, kQuantization, 1e-15);
    // The total shows the decimals of the row it sums.
    EXPECT_EQ(analysis.sampling[12].SamplingTotalFormat, "#,##0.00000");
}

}  // namespace
