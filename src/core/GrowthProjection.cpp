/*
 * Projects the subject parameter's uncertainty, limits and in-tolerance probability forward to a
 * given time, or finds the time at which the probability has dropped to a given figure. Both
 * directions start from growthStart, which fixes the state at time 0, and step through growthAt,
 * which turns a time into a reliability, a growth factor and a probability. Results go into the
 * returned GrowthView and into the shared analysis, where UGrowthValues holds the confidence, the
 * uncertainty and the limits in that order. showReliabilityTexts has to run before growthAt, and a
 * run does nothing unless UserEdited is set.
 */
#include "core/GrowthProjection.h"

#include <algorithm>
#include <cmath>

#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/Reliability.h"
#include "core/Statistics.h"
#include "core/UncertaintyGrowth.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

// An edit typed since the last run is taken (and cleared) by this run.
bool takeUserEdit(Session& session) {
    // Clearing the flag at once means a second run without a new edit returns with ran false.
    const bool edited = session.UserEdited;
    session.UserEdited = false;
    return edited;
}

// An uncertainty or a time above this is shown as infinite, and the search for a time stops
// doubling here.
constexpr double kGrowthInfinite = 1e100;

QString infinitySign() {
    return QStringLiteral("  ") + kInfinitySign;
}

// The probability that a deviation with uncertainty s about the bias lies within L1 and L2. g must
// have its bias, limits and sidedness set; P0 is not read, so growthStart can use this to work it
// out.
double containment(const StateGroups& groups, double s, const GrowthStart& g) {
    double p = 0.0;
    ConfidenceLimits(groups.analysis, s, g.bias, g.L1, g.L2, g.sidedness,
                     groups.analysis.mainTable.TotalDegreesOfFreedom, p);
    return p;
}

// The projected limits for s into UGrowthValues[2] and the limits box.
void showLimits(const StateGroups& groups, double s, GrowthView& v) {
    // Without an uncertainty to multiply, the limits of row 12 stand as they are.
    double limits = groups.analysis.mainTable.rows[12].ErrorSourceLimits;
    if (s > 0.0) {
        // The confidence is read from the analysis and not from the boxes, so it must be stored
        // before this is called.
        const double conf = groups.analysis.bias.UGrowthValues[0];
        double k = 0.0;
        // Total degrees of freedom of 0 or less stand for infinite, as do 5000 and more, and
        // Student's t has no finite quantile at 100 %: these cases take the normal factor.
        if (groups.analysis.mainTable.TotalDegreesOfFreedom <= 0.0 ||
            groups.analysis.mainTable.TotalDegreesOfFreedom >= 5000.0 ||
            groups.analysis.mainTable.MeanOption[1] != 0 || conf >= 100.0) {
            const SearchResult normal = CoverageFromContainment(conf, k);
            // A failed search raises the flag, but its value is still used for the limits.
            if (normal.failed)
                groups.session.ErrorFlag = true;
            k = normal.value;
        } else {
            StudentsTQuantile(conf / 100.0, groups.analysis.mainTable.TotalDegreesOfFreedom, k);
        }
        limits = s * k;
    }
    groups.analysis.bias.UGrowthValues[2] = limits;
    v.limits = formatNumber(limits, groups.analysis.mainTable.rows[12].ErrorSourceLimitsFormat);
}

void showProbability(const StateGroups& groups, double P, GrowthView& v) {
    // P is a fraction and the stored figure a percentage: 0.95 is kept as 95.
    groups.analysis.bias.SUInToleranceProbability = 100.0 * P;
    v.inTolProbability =
        formatNumber(groups.analysis.bias.SUInToleranceProbability,
                     FormatSmall(groups.analysis.bias.SUInToleranceProbability, 4)) +
        QStringLiteral(" %");
}

void showReliabilityTexts(const StateGroups& groups, GrowthView& v) {
    // The reliability functions evaluate the working record's model, bounded
    // by its BOP: both must be the subject parameter's.
    groups.session.TemplateParameter.ReliabilityModel =
        groups.analysis.records.SUParameter.ReliabilityModel;
    groups.session.TemplateParameter.BOP = groups.analysis.records.SUParameter.BOP;
    v.relModel = groups.analysis.records.SUParameter.ReliabilityModel;
    v.calInterval = calibrationIntervalText(groups.analysis);
}

QString sigmaText(const StateGroups& groups, double s) {
    return formatNumber(s, groups.analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat);
}

// The uncertainty and the in-tolerance probability projected to a time t > 0,
// with what the computations told on the way. The working record must hold
// the subject's model (showReliabilityTexts).
struct GrowthAt {
    double s = 0.0;
    double P = 0.0;
    bool infinite = false;
    std::optional<Refusal> reliabilityRefusal, growthRefusal;
    std::optional<bool> growthFailure;
};

// Computes the projection without showing anything: refusals are carried back, because the search
// in GrowthInverse calls this many times and must not raise a message at each step. It leaves a
// growth factor in UGrowthValues[1], where the rest of the code keeps an uncertainty, so the
// caller must write at.s there or put the former figure back.
GrowthAt growthAt(const StateGroups& groups, const GrowthStart& g, double t) {
    GrowthAt out;
    const ParameterRecord& su = groups.analysis.records.SUParameter;
    const Refusable<double> reliability = ComputeReliability(
        groups.session, su.ReliabilityA, su.ReliabilityB, su.ReliabilityC, t, 0.0);
    out.reliabilityRefusal = reliability.refusal;
    // Starting at 1 means that s stays at s0 if no other factor is written.
    groups.analysis.bias.UGrowthValues[1] = 1.0;  // the factor comes back in the same place
    const GrowthFactor growth = ComputeObservedInTolerance(
        groups.analysis, g.lowerOffset, g.upperOffset, reliability.value, su.BOP, g.bias);
    out.growthFailure = growth.failure;
    out.growthRefusal = growth.refusal;
    // Uncertainty does not shrink with time: a factor of 0.8 still gives s0, a factor of 1.5 gives
    // 1.5 times s0.
    out.s = std::max(groups.analysis.bias.UGrowthValues[1] * g.s0, g.s0);
    out.infinite = out.s > kGrowthInfinite;
    // An infinite uncertainty leaves nothing within the limits, and a zero one has no spread to
    // integrate; both give 0.
    out.P = !out.infinite && out.s > 0.0 ? containment(groups, out.s, g) : 0.0;
    return out;
}

}  // namespace

GrowthStart growthStart(const StateGroups& groups, const GrowthBoxes& boxes, bool adjusted) {
    // The 1 is written into the record itself, so later readers of the factor see it too.
    if (groups.analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        groups.analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    const double f = groups.analysis.records.SUParameter.ToleranceUnitFactor;
    GrowthStart g;
    if (groups.analysis.mainTable.MeanOption[1] == 1 &&
        groups.analysis.mainTable.UseEstimatedValue) {
        // The estimates are held in nominal units, hence the factor; the uncertainty of row 12
        // below is taken as it stands.
        g.s0 = f * groups.session.SmpcBiasUncertainty[2];
        g.bias = adjusted ? 0.0 : f * groups.session.SmpcBiasEstimate[2];
    } else {
        g.s0 = groups.analysis.mainTable.rows[12].ErrorSourceStdUncertainty;
        // An adjusted parameter starts without bias. Otherwise the box's deviation is converted
        // only when it is given in nominal units.
        g.bias = adjusted ? 0.0 : boxes.meanDeviation;
        if (!adjusted && groups.analysis.mainTable.DeviationUnits == QLatin1String("Nominal"))
            g.bias *= f;
    }
    const ParameterRecord& su = groups.analysis.records.SUParameter;
    // Distances from the nominal value in error units: limits of 9.9 and 10.2 about 10 with a
    // factor of 1000 give 100 and 200.
    const double below = (su.NominalValue - su.LowerLimit) * f;
    const double above = (su.UpperLimit - su.NominalValue) * f;
    // The offsets feed the growth computation, while L1 and L2 below feed the probability. The two
    // pairs differ when the boxes do not ask for the tolerance limits.
    if (su.LowerLimit < su.UpperLimit) {
        g.lowerOffset = below;
        g.upperOffset = above;
    } else {
        g.lowerOffset = g.upperOffset = groups.analysis.mainTable.rows[12].ErrorSourceLimits;
    }
    if (boxes.toToleranceLimits) {
        g.L1 = below;
        g.L2 = above;
        g.sidedness = su.TwoSided           ? QStringLiteral("two-sided")
                      : su.SingleSidedUpper ? QStringLiteral("single-upper")
                                            : QStringLiteral("single-lower");
    } else {
        g.L1 = g.L2 = groups.analysis.mainTable.rows[12].ErrorSourceLimits;
        g.sidedness = QStringLiteral("two-sided");
    }
    // Comes last, because containment reads the bias, L1, L2 and sidedness set above.
    g.P0 = g.s0 > 0.0 ? containment(groups, g.s0, g) : 0.0;
    return g;
}

GrowthView GrowthForward(const StateGroups& groups, const GrowthBoxes& boxes) {
    GrowthView v;
    v.ran = takeUserEdit(groups.session);
    if (!v.ran)
        return v;
    const GrowthStart g =
        growthStart(groups, boxes, groups.analysis.records.ParameterAdjusted != 0);
    // If the run ends early below, the stored uncertainty is then the one at time 0.
    groups.analysis.bias.UGrowthValues[1] = g.s0;
    double t = ControlNumber(boxes.time);
    groups.analysis.bias.UGrowthTime = t;
    // A negative time counts as 0 and the box is rewritten; v.time is left alone for other times.
    if (t < 0.0) {
        t = groups.analysis.bias.UGrowthTime = 0.0;
        v.time = QStringLiteral("0");
    }
    if (t > 0.0) {
        // Growth needs a probability at time 0 to start from and a BOP above 0. Without them the
        // time stays stored but no figures are given.
        if (!(g.P0 > 0.0 && groups.analysis.records.SUParameter.BOP > 0.0))
            return v;
        showReliabilityTexts(groups, v);
        const GrowthAt at = growthAt(groups, g, t);
        if (at.reliabilityRefusal) {
            ShowRefusal(*at.reliabilityRefusal);
            groups.session.ErrorFlag = true;
        }
        // The optional is empty when the computation had nothing to tell, and the flag then keeps
        // its state.
        if (at.growthFailure)
            groups.session.ErrorFlag = *at.growthFailure;
        if (at.growthRefusal)
            ShowRefusal(*at.growthRefusal);
        const double s = at.s;
        // Multiplying by a coverage factor has no meaning here, so showLimits is skipped and
        // UGrowthValues[2] keeps its former limits.
        if (at.infinite) {
            v.sigma = v.limits = infinitySign();
            v.sigmaSymbol = v.limitsSymbol = true;
            groups.analysis.bias.SUInToleranceProbability = 0.0;
            v.inTolProbability =
                formatNumber(0.0, QStringLiteral("#,##0.00")) + QStringLiteral(" %");
            groups.analysis.bias.UGrowthValues[1] = s;
            return v;
        }
        // A result too small to show gives way to the starting uncertainty in the text; the stored
        // figure is still s.
        v.sigma = sigmaText(groups, s > 1e-12 ? s : g.s0);
        groups.analysis.bias.UGrowthValues[1] = s;
        showLimits(groups, s, v);
        if (s > 0.0) {
            showProbability(groups, at.P, v);
        } else {
            v.inTolProbability = QString();
            groups.analysis.bias.SUInToleranceProbability = 0.0;
        }
        return v;
    }
    // Time 0 needs no reliability model: the starting figures are shown directly.
    groups.analysis.bias.UGrowthTime = 0.0;
    v.sigma = sigmaText(groups, g.s0);
    showLimits(groups, g.s0, v);
    if (g.s0 > 0.0) {
        if (g.P0 > 0.0)
            showProbability(groups, g.P0, v);
        else
            v.inTolProbability = QString();
    } else {
        v.inTolProbability = QString();
        groups.analysis.bias.SUInToleranceProbability = 0.0;
    }
    return v;
}

namespace {

// Back to time 0, as setting TimeBox to "0" with UserEdited set does.
GrowthView backToTimeZero(const StateGroups& groups, GrowthBoxes boxes) {
    // The run in progress has already cleared the flag, and GrowthForward would return at once
    // without it.
    groups.session.UserEdited = true;
    boxes.time = QStringLiteral("0");
    GrowthView v = GrowthForward(groups, boxes);
    // GrowthForward rewrites the time only when it was negative, so the zero is put in here.
    v.time = QStringLiteral("0");
    return v;
}

}  // namespace

GrowthView GrowthInverse(const StateGroups& groups, const GrowthBoxes& boxes) {
    GrowthView v;
    v.ran = takeUserEdit(groups.session);
    if (!v.ran)
        return v;
    const ParameterRecord& su = groups.analysis.records.SUParameter;
    // With no model, or with all three coefficients 0, there is nothing to project.
    if ((su.ReliabilityA == 0.0 && su.ReliabilityB == 0.0 && su.ReliabilityC == 0.0) ||
        su.ReliabilityModel.isEmpty())
        return v;
    const GrowthStart g = growthStart(groups, boxes, boxes.adjustedChecked);
    groups.analysis.bias.SUInToleranceProbability = ControlNumber(boxes.inTolProbability);
    const double p = groups.analysis.bias.SUInToleranceProbability / 100.0;
    // The uncertainty is never taken below s0, so a probability above the starting one belongs to
    // no later time.
    if (p > g.P0) {
        MsgBox(QStringLiteral("Can't be higher than ") +
                   formatNumber(100.0 * g.P0, QStringLiteral("###.0000")) +
                   QStringLiteral("%.\r\n(The percentage at time t = 0.)"),
               MsgButtons::OK, MsgIcon::None, kIllegalInputTitle);
        v = backToTimeZero(groups, boxes);
        // GrowthForward stores no probability when P0 is 0 and s0 is above 0, so the refused
        // figure would stay behind without this.
        groups.analysis.bias.SUInToleranceProbability = 100.0 * g.P0;
        return v;
    }
    // The answer is time 0 itself, so no search is needed.
    if (p == g.P0)
        return backToTimeZero(groups, boxes);
    // Without a BOP there is no time to find.
    if (p == 0.0 || su.BOP <= 0.0)
        return v;
    // The time at which the projection gives p, so that the time, the
    // uncertainty and the probability shown belong together: the projection's
    // probability falls with the time, bracketed by doubling, then halved.
    showReliabilityTexts(groups, v);
    // Each growthAt overwrites this slot with a factor; the exits without a result put the figure
    // back.
    const double heldFigure = groups.analysis.bias.UGrowthValues[1];
    double lo = 0.0;
    double hi = su.CalInterval > 0.0 ? su.CalInterval : 1.0;
    GrowthAt at = growthAt(groups, g, hi);
    // Keeps lo at a time where the probability is still above p. From an interval of 12 it tries
    // 12, 24, 48; if 48 is the first at or below p, the bracket is 24 to 48. An infinite
    // uncertainty has probability 0 and so also ends the doubling.
    while (!at.reliabilityRefusal && !at.infinite && at.P > p && hi < kGrowthInfinite) {
        lo = hi;
        hi *= 2.0;
        at = growthAt(groups, g, hi);
    }
    double t = hi;
    if (at.reliabilityRefusal) {
        ShowRefusal(*at.reliabilityRefusal);
        groups.session.ErrorFlag = true;
        groups.analysis.bias.UGrowthValues[1] = heldFigure;
        return v;
    }
    if (at.P > p) {
        // Never reached.
        t = kNeverReachedTime;
    } else {
        // A bracket of 24 to 48 takes about 44 halvings to reach the relative width. If lo stays
        // at 0 the width never falls below hi itself, and the cap of 200 ends the loop.
        for (int i = 0; i < 200 && hi - lo > 1e-13 * hi; ++i) {
            const double mid = 0.5 * (lo + hi);
            if (growthAt(groups, g, mid).P > p)
                lo = mid;
            else
                hi = mid;
        }
        // hi is the end known to have reached p. The last step may have been at another time, so
        // at is worked out afresh to match the t that is shown.
        t = hi;
        at = growthAt(groups, g, t);
    }
    groups.analysis.bias.UGrowthTime = t;
    v.time = growthTimeText(t, v.timeSymbol);
    if (t == kNeverReachedTime) {
        // No time, so no uncertainty of one.
        groups.analysis.bias.UGrowthValues[1] = heldFigure;
        return v;
    }
    // Stored before showLimits, which takes its confidence from here.
    groups.analysis.bias.UGrowthValues[0] = ControlNumber(boxes.confidence);
    if (at.infinite) {
        v.sigma = v.limits = infinitySign();
        v.sigmaSymbol = v.limitsSymbol = true;
        groups.analysis.bias.UGrowthValues[1] = at.s;
        return v;
    }
    // Growth refusals met during the search are passed over; only the one at the time found is
    // shown.
    if (at.growthRefusal)
        ShowRefusal(*at.growthRefusal);
    groups.analysis.bias.UGrowthValues[1] = at.s;
    v.sigma = sigmaText(groups, at.s);
    showLimits(groups, at.s, v);
    return v;
}

// Rebuilds the boxes from stored numbers, so that a projection can run on them as on typed ones. A
// mean that is not shown counts as no deviation.
GrowthBoxes storedGrowthBoxes(const Analysis& analysis, const Session& session) {
    GrowthBoxes b;
    b.time = plainNumberText(analysis.bias.UGrowthTime);
    b.confidence = plainNumberText(analysis.bias.UGrowthValues[0]);
    b.inTolProbability = plainNumberText(analysis.bias.SUInToleranceProbability);
    const ComputedMean mean = computedMeanOf(analysis, session);
    b.meanDeviation = mean.shown ? mean.deviation : 0.0;
    b.toToleranceLimits = analysis.bias.InToleranceReference == 0;
    b.adjustedChecked = analysis.records.ParameterAdjusted != 0;
    return b;
}

QString growthTimeText(double t, bool& symbol) {
    // Written in both cases, so the caller's flag need not be set beforehand.
    symbol = t > kGrowthInfinite;
    return symbol ? kInfinitySign : formatNumber(t, QStringLiteral("#,##0.00"));
}

QString calibrationIntervalText(const Analysis& analysis) {
    const ParameterRecord& p = analysis.records.SUParameter;
    // An interval of 0 or less counts as not given and leaves the text empty, units included.
    return p.CalInterval > 0.0
               ? formatNumber(p.CalInterval, p.CalIntervalFormat) + QLatin1Char(' ') + p.IntervalUnits
               : QString();
}
