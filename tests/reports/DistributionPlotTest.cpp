#include "reports/DistributionPlot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"

namespace {

class DistributionPlotTest : public ShellTest, protected GroupsUnderTest {
protected:
    // Texts 0.01 wide per character, lines 0.02 high, in plot units.
    static PlotTextMetrics metrics() {
        PlotTextMetrics m;
        m.width = [](const QString& t) { return 0.01 * t.size(); };
        m.lineHeight = 0.02;
        return m;
    }
    // A normal-looking curve about 10 over 9.6 to 10.4, limits at 9.8 and 10.2.
    static DistributionPlotInput normalInput() {
        DistributionPlotInput in;
        in.PlotKind = QStringLiteral("SU");
        in.Distribution = QStringLiteral("Normal");
        in.PlotHeight = 4.1;
        in.XMin = 9.6;
        in.XMax = 10.4;
        in.Centre = 10.0;
        in.LowerLimit = 9.8;
        in.UpperLimit = 10.2;
        in.Markers = {0, 0, 1, 0.5, 0.25, 0.75};
        in.LowerLimitFormat = in.UpperLimitFormat = QStringLiteral("#,##0.0");
        in.StdUncertainty = 0.1;
        in.PctInTolerance = 95.45;
        in.NominalUnits = QStringLiteral("V");
        in.OffsetUnits = QStringLiteral("mV");
        in.PointCount = 101;
        for (int j = 1; j <= 101; ++j) {
            const double t = (j - 1) / 100.0;
            const double x = 9.6 + 0.8 * t;
            in.Points[j] = {t, std::exp(-(x - 10) * (x - 10) / 0.02) / std::sqrt(2 * M_PI * 0.01),
                            0.0};
        }
        return in;
    }
    PlotLayout layout(const DistributionPlotInput& in) {
        return layoutDistributionPlot(session, in, metrics());
    }
    static int limitLines(const PlotLayout& l) {
        int n = 0;
        for (const auto& line : l.lines)
            n += line.pen == PlotLayout::Pen::Limit;
        return n;
    }
    static std::vector<QString> texts(const PlotLayout& l) {
        std::vector<QString> out;
        for (const auto& t : l.texts)
            out.push_back(t.text);
        return out;
    }
};

TEST_F(DistributionPlotTest, MarginsAndVerticalScaleFromThePeak) {
    struct Case {
        double peak;
        double divisor;
        double H;
    } cases[] = {{0.37, 1, 0.38}, {25000, 10000, 2.6},   {0.04, 0.01, 4.1},
                 {1, 1, 1.1},     {0.0007, 0.0001, 7.1}, {150, 1, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peak);
        const PlotMargins m = GetPlotMargins(session, c.peak);
        EXPECT_DOUBLE_EQ(m.VerticalDivisor, c.divisor);
        EXPECT_NEAR(m.PlotHeight, c.H, 1e-9 * c.H);
        EXPECT_EQ(m.LeftEdge, -0.2);
        EXPECT_EQ(m.RightEdge, 1.1);
    }
    struct Division {
        double n;
        int d;
    } divisions[] = {{38000, 4}, {25, 5}, {9, 3}, {14, 2}, {7, 1}, {2.5, 2}, {3.5, 4}, {0, 4}};
    for (const Division& d : divisions)
        EXPECT_EQ(TickDivisions(d.n), d.d) << d.n;

    // 0.37: ticks .000 to .380 in steps of .095.
    DistributionPlotInput in = normalInput();
    in.PlotHeight = GetPlotMargins(session, 0.37).PlotHeight;
    std::vector<QString> ticks;
    for (const auto& t : layout(in).texts)
        if (t.anchor == PlotLayout::Anchor::MiddleRight)
            ticks.push_back(t.text);
    EXPECT_EQ(ticks, (std::vector<QString>{".000 ", ".095 ", ".190 ", ".285 ", ".380 "}));

    // 25000: the note, exponent 4, the curve divided by 10000.
    const PlotMargins big = GetPlotMargins(session, 25000);
    in.PlotHeight = big.PlotHeight;
    in.VerticalDivisor = big.VerticalDivisor;
    in.Points[51][1] = 25000;
    const PlotLayout l = layout(in);
    ASSERT_TRUE(l.hasText("Vertical Scale X 10"));
    EXPECT_TRUE(l.hasText("4"));
    EXPECT_DOUBLE_EQ(l.curve[50].y(), 2.5);
    in.VerticalDivisor = GetPlotMargins(session, 0.04).VerticalDivisor;
    EXPECT_TRUE(layout(in).hasText("-2"));
    // Divisor 1: no note.
    in.VerticalDivisor = 1;
    EXPECT_FALSE(layout(in).hasText("Vertical Scale X 10"));
}

TEST_F(DistributionPlotTest, ANegativePeakCannotBeScaled) {
    double m = 7, d = 7;
    ComputePlotScale(session, -1, m, d);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(m, 7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "No Plot Scale");
    ComputePlotScale(session, 0, m, d);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
}

TEST_F(DistributionPlotTest, AxisEndsThatReadAlikeGainDecimals) {
    DistributionPlotInput in = normalInput();
    in.XMin = 9.99;
    in.XMax = 10.01;
    PlotLayout l = layout(in);
    EXPECT_TRUE(l.hasText("9.99"));
    EXPECT_TRUE(l.hasText("10.01"));
    EXPECT_TRUE(l.hasText("10.0"));  // the centre keeps the decimals of the ends
    in.IncludeBias = true;
    l = layout(in);
    EXPECT_TRUE(l.hasText("10.00"));
    // A centre at the left end with the same text: the end is still printed.
    in = normalInput();
    in.XMin = 10.0;
    in.XMax = 10.8;
    in.Markers[3] = 0.0;
    l = layout(in);
    int shown = 0;
    for (const QString& t : texts(l))
        shown += t == "10.0";
    EXPECT_EQ(shown, 2);
}

TEST_F(DistributionPlotTest, LimitLinesAndTheirLabels) {
    // Both limits clear the centre block.
    PlotLayout l = layout(normalInput());
    EXPECT_EQ(limitLines(l), 3);
    EXPECT_TRUE(l.hasText("Lower"));
    EXPECT_TRUE(l.hasText("Upper"));
    EXPECT_TRUE(l.hasText("9.8"));
    EXPECT_TRUE(l.hasText("10.2"));

    // A lower limit next to the centre: its line, no label.
    DistributionPlotInput in = normalInput();
    in.Markers[4] = 0.48;
    l = layout(in);
    EXPECT_EQ(limitLines(l), 3);
    EXPECT_FALSE(l.hasText("Lower"));
    EXPECT_TRUE(l.hasText("Upper"));

    // A marker outside the range draws nothing.
    in = normalInput();
    in.Markers[5] = 1.2;
    l = layout(in);
    EXPECT_EQ(limitLines(l), 2);
    EXPECT_FALSE(l.hasText("Upper"));

    // Single-sided upper: only the upper limit.
    in = normalInput();
    in.TwoSided = false;
    in.SingleSidedUpper = true;
    l = layout(in);
    EXPECT_EQ(limitLines(l), 2);
    EXPECT_FALSE(l.hasText("Lower"));
    EXPECT_TRUE(l.hasText("Upper"));

    // Tolerance display: offsets from the centre in offset units (1000 mV per V).
    in = normalInput();
    in.TolDisplay = true;
    in.ToleranceUnitFactor = 1000;
    in.UnitDigitOffset = 3;
    in.LowerLimitFormat = in.UpperLimitFormat = QStringLiteral("#,##0.000");
    l = layout(in);
    EXPECT_TRUE(l.hasText("-200 mV"));
    EXPECT_TRUE(l.hasText("200 mV"));
    for (const auto& t : l.texts) std::cerr << "[" << t.text.toStdString() << "]";
    EXPECT_TRUE(l.hasText("10.0 V"));
    EXPECT_TRUE(l.hasText("Standard Uncertainty: 100.0000 mV"));
}

// -1.1/+2 about 10: limits that a whole-number format would round, and
// limits on the axis ends whose fractions miss 0 and 1 by a rounding.
TEST_F(DistributionPlotTest, LimitsKeepTheirDigitsAndTheirLinesAtTheAxisEnds) {
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    struct Case {
        const char* what;
        bool tolDisplay;
        double lower, upper;
        const char* lowerText;
        const char* upperText;
    };
    const Case cases[] = {
        {"offsets", true, 8.9, 12.0, "-1.1 V", "2 V"},
        {"limits", false, 8.9, 12.0, "8.9", "12"},
        {"a limit that only rounding moved", false, 8.9, 12.000000000000002, "8.9", "12"},
        {"thousands", false, 1234.5, 1236.0, "1,234.5", "1,236"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DistributionPlotInput in = normalInput();
        in.TolDisplay = c.tolDisplay;
        in.ToleranceUnitFactor = 1;
        in.OffsetUnits = QStringLiteral("V");
        in.Centre = c.lower + 1.1;
        in.LowerLimit = c.lower;
        in.UpperLimit = c.upper;
        in.LowerLimitFormat = in.UpperLimitFormat = QStringLiteral("#,##0");
        const PlotLayout l = layout(in);
        EXPECT_TRUE(l.hasText(c.lowerText)) << ::testing::PrintToString(texts(l));
        EXPECT_TRUE(l.hasText(c.upperText)) << ::testing::PrintToString(texts(l));
    }
    // Lines on the axis ends, their fractions a rounding beyond 0 and 1: of
    // double arithmetic, and of the process error plot's single-precision
    // width (its 2-sigma lines at 200 % lie on the axis ends).
    const double beyond[][2] = {{-2e-16, 1 + 4e-16}, {-6e-8, 1 + 6e-8}};
    for (const auto& b : beyond) {
        SCOPED_TRACE(b[1] - 1);
        DistributionPlotInput in = normalInput();
        in.Markers[4] = b[0];
        in.Markers[5] = b[1];
        const PlotLayout l = layout(in);
        EXPECT_EQ(limitLines(l), 3);
        int atEnds = 0;
        for (const auto& line : l.lines)
            if (line.pen == PlotLayout::Pen::Limit)
                atEnds += line.from.x() == 0.0 || line.from.x() == 1.0;
        EXPECT_EQ(atEnds, 2);
    }
    // A limit truly off the plot draws no line.
    DistributionPlotInput in = normalInput();
    in.Markers[5] = 1.001;
    EXPECT_EQ(limitLines(layout(in)), 2);
}

TEST_F(DistributionPlotTest, InformationBlockByDistribution) {
    struct Case {
        const char* name;
        const char* limit;  // nullptr: no limit line
    } cases[] = {{"Normal", nullptr},
                 {"Student's t", nullptr},
                 {"Triangular", "Distribution Limit: 0.25 V"},
                 {"Uniform", "Distribution Limit: 0.25 V"},
                 {"U-Shaped", "Distribution Limit: 0.25 V"},
                 {"LogNormal", "Physical Limit: 9.5 V"},
                 {"Exponential", "Distribution Limit: 9.5 V"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DistributionPlotInput in = normalInput();
        in.Distribution = QString::fromLatin1(c.name);
        in.HalfWidth = 0.25;
        in.PhysicalLimit = 9.5;
        const PlotLayout l = layout(in);
        EXPECT_FALSE(l.failed);
        const bool hasLimit =
            l.textStarting("Distribution Limit: ") || l.textStarting("Physical Limit: ");
        EXPECT_EQ(hasLimit, c.limit != nullptr);
        if (c.limit) {
            EXPECT_TRUE(l.hasText(QString::fromLatin1(c.limit)));
        }
        EXPECT_TRUE(l.hasText("In-Tolerance: 95.4500 %"));
        EXPECT_FALSE(l.textStarting("Degrees of Freedom: "));
    }
    DistributionPlotInput in = normalInput();
    in.Distribution = QStringLiteral("LogNormal");
    EXPECT_TRUE(layout(in).hasText("Distribution: Lognormal"));

    // Degrees of freedom move the later lines down one.
    in = normalInput();
    const double inTolBefore = layout(in).textStarting("In-Tolerance")->at.y();
    in.DegreesOfFreedom = 11;
    const PlotLayout l = layout(in);
    EXPECT_TRUE(l.hasText("Degrees of Freedom: 11"));
    EXPECT_NEAR(l.textStarting("In-Tolerance")->at.y(), inTolBefore - 0.02, 1e-12);
}

// Every label says the number it stands for: a small standard uncertainty
// with two significant digits (3.88e-5 is 0.000039, not 0.0000; 0.00065638 is
// 0.00066, not 0.0007), limits of
// +/-0.0005 shown in tolerance units with a whole-number format not as "0",
// and degrees of freedom the main screen counts as infinite (5000 and more)
// as the infinity sign.
TEST_F(DistributionPlotTest, LabelsShowTheirNumbers) {
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    DistributionPlotInput in = normalInput();
    in.StdUncertainty = 3.88e-5;
    EXPECT_TRUE(layout(in).hasText("Standard Uncertainty: 0.000039 V"));
    in.StdUncertainty = 0.00065638;
    EXPECT_TRUE(layout(in).hasText("Standard Uncertainty: 0.00066 V"));
    in.StdUncertainty = 0.1;
    EXPECT_TRUE(layout(in).hasText("Standard Uncertainty: 0.1000 V"));

    in.Centre = 10.0;
    in.LowerLimit = 9.9995;
    in.UpperLimit = 10.0005;
    in.TolDisplay = true;
    in.ToleranceUnitFactor = 1;
    in.OffsetUnits = QStringLiteral("V");
    in.LowerLimitFormat = in.UpperLimitFormat = QStringLiteral("#,##0");
    const PlotLayout l = layout(in);
    EXPECT_TRUE(l.hasText("-0.0005 V"));
    EXPECT_TRUE(l.hasText("0.0005 V"));
    EXPECT_FALSE(l.hasText("0 V"));

    in = normalInput();
    in.DegreesOfFreedom = 168694;
    EXPECT_TRUE(layout(in).hasText(QStringLiteral("Degrees of Freedom: \u221E")));
    in.DegreesOfFreedom = 4999;
    EXPECT_TRUE(layout(in).hasText("Degrees of Freedom: 4,999"));
}

TEST_F(DistributionPlotTest, AnUnknownDistributionStopsBeforeTheCurve) {
    DistributionPlotInput in = normalInput();
    in.Distribution = QStringLiteral("Gamma");
    const PlotLayout l = layout(in);
    EXPECT_TRUE(l.failed);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(l.curve.isEmpty());
    EXPECT_FALSE(l.textStarting("In-Tolerance"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Unknown Distribution type: Gamma");
    EXPECT_EQ(ui_->prompts[0].title, "Subject Parameter Plot");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
    // The process error plot fails without a message.
    ui_->prompts.clear();
    in.PlotKind = QStringLiteral("Error");
    EXPECT_TRUE(layout(in).failed);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(DistributionPlotTest, EmbeddedPlotIsCompact) {
    DistributionPlotInput in = normalInput();
    in.Embedded = true;
    in.Bold = true;
    const PlotLayout l = layout(in);
    for (const auto& t : l.texts)
        EXPECT_NE(t.anchor, PlotLayout::Anchor::MiddleRight) << t.text.toStdString();
    EXPECT_FALSE(l.hasText("Lower"));
    EXPECT_FALSE(l.hasText("Mode"));
    EXPECT_FALSE(l.textStarting("Distribution: "));
    EXPECT_TRUE(l.hasText("Normal"));  // the distribution under the axis
    EXPECT_TRUE(l.hasText("9.8"));
    EXPECT_EQ(l.curveWidth, 1);
    in.Embedded = false;
    EXPECT_EQ(layout(in).curveWidth, 2);
}

TEST_F(DistributionPlotTest, ProcessErrorPlotTitlesAndSigmaLimits) {
    DistributionPlotInput in = normalInput();
    in.PlotKind = QStringLiteral("Error");
    in.ErrorPlotLimits = QStringLiteral("Error");
    in.CentreWord = QStringLiteral("Mean");
    in.Digits = 2;
    in.ToleranceUnitFactor = 1;
    in.OffsetUnits = QStringLiteral("V");
    const PlotLayout l = layout(in);
    EXPECT_TRUE(l.hasText("Measurement Process Error Probability Density"));
    EXPECT_TRUE(l.hasText("Limits Shown are ± 2-Sigma Limits"));
    EXPECT_TRUE(l.hasText("-2 Sigma"));
    EXPECT_TRUE(l.hasText("+2 Sigma"));
    EXPECT_TRUE(l.hasText("-0.20 V"));
    EXPECT_TRUE(l.hasText("0.20 V"));
    EXPECT_TRUE(l.hasText("-0.400"));  // the axis ends as offsets from the mean
    EXPECT_FALSE(l.textStarting("In-Tolerance"));
    // Too few decimals for the limits: they take those of the axis ends.
    in.Digits = 0;
    EXPECT_TRUE(layout(in).hasText("-0.200 V"));
}

// The centre of the process error plot is the estimated value itself, in the
// nominal units; only the limits and the axis ends are offsets in the offset
// units (10 V is no "10 mV").
TEST_F(DistributionPlotTest, ProcessErrorCentreIsInTheNominalUnits) {
    DistributionPlotInput in = normalInput();
    in.PlotKind = QStringLiteral("Error");
    in.ErrorPlotLimits = QStringLiteral("Error");
    in.CentreWord = QStringLiteral("Estimated Value");
    in.TolDisplay = true;
    in.ToleranceUnitFactor = 1000;
    const PlotLayout l = layout(in);
    EXPECT_TRUE(l.hasText("10 V"));
    EXPECT_FALSE(l.hasText("10 mV"));
    EXPECT_TRUE(l.hasText("-200 mV"));
    EXPECT_TRUE(l.hasText("200 mV"));
}

// The limits of the process error plot keep two significant digits however
// few decimals the total row lends them: ±0.00051902 V is no "0.0005 V".
TEST_F(DistributionPlotTest, ProcessErrorLimitsKeepTwoSignificantDigits) {
    DistributionPlotInput in = normalInput();
    in.PlotKind = QStringLiteral("Error");
    in.ErrorPlotLimits = QStringLiteral("Error");
    in.CentreWord = QStringLiteral("Mean");
    in.ToleranceUnitFactor = 1;
    in.OffsetUnits = QStringLiteral("V");
    in.Digits = 10;
    in.LowerLimit = 10.0 - 0.00051902;
    in.UpperLimit = 10.0 + 0.00051902;
    in.XMin = 10.0 - 0.001;
    in.XMax = 10.0 + 0.001;
    const PlotLayout l = layout(in);
    EXPECT_TRUE(l.hasText("-0.00052 V"));
    EXPECT_TRUE(l.hasText("0.00052 V"));
    EXPECT_FALSE(l.hasText("0.0005 V"));
}

TEST_F(DistributionPlotTest, DrawsOntoAnImage) {
    QImage image(640, 700, QImage::Format_RGB32);
    QPainter p(&image);
    DistributionPlotInput in = normalInput();
    in.BackColor = Qt::white;
    in.CurveColor = Qt::blue;
    in.TextColor = Qt::black;
    in.LimitColor = Qt::red;
    const PlotLayout l = DrawDistributionPlot(session, p, image.rect(), in);
    p.end();
    EXPECT_FALSE(l.failed);
    // The curve crosses the column a little left of the centre line in blue.
    const int x = static_cast<int>(image.width() * (0.45 + 0.2) / 1.3);
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        blue += c.blue() > 200 && c.red() < 100 && c.green() < 100;
    }
    EXPECT_GT(blue, 0);
    saveScreenshot(image, QStringLiteral("distribution_plot_normal.png"));

    // The compact plot of the bias worksheet, on a small picture.
    QImage small(360, 220, QImage::Format_RGB32);
    QPainter q(&small);
    in.Embedded = true;
    EXPECT_FALSE(DrawDistributionPlot(session, q, small.rect(), in).failed);
    q.end();
    saveScreenshot(small, QStringLiteral("distribution_plot_embedded.png"));
}

}  // namespace
