/*
 * Checks the calculation of degrees of freedom from a stated or counted percentage, together with
 * the code that reads its entries, refuses bad ones, shows and stores the result and loads it
 * back. The expected ν comes from closedForm, which works in 50 digits and is itself held against
 * plain decimal figures. The fixture builds calc once from its session block, so a test writes to
 * block, passes calc to the function and then reads the effects in block again. Number separators
 * and units have to be set before entries are parsed, which SetUp does for each test.
 */
#include "core/TypeBDegreesOfFreedom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "core/HighPrecision.h"
#include "model/analysis/Settings.h"
#include "support/TestEnvironment.h"

namespace {

using Kind = DofResult::Kind;
const QString kSign = QString(QChar(0x221E));

// ν = ½ [(σL/L)² + (π/2)·exp(z²)·σp²/z²]⁻¹ in 50 digits, σL = ΔL/√3 and σp²
// = e²/3 (a stated uncertainty) or p(1 − p)/n (a count). The quantile is
// taken at the double (1 + p)/2 the computation sees: near p = 1 its rounding
// alone moves z by more than the forms may differ.
double closedForm(double p, double sigmaP2, double L, double dL) {
    using ref::Real;
    const Real z =
        boost::math::quantile(boost::math::normal_distribution<Real>(), Real((1.0 + p) / 2.0));
    const Real pi = boost::math::constants::pi<Real>();
    const Real sigmaL = Real(dL) / sqrt(Real(3));
    // For p = 0.95, e = 0.05, L = 1 and dL = 0: z² = 3.8415, exp(z²) = 46.59, so the second term
    // is 1.5708 · 46.59 · 0.000833 / 3.8415 = 0.015877 and ν = 1 / (2 · 0.015877) = 31.49. Both
    // terms are relative variances, so they can be added whatever the unit of L. L must not be 0
    // here, nor z, which is 0 at p = 0.
    const Real sum =
        (sigmaL / Real(L)) * (sigmaL / Real(L)) + pi / 2 * exp(z * z) * Real(sigmaP2) / (z * z);
    // Rounding to double happens once, at the end, so the reference carries no accumulated error
    // of its own.
    return static_cast<double>(Real(1) / (2 * sum));
}
// Here e is a fraction, 0.05 for 5 %, and the half-width of a uniform distribution, whose variance
// is e²/3 = 0.000833.
double statedUncertainty(double p, double e, double L, double dL) {
    return closedForm(p, e * e / 3.0, L, dL);
}
// 19 of 20 gives p = 0.95 and a variance of 0.95 · 0.05 / 20 = 0.002375. With x = 0 or x = n that
// variance would be 0 and z would be 0 or infinite, so tests of those counts call closedForm
// directly with a replacement fraction.
double counted(double x, double n, double L, double dL) {
    const double p = x / n;
    return closedForm(p, p * (1 - p) / n, L, dL);
}

// Holds one session block and the calculator's view of it. Members are initialised in the order
// they are declared, which the two pairs below depend on.
class TypeBDegreesOfFreedomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts, such as 4,999 and 1,000,000,000, need a comma for grouping and a
        // point for decimals. Both are set before the call that puts the separators of these
        // settings to use.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        // The entries carry this unit as a suffix, and loading a stored limit of 0.5 is expected
        // to show 0.5 mV.
        block.DofCalcUnits = QStringLiteral("mV");
    }
    // Tab 0 takes a percentage and its uncertainty, tab 1 a lower and an upper percentage, tab 2 a
    // count within a total, tab 3 a percentage of a total. The entries come in the order
    // percentage, uncertainty or upper percentage, limits, uncertainty of the limits, count,
    // total; trailing ones that a case leaves out keep their defaults.
    DofComputation compute(int tab, DofTabEntries e) {
        return ComputeDegreesOfFreedom(calc, tab, e);
    }

    // Must stand before calc, which is built from it.
    Session block;
    // The calculator's values of the block.
    DofCalcBlock calc = dofCalcBlockOf(block);
    // Must stand before numbers_, which is constructed with it.
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

// Runs the four tabs through finite, infinite and empty results. An uncertainty of 0 on tab 0 is
// infinite, while equal bounds on tab 1 give an empty result. The range 90 to 100 has the centre
// 95 and the half-width 5, so it shares its reference with 95 ± 5. For 20 of 20 the fraction is
// 0.5^(1/20) = 0.9659, for 0 of 20 its complement 0.0341.
TEST_F(TypeBDegreesOfFreedomTest, EachMethodAgainstTheClosedForm) {
    struct Case {
        const char* name;
        int tab;
        DofTabEntries entries;
        Kind kind;
        double nu;  // the reference for a finite result
        const char* caption;
    } cases[] = {
        {"95 % ± 5 %, ΔL 0",
         0,
         {"95", "5", "1 mV", "0 mV"},
         Kind::Finite,
         statedUncertainty(0.95, 0.05, 1, 0),
         "31"},
        {"95 % ± 5 %, ΔL 0.1",
         0,
         {"95", "5", "1 mV", "0.1 mV"},
         Kind::Finite,
         statedUncertainty(0.95, 0.05, 1, 0.1),
         "26"},
        {"95 % ± 0 %: nothing uncertain", 0, {"95", "0", "1 mV", "0 mV"}, Kind::Infinite, 0, "∞"},
        {"100 % ± 5 %", 0, {"100", "5", "1 mV", "0 mV"}, Kind::Infinite, 0, "∞"},
        {"5 % ± 6 %", 0, {"5", "6", "1 mV", "0 mV"}, Kind::Empty, 0, ""},
        {"95 % ± 100 %", 0, {"95", "100", "1 mV", "0 mV"}, Kind::Empty, 0, ""},
        {"between 90 % and 100 %",
         1,
         {"90", "100", "1 mV", "0 mV"},
         Kind::Finite,
         statedUncertainty(0.95, 0.05, 1, 0),
         "31"},
        {"between 95 % and 95 %", 1, {"95", "95", "1 mV", "0 mV"}, Kind::Empty, 0, ""},
        {"19 of 20",
         2,
         {"", "", "1 mV", "0 mV", "19", "20"},
         Kind::Finite,
         counted(19, 20, 1, 0),
         "11"},
        {"20 of 20",
         2,
         {"", "", "1 mV", "0 mV", "20", "20"},
         Kind::Finite,
         closedForm(std::pow(0.5, 1.0 / 20),
                    std::pow(0.5, 1.0 / 20) * (1 - std::pow(0.5, 1.0 / 20)) / 20, 1, 0),
         "10"},
        // Below one degree of freedom is the weakest evidence, never "infinite".
        {"0 of 20",
         2,
         {"", "", "1 mV", "0 mV", "0", "20"},
         Kind::Finite,
         closedForm(1 - std::pow(0.5, 1.0 / 20),
                    std::pow(0.5, 1.0 / 20) * (1 - std::pow(0.5, 1.0 / 20)) / 20, 1, 0),
         "1"},
        {"21 of 20", 2, {"", "", "1 mV", "0 mV", "21", "20"}, Kind::Empty, 0, ""},
        {"n blank", 2, {"", "", "1 mV", "0 mV", "5", ""}, Kind::Infinite, 0, "∞"},
        {"95 % of 20",
         3,
         {"95", "", "1 mV", "0.1 mV", "", "20"},
         Kind::Finite,
         counted(19, 20, 1, 0.1),
         "10"},
        {"100 % of 20", 3, {"100", "", "1 mV", "0 mV", "", "20"}, Kind::Empty, 0, ""},
        // Limits known only by their uncertainty: ν goes to 0, shown as 1.
        {"limit 0 ± 0.1", 0, {"95", "5", "0 mV", "0.1 mV"}, Kind::Finite, 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DofComputation r = compute(c.tab, c.entries);
        // The refusal is checked first because a refused entry carries no result, and its text
        // then explains the failure. The check after it guards the dereferences below.
        ASSERT_FALSE(r.refusal) << r.refusal->text.toStdString();
        ASSERT_TRUE(r.result);
        EXPECT_EQ(r.result->kind, c.kind);
        if (c.kind == Kind::Finite) {
            // Relative above 1 and absolute below it: 31.49 may be off by about 3e-9, anything
            // under 1 by 1e-10. A purely relative bound would demand exact equality where the
            // reference is 0, as for the limit of 0.
            EXPECT_NEAR(r.result->nu, c.nu, 1e-10 * std::max(c.nu, 1.0));
        }
        EXPECT_EQ(dofResultCaption(*r.result), QString::fromUtf8(c.caption));
    }
    // The published figures of the same cases.
    EXPECT_NEAR(statedUncertainty(0.95, 0.05, 1, 0), 31.492, 5e-4);
    // A known dL adds (0.1² / 3) = 0.003333 to the 0.015877 of the percentage, so ν drops to 1 /
    // (2 · 0.019210) = 26.03.
    EXPECT_NEAR(statedUncertainty(0.95, 0.05, 1, 0.1), 26.028, 5e-4);
    // The same factor with the variance of a count: 19.052 · 0.002375 = 0.045249, and 1 / (2 ·
    // 0.045249) = 11.05. These literals keep a mistake in the reference from going unnoticed when
    // the code under test shares it.
    EXPECT_NEAR(counted(19, 20, 1, 0), 11.050, 5e-4);
}

// A count of all or none would put p at 1 or 0, where the formula breaks down. The fraction used
// instead is the one at which such a count turns up half the time: p^20 = 0.5 gives p = 0.965936.
TEST_F(TypeBDegreesOfFreedomTest, CountsOfAllOrNoneTakeTheHalfwayFraction) {
    compute(2, {"", "", "1 mV", "0 mV", "20", "20"});
    // Computing also writes to the block, as a percentage rather than a fraction.
    EXPECT_NEAR(block.DofCalcConfidence, 96.5936, 5e-5);
    EXPECT_EQ(block.DofCalcEquivalentSampleSize, 20.0);
    const DofComputation none = compute(2, {"", "", "1 mV", "0 mV", "0", "20"});
    // None of 20 mirrors all of 20: 100 − 96.5936 = 3.4064.
    EXPECT_NEAR(block.DofCalcConfidence, 3.4064, 5e-5);
    EXPECT_NEAR(none.result->nu, 0.352, 5e-4);
    // A ν of 0.352 is first raised to 1, then 1 is added to turn degrees of freedom into a sample
    // size, which gives 2.
    EXPECT_EQ(committedEquivalentSampleSize(*none.result), 2.0);
}

// Each case expects one box to be blamed, with its exact title and text. The order of the checks
// matters where two entries are bad: 150 ± 100 is refused for its uncertainty, 150 ± 5 for the
// percentage. On tab 1 DeltaConf is the box of the upper percentage. For -1e309 the size is
// reported, not the sign.
TEST_F(TypeBDegreesOfFreedomTest, RefusedEntriesNameTheirBoxAndKeepTheResult) {
    struct Case {
        const char* name;
        int tab;
        DofTabEntries entries;
        DofBox box;
        const char* title;
        const char* text;
    } cases[] = {
        {"150 % ± 100 %",
         0,
         {"150", "100", "1 mV", "0 mV"},
         DofBox::DeltaConf,
         "Invalid Probability",
         "Must be less than 100."},
        {"negative uncertainty",
         0,
         {"95", "-5", "1 mV", "0 mV"},
         DofBox::DeltaConf,
         "Invalid Probability",
         "Must be greater than or equal to zero."},
        {"negative ΔL",
         0,
         {"95", "5", "1 mV", "-0.1 mV"},
         DofBox::DeltaLimits,
         "Invalid Limits",
         "Must be greater than or equal to zero."},
        {"negative lower percentage",
         1,
         {"-5", "100", "1 mV", "0 mV"},
         DofBox::Conf,
         "Invalid Probability",
         "Must be greater than or equal to zero."},
        {"negative upper percentage",
         1,
         {"5", "-100", "1 mV", "0 mV"},
         DofBox::DeltaConf,
         "Invalid Probability",
         "Must be greater than or equal to zero."},
        {"negative ΔL of a count",
         2,
         {"", "", "1 mV", "-1 mV", "19", "20"},
         DofBox::DeltaLimits,
         "Invalid Limits",
         "Must be greater than or equal to zero."},
        // Beyond what the methods say: no entry may pass for a number it is not.
        {"letters",
         0,
         {"abc", "5", "1 mV", "0 mV"},
         DofBox::Conf,
         "Invalid Probability",
         "Must be a number."},
        {"letters in the limits",
         3,
         {"95", "", "lots mV", "0 mV", "", "20"},
         DofBox::Limits,
         "Invalid Limits",
         "Must be a number."},
        {"150 % ± 5 %",
         0,
         {"150", "5", "1 mV", "0 mV"},
         DofBox::Conf,
         "Invalid Probability",
         "Must be less than or equal to 100."},
        {"range above 100 %",
         1,
         {"90", "120", "1 mV", "0 mV"},
         DofBox::DeltaConf,
         "Invalid Probability",
         "Must be less than or equal to 100."},
        {"150 % of 20",
         3,
         {"150", "", "1 mV", "0 mV", "", "20"},
         DofBox::Conf,
         "Invalid Probability",
         "Must be less than or equal to 100."},
        {"1e300 as ΔL",
         0,
         {"95", "5", "1 mV", "1e300 mV"},
         DofBox::DeltaLimits,
         "Invalid Limits",
         "Must be less than 1E+100."},
        {"1e300 as the limit",
         2,
         {"", "", "1e300 mV", "0 mV", "19", "20"},
         DofBox::Limits,
         "Invalid Limits",
         "Must be less than 1E+100."},
        // beyond a double: never read as 0
        {"1e309 as the percentage",
         0,
         {"1e309", "5", "1 mV", "0 mV"},
         DofBox::Conf,
         "Invalid Probability",
         "Must be less than 1E+100."},
        {"-1e309 as ΔL",
         0,
         {"95", "5", "1 mV", "-1e309 mV"},
         DofBox::DeltaLimits,
         "Invalid Limits",
         "Must be less than 1E+100."},
        {"n past any count",
         2,
         {"", "", "1 mV", "0 mV", "19", "99999999999"},
         DofBox::Total,
         "Invalid Sample Size",
         "Must be less than 1,000,000,000."},
        {"negative limit",
         0,
         {"95", "5", "-1 mV", "0 mV"},
         DofBox::Limits,
         "Invalid Limits",
         "Must be greater than or equal to zero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DofComputation r = compute(c.tab, c.entries);
        ASSERT_TRUE(r.refusal);
        // A refusal and a result exclude each other, so a caller can decide by either one.
        EXPECT_FALSE(r.result);
        EXPECT_EQ(r.refusedBox, c.box);
        EXPECT_EQ(r.refusal->title, QString::fromLatin1(c.title));
        EXPECT_EQ(r.refusal->text, QString::fromLatin1(c.text));
        EXPECT_EQ(r.refusal->icon, MsgIcon::Information);
    }
}

// Entries are evaluated while the user types, so an unfinished number such as a lone sign or an
// exponent without digits must not raise a message. Letters, by contrast, are refused in the test
// above.
TEST_F(TypeBDegreesOfFreedomTest, NumbersStillBeingTypedAreNoRefusal) {
    for (const char* typing : {"", "-", ".", "9", "1e", "1E-"}) {
        SCOPED_TRACE(typing);
        // The unit is appended, so the empty case leaves a bare unit in the box. Whether a result
        // comes back is left open here.
        EXPECT_FALSE(compute(0, {"95", "5", "1 mV", QString::fromLatin1(typing) + " mV"}).refusal);
    }
}

// The core over a grid: the divided-through form the code uses equals the
// closed form within 1e-12 relative, for both kinds of uncertainty of p.
TEST_F(TypeBDegreesOfFreedomTest, CoreEqualsTheClosedFormOverAGrid) {
    // Putting σL = ΔL/√3 into the closed form and multiplying through by 3 gives ν = 3 /
    // (2·(ΔL/L)² + 3π·exp(z²)·σp²/z²). A stated uncertainty has σp² = e²/3, which leaves π·e², so
    // e² goes with the factor π and a true variance with 3π. The 15 digits given here are good to
    // about 1e-15 relative, well inside the tolerance.
    constexpr double kPiValue = 3.14159265358979;
    constexpr double kThreePiValue = 9.42477796076937;
    // The ends of the range strain different parts of the formula: at 0.05 z is about 0.063 and
    // the division by z² dominates, at 0.999999 z is about 4.9 and exp(z²) exceeds 1e10.
    for (double p : {0.05, 0.5, 0.6827, 0.9, 0.95, 0.99, 0.9973, 0.999999}) {
        for (double L : {1e-6, 0.5, 1.0, 250.0, 1e9}) {
            // dL is scaled with L, so the expected ν depends on their ratio alone and has to stay
            // the same from L = 1e-6 to L = 1e9.
            for (double relDL : {0.0, 0.01, 0.1, 1.0, 10.0}) {
                const double dL = relDL * L;
                for (double e : {0.001, 0.01, 0.05, 0.2}) {
                    // The square of e is passed here, whereas statedUncertainty takes e and
                    // squares it itself.
                    const DofResult r = typeBDegreesOfFreedom(p, e * e, kPiValue, L, dL);
                    ASSERT_EQ(r.kind, Kind::Finite);
                    const double want = statedUncertainty(p, e, L, dL);
                    EXPECT_NEAR(r.nu, want, 1e-12 * want) << p << " " << L << " " << dL << " " << e;
                }
                for (double n : {2.0, 20.0, 1000.0}) {
                    // The variance of a fraction p seen in n trials, for example 0.5 · 0.5 / 2 =
                    // 0.125. It goes in without the division by 3 that a stated half-width needs.
                    const double V = p * (1 - p) / n;
                    const DofResult r = typeBDegreesOfFreedom(p, V, kThreePiValue, L, dL);
                    const double want = closedForm(p, V, L, dL);
                    EXPECT_NEAR(r.nu, want, 1e-12 * want) << p << " " << L << " " << dL << " " << n;
                }
            }
        }
    }
}

// The caption rounds ν to a whole number of at least 1, and the committed value is that number
// plus 1: 1234.3 shows 1,234 and commits 1235. A ν of 4999.4 already counts as infinite, while
// 4999.0 is still shown. Infinite and empty results both commit 0, so the stored number alone
// cannot tell them apart.
TEST_F(TypeBDegreesOfFreedomTest, ShowingAndCommittingTheResult) {
    struct Case {
        DofResult result;
        const char* caption;
        double committed;
    } cases[] = {
        {{Kind::Finite, 4999.4}, "∞", 0},
        {{Kind::Finite, 4999.0}, "4,999", 5000},
        {{Kind::Finite, 1234.3}, "1,234", 1235},
        {{Kind::Finite, 31.492}, "31", 32},
        {{Kind::Finite, 0.352}, "1", 2},
        {{Kind::Infinite}, "∞", 0},
        {{Kind::Empty}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(dofResultCaption(c.result), QString::fromUtf8(c.caption));
        EXPECT_EQ(committedEquivalentSampleSize(c.result), c.committed);
    }
}

// Tabs and stored methods are numbered differently: tab 0 stores method 1, tab 1 method 4, tab 2
// method 2 and tab 3 method 3. The commits follow one another on the same block, so later checks
// also see what earlier tabs left behind.
TEST_F(TypeBDegreesOfFreedomTest, OkStoresTheActiveTab) {
    commitDofTab(calc, 1, {"90", "100", "0.5 mV", "0.1 mV"});
    EXPECT_EQ(block.DofCalcMethod, 4);
    // The bounds 90 and 100 are stored as their centre, 95, and their full width, 10, not the
    // half-width of 5.
    EXPECT_EQ(block.DofCalcConfidence, 95.0);
    EXPECT_EQ(block.DofCalcDeltaConfidence, 10.0);
    EXPECT_EQ(block.DofCalcDeltaLimits, 0.1);
    // The limit is kept as text without its unit.
    EXPECT_EQ(block.DofCalcLimitText, QStringLiteral("0.5"));
    EXPECT_EQ(block.DofCalcCountTotal, 0);

    commitDofTab(calc, 3, {"95", "", "0.5 mV", "0 mV", "", "20"});
    EXPECT_EQ(block.DofCalcMethod, 3);
    // The count is derived from the percentage: 95 % of 20 is 19.
    EXPECT_EQ(block.DofCalcCountWithin, 19);
    EXPECT_EQ(block.DofCalcCountTotal, 20);
    EXPECT_EQ(block.DofCalcSampleSize, 20.0);

    // Limits without a unit are accepted as well.
    commitDofTab(calc, 2, {"", "", "2", "0", "19", "20"});
    EXPECT_EQ(block.DofCalcMethod, 2);
    EXPECT_EQ(block.DofCalcCountWithin, 19);
    // Derived in the other direction, from 19 / 20.
    EXPECT_EQ(block.DofCalcConfidence, 95.0);
    EXPECT_EQ(block.DofCalcLimitText, QStringLiteral("2"));
    // 95 % shown with two decimals reads back whole: one decimal more than that.
    EXPECT_EQ(block.DofCalcConfidenceFormat, QStringLiteral("#,##0.0"));

    commitDofTab(calc, 0, {"95.5", "5", "1 mV", "0 mV"});
    EXPECT_EQ(block.DofCalcMethod, 1);
    EXPECT_EQ(block.DofCalcConfidence, 95.5);
    EXPECT_EQ(block.DofCalcConfidenceFormat, QStringLiteral("#,##0.0"));
    // This tab has no count and clears the one left by the previous commit.
    EXPECT_EQ(block.DofCalcCountWithin, 0);
    EXPECT_EQ(block.DofCalcSampleSize, 20.0) << "a tab keeps what it does not store";
}

// A percentage of whole cases can only take the values k / total. 93 % of 20 is 18.6, which rounds
// to 19 and so to 95 %.
TEST_F(TypeBDegreesOfFreedomTest, ThePercentageOfCasesSnapsToACount) {
    block.DofCalcCountTotal = 20;
    EXPECT_EQ(snappedCasesPercentage(calc, QStringLiteral("93")), QStringLiteral("95"));
    // The snapped value is stored in the block as well as returned as text.
    EXPECT_EQ(block.DofCalcConfidence, 95.0);
    // 20 · 92.5 % = 18.5: the even neighbour, 18.
    EXPECT_EQ(snappedCasesPercentage(calc, QStringLiteral("92.5")), QStringLiteral("90.0"));
    // Above 100 % the count is capped at the total. The decimals of the returned text follow those
    // of the entry, as 92.5 giving 90.0 shows.
    EXPECT_EQ(snappedCasesPercentage(calc, QStringLiteral("120")), QStringLiteral("100"));
    // Without a total there is nothing to snap to, and no text comes back.
    block.DofCalcCountTotal = 0;
    EXPECT_FALSE(snappedCasesPercentage(calc, QStringLiteral("93")));
}

// Loading reverses the commit: method 4 opens tab 1 with 95 ± 10 / 2, that is 90 and 100. The text
// lists are not all indexed by the tab number; tab 1 uses conf[0], and tab 3 uses conf[3] but
// total[1].
TEST_F(TypeBDegreesOfFreedomTest, OpeningShowsTheStoredMethod) {
    block.DofCalcLimitText = QStringLiteral("0.5");
    block.DofCalcConfidence = 95;
    block.DofCalcDeltaConfidence = 10;
    block.DofCalcDeltaLimits = 0.01;
    block.DofCalcMethod = 4;
    DofLoadedTexts t = dofLoadedTexts(calc);
    EXPECT_EQ(t.tab, 1);
    EXPECT_EQ(t.conf[0], QStringLiteral("90.00"));
    EXPECT_EQ(t.deltaConf[0], QStringLiteral("100.00"));
    EXPECT_EQ(t.limits, QStringLiteral("0.5 mV"));
    EXPECT_EQ(t.deltaLimits, QStringLiteral("0.01 mV"));

    block.DofCalcMethod = 3;
    // Deliberately at odds with the count of 19 of 20 set below. The count wins, and loading
    // writes the resulting 95 back to the block.
    block.DofCalcConfidence = 90;
    block.DofCalcConfidenceFormat = QStringLiteral("##0");
    block.DofCalcCountTotal = 20;
    block.DofCalcCountWithin = 19;
    t = dofLoadedTexts(calc);
    EXPECT_EQ(t.tab, 3);
    EXPECT_EQ(t.total[1], QStringLiteral("20"));
    EXPECT_EQ(t.conf[3], QStringLiteral("95"));
    EXPECT_EQ(block.DofCalcConfidence, 95.0);

    // A count of method 2 from a stored sample size when no count is kept.
    block.DofCalcMethod = 2;
    block.DofCalcCountTotal = 0;
    block.DofCalcCountWithin = 0;
    // With both counts at 0, the total is taken from here and the count within from the
    // percentage, still 95 after the previous step: 0.95 · 40 = 38.
    block.DofCalcSampleSize = 40;
    t = dofLoadedTexts(calc);
    EXPECT_EQ(t.tab, 2);
    EXPECT_EQ(t.total[0], QStringLiteral("40"));
    EXPECT_EQ(t.within, QStringLiteral("38"));

    // Assigning keeps the same object, so calc still refers to it.
    block = Session{};
    block.DofCalcConfidence = 95;
    // Method 0 opens tab 1, and since no width has been set the two bounds are expected to show
    // the same text.
    block.DofCalcMethod = 0;
    t = dofLoadedTexts(calc);
    EXPECT_EQ(t.tab, 1);
    EXPECT_EQ(t.conf[0], t.deltaConf[0]);
}

TEST_F(TypeBDegreesOfFreedomTest, OnlyRealDifferencesCountAsChanges) {
    const DofValues a{0.1, 95, "##0.00", 5, 1, 0, 0};
    DofValues b = a;
    // Tiny differences, such as a trip through text can leave, must not be taken for an edit by
    // the user.
    b.deltaLimits += 1e-12;
    b.confidence += 1e-10;
    EXPECT_FALSE(dofValuesDiffer(a, b));
    b.deltaConfidence = 2.5;
    EXPECT_TRUE(dofValuesDiffer(a, b));
    // Starts over, so the method is the sole difference in the last check.
    b = a;
    b.method = 4;
    EXPECT_TRUE(dofValuesDiffer(a, b));
}

// Each exchange value lands in its own member of the session's block and
// comes back from it, through the block that edits and the one that reads.
TEST_F(TypeBDegreesOfFreedomTest, TheExchangeGoesThroughTheSessionsBlockValueByValue) {
    DofCalcExchange put;
    put.limitText = QStringLiteral("0.25");
    put.units = QStringLiteral("V");
    put.equivalentSampleSize = 31;
    put.confidence = 95.45;
    put.confidenceFormat = QStringLiteral("##0.00");
    // The numbers differ from one another, so two swapped members could not pass unnoticed.
    put.settings = {2.5, 0.01, 40, 3, 20, 19};
    putDofCalcExchange(calc, put);
    EXPECT_EQ(block.DofCalcLimitText, QStringLiteral("0.25"));
    EXPECT_EQ(block.DofCalcUnits, QStringLiteral("V"));
    EXPECT_EQ(block.DofCalcEquivalentSampleSize, 31.0);
    EXPECT_EQ(block.DofCalcConfidence, 95.45);
    EXPECT_EQ(block.DofCalcConfidenceFormat, QStringLiteral("##0.00"));
    EXPECT_EQ(block.DofCalcDeltaConfidence, 2.5);
    EXPECT_EQ(block.DofCalcDeltaLimits, 0.01);
    EXPECT_EQ(block.DofCalcSampleSize, 40.0);
    EXPECT_EQ(block.DofCalcMethod, 3);
    EXPECT_EQ(block.DofCalcCountTotal, 20);
    EXPECT_EQ(block.DofCalcCountWithin, 19);

    DofCalcExchange taken;
    // Cleared first, so that a match with put.confidenceFormat further down has to come from the
    // block.
    taken.confidenceFormat = QString();
    // The const view selects the block that reads, while putting went through the one that edits.
    takeDofCalcExchange(dofCalcBlockOf(std::as_const(block)), taken);
    EXPECT_EQ(taken.limitText, put.limitText);
    EXPECT_EQ(taken.equivalentSampleSize, put.equivalentSampleSize);
    EXPECT_EQ(taken.confidence, put.confidence);
    EXPECT_EQ(taken.confidenceFormat, put.confidenceFormat);
    EXPECT_EQ(taken.settings, put.settings);

    const DofValues expected{0.01, 95.45, QStringLiteral("##0.00"), 2.5, 3, 20, 19};
    // The two ways to a reading block, from the editing block and from the const session, have to
    // yield the same values.
    for (const DofValues& v :
         {dofValuesOf(readingOf(calc)), dofValuesOf(dofCalcBlockOf(std::as_const(block)))}) {
        EXPECT_EQ(v.deltaLimits, expected.deltaLimits);
        EXPECT_EQ(v.confidence, expected.confidence);
        EXPECT_EQ(v.confidenceFormat, expected.confidenceFormat);
        EXPECT_EQ(v.deltaConfidence, expected.deltaConfidence);
        EXPECT_EQ(v.method, expected.method);
        EXPECT_EQ(v.countTotal, expected.countTotal);
        EXPECT_EQ(v.countWithin, expected.countWithin);
    }
}

}  // namespace
