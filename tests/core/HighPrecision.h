#pragma once
// Independent references: Boost.Math evaluated in 50 decimal digits.
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

namespace ref {

using Real = boost::multiprecision::cpp_bin_float_50;

inline double tQuantile(double dof, double q) {
    return static_cast<double>(
        boost::math::quantile(boost::math::students_t_distribution<Real>(Real(dof)), Real(q)));
}
inline double tCdf(double dof, double x) {
    return static_cast<double>(
        boost::math::cdf(boost::math::students_t_distribution<Real>(Real(dof)), Real(x)));
}
inline double tPdf(double dof, double x) {
    return static_cast<double>(
        boost::math::pdf(boost::math::students_t_distribution<Real>(Real(dof)), Real(x)));
}
inline double normalCdf(double x) {
    return static_cast<double>(boost::math::cdf(boost::math::normal_distribution<Real>(), Real(x)));
}
inline double normalQuantile(double p) {
    return static_cast<double>(
        boost::math::quantile(boost::math::normal_distribution<Real>(), Real(p)));
}
// The standard uncertainty u of a normal distribution centred `above` below
// its upper limit and `below` above its lower one that holds the fraction p
// between them: P(above / u) + P(below / u) - 1 = p, by bisection.
inline double offsetNormalUncertainty(double above, double below, double p) {
    double lo = 1e-9 * (above + below), hi = 1e3 * (above + below);
    for (int i = 0; i < 200; ++i) {
        const double u = 0.5 * (lo + hi);
        (normalCdf(above / u) + normalCdf(below / u) - 1.0 > p ? lo : hi) = u;
    }
    return 0.5 * (lo + hi);
}
inline double ibeta(double a, double b, double x) {
    return static_cast<double>(boost::math::ibeta(Real(a), Real(b), Real(x)));
}
inline double gammaP(double a, double x) {
    return static_cast<double>(boost::math::gamma_p(Real(a), Real(x)));
}
inline double lgamma(double x) {
    return static_cast<double>(boost::math::lgamma(Real(x)));
}

}  // namespace ref
