// The digital sampling worksheet over units whose factor does not convert:
// a multiplier ratio of 1e-200 / 1e200 underflows to 0, so nothing can be
// shown in the uncertainty units and typed sensing limits cannot become an
// uncertainty. The worksheet says so once and keeps the stored sensing row.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

class SamplingUnitsFactorTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {QStringLiteral("units_sample.sql")},
            {QStringLiteral("INSERT INTO [Areas] ([Area Index], [Measurement Area]) "
                            "VALUES (9, 'Scale')"),
             QStringLiteral("INSERT INTO [Units] VALUES (30, 9, 'Scale', 'tiny', NULL, "
                            "'Scale', 1e-200)"),
             QStringLiteral("INSERT INTO [Units] VALUES (31, 9, 'Scale', 'huge', NULL, "
                            "'Scale', 1e200)")}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        session.CurrentModule = 12;
        analysis.records.MeasurementArea = QStringLiteral("Scale");
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
        analysis.records.SUParameter.NominalUnits = QStringLiteral("tiny");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("huge");
        // A sensing row computed earlier: 0.03 at 95 %.
        analysis.sampling[12].SensorErrorLimits = 0.03;
        analysis.sampling[12].rows.at(6).SamplingRowLimits = 0.03;
        analysis.sampling[12].rows.at(6).SamplingRowLimitsFormat = QStringLiteral("#,##0.00");
        analysis.sampling[12].rows.at(6).SamplingRowConfidence = 95.0;
        analysis.sampling[12].rows.at(6).SamplingRowUncertainty = kSensing;
    }
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
    int unitsMessages() {
        int n = 0;
        for (const RecordedPrompt& p : ui_->prompts)
            n += p.title == sampling::unitFactorRefusalTitle() ? 1 : 0;
        return n;
    }
    static constexpr double kSensing = 0.03 / 1.959963984540054;
};

TEST_F(SamplingUnitsFactorTest, UnitsThatDoNotConvertAreToldOnceAndLoseNothing) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    ASSERT_EQ(w.context().unitFactor, 0.0);
    EXPECT_EQ(unitsMessages(), 1);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts.front().text, sampling::unitFactorRefusalText());
    // The sensing row keeps what it had; the box shows the stored limits.
    EXPECT_DOUBLE_EQ(analysis.sampling[12].rows.at(6).SamplingRowUncertainty, kSensing);
    EXPECT_DOUBLE_EQ(analysis.sampling[12].SensorErrorLimits, 0.03);
    EXPECT_EQ(w.SamplingErrorBox[6]->text(), "0.03");
    EXPECT_EQ(w.SamplingSigmaPanel[6]->text(), "");
    EXPECT_DOUBLE_EQ(analysis.sampling[12].SamplingTotalUncertainty, kSensing);

    // Typed limits cannot become an uncertainty: refused, the box as before.
    typeInto(w.SamplingErrorBox[6], QStringLiteral("0.05"));
    EXPECT_EQ(unitsMessages(), 2);
    EXPECT_EQ(w.SamplingErrorBox[6]->text(), "0.03");
    EXPECT_DOUBLE_EQ(analysis.sampling[12].SensorErrorLimits, 0.03);
    EXPECT_DOUBLE_EQ(analysis.sampling[12].rows.at(6).SamplingRowUncertainty, kSensing);

    // Another row is taken in nominal units and not shown in other units
    // under a factor of 1; the message is not told again.
    typeInto(w.SamplingErrorBox[7], QStringLiteral("10"));
    typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
    EXPECT_EQ(unitsMessages(), 2);
    EXPECT_EQ(w.context().unitFactor, 0.0);
    const double u2 = 10.0 / 8192.0 / std::sqrt(3.0);
    EXPECT_NEAR(analysis.sampling[12].rows.at(2).SamplingRowUncertainty, u2, 1e-15);
    EXPECT_EQ(w.SamplingSigmaPanel[2]->text(), "");
    EXPECT_EQ(w.SamplingErrorTotalPanel->text(), "");
    EXPECT_NEAR(analysis.sampling[12].SamplingTotalUncertainty, std::hypot(u2, kSensing), 1e-15);
}

}  // namespace
