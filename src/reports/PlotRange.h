#pragma once
// The x range over which a parameter's bias distribution is plotted, from its
// shape, scale, centre, physical limit and the plot's zoom.

#include <QString>
#include <limits>
#include <optional>
#include "model/ParameterSide.h"
#include "model/analysis/StateGroups.h"

struct PlotRangeInput {
    QString distribution;
    double sigma = 0.0;           // standard uncertainty of the bias
    double halfWidth = 0.0;       // of a bounded shape
    double lognormalShape = 0.0;  // its absolute value is used
    double zoom = 1.0;
    double centre = 0.0;         // shifted by the bias when it is included
    double physicalLimit = 0.0;  // moved with the unshifted centre
    double nominal = 0.0;        // the subject parameter's nominal value
    bool boundBelow = false;     // lognormal or exponential above its origin
    bool boundedUsed = false;    // only the half of a bounded shape on one side exists
    bool upperSide = false;      // that half lies above the physical limit
    // The tolerance limits the plot draws; NaN where there is none.
    double upperLimit = std::numeric_limits<double>::quiet_NaN();
    double lowerLimit = std::numeric_limits<double>::quiet_NaN();
};

struct PlotXRange {
    double XMin = 0.0;
    double XMax = 0.0;
};

// The range, or nothing when it cannot be computed (a zero zoom, a centre on
// the physical limit, a zero lognormal shape).
std::optional<PlotXRange> plotRange(const PlotRangeInput& in);

// The input of one side's parameter from the shared state.
PlotRangeInput plotRangeInput(const Analysis& analysis, const Session& session,
                              ParameterSide side);

// The range of the side's parameter into its curve record, with its bound
// flags into CurveBoundBelow/CurveBoundAbove. False, the range as it was,
// when it cannot be computed.
bool ComputePlotLimits(const Analysis& analysis, Session& session, ParameterSide side);

// Not shown by ComputePlotLimits; for a window that wants to tell the user.
QString plotLimitsFailureText(const QString& distribution);

// The other end of a lognormal plot range whose one end is x: the point
// beyond which the lognormal with mode x0, origin q and shape s has the same
// tail probability; m is exp(s^2). 0 when x lies on the far side of q.
double LognormalMirrorPoint(double x, double q, double x0, double m, double s);
