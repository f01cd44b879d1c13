/*
 * Turns text entries about a Type B estimate into degrees of freedom, and moves the same evidence
 * between the entry boxes, the session and a caller's exchange record. ComputeDegreesOfFreedom
 * picks a path by tab; that path reads its boxes one after another, stops at the first refusal,
 * and ends in typeBDegreesOfFreedom unless the answer is settled earlier. The block is a set of
 * references into the session, so working values are written during the checks and stay written
 * when a later box is refused. commitDofTab parses the boxes again to store them, and
 * dofLoadedTexts rebuilds box texts from what was stored.
 */
#include "core/TypeBDegreesOfFreedom.h"

#include <algorithm>
#include <cmath>

#include "core/EntryChecks.h"
#include "core/InfinityWords.h"
#include "core/MathLibrary.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// The K that counted() passes to the core; the tabs that state an uncertainty pass kPi instead.
constexpr double kThreePi = 9.42477796076937;
// Above this ν the result is shown and committed as infinite.
constexpr double kLargestShownDof = 4999.0;
// Entries beyond these sizes are typing slips; squaring them would overflow.
constexpr double kLargestCount = 1e9;

const QString kProbabilityTitle = QStringLiteral("Invalid Probability");
const QString kLimitsTitle = QStringLiteral("Invalid Limits");
const QString kSampleSizeTitle = QStringLiteral("Invalid Sample Size");
const QString kNotNegative = QStringLiteral("Must be greater than or equal to zero.");
const QString kBelowHundred = QStringLiteral("Must be less than 100.");
const QString kAtMostHundred = QStringLiteral("Must be less than or equal to 100.");

// Under the default rounding mode ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// Callers that want halves to go up add 0.2 first.
double roundHalfEven(double v) {
    return std::nearbyint(v);
}

// The clamp comes before the cast because converting a double outside the range of qint32 is
// undefined; 1e9 still fits below 2147483647.
qint32 countOf(double v) {
    return static_cast<qint32>(roundHalfEven(std::clamp(v, -kLargestCount, kLargestCount)));
}

QString titleOf(DofBox box) {
    switch (box) {
        case DofBox::Conf:
        case DofBox::DeltaConf:
            return kProbabilityTitle;
        case DofBox::Limits:
        case DofBox::DeltaLimits:
            return kLimitsTitle;
        case DofBox::Within:
        case DofBox::Total:
            break;
    }
    return kSampleSizeTitle;
}

// Leaves result unset, which tells the caller to keep the result on show. An empty result from
// shown({}) is different: it blanks the display without a message.
DofComputation refused(DofBox box, const QString& text) {
    DofComputation c;
    c.refusal = Refusal{titleOf(box), text, MsgIcon::Information};
    c.refusedBox = box;
    return c;
}

DofComputation shown(DofResult r) {
    DofComputation c;
    c.result = r;
    return c;
}

// The text of a box less the units the window wrote after it.
QString withoutUnits(const QString& text, const QString& units) {
    const QString t = text.trimmed();
    const QString u = units.trimmed();
    if (!u.isEmpty() && t.endsWith(u))
        return t.left(t.size() - u.size()).trimmed();
    return t;
}

// One box read and checked as every box is: a number, not negative, not
// absurdly large.
struct BoxReading {
    // Meaningful only while refusal is unset; a number refused for its size or sign is still left
    // here, so callers test refusal first.
    double value = 0.0;
    std::optional<DofComputation> refusal;
};

BoxReading readBox(DofBox box, const QString& text, const QString& units) {
    BoxReading r;
    // Units come off before the number test, so "10 mV" with units "mV" is judged as "10".
    const QString number = withoutUnits(text, units);
    if (isNoNumberText(number)) {
        r.refusal = refused(box, QStringLiteral("Must be a number."));
        return r;
    }
    r.value = entryValue(number);
    const bool count = box == DofBox::Within || box == DofBox::Total;
    // Size is tested before sign, so a count of -2e9 gets the message about size and -5 the one
    // about sign. Counts have the tighter bound, which also keeps them within what countOf can
    // hold.
    if (!std::isfinite(r.value) || std::fabs(r.value) >= (count ? kLargestCount : kLargestEntry))
        r.refusal = refused(box, count ? QStringLiteral("Must be less than 1,000,000,000.")
                                       : QStringLiteral("Must be less than 1E+100."));
    else if (r.value < 0.0)
        r.refusal = refused(box, kNotNegative);
    return r;
}

// p of a count, with the halfway evidence of all in or none in: x = n gives
// 0.5^(1/n), x = 0 gives 1 - 0.5^(1/n).
double countFraction(double x, double n) {
    const double p = x / n;
    // Without this a full count would give p(1 - p) = 0 and look like certainty. For 20 out of 20,
    // p becomes 0.5^(1/20), about 0.966. The caller must have n above 0.
    if (p == 1.0)
        return std::pow(0.5, 1.0 / n);
    if (p == 0.0)
        return 1.0 - std::pow(0.5, 1.0 / n);
    return p;
}

// The limits of a tab that states p with a half-width err, then ν; a p of 0 or
// 1 is certain.
DofComputation withStatedUncertainty(const DofCalcBlock& b, const DofTabEntries& e, double p,
                                     double err) {
    // Limits are read before their uncertainty, so when both are bad the message concerns the
    // limits.
    const BoxReading limits = readBox(DofBox::Limits, e.limits, b.units);
    if (limits.refusal)
        return *limits.refusal;
    const BoxReading dL = readBox(DofBox::DeltaLimits, e.deltaLimits, b.units);
    if (dL.refusal)
        return *dL.refusal;
    b.deltaLimits = dL.value;
    // Tested only after both limit boxes have passed, so a bad limit is still refused when the
    // percentage is 0 or 100.
    if (p >= 1.0 || p <= 0.0)
        return shown({DofResult::Kind::Infinite});
    // The stated half-width squared serves as the variance term: 95 % with an uncertainty of 2 %
    // passes p = 0.95 and V = 0.02² = 0.0004.
    return shown(typeBDegreesOfFreedom(p, err * err, kPi, limits.value, dL.value));
}

DofComputation percentOfValues(const DofCalcBlock& b, const DofTabEntries& e) {
    const BoxReading conf = readBox(DofBox::Conf, e.conf, {});
    if (conf.refusal)
        return *conf.refusal;
    const BoxReading delta = readBox(DofBox::DeltaConf, e.deltaConf, {});
    if (delta.refusal)
        return *delta.refusal;
    b.deltaConfidence = delta.value;
    // An uncertainty larger than the percentage itself would reach below 0 %, so the result goes
    // blank. This comes before the two range checks: 50 with 100 blanks the result and shows no
    // message.
    if (delta.value > conf.value)
        return shown({});
    const double err = delta.value / 100.0;
    if (err >= 1.0)
        return refused(DofBox::DeltaConf, kBelowHundred);
    if (conf.value > 100.0)
        return refused(DofBox::Conf, kAtMostHundred);
    return withStatedUncertainty(b, e, conf.value / 100.0, err);
}

DofComputation percentRange(const DofCalcBlock& b, const DofTabEntries& e) {
    const BoxReading lower = readBox(DofBox::Conf, e.conf, {});
    if (lower.refusal)
        return *lower.refusal;
    const BoxReading upper = readBox(DofBox::DeltaConf, e.deltaConf, {});
    if (upper.refusal)
        return *upper.refusal;
    if (lower.value > 100.0)
        return refused(DofBox::Conf, kAtMostHundred);
    if (upper.value > 100.0)
        return refused(DofBox::DeltaConf, kAtMostHundred);
    // Equal or reversed bounds blank the result and are not refused, since both numbers are
    // acceptable by themselves.
    if (lower.value >= upper.value)
        return shown({});
    b.deltaConfidence = (upper.value - lower.value) / 2.0;
    const double err = b.deltaConfidence / 100.0;
    // Outside the range no result of earlier inputs may stay on show.
    if (!(err >= 0.0 && err < 1.0))
        return shown({});
    // The middle of the range is p and half its width the uncertainty: 90 to 96 gives p = 186 /
    // 200 = 0.93 and err = 0.03.
    return withStatedUncertainty(b, e, (lower.value + upper.value) / 200.0, err);
}

DofComputation counted(const DofCalcBlock& b, const DofTabEntries& e, bool percentOfCases) {
    // Here the uncertainty of the limits and the total are read first and the limits last, so the
    // first message differs in order from the tabs that state an uncertainty.
    const BoxReading dL = readBox(DofBox::DeltaLimits, e.deltaLimits, b.units);
    if (dL.refusal)
        return *dL.refusal;
    b.deltaLimits = dL.value;
    const BoxReading total = readBox(DofBox::Total, e.total, {});
    if (total.refusal)
        return *total.refusal;
    const double n = total.value;
    b.equivalentSampleSize = n;
    // snappedCasesPercentage needs this count, so it is stored as soon as the total is accepted
    // and not only on commit.
    if (percentOfCases)
        b.countTotal = countOf(n);
    // With n = 0 both stay 0 and are never used: the limits box is still checked, and the infinite
    // result is returned before the core is called.
    double p = 0.0;
    double V = 0.0;
    if (n > 0.0) {
        if (percentOfCases) {
            const BoxReading conf = readBox(DofBox::Conf, e.conf, {});
            if (conf.refusal)
                return *conf.refusal;
            if (conf.value > 100.0)
                return refused(DofBox::Conf, kAtMostHundred);
            b.confidenceFormat = FormatLike(e.conf);
            b.confidence = conf.value;
            p = conf.value / 100.0;
            // A percentage of 0 or 100 would make V zero. Unlike a count, it gets no halfway value
            // here: the result goes blank, and the limits box is not read.
            if (p <= 0.0 || p >= 1.0)
                return shown({});
        } else {
            const BoxReading within = readBox(DofBox::Within, e.within, {});
            if (within.refusal)
                return *within.refusal;
            // More cases within than in total leaves p undefined as a fraction, so the result is
            // blanked.
            if (within.value > n)
                return shown({});
            p = countFraction(within.value, n);
            b.confidence = 100.0 * p;
        }
        // The binomial variance of a fraction: 18 out of 20 gives 0.9 * 0.1 / 20 = 0.0045. The
        // division relies on the n > 0 test around it.
        V = p * (1.0 - p) / n;
    }
    const BoxReading limits = readBox(DofBox::Limits, e.limits, b.units);
    if (limits.refusal)
        return *limits.refusal;
    if (n <= 0.0)
        return shown({DofResult::Kind::Infinite});
    return shown(typeBDegreesOfFreedom(p, V, kThreePi, limits.value, dL.value));
}

}  // namespace

namespace {

// Both blocks name the same session members, in the same order.
template <class Block, class S>
Block dofCalcMembersOf(S& s) {
    // These bind references and copy nothing, so the session must outlive the block. C++ requires
    // the initialisers to keep the order in which the struct declares its members.
    return {.limitText = s.DofCalcLimitText,
            .units = s.DofCalcUnits,
            .equivalentSampleSize = s.DofCalcEquivalentSampleSize,
            .confidence = s.DofCalcConfidence,
            .confidenceFormat = s.DofCalcConfidenceFormat,
            .deltaConfidence = s.DofCalcDeltaConfidence,
            .deltaLimits = s.DofCalcDeltaLimits,
            .sampleSize = s.DofCalcSampleSize,
            .countTotal = s.DofCalcCountTotal,
            .countWithin = s.DofCalcCountWithin,
            .method = s.DofCalcMethod};
}

}  // namespace

DofCalcBlock dofCalcBlockOf(Session& s) {
    return dofCalcMembersOf<DofCalcBlock>(s);
}

DofCalcReading dofCalcBlockOf(const Session& s) {
    return dofCalcMembersOf<DofCalcReading>(s);
}

// Rebinds the same targets as const references, so the reading follows later edits made through
// the block and does not depend on the block object staying alive.
DofCalcReading readingOf(const DofCalcBlock& b) {
    return {.limitText = b.limitText,
            .units = b.units,
            .equivalentSampleSize = b.equivalentSampleSize,
            .confidence = b.confidence,
            .confidenceFormat = b.confidenceFormat,
            .deltaConfidence = b.deltaConfidence,
            .deltaLimits = b.deltaLimits,
            .sampleSize = b.sampleSize,
            .countTotal = b.countTotal,
            .countWithin = b.countWithin,
            .method = b.method};
}

int dofMethodOfTab(int tab) {
    static constexpr int kMethods[] = {1, 4, 2, 3};
    // A tab outside 0 to 3 gives 0, the code for no method, which dofTabOfMethod sends to tab 1.
    return tab >= 0 && tab < 4 ? kMethods[tab] : 0;
}

int dofTabOfMethod(int method) {
    switch (method) {
        case 1:
            return 0;
        case 2:
            return 2;
        case 3:
            return 3;
        // Method 4 lands here too, so this is the proper inverse for tab 1 as well as the
        // fallback.
        default:
            return 1;
    }
}

// For p = 0.95, V = 0.0004, K = pi and dL / L = 0.1: z² is about 3.84, the spread term about
// 0.0586 and the limit term about 0.0768, so ν is about 11.52 / 0.1354, or 85.
DofResult typeBDegreesOfFreedom(double p, double V, double K, double L, double dL) {
    if (!(p > 0.0 && p < 1.0) || !std::isfinite(V) || !std::isfinite(L) || !std::isfinite(dL))
        return {DofResult::Kind::Infinite};
    // p is the central fraction between two symmetric limits, so half of the remainder lies in
    // each tail: p = 0.95 asks for the 0.975 point, about 1.96.
    const double z = InvNorm((1.0 + p) / 2.0);
    const double z2 = z * z;
    // ν = 3 z² L² / D with D = L² K V exp(z²) + 2 z² ΔL²; divided through by
    // L², so that large limits do not overflow.
    const double spread = K * V * std::exp(z2);
    // Handled apart because the ratio below divides by L. As L shrinks to 0 with a fixed dL, the
    // ratio grows without bound and ν falls to 0, which is the finite value given here.
    if (L == 0.0) {
        // Nothing of the limit is known but its uncertainty: the weakest evidence.
        return z2 * dL * dL > 0.0 ? DofResult{DofResult::Kind::Finite, 0.0}
                                  : DofResult{DofResult::Kind::Infinite};
    }
    const double ratio = dL / L;
    const double denominator = spread + 2.0 * z2 * ratio * ratio;
    // Written as a negated comparison so that a NaN denominator is caught together with zero.
    if (!(denominator > 0.0))
        return {DofResult::Kind::Infinite};
    const double nu = 3.0 * z2 / denominator;
    // Infinity over infinity ends here and yields an empty result, while a finite numerator over
    // an infinite denominator simply gives 0.
    if (std::isnan(nu))
        return {};
    return {DofResult::Kind::Finite, nu};
}

DofComputation ComputeDegreesOfFreedom(const DofCalcBlock& block, int tab,
                                       const DofTabEntries& entries) {
    switch (tab) {
        case 0:
            return percentOfValues(block, entries);
        case 1:
            return percentRange(block, entries);
        case 2:
            return counted(block, entries, false);
        case 3:
            return counted(block, entries, true);
        // An unknown tab blanks the result and reports no refusal.
        default:
            return shown({});
    }
}

namespace {
// The whole number the result shows: the display's own rounding, never
// below 1.
double shownDegreesOfFreedom(double nu) {
    // An ν of 0.3 is shown as 1, and the committed sample size then becomes 2.
    return std::max(valueShownWithDecimals(nu, 0), 1.0);
}
}  // namespace

QString dofResultCaption(const DofResult& result) {
    if (result.kind == DofResult::Kind::Empty)
        return {};
    // The unrounded ν is compared, so 4999.2 already shows as infinite.
    // committedEquivalentSampleSize uses the same test and must stay in step, or the stored value
    // would disagree with the caption.
    if (result.kind == DofResult::Kind::Infinite || result.nu > kLargestShownDof)
        return infinityWord(InfinityWord::Sign);
    return formatNumber(shownDegreesOfFreedom(result.nu), QStringLiteral("#,##0"));
}

double committedEquivalentSampleSize(const DofResult& result) {
    if (result.kind != DofResult::Kind::Finite || result.nu > kLargestShownDof)
        return 0.0;
    // Built from the rounded number on show and not from the raw ν: 85.12 commits 86.
    return shownDegreesOfFreedom(result.nu) + 1.0;
}

// Takes apart what dofLoadedTexts joins as limit, blank and units: "10 mV" gives "10". The text is
// not trimmed, so a leading blank gives an empty limit.
QString dofLimitText(const QString& boxText) {
    const qsizetype blank = boxText.indexOf(QLatin1Char(' '));
    return blank < 0 ? boxText : boxText.left(blank);
}

// Makes no range checks of its own and reports no refusal, so it depends on entries that
// ComputeDegreesOfFreedom has accepted. It does not write equivalentSampleSize, units or anything
// outside the active tab's evidence.
void commitDofTab(const DofCalcBlock& b, int tab, const DofTabEntries& e) {
    const auto number = [&](const QString& text) {
        return ControlNumber(withoutUnits(text, b.units));
    };
    b.deltaLimits = number(e.deltaLimits);
    b.limitText = dofLimitText(e.limits);
    b.method = static_cast<qint16>(dofMethodOfTab(tab));
    switch (tab) {
        case 0:
            b.confidence = ControlNumber(e.conf);
            b.confidenceFormat = FormatLike(e.conf);
            b.deltaConfidence = ControlNumber(e.deltaConf);
            // With the counts at zero, dofLoadedTexts falls back on sampleSize, which this tab
            // leaves as it was.
            b.countTotal = 0;
            b.countWithin = 0;
            break;
        case 1: {
            const double p1 = ControlNumber(e.conf);
            const double p2 = ControlNumber(e.deltaConf);
            b.confidence = (p1 + p2) / 2.0;
            // The full width of the range is stored with its middle: 90 and 96 give 93 and 6, and
            // dofLoadedTexts takes half of the 6 to either side to get the bounds back.
            b.deltaConfidence = p2 - p1;
            b.confidenceFormat = FormatLike(e.conf);
            b.countTotal = 0;
            b.countWithin = 0;
            break;
        }
        case 2: {
            const qint32 n = countOf(ControlNumber(e.total));
            b.countTotal = n;
            b.sampleSize = n;
            // A zero total cannot be divided by, so countWithin, the percentage and its format
            // then keep their earlier values.
            if (n > 0) {
                const qint32 x = countOf(ControlNumber(e.within));
                b.countWithin = x;
                b.confidence = 100.0 * countFraction(x, n);
                const auto significant = [](QString t) {
                    // Trailing zeros are dropped before measuring the length, so "100" counts as
                    // one character and "18" as two; the longer of the two boxes decides the
                    // format.
                    while (t.endsWith(QLatin1Char('0')))
                        t.chop(1);
                    return static_cast<int>(t.size());
                };
                const int k = std::max(significant(e.within), significant(e.total));
                b.confidenceFormat =
                    FormatWithFormat(b.confidence, DecimalFormat(k), k < 4 ? 1 : 0);
            }
            break;
        }
        case 3: {
            const qint32 n = countOf(ControlNumber(e.total));
            b.countTotal = n;
            b.sampleSize = n;
            b.confidence = ControlNumber(e.conf);
            // The added 0.2 makes exact halves go up where half-even rounding might go down: 25 %
            // of 10 is 2.5, then 2.7, stored as 3. For 93 % of 20, 18.8 gives 19.
            b.countWithin = countOf(n * b.confidence / 100.0 + 0.2);
            b.confidenceFormat = FormatLike(e.conf);
            break;
        }
        default:
            break;
    }
}

std::optional<QString> snappedCasesPercentage(const DofCalcBlock& b, const QString& typed) {
    if (b.countTotal <= 0)
        return std::nullopt;
    // Stored before the text is built, because the return formats the snapped number with it.
    b.confidenceFormat = FormatLike(typed);
    const double n = b.countTotal;
    const double x = roundHalfEven(n * ControlNumber(typed) / 100.0);
    // The cap matters for a typed percentage above 100: 120 with n = 20 gives x = 24 and 120 %,
    // brought back to 100.
    b.confidence = dMin(100.0 * x / n, 100.0);
    return formatNumber(b.confidence, b.confidenceFormat);
}

DofLoadedTexts dofLoadedTexts(const DofCalcBlock& b) {
    DofLoadedTexts t;
    const QString units = b.units;
    t.limits = b.limitText + QLatin1Char(' ') + units;
    const QString fmt =
        b.confidenceFormat.isEmpty() ? QStringLiteral("##0.00") : b.confidenceFormat;
    t.conf[1] = t.conf[3] = formatNumber(b.confidence, fmt);
    t.conf[0] = formatNumber(b.confidence - b.deltaConfidence / 2.0, fmt);
    t.deltaConf[0] = formatNumber(b.confidence + b.deltaConfidence / 2.0, fmt);
    t.deltaConf[1] = plainNumberText(b.deltaConfidence);
    t.deltaLimits = plainNumberText(b.deltaLimits) + QLatin1Char(' ') + units;
    // A stored count wins; sampleSize serves only when there is none.
    const double n = b.countTotal != 0 ? b.countTotal : roundHalfEven(b.sampleSize + 0.2);
    t.total[0] = t.total[1] = plainNumberText(n);
    t.tab = dofTabOfMethod(b.method);
    if (b.method == 2) {
        // Without a stored count, x is worked back from the percentage: 20 at 90 % gives 18.2,
        // rounded to 18. A result below 1 leaves the box blank.
        const double x = b.countWithin != 0
                             ? b.countWithin
                             : roundHalfEven(b.sampleSize * b.confidence / 100.0 + 0.2);
        t.within = x < 1.0 ? QString() : formatNumber(x, QStringLiteral("#,##0"));
    } else if (b.method == 3) {
        double cases = 0.0;
        if (b.countTotal >= 1) {
            cases = b.countTotal;
            if (b.countWithin > 0) {
                // The percentage of the stored counts replaces the stored one, in the block too:
                // 19 of 20 gives 95. Values copied with dofValuesOf before this call may therefore
                // differ from the block afterwards.
                b.confidence = 100.0 * b.countWithin / b.countTotal;
                t.conf[3] = formatNumber(b.confidence, fmt);
            }
        } else if (b.confidence > 0.0 && b.countWithin > 0) {
            // Works n back from the other two: 19 cases at 95 % give 20.2, rounded to 20.
            cases = roundHalfEven(100.0 * b.countWithin / b.confidence + 0.2);
        }
        t.total[1] = cases < 1.0 ? QString() : plainNumberText(cases);
    }
    return t;
}

void putDofCalcExchange(const DofCalcBlock& b, const DofCalcExchange& x) {
    b.limitText = x.limitText;
    b.units = x.units;
    b.equivalentSampleSize = x.equivalentSampleSize;
    b.confidence = x.confidence;
    if (x.confidenceFormat)
        b.confidenceFormat = *x.confidenceFormat;
    b.sampleSize = x.settings.SampleSize;
    b.method = x.settings.Method;
    b.countTotal = x.settings.CountTotal;
    b.countWithin = x.settings.CountWithin;
    b.deltaLimits = x.settings.DeltaLimits;
    b.deltaConfidence = x.settings.DeltaConfidence;
}

void takeDofCalcExchange(const DofCalcReading& b, DofCalcExchange& x) {
    x.limitText = b.limitText;
    x.equivalentSampleSize = b.equivalentSampleSize;
    x.confidence = b.confidence;
    // The optional marks whether the caller keeps a format, so it must hold some value before the
    // call to receive the block's. The units are not read back.
    if (x.confidenceFormat)
        x.confidenceFormat = b.confidenceFormat;
    x.settings.SampleSize = b.sampleSize;
    x.settings.Method = b.method;
    x.settings.CountTotal = b.countTotal;
    x.settings.CountWithin = b.countWithin;
    x.settings.DeltaLimits = b.deltaLimits;
    x.settings.DeltaConfidence = b.deltaConfidence;
}

// Copies the values out of the references, so the snapshot stays fixed while the block is edited
// and can be compared later.
DofValues dofValuesOf(const DofCalcReading& b) {
    return {b.deltaLimits, b.confidence, b.confidenceFormat, b.deltaConfidence,
            b.method,      b.countTotal, b.countWithin};
}

bool dofValuesDiffer(const DofValues& a, const DofValues& b) {
    const auto differs = [](double x, double y, int decimals) {
        const double scale = std::pow(10.0, decimals);
        // Rounding the scaled difference ignores up to half a unit of the last decimal: at 8
        // decimals, 4e-9 scales to 0.4 and counts as equal, 6e-9 scales to 0.6 and counts as a
        // change.
        return std::nearbyint((x - y) * scale) != 0.0;
    };
    return differs(a.deltaLimits, b.deltaLimits, 10) || differs(a.confidence, b.confidence, 8) ||
           differs(a.deltaConfidence, b.deltaConfidence, 8) ||
           a.confidenceFormat != b.confidenceFormat || a.method != b.method ||
           a.countTotal != b.countTotal || a.countWithin != b.countWithin;
}
