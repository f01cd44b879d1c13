/*
 * Checks the routines that turn distances to two limits and a containment probability into the
 * scale of a distribution. PlotStatistics reads and writes shared records in analysis and session,
 * so its test builds up state in steps and the order of the calls matters. The searches return a
 * SearchResult whose failed flag tells a missing solution from a real value. Most results are
 * judged by putting them back into the probability formula rather than by comparing them with
 * stored numbers.
 */
#include "core/DistributionScales.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HighPrecision.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

constexpr double kPiRef = 3.14159265358979323846;

class DistributionScalesTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings, so it has to be declared after it: members are initialised in
    // declaration order.
    NumberSettingsOf numbers_{settings};
};

TEST_F(DistributionScalesTest, PlotStatistics) {
    // Row 0 counts and row 1 does not, so the combined value is sqrt(0.3² + 0.4²) = 0.5. Letting
    // the 1.2 in would give 1.3.
    analysis.mainTable.TestProcessUncertainty = 0.3;
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 0.4;
    analysis.mainTable.rows[1].ErrorSourceStdUncertainty = 1.2;
    analysis.records.SUParameter.ToleranceUnitFactor = 0.0;
    analysis.mainTable.rows[0].IncludeInTotal = true;
    analysis.mainTable.rows[1].IncludeInTotal = false;
    analysis.mainTable.TotalDegreesOfFreedom = 4999.0;
    analysis.mainTable.TotalConfidence = 95.0;
    EXPECT_TRUE(PlotStatistics(analysis, session));
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_NEAR(session.TestProcessStdUncertainty, 0.5, 1e-15);
    EXPECT_NEAR(analysis.mainTable.TestProcessLimits, 0.5 * ref::tQuantile(4999, 0.975), 1e-9);

    // Student's t gives way to the normal quantile at 5000 degrees of freedom. The two limits
    // differ by about 2.4e-4 here, far more than either tolerance, so the pair of calls pins the
    // boundary.
    analysis.mainTable.TotalDegreesOfFreedom = 5000.0;
    EXPECT_TRUE(PlotStatistics(analysis, session));
    EXPECT_NEAR(analysis.mainTable.TestProcessLimits, 0.5 * ref::normalQuantile(0.975), 1e-12);

    // Excluded rows add nothing; a defined row keeps its value.
    analysis.mainTable.rows[0].IncludeInTotal = false;
    analysis.mainTable.rows[0].ErrorSourceDefined = true;
    session.BiasStdUncertainty[ParameterSide::Subject] = 9.0;
    EXPECT_TRUE(PlotStatistics(analysis, session));
    EXPECT_EQ(session.BiasStdUncertainty[ParameterSide::Subject], 9.0);
    EXPECT_NEAR(session.TestProcessStdUncertainty, 0.3, 1e-15);

    // With this flag set, the entered 12 degrees of freedom replace the 5000 still in the table.
    analysis.mainTable.TestProcessUncertaintyIsTotal = true;
    analysis.mainTable.EnteredDegreesOfFreedom = 12.0;
    EXPECT_TRUE(PlotStatistics(analysis, session));
    EXPECT_EQ(analysis.bias.PlotDegreesOfFreedom, 12.0f);
    EXPECT_NEAR(analysis.mainTable.TestProcessLimits, 0.3 * ref::tQuantile(12, 0.975), 1e-9);

    // 42 is a marker: at zero confidence the call returns false and must leave the earlier limit
    // alone.
    analysis.mainTable.TestProcessLimits = 42.0;
    analysis.mainTable.TotalConfidence = 0.0;
    EXPECT_FALSE(PlotStatistics(analysis, session));
    EXPECT_EQ(analysis.mainTable.TestProcessLimits, 42.0);
}

TEST_F(DistributionScalesTest, QuadraticFromTails) {
    double a = -1.0, b = -1.0;
    // Tails are given in percent. A 50 % tail has no usable answer and overwrites both outputs
    // with 0.
    QuadraticFromTails(1.0, 2.0, 50.0, 1.0, a, b);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    // With nothing beyond limits at -1 and 2, those limits are the ends of the distribution:
    // half-width (1 + 2) / 2 = 1.5, centre (2 - 1) / 2 = 0.5.
    QuadraticFromTails(1.0, 2.0, 0.0, 0.0, a, b);
    EXPECT_NEAR(a, 1.5, 1e-14);
    EXPECT_NEAR(b, 0.5, 1e-14);
    QuadraticFromTails(2.0, 2.0, 3.0, 3.0, a, b);
    EXPECT_NEAR(b, 0.0, 1e-14);
    // The tails the distribution leaves beyond the limits.
    QuadraticFromTails(1.0, 2.0, 3.0, 7.0, a, b);
    // Tail of a parabolic density past z half-widths: 0.5 at z = 0, falling to 0 at z = 1.
    const auto beyond = [](double z) { return (z * z * z - 3.0 * z + 2.0) / 4.0; };
    EXPECT_NEAR(beyond((1.0 + b) / a), 0.03, 1e-12);
    EXPECT_NEAR(beyond((2.0 - b) / a), 0.07, 1e-12);
}

TEST_F(DistributionScalesTest, NormalTailSplit) {
    // The offset is added to the lower distance and taken from the upper one: 1.5 + 0.5 = 2.5 -
    // 0.5 = 2. The 10 % outside then splits into 5 % a side.
    SearchResult pL = NormalTailSplit(0.5, 1.5, 2.5, 0.9, -1.0);  // centre midway
    EXPECT_FALSE(pL.failed);
    EXPECT_NEAR(pL.value, 0.05, 1e-7);
    // Asymmetric: one sigma meets both limits.
    pL = NormalTailSplit(0.2, 1.0, 2.0, 0.8, -1.0);
    ASSERT_FALSE(pL.failed);
    const double sigma = 1.2 / ref::normalQuantile(1.0 - pL.value);
    EXPECT_NEAR(ref::normalCdf(1.8 / sigma) - ref::normalCdf(-1.2 / sigma), 0.8, 1e-6);
    // With no distances at all the last argument comes back as the value, without a failure.
    // Asking for 100 % below is a failure.
    pL = NormalTailSplit(0.0, 0.0, 0.0, 0.8, 3.0);
    EXPECT_EQ(pL.value, 3.0);
    EXPECT_FALSE(pL.failed);
    pL = NormalTailSplit(0.2, 1.0, 2.0, 1.0, -1.0);
    EXPECT_EQ(pL.value, 0.0);
    EXPECT_TRUE(pL.failed);
}

TEST_F(DistributionScalesTest, CosineOffsetScale) {
    const double d = 1.7;
    // At x = π / (2d) both sines are 1, so the probability is (π + 2) / (2π) = 0.5 + 1/π, which
    // gives an exact reference.
    const SearchResult scale = CosineOffsetScale(d, d, 0.5 + 1.0 / kPiRef);
    EXPECT_FALSE(scale.failed);
    const double x = scale.value;
    EXPECT_NEAR(x, kPiRef / (2.0 * d), 1e-10 * x);
    // Unequal distances: the probability formula holds at the result.
    const double y = CosineOffsetScale(0.8, 1.1, 0.9).value;
    EXPECT_NEAR((y * 1.9 + std::sin(y * 0.8) + std::sin(y * 1.1)) / (2.0 * kPiRef), 0.9, 1e-12);
    const SearchResult none = CosineOffsetScale(0.0, 0.0, 0.9);
    EXPECT_EQ(none.value, 0.0);
    EXPECT_TRUE(none.failed);
}

TEST_F(DistributionScalesTest, UShapedScales) {
    // The same shape in three units: the search must not depend on the size of the limits.
    for (double scale : {1e-3, 1.0, 1e3}) {
        SCOPED_TRACE(scale);
        const SearchResult offset = UShapedOffsetScale(1.0 * scale, 1.2 * scale, 0.7);
        ASSERT_FALSE(offset.failed);
        const double x = offset.value;
        EXPECT_NEAR((std::asin(x * scale) + std::asin(x * 1.2 * scale)) / kPiRef, 0.7, 1e-9);

        const SearchResult centred = UShapedCentredHalfWidth(1.0 * scale, 1.5 * scale, 0.7);
        ASSERT_FALSE(centred.failed);
        const double a = centred.value;
        // A limit outside the half-width cuts nothing off, so its term is 0 instead of the NaN
        // that acos would return.
        const auto acos0 = [](double v) { return std::abs(v) > 1.0 ? 0.0 : std::acos(v); };
        EXPECT_NEAR(1.0 - (acos0(1.5 * scale / a) + acos0(scale / a)) / kPiRef, 0.7, 1e-9);
    }
    // No U-shaped distribution spanning both limits holds that much.
    const SearchResult offset = UShapedOffsetScale(0.1, 1.0, 0.99);
    EXPECT_EQ(offset.value, 0.0);
    EXPECT_TRUE(offset.failed);
    // A limit at the centre already excludes half the distribution, so 0.7 is out of reach.
    const SearchResult centred = UShapedCentredHalfWidth(0.0, 1.0, 0.7);
    EXPECT_EQ(centred.value, 0.0);
    EXPECT_TRUE(centred.failed);
}

TEST_F(DistributionScalesTest, QuadraticSingleSidedHalfWidth) {
    // The offset is subtracted for "Upper" (2 - 0.5) and added for "Lower" (2 + 0.5).
    EXPECT_NEAR(QuadraticSingleSidedHalfWidth(2.0, 0.5, 1.0, QStringLiteral("Upper")), 1.5, 1e-14);
    EXPECT_NEAR(QuadraticSingleSidedHalfWidth(2.0, 0.5, 1.0, QStringLiteral("Lower")), 2.5, 1e-14);
    // The side is matched with its case: "upper" is not recognised and gives 0.
    EXPECT_EQ(QuadraticSingleSidedHalfWidth(2.0, 0.5, 0.9, QStringLiteral("upper")), 0.0);
    // The cumulative probability at z half-widths is P.
    const double a = QuadraticSingleSidedHalfWidth(2.0, 0.0, 0.9, QStringLiteral("Upper"));
    const double z = 2.0 / a;
    EXPECT_NEAR(1.0 - (z * z * z - 3.0 * z + 2.0) / 4.0, 0.9, 1e-12);
}

}  // namespace
