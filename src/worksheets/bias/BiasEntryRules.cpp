/*
 * Converts between what the bias worksheet's boxes show and what the ParameterRecord holds:
 * percentages and tails, display decimals, panel states, coverage and confidence, and the
 * Distribution menu. The functions keep no state between calls, but the tail functions and the
 * menu function write to the record handed in, so a caller must pass the copy it means to change.
 * Degrees of freedom of 0 stand for infinite throughout. Refusals from the confidence computations
 * are shown to the user from here, while other failures come back in the results.
 */
#include "worksheets/bias/BiasEntryRules.h"

#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/Statistics.h"
#include "core/TemplateBiasData.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasWorksheetLogic.h"

namespace {

const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kUpper = QStringLiteral("SingleSidedUpper");
const QString kLower = QStringLiteral("SingleSidedLower");

// More decimals than a double carries only ask DecimalFormat to refuse.
int usableDecimals(int d) {
    return std::clamp(d, 0, 15);
}

}  // namespace

// Two-sided limits take the percentage from the box text; a single side takes it from the record
// and uses the text only for its decimals. So for a single side the record must be up to date
// before the call.
TailBoxTexts ShowTailPercentages(bool& errorFlag, ParameterRecord& t, const QString& pctBoxText) {
    errorFlag = false;
    TailBoxTexts r;
    const QString& category = t.ToleranceCategory;
    if (category == kTwoSided) {
        const double p = ControlNumber(pctBoxText);
        int d = ControlDecimalPlaces(pctBoxText);
        // A percentage of zero or less counts as not entered and gives empty tails, not 50 each.
        // With "95" shown, each tail is (100 - 95) / 2 = 2.5 and the format goes from 0 to 1
        // decimal.
        const double tail = p > 0 ? (100.0 - p) / 2.0 : 0.0;
        t.PctInTail = {tail, tail};
        // Half of an odd or fractional remainder needs one decimal more.
        if (IsNotEvenNumber(p))
            ++d;
        const QString text = formatNumber(tail, DecimalFormat(usableDecimals(d)));
        r.box0 = text;
        r.box1 = text;
        return r;
    }
    const double p = t.PctInTolerance;
    const QString format = DecimalFormat(usableDecimals(ControlDecimalPlaces(pctBoxText)));
    // Upper limits use slot 1 of the record and any other category is treated as lower and uses
    // slot 0, yet both show their tail in box 1. Box 0 stays unset.
    if (category == kUpper) {
        t.PctInTail[1] = p > 0 ? 100.0 - p : 0.0;
        t.PctInTail[0] = 0.0;
        r.box1 = formatNumber(t.PctInTail[1], format);
    } else {
        t.PctInTail[0] = p > 0 ? 100.0 - p : 0.0;
        r.box1 = formatNumber(t.PctInTail[0], format);
    }
    return r;
}

// The reverse of ShowTailPercentages. An empty result means that the tails say nothing new and the
// percentage should stay as it is.
std::optional<PctFromTypedTails> PctInToleranceFromTailBoxes(
    ParameterRecord& t, const std::array<QString, 2>& tailBoxes) {
    PctFromTypedTails r;
    const QString& category = t.ToleranceCategory;
    if (category == kTwoSided) {
        if (t.PctInTail[0] == 0 && t.PctInTail[1] == 0)
            return std::nullopt;
        // Tails of 2 and 3 give 100 - 2 - 3 = 95. The format takes the larger number of decimals
        // of the two boxes, so neither typed tail is cut short.
        r.value = 100.0 - t.PctInTail[0] - t.PctInTail[1];
        const int d = std::max({0, static_cast<int>(ControlDecimalPlaces(tailBoxes[0])),
                                static_cast<int>(ControlDecimalPlaces(tailBoxes[1]))});
        r.format = DecimalFormat(usableDecimals(d));
        // Limits are symmetric when the lower offset is the negative of the upper one, as with
        // -0.5 and 0.5. Only symmetric limits with equal tails, or a lognormal distribution, go
        // without the fit.
        const bool symmetric = NearlyEqual(-t.LowerToleranceOffset, t.UpperToleranceOffset);
        const bool equalTails = NearlyEqual(t.PctInTail[0], t.PctInTail[1]);
        r.fitBias = !(t.Distribution == QLatin1String("LogNormal") || (equalTails && symmetric));
        r.waitForTails =
            r.fitBias && (tailBoxes[0].trimmed().isEmpty() || tailBoxes[1].trimmed().isEmpty());
        return r;
    }
    if (category == kUpper) {
        if (t.PctInTail[1] == 0)
            return std::nullopt;
        // The tail is the one entered or derived, not the box's rounded text.
        t.PctInTail[0] = 0.0;
        r.value = 100.0 - t.PctInTail[1];
        r.format = DecimalFormat(std::clamp<int>(DecimalPlacesOf(t.PctInTailFormat[1]), 0, 4));
        r.fitBias = true;
        return r;
    }
    // The exact comparison stops a percentage that already agrees with the tail from being given
    // again: 95 held with a tail of 5 returns nothing.
    if (t.PctInTail[0] == 0 || 100.0 - t.PctInTolerance == t.PctInTail[0])
        return std::nullopt;
    r.value = 100.0 - t.PctInTail[0];
    r.format = DecimalFormat(std::clamp<int>(DecimalPlacesOf(t.PctInTailFormat[0]), 0, 4));
    // The commit derives the tail again from the new % in-tolerance.
    t.PctInTailEntered = true;
    return r;
}

int WorksheetTailSlot(const ParameterRecord& t, int box) {
    if (t.ToleranceCategory == kTwoSided)
        return box;
    return t.ToleranceCategory == kUpper ? 1 : 0;
}

// Each part proposes the decimals it needs in the displayed unit and the largest proposal wins, so
// that the finest entered part stays visible in the limit.
int LimitFormatDecimals(const LimitFormatInputs& in, int& nominalDecimals) {
    auto counts = [&in](const QString& text) {
        const double v = ControlNumber(text);
        return in.lowerSide ? v > 0 : v != 0;
    };
    auto decimals = [](const QString& text) {
        return static_cast<int>(ControlDecimalPlaces(text));
    };
    // This must run before the reading part is weighed, since that part uses the value as its
    // minimum. If the nominal text does not count, the caller's earlier value stays in force.
    if (counts(in.nominalText))
        nominalDecimals = decimals(in.nominalText);
    const int a = counts(in.rangeText) ? decimals(in.rangeText) : 0;
    const int b = counts(in.fullScaleText) ? decimals(in.fullScaleText) : 0;
    const int d = in.nominalDisplay ? in.unitDigitOffset : 0;
    int n = 0;
    if (!in.noParts) {
        // The unit offset is added only when the box still shows tolerance units. With an offset
        // of 3, "0.25" asks for 3 + 2 = 5 decimals, but for 2 when it is already in nominal units.
        const int f =
            ControlNumber(in.fixed) > 0 ? (in.fixedInNominalUnits ? 0 : d) + decimals(in.fixed) : 0;
        // A relative part asks for its own decimals plus one, and four more in ppm, but never
        // fewer than the quantity it refers to. "0.05" as a percentage gives 2 + 1 = 3, and "5" in
        // ppm gives 0 + 1 + 4 = 5.
        auto relative = [&](const QString& box, bool ppm, int least) {
            return counts(box) ? std::max(least, decimals(box) + 1 + (ppm ? 4 : 0)) : 0;
        };
        n = std::max({f, relative(in.reading, in.readingPpm, nominalDecimals),
                      relative(in.scale, in.scalePpm, b), relative(in.range, in.rangePpm, a)});
    }
    // The offset is tested with the unit digits taken off again. This runs even when no part is
    // read, so n can then still become 1.
    if (NeedsExtraDecimal(in.shownOffset, n - d))
        ++n;
    return n;
}

// Starts from the defaults of EntryPanelLayout and changes only what the mode needs. The optional
// fields that stay unset are different from false: the mode has no say in them.
EntryPanelLayout ArrangeEntryPanels(int mode, bool biasDataOption, int specOption,
                                    const QString& distribution, bool showLimitsSelected) {
    EntryPanelLayout l;
    if (mode == -1) {
        l.standardEnabled = l.categoryEnabled = l.standardShown = true;
        l.partsShown = false;
        if (biasDataOption) {
            l.categoryEnabledEach = {false, true, false};
            l.selectCategoryB = true;
            l.sampleSizeButtonEnabled = true;
        } else {
            l.sampleSizeButtonEnabled = false;
        }
        for (int i = 14; i <= 18; ++i)
            l.frameWhite[i] = true;
        l.tolDisplay = true;
        return l;
    }
    if (mode != 0)
        return l;
    l.toleranceEnabled = l.tailsShown = true;
    const bool entered = specOption == 2;
    if (entered) {
        l.partsShown = false;
        l.onlyPhysicalLimitShown = true;
        l.physicalLimitShown = distribution == QLatin1String("LogNormal");
    }
    l.tolDisplay = showLimitsSelected;
    l.specComboButtonEnabled = entered;
    // With the limits defined directly, only frames 11 and 12 turn white; otherwise 3 to 12 do.
    for (int i = entered ? 11 : 3; i <= 12; ++i)
        l.frameWhite[i] = true;
    return l;
}

// A sample of 10 gives 9. The infinite case is tested first, so a stored 0 yields 0 and not -1.
double BiasDataDegreesOfFreedom(double sampleSize) {
    return isInfiniteStoredDegreesOfFreedom(sampleSize) ? 0.0 : sampleSize - 1.0;
}

// The plus-minus sign is removed before the infinity sign is looked for, so both may stand in one
// text; "± 0.5" gives 0.5.
std::optional<double> BiasDataBoxNumber(const QString& text) {
    QString s = text.trimmed();
    if (s.startsWith(QChar(0x00B1)))
        s = s.mid(1).trimmed();
    // A number typed on after the infinity sign stays infinite.
    if (s.startsWith(QChar(0x221E)))
        return 0.0;
    return BiasEntryNumber(s);
}

CoverageFromConfidenceResult CoverageFromConfidence(bool& errorFlag, const ParameterRecord& t,
                                                    double kShown, int confidenceDecimalsShown) {
    CoverageFromConfidenceResult r;
    const double q = t.ConfidenceLevel / 100.0;
    const double dof = BiasDataDegreesOfFreedom(t.SampleSize);
    errorFlag = false;
    double k = 0.0;
    // At 100 % the factor comes from the bound of the limit distribution, without regard to the
    // degrees of freedom. A distribution with no positive half-width factor has no such bound, and
    // ok stays false.
    if (q >= 1.0) {
        // All of a bounded distribution lies within its half-width.
        k = halfWidthFactor(t.LimitDistribution);
        if (!(k > 0))
            return r;
    } else if (q < 0.0) {
        return r;
    } else {
        k = tOrNormalCoverageFactor(q, dof);
    }
    if (errorFlag || !std::isfinite(k))
        return r;
    r.ok = true;
    r.k = k;
    // The decimals are matched to the factor on screen if there is one, else to the new k. A
    // confidence of 0 skips the matching and uses 2.
    const int d = q > 0
                      ? MatchingDecimalsVariant(kShown > 0 ? kShown : k, t.ConfidenceLevel,
                                                static_cast<std::int16_t>(confidenceDecimalsShown))
                      : 2;
    r.format = DecimalFormat(usableDecimals(d));
    return r;
}

ConfidenceFromCoverageResult ConfidenceFromCoverage(bool& errorFlag, QString& chosenDistribution,
                                                    const ParameterRecord& t, double limit,
                                                    int coverageDecimalsShown, double pShown) {
    ConfidenceFromCoverageResult r;
    const double dof = BiasDataDegreesOfFreedom(t.SampleSize);
    QString d = t.LimitDistribution;
    const double k = t.CoverageFactor;
    // No standard uncertainty means there is nothing to compare the limit with, so k alone
    // decides, and a blank distribution is taken as normal. The limit and lowered fields keep
    // their defaults on this path.
    if (t.BiasUncertainty == 0) {
        if (d.trimmed().isEmpty())
            d = QStringLiteral("Normal");
        const Refusable<double> checked = ConfidenceFromCoverageChecked(k, d, dof);
        if (checked.refusal)
            ShowRefusal(*checked.refusal);
        const double c = checked.value;
        r.distribution = d;
        // A negative value marks failure, since a confidence is never below zero. It is replaced
        // by 0 so that it does not reach the box as a percentage.
        if (c < 0) {
            r.failed = true;
            r.confidence = 0.0;
            r.format = QStringLiteral("##0.00");
            return r;
        }
        r.confidence = 100.0 * c;
        const double p = pShown > 0 ? pShown : r.confidence;
        r.format = DecimalFormat(usableDecimals(
            MatchingDecimals(k, p, static_cast<std::int16_t>(coverageDecimalsShown))));
        return r;
    }
    const LimitsConfidence c =
        ConfidenceFromLimits(chosenDistribution, limit, t.BiasUncertainty, dof, d);
    errorFlag = c.failed;
    if (c.refusal)
        ShowRefusal(*c.refusal);
    r.confidence = c.value;
    r.failed = errorFlag;
    r.distribution = c.name;
    r.limit = c.L;
    // Any difference from the limit passed in counts as lowered, so the caller can tell that it
    // must take over r.limit.
    r.lowered = c.L != limit;
    // A fraction becomes a percentage by moving two digits, so two fewer decimals are needed, with
    // 2 as the least: 5 shown gives 3, and 3 shown gives 2.
    r.format = DecimalFormat(std::max(coverageDecimalsShown - 2, 2));
    return r;
}

// Undoes BiasDataDegreesOfFreedom when the box shows degrees of freedom: 9 becomes a sample of 10.
// Zero or less stays 0, the infinite case, and must not become 1.
double SampleSizeFromEntry(double v, bool degreesOfFreedomShown) {
    if (!degreesOfFreedomShown)
        return v;
    return v > 0 ? v + 1.0 : 0.0;
}

bool SampleSizeShowsInfinity(double v) {
    return v <= 0 || v >= kInfiniteDegreesOfFreedom;
}

// The rules are applied in sequence and later ones override earlier ones, so their order matters.
// As a result item 3 is left enabled only for a single-sided limit whose entered physical limit
// equals the centre, with less than 100 % in tolerance.
WorksheetDistributionMenu EnableDistributionMenu(ParameterRecord& t, double centre) {
    WorksheetDistributionMenu m;
    auto set = [&m](std::initializer_list<int> items, bool on) {
        for (int i : items)
            m.enabled[i] = on;
    };
    if (t.BiasDataMode || t.BiasDataOption) {
        set({2, 3}, false);
        // A nonzero sample size leaves only item 9 at this stage; without one, item 9 is off and
        // the others apart from 2 and 3 are on.
        const bool sample = t.SampleSize != 0;
        set({1, 4, 5, 6, 7, 8}, !sample);
        set({9}, sample);
    } else {
        set({1, 2, 3, 4, 5, 6, 7, 8}, true);
        set({9}, false);
    }
    const bool single = t.SingleSidedUpper || t.SingleSidedLower;
    if (t.TwoSided) {
        set({3}, false);
    } else if (single && t.PhysicalLimitEntered && NearlyEqual(centre, t.PhysicalLimit)) {
        set({1, 2, 6, 9}, false);
        set({3, 4, 5, 7, 8}, true);
    } else {
        set({3}, false);
    }
    if (single && t.PhysicalLimitEntered)
        set({1, 6, 9}, false);
    if (t.PctInTolerance == 100.0)
        set({1, 2, 3, 9}, false);
    const auto& names = DistributionItemNames();
    // Runs last, on the final enabling. The check mark follows Distribution, while dropping
    // follows LimitDistribution and clears both names in the record, so the caller must choose
    // again when dropped is set.
    for (int i = 1; i <= kDistributionItems; ++i) {
        const QString name = names[i].toUpper();
        if (m.enabled[i] && name == t.Distribution.toUpper()) {
            m.checked = i;
        } else if (!m.enabled[i] && name == t.LimitDistribution.toUpper()) {
            t.LimitDistribution.clear();
            t.Distribution.clear();
            m.dropped = true;
        }
    }
    return m;
}
