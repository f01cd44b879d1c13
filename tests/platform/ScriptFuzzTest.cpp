// Mutated equation texts must give a result or an error object: no crash, no hang.
#include <gtest/gtest.h>

#include <cmath>

#include <QElapsedTimer>
#include <random>

#include "platform/script/ScriptEngine.h"

namespace {

const char* kSeeds[] = {
    "y = a*Sin(b) + c",
    "y = (a + b) / (c - d) ^ 2 Mod 3 \\ 2 & \"x\"",
    "If a <= b Then\r\n y = a\r\nElseIf a <> b Then\r\n y = b\r\nElse\r\n y = 0\r\nEnd If",
    "For i = 1 To 10 Step 2\r\n s = s + i\r\n If s > 20 Then Exit For\r\nNext\r\ny = s",
    "Do While x < 10: x = x + 1: Loop\r\ny = x",
    "Function F(n)\r\n If n <= 1 Then F = 1 Else F = n * F(n - 1)\r\nEnd Function\r\ny = F(6)",
    "Sub Main\r\n xDummy = Round(Abs(-2.5), 1) + Int(3.7) - Fix(-1.2)\r\nEnd Sub\r\nMain",
    "y = Not a And b Or c Xor d Eqv e Imp f ' comment\r\nRem more _\r\nz = 1",
    "Dim a, b: a = &H1F: b = 1.5E-3: y = a * b",
};

struct Lcg {
    std::mt19937 rng{20240611};
    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
};

QString mutate(const QString& seed, Lcg& r) {
    QString t = seed;
    const int edits = 1 + r.below(4);
    for (int k = 0; k < edits; ++k) {
        if (t.isEmpty())
            t = "x";
        const int at = r.below(static_cast<int>(t.size()));
        switch (r.below(6)) {
            case 0:  // truncation
                t.truncate(at);
                break;
            case 1: {  // swap two pieces
                const QStringList words = t.split(' ');
                if (words.size() > 2) {
                    QStringList w = words;
                    w.swapItemsAt(r.below(static_cast<int>(w.size())),
                                  r.below(static_cast<int>(w.size())));
                    t = w.join(' ');
                }
                break;
            }
            case 2:  // a random byte
                t.insert(at, QChar(static_cast<char16_t>(r.below(256))));
                break;
            case 3:  // delete a character
                t.remove(at, 1);
                break;
            case 4: {  // a token of the language
                static const char* tokens[] = {"(",   ")",    "\"",     "'",    ":",    "_\r\n",
                                               "If ", "Then", "End If", "Loop", "Next", "^",
                                               "-",   "Mod",  ",",      "."};
                t.insert(at, QLatin1String(tokens[r.below(16)]));
                break;
            }
            case 5:  // duplicate a stretch
                t.insert(at, t.mid(r.below(static_cast<int>(t.size())), 1 + r.below(12)));
                break;
        }
    }
    return t;
}

TEST(ScriptFuzz, MutatedScriptsEndWithAResultOrAnError) {
    Lcg r;
    QElapsedTimer timer;
    timer.start();
    int compiled = 0;
    for (int round = 0; round < 6000; ++round) {
        const QString text = mutate(QString::fromLatin1(kSeeds[r.below(9)]), r);
        ScriptEngine engine;
        engine.SetStepBudget(20000);
        engine.SetVariable("a", 1.5);
        engine.SetVariable("b", ScriptValue("2"));
        const int code = engine.Compile(text);
        if (code >= 0) {
            ++compiled;
            if (!engine.Execute(code)) {
                EXPECT_NE(engine.Error().Number, 0);
            }
            engine.Run("Main");
        } else {
            EXPECT_GT(engine.Error().Line, 0) << text.toStdString();
            EXPECT_FALSE(engine.Error().Description.isEmpty());
        }
        engine.Eval(text);
        EXPECT_LE(engine.StepsUsed(), 20000 + 2000);
    }
    EXPECT_GT(compiled, 100);  // the mutations leave many scripts valid
    EXPECT_LT(timer.elapsed(), 120000);
}

// A long flat chain is no pathology: LongFlatExpressionsEvaluate.
TEST(ScriptFuzz, PathologicalShapesAreRefusedOrBounded) {
    const QString deepBrackets = "y = " + QString(5000, '(') + "1" + QString(5000, ')');
    const QString deepCalls = "y = " + QString("Abs(").repeated(3000) + "1" + QString(3000, ')');
    const QString deepIf =
        QString("If 1 Then\r\n").repeated(3000) + QString("End If\r\n").repeated(3000);
    const QString growingText = "s = \"ab\"\r\nDo\r\n s = s & s\r\nLoop";
    for (const QString& text : {deepBrackets, deepCalls, deepIf, growingText}) {
        ScriptEngine engine;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(engine.AddCode(text)) << text.left(40).toStdString();
        EXPECT_NE(engine.Error().Number, 0);
        EXPECT_LT(timer.elapsed(), 60000)
            << text.left(40).toStdString();  // ends, even on a busy machine
    }
}

// Ten million characters of each shape, as a damaged file may hold them.
QStringList tenMillionCharacterShapes() {
    const qsizetype n = 10'000'000;
    const QString nested = "y = " + QString(n / 2, '(') + "a" + QString(n / 2, ')');
    const QString sum = "y = a" + QString(" + a").repeated(n / 4);
    const QString statements = QString("x = x + 1\r\n").repeated(n / 11);
    return {nested, sum, statements};
}

TEST(ScriptFuzz, TextsLongerThanTheEngineTakesAreRefusedAtOnce) {
    for (const QString& text : tenMillionCharacterShapes()) {
        ASSERT_GT(text.size(), ScriptEngine::kMaxCodeLength);
        ScriptEngine engine;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(engine.Compile(text), -1);
        EXPECT_EQ(engine.Error().Number, ScriptErrorCode::CodeTooLong);
        EXPECT_EQ(engine.Error().Description,
                  "The script text is too long (more than 1048576 characters)");
        EXPECT_FALSE(engine.AddCode(text));
        EXPECT_FALSE(engine.ExecuteStatement(text));
        EXPECT_FALSE(engine.Eval(text).has_value());
        EXPECT_EQ(engine.Error().Number, ScriptErrorCode::CodeTooLong);
        // A hang guard only: the refusal comes before any pass over the text,
        // which at this length would not end in time.
        EXPECT_LT(timer.elapsed(), 30000) << text.left(20).toStdString();
    }
    // The longest code taken is read.
    ScriptEngine engine;
    const QString line = "x = x + 1\r\n";
    QString longest = line.repeated(ScriptEngine::kMaxCodeLength / line.size());
    longest += QString(ScriptEngine::kMaxCodeLength - longest.size(), ' ');
    ASSERT_EQ(longest.size(), ScriptEngine::kMaxCodeLength);
    ASSERT_TRUE(engine.AddCode(longest)) << engine.Error().Description.toStdString();
    EXPECT_EQ(engine.Variable("x").toDouble(), double(ScriptEngine::kMaxCodeLength / line.size()));
}

// Recursion over deeply nested expressions and blocks ends with an error, not
// with the thread's stack.
TEST(ScriptFuzz, RecursionTimesNestingIsBounded) {
    // Each call nests 60 sums (1 + (1 + (... + F(n - 1)))).
    auto deepExpression = [](int calls) {
        return "Function F(n)\r\nIf n > 0 Then F = " + QString("1 + (").repeated(60) + "F(n - 1)" +
               QString(")").repeated(60) +
               QStringLiteral("\r\nEnd Function\r\ny = F(%1)").arg(calls);
    };
    auto deepBlocks = [](int calls) {
        return "Function G(n)\r\n" + QString("If n > 0 Then\r\n").repeated(60) +
               "G = G(n - 1) + 1\r\n" + QString("End If\r\n").repeated(60) +
               QStringLiteral("End Function\r\ny = G(%1)").arg(calls);
    };
    ScriptEngine deep;
    EXPECT_FALSE(deep.AddCode(deepExpression(1000)));
    EXPECT_EQ(deep.Error().Number, ScriptErrorCode::OutOfStack);
    // A result or the error, whichever the stack allows.
    if (!deep.AddCode(deepBlocks(199)))
        EXPECT_EQ(deep.Error().Number, ScriptErrorCode::OutOfStack);
    else
        EXPECT_EQ(deep.Variable("y").toDouble(), 199.0);
    for (const QString& text : {deepExpression(2), deepBlocks(5)}) {
        ScriptEngine engine;  // shallow recursion still runs
        ASSERT_TRUE(engine.AddCode(text)) << engine.Error().Description.toStdString();
        EXPECT_GT(engine.Variable("y").toDouble(), 1.0);
    }
}

// A long flat sum, product or concatenation is a chain of left operands: it
// evaluates however long it is (the original had no such limit; 1,000 terms
// used to end with "Out of stack space"), while deep nesting still ends with
// that error at once.
TEST(ScriptFuzz, LongFlatExpressionsEvaluate) {
    struct Case {
        QString text;
        double value;
    } cases[] = {
        {"y = 1" + QString(" + 1").repeated(99999), 100000},  // 1 + 1 + ... + 1
        {"y = 1" + QString(" * 1.0001").repeated(5000), std::pow(1.0001, 5000)},
        {"y = 100000" + QString(" - 1").repeated(99999), 1},
        {"y = Len(\"a\"" + QString(" & \"a\"").repeated(9999) + ")", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(24).toStdString());
        ScriptEngine engine;
        ASSERT_TRUE(engine.AddCode(c.text)) << engine.Error().Description.toStdString();
        EXPECT_NEAR(engine.Variable("y").toDouble(), c.value, 1e-9 * c.value);
    }
    ScriptEngine nested;
    EXPECT_FALSE(nested.AddCode("y = " + QString(5000, '(') + "1" + QString(5000, ')')));
    EXPECT_EQ(nested.Error().Number, ScriptErrorCode::OutOfStack);
    EXPECT_EQ(nested.Error().Description, "Out of stack space");
}

}  // namespace
