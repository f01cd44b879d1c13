// The text tools and the colouring over mutated equations: no crash, no hang,
// ranges inside the text, and the normalisation stable on its own output.
#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <random>

#include "core/EquationFormatting.h"
#include "core/EquationText.h"
#include "model/EvaluatorWords.h"
#include "model/Screens.h"
#include "model/State.h"

namespace {

TEST(EquationTextFuzz, MutatedEquationsAreHandled) {
    Session session;
    fillEvaluatorWords(session);
    const char* seeds[] = {
        "y = a*Sin(b) + c ' note\r\n",
        "If a<=b Then\r\n y=1.5e-3*x\r\nelse\r\n y = \"a+b\" & c\r\nendif\r\n",
        "Output = Round(x, 2) + Math.Arccos(-1) - (q Mod 3)\r\nq = 2\r\n",
    };
    std::mt19937 rng(7);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* pieces[] = {"\"", "'",    "(", ")", "=", "<", ">",
                            " ",  "\r\n", "e", "E", "-", "+", "Mod"};
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 3000; ++round) {
        QString t = QString::fromLatin1(seeds[below(3)]);
        for (int k = 0, n = 1 + below(5); k < n; ++k) {
            const int at = t.isEmpty() ? 0 : below(static_cast<int>(t.size()));
            switch (below(4)) {
                case 0:
                    t.truncate(at);
                    break;
                case 1:
                    t.insert(at, QChar(static_cast<char16_t>(below(256))));
                    break;
                case 2:
                    t.insert(at, QLatin1String(pieces[below(14)]));
                    break;
                case 3:
                    t.remove(at, 1 + below(3));
                    break;
            }
        }
        int count = 0;
        ListEquationVariables(session, t, count);
        IsImproperAssignment(session, t);
        QString copy = t;
        TrimEquationText(copy);
        EquationLinesAfterFirst(t);
        const QString formatted = FormatEquationContent(session, t);
        for (const auto& r :
             equationColorRanges(session, formatted, {"a"}, Screen::SystemModules)) {
            ASSERT_GE(r.start, 0);
            ASSERT_LE(r.start + r.length, formatted.size());
        }
        EXPECT_EQ(FormatEquationContent(session, formatted), formatted) << t.toStdString();
    }
    EXPECT_LT(timer.elapsed(), 120000);
}

// The three shapes of a long equation at a given length: nested brackets, a
// long sum and many statements.
QStringList equationShapes(qsizetype length) {
    const QString open = "y = ";
    const qsizetype depth = (length - open.size() - 1) / 2;
    QString nested = open + QString(depth, '(') + "a" + QString(depth, ')');
    QString sum = "y = a1";
    for (int k = 2; sum.size() < length; ++k)
        sum += QStringLiteral(" + a%1").arg(k % 97);
    QString statements;
    for (int k = 1; statements.size() < length; ++k)
        statements += QStringLiteral("x%1 = b%2 * 2\r\n").arg(k % 89).arg(k % 83);
    QStringList shapes = {nested, sum, statements};
    for (QString& s : shapes) {
        s.truncate(length);
        s += QString(length - s.size(), ' ');
    }
    return shapes;
}

class EquationTextLimits : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        fillEvaluatorWords(session);
    }
};

// A damaged file may hold an equation of millions of characters: every pass
// refuses it at once instead of working through it.
TEST_F(EquationTextLimits, TextsLongerThanAnEquationFieldAreLeftAlone) {
    for (const QString& text : equationShapes(10'000'000)) {
        QElapsedTimer timer;
        timer.start();
        int count = 7;
        EXPECT_TRUE(ListEquationVariables(session, text, count).isEmpty());
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(IsImproperAssignment(session, text));
        EXPECT_EQ(FormatEquationContent(session, text), text);
        EXPECT_EQ(NormalizeEquationText(session, text), text);
        EXPECT_TRUE(equationColorRanges(session, text, {"a"}, Screen::SystemModules).empty());
        EXPECT_EQ(EquationLinesAfterFirst(text), "");
        QString copy = text;
        StripEquationComments(copy);
        TrimEquationText(copy);
        EXPECT_EQ(copy, text);
        // A hang guard only: the refusal takes microseconds, a pass that
        // worked through ten million characters would not end in time.
        EXPECT_LT(timer.elapsed(), 30000) << text.left(20).toStdString();
    }
}

// The longest equation a field holds goes through every pass; deep brackets
// give a result, not a crash.
TEST_F(EquationTextLimits, TheLongestEquationOfEachShapeIsProcessed) {
    const QStringList shapes = equationShapes(MaxEquationLength);
    QElapsedTimer timer;
    timer.start();
    for (const QString& text : shapes) {
        ASSERT_FALSE(IsEquationTooLong(text));
        int count = 0;
        ListEquationVariables(session, text, count);
        EXPECT_GT(count, 0) << text.left(20).toStdString();
        const QString formatted = FormatEquationContent(session, text);
        EXPECT_FALSE(formatted.isEmpty());
        for (const auto& r :
             equationColorRanges(session, formatted, {}, Screen::UserErrorWorksheet))
            ASSERT_LE(r.start + r.length, formatted.size());
        EquationLinesAfterFirst(text);
    }
    // A hang guard only (well under a second on a quiet machine): a pass gone
    // quadratic would take hours at this length.
    EXPECT_LT(timer.elapsed(), 60000);
    int count = 0;
    EXPECT_EQ(ListEquationVariables(session, shapes[0], count), QStringList{"a"});
    EXPECT_EQ(ListEquationVariables(session, shapes[1], count).size(),
              1000);  // at most 1000 words

    // Spacing the operators makes the formatted text longer than the field;
    // it is formatted and coloured all the same.
    const QString unspaced = "y=a" + QString("+a").repeated((MaxEquationLength - 3) / 2);
    ASSERT_FALSE(IsEquationTooLong(unspaced));
    const QString formatted = FormatEquationContent(session, unspaced);
    EXPECT_TRUE(formatted.startsWith("y = a + a + a")) << formatted.left(20).toStdString();
    EXPECT_TRUE(formatted.endsWith("a + a\r\n"));
    const auto ranges = equationColorRanges(session, formatted, {}, Screen::UserErrorWorksheet);
    ASSERT_FALSE(ranges.empty());
    for (const auto& r : ranges)  // each use of the undefined name marks its first occurrence
        ASSERT_EQ(r.start, 4);
}

// The one-pass deletion against the rule as written: delete the first
// character of the first occurrence while there is one.
TEST_F(EquationTextLimits, RemoveLeadingCharOfPatternDeletesLikeTheRule) {
    auto byRule = [](QString text, const QString& pattern) {
        for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern))
            text.remove(at, 1);
        return text;
    };
    std::mt19937 rng(11);
    const QString alphabet = "ab \r";
    for (const char* pattern : {" \r", "ab", "abb", "aba", "aa", "a"}) {
        for (int round = 0; round < 2000; ++round) {
            QString text;
            for (int k = 0, n = static_cast<int>(rng() % 14); k < n; ++k)
                text += alphabet[static_cast<qsizetype>(rng() % 4)];
            ASSERT_EQ(RemoveLeadingCharOfPattern(text, pattern), byRule(text, pattern))
                << text.toStdString() << " / " << pattern;
        }
    }
}

}  // namespace
