#include "reports/PlotRange.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../core/HighPrecision.h"
#include "core/Distributions.h"
#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

using namespace distribution;

namespace {

class PlotRangeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        PlotParameter = "SU";
        SUParameter.NominalValue = 10.0;
    }
    PlotXRange range(const QString& shape) {
        TemplateParameter.Distribution = shape;
        EXPECT_TRUE(ComputePlotLimits(gAnalysis, gSession));
        return {SUDistributionCurve.XMin, SUDistributionCurve.XMax};
    }
};

TEST_F(PlotRangeTest, RangesOfTheShapes) {
    struct Case {
        QString shape;
        double sigma, a, zoom, xMin, xMax;
    };
    const Case cases[] = {
        {kNormal, 0.5, 0.0, 1.0, 8.0, 12.0},     {kNormal, 0.5, 0.0, 4.0, 9.5, 10.5},
        {kStudentsT, 0.25, 0.0, 1.0, 9.0, 11.0}, {kUniform, 0.0, 1.0, 2.0, 9.45, 10.55},
        {kQuadratic, 0.0, 1.0, 1.0, 8.9, 11.1},  {kCosine, 0.0, 1.0, 1.0, 8.9, 11.1},
        {kUShaped, 0.0, 1.0, 1.0, 9.0, 11.0},    {"Gaussian", 0.5, 1.0, 1.0, 0.0, 0.0},
        {"normal", 0.5, 1.0, 1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.toStdString());
        SUBiasStdUncertainty = c.sigma;
        SUDistributionHalfWidth = c.a;
        SUPlotZoom = static_cast<float>(c.zoom);
        const PlotXRange r = range(c.shape);
        EXPECT_NEAR(r.XMin, c.xMin, 1e-12);
        EXPECT_NEAR(r.XMax, c.xMax, 1e-12);
    }
}

// The bounded shapes but the cosine stay about the nominal value when the
// included bias moves the centre; the others follow the centre.
TEST_F(PlotRangeTest, IncludedBiasMovesTheCentre) {
    ParameterIncludeBias[0] = true;
    ParameterBiasSign[0] = -1;
    SUParameter.BiasOffset = 0.3;
    SUDistributionHalfWidth = 1.0;
    SUBiasStdUncertainty = 0.5;
    SUPlotZoom = 2.0f;
    PlotXRange r = range(kUniform);
    EXPECT_NEAR(r.XMin, 9.45, 1e-12);
    EXPECT_NEAR(r.XMax, 10.55, 1e-12);
    r = range(kCosine);
    EXPECT_NEAR(r.XMin, 9.7 - 0.55, 1e-12);
    r = range(kNormal);
    EXPECT_NEAR(r.XMin, 9.7 - 1.0, 1e-12);
    EXPECT_NEAR(r.XMax, 9.7 + 1.0, 1e-12);
}

TEST_F(PlotRangeTest, HalfShapesStartAtThePhysicalLimit) {
    BoundedDistributionUsed = true;
    SUParameter.PhysicalLimit = 0.0;
    SUDistributionHalfWidth = 2.0;
    SUParameter.SingleSidedUpper = true;
    PlotXRange r = range(kTriangular);
    EXPECT_NEAR(r.XMin, 0.0, 1e-12);
    EXPECT_NEAR(r.XMax, 2.2, 1e-12);
    // Given by bias data the parameter takes the lower half.
    SUParameter.BiasDataMode = true;
    r = range(kTriangular);
    EXPECT_NEAR(r.XMin, -2.2, 1e-12);
    EXPECT_NEAR(r.XMax, 0.0, 1e-12);
}

TEST_F(PlotRangeTest, MeasuringParameterOnItsTemplate) {
    PlotParameter = "MTE";
    CurrentScreen = Screen::MTEParameterTemplate;
    MTEParameter.NominalValue = 5.0;
    MTEParameter.PhysicalLimit = 4.0;
    MTEBiasPlotData.OriginAbove = true;
    MTEBiasStdUncertainty = 0.25;
    TemplateParameter.Distribution = kExponential;
    ASSERT_TRUE(ComputePlotLimits(gAnalysis, gSession));
    EXPECT_DOUBLE_EQ(MTEDistributionCurve.XMin, 4.0);
    EXPECT_DOUBLE_EQ(MTEDistributionCurve.XMax, 5.0);
    EXPECT_TRUE(CurveBoundAbove);
    EXPECT_FALSE(CurveBoundBelow);
    EXPECT_EQ(CurrentParameterKind, "MTE");
    // Elsewhere it is centred on the subject parameter's nominal value and
    // its physical limit moves with it.
    CurrentScreen = Screen::MainScreen;
    MTEBiasPlotData = {};
    MTEDistributionHalfWidth = 1.0;
    BoundedDistributionUsed = true;
    TemplateParameter.Distribution = kUniform;
    ASSERT_TRUE(ComputePlotLimits(gAnalysis, gSession));
    EXPECT_DOUBLE_EQ(MTEDistributionCurve.XMin, 9.0 - 1.1);
    EXPECT_DOUBLE_EQ(MTEDistributionCurve.XMax, 9.0);
}

// The range of a lognormal leaves equal tails beyond both ends.
TEST_F(PlotRangeTest, LognormalMirrorsItsTail) {
    SUParameter.NominalValue = 1.0;
    SUParameter.PhysicalLimit = 0.0;
    SUBiasStdUncertainty = 0.5;
    SUBiasPlotData.LognormalShape = -0.5;
    SUBiasPlotData.OriginBelow = true;
    PlotXRange r = range(kLogNormal);
    EXPECT_NEAR(r.XMax, 3.0, 1e-12);
    EXPECT_NEAR(r.XMin, 0.5495738, 1e-7);
    const double s = 0.5;
    const double mu = std::log(1.0) + s * s;  // mode 1 above the origin 0
    EXPECT_NEAR(ref::normalCdf((std::log(r.XMin) - mu) / s),
                1.0 - ref::normalCdf((std::log(r.XMax) - mu) / s), 1e-9);

    SUBiasPlotData.OriginBelow = false;
    SUParameter.PhysicalLimit = 3.0;
    r = range(kLogNormal);
    EXPECT_NEAR(r.XMin, -1.0, 1e-12);
    EXPECT_NEAR(LognormalMirrorPoint(r.XMin, 3.0, 1.0, std::exp(s * s), s), r.XMax, 1e-12);
    EXPECT_GT(r.XMax, 1.0);
    EXPECT_LT(r.XMax, 3.0);
    // A point beyond the origin has no mirror.
    EXPECT_EQ(LognormalMirrorPoint(-1.0, 0.0, 1.0, std::exp(s * s), s), 0.0);
}

TEST_F(PlotRangeTest, FailuresKeepThePreviousRange) {
    SUDistributionCurve.XMin = 1.0;
    SUDistributionCurve.XMax = 2.0;
    SUBiasStdUncertainty = 0.5;
    TemplateParameter.Distribution = kNormal;
    SUPlotZoom = 0.0f;
    EXPECT_FALSE(ComputePlotLimits(gAnalysis, gSession));
    // A lognormal centred on its origin, or of no shape.
    SUPlotZoom = 1.0f;
    TemplateParameter.Distribution = kLogNormal;
    SUParameter.PhysicalLimit = 10.0;
    SUBiasPlotData.LognormalShape = 0.5;
    EXPECT_FALSE(ComputePlotLimits(gAnalysis, gSession));
    SUParameter.PhysicalLimit = 0.0;
    SUBiasPlotData.LognormalShape = 0.0;
    EXPECT_FALSE(ComputePlotLimits(gAnalysis, gSession));
    PlotParameter = "Error";
    TemplateParameter.Distribution = kNormal;
    EXPECT_FALSE(ComputePlotLimits(gAnalysis, gSession));
    EXPECT_EQ(SUDistributionCurve.XMin, 1.0);
    EXPECT_EQ(SUDistributionCurve.XMax, 2.0);
    EXPECT_EQ(MTEDistributionCurve, DistributionCurve{});
    EXPECT_EQ(plotLimitsFailureText(kLogNormal),
              "Plot limits cannot be determined for the LogNormal distribution.");
}

}  // namespace
