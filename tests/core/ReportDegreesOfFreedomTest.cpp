// The degrees-of-freedom and infinity texts of the worksheet and system
// reports, all through the one helper.
#include <gtest/gtest.h>

#include <functional>

#include "core/InfinityWords.h"
#include "core/ReportDegreesOfFreedom.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

// Checks the texts that report helpers return for degrees of freedom, distribution names and
// infinity, by comparing literal strings. The fixture fixes the number separators before the test
// body runs, because the expected texts contain grouped and decimal numbers. One table holds a
// deferred call and its expected text per row, and a single loop runs them, so a failing row does
// not stop the rest. The checks after the loop cover the infinity words themselves and the
// recognition of an infinity sign.
class ReportDegreesOfFreedomTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    // Must stay declared above numbers_: members are constructed in declaration order, and
    // numbers_ is initialised from this object.
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        // The base fixture is set up first, so the separators below are applied on top of whatever
        // it prepares.
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Called after both separators are assigned, so that it sees the comma and point that
        // texts such as "4,998" and "12.50" are written with.
        useNumberSeparatorsOf(settings);
    }
};

TEST_F(ReportDegreesOfFreedomTest, EveryReportsTextAndWord) {
    // The call is held as a function, so it runs in the loop, where its result is compared under
    // the row's label.
    struct Case {
        const char* what;
        std::function<QString()> text;
        const char* expected;
    };
    // The operator helper can return no value at all. The marker text keeps that apart from an
    // empty string, which other rows expect as a real result.
    const auto op = [](double stored, const char* format) {
        const auto t = OperatorDegreesOfFreedomText(stored, QString::fromLatin1(format));
        return t ? *t : QStringLiteral("(no line)");
    };
    // The cut-off depends on what the argument means. Where one is subtracted, 4999 gives "4,998"
    // and 5000 is infinite; the root rows pass the degrees themselves, so 4998 is still a number
    // and 4999 is "inf". Zero for a root, system or module row is infinite only with a non-zero
    // second argument, otherwise blank. A root row with 6000 and a zero second argument is blank
    // too, while a module row with 5000 and zero still says "inf". Root grouping also differs:
    // whole 4998 stays "4998", but 1234.4 is rounded to "1,234".
    const Case cases[] = {
        // operator: stored plus one, no line at 1 or less
        {"operator 13.5", [&] { return op(13.5, "#,##0.00"); }, "12.50"},
        {"operator 8", [&] { return op(8, "#,##0"); }, "7"},
        {"operator 1", [&] { return op(1, "#,##0"); }, "(no line)"},
        {"operator 0.5", [&] { return op(0.5, "#,##0.00"); }, "(no line)"},
        {"operator 5000", [&] { return op(5000, "#,##0"); }, "Infinite"},
        // environment
        {"environment total 4999", [] { return EnvironmentTotalDegreesOfFreedom(4999); }, "4,998"},
        {"environment total 5000", [] { return EnvironmentTotalDegreesOfFreedom(5000); },
         "Infinite"},
        {"environment total 1", [] { return EnvironmentTotalDegreesOfFreedom(1); }, "Infinite"},
        {"environment cell 1", [] { return EnvironmentParameterDegreesOfFreedom(1, "#,##0"); }, ""},
        {"environment cell 0", [] { return EnvironmentParameterDegreesOfFreedom(0, "#,##0"); }, ""},
        {"environment cell 11", [] { return EnvironmentParameterDegreesOfFreedom(11, "#,##0"); },
         "10"},
        {"environment cell 6000",
         [] { return EnvironmentParameterDegreesOfFreedom(6000, "#,##0"); }, "Infinite"},
        {"environment 100 %", [] { return StoredDistributionName(1, 100); }, "Uniform"},
        {"environment 99.9 %", [] { return StoredDistributionName(1, 99.9); }, "Normal"},
        {"environment finite", [] { return StoredDistributionName(11, 100); }, "Student's t"},
        {"environment 5000", [] { return StoredDistributionName(5000, 95); }, "Normal"},
        // stress
        {"stress 1", [] { return StressEventDegreesOfFreedom(1); }, ""},
        {"stress 5000", [] { return StressEventDegreesOfFreedom(5000); }, ""},
        {"stress 1235", [] { return StressEventDegreesOfFreedom(1235); }, "1,234"},
        {"stress 1 at 100", [] { return StoredDistributionName(1, 100); }, "Uniform"},
        {"stress total 0", [] { return StressTotalDegreesOfFreedomText(0); }, "\u221E"},
        // multivariate: degrees of freedom as such, 4999 already infinite
        {"root 0 with u", [] { return RootVariableDegreesOfFreedom(0, 0.1); }, "inf"},
        {"root 4999 with u", [] { return RootVariableDegreesOfFreedom(4999, 0.1); }, "inf"},
        {"root 4998 with u", [] { return RootVariableDegreesOfFreedom(4998, 0.1); }, "4998"},
        {"root 0 without u", [] { return RootVariableDegreesOfFreedom(0, 0); }, ""},
        {"root 6000 without u", [] { return RootVariableDegreesOfFreedom(6000, 0); }, ""},
        {"root 12.6", [] { return RootVariableDegreesOfFreedom(12.6, 0.1); }, "13"},
        {"root 12", [] { return RootVariableDegreesOfFreedom(12, 0.1); }, "12"},
        {"root 1234.4", [] { return RootVariableDegreesOfFreedom(1234.4, 0.1); }, "1,234"},
        // system
        {"system 12.345", [] { return SystemDegreesOfFreedom(12.345, 1); }, "12.35"},
        {"system 5000", [] { return SystemDegreesOfFreedom(5000, 1); }, "Infinite"},
        {"system 0 with u", [] { return SystemDegreesOfFreedom(0, 2); }, "Infinite"},
        {"system 0 without u", [] { return SystemDegreesOfFreedom(0, 0); }, ""},
        {"system input 0", [] { return ModuleOutputDegreesOfFreedom(0); }, "Infinite"},
        {"system input 5000", [] { return ModuleOutputDegreesOfFreedom(5000); }, "Infinite"},
        {"system input 9.6", [] { return ModuleOutputDegreesOfFreedom(9.6); }, "9.60"},
        {"module output 41.404", [] { return ModuleOutputDegreesOfFreedom(41.404); }, "41.40"},
        // module rows
        {"module row 12.4", [] { return ModuleRowDegreesOfFreedom(12.4, 0.5); }, "12"},
        {"module row 0 with u", [] { return ModuleRowDegreesOfFreedom(0, 0.5); }, "inf"},
        {"module row 0 without u", [] { return ModuleRowDegreesOfFreedom(0, 0); }, ""},
        {"module row 5000", [] { return ModuleRowDegreesOfFreedom(5000, 0); }, "inf"},
        {"module row 4999", [] { return ModuleRowDegreesOfFreedom(4999, 0); }, "4999"},
    };
    // The expected text is decoded as UTF-8 because the stress total row holds a character outside
    // ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(c.text(), QString::fromUtf8(c.expected)) << c.what;

    EXPECT_EQ(infinityWord(InfinityWord::Capitalised), QStringLiteral("Infinite"));
    EXPECT_EQ(infinityWord(InfinityWord::Lower), QStringLiteral("infinite"));
    EXPECT_EQ(infinityWord(InfinityWord::Short), QStringLiteral("inf"));
    // Built from its code point, so the check does not rest on how a string literal is encoded.
    EXPECT_EQ(infinityWord(InfinityWord::Sign), QString(QChar(0x221E)));
    // Recognition is wider than output: character 165 alone also counts as the sign, though
    // infinityWord gives 0x221E.
    EXPECT_TRUE(isInfinitySignText(QString(QChar(165))));
    // Spaces around the sign must not hide it.
    EXPECT_TRUE(isInfinitySignText(QStringLiteral(" \u221E ")));
    EXPECT_FALSE(isInfinitySignText(QStringLiteral("12")));
}

}  // namespace
