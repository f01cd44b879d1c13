// The sample size evaluator driven through its boxes: the least sample size
// and its verdict, the confidence a typed size reaches, the unit switch, and
// entries it refuses.
#include "tools/SampleSizeEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "../core/HighPrecision.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"

namespace {

// Each test sets inputs_ first and then calls open(), since the form is built from what inputs_
// holds at that moment; it then types into some boxes and reads the others back. Widgets are found
// by object name, so a renamed one gives a null pointer that the tests dereference at once.
class SampleSizeEvaluatorWindow : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Comes after both separators are set, because it takes them from these settings; the
        // texts typed and expected below are written with a decimal point.
        useNumberSeparatorsOf(settings);
        inputs_.SampleSizeEvalInput1 = QStringLiteral("2");
        inputs_.SampleSizeEvalInput2 = QStringLiteral("V");
        inputs_.SampleSizeEvalInput3 = QStringLiteral("mV");
        inputs_.SampleSizeEvalInput4 = 20;
        inputs_.StatsViewUnitFactor = 1;
    }
    void TearDown() override {
        w.reset();
        ShellTest::TearDown();
    }
    // What the opener hands the evaluator.
    StatsViewInputs inputs_;
    nEvalForm& open() {
        // A second call in one test builds the new form before the assignment deletes the old one,
        // so widget pointers fetched earlier are dead afterwards; the accessors below look theirs
        // up afresh.
        w = std::make_unique<nEvalForm>(inputs_, fitting_);
        w->show();
        return *w;
    }
    // Box 0 holds the tolerance, 1 the deviation, 2 the confidence in percent, 3 the required size
    // and 4 the current size.
    QLineEdit* txt(int i) { return w->findChild<QLineEdit*>(QStringLiteral("txt(%1)").arg(i)); }
    QLabel* verdict() { return w->findChild<QLabel*>(QStringLiteral("pnl(5)")); }
    QColor verdictColour() { return verdict()->palette().color(QPalette::Window); }
    QComboBox* units() { return w->findChild<QComboBox*>(QStringLiteral("cbo_Units")); }

    // Its initialiser reads groups_, which is ready because base classes are constructed before
    // members. It stands above w, so the form built on it is destroyed first.
    WindowFitting& fitting_ = servicesOver(groups_).fitting;
    std::unique_ptr<nEvalForm> w;
};

const QColor kRed(200, 0, 0);
const QColor kGreen(70, 160, 60);

TEST_F(SampleSizeEvaluatorWindow, OpensWithTheCallersSample) {
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sample Size Evaluator"));
    EXPECT_EQ(txt(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(txt(4)->text(), QStringLiteral("20"));
    EXPECT_EQ(txt(0)->text(), QString());
    EXPECT_EQ(units()->currentIndex(), 1);
    EXPECT_EQ(units()->currentText(), QStringLiteral("mV"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnl_Units(1)"))->text(), QStringLiteral("mV"));
}

TEST_F(SampleSizeEvaluatorWindow, RequiredSizeAndVerdict) {
    open();
    typeInto(txt(2), QStringLiteral("95"));
    // With s = 2 and T = 1 the half-width is 2.120 * 2 / sqrt(17) = 1.028 at 17 and 2.110 * 2 /
    // sqrt(18) = 0.995 at 18, so 18 is the first size that fits and the caller's 20 is enough.
    typeInto(txt(0), QStringLiteral("1"));
    EXPECT_EQ(txt(3)->text(), QStringLiteral("18"));
    EXPECT_EQ(verdict()->text(), QStringLiteral("Sample Size OK"));
    EXPECT_EQ(verdictColour(), kGreen);
    typeInto(txt(4), QStringLiteral("10"));
    EXPECT_EQ(verdict()->text(), QStringLiteral("Sample Size Insufficient"));
    EXPECT_EQ(verdictColour(), kRed);
    // A size typed as the required one gives the confidence it reaches.
    typeInto(txt(3), QStringLiteral("30"));
    // 1 * sqrt(30) / 2 = 2.739 is the quantile reached at 29 degrees of freedom, and 98.96 percent
    // of Student's distribution lies between -2.739 and 2.739.
    EXPECT_EQ(txt(2)->text(), QStringLiteral("98.96"));
    // Too tight a tolerance: more than can be shown.
    typeInto(txt(1), QStringLiteral("1"));
    // The confidence is typed again because the size entered above replaced it with 98.96.
    typeInto(txt(2), QStringLiteral("95"));
    // With s = 1 about (1.96 / 0.00001)^2, or 3.8e10 readings, would be needed.
    typeInto(txt(0), QStringLiteral("0.00001"));
    EXPECT_EQ(txt(3)->text(), QStringLiteral("Infinity"));
    EXPECT_EQ(verdict()->text(), QStringLiteral("Sample Size Insufficient"));
    // Unusable inputs: white, no size, and no verdict left from before.
    typeInto(txt(0), QStringLiteral("0"));
    EXPECT_EQ(txt(3)->text(), QString());
    EXPECT_EQ(verdictColour(), QColor(Qt::white));
    EXPECT_TRUE(verdict()->text().isEmpty());
}

// A size of 1 for a missing tolerance or confidence read as a result: none is
// shown until both are given, and emptying either takes the result away.
TEST_F(SampleSizeEvaluatorWindow, NoSizeUntilToleranceAndConfidenceAreBothGiven) {
    open();
    typeInto(txt(2), QStringLiteral("95"));
    EXPECT_EQ(txt(3)->text(), QString());
    EXPECT_TRUE(verdict()->text().isEmpty());
    for (const int emptied : {0, 2}) {
        SCOPED_TRACE(emptied);
        // Both are typed in each round, because the round before left one of them empty.
        typeInto(txt(2), QStringLiteral("95"));
        typeInto(txt(0), QStringLiteral("1"));
        ASSERT_EQ(txt(3)->text(), QStringLiteral("18"));
        ASSERT_EQ(verdict()->text(), QStringLiteral("Sample Size OK"));
        enterField(txt(emptied));
        // With the whole text selected, one Backspace empties the box. sendEvent delivers the key
        // at once and takes no ownership, so the event can live on the stack.
        txt(emptied)->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(txt(emptied), &erase);
        ASSERT_TRUE(txt(emptied)->text().isEmpty());
        leaveField(txt(emptied));
        EXPECT_EQ(txt(3)->text(), QString());
        EXPECT_EQ(verdictColour(), QColor(Qt::white));
        EXPECT_TRUE(verdict()->text().isEmpty());
    }
}

// The least n with t * s / sqrt(n) <= T, t Student's quantile of (1 + p) / 2
// for n - 1 degrees of freedom.
double referenceSize(double s, double T, double p) {
    double n = 2;
    while (ref::tQuantile(n - 1, (1.0 + p) / 2.0) * s / std::sqrt(n) > T)
        ++n;
    return n;
}

TEST_F(SampleSizeEvaluatorWindow, TheSizeComesFromTheDeviationAsHeldNotAsShown) {
    const struct {
        const char* deviation;  // as the opener hands it
        const char* tolerance;
        const char* required;
    } cases[] = {
        // Rounded to 0.742 it would need 2005.
        {"0.741757", "0.0325", "2004"},
        // Rounded to 0 it would give 1 and no verdict.
        {"0.000089", "0.0001", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviation);
        inputs_.SampleSizeEvalInput1 = QString::fromLatin1(c.deviation);
        inputs_.SampleSizeEvalInput4 = 3000;
        open();
        EXPECT_EQ(txt(1)->text(), QString::fromLatin1(c.deviation));
        typeInto(txt(2), QStringLiteral("95"));
        typeInto(txt(0), QString::fromLatin1(c.tolerance));
        EXPECT_EQ(txt(3)->text(), QString::fromLatin1(c.required));
        EXPECT_EQ(QString::number(referenceSize(QByteArray(c.deviation).toDouble(),
                                                QByteArray(c.tolerance).toDouble(), 0.95)),
                  txt(3)->text());
        EXPECT_EQ(verdict()->text(), QStringLiteral("Sample Size OK"));
    }
}

TEST_F(SampleSizeEvaluatorWindow, LeavingTheCurrentSizeKeepsTheTypedConfidence) {
    open();
    typeInto(txt(2), QStringLiteral("95"));
    typeInto(txt(0), QStringLiteral("1"));
    ASSERT_EQ(txt(3)->text(), QStringLiteral("18"));
    // Only the verdict may follow this box: 12 is below 18 and turns it, whereas a size typed into
    // box 3 would have recomputed the confidence.
    typeInto(txt(4), QStringLiteral("12"));
    EXPECT_EQ(txt(2)->text(), QStringLiteral("95"));
    EXPECT_EQ(txt(3)->text(), QStringLiteral("18"));
    EXPECT_EQ(verdict()->text(), QStringLiteral("Sample Size Insufficient"));
    // Equality is enough: 18 against a required 18 passes.
    typeInto(txt(4), QStringLiteral("18"));
    EXPECT_EQ(txt(2)->text(), QStringLiteral("95"));
    EXPECT_EQ(verdict()->text(), QStringLiteral("Sample Size OK"));
}

TEST_F(SampleSizeEvaluatorWindow, TheToleranceConvertsBetweenUnits) {
    // One V is 1000 mV here. Entry 0 of the list is V and entry 1 is mV, the unit the form opens
    // in and the one that goes with the deviation of 2.
    inputs_.StatsViewUnitFactor = 1000;
    open();
    typeInto(txt(2), QStringLiteral("95"));
    units()->setCurrentIndex(0);
    typeInto(txt(0), QStringLiteral("0.001"));
    // 0.001 V is 1 mV: the same 16 as T = 1 mV.
    EXPECT_EQ(txt(3)->text(), QStringLiteral("18"));
    units()->setCurrentIndex(1);
    EXPECT_EQ(txt(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(txt(3)->text(), QStringLiteral("18"));
    units()->setCurrentIndex(0);
    EXPECT_EQ(txt(0)->text(), QStringLiteral("0.001"));
    // The same 98.96 as with 1 mV: the 0.001 in the box must be scaled by 1000 before it is set
    // against a deviation of 2.
    typeInto(txt(3), QStringLiteral("30"));
    EXPECT_EQ(txt(2)->text(), QStringLiteral("98.96"));
}

TEST_F(SampleSizeEvaluatorWindow, HelpOpensItsTopic) {
    open();
    w->findChild<QPushButton*>(QStringLiteral("cmd(1)"))->click();
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains(QStringLiteral("496")));
}

TEST_F(SampleSizeEvaluatorWindow, BadEntriesAreRefusedAndTheTextComesBack) {
    open();
    typeInto(txt(2), QStringLiteral("95"));
    typeInto(txt(0), QStringLiteral("1"));
    struct Case {
        int row;
        const char* typed;
        const char* kept;
    } cases[] = {
        {2, "100", "95"}, {0, "x", "1"},      {0, "-1", "1"},     {1, "1e300", "2"},
        {2, "-5", "95"},  {2, "1e309", "95"}, {0, "-1e309", "1"}, {1, "nan", "2"},
    };
    // A confidence of 100 would need an infinite quantile. 1e309 is beyond the range of a double,
    // while 1e300 is within it and still refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Prompts pile up across the rounds, so they are cleared to count exactly one for each
        // refusal.
        ui_->prompts.clear();
        typeInto(txt(c.row), QString::fromLatin1(c.typed));
        EXPECT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(txt(c.row)->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(txt(3)->text(), QStringLiteral("18"));
    }
    // Sizes take digits only.
    typeInto(txt(4), QStringLiteral("1x0"));
    EXPECT_EQ(txt(4)->text(), QStringLiteral("10"));
}

TEST_F(SampleSizeEvaluatorWindow, TheSeamOpensTheWindowAndItFitsTheScreen) {
    inputs_.SampleSizeEvalInput1 = QStringLiteral("1.52752523165195");
    int seen = 0;
    // Set up before the window opens, because ShowSampleSizeEvaluator runs it modally and the
    // checks have to happen inside that call; the click on cmd(0) ends it so that the call can
    // return.
    ModalWindowDriver<nEvalForm> look([&](nEvalForm* d) {
        ++seen;
        const QImage shot = d->grab().toImage();
        expectShowsWindow(*d, shot);
        saveScreenshot(shot, QStringLiteral("SampleSizeEvaluator.png"));
        EXPECT_LE(d->width(), 1280);
        // The deviation shows whole.
        auto* s = d->findChild<QLineEdit*>(QStringLiteral("txt(1)"));
        EXPECT_LE(s->fontMetrics().horizontalAdvance(s->text()), s->contentsRect().width() - 4);
        d->findChild<QPushButton*>(QStringLiteral("cmd(0)"))->click();
    });
    QWidget opener;
    ShowSampleSizeEvaluator(groups_, servicesOver(groups_), inputs_, &opener,
                            QStringLiteral("Error Source Worksheet"));
    // Shows that the callback ran, and ran once; otherwise the checks inside it could be skipped
    // unnoticed.
    EXPECT_EQ(seen, 1);
}

}  // namespace
