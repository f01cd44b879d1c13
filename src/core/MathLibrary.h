#pragma once
// The primitives of the computation core: normal, Student's t and gamma
// functions and the four minimum and maximum functions. Every other statistic
// is built on these. They report nothing: an argument outside a function's
// range gives NaN or an infinity, never an exception.

#include <cstdint>

// The computation core's value of pi, used in every formula.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;

std::int32_t iMax(std::int32_t a, std::int32_t b);
std::int32_t iMin(std::int32_t a, std::int32_t b);
double dMax(double a, double b);
double dMin(double a, double b);

// Standard normal cumulative probability.
double Normal(double x);
// The z with Normal(z) = p, for 0 < p < 1.
double InvNorm(double p);
// Probability that a Student's t variable with dof degrees of freedom lies
// between -k and +k. Note the order: the value first.
double tDistribution(double k, double dof);
// Student's t quantile of cumulative probability q. Note the order: the
// degrees of freedom first.
double StudentsT(double dof, double q);
// Natural logarithm of the gamma function, x > 0.
double Gammln(double x);
// Regularized lower incomplete gamma function P(a, x).
double Gammp(double a, double x);
