#pragma once
// Inverses of the raised-cosine and quadratic error distributions, which have
// no closed form. Positions x are in half-widths from the centre.
//   cosine:    probability within +-x is x + sin(pi x)/pi
//   quadratic: probability within +-x is x (3 - x^2)/2
// A tolerance interval is L1 below and L2 above nominal (0: no limit on that
// side); mu is the distribution's centre measured from nominal.

#include <QString>
#include <array>
#include <cstdint>

#include "core/SearchResult.h"
#include "platform/Refusal.h"

// Percentages of the distribution below the lower limit (0) and above the upper
// limit (1); the parameter record keeps them as PctInTail.
using TailPercentages = std::array<double, 2>;

// x in 0..1 with x + sin(pi x)/pi = p; failed when the result is doubtful.
SearchResult CosineCdfInverse(double p);
// The same x by a shorter search, without a failure indication; 1 for p = 1.
double CosineCoveragePoint(double p);
// x in -1..1 with x (3 - x^2)/2 = p; 1 for p = 1.
double QuadraticCoveragePoint(double p);
// Probability beyond x of a cosine distribution of half-width a centred on 0.
double CosineTailProbability(double x, double a);
// Widens (x1, x2) until it brackets the root of 1 - x - sin(pi x)/pi - 2p; sets
// failed to -1 when it cannot.
void CosineQuantileBracket(double p, double& x1, double& x2, std::int16_t& failed);
// The point beyond which a cosine distribution leaves the one-sided tail
// probability p (0 < p < 0.5); 0 when there is none.
double SolveCosineQuantile(double p);
// Half-width A and centre mu of the cosine distribution that leaves the given
// tail percentages beyond -L1 and L2. False, outputs untouched, when the tails
// leave no answer (both 50 % or more).
bool CosineHalfWidthFromTwoLimits(double L1, double L2, double lowerTailPct, double upperTailPct,
                                  double& A, double& mu);

// 1/A of the cosine distribution centred at mu that holds p within -L1..L2, by
// bisection; 0 and failed when the search fails.
SearchResult CosineLimitBisection(double L1, double L2, double p, double mu);

enum class CosineLimitStatus {
    Solved,
    NoSolution,     // no attempt found a half-width
    InvalidLimits,  // a negative limit
    InvalidLimit,   // a single limit on the wrong side of the centre
};

struct CosineLimitResult {
    CosineLimitStatus status = CosineLimitStatus::NoSolution;
    double halfWidth = 0.0;  // 0 unless solved
    // The tail percentages it leaves; an element it does not concern stays as
    // it was passed in.
    TailPercentages pctInTail{};
    // A refused input, or a bisection along the way that did not settle (a
    // later attempt may still have solved it).
    bool failed = false;
};

// The half-width A of the cosine distribution centred at mu whose probability
// within the limits is p.
CosineLimitResult solveCosineLimits(double L1, double L2, double p, double mu,
                                    const TailPercentages& pctInTail);

inline const QString kCosineLimitsInvalidText =
    QStringLiteral("Tolerance limits are not valid.  Cosine limit solution is not possible.");
inline const QString kCosineLimitInvalidText =
    QStringLiteral("The tolerance limit is not valid.  Cosine limit solution is not possible.");

// solveCosineLimits with the refusal of invalid limits to show.
Refusable<CosineLimitResult> CosineLimitSolution(double L1, double L2, double p, double mu,
                                                 const TailPercentages& pctInTail);
