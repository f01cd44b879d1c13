/*
 * Checks ComputePlotLimits, which works out the x range over which a parameter's distribution is
 * plotted and stores it in session.ParameterCurve. The tests put nominal value, limits, spread,
 * shape and zoom into the analysis and session groups, call the function directly or through
 * range(), and compare the two ends with values worked out by hand. Normal and Student's t ranges
 * follow the standard uncertainty, bounded shapes their half-width. Inputs stay set within a test,
 * so a later step builds on the earlier ones unless it resets them. When the function returns
 * false, the range stored before has to remain.
 */
#include "reports/PlotRange.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../core/HighPrecision.h"
#include "core/Distributions.h"
#include "model/Screens.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

using namespace distribution;

namespace {

class PlotRangeTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        analysis.records.SUParameter.NominalValue = 10.0;
    }
    ParameterSide side = ParameterSide::Subject;
    // Passes side on but reads the subject's curve, so tests of the measuring parameter call
    // ComputePlotLimits themselves. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value; after a failure the range stored earlier is returned.
    PlotXRange range(const QString& shape) {
        session.TemplateParameter.Distribution = shape;
        EXPECT_TRUE(ComputePlotLimits(analysis, session, side));
        return {session.ParameterCurve[ParameterSide::Subject].XMin,
                session.ParameterCurve[ParameterSide::Subject].XMax};
    }
};

TEST_F(PlotRangeTest, RangesOfTheShapes) {
    struct Case {
        QString shape;
        double sigma, a, zoom, xMin, xMax;
    };
    // At zoom 1 normal and Student's t reach 4 sigma to each side: 10 -+ 4 x 0.5 is 8 to 12, and
    // zoom 4 divides the 2 by 4. Uniform, quadratic and cosine reach 1.1 a, so a = 1 at zoom 2
    // gives 10 -+ 0.55; the U shape ends at a itself. Names that match no shape, letter case
    // included, still succeed and store 0 to 0.
    const Case cases[] = {
        {kNormal, 0.5, 0.0, 1.0, 8.0, 12.0},     {kNormal, 0.5, 0.0, 4.0, 9.5, 10.5},
        {kStudentsT, 0.25, 0.0, 1.0, 9.0, 11.0}, {kUniform, 0.0, 1.0, 2.0, 9.45, 10.55},
        {kQuadratic, 0.0, 1.0, 1.0, 8.9, 11.1},  {kCosine, 0.0, 1.0, 1.0, 8.9, 11.1},
        {kUShaped, 0.0, 1.0, 1.0, 9.0, 11.0},    {"Gaussian", 0.5, 1.0, 1.0, 0.0, 0.0},
        {"normal", 0.5, 1.0, 1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.toStdString());
        // Both spreads are set for each case. The one a known shape does not use is 0 in the
        // table, which shows that the range does not depend on it.
        session.BiasStdUncertainty[ParameterSide::Subject] = c.sigma;
        analysis.bias.SUDistributionHalfWidth = c.a;
        // The zooms 1, 2 and 4 are exact as float, so the cast costs nothing against the tolerance
        // of 1e-12.
        session.PlotZoom[ParameterSide::Subject] = static_cast<float>(c.zoom);
        const PlotXRange r = range(c.shape);
        EXPECT_NEAR(r.XMin, c.xMin, 1e-12);
        EXPECT_NEAR(r.XMax, c.xMax, 1e-12);
    }
}

// The bounded shapes but the cosine stay about the nominal value when the
// included bias moves the centre; the others follow the centre.
TEST_F(PlotRangeTest, IncludedBiasMovesTheCentre) {
    session.ParameterIncludeBias[0] = true;
    // Sign -1 and offset 0.3 move the centre from 10 to 9.7. At zoom 2 the uniform shape keeps 10
    // -+ 1.1/2, the cosine takes 9.7 -+ 0.55 and the normal 9.7 -+ 4 x 0.5/2.
    analysis.records.ParameterBiasSign[0] = -1;
    analysis.records.SUParameter.BiasOffset = 0.3;
    analysis.bias.SUDistributionHalfWidth = 1.0;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    session.PlotZoom[ParameterSide::Subject] = 2.0f;
    PlotXRange r = range(kUniform);
    EXPECT_NEAR(r.XMin, 9.45, 1e-12);
    EXPECT_NEAR(r.XMax, 10.55, 1e-12);
    r = range(kCosine);
    EXPECT_NEAR(r.XMin, 9.7 - 0.55, 1e-12);
    r = range(kNormal);
    EXPECT_NEAR(r.XMin, 9.7 - 1.0, 1e-12);
    EXPECT_NEAR(r.XMax, 9.7 + 1.0, 1e-12);
}

// With a = 2 the half shape runs from the physical limit 0 to 1.1 x 2 = 2.2, and the nominal value
// of 10 plays no part. The lower half is its mirror image, -2.2 to 0.
TEST_F(PlotRangeTest, HalfShapesStartAtThePhysicalLimit) {
    session.BoundedDistributionUsed = true;
    analysis.records.SUParameter.PhysicalLimit = 0.0;
    analysis.bias.SUDistributionHalfWidth = 2.0;
    analysis.records.SUParameter.SingleSidedUpper = true;
    PlotXRange r = range(kTriangular);
    EXPECT_NEAR(r.XMin, 0.0, 1e-12);
    EXPECT_NEAR(r.XMax, 2.2, 1e-12);
    // Given by bias data the parameter takes the lower half.
    analysis.records.SUParameter.BiasDataMode = true;
    r = range(kTriangular);
    EXPECT_NEAR(r.XMin, -2.2, 1e-12);
    EXPECT_NEAR(r.XMax, 0.0, 1e-12);
}

TEST_F(PlotRangeTest, MeasuringParameterOnItsTemplate) {
    side = ParameterSide::Measuring;
    session.CurrentScreen = Screen::MTEParameterTemplate;
    analysis.records.MTEParameter.NominalValue = 5.0;
    analysis.records.MTEParameter.PhysicalLimit = 4.0;
    session.BiasPlotData[ParameterSide::Measuring].OriginAbove = true;
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0.25;
    session.TemplateParameter.Distribution = kExponential;
    ASSERT_TRUE(ComputePlotLimits(analysis, session, side));
    EXPECT_DOUBLE_EQ(session.ParameterCurve[ParameterSide::Measuring].XMin, 4.0);
    EXPECT_DOUBLE_EQ(session.ParameterCurve[ParameterSide::Measuring].XMax, 5.0);
    EXPECT_TRUE(session.CurveBoundAbove);
    EXPECT_FALSE(session.CurveBoundBelow);
    // Elsewhere it is centred on the subject parameter's nominal value and
    // its physical limit moves with it.
    session.CurrentScreen = Screen::MainScreen;
    // Clears the OriginAbove set for the exponential shape, which would otherwise carry over into
    // this second part.
    session.BiasPlotData[ParameterSide::Measuring] = {};
    analysis.bias.MTEDistributionHalfWidth = 1.0;
    session.BoundedDistributionUsed = true;
    session.TemplateParameter.Distribution = kUniform;
    ASSERT_TRUE(ComputePlotLimits(analysis, session, side));
    // The physical limit lies 1 below the measuring nominal value, 4 against 5, and keeps that
    // distance from the subject's 10, which gives 9. The uniform shape then fills the lower side,
    // 1.1 x 1 down from there.
    EXPECT_DOUBLE_EQ(session.ParameterCurve[ParameterSide::Measuring].XMin, 9.0 - 1.1);
    EXPECT_DOUBLE_EQ(session.ParameterCurve[ParameterSide::Measuring].XMax, 9.0);
}

// The range of a lognormal leaves equal tails beyond both ends.
TEST_F(PlotRangeTest, LognormalMirrorsItsTail) {
    analysis.records.SUParameter.NominalValue = 1.0;
    analysis.records.SUParameter.PhysicalLimit = 0.0;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    // Only the size of the shape counts for the range: the formulas below use s = 0.5 although
    // -0.5 is stored.
    session.BiasPlotData[ParameterSide::Subject].LognormalShape = -0.5;
    session.BiasPlotData[ParameterSide::Subject].OriginBelow = true;
    PlotXRange r = range(kLogNormal);
    // The far end is 1 + 4 x 0.5 = 3. With the origin at 0 and mu = 0.25, the point with an equal
    // tail on the other side is exp(2 mu)/3 = 1.6487/3 = 0.5496.
    EXPECT_NEAR(r.XMax, 3.0, 1e-12);
    EXPECT_NEAR(r.XMin, 0.5495738, 1e-7);
    const double s = 0.5;
    const double mu = std::log(1.0) + s * s;  // mode 1 above the origin 0
    // Compares the two tail areas through the reference normal distribution, so the check does not
    // rest on the mirror formula.
    EXPECT_NEAR(ref::normalCdf((std::log(r.XMin) - mu) / s),
                1.0 - ref::normalCdf((std::log(r.XMax) - mu) / s), 1e-9);

    // Now the origin lies above the mode and the long tail runs down to 1 - 4 x 0.5 = -1. That is
    // 4 from the origin at 3; the mirror point is 1.6487 from it, at about 1.351. The argument
    // exp(s * s) is the ratio of median to mode, both measured from the origin.
    session.BiasPlotData[ParameterSide::Subject].OriginBelow = false;
    analysis.records.SUParameter.PhysicalLimit = 3.0;
    r = range(kLogNormal);
    EXPECT_NEAR(r.XMin, -1.0, 1e-12);
    EXPECT_NEAR(LognormalMirrorPoint(r.XMin, 3.0, 1.0, std::exp(s * s), s), r.XMax, 1e-12);
    EXPECT_GT(r.XMax, 1.0);
    EXPECT_LT(r.XMax, 3.0);
    // A point beyond the origin has no mirror.
    EXPECT_EQ(LognormalMirrorPoint(-1.0, 0.0, 1.0, std::exp(s * s), s), 0.0);
}

// The range of a bounded shape takes in the limits the plot draws, with 5 % of
// the shape's range beyond a limit at or past its end; the zoom scales the
// limits' distances from the middle as it scales the shape's.
TEST_F(PlotRangeTest, TheLimitsLieOnTheUnzoomedPlot) {
    // A reference into the analysis group, so changes to s between the cases reach
    // ComputePlotLimits.
    ParameterRecord& s = analysis.records.SUParameter;
    s.TwoSided = true;
    s.UpperToleranceOffset = 2.0;
    s.LowerToleranceOffset = -1.1;
    s.UpperLimit = 12.0;
    s.LowerLimit = 8.9;
    struct Case {
        QString shape;
        double a, zoom, xMin, xMax;
    };
    // Uniform on -1.1/+2 at 95 %: a = 1.1/0.9, the shape's range 10 -+ 1.1a.
    const double a = 1.1 / 0.9;
    // U-shaped on +-2 at 95 %: a = 2/sin(0.95 pi/2), the range 10 -+ a.
    const double b = 2 / std::sin(0.95 * std::acos(-1.0) / 2);
    // First case: a = 1.2222, so the shape's range is 8.6556 to 11.3444. The upper limit 12 lies
    // past it and gets 5 % of 2.6889 beyond it, 12.1344; the lower limit 8.9 is far enough inside
    // to change nothing. At zoom 2 the limit counts as 10 + 2/2 = 11. The U shape reaches 10 -+
    // 2.0062, so limits at 8 and 12 lie just inside its ends and still get their 5 %.
    const Case cases[] = {
        {kUniform, a, 1.0, 10 - 1.1 * a, 12 + 0.05 * 2.2 * a},
        {kUniform, a, 2.0, 10 - 0.55 * a, 10 + 1.0 + 0.05 * 1.1 * a},
        {kUniform, a, 4.0, 10 - 0.275 * a, 10 + 0.5 + 0.05 * 0.55 * a},
        {kUShaped, b, 1.0, 8 - 0.05 * 2 * b, 12 + 0.05 * 2 * b},
        // Limits well inside leave the range alone.
        {kUniform, 3.0, 1.0, 10 - 3.3, 10 + 3.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.toStdString() + " zoom " + std::to_string(c.zoom));
        // The lower limit of 8 stays set for the cases after this one, so the order of the table
        // matters.
        if (c.shape == kUShaped) {
            s.LowerToleranceOffset = -2.0;
            s.LowerLimit = 8.0;
        }
        analysis.bias.SUDistributionHalfWidth = c.a;
        session.PlotZoom[ParameterSide::Subject] = static_cast<float>(c.zoom);
        const PlotXRange r = range(c.shape);
        EXPECT_NEAR(r.XMin, c.xMin, 1e-12);
        EXPECT_NEAR(r.XMax, c.xMax, 1e-12);
    }
    // A single-sided upper parameter draws only its upper limit.
    s.TwoSided = false;
    s.SingleSidedUpper = true;
    // If this 0 were drawn, the range would have to reach down past it; the lower end staying at
    // 10 - 1.1 a shows that it is left out.
    s.LowerLimit = 0.0;
    analysis.bias.SUDistributionHalfWidth = a;
    session.PlotZoom[ParameterSide::Subject] = 1.0f;
    const PlotXRange r = range(kUniform);
    EXPECT_NEAR(r.XMin, 10 - 1.1 * a, 1e-12);
    EXPECT_NEAR(r.XMax, 12 + 0.05 * 2.2 * a, 1e-12);
}

TEST_F(PlotRangeTest, FailuresKeepThePreviousRange) {
    // A range that none of the inputs below would give, so that a write by a failing call shows up
    // at the end.
    session.ParameterCurve[ParameterSide::Subject].XMin = 1.0;
    session.ParameterCurve[ParameterSide::Subject].XMax = 2.0;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    session.TemplateParameter.Distribution = kNormal;
    session.PlotZoom[ParameterSide::Subject] = 0.0f;
    EXPECT_FALSE(ComputePlotLimits(analysis, session, side));
    // A lognormal centred on its origin, or of no shape.
    session.PlotZoom[ParameterSide::Subject] = 1.0f;
    session.TemplateParameter.Distribution = kLogNormal;
    // The origin falls on the nominal value of 10, which leaves no distance between origin and
    // mode to build a lognormal from.
    analysis.records.SUParameter.PhysicalLimit = 10.0;
    session.BiasPlotData[ParameterSide::Subject].LognormalShape = 0.5;
    EXPECT_FALSE(ComputePlotLimits(analysis, session, side));
    analysis.records.SUParameter.PhysicalLimit = 0.0;
    session.BiasPlotData[ParameterSide::Subject].LognormalShape = 0.0;
    EXPECT_FALSE(ComputePlotLimits(analysis, session, side));
    EXPECT_EQ(session.ParameterCurve[ParameterSide::Subject].XMin, 1.0);
    EXPECT_EQ(session.ParameterCurve[ParameterSide::Subject].XMax, 2.0);
    // The measuring side was not asked for and still has to be in its initial state.
    EXPECT_EQ(session.ParameterCurve[ParameterSide::Measuring], DistributionCurve{});
    EXPECT_EQ(plotLimitsFailureText(kLogNormal),
              "Plot limits cannot be determined for the LogNormal distribution.");
}

}  // namespace
