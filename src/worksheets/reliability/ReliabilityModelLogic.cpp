/*
 * Turns a reliability model's coefficients into a plot, into checks of what was entered and into
 * the % in-tolerance to commit, working on plain values without touching a widget.
 * computePlotTimeSpan finds the axis length, which computePlotPoints divides into steps, and both
 * evaluate R through the same template parameter, whose BOP the span computation can write and
 * then reads back. The two check functions stop at the first missing entry and return its message
 * with a control name, leaving the display to the caller.
 */
#include "worksheets/reliability/ReliabilityModelLogic.h"

#include <algorithm>
#include <cmath>

#include "core/MathLibrary.h"
#include "core/Reliability.h"
#include "model/Records.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

// The list is built on the first call and shared afterwards. Its order is a contract:
// reliabilityModelEntry finds model n at position n - 1 and "None" at position 8, so an entry
// moved here would answer for the wrong number.
const std::array<ReliabilityModelEntry, 9>& reliabilityModelList() {
    static const std::array<ReliabilityModelEntry, 9> list = {{
        {1, kReliabilityModelNames[0], QStringLiteral("R( t ) = a exp( - bt )"), false, true,
         false},
        {2, kReliabilityModelNames[1], QStringLiteral("R( t ) = 1 / (1 + at )^b"), false, false,
         true},
        {3, kReliabilityModelNames[2], QStringLiteral("R( t ) = a exp[ -( bt )^c ]"), true, true,
         true},
        {4, kReliabilityModelNames[3],
         QStringLiteral("R( t ) = a exp( - bt ) { 1 + bt + [ ( bt )^2 ] / 2 + [ ( bt )^3 ] / 6 }"),
         false, true, false},
        {5, kReliabilityModelNames[4], QStringLiteral("R( t ) = a exp( - bt^2 )"), false, true,
         false},
        {6, kReliabilityModelNames[5], QStringLiteral("R( t ) = 1 / { 1 + exp[ a( t - b ) ] }"),
         false, true, false},
        {7, kReliabilityModelNames[6], QStringLiteral("R( t ) = erf[ 1 / sqrt( a + bt ) ]"), false,
         true, false},
        {8, kReliabilityModelNames[7],
         QStringLiteral("R( t ) = erf(1 / sqrt{ a + b [ 1 - exp( -ct ) ] } )"), true, true, true},
        {0, QStringLiteral("None"), QString(), false, false, false},
    }};
    return list;
}

const ReliabilityModelEntry& reliabilityModelEntry(int number) {
    const auto& list = reliabilityModelList();
    return number >= 1 && number <= 8 ? list[number - 1] : list[8];
}

// These numbers repeat the takesAop flags of the list and have to change together with them.
bool modelFitsAop(int number) {
    return number == 2 || number == 3 || number == 8;
}

QString percentBoxFormat(const QString& fractionFormat) {
    // A percentage needs two decimals fewer than its fraction: five decimals give 3, while one
    // decimal gives -1 and is raised to 2.
    return DecimalFormat(std::clamp(DecimalPlacesOf(fractionFormat) - 2, 2, 4));
}

QString fractionFormatForTyped(int decimalsTyped, int lo, int hi) {
    // Three decimals typed in percent become five in the fraction, if lo and hi admit it.
    // std::clamp requires lo to be no greater than hi.
    return DecimalFormat(std::clamp(decimalsTyped + 2, lo, hi));
}

namespace {
double R(ParameterRecord& templateParameter, double t, double a, double b, double c) {
    return ReliabilityModelValue(templateParameter, t, a, b, c);
}

// The span at which the model falls to 1/50 of its start; nothing where the
// arithmetic fails, and the span for "ends here" cases in endsHere.
std::optional<double> rawSpan(ParameterRecord& templateParameter, ReliabilityModelKind model,
                              double a, double b, double c, double previous, bool& endsHere) {
    // Setting exp( -bt ) to 1/50 gives t = ln 50 / b, so b = 0.1 gives 39.12. The other cases
    // solve their own formula in the same way.
    const double ln50 = std::log(50.0);
    double span = previous;
    switch (model) {
        case ReliabilityModelKind::Exponential:
        case ReliabilityModelKind::Gamma:
            span = ln50 / b;
            break;
        case ReliabilityModelKind::MixedExponential:
            // Solves (1 + at)^b = 50 for t: with a = 0.1 and b = 2 this is (7.071 - 1) / 0.1 =
            // 60.71.
            span = (std::pow(50.0, 1.0 / b) - 1.0) / a;
            break;
        case ReliabilityModelKind::Weibull:
            if (b == 0.0 || c == 0.0)
                return std::nullopt;
            // Solves ( bt )^c = ln 50: with b = 0.1 and c = 2 the root 1.978 divided by b gives
            // 19.78.
            span = std::pow(ln50, 1.0 / c) / b;
            break;
        case ReliabilityModelKind::MortalityDrift:
            span = std::sqrt(ln50 / std::abs(b));
            break;
        case ReliabilityModelKind::Warranty: {
            const double v = -a * b;
            double& bop = templateParameter.BOP;
            // v is the exponent at t = 0, so R(0) is 1 / (1 + exp(v)). Beyond 250 either way the
            // exponential is skipped and R(0) is taken as 1 or 0; a start of 0 leaves nothing to
            // fall from, hence the fixed span of 10.
            if (v < -250.0) {
                bop = 1.0;
            } else if (v > 250.0) {
                bop = 0.0;
                endsHere = true;
                return 10.0;
            } else {
                bop = 1.0 / (std::exp(v) + 1.0);
            }
            const double arg = 50.0 / bop - 1.0;
            // arg is exp[ a( t - b ) ] at the time sought. With a = 0.5 and b = 20 it is about 49,
            // and the span is 3.892 / 0.5 + 20 = 27.78. The negated comparison also rejects a NaN.
            if (!(arg > 0.0) || a == 0.0)
                return std::nullopt;
            span = std::log(arg) / a + b;
            break;
        }
        case ReliabilityModelKind::RandomWalk: {
            const double P =
                a == 0.0 ? 0.01 : (2.0 * Normal(std::sqrt(std::abs(2.0 / a))) - 1.0) / 50.0;
            const double z = InvNorm((P + 1.0) / 2.0);
            if (z == 0.0 || b == 0.0)
                return std::nullopt;
            // With erf(x) written as 2 Normal(x sqrt 2) - 1, z squared equals 2 / (a + bt), and
            // this line solves that for t.
            span = (2.0 / (z * z) - a) / b;
            break;
        }
        case ReliabilityModelKind::RestrictedRandomWalk:
            // Both logarithms need positive arguments, and a positive c * b also means that c is
            // not 0 in the division.
            if (c * b > 0.0 && b + a > 0.0)
                span = (std::log(c * b) - 1.0 / (b + a) - 1.5 * std::log(b + a) + 20.0) / c;
            break;
        case ReliabilityModelKind::None:
            return 0.0;
    }
    if (!std::isfinite(span))
        return std::nullopt;
    return span;
}
}  // namespace

double computePlotTimeSpan(ParameterRecord& templateParameter, double a, double b, double c,
                           double plotTime, double span) {
    const ReliabilityModelKind model = reliabilityModelFromName(templateParameter.ReliabilityModel);
    if (templateParameter.ReliabilityModel.isEmpty() || model == ReliabilityModelKind::None)
        return 0.0;
    bool endsHere = false;
    const std::optional<double> raw = rawSpan(templateParameter, model, a, b, c, span, endsHere);
    if (!raw)
        return span;
    // The fixed span of a curve that starts at 0 is final: it gets neither the margin nor the
    // halving.
    if (endsHere)
        return *raw;
    // The axis reaches 20 % past the later of the fall to 1/50 and the time to be marked.
    span = dMax(*raw, plotTime) * 1.2;
    if (!std::isfinite(span))
        return *raw;
    if (span < 1e-6 || (a == 0.0 && b == 0.0 && c == 0.0))
        return span;
    // Halving stops once the span is within ten plot times and R at mid-axis is above a quarter of
    // BOP. For exp( -0.1t ) with BOP 1 and plotTime 10, 46.94 is halved because R(23.47) is 0.096;
    // 23.47 stays because R(11.74) is 0.309, and 23 is returned.
    if (plotTime > 0.0) {
        // The quarter test needs a start value above 0: below it R(span / 2)
        // never exceeds a quarter of it and the halving would not end.
        while (span / 2.0 >= 1e-6) {
            const double half = R(templateParameter, span / 2.0, a, b, c);
            if (!std::isfinite(half))
                return span;
            // BOP is read after the call to R, which receives the record by non-const reference
            // and may change it.
            const double bop = templateParameter.BOP;
            const bool tooLong = span > 10.0 * plotTime;
            const bool tooFlat = bop > 0.0 && half <= 0.25 * bop;
            if (!tooLong && !tooFlat)
                break;
            span /= 2.0;
        }
        // Halving for flatness can cut off the plot time. With the same curve and plotTime 50 the
        // span goes 60, 30, 15, and this puts it back to 60.
        if (span < plotTime)
            span = plotTime * 1.2;
    }
    return std::nearbyint(span);
}

QList<QPointF> computePlotPoints(ParameterRecord& templateParameter, double span, double a,
                                 double b, double c, int n) {
    QList<QPointF> points;
    points.reserve(n);
    double x = 0.0;
    points.append(QPointF(x, R(templateParameter, x, a, b, c)));
    for (int i = 2; i <= n; ++i) {
        // The step is span / 100 whatever n is, so n sets how far the curve runs: with span 200
        // and n = 100 the last point is at 198.
        x += span / 100.0;
        points.append(QPointF(x, R(templateParameter, x, a, b, c)));
    }
    return points;
}

QString axisLabelFormat(double step) {
    if (!std::isfinite(step))
        return QStringLiteral("##0");
    // The tolerance grows with the value, so rounding noise in a computed step does not add a
    // decimal. A step of 0.5 gets one decimal and 0.25 gets two.
    const auto whole = [](double v) {
        return std::abs(v - std::round(v)) < 1e-9 * std::max(1.0, std::abs(v));
    };
    if (whole(step))
        return QStringLiteral("##0");
    if (whole(step * 10.0))
        return QStringLiteral("##0.0");
    return QStringLiteral("##0.00");
}

QString reliabilityPlotTitle(int listPosition, const QString& listText) {
    // Position 7 holds model 8; its title breaks just before the model's name instead of before
    // "for the".
    if (listPosition == 7)
        return QStringLiteral("In-Tolerance Probability vs. Time for the \n") + listText +
               QStringLiteral(" Model");
    return QStringLiteral("In-Tolerance Probability vs. Time\nfor the ") + listText +
           QStringLiteral(" Model");
}

QString reliabilityPlotBottomTitle(const QString& units) {
    return QStringLiteral("Time Since Measurement (") + units.trimmed() + QStringLiteral(")");
}

QList<QPointF> reliabilityMarker(double t, double r, double span) {
    // The order matters when the points are joined by one line: it rises past r, returns to r,
    // runs left to the axis and then back to a little right of t.
    return {QPointF(t, 0.0), QPointF(t, r + 0.05), QPointF(t, r), QPointF(0.0, r),
            QPointF(t + 0.05 * span, r)};
}

namespace {
const QString kNeedInterval = QStringLiteral("You need to enter a Cal / Test Interval.");
const QString kNeedUnits = QStringLiteral("You need to select Cal / Test Interval units.");
}  // namespace

std::optional<MissingEntry> checkProbabilityInputs(double interval, double bopPct, double eopPct,
                                                   double aopPct, const QString& units,
                                                   bool unitsSelected, int model) {
    // A value of 0 counts as not entered. The order of the tests decides which message appears
    // when several entries are missing.
    if (interval == 0.0)
        return MissingEntry{kNeedInterval, QStringLiteral("CalibrationIntervalBox")};
    if (bopPct == 0.0)
        return MissingEntry{QStringLiteral("You need to enter a BOP reliability."),
                            QStringLiteral("BOPBox")};
    if (eopPct == 0.0)
        return MissingEntry{QStringLiteral("You need to enter an EOP reliability."),
                            QStringLiteral("EOPBox")};
    if (!unitsSelected || units.trimmed().isEmpty())
        return MissingEntry{kNeedUnits, QStringLiteral("IntervalUnitsBox")};
    if (modelFitsAop(model) && aopPct == 0.0)
        return MissingEntry{QStringLiteral("You need to enter an AOP reliability."),
                            QStringLiteral("AOPBox")};
    return std::nullopt;
}

std::optional<MissingEntry> checkCoefficientInputs(double interval, double a, double b, double c,
                                                   const QString& units, bool unitsSelected,
                                                   int model) {
    if (interval == 0.0)
        return MissingEntry{kNeedInterval, QStringLiteral("CalibrationIntervalBox")};
    if (a == 0.0)
        return MissingEntry{QStringLiteral("You need to enter a value for coefficient a."),
                            QStringLiteral("theta1Box")};
    if (b == 0.0)
        return MissingEntry{QStringLiteral("You need to enter a value for coefficient b."),
                            QStringLiteral("theta2Box")};
    if (!unitsSelected || units.trimmed().isEmpty())
        return MissingEntry{kNeedUnits, QStringLiteral("IntervalUnitsBox")};
    // Models 3 and 8 are those with takesC set in the list; for the others c may stay 0.
    if ((model == 3 || model == 8) && c == 0.0)
        return MissingEntry{QStringLiteral("You need to enter a value for coefficient c."),
                            QStringLiteral("theta3Box")};
    return std::nullopt;
}

QString coefficientOutOfRangeText(const ReliabilityOutOfRange& outside) {
    const QString name = QString(QLatin1Char(outside.coefficient));
    const QString where = outside.t == 0.0
                              ? QStringLiteral("at the beginning of the Cal / Test Interval")
                              : QStringLiteral("within the Cal / Test Interval");
    const QString what =
        std::isfinite(outside.R)
            ? QStringLiteral("an in-tolerance probability of %1 %")
                  .arg(formatNumber(outside.R * 100.0, QStringLiteral("#,##0.00")))
            : QStringLiteral("no in-tolerance probability");
    // The three-argument form of arg replaces the markers in one pass, so the percent sign inside
    // the inserted text is not read as a marker.
    return QStringLiteral("With this value of coefficient %1 the model gives %2 %3.  Enter a "
                          "value of coefficient %1 with which the in-tolerance probability "
                          "stays between 0 and 100 %.")
        .arg(name, what, where);
}

PctInTolerance pctInToleranceForCommit(const ParameterRecord& templateParameter,
                                       const PctInToleranceInputs& in) {
    // The point's kind is tested first, so an EOP or AOP point ignores biasCalcTime. Both values
    // are fractions and are scaled to percent.
    if (in.reliabilityPoint == QLatin1String("EOP"))
        return {in.eop * 100.0, DecimalFormat(std::max(in.eopBoxDecimals, 2))};
    if (in.reliabilityPoint == QLatin1String("AOP"))
        return {in.aop * 100.0, DecimalFormat(std::max(in.aopBoxDecimals, 2))};
    QString format = in.currentFormat;
    // The EOP format belongs to a fraction, so five decimals there become three here, with two as
    // the least.
    if (format.trimmed().isEmpty())
        format = DecimalFormat(std::max(DecimalPlacesOf(in.eopFormat) - 2, 2));
    if (in.biasCalcTime != 0.0) {
        // 0 when the model leaves it unset
        const Refusable<double> r =
            ReliabilityModelFunction(templateParameter, in.a, in.b, in.c, in.biasCalcTime, 0.0);
        return {r.value * 100.0, format, r.refusal};
    }
    // confidenceLevel is in percent already and is not scaled.
    if (in.biasDataMode)
        return {in.confidenceLevel, format};
    // No time since calibration (a typed % in-tolerance is a "User" point
    // without one) or no reference chosen yet: the held % in-tolerance
    // stands; a model defined later does not replace it.
    return {in.heldPct, in.heldFormat.trimmed().isEmpty() ? format : in.heldFormat};
}

QString intervalBoxText(double interval) {
    return plainNumberText(TextNumber(formatNumber(interval, QStringLiteral("#,##0.000"))));
}
