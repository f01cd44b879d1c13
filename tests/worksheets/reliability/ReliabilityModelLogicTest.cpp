// The worksheet's computations over plain values, against closed forms and
// hand-worked spans.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Reliability.h"
#include "support/OwnedGroups.h"
#include "support/TestEnvironment.h"
#include "worksheets/reliability/ReliabilityModelLogic.h"

namespace {
// Calls the reliability model's functions directly, without a window, and compares what they
// return with closed forms or worked numbers. The curve, span and commit functions read the model
// by name from g.session.TemplateParameter, so a test sets ReliabilityModel there before it calls
// them. The title, format, model-list and missing-entry functions are called with plain arguments
// alone. gtest builds a new fixture for each test, so a model set in one test does not reach the
// next.
class ReliabilityLogic : public ::testing::Test {
protected:
    OwnedGroups g;
    // Built from g.settings, so it has to stay declared after g: members are initialised in
    // declaration order.
    NumberSettingsOf numbers{g.settings};
};

struct SpanCase {
    const char* model;
    double a, b, c, plotTime, expected;
};

// Worked by hand from the model's 1/50 time, x 1.2, the halving and rounding.
TEST_F(ReliabilityLogic, PlotSpanFollowsTheModelsFallToAFiftieth) {
    const SpanCase cases[] = {
        // ln 50 / 0.01 = 391.2 -> 469.4 -> 234.7 -> 117.4 -> 117
        {"Exponential", 1.0, 0.01, 0.0, 12.0, 117.0},
        // start value 0: R never exceeds a quarter of it; the halving still ends
        {"Exponential", 0.0, 0.01, 0.0, 12.0, 117.0},
        // sqrt(ln 50) / 0.05 = 39.56 -> 47.47; R(23.7) = 0.245 <= 0.25 -> 23.7 -> 24
        {"Weibull", 1.0, 0.05, 2.0, 12.0, 24.0},
        // v = -a b = 300 > 250: span 10, nothing more
        {"Warranty", -1.0, 300.0, 0.0, 12.0, 10.0},
        // no model
        {"", 1.0, 0.01, 0.0, 12.0, 0.0},
    };
    // The last argument, 5.0, is the span the call starts from. No row expects 5, so a row that
    // fell back to its starting span would fail here.
    for (const SpanCase& c : cases) {
        g.session.TemplateParameter.ReliabilityModel = QString::fromLatin1(c.model);
        EXPECT_DOUBLE_EQ(
            computePlotTimeSpan(g.session.TemplateParameter, c.a, c.b, c.c, c.plotTime, 5.0),
            c.expected)
            << c.model << " a=" << c.a;
    }
}

// With b = 0 the time ln 50 / b is not finite, and the call hands back its last argument, 33,
// instead of a new span.
TEST_F(ReliabilityLogic, ArithmeticFailureKeepsTheSpanItStartedFrom) {
    g.session.TemplateParameter.ReliabilityModel = QStringLiteral("Exponential");
    EXPECT_DOUBLE_EQ(computePlotTimeSpan(g.session.TemplateParameter, 1.0, 0.0, 0.0, 12.0, 33.0),
                     33.0);  // ln 50 / 0
}

TEST_F(ReliabilityLogic, CurveHasAHundredPointsOfTheModel) {
    g.session.TemplateParameter.ReliabilityModel = QStringLiteral("Exponential");
    const auto points = computePlotPoints(g.session.TemplateParameter, 117.0, 1.0, 0.01, 0.0);
    // Asserted, not expected, because the loop below indexes up to 99.
    ASSERT_EQ(points.size(), 100);
    for (int i = 0; i < 100; ++i) {
        // The step is span / 100 = 117 / 100 = 1.17. The last point therefore lies at 99 x 1.17 =
        // 115.83, one step short of the span, where R = exp(-1.1583) = 0.314.
        EXPECT_NEAR(points[i].x(), i * 1.17, 1e-9);
        EXPECT_NEAR(points[i].y(), std::exp(-0.01 * i * 1.17), 1e-12);
    }
}

TEST_F(ReliabilityLogic, TitlesAndLabelFormats) {
    // The line break depends on the first argument: at 0 it comes before "for", at 7 after "for
    // the ".
    EXPECT_EQ(reliabilityPlotTitle(0, QStringLiteral("Exponential")),
              QStringLiteral("In-Tolerance Probability vs. Time\nfor the Exponential Model"));
    EXPECT_EQ(
        reliabilityPlotTitle(7, QStringLiteral("Restricted Random Walk")),
        QStringLiteral("In-Tolerance Probability vs. Time for the \nRestricted Random Walk Model"));
    // The blanks around the units are trimmed before they go between the parentheses.
    EXPECT_EQ(reliabilityPlotBottomTitle(QStringLiteral(" Months ")),
              QStringLiteral("Time Since Measurement (Months)"));
    // The decimals follow the digits the step needs, not its size: 2 takes none, 0.2 takes one,
    // and 1.17 takes two although it is larger than 0.2.
    EXPECT_EQ(axisLabelFormat(2.0), QStringLiteral("##0"));
    EXPECT_EQ(axisLabelFormat(0.2), QStringLiteral("##0.0"));
    EXPECT_EQ(axisLabelFormat(1.17), QStringLiteral("##0.00"));
    // The marker is a path of five points. Point 0 stands on the time axis at 12, point 3 on the
    // probability axis at 0.8, and point 4 lies 5 % of the span to the right of the time: 0.05 x
    // 117 = 5.85.
    const auto marker = reliabilityMarker(12.0, 0.8, 117.0);
    ASSERT_EQ(marker.size(), 5);
    EXPECT_EQ(marker[0], QPointF(12.0, 0.0));
    EXPECT_EQ(marker[3], QPointF(0.0, 0.8));
    EXPECT_NEAR(marker[4].x(), 12.0 + 5.85, 1e-12);
}

TEST_F(ReliabilityLogic, ModelListTellsEachModelsInputs) {
    const auto& list = reliabilityModelList();
    ASSERT_EQ(list.size(), 9u);
    // Numbers start at 1 while list positions start at 0, so entry i carries i + 1. The ninth
    // entry, "None", follows the eight named models.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(list[i].number, i + 1);
        EXPECT_EQ(list[i].listText, kReliabilityModelNames[i]);
    }
    EXPECT_EQ(list[8].listText, QStringLiteral("None"));
    EXPECT_FALSE(reliabilityModelEntry(2).takesBop);  // Mixed Exponential: BOP fixed
    EXPECT_TRUE(reliabilityModelEntry(3).takesC);
    EXPECT_TRUE(reliabilityModelEntry(8).takesAop);
    EXPECT_FALSE(reliabilityModelEntry(1).takesAop);
}

TEST_F(ReliabilityLogic, MissingEntriesInTheirOrder) {
    struct Case {
        double interval, bop, eop, aop;
        bool units;
        int model;
        const char* message;
    };
    // Apart from the last two, each row lacks one thing its model needs. The AOP is 0 in all of
    // them, yet it is asked for under models 3 and 8 and not under model 1.
    const Case cases[] = {
        {0, 100, 80, 0, true, 1, "You need to enter a Cal / Test Interval."},
        {12, 0, 80, 0, true, 1, "You need to enter a BOP reliability."},
        {12, 100, 0, 0, true, 1, "You need to enter an EOP reliability."},
        {12, 100, 80, 0, false, 1, "You need to select Cal / Test Interval units."},
        {12, 100, 80, 0, true, 3, "You need to enter an AOP reliability."},
        {12, 100, 80, 0, true, 8, "You need to enter an AOP reliability."},
        {-3, 100, 80, 0, true, 1, nullptr},  // a negative interval is not 0
        {12, 100, 80, 0, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        const auto r = checkProbabilityInputs(c.interval, c.bop, c.eop, c.aop,
                                              c.units ? QStringLiteral("Months") : QString(),
                                              c.units, c.model);
        // value_or turns an absent result into an empty MissingEntry, so a check that wrongly
        // passes shows up as a differing message instead of a read of an empty optional.
        if (c.message)
            EXPECT_EQ(r.value_or(MissingEntry{}).message, QString::fromLatin1(c.message));
        else
            EXPECT_FALSE(r.has_value());
    }
    // The same c = 0 is refused for model 3 and accepted for model 4, which has no use for c.
    EXPECT_EQ(checkCoefficientInputs(12, 1, 0.1, 0, QStringLiteral("Days"), true, 3)->message,
              QStringLiteral("You need to enter a value for coefficient c."));
    EXPECT_FALSE(checkCoefficientInputs(12, 1, 0.1, 0, QStringLiteral("Days"), true, 4));
    // A zero in the second argument, coefficient a, sends the focus to theta1Box.
    EXPECT_EQ(checkCoefficientInputs(12, 0, 0.1, 0, QStringLiteral("Days"), true, 1)->focus,
              QStringLiteral("theta1Box"));
}

TEST_F(ReliabilityLogic, PctInToleranceByBiasReference) {
    g.session.TemplateParameter.ReliabilityModel = QStringLiteral("Exponential");
    PctInToleranceInputs in;
    // The reliabilities go in as fractions and come out as percentages: an EOP of 0.8 gives 80.
    in.bop = 1.0;
    in.aop = 0.9;
    in.eop = 0.8;
    in.a = 1.0;
    in.b = 0.02;
    in.eopBoxDecimals = 3;
    in.eopFormat = QStringLiteral("#,##0.0000");
    in.reliabilityPoint = QStringLiteral("EOP");
    EXPECT_DOUBLE_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).value, 80.0);
    // Three decimals come back, as eopBoxDecimals says, not the four of eopFormat.
    EXPECT_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).format,
              QStringLiteral("#,##0.000"));
    in.reliabilityPoint = QStringLiteral("AOP");
    EXPECT_DOUBLE_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).value, 90.0);
    EXPECT_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).format,
              QStringLiteral("#,##0.00"));
    in.reliabilityPoint = QStringLiteral("User");
    in.biasCalcTime = 5.0;
    // A "User" point with a time evaluates the model there: 0.02 x 5 = 0.1, so 100 exp(-0.1) =
    // 90.48 %.
    EXPECT_NEAR(pctInToleranceForCommit(g.session.TemplateParameter, in).value,
                100.0 * std::exp(-0.1), 1e-12);
    EXPECT_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).format,
              QStringLiteral("#,##0.00"));
    // Without a time, bias data mode takes the confidence level as the percentage.
    in.biasCalcTime = 0.0;
    in.biasDataMode = true;
    in.confidenceLevel = 95.0;
    EXPECT_DOUBLE_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).value, 95.0);
    in.biasDataMode = false;
    // A typed % in-tolerance ("User" without a time) or no reference chosen:
    // the parameter keeps what it holds, never the model's BOP.
    in.heldPct = 95.0;
    in.heldFormat = QStringLiteral("##0.0");
    for (const char* point : {"User", ""}) {
        SCOPED_TRACE(point);
        in.reliabilityPoint = QString::fromLatin1(point);
        // Set again on each pass, because the end of the body clears it.
        in.heldFormat = QStringLiteral("##0.0");
        EXPECT_DOUBLE_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).value, 95.0);
        EXPECT_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).format,
                  QStringLiteral("##0.0"));
        // With no held format to keep, two decimals are used.
        in.heldFormat.clear();
        EXPECT_EQ(pctInToleranceForCommit(g.session.TemplateParameter, in).format,
                  QStringLiteral("#,##0.00"));
    }
}

TEST_F(ReliabilityLogic, BoxFormatsKeepTheirBounds) {
    // A percentage needs two decimals fewer than its fraction, held between 2 and 4: 0 gives 2, 5
    // gives 3, and 8 would give 6 but stops at 4.
    EXPECT_EQ(percentBoxFormat(QStringLiteral("#,##0")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(percentBoxFormat(QStringLiteral("#,##0.00000")), QStringLiteral("#,##0.000"));
    EXPECT_EQ(percentBoxFormat(QStringLiteral("#,##0.00000000")), QStringLiteral("#,##0.0000"));
    // The other way round, two decimals are added to those typed and held between the second and
    // third arguments: 0 + 2 is raised to 4, 3 + 2 = 5 stays, 9 + 2 is cut to 6.
    EXPECT_EQ(fractionFormatForTyped(0, 4, 6), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(fractionFormatForTyped(3, 4, 6), QStringLiteral("#,##0.00000"));
    EXPECT_EQ(fractionFormatForTyped(0, 2, 6), QStringLiteral("#,##0.00"));
    EXPECT_EQ(fractionFormatForTyped(9, 2, 6), QStringLiteral("#,##0.000000"));
}
}  // namespace
