#include <gtest/gtest.h>

#include <cmath>

#include "HighPrecision.h"
#include "core/MathLibrary.h"

namespace {

TEST(MathLibraryTest, MinAndMax) {
    EXPECT_EQ(iMax(-3, 2), 2);
    EXPECT_EQ(iMin(-3, 2), -3);
    EXPECT_EQ(dMax(2.5, -1.0), 2.5);
    EXPECT_EQ(dMin(2.5, -1.0), -1.0);
}

TEST(MathLibraryTest, NormalAndItsInverseMatchTablesAndHighPrecision) {
    EXPECT_NEAR(2.0 * Normal(1.959963984540054) - 1.0, 0.95, 1e-15);
    EXPECT_NEAR(InvNorm(0.975), 1.959963984540054, 1e-14);
    EXPECT_NEAR(InvNorm(0.95), 1.6448536269514722, 1e-14);
    for (double x : {-8.0, -3.0, -0.5, 0.0, 0.7, 2.0, 6.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(Normal(x), ref::normalCdf(x), 1e-15 * std::max(1.0, ref::normalCdf(x)));
    }
    for (double p : {1e-10, 0.001, 0.025, 0.5, 0.8, 0.999, 1.0 - 1e-12}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(InvNorm(p), ref::normalQuantile(p),
                    1e-12 * std::abs(ref::normalQuantile(p)) + 1e-15);
        EXPECT_NEAR(Normal(InvNorm(p)), p, 1e-14);
    }
}

TEST(MathLibraryTest, ArgumentOrderOfTheStudentsTFunctions) {
    // tDistribution(k, dof) is the two-sided probability; StudentsT(dof, q) the quantile.
    EXPECT_NEAR(StudentsT(10.0, 0.975), 2.228138851986, 1e-11);
    EXPECT_NEAR(tDistribution(2.228138851986, 10.0), 0.95, 1e-11);
    EXPECT_NEAR(StudentsT(1.0, 0.975), 12.706204736175, 1e-10);
    EXPECT_NEAR(StudentsT(2.0, 0.995), 9.924843200918, 1e-10);
    EXPECT_NEAR(StudentsT(30.0, 0.95), 1.697260886, 1e-9);
}

TEST(MathLibraryTest, StudentsTAgreesWithHighPrecision) {
    for (double dof : {1.0, 2.5, 7.0, 30.0, 250.0, 4999.0, 1e6}) {
        for (double q : {0.6, 0.9, 0.975, 0.9995}) {
            SCOPED_TRACE(testing::Message() << "dof " << dof << " q " << q);
            const double t = ref::tQuantile(dof, q);
            EXPECT_NEAR(StudentsT(dof, q), t, 1e-13 * t);
            EXPECT_NEAR(tDistribution(t, dof), 2.0 * q - 1.0, 1e-14);
        }
    }
}

TEST(MathLibraryTest, GammaFunctionsAgreeWithHighPrecision) {
    EXPECT_NEAR(Gammln(5.0), std::log(24.0), 1e-14);
    EXPECT_NEAR(Gammln(0.5), std::log(std::sqrt(3.14159265358979323846)), 1e-14);
    EXPECT_NEAR(Gammp(1.0, 2.0), 1.0 - std::exp(-2.0), 1e-15);
    // The chi-square table through P(dof/2, x/2): 5.9915 at 95 % for 2 degrees.
    EXPECT_NEAR(Gammp(1.0, 5.991464547 / 2.0), 0.95, 1e-9);
    for (double a : {0.3, 1.5, 10.0, 200.0}) {
        for (double x : {0.01, 1.0, 9.0, 250.0}) {
            SCOPED_TRACE(testing::Message() << "a " << a << " x " << x);
            EXPECT_NEAR(Gammp(a, x), ref::gammaP(a, x), 1e-14);
        }
        EXPECT_NEAR(Gammln(a), ref::lgamma(a), 1e-13 * std::max(1.0, std::abs(ref::lgamma(a))));
    }
}

TEST(MathLibraryTest, ArgumentsOutsideTheRangesGiveNoException) {
    EXPECT_TRUE(std::isnan(InvNorm(1.5)));
    EXPECT_TRUE(std::isinf(InvNorm(1.0)));
    EXPECT_TRUE(std::isnan(StudentsT(0.0, 0.9)));
    EXPECT_TRUE(std::isnan(tDistribution(1.0, -2.0)));
    EXPECT_TRUE(std::isnan(Gammp(-1.0, 1.0)));
    EXPECT_FALSE(std::isfinite(Gammln(0.0)));
}

}  // namespace
