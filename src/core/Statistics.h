#pragma once
// The statistics toolbox: Student's t quantile, containment probability and its
// inverse, inverse sine and cosine, the sensitivity of a combined uncertainty,
// Chauvenet's threshold and small helpers. Probabilities are fractions.
// Sidedness texts: "two-sided", "single-upper", anything else single-sided lower.

#include <QString>
#include <cmath>
#include <cstddef>
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

// Writes the coverage factor t with P(-t < T < t) = p for Student's T with dof
// degrees of freedom (0 < p < 1, dof > 0); 0 for arguments outside those ranges.
void StudentsTQuantile(double p, double dof, double& t);

// The regularized incomplete beta function I_x(a, b). For x outside 0..1 it
// is 0 with the warning to show (title "Bad Ju-Ju").
Refusable<double> BetaI(double a, double b, double x);
// The same without the warning: badArgument tells the caller instead.
double betaIQuiet(double a, double b, double x, bool& badArgument);
// The continued fraction behind BetaI.
double BetaContinuedFraction(double a, double b, double x);

inline const QString kBetaIBadArgumentText =
    QStringLiteral("Bad argument in the incomplete beta function (BetaI).");
inline const QString kBetaIBadArgumentTitle = QStringLiteral("Bad Ju-Ju");

// Writes the probability that bias + sigma*T lies within -L1..L2 (T normal, or
// Student's t for finite dof while the estimated value is not used). Leaves P
// untouched when sigma <= 0.
void ContainmentProbability(const Analysis& analysis, double sigma, double bias, double L1,
                            double L2, const QString& sidedness, double dof, double& P);
// The name the shell's callers use for ContainmentProbability.
inline void ConfidenceLimits(const Analysis& analysis, double sigma, double bias,
                             double lowerOffset, double upperOffset, const QString& sidedness,
                             double degreesOfFreedom, double& probability) {
    ContainmentProbability(analysis, sigma, bias, lowerOffset, upperOffset, sidedness,
                           degreesOfFreedom, probability);
}

// Writes the standard uncertainty whose containment probability is conf; 0 when
// there is none (including a two-sided search that does not converge).
void StdUncertaintyFromConfidence(const Analysis& analysis, double bias, double L1, double L2,
                                  const QString& sidedness, double dof, double conf, double& sigma);

// Arccosine and arcsine in radians; 0 for |x| > 1.
double InverseCosine(double x);
double InverseSine(double x);

// The derivative of a combined standard uncertainty with respect to u(i), for
// the components first..last with correlations rho (rho[row][column]) and
// inclusion flags. Indices outside an array count as absent.
template <class Values, class Matrix, class Flags>
double CombinedUncertaintySensitivity(const Values& u, const Matrix& rho, const Flags& include,
                                      int i, int first, int last);

// x - y rounded to 16 decimal places, half to even.
double RoundedDifference(double x, double y);

// Chauvenet's rejection threshold for a sample of n: the normal quantile of
// 1 - 1/(4n); 0 for n = 0.
double ChauvenetThreshold(int n);

// True unless x is an even whole number (within 1e-13 on x/2).
bool IsNotEvenNumber(double x);

// "Day ", "Week", "Month", "Year" for a value of 1, "" for other units of a
// value of 1, the units unchanged otherwise.
QString TimeUnitName(const QString& units, float value);

// ---------------------------------------------------------------------------

template <class Values, class Matrix, class Flags>
double CombinedUncertaintySensitivity(const Values& u, const Matrix& rho, const Flags& include,
                                      int i, int first, int last) {
    const auto inArray = [](const auto& a, int k) {
        return k >= 0 && static_cast<std::size_t>(k) < std::size(a);
    };
    const auto inRho = [&](int row, int col) {
        return inArray(rho, row) && inArray(rho[row], col);
    };
    const auto uOf = [&](int k) { return inArray(u, k) ? static_cast<double>(u[k]) : 0.0; };
    const auto included = [&](int k) { return inArray(include, k) && include[k] != 0; };

    double V = 0.0;
    for (int k = first; k <= last; ++k) {
        if (uOf(k) == 0.0 || !included(k))
            continue;
        V += uOf(k) * uOf(k);
        // The partner of a cross term counts whether or not it is included.
        for (int m = k + 1; m <= last && inRho(k, m); ++m) {
            V += 2.0 * rho[k][m] * uOf(k) * uOf(m);
        }
    }
    if (V == 0.0)
        return 0.0;

    double S = uOf(i);
    for (int m = first; m <= last; ++m) {
        if (!included(m))
            continue;
        double r = 0.0;
        if (inRho(m, i) && rho[m][i] != 0.0) {
            r = rho[m][i];
        } else if (inRho(i, m)) {
            r = rho[i][m];
        }
        S += r * uOf(m);
    }
    return std::abs(S) / std::sqrt(std::abs(V));
}
