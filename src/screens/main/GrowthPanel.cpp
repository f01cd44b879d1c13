/*
 * Projects the subject parameter's uncertainty over time in two directions: GrowthForward goes
 * from a time to the uncertainty, limits and in-tolerance percentage, GrowthInverse from a
 * percentage to the time. Both start from growthStart and return the texts for the boxes in a
 * GrowthView. The numbers stay behind in shared variables: UGrowthValues holds the confidence in
 * percent at 0, the uncertainty at 1 and the limits at 2, next to UGrowthTime and
 * SUInToleranceProbability. Both run only when UserEdited is set and clear it at once, so one edit
 * gives one run.
 */
#include "screens/main/GrowthPanel.h"

#include <cmath>

#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/Reliability.h"
#include "core/Statistics.h"
#include "core/UncertaintyGrowth.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// An uncertainty or a time above this is shown as the infinity sign.
constexpr double kGrowthInfinite = 1e100;

QString infinitySign() {
    return QStringLiteral("  ") + kInfinitySign;
}

// Gives a fraction, not a percentage. The bias, limits and sidedness of g must be filled in before
// the call.
double containment(double s, const GrowthStart& g) {
    double p = 0.0;
    ConfidenceLimits(gAnalysis, s, g.bias, g.L1, g.L2, g.sidedness, TotalDegreesOfFreedom, p);
    return p;
}

// The projected limits for s into UGrowthValues[2] and the limits box.
void showLimits(double s, GrowthView& v) {
    // Without a positive s there is nothing to scale, and the present total limits are shown.
    double limits = TotalErrorLimits;
    if (s > 0.0) {
        const double conf = UGrowthValues[0];
        double k = 0.0;
        // The limits are s times a coverage factor k, so s = 0.5 and k = 2 give 1. The normal
        // factor serves when there are no degrees of freedom to use, when they are so many that
        // Student's t hardly differs, or when the confidence is 100 or more, which t could not
        // take as a probability.
        if (TotalDegreesOfFreedom <= 0.0 || TotalDegreesOfFreedom >= 5000.0 || MeanOption[1] != 0 ||
            conf >= 100.0) {
            const SearchResult normal = CoverageFromContainment(conf, k);
            if (normal.failed)
                ErrorFlag = true;
            k = normal.value;
        } else {
            // The confidence is kept in percent and the quantile wants a fraction: 95 becomes
            // 0.95.
            StudentsTQuantile(conf / 100.0, TotalDegreesOfFreedom, k);
        }
        limits = s * k;
    }
    UGrowthValues[2] = limits;
    v.limits = formatNumber(limits, ErrorSourceLimitsFormat[12]);
}

void showProbability(double P, GrowthView& v) {
    SUInToleranceProbability = 100.0 * P;
    v.inTolProbability =
        formatNumber(SUInToleranceProbability, FormatSmall(SUInToleranceProbability, 4)) +
        QStringLiteral(" %");
}

// Besides filling the texts this prepares the working record, so both directions call it before
// their reliability calculation.
void showReliabilityTexts(GrowthView& v) {
    // The reliability functions evaluate the working record's model, bounded
    // by its BOP: both must be the subject parameter's.
    TemplateParameter.ReliabilityModel = SUParameter.ReliabilityModel;
    TemplateParameter.BOP = SUParameter.BOP;
    v.relModel = SUParameter.ReliabilityModel;
    v.calInterval = SUParameter.CalInterval > 0.0
                        ? formatNumber(SUParameter.CalInterval, SUParameter.CalIntervalFormat) +
                              QLatin1Char(' ') + SUParameter.IntervalUnits
                        : QString();
}

QString sigmaText(double s) {
    return formatNumber(s, ErrorSourceStdUncertaintyFormat[12]);
}

}  // namespace

// Collects the values at time 0. It also writes to the subject record: a tolerance unit factor of
// 0 becomes 1, since the factor multiplies the limits below and 0 would wipe them out.
GrowthStart growthStart(const GrowthBoxes& boxes, bool adjusted) {
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    const double f = SUParameter.ToleranceUnitFactor;
    GrowthStart g;
    // The estimated value brings its own uncertainty and bias, both scaled by the factor.
    // Otherwise the uncertainty is taken as it stands and the bias is the typed deviation, scaled
    // only when it is given in nominal units. An adjusted parameter starts with no bias either
    // way.
    if (MeanOption[1] == 1 && UseEstimatedValue) {
        g.s0 = f * SmpcBiasUncertainty[2];
        g.bias = adjusted ? 0.0 : f * SmpcBiasEstimate[2];
    } else {
        g.s0 = ErrorSourceStdUncertainty[12];
        g.bias = adjusted ? 0.0 : ControlNumber(boxes.meanDeviation);
        if (!adjusted && DeviationUnits == QLatin1String("Nominal"))
            g.bias *= f;
    }
    const ParameterRecord& su = SUParameter;
    // Distances from the nominal value, not the limits themselves: a nominal of 10 with limits 9
    // and 12 and a factor of 1 gives 1 below and 2 above.
    const double below = (su.NominalValue - su.LowerLimit) * f;
    const double above = (su.UpperLimit - su.NominalValue) * f;
    // Limits that are equal or in reverse order span no range, so the total error limits stand in
    // on both sides.
    if (su.LowerLimit < su.UpperLimit) {
        g.lowerOffset = below;
        g.upperOffset = above;
    } else {
        g.lowerOffset = g.upperOffset = TotalErrorLimits;
    }
    // L1 and L2 serve the containment probability alone. The growth calculations take the offsets
    // set above, whichever choice is made here.
    if (boxes.toToleranceLimits) {
        g.L1 = below;
        g.L2 = above;
        g.sidedness = su.TwoSided           ? QStringLiteral("two-sided")
                      : su.SingleSidedUpper ? QStringLiteral("single-upper")
                                            : QStringLiteral("single-lower");
    } else {
        g.L1 = g.L2 = TotalErrorLimits;
        g.sidedness = QStringLiteral("two-sided");
    }
    // Comes last because containment reads the fields set above. An uncertainty of 0 leaves P0 at
    // 0, and GrowthForward then projects nothing for a time above 0.
    g.P0 = g.s0 > 0.0 ? containment(g.s0, g) : 0.0;
    return g;
}

GrowthView GrowthForward(const GrowthBoxes& boxes) {
    GrowthView v;
    if (!UserEdited)
        return v;
    UserEdited = false;
    v.ran = true;
    // The adjusted state is the stored one here, while GrowthInverse goes by the check box passed
    // in.
    const GrowthStart g = growthStart(boxes, ParameterAdjusted != 0);
    UGrowthValues[1] = g.s0;
    double t = ControlNumber(boxes.time);
    UGrowthTime = t;
    // A negative time counts as 0, and the box is corrected to match.
    if (t < 0.0) {
        t = UGrowthTime = 0.0;
        v.time = QStringLiteral("0");
    }
    if (t > 0.0) {
        // Without a starting probability or a BOP there is no projection. The view goes back
        // without new texts, and UGrowthValues[1] stays at the starting uncertainty.
        if (!(g.P0 > 0.0 && SUParameter.BOP > 0.0))
            return v;
        showReliabilityTexts(v);
        const Refusable<double> reliability =
            ComputeReliability(gSession, SUParameter.ReliabilityA, SUParameter.ReliabilityB,
                               SUParameter.ReliabilityC, t, 0.0);
        // A refusal is shown and flagged, but the calculation goes on with the value that came
        // back.
        if (reliability.refusal) {
            ShowRefusal(*reliability.refusal);
            ErrorFlag = true;
        }
        const double R = reliability.value;
        UGrowthValues[1] = 1.0;  // the factor comes back in the same place
        const GrowthFactor growth = ComputeObservedInTolerance(
            gAnalysis, g.lowerOffset, g.upperOffset, R, SUParameter.BOP, g.bias);
        if (growth.failure)
            ErrorFlag = *growth.failure;
        if (growth.refusal)
            ShowRefusal(*growth.refusal);
        const double factor = UGrowthValues[1];
        double s = factor * g.s0;
        // The projected uncertainty may not fall below the starting one: a factor of 0.9 on 2
        // gives 1.8 and is set back to 2.
        if (s < g.s0) {
            s = g.s0;
            v.sigma = sigmaText(g.s0);
        }
        // Past the bound both boxes show the infinity sign, with flags that mark their text as a
        // symbol, and the probability is 0. No limits are computed from such a number.
        if (s > kGrowthInfinite) {
            v.sigma = v.limits = infinitySign();
            v.sigmaSymbol = v.limitsSymbol = true;
            SUInToleranceProbability = 0.0;
            v.inTolProbability =
                formatNumber(0.0, QStringLiteral("#,##0.00")) + QStringLiteral(" %");
            UGrowthValues[1] = s;
            return v;
        }
        v.sigma = sigmaText(s > 1e-12 ? s : g.s0);
        UGrowthValues[1] = s;
        showLimits(s, v);
        if (s > 0.0) {
            showProbability(containment(s, g), v);
        } else {
            v.inTolProbability = QString();
            SUInToleranceProbability = 0.0;
        }
        return v;
    }
    // At time 0 the starting values are the result, so no reliability model or BOP is needed.
    UGrowthTime = 0.0;
    v.sigma = sigmaText(g.s0);
    showLimits(g.s0, v);
    if (g.s0 > 0.0) {
        if (g.P0 > 0.0)
            showProbability(g.P0, v);
        else
            v.inTolProbability = QString();
    } else {
        v.inTolProbability = QString();
        SUInToleranceProbability = 0.0;
    }
    return v;
}

namespace {

// Back to time 0, as setting TimeBox to "0" with UserEdited set does.
GrowthView backToTimeZero(GrowthBoxes boxes) {
    // GrowthInverse has already cleared the flag, and GrowthForward would return at once without
    // it. The boxes are a copy, so the caller's time is untouched.
    UserEdited = true;
    boxes.time = QStringLiteral("0");
    GrowthView v = GrowthForward(boxes);
    // GrowthForward writes the time only when it corrects a negative one, so the 0 is set here.
    v.time = QStringLiteral("0");
    return v;
}

}  // namespace

GrowthView GrowthInverse(const GrowthBoxes& boxes) {
    GrowthView v;
    if (!UserEdited)
        return v;
    UserEdited = false;
    v.ran = true;
    const ParameterRecord& su = SUParameter;
    // Without coefficients or a model no time can be found, and the view goes back with only ran
    // set.
    if ((su.ReliabilityA == 0.0 && su.ReliabilityB == 0.0 && su.ReliabilityC == 0.0) ||
        su.ReliabilityModel.isEmpty())
        return v;
    const GrowthStart g = growthStart(boxes, boxes.adjustedChecked);
    SUInToleranceProbability = ControlNumber(boxes.inTolProbability);
    const double p = SUInToleranceProbability / 100.0;
    // The percentage at time 0 is the highest one accepted. A higher entry is reported and the row
    // goes back to time 0.
    if (p > g.P0) {
        MsgBox(QStringLiteral("Can't be higher than ") +
                   formatNumber(100.0 * g.P0, QStringLiteral("###.0000")) +
                   QStringLiteral("%.\r\n(The percentage at time t = 0.)"),
               MsgButtons::OK, MsgIcon::None, kIllegalInputTitle);
        v = backToTimeZero(boxes);
        // GrowthForward does not store the percentage when P0 is 0, which would leave the refused
        // entry in place.
        SUInToleranceProbability = 100.0 * g.P0;
        return v;
    }
    if (p == g.P0)
        return backToTimeZero(boxes);
    // Without a BOP there is no time to find, and q would divide by 0.
    if (p == 0.0 || su.BOP <= 0.0)
        return v;
    // Scales the wanted fraction by the starting probability over the BOP: p = 0.72, P0 = 0.90 and
    // a BOP of 0.96 give q = 0.675. The uncertainty that belongs to q is then looked up and comes
    // back in s.
    const double q = p * g.P0 / su.BOP;
    double s = 0.0;
    StdUncertaintyFromConfidence(gAnalysis, g.bias, g.lowerOffset, g.upperOffset, g.sidedness,
                                 TotalDegreesOfFreedom, q, s);
    UGrowthValues[1] = s;
    v.sigma = sigmaText(s);
    // Must be set before showLimits, which reads the confidence from here.
    UGrowthValues[0] = ControlNumber(boxes.confidence);
    showLimits(s, v);
    showReliabilityTexts(v);
    const GrowthTime growth = ComputeFalseAcceptReject(gAnalysis, gSession, su.BOP, g.sidedness,
                                                       g.lowerOffset, g.upperOffset, g.bias, g.s0,
                                                       s, TotalDegreesOfFreedom, UGrowthTime);
    ShowRefusals(growth.refusals);
    UGrowthTime = growth.time;
    v.time = growthTimeText(UGrowthTime, v.timeSymbol);
    return v;
}

QString growthTimeText(double t, bool& symbol) {
    // Written in both cases, so a flag left over from an earlier time is cleared. Exactly 1e100
    // still counts as a number.
    symbol = t > kGrowthInfinite;
    return symbol ? kInfinitySign : formatNumber(t, QStringLiteral("#,##0.00"));
}
