#pragma once
// Half-widths of the bounded error distributions that give a tolerance
// interval a required in-tolerance probability or required tail percentages,
// the lognormal shape that fits given limits, and the tail probabilities the
// bias solver writes back.
//
// L1 is the distance of the lower limit below nominal and L2 that of the upper
// limit above it (0: no limit on that side); B is the offset of the
// distribution's centre from nominal; P is the in-tolerance probability as a
// fraction; tails are in percent. A half-width of 0 means no solution.
// "Split or entered": with the working record's PctInTailEntered set the two
// tails are equal halves of 1 - P, otherwise they are read from its PctInTail
// (element 0 below, 1 above).

#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ParameterRecord;

double UniformHalfWidthFromLimits(ParameterRecord& working, double L1, double L2, double P,
                                  double& B);
// a and B of the uniform distribution that leaves the tail percentages below
// -L1 and above L2; both 0 when that is impossible (a tail above 50 %, or
// both at 50 %).
void UniformHalfWidthFromTailPercents(double L1, double L2, double lowerTailPct,
                                      double upperTailPct, double& a, double& B);
// The half-width and the centre B it leaves (the entered one unless fitted);
// failed, with a half-width of 0, when a single limit has no solution.
struct TriangularHalfWidth {
    double halfWidth = 0.0;
    double B = 0.0;
    bool failed = false;
};
TriangularHalfWidth TriangularHalfWidthFromLimits(ParameterRecord& working, double L1, double L2,
                                                  double P, double B);
// The symmetric quadratic distribution centred at nominal.
double QuadraticHalfWidthFromLimits(double L1, double L2, double P);
double UShapedHalfWidthFromLimits(ParameterRecord& working, double L1, double L2, double P,
                                  double& B);

// Half-width of the one-sided distribution that starts at the centre and holds
// P between the centre and the single limit (L1 or L2, the other 0).
enum class OneSidedHalfWidthStatus { Solved, NoSolution, InvalidLimit };
struct OneSidedHalfWidth {
    OneSidedHalfWidthStatus status = OneSidedHalfWidthStatus::NoSolution;
    double halfWidth = 0.0;
};
OneSidedHalfWidth solveCosineHalfWidthFromLimit(double L1, double L2, double P, double B);
OneSidedHalfWidth solveQuadraticHalfWidthFromLimit(double L1, double L2, double P, double B);
inline const QString kCosineLimitNotValidText =
    QStringLiteral("Tolerance limit is not valid.  Cosine limit solution is not possible.");
inline const QString kQuadraticLimitNotValidText = QStringLiteral(
    "Tolerance limit is not valid.  Quadratic distribution limit solution is not possible.");
// The same, refusing a negative limit (a half-width of 0).
Refusable<double> CosineHalfWidthFromLimit(double L1, double L2, double P, double B);
Refusable<double> QuadraticHalfWidthFromLimit(double L1, double L2, double P, double B);

double UniformTailProbability(double x, double a, bool twoSided);
// twoSided: the tail beyond the distance x; otherwise x is the ratio of the
// distance to the half-width.
double TriangularTailProbability(double x, double a, bool twoSided);
// The probability beyond the limit at distance x from nominal on the side
// "Lower" or "Upper" of the quadratic distribution centred at B.
double QuadraticTailProbability(double x, double a, double B, const QString& side);

// The shape s of the lognormal distribution with its mode B above nominal, the
// limits x1 below and x2 above nominal, q2 below the lower and q1 above the
// upper limit. converged is false when the bisection did not settle.
struct LognormalFit {
    double shape = 0.0;  // 0 when there is none
    bool converged = true;
};
LognormalFit fitLognormalFromLimits(double x1, double x2, double q2, double q1, double B);
inline const QString kTooManyIterationsText = QStringLiteral("Too many iterations");
// The same, with the notice to show when the bisection did not settle.
Refusable<double> LognormalFitFromLimits(double x1, double x2, double q2, double q1, double B);
// Whether the lognormal with shape s, origin PL and mode N + B leaves q2 and q1
// (within 0.001) beyond the limits.
bool LognormalFitMatches(double s, double x1, double x2, double q2, double q1, double N, double PL,
                         double B);
// The shape of the lognormal distribution with origin PL and mode M whose
// probability on the mode's side of the limit X is P; 0 when there is none.
double LognormalShapeFromLimit(double PL, double X, double M, double P);

// The bound a physical limit must respect for a single-sided lognormal
// tolerance, as the text shown; empty for P = 0.5, which has no bound.
QString physicalLimitViolationText(double P, double X, double M);
inline const QString kPhysicalLimitViolationTitle = QStringLiteral("Physical Limit Violation");
// That bound as the refusal to show (none for P = 0.5). The check always
// fails: its caller treats the input as refused either way.
std::optional<Refusal> PhysicalLimitCheck(double P, double X, double PL, double M);
