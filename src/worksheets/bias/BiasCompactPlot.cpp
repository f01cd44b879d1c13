/*
 * Builds the input of the small density plot in three stages: optionally recompute the range and
 * curve into the session, check that the curve can be scaled, then fill a plot input from session,
 * margins and request. The curve in the session is the shared state: with recomputeCurve false,
 * whatever an earlier call left there is drawn. Each early return leaves input empty, and failure
 * has text only when there is something to tell the user.
 */
#include "worksheets/bias/BiasCompactPlot.h"

#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "reports/DistributionCurves.h"
#include "reports/PlotRange.h"

CompactPlotResult CompactPlotInput(const Analysis& analysis, Session& session,
                                   const Settings& settings, const CompactPlotRequest& r) {
    CompactPlotResult out;
    const std::optional<ParameterSide> side = parameterSideOf(r.kind);
    if (!side)
        return out;
    if (r.recomputeCurve) {
        // The plot limits come first and the curve second, and a failure of either stops before
        // the stored curve is read.
        if (!ComputePlotLimits(analysis, session, *side)) {
            out.failure = plotLimitsFailureText(r.distribution);
            return out;
        }
        if (!ComputeDistributionCurves(analysis, session, *side)) {
            out.failure = QStringLiteral(
                              "The distribution curve cannot be computed for the %1 "
                              "distribution with these values.")
                              .arg(r.distribution);
            return out;
        }
    }
    const DistributionCurve& c = session.ParameterCurve[*side];
    // An exact zero peak means there is no curve yet and returns without a message. A NaN peak
    // fails this comparison and is caught by the finiteness test that follows.
    if (c.Peak == 0.0)
        return out;
    if (!std::isfinite(c.Peak) || c.Peak < 0.0 || !std::isfinite(c.XMin) ||
        !std::isfinite(c.XMax)) {
        out.failure = QStringLiteral(
            "The plot cannot be scaled given the parameters of the "
            "function to be plotted.");
        return out;
    }
    const QString range = session.PlotRange;
    // The range is switched only while the context is built and put back at once, so the user's
    // own choice survives and the margins below are worked out with it.
    session.PlotRange = QStringLiteral("Limited");
    DistributionPlotInput in = distributionPlotContext(analysis, session, settings, r.kind);
    session.PlotRange = range;
    in.PlotKind = r.kind;
    in.Embedded = true;
    in.FullRange = false;
    const PlotMargins m = GetPlotMargins(session, c.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = c.Points;
    in.PointCount = c.PointCount;
    in.Markers = c.Markers;
    in.XMin = c.XMin;
    in.XMax = c.XMax;
    in.Centre = r.centre;
    in.LowerLimit = r.lower;
    in.UpperLimit = r.upper;
    in.BiasOffset = r.bias;
    in.Distribution = r.distribution;
    in.StdUncertainty = session.BiasStdUncertainty[*side];
    in.Digits = r.decimals;
    in.DegreesOfFreedom = r.degreesOfFreedom;
    // An empty format in the request keeps the one that the plot context supplied.
    if (!r.upperLimitFormat.isEmpty())
        in.UpperLimitFormat = r.upperLimitFormat;
    if (!r.lowerLimitFormat.isEmpty())
        in.LowerLimitFormat = r.lowerLimitFormat;
    out.input = in;
    return out;
}
