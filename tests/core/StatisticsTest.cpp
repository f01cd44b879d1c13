#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "HighPrecision.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class StatisticsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

double quantile(double p, double dof) {
    double t = -1.0;
    StudentsTQuantile(p, dof, t);
    return t;
}

double containment(Analysis& analysis, double sigma, double bias, double L1, double L2,
                   const char* sidedness, double dof) {
    double P = -1.0;
    ContainmentProbability(analysis, sigma, bias, L1, L2, QString::fromLatin1(sidedness), dof, P);
    return P;
}

double stdUncertainty(Analysis& analysis, double bias, double L1, double L2, const char* sidedness,
                      double dof, double conf) {
    double sigma = -1.0;
    StdUncertaintyFromConfidence(analysis, bias, L1, L2, QString::fromLatin1(sidedness), dof, conf,
                                 sigma);
    return sigma;
}

TEST_F(StatisticsTest, StudentsTQuantileMatchesTheTable) {
    struct Row {
        double p, dof, t;
    };
    // Two-sided coverage factors of the published t table.
    for (const Row& r : {Row{0.95, 10, 2.228}, Row{0.95, 1, 12.706}, Row{0.99, 5, 4.032},
                         Row{0.90, 20, 1.725}, Row{0.99, 2, 9.925}, Row{0.95, 120, 1.980}}) {
        SCOPED_TRACE(testing::Message() << "p " << r.p << " dof " << r.dof);
        EXPECT_NEAR(quantile(r.p, r.dof), r.t, 5e-4);
    }
}

TEST_F(StatisticsTest, StudentsTQuantileAgreesWithHighPrecision) {
    for (double dof : {1.0, 2.0, 3.5, 10.0, 57.0, 250.0, 4999.0, 5000.0, 20000.0}) {
        for (double p : {0.5, 0.6827, 0.9, 0.95, 0.9973, 0.9999}) {
            SCOPED_TRACE(testing::Message() << "p " << p << " dof " << dof);
            const double t = ref::tQuantile(dof, (1.0 + p) / 2.0);
            EXPECT_NEAR(quantile(p, dof), t, 1e-10 * t);
        }
    }
}

TEST_F(StatisticsTest, StudentsTQuantileOfWholeDegreesStaysTheSameAcrossManyConfidences) {
    // Whole degrees of freedom asked again, over more confidences than a
    // recompute uses and in another order, give the first answer to the last
    // bit, and each answer is its own confidence's.
    const std::vector<double> dofs{1.0, 2.0, 7.0, 30.0, 611.0, 4998.0, 4999.0};
    std::vector<double> confidences;
    for (int c = 0; c < 20; ++c)
        confidences.push_back(0.5 + 0.0249 * c);
    std::vector<std::vector<double>> first(dofs.size(), std::vector<double>(confidences.size()));
    for (std::size_t d = 0; d < dofs.size(); ++d) {
        for (std::size_t c = 0; c < confidences.size(); ++c) {
            const double p = confidences[c];
            SCOPED_TRACE(testing::Message() << "p " << p << " dof " << dofs[d]);
            first[d][c] = quantile(p, dofs[d]);
            EXPECT_NEAR(first[d][c], ref::tQuantile(dofs[d], (1.0 + p) / 2.0), 1e-10 * first[d][c]);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t c = confidences.size(); c-- > 0;) {
            for (std::size_t d = 0; d < dofs.size(); ++d) {
                SCOPED_TRACE(testing::Message() << "p " << confidences[c] << " dof " << dofs[d]);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(quantile(confidences[c], dofs[d])),
                          std::bit_cast<std::uint64_t>(first[d][c]));
            }
        }
    }
}

TEST_F(StatisticsTest, StudentsTQuantileRefinementStaysCloseForHugeDegrees) {
    // Here the incomplete-beta check itself rounds beyond 1e-11, so the library's
    // value is refined within [t/2, 2t]; the result must stay near the true quantile.
    for (double dof : {1e5, 1e6, 1e8}) {
        for (double p : {0.5, 0.9, 0.95}) {
            SCOPED_TRACE(testing::Message() << "p " << p << " dof " << dof);
            const double t = ref::tQuantile(dof, (1.0 + p) / 2.0);
            EXPECT_NEAR(quantile(p, dof), t, 1e-7 * t);
        }
    }
}

TEST_F(StatisticsTest, StudentsTQuantileOutsideItsRangeGivesZero) {
    EXPECT_EQ(quantile(0.0, 10), 0.0);  // the library's 0 is passed on
    EXPECT_EQ(quantile(1.0, 10), 0.0);
    EXPECT_EQ(quantile(-0.5, 10), 0.0);
    EXPECT_EQ(quantile(0.95, 0), 0.0);
    EXPECT_EQ(quantile(0.95, -3), 0.0);
    EXPECT_EQ(quantile(std::nan(""), 10), 0.0);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(StatisticsTest, BetaIAgreesWithHighPrecisionAndItsEnds) {
    for (double a : {0.5, 2.0, 5.0, 125.0}) {
        for (double b : {0.5, 1.0, 3.0}) {
            EXPECT_EQ(BetaI(a, b, 0.0).value, 0.0);
            EXPECT_EQ(BetaI(a, b, 1.0).value, 1.0);
            for (double x : {0.01, 0.3, 0.5, 0.9, 0.999}) {
                SCOPED_TRACE(testing::Message() << a << " " << b << " " << x);
                const Refusable<double> I = BetaI(a, b, x);
                EXPECT_NEAR(I.value, ref::ibeta(a, b, x), 1e-11);
                EXPECT_FALSE(I.refused());
            }
        }
    }
}

TEST_F(StatisticsTest, BetaIOutsideZeroToOneWarnsAndGivesZero) {
    const Refusable<double> I = BetaI(2.0, 3.0, 1.5);
    EXPECT_EQ(I.value, 0.0);
    ASSERT_TRUE(I.refused());
    EXPECT_EQ(I.refusal->text, "Bad argument in the incomplete beta function (BetaI).");
    EXPECT_EQ(I.refusal->title, "Bad Ju-Ju");
    EXPECT_EQ(I.refusal->icon, MsgIcon::Exclamation);

    bool bad = false;
    EXPECT_EQ(betaIQuiet(2.0, 3.0, -0.1, bad), 0.0);
    EXPECT_TRUE(bad);
}

TEST_F(StatisticsTest, ContainmentSwitchesToNormalAtFiveThousandDegrees) {
    const double normal = 2.0 * ref::normalCdf(1.96) - 1.0;
    EXPECT_NEAR(containment(analysis, 1, 0, 1.96, 1.96, "two-sided", 5000), normal, 1e-14);
    EXPECT_NEAR(containment(analysis, 1, 0, 1.96, 1.96, "two-sided", 1e9), normal, 1e-14);
    EXPECT_NEAR(containment(analysis, 1, 0, 1.96, 1.96, "two-sided", 0), normal, 1e-14);
    const double t4999 = 2.0 * ref::tCdf(4999, 1.96) - 1.0;
    EXPECT_NEAR(containment(analysis, 1, 0, 1.96, 1.96, "two-sided", 4999), t4999, 1e-14);
    EXPECT_LT(t4999, normal - 1e-6);  // the two really differ there

    analysis.mainTable.UseEstimatedValue = true;
    EXPECT_NEAR(containment(analysis, 1, 0, 1.96, 1.96, "two-sided", 10), normal, 1e-14);
}

TEST_F(StatisticsTest, ContainmentBySidednessWithBias) {
    // sigma 2, bias 0.5, limits -3 and +4, 7 degrees of freedom.
    const double xl = (0.5 + 3.0) / 2.0;
    const double xu = (4.0 - 0.5) / 2.0;
    const double Fl = ref::tCdf(7, xl);
    const double Fu = ref::tCdf(7, xu);
    EXPECT_NEAR(containment(analysis, 2, 0.5, 3, 4, "two-sided", 7), Fu + Fl - 1.0, 1e-14);
    EXPECT_NEAR(containment(analysis, 2, 0.5, 3, 4, "single-upper", 7), Fu, 1e-14);
    EXPECT_NEAR(containment(analysis, 2, 0.5, 3, 4, "single-lower", 7), Fl, 1e-14);
    EXPECT_NEAR(containment(analysis, 2, 0.5, 3, 4, "anything", 7), Fl, 1e-14);
    // A bias beyond the upper limit gives a negative standardized distance.
    EXPECT_NEAR(containment(analysis, 1, 5, 3, 4, "single-upper", 7), ref::tCdf(7, -1.0), 1e-14);
}

TEST_F(StatisticsTest, ContainmentLeavesTheOutputForNoSigma) {
    EXPECT_EQ(containment(analysis, 0, 0, 1, 1, "two-sided", 10), -1.0);
    EXPECT_EQ(containment(analysis, -1, 0, 1, 1, "two-sided", 10), -1.0);
}

TEST_F(StatisticsTest, ContainmentResetsTheHourglassAfterStudentsT) {
    ui_->setHourglass(true);
    containment(analysis, 1, 0, 2, 2, "two-sided", 300);
    EXPECT_FALSE(ui_->hourglass());
    ui_->setHourglass(true);
    containment(analysis, 1, 0, 2, 2, "two-sided", 6000);  // normal: the pointer is left alone
    EXPECT_TRUE(ui_->hourglass());
}

TEST_F(StatisticsTest, StdUncertaintyInvertsTheContainment) {
    struct Case {
        double bias, L1, L2;
        const char* sidedness;
        double dof, conf;
    };
    for (const Case& c :
         {Case{0, 1, 1, "two-sided", 0, 0.95}, Case{0.3, 1, 2, "two-sided", 0, 0.9},
          Case{0, 1, 1, "two-sided", 8, 0.95}, Case{-0.2, 2, 1, "two-sided", 4, 0.99},
          Case{0.1, 0, 2, "single-upper", 0, 0.95}, Case{0.1, 2, 0, "single-lower", 12, 0.8}}) {
        SCOPED_TRACE(testing::Message() << c.sidedness << " bias " << c.bias << " dof " << c.dof);
        const double sigma =
            stdUncertainty(analysis, c.bias, c.L1, c.L2, c.sidedness, c.dof, c.conf);
        ASSERT_GT(sigma, 0.0);
        EXPECT_NEAR(containment(analysis, sigma, c.bias, c.L1, c.L2, c.sidedness, c.dof), c.conf,
                    1e-10);
    }
    // Closed forms: symmetric normal limits and a single upper limit.
    EXPECT_NEAR(stdUncertainty(analysis, 0, 1, 1, "two-sided", 0, 0.95),
                1.0 / ref::normalQuantile(0.975), 1e-12);
    EXPECT_NEAR(stdUncertainty(analysis, 0.5, 0, 3, "single-upper", 0, 0.95),
                2.5 / ref::normalQuantile(0.95), 1e-12);
    EXPECT_NEAR(stdUncertainty(analysis, 0, 0, 3, "single-upper", 10, 0.95),
                3.0 / ref::tQuantile(10, 0.95), 1e-12);
}

TEST_F(StatisticsTest, StdUncertaintyWithoutAnAnswerGivesZero) {
    // No limits: no starting point for the iteration.
    EXPECT_EQ(stdUncertainty(analysis, 0, 0, 0, "two-sided", 0, 0.95), 0.0);
    // A confidence of one half leaves a single-sided limit no finite sigma.
    EXPECT_EQ(stdUncertainty(analysis, 0, 0, 1, "single-upper", 0, 0.5), 0.0);
    // A bias far outside the limits: the two-sided probability can never reach 95 %.
    EXPECT_EQ(stdUncertainty(analysis, 50, 1, 1, "two-sided", 0, 0.95), 0.0);
    EXPECT_EQ(stdUncertainty(analysis, 50, 1, 1, "two-sided", 6, 0.95), 0.0);
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(StatisticsTest, InverseCosineAndSine) {
    const double pi = 3.14159265358979;
    EXPECT_EQ(InverseCosine(1.0000001), 0.0);
    EXPECT_EQ(InverseCosine(-1.5), 0.0);
    EXPECT_EQ(InverseCosine(1.0), 0.0);
    EXPECT_EQ(InverseCosine(-1.0), pi);
    EXPECT_EQ(InverseCosine(0.0), pi / 2.0);
    EXPECT_EQ(InverseSine(1.0000001), 0.0);
    EXPECT_EQ(InverseSine(1.0), pi / 2.0);
    EXPECT_EQ(InverseSine(-1.0), -pi / 2.0);
    EXPECT_EQ(InverseSine(0.0), 0.0);
    for (double x : {-0.999, -0.5, 0.1, 0.8660254037844386}) {
        EXPECT_NEAR(InverseCosine(x), std::acos(x), 1e-13);
        EXPECT_NEAR(InverseSine(x), std::asin(x), 1e-13);
    }
}

TEST_F(StatisticsTest, SensitivityOfACombinedUncertainty) {
    const std::vector<double> u{3.0, 4.0, 12.0, 5.0};
    const std::vector<int> include{1, 1, 0, 1};
    const std::vector<std::vector<double>> none(4, std::vector<double>(4, 0.0));
    // Uncorrelated: u(i) / sqrt(sum of the included u^2) = 4 / sqrt(50).
    EXPECT_NEAR(CombinedUncertaintySensitivity(u, none, include, 1, 0, 3), 4.0 / std::sqrt(50.0),
                1e-15);

    // rho(0,1) = 0.5: V = 9 + 16 + 25 + 2*0.5*3*4 = 62; S for i = 0 is 3 + 0.5*4.
    std::vector<std::vector<double>> rho = none;
    rho[0][1] = 0.5;
    EXPECT_NEAR(CombinedUncertaintySensitivity(u, rho, include, 0, 0, 3), 5.0 / std::sqrt(62.0),
                1e-15);
    // The partner of a cross term counts even when it is excluded: rho(0,2) adds 2*r*3*12.
    rho[0][2] = 0.25;
    EXPECT_NEAR(CombinedUncertaintySensitivity(u, rho, include, 0, 0, 3), 5.0 / std::sqrt(80.0),
                1e-15);

    const std::vector<double> zeros{0.0, 0.0};
    EXPECT_EQ(CombinedUncertaintySensitivity(zeros, none, std::vector<int>{1, 1}, 0, 0, 1), 0.0);
    // Indices beyond the arrays count as absent rather than being read.
    EXPECT_NEAR(CombinedUncertaintySensitivity(u, none, include, 1, 0, 9), 4.0 / std::sqrt(50.0),
                1e-15);
}

TEST_F(StatisticsTest, RoundedDifferenceDropsResiduesBelowTheSixteenthDecimal) {
    EXPECT_EQ(RoundedDifference(0.3, 0.1 + 0.2), -1e-16);
    EXPECT_EQ(RoundedDifference(4e-17, 0.0), 0.0);
    EXPECT_EQ(RoundedDifference(6e-17, 0.0), 1e-16);
    EXPECT_EQ(RoundedDifference(0.75, 0.25), 0.5);
    EXPECT_EQ(RoundedDifference(12.5, 0.25), 12.25);
}

TEST_F(StatisticsTest, ChauvenetThreshold) {
    EXPECT_EQ(ChauvenetThreshold(0), 0.0);
    struct Row {
        int n;
        double z;
    };
    // The normal quantile of 1 - 1/(4n); the published criterion: 1.96 for 10, 2.24 for 20,
    // 2.81 for 100.
    for (const Row& r : {Row{10, 1.96}, Row{20, 2.24}, Row{100, 2.81}, Row{1, 0.674}}) {
        SCOPED_TRACE(r.n);
        EXPECT_NEAR(ChauvenetThreshold(r.n), ref::normalQuantile(1.0 - 1.0 / (4.0 * r.n)), 1e-12);
        EXPECT_NEAR(ChauvenetThreshold(r.n), r.z, 5e-3);
    }
    EXPECT_EQ(ChauvenetThreshold(-5), 0.0);
}

TEST_F(StatisticsTest, IsNotEvenNumber) {
    struct Row {
        double x;
        bool notEven;
    };
    for (const Row& r : {Row{4, false}, Row{5, true}, Row{3, true}, Row{0, false}, Row{-6, false},
                         Row{1, true}, Row{2.5, true}, Row{4.0000000000001, false},
                         Row{4.000000000001, true}, Row{100, false}, Row{99.9, true}}) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(IsNotEvenNumber(r.x), r.notEven);
    }
}

TEST_F(StatisticsTest, TimeUnitName) {
    EXPECT_EQ(TimeUnitName("Days", 1.0f), "Day ");
    EXPECT_EQ(TimeUnitName("Weeks", 1.0f), "Week");
    EXPECT_EQ(TimeUnitName("Months", 1.0f), "Month");
    EXPECT_EQ(TimeUnitName("Years", 1.0f), "Year");
    EXPECT_EQ(TimeUnitName("Hours", 1.0f), "");
    EXPECT_EQ(TimeUnitName("Days", 2.0f), "Days");
    EXPECT_EQ(TimeUnitName("Days", 1.01f), "Days");
}

}  // namespace
