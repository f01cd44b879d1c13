/*
 * Finds the x range of a bias distribution plot in two steps. plotRangeInput gathers one side's
 * values from the analysis and session into a plain record, and plotRange computes the range from
 * that record alone, without touching shared state. ComputePlotLimits joins the two and stores the
 * result in the side's curve.
 */
#include "reports/PlotRange.h"

#include <cmath>

#include "core/Distributions.h"
#include "core/MathLibrary.h"
#include "model/Screens.h"
#include "model/State.h"

using namespace distribution;

// Distances are measured from the origin q relative to the mode, so the same formula serves a
// curve lying below q. Dividing by m turns the distance from the mode into one from the median,
// whose logarithm over s is a standard normal value. With q 0, x0 1, s 0.5 and m about 1.284, x =
// 3 gives p near 0.955 and a mirror point near 0.55.
double LognormalMirrorPoint(double x, double q, double x0, double m, double s) {
    const double r = ((x - q) / (x0 - q)) / m;
    if (r < 0.0)
        return 0.0;
    const double p = Normal(std::log(r) / s);
    return q + (x0 - q) * m * std::exp(s * InvNorm(1.0 - p));
}

std::optional<PlotXRange> plotRange(const PlotRangeInput& in) {
    const QString& d = in.distribution;
    const double z = in.zoom;
    if (z == 0.0)
        return std::nullopt;
    const double x0 = in.centre;
    const double q = in.physicalLimit;
    // Four standard uncertainties each way, divided by the zoom: sigma 0.5 gives 2 at zoom 1 and 1
    // at zoom 2.
    const double spread = 4.0 * in.sigma / z;
    // Bounded shapes get a tenth more than their half-width, so a half-width of 10 at zoom 2 gives
    // 5.5.
    const double room = 1.1 * in.halfWidth / z;
    PlotXRange r;
    if (d == kNormal || d == kStudentsT) {
        r = {x0 - spread, x0 + spread};
    } else if (d == kLogNormal) {
        const double s = std::abs(in.lognormalShape);
        // The mirror point takes the logarithm of the distance from the origin.
        if (s == 0.0 || x0 == q)
            return std::nullopt;
        const double m = std::exp(s * s);
        // The end on the long tail is set from the spread and the other is mirrored from it, so
        // both ends cut off the same tail probability. An end exactly on the origin has no
        // logarithm and yields no range.
        if (in.boundBelow) {
            r.XMax = x0 + spread;
            if (r.XMax == q)
                return std::nullopt;
            r.XMin = LognormalMirrorPoint(r.XMax, q, x0, m, s);
        } else {
            r.XMin = x0 - spread;
            if (r.XMin == q)
                return std::nullopt;
            r.XMax = LognormalMirrorPoint(r.XMin, q, x0, m, s);
        }
    } else if (d == kExponential) {
        r = in.boundBelow ? PlotXRange{x0, x0 + spread} : PlotXRange{x0 - spread, x0};
    } else if (in.boundedUsed &&
               (d == kUniform || d == kQuadratic || d == kCosine || d == kTriangular)) {
        // This case has to come before the whole shapes below, which match the same names.
        r = in.upperSide ? PlotXRange{q, q + room} : PlotXRange{q - room, q};
    } else if (d == kUniform || d == kQuadratic || d == kTriangular) {
        r = {in.nominal - room, in.nominal + room};
    } else if (d == kCosine) {
        r = {x0 - room, x0 + room};
    } else if (d == kUShaped) {
        r = {in.nominal - in.halfWidth / z, in.nominal + in.halfWidth / z};
    }
    // Catches infinities and NaN from the divisions and the lognormal functions before they reach
    // a curve.
    if (!std::isfinite(r.XMin) || !std::isfinite(r.XMax))
        return std::nullopt;
    // The plot of a bounded shape reaches the limits it draws: its support may
    // end short of a limit (a uniform on -1.1/+2 ends at +1.22). The zoom
    // scales their distances from the middle as it scales the shape's.
    const bool bounded =
        d == kUniform || d == kQuadratic || d == kCosine || d == kTriangular || d == kUShaped;
    if (bounded && r.XMax > r.XMin) {
        const double middle = (r.XMin + r.XMax) / 2;
        const double margin = 0.05 * (r.XMax - r.XMin);
        // A missing limit is NaN and stays NaN here; both comparisons below are then false and
        // that end is left alone. For a range of -11 to 11 at zoom 1, the margin is 1.1, and an
        // upper limit of 12 moves the end to 13.1.
        const double lower = middle + (in.lowerLimit - middle) / z;
        const double upper = middle + (in.upperLimit - middle) / z;
        if (lower < r.XMin + margin)
            r.XMin = lower - margin;
        if (upper > r.XMax - margin)
            r.XMax = upper + margin;
    }
    return r;
}

PlotRangeInput plotRangeInput(const Analysis& analysis, const Session& session,
                              ParameterSide side) {
    const bool su = side == ParameterSide::Subject;
    const ParameterRecord& P = analysis.records.parameter(side);
    const BiasSolverResults& data = session.BiasPlotData[side];
    const int k = su ? 0 : 1;
    PlotRangeInput in;
    in.distribution = session.TemplateParameter.Distribution;
    in.sigma = session.BiasStdUncertainty[side];
    in.halfWidth = analysis.bias.distributionHalfWidth(side);
    in.lognormalShape = data.LognormalShape;
    in.zoom = session.PlotZoom[side];
    double x0 = analysis.records.SUParameter.NominalValue;
    if (!su && session.CurrentScreen == Screen::MTEParameterTemplate)
        x0 = analysis.records.MTEParameter.NominalValue;
    // For the other side the limit keeps its distance from that parameter's own nominal value:
    // limit 9 and nominal 10 with x0 at 100 give 99. This must precede the bias shift below, which
    // moves the centre only.
    in.physicalLimit = su ? P.PhysicalLimit : P.PhysicalLimit + x0 - P.NominalValue;
    const double unshifted = x0;
    if (session.ParameterIncludeBias[k])
        x0 += analysis.records.ParameterBiasSign[k] * P.BiasOffset;
    in.centre = x0;
    in.nominal = analysis.records.SUParameter.NominalValue;
    in.boundBelow = data.OriginBelow;
    in.boundedUsed = session.BoundedDistributionUsed;
    in.upperSide = !P.BiasDataMode && P.SingleSidedUpper;
    if (!P.BiasDataMode) {
        // Where the curve draws them: the stored limits lie about the subject's
        // nominal value and move with the unshifted centre.
        const double shift = unshifted - in.nominal;
        // A zero offset counts as no limit, and the field keeps its NaN.
        if ((P.TwoSided || P.SingleSidedUpper) && P.UpperToleranceOffset != 0.0)
            in.upperLimit = P.UpperLimit + shift;
        if ((P.TwoSided || P.SingleSidedLower) && P.LowerToleranceOffset != 0.0)
            in.lowerLimit = P.LowerLimit + shift;
    }
    // A single-sided quadratic or cosine is the half from the centre to the
    // limit, as its uncertainty is computed.
    const QString& d = in.distribution;
    if (!in.boundedUsed && !P.BiasDataMode && (P.SingleSidedUpper || P.SingleSidedLower) &&
        (d == kQuadratic || d == kCosine)) {
        in.boundedUsed = true;
        // x0 includes the bias by now. An upper half with centre 10, half-width 2 and zoom 1 is
        // therefore plotted from 10 to 12.2.
        in.physicalLimit = x0;
    }
    return in;
}

bool ComputePlotLimits(const Analysis& analysis, Session& session, ParameterSide side) {
    const BiasSolverResults& data = session.BiasPlotData[side];
    // The bound flags are written before the range is tried, so they are updated even when the
    // result is false.
    session.CurveBoundBelow = data.OriginBelow;
    session.CurveBoundAbove = data.OriginAbove;
    const auto range = plotRange(plotRangeInput(analysis, session, side));
    if (!range)
        return false;
    DistributionCurve& curve = session.ParameterCurve[side];
    curve.XMin = range->XMin;
    curve.XMax = range->XMax;
    return true;
}

QString plotLimitsFailureText(const QString& distribution) {
    return QStringLiteral("Plot limits cannot be determined for the ") + distribution +
           QStringLiteral(" distribution.");
}
