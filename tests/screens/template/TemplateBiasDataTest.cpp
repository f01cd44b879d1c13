// The template's bias uncertainty data, plot input and distribution choice:
// the conversions against Boost.Math and closed forms, the commits of the
// coverage factor, confidence and sample size, and the window through its
// control names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <functional>

#include "ParameterTemplateFixture.h"
#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/ParameterPlot.h"
#include "support/ModalWindowDriver.h"
#include "support/SeamSpy.h"
#include "support/WidgetDriving.h"
#include "tools/SampleSizeCalculator.h"
#include "support/TestSeparators.h"

namespace {

using boost::math::normal_distribution;
using boost::math::students_t_distribution;

// Two-sided coverage factor and confidence by Boost.Math in long double.
double referenceFactor(double pct, double dof) {
    // Turns a two-sided confidence into the one-sided probability the quantile needs. For 95 %
    // that is (1 + 0.95) / 2 = 0.975, which leaves 2.5 % above. Zero degrees of freedom stand for
    // infinitely many and select the normal distribution.
    const long double q = (1.0L + pct / 100.0L) / 2.0L;
    if (dof <= 0)
        return static_cast<double>(quantile(normal_distribution<long double>(), q));
    return static_cast<double>(quantile(students_t_distribution<long double>(dof), q));
}
// The inverse of the function above: the share between -k and k is twice the cumulative value at
// k, less one. For the normal distribution and k = 2 that is 2 x 0.97725 - 1, or 95.45 %.
double referenceConfidence(double k, double dof) {
    if (dof <= 0)
        return static_cast<double>(100.0L *
                                   (2.0L * cdf(normal_distribution<long double>(), k) - 1.0L));
    return static_cast<double>(100.0L *
                               (2.0L * cdf(students_t_distribution<long double>(dof), k) - 1.0L));
}

// Checks both directions against the references: the factor from the confidence, and the
// confidence back from that same factor.
TEST(TemplateBiasDataMath, CoverageFactorAndConfidenceAgainstReferences) {
    // n is the sample size; 1 or less and 5000 or more are infinite degrees of freedom.
    struct Case {
        // The column dof is what the sample size has to be read as: 10 gives 9, while 0, 1 and
        // 5000 give 0 for infinite. 4999 is the last finite sample.
        double pct, n, dof;
    } cases[] = {{95, 0, 0}, {95, 1, 0}, {95, 5000, 0}, {95, 10, 9},  {95, 4999, 4998},
                 {99, 2, 1}, {90, 3, 2}, {68.27, 0, 0}, {50, 30, 29}, {99.73, 300, 299}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pct << " % n=" << c.n);
        const double k = CoverageFactorForConfidence(c.pct, c.n);
        // The tolerance is relative, because the factors range from below 1 to about 64 for 99 %
        // with one degree of freedom.
        EXPECT_NEAR(k, referenceFactor(c.pct, c.dof), 1e-9 * k);
        EXPECT_NEAR(ConfidenceForCoverageFactor(k, c.n), c.pct, 1e-8);
    }
    // Closed forms: normal 95 % and k = 2, one degree of freedom t = tan(pi (q - 1/2)).
    EXPECT_NEAR(CoverageFactorForConfidence(95, 0), 1.959963984540054, 1e-12);
    EXPECT_NEAR(ConfidenceForCoverageFactor(2, 0), 95.44997361036416, 1e-10);
    // For 99 % the one-sided probability is 0.995, so the closed form is the tangent of pi x
    // (0.995 - 0.5).
    EXPECT_NEAR(CoverageFactorForConfidence(99, 2), std::tan(M_PI * 0.495), 1e-8);
    EXPECT_NEAR(ConfidenceForCoverageFactor(1, 2), 50.0, 1e-10);  // atan(1) / (pi / 2)
    EXPECT_NEAR(ConfidenceForCoverageFactor(2.5, 20), referenceConfidence(2.5, 19), 1e-9);
    // 100 % is the uniform distribution's root 3, whatever the sample size.
    for (double n : {0.0, 10.0, 6000.0})
        EXPECT_DOUBLE_EQ(CoverageFactorForConfidence(100, n), std::sqrt(3.0));
    // The slow range begins at a sample of 252. 5000 is outside it again because such a sample
    // counts as infinite.
    EXPECT_TRUE(SlowStudentsT(252));
    EXPECT_FALSE(SlowStudentsT(251));
    EXPECT_FALSE(SlowStudentsT(5000));
}

// The number in the box is either a sample size or degrees of freedom, and 9 of the latter is a
// sample of 10. Zero degrees of freedom depend on the commit: they give 0, meaning infinite, in
// general, but 0 + 1 = 1 when the sample size itself is committed. Negative numbers come out as 0,
// not as a negative sample.
TEST(TemplateBiasDataMath, SampleSizeFromTheBox) {
    struct Case {
        double v;
        bool dof, sampleCommit;
        double n;
    } cases[] = {
        {10, false, false, 10}, {9, true, false, 10}, {0, true, false, 0}, {-3, false, false, 0},
        {10, false, true, 10},  {9, true, true, 10},  {0, true, true, 1},  {-1, true, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SampleSizeFromBox(c.v, c.dof, c.sampleCommit), c.n)
            << c.v << " dof=" << c.dof << " commit=" << c.sampleCommit;
}

TEST(TemplateBiasDataMath, EntryNumbersAndTheBoxTexts) {
    GroupsUnderTest own;  // numbers read and shown with its separators
    own.settings.ThousandsSeparator = ",";
    own.settings.DecimalSeparator = ".";
    useNumberSeparatorsOf(own.settings);
    // An empty box and the infinity sign are both read as 0, the value that stands for infinite
    // degrees of freedom in a sample size.
    EXPECT_EQ(BiasEntryNumber(""), 0.0);
    EXPECT_EQ(BiasEntryNumber(kInfinitySign), 0.0);
    EXPECT_EQ(BiasEntryNumber(" 2.5 "), 2.5);
    // One word set off by a blank is taken as a unit and ignored. The refused texts below show the
    // limits of this: no blank before the letters, or more than one word.
    EXPECT_EQ(BiasEntryNumber("12.5 mV"), 12.5);
    EXPECT_EQ(BiasEntryNumber("1,250"), 1250.0);
    // This tests whether there is a result at all. A refused text has none, whereas the empty text
    // above has one, and its value is 0.
    for (const char* bad : {"abc", "12abc", "1.2.3", "-", "2 x y"})
        EXPECT_FALSE(BiasEntryNumber(bad)) << bad;

    // The flag tells whether the box changes over to degrees of freedom (10 to 9) or back to a
    // sample size (9 to 10). A sample of 1 would leave 0 degrees of freedom, and that is shown as
    // an empty box, not as 0. Zero shown also stays empty when changing back.
    EXPECT_EQ(SwitchedSampleSizeText(10, true, "#,##0"), "9");
    EXPECT_EQ(SwitchedSampleSizeText(9, false, "#,##0"), "10");
    EXPECT_EQ(SwitchedSampleSizeText(1, true, "#,##0"), "");
    EXPECT_EQ(SwitchedSampleSizeText(0, false, "#,##0"), "");

    // The calculator's result: degrees of freedom plus one, infinite outside 1 < n < 5000.
    EXPECT_EQ(EstimatedSampleSizeText(5000, false), kInfinitySign);
    EXPECT_EQ(EstimatedSampleSizeText(1, true), kInfinitySign);
    EXPECT_EQ(EstimatedSampleSizeText(0, false), kInfinitySign);
    EXPECT_EQ(EstimatedSampleSizeText(4999, false), "4,999");
    // With the flag set, the box shows degrees of freedom, so a result of 11 reads 11 - 1 = 10.
    EXPECT_EQ(EstimatedSampleSizeText(11, true), "10");

    // 17 and 21 share a topic, and 27, one past the last index with a topic here, gives 0.
    EXPECT_EQ(CueHelpTopic(17), 289);
    EXPECT_EQ(CueHelpTopic(21), 289);
    EXPECT_EQ(CueHelpTopic(0), 602);
    EXPECT_EQ(CueHelpTopic(26), 803);
    EXPECT_EQ(CueHelpTopic(27), 0);
}

// For the commit functions without a window. They change the record they are given and return the
// texts for the other boxes, or a refusal. The protected base supplies the session and settings,
// and GoogleTest builds a new fixture for each test, so t starts as a default record.
class TemplateBiasDataCommits : public ::testing::Test, protected GroupsUnderTest {
protected:
    ParameterRecord t;
};

// The number of decimals typed decides how finely the factor is stored, not just how it is shown.
// 95.0 has one decimal, so the factor gets two and is held as 1.96, not as 1.95996.
TEST_F(TemplateBiasDataCommits, ConfidenceGivesTheCoverageFactorWithOneDecimalMore) {
    struct Case {
        const char* typed;
        double n;
        const char *format, *shown;
        double stored;
    } cases[] = {
        {"95", 0, "#,##0.0", "2.0", 2.0},
        {"95.0", 0, "#,##0.00", "1.96", 1.96},
        {"95.00", 0, "#,##0.000", "1.960", 1.960},
        {"95.00", 10, "#,##0.000", "2.262", 2.262},  // t for 9 degrees of freedom
        {"95.00", 5000, "#,##0.000", "1.960", 1.960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A format left by the row before would otherwise be there when this row is committed.
        t = ParameterRecord{};
        // value() throws when the text is no number, so the rows may contain readable texts only.
        const BiasCommitResult r =
            CommitConfidence(t, BiasEntryNumber(c.typed).value(), c.typed, c.n, false);
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(t.CoverageFactorFormat, c.format);
        // The replacement text makes a missing result show up as a plain mismatch instead of an
        // exception.
        EXPECT_EQ(r.coverageFactorText.value_or("-"), c.shown);
        EXPECT_DOUBLE_EQ(t.CoverageFactor, c.stored);
        // The flag remembers which of the two was entered last. Here it was the confidence, and a
        // later change of the sample size uses the flag to decide which one to derive again.
        EXPECT_FALSE(t.CoverageFactorEntered);
        EXPECT_DOUBLE_EQ(t.SampleSize, c.n);
        EXPECT_EQ(t.ConfidenceLevelFormat, FormatLike(QString(c.typed)));
    }
    // In degrees-of-freedom mode a typed 9 is a sample of 10.
    t = ParameterRecord{};
    // Four decimals typed give five in the factor, so the stored value may differ from the exact
    // one by half a unit of the fifth decimal, 5e-6.
    CommitConfidence(t, 95, "95.0000", 9, true);
    EXPECT_DOUBLE_EQ(t.SampleSize, 10);
    EXPECT_NEAR(t.CoverageFactor, referenceFactor(95, 9), 5e-6);
}

// For 100 % the factor is the square root of 3, 1.7320..., rounded to the two decimals of the
// format already held, so 1.73 is stored. No text is returned, and the caller leaves the factor's
// box as it is.
TEST_F(TemplateBiasDataCommits, HundredPercentKeepsTheFactorsFormatAndBox) {
    t.CoverageFactorFormat = "#,##0.00";
    const BiasCommitResult r = CommitConfidence(t, 100, "100", 10, false);
    EXPECT_FALSE(r.coverageFactorText);
    EXPECT_DOUBLE_EQ(t.CoverageFactor, 1.73);
    EXPECT_EQ(t.CoverageFactorFormat, "#,##0.00");
}

// The exact confidence for k = 2 is 95.44997 %. Two decimals typed leave one, giving 95.4, and
// three leave two, giving 95.45. A factor typed without decimals gives a confidence without
// decimals, since the count cannot go below zero.
TEST_F(TemplateBiasDataCommits, CoverageFactorGivesTheConfidenceWithOneDecimalFewer) {
    struct Case {
        const char* typed;
        const char *format, *shown;
        double stored;
    } cases[] = {{"2", "#,##0", "95", 95},
                 {"2.00", "#,##0.0", "95.4", 95.4},
                 {"2.000", "#,##0.00", "95.45", 95.45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t = ParameterRecord{};
        const BiasCommitResult r =
            CommitCoverageFactor(t, BiasEntryNumber(c.typed).value(), c.typed, 0, false);
        EXPECT_EQ(t.ConfidenceLevelFormat, c.format);
        EXPECT_EQ(r.confidenceText.value_or("-"), c.shown);
        EXPECT_DOUBLE_EQ(t.ConfidenceLevel, c.stored);
        EXPECT_TRUE(t.CoverageFactorEntered);
    }
    // A factor of 0 is taken; the confidence is only rounded to its format.
    t = ParameterRecord{};
    t.ConfidenceLevel = 95.456;
    t.ConfidenceLevelFormat = "#,##0.0";
    // The confidence of 95.456 becomes 95.5 by its own format and is not derived from the factor.
    // The sample size of 10 passed here is not stored either, as the last check shows.
    const BiasCommitResult r = CommitCoverageFactor(t, 0, "0", 10, false);
    EXPECT_FALSE(r.confidenceText);
    EXPECT_DOUBLE_EQ(t.ConfidenceLevel, 95.5);
    EXPECT_DOUBLE_EQ(t.SampleSize, 0);
}

TEST_F(TemplateBiasDataCommits, RefusedValuesLeaveTheRecord) {
    t.CoverageFactor = 2;
    t.CoverageFactorFormat = "#,##0.00";
    t.ConfidenceLevel = 95;
    t.ConfidenceLevelFormat = "#,##0.0";
    // The complete record is kept and compared at the end, so a write to any compared field by a
    // refused commit would be noticed.
    const ParameterRecord before = t;
    BiasCommitResult r = CommitCoverageFactor(t, -1, "-1", 10, false);
    EXPECT_EQ(r.refusal.value_or(""), "Can't be less than zero.");
    // The text to put back comes from the value and format in the record: 2 with two decimals is
    // 2.00.
    EXPECT_EQ(r.restoredText, "2.00");
    // Values just outside each end of the range. 100 itself is accepted, as an earlier test shows.
    for (double p : {100.5, -0.1}) {
        r = CommitConfidence(t, p, "x", 10, false);
        EXPECT_EQ(r.refusal.value_or(""), "Confidence level must be between 0 and 100");
        EXPECT_EQ(r.restoredText, "95.0");
    }
    EXPECT_EQ(t, before);
}

// The last two arguments are the confidence and the factor. CoverageFactorEntered decides which of
// them is kept and which is derived from the new sample size.
TEST_F(TemplateBiasDataCommits, SampleSizeRederivesTheMemberEnteredLater) {
    // Coverage factor entered last: the confidence follows k.
    t.CoverageFactorEntered = true;
    t.ConfidenceLevelFormat = "";
    BiasCommitResult r = CommitSampleSize(t, 10, false, 95, 2);
    EXPECT_DOUBLE_EQ(t.SampleSize, 10);
    EXPECT_EQ(t.SampleSizeFormat, "#,##0");
    // The derived value is stored unrounded, and the format applies to the returned text. The
    // commits of the confidence and the factor differ here, as they round what they store.
    EXPECT_NEAR(t.ConfidenceLevel, referenceConfidence(2, 9), 1e-9);
    // The format was empty before the commit, which fills in two decimals so that there is
    // something to show the value with.
    EXPECT_EQ(t.ConfidenceLevelFormat, "#,##0.00");
    EXPECT_EQ(r.confidenceText.value_or(""), formatNumber(referenceConfidence(2, 9), "#,##0.00"));
    // ... and with k = 0 nothing is derived or shown.
    r = CommitSampleSize(t, 20, false, 93, 0);
    // The commit stops before deriving, but the sample size and the confidence passed in have been
    // stored by then.
    EXPECT_TRUE(r.stopped);
    EXPECT_DOUBLE_EQ(t.SampleSize, 20);
    EXPECT_DOUBLE_EQ(t.ConfidenceLevel, 93);

    // Confidence entered last: k follows it; a confidence of 0 recomputes nothing.
    t = ParameterRecord{};
    t.CoverageFactorFormat = "";
    // The box holds degrees of freedom here, so 9 is stored as a sample of 10, and the factor is
    // Student's t for 9.
    r = CommitSampleSize(t, 9, true, 95, 1.5);
    EXPECT_DOUBLE_EQ(t.SampleSize, 10);
    EXPECT_NEAR(t.CoverageFactor, referenceFactor(95, 9), 1e-9);
    EXPECT_EQ(r.coverageFactorText.value_or(""), "2.26");
    r = CommitSampleSize(t, 9, true, 0, 1.5);
    EXPECT_FALSE(r.coverageFactorText);
    // With nothing to derive from, the factor passed in is stored as it is.
    EXPECT_DOUBLE_EQ(t.CoverageFactor, 1.5);
    r = CommitSampleSize(t, 9, true, 100, 1.5);
    // The root of 3 is stored in full here, where the commit of the confidence rounds it to the
    // factor's format.
    EXPECT_DOUBLE_EQ(t.CoverageFactor, std::sqrt(3.0));
}

TEST_F(TemplateBiasDataCommits, CalibrationIntervalAndTheInTolerance) {
    ParameterRecord& p =
        session.TemplateParameter;  // the model function reads the template's model
    p.PctInTolerance = 90;
    p.PctInToleranceFormat = "#,##0.00";
    p.BOP = 0.99;
    p.CalInterval = 0;
    // At an interval of 0 the value comes from BOP, 0.99 as a percentage. It is for display only:
    // the result says it was not stored, and the record keeps its 90.
    IntervalInTolerance r = InToleranceAtInterval(session, p);
    EXPECT_EQ(r.shown.value_or(""), "99.00");
    EXPECT_FALSE(r.stored);
    EXPECT_DOUBLE_EQ(p.PctInTolerance, 90);
    p.CalInterval = -1;
    // A negative interval gives no text to show.
    EXPECT_FALSE(InToleranceAtInterval(session, p).shown);
    p.ReliabilityModel = "Exponential";
    // The coefficients in use start at index 1. The exponential model gives 0.99 x exp(-0.01 x
    // 12), so the expected value is 99 x exp(-0.12), about 87.8 %.
    p.ReliabilityCoefficients = {0, 0.99, 0.01, 0};
    p.CalInterval = 12;
    r = InToleranceAtInterval(session, p);
    EXPECT_TRUE(r.stored);
    EXPECT_NEAR(p.PctInTolerance, 99 * std::exp(-0.12), 1e-12);
    // A second coefficient of 0 leaves the model's value alone.
    p.ReliabilityCoefficients = {0, 0.99, 0, 0};
    InToleranceAtInterval(session, p);
    // A model evaluated with a rate of 0 would give 99. The old 87.8 shows that the record was not
    // touched.
    EXPECT_NEAR(p.PctInTolerance, 99 * std::exp(-0.12), 1e-12);
}

// Each row states the item numbers on offer. Bias data with a sample leaves item 9, and item 3
// joins it when the data is single-sided. Item 3 is also missing from every two-sided row. At
// exactly 100 % items 1 to 3 drop out, and together with bias data and a sample nothing is left.
// The last row shows that 99.999 is not treated as 100.
TEST_F(TemplateBiasDataCommits, DistributionsOfferedByTheParametersState) {
    struct Case {
        const char* what;
        bool biasData;
        double sampleSize;
        bool twoSided;
        double pct;
        std::vector<int> offered;
    } cases[] = {
        {"bias data with a sample", true, 10, true, 95, {9}},
        {"single-sided bias data with a sample", true, 10, false, 95, {3, 9}},
        {"bias data without a sample", true, 0, true, 95, {1, 4, 5, 6, 7, 8}},
        {"two-sided specification", false, 0, true, 95, {1, 2, 4, 5, 6, 7, 8}},
        {"single-sided specification", false, 0, false, 95, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"exactly 100 %", false, 0, false, 100, {4, 5, 6, 7, 8}},
        {"bias data at 100 %", true, 10, true, 100, {}},
        {"just below 100 %", false, 0, true, 99.999, {1, 2, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t = ParameterRecord{};
        t.BiasDataMode = c.biasData;
        t.SampleSize = c.sampleSize;
        t.TwoSided = c.twoSided;
        t.PctInTolerance = c.pct;
        // The refresh takes the record itself and may change it, as the Student's t case below
        // shows, so it is more than a query.
        const DistributionMenuState s = RefreshDistributionMenuState(t);
        std::vector<int> offered;
        // Items are numbered from 1 as in the menu, so index 0 is passed over.
        for (int i = 1; i <= kDistributionItems; ++i)
            if (s.enabled[i])
                offered.push_back(i);
        EXPECT_EQ(offered, c.offered);
    }
    // Student's t as the limit distribution of data without a sample becomes Normal.
    t = ParameterRecord{};
    t.BiasDataOption = true;
    t.LimitDistribution = t.Distribution = "Student's t";
    EXPECT_EQ(RefreshDistributionMenuState(t).checked, 1);
    // The refresh has replaced the name in the record and not only moved the check mark.
    EXPECT_EQ(t.Distribution, "Normal");
    // Check marks by name without regard to case.
    t = ParameterRecord{};
    t.Distribution = "U-Shaped";
    EXPECT_EQ(RefreshDistributionMenuState(t).checked, 6);
    t.Distribution = "Lognormal";
    EXPECT_EQ(RefreshDistributionMenuState(t).checked, 2);
    // An unknown name gives 0, which is no item because the numbering starts at 1.
    t.Distribution = "Gaussian";
    EXPECT_EQ(RefreshDistributionMenuState(t).checked, 0);
}

// ---- the window ----

ParameterRecord biasData(bool controlLimits) {
    // Builds a bias record whose values agree with one another: 2 x 0.0025 gives limits of 0.005,
    // and 95.45 % is the normal confidence for k = 2. The argument selects whether the limits or
    // the standard uncertainty count as the entered value. The factor is marked as entered last,
    // so a new sample size derives the confidence until a confidence is typed.
    ParameterRecord p = twoSidedSpec();
    p.BiasDataMode = true;
    p.BiasDataOption = controlLimits;
    p.BiasUncertainty = 0.0025;
    p.BiasUncertaintyFormat = "#,##0.0000";
    p.CoverageFactor = 2;
    p.CoverageFactorFormat = "#,##0.00";
    p.CoverageFactorEntered = true;
    p.ConfidenceLevel = 95.45;
    p.ConfidenceLevelFormat = "#,##0.00";
    p.StdUncertaintyEntered = !controlLimits;
    p.UpperToleranceOffset = 0.005;
    p.LowerToleranceOffset = -0.005;
    p.ErrorLimits = 0.005;
    p.AnalysisCategory = "A";
    p.Distribution = p.LimitDistribution = "Normal";
    return p;
}

// Replaces the sample-size calculator with a function that counts its runs and calls calculator_
// when a test has set one. Without one it reports success and changes nothing. The runner that was
// installed before is kept and put back at the end.
class TemplateBiasDataWindow : public ParameterTemplateTest {
protected:
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        previous_ = setSampleSizeCalculator([this] {
            ++calculatorRuns_;
            return calculator_ ? calculator_() : true;
        });
    }
    void TearDown() override {
        // The installed function holds a pointer to this fixture, which is destroyed after the
        // test. It has to be taken out here, or a later call would use a dead object.
        setSampleSizeCalculator(previous_);
        ParameterTemplateTest::TearDown();
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    void pressEnter(QLineEdit* b) {
        // Sends the key press alone and directly to the box, so the commit on Enter has run when
        // this returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
    }
    QAction* item(int i) {
        // findChild() returns null for a name that does not exist, and the callers use the result
        // unchecked, so the number has to be that of an existing item.
        return window_->findChild<QAction*>(QStringLiteral("mnu_Distribution(%1)").arg(i));
    }
    // Reads the menu itself, and so shows whether the window applied the state that the table test
    // above takes from the function.
    std::vector<int> offeredItems() {
        std::vector<int> offered;
        for (int i = 1; i <= 9; ++i)
            if (item(i)->isEnabled())
                offered.push_back(i);
        return offered;
    }

    std::function<bool()> calculator_;
    int calculatorRuns_ = 0;
    SampleSizeCalculatorRunner previous_;
};

TEST_F(TemplateBiasDataWindow, TypedConfidenceAndFactorFollowEachOther) {
    analysis.records.SUParameter = biasData(false);
    open(4);  // no sample size: infinite degrees of freedom
    const std::pair<const char*, const char*> rows[] = {
        {"95", "2.0"}, {"95.0", "1.96"}, {"95.00", "1.960"}};
    for (const auto& [typed, shown] : rows) {
        // The third argument keeps the box from being left after typing. The commit checked here
        // therefore comes from Enter and not from the change of focus.
        typeInto(box("PctConfidenceBox"), typed, false);
        pressEnter(box("PctConfidenceBox"));
        EXPECT_EQ(text("CoverageFactorBox"), shown) << typed;
    }
    // The expanded uncertainty follows: U = k u with the standard uncertainty's decimals.
    EXPECT_EQ(text("ExpandedUncertaintyBox"), "0.0049");
    typeInto(box("CoverageFactorBox"), "2.00");
    EXPECT_EQ(text("PctConfidenceBox"), "95.4");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.ConfidenceLevel, 95.4);
    // 2 x 0.0025 is 0.0050, where the factor 1.960 gave 0.0049.
    EXPECT_EQ(text("ExpandedUncertaintyBox"), "0.0050");
    typeInto(box("PctConfidenceBox"), "100");
    EXPECT_EQ(text("CoverageFactorBox"), "2.00");  // the box keeps its text
    // At 100 % the box and the working copy differ: the box still reads 2.00, while the copy holds
    // the root of 3 rounded to the box's two decimals.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.CoverageFactor, 1.73);

    // A sample size rederives k from the confidence typed last, and the store
    // follows at once through the quiet plot input.
    typeInto(box("PctConfidenceBox"), "95.00");
    // Cleared after the confidence is typed, so the check at the end is about the sample size and
    // the plot input that follows it.
    ui_->prompts.clear();
    typeInto(box("SampleSizeBox"), "10");
    EXPECT_EQ(text("CoverageFactorBox"), "2.262");
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.SampleSize, 10);
    // The store holds the factor unrounded, although the box shows three decimals. Rounding it to
    // 2.262 would fail at this tolerance.
    EXPECT_NEAR(analysis.records.SUParameter.CoverageFactor, referenceFactor(95, 9), 1e-12);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(TemplateBiasDataWindow, TextsThatAreNoNumberAreRefused) {
    analysis.records.SUParameter = biasData(false);
    open(4);
    // A copy of the complete record. The five refused entries below may not change anything in it.
    const ParameterRecord before = session.TemplateParameter;
    for (const char* name : {"CoverageFactorBox", "PctConfidenceBox", "ParameterSigmaBox",
                             "ExpandedUncertaintyBox", "ParameterBiasBox"}) {
        SCOPED_TRACE(name);
        const QString shown = text(name);
        ui_->prompts.clear();
        typeInto(box(name), "2x");
        // Stops here unless there is exactly one message, because the next lines read the first
        // element.
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, "2x\nis not a number.\nPlease Try Again.");
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(text(name), shown);
    }
    EXPECT_EQ(session.TemplateParameter, before);
    // An emptied box still commits 0.
    QLineEdit* k = box("CoverageFactorBox");
    enterField(k);
    k->clear();
    // clear() is a change made by code. The key press gives the box some input from the user
    // before it is left.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(k, &del);
    leaveField(k);
    EXPECT_EQ(session.TemplateParameter.CoverageFactor, 0.0);
    // An emptied factor still counts as entered last, with the value 0.
    EXPECT_TRUE(session.TemplateParameter.CoverageFactorEntered);
}

TEST_F(TemplateBiasDataWindow, EstimateOfInfiniteDegreesOfFreedomMarksTypeB) {
    analysis.records.SUParameter = biasData(true);
    // The saved setting of 7.6 reaches the calculator as the whole number 8, which is checked
    // below.
    analysis.bias.BiasDofCalcSettings[0].SampleSize = 7.6;
    analysis.bias.BiasDofCalcSettings[0].Method = 2;
    open(4);
    // The text is set without a commit, so the 9 the calculator receives has to come from the box
    // and not from the record.
    box("SampleSizeBox")->setText("9");
    QString limitSeen;
    // Start values that no correct run would leave, so the checks fail if the calculator is not
    // called.
    double sampleSeen = -1, sampleSizeSeen = -1;
    // Plays the calculator window. It first notes what the template passed in through the session,
    // then writes a result there as the window would, and returns true for accepted. 5000 is the
    // smallest sample that counts as infinite.
    calculator_ = [&] {
        limitSeen = session.DofCalcLimitText;
        sampleSeen = session.DofCalcEquivalentSampleSize;
        sampleSizeSeen = session.DofCalcSampleSize;
        session.DofCalcEquivalentSampleSize = 5000;
        session.DofCalcConfidence = 95;
        session.DofCalcMethod = 3;
        session.DofCalcCountTotal = 40;
        return true;
    };
    control<QPushButton>("CmdSampleSize")->click();
    EXPECT_EQ(calculatorRuns_, 1);
    EXPECT_EQ(limitSeen, text("ExpandedUncertaintyBox"));
    EXPECT_DOUBLE_EQ(sampleSeen, 9);
    EXPECT_DOUBLE_EQ(sampleSizeSeen, 8);
    EXPECT_EQ(text("SampleSizeBox"), kInfinitySign);
    // Row 0 is the subject's bias row, and -1 is how the flag is set. Infinite degrees of freedom
    // make the estimate type B, and that is expected in the row, the working copy, the store and
    // the option button alike.
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceTypeBFlag, -1);
    EXPECT_EQ(session.TemplateParameter.AnalysisCategory, "B");
    EXPECT_EQ(analysis.records.SUParameter.AnalysisCategory, "B");
    EXPECT_TRUE(control<QRadioButton>("opt_Category(1)")->isChecked());
    // The method and the count are copied from the session into the side's saved settings,
    // replacing the method 2 set above.
    EXPECT_EQ(analysis.bias.BiasDofCalcSettings[0].Method, 3);
    EXPECT_EQ(analysis.bias.BiasDofCalcSettings[0].CountTotal, 40);
    // The sample-size commit that follows: infinite, k entered last gives the normal confidence.
    EXPECT_EQ(session.TemplateParameter.SampleSize, 0);
    // The expected value is the normal confidence for k = 2, so the sample stored as 0 was read as
    // infinite.
    EXPECT_NEAR(session.TemplateParameter.ConfidenceLevel, 95.44997361, 1e-6);
    // The other rows keep their marks.
    EXPECT_EQ(analysis.mainTable.rows[1].ErrorSourceTypeBFlag, 0);
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceTypeBFlag, 0);
    EXPECT_EQ(analysis.mainTable.rows[10].ErrorSourceTypeBFlag, 0);
}

TEST_F(TemplateBiasDataWindow, CancelledEstimateChangesNothing) {
    analysis.records.SUParameter = biasData(true);
    analysis.bias.BiasDofCalcSettings[0].Method = 2;
    open(4);
    box("SampleSizeBox")->setText("9");
    const QStringList boxes = {"SampleSizeBox", "PctConfidenceBox", "CoverageFactorBox",
                               "ExpandedUncertaintyBox", "ParameterSigmaBox"};
    QStringList before;
    for (const QString& b : boxes)
        before << text(b.toLatin1().constData());
    // The record and the saved settings are copied by value. References would change along with
    // the originals and prove nothing.
    const ParameterRecord record = session.TemplateParameter;
    const DofCalcSettingsPair settings = analysis.bias.BiasDofCalcSettings;
    // Writes results into the session and then reports a cancel. The template has to go by the
    // return value and not take over what it finds there.
    calculator_ = [this] {
        session.DofCalcEquivalentSampleSize = 20;
        session.DofCalcMethod = 4;
        session.DofCalcLimitText = "9.9";
        return false;
    };
    control<QPushButton>("CmdSampleSize")->click();
    QStringList after;
    for (const QString& b : boxes)
        after << text(b.toLatin1().constData());
    EXPECT_EQ(after, before);
    EXPECT_EQ(session.TemplateParameter, record);
    EXPECT_EQ(analysis.bias.BiasDofCalcSettings, settings);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceTypeBFlag, 0);
    EXPECT_FALSE(session.ErrorFlag);
    // A cancel that wrote nothing (the calculator's notice until its window
    // is built) changes nothing either.
    SeamSpy cancelled(setSampleSizeCalculator);
    // Returning false is the cancel, this time without any write to the session. The spy counts
    // the call, which shows that the button did reach the calculator.
    cancelled.whenOpened = [] { return false; };
    control<QPushButton>("CmdSampleSize")->click();
    EXPECT_EQ(cancelled.opened, 1);
    EXPECT_EQ(session.TemplateParameter, record);
}

TEST_F(TemplateBiasDataWindow, IncludeBiasAndBiasReachTheStoreOnlyWithTheTemplate) {
    analysis.records.SUParameter = biasData(false);
    analysis.records.SUParameter.BiasOffset = 0.001;
    ParameterTemplate& w = open(4);
    control<QCheckBox>("chk_IncludeBias")->click();
    typeInto(box("ParameterBiasBox"), "0.0042");
    EXPECT_TRUE(session.TemplateParameter.IncludeBias);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.BiasOffset, 0.0042);
    // The working copy has both changes by now, while the store for side 0 still has neither.
    EXPECT_FALSE(session.ParameterIncludeBias[0]);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.BiasOffset, 0.001);
    // Abandoned: the template set up again from its store shows the store.
    w.SetupParameterTemplate();
    EXPECT_FALSE(control<QCheckBox>("chk_IncludeBias")->isChecked());
    EXPECT_EQ(text("ParameterBiasBox"), "0.001");
    // Stored with the template.
    control<QCheckBox>("chk_IncludeBias")->click();
    typeInto(box("ParameterBiasBox"), "0.0042");
    // The commit is the step that carries both values over to the store.
    w.pressCommitButton();
    EXPECT_TRUE(session.ParameterIncludeBias[0]);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.BiasOffset, 0.0042);
    // The sign is the store's at once.
    control<QRadioButton>("opt_BiasSign(1)")->click();
    // Option 1 is the negative sign, held as -1. It is found in the store here without a further
    // commit.
    EXPECT_EQ(analysis.records.ParameterBiasSign[0], -1);
}

TEST_F(TemplateBiasDataWindow, DegreesOfFreedomOptionConvertsTheNumberShown) {
    analysis.records.SUParameter = biasData(false);
    analysis.records.SUParameter.SampleSize = 10;
    open(4);
    EXPECT_EQ(text("SampleSizeBox"), "10");
    // The option changes how the number is read, not the sample itself: 10 becomes 9 in the box
    // and 10 again on the way back, and the working copy still holds 10.
    control<QRadioButton>("optDegFreedom(1)")->click();
    EXPECT_EQ(text("SampleSizeBox"), "9");
    control<QRadioButton>("optDegFreedom(0)")->click();
    EXPECT_EQ(text("SampleSizeBox"), "10");
    EXPECT_EQ(session.TemplateParameter.SampleSize, 10);
    // A typed 9 degrees of freedom is a sample of 10: k is t for 9 degrees.
    control<QRadioButton>("optDegFreedom(1)")->click();
    session.TemplateParameter.CoverageFactorEntered = false;
    typeInto(box("PctConfidenceBox"), "95.00");
    EXPECT_EQ(session.TemplateParameter.SampleSize, 10);
    EXPECT_EQ(text("CoverageFactorBox"), "2.262");
}

TEST_F(TemplateBiasDataWindow, CalibrationIntervalAndItsUpDown) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.CalInterval = 0.4;
    analysis.records.SUParameter.CalIntervalFormat = "#,##0.0";
    analysis.records.SUParameter.BOP = 0.98;
    open(4);
    // One step down from 0.4 ends at 0 and not at -0.6.
    control<QToolButton>("Spin1(Down)")->click();
    EXPECT_EQ(text("CalIntervalBox"), "0");
    EXPECT_EQ(session.TemplateParameter.CalInterval, 0);
    // The value for an interval of 0 is shown but not stored, so box and working copy differ:
    // 98.00 against 95.
    EXPECT_EQ(text("PctInToleranceBox"), "98.00");  // 100 BOP, shown only
    EXPECT_EQ(session.TemplateParameter.PctInTolerance, 95);
    control<QToolButton>("Spin1(Up)")->click();
    control<QToolButton>("Spin1(Up)")->click();
    // Two steps up from 0 give 2, so a step is one whole unit.
    EXPECT_EQ(session.TemplateParameter.CalInterval, 2);
    // Typing commits on each change; a text left that is no number is refused
    // and the interval goes back to what it was when the box was entered, not
    // to what a key stored on the way ("1" of "1x", "1e30" of "1e309").
    typeInto(box("CalIntervalBox"), "12");
    EXPECT_EQ(session.TemplateParameter.CalInterval, 12);
    for (const char* typed : {"1x", "1e309"}) {
        typeInto(box("CalIntervalBox"), typed);
        EXPECT_EQ(session.TemplateParameter.CalInterval, 12) << typed;
        // Messages pile up over the loop, so the last one is the one for this text.
        EXPECT_EQ(ui_->messageTexts().back(),
                  QString::fromLatin1(typed) + "\nis not a number.\nPlease Try Again.");
        EXPECT_EQ(text("CalIntervalBox"), "12") << typed;
    }
}

TEST_F(TemplateBiasDataWindow, PlotInputChecksBeforeItStores) {
    // A specification without offsets has nothing to plot.
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.UpperFixedOffset = analysis.records.SUParameter.LowerFixedOffset =
        0;
    analysis.records.SUParameter.UpperPctOfReading =
        analysis.records.SUParameter.LowerPctOfReading = 0;
    ParameterTemplate& w = open(4);
    // The offsets in the working copy are cleared directly, since the check for something to plot
    // runs on the copy and not on the boxes.
    session.TemplateParameter.UpperToleranceOffset =
        session.TemplateParameter.LowerToleranceOffset = 0;
    // Kept to show that a refused plot stops before it writes to the store.
    const ParameterRecord stored = analysis.records.SUParameter;
    item(11)->trigger();
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().text, "No data to plot.");
    EXPECT_EQ(ui_->prompts.back().title, "Parameter Plot Error");
    EXPECT_EQ(analysis.records.SUParameter, stored);
    ui_->prompts.clear();
    // The quiet check refuses in the same way but says nothing. It stays on until it is switched
    // off, so it is put back before the cases that expect messages.
    w.QuietPlotCheck = true;
    EXPECT_FALSE(w.BuildParameterPlot());
    EXPECT_TRUE(ui_->prompts.empty());
    w.QuietPlotCheck = false;

    // A % in-tolerance of 0: the box is marked while told, then takes the focus.
    analysis.records.SUParameter = twoSidedSpec();
    open(4);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    session.TemplateParameter.PctInTolerance = 0;
    QColor during;
    // The hook runs while the message is up, the one moment at which the marked colour can be
    // seen. It refers to a local variable and is removed right after the call.
    ui_->duringMessage = [&] {
        during = box("PctInToleranceBox")->palette().color(QPalette::Base);
    };
    EXPECT_FALSE(window_->BuildParameterPlot());
    ui_->duringMessage = nullptr;
    EXPECT_EQ(ui_->messageTexts().back(), "% In-Tolerance must be greater than zero.");
    EXPECT_EQ(ui_->prompts.back().title, "Percent In-Tolerance");
    EXPECT_EQ(during, QColor(Qt::yellow));
    EXPECT_EQ(box("PctInToleranceBox")->palette().color(QPalette::Base), QColor(Qt::white));
    // The focus is checked after the pending events have been handled, since it may be moved only
    // once the message is closed.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box("PctInToleranceBox"));
    // The refusal must not leave the flag set for whatever runs next.
    EXPECT_FALSE(session.ErrorFlag);

    // A negative part: a plot asked for tells its own message, then the plot's;
    // the preparation after an entry stops without a word.
    session.TemplateParameter.PctInTolerance = 95;
    session.TemplateParameter.UpperFixedOffset = -1;
    ui_->prompts.clear();
    EXPECT_FALSE(window_->BuildParameterPlot());
    EXPECT_TRUE(ui_->prompts.empty());
    item(11)->trigger();
    // The same input gave no message from the direct call above. The menu command gives two, first
    // the one for the field and then the one for the plot.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "Parameter Upper Fixed Limit");
    EXPECT_EQ(ui_->prompts[1].text, "Plot can't be created from input data.");
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(TemplateBiasDataWindow, ANegativePartIsToldOnItsFieldOnce) {
    struct Case {
        const char* category;
        const char* box;
        const char* typed;
        const char* title;  // empty: nothing to tell
    };
    // The third row types into an Upper box and expects a title with Lower: on a single-sided
    // lower limit the upper row holds the lower part.
    const Case cases[] = {
        {"Two-Sided", "UpperFixedBox", "-1", "Parameter Upper Fixed Limit"},
        {"Two-Sided", "LowerPctRangeBox", "-2", "Parameter Lower Percent of Range Spec"},
        {"SingleSidedLower", "UpperPctReadingBox", "-0.5",
         "Parameter Lower Percent of Reading Spec"},
        // The physical limit of a single-sided limit may be below zero.
        {"SingleSidedUpper", "LowerFixedBox", "-40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        analysis.records.SUParameter = twoSidedSpec();
        analysis.records.SUParameter.ToleranceCategory = QString::fromLatin1(c.category);
        // The category and the three flags have to agree, so the flags are derived from the
        // category of the row.
        analysis.records.SUParameter.TwoSided =
            analysis.records.SUParameter.ToleranceCategory == "Two-Sided";
        analysis.records.SUParameter.SingleSidedUpper =
            analysis.records.SUParameter.ToleranceCategory == "SingleSidedUpper";
        analysis.records.SUParameter.SingleSidedLower =
            analysis.records.SUParameter.ToleranceCategory == "SingleSidedLower";
        analysis.records.SUParameter.SymmetricSpecs = false;
        ParameterTemplate& w = open(4);
        w.show();
        QApplication::setActiveWindow(&w);
        ui_->prompts.clear();
        QLineEdit* field = box(c.box);
        typeInto(field, QString::fromLatin1(c.typed));
        if (!*c.title) {
            EXPECT_TRUE(ui_->prompts.empty());
            continue;
        }
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        EXPECT_EQ(ui_->prompts[0].text, "Must be greater than or equal to zero.\nTry again.");
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), field);

        // Leaving it again, the next entry and a distribution choice tell no more.
        leaveField(field);
        // The negative part has been refused by now. A good entry in another box and a new
        // distribution, item 5, go through without the same message coming up again, and both are
        // stored in the working copy.
        typeInto(box("PctInToleranceBox"), "99");
        item(5)->trigger();
        EXPECT_EQ(ui_->prompts.size(), 1u);
        EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, 99);
        EXPECT_EQ(session.TemplateParameter.Distribution, "Cosine");
    }
}

// A text that is no number, or one out of the double range, is refused once
// with the field's message, whether left or entered; the template keeps what
// it held ("abc" was stored as 0 and "1e309" as 1E+30).
TEST_F(TemplateBiasDataWindow, ATextThatIsNoNumberIsRefusedInEverySpecificationField) {
    struct Case {
        const char* box;
        const char* typed;
        bool enter;  // Enter, then a click elsewhere
        // A function and not a value, so that it reads the working copy again after the entry. It
        // is called once before and once after.
        std::function<double()> held;
    };
    const Case cases[] = {
        {"UpperFixedBox", "abc", true,
         [this] { return session.TemplateParameter.UpperFixedOffset; }},
        {"UpperFixedBox", "1e309", false,
         [this] { return session.TemplateParameter.UpperFixedOffset; }},
        {"LowerFixedBox", "1e309", true,
         [this] { return session.TemplateParameter.LowerFixedOffset; }},
        {"UpperPctReadingBox", "abc", false,
         [this] { return session.TemplateParameter.UpperPctOfReading; }},
        {"PctInToleranceBox", "abc", false,
         [this] { return session.TemplateParameter.PctInTolerance; }},
        {"PctInToleranceBox", "1e309", true,
         [this] { return session.TemplateParameter.PctInTolerance; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        analysis.records.SUParameter = twoSidedSpec();
        ParameterTemplate& w = open(4);
        w.show();
        QApplication::setActiveWindow(&w);
        ui_->prompts.clear();
        QLineEdit* field = box(c.box);
        const QString before = field->text();
        const double held = c.held();
        // The limit is derived from the parts, so a refused text that was used in a calculation
        // would show here even if the part itself was put back.
        const double upperLimit = session.TemplateParameter.UpperLimit;
        // A shown message takes the focus from the box, as a window system does.
        ui_->duringMessage = [field] {
            // The box loses the focus while its own refusal is being shown. This must not start a
            // second refusal, which the count of one below confirms.
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(field, &out);
        };
        typeInto(field, QString::fromLatin1(c.typed), !c.enter);
        // Enter refuses the text and the box is left afterwards. Leaving it must not report the
        // same text again.
        if (c.enter) {
            pressEnter(field);
            leaveField(field);
        }
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(ui_->prompts[0].text,
                  QString::fromLatin1(c.typed) + "\nis not a number.\nPlease Try Again.");
        EXPECT_DOUBLE_EQ(c.held(), held);
        EXPECT_EQ(field->text(), before);
        EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperLimit, upperLimit);
        // The hook holds a pointer to this round's box, so it is dropped before the next round
        // opens a window.
        ui_->duringMessage = nullptr;
    }
}

TEST_F(TemplateBiasDataWindow, PlotInputStoresTheTemplateAndKeepsTheSidedness) {
    analysis.records.SUParameter = biasData(false);
    analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    analysis.records.SUParameter.TwoSided = false;
    analysis.records.SUParameter.SingleSidedUpper = true;
    ParameterTemplate& w = open(4);
    control<QCheckBox>("chk_IncludeBias")->click();
    // Written straight into the working copy, so the value can reach the store only through the
    // plot input called next.
    session.TemplateParameter.BiasUncertainty = 0.003;
    EXPECT_TRUE(w.BuildParameterPlot());
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.BiasUncertainty, 0.003);
    EXPECT_TRUE(session.ParameterIncludeBias[0]);
    // The plot input writes the complete template back. The category and both flags are checked
    // because they must still describe the same single side afterwards.
    EXPECT_EQ(analysis.records.SUParameter.ToleranceCategory, "SingleSidedUpper");
    EXPECT_TRUE(analysis.records.SUParameter.SingleSidedUpper);
    EXPECT_FALSE(analysis.records.SUParameter.TwoSided);
    // Both flags are down again after a successful run. They describe work in progress and not a
    // result.
    EXPECT_FALSE(session.TemplateUpdateInProgress);
    EXPECT_FALSE(session.ParameterSpecChanged);
}

TEST_F(TemplateBiasDataWindow, MeasuringPlotInputTakesTheTestPointFromTheStore) {
    analysis.records.SUParameter = twoSidedSpec();
    // The subject is in mV and the measuring parameter in V. A conversion to the subject's units
    // would turn 7 into 7000, so the test point of 7 shows that none is made.
    analysis.records.SUParameter.NominalUnits = "mV";
    analysis.records.MTEParameter = twoSidedSpec();
    analysis.records.MTEParameter.UpperToleranceOffset =
        analysis.records.MTEParameter.LowerToleranceOffset = 0;
    ParameterTemplate& w = open(5);
    // The test point is the measuring store's nominal value.
    session.TemplateParameter.NominalValue = 7;
    // The offsets in the store were set to zero, so the limits are computed here from the parts
    // before the plot input looks for something to plot.
    w.tolerance()->ComputeTemplateLimits();
    EXPECT_TRUE(w.BuildParameterPlot());
    EXPECT_DOUBLE_EQ(session.MTETestPoint, 7);
    // The stored limit lies around the new nominal value of 7 and not around the 10 that was
    // loaded.
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.UpperLimit,
                     7 + session.TemplateParameter.UpperToleranceOffset);
}

TEST_F(TemplateBiasDataWindow, DistributionMenuOffersAndStores) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.PctInTolerance = 100;
    analysis.records.SUParameter.Distribution = "Uniform";
    ParameterTemplate& w = open(4);
    w.tolerance()->ComputeTemplateLimits();
    w.RefreshDistributionMenu();
    EXPECT_EQ(offeredItems(), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_TRUE(item(7)->isChecked());
    // Every choice shows the plot of what was chosen.
    std::vector<QString> plotted;
    // The plot is modal, so trigger() does not return until it is closed. The driver runs this
    // function on the open plot, which notes the distribution and then has to close it, or the
    // test would hang. The list is declared first so that it outlives the driver.
    ModalWindowDriver<ParameterPlot> plot([&](ParameterPlot* p) {
        plotted.push_back(p->lastLayout().textStarting("Distribution: ")
                              ? p->lastLayout().textStarting("Distribution: ")->text
                              : QString());
        p->CtrlReturn_Click();
    });
    // At 100 % the choice reaches the store at once.
    item(8)->trigger();
    // A choice sets both names in the working copy, the distribution and the limit distribution.
    EXPECT_EQ(session.TemplateParameter.Distribution, "Triangular");
    EXPECT_EQ(session.TemplateParameter.LimitDistribution, "Triangular");
    EXPECT_EQ(analysis.records.SUParameter.Distribution, "Triangular");
    EXPECT_TRUE(item(8)->isChecked());
    EXPECT_FALSE(item(7)->isChecked());
    EXPECT_TRUE(ui_->messageTexts().empty());

    // Below 100 % the store waits for the template; Normal keeps the physical limit.
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.Distribution = "Uniform";
    analysis.records.SUParameter.PhysicalLimit = -40;
    open(4);
    // The menu is refreshed for the record just loaded. At 95 % items 1 and 2 return, and item 3
    // stays away because the specification is two-sided.
    window_->RefreshDistributionMenu();
    EXPECT_EQ(offeredItems(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
    item(1)->trigger();
    EXPECT_EQ(session.TemplateParameter.Distribution, "Normal");
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PhysicalLimit, -40);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PhysicalLimit, -40);
    EXPECT_TRUE(ui_->messageTexts().empty());
    // "View Distribution" changes no distribution and shows its plot.
    window_->findChild<QAction*>("mnu_Distribution(11)")->trigger();
    EXPECT_EQ(session.TemplateParameter.Distribution, "Normal");
    EXPECT_TRUE(item(1)->isChecked());
    EXPECT_TRUE(ui_->messageTexts().empty());
    // One entry for each of the three commands, in order: item 8, item 1 and the view command,
    // which shows the distribution chosen before it.
    EXPECT_EQ(plotted, (std::vector<QString>{"Distribution: Triangular", "Distribution: Normal",
                                             "Distribution: Normal"}));
}

TEST_F(TemplateBiasDataWindow, PlotCommandOpensTheModalPlotAndReturnsToTheTemplate) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.Distribution = "Normal";
    ParameterTemplate& w = open(4);
    w.tolerance()->ComputeTemplateLimits();
    w.show();
    QApplication::processEvents();
    const QString upper = text("UpperOffsetBox");
    const QString pct = text("PctInToleranceBox");
    const QString nominal = text("NominalValueBox");
    // Each start value is the opposite of what is expected, so the checks fail if the plot never
    // opens.
    bool modal = false, errorPlotItem = true, inFront = false;
    QString screen;
    // The session is read while the plot is open, because the flags are cleared when it closes, as
    // the checks further down show.
    ModalWindowDriver<ParameterPlot> plot([&](ParameterPlot* p) {
        modal = p->isModal();
        errorPlotItem = p->CtrlShowCalProcess->isVisible();
        screen = session.CurrentScreen;
        inFront = session.ParameterPlotOpen && session.ParameterSpecChanged;
        saveScreenshot(p->grab().toImage(), QStringLiteral("parameter_plot_from_template.png"));
        p->CtrlReturn_Click();
    });
    w.mnu_Click(6);  // the Plot command, as the toolbar gives it
    EXPECT_EQ(plot.seen, 1);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(errorPlotItem);
    EXPECT_TRUE(inFront);
    EXPECT_EQ(screen, Screen::SUParameterTemplate);
    // The plot does not take over as the current screen: the template's name stands both while the
    // plot is open and after it.
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_FALSE(session.ParameterPlotOpen);
    EXPECT_FALSE(session.ParameterSpecChanged);
    // Opening the plot runs the template through its plot input, which must leave the shown texts
    // as they were.
    EXPECT_EQ(text("UpperOffsetBox"), upper);
    EXPECT_EQ(text("PctInToleranceBox"), pct);
    EXPECT_EQ(text("NominalValueBox"), nominal);
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(TemplateBiasDataWindow, SpecificationCombinationRecomputesTheLimits) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = open(4);
    w.tolerance()->ComputeTemplateLimits();
    // 5 mV fixed and 10 ppm of 10 V: linear 5.1 mV, root-sum-square 5.001 mV.
    EXPECT_NEAR(session.TemplateParameter.UpperToleranceOffset, 0.0051, 1e-12);
    control<QRadioButton>("opt_SpecCombo(1)")->click();
    EXPECT_EQ(session.TemplateParameter.SpecOption, 1);
    EXPECT_EQ(analysis.records.SUParameter.SpecOption, 1);
    EXPECT_NEAR(session.TemplateParameter.UpperToleranceOffset, std::hypot(0.005, 0.0001), 1e-12);
    // hypot() returns a positive length, so the sign of the lower offset has to be put back
    // separately.
    EXPECT_NEAR(session.TemplateParameter.LowerToleranceOffset, -std::hypot(0.005, 0.0001), 1e-12);
    // Going back gives the linear sum again, so the offset is worked out from the parts each time
    // and not from the offset before.
    control<QRadioButton>("opt_SpecCombo(0)")->click();
    EXPECT_NEAR(session.TemplateParameter.UpperToleranceOffset, 0.0051, 1e-12);
    control<QRadioButton>("opt_SpecCombo(2)")->click();
    EXPECT_EQ(session.TemplateParameter.SpecOption, 2);
    EXPECT_TRUE(control<QPushButton>("cmd_SpecCombo")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>("UpperFixedBox")->isVisibleTo(&w));
}

}  // namespace
