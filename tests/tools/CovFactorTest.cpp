// The coverage-factor calculator driven through its boxes; factors against
// closed forms and Boost-independent table values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "core/HighPrecision.h"
#include "platform/numbers/NumberParsing.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/CovFactor.h"
#include "tools/CovFactorLogic.h"

namespace {
// Types into the calculator's boxes as a user would and checks the opposite box: a confidence
// gives a factor, and a factor gives a confidence. A test picks the distribution first, then the
// degrees of freedom where they matter, and then the value to convert, since the result depends on
// all of them. Messages are recorded in ui_->prompts, so the tests can check both their text and
// how often they come. The window works with the session's error flag, which the tests can read.
// The last test calls the logic directly, without a window.
class CovFactorWindow : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        w = std::make_unique<CovFactor>(session.ErrorFlag, fitting_);
        w->show();
        distribution = w->findChild<QComboBox*>(QStringLiteral("cbo_Distribution"));
        dof = w->findChild<QLineEdit*>(QStringLiteral("txt_DegFreedom"));
        confidence = w->findChild<QLineEdit*>(QStringLiteral("txt_Confidence"));
        factor = w->findChild<QLineEdit*>(QStringLiteral("txt_CFactor"));
        header = w->findChild<QLabel*>(QStringLiteral("pnl_DistributionHeader"));
        // The boxes are looked up by object name, and a wrong name gives null. A fatal failure in
        // SetUp() makes the test body be skipped, so no null pointer is used there.
        ASSERT_TRUE(distribution && dof && confidence && factor && header);
    }
    void choose(const char* name) {
        // The name has to match a list entry exactly. For an unknown one findText() gives -1,
        // which would leave the box with no selection.
        distribution->setCurrentIndex(distribution->findText(QString::fromUtf8(name)));
    }
    // The groups come from a base class, so they exist before this member is initialised, and they
    // outlive the window.
    WindowFitting& fitting_ = servicesOver(groups_).fitting;
    std::unique_ptr<CovFactor> w;
    // This and the pointers below belong to the window and end with it; the fixture must not
    // delete them.
    QComboBox* distribution = nullptr;
    QLineEdit *dof = nullptr, *confidence = nullptr, *factor = nullptr;
    QLabel* header = nullptr;
};

TEST_F(CovFactorWindow, OpensWithItsListAndAPaleDegreesOfFreedomBox) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Coverage Factor Calculator"));
    EXPECT_EQ(header->text(), QStringLiteral("  Select the Error Distribution"));
    QStringList items;
    for (int i = 0; i < distribution->count(); ++i)
        items << distribution->itemText(i);
    EXPECT_EQ(items, (QStringList{"Normal", "Cosine", "Quadratic", "Triangular", "Uniform",
                                  "U-Shaped", "Student's t"}));
    EXPECT_FALSE(dof->isEnabled());
    EXPECT_TRUE(dof->styleSheet().contains(QStringLiteral("rgb(220, 225, 255)")));
}

TEST_F(CovFactorWindow, UniformShowsTheDecimalsTheConfidenceAsksFor) {
    choose("Uniform");
    EXPECT_EQ(header->text(), QStringLiteral("  The Error Distribution"));
    // The factor shows one decimal more than the confidence typed: "100" has none and gives 1.7,
    // "100.00" has two and gives 1.732.
    typeInto(confidence, QStringLiteral("100"));
    EXPECT_EQ(factor->text(), QStringLiteral("1.7"));
    typeInto(confidence, QStringLiteral("100.00"));
    EXPECT_EQ(factor->text(), QStringLiteral("1.732"));
    // k = 3 is more than a uniform distribution holds: capped at sqrt 3
    typeInto(factor, QStringLiteral("3"));
    // The typed factor itself is replaced by the largest possible one, and the confidence follows
    // from that: the whole distribution lies within it.
    EXPECT_EQ(factor->text(), QStringLiteral("1.732"));
    EXPECT_EQ(confidence->text(), QStringLiteral("100"));
}

TEST_F(CovFactorWindow, FactorsMatchClosedFormsAndTables) {
    struct Case {
        const char* distribution;
        const char* dof;
        const char* confidence;
        double expected;   // closed form or published table
        double tolerance;  // half the last decimal shown
    };
    // Worked through, the triangular row gives 2.4495 * (1 - 0.7071) = 0.7174 and the U-shaped row
    // 1.4142 * 0.7071 = 1. Four decimals in the confidence bring five in the factor, which leaves
    // room for the narrow tolerance.
    const Case cases[] = {
        {"Normal", "", "95.0000", 1.959964, 1e-5},       // z(0.975)
        {"Student's t", "", "95.0000", 1.959964, 1e-5},  // no dof: normal
        {"Student's t", "0", "95.0000", 1.959964, 1e-5},
        {"Student's t", "10", "95.0000", 2.228139, 1e-5},  // t table, 10 dof
        // triangular: p = 1 - (1 - k / sqrt 6)^2
        {"Triangular", "", "50.0000", std::sqrt(6.0) * (1.0 - std::sqrt(0.5)), 1e-5},
        {"U-Shaped", "", "50.0000", std::sqrt(2.0) * std::sin(M_PI / 4.0), 1e-5},
    };
    for (const Case& c : cases) {
        choose(c.distribution);
        // Student's t keeps its degrees of freedom from one choice to the next, so the box is
        // written in each round, even with an empty text, to remove the count of the row before.
        typeInto(dof, QString::fromLatin1(c.dof));
        typeInto(confidence, QString::fromLatin1(c.confidence));
        EXPECT_NEAR(TextNumber(factor->text()), c.expected, c.tolerance)
            << c.distribution << " dof " << c.dof;
    }
    choose("Normal");
    typeInto(factor, QStringLiteral("2.000"));
    // In this direction one decimal is dropped: three in the factor give two in the confidence.
    EXPECT_EQ(confidence->text(), QStringLiteral("95.45"));  // 2 Phi(2) - 1 = 0.9545
}

TEST_F(CovFactorWindow, StudentsTKeepsItsDegreesOfFreedom) {
    choose("Student's t");
    EXPECT_TRUE(dof->isEnabled());
    EXPECT_EQ(header->text(), QStringLiteral("  The Error Distribution and Degrees of Freedom"));
    typeInto(dof, QStringLiteral("10"));
    choose("Normal");
    // The count is hidden while it has no meaning but is remembered, as the return to Student's t
    // shows.
    EXPECT_TRUE(dof->text().isEmpty());
    EXPECT_FALSE(dof->isEnabled());
    choose("Student's t");
    EXPECT_EQ(dof->text(), QStringLiteral("10"));
}

TEST_F(CovFactorWindow, EmptyOrZeroEmptiesTheOtherBox) {
    choose("Normal");
    typeInto(confidence, QStringLiteral("95"));
    // Makes sure that there was a result, so that the empty box afterwards is due to the zero.
    EXPECT_FALSE(factor->text().isEmpty());
    typeInto(confidence, QStringLiteral("0"));
    EXPECT_TRUE(factor->text().isEmpty());
    typeInto(factor, QStringLiteral("2"));
    EXPECT_FALSE(confidence->text().isEmpty());
    typeInto(factor, QStringLiteral("0"));
    EXPECT_TRUE(confidence->text().isEmpty());
}

TEST_F(CovFactorWindow, HundredPercentForNormalIsRefused) {
    choose("Normal");
    typeInto(confidence, QStringLiteral("95"));
    // Kept as text, so the restored factor has to agree in its number of decimals as well.
    const QString before = factor->text();
    ASSERT_FALSE(before.isEmpty());
    typeInto(confidence, QStringLiteral("100"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Confidence Level"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Can't have 100% confidence for the normal distribution"));
    // The level from before comes back with its factor.
    EXPECT_EQ(confidence->text(), QStringLiteral("95"));
    EXPECT_EQ(factor->text(), before);
    // The window has been given this flag of the session. A refused entry must not leave it set
    // for the rest of the program.
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(CovFactorWindow, ReadsTheRegionalDecimalSeparator) {
    settings.DecimalSeparator = QStringLiteral(",");
    settings.ThousandsSeparator = QStringLiteral(".");
    // Has to come before the typing, since the window reads the entry with these separators, as
    // TextNumber() does with the result.
    useNumberSeparatorsOf(settings);
    choose("Normal");
    // With the comma as decimal separator this is 95.45 and gives about 2. Read as a thousands
    // separator it would make 9545, far above 100 %.
    typeInto(confidence, QStringLiteral("95,45"));
    EXPECT_NEAR(TextNumber(factor->text()), 2.0, 1e-3);
}

TEST_F(CovFactorWindow, CheckChangesComparesWithTheOpeningValues) {
    // Nothing has been entered yet, so the values still equal those the window opened with.
    w->CheckChanges();
    EXPECT_FALSE(w->changed());
    choose("Cosine");
    w->CheckChanges();
    EXPECT_TRUE(w->changed());
    // The pictures are taken on request, when the variable names a folder. The last check is
    // already done, so the entries made here do not affect it.
    if (!qEnvironmentVariableIsEmpty("VELMORAN_SCREENSHOT_DIR")) {
        choose("Student's t");
        typeInto(dof, QStringLiteral("10"));
        typeInto(confidence, QStringLiteral("95.00"));
        w->grab().save(qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR") +
                       QStringLiteral("/covfactor.png"));
    }
}

// Levels no conversion can take were told at the keystroke that made them
// ("1e3" on the way to "1e309"), stayed in the box and were told again at
// every focus change: they are told once, when the box is left, and the
// level from before comes back with its factor.
TEST_F(CovFactorWindow, ImpossibleLevelsAreToldOnceWhenTheBoxIsLeftAndTheOldOneComesBack) {
    // The rows mix both messages and both ways of finishing an entry. For the normal distribution,
    // exactly 100 has a message of its own, while 100.5 gets the general one.
    const struct {
        const char* distribution;
        const char* confidence;
        const char* message;
        bool byEnter;
    } cases[] = {
        {"Cosine", "150", "The confidence level can't be greater than 100%.", false},
        {"Uniform", "100.5", "The confidence level can't be greater than 100%.", true},
        {"Normal", "1e3", "The confidence level can't be greater than 100%.", false},
        {"Normal", "100.5", "The confidence level can't be greater than 100%.", false},
        {"Normal", "100", "Can't have 100% confidence for the normal distribution", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confidence);
        choose(c.distribution);
        session.ErrorFlag = false;
        // A valid level comes first, because its text and factor are what the refusal has to bring
        // back. It follows the choice of distribution, on which the factor depends.
        typeInto(confidence, QStringLiteral("50"));
        const QString before = factor->text();
        ASSERT_FALSE(before.isEmpty());
        ui_->prompts.clear();
        // Entering, typing and leaving are separate steps here, so that the state can be checked
        // while the box still has the focus.
        enterField(confidence);
        typeKeys(confidence, QString::fromLatin1(c.confidence));
        EXPECT_TRUE(ui_->prompts.empty()) << "told while typing";
        EXPECT_EQ(confidence->text(), QString::fromLatin1(c.confidence));
        // Enter finishes the entry first, and leaving the box follows. Both would be occasions for
        // the message, yet one prompt is expected in total.
        if (c.byEnter) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(confidence, &enter);
        }
        leaveField(confidence);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(confidence->text(), QStringLiteral("50"));
        EXPECT_EQ(factor->text(), before);
        // Coming back and leaving again tells nothing more.
        enterField(confidence);
        leaveField(confidence);
        EXPECT_EQ(ui_->prompts.size(), 1u);
    }
    // "1e309" typed on through "1e3" is no number at all: told once, on leaving.
    ui_->prompts.clear();
    enterField(confidence);
    // A double reaches about 1.8e308, so this text overflows and counts as no number, while "1e3"
    // is a number that is merely too large.
    typeKeys(confidence, QStringLiteral("1e309"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(confidence->text(), QStringLiteral("1e309"));
    leaveField(confidence);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("1e309\nis not a number.\nPlease Try Again."));
    // The 50 is the level restored by the last round of the loop.
    EXPECT_EQ(confidence->text(), QStringLiteral("50"));
}

// A negative count of degrees of freedom is told once as it is typed, and no
// factor stands beside it.
TEST_F(CovFactorWindow, ANegativeDegreesOfFreedomIsToldOnceAndShowsNoResult) {
    choose("Student's t");
    // A valid conversion fills the factor first, so the check below shows that the negative count
    // has emptied it.
    typeInto(dof, QStringLiteral("10"));
    typeInto(confidence, QStringLiteral("95.00"));
    ui_->prompts.clear();
    typeInto(dof, QStringLiteral("-3"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Must be greater than or equal to zero."));
    EXPECT_EQ(dof->text(), QStringLiteral("-3"));
    EXPECT_TRUE(factor->text().isEmpty());
    // The other direction is blocked as well while the count is negative, and trying it brings no
    // second message.
    typeInto(factor, QStringLiteral("2.0"));
    EXPECT_TRUE(confidence->text().isEmpty());
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

// Letters or an overflow left the box as typed, with no word, and emptied the
// other box: they are told once, by leaving or by Enter, and both boxes show
// the conversion from before the entry again.
TEST_F(CovFactorWindow, ATextThatIsNoNumberIsToldOnceAndTheConversionStays) {
    choose("Normal");
    typeInto(confidence, QStringLiteral("95.00"));
    // Each row below has to return to exactly this pair, so the rows need no preparation of their
    // own: a failed restoration would show in the checks of its round.
    ASSERT_EQ(factor->text(), QStringLiteral("1.960"));
    const struct {
        QLineEdit* box;
        const char* typed;
        bool byEnter;
    } cases[] = {{factor, "abc", false},
                 {factor, "1e309", true},
                 {confidence, "abc", true},
                 {confidence, "9x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui_->prompts.clear();
        // The last argument says whether the box is left after typing. For the Enter rows it stays
        // false, so that Enter comes first and leaving follows as a separate step.
        typeInto(c.box, QString::fromLatin1(c.typed), !c.byEnter);
        if (c.byEnter) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(c.box, &enter);
            leaveField(c.box);
        }
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(
            ui_->prompts[0].text,
            QString::fromLatin1(c.typed) + QStringLiteral("\nis not a number.\nPlease Try Again."));
        EXPECT_EQ(confidence->text(), QStringLiteral("95.00"));
        EXPECT_EQ(factor->text(), QStringLiteral("1.960"));
    }
}

// A tiny confidence has a tiny factor: no message about units, and the
// window goes on converting.
TEST_F(CovFactorWindow, TinyConfidenceGivesAZeroFactorWithoutAMessage) {
    choose("Uniform");
    // As a share this is 1e-302, still within the range of a double. Its factor, about 1.7e-302,
    // is far below the decimals shown.
    typeInto(confidence, QStringLiteral("1e-300"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(TextNumber(factor->text()), 0.0);
    // A tiny level is converted and shows a zero, whereas a typed "0" empties the other box.
    EXPECT_FALSE(factor->text().isEmpty());
    typeInto(factor, QStringLiteral("1.000"));
    // For a uniform distribution the share is k / sqrt 3: k = 1 gives 57.735 %, checked to half of
    // the second decimal.
    EXPECT_NEAR(TextNumber(confidence->text()), 100.0 / std::sqrt(3.0), 5e-3);
}

// After a refused confidence the factor box still converts: 100 % is gone,
// k = 2 holds 95.45 %.
TEST_F(CovFactorWindow, ARefusalDoesNotStopTheNextConversion) {
    choose("Normal");
    // No level stood in the box before, so this refusal has no earlier conversion to return to,
    // and the next one still has to work.
    typeInto(confidence, QStringLiteral("100"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    typeInto(factor, QStringLiteral("2.000"));
    EXPECT_EQ(confidence->text(), QStringLiteral("95.45"));
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

// Half a unit of the last decimal a box shows.
double halfLastDecimal(const QString& text) {
    // The separator looked for is a point, so this fits texts written with the point as decimal
    // separator. "1.960" has three decimals and gives 0.0005; "95" has none and gives 0.5.
    const int point = int(text.indexOf(QLatin1Char('.')));
    return 0.5 * std::pow(10.0, point < 0 ? 0 : -(int(text.size()) - point - 1));
}

// Student's t and the normal quantile at levels a user asks for, against
// Boost.Math in 50 digits, to the last decimal shown.
TEST_F(CovFactorWindow, StudentsTFactorsAtUnusualLevels) {
    // Four decimals in each level make the factor show five, which keeps the tolerance of the
    // comparison small.
    const char* levels[] = {"50.0000", "68.2700", "95.4500", "99.0000", "99.7300", "99.9900"};
    // The counts run from very heavy tails to nearly normal ones. With 1 degree of freedom the
    // factor at 99.99 % is about 6366; with 100000 it is close to the normal one.
    const char* dofs[] = {"1", "2", "3", "5", "10", "30", "100", "4999", "5000", "100000"};
    choose("Student's t");
    for (const char* d : dofs) {
        typeInto(dof, QString::fromLatin1(d));
        for (const char* level : levels) {
            typeInto(confidence, QString::fromLatin1(level));
            // The level is the share in the middle, and the rest is split evenly over both tails.
            // The quantile is therefore taken at (1 + p) / 2: 95.45 % gives 0.97725.
            const double p = QByteArray(level).toDouble() / 100.0;
            EXPECT_NEAR(TextNumber(factor->text()),
                        ref::tQuantile(QByteArray(d).toDouble(), (1.0 + p) / 2.0),
                        halfLastDecimal(factor->text()))
                << d << " dof at " << level;
        }
    }
    choose("Normal");
    for (const char* level : levels) {
        typeInto(confidence, QString::fromLatin1(level));
        const double p = QByteArray(level).toDouble() / 100.0;
        EXPECT_NEAR(TextNumber(factor->text()), ref::normalQuantile((1.0 + p) / 2.0),
                    halfLastDecimal(factor->text()))
            << level;
    }
    // and back: k = 3 holds 99.73 %, k = 1 68.27 %
    for (const auto& [k, expected] : {std::pair{"3.0000", 99.7300}, std::pair{"1.0000", 68.2689}}) {
        typeInto(factor, QString::fromLatin1(k));
        EXPECT_NEAR(TextNumber(confidence->text()), expected, halfLastDecimal(confidence->text()))
            << k;
    }
    choose("Student's t");
    typeInto(dof, QStringLiteral("2"));
    typeInto(factor, QStringLiteral("4.303"));
    // The share between -k and k is twice the distribution function minus 1. For 2 degrees of
    // freedom and 4.303 that is about 95 %.
    EXPECT_NEAR(TextNumber(confidence->text()), 100.0 * (2.0 * ref::tCdf(2.0, 4.303) - 1.0),
                halfLastDecimal(confidence->text()));
}

TEST(CovFactorLogic, LargestFactors) {
    // These two have tails without end, so no factor is too large for them. The others end at a
    // fixed distance, which is measured in standard deviations.
    EXPECT_TRUE(std::isinf(largestCoverageFactor(QStringLiteral("Normal"))));
    EXPECT_TRUE(std::isinf(largestCoverageFactor(QStringLiteral("Student's t"))));
    // The half-width a divided by the standard deviation a / sqrt 3 gives sqrt 3, the limit at
    // which the window caps a typed factor.
    EXPECT_DOUBLE_EQ(largestCoverageFactor(QStringLiteral("Uniform")), std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(largestCoverageFactor(QStringLiteral("Quadratic")), std::sqrt(5.0));
    // The half-width over the standard deviation is 1 / sqrt(1/3 - 2/pi^2), about 2.766.
    EXPECT_NEAR(largestCoverageFactor(QStringLiteral("Cosine")), 2.766, 5e-4);
    // A name that is not in the window's list gives zero and not infinity, so a caller can tell it
    // from an unbounded distribution.
    EXPECT_DOUBLE_EQ(largestCoverageFactor(QStringLiteral("Lorentz")), 0.0);
}
}  // namespace
