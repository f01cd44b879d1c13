/*
 * Checks the curves drawn for parameter and process-error distributions against densities worked
 * out separately. A curve is a list of points numbered from 1, with the abscissa as a fraction of
 * the range from XMin to XMax and the density in units of x. The fixture sets the shape and range,
 * runs ComputeDistributionCurves and hands back the curve kept in the session; the process-error
 * curve has its own function and session inputs. Range and spread must be set before a curve is
 * computed, and a failed computation leaves the stored one as it was.
 */
#include "reports/DistributionCurves.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/lognormal.hpp>
#include <cmath>

#include "../core/HighPrecision.h"
#include "core/Distributions.h"
#include "model/Screens.h"
#include "reports/PlotRange.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

using namespace distribution;

namespace {

constexpr double kPiRef = 3.14159265358979323846;

// The curve helpers return a reference to the one subject curve in the session, not a copy. A
// second call therefore changes what an earlier reference shows, so check or copy a curve before
// computing the next.
class DistributionCurvesTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        session.CurrentScreen = Screen::SUParameterTemplate;
        // The nominal value is the centre of the symmetric shapes, so most expected positions
        // below are measured from 10.
        analysis.records.SUParameter.NominalValue = 10.0;
    }
    // The subject parameter's curve over the range ComputePlotLimits gives.
    const DistributionCurve& curveOf(const QString& shape) {
        // The shape is written to both the record and the template being edited. A test that
        // watches the template for changes has to use curveOver, which leaves it alone.
        analysis.records.SUParameter.Distribution = shape;
        session.TemplateParameter.Distribution = shape;
        EXPECT_TRUE(ComputePlotLimits(analysis, session, ParameterSide::Subject));
        EXPECT_TRUE(ComputeDistributionCurves(analysis, session, ParameterSide::Subject));
        return session.ParameterCurve[ParameterSide::Subject];
    }
    // The curve over a range set by hand.
    const DistributionCurve& curveOver(const QString& shape, double xMin, double xMax) {
        analysis.records.SUParameter.Distribution = shape;
        // The range goes straight into the stored curve, where the computation reads it.
        // ComputePlotLimits is not called, as it would replace these values.
        session.ParameterCurve[ParameterSide::Subject].XMin = xMin;
        session.ParameterCurve[ParameterSide::Subject].XMax = xMax;
        EXPECT_TRUE(ComputeDistributionCurves(analysis, session, ParameterSide::Subject));
        return session.ParameterCurve[ParameterSide::Subject];
    }
    // Turns a point's fraction back into a value of x: 0.5 on the range 8.013 to 12.013 is 10.013.
    static double x(const DistributionCurve& c, int j) {
        return c.XMin + c.Points[j][0] * (c.XMax - c.XMin);
    }
    // Starts from 0, so a flat curve gives 0. Only points up to PointCount are read, since older
    // points may lie beyond it.
    static double largest(const DistributionCurve& c) {
        double m = 0.0;
        for (int j = 1; j <= c.PointCount; ++j)
            m = std::max(m, c.Points[j][1]);
        return m;
    }
    // Trapezoid rule of the curve's density over x.
    static double area(const DistributionCurve& c) {
        // Two points with the same abscissa add nothing, so the vertical edges of boxes and
        // triangles do not disturb the sum.
        double sum = 0.0;
        for (int j = 2; j <= c.PointCount; ++j)
            sum += (x(c, j) - x(c, j - 1)) * (c.Points[j][1] + c.Points[j - 1][1]) / 2.0;
        return sum;
    }
};

// Off-grid centre: the peak is the largest point, below the density at the centre.
TEST_F(DistributionCurvesTest, NormalAndStudentsTOnAnEvenGrid) {
    // The range is shifted by 0.013 so that no grid point meets the centre. The nearest is point
    // 51 at 10.013, and Peak must be the density there, not the slightly higher one at 10.
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    analysis.records.SUParameter.SampleSize = 6.0;  // five degrees of freedom
    analysis.records.SUParameter.BiasDataMode = true;
    for (const QString& shape : {kNormal, kStudentsT}) {
        SCOPED_TRACE(shape.toStdString());
        const DistributionCurve& c = curveOver(shape, 8.013, 12.013);
        ASSERT_EQ(c.PointCount, 101);
        for (int j = 1; j <= 101; ++j) {
            EXPECT_NEAR(c.Points[j][0], (j - 1) / 100.0, 1e-12);
            // The references are densities of the standardised z, so they are divided by the
            // spread of 0.5 to become densities over x.
            const double z = (x(c, j) - 10.0) / 0.5;
            const double ref = shape == kNormal ? std::exp(-z * z / 2.0) / std::sqrt(2 * kPiRef)
                                                : ref::tPdf(5.0, z);
            EXPECT_NEAR(c.Points[j][1], ref / 0.5, 1e-9);
        }
        EXPECT_NEAR(c.Points[51][0], 0.5, 1e-12);
        EXPECT_DOUBLE_EQ(c.Peak, largest(c));
        EXPECT_EQ(c.Peak, c.Points[51][1]);
        const double atCentre = shape == kNormal ? 1.0 / std::sqrt(2 * kPiRef) : ref::tPdf(5.0, 0);
        // At z = 0.026 the normal curve is about 0.00027 below its top and Student's t about
        // 0.00031, so a margin of 0.0001 tells the two apart.
        EXPECT_LT(c.Peak, atCentre / 0.5 - 1e-4);
        // Marker 3 is the centre as a fraction of the range, here 0.49675, and so does not
        // coincide with point 51.
        EXPECT_NEAR(c.Markers[3], (10.0 - 8.013) / 4.0, 1e-12);
    }
}

// Scaled by 1/u, the Student's t curve holds the probability of the range
// whatever u is, as the normal curve does.
TEST_F(DistributionCurvesTest, StudentsTIntegratesToItsProbability) {
    analysis.records.SUParameter.SampleSize = 6.0;
    analysis.records.SUParameter.BiasDataMode = true;
    // The probability within four standard uncertainties for five degrees of freedom, about 0.990.
    // The normal curve holds about 0.9999.
    const double inside = ref::tCdf(5.0, 4.0) - ref::tCdf(5.0, -4.0);
    // One value far below 1 and one far above it: without the division by u the area would come
    // out near 0.0099 or 9.9.
    for (double u : {0.01, 10.0}) {
        SCOPED_TRACE(u);
        session.BiasStdUncertainty[ParameterSide::Subject] = u;
        EXPECT_NEAR(area(curveOf(kStudentsT)), inside, 2e-3);
        EXPECT_NEAR(area(curveOf(kNormal)), std::erf(4.0 / std::sqrt(2.0)), 2e-3);

        // The same range of four uncertainties to each side, given as start and width, so the
        // error curve has to hold the same probability.
        ErrorCurveInput in{10.0 - 4 * u, 8 * u, 0, 0, 10.0, u, 5.0, "t"};
        const auto e = errorCurve(in);
        ASSERT_TRUE(e);
        EXPECT_NEAR(area(*e), inside, 2e-3);
    }
}

// The grid is split at the mode so that the peak is hit exactly. On the range 0 to 4 the mode 1
// lies at 0.25; 26 equal steps lead up to it at point 27, and the other 74 run to the end. The
// step width thus changes at that point.
TEST_F(DistributionCurvesTest, LognormalPutsAPointOnTheMode) {
    analysis.records.SUParameter.NominalValue = 1.0;
    analysis.records.SUParameter.PhysicalLimit = 0.0;
    session.BiasPlotData[ParameterSide::Subject].OriginBelow = true;
    session.BiasPlotData[ParameterSide::Subject].LognormalShape = 0.5;
    const DistributionCurve& c = curveOver(kLogNormal, 0.0, 4.0);
    ASSERT_EQ(c.PointCount, 101);
    EXPECT_NEAR(c.Points[26][0], 25 * 0.25 / 26, 1e-12);
    EXPECT_NEAR(c.Points[27][0], 0.25, 1e-12);
    EXPECT_NEAR(c.Points[28][0], 0.25 + 0.75 / 74, 1e-12);
    EXPECT_NEAR(c.Points[101][0], 1.0, 1e-12);
    EXPECT_EQ(c.Peak, c.Points[27][1]);
    // The mode of a lognormal is exp(location - shape squared), here exp(0.25 - 0.25) = 1, which
    // matches the nominal value.
    const boost::math::lognormal_distribution<double> ref(0.25, 0.5);  // mode 1
    for (int j : {2, 27, 60, 101})
        EXPECT_NEAR(c.Points[j][1], boost::math::pdf(ref, x(c, j)), 1e-12);
    EXPECT_EQ(c.Points[1][1], 0.0);
}

// Points 1 and 2 share the abscissa 0, so the curve rises vertically from 0 to the rate of 2 at
// the origin. That extra point shifts the grid by one: point 51 is at 0.49 and the last at 0.99,
// short of the end.
TEST_F(DistributionCurvesTest, ExponentialStartsOnItsOrigin) {
    analysis.records.SUParameter.PhysicalLimit = 10.0;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    session.BiasPlotData[ParameterSide::Subject].ExponentialRate = 2.0;
    session.BiasPlotData[ParameterSide::Subject].OriginBelow = true;
    const DistributionCurve& c = curveOf(kExponential);
    EXPECT_EQ(c.Points[1][0], 0.0);
    EXPECT_EQ(c.Points[1][1], 0.0);
    EXPECT_EQ(c.Points[2][0], 0.0);
    EXPECT_DOUBLE_EQ(c.Points[2][1], 2.0);
    EXPECT_NEAR(c.Points[101][0], 0.99, 1e-12);
    // This is 2 exp(-2 (x - 10)) multiplied out, with the origin at 10.
    EXPECT_NEAR(c.Points[51][1], 2.0 * std::exp(-2.0 * x(c, 51) + 20.0), 1e-12);
    EXPECT_DOUBLE_EQ(c.Peak, 2.0);
}

// The box runs from 9 to 11 with height 1 / 2. Its left edge is outside the range and is moved to
// 0, while the right edge stays at (11 - 9.5) / 1.6 = 0.9375.
TEST_F(DistributionCurvesTest, UniformBoxIsCutAtTheRange) {
    analysis.bias.SUDistributionHalfWidth = 1.0;
    const DistributionCurve& c = curveOver(kUniform, 9.5, 11.1);
    ASSERT_EQ(c.PointCount, 6);
    const double t11 = (11.0 - 9.5) / 1.6;
    // Row 0 is padding, so that the rows match point numbers starting at 1.
    const double expected[7][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0.5}, {t11, 0.5}, {t11, 0}, {1, 0}};
    for (int j = 1; j <= 6; ++j) {
        EXPECT_NEAR(c.Points[j][0], expected[j][0], 1e-12) << j;
        EXPECT_NEAR(c.Points[j][1], expected[j][1], 1e-12) << j;
    }
    EXPECT_EQ(c.Peak, 0.5);
    // The half box of a single-sided limit holds all the probability.
    session.BoundedDistributionUsed = true;
    analysis.records.SUParameter.PhysicalLimit = 10.0;
    analysis.records.SUParameter.SingleSidedUpper = true;
    session.TemplateParameter.SingleSidedUpper = true;
    // Half the width needs twice the height: from 10 to the edge one unit away, the density is 1.
    // This call also overwrites the curve c refers to, which has been checked by now.
    const DistributionCurve& h = curveOf(kUniform);
    EXPECT_DOUBLE_EQ(h.Peak, 1.0);
    EXPECT_NEAR(area(h), 1.0, 1e-12);
}

TEST_F(DistributionCurvesTest, TriangleOfTheLowerSideDropsAtTheCentre) {
    session.BoundedDistributionUsed = true;
    analysis.records.SUParameter.NominalValue = 0.0;
    analysis.bias.SUDistributionHalfWidth = 2.0;
    const DistributionCurve& c = curveOf(kTriangular);
    ASSERT_EQ(c.PointCount, 5);
    const double t0 = 2.2 / 2.2;
    EXPECT_NEAR(c.Points[2][0], 0.2 / 2.2, 1e-12);
    EXPECT_EQ(c.Points[2][1], 0.0);
    EXPECT_NEAR(c.Points[3][0], t0, 1e-12);
    EXPECT_DOUBLE_EQ(c.Points[3][1], 1.0);  // 2/a: the half triangle holds everything
    EXPECT_NEAR(c.Points[4][0], t0, 1e-12);
    EXPECT_EQ(c.Points[4][1], 0.0);
    EXPECT_NEAR(area(c), 1.0, 1e-12);

    // The whole triangle, cut by a narrow range.
    session.BoundedDistributionUsed = false;
    analysis.records.SUParameter.NominalValue = 10.0;
    analysis.bias.SUDistributionHalfWidth = 1.0;
    // The full triangle has height 1 / 1 at 10. The range stops halfway down both slopes, so the
    // curve starts and ends at 0.5 instead of 0.
    const DistributionCurve& w = curveOver(kTriangular, 9.5, 10.5);
    EXPECT_NEAR(w.Points[2][1], 0.5, 1e-12);
    EXPECT_NEAR(w.Points[3][1], 1.0, 1e-12);
    EXPECT_NEAR(w.Points[4][0], 1.0, 1e-12);
    EXPECT_NEAR(w.Points[5][1], 0.5, 1e-12);
}

// The density grows without bound at 9 and 11, so it cannot be drawn there. When the ends are in
// view, the curve gets a vertical line of 1.5 times the largest finite density on the grid; when
// they are not, it is plotted as it is.
TEST_F(DistributionCurvesTest, UShapedVerticalLinesAtItsEnds) {
    analysis.bias.SUDistributionHalfWidth = 1.0;
    // Returns 0 at and beyond the ends, which avoids the division by zero and lets the loop below
    // tell inside from outside.
    const auto density = [](double v) {
        const double r = 1.0 - (v - 10.0) * (v - 10.0);
        return r > 0.0 ? 1.0 / (kPiRef * std::sqrt(r)) : 0.0;
    };
    session.PlotZoom[ParameterSide::Subject] = 0.45f;  // both ends inside, between grid points
    const DistributionCurve& in = curveOf(kUShaped);
    double finite = 0.0;
    int firstInside = 0, lastInside = 0;
    // Walks the even grid to find the largest finite density and the first and last points inside.
    // Point numbers start at 1, so 0 can mean that none has been found yet.
    for (int j = 1; j <= 101; ++j) {
        const double v = in.XMin + (j - 1) / 100.0 * (in.XMax - in.XMin);
        if (density(v) > 0.0) {
            finite = std::max(finite, density(v));
            firstInside = firstInside ? firstInside : j;
            lastInside = j;
        }
    }
    EXPECT_NEAR(in.Peak, 1.5 * finite, 1e-9);
    EXPECT_EQ(in.Points[firstInside - 1][1], in.Peak);
    // The line's point lies one step further out than its number gives on the even grid. If point
    // 20 at 0.19 is the first inside, point 19 is at 0.17. The other end mirrors this.
    EXPECT_NEAR(in.Points[firstInside - 1][0], (firstInside - 3) / 100.0, 1e-12);
    EXPECT_EQ(in.Points[lastInside + 1][1], in.Peak);
    EXPECT_NEAR(in.Points[lastInside + 1][0], (lastInside + 1) / 100.0, 1e-12);

    session.PlotZoom[ParameterSide::Subject] = 2.0f;  // both ends outside
    const DistributionCurve& out = curveOf(kUShaped);
    EXPECT_DOUBLE_EQ(out.Peak, largest(out));
    // The density rises towards the ends, so with both out of view the highest point is at the
    // edge of the plot.
    EXPECT_NEAR(out.Peak, density(out.XMin), 1e-9);
}

// Shape names must match exactly, including case. An unknown name is not a failure: the
// computation succeeds with 101 points, all at zero.
TEST_F(DistributionCurvesTest, NamesWithoutADensityGiveAFlatCurve) {
    for (const QString& shape : {QString("normal"), QString("Gaussian")}) {
        const DistributionCurve& c = curveOver(shape, 9.0, 11.0);
        EXPECT_EQ(c.PointCount, 101);
        EXPECT_EQ(c.Peak, 0.0);
        for (int j = 1; j <= 101; ++j) {
            EXPECT_EQ(c.Points[j][0], 0.0);
            EXPECT_EQ(c.Points[j][1], 0.0);
        }
    }
}

// A computation that fails keeps the stored curve; none changes the
// parameter being edited.
TEST_F(DistributionCurvesTest, FailuresKeepTheStoredCurve) {
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    analysis.records.SUParameter.UpperLimit = 11.0;
    analysis.records.SUParameter.LowerLimit = 9.0;
    // The template gets a shape and a limit that differ from the record. That shows the curve is
    // built from the record, whose limit of 11 becomes the upper line, and that the template is
    // not overwritten on the way.
    session.TemplateParameter.Distribution = kUniform;
    session.TemplateParameter.UpperLimit = 3.0;
    const ParameterRecord edited = session.TemplateParameter;
    const DistributionCurve& c = curveOver(kNormal, 8.0, 12.0);
    EXPECT_EQ(c.UpperLine, 11.0);
    // The upper limit as a fraction of the range: (11 - 8) / 4.
    EXPECT_NEAR(c.Markers[5], 0.75, 1e-12);
    // A real copy is needed, because c follows the session and would always equal itself.
    const DistributionCurve good = c;
    EXPECT_TRUE(session.TemplateParameter == edited);

    session.ParameterCurve[ParameterSide::Subject].XMax = 8.0;  // zero width
    EXPECT_FALSE(ComputeDistributionCurves(analysis, session, ParameterSide::Subject));
    // The range is restored first, so that the next failure comes from the zero spread alone and
    // the whole curve can be compared with the copy.
    session.ParameterCurve[ParameterSide::Subject].XMax = 12.0;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.0;  // a normal of no spread
    EXPECT_FALSE(ComputeDistributionCurves(analysis, session, ParameterSide::Subject));
    EXPECT_EQ(session.ParameterCurve[ParameterSide::Subject], good);
    EXPECT_TRUE(session.TemplateParameter == edited);

    // Rows beyond a shorter curve keep what the earlier one left.
    analysis.bias.SUDistributionHalfWidth = 1.0;
    analysis.records.SUParameter.Distribution = kUniform;
    ASSERT_TRUE(ComputeDistributionCurves(analysis, session, ParameterSide::Subject));
    EXPECT_EQ(session.ParameterCurve[ParameterSide::Subject].PointCount, 6);
    // The uniform shape writes 6 points and leaves point 50 of the normal curve in place, so
    // anything reading a curve must stop at PointCount.
    EXPECT_EQ(session.ParameterCurve[ParameterSide::Subject].Points[50], good.Points[50]);
}

TEST_F(DistributionCurvesTest, ProcessErrorCurve) {
    session.PlotKind = "Error";
    session.ComputedMeanValue = 5.0;
    // Not zero, so the test process counts as having its own uncertainty. The spread of the curve
    // is the 0.2 below, as the height at point 51 confirms.
    analysis.mainTable.TestProcessUncertainty = 0.1;
    session.TestProcessStdUncertainty = 0.2;
    session.ErrorPlotLowerLimit = 4.2;
    session.ErrorPlotUpperLine = 5.4;
    session.ErrorPlotLowerLine = 4.6;

    // A range without width is refused, and the curve stays in its initial state because none was
    // stored before.
    session.ErrorPlotWidth = 0.0;
    const ParameterRecord edited = session.TemplateParameter;
    EXPECT_FALSE(ComputeErrorDistributionCurve(analysis, session));
    EXPECT_EQ(session.ErrorDistributionCurve, DistributionCurve{});
    EXPECT_TRUE(session.TemplateParameter == edited);

    session.ErrorPlotWidth = 1.6;
    ASSERT_TRUE(ComputeErrorDistributionCurve(analysis, session));
    // A reference into the session, so the checks after later computations see the new results
    // through it.
    const DistributionCurve& c = session.ErrorDistributionCurve;
    EXPECT_EQ(c.Distribution, "Normal");
    // The range is 4.2 to 5.8. The mean of 5 is at 0.8 / 1.6, the lower line of 4.6 at 0.4 / 1.6
    // and the upper line of 5.4 at 1.2 / 1.6.
    EXPECT_NEAR(c.Markers[3], 0.5, 1e-12);
    EXPECT_NEAR(c.Markers[4], 0.25, 1e-12);
    EXPECT_NEAR(c.Markers[5], 0.75, 1e-12);
    EXPECT_NEAR(c.Points[51][1], 1.0 / (0.2 * std::sqrt(2 * kPiRef)), 1e-12);
    EXPECT_DOUBLE_EQ(c.Peak, c.Points[51][1]);

    // Degrees of freedom above zero switch the curve from normal to Student's t.
    analysis.bias.PlotDegreesOfFreedom = 8.0f;
    ASSERT_TRUE(ComputeErrorDistributionCurve(analysis, session));
    EXPECT_EQ(c.Distribution, "t");
    // Point 76 is at 4.2 + 0.75 x 1.6 = 5.4, two standard uncertainties above the mean.
    EXPECT_NEAR(c.Points[76][1], ref::tPdf(8.0, 2.0) / 0.2, 1e-12);

    // With no test-process uncertainty of its own the measuring parameter's
    // distribution is taken, and only a normal has a process-error density.
    analysis.mainTable.TestProcessUncertainty = 0.0;
    analysis.records.MTEParameter.Distribution = kUniform;
    ASSERT_TRUE(ComputeErrorDistributionCurve(analysis, session));
    EXPECT_EQ(c.PointCount, 101);
    EXPECT_EQ(c.Peak, 0.0);
    for (int j = 1; j <= 101; ++j)
        EXPECT_EQ(c.Points[j][1], 0.0);
    // Zero spread, or a t with half a degree of freedom, gives a density of 0 even at the mean, so
    // no infinite value reaches a plot.
    EXPECT_EQ(ProcessErrorDensity(5.0, "Normal", 5.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(ProcessErrorDensity(5.0, "t", 5.0, 0.2, 0.5), 0.0);
}

}  // namespace
