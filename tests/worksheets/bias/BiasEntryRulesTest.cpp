// The bias worksheet's specification rules without the window: tails and
// % in-tolerance, limit formats, entry panels, bias data conversions and the
// Distribution menu's items.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "support/OwnedGroups.h"
#include "support/TestEnvironment.h"
#include "worksheets/bias/BiasEntryRules.h"

namespace {

// Calls the bias worksheet's rule functions directly on hand-built records and inputs and compares
// the numbers, texts and flags that come back. Where a rule needs a parameter record, withCategory
// supplies one with symmetric limits, and the test changes single fields from there. Some rules
// also write into the record they are given, such as the tail percentages or a dropped
// distribution. The tests therefore check both the result and the record, and the order of calls
// on one record matters.
class BiasEntryRulesTest : public ::testing::Test {
protected:
    OwnedGroups g;
    // Declared after g because members are initialized in order of declaration and this one is
    // built from g.settings.
    NumberSettingsOf numbers{g.settings};
};

// Keeps the category text and the three side flags in step; a name other than the three compared
// here would leave all the flags false. The limits are 10 + 0.01 and 10 - 0.01, symmetric until a
// test moves one, which matters to the rule that decides on a bias fit.
ParameterRecord withCategory(const char* category) {
    ParameterRecord t;
    t.ToleranceCategory = category;
    t.TwoSided = t.ToleranceCategory == "Two-Sided";
    t.SingleSidedUpper = t.ToleranceCategory == "SingleSidedUpper";
    t.SingleSidedLower = t.ToleranceCategory == "SingleSidedLower";
    t.NominalValue = 10;
    t.UpperToleranceOffset = 0.01;
    t.LowerToleranceOffset = -0.01;
    t.Distribution = t.LimitDistribution = "Normal";
    return t;
}

// Two-sided, 95 % leaves (100 - 95) / 2 = 2.5 in each tail. A single side puts the whole outside
// into one slot: 99.5 gives 0.5 in slot 1 for an upper limit, 90 gives 10 in slot 0 for a lower
// one, though its text still goes to box 1. A percentage of 0 gives tails of 0, not 50.
TEST_F(BiasEntryRulesTest, TailsSplitTheOutsideByTheSidedness) {
    struct Case {
        const char* category;
        const char* shown;  // txt_PctInTol
        double pct;         // PctInTolerance
        std::array<double, 2> tails;
        const char* box0;  // "" when box 0 is left alone
        const char* box1;
    } cases[] = {
        {"Two-Sided", "95", 95, {2.5, 2.5}, "2.5", "2.5"},
        {"Two-Sided", "96", 96, {2, 2}, "2", "2"},
        {"Two-Sided", "95.5", 95.5, {2.25, 2.25}, "2.25", "2.25"},
        {"Two-Sided", "0.0000", 0, {0, 0}, "0.0000", "0.0000"},
        {"SingleSidedUpper", "99.5", 99.5, {0, 0.5}, "", "0.5"},
        {"SingleSidedLower", "90", 90, {10, 7}, "", "10"},
    };
    for (const Case& c : cases) {
        ParameterRecord t = withCategory(c.category);
        t.PctInTolerance = c.pct;
        // The 7 marks slot 1: the lower-sided case must hand it back untouched, while the other
        // cases overwrite it.
        t.PctInTail = {0, 7};
        const TailBoxTexts r = ShowTailPercentages(g.session.ErrorFlag, t, c.shown);
        EXPECT_DOUBLE_EQ(t.PctInTail[0], c.tails[0]) << c.category << " " << c.shown;
        EXPECT_DOUBLE_EQ(t.PctInTail[1], c.tails[1]) << c.category << " " << c.shown;
        EXPECT_EQ(r.box0.value_or(""), QString::fromLatin1(c.box0)) << c.shown;
        EXPECT_EQ(r.box1, QString::fromLatin1(c.box1)) << c.shown;
    }
}

TEST_F(BiasEntryRulesTest, TypedTailsGiveThePctInTolerance) {
    // Two-sided: 100 less both tails, with the decimals the tails show.
    ParameterRecord t = withCategory("Two-Sided");
    t.PctInTail = {1, 3};
    auto r = PctInToleranceFromTailBoxes(t, {"1", "3"});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value, 96);
    EXPECT_EQ(r->format, "#,##0");
    EXPECT_TRUE(r->fitBias);
    // 100 - 1.25 - 3 = 95.75. The tail with more decimals sets the format: two from "1.25" against
    // none from "3".
    t.PctInTail = {1.25, 3};
    r = PctInToleranceFromTailBoxes(t, {"1.25", "3"});
    EXPECT_EQ(r->format, "#,##0.00");
    // Equal tails on symmetric limits need no fit; asymmetric limits do.
    t.PctInTail = {2.5, 2.5};
    EXPECT_FALSE(PctInToleranceFromTailBoxes(t, {"2.5", "2.5"})->fitBias);
    t.LowerToleranceOffset = -0.02;
    EXPECT_TRUE(PctInToleranceFromTailBoxes(t, {"2.5", "2.5"})->fitBias);
    // A blank tail box holds the fit back.
    EXPECT_TRUE(PctInToleranceFromTailBoxes(t, {"", "2.5"})->waitForTails);
    // With both tails at 0 and both boxes blank there is no result at all, unlike the single blank
    // box above, which returns one with waitForTails set.
    t.PctInTail = {0, 0};
    EXPECT_FALSE(PctInToleranceFromTailBoxes(t, {"", ""}));

    // Single-sided lower: the tail typed gives P and hands over to P.
    ParameterRecord l = withCategory("SingleSidedLower");
    // The tail of 5 is held in slot 0 though its text arrives in box 1. 100 - 5 = 95 differs from
    // the 90 in the record, so a result comes back and PctInTailEntered is set. With 95 stored and
    // the flag set, the same call returns nothing, which ends the exchange between tail and
    // percentage.
    l.PctInTolerance = 90;
    l.PctInTail = {5, 0};
    l.PctInTailFormat = {"#,##0", ""};
    l.PctInTailEntered = false;
    r = PctInToleranceFromTailBoxes(l, {"", "5"});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value, 95);
    EXPECT_TRUE(l.PctInTailEntered);
    l.PctInTolerance = 95;
    EXPECT_FALSE(PctInToleranceFromTailBoxes(l, {"", "5"}));

    // Single-sided upper: the tail held, not the box's rounded text, with
    // at most 4 decimals.
    ParameterRecord u = withCategory("SingleSidedUpper");
    // The box's "0.12" would give 99.88; the held 0.123456 gives 100 - 0.123456 = 99.876544. The
    // tail keeps its own six-decimal format and only the result's format stops at four. Slot 0
    // starts at 1 to show that the call clears it for an upper limit.
    u.PctInTail = {1, 0.123456};
    u.PctInTailFormat = {"#,##0", "#,##0.000000"};
    r = PctInToleranceFromTailBoxes(u, {"", "0.12"});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(u.PctInTail[1], 0.123456);
    EXPECT_EQ(u.PctInTail[0], 0);
    EXPECT_EQ(u.PctInTailFormat[1], "#,##0.000000");
    EXPECT_NEAR(r->value, 99.876544, 1e-12);
    EXPECT_EQ(r->format, "#,##0.0000");
}

// Box 1 serves both single-sided cases, but a lower limit keeps its tail in slot 0. Using the box
// number as the slot would put a lower tail on the upper side.
TEST_F(BiasEntryRulesTest, TailSlotsFollowTheSide) {
    EXPECT_EQ(WorksheetTailSlot(withCategory("Two-Sided"), 0), 0);
    EXPECT_EQ(WorksheetTailSlot(withCategory("Two-Sided"), 1), 1);
    EXPECT_EQ(WorksheetTailSlot(withCategory("SingleSidedUpper"), 1), 1);
    EXPECT_EQ(WorksheetTailSlot(withCategory("SingleSidedLower"), 1), 0);
}

TEST_F(BiasEntryRulesTest, LimitFormatsFollowTheDecimalsOfTheParts) {
    struct Case {
        const char* what;
        LimitFormatInputs in;
        int nominalDecimalsBefore;
        int decimals;
    } cases[] = {
        {"fixed with two decimals",
         [] {
             LimitFormatInputs in;
             in.nominalDisplay = false;
             in.fixed = "0.12";
             return in;
         }(),
         0, 2},
        {"% of reading, four decimals, nominal 3",
         [] {
             LimitFormatInputs in;
             in.nominalDisplay = false;
             in.reading = "0.0012";
             return in;
         }(),
         3, 5},
        {"ppm of reading without decimals",
         [] {
             // The text has no decimals of its own, yet the answer is 5 as in the % case with
             // four: the ppm flag changes how the reading's decimals count.
             LimitFormatInputs in;
             in.nominalDisplay = false;
             in.reading = "12";
             in.readingPpm = true;
             return in;
         }(),
         3, 5},
        {"0.25 shown with one decimal gets a second",
         [] {
             // 0.25 lies halfway between 0.2 and 0.3, so one decimal cannot settle it; 0.24 in the
             // next case rounds plainly to 0.2.
             LimitFormatInputs in;
             in.nominalDisplay = false;
             in.fixed = "0.2";
             in.shownOffset = 0.25;
             return in;
         }(),
         0, 2},
        {"0.24 keeps one decimal",
         [] {
             LimitFormatInputs in;
             in.nominalDisplay = false;
             in.fixed = "0.2";
             in.shownOffset = 0.24;
             return in;
         }(),
         0, 1},
        {"the fixed part in tolerance units takes the unit digits",
         [] {
             // "10" has no decimals and the offset adds 3. In the next case "0.010" already shows
             // three, and adding the offset again would give 6.
             LimitFormatInputs in;
             in.unitDigitOffset = 3;
             in.fixed = "10";
             return in;
         }(),
         0, 3},
        {"the fixed part shown in nominal units has them already",
         [] {
             LimitFormatInputs in;
             in.unitDigitOffset = 3;
             in.fixedInNominalUnits = true;
             in.fixed = "0.010";
             return in;
         }(),
         0, 3},
        {"the lower side of a single-sided upper limit",
         [] {
             // With these flags neither the nominal's 3 decimals nor the three of "0.123" count,
             // and the answer is 0.
             LimitFormatInputs in;
             in.lowerSide = in.noParts = true;
             in.fixed = "0.123";
             return in;
         }(),
         3, 0},
        {"% of range takes the range limit's decimals",
         [] {
             LimitFormatInputs in;
             in.nominalDisplay = false;
             in.rangeText = "20.00000";
             in.range = "1";
             return in;
         }(),
         0, 5},
    };
    for (const Case& c : cases) {
        // A copy, because the function takes the count by reference and may change it, while the
        // case is const.
        int nominalDecimals = c.nominalDecimalsBefore;
        EXPECT_EQ(LimitFormatDecimals(c.in, nominalDecimals), c.decimals) << c.what;
    }
}

// The return value is ignored here; the point is the count passed by reference. "-10.0000" has
// four decimals, so the call for the upper side raises it from 1 to 4, and the call for the lower
// side leaves it at 1.
TEST_F(BiasEntryRulesTest, ANegativeNominalCountsForTheUpperFormatOnly) {
    LimitFormatInputs in;
    in.nominalText = "-10.0000";
    int nominalDecimals = 1;
    LimitFormatDecimals(in, nominalDecimals);
    EXPECT_EQ(nominalDecimals, 4);
    in.lowerSide = true;
    nominalDecimals = 1;
    LimitFormatDecimals(in, nominalDecimals);
    EXPECT_EQ(nominalDecimals, 1);
}

TEST_F(BiasEntryRulesTest, EntryPanelsFollowTheOption) {
    const EntryPanelLayout containment = ArrangeEntryPanels(-1, true, 0, "Normal", false);
    EXPECT_TRUE(containment.standardEnabled && containment.standardShown);
    EXPECT_FALSE(containment.toleranceEnabled || containment.tailsShown || containment.partsShown);
    EXPECT_EQ(containment.categoryEnabledEach, (std::array<bool, 3>{false, true, false}));
    EXPECT_TRUE(containment.selectCategoryB);
    EXPECT_EQ(containment.sampleSizeButtonEnabled, std::optional<bool>(true));
    // An optional field tells three states apart: true, false, and no value for a setting to leave
    // as it is. Comparing with an optional also demands that a value is present.
    EXPECT_EQ(containment.tolDisplay, std::optional<bool>(true));
    EXPECT_TRUE(containment.frameWhite[14] && containment.frameWhite[18]);
    EXPECT_FALSE(containment.frameWhite[3] || containment.frameWhite[12]);

    // Only the second argument differs from the call above: false opens all three categories
    // instead of the middle one alone, preselects none and turns the sample size button off.
    const EntryPanelLayout reference = ArrangeEntryPanels(-1, false, 0, "Normal", false);
    EXPECT_EQ(reference.categoryEnabledEach, (std::array<bool, 3>{true, true, true}));
    EXPECT_FALSE(reference.selectCategoryB);
    EXPECT_EQ(reference.sampleSizeButtonEnabled, std::optional<bool>(false));

    const EntryPanelLayout toleranced = ArrangeEntryPanels(0, false, 1, "Normal", false);
    EXPECT_TRUE(toleranced.toleranceEnabled && toleranced.partsShown && toleranced.tailsShown);
    EXPECT_FALSE(toleranced.categoryEnabled || toleranced.standardShown);
    EXPECT_EQ(toleranced.tolDisplay, std::optional<bool>(false));
    EXPECT_FALSE(toleranced.specComboButtonEnabled);
    // Frames 3, 12 and 14 are the reverse of the first layout, where 14 is white and the other two
    // are not.
    EXPECT_TRUE(toleranced.frameWhite[3] && toleranced.frameWhite[12]);
    EXPECT_FALSE(toleranced.frameWhite[14]);

    // "Other (Define)": only the physical limit of a lognormal parameter.
    const EntryPanelLayout logNormal = ArrangeEntryPanels(0, false, 2, "LogNormal", true);
    EXPECT_FALSE(logNormal.partsShown);
    EXPECT_TRUE(logNormal.onlyPhysicalLimitShown && logNormal.physicalLimitShown);
    EXPECT_FALSE(logNormal.frameWhite[3] || logNormal.frameWhite[10]);
    EXPECT_TRUE(logNormal.frameWhite[11] && logNormal.frameWhite[12]);
    // The distribution alone decides this: the same option with "Normal" shows no physical limit.
    EXPECT_FALSE(ArrangeEntryPanels(0, false, 2, "Normal", true).physicalLimitShown);

    // Any other mode only keeps the tolerance display as it is.
    EXPECT_FALSE(ArrangeEntryPanels(1, false, 0, "Normal", true).tolDisplay);
}

TEST_F(BiasEntryRulesTest, CoverageFactorFromTheConfidence) {
    namespace bm = boost::math;
    // At 95 % two-sided, 2.5 % lies beyond each end, so the quantile is taken at 0.975, about 1.96
    // for the normal.
    const double z975 = bm::quantile(bm::normal(), 0.975);
    // A sample of n gives Student's t with n - 1 degrees of freedom, 9 for n = 10. Sizes 0 and 1
    // leave none and fall back to the normal quantile; 5000 does too, so 4999 is the last size
    // here that still uses t.
    struct Case {
        double sampleSize;
        double k;
    } cases[] = {
        {10, bm::quantile(bm::students_t(9), 0.975)},
        {2, bm::quantile(bm::students_t(1), 0.975)},
        {0, z975},
        {1, z975},
        {4999, bm::quantile(bm::students_t(4998), 0.975)},
        {5000, z975},
    };
    for (const Case& c : cases) {
        ParameterRecord t = withCategory("Two-Sided");
        t.BiasDataMode = true;
        t.ConfidenceLevel = 95;
        t.SampleSize = c.sampleSize;
        const CoverageFromConfidenceResult r = CoverageFromConfidence(g.session.ErrorFlag, t, 0, 0);
        ASSERT_TRUE(r.ok) << c.sampleSize;
        EXPECT_NEAR(r.k, c.k, 1e-9) << c.sampleSize;
    }
    // All of a uniform distribution lies within root 3 standard uncertainties.
    ParameterRecord u = withCategory("Two-Sided");
    u.ConfidenceLevel = 100;
    u.LimitDistribution = "Uniform";
    EXPECT_NEAR(CoverageFromConfidence(g.session.ErrorFlag, u, 0, 0).k, std::sqrt(3.0), 1e-15);
    // No finite multiple of a normal's standard uncertainty holds 100 %, so there is no k to
    // return and ok is false.
    u.LimitDistribution = "Normal";
    EXPECT_FALSE(CoverageFromConfidence(g.session.ErrorFlag, u, 0, 0).ok);
}

TEST_F(BiasEntryRulesTest, ConfidenceFromTheCoverageFactor) {
    // u = 0.5 and k = 2 give L = 1 and the normal probability within 2 sigma.
    ParameterRecord t = withCategory("Two-Sided");
    t.BiasDataMode = true;
    t.BiasUncertainty = 0.5;
    t.CoverageFactor = 2;
    const ConfidenceFromCoverageResult r = ConfidenceFromCoverage(
        g.session.ErrorFlag, g.session.TemplateParameter.LimitDistribution, t, 1.0, 0, 0);
    EXPECT_FALSE(r.failed);
    // erf(2 / root 2) is about 0.9545, hence 95.45 %.
    EXPECT_NEAR(r.confidence, 100 * std::erf(2 / std::sqrt(2.0)), 1e-9);
    EXPECT_EQ(r.format, "#,##0.00");
    EXPECT_FALSE(r.lowered);
    // Beyond a uniform's bound the limit is lowered to the half-width.
    t.LimitDistribution = "Uniform";
    // k = 2 asks for a limit of 2 x 0.5 = 1, but the uniform's half-width is 0.5 x 1.732 = 0.866.
    // The limit comes back as 0.866, lowered is set and the confidence ends at 100.
    const ConfidenceFromCoverageResult bounded = ConfidenceFromCoverage(
        g.session.ErrorFlag, g.session.TemplateParameter.LimitDistribution, t, 1.0, 0, 0);
    EXPECT_TRUE(bounded.lowered);
    EXPECT_NEAR(bounded.limit, 0.5 * std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(bounded.confidence, 100, 1e-9);
}

TEST_F(BiasEntryRulesTest, SampleSizeBoxAndItsNumbers) {
    // An entry of 9 read as degrees of freedom means a sample of 10, while 0 stays 0 and does not
    // become 1. The infinity sign depends on the number entered: 0, the negative value and 5000
    // show it, 4999 does not.
    struct Case {
        double v;
        bool dofShown;
        double n;
        bool infinity;
    } cases[] = {
        {10, false, 10, false}, {9, true, 10, false},       {0, true, 0, true},
        {-3, false, -3, true},  {4999, false, 4999, false}, {5000, false, 5000, true},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SampleSizeFromEntry(c.v, c.dofShown), c.n) << c.v;
        EXPECT_EQ(SampleSizeShowsInfinity(c.v), c.infinity) << c.v;
    }
    // The way back is n - 1; 0 is returned both for a single value and for a size that counts as
    // infinite.
    EXPECT_DOUBLE_EQ(BiasDataDegreesOfFreedom(10), 9);
    EXPECT_DOUBLE_EQ(BiasDataDegreesOfFreedom(1), 0);
    EXPECT_DOUBLE_EQ(BiasDataDegreesOfFreedom(5000), 0);

    // The number is read past the plus-minus sign and the unit. An infinity sign gives 0 even with
    // a digit typed behind it, and so does an empty box; text without a number gives no value.
    EXPECT_EQ(BiasDataBoxNumber(QStringLiteral("\u00B1 1.25 mV")), std::optional<double>(1.25));
    EXPECT_EQ(BiasDataBoxNumber(QStringLiteral("\u221E")), std::optional<double>(0));
    EXPECT_EQ(BiasDataBoxNumber(QStringLiteral("\u221E1")), std::optional<double>(0));
    EXPECT_EQ(BiasDataBoxNumber(""), std::optional<double>(0));
    EXPECT_FALSE(BiasDataBoxNumber("abc"));
}

TEST_F(BiasEntryRulesTest, DistributionMenuItemsByTheSpecification) {
    auto enabledItems = [](const WorksheetDistributionMenu& m) {
        std::vector<int> on;
        // Items are numbered from 1, so slot 0 is passed over and the lists below hold item
        // numbers.
        for (int i = 1; i <= 9; ++i)
            if (m.enabled[i])
                on.push_back(i);
        return on;
    };
    ParameterRecord two = withCategory("Two-Sided");
    EXPECT_EQ(enabledItems(EnableDistributionMenu(two, 10)),
              (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
    // Against the two-sided list, items 1 and 2 are gone here, and item 7 is checked for the
    // Uniform set on the record.
    ParameterRecord single = withCategory("SingleSidedUpper");
    single.PctInTolerance = 100;
    single.Distribution = single.LimitDistribution = "Uniform";
    const WorksheetDistributionMenu full = EnableDistributionMenu(single, 10);
    EXPECT_EQ(enabledItems(full), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(full.checked, 7);
    // Exponential only for a single side sitting on its physical limit.
    ParameterRecord onLimit = withCategory("SingleSidedLower");
    // This equals the 10 passed as the second argument, so the limit is met exactly. Item 3 joins
    // the list and item 6, offered in both lists above, is left out.
    onLimit.PhysicalLimit = 10;
    onLimit.PhysicalLimitEntered = true;
    EXPECT_EQ(enabledItems(EnableDistributionMenu(onLimit, 10)), (std::vector<int>{3, 4, 5, 7, 8}));
    // Bias data with a sample size offers Student's t only, and a
    // distribution no longer offered is dropped.
    ParameterRecord data = withCategory("Two-Sided");
    data.BiasDataMode = true;
    data.SampleSize = 10;
    // The call changes the record: it clears both distribution names, which withCategory had set
    // to Normal, and reports that in dropped. A name read from the record before the call may no
    // longer hold after it.
    const WorksheetDistributionMenu t = EnableDistributionMenu(data, 10);
    EXPECT_EQ(enabledItems(t), (std::vector<int>{9}));
    EXPECT_TRUE(t.dropped);
    EXPECT_EQ(data.LimitDistribution, "");
    EXPECT_EQ(data.Distribution, "");
}

}  // namespace
