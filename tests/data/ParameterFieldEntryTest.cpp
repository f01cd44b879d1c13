// An edit of the parameter worksheet's boxes over their texts: the number
// shown again with its units, the mirrored lower limits, the resolution limit
// that follows the increment, and the uncertainty entries that are refused.
#include <gtest/gtest.h>

#include "data/ParameterFieldEntry.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

// Drives the entry functions for the worksheet boxes with tables of cases, each a box number with
// a typed text and the expected outcome. The tests cover a committed number's new text, the
// partner of an upper limit, the limit derived from an increment, and the two kinds of refusal.
// They share number separators that SetUp installs before each test, so texts such as "12,345 V"
// do not depend on the machine. One test switches the separators midway and relies on the next
// SetUp to set them back.
class ParameterFieldEntryTest : public ShellTest {
protected:
    Settings settings;
    Session session;
    // Must stay below settings: members are initialised in declaration order, and this one is
    // built from it.
    NumberSettingsOf numbers_{settings};
    void SetUp() override {
        ShellTest::SetUp();
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        useNumberSeparatorsOf(settings);
    }
};

TEST_F(ParameterFieldEntryTest, ACommittedNumberIsShownInItsOwnFormatWithItsUnits) {
    struct Case {
        int box;
        const char* typed;
        const char* shown;  // nullptr: not shown again
    };
    // Typed units are replaced, not converted: "0.025 mV" in box 49 becomes "0.025 V". Boxes 18
    // and 22 take the second units passed, the other boxes shown again take the first. Decimals
    // survive as typed ("1.50"), and a word or an empty text becomes 0.
    const Case cases[] = {
        {13, "12345", "12,345 V"},
        {12, "1.50", "1.50 V"},
        {38, "-2", "-2 V"},
        {49, "0.025 mV", "0.025 V"},
        {53, "1.5E-07", "1.5E-7 V"},
        {13, "abc", "0 V"},
        {26, "", "0 V"},
        {18, "0.001", "0.001 uV"},
        {22, "2.50 V", "2.50 uV"},
        {10, "12345", nullptr},  // the nominal value keeps what was typed
        {19, "0.02", nullptr},
        {14, "12", nullptr},
        {48, "2", nullptr},
        {50, "9", nullptr},
        {45, "0.01", nullptr},
        {6, "1000", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> shown = committedBoxText(c.box, c.typed, "V", "uV");
        if (c.shown)
            EXPECT_EQ(shown.value_or("(none)"), c.shown) << c.box << " " << c.typed;
        else
            EXPECT_FALSE(shown) << c.box << " " << c.typed;
    }
    // Without units nothing is shown again.
    EXPECT_FALSE(committedBoxText(13, "12345", "", "uV"));
    // Box 18 goes by the second units, so "V" does not help it, and a lone blank counts as no
    // units.
    EXPECT_FALSE(committedBoxText(18, "1", "V", " "));
    // The locale's separators.
    settings.DecimalSeparator = ",";
    settings.ThousandsSeparator = ".";
    useNumberSeparatorsOf(settings);
    EXPECT_EQ(committedBoxText(13, "12345", "V", "").value_or(""), "12.345 V");
}

TEST_F(ParameterFieldEntryTest, UpperLimitsMirrorIntoTheirLowerPartners) {
    // The partner is four boxes on. Lower boxes have none themselves, so mirroring does not run on
    // from 22 to 26.
    EXPECT_EQ(symmetricLowerBox(18), 22);
    EXPECT_EQ(symmetricLowerBox(19), 23);
    EXPECT_EQ(symmetricLowerBox(20), 24);
    EXPECT_EQ(symmetricLowerBox(21), 25);
    for (int box : {17, 22, 25, 26, 0})
        EXPECT_EQ(symmetricLowerBox(box), -1) << box;
    for (int box : {0, 1, 2, 3, 4, 5, 34})
        EXPECT_FALSE(parameterBoxTakesTyping(box)) << box;
    for (int box : {6, 10, 33, 35, 54})
        EXPECT_TRUE(parameterBoxTakesTyping(box)) << box;
}

TEST_F(ParameterFieldEntryTest, TheResolutionLimitIsHalfTheIncrementWithADecimalMore) {
    // "0.02" has two decimals, so its half is written with three: "0.010". An empty increment
    // counts as 0, and units after the number are left out of the limit.
    const std::pair<const char*, const char*> cases[] = {
        {"0.02", "0.010"}, {"1", "0.5"}, {"0.1", "0.05"}, {"", "0.0"}, {"5 mV", "2.5"}};
    for (const auto& [increment, limit] : cases) {
        std::optional<Refusal> refusal;
        EXPECT_EQ(resolutionLimitText(increment, &refusal), limit) << increment;
        EXPECT_FALSE(refusal) << increment;
    }
    // 29 decimals give a limit of 30: refused, shown in the general form.
    const QString tiny = "0." + QString(28, '0') + "2";
    std::optional<Refusal> refusal;
    const QString limit = resolutionLimitText(tiny, &refusal);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Uncertainty units are too small relative to the nominal units.");
    // Compared as a number, so the exact spelling of the general form is left open.
    EXPECT_DOUBLE_EQ(limit.toDouble(), 1e-29);
    // Cleared so that the last check sees only the second call. With 27 zeros the increment has 28
    // decimals and the limit 29, which is still accepted.
    refusal.reset();
    resolutionLimitText("0." + QString(27, '0') + "2", &refusal);
    EXPECT_FALSE(refusal);
}

TEST_F(ParameterFieldEntryTest, UncertaintyEntriesThatCannotStandAreRefused) {
    struct Case {
        int box;
        const char* text;
        bool refused;
    };
    // Box 48 must be above zero but may be empty, box 51 takes 0 to 100 with both ends included,
    // and box 50 takes whole numbers up to a size limit. Boxes 49 and 53 need a number before any
    // units, so "V" alone is refused.
    const Case cases[] = {
        {48, "2", false},       {48, "0.5", false},
        {48, "0", true},        {48, "-1", true},
        {48, "abc", true},      {48, "", false},
        {51, "95", false},      {51, "100", false},
        {51, "0", false},       {51, "150", true},
        {51, "-1", true},       {51, "x", true},
        {50, "9", false},       {50, "0", false},
        {50, "1e30", true},     {50, "2.5", true},
        {50, "1000000", false}, {50, "1000000000000000000000000000000", true},
        {49, "0.5 V", false},   {49, "abc", true},
        {49, "V", true},        {53, "1e-3 V", false},
        {53, "word V", true},   {13, "abc", false},  // other boxes read a word as 0
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> r = uncertaintyEntryRefusal(c.box, c.text);
        EXPECT_EQ(r.has_value(), c.refused) << c.box << " " << c.text;
        if (r) {
            EXPECT_FALSE(r->title.isEmpty());
            EXPECT_FALSE(r->text.isEmpty());
        }
    }
}

TEST_F(ParameterFieldEntryTest, NumberEntriesThatHoldNoNumberAreRefused) {
    struct Case {
        int box;
        const char* text;
        const char* units;
        bool refused;
    };
    // Units alone or blanks count as nothing entered and pass. 1e309 is refused because it exceeds
    // the range of a double, while 1e308 still fits; "nan" and "inf" are refused although number
    // parsers commonly accept them.
    const Case cases[] = {
        {18, "0.5 mV", "mV", false},
        {18, "0.5", "mV", false},
        {18, "mV", "mV", false},
        {18, "", "mV", false},
        {18, "  ", "mV", false},
        {18, "abc", "mV", true},
        {18, "1e309", "mV", true},
        {18, "-1e309 mV", "mV", true},
        {19, "nan", "", true},
        {19, "inf", "", true},
        {19, "1e308", "", false},
        {10, "ten", "V", true},
        {14, "12", "", false},
        {35, "x", "", true},
        {45, "0.02", "", false},
        // Not number boxes, or boxes with rules of their own.
        {6, "abc", "", false},
        {54, "abc", "", false},
        {48, "abc", "", false},
        {50, "abc", "", false},
        {53, "abc V", "V", false},
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> r = numberEntryRefusal(c.box, c.text, c.units);
        EXPECT_EQ(r.has_value(), c.refused) << c.box << " " << c.text;
        if (r) {
            EXPECT_EQ(r->title, "Invalid Entry");
        }
    }
    EXPECT_EQ(numberEntryRefusal(18, "abc", "mV")->text, "The Upper Fixed Limit must be a number.");
}

}  // namespace
