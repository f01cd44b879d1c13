/*
 * Lays out and paints a distribution plot from one input record. The context function fills that
 * record's texts, colours and flags, and the margin functions choose a round plot height and a
 * divisor for very large or small densities. The layout step turns the record into lines, texts
 * and a curve in plot units, without a painter, so that it can be examined by itself. The drawing
 * step measures the font, runs the layout and maps the result to the device. An error flag passed
 * by reference runs through these steps and is set, not thrown, when something cannot be shown.
 */
#include "reports/DistributionPlot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

// Splits a value into a mantissa from 1 to below 10 and a power of ten: 250 gives 2.5 and 100,
// 0.004 gives 4 and 0.001. A negative value shows a message, sets the flag and leaves both outputs
// as they were, so the caller must give them starting values.
void ComputePlotScale(bool& errorFlag, double value, double& mantissa, double& decade) {
    if (value < 0.0) {
        MsgBox(QStringLiteral("The plot cannot be scaled given the parameters of the function to "
                              "be plotted."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("No Plot Scale"));
        errorFlag = true;
        return;
    }
    // Zero has no logarithm; taking 0 for it gives mantissa 1 and decade 1.
    const double a = value > 0.0 ? std::log10(value) : 0.0;
    const double whole = std::floor(a);
    decade = std::pow(10.0, whole);
    mantissa = std::pow(10.0, a - whole);
}

PlotMargins GetPlotMargins(bool& errorFlag, double peak) {
    PlotMargins m;
    double mantissa = 1.0;
    double decade = 1.0;
    ComputePlotScale(errorFlag, peak, mantissa, decade);
    double v = peak;
    if (decade >= 0.1 && decade <= 1000.0) {
        m.VerticalDivisor = 1.0;
    } else {
        m.VerticalDivisor = decade;
        v = mantissa;
    }
    const float h = static_cast<float>(1.01 * v);
    double s = 0.0001;
    constexpr double kSteps[][2] = {{0.001, 100000}, {0.01, 10000}, {0.1, 1000},
                                    {1, 100},        {10, 10},      {100, 1},
                                    {1000, 0.1},     {10000, 0.01}, {100000, 0.001}};
    // The first bound above h decides how fine the rounding is: 252.5 is below 1000, so it is
    // rounded up to a multiple of 10.
    for (const auto& step : kSteps) {
        if (h < step[0]) {
            s = step[1];
            break;
        }
    }
    // Adding 1 before the floor moves even an exact multiple up a step, so the top stays above the
    // peak.
    m.PlotHeight = std::floor(static_cast<double>(h) * s + 1.0) / s;
    return m;
}

// The first divisor in the order 4, 5, 3, 2 that leaves no remainder wins: 12 gives 4, 15 gives 5,
// 9 gives 3, 14 gives 2 and 7 gives 1.
int TickDivisions(double n) {
    const double r = std::nearbyint(n);  // halves to even under the default rounding
    for (int d : {4, 5, 3, 2}) {
        if (std::fmod(r, d) == 0.0)
            return d;
    }
    return 1;
}

// Red is in the lowest byte, so 0x0000FF is pure red. A value outside 24 bits, such as a negative
// one, falls back on the design colour of the role.
QColor plotColor(int value, PlotColorRole role) {
    if (value < 0 || value > 0xFFFFFF)
        value = designPlotColor(role);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The flags win; the category text is read only when none of them is set. A category that names
// neither single side counts as two-sided, so the result has at least one side.
ToleranceSides parameterSides(const ParameterRecord& p) {
    ToleranceSides s{p.TwoSided, p.SingleSidedUpper, p.SingleSidedLower};
    if (!s.twoSided && !s.upper && !s.lower) {
        s.upper = p.ToleranceCategory == QLatin1String("SingleSidedUpper");
        s.lower = p.ToleranceCategory == QLatin1String("SingleSidedLower");
        s.twoSided = !s.upper && !s.lower;
    }
    return s;
}

// Fills what comes from records, session and settings: words, units, flags, formats and colours.
// The curve's points, the range, the centre, the markers and the plot height are not set here and
// must be added before the layout.
DistributionPlotInput distributionPlotContext(const Analysis& analysis, const Session& session,
                                              const Settings& settings, const QString& plotKind) {
    DistributionPlotInput in;
    in.PlotKind = plotKind;
    in.FullRange = session.PlotRange == QLatin1String("Full");
    in.ErrorPlotLimits = session.ErrorPlotLimits;
    in.Bold = settings.BoldFontsOption != 0;
    in.ProcessUncertaintyTotal = analysis.mainTable.TestProcessUncertaintyIsTotal;
    const bool error = plotKind == QLatin1String("Error");
    const bool su = plotKind == QLatin1String("SU");
    const ParameterSide side = su ? ParameterSide::Subject : ParameterSide::Measuring;
    const auto sides = [&](const ParameterRecord& p) {
        const ToleranceSides t = parameterSides(p);
        in.TwoSided = t.twoSided;
        in.SingleSidedUpper = t.upper;
        in.SingleSidedLower = t.lower;
        // In bias data mode the limits lie on both sides of the centre, whatever sides the
        // tolerance has.
        if (p.BiasDataMode) {
            in.TwoSided = true;
            in.SingleSidedUpper = in.SingleSidedLower = false;
        }
    };
    if (error) {
        const std::optional<ParameterSide> limits = parameterSideOf(session.ErrorPlotLimits);
        if (limits) {
            sides(analysis.records.parameter(*limits));
        } else {
            // Limits that belong to neither parameter are the 2-sigma ones, which have two sides.
            // The subject's factor and offset units then serve for the labels.
            in.TwoSided = true;
        }
        const ParameterRecord& p =
            analysis.records.parameter(limits.value_or(ParameterSide::Subject));
        in.TolDisplay = session.ErrorPlotTolDisplay;
        // A factor of 0 would turn the scaled offsets into 0, so it counts as 1.
        in.ToleranceUnitFactor = p.ToleranceUnitFactor == 0.0 ? 1.0 : p.ToleranceUnitFactor;
        in.NominalUnits = analysis.records.SUParameter.NominalUnits;
        in.OffsetUnits = p.OffsetUnits;
        // The session holds a fraction here, while the parameter record further down already holds
        // a percentage.
        in.PctInTolerance = 100.0 * session.ProcessInToleranceFraction;
        in.CentreWord = analysis.mainTable.UseEstimatedValue ? QStringLiteral("Estimated Value")
                                                             : QStringLiteral("Mean");
        in.CurveColor = plotColor(settings.ErrorPlotColor, PlotColorRole::Curve);
        in.TextColor = plotColor(settings.ErrorPlotTextColor, PlotColorRole::Text);
        in.LimitColor = plotColor(settings.ErrorPlotLimitColor, PlotColorRole::Limit);
        in.BackColor = plotColor(settings.ErrorPlotBackColor, PlotColorRole::Back);
    } else {
        const ParameterRecord& p = analysis.records.parameter(side);
        sides(p);
        in.PhysicalLimit = p.PhysicalLimit;
        in.TolDisplay = p.TolDisplay;
        in.ToleranceUnitFactor = p.ToleranceUnitFactor == 0.0 ? 1.0 : p.ToleranceUnitFactor;
        in.NominalUnits = p.NominalUnits;
        in.OffsetUnits = p.OffsetUnits;
        in.PctInTolerance = p.PctInTolerance;
        in.HalfWidth = static_cast<float>(analysis.bias.distributionHalfWidth(side));
        in.BiasDataMode = p.BiasDataMode;
        in.BiasUncertaintyFormat = p.BiasUncertaintyFormat;
        in.LowerLimitFormat = p.LowerLimitFormat;
        in.UpperLimitFormat = p.UpperLimitFormat;
        in.UnitDigitOffset = static_cast<int>(p.UnitsDigits);
        in.IncludeBias = p.IncludeBias;
        // Later assignments override earlier ones: "Mode" gives way to "Nominal" on the measuring
        // parameter's own screen, and both to "Value" when a measured bias moves the centre.
        in.CentreWord = QStringLiteral("Mode");
        if (!su && session.CurrentScreen == Screen::MTEParameterTemplate)
            in.CentreWord = QStringLiteral("Nominal");
        if (p.BiasDataMode && p.BiasOffset != 0.0 && (!su || p.IncludeBias))
            in.CentreWord = QStringLiteral("Value");
        // Curve, text, limits and background of each parameter's plot.
        const BySide<std::array<int, 4>> colours{
            {{{settings.SUPlotColor, settings.SUPlotTextColor, settings.SUPlotLimitColor,
               settings.SUPlotBackColor},
              {settings.MTEPlotColor, settings.MTEPlotTextColor, settings.MTEPlotLimitColor,
               settings.MTEPlotBackColor}}}};
        const auto [curve, text, limit, back] = colours[side];
        in.CurveColor = plotColor(curve, PlotColorRole::Curve);
        in.TextColor = plotColor(text, PlotColorRole::Text);
        in.LimitColor = plotColor(limit, PlotColorRole::Limit);
        in.BackColor = plotColor(back, PlotColorRole::Back);
    }
    if (!in.TwoSided && !in.SingleSidedUpper && !in.SingleSidedLower)
        in.TwoSided = true;
    return in;
}

bool PlotLayout::hasText(const QString& t) const {
    for (const Text& x : texts)
        if (x.text == t)
            return true;
    return false;
}

// Gives the first match in drawing order. The pointer leads into texts and ends with the layout or
// with a change to that list.
const PlotLayout::Text* PlotLayout::textStarting(const QString& start) const {
    for (const Text& x : texts)
        if (x.text.startsWith(start))
            return &x;
    return nullptr;
}

namespace {

// The general number format: the value with its significant digits.
QString generalNumber(double v) {
    if (v == 0.0)
        return QStringLiteral("0");
    return formatNumber(v, ShortestFormat(v, 1e-9));
}

// Builds one layout and is then done with. x runs from 0 to 1 across the plot range and y from 0
// to the plot height, growing upward; the text metrics are in the same units. The input and the
// metrics are held by reference and must outlive the builder.
class LayoutBuilder {
public:
    LayoutBuilder(const DistributionPlotInput& in, const PlotTextMetrics& m) : in_(in), m_(m) {}

    PlotLayout build(bool& errorFlag);

private:
    // Text centred on x with its top edge n lines below y.
    void text(const QString& t, double x, double y, double n, bool bold = false) {
        // y grows upward, so lines below are subtracted and a negative n puts text above y. At n =
        // -1 the text fills the line directly above it.
        out_.texts.push_back(
            {t, QPointF(x, y - n * m_.lineHeight), PlotLayout::Anchor::TopCentre, bold});
    }
    void line(double x1, double y1, double x2, double y2, PlotLayout::Pen pen) {
        out_.lines.push_back({QPointF(x1, y1), QPointF(x2, y2), pen});
    }
    // Marks the layout and the caller's flag together; what was laid out before stays in it.
    void fail(bool& errorFlag, const QString& why) {
        out_.failed = true;
        out_.failure = why;
        errorFlag = true;
    }
    // n decimals; where they cannot be shown (told) the plot is not drawn whole.
    static QString decimalFormat(bool& errorFlag, int n) {
        std::optional<QString> f = decimalFormatIfShown(n);
        if (!f)
            errorFlag = true;
        return f.value_or(QString());
    }
    double widest(std::initializer_list<QString> texts) const {
        double w = 0.0;
        for (const QString& t : texts)
            w = std::max(w, m_.width(t));
        return w;
    }
    void title();
    void verticalScale();
    bool limitLabels(const QString& label, const QString& centreText);
    void footer(bool& errorFlag, const QString& label);

    const DistributionPlotInput& in_;
    const PlotTextMetrics& m_;
    PlotLayout out_;
    bool error_ = false;
    double H_ = 0.0;
};

// A parameter plot has a title only when the full range is shown, while the error plot has three
// title lines. They hang from 1.3 H, the upper edge of the drawn area in the full-size plot.
void LayoutBuilder::title() {
    const double H = H_;
    if (!error_) {
        if (in_.FullRange)
            text(in_.PlotKind == QLatin1String("SU")
                     ? QStringLiteral("Subject Parameter Bias Probability Density")
                     : QStringLiteral("Measuring Parameter Bias Probability Density"),
                 0.5, 1.3 * H, 2, true);
        return;
    }
    text(QStringLiteral("Measurement Process Error Probability Density"), 0.5, 1.3 * H, 2, true);
    text(in_.ProcessUncertaintyTotal
             ? QStringLiteral("Measuring Parameter Bias Uncertainty Excluded")
             : QStringLiteral("Measuring Parameter Bias Uncertainty Included"),
         0.5, 1.3 * H, 3);
    QString limits;
    if (in_.ErrorPlotLimits == QLatin1String("SU"))
        limits = in_.TwoSided ? QStringLiteral("Limits Shown are ± Subject Parameter Tolerances")
                              : QStringLiteral("Limit Shown is Subject Parameter Tolerance");
    else if (in_.ErrorPlotLimits == QLatin1String("MTE"))
        limits = in_.TwoSided ? QStringLiteral("Limits Shown are ± Measuring Parameter Tolerances")
                              : QStringLiteral("Limit Shown is Measuring Parameter Tolerance");
    else
        limits = QStringLiteral("Limits Shown are ± 2-Sigma Limits");
    text(limits, 0.5, 1.3 * H, 4);
}

// Below a height of 10 the number of steps is fitted to the height, from there up it is 4. A
// height of 4.1 gives 41000, which 4 divides, so the ticks are 1.025 apart.
void LayoutBuilder::verticalScale() {
    const double H = H_;
    QString format;
    int n = 4;
    if (H < 1.0) {
        format = QStringLiteral(".000");
        n = TickDivisions(H * 100000.0);
    } else if (H < 10.0) {
        format = QStringLiteral(".00");
        n = TickDivisions(H * 10000.0);
    } else if (H < 1000.0) {
        format = QStringLiteral("##0.0");
    } else {
        format = QStringLiteral("#,##0");
    }
    const float step = static_cast<float>(H / n);
    // Rounding may put the last tick just above H, and the 1 % lets it through. The step after it
    // is at least a fifth of H higher and is stopped.
    const float top = static_cast<float>(1.01 * H);
    // Counted, so that a step lost to rounding cannot loop.
    float y = 0.0f;
    for (int i = 0; i <= n + 1 && y <= top; ++i, y += step) {
        line(0.0, y, -0.03, y, PlotLayout::Pen::Text);
        out_.texts.push_back({formatNumber(y, format) + QLatin1Char(' '), QPointF(-0.03, y),
                              PlotLayout::Anchor::MiddleRight, false});
    }
}

// Expects the flag to be clear on entry: a flag already set would end the search for distinct
// labels below as a failure. Axes come first, then the decimals of the end labels, the centre, the
// ends and the limits, since each later label is checked against texts settled earlier.
PlotLayout LayoutBuilder::build(bool& errorFlag) {
    error_ = in_.PlotKind == QLatin1String("Error");
    H_ = in_.PlotHeight;
    const double H = H_;
    const double c = in_.Centre;
    const double b = in_.BiasOffset;
    const double f = in_.ToleranceUnitFactor;
    const bool tol = in_.TolDisplay;
    const QString label = in_.Distribution == QLatin1String("LogNormal")
                              ? QStringLiteral("Lognormal")
                              : in_.Distribution;
    // Written as a negated comparison so that a height that is not a number is refused too;
    // infinity needs the second test.
    if (!(H > 0.0) || !std::isfinite(H)) {
        fail(errorFlag, QStringLiteral("No Data To Plot"));
        return out_;
    }
    const bool relative = error_ || tol;
    // The error plot labels its ends as distances from the centre in offset units: with an end at
    // 10.003, a centre of 10 and a factor of 1000 it reads 3. A parameter plot shows the values
    // themselves.
    const double leftValue = error_ ? (in_.XMin - c) * f : in_.XMin;
    const double rightValue = error_ ? (in_.XMax - c) * f : in_.XMax;

    // Axes and title.
    line(0, 0, 1, 0, PlotLayout::Pen::Text);
    line(0, 0, 0, H, PlotLayout::Pen::Text);
    title();
    if (!in_.Embedded)
        verticalScale();

    // Axis-end decimals from the right end.
    const int cappedDigits = std::min(in_.Digits, 4);
    // The size of the right end sets the decimals: 250 gets 0, 25 gets 1, 2.5 gets 2 and 0.025
    // gets 4. An end at or below zero has no logarithm, so the capped digits stand in for its
    // power of ten.
    const int k =
        rightValue > 0.0 ? static_cast<int>(std::floor(std::log10(rightValue))) : cappedDigits;
    int decimals = k > 1 ? 0 : k == 1 ? 1 : k == 0 ? 2 : 2 - k;
    const bool includeBias = in_.IncludeBias && !error_;
    QString endFormat = decimalFormat(errorFlag, decimals);
    // An included bias may be small beside the value, so the centre gets at least two decimals.
    const QString centreFormat =
        includeBias ? decimalFormat(errorFlag, std::max(decimals, 2)) : endFormat;
    QString centreText = formatNumber(c + b, centreFormat);
    QString leftText = formatNumber(leftValue, endFormat);
    QString rightText = formatNumber(rightValue, endFormat);

    // More decimals while the end labels clash with each other or the centre.
    const double q3 = in_.Markers[3];
    // A centre that lies on or beyond an end may read like that end.
    const auto clash = [&] {
        return leftText == rightText || (centreText == leftText && q3 > 0.0) ||
               (centreText == rightText && q3 < 1.0);
    };
    // Values that are truly equal would never read differently, so the search is skipped for them.
    // Otherwise, with ends 9.9996 and 10.0004 around 10, one decimal reads 10.0 three times and
    // the loop goes on to four.
    if (!(in_.XMin == in_.XMax || in_.XMin == c + b || in_.XMax == c + b)) {
        while (clash()) {
            ++decimals;
            endFormat = decimalFormat(errorFlag, decimals);
            // This ends the loop: when no format with that many decimals can be shown, the flag is
            // set and the layout is given up.
            if (errorFlag) {
                fail(errorFlag,
                     QStringLiteral("Uncertainty units are too small relative to the nominal "
                                    "units."));
                return out_;
            }
            leftText = formatNumber(leftValue, endFormat);
            rightText = formatNumber(rightValue, endFormat);
            centreText = formatNumber(c + b, endFormat);
        }
    }
    // Inside the loop the centre was written with the ends' decimals for comparison only. The
    // label goes back to its own format.
    centreText = formatNumber(c + b, centreFormat);

    // Centre line and its label.
    if (q3 >= 0.0 && q3 <= 1.0) {
        line(q3, 0, q3, H, PlotLayout::Pen::Limit);
        if (!in_.Embedded || error_)
            text(in_.CentreWord, q3, H, -2);
        // The centre is a value, not an offset: nominal units on every plot.
        text(tol ? centreText + QLatin1Char(' ') + in_.NominalUnits : centreText, q3, H, -1);
    }

    // Axis ends.
    const double t = 0.03 * H;
    // An end label that still reads like the centre is left out with its tick, unless the centre
    // really stands on that end.
    if (!(leftText == centreText && q3 != 0.0)) {
        line(0, 0, 0, -t, PlotLayout::Pen::Text);
        text(leftText, 0, -0.05 * H, 0);
    }
    if (!(rightText == centreText && q3 != 1.0)) {
        line(1, 0, 1, -t, PlotLayout::Pen::Text);
        text(rightText, 1, -0.05 * H, 0);
    }
    if (in_.Embedded)
        text(label, 0.5, -0.05 * H, 0);

    // The width of the centre block, against which the limit labels are tested for overlap.
    const double wC = widest({in_.CentreWord, centreText});
    const QString errorFormat = decimalFormat(errorFlag, cappedDigits);
    const bool sigma = error_ && in_.ErrorPlotLimits != QLatin1String("SU") &&
                       in_.ErrorPlotLimits != QLatin1String("MTE");
    const auto limitText = [&](double value, const QString& paramFormat) {
        QString s;
        if (error_) {
            // A limit that is not zero never reads as zero: the ends' decimals
            // then; and it keeps two significant digits, 0.00026 is no "0.0003".
            QString f = errorFormat;
            if (value != 0.0 && TextNumber(formatNumber(value, f)) == 0.0)
                f = endFormat;
            s = formatNumber(value, UncertaintyFormat(value, f));
        } else {
            // Offset units need fewer decimals than nominal ones: a format with 4 decimals and a
            // unit offset of 3 leaves 1.
            int d = DecimalPlacesOf(in_.BiasDataMode ? in_.BiasUncertaintyFormat : paramFormat);
            if (tol)
                d -= in_.UnitDigitOffset;
            s = formatNumber(value, decimalFormat(errorFlag, d));
            // Nor here: a limit of 0.0005 in a whole-number format is no "0".
            if (value != 0.0 && TextNumber(s) == 0.0)
                s = formatNumber(value, ShortestFormat(value, 1e-6));
            // A limit reads as the limit it is: -1.1 in a whole-number
            // format is no "-1". More decimals until the text gives the value.
            const auto rounds = [value](int digits) {
                // True when rounding to that many digits changes the value. For -1.1, 0 digits
                // give -1 and a difference of 0.1, while 1 digit gives -1.1 back, so one decimal
                // is chosen.
                const double scale = std::pow(10.0, digits);
                return std::fabs(std::round(value * scale) / scale - value) >
                       1e-9 * std::fabs(value);
            };
            if (d >= 0 && d < 10 && rounds(d)) {
                // Stops at 10 decimals, since a value such as one third would never be met
                // exactly.
                int more = d + 1;
                while (more < 10 && rounds(more))
                    ++more;
                s = formatNumber(value, decimalFormat(errorFlag, more));
            }
        }
        if (relative)
            s += QLatin1Char(' ') + in_.OffsetUnits;
        return s;
    };
    // A limit line, and its label where it clears the centre block.
    const auto limit = [&](int marker, bool drawn, double value, const QString& format,
                           bool lower) {
        double q = in_.Markers[marker];
        // A limit on an axis end is on the plot: its fraction may miss 0 or 1
        // by the rounding of the range's arithmetic, and the process error
        // plot's width is kept in single precision (a part in 10^7). A
        // millionth of the width is less than a pixel.
        constexpr double kEndSlack = 1e-6;
        if (q < 0.0 && q >= -kEndSlack)
            q = 0.0;
        else if (q > 1.0 && q <= 1.0 + kEndSlack)
            q = 1.0;
        // Also refuses a fraction that is not a number, which a test for "below 0 or above 1"
        // would let through.
        if (!(q >= 0.0 && q <= 1.0) || !drawn)
            return;
        line(q, 0, q, H, PlotLayout::Pen::Limit);
        const QString s = limitText(value, format);
        const QString first = lower ? QStringLiteral("Lower") : QStringLiteral("Upper");
        const QString second = QStringLiteral("Limit");
        const QString sigmaText = lower ? QStringLiteral("-2 Sigma") : QStringLiteral("+2 Sigma");
        const double w = sigma ? widest({sigmaText, s}) : widest({first, second, s});
        // The label must end before the centre block begins. With the centre at 0.5 and 0.2 wide,
        // a lower label at 0.2 and 0.1 wide ends at 0.25, short of 0.4, and is written. When it
        // does not clear, the line remains without a label.
        const bool clears = lower ? q3 - wC / 2 > q + w / 2 : q3 + wC / 2 < q - w / 2;
        if (!clears)
            return;
        if (!in_.Embedded) {
            if (sigma) {
                text(sigmaText, q, H, -2);
            } else {
                text(first, q, H, -3);
                text(second, q, H, -2);
            }
        }
        // The value takes the line next to the plot's top, with the words stacked above it.
        text(s, q, H, -1);
    };
    // Offsets are taken from the centre c without the bias, in the same way as the error plot's
    // end values.
    const double lowerValue = relative ? (in_.LowerLimit - c) * f : in_.LowerLimit;
    const double upperValue = relative ? (in_.UpperLimit - c) * f : in_.UpperLimit;
    // The error plot passes both limits on whatever its sides are; a parameter plot only those of
    // its tolerance.
    limit(4, in_.TwoSided || in_.SingleSidedLower || error_, lowerValue, in_.LowerLimitFormat,
          true);
    limit(5, in_.TwoSided || in_.SingleSidedUpper || error_, upperValue, in_.UpperLimitFormat,
          false);

    footer(errorFlag, label);
    return out_;
}

// Writes the lines under the axis and then adds the curve. On the full plot an unknown
// distribution name returns before the curve is added, leaving the axes and labels with a failure
// text. The compact plot skips the lines and with them this check.
void LayoutBuilder::footer(bool& errorFlag, const QString& label) {
    const double H = H_;
    // The compact plot has its name under the axis already.
    if (!in_.Embedded) {
        const double divisor = in_.VerticalDivisor;
        if (divisor > 0.0 && divisor != 1.0) {
            const QString note = QStringLiteral("Vertical Scale X 10");
            text(note, 0.5, H, -3.9);
            // The reference leads into the list and is read while the new entry is being made,
            // before push_back can move the elements. It must not be used after that call.
            const QPointF& at = out_.texts.back().at;
            // The exponent is set a quarter line higher, directly after the note: a divisor of
            // 0.001 reads as 10 with a raised -3.
            out_.texts.push_back({formatNumber(std::log10(divisor), QStringLiteral("##0")),
                                  QPointF(0.5 + m_.width(note) / 2, at.y() + 0.25 * m_.lineHeight),
                                  PlotLayout::Anchor::TopLeft, false});
        }
        const bool tol = in_.TolDisplay;
        const double f = in_.ToleranceUnitFactor;
        // Counts the lines below the axis. Only a line that is written moves it on, so a missing
        // one leaves no gap.
        double n = 2;
        text(QStringLiteral("Distribution: ") + label, 0.5, 0, n++);
        const double u = tol ? in_.StdUncertainty * f : in_.StdUncertainty;
        // Four decimals, or as many as two significant digits of a smaller value need
        // (0.00065638 is 0.00066, not 0.0007), as the limits show them.
        const QString uFormat = UncertaintyFormat(u, QStringLiteral("#,##0.0000"));
        text(QStringLiteral("Standard Uncertainty: ") + formatNumber(u, uFormat) +
                 QLatin1Char(' ') + (tol ? in_.OffsetUnits : in_.NominalUnits),
             0.5, 0, n++);
        // Infinite as the main screen counts it.
        if (in_.DegreesOfFreedom > 0.0)
            text(QStringLiteral("Degrees of Freedom: ") +
                     (isFiniteDegreesOfFreedom(in_.DegreesOfFreedom)
                          ? formatNumber(in_.DegreesOfFreedom, QStringLiteral("#,##0"))
                          : QString(QChar(0x221E))),
                 0.5, 0, n++);
        const QString name = in_.Distribution.toLower();
        bool hasLimit = false;
        double value = 0.0;
        // Known names without an end to report. The empty branch keeps them from the unknown-name
        // failure below.
        if (name == QLatin1String("normal") || name == QLatin1String("student's t")) {
        } else if (name == QLatin1String("lognormal") || name == QLatin1String("exponential")) {
            hasLimit = true;
            value = in_.PhysicalLimit;
        } else if (name == QLatin1String("uniform") || name == QLatin1String("quadratic") ||
                   name == QLatin1String("cosine") || name == QLatin1String("u-shaped") ||
                   name == QLatin1String("triangular")) {
            hasLimit = true;
            // The half-width is a distance, so it is scaled to offset units like the standard
            // uncertainty.
            value = tol ? in_.HalfWidth * f : in_.HalfWidth;
        } else {
            const QString why = QStringLiteral("Unknown Distribution type: ") + label;
            if (!error_)
                MsgBox(why, MsgButtons::OK, MsgIcon::Critical,
                       in_.PlotKind == QLatin1String("SU")
                           ? QStringLiteral("Subject Parameter Plot")
                           : QStringLiteral("Measuring Parameter Plot"));
            fail(errorFlag, why);
            return;
        }
        if (hasLimit) {
            const bool nominal = in_.Distribution == QLatin1String("LogNormal") || !tol;
            text((name == QLatin1String("lognormal") ? QStringLiteral("Physical Limit: ")
                                                     : QStringLiteral("Distribution Limit: ")) +
                     generalNumber(value) + QLatin1Char(' ') +
                     (nominal ? in_.NominalUnits : in_.OffsetUnits),
                 0.5, 0, n++);
        }
        if (!error_) {
            const double p = in_.PctInTolerance;
            text(QStringLiteral("In-Tolerance: ") + formatNumber(p, QStringLiteral("##0.0000")) +
                     (p != 0.0 ? QStringLiteral(" %") : QString()),
                 0.5, 0, n++);
        }
    }
    // The curve.
    out_.curveWidth = in_.Embedded ? 1 : (in_.Bold ? 2 : 1);
    // The points hold true densities and the axis is in divided units, so this must be the divisor
    // the plot height was found with. A divisor of 0 counts as 1.
    const double divisor = in_.VerticalDivisor == 0.0 ? 1.0 : in_.VerticalDivisor;
    for (int j = 1; j <= in_.PointCount && j < static_cast<int>(in_.Points.size()); ++j)
        out_.curve << QPointF(in_.Points[j][0], in_.Points[j][1] / divisor);
}

}  // namespace

PlotLayout layoutDistributionPlot(bool& errorFlag, const DistributionPlotInput& in,
                                  const PlotTextMetrics& metrics) {
    return LayoutBuilder(in, metrics).build(errorFlag);
}

// Paints the background, lines, texts, curve and any failure text in that order, and returns the
// layout that was used. The painter's state is saved and restored around it, so pens, fonts and
// hints do not reach the caller.
PlotLayout DrawDistributionPlot(bool& errorFlag, QPainter& painter, const QRect& area,
                                const DistributionPlotInput& in) {
    painter.save();
    painter.fillRect(area, in.BackColor.isValid() ? in.BackColor : QColor(Qt::white));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A height that cannot be used is replaced by 1 so that the transform exists. The layout
    // itself then fails, and its message can still be drawn.
    const double H = in.PlotHeight > 0.0 && std::isfinite(in.PlotHeight) ? in.PlotHeight : 1.0;
    const double top = in.Embedded ? 1.2 * H : 1.3 * H;
    const double bottom = in.Embedded ? -0.2 * H : -0.4 * H;
    const PlotMargins edges;
    // Plot units to device pixels, y up.
    QTransform toDevice;
    const double sx = area.width() / (edges.RightEdge - edges.LeftEdge);
    // Pixels per plot unit. A full plot spans 1.7 H: with H = 2 and 340 pixels this is 100, and
    // the axis lies 260 pixels below the top.
    const double sy = area.height() / (top - bottom);
    // Qt applies the scale to a point before the translation, though it is called after it. The
    // negative factor turns y, which grows upward in the plot, into the downward y of the device.
    toDevice.translate(area.left() - edges.LeftEdge * sx, area.top() + top * sy);
    toDevice.scale(sx, -sy);

    QFont font = painter.font();
    font.setPointSizeF(in.Embedded ? 8.0 : 10.0);
    QFont boldFont = font;
    boldFont.setBold(true);
    // Measured for the painter's own device, so that label widths match its resolution.
    const QFontMetricsF fm(font, painter.device());
    PlotTextMetrics metrics;
    metrics.lineHeight = fm.height() / sy;
    // Captures the font metrics and the scale by reference, so metrics must not be kept beyond
    // this call.
    metrics.width = [&](const QString& t) { return fm.horizontalAdvance(t) / sx; };

    // The layout treats a set flag as its own failure, so an earlier error is put aside here and
    // joined with the new result afterwards. Without this, an old error could stop a good plot.
    const bool wasSet = errorFlag;
    errorFlag = false;
    PlotLayout layout = layoutDistributionPlot(errorFlag, in, metrics);
    const bool failed = layout.failed || errorFlag;
    errorFlag = wasSet || failed;

    const QColor textColor = in.TextColor.isValid() ? in.TextColor : QColor(Qt::black);
    const QColor limitColor = in.LimitColor.isValid() ? in.LimitColor : QColor(Qt::red);
    for (const PlotLayout::Line& l : layout.lines) {
        painter.setPen(QPen(l.pen == PlotLayout::Pen::Limit ? limitColor : textColor, 1));
        painter.drawLine(toDevice.map(l.from), toDevice.map(l.to));
    }
    painter.setPen(textColor);
    for (const PlotLayout::Text& t : layout.texts) {
        painter.setFont(t.bold ? boldFont : font);
        // Measured again per text because a bold title is wider than the plain font tells.
        const QFontMetricsF m(painter.font(), painter.device());
        const QPointF p = toDevice.map(t.at);
        const double w = m.horizontalAdvance(t.text);
        QPointF origin;  // top left of the text box
        switch (t.anchor) {
            case PlotLayout::Anchor::TopCentre:
                origin = QPointF(p.x() - w / 2, p.y());
                break;
            case PlotLayout::Anchor::MiddleRight:
                origin = QPointF(p.x() - w, p.y() - m.height() / 2);
                break;
            case PlotLayout::Anchor::TopLeft:
                origin = p;
                break;
        }
        // drawText places the baseline, so the ascent is added to the top edge.
        painter.drawText(QPointF(origin.x(), origin.y() + m.ascent()), t.text);
    }
    // Drawn after the axes and limit lines, so the curve lies over them.
    if (!layout.curve.isEmpty()) {
        painter.setPen(
            QPen(in.CurveColor.isValid() ? in.CurveColor : QColor(Qt::blue), layout.curveWidth));
        painter.drawPolyline(toDevice.map(layout.curve));
    }
    // The message covers the whole area and is centred. A flag set without a failure text draws no
    // message, but the returned layout still counts as failed.
    if (failed && !layout.failure.isEmpty()) {
        painter.setFont(boldFont);
        painter.setPen(textColor);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, layout.failure);
    }
    painter.restore();
    layout.failed = failed;
    return layout;
}

// The session forms hand on the session's own error flag, which is set on failure and not cleared
// by a later success.
void ComputePlotScale(Session& session, double value, double& mantissa, double& decade) {
    ComputePlotScale(session.ErrorFlag, value, mantissa, decade);
}

PlotMargins GetPlotMargins(Session& session, double peak) {
    return GetPlotMargins(session.ErrorFlag, peak);
}

// The flag goes in as it stands, so an error left over in the session can make the first label
// clash fail; the drawing function clears it for the layout.
PlotLayout layoutDistributionPlot(Session& session, const DistributionPlotInput& in,
                                  const PlotTextMetrics& metrics) {
    return layoutDistributionPlot(session.ErrorFlag, in, metrics);
}

PlotLayout DrawDistributionPlot(Session& session, QPainter& painter, const QRect& area,
                                const DistributionPlotInput& in) {
    return DrawDistributionPlot(session.ErrorFlag, painter, area, in);
}
