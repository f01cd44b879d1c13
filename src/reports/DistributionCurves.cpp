/*
 * Turns a distribution's name and scales into a table of plot points, with x as a fraction of the
 * plot range and y as the density. Input builders gather the numbers from the analysis and the
 * session, the curve functions work on those inputs alone, and the Compute functions store a
 * finished result in the session. The densities are scaled to an area of 1, also where half a
 * shape is used. Points are placed according to the shape, so that corners and the centre are hit.
 * A point, peak or marker that is not finite rejects the curve.
 */
#include "reports/DistributionCurves.h"

#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MathLibrary.h"
#include "model/Screens.h"

using namespace distribution;

namespace {

const double kRootTwoPi = std::sqrt(2.0 * kPi);

double normalDensity(double x, double centre, double u) {
    return std::exp(-(x - centre) * (x - centre) / (2.0 * u * u)) / (kRootTwoPi * u);
}

// Divided by u, so that it integrates to 1 over x like the normal density.
double studentsTDensity(double x, double centre, double u, double nu) {
    const double z = (x - centre) / u;
    // The gamma functions are taken as logarithms and subtracted because they overflow on their
    // own: with nu = 400 the gamma of 200.5 is beyond a double, while the ratio is about 14.
    const double c = std::exp(Gammln((nu + 1.0) / 2.0) - Gammln(nu / 2.0)) / std::sqrt(nu * kPi);
    return c * std::pow(1.0 + z * z / nu, -(nu + 1.0) / 2.0) / u;
}

// The number of points on each side of the centre and the step of each side as a fraction of the
// range. With 100 points on the two sides, the centre makes it 101.
struct Layout {
    int left = 0;
    int right = 0;
    double stepLeft = 0.01;
    double stepRight = 0.01;
};

}  // namespace

bool DistributionCurveDensity(const CurveDensityInput& in, double t, double xMin, double width,
                              double s, double x0, double& density) {
    const QString& d = in.distribution;
    const double x = t * width + xMin;
    const double a = in.halfWidth;
    // Turns a bound into a plot fraction with the same arithmetic parameterCurve uses for its
    // corner points. A corner therefore compares equal to its bound and counts as inside, where
    // comparing x itself could miss it by rounding.
    const auto fraction = [&](double v) { return (v - xMin) / width; };
    double value = density;
    if (d == kNormal) {
        value = normalDensity(x, x0, in.sigma);
    } else if (d == kStudentsT) {
        if (s >= 1.0 && in.sigma > 0.0)
            value = studentsTDensity(x, x0, in.sigma, s);
    } else if (d == kLogNormal) {
        const double q = s;
        const double sg = std::abs(in.lognormalShape);
        // x0 is the peak of the lognormal, not its median, which lies exp(sg * sg) times as far
        // from the origin q. The ratio r is positive only where x and x0 are on the same side of
        // q, so one formula serves an origin below or above; elsewhere the density is 0.
        const double r = (x - q) / (x0 - q);
        value = 0.0;
        if (r > 0.0) {
            const double l = std::log(r / std::exp(sg * sg));
            value = std::exp(-l * l / (2.0 * sg * sg)) / (kRootTwoPi * sg * std::abs(x - q));
        }
    } else if (d == kExponential) {
        const double q = s;
        const double lambda = in.exponentialRate;
        // The slack keeps a point on the origin inside when summed steps put it slightly beyond.
        // Below an upper origin the density falls off only with a negative rate, hence the
        // absolute value in the factor: with lambda = -2 and q = 10, x = 9 gives 2 exp(-2), about
        // 0.27.
        if ((in.boundBelow && q - x > 1e-10) || (in.boundAbove && x - q > 1e-10))
            value = 0.0;
        else
            value = std::abs(lambda) * std::exp(-lambda * (x - q));
    } else if (d == kUniform) {
        if (t < fraction(x0 - a) || t > fraction(x0 + a))
            value = 0.0;
        else
            value = 1.0 / ((x0 + a) - (x0 - a));
    } else if (d == kQuadratic || d == kCosine) {
        // Both shapes have area 1 over z from -1 to 1. Dividing by a carries that over to x, and a
        // half shape is doubled to keep the area.
        const auto shape = [&](double z) {
            return d == kQuadratic ? 3.0 * (1.0 - z * z) / 4.0 : (1.0 + std::cos(kPi * z)) / 2.0;
        };
        value = 0.0;
        if (a > 0.0) {
            const double z = (x - x0) / a;
            // The lower half takes slack at both ends because its last point, the centre, is
            // reached by summing steps.
            if (!in.boundedUsed) {
                if (x0 - a <= x && x <= x0 + a)
                    value = shape(z) / a;
            } else if (in.upperSide ? (x0 <= x && x <= x0 + a)
                                    : (x0 - a - 1e-10 <= x && x <= x0 + 1e-10)) {
                value = 2.0 * shape(z) / a;
            }
        }
    } else if (d == kUShaped) {
        value = 0.0;
        if (x0 - a <= x && x <= x0 + a && a > 0.0) {
            // The density is infinite at the ends of the support, so a point exactly there is
            // moved inward by a / 500. With a = 1 that gives about 5.04.
            double xe = x;
            if (xe == x0 - a)
                xe = x0 - a + a / 500.0;
            else if (xe == x0 + a)
                xe = x0 + a - a / 500.0;
            const double room = a * a - (xe - x0) * (xe - x0);
            // -1 is a mark, not a density: parameterCurve looks for it to place the vertical end
            // lines.
            value = room <= 0.0 ? -1.0 : 1.0 / (kPi * std::sqrt(room));
        }
    } else if (d == kTriangular) {
        if (t < fraction(x0 - a) || t > fraction(x0 + a))
            value = 0.0;
        else
            value = (1.0 - std::abs(x - x0) / a) / a;
    }
    // Tested before the result is handed over, so a failed call leaves density at its last good
    // value. A sigma of 0 at the centre, for instance, gives 0 / 0.
    if (!std::isfinite(value))
        return false;
    density = value;
    return true;
}

// A u of 0 gives 0 instead of a division by zero, so a process error without spread still yields a
// valid curve, with a peak of 0.
double ProcessErrorDensity(double x, const QString& name, double centre, double u, double dof) {
    if (name == kNormal)
        return u > 0.0 ? normalDensity(x, centre, u) : 0.0;
    if (name == QLatin1String("t"))
        return dof >= 1.0 && u > 0.0 ? studentsTDensity(x, centre, u, dof) : 0.0;
    return 0.0;
}

ParameterCurveInput parameterCurveInput(const Analysis& analysis, const Session& session,
                                        ParameterSide side) {
    const bool su = side == ParameterSide::Subject;
    const ParameterRecord& P = analysis.records.parameter(side);
    const BiasSolverResults& data = session.BiasPlotData[side];
    const DistributionCurve& curve = session.ParameterCurve[side];
    const int k = su ? 0 : 1;
    // The subject's nominal value is the reference for both sides, the measuring parameter
    // included.
    const double N = analysis.records.SUParameter.NominalValue;
    const double R = session.PlotKind == QLatin1String("Error") ? session.ComputedMeanValue : N;

    ParameterCurveInput in;
    in.density.distribution = P.Distribution;
    in.density.sigma = session.BiasStdUncertainty[side];
    in.density.halfWidth = analysis.bias.distributionHalfWidth(side);
    in.density.lognormalShape = data.LognormalShape;
    in.density.exponentialRate = data.ExponentialRate;
    in.density.boundBelow = data.OriginBelow;
    in.density.boundAbove = data.OriginAbove;
    in.density.boundedUsed = session.BoundedDistributionUsed;
    in.density.upperSide = session.TemplateParameter.SingleSidedUpper;
    // A single-sided quadratic or cosine is the half from the centre to the
    // limit, as its uncertainty is computed.
    if (!P.BiasDataMode && (P.SingleSidedUpper || P.SingleSidedLower) &&
        (P.Distribution == kQuadratic || P.Distribution == kCosine))
        in.density.boundedUsed = true;
    in.xMin = curve.XMin;
    in.xMax = curve.XMax;

    // The centre: the screen in front decides between the nominal value and
    // the mean or estimated value.
    double x0 = analysis.mainTable.UseEstimatedValue ? R : N;
    if (session.CurrentScreen == Screen::MainScreen)
        x0 = R;
    else if (su && (session.CurrentScreen == Screen::SUParameterTemplate ||
                    session.CurrentScreen == Screen::ToleranceOffsetWorksheet))
        x0 = N;
    else if (!su && session.CurrentScreen == Screen::MTEParameterTemplate)
        x0 = analysis.records.MTEParameter.NominalValue;
    // The shift is 0 unless the side's bias is included. It moves the centre and, in bias data
    // mode, both limit lines.
    const double b = session.ParameterIncludeBias[k]
                         ? analysis.records.ParameterBiasSign[k] * P.BiasOffset
                         : 0.0;

    if (P.BiasDataMode) {
        in.upperLine = x0 + b + P.ErrorLimits;
        in.lowerLine = x0 + b - P.ErrorLimits;
    } else {
        // Recorded limits move along when the centre is not the nominal value: with N = 10, a
        // limit of 10.5 and x0 = 10.2 the line stands at 10.7.
        in.upperLine = P.UpperLimit - N + x0;
        in.lowerLine = P.LowerLimit - N + x0;
    }
    // One field with two meanings, told apart by the distribution that reads it. A sample of 20 in
    // bias data mode gives 19 degrees of freedom; otherwise it is the physical limit, moved with
    // the centre like the limit lines.
    in.shapeValue =
        P.SampleSize > 1.0 && P.BiasDataMode ? P.SampleSize - 1.0 : P.PhysicalLimit - N + x0;
    in.centre = x0 + b;
    in.uniformCentre = session.TemplateParameter.BiasOffset + N;
    in.triangleCentre = session.TemplateParameter.NominalValue;
    return in;
}

// Picks a point layout by distribution name: corner points for uniform and triangular, an even
// grid with raised ends for the U shape, and steps to both sides of the centre for the rest.
// Failures on the way only clear ok, and the result is judged once at the end.
std::optional<DistributionCurve> parameterCurve(const ParameterCurveInput& in) {
    const CurveDensityInput& p = in.density;
    const QString& name = p.distribution;
    const double xMin = in.xMin;
    const double W = in.xMax - in.xMin;
    const double x0 = in.centre;
    const double a = p.halfWidth;
    if (!(W != 0.0) || !std::isfinite(W))
        return std::nullopt;
    const auto t = [&](double x) { return (x - xMin) / W; };

    DistributionCurve c;
    c.XMin = in.xMin;
    c.XMax = in.xMax;
    c.UpperLine = in.upperLine;
    c.LowerLine = in.lowerLine;
    c.Distribution = name;
    c.BoundBelow = p.boundBelow;
    c.BoundAbove = p.boundAbove;
    // The plot reads entries 3 to 5 as centre, lower limit and upper limit. A fraction outside 0
    // to 1 is kept here, as the plot decides what it shows.
    c.Markers = {0.0, 0.0, 1.0, t(x0), t(in.lowerLine), t(in.upperLine)};

    // A density left unchanged repeats the previous one in this computation.
    double density = 0.0;
    bool ok = true;
    const auto f = [&](double tf, double centre) {
        // The density is evaluated before ok is looked at, so one failure does not stop the later
        // points, yet ok cannot turn true again.
        ok = DistributionCurveDensity(p, tf, xMin, W, in.shapeValue, centre, density) && ok;
        return density;
    };
    // Rows count from 1; row 0 is not written.
    const auto point = [&](int row, double tf, double d) {
        c.Points[row][0] = tf;
        c.Points[row][1] = d;
    };
    c.PointCount = 101;

    if (name == kUniform) {
        // The box is drawn as six points: along the axis, up, across, down and along the axis
        // again. A half box is twice as high: with a = 2 it stands at 0.5, the full one at 0.25.
        double start, end, h;
        if (p.boundedUsed) {
            start = p.upperSide ? x0 : x0 - a;
            end = p.upperSide ? x0 + a : x0;
            h = 1.0 / a;
        } else {
            const double m = in.uniformCentre;
            // A full box wider than the plot is cut at the range, so its edges stand on the plot's
            // ends.
            start = std::max(m - a, in.xMin);
            end = std::min(m + a, in.xMax);
            h = f(t(start), m);
        }
        point(1, 0.0, 0.0);
        point(2, t(start), 0.0);
        point(3, t(start), h);
        point(4, t(end), h);
        point(5, t(end), 0.0);
        point(6, 1.0, 0.0);
        c.PointCount = 6;
        c.Peak = h;
    } else if (name == kTriangular) {
        const double cc = in.triangleCentre;
        const bool bounded = p.boundedUsed;
        const bool upper = p.upperSide;
        // Half a triangle holds all the probability: twice the full height,
        // as the other half shapes.
        const auto g = [&](double x) {
            if (upper)
                return x0 <= x && x <= x0 + a ? 2.0 * (a - (x - cc)) / (a * a) : 0.0;
            return x0 - a <= x && x <= x0 ? 2.0 * (x + a - cc) / (a * a) : 0.0;
        };
        // The full triangle's start is cut at the range, so only a half triangle can begin before
        // xMin and reach the else branch below.
        const double start = bounded ? (upper ? x0 : x0 - a) : std::max(x0 - a, in.xMin);
        if (start >= in.xMin) {
            point(1, 0.0, 0.0);
            point(2, t(start), bounded ? g(start) : f(t(start), x0));
        } else {
            const double d = 2.0 * (start + a - cc) / (a * a);
            point(1, 0.0, d);
            point(2, 0.0, d);
        }
        const double d0 = bounded ? g(x0) : f(t(x0), x0);
        point(3, t(x0), d0);
        c.Peak = d0;
        const double end = x0 + a;
        // A full triangle that runs out of the range ends at the right edge with the height it has
        // there, and does not drop to the axis.
        const bool past = end > in.xMax && !bounded;
        if (bounded && !upper)
            point(4, t(x0), 0.0);
        else if (past)
            point(4, 1.0, f(1.0, x0));
        else
            point(4, t(end), 0.0);
        if (past)
            point(5, 1.0, f(1.0, x0));
        else
            point(5, 1.0, 0.0);
        c.PointCount = 5;
    } else if (name == kUShaped) {
        // first and last become the rows that carry the vertical end lines. They are found from a
        // mark of -1, or from the change between zero and positive: if row 10 is 0 and row 11
        // positive, first is 10.
        double previous = 0.0;
        int first = 0;
        int last = 0;
        double tf = 0.0;
        for (int j = 1; j <= 101; ++j) {
            const double d = f(tf, x0);
            point(j, tf, d);
            if (d == -1.0) {
                if (first == 0)
                    first = j;
                else
                    last = j;
            } else if (previous == 0.0 && d > 0.0) {
                first = j - 1;
            } else if (previous > 0.0 && d == 0.0) {
                last = j;
            }
            c.Peak = std::max(c.Peak, d);
            previous = d;
            tf += 0.01;
        }
        const double xEnd = tf * W + xMin;
        // With an end of the support in view, the peak is raised by half so that the end lines
        // stand above the curve. With both ends outside, it stays the largest density found.
        if (!(x0 - a < in.xMin && x0 + a > xEnd))
            c.Peak *= 1.5;
        // Vertical lines at the ends of the support, where the density has no bound.
        if (x0 - a >= in.xMin && first != 0)
            point(first, c.Points[first - 1][0], c.Peak);
        // Giving the row its outer neighbour's position makes the line vertical: the neighbour is
        // at 0 and this row at the peak, both at the same x.
        if (x0 + a <= xEnd && last != 0)
            point(last, last < 101 ? c.Points[last + 1][0] : c.Points[last][0], c.Peak);
    } else {
        Layout lay;
        const double t0 = t(x0);
        // The 100 steps are shared out so that one point falls on the centre and the ends of the
        // range are still met. With an origin below and the centre at 30.5 % of the range, there
        // are 31 steps of about 0.00984 to the left and 69 of about 0.01007 to the right.
        if (name == kLogNormal) {
            if (p.boundBelow) {
                lay.left = static_cast<int>(std::floor((x0 - xMin) * (100.0 / W))) + 1;
                lay.right = 100 - lay.left;
            } else {
                lay.right = static_cast<int>(std::floor((in.xMax - x0) * (100.0 / W))) + 1;
                lay.left = 100 - lay.right;
            }
            // A centre outside the range leaves no room for the points.
            if (lay.left < 0 || lay.right < 0)
                return std::nullopt;
            if (lay.left > 0)
                lay.stepLeft = t0 / lay.left;
            if (lay.right > 0)
                lay.stepRight = (1.0 - t0) / lay.right;
        } else if (name == kNormal || name == kStudentsT) {
            lay = {50, 50};
        } else if (name == kExponential) {
            lay = p.boundBelow ? Layout{0, 100} : Layout{100, 0};
        } else if (name == kQuadratic || name == kCosine) {
            if (!p.boundedUsed)
                lay = {50, 50};
            else
                lay = p.upperSide ? Layout{0, 100} : Layout{100, 0};
        }
        // Starts one step before the range so that the first addition lands on 0. The addition
        // after the loop then lands on the centre, in row left + 1.
        double tf = -lay.stepLeft;
        for (int j = 1; j <= lay.left; ++j) {
            tf += lay.stepLeft;
            point(j, tf, f(tf, x0));
        }
        int row = lay.left + 1;
        tf += lay.stepLeft;
        // An extra point on the axis makes the curve rise vertically at its origin. It takes one
        // of the 101 rows.
        if (name == kExponential && p.boundBelow) {
            point(row, 0.0, 0.0);
            ++row;
        }
        point(row, tf, f(tf, x0));
        if (lay.right > 0) {
            for (int j = row + 1; j <= 101; ++j) {
                tf += lay.stepRight;
                point(j, tf, f(tf, x0));
            }
        }
        for (int j = 1; j <= 101; ++j)
            c.Peak = std::max(c.Peak, c.Points[j][1]);
    }
    // The peak scales the plot's height, so it must be finite, as must the points and markers
    // tested next.
    if (!ok || !std::isfinite(c.Peak))
        return std::nullopt;
    for (int j = 1; j <= c.PointCount; ++j)
        if (!std::isfinite(c.Points[j][0]) || !std::isfinite(c.Points[j][1]))
            return std::nullopt;
    for (double m : c.Markers)
        if (!std::isfinite(m))
            return std::nullopt;
    return c;
}

ErrorCurveInput errorCurveInput(const Analysis& analysis, const Session& session) {
    ErrorCurveInput in;
    in.lowerLimit = session.ErrorPlotLowerLimit;
    in.width = session.ErrorPlotWidth;
    in.upperLine = session.ErrorPlotUpperLine;
    in.lowerLine = session.ErrorPlotLowerLine;
    in.centre = session.PlotKind == QLatin1String("Error")
                    ? session.ComputedMeanValue
                    : analysis.records.SUParameter.NominalValue;
    in.u = session.TestProcessStdUncertainty;
    in.dof = analysis.bias.PlotDegreesOfFreedom;
    // Without a test process uncertainty the error takes the measuring parameter's distribution
    // name. Otherwise finite degrees of freedom choose "t", the short name ProcessErrorDensity
    // expects, and infinite ones the normal.
    if (analysis.mainTable.TestProcessUncertainty == 0.0)
        in.distribution = analysis.records.MTEParameter.Distribution;
    else
        in.distribution = isFiniteDegreesOfFreedom(analysis.bias.PlotDegreesOfFreedom)
                              ? QStringLiteral("t")
                              : kNormal;
    return in;
}

std::optional<DistributionCurve> errorCurve(const ErrorCurveInput& in) {
    if (!(in.width != 0.0) || !std::isfinite(in.width))
        return std::nullopt;
    const auto t = [&](double x) { return (x - in.lowerLimit) / in.width; };
    DistributionCurve c;
    c.XMin = in.lowerLimit;
    c.XMax = in.lowerLimit + in.width;
    c.UpperLine = in.upperLine;
    c.LowerLine = in.lowerLine;
    c.Distribution = in.distribution;
    c.Markers = {0.0, 0.0, 1.0, t(in.centre), t(in.lowerLine), t(in.upperLine)};
    c.PointCount = 101;
    double tf = 0.0;
    // An even grid suffices because the shapes drawn here have no corners or open ends.
    for (int j = 1; j <= 101; ++j) {
        const double d = ProcessErrorDensity(in.lowerLimit + in.width * tf, in.distribution,
                                             in.centre, in.u, in.dof);
        if (!std::isfinite(d))
            return std::nullopt;
        c.Points[j][0] = tf;
        c.Points[j][1] = d;
        c.Peak = std::max(c.Peak, d);
        tf += 0.01;
    }
    for (double m : c.Markers)
        if (!std::isfinite(m))
            return std::nullopt;
    return c;
}

bool ComputeErrorDistributionCurve(const Analysis& analysis, Session& session) {
    const auto curve = errorCurve(errorCurveInput(analysis, session));
    if (curve)
        session.ErrorDistributionCurve = *curve;
    return curve.has_value();
}

bool ComputeDistributionCurves(const Analysis& analysis, Session& session, ParameterSide side) {
    const auto curve = parameterCurve(parameterCurveInput(analysis, session, side));
    if (!curve)
        return false;
    // Rows above the new count keep what an earlier curve left there.
    DistributionCurve& stored = session.ParameterCurve[side];
    // Copied first because the assignment replaces the whole table. After a uniform curve of six
    // points, rows 7 to 102 come from this copy.
    const CurvePointTable previous = stored.Points;
    stored = *curve;
    for (int j = curve->PointCount + 1; j < 103; ++j)
        stored.Points[j] = previous[j];
    return true;
}
