#pragma once
// Density curves of the parameter and process-error distributions for the
// plots: up to 101 points (102 with the special layouts) as (fraction of the
// plot range, density), the markers and the largest density. The curves go
// into the plot's own records; the parameter being edited is left alone.

#include <QString>
#include <optional>

#include "model/ParameterSide.h"
#include "model/State.h"

// What the density of a parameter curve reads besides its position.
struct CurveDensityInput {
    QString distribution;
    double sigma = 0.0;           // u of "Normal" and "Student's t"
    double halfWidth = 0.0;       // a of the bounded shapes
    double lognormalShape = 0.0;  // sigma of "LogNormal"; its absolute value is used
    double exponentialRate = 0.0;
    bool boundBelow = false;
    bool boundAbove = false;
    bool boundedUsed = false;  // only one half of a bounded shape exists
    bool upperSide = false;    // that half is the upper one
};

struct ParameterCurveInput {
    CurveDensityInput density;
    double xMin = 0.0;
    double xMax = 0.0;
    double centre = 0.0;  // shifted by the included bias
    double upperLine = 0.0;
    double lowerLine = 0.0;
    double shapeValue = 0.0;      // degrees of freedom, or the origin of a lognormal/exponential
    double uniformCentre = 0.0;   // where an unbounded uniform box is centred
    double triangleCentre = 0.0;  // the centre of a bounded triangle's slope
};

struct ErrorCurveInput {
    double lowerLimit = 0.0;  // start of the plot range
    double width = 0.0;
    double upperLine = 0.0;
    double lowerLine = 0.0;
    double centre = 0.0;
    double u = 0.0;
    double dof = 0.0;
    QString distribution;  // "t", "Normal" or the measuring parameter's
};

// The density at x = t width + xMin of the shape in `in` with centre x0 and
// shape value s into density; a name without a density, or a Student's t with
// fewer than 1 degree of freedom or no u, leaves density as it was. False when
// the density cannot be evaluated (a zero scale where it divides).
bool DistributionCurveDensity(const CurveDensityInput& in, double t, double xMin, double width,
                              double s, double x0, double& density);
// The process-error density at x; 0 for a name other than "Normal" and "t".
double ProcessErrorDensity(double x, const QString& name, double centre, double u, double dof);

ParameterCurveInput parameterCurveInput(const Analysis& analysis, const Session& session,
                                        ParameterSide side);
ErrorCurveInput errorCurveInput(const Analysis& analysis, const Session& session);
// Nothing when the curve cannot be computed (a zero width, a density that
// divides by zero, the centre outside a lognormal's range).
std::optional<DistributionCurve> parameterCurve(const ParameterCurveInput& in);
std::optional<DistributionCurve> errorCurve(const ErrorCurveInput& in);

// The side's curve into the session's ParameterCurve; a curve
// that cannot be computed leaves the stored one as it was and gives false.
// Needs the side's plot range computed first.
bool ComputeDistributionCurves(const Analysis& analysis, Session& session, ParameterSide side);
// The process error curve into ErrorDistributionCurve, the same way.
bool ComputeErrorDistributionCurve(const Analysis& analysis, Session& session);
