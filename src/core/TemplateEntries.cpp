/*
 * Turns typed specification entries into values and formats held in the template record, and
 * answers what the held values then allow. An entry is read from its box text, taken to percent or
 * to tolerance units, and written to the side that the sidedness flags choose; the result tells
 * the caller which limits to work out again. The remaining checks read the record without changing
 * it. The tail functions go by the category text, the entry and limit functions by the flags, so
 * the two have to agree.
 */
#include "core/TemplateEntries.h"

#include <algorithm>
#include <cmath>

#include "model/TemplateLimits.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

// The pointers lead into t itself, so a write through them changes the record, and they must not
// outlive it. The range part is returned after the switch, which gives every path a result.
SpecPartField specPartField(ParameterRecordFields& t, SpecPart part, bool lower) {
    switch (part) {
        case SpecPart::Fixed:
            return lower ? SpecPartField{&t.LowerFixedOffset, &t.LowerFixedOffsetFormat}
                         : SpecPartField{&t.UpperFixedOffset, &t.UpperFixedOffsetFormat};
        case SpecPart::Reading:
            return lower ? SpecPartField{&t.LowerPctOfReading, &t.LowerPctOfReadingFormat}
                         : SpecPartField{&t.UpperPctOfReading, &t.UpperPctOfReadingFormat};
        case SpecPart::Scale:
            return lower ? SpecPartField{&t.LowerPctOfScale, &t.LowerPctOfScaleFormat}
                         : SpecPartField{&t.UpperPctOfScale, &t.UpperPctOfScaleFormat};
        case SpecPart::Range:
            break;
    }
    return lower ? SpecPartField{&t.LowerPctOfRange, &t.LowerPctOfRangeFormat}
                 : SpecPartField{&t.UpperPctOfRange, &t.UpperPctOfRangeFormat};
}

QString& specPartUnits(ParameterRecordFields& t, SpecPart part) {
    switch (part) {
        case SpecPart::Reading:
            return t.PctOfReadingUnits;
        case SpecPart::Scale:
            return t.PctOfScaleUnits;
        default:
            return t.PctOfRangeUnits;
    }
}

// The cast lets the other overload pick the member; nothing is written through it and the result
// is const again.
const QString& specPartUnits(const ParameterRecordFields& t, SpecPart part) {
    return specPartUnits(const_cast<ParameterRecordFields&>(t), part);
}

SpecEntryResult CommitSpecEntry(ParameterRecord& t, SpecPart part, SpecRow row, const QString& text,
                                bool toleranceUnits) {
    SpecEntryResult r;
    const ShownNumber typed = ReadShownNumber(text);
    const double v = typed.value;
    const QString& f = typed.format;

    // This comes before any conversion because the box has another meaning here: the number is
    // kept as read, without the unit factor, and no limit is marked for recomputing. The entered
    // flag tells an empty box from a typed 0.
    if (part == SpecPart::Fixed && row == SpecRow::Lower && !t.TwoSided) {
        // The physical limit of the open side, as typed.
        t.PhysicalLimit = v;
        t.PhysicalLimitFormat = f;
        t.PhysicalLimitEntered = !text.trimmed().isEmpty();
        r.stored = true;
        return r;
    }

    double value = v;
    QString format = f;
    if (part != SpecPart::Fixed) {
        FormatPpmValue(v, f, specPartUnits(t, part), value, format);
    } else if (!toleranceUnits) {
        // A factor of 0 counts as 1. With a factor of 1000 and a digit offset of 3, a typed 0.0125
        // is held as 12.5 with 4 - 3 = 1 decimal.
        const double factor = t.ToleranceUnitFactor == 0 ? 1.0 : t.ToleranceUnitFactor;
        value = v * factor;
        format = DecimalFormat(typed.decimals - t.UnitDigitOffset);
    }

    // A lower entry stays on its own side even when the specs are symmetric; the copying below
    // goes from upper to lower and not back.
    if (row == SpecRow::Lower) {
        const SpecPartField lower = specPartField(t, part, true);
        *lower.value = value;
        *lower.format = format;
        r.stored = true;
        r.computeLower = true;
        return r;
    }
    if (t.TwoSided) {
        const SpecPartField upper = specPartField(t, part, false);
        *upper.value = value;
        *upper.format = format;
        r.stored = true;
        r.computeUpper = true;
        // The lower side gets the converted value and format, not the typed ones, so both sides
        // hold the same units. Both limits are then due for recomputing.
        if (t.SymmetricSpecs) {
            const SpecPartField lower = specPartField(t, part, true);
            *lower.value = value;
            *lower.format = format;
            r.mirrorToLower = true;
            r.computeLower = true;
        }
    } else if (t.SingleSidedUpper || t.SingleSidedLower) {
        // The upper row's box serves whichever side the limit is on, so the flag and not the row
        // decides where the value goes. Lower wins if both flags are set.
        const bool lower = t.SingleSidedLower;
        const SpecPartField field = specPartField(t, part, lower);
        *field.value = value;
        *field.format = format;
        r.stored = true;
        (lower ? r.computeLower : r.computeUpper) = true;
    }
    // Without a sidedness flag an upper entry leaves the record untouched, and stored stays false
    // to say so.
    return r;
}

std::optional<SpecEntryFailure> FindNegativeSpecPart(const ParameterRecordFields& t, bool twoSided,
                                                     bool singleUpper, bool singleLower,
                                                     const QString& inBox) {
    // focusLower names the upper-row box in which a single-sided lower specification shows its
    // lower part.
    struct Check {
        double value;
        const char* title;
        const char* focus;
        const char* focusLower;
    };
    // The order matters: the index ranges below take entries 0 to 3 as the upper parts and 4 to 7
    // as the lower ones.
    const Check checks[] = {
        {t.UpperFixedOffset, "Parameter Upper Fixed Limit", "UpperFixedBox", nullptr},
        {t.UpperPctOfReading, "Parameter Upper Percent of Reading Spec", "UpperPctReadingBox",
         nullptr},
        {t.UpperPctOfScale, "Parameter Upper Percent of Scale Spec", "UpperPctScaleBox", nullptr},
        {t.UpperPctOfRange, "Parameter Upper Percent of Range Spec", "UpperPctRangeBox", nullptr},
        {t.LowerFixedOffset, "Parameter Lower Fixed Limit", "LowerFixedBox", "UpperFixedBox"},
        {t.LowerPctOfReading, "Parameter Lower Percent of Reading Spec", "LowerPctReadingBox",
         "UpperPctReadingBox"},
        {t.LowerPctOfScale, "Parameter Lower Percent of Scale Spec", "LowerPctScaleBox",
         "UpperPctScaleBox"},
        {t.LowerPctOfRange, "Parameter Lower Percent of Range Spec", "LowerPctRangeBox",
         "UpperPctRangeBox"},
    };
    // The starting range is empty, so a specification without sidedness has nothing to fail.
    int first = 0, last = -1;
    if (twoSided) {
        last = 7;
    } else if (singleUpper) {
        last = 3;
    } else if (singleLower) {
        first = 4;
        last = 7;
    }
    for (int i = first; i <= last; ++i) {
        const Check& c = checks[i];
        // Not "v < 0": a value that is no number is no good either.
        const QString focus =
            QString::fromLatin1(singleLower && c.focusLower ? c.focusLower : c.focus);
        // The comparison is with the box that shows the part now. "UpperFixedBox" therefore picks
        // entry 0 of a two-sided specification but entry 4 of a single-sided lower one.
        if (!inBox.isEmpty() && focus != inBox)
            continue;
        if (!(c.value >= 0.0))
            return SpecEntryFailure{QString::fromLatin1(c.title), focus};
    }
    return std::nullopt;
}

std::optional<QString> PctInToleranceRefusal(double p, const ParameterRecordFields& t,
                                             double confidence) {
    // Both ends are accepted. The negated form also refuses a value that is not a number, which p
    // < 0 || p > 100 would let through.
    if (!(p >= 0.0 && p <= 100.0))
        return QStringLiteral("Percent in-tolerance must be between zero and 100.");
    // Equality passes: at a confidence of 95, 95 is accepted and 95.5 refused. The option only
    // chooses the wording.
    if (t.BiasDataMode && p > confidence)
        return t.BiasDataOption
                   ? QStringLiteral("Percent in-tolerance can't be greater than the % Containment.")
                   : QStringLiteral("Percent in-tolerance can't be greater than the % Confidence.");
    return std::nullopt;
}

bool ToleranceLimitsPresent(const ParameterRecord& t) {
    if (t.BiasDataMode)
        return true;
    // A limit of exactly 0 counts as absent, and a two-sided record needs both. Bias data has been
    // let through before this, whatever its offsets are.
    if (t.TwoSided)
        return t.UpperToleranceOffset != 0 && t.LowerToleranceOffset != 0;
    if (t.SingleSidedLower)
        return t.LowerToleranceOffset != 0;
    if (t.SingleSidedUpper)
        return t.UpperToleranceOffset != 0;
    return true;
}

DistributionChoice DistributionItemsFor(const ParameterRecord& t, double p) {
    DistributionChoice c;
    auto on = [&c](std::initializer_list<int> items) {
        for (int i : items)
            c.enabled[i] = true;
    };
    // Tested first, so 100 % overrides the sample size: item 9 is then not enabled and no check is
    // forced. The comparison is exact, and 99.999 falls to the branches below.
    if (p == 100.0) {
        on({4, 5, 6, 7, 8});
    } else if (t.BiasDataMode) {
        if (t.SampleSize != 0) {
            on({9});
            c.forcedCheck = 9;
        } else {
            on({1, 4, 5, 6, 7, 8});
        }
    } else if (t.TwoSided) {
        on({1, 2, 4, 5, 6, 7, 8});
    } else {
        on({1, 2, 3, 4, 5, 6, 7, 8});
    }
    return c;
}

// The box number counts for two-sided limits alone. A category that is neither two-sided nor
// single-sided upper gives slot 0.
int TailSlot(const QString& toleranceCategory, int box) {
    if (toleranceCategory == QLatin1String("Two-Sided"))
        return box;
    return toleranceCategory == QLatin1String("SingleSidedUpper") ? 1 : 0;
}

std::optional<PctFromTails> PctInToleranceFromTails(const ParameterRecord& t) {
    const QString& category = t.ToleranceCategory;
    PctFromTails r;
    // The tails' decimals, or as many more as the exact percentage needs:
    // a tail worked out since it was typed has more than its format says.
    const auto kept = [&r](double exact, int d) {
        auto rounded = [exact](int digits) {
            const double scale = std::pow(10.0, digits);
            return std::round(exact * scale) / scale;
        };
        // Example: an exact 95.25 with one decimal rounds to 95.3, which is 0.05 off, so a second
        // decimal is taken. The bound of 20 ends the search for a value that does not settle.
        while (std::fabs(rounded(d) - exact) >= 0.0001 && d < 20)
            ++d;
        r.value = rounded(d);
        r.format = DecimalFormat(d);
    };
    if (category == QLatin1String("Two-Sided")) {
        // A 0 stands for a tail not given, so no percentage is worked out from the other one
        // alone.
        if (t.PctInTail[0] == 0 || t.PctInTail[1] == 0)
            return std::nullopt;
        kept(100.0 - t.PctInTail[0] - t.PctInTail[1],
             std::max(DecimalPlacesOf(t.PctInTailFormat[0]), DecimalPlacesOf(t.PctInTailFormat[1])));
        // A two-sided result counts as an edit even when it equals the held percentage; a
        // single-sided one does so only when the rounded value differs.
        r.edited = true;
        return r;
    }
    const bool lower = category == QLatin1String("SingleSidedLower");
    if (lower || category == QLatin1String("SingleSidedUpper")) {
        const int s = lower ? 0 : 1;
        if (t.PctInTail[s] == 0)
            return std::nullopt;
        kept(100.0 - t.PctInTail[s], DecimalPlacesOf(t.PctInTailFormat[s]));
        r.edited = r.value != t.PctInTolerance;
        return r;
    }
    // For any other category the held percentage goes back unchanged and is not an edit.
    r.value = t.PctInTolerance;
    r.format = t.PctInToleranceFormat;
    return r;
}
