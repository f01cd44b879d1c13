/*
 * Checks the equation text tools against tables of input and expected output: listing variables,
 * recognising keywords and assignments, stripping and trimming, taking out a coefficient
 * statement, and normalising spelling and spacing. The tools that take a session depend on the
 * words the fixture fills in before each test. Some tools change the caller's string in place, so
 * those checks call first and then compare the variable. Normalising is tested from two sides, for
 * exact results and for being stable on its own output.
 */
#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include "core/EquationText.h"
#include "model/EvaluatorWords.h"
#include "model/State.h"

namespace {

class EquationTextTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Must stay below settings: members are built in declaration order, and this one is
    // initialised from settings.
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        // Has to come after the session is reset, since the assignment of a new Session would drop
        // words filled in earlier.
        fillEvaluatorWords(session);
    }
};

// A name assigned anywhere in the text is left out, even when it is used before that line: in "y =
// a, a = b + 1" only b remains. Repeats are kept, so x * x gives x twice. Log10 is listed like a
// variable because it is not among the keywords, as the next test shows.
TEST_F(EquationTextTest, ListEquationVariables) {
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"y = a*Sin(b) + c", {"a", "b", "c"}},
        {"y = 2*x + 1.5*z + 3", {"x", "z"}},
        {"y = Round(x, 2)", {}},  // x,2 holds a comma once the spaces are gone
        {"y = a\r\na = b + 1", {"b"}},
        {"y = Log10(x)", {"Log10", "x"}},
        {"y = x", {"x"}},  // a name at the very end
        {"y = x * x ' uses w\r\n", {"x", "x"}},
        {"y = Math.Sin(q) + 1E5 - 1E20", {"q"}},  // numbers in exponent form are dropped
        // A signed exponent belongs to its number; a name stays a name.
        {"y = a * 1E-6 + 1e+3 * b - 2.5E-12 + E1 - e + x1E-2 + .5e-1", {"a", "b", "E1", "e", "x1E"}},
        {"y = (a + b)\r\nz = c", {"a", "b", "c"}},
        {"y = a Mod b", {"aModb"}},  // spaces go before the words are cut
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a call that never sets the count fails even where the expected list
        // is empty.
        int count = -1;
        EXPECT_EQ(ListEquationVariables(session, c.text, count), c.expected) << c.text;
        EXPECT_EQ(count, c.expected.size()) << c.text;
    }
    int count = 7;
    EXPECT_TRUE(ListEquationVariables(session, "no equation here", count).isEmpty());
    EXPECT_EQ(count, 7);  // left as the caller set it
}

// Keywords match in any case, with spaces around them or an opening bracket after them, but
// "sinus" shows that a keyword at the start of a longer name does not count. Two or three brackets
// in a row pass, nine do not.
TEST_F(EquationTextTest, KeywordsOperatorsAndAssignedNames) {
    for (const char* w : {"sin", "SIN", "Mod", "+", "((", ")))", "<=", "Sin(x", "abs(", " cos "})
        EXPECT_TRUE(IsKeyword(session, w)) << w;
    for (const char* w : {"Log10", "Factorial", "x", "Pi(", "sinus", "((((((((("})
        EXPECT_FALSE(IsKeyword(session, w)) << w;
    // An empty text counts as an operator, while a comma or a full stop does not.
    for (const char* t : {"+", "<=", "((", "", "& ("})
        EXPECT_TRUE(IsOperatorOrBracket(t)) << t;
    for (const char* t : {"x", ",", ".", "Mod"})
        EXPECT_FALSE(IsOperatorOrBracket(t)) << t;
    EXPECT_TRUE(IsAssignedName("y = 1", "y"));
    EXPECT_TRUE(IsAssignedName("max = 1", "x"));  // need not be a whole word
    EXPECT_TRUE(IsAssignedName("y=x\r\nx=2", "x"));
    EXPECT_FALSE(IsAssignedName("y = x", "x"));
    EXPECT_FALSE(IsAssignedName("y = x", ""));
}

// An assignment is improper when it has no equals sign, nothing on the right, or two operands with
// no operator between them, as in "a b" or "2 x". A function name followed by a spaced bracket is
// proper.
TEST_F(EquationTextTest, ImproperAssignments) {
    const struct {
        const char* text;
        bool improper;
    } cases[] = {
        {"y = a b", true},          {"y =", true},          {"y a", true},
        {"y = a + b", false},       {"y = Sin (x)", false}, {"y = a", false},
        {"y = a * (b + c)", false}, {"y = 2 x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsImproperAssignment(session, c.text), c.improper) << c.text;
}

TEST_F(EquationTextTest, CleanUpProcedures) {
    QString text = "a = 1\r\nb = 2 ' two\r\nc = 3";
    StripEquationComments(text);
    EXPECT_EQ(text, "a = 1\r\nb = 2\r\nc = 3");
    // A comment line leaves its line break behind, so the result starts with one. A comment on a
    // last line without a break leaves a break at the end as well.
    text = "'only a comment\r\ny = \"it's\" & x ' note";
    StripEquationComments(text);
    EXPECT_EQ(text, "\r\ny = \"it's\" & x\r\n");  // a quoted apostrophe is kept
    text = "  y = 1  ";
    StripEquationComments(text);
    EXPECT_EQ(text, "y = 1");

    text = "\"note\r\ny = 1\r\n\"last";
    QuoteLinesToComments(text);
    EXPECT_EQ(text, "'note\r\ny = 1\r\n\"last");  // the text after the last line feed stays

    text = "\r\n\r\nx = 1";
    TrimEquationText(text);
    EXPECT_EQ(text, "x = 1");
    text = "\r\n";
    TrimEquationText(text);
    EXPECT_EQ(text, "");
    // Bare line feeds at the start go just like the CR LF pairs above, but a single one at the end
    // stays.
    text = "\n\nx = 1\n";
    TrimEquationText(text);
    EXPECT_EQ(text, "x = 1\n");

    // Everything up to and including the first assignment is dropped, comment lines before it too,
    // and the blank line at the end goes. With nothing after the assignment the result is still
    // one line break; with no assignment outside a comment it is empty.
    EXPECT_EQ(EquationLinesAfterFirst("y = a + b\r\na = 2\r\nb = 3\r\n\r\n"), "a = 2\r\nb = 3\r\n");
    EXPECT_EQ(EquationLinesAfterFirst("' heading\r\ny = a\r\na = 2"), "a = 2\r\n");
    EXPECT_EQ(EquationLinesAfterFirst("y = a"), "\r\n");
    EXPECT_EQ(EquationLinesAfterFirst("' only = comment"), "");

    // The result and the argument differ: the returned text has lost its tab, while the caller's
    // string is only trimmed at both ends.
    QString name = "  x\tname ";
    EXPECT_EQ(RemoveTabs(name), "xname");
    EXPECT_EQ(name, "x\tname");
    EXPECT_EQ(CompactName(""), "txfieofkop23pp");
    EXPECT_EQ(CompactName("  my  name "), "myname");
    // Each deletion can form a new match, so all three spaces before the carriage return go, not
    // just the last one.
    EXPECT_EQ(RemoveLeadingCharOfPattern("a = 1   \r\nb = 2 \r\n", " \r"), "a = 1\r\nb = 2\r\n");
    EXPECT_EQ(RemoveLeadingCharOfPattern("abc", ""), "abc");
}

// Both the module panel and the multivariate worksheet take a coefficient
// box's statement this way: rich or plain, any line ends, "=" or nothing.
TEST_F(EquationTextTest, CoefficientStatementOfAStoredEquation) {
    const struct {
        QString stored;
        QString statement;
    } cases[] = {
        {"", ""},
        {"\r\n", ""},
        {"2 * a", ""},
        {"  c = 2 * a  ", "c = 2 * a"},
        {"\nc = a\nc = c + 1\n", "c = a\r\nc = c + 1"},
        {"c = a\r\nc = 1", "c = a\r\nc = 1"},
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 c = 3\par d = 4\par})", "c = 3\r\nd = 4"},
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 no statement\par})", ""},
    };
    // Asked again, in the other order, and after more texts than are kept.
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            // The middle pass runs backwards, so its first lookup is the last case. A result that
            // depended on the previous call would show up here.
            const auto& c = cases[pass == 1 ? std::size(cases) - 1 - k : k];
            EXPECT_EQ(CoefficientStatement(c.stored), c.statement) << c.stored.toStdString();
        }
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(CoefficientStatement(QStringLiteral("c = %1").arg(i)),
                      QStringLiteral("c = %1").arg(i));
    }
    // A stored text edited in place is read anew.
    QString stored = QStringLiteral("c = 2 * a");
    // Gives the string a buffer of its own before the first call, so the later write can happen at
    // the same address if nothing else shares the buffer. A result remembered by address alone
    // would then be out of date.
    stored.detach();
    EXPECT_EQ(CoefficientStatement(stored), "c = 2 * a");
    // Turns the text into "c + 2 * a", which has no equals sign and therefore no statement.
    stored[2] = QLatin1Char('+');
    EXPECT_EQ(CoefficientStatement(stored), "");
}

// A sign after E belongs to the number only if digits come before the E: 1.5e-3 becomes 1.5E-3 and
// 2e+5 loses its plus, but xe-3 is the name xe minus 3. Quoted text and comments keep their
// spacing.
TEST_F(EquationTextTest, NormalisationTable) {
    const struct {
        const char* text;
        const char* normal;
    } cases[] = {
        {"y=a*(b+c)\r\n", "y = a * (b + c)\r\n"},
        {"y = Sin ( x )\r\n", "y = Sin(x)\r\n"},
        {"y=1.5e-3*x\r\n", "y = 1.5E-3 * x\r\n"},
        {"y=2e+5\r\n", "y = 2E5\r\n"},
        {"y = xe-3\r\n", "y = xe - 3\r\n"},
        {"If a<=b Then\r\n", "If a <= b Then\r\n"},
        {"If a<>b Then\r\n", "If a <> b Then\r\n"},
        {"If a>=b Then\r\n", "If a >= b Then\r\n"},
        {"y = a Mod b\r\n", "y = a Mod b\r\n"},
        {"y = ModelGain*2\r\n", "y = ModelGain * 2\r\n"},
        {"y = sin(x) + sinus\r\n", "y = Sin(x) + sinus\r\n"},
        {"if x > 0 then y = 1\r\n", "If x > 0 Then y = 1\r\n"},
        {"y = 2e3 * Temperature\r\n", "y = 2E3 * Temperature\r\n"},
        {"y=a-b ' a+b stays\r\n", "y = a - b ' a+b stays\r\n"},
        {"y=\"a+b\"&c\r\n", "y = \"a+b\" & c\r\n"},
        {"If a Then\r\nb=1\r\nendif\r\nIf c Then\r\nd=2\r\nendif\r\n",
         "If a Then\r\nb = 1\r\nEnd If\r\nIf c Then\r\nd = 2\r\nEnd If\r\n"},
        {"y = ABS(x) + exp(2)\r\n", "y = Abs(x) + Exp(2)\r\n"},
        {"y = a AND b or not c\r\n", "y = a And b Or Not c\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeEquationText(session, c.text), c.normal) << c.text;
}

// No expected text is given here; the second pass merely has to change nothing. A rule that added
// a space on each pass, or split an exponent it had just written, would fail.
TEST_F(EquationTextTest, NormalisingTwiceEqualsNormalisingOnce) {
    const char* corpus[] = {
        "y=a*(b+c)\r\n",
        "y = -x^2 + 3*x - 1.5e-3\r\n",
        "y=(-x)/(1+2e+5)\r\n",
        "Output = a * b + c\r\n",
        "If a<=b Then\r\n  y=a\r\nElseIf a<>b then\r\n  y=b\r\nelse\r\n y = a--b\r\nend if\r\n",
        "y = sqr(a^2+b^2) ' hypotenuse, a+b\r\n",
        "y = \"x+1\" & (z \\ 2) & \"'\"\r\n",
        "' leading comment a*b\r\ny = Round(x,2)+Int(z)\r\n",
        "For i=1 To 10 Step 2\r\n s=s+i Mod 3\r\nNext\r\ny=s\r\n",
        "Do While x<10: x=x+1: Loop\r\n",
        "y = Math.Arccos(-0.5)*Pi/180\r\n",
        "y = a >= b And c <= d Or e <> f\r\n",
        "y = ((((a))))\r\n",
        "y=1E-5*x+2.5e3/y\r\n",
        "y = ModA Mod Modb\r\n",
    };
    for (const char* text : corpus) {
        const QString once = NormalizeEquationText(session, text);
        EXPECT_EQ(NormalizeEquationText(session, once), once) << text;
    }
}

}  // namespace
