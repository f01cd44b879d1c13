#include "core/MathLibrary.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <limits>

namespace {

namespace bp = boost::math::policies;

// Out-of-range arguments give NaN or infinity; nothing is thrown into the
// computation code, which has no handler for it.
using LibraryPolicy =
    bp::policy<bp::domain_error<bp::ignore_error>, bp::pole_error<bp::ignore_error>,
               bp::overflow_error<bp::ignore_error>, bp::underflow_error<bp::ignore_error>,
               bp::evaluation_error<bp::ignore_error>, bp::rounding_error<bp::ignore_error>,
               bp::promote_double<false>>;

using NormalDist = boost::math::normal_distribution<double, LibraryPolicy>;
using StudentsTDist = boost::math::students_t_distribution<double, LibraryPolicy>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::int32_t iMax(std::int32_t a, std::int32_t b) {
    return std::max(a, b);
}
std::int32_t iMin(std::int32_t a, std::int32_t b) {
    return std::min(a, b);
}
double dMax(double a, double b) {
    return a > b ? a : b;
}
double dMin(double a, double b) {
    return a < b ? a : b;
}

double Normal(double x) {
    if (std::isnan(x))
        return kNaN;
    return boost::math::cdf(NormalDist(), x);
}

double InvNorm(double p) {
    if (!(p >= 0.0 && p <= 1.0))
        return kNaN;
    return boost::math::quantile(NormalDist(), p);
}

double tDistribution(double k, double dof) {
    if (std::isnan(k) || !(dof > 0.0))
        return kNaN;
    const StudentsTDist dist(dof);
    // The upper tail keeps its precision where 1 - cdf would lose it.
    const double inside = 1.0 - 2.0 * boost::math::cdf(boost::math::complement(dist, std::abs(k)));
    return k < 0.0 ? -inside : inside;
}

double StudentsT(double dof, double q) {
    if (!(dof > 0.0) || !(q >= 0.0 && q <= 1.0))
        return kNaN;
    return boost::math::quantile(StudentsTDist(dof), q);
}

double Gammln(double x) {
    return boost::math::lgamma(x, LibraryPolicy());
}

double Gammp(double a, double x) {
    if (!(a > 0.0) || !(x >= 0.0))
        return kNaN;
    return boost::math::gamma_p(a, x, LibraryPolicy());
}
