// The units conversion factor from the hidden units lists, and its use when
// an analysis is recomputed after a load.
#include <gtest/gtest.h>

#include "app/SharedResources.h"
#include "data/UnitsDbFixture.h"
#include "data/ui/UnitsSelection.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/TestEnvironment.h"

namespace {

class UnitsSelectionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(makeSampleUnitsDatabase(scratch("units.mdb")));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        SharedResources::instance();
    }
    void TearDown() override {
        setUnitsSelectionHandler({});
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

TEST_F(UnitsSelectionTest, TheFactorIsUnitsBPerUnitA) {
    struct Case {
        const char* area;
        const char* a;
        const char* b;
        double value;
        double expected;
    } cases[] = {
        {"Electrical", "kV", "V", 1.0, 1000.0},     {"Electrical", "mV", "kV", 1.0, 1e-6},
        {"Ohm's Law", "kohm", "ohm", 3.0, 1000.0},  {"", "kV", "V", 1.0, 1.0},
        {"Electrical", "ppm", "V", 1.0, 1.0},       {"Electrical", "V", "ppm", 20.0, 50000.0},
        {"Electrical", "V", "ppm", -4.0, 250000.0}, {"Electrical", "V", "ppm", 0.0, 7.0},
    };
    for (const Case& c : cases) {
        double result = 7.0;
        ApplyUnitsSelection(c.value, c.a, c.b, result, c.area);
        EXPECT_DOUBLE_EQ(result, c.expected) << c.area << " " << c.a << " " << c.b;
    }
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(SharedResources::instance().MeasurementAreaBox->currentText(), "Electrical");
}

TEST_F(UnitsSelectionTest, TheRecomputationConvertsTheTestPointsPhysicalLimit) {
    installUnitsSelection();
    MeasurementArea = "Electrical";
    SUParameter.NominalValue = 10.0;
    SUParameter.NominalUnits = "V";
    MTEParameter.NominalUnits = "mV";
    MTETestPoint = 2000.0;
    MTETestPointPhysicalLimit = 2500.0;
    CurrentScreen = Screen::MainScreen;
    RecomputeAfterLoad();
    EXPECT_DOUBLE_EQ(MTETestPointResult, 0.001);
    EXPECT_DOUBLE_EQ(MTEParameter.PhysicalLimit, 10.5);
    EXPECT_EQ(MTEParameter.NominalUnits, "V");
}

}  // namespace
