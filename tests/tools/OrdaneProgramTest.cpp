// The limit program of the equation worksheet and its evaluation, without the
// window: the program text, the limits against closed forms, the displays of
// each limit type, and the inputs that must not run or must not hang.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "core/OrdaneProgram.h"
#include "core/ScriptObjects.h"
#include "support/TestEnvironment.h"
#include "support/TestLocale.h"
#include "support/WindowBindings.h"

namespace {

class OrdaneProgramTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        session.TemplateParameter.OffsetUnits = QStringLiteral("mV");
    }
    void TearDown() override {
        MathFunctionsInstance().bindRefusalReceiver({});
        ShellTest::TearDown();
    }
    static OrdaneLimitInputs twoSided(QList<OrdaneVariable> variables, const QString& upper,
                                      const QString& lower, const QString& section = {}) {
        OrdaneLimitInputs in;
        in.variables = std::move(variables);
        in.upperEquation = upper;
        in.lowerEquation = lower;
        in.section = section;
        in.precisionText = QStringLiteral("3");
        in.toleranceUnits = QStringLiteral("mV");
        return in;
    }
    OrdaneLimitResult evaluate(const OrdaneLimitInputs& in) {
        return EvaluateOrdaneLimits(session, engine, in);
    }
    ScriptEngine engine;
};

TEST_F(OrdaneProgramTest, TheProgramIsTheWorksheetLineForLine) {
    const QString program =
        buildOrdaneProgram({{"a", "10"}, {"b", "1"}, {"s", "abc"}, {"e", ""}},
                           *ordaneSectionLines(QStringLiteral("  c = a * 2\r\n   d = c\r\n")),
                           QStringLiteral("a + b"), QStringLiteral("a - b"));
    EXPECT_EQ(program.toStdString(),
              "pi = 3.14159265358979\r\n"
              "Sub Main()\r\n"
              "EvaluateFormula xL1, xL2\r\n"
              "Show xL1, xL2\r\n"
              "End Sub\r\n"
              "Sub EvaluateFormula(xL1, xL2)\r\n"
              "a = 10\r\n"
              "b = 1\r\n"
              "s = \"abc\"\r\n"
              "e = 0\r\n"
              "c = a * 2\r\n"
              "d = c\r\n"
              "L2 = a + b\r\n"
              "L1 = a - b\r\n"
              "\r\n"
              "xL1 = L1\r\n"
              "xL2 = L2\r\n"
              "End Sub\r\n");
}

TEST_F(OrdaneProgramTest, ARowWithoutANameEndsTheVariablesAndCommentLinesAreDropped) {
    const OrdaneLimitResult r = evaluate(twoSided({{"a", "2"}, {"", "7"}, {"b", "5"}}, "L2 = a + x",
                                                  "L1 = a", "' load = 5\r\nx = 1"));
    ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Shown) << r.errorText.toStdString();
    EXPECT_FALSE(r.program.contains("b = 5"));
    EXPECT_FALSE(r.program.contains("load"));
    EXPECT_TRUE(r.program.contains("\r\nx = 1\r\n"));
    EXPECT_DOUBLE_EQ(r.upper, 3.0);
    // A section that is one comment line holding "=" runs nothing.
    EXPECT_EQ(ordaneSectionLines(QStringLiteral("' k = 2")), std::nullopt);
    EXPECT_EQ(ordaneSectionLines(QString()), QStringList());
}

// Limits a metrologist writes, against their closed forms.
TEST_F(OrdaneProgramTest, LimitsAgreeWithClosedForms) {
    const struct {
        const char* name;
        QList<OrdaneVariable> variables;
        QString section, upper;
        double expected;
    } cases[] = {
        // 0.01 % of reading plus 2 counts of 1 mV resolution, in mV.
        {"reading and counts",
         {{"rdg", "10000"}, {"res", "1"}},
         "",
         "L2 = 0.0001 * rdg + 2 * res",
         0.0001 * 10000 + 2},
        // Root-sum-square of three contributions through the section.
        {"rss",
         {{"u1", "0.3"}, {"u2", "0.4"}, {"u3", "1.2"}},
         "s = u1^2 + u2^2 + u3^2",
         "L2 = Sqr(s)",
         std::sqrt(0.3 * 0.3 + 0.4 * 0.4 + 1.2 * 1.2)},
        // A thermal term with the equation constant pi (3.14159265358979).
        {"pi", {{"r", "2.5"}}, "", "L2 = 2 * pi * r", 2 * 3.14159265358979 * 2.5},
        // Exponent and thousands forms of the grid values.
        {"value forms", {{"k", "1.5E-3"}, {"n", "1,250"}}, "", "L2 = k * n", 1.5e-3 * 1250},
        // A loop in the section that ends.
        {"loop", {{"n", "10"}}, "t = 0\r\nFor i = 1 To n\r\nt = t + i\r\nNext", "L2 = t / 10", 5.5},
    };
    for (const auto& c : cases) {
        const OrdaneLimitResult r = evaluate(twoSided(c.variables, c.upper, "L1 = 0", c.section));
        ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Shown)
            << c.name << ": " << r.errorText.toStdString();
        EXPECT_NEAR(r.upper, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.name;
        EXPECT_EQ(session.ScriptUpperLimit, r.upper) << c.name;
    }
}

// The grid's values are typed in the regional form, the equations' constants
// in the language's own: the same limits under every region.
TEST_F(OrdaneProgramTest, DecimalValuesAndConstantsGiveTheSameLimitsUnderEveryRegion) {
    const struct {
        const char* name;
        QList<OrdaneVariable> english, german;
        const char* upper;
        double expected;
    } cases[] = {
        {"decimal values", {{"a", "0.001"}, {"b", "2.5"}}, {{"a", "0,001"}, {"b", "2,5"}},
         "L2 = b / a", 2500},
        {"decimal constants", {{"rdg", "10000"}}, {{"rdg", "10000"}},
         "L2 = 0.0001 * rdg + 2.5E-1", 1.25},
        {"grouped and exponent values", {{"n", "1,250.5"}, {"k", "1.5E-3"}},
         {{"n", "1.250,5"}, {"k", "1,5E-3"}}, "L2 = k * n", 1.5e-3 * 1250.5},
    };
    for (Region region : {Region::English, Region::German}) {
        ScopedRegion machine(region, &settings);
        ASSERT_TRUE(machine.active()) << regionName(region);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(regionName(region)) + ": " + c.name);
            const OrdaneLimitResult r =
                evaluate(twoSided(region == Region::German ? c.german : c.english, c.upper,
                                  "L1 = 0.5 * 2"));
            ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Shown) << r.errorText.toStdString();
            EXPECT_NEAR(r.upper, c.expected, 1e-12 * c.expected);
            EXPECT_DOUBLE_EQ(r.lower, -1.0);
        }
    }
}

// The program's results land in the outputs it is handed: a worksheet of
// another session leaves this one's limits, captions and format alone.
TEST_F(OrdaneProgramTest, TheResultsGoToTheOutputsHandedOver) {
    Session other;
    other.TemplateParameter.OffsetUnits = QStringLiteral("uA");
    session.ScriptUpperLimit = 7.0;
    session.ScriptLimitFormat = QStringLiteral("kept");
    const OrdaneLimitResult r = EvaluateOrdaneLimits(
        scriptResultsOf(other), engine, twoSided({{"a", "10"}}, "L2 = a / 4", "L1 = a / 5"));
    ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Shown) << r.errorText.toStdString();
    EXPECT_DOUBLE_EQ(other.ScriptUpperLimit, 2.5);
    EXPECT_DOUBLE_EQ(other.ScriptLowerLimit, -2.0);
    EXPECT_EQ(other.OrdaneUpperLimitCaption, "2.500 uA");
    EXPECT_EQ(other.OrdaneLowerLimitCaption, "2.000 uA");
    EXPECT_EQ(session.ScriptUpperLimit, 7.0);
    EXPECT_EQ(session.ScriptLimitFormat, "kept");
    EXPECT_TRUE(session.OrdaneUpperLimitCaption.isEmpty());
}

TEST_F(OrdaneProgramTest, TheDisplaysOfEachLimitType) {
    OrdaneLimitInputs in = twoSided({{"a", "10"}, {"b", "1"}}, "L2 = a + b", "L1 = a - b");
    OrdaneLimitResult r = evaluate(in);
    EXPECT_EQ(r.upperDisplay, "11.000 mV");
    EXPECT_EQ(r.lowerDisplay, "-9.000 mV");  // a two-sided lower limit is never positive
    EXPECT_FALSE(r.errorFlag);

    in.lowerEquation = QStringLiteral("L1 = 5");
    EXPECT_EQ(evaluate(in).lowerDisplay, "-5.000 mV");
    in.limitType = OrdaneLimitType::SingleSidedLower;
    in.upperEquation.clear();  // not needed
    r = evaluate(in);
    EXPECT_EQ(r.lowerDisplay, "5.000 mV");
    EXPECT_EQ(r.upperDisplay, " ");
    EXPECT_TRUE(r.program.contains("\r\nL2 = 0\r\nL1 = 5\r\n"));

    in.limitType = OrdaneLimitType::SingleSidedUpper;
    in.upperEquation = QStringLiteral("L2 = a");
    r = evaluate(in);
    EXPECT_EQ(r.upperDisplay, "10.000 mV");
    EXPECT_EQ(r.lowerDisplay, " ");
    EXPECT_TRUE(r.program.contains("\r\nL1 = 0\r\n"));

    // Symmetric: the lower limit is minus the upper, whatever its equation gives.
    in = twoSided({{"x", "0.25"}}, "L2 = 2 * x", "L1 = 17");
    in.symmetric = true;
    in.precisionText = QStringLiteral("2");
    in.toleranceUnits.clear();
    r = evaluate(in);
    EXPECT_EQ(r.upperDisplay, "0.50");
    EXPECT_EQ(r.lowerDisplay, "-0.50");
    EXPECT_DOUBLE_EQ(r.lower, -0.5);
    EXPECT_EQ(mirroredLowerLimitEquation(QStringLiteral("L2 = 2 * x")), "L2 = - (2 * x)");
    EXPECT_EQ(mirroredLowerLimitEquation(QStringLiteral("L2 2")), std::nullopt);
}

TEST_F(OrdaneProgramTest, ImproperAndEmptyEquationsRunNothing) {
    OrdaneLimitInputs in = twoSided({{"a", "1"}}, "", "L1 = a");
    OrdaneLimitResult r = evaluate(in);
    EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Silent);
    EXPECT_FALSE(r.refusal);
    EXPECT_TRUE(r.program.isEmpty());

    in.upperEquation = QStringLiteral("L2 a + b");
    r = evaluate(in);
    ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Refused);
    EXPECT_EQ(r.refusal->text, kUpperImproperText);
    EXPECT_EQ(r.refusal->text.toStdString(),
              "Upper limit equation is improperly stated.  Correct form is variable = expression.");
    in.upperEquation = QStringLiteral("L2 = a");
    in.lowerEquation = QStringLiteral("L1 a");
    EXPECT_EQ(evaluate(in).refusal->text, kLowerImproperText);
    EXPECT_TRUE(ui_->prompts.empty());  // the window shows them
}

TEST_F(OrdaneProgramTest, FailuresOfTheInterpreterSetTheFlagAndSayWhere) {
    const struct {
        const char* name;
        OrdaneLimitInputs in;
        int number;
    } cases[] = {
        {"division by zero", twoSided({{"a", "1"}, {"z", "0"}}, "L2 = a / z", "L1 = a"), 11},
        {"text in arithmetic", twoSided({{"a", "abc"}}, "L2 = a * 2", "L1 = 0"), 13},
        // A comma that groups no thousands: no number, not 39.
        {"a comma inside a decimal", twoSided({{"a", "0,0039"}}, "L2 = a * 2", "L1 = 0"), 13},
        {"malformed", twoSided({{"a", "1"}}, "L2 = (a + ", "L1 = 0"), 0},
        {"unknown function", twoSided({{"a", "1"}}, "L2 = Frobnicate(a)", "L1 = 0"), 0},
    };
    for (const auto& c : cases) {
        session.ScriptUpperLimit = 42;
        session.ErrorFlag = false;
        const OrdaneLimitResult r = evaluate(c.in);
        EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Failed) << c.name;
        EXPECT_TRUE(r.errorFlag) << c.name;
        EXPECT_FALSE(session.ErrorFlag) << c.name;  // the window sets it from the result
        EXPECT_TRUE(r.upperDisplay.isEmpty() && r.lowerDisplay.isEmpty()) << c.name;
        EXPECT_EQ(session.ScriptUpperLimit, 42) << c.name;  // Show was not reached
        if (c.number) {
            EXPECT_EQ(r.error.Number, c.number) << c.name;
        }
        EXPECT_TRUE(r.errorText.startsWith(r.error.Description + "\r\nIn the upper limit equation"))
            << c.name << ": " << r.errorText.toStdString();
        EXPECT_GT(r.error.Line, 6) << c.name;  // inside EvaluateFormula
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

// A misspelt or missing name would read as 0: no limits, the flag and the
// names told; names the section sets (by =, For or Dim) are no unknowns.
TEST_F(OrdaneProgramTest, UnknownNamesGiveNoLimits) {
    const struct {
        OrdaneLimitInputs in;
        const char* told;
    } cases[] = {
        {twoSided({{"rdg", "10"}, {"res", "1"}}, "L2 = 0.001 * rdg + re", "L1 = 0"),
         "The equations use re, which has no value."},
        {twoSided({}, "L2 = b", "L1 = -c", "b = q * 2"), "The equations use q, c, which have"},
    };
    for (const auto& c : cases) {
        session.ScriptUpperLimit = 42;
        const OrdaneLimitResult r = evaluate(c.in);
        EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Failed) << c.told;
        EXPECT_TRUE(r.errorText.startsWith(QString::fromLatin1(c.told)))
            << r.errorText.toStdString();
        EXPECT_TRUE(r.errorFlag);
        EXPECT_TRUE(r.upperDisplay.isEmpty());
        EXPECT_EQ(session.ScriptUpperLimit, 42);
    }
    const OrdaneLimitResult set = evaluate(twoSided(
        {{"n", "3"}}, "L2 = s + t", "L1 = 0", "Dim t\r\nFor i = 1 To n\r\ns = s + i\r\nNext"));
    ASSERT_EQ(set.outcome, OrdaneLimitResult::Outcome::Shown) << set.errorText.toStdString();
    EXPECT_DOUBLE_EQ(set.upper, 6.0);
    EXPECT_FALSE(set.errorFlag);
}

// Too many decimals: the limits still come, shown as plain numbers, and the
// refusal and the flag come back in the result; the session's flag is the
// window's to set.
TEST_F(OrdaneProgramTest, TooManyDecimalsComeBackAsARefusalAndTheFlag) {
    OrdaneLimitInputs in = twoSided({{"a", "10"}}, "L2 = a", "L1 = a");
    in.precisionText = QStringLiteral("30");
    session.ErrorFlag = false;
    OrdaneLimitResult r = evaluate(in);
    EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Shown);
    EXPECT_DOUBLE_EQ(r.upper, 10.0);
    ASSERT_EQ(r.mathRefusals.size(), 1u);
    EXPECT_EQ(r.mathRefusals.front().text,
              "Uncertainty units are too small relative to the nominal units.");
    EXPECT_TRUE(r.errorFlag);
    EXPECT_FALSE(session.ErrorFlag);

    // A refusal met later keeps the flag the precision raised.
    in.upperEquation = QStringLiteral("L2 a");
    r = evaluate(in);
    EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Refused);
    EXPECT_TRUE(r.errorFlag);
    in.precisionText = QStringLiteral("3");
    session.ErrorFlag = true;
    r = evaluate(in);
    EXPECT_FALSE(r.errorFlag);
    EXPECT_TRUE(session.ErrorFlag);
}

// The user never sees the program's own lines: the place names the line of
// the section as typed (a leading comment line counts), or the lower equation.
TEST_F(OrdaneProgramTest, AFailureNamesTheLineAsTyped) {
    const struct {
        OrdaneLimitInputs in;
        const char* place;
    } cases[] = {
        {twoSided({{"a", "1"}}, "L2 = b", "L1 = 0", "' load = 5\r\nc = 2\r\n  b = a / 0"),
         "In line 3 of the equation section"},
        {twoSided({{"a", "1"}, {"z", "0"}}, "L2 = a", "L1 = a / z"), "In the lower limit equation"},
        {twoSided({}, "L2 = 1", "L1 = 0", "b = 1\r\nDo While b > 0\r\nb = b + 1\r\nLoop"),
         "of the equation section"},
    };
    for (const auto& c : cases) {
        const OrdaneLimitResult r = evaluate(c.in);
        ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Failed) << c.place;
        EXPECT_TRUE(r.errorText.contains(QString::fromLatin1(c.place)))
            << r.errorText.toStdString();
        EXPECT_FALSE(r.errorText.contains("limit program")) << r.errorText.toStdString();
    }
}

TEST_F(OrdaneProgramTest, EachEvaluationRunsItsOwnProgramOnly) {
    // The first program defines a procedure of the same name as nothing in the
    // second; after a reset the second cannot see the first one's variables.
    EXPECT_EQ(evaluate(twoSided({{"a", "3"}}, "L2 = a", "L1 = a")).upper, 3.0);
    const OrdaneLimitResult r =
        evaluate(twoSided({{"b", "4"}}, "L2 = b + Math.Log10(100)", "L1 = b"));
    ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Shown) << r.errorText.toStdString();
    EXPECT_DOUBLE_EQ(r.upper, 6.0);  // "Math" is still there
    EXPECT_FALSE(engine.HasVariable("a"));
}

// Hostile rows: a name is refused unless it is an identifier that the
// program does not use itself; a value never becomes a statement.
TEST_F(OrdaneProgramTest, HostileNamesAreRefusedAndValuesQuoted) {
    for (const char* name : {"Main", "xL1", "pi", "EvaluateFormula", "Show", "a b", "1x", "a:b",
                             "Dim", "Sin", "Output"}) {
        const OrdaneLimitResult r = evaluate(twoSided({{name, "1"}}, "L2 = 1", "L1 = 1"));
        EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Refused) << name;
        ASSERT_TRUE(r.refusal) << name;
        EXPECT_TRUE(r.refusal->text.contains(QString::fromUtf8(name))) << name;
        EXPECT_TRUE(r.program.isEmpty()) << name;
    }
    const OrdaneLimitResult r = evaluate(
        twoSided({{"v", "1\"): Show \"x"}, {"w", "2\r\nL2 = 99"}}, "L2 = Len(v)", "L1 = 0"));
    ASSERT_EQ(r.outcome, OrdaneLimitResult::Outcome::Shown) << r.errorText.toStdString();
    EXPECT_TRUE(r.program.contains("\r\nv = \"1\"\"): Show \"\"x\"\r\n"));
    EXPECT_EQ(r.program.count("Show"), 2);  // Main's own, and the one in v's text
    EXPECT_DOUBLE_EQ(r.upper, 12.0);        // the length of the text as typed
    // A section cannot open or close a procedure of its own.
    for (const char* section : {"End Sub\r\nSub Main()\r\nShow 1, 2", "x = 1: End Sub",
                                "Function f(y)\r\nf = y\r\nEnd Function"}) {
        const OrdaneLimitResult s = evaluate(twoSided({}, "L2 = 1", "L1 = 1", section));
        EXPECT_EQ(s.outcome, OrdaneLimitResult::Outcome::Refused) << section;
    }
    EXPECT_EQ(evaluate(twoSided({}, "L2 = 1", "L1 = 1",
                                "' Sub in a comment\r\ns = \"Sub\"\r\n"
                                "For i = 1 To 2\r\nIf i = 2 Then Exit For\r\nNext"))
                  .outcome,
              OrdaneLimitResult::Outcome::Shown);
}

TEST_F(OrdaneProgramTest, ALoopingSectionEndsAtTheStepBudget) {
    for (const char* section : {"Do: Loop", "While 1 = 1: Wend"}) {
        const auto start = std::chrono::steady_clock::now();
        const OrdaneLimitResult r = evaluate(twoSided({}, "L2 = 1", "L1 = 1", section));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Failed) << section;
        EXPECT_EQ(r.error.Number, ScriptErrorCode::StepBudgetExceeded) << section;
        EXPECT_TRUE(r.errorText.startsWith(r.error.Description)) << section;
        EXPECT_LT(seconds, 5.0) << section;
    }
    // Too long a section is refused before anything runs.
    QString longSection;
    for (int i = 0; i < 10000; ++i)
        longSection += QStringLiteral("x%1 = 1\r\n").arg(i);
    const OrdaneLimitResult r = evaluate(twoSided({}, "L2 = 1", "L1 = 1", longSection));
    EXPECT_EQ(r.outcome, OrdaneLimitResult::Outcome::Refused);
    EXPECT_TRUE(r.program.isEmpty());
}

TEST_F(OrdaneProgramTest, PrecisionAndUnitOffsets) {
    EXPECT_EQ(ordaneLoadPrecision(0, 0), 3);
    EXPECT_EQ(ordaneLoadPrecision(2, 3), 0);
    EXPECT_EQ(ordaneLoadPrecision(7, 3), 4);
    EXPECT_EQ(ordanePrecisionOf(QStringLiteral("4")), 4);
    EXPECT_EQ(ordanePrecisionOf(QStringLiteral("2.5")), 2);  // halves to even
    EXPECT_EQ(ordanePrecisionOf(QStringLiteral("x")), 0);
    // Nominal V, tolerance mV: three more decimals in V.
    EXPECT_EQ(ordaneUnitDigitOffset("Electrical", "V", "mV", 1, 0.001, 10), 3);
    EXPECT_EQ(ordaneUnitDigitOffset("Electrical", "mV", "V", 0.001, 1, 10), -3);
    EXPECT_EQ(ordaneUnitDigitOffset("Electrical", "V", "ppm", 1, 1e-6, 10), 5);
    EXPECT_EQ(ordaneUnitDigitOffset("Electrical", "V", "ppm", 1, 1e-6, 0), 6);
    EXPECT_EQ(ordaneUnitDigitOffset("None", "V", "mV", 1, 0.001, 10), 0);
    EXPECT_EQ(ordaneUnitDigitOffset("Electrical", "ppm", "mV", 1, 0.001, 10), 0);
}

}  // namespace
