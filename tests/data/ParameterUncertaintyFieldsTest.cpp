// The "Reference Data" boxes following each other: k from p and the degrees
// of freedom, p from k, U from k and u, u from U and k, each shown with the
// decimals of the box it comes from. Quantiles against Boost.Math in 50 digits.
#include <gtest/gtest.h>

#include "../core/HighPrecision.h"
#include "data/ParameterUncertaintyFields.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class ParameterUncertaintyFieldsTest : public ShellTest {
protected:
    Settings settings;
    Session session;
    NumberSettingsOf numbers_{settings};
    void SetUp() override {
        ShellTest::SetUp();
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        useNumberSeparatorsOf(settings);
    }
    UncertaintyEdit edit(UncertaintyFieldTexts t, int box, bool derive = true) {
        return followUncertaintyEdit(session, std::move(t), box, derive, "V");
    }
};

TEST_F(ParameterUncertaintyFieldsTest, ACoverageFactorFollowsTheConfidenceLevel) {
    struct Case {
        const char* p;
        const char* dof;
        double reference;
        int decimals;
    };
    const Case cases[] = {
        {"95", "0", ref::normalQuantile(0.975), 2},
        {"95", "9", ref::tQuantile(9, 0.975), 2},
        {"95.45", "0", ref::normalQuantile((1 + 0.9545) / 2), 4},
        {"95.00", "10", ref::tQuantile(10, 0.975), 4},
        {"99.7", "", ref::normalQuantile((1 + 0.997) / 2), 3},
    };
    for (const Case& c : cases) {
        const UncertaintyEdit e = edit({"", "0.5 V", c.dof, c.p, ""}, 51);
        EXPECT_FALSE(e.refusal) << c.p;
        EXPECT_EQ(e.texts.coverageFactor, QString::number(c.reference, 'f', c.decimals))
            << c.p << " " << c.dof;
        // U follows k and u.
        EXPECT_EQ(e.texts.expanded, QString::number(c.reference * 0.5, 'f', 1) + " V") << c.p;
    }
    EXPECT_EQ(edit({"", "", "0", "95", ""}, 51).texts.coverageFactor, "1.96");
    EXPECT_EQ(edit({"", "", "9", "95", ""}, 51).texts.coverageFactor, "2.26");
    EXPECT_EQ(edit({"", "", "0", "95.45", ""}, 51).texts.coverageFactor, "2.0000");
}

TEST_F(ParameterUncertaintyFieldsTest, AHundredPercentIsRefusedAndGivesNoFactor) {
    const UncertaintyEdit e = edit({"2", "0.1 V", "0", "100", "0.2 V"}, 51);
    ASSERT_TRUE(e.refusal);
    EXPECT_EQ(e.refusal->title, "Illegal Confidence Level");
    EXPECT_EQ(e.refusal->text, "Can't have 100% confidence for the normal distribution");
    EXPECT_EQ(e.texts.coverageFactor, "0.00");
    EXPECT_EQ(e.texts.expanded, "0.0 V");
}

TEST_F(ParameterUncertaintyFieldsTest, AConfidenceLevelFollowsTheCoverageFactor) {
    struct Case {
        const char* k;
        const char* dof;
        const char* shown;
    };
    const Case cases[] = {{"2", "0", "95"},          {"2.00", "0", "95"}, {"1.960", "0", "95.0"},
                          {"2.2281", "10", "95.00"}, {"0", "0", "0"},     {"abc", "0", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(edit({c.k, "", c.dof, "", ""}, 48).texts.confidence, c.shown) << c.k;
    // Against the reference: 2 Φ(k) − 1 and the t probability within ±k.
    EXPECT_EQ(edit({"3.0000", "", "0", "", ""}, 48).texts.confidence,
              QString::number(100 * (2 * ref::normalCdf(3.0) - 1), 'f', 2));
    EXPECT_EQ(edit({"2.50000", "", "4", "", ""}, 48).texts.confidence,
              QString::number(100 * (2 * ref::tCdf(4, 2.5) - 1), 'f', 3));
}

TEST_F(ParameterUncertaintyFieldsTest, UAndUFollowEachOtherByTheDeriveFlag) {
    // u from U and k, with the decimals of U.
    EXPECT_EQ(edit({"2", "", "", "", "0.10 V"}, 53, false).texts.standard, "0.05 V");
    EXPECT_EQ(edit({"3", "", "", "", "0.10 V"}, 53, false).texts.standard, "0.03 V");
    EXPECT_EQ(edit({"0", "0.5 V", "", "", "0.10 V"}, 53, false).texts.standard, "");
    // U from k and u, with the decimals of u.
    EXPECT_EQ(edit({"2", "0.025 V", "", "", ""}, 49).texts.expanded, "0.050 V");
    // With the flag set a typed U stays as typed.
    const UncertaintyFieldTexts typed{"2", "0.025 V", "", "95", "0.20 V"};
    EXPECT_EQ(edit(typed, 53).texts, typed);
    EXPECT_EQ(edit(typed, 49, false).texts, typed);
    // Without units nothing trails.
    EXPECT_EQ(
        followUncertaintyEdit(session, {"2", "0.025", "", "", ""}, 49, true, "").texts.expanded,
        "0.050");
}

TEST_F(ParameterUncertaintyFieldsTest, TheDegreesOfFreedomMoveTheFactorOrTheConfidence) {
    // Flag set: k from p, then U.
    UncertaintyEdit e = edit({"1.96", "0.5 V", "9", "95", "0.98 V"}, 50);
    EXPECT_EQ(e.texts.coverageFactor, "2.26");
    EXPECT_EQ(e.texts.expanded, "1.1 V");
    // Flag clear: p from k, then u.
    e = edit({"2.00", "0.5 V", "9", "95", "1.00 V"}, 50, false);
    EXPECT_EQ(e.texts.confidence, QString::number(100 * (2 * ref::tCdf(9, 2.0) - 1), 'f', 0));
    EXPECT_EQ(e.texts.standard, "0.50 V");
    // Another box moves nothing.
    const UncertaintyFieldTexts t{"2", "0.5 V", "9", "95", "1 V"};
    EXPECT_EQ(edit(t, 52).texts, t);
}

}  // namespace
