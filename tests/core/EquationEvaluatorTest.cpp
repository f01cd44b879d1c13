// Why an equation has no value, as the evaluator hands it to its callers:
// each failure with its own reason, and nothing told on the way.
#include <gtest/gtest.h>

#include <bit>

#include "core/EquationEvaluator.h"
#include "core/EquationText.h"
#include "core/ModuleTables.h"
#include "model/analysis/Session.h"
#include "platform/ItemNotation.h"

namespace {

using Outcome = EquationEvaluator::Result::Outcome;

const char* const kOverflow = "Overflow: the result exceeds the range of a number";

TEST(EquationEvaluatorTest, EachFailureHandsBackItsOwnReason) {
    struct Case {
        const char* equation;
        double a, b;
        int number;
        const char* description;
    };
    const Case cases[] = {
        // 1E200 + 1E200 is a number; 1E308 + 1E308 and 1E200 * 1E200 are not.
        {"y = a + b", 1e308, 1e308, ScriptErrorCode::Overflow, kOverflow},
        {"y = a * b", 1e200, 1e200, ScriptErrorCode::Overflow, kOverflow},
        {"y = a ^ 2", 1e200, 0, ScriptErrorCode::Overflow, kOverflow},
        {"y = Exp(a)", 1000, 0, ScriptErrorCode::Overflow, kOverflow},
        {"y = Arcsinh(a)", 1e200, 0, ScriptErrorCode::Overflow, kOverflow},  // the Math object
        {"y = a / b", 2, 0, ScriptErrorCode::DivisionByZero, "Division by zero"},
        {"y = a / b", 0, 0, ScriptErrorCode::DivisionByZero, "Division by zero"},
        {"y = Foo(a)", 1, 0, ScriptErrorCode::NotDefined, "Unknown function: 'Foo'"},
        {"y = k\r\nk = 2 * Gain(b)", 1, 0, ScriptErrorCode::NotDefined,
         "Unknown function: 'Gain'"},
        {"y = a\r\nDo : Loop", 1, 0, ScriptErrorCode::StepBudgetExceeded,
         "The script ran too long and was stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        Session session;
        Refusals told;
        EquationEvaluator evaluator(session, [&told](const Refusal& r) { told.push_back(r); });
        evaluator.setRootNames({"a", "b"});
        const auto r = evaluator.evaluate(c.equation, {c.a, c.b}, {true, true});
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(r.error.Number, c.number);
        EXPECT_EQ(r.error.Description, c.description);
        // The caller tells it, once; the evaluator tells nothing itself.
        EXPECT_TRUE(told.empty());
    }
}

TEST(EquationEvaluatorTest, ALoopNotRunAgainKeepsItsReason) {
    // The later evaluations of one recalculation do not run the loop again,
    // and fail for the same reason as the one that did.
    Session session;
    EquationEvaluator evaluator(session, {});
    evaluator.setRootNames({"a"});
    const QString loop = QStringLiteral("y = a\r\nDo While True\r\nLoop");
    const auto first = evaluator.evaluate(loop, {1}, {true});
    const qint64 steps = evaluator.stepsRun();
    const auto again = evaluator.evaluate(loop, {2}, {true});
    EXPECT_EQ(evaluator.stepsRun(), steps);
    EXPECT_EQ(again.error.Number, first.error.Number);
    EXPECT_EQ(again.error.Description, first.error.Description);
    EXPECT_EQ(again.error.Description, "The script ran too long and was stopped");
}

// A one-line equation runs without its program: the same value, bit for
// bit, or the same failure, as when a further line makes it run as the
// program; also when the runs of different equations and rows taking part
// follow each other on one evaluator.
TEST(EquationEvaluatorTest, AOneLineEquationGivesWhatItsProgramGives) {
    struct Case {
        const char* equation;
        double a, b;
        bool aIn, bIn;
    };
    const Case cases[] = {
        {"y = a * b + pi", 1.5, 0.1, true, true},
        {"y = a", 0.3, 0, true, true},
        {"y = b", 0.3, 7, true, false},  // a row left out is Empty
        {"y = a + b", 0.3, 7, false, true},
        {"= b", 0.3, 7, true, true},
        {"y = 2.5", 0, 0, true, true},
        {"y = -3E-2 * 4", 0, 0, true, true},
        {"y = Sqr(a) + Exp(b) / Atn(a)", 2, 0.7, true, true},
        {"y = a = b", 1, 1, true, true},
        {"y = CStr(a)", 1.25, 0, true, true},  // a text the program reads as a number
        {"y = \"x\"", 0, 0, true, true},
        {"y = a / b", 1, 0, true, true},
        {"y = a * 1E308 * b", 10, 10, true, true},
        {"y = a + q", 1, 0, true, true},  // no root of that name
        {"y = Rnd * 0 + a", 4, 0, true, true},
        {"y = Arcsinh(a)", 0.5, 0, true, true},  // the Math object
        {"a = a * 2 + b", 3, 1, true, true},
        {"y = a", 0.3, 0, true, true},
    };
    Session session;
    EquationEvaluator direct(session, {});
    EquationEvaluator program(session, {});
    direct.setRootNames({"a", "b"});
    program.setRootNames({"a", "b"});
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            for (const ResultNaming naming : {ResultNaming::Compact, ResultNaming::AsWritten}) {
                SCOPED_TRACE(c.equation);
                const QString equation = QString::fromUtf8(c.equation);
                const QList<double> values{c.a, c.b};
                const QList<bool> included{c.aIn, c.bIn};
                session.ScriptParameterValue = -1;
                const auto r = direct.evaluate(equation, values, included, naming);
                const double shown = session.ScriptParameterValue;
                session.ScriptParameterValue = -1;
                const auto p = program.evaluate(equation + QStringLiteral("\r\nzz = 0"), values,
                                                included, naming);
                EXPECT_EQ(r.outcome, p.outcome);
                EXPECT_EQ(std::bit_cast<quint64>(r.value), std::bit_cast<quint64>(p.value));
                EXPECT_EQ(r.error.Number, p.error.Number);
                EXPECT_EQ(r.error.Description, p.error.Description);
                EXPECT_EQ(std::bit_cast<quint64>(shown),
                          std::bit_cast<quint64>(session.ScriptParameterValue));
            }
        }
    }
}

// A derivative's runs change one value at a time: a repeat of the last run
// gives what a full run at the same values gives, bit for bit, and is refused
// (the caller runs in full) once anything else ran, the names changed, or
// the run would fail.
TEST(EquationEvaluatorTest, ARepeatGivesWhatAFullRunGives) {
    struct Case {
        const char* equation;
        QList<bool> included;
        qsizetype index;
    };
    const Case cases[] = {
        {"y = a * b + c / 3", {true, true, true}, 0},
        {"y = a * b + c / 3", {true, true, true}, 2},
        {"y = Sin(a) * Exp(c) - b ^ 2", {true, true, true}, 1},
        // An excluded row binds nothing: its value changes nothing.
        {"y = a * b + c", {true, false, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        Session session, fullSession;
        EquationEvaluator evaluator(session, {});
        EquationEvaluator full(fullSession, {});
        evaluator.setRootNames({"a", "b", "c"});
        full.setRootNames({"a", "b", "c"});
        QList<double> values{0.7, 1.3, -0.4};
        ASSERT_TRUE(evaluator.evaluate(c.equation, values, c.included).ok());
        EquationEvaluator::Repeat repeat = evaluator.repeatLast(c.index, c.included);
        ASSERT_TRUE(repeat.usable());
        for (const double x : {0.7, 0.71, 0.69, 2.5, 0.7}) {
            values[c.index] = x;
            EquationEvaluator::Result again;
            ASSERT_TRUE(evaluator.runAgain(repeat, x, again));
            const auto expected = full.evaluate(c.equation, values, c.included);
            EXPECT_EQ(std::bit_cast<quint64>(again.value), std::bit_cast<quint64>(expected.value));
            EXPECT_EQ(std::bit_cast<quint64>(session.ScriptParameterValue),
                      std::bit_cast<quint64>(expected.value));
        }
    }

    Session session;
    EquationEvaluator evaluator(session, {});
    evaluator.setRootNames({"a", "b"});
    const QList<bool> both{true, true};
    ASSERT_TRUE(evaluator.evaluate("y = a / b", {1.0, 2.0}, both).ok());
    EquationEvaluator::Repeat repeat = evaluator.repeatLast(1, both);
    EquationEvaluator::Result r;
    // A division by zero: the full run tells it.
    EXPECT_FALSE(evaluator.runAgain(repeat, 0.0, r));
    EXPECT_EQ(evaluator.evaluate("y = a / b", {1.0, 0.0}, both).error.Number,
              ScriptErrorCode::DivisionByZero);
    // A row's value changed by a run between two repeats of another row: the
    // second repeat sees it.
    for (const double b : {2.0, 4.0}) {
        ASSERT_TRUE(evaluator.evaluate("y = a / b + a * b", {1.0, b}, both).ok());
        EquationEvaluator::Repeat ofA = evaluator.repeatLast(0, both);
        ASSERT_TRUE(evaluator.runAgain(ofA, 3.0, r));
        EXPECT_EQ(r.value, 3.0 / b + 3.0 * b);
    }
    // Another run in between, or new names: refused.
    ASSERT_TRUE(evaluator.evaluate("y = a / b", {1.0, 2.0}, both).ok());
    repeat = evaluator.repeatLast(1, both);
    ASSERT_TRUE(evaluator.evaluate("y = a - b", {1.0, 2.0}, both).ok());
    EXPECT_FALSE(evaluator.runAgain(repeat, 4.0, r));
    ASSERT_TRUE(evaluator.evaluate("y = a / b", {1.0, 2.0}, both).ok());
    repeat = evaluator.repeatLast(1, both);
    evaluator.setRootNames({"b", "a"});
    EXPECT_FALSE(evaluator.runAgain(repeat, 4.0, r));
    // A program run is no repeat's start.
    ASSERT_TRUE(evaluator.evaluate("y = a / b\r\nzz = 0", {1.0, 2.0}, both).ok());
    EXPECT_FALSE(evaluator.repeatLast(1, both).usable());
}

// A run held while other equations run: taken up again only while those
// bound nothing anew, so that a repeat after it sees the values it bound.
TEST(EquationEvaluatorTest, AHeldRunIsTakenUpOnlyWhileItsValuesStand) {
    Session session;
    EquationEvaluator evaluator(session, {});
    evaluator.setRootNames({"a", "b", "c"});
    const QList<bool> all{true, true, true};
    const QString output = QStringLiteral("y = a * b + c");
    // What runs between the held run and its repeat of c, and whether the
    // repeat can follow it.
    struct Case {
        const char* between;
        QList<double> values;
        bool resumed;
    } cases[] = {
        {"= b", {2.0, 3.0, 1.0}, true},           // reads a row
        {"= 2 * a + b", {2.0, 3.0, 1.0}, true},   // binds what the held run bound
        {"= 2 * a + b", {5.0, 3.0, 1.0}, false},  // binds another a
        {"= q + b", {2.0, 3.0, 1.0}, false},      // binds a name no row has
        {"= b\r\nzz = 1", {2.0, 3.0, 1.0}, false},  // a program clears every value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        for (int pass = 0; pass < 2; ++pass) {  // compiled, then kept
            ASSERT_TRUE(evaluator.evaluate(output, {2.0, 3.0, 1.0}, all).ok());
            const EquationEvaluator::Repeat held = evaluator.holdLast();
            ASSERT_TRUE(held.usable());
            ASSERT_TRUE(evaluator.evaluateAfter(QString(), QString::fromLatin1(c.between),
                                                c.values, all)
                            .ok());
            ASSERT_EQ(evaluator.resume(held), c.resumed && pass == 1);
            if (!evaluator.resume(held))
                continue;
            EquationEvaluator::Repeat ofC = evaluator.repeatLast(2, all);
            EquationEvaluator::Result r;
            ASSERT_TRUE(evaluator.runAgain(ofC, 4.0, r));
            EXPECT_EQ(r.value, 2.0 * 3.0 + 4.0);
        }
    }
    // New names or a new equation: the held run's chunk is gone or moved.
    ASSERT_TRUE(evaluator.evaluate(output, {2.0, 3.0, 1.0}, all).ok());
    EquationEvaluator::Repeat held = evaluator.holdLast();
    evaluator.setRootNames({"c", "b", "a"});
    EXPECT_FALSE(evaluator.resume(held));
    ASSERT_TRUE(evaluator.evaluate(output, {2.0, 3.0, 1.0}, all).ok());
    held = evaluator.holdLast();
    ASSERT_TRUE(evaluator.evaluate("y = a - b", {2.0, 3.0, 1.0}, all).ok());
    EXPECT_FALSE(evaluator.resume(held));
    // A program's run holds nothing.
    ASSERT_TRUE(evaluator.evaluate("y = a / b\r\nzz = 0", {1.0, 2.0, 1.0}, all).ok());
    EXPECT_FALSE(evaluator.holdLast().usable());
}

// The names one equation uses, asked about row by row and again at the next
// recompute: a name edited in place since is a new text and answered anew.
TEST(EquationEvaluatorTest, ANameEditedSinceIsAnsweredAnew) {
    Session session;
    const EquationNameSet used(session, QStringLiteral("y = Alpha * b + Sin(c)"));
    QString name = QStringLiteral("alpha");
    name.detach();
    EXPECT_TRUE(used.uses(name));
    EXPECT_TRUE(used.uses(name));
    name[0] = QLatin1Char('x');  // "xlpha", in the same variable
    EXPECT_FALSE(used.uses(name));
    name = QStringLiteral(" C\t");
    EXPECT_TRUE(used.uses(name));
    EXPECT_FALSE(used.uses(QStringLiteral("Sin")));
    EXPECT_FALSE(used.uses(QString()));
}

// An analysis file's short texts are read side by side into one shared block:
// two texts of one read share their buffer and are still two texts. What
// is kept for a text is found again only for that text, in the process that
// read the file as in the one that wrote it.
TEST(EquationEvaluatorTest, TextsReadSideBySideFromOneFileAreEachTheirOwn) {
    ItemReader in(QByteArray("\"y = a + b\"\r\n\"y = a - b\"\r\n\"dy = 1\"\r\n\"dy = -1\"\r\n"
                             "\"a\"\r\n\"b\"\r\n"));
    QStringList read;
    for (int i = 0; i < 6; ++i)
        read << in.readString();
    ASSERT_TRUE(read[0].isSharedWith(read[1]));
    QStringList stored, statements;
    for (const QString& t : read) {
        stored << StoredEquationText(t);
        statements << CoefficientStatement(t);
    }
    // The answers for the same characters held apart, as the writing process
    // holds them.
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QString apart(read[i].constData(), read[i].size());
        SCOPED_TRACE(apart.toStdString());
        EXPECT_EQ(stored[i], StoredEquationText(apart));
        EXPECT_EQ(statements[i], CoefficientStatement(apart));
    }
    EXPECT_EQ(stored[1], QStringLiteral("y = a - b"));

    Session session;
    EquationEvaluator evaluator(session, {});
    evaluator.setRootNames({read[4], read[5]});
    EXPECT_EQ(evaluator.evaluate(read[0], {3, 1}, {true, true}).value, 4.0);
    EXPECT_EQ(evaluator.evaluate(read[1], {3, 1}, {true, true}).value, 2.0);
    EXPECT_EQ(evaluator.evaluateAfter(QString(), read[2], {3, 1}, {true, true}).value, 1.0);
    EXPECT_EQ(evaluator.evaluateAfter(QString(), read[3], {3, 1}, {true, true}).value, -1.0);

    const EquationNameSet used(session, QStringLiteral("y = 2 * a"));
    EXPECT_TRUE(used.uses(read[4]));
    EXPECT_FALSE(used.uses(read[5]));
}

}  // namespace
